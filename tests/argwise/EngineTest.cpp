// Running parsers over words: options, flags, arguments, commands, policies.
#include <Argwise/Builder.hpp>
#include <Argwise/Common.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tarnik;
using namespace tarnik::Argwise::Builder;
using Argwise::Common::parseWords;
using Strings = std::vector<std::string>;

template <class A>
std::variant<ParseError, A> run(const Parser<A>& p, const Strings& ws, ParserPrefs pr = defaultPrefs(),
                                InfoMod m = {}) {
  // parseWords returns the result together with the contexts of the commands entered; only the
  // result is kept here. SubcommandModes calls it directly to see the contexts.
  return parseWords(pr, info(p, m), ws).first;
}
// Returns the parsed value. A failed parse is recorded without ending the test, and a default-made
// A is returned so that the caller's remaining checks still run; A must therefore be
// default-constructible.
template <class A>
A ok(const Parser<A>& p, const Strings& ws, ParserPrefs pr = defaultPrefs(), InfoMod m = {}) {
  auto r = run(p, ws, pr, m);
  if (!std::holds_alternative<A>(r)) {
    ADD_FAILURE() << "parse failed";
    return A{};
  }
  return std::get<A>(r);
}
// The counterpart of ok: a parse that succeeds is the test failure, and an empty ParseError then
// stands in for the missing one. Callers that look inside the error assert its kind first, because
// get<> is dereferenced directly.
template <class A>
ParseError err(const Parser<A>& p, const Strings& ws, ParserPrefs pr = defaultPrefs(), InfoMod m = {}) {
  auto r = run(p, ws, pr, m);
  if (!std::holds_alternative<ParseError>(r)) {
    ADD_FAILURE() << "parse succeeded";
    return ParseError();
  }
  return std::get<ParseError>(r);
}

Parser<std::string> outOpt() { return strOption(short_('o') | long_("output")); }

TEST(Engine, OptionValueForms) {
  for (const Strings& ws : {Strings{"-ofile"}, Strings{"-o", "file"}, Strings{"--output=file"},
                            Strings{"--output", "file"}}) {
    EXPECT_EQ(ok(outOpt(), ws), "file") << ws[0];
  }
  // Nothing after the "=" is an empty value, whereas the bare "--output" below is an option
  // without its value.
  EXPECT_EQ(ok(outOpt(), {"--output="}), "");
  // The word after -o is its value whatever it looks like, so "-x" is not looked up as an option.
  EXPECT_EQ(ok(outOpt(), {"-o", "-x"}), "-x");
  ParseError e = err(outOpt(), {"--output"});
  ASSERT_TRUE(e.is<ExpectsArgError>());
  // The error names the option as it was typed, long here and short on the next line, though both
  // names belong to one option.
  EXPECT_EQ(e.get<ExpectsArgError>()->option, "--output");
  EXPECT_EQ(err(outOpt(), {"-o"}).get<ExpectsArgError>()->option, "-o");
}

struct Flags {
  bool a, b, c;
};

TEST(Engine, FlagClusters) {
  auto p = construct<Flags>(switch_(short_('a')), switch_(short_('b') | long_("bee")), switch_(short_('c')));
  Flags f = ok(p, {"-abc"});
  EXPECT_TRUE(f.a && f.b && f.c);
  Flags none = ok(p, {});
  EXPECT_FALSE(none.a || none.b || none.c);
  ParseError e = err(p, {"--bee=1"});
  ASSERT_TRUE(e.is<UnexpectedError>());
  // A switch takes no value, and the word is reported whole, with its "=1".
  EXPECT_EQ(e.get<UnexpectedError>()->word, "--bee=1");
  // A cluster may end in an option that takes the rest of the word.
  auto q = apply([](bool a, const std::string& o) { return std::to_string(a) + o; }, switch_(short_('a')), outOpt());
  // -a is read as a switch, then o takes the remaining "file"; the true switch prints as 1.
  EXPECT_EQ(ok(q, {"-aofile"}), "1file");
}

struct Name {
  std::string name;
};
struct Names {
  std::vector<std::string> names;
};

// One parser of a standard type: the record is built from it alone.
TEST(Engine, ConstructFromOneParser) {
  EXPECT_EQ(ok(construct<Name>(outOpt()), {"-o", "x"}).name, "x");
  EXPECT_EQ(ok(construct<Names>(many(strArgument(metavar("N")))), {"a", "b"}).names, (Strings{"a", "b"}));
  EXPECT_EQ(ok(construct<std::string>(outOpt()), {"--output=y"}), "y");
}

// Eight fields of one type: a value that landed in the wrong field would still compile, and only
// the joined string would show it.
struct Eight {
  std::string a, b, c, d, e, f, g, h;
};

