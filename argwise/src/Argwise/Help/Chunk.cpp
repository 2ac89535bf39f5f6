/*
 * Builds help text from pieces that may be absent. A ChunkDoc holds a document or nothing, and the
 * joining functions go through chunked, so callers can combine optional parts without testing each
 * one. extractChunk ends the chain by turning the result into a plain Doc.
 */
#include "Argwise/Help/Chunk.hpp"

#include <Data/Char.hpp>
#include <Data/Utf8.hpp>

namespace tarnik {

namespace Argwise::Help::Chunk {

namespace T = Text::PrettyPrint::ANSI::Tintra::Internal;

ChunkDoc listToChunk(const std::vector<Doc>& ds) {
  if (ds.empty()) return {};
  return {T::hcat(ds)};
}
ChunkDoc opLessLessPlusGreaterGreater(const ChunkDoc& x, const ChunkDoc& y) {
  return chunked(T::opLessPlusGreater, x, y);
}
ChunkDoc opLessLessSlashGreaterGreater(const ChunkDoc& x, const ChunkDoc& y) {
  return chunked(T::opLessSlashGreater, x, y);
}
ChunkDoc opLessGreater(const ChunkDoc& x, const ChunkDoc& y) { return chunked(T::beside, x, y); }

namespace {
template <class F>
ChunkDoc foldChunks(const std::vector<ChunkDoc>& cs, F join) {
  ChunkDoc acc;
  // Folds from the right, starting with an empty chunk: a, b, c become join(a, join(b, c)). This
  // relies on chunked ignoring an empty side.
  for (std::size_t i = cs.size(); i-- > 0;) acc = chunked(join, cs[i], acc);
  return acc;
}
}  // namespace

ChunkDoc vcatChunks(const std::vector<ChunkDoc>& cs) {
  return foldChunks(cs, [](Doc a, Doc b) { return T::Cat(std::move(a), T::Cat(T::line(), std::move(b))); });
}
ChunkDoc vsepChunks(const std::vector<ChunkDoc>& cs) {
  return foldChunks(cs, [](Doc a, Doc b) {
    // Two line breaks with nothing between them leave one blank line between neighbours.
    return T::Cat(std::move(a), T::Cat(T::line(), T::Cat(T::Empty(), T::Cat(T::line(), std::move(b)))));
  });
}
ChunkDoc stringChunk(std::string_view s) {
  if (s.empty()) return {};
  return {T::string(s)};
}

// Splits at white space, so runs of spaces and line breaks in the source text disappear and the
// layout can be chosen anew.
ChunkDoc paragraph(std::string_view s) {
  std::vector<std::string> words;
  std::string cur;
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t start = i;
    char32_t c = Data::Utf8::decodeLenient(s, i);
    if (Data::Char::isSpace(c)) {
      if (!cur.empty()) words.push_back(std::move(cur)), cur.clear();
    } else {
      // Copies the original bytes, not the decoded character, so malformed input passes through
      // unchanged.
      cur.append(s.substr(start, i - start));
    }
  }
  if (!cur.empty()) words.push_back(std::move(cur));
  ChunkDoc acc;
  for (std::size_t k = words.size(); k-- > 0;) acc = opLessLessSlashGreaterGreater(ChunkDoc{T::string(words[k])}, acc);
  return acc;
}

Doc extractChunk(const ChunkDoc& c) { return c.unChunk ? *c.unChunk : T::Empty(); }

ChunkDoc tabulate(Int size, const std::vector<std::pair<Doc, Doc>>& table) {
  if (table.empty()) return {};
  std::vector<Doc> rows;
  rows.reserve(table.size());
  // fillBreak pads each key to size columns, which lines up the values.
  for (const auto& [k, v] : table) rows.push_back(T::indent(2, T::opLessPlusGreater(T::fillBreak(size, k), v)));
  return {T::vcat(rows)};
}

}  // namespace Argwise::Help::Chunk

}  // namespace tarnik
