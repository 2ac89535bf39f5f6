// The completion protocol: candidates for the words before the cursor, the
// scripts' text, and the quoting of words for compgen.
#include <Argwise.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace tarnik;
using namespace tarnik::Argwise;
using namespace tarnik::Argwise::BashCompletion;
using Argwise::Builder::Completer::quoteForCompgen;
using Strings = std::vector<std::string>;

struct Prog {
  bool verbose;
  std::string out;
  std::string file;
  int cmd;
};

ParserInfoU program(ArgPolicy policy = ArgPolicy::Intersperse) {
  auto p = construct<Prog>(
      switch_(short_('v') | long_("verbose") |
              help("Say a great deal more about everything that happens while the program runs")),
      strOption(long_("out") | completeWith({"alpha", "beta", "alps"}) | value(std::string())),
      strArgument(metavar("FILE") | completeWith({"f1", "f2"})),
      subparser(command("go", info(pure(1), progDesc("Go somewhere"))) | command("stay", info(pure(2)))));
  ParserInfoU u = info(p).u;
  u.infoPolicy = policy;
  return u;
}

Strings cands(const Strings& words, Int index, Richness r = Standard(), ArgPolicy policy = ArgPolicy::Intersperse) {
  return listCandidates(program(policy), defaultPrefs(), r, words, index);
}

TEST(Completion, Candidates) {
  EXPECT_EQ(cands({"prog", "--ou"}, 1), Strings{"--out"});
  EXPECT_EQ(cands({"prog", "--out", "al"}, 2), (Strings{"alpha", "alps"}));
  // Names come in the order the reader holds them: the last declared first.
  EXPECT_EQ(cands({"prog", "-"}, 1), (Strings{"--verbose", "-v", "--out"}));
  EXPECT_EQ(cands({"prog", "--v"}, 1), Strings{"--verbose"});
  // No current word: everything that may follow; the command behind the
  // unfilled argument cannot be reached.
  EXPECT_EQ(cands({"prog"}, 5), (Strings{"--verbose", "-v", "--out", "f1", "f2"}));
  EXPECT_EQ(cands({"prog", "x"}, 2), (Strings{"--verbose", "-v", "--out", "stay", "go"}));
  // Index 0 completes the program name itself: nothing is parsed.
  EXPECT_EQ(cands({"prog"}, 0), Strings{});
  // After "--" no option names are offered.
  EXPECT_EQ(cands({"prog", "--", ""}, 2), (Strings{"f1", "f2"}));
  EXPECT_EQ(cands({"prog", ""}, 1, Standard(), ArgPolicy::AllPositionals), (Strings{"f1", "f2"}));
  // A value joined to its option by "=" completes behind it.
  EXPECT_EQ(cands({"prog", "--out=al"}, 1), (Strings{"--out=alpha", "--out=alps"}));
  EXPECT_EQ(cands({"prog", "--out="}, 1), (Strings{"--out=alpha", "--out=beta", "--out=alps"}));
  EXPECT_EQ(cands({"prog", "--out=al", "x"}, 1, Enriched(40, 40)), (Strings{"--out=alpha", "--out=alps"}));
  EXPECT_EQ(cands({"prog", "--ou=al"}, 1), Strings{});
  EXPECT_EQ(cands({"prog", "--verbose=al"}, 1), Strings{});
  EXPECT_EQ(cands({"prog", "--", "--out=al"}, 2), Strings{});
  // A failing parse offers nothing.
  EXPECT_EQ(cands({"prog", "--nosuch", ""}, 2), Strings{});
}

TEST(Completion, EnrichedDescriptions) {
  Strings c = cands({"prog", "--"}, 1, Enriched(40, 40));
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0], "--verbose\tSay a great deal more about everything...");
  EXPECT_EQ(c[1], "--out");  // no help: no tab
  Strings g = cands({"prog", "x", ""}, 2, Enriched(40, 40));
  EXPECT_EQ(g.back(), "go\tGo somewhere");
  EXPECT_EQ(renderFirstLine(3, Text::PrettyPrint::ANSI::Tintra::Internal::text("longword")), "longword");
}

