#pragma once
// The eight sections of a help or failure text.
#include <Argwise/Help/Chunk.hpp>

#include <string>

namespace tarnik {

namespace Argwise::Help::Types {

using Chunk::ChunkDoc;
using Data::Int::Int;
using tarnik::Text::PrettyPrint::ANSI::Tintra::Internal::Doc;

struct ParserHelp {
  ChunkDoc helpError;
  ChunkDoc helpSuggestions;
  ChunkDoc helpHeader;
  ChunkDoc helpUsage;
  ChunkDoc helpDescription;
  ChunkDoc helpBody;
  ChunkDoc helpGlobals;
  ChunkDoc helpFooter;
};

// Section by section, the first record's document then the second's.
ParserHelp opLessGreater(const ParserHelp& a, const ParserHelp& b);
inline ParserHelp operator+(const ParserHelp& a, const ParserHelp& b) { return opLessGreater(a, b); }
inline ParserHelp mempty() { return {}; }
ParserHelp mconcat(const std::vector<ParserHelp>& hs);

Doc helpText(const ParserHelp& h);
// Laid out at the width with the full ribbon; no final newline.
std::string renderHelp(Int cols, const ParserHelp& h);

}  // namespace Argwise::Help::Types

namespace Text::Show {
// The help rendered at 80 columns, whatever the precedence.
template <>
struct Show<Argwise::Help::Types::ParserHelp> : ShowDefaults<Argwise::Help::Types::ParserHelp> {
  static void showsPrec(Int, const Argwise::Help::Types::ParserHelp& h, std::string& out) {
    out += Argwise::Help::Types::renderHelp(80, h);
  }
};
}  // namespace Text::Show

}  // namespace tarnik
