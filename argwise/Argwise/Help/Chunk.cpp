/*
 * Builds optional pieces of help text and the joins used between them. Text with nothing to show
 * becomes an absent chunk rather than an empty document, and chunked then skips it together with
 * its separator.
 */
#include "Argwise/Help/Chunk.hpp"

#include <Data/Char.hpp>
#include <Data/Utf8.hpp>
#include <Control/Exception.hpp>

namespace tarnik {

namespace Argwise::Help::Chunk {

namespace T = Text::PrettyPrint::ANSI::Tintra::Internal;

ChunkDoc opLessLessPlusGreaterGreater(const ChunkDoc& x, const ChunkDoc& y) {
  return chunked(T::opLessPlusGreater, x, y);
}
ChunkDoc opLessLessSlashGreaterGreater(const ChunkDoc& x, const ChunkDoc& y) {
  return chunked(T::opLessSlashGreater, x, y);
}
ChunkDoc opLessGreater(const ChunkDoc& x, const ChunkDoc& y) { return chunked(T::beside, x, y); }

namespace detail {
void endlessRepetition(const char* what) {
  Control::Exception::throwError(std::string(what) + ": a present chunk always succeeds, so repeating it would never end");
}
Doc vcatJoin(Doc a, Doc b) { return T::Cat(std::move(a), T::Cat(T::line(), std::move(b))); }
// Two line breaks around an empty document leave one blank line between a and b.
Doc vsepJoin(Doc a, Doc b) {
  return T::Cat(std::move(a), T::Cat(T::line(), T::Cat(T::Empty(), T::Cat(T::line(), std::move(b)))));
}
Doc tabulateRow(Int size, const Doc& key, const Doc& value) {
  // The value's column is the indent of 2, the key padded to size, and one space: for size 10 it
  // is 13.
  return T::indent(2, T::opLessPlusGreater(T::fillBreak(size, key), value));
}
ChunkDoc tabulateRows(Int, std::vector<Doc> rows) {
  if (rows.empty()) return {};
  return {T::vcat(rows)};
}
}  // namespace detail

ChunkDoc stringChunk(std::string_view s) {
  if (s.empty()) return {};
  return {T::string(s)};
}

// Splits at whitespace and rejoins the words with breakable separators, so the text can be
// refilled to the page width. Runs of spaces count as one, and blank text gives an absent chunk.
ChunkDoc paragraph(std::string_view s) {
  std::vector<std::string> words;
  std::string cur;
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t start = i;
    // Decoding moves i past a whole character, so multi-byte characters are tested and copied in
    // one piece.
    char32_t c = Data::Utf8::decodeLenient(s, i);
    if (Data::Char::isSpace(c)) {
      if (!cur.empty()) words.push_back(std::move(cur)), cur.clear();
    } else {
      cur.append(s.substr(start, i - start));
    }
  }
  if (!cur.empty()) words.push_back(std::move(cur));
  ChunkDoc acc;
  for (std::size_t k = words.size(); k-- > 0;) acc = opLessLessSlashGreaterGreater(ChunkDoc{T::string(words[k])}, acc);
  return acc;
}

}  // namespace Argwise::Help::Chunk

}  // namespace tarnik
