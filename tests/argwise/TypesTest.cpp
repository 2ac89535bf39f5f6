// Text forms, orderings, chunks, layout helpers, tree views and arrows.
#include <Argwise.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support.hpp"

namespace {

using namespace tarnik;
using namespace argwise_test;
using namespace tarnik::Argwise;
namespace T = Text::PrettyPrint::ANSI::Tintra::Internal;
using Strings = std::vector<std::string>;

// The ribbon of 1.0 is as wide as the page, so only `w` decides where lines break. `displayS`
// gives a function that puts the rendered text before its argument, hence the call with "".
std::string render(Int w, const T::Doc& d) { return T::displayS(T::renderFits(T::fits1, 1.0f, w, d))(""); }

// The kind of name is compared before its content: the short 'z' sorts before the long "a".
// Between long names a prefix comes first, as "ab" before "abc".
TEST(Types, NamesOrder) {
  EXPECT_LT(OptShort(U'z'), OptLong("a"));
  EXPECT_LT(OptLong("ab"), OptLong("abc"));
  EXPECT_EQ(OptShort(U'a'), OptShort(U'a'));
  EXPECT_NE(OptShort(U'a'), OptLong("a"));
  EXPECT_EQ(shown(OptShort(U'\'')), "OptShort '\\''");
  // At 11, one above the precedence of application, a constructor with an argument gets
  // parentheses; at the default 0 it gets none. A quote is escaped only for the literal it stands
  // in, so ' in a character and " in a string.
  EXPECT_EQ(shown(OptLong("a\"b"), 11), "(OptLong \"a\\\"b\")");
}

TEST(Types, TextForms) {
  ParserPrefs p = defaultPrefs();
  // A negative number in a record field stands bare, as in `prefColumns = -3`, while the same kind
  // of number under a constructor is wrapped, as in `Just (-1)` below.
  p.prefColumns = -3;
  EXPECT_EQ(shown(p),
            "ParserPrefs {prefMultiSuffix = \"\", prefDisambiguate = False, prefShowHelpOnError = False, "
            "prefShowHelpOnEmpty = False, prefBacktrack = Backtrack, prefColumns = -3, prefHelpLongEquals = False, "
            "prefHelpShowGlobal = False, prefTabulateFill = 24}");
  OptProperties props;
  EXPECT_EQ(shown(props, 11),
            "(OptProperties { propVisibility = Visible, propHelp = Chunk {unChunk = Nothing}, propMetaVar = \"\", "
            "propShowDefault = Nothing, propShowGlobal = True, propDescMod = _ })");
  EXPECT_EQ(shown(ArgumentReachability{true}), "ArgumentReachability {argumentIsUnreachable = True}");
  EXPECT_EQ(shown(CompletionResult{}, 11), "(CompletionResult _)");
  EXPECT_EQ(shown(Help::Chunk::Chunk<int>{}, 11), "(Chunk {unChunk = Nothing})");
  EXPECT_EQ(shown(Help::Chunk::Chunk<int>{-1}), "Chunk {unChunk = Just (-1)}");
  // A constructor without fields has nothing to bracket, so even 11 adds no parentheses.
  EXPECT_EQ(shown(Help::Core::Parenthetic::MaybeRequired, 11), "MaybeRequired");
  // The failure holds a function of the program name, not finished text. Showing it has to call
  // that function, and `<program>` is the name it passes in.
  ParserFailure<ParserHelp> f{[](const std::string& prog) {
    return std::tuple(Help::usageHelp(Help::stringChunk("use " + prog)), ExitFailure(2), Int(80));
  }};
  EXPECT_EQ(shown(f), "ParserFailure(use <program>,ExitFailure 2,80)");
  EXPECT_EQ(shown(ParserResult<int>{f}), "Failure (ParserFailure(use <program>,ExitFailure 2,80))");
  EXPECT_EQ(shown(Success(3), 11), "(Success 3)");
  // The mapped function ignores both of its arguments, so every leaf is 1 and the check is about
  // shape alone: two switches, each with its own default, end up as sibling leaves of a single
  // node.
  EXPECT_EQ(shown(Argwise::Common::treeMapParser([](ArgumentReachability, const OptionU&) { return 1; },
                                                 (switch_(long_("a")) || switch_(long_("b"))).untyped())),
            "AltNode MarkDefault [Leaf 1,Leaf 1]");
}

TEST(Chunks, Joins) {
  using namespace Help;
  ChunkDoc x{T::text("x")}, y{T::text("y")}, none;
  // An absent chunk takes its separator with it: three of the five entries are absent, and still
  // one blank line stands between x and y.
  EXPECT_EQ(render(80, extractChunk(vsepChunks({none, x, none, y, none}))), "x\n\ny");
  EXPECT_EQ(render(80, extractChunk(vcatChunks({none, x, none, y, none}))), "x\ny");
  // A chunk that holds an empty document is present, unlike `none`, so it keeps its separator and
  // the blank line appears before y.
  EXPECT_EQ(render(80, extractChunk(vsepChunks({ChunkDoc{T::empty()}, y}))), "\n\ny");
  EXPECT_EQ(render(80, extractChunk(opLessLessPlusGreaterGreater(x, none))), "x");
  EXPECT_FALSE(opLessLessPlusGreaterGreater(none, none).unChunk);
  EXPECT_FALSE(stringChunk("").unChunk);
  EXPECT_TRUE(stringChunk(" ").unChunk);
  EXPECT_FALSE(listToChunk({}).unChunk);
  EXPECT_EQ(render(80, extractChunk(paragraph("  two   words  "))), "two words");
  EXPECT_EQ(render(5, extractChunk(paragraph("two words"))), "two\nwords");
  EXPECT_FALSE(tabulate(24, {}).unChunk);
  // The value column is 2 (indent) + 24 (fill) + 1 (space) = 27. A key of 24 just fills its column
  // and keeps the value beside it; a key of 25 sends the value to the next line, still at column
  // 27.
  std::string key24(24, 'k'), key25(25, 'k');
  EXPECT_EQ(render(80, extractChunk(tabulate(24, {{T::text(key24), T::text("v")}}))), "  " + key24 + " v");
  EXPECT_EQ(render(80, extractChunk(tabulate(24, {{T::text(key25), T::text("v")}}))),
            "  " + key25 + "\n" + std::string(27, ' ') + "v");
}

TEST(Chunks, HelpRecords) {
  using namespace Help;
  EXPECT_EQ(renderHelp(80, ParserHelp{}), "");
  ParserHelp h = usageHelp(stringChunk("usage")) + bodyHelp(stringChunk("body"));
  EXPECT_EQ(renderHelp(80, h), "usage\n\nbody");
  // Adding records joins them field by field: two errors run together as "ab" with nothing
  // between, while different fields are set apart by a blank line.
  ParserHelp two = errorHelp(stringChunk("a")) + errorHelp(stringChunk("b")) + usageHelp(stringChunk("u"));
  EXPECT_EQ(renderHelp(80, two), "ab\n\nu");
  EXPECT_EQ(renderHelp(80, descriptionHelp(ChunkDoc{T::vsep({T::text("l1"), T::text("l2")})})), "  l1\n  l2");
}

TEST(Chunks, LayoutHelpers) {
  using namespace Help;
  EXPECT_EQ(render(80, altSep(T::text("-a"), T::text("-b"))), "-a | -b");
  // The break may only come after the bar, so "-a |" takes 4 columns even though the width is 3.
  EXPECT_EQ(render(3, altSep(T::text("-a"), T::text("-b"))), "-a |\n-b");
  T::Doc d = T::vsep({T::text("d1"), T::text("d2")});
  // Text that ends exactly at the limit of 35 is not over it, so the document hangs where it
  // stands and d2 lines up at column 35. One column more, and it starts on a new line at
  // indentation 9.
  EXPECT_EQ(render(80, T::text(std::string(35, '.')) + hangAtIfOver(9, 35, d)),
            std::string(35, '.') + "d1\n" + std::string(35, ' ') + "d2");
  EXPECT_EQ(render(80, T::text(std::string(36, '.')) + hangAtIfOver(9, 35, d)),
            std::string(36, '.') + "\n         d1\n         d2");
  EXPECT_EQ(render(80, T::text("x ") + groupOrNestLine(T::vsep({T::text("a"), T::text("b")}))), "x a b");
  // Flat, this would be "xx aa bb", 8 columns against a width of 4. The space written before the
  // group stays at the end of the first line.
  EXPECT_EQ(render(4, T::text("xx ") + groupOrNestLine(T::vsep({T::text("aa"), T::text("bb")}))),
            "xx \naa\n  bb");  // the break goes to the nesting; later lines 2 deeper
}

TEST(TreeViews, ShapesAndReachability) {
  // Positional arguments have no option names, so they are labelled by their metavariable. A
  // trailing "!" marks an item reported as unreachable.
  auto name = [](ArgumentReachability r, const OptionU& o) {
    auto names = Argwise::Common::optionNames(o.optMain);
    std::string n = names.empty() ? o.optProps.propMetaVar : Argwise::Common::showOption(names[0]);
    return n + (r.argumentIsUnreachable ? "!" : "");
  };
  auto arg = strArgument(metavar("A"));
  auto fl = switch_(long_("f"));
  // Sequence order matters: a flag after the positional is marked, but a positional after a flag
  // is not.
  EXPECT_EQ(Argwise::Common::mapParser(name, opLessStar(arg, fl).untyped()), (Strings{"A", "--f!"}));
  EXPECT_EQ(Argwise::Common::mapParser(name, opLessStar(fl, arg).untyped()), (Strings{"--f", "A"}));
  // A mapped sequence, mapped again, shows help and completion the same items.
  auto seq = apply([](const std::string& a, bool f) { return a + (f ? "+" : "-"); }, arg, fl);
  auto mapped = seq.map([](const std::string& s) { return s.size(); }).map([](std::size_t n) { return n + 1; });
  EXPECT_EQ(shown(Argwise::Common::treeMapParser(name, mapped.untyped())),
            shown(Argwise::Common::treeMapParser(name, seq.untyped())));
  EXPECT_EQ(Argwise::Common::mapParser(name, mapped.untyped()), (Strings{"A", "--f!"}));
  auto hiddenAll = switch_(long_("i") | internal());
  EXPECT_TRUE(Argwise::Common::mapParser(name, hiddenAll.untyped()).empty());
  // The internal flag leaves no leaf, yet the alternative node around it remains. It reads
  // NoDefault because `flagPrime`, unlike `switch_`, supplies no default value.
  auto tree = Argwise::Common::treeMapParser(name, (flagPrime(true, long_("i") | internal()) || flagPrime(true, long_("s"))).untyped());
  EXPECT_EQ(shown(tree), "AltNode NoDefault [Leaf \"--s\"]");
  // Filtering empties a node that has a default but keeps the node itself, so callers can meet an
  // alternative with no children.
  auto filtered = Argwise::Common::filterOptional(
      Argwise::Common::treeMapParser(name, (switch_(long_("a")) || switch_(long_("b"))).untyped()));
  EXPECT_EQ(shown(filtered), "AltNode MarkDefault []");
}

TEST(Arrows, ComposeInOrder) {
  using namespace Argwise::Arrows;
  auto a = asA(strOption(long_("a")));
  auto b = asA(strOption(long_("b")));
  auto both = runA(opAmpAmpAmp(a, b));
  // The words name b before a, yet the pair comes out as (a, b): the result follows the
  // composition, not the command line.
  auto r = Argwise::Common::parseWords(defaultPrefs(), info(both), {"--b", "2", "--a", "1"}).first;
  ASSERT_TRUE((std::holds_alternative<std::pair<std::string, std::string>>(r)));
  EXPECT_EQ((std::get<std::pair<std::string, std::string>>(r)), std::pair(std::string("1"), std::string("2")));
  EXPECT_EQ(Help::renderHelp(80, Help::usageHelp(Help::ChunkDoc{Help::parserUsage(defaultPrefs(), both.untyped(), "p")})),
            "Usage: p --a ARG --b ARG");
  auto h = runA(arr<Data::Unit::Unit, int>([](Data::Unit::Unit) { return 5; }));
  EXPECT_EQ(std::get<int>(Argwise::Common::parseWords(defaultPrefs(), info(h), {}).first), 5);
  // Composing with the identity on either side must leave the parser of `a` unchanged, both in
  // what it accepts and in its result.
  auto same = runA(id<Data::Unit::Unit>() >> a >> id<std::string>());
  EXPECT_EQ(std::get<std::string>(Argwise::Common::parseWords(defaultPrefs(), info(same), {"--a", "x"}).first), "x");
}

TEST(NonEmpty, Some1) {
  auto p = some1(strArgument(metavar("X")));
  auto r = Argwise::Common::parseWords(defaultPrefs(), info(p), {"a", "b"}).first;
  // Alternative 1 of the result holds the parsed value and alternative 0 the error. At least one
  // word is needed, so the empty list below ends in 0.
  ASSERT_EQ(r.index(), 1u);
  std::vector<std::string> got;
  for (const auto& x : std::get<1>(r)) got.push_back(x);
  EXPECT_EQ(got, (Strings{"a", "b"}));
  EXPECT_EQ(Argwise::Common::parseWords(defaultPrefs(), info(p), {}).first.index(), 0u);
}

}  // namespace
