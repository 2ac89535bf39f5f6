#pragma once
// Text builders: immutable descriptions of text assembled from pieces, run
// into a lazy text whose chunks are produced as a reader demands them.
//
// A builder may be run any number of times; every run appends the same code
// points. Running copies small pieces into buffers (the first one small,
// `smallChunkSize` bytes, the later ones `defaultChunkSize` bytes) and emits a
// buffer's filled part as a chunk when the next piece does not fit or at a
// `flush`; a text piece at least as large as a buffer becomes a chunk of its
// own without being copied.

#include <atomic>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include <Data/Lazy.hpp>
#include <Data/Node.hpp>
#include <Data/Text.hpp>
#include <Data/Text/Lazy.hpp>

namespace tarnik {

namespace Data::Text::Lazy::Builder {

using Data::Text::Char;
using Data::Text::Int;

inline constexpr Int smallChunkSize = 128;
inline constexpr Int defaultChunkSize = 16384;

class Builder;

namespace detail {
// A builder's nodes are nodes of the counted-node core.
struct Node : Data::Node::Counted {
  enum class Kind : std::uint8_t { Char, Decimal, Text, LazyText, Append, Flush, Deferred };
  explicit Node(Kind k) noexcept : kind(k) {}
  const Kind kind;
};
Node* deferred(Data::Lazy::Lazy<Builder> b);
}  // namespace detail

class Builder {
 public:
  // The empty builder.
  Builder() noexcept = default;
  Builder(const Builder& o) noexcept = default;
  Builder(Builder&& o) noexcept = default;
  Builder& operator=(Builder o) noexcept {
    node_.swap(o.node_);
    return *this;
  }
  ~Builder();

  // The builder that `f()` returns, computed when a run first reaches it and
  // then kept.
  template <class F>
    requires std::is_invocable_r_v<Builder, F&>
  static Builder delay(F f) {
    return Builder(detail::deferred(Data::Lazy::Lazy<Builder>::delay(std::move(f))));
  }

  // Takes over one reference to `node` (null for the empty builder).
  explicit Builder(detail::Node* node) noexcept : node_(Data::Node::Ref<detail::Node>::adopt(node)) {}
  const detail::Node* node() const noexcept { return node_.get(); }
  const Data::Node::Ref<detail::Node>& nodeRef() const noexcept { return node_; }

 private:
  Data::Node::Ref<detail::Node> node_;
};

// One code point; a surrogate is stored as U+FFFD.
Builder singleton(Char c);
Builder fromText(const Data::Text::Text& t);
// The chunks of t, demanded as a run reaches them.
Builder fromLazyText(const Data::Text::Lazy::Text& t);
// As `Data::Text::pack` of the UTF-8 string.
Builder fromString(std::string_view utf8);
// Ends the current chunk.
Builder flush();
Builder append(const Builder& a, const Builder& b);
// The decimal form of n: "-" for a negative number, then the digits without
// leading zeros ("0" for zero).
Builder decimal(Int n);

Data::Text::Lazy::Text toLazyText(const Builder& b);
// As `toLazyText`, with every buffer `chunkSize` bytes (at least one).
Data::Text::Lazy::Text toLazyTextWith(Int chunkSize, const Builder& b);

}  // namespace Data::Text::Lazy::Builder

}  // namespace tarnik
