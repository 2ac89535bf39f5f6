#pragma once
// Optional pieces of help text, and the joins that put separators only
// between the pieces that are present.
#include <Text/PrettyPrint/ANSI/Tintra/Internal.hpp>
#include <Text/Show.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnik {

namespace Argwise::Help::Chunk {

using Data::Int::Int;
using Text::PrettyPrint::ANSI::Tintra::Internal::Doc;

template <class A>
struct Chunk {
  std::optional<A> unChunk;
  bool operator==(const Chunk&) const = default;
};

template <class A>
Chunk<A> pureChunk(A a) {
  return Chunk<A>{std::move(a)};
}
template <class A, class F>
auto fmap(F&& f, const Chunk<A>& c) -> Chunk<std::decay_t<decltype(f(*c.unChunk))>> {
  if (!c.unChunk) return {};
  return {f(*c.unChunk)};
}
template <class A>
bool isEmpty(const Chunk<A>& c) noexcept {
  return !c.unChunk.has_value();
}
// The first chunk when it is present, else the second.
template <class A>
Chunk<A> opLessBarGreater(const Chunk<A>& x, const Chunk<A>& y) {
  return x.unChunk ? x : y;
}
template <class A, class F>
Chunk<A> chunked(F&& f, const Chunk<A>& x, const Chunk<A>& y) {
  if (!x.unChunk) return y;
  if (!y.unChunk) return x;
  return {f(*x.unChunk, *y.unChunk)};
}

using ChunkDoc = Chunk<Doc>;

// The documents joined in order by `<>`; empty for none.
ChunkDoc listToChunk(const std::vector<Doc>& ds);
ChunkDoc opLessLessPlusGreaterGreater(const ChunkDoc& x, const ChunkDoc& y);
ChunkDoc opLessLessSlashGreaterGreater(const ChunkDoc& x, const ChunkDoc& y);
// `<>` of chunks of documents.
ChunkDoc opLessGreater(const ChunkDoc& x, const ChunkDoc& y);
ChunkDoc vcatChunks(const std::vector<ChunkDoc>& cs);
ChunkDoc vsepChunks(const std::vector<ChunkDoc>& cs);
ChunkDoc stringChunk(std::string_view s);
ChunkDoc paragraph(std::string_view s);
// The document held, or the empty document.
Doc extractChunk(const ChunkDoc& c);
ChunkDoc tabulate(Int size, const std::vector<std::pair<Doc, Doc>>& table);

}  // namespace Argwise::Help::Chunk

namespace Text::Show {
// "Chunk {unChunk = Nothing}" or "Chunk {unChunk = Just <value at 11>}".
template <IsShow A>
struct Show<Argwise::Help::Chunk::Chunk<A>> : ShowDefaults<Argwise::Help::Chunk::Chunk<A>> {
  static void showsPrec(Int d, const Argwise::Help::Chunk::Chunk<A>& c, std::string& out) {
    if (d >= 11) out += '(';
    out += "Chunk {unChunk = ";
    if (!c.unChunk) {
      out += "Nothing";
    } else {
      out += "Just ";
      Show<A>::showsPrec(11, *c.unChunk, out);
    }
    out += '}';
    if (d >= 11) out += ')';
  }
};
}  // namespace Text::Show

}  // namespace tarnik