// Each value lands in its own field whatever order the words come in, and
// mapping the record keeps them there.
TEST(Engine, WideRecord) {
  auto field = [](int i) { return strOption(long_("f" + std::to_string(i)) | value(std::string("-"))); };
  auto p = construct<Eight>(field(0), field(1), field(2), field(3), field(4), field(5), field(6), field(7));
  auto joined = p.map([](const Eight& r) { return r.a + r.b + r.c + r.d + r.e + r.f + r.g + r.h; });
  Strings ws;
  // i runs 7, 5, 3, 1, so the words come against the order of the fields. The even fields keep
  // their default "-", which gives "-1-3-5-7".
  for (int i = 7; i >= 0; i -= 2) ws.insert(ws.end(), {"--f" + std::to_string(i), std::to_string(i)});
  EXPECT_EQ(ok(joined, ws), "-1-3-5-7");
  EXPECT_EQ(ok(joined, {}), "--------");
  // "abc" in the first field and seven defaults of one character make 10.
  EXPECT_EQ(ok(joined.map([](const std::string& s) { return s.size(); }), {"--f0", "abc"}), 10u);
}

// A cut made in one branch of an alternative still lets the other branch's
// sequence offer its left part, mapped or not: with unique matches required
// the word is then ambiguous.
TEST(Engine, CutAndMappedSequence) {
  auto seq = apply([](const std::string& b, bool) { return b; }, strArgument(metavar("B")), switch_(long_("f")));
  ParserPrefs pr = defaultPrefs();
  pr.prefDisambiguate = true;
  for (const auto& second : {seq, seq.map([](const std::string& s) { return s + "!"; })})
    EXPECT_TRUE(err(strArgument(metavar("A")) || second, {"x"}, pr).is<UnexpectedError>());
  // On its own the sequence is the only taker of "x", so the same preference finds nothing
  // ambiguous.
  EXPECT_EQ(ok(seq.map([](const std::string& s) { return s + "!"; }), {"x", "--f"}, pr), "x!");
}

TEST(Engine, DoubleDashMakesWordsPositional) {
  auto p = apply([](bool v, const std::vector<std::string>& xs) { return std::pair(v, xs); },
                 switch_(short_('v')), many(strArgument(metavar("X"))));
  // The first "--" is dropped and ends option parsing. After it "-v" no longer sets the switch,
  // and the second "--" is an ordinary word.
  auto r = ok(p, {"a", "--", "-v", "--"});
  EXPECT_FALSE(r.first);
  EXPECT_EQ(r.second, (Strings{"a", "-v", "--"}));
}

TEST(Engine, Disambiguation) {
  auto p = apply([](bool a, bool b, bool c) { return std::to_string(a) + std::to_string(b) + std::to_string(c); },
                 switch_(long_("verbose")), switch_(long_("version")), switch_(long_("ver") | internal()));
  ParserPrefs d = prefs(disambiguate());
  // "--verb" begins "--verbose" but not "--version", so only the first of the three switches is
  // set.
  EXPECT_EQ(ok(p, {"--verb"}, d), "100");
  EXPECT_TRUE(err(p, {"--ver"}, d).is<UnexpectedError>());  // prefix of two, and the internal's full name
  EXPECT_TRUE(err(p, {"--verb"}).is<UnexpectedError>());    // no prefixes without the preference
  auto q = apply([](bool a, bool b) { return std::to_string(a) + std::to_string(b); }, switch_(long_("ver")),
                 switch_(long_("verbose")));
  EXPECT_TRUE(err(q, {"--ver"}, d).is<UnexpectedError>());  // a full name that prefixes another
  auto hid = switch_(long_("secret") | internal());
  // An internal option is not found by a prefix, even when no other option competes; its full name
  // still works, as the next check shows.
  EXPECT_TRUE(err(hid, {"--sec"}, d).is<UnexpectedError>());
  EXPECT_TRUE(ok(hid, {"--secret"}, d));
}

TEST(Engine, PositionalsFillInOrder) {
  auto p = apply([](const std::string& a, const std::string& b) { return a + "," + b; }, strArgument(metavar("A")),
                 strArgument(metavar("B")));
  EXPECT_EQ(ok(p, {"x", "y"}), "x,y");
  auto q = apply([](int a, const std::string& b) { return std::to_string(a) + "," + b; },
                 argument(auto_<int>(), metavar("N")), strArgument(metavar("B")));
  // "x" goes to N because N is declared first. The reader's failure ends the parse: "x" is not
  // passed on to B, though "3" would have suited N.
  ParseError e = err(q, {"x", "3"});
  ASSERT_TRUE(e.is<ErrorMsg>());
  EXPECT_EQ(e.get<ErrorMsg>()->message, "cannot parse value `x'");
}

