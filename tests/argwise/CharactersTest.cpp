// Names and words measured and compared in characters, not bytes: edit
// distances, "Did you mean" suggestions, prefixes and help columns, with
// non-ASCII, combining and 4-byte characters and words that are not UTF-8.
#include <Argwise.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support.hpp"

namespace characters_test {

using namespace tarnik;
using namespace argwise_test;
using namespace tarnik::Argwise;
using Strings = std::vector<std::string>;

TEST(Characters, EditDistanceCountsCodePoints) {
  struct {
    const char *a, *b;
    Int d;
  } cases[] = {
      {"--naïve", "--naiv", 2},          // bytes: 3
      {"naïve", "naive", 1},             // bytes: 2
      {"nai\u0308ve", "naive", 1},       // a combining mark is a character of its own
      {"nai\u0308ve", "naïve", 2},       // decomposed against precomposed
      {"αβ", "βα", 1},                   // one exchange of two-byte characters
      {"a😀b", "ab", 1},                 // bytes: 4
      {"😀😁", "😁😀", 1},               // bytes: 2
      {"日本語", "日本", 1},
      {"--na\xEFve", "--naïve", 1},      // a Latin-1 byte reads as U+FFFD
      {"\xFF\xFE", "", 2},               // each stray byte is one character
      {"\x80", "a", 1},
      {"\xE2\x82", "€", 2},              // a cut-off character: two U+FFFD
      {"\xC3", "\xC3\xA9", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Help::editDistance(c.a, c.b), c.d) << c.a << " " << c.b;
    EXPECT_EQ(Help::editDistance(c.b, c.a), c.d) << c.b << " " << c.a;
  }
}

// The report for a typed word against a program of one flag.
std::string flagReport(const std::string& name, const std::string& typed) {
  return report(info(flagPrime(true, long_(name))), {typed}).first;
}

TEST(Characters, SuggestionsWithinTwoCharacters) {
  struct {
    const char *name, *typed;
    bool suggested;
  } cases[] = {
      {"naïve", "--naiv", true},         // 2 characters, 3 bytes
      {"naïve", "--na\xEFve", true},     // not UTF-8 as typed
      {"cafe\u0301", "--cafe", true},    // the combining mark deleted
      {"café", "--cafe\u0301", true},    // substituted and inserted
      {"🎉party", "--party", true},      // 4 bytes, one character
      {"🎉🎊", "--x", true},
      {"ñññ", "--nnn", false},           // 3 characters
      {"naïve", "--\xFF\xFF\xFF", false},
  };
  for (const auto& c : cases) {
    std::string name = std::string("--") + c.name;
    std::string expected = "Invalid option `" + std::string(c.typed) + "'\n\n";
    if (c.suggested) expected += "Did you mean this?\n    " + name + "\n\n";
    expected += "Usage: prog " + name;
    EXPECT_EQ(flagReport(c.name, c.typed), expected) << c.name << " " << c.typed;
  }
}

TEST(Characters, CommandSuggestions) {
  auto p = subparser(command("überprüfen", info(pure(1))) | command("löschen", info(pure(2))));
  // Two characters from the first name, four bytes.
  EXPECT_EQ(report(info(p), {"uberprufen"}).first,
            "Invalid argument `uberprufen'\n\nDid you mean this?\n    überprüfen\n\nUsage: prog COMMAND");
}

TEST(Characters, PrefixesEndBetweenCharacters) {
  auto p = switch_(long_("naïve"));
  ParserPrefs d = prefs(disambiguate());
  auto parses = [&](const std::string& w) { return execParserPure(d, info(p), {w}).success() != nullptr; };
  EXPECT_TRUE(parses("--na"));
  EXPECT_TRUE(parses("--naï"));
  EXPECT_TRUE(parses("--naïve"));
  EXPECT_FALSE(parses("--na\xC3"));  // half of ï
  EXPECT_FALSE(parses("--naïvee"));

  Completer c = Argwise::Builder::Completer::listCompleter({"naïve", "nab", "日本", "😀x"});
  EXPECT_EQ(c("na"), (Strings{"naïve", "nab"}));
  EXPECT_EQ(c("naï"), (Strings{"naïve"}));
  EXPECT_EQ(c("na\xC3"), Strings{});
  EXPECT_EQ(c("\xE6\x97"), Strings{});  // two bytes of 日
  EXPECT_EQ(c("日"), (Strings{"日本"}));
  EXPECT_EQ(c("\xF0\x9F\x98"), Strings{});
  EXPECT_EQ(c("😀"), (Strings{"😀x"}));
  EXPECT_EQ(c(""), (Strings{"naïve", "nab", "日本", "😀x"}));

  auto candidates = [&](const std::string& w) {
    return BashCompletion::listCandidates(info(p).u, defaultPrefs(), BashCompletion::Standard(), {"prog", w}, 1);
  };
  EXPECT_EQ(candidates("--naï"), Strings{"--naïve"});
  EXPECT_EQ(candidates("--na\xC3"), Strings{});
}

// A row of the options table: the key, padded to the fill width of 24 by
// its number of characters, then the help text from column 27.
std::string row(const std::string& key, std::size_t characters, const std::string& help) {
  return "  " + key + std::string(characters < 25 ? 25 - characters : 1, ' ') + help;
}

TEST(Characters, HelpColumnsCountCharacters) {
  auto p = apply([](bool a, bool b, bool c, bool e) { return a || b || c || e; },
                 switch_(long_("naïve") | help("Accented")), switch_(long_("cafe\u0301") | help("Combining")),
                 switch_(long_("🎉") | help("Outside the plane")),
                 switch_(long_("日本語の長い名前です") | help("Wide, one column each")));
  auto [text, code] = report(info(withHelper(p), progDesc("Über")), {"--help"}, defaultPrefs(), "prög");
  EXPECT_EQ(text, "Usage: prög [--naïve] [--cafe\u0301] [--🎉] [--日本語の長い名前です]\n"
                  "\n"
                  "  Über\n"
                  "\n"
                  "Available options:\n" +
                      row("--naïve", 7, "Accented") + "\n" + row("--cafe\u0301", 7, "Combining") + "\n" +
                      row("--🎉", 3, "Outside the plane") + "\n" + row("--日本語の長い名前です", 12, "Wide, one column each") +
                      "\n" + row("-h,--help", 9, "Show this help text"));
  // A usage line hangs at column 9 once the program name passes 27
  // characters: names of 27 and 28 characters lay out as ASCII names of
  // those lengths do, whatever their bytes.
  auto q = apply([](bool a, bool b) { return a || b; }, switch_(long_(std::string(40, 'a'))),
                 switch_(long_(std::string(40, 'b'))));
  for (int n : {27, 28}) {
    std::string accented, combining, astral;
    for (int i = 0; i < n; ++i) accented += "é", combining += "\u0301", astral += "😀";
    std::string ascii(static_cast<std::size_t>(n), 'e');
    std::string expected = report(info(q), {"-x"}, defaultPrefs(), ascii).first;
    for (const std::string& name : {accented, combining, astral}) {
      std::string shown = expected;
      shown.replace(shown.find(ascii), ascii.size(), name);
      EXPECT_EQ(report(info(q), {"-x"}, defaultPrefs(), name).first, shown) << name;
    }
  }
}

}  // namespace characters_test
