#pragma once
// Lazy text: a list of non-empty strict text chunks whose tail is computed on
// first demand. Its length counts code points; how it is cut into chunks
// carries no meaning, so equality and ordering look at the code points only.

#include <compare>
#include <cstddef>
#include <iosfwd>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <Data/Lazy.hpp>
#include <Data/Text.hpp>

namespace tarnik {

namespace Data::Text::Lazy {

using Data::Text::Char;
using Data::Text::Int;

class Text;

namespace detail {
struct Node;
}  // namespace detail

class Text {
 public:
  // The empty text.
  Text();
  // The text that `f()` returns, computed on first demand.
  template <class F>
    requires std::is_invocable_r_v<Text, F&>
  static Text delay(F f);

  // Whether the text has no chunk; computes the first chunk.
  bool isEmpty() const;
  // The first chunk (never empty) and the rest; the text must not be empty.
  const Data::Text::Text& firstChunk() const;
  const Text& rest() const;
  // True once the first chunk (or the end) is known.
  bool isEvaluated() const noexcept { return cell_.isEvaluated(); }

  // Writes the UTF-8 bytes chunk by chunk, as they are produced, with no
  // copy; the stream's width (in bytes), fill and adjustment apply to all of
  // them, as to `os << toStdString(t)` (a width makes it count the bytes
  // first). A chunk that raises when produced raises here, after the bytes
  // before it.
  friend std::ostream& operator<<(std::ostream& os, const Text& t);

 private:
  friend Text chunk(const Data::Text::Text&, const Text&);
  explicit Text(Data::Lazy::Lazy<detail::Node> cell) noexcept : cell_(std::move(cell)) {}
  const detail::Node& node() const;

  Data::Lazy::Lazy<detail::Node> cell_;
};

namespace detail {
// A chunk and the rest of the text; the end has an empty chunk and no rest.
struct Node {
  Data::Text::Text chunk;
  std::optional<Text> rest;
};
}  // namespace detail

template <class F>
  requires std::is_invocable_r_v<Text, F&>
Text Text::delay(F f) {
  return Text(Data::Lazy::Lazy<detail::Node>::delay([f = std::move(f)]() mutable {
    Text t = f();
    return t.node();
  }));
}

// The chunks of a text, in order, computed as the walk reaches them.
class ChunkIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = Data::Text::Text;
  using difference_type = std::ptrdiff_t;
  using pointer = const Data::Text::Text*;
  using reference = const Data::Text::Text&;

  ChunkIterator() = default;
  explicit ChunkIterator(const Text& t) : text_(t) {}
  const Data::Text::Text& operator*() const { return text_->firstChunk(); }
  const Data::Text::Text* operator->() const { return &text_->firstChunk(); }
  ChunkIterator& operator++() {
    text_ = text_->rest();
    return *this;
  }
  void operator++(int) { ++*this; }
  friend bool operator==(const ChunkIterator& it, std::default_sentinel_t) { return !it.text_ || it.text_->isEmpty(); }

 private:
  std::optional<Text> text_;
};

struct Chunks {
  Text text;
  ChunkIterator begin() const { return ChunkIterator(text); }
  std::default_sentinel_t end() const noexcept { return {}; }
};
inline Chunks chunks(const Text& t) { return Chunks{t}; }

Text empty();
// `c` followed by `rest`; `rest` when `c` is empty.
Text chunk(const Data::Text::Text& c, const Text& rest);
Text fromStrict(const Data::Text::Text& t);
Data::Text::Text toStrict(const Text& t);
template <class Range>
Text fromChunks(const Range& cs) {
  std::vector<Data::Text::Text> all(std::begin(cs), std::end(cs));
  Text result;
  for (auto it = all.rbegin(); it != all.rend(); ++it) result = chunk(*it, result);
  return result;
}
std::vector<Data::Text::Text> toChunks(const Text& t);

// As `Data::Text::pack`: one chunk, surrogates and ill-formed bytes replaced.
Text pack(std::string_view utf8);
Text pack(std::u32string_view chars);
std::string unpack(const Text& t);
// As `unpack` and `pack`.
std::string toStdString(const Text& t);
Text fromStdString(std::string_view utf8);

// The chunks of a, then those of b; b is not looked at until a reader gets
// past the end of a.
Text append(const Text& a, const Text& b);
template <class Range>
Text concat(const Range& ts) {
  std::vector<Text> all(std::begin(ts), std::end(ts));
  Text result;
  for (auto it = all.rbegin(); it != all.rend(); ++it) result = append(*it, result);
  return result;
}

bool null(const Text& t);
// Code points of all chunks.
Int length(const Text& t);

bool operator==(const Text& a, const Text& b);
std::strong_ordering operator<=>(const Text& a, const Text& b);

}  // namespace Data::Text::Lazy

// As for strict text: the string literal of the code points.
template <>
struct tarnik::Text::Show::Show<Data::Text::Lazy::Text> : tarnik::Text::Show::ShowDefaults<Data::Text::Lazy::Text> {
  static void showsPrec(Data::Text::Int, const Data::Text::Lazy::Text& t, std::string& out) {
    tarnik::Text::Show::showStringLiteral(Data::Text::Lazy::unpack(t), out);
  }
};

// As for strict text: the byte hash of all the UTF-8 bytes, so the chunking
// does not show.
template <>
struct Data::Hashable::Hashable<Data::Text::Lazy::Text> : Data::Hashable::HashableDefaults<Data::Text::Lazy::Text> {
  static Data::Text::Int hashWithSalt(Data::Text::Int salt, const Data::Text::Lazy::Text& t) {
    for (const auto& c : Data::Text::Lazy::chunks(t)) salt = Data::Hashable::hashBytes(salt, c.bytes());
    return salt;
  }
};

template <>
struct tarnik::Text::Read::Read<Data::Text::Lazy::Text> : tarnik::Text::Read::ReadDefaults<Data::Text::Lazy::Text> {
  static tarnik::Text::Read::ReadPrec<Data::Text::Lazy::Text> readPrec();
};

}  // namespace tarnik
