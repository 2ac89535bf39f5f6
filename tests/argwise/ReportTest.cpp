// Failure reports, help texts and usage lines, as a program prints them.
#include <Argwise.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support.hpp"

namespace {

using namespace tarnik;
using namespace argwise_test;
using namespace tarnik::Argwise;
using Strings = std::vector<std::string>;

// construct fills the members by position, so their order must match the order of the parsers
// below. output and file have the same type, so swapping them would still compile.
struct Opts {
  bool verbose;
  std::string output;
  std::string file;
};

Parser<Opts> optsParser() {
  return construct<Opts>(switch_(short_('v') | long_("verbose") | help("Say more")),
                         strOption(short_('o') | long_("output") | metavar("FILE") | help("Where to write")),
                         strArgument(metavar("FILE")));
}

TEST(Report, UsageSummaries) {
  // Only what is still required is listed as missing. The switch has a default and is absent from
  // that list, while the usage line shows the whole parser.
  auto [text, code] = report(info(optsParser()), {"-v"});
  EXPECT_EQ(text, "Missing: (-o|--output FILE) FILE\n\nUsage: prog [-v|--verbose] (-o|--output FILE) FILE");
  EXPECT_EQ(code, ExitFailure(1));
  // Two switches, each with a default, so this parser can finish without words. The flags in the
  // next check have none, and that difference decides whether suggestions appear.
  auto alt = switch_(short_('a')) || switch_(short_('b'));
  // "x" is within two edits of both names.
  EXPECT_EQ(report(info(flagPrime(1, short_('a')) || flagPrime(2, short_('b'))), {"x"}).first,
            "Invalid argument `x'\n\nDid you mean one of these?\n    -a\n    -b\n\nUsage: prog (-a | -b)");
  // A parser that can finish leaves the word over: no suggestions.
  EXPECT_EQ(report(info(alt), {"x"}).first, "Invalid argument `x'\n\nUsage: prog [-a | -b]");
  auto rep = many(strOption(long_("output") | metavar("FILE")));
  EXPECT_EQ(report(info(rep), {"x"}).first, "Invalid argument `x'\n\nUsage: prog [--output FILE]");
  // some cannot finish without an option, yet nothing is suggested: "x" is far more than two edits
  // away from --output. The suffix from the preferences follows the parentheses.
  EXPECT_EQ(report(info(some(strOption(long_("output") | metavar("FILE")))), {"x"}, prefs(multiSuffix("..."))).first,
            "Invalid argument `x'\n\nUsage: prog (--output FILE)...");
}

TEST(Report, HelpText) {
  // withHelper adds the --help option, whose row comes after those of the wrapped parser.
  auto i = info(withHelper(optsParser()), progDesc("Copies a file.") | header("The header") | footer("The footer"));
  // Asking for help is answered although the output option and FILE are both missing, and it ends
  // with success, not with the failure code of a parse error.
  auto [text, code] = report(i, {"--help"});
  EXPECT_EQ(code, ExitSuccess());
  EXPECT_EQ(text,
            "The header\n"
            "\n"
            "Usage: prog [-v|--verbose] (-o|--output FILE) FILE\n"
            "\n"
            "  Copies a file.\n"
            "\n"
            "Available options:\n"
            "  -v,--verbose             Say more\n"
            "  -o,--output FILE         Where to write\n"
            "  -h,--help                Show this help text\n"
            "\n"
            "The footer");
}

TEST(Report, Suggestions) {
  // None of the three flags has a default, so the parser cannot finish and may suggest. From
  // --colr it is one insertion to --color and two to --colour, while --verbose is too far away.
  auto p = apply([](bool a, bool b, bool c) { return a || b || c; }, flagPrime(true, long_("color")),
                 flagPrime(true, long_("colour")), flagPrime(true, long_("verbose")));
  EXPECT_EQ(report(info(p), {"--colr"}).first,
            "Invalid option `--colr'\n\nDid you mean one of these?\n    --color\n    --colour\n\n"
            "Usage: prog --color --colour --verbose");
  EXPECT_EQ(report(info(flagPrime(true, long_("verbose"))), {"--verbos"}).first,
            "Invalid option `--verbos'\n\nDid you mean this?\n    --verbose\n\nUsage: prog --verbose");
  // The same misspelling as above, but a switch can finish without words, so the word is simply
  // left over and gets no suggestion.
  EXPECT_EQ(report(info(switch_(long_("verbose"))), {"--verbos"}).first,
            "Invalid option `--verbos'\n\nUsage: prog [--verbose]");
}

// A word nothing takes is met with suggestions from the parser as it stands
// there (under SubparserInline the parent's options with the command's),
// unless that parser could finish there: the word is then left over, and a
// word left over fails with none.
TEST(Report, SuggestionsWhereTheParserCannotFinish) {
  // This option has a default, so a command made of it alone can finish at once. Adding the
  // required TARGET on the next line makes the version that cannot.
  auto colour = strOption(long_("colour") | value(std::string()));
  auto target = apply([](const std::string& c, const std::string& t) { return c + t; }, colour, strArgument(metavar("TARGET")));
  // Puts the given parser under the command list, next to a parent option --color that is spelled
  // almost like the command's --colour.
  auto prog = [](const Parser<std::string>& list) {
    return apply([](const std::string& c, const std::string& l) { return c + l; },
                 strOption(long_("color") | value(std::string("auto"))), subparser(command("list", info(list))));
  };
  const std::string targetUsage = "\n\nUsage: prog list [--colour ARG] TARGET";
  // With target the suggestions come from the command's options, joined by the parent's --color
  // only under subparserInline. With colour the word is left over, and the usage line tells where:
  // at the top level under the default preferences, inside list under the other two.
  struct {
    Parser<std::string> list;
    ParserPrefs prefs;
    std::string report;
  } cases[] = {
      {target, defaultPrefs(), "Invalid option `--colr'\n\nDid you mean this?\n    --colour" + targetUsage},
      {target, prefs(noBacktrack()), "Invalid option `--colr'\n\nDid you mean this?\n    --colour" + targetUsage},
      {target, prefs(subparserInline()),
       "Invalid option `--colr'\n\nDid you mean one of these?\n    --color\n    --colour" + targetUsage},
      {colour, defaultPrefs(), "Invalid option `--colr'\n\nUsage: prog [--color ARG] COMMAND"},
      {colour, prefs(noBacktrack()), "Invalid option `--colr'\n\nUsage: prog list [--colour ARG]"},
      {colour, prefs(subparserInline()), "Invalid option `--colr'\n\nUsage: prog list [--colour ARG]"},
  };
  // Each run fails at --colr, so the T after it never becomes the TARGET.
  for (const auto& c : cases) EXPECT_EQ(report(info(prog(c.list)), {"list", "--colr", "T"}, c.prefs).first, c.report);
}

TEST(Report, ExpectsArgument) {
  // -o is the last word and has no value to take. The message names the option as it was typed,
  // not by its long name.
  auto [text, code] = report(info(optsParser()), {"-o"});
  EXPECT_EQ(text, "The option `-o` expects an argument.\n\nUsage: prog [-v|--verbose] (-o|--output FILE) FILE");
}

TEST(Report, EditDistanceTable) {
  // Swapping two neighbouring characters costs one edit: quiet and quite are 1 apart, where two
  // substitutions would cost 2. gumbo to gambol takes 2, one substitution and one insertion.
  struct {
    const char *a, *b;
    Int d;
  } cases[] = {{"", "", 0},          {"", "abc", 3},         {"abc", "", 3},          {"abc", "abc", 0},
               {"foo", "bar", 3},    {"gumbo", "gambol", 2}, {"a", "ab", 1},          {"ab", "ba", 1},
               {"--help", "--hepl", 1}, {"quiet", "quite", 1}, {"abcd", "badc", 2},   {"abab", "baba", 1},
               {"abbab", "ababa", 1}, {"abc", "cba", 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(Help::editDistance(c.a, c.b), c.d) << c.a << " " << c.b;
    // The distance must not depend on which word comes first, so each pair is tried in both
    // directions.
    EXPECT_EQ(Help::editDistance(c.b, c.a), c.d) << c.b << " " << c.a;
  }
}

}  // namespace
