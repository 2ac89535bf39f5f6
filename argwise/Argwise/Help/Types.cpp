/*
 * Joins help records section by section and renders the result, with the sections in one fixed
 * order whatever order the records were combined in.
 */
#include "Argwise/Help/Types.hpp"

namespace tarnik {

namespace Argwise::Help::Types {

namespace T = Text::PrettyPrint::ANSI::Tintra::Internal;

// Results are listed in the field order of ParserHelp; swapping two would still compile but
// misplace their text.
ParserHelp opLessGreater(const ParserHelp& a, const ParserHelp& b) {
  using Chunk::opLessGreater;
  return ParserHelp{opLessGreater(a.helpError, b.helpError),
                    opLessGreater(a.helpSuggestions, b.helpSuggestions),
                    opLessGreater(a.helpHeader, b.helpHeader),
                    opLessGreater(a.helpUsage, b.helpUsage),
                    opLessGreater(a.helpDescription, b.helpDescription),
                    opLessGreater(a.helpBody, b.helpBody),
                    opLessGreater(a.helpGlobals, b.helpGlobals),
                    opLessGreater(a.helpFooter, b.helpFooter)};
}

ParserHelp mconcat(const std::vector<ParserHelp>& hs) {
  ParserHelp acc;
  for (std::size_t i = hs.size(); i-- > 0;) acc = opLessGreater(hs[i], acc);
  return acc;
}

// The description is indented through fmap, so an absent one stays absent instead of becoming an
// indented blank section.
Doc helpText(const ParserHelp& h) {
  ChunkDoc desc = Chunk::fmap([](const Doc& d) { return T::indent(2, d); }, h.helpDescription);
  return Chunk::extractChunk(Chunk::vsepChunks(
      {h.helpError, h.helpSuggestions, h.helpHeader, h.helpUsage, desc, h.helpBody, h.helpGlobals, h.helpFooter}));
}

std::string renderHelp(Int cols, const ParserHelp& h) {
  // displayS returns a function that puts the text before its argument; an empty argument leaves
  // the text alone.
  return T::displayS(T::renderFits(T::fits1, 1.0f, cols, helpText(h)))({});
}

}  // namespace Argwise::Help::Types

}  // namespace tarnik
