// Usage summaries and option and command tables.
#include <Argwise.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tarnik;
using namespace tarnik::Argwise;

// Renders just the usage line. The program name is fixed to prog and the width to 80 columns, so
// the expected strings do not depend on a terminal.
std::string usage(const UParser& p, const ParserPrefs& pr = defaultPrefs()) {
  return Help::renderHelp(80, Help::usageHelp(Help::ChunkDoc{Help::parserUsage(pr, p, "prog")}));
}
// Renders just the tables of options and commands, without a usage line; an empty string means
// that no table has a row.
std::string body(const UParser& p, const ParserPrefs& pr = defaultPrefs()) {
  return Help::renderHelp(80, Help::parserHelp(pr, p));
}

TEST(Help, LongEquals) {
  auto p = opStarGreater(strOption(short_('o') | long_("output") | metavar("FILE") | help("Out")),
                         strOption(short_('i') | metavar("FILE") | help("In")));
  ParserPrefs eq = prefs(helpLongEquals());
  // The equals sign goes only between a long name and its metavar. An option with a short name
  // alone keeps the space, as in -i FILE.
  EXPECT_EQ(usage(p.untyped(), eq), "Usage: prog (-o|--output=FILE) -i FILE");
  EXPECT_EQ(body(p.untyped(), eq),
            "Available options:\n  -o,--output=FILE         Out\n  -i FILE                  In");
}

TEST(Help, VisibilityAndHelpText) {
  auto p = apply([](bool a, bool b, bool c, bool d) { return a && b && c && d; },
                 switch_(long_("shown") | help("Shown")), switch_(long_("secret") | hidden() | help("Secret")),
                 switch_(long_("inner") | internal() | help("Inner")), switch_(long_("bare")));
  // Four cases in one parser: hidden leaves the usage line but keeps its table row, internal drops
  // out of both, and an option without help text is in the usage line only.
  EXPECT_EQ(usage(p.untyped()), "Usage: prog [--shown] [--bare]");
  EXPECT_EQ(body(p.untyped()), "Available options:\n  --shown                  Shown\n  --secret                 Secret");
  auto silent = switch_(long_("bare"));
  // With no row to show, the heading is dropped as well.
  EXPECT_EQ(body(silent.untyped()), "");
  EXPECT_EQ(usage(pure(1).untyped()), "Usage: prog ");
}

TEST(Help, DefaultsFollowTheHelp) {
  auto p = option(auto_<int>(), long_("n") | value(3) | showDefault() | help("A number"));
  EXPECT_EQ(body(p.untyped()), "Available options:\n  --n ARG                  A number (default: 3)");
  auto longer = option(auto_<int>(), long_("n") | value(3) | showDefault() |
                                         help("A number whose description fills the rest of the line to the end"));
  // The default is joined to the description before wrapping. The text starts after 27 columns and
  // its first 53 characters fill the line to exactly 80, so the rest, default included, goes on
  // the next line.
  EXPECT_EQ(body(longer.untyped()),
            "Available options:\n  --n ARG                  A number whose description fills the rest of the line\n"
            "                           to the end (default: 3)");
}

TEST(Help, CommandSections) {
  auto cmds = [](const std::string& a, const std::string& g) {
    return subparser(command(a, info(pure(1), progDesc("Does " + a))) | commandGroup(g));
  };
  auto adjacent = opStarGreater(cmds("a", "G"), cmds("b", "G"));
  EXPECT_EQ(body(adjacent.untyped()), "G\n  a                        Does a\n  b                        Does b");
  // The switch has no help text and so no row, yet it still stands between the two subparsers.
  // That is enough to keep their equal groups from merging under one heading, as they do when
  // adjacent.
  auto apart = opStarGreater(cmds("a", "G"), opStarGreater(switch_(long_("x")), cmds("b", "G")));
  EXPECT_EQ(body(apart.untyped()), "G\n  a                        Does a\n\nG\n  b                        Does b");
  // Without a group the standard heading is used. A command without a description is still padded
  // to the description column, hence the trailing spaces in the expected text.
  auto plain = subparser(command("one", info(pure(1))) | command("two", info(pure(2), progDesc("Second"))));
  EXPECT_EQ(body(plain.untyped()), "Available commands:\n  one                      \n  two                      Second");
}

TEST(Help, ArgumentsAndRepetition) {
  EXPECT_EQ(usage(strArgument(metavar("FILE")).untyped()), "Usage: prog FILE");
  // A default makes the argument optional, which the brackets show. For the same reason the
  // description of what is missing comes out empty below.
  EXPECT_EQ(usage(strArgument(metavar("FILE") | value(std::string("x"))).untyped()), "Usage: prog [FILE]");
  EXPECT_EQ(Help::renderHelp(80, Help::errorHelp(Help::missingDesc(defaultPrefs(),
                                                                   strArgument(metavar("FILE") | value(std::string("x")))
                                                                       .untyped()))),
            "");
  EXPECT_EQ(usage(many(strArgument(metavar("FILE"))).untyped(), prefs(multiSuffix("..."))), "Usage: prog [FILE]...");
}

}  // namespace
