// Building documents, laying them out and rendering them.
#include <Text/PrettyPrint/ANSI/Tintra.hpp>

#include <support/Errors.hpp>

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace {

using namespace tarnik;
using namespace tarnik::Text::PrettyPrint::ANSI::Tintra;
using System::Console::ANSI::Types::Reset;
using System::Console::ANSI::Types::SetColor;

// `ribbon` is a fraction of the width `w`. Calling the function from `displayS` forces the whole
// stream, so an error hidden in a lazy tail surfaces here.
std::string rendered(float ribbon, Int w, const Doc& d) { return displayS(renderPretty(ribbon, w, d))(""); }
std::string smart(float ribbon, Int w, const Doc& d) { return displayS(renderSmart(ribbon, w, d))(""); }
std::string compact(const Doc& d) { return displayS(renderCompact(d))(""); }
std::string shown(const Doc& d) { return Text::Show::show(d); }

TEST(Doc, BasicDocumentsHaveTheirShapes) {
  EXPECT_EQ(text("").kind(), DocKind::Empty);
  Doc ab = text("ab");
  ASSERT_EQ(ab.kind(), DocKind::Text);
  EXPECT_EQ(ab.as<TextNode>().length, 2);
  EXPECT_EQ(text("é").as<TextNode>().length, 1);  // characters, not bytes
  // Comparing `ref()` checks for the very same node, not an equal one, so `line()` has to hand out
  // one shared node on each call.
  EXPECT_EQ(char_(U'\n').ref(), line().ref());
  EXPECT_EQ(char_(U'x').kind(), DocKind::Char);
  // `string` turns a newline into `line()` followed by the document for the remaining text, which
  // is empty here.
  Doc nl = string("\n");
  ASSERT_EQ(nl.kind(), DocKind::Cat);
  EXPECT_EQ(nl.as<PairNode>().first.ref(), line().ref());
  EXPECT_EQ(nl.as<PairNode>().second.kind(), DocKind::Empty);
  EXPECT_EQ(line().kind(), DocKind::FlatAlt);
  EXPECT_EQ(softline().kind(), DocKind::Union);
  EXPECT_EQ(spaces(-2), "");
  EXPECT_EQ(spaces(3), "   ");
}

TEST(Doc, TextsAreMeasuredInCharacters) {
  // Each stray byte counts by itself, so the cut-off "\xE2\x82" measures 2. The literal "a\xFF"
  // "b" is split because the hex escape would otherwise take in the b as another digit.
  struct {
    const char* s;
    Int length;
  } cases[] = {
      {"naïve", 5},        {"nai\u0308ve", 6},  // the combining mark is a character of its own
      {"😀x", 2},          {"日本語", 3},
      {"\x80", 1},         {"a\xFF" "b", 3},        // a byte that starts no character is one, U+FFFD
      {"\xE2\x82", 2},
  };
  // Lengths must not exceed 8: the padding count 8 - c.length is cast to an unsigned type and a
  // negative one would wrap to a huge size.
  for (const auto& c : cases) {
    EXPECT_EQ(textLength(c.s), c.length) << c.s;
    EXPECT_EQ(text(c.s).as<TextNode>().length, c.length) << c.s;
    // Padding and fitting count the same characters.
    std::string padded = c.s + std::string(static_cast<std::size_t>(8 - c.length), ' ') + "|";
    EXPECT_EQ(rendered(1.0f, 80, fill(8, text(c.s)) + text("|")), padded) << c.s;
    // Flat, the group needs the text plus a space and the bar, which is length + 2 and fits
    // exactly. One column less forces the break.
    EXPECT_EQ(rendered(1.0f, c.length + 2, group(text(c.s) + line() + text("|"))), c.s + std::string(" |")) << c.s;
    EXPECT_EQ(rendered(1.0f, c.length + 1, group(text(c.s) + line() + text("|"))), c.s + std::string("\n|")) << c.s;
  }
}

TEST(Doc, ListFoldsNestToTheRight) {
  EXPECT_EQ(hsep({}).kind(), DocKind::Empty);
  Doc d1 = text("a");
  // A single document comes back as the same node, with no wrapper around it.
  EXPECT_EQ(hsep({d1}).ref(), d1.ref());
  // The shape is a, then (space, then (b, space, c)), so the separator is the first part of the
  // second half.
  Doc h = hsep({text("a"), text("b"), text("c")});
  ASSERT_EQ(h.kind(), DocKind::Cat);
  const Doc& r = h.as<PairNode>().second;
  EXPECT_EQ(r.as<PairNode>().first.ref(), space().ref());
  EXPECT_EQ(r.as<PairNode>().second.kind(), DocKind::Cat);
  // These two group their result even when there is nothing to lay out, so an empty list gives a
  // Union, not Empty as with `hsep` and `vsep`.
  EXPECT_EQ(sep({}).kind(), DocKind::Union);
  EXPECT_EQ(cat({}).kind(), DocKind::Union);
  EXPECT_EQ(vsep({}).kind(), DocKind::Empty);
  auto ps = punctuate(comma(), {text("a"), text("b"), text("c")});
  ASSERT_EQ(ps.size(), 3u);
  EXPECT_EQ(rendered(1, 80, hcat(ps)), "a,b,c");
  EXPECT_EQ(punctuate(comma(), {d1})[0].ref(), d1.ref());
}

TEST(Doc, FlattenReplacesBreaks) {
  // A forced break has no flat form. Fail makes the flat alternative of a group lose, which is how
  // the "hardline breaks a group" case below gets its newline.
  EXPECT_EQ(flatten(hardline()).kind(), DocKind::Fail);
  EXPECT_EQ(flatten(line()).ref(), space().ref());
  EXPECT_EQ(flatten(linebreak()).kind(), DocKind::Empty);
  // Flattening takes the second alternative as it stands and does not flatten it in turn, so this
  // `line()` still renders as a newline.
  Doc keep = flatten(FlatAlt(text("a"), line()));
  EXPECT_EQ(keep.ref(), line().ref());
  EXPECT_EQ(rendered(1, 80, keep), "\n");
}

TEST(Doc, PlainDropsStyles) {
  Doc p = plain(red(text("a")));
  EXPECT_EQ(p.kind(), DocKind::Text);
  // A restore marker carries no text, so nothing remains of it once styles are dropped.
  EXPECT_EQ(plain(RestoreFormat(Style{})).kind(), DocKind::Empty);
  EXPECT_EQ(rendered(1, 80, plain(bold(text("a") + red(text("b"))))), "ab");
}

struct LayoutCase {
  const char* name;
  Doc doc;
  float ribbon;
  Int width;
  std::string expected;
};

TEST(Layout, PrettyChoosesAlternatives) {
  Doc five = text("aaaaa"), fiveB = text("bbbbb");
  // Flat, this takes 5 + 1 + 5 = 11 columns, hence the widths 10 and 11 in the first two cases.
  Doc pair = group(opLessDollarGreater(five, fiveB));
  // Flat, this takes 16 + 1 + 16 = 33 columns. A ribbon of 0.4 of 80 allows 32, so it breaks
  // although the page has ample room.
  Doc flat33 = group(opLessDollarGreater(text(std::string(16, 'x')), text(std::string(16, 'y'))));
  // Several cases turn on the current column. After "xx", indent -1 adds no spaces but still moves
  // later lines from column 2 to 1; after "x", hang 2 puts them at 1 + 2 = 3. The broken list
  // would need 10 columns of its 6, and its comma lines up under the bracket at column 1. With
  // width -1 nothing fits, so the group takes its broken form.
  std::vector<LayoutCase> cases = {
      {"eleven do not fit ten", pair, 1.0f, 10, "aaaaa\nbbbbb"},
      {"eleven fit eleven", pair, 1.0f, 11, "aaaaa bbbbb"},
      {"ribbon 32 breaks 33", flat33, 0.4f, 80, std::string(16, 'x') + "\n" + std::string(16, 'y')},
      {"full ribbon keeps 33", flat33, 1.0f, 80, std::string(16, 'x') + " " + std::string(16, 'y')},
      {"hardline breaks a group", group(text("a") + hardline() + text("b")), 1.0f, 80, "a\nb"},
      {"fill pads", fill(5, text("abc")) + text("|"), 1.0f, 80, "abc  |"},
      {"fill of a wider text", fill(2, text("abc")) + text("|"), 1.0f, 80, "abc|"},
      {"fillBreak of a wider text", fillBreak(2, text("abc")) + text("|"), 1.0f, 80, "abc\n  |"},
      {"indent 0 aligns", text("xx") + indent(0, vsep({text("a"), text("b")})), 1.0f, 80, "xxa\n  b"},
      {"indent -1 adds nothing", text("xx") + indent(-1, vsep({text("a"), text("b")})), 1.0f, 80, "xxa\n b"},
      {"hang", text("x") + hang(2, vsep({text("a"), text("b")})), 1.0f, 80, "xa\n   b"},
      {"list flat", list({text("1"), text("2")}), 1.0f, 80, "[1,2]"},
      {"empty list", list({}), 1.0f, 80, "[]"},
      {"list broken aligned", text("x") + list({text("aaa"), text("bbb")}), 1.0f, 6, "x[aaa\n ,bbb]"},
      {"tupled pair", pretty(std::pair<Int, bool>(1, true)), 1.0f, 80, "(1,True)"},
      {"column after a nested line", nest(4, line() + column([](Int k) { return int_(k); })), 1.0f, 80,
       "\n    4"},
      {"columns sees the width", columns([](std::optional<Int> w) { return int_(w.value_or(-1)); }), 1.0f, 33, "33"},
      {"negative width takes second", group(opLessDollarGreater(text("a"), text("b"))), 1.0f, -1, "a\nb"},
  };
  for (const auto& c : cases) EXPECT_EQ(rendered(c.ribbon, c.width, c.doc), c.expected) << c.name;
}

// "a b" fits in 10 columns by itself, and the pretty renderer looks no further. The smart one also
// tests the deeper-indented line after it, 2 + 20 = 22 columns, and so rejects the flat form, even
// though breaking the group does not make that line shorter.
TEST(Layout, SmartLooksAtDeeperLines) {
  Doc d = group(opLessDollarGreater(text("a"), text("b"))) + nest(2, line() + text(std::string(20, 'z')));
  EXPECT_EQ(rendered(1.0f, 10, d), "a b\n  " + std::string(20, 'z'));
  EXPECT_EQ(smart(1.0f, 10, d), "a\nb\n  " + std::string(20, 'z'));
}

// Compact layout has no page: nesting is dropped, so the nested x starts at column 0, functions of
// the width receive no value, and styles vanish.
TEST(Layout, CompactTakesEveryBreak) {
  EXPECT_EQ(compact(group(opLessDollarGreater(text("a"), text("b")))), "a\nb");
  EXPECT_EQ(compact(nest(4, line() + text("x"))), "\nx");
  EXPECT_EQ(compact(columns([](std::optional<Int> w) { return text(w ? "some" : "none"); })), "none");
  EXPECT_EQ(compact(nesting([](Int i) { return int_(i); })), "0");
  EXPECT_EQ(compact(red(text("a"))), "a");
}

TEST(Layout, RibbonRoundsHalfToEven) {
  struct {
    float f;
    Int w, r;
  } cases[] = {{0.4f, 80, 32}, {1.0f, 80, 80}, {0.5f, 5, 2}, {0.5f, 7, 4}, {0.5f, 9, 4}, {1.0f, -5, 0}, {2.0f, 10, 10}};
  for (const auto& c : cases) EXPECT_EQ(ribbonWidth(c.f, c.w), c.r) << c.f << " " << c.w;
}

TEST(Layout, StylesEmitAndRestore) {
  Doc d = red(text("a") + blue(text("b")) + text("d"));
  SimpleDoc s = renderPretty(1.0f, 80, d);
  using SG = std::vector<System::Console::ANSI::Types::SGR>;
  using System::Console::ANSI::Types::ColorIntensity;
  using System::Console::ANSI::Types::ConsoleLayer;
  SetColor fgRed{ConsoleLayer::Foreground, ColorIntensity::Vivid, System::Console::ANSI::Types::Color::Red};
  SetColor fgBlue{ConsoleLayer::Foreground, ColorIntensity::Vivid, System::Console::ANSI::Types::Color::Blue};
  ASSERT_EQ(s.kind(), SKind::SSGR);
  EXPECT_EQ(s.commands(), SG{fgRed});
  // The walk follows addresses of nodes reached through `s`, so `s` has to stay in scope until the
  // end.
  const SimpleDoc* t = &s.rest();
  EXPECT_EQ(t->text(), "a");
  t = &t->rest();
  EXPECT_EQ(t->commands(), SG{fgBlue});
  t = &t->rest();
  EXPECT_EQ(t->text(), "b");
  t = &t->rest();
  // Leaving the inner colour resets everything and then sets the enclosing red again; without the
  // second command "d" would be unstyled. Leaving the outermost style needs the reset alone.
  EXPECT_EQ(t->commands(), (SG{Reset{}, fgRed}));
  t = &t->rest();
  EXPECT_EQ(t->text(), "d");
  t = &t->rest();
  EXPECT_EQ(t->commands(), SG{Reset{}});
  EXPECT_EQ(t->rest().kind(), SKind::SEmpty);

  // A style around nothing still switches and restores.
  SimpleDoc e = renderPretty(1.0f, 80, bold(empty()));
  EXPECT_EQ(e.kind(), SKind::SSGR);
  EXPECT_EQ(e.rest().kind(), SKind::SSGR);
  EXPECT_EQ(rendered(1.0f, 80, red(text("a"))), "\x1b[91ma\x1b[0m");
}

TEST(Display, TokensRender) {
  // The tail of each token is lazy; `ready` wraps one that is already computed.
  auto lazyEmpty = Data::Lazy::ready(SEmpty());
  EXPECT_EQ(displayS(SEmpty())("s"), "s");
  EXPECT_EQ(displayS(SLine(0, lazyEmpty))(""), "\n");
  EXPECT_EQ(displayS(SLine(3, lazyEmpty))(""), "\n   ");
  EXPECT_EQ(displayS(SLine(-2, lazyEmpty))(""), "\n");
  // The stated length of 5 serves layout only. Output writes the two characters as they are,
  // without padding.
  EXPECT_EQ(displayS(SText(5, "ab", lazyEmpty))(""), "ab");
  EXPECT_EQ(shown(opLessDollarGreater(text("a"), text("b"))), "a\nb");
  std::string list;
  Text::Show::Show<Doc>::showList(std::vector<Doc>{}, list);
  EXPECT_EQ(list, "[]");
}

TEST(Display, SFailIsAnError) {
  SimpleDoc s = SText(1, "a", Data::Lazy::ready(SFail()));
  // Building the function must not throw, since the failing tail is only reached once it is
  // applied on the next line.
  auto shows = displayS(s);  // nothing is rendered yet
  auto e = testsupport::errorOf([&] { shows("rest"); });
  EXPECT_STREQ(e.what(), "@SFail@ can not appear uncaught in a rendered @SimpleDoc@");
  // The one call-stack entry is compared literally, down to its positions and package name, so a
  // change to those constants has to be made here too.
  ASSERT_EQ(e.callStack().size(), 1u);
  EXPECT_EQ(e.callStack()[0].module, "Text.PrettyPrint.ANSI.Tintra.Internal");
  EXPECT_EQ(e.callStack()[0].file, "./Text/PrettyPrint/ANSI/Tintra/Internal");
  EXPECT_EQ(e.callStack()[0].startLine, 1141);
  EXPECT_EQ(e.callStack()[0].startColumn, 31);
  EXPECT_EQ(e.callStack()[0].endColumn, 36);
  EXPECT_EQ(e.callStack()[0].package, "chromadoc-0.1.0-3f9c2a7e");
  // A Fail outside any union reaches the renderer.
  EXPECT_THROW(rendered(1, 80, Fail()), Control::Exception::ErrorCall);
}

TEST(Display, HandleOutputStopsAtSFail) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  {
    System::IO::Handle h = System::IO::fdToHandle(fds[1]);
    // Two tokens come before the failure. They must reach the handle before the error is raised,
    // so a partial "ab\n " is the expected output.
    SimpleDoc s = SText(2, "ab", Data::Lazy::ready(SLine(1, Data::Lazy::ready(SFail()))));
    auto e = testsupport::errorOf([&] { displayIO(h, s); });
    ASSERT_EQ(e.callStack().size(), 1u);
    EXPECT_EQ(e.callStack()[0].startLine, 1159);
    // Closing flushes what the handle has buffered and ends the write side before the read below;
    // with that side open, reading an empty pipe would block.
    System::IO::hClose(h);
  }
  char buf[16] = {};
  ssize_t n = read(fds[0], buf, sizeof buf);
  close(fds[0]);
  // A failed read returns -1, which would become an enormous length if it were cast, so anything
  // not positive counts as 0.
  EXPECT_EQ(std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0), "ab\n ");
}

