#pragma once
// Shell completion: the hidden options that make a program answer
// completion requests and print its bash, zsh and fish scripts.
#include <Argwise/Types.hpp>

#include <string>
#include <vector>

namespace tarnik {

namespace Argwise::BashCompletion {

using namespace Argwise::Types;

// `Standard` (candidates only) or `Enriched` (with descriptions after a tab,
// laid out at the two lengths).
struct Richness {
  bool enriched = false;
  Int optionDescLength = 0;
  Int commandDescLength = 0;
  bool operator==(const Richness&) const = default;
  auto operator<=>(const Richness&) const = default;
};
inline Richness Standard() { return {}; }
inline Richness Enriched(Int optLen, Int cmdLen) { return {true, optLen, cmdLen}; }

Parser<CompletionResult> bashCompletionParser(const ParserInfoU& info, const ParserPrefs& prefs);
CompletionResult answerCompletion(std::function<std::vector<std::string>(const std::string&)> f);
std::vector<std::string> listCandidates(const ParserInfoU& info, const ParserPrefs& prefs, const Richness& richness,
                                        const std::vector<std::string>& words, Int index);
std::string renderFirstLine(Int width, const Doc& d);

// The scripts, one line a string. The program's path and name are quoted for
// the shell where they are not plain words.
std::vector<std::string> bashScriptLines(const std::string& path, const std::string& name);
std::vector<std::string> zshScriptLines(const std::string& path, const std::string& name);
std::vector<std::string> fishScriptLines(const std::string& path, const std::string& name);

}  // namespace Argwise::BashCompletion

namespace Text::Show {
template <>
struct Show<Argwise::BashCompletion::Richness> : ShowDefaults<Argwise::BashCompletion::Richness> {
  static void showsPrec(Int d, const Argwise::BashCompletion::Richness& r, std::string& out);
};
}  // namespace Text::Show

}  // namespace tarnik
