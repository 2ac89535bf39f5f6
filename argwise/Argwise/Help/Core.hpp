#pragma once
// Usage lines, option and command tables, and the body and globals sections
// of a help text, built from a parser and the preferences.
#include <Argwise/Common.hpp>
#include <Argwise/Help/Chunk.hpp>
#include <Argwise/Help/Pretty.hpp>
#include <Argwise/Help/Types.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarnik {

namespace Argwise::Help::Core {

using namespace Argwise::Types;

struct OptDescStyle {
  Doc descSep;
  bool descHidden = false;
  bool descGlobal = false;
};

// How much an item needs enclosing inside a larger summary.
enum class Parenthetic : std::uint8_t { NeverRequired, MaybeRequired, AlwaysRequired };

// An item's text (empty when it is not shown) and its bracketing need.
struct Described {
  ChunkDoc chunk;
  Parenthetic level = Parenthetic::NeverRequired;
};

OptDescStyle summaryStyle();
OptDescStyle optionListStyle();
OptDescStyle globalListStyle();

Described optDesc(const ParserPrefs& prefs, const OptDescStyle& style, ArgumentReachability reach,
                  const OptionU& opt);
Described foldTree(const ParserPrefs& prefs, const OptDescStyle& style, const OptTree<Described>& tree);
ChunkDoc briefDescPrime(bool showOptional, const ParserPrefs& prefs, const UParser& p);
ChunkDoc briefDesc(const ParserPrefs& prefs, const UParser& p);
ChunkDoc missingDesc(const ParserPrefs& prefs, const UParser& p);
Doc parserUsage(const ParserPrefs& prefs, const UParser& p, const std::string& progName);
ChunkDoc optionsDesc(bool global, const ParserPrefs& prefs, const UParser& p);
ChunkDoc fullDesc(const ParserPrefs& prefs, const UParser& p);
ChunkDoc globalDesc(const ParserPrefs& prefs, const UParser& p);
std::vector<std::pair<std::optional<std::string>, ChunkDoc>> cmdDesc(const ParserPrefs& prefs, const UParser& p);
Types::ParserHelp parserHelp(const ParserPrefs& prefs, const UParser& p);
Types::ParserHelp parserGlobals(const ParserPrefs& prefs, const UParser& p);

Types::ParserHelp errorHelp(ChunkDoc c);
Types::ParserHelp suggestionsHelp(ChunkDoc c);
Types::ParserHelp headerHelp(ChunkDoc c);
Types::ParserHelp usageHelp(ChunkDoc c);
Types::ParserHelp descriptionHelp(ChunkDoc c);
Types::ParserHelp bodyHelp(ChunkDoc c);
Types::ParserHelp globalsHelp(ChunkDoc c);
Types::ParserHelp footerHelp(ChunkDoc c);

}  // namespace Argwise::Help::Core

namespace Text::Show {
template <>
struct Show<Argwise::Help::Core::Parenthetic> : ShowDefaults<Argwise::Help::Core::Parenthetic> {
  static void showsPrec(Int, Argwise::Help::Core::Parenthetic p, std::string& out) {
    static const char* const names[] = {"NeverRequired", "MaybeRequired", "AlwaysRequired"};
    out += names[static_cast<int>(p)];
  }
};
}  // namespace Text::Show

}  // namespace tarnik