TEST(Engine, Policies) {
  auto p = apply([](bool v, const std::vector<std::string>& xs) { return std::pair(v, xs); },
                 switch_(short_('v')), many(strArgument(metavar("X"))));
  // Without interspersing, the first positional word ends option parsing, so "-v" after "a" is one
  // more argument. The default policy still reads it as the switch.
  auto r = ok(p, {"a", "-v"}, defaultPrefs(), noIntersperse());
  EXPECT_FALSE(r.first);
  EXPECT_EQ(r.second, (Strings{"a", "-v"}));
  EXPECT_TRUE(ok(p, {"a", "-v"}).first);
  // Only the unknown "-x" is forwarded to the arguments; the known "-v" keeps its meaning.
  auto fwd = ok(p, {"-x", "-v"}, defaultPrefs(), forwardOptions());
  EXPECT_TRUE(fwd.first);
  EXPECT_EQ(fwd.second, Strings{"-x"});
  // Here even a known option in first place is positional, so the switch stays false.
  auto all = ok(p, {"-v"}, defaultPrefs(), allPositional());
  EXPECT_FALSE(all.first);
}

TEST(Engine, MissingAndLeftOver) {
  ParseError e = err(strArgument(metavar("FILE")), {});
  ASSERT_TRUE(e.is<MissingError>());
  EXPECT_EQ(e.get<MissingError>()->start, IsCmdStart::CmdStart);
  // A switch falls back to false, so this parser can finish without words and the complaint is
  // about the word left over, not about something missing.
  ParseError left = err(switch_(short_('v')), {"extra"});
  ASSERT_TRUE(left.is<UnexpectedError>());
  EXPECT_EQ(left.get<UnexpectedError>()->word, "extra");
  // Unlike switch_, flagPrime has no value to fall back on, so leaving the flag out is an error.
  EXPECT_TRUE(err(flagPrime(1, short_('x')), {}).is<MissingError>());
}

struct Cmd {
  std::string name;
  bool flag;
};

TEST(Engine, SubcommandModes) {
  // The switch is mapped into a record with a fixed name, so the joined result shows that the
  // command ran and which of the two switches were set.
  auto sub = info(switch_(short_('s')).map([](bool s) { return Cmd{"sub", s}; }));
  auto cmds = subparser(command("go", sub));
  auto p = apply([](const Cmd& c, bool top) { return c.name + std::to_string(c.flag) + std::to_string(top); }, cmds,
                 switch_(short_('t')));
  // The command does not know "-t" and hands it back to the program, whose own switch takes it:
  // "sub", then 1 for -s and 1 for -t.
  EXPECT_EQ(ok(p, {"go", "-s", "-t"}), "sub11");
  // Without backtracking the subcommand must take every word.
  EXPECT_TRUE(err(p, {"go", "-s", "-t"}, prefs(noBacktrack())).is<UnexpectedError>());
  EXPECT_EQ(ok(p, {"go", "-s", "-t"}, prefs(subparserInline())), "sub11");
  auto [out, ctx] = parseWords(prefs(noBacktrack()), info(p), {"go", "-t"});
  // The command refuses "-t" in this mode, yet the context still records that "go" was entered.
  // The size is asserted first because the next line indexes into the list.
  ASSERT_EQ(ctx.size(), 1u);
  EXPECT_EQ(ctx[0].name, "go");
}

TEST(Engine, BytesThatAreNotUtf8PassThrough) {
  // The value must come back byte for byte: neither rejected nor replaced for not being valid
  // UTF-8.
  EXPECT_EQ(ok(outOpt(), {"-o\xff\xfe"}), "\xff\xfe");
  EXPECT_EQ(ok(strArgument(metavar("X")), {"\xc3"}), "\xc3");
  ParseError e = err(switch_(short_('v')), {"-\xff"});
  ASSERT_TRUE(e.is<UnexpectedError>());
  EXPECT_EQ(e.get<UnexpectedError>()->word, "-\xff");
  // A short name made of a multi-byte character matches its word.
  EXPECT_TRUE(ok(switch_(short_(U'\u00e9')), {"-\u00e9"}));
}

TEST(Engine, ManyOverAHundredThousandWords) {
  // The number of words is the point: work that recursed once for each word could exhaust the
  // stack, and work that copied the remaining words each time would grow with the square of their
  // number.
  Strings ws(100'000, "w");
  auto xs = ok(many(strArgument(metavar("X"))), ws);
  EXPECT_EQ(xs.size(), 100'000u);
  Strings opts;
  for (int i = 0; i < 50'000; ++i) opts.push_back("-o"), opts.push_back(std::to_string(i));
  auto ys = ok(many(outOpt()), opts);
  ASSERT_EQ(ys.size(), 50'000u);
  // Each option takes two words, so this run also reads 100,000 of them; the last value shows that
  // order is kept to the end.
  EXPECT_EQ(ys.back(), "49999");
}

}  // namespace