TEST(Completion, FirstLineOfADescription) {
  // A final line break ends a line and starts none: only a second line
  // earns the "...".
  struct {
    std::string text, first;
  } cases[] = {
      {"", ""},
      {"\n", ""},
      {"\n\n", "..."},
      {"\nsecond", "..."},
      {"first", "first"},
      {"first\n", "first"},
      {"first\n\n", "first..."},
      {"first\nsecond", "first..."},
      {"first\nsecond\n", "first..."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(renderFirstLine(40, Text::PrettyPrint::ANSI::Tintra::Internal::string(c.text)), c.first) << c.text;
  // What the shells show: the description after the tab, without a "...".
  auto p = switch_(long_("all") | helpDoc(Text::PrettyPrint::ANSI::Tintra::Internal::string("Show all\n")));
  EXPECT_EQ(listCandidates(info(p).u, defaultPrefs(), Enriched(40, 40), {"prog", "--a"}, 1),
            Strings{"--all\tShow all"});
}

TEST(Completion, TheHiddenOptionsAnswer) {
  ParserInfo<Prog> i{program()};
  auto r = execParserPure(defaultPrefs(), i,
                          {"--bash-completion-index", "1", "--bash-completion-word", "prog",
                           "--bash-completion-word", "--ou"});
  ASSERT_TRUE(r.completion());
  EXPECT_EQ(r.completion()->execCompletion("prog"), "--out\n");
  auto e = execParserPure(defaultPrefs(), i,
                          {"--bash-completion-enriched", "--bash-completion-index", "1", "--bash-completion-word",
                           "prog", "--bash-completion-word", "--v"});
  ASSERT_TRUE(e.completion());
  EXPECT_EQ(e.completion()->execCompletion("prog"), "--verbose\tSay a great deal more about everything...\n");
  auto s = execParserPure(defaultPrefs(), i, {"--zsh-completion-script", "/bin/prog"});
  ASSERT_TRUE(s.completion());
  EXPECT_EQ(s.completion()->execCompletion("prog").substr(0, 15), "#compdef prog\n\n");
  auto bad = execParserPure(defaultPrefs(), i, {"--bash-completion-index", "x"});
  ASSERT_TRUE(bad.failure());
  EXPECT_EQ(renderFailure(*bad.failure(), "prog").second, ExitFailure(1));
}

TEST(Completion, Scripts) {
  // What the shells make of the scripts is tested in the shells; here, the
  // program's path and name where they go, quoted when not plain words.
  auto has = [](const Strings& ls, const std::string& l) { return std::find(ls.begin(), ls.end(), l) != ls.end(); };
  Strings b = bashScriptLines("/usr/bin/prog", "prog");
  EXPECT_TRUE(has(b, "    mapfile -t candidates < <(/usr/bin/prog \"${request[@]}\")"));
  EXPECT_EQ(b.back(), "complete -F _prog prog");
  EXPECT_TRUE(has(bashScriptLines("/a b/$(x)'", "p"),
                  "    mapfile -t candidates < <('/a b/$(x)'\\''' \"${request[@]}\")"));
  EXPECT_EQ(bashScriptLines("/p", "my prog").back(), "complete -F _my_prog 'my prog'");
  Strings z = zshScriptLines("/usr/bin/prog", "prog");
  EXPECT_EQ(z[0], "#compdef prog");
  EXPECT_TRUE(has(z, "  lines=(\"${(@f)$(/usr/bin/prog \"${request[@]}\")}\")"));
  EXPECT_TRUE(has(z, "  compdef _prog prog"));
  Strings zq = zshScriptLines("/a b/'", "my prog");
  EXPECT_EQ(zq[0], "#compdef 'my prog'");
  EXPECT_TRUE(has(zq, "  lines=(\"${(@f)$('/a b/'\\''' \"${request[@]}\")}\")"));
  EXPECT_TRUE(has(zq, "  compdef _my_prog 'my prog'"));
  Strings f = fishScriptLines("/usr/bin/prog", "prog");
  EXPECT_TRUE(has(f, " function _prog"));
  EXPECT_TRUE(has(f, "    for opt in (/usr/bin/prog $tmpline)"));
  EXPECT_TRUE(has(f, "        printf '%s\\n' \"$opt\""));
  EXPECT_EQ(f.back(), "complete --no-files --command prog --arguments '(_prog)'");
  EXPECT_TRUE(has(fishScriptLines("/a b/'\\", "p"), "    for opt in ('/a b/\\'\\\\' $tmpline)"));
  // No script hands text to the shell to be read again.
  for (const auto& ls : {b, z, f})
    for (const auto& l : ls) EXPECT_FALSE(std::regex_search(l, std::regex("\\beval\\b"))) << l;
}

TEST(Completion, QuoteForCompgen) {
  struct {
    std::string in, out;
  } cases[] = {
      {"", "''"},
      {"a'b", "'a'\\''b'"},
      {"a\\ b", "'a b'"},
      {"\"a\\\"b\"rest", "'a\"brest'"},
      {"\"a\\qb", "'a\\qb'"},
      {"'a b'c", "'a bc'"},
      {"'a'\\'b", "'a'\\''b'"},
      {"x\\", "'x\\'"},
      {"\"x\\", "'x\\'"},
      {"'x'\\", "'x\\'"},
  };
  for (const auto& c : cases) EXPECT_EQ(quoteForCompgen(c.in), c.out) << c.in;
}

TEST(Completion, CompletersAccumulateInOrder) {
  auto p = strOption(long_("o") | completeWith({"x1", "y"}) | completeWith({"x2"}));
  EXPECT_EQ(listCandidates(info(p).u, defaultPrefs(), Standard(), {"prog", "--o", "x"}, 2), (Strings{"x1", "x2"}));
  EXPECT_TRUE(memptyCompleter()("anything").empty());
  auto io = Argwise::Builder::Completer::listIOCompleter([] { return Strings{"alpha", "beta", "alps"}; });
  EXPECT_EQ(io("al"), (Strings{"alpha", "alps"}));
  EXPECT_EQ(io(""), (Strings{"alpha", "beta", "alps"}));
  EXPECT_EQ(io("alphabet"), Strings{});
  // Without a completer an option's value gets no candidates.
  auto bare = strOption(long_("o"));
  EXPECT_EQ(listCandidates(info(bare).u, defaultPrefs(), Standard(), {"prog", "--o", ""}, 2), Strings{});
}

TEST(Completion, Richness) {
  EXPECT_LT(Standard(), Enriched(0, 0));
  EXPECT_LT(Enriched(1, 9), Enriched(2, 0));
  EXPECT_EQ(Text::Show::show(Standard()), "Standard");
  std::string s;
  Text::Show::showsPrec(11, Enriched(-1, 40), s);
  EXPECT_EQ(s, "(Enriched (-1) 40)");
}

}  // namespace