TEST(Doc, PrettyForms) {
  EXPECT_EQ(rendered(1, 80, pretty(std::vector<Int>{1, 2, 3})), "[1,2,3]");
  EXPECT_EQ(rendered(1, 80, pretty(std::string("a\nb"))), "a\nb");
  EXPECT_EQ(pretty(std::optional<Int>()).kind(), DocKind::Empty);
  EXPECT_EQ(rendered(1, 80, pretty(std::tuple<Int, bool, Int>(1, false, -2))), "(1,False,-2)");
  // A negative numerator is put in parentheses, unlike the negative component of the tuple above.
  EXPECT_EQ(rendered(1, 80, rational(-1, 2)), "(-1) % 2");
  EXPECT_EQ(rendered(1, 80, encloseSep(lbracket(), rbracket(), comma(), {text("x")})), "[x]");
  EXPECT_EQ(rendered(1, 80, Doc("a\nb")), "a\nb");  // a literal keeps its newline as text
}

TEST(Doc, LongDocumentsCostNoStack) {
  // The fold nests a million levels deep, so a renderer that recursed once per element would
  // exhaust the stack.
  std::vector<Doc> ds(1'000'000, text("w"));
  std::string out = rendered(1.0f, 80, fillSep(ds));
  // A million one-letter words have 999,999 separators, each a single space or newline, which
  // makes 1,999,999 characters wherever the lines break.
  EXPECT_EQ(out.size(), 2'000'000u - 1);
  std::string s(1'000'000, '\n');
  EXPECT_EQ(compact(string(s)).size(), 1'000'000u);
}

}  // namespace
