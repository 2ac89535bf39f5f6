// Golden layouts of the separating, filling, indenting and aligning combinators.
#include <gtest/gtest.h>

#include <Layoutic/Internal/Debug.hpp>

#include "../support/Errors.hpp"
#include "Support.hpp"

namespace tarnik::layoutictest {
namespace {
// Renders tables of documents and compares the text with exact layouts, so that a row pins down
// one rule of a combinator. The separating combinators run at a width given per row, because
// fitting decides between their flat and broken forms. Filling, indenting and aligning run at
// width 80, where the current column and the nesting decide the result. The last test derives its
// group widths from the length of each text, to meet both sides of the limit.
TEST(Golden, SeparatorsAndEnclosures) {
  std::vector<D> digits{ch(U'1'), ch(U'2'), ch(U'3')};
  D bracketed = encloseSep(ch(U'['), ch(U']'), ch(U','), digits);
  // The flat "[1,2,3]" takes 7 columns and so breaks at 5. An empty list needs 2 columns, and at
  // width 1 its broken form shows the padding as "[  ]". A hard break inside cat rules out the
  // flat form, so the separator breaks as well and a blank line appears. With fillSep at 6, "aa
  // bb" takes 5 columns and adding " cc" would make 8, so the break falls there.
  struct Case {
    const char* name;
    D doc;
    Int width;
    std::string expected;
  } cases[] = {
      {"encloseSep fits", bracketed, 80, "[1,2,3]"},
      {"encloseSep breaks", bracketed, 5, "[1\n,2\n,3]"},
      {"encloseSep one", encloseSep(ch(U'['), ch(U']'), ch(U','), std::vector<D>{ch(U'1')}), 0, "[1]"},
      {"encloseSep none", encloseSep(ch(U'['), ch(U']'), ch(U','), std::vector<D>{}), 0, "[]"},
      {"list fits", list(digits), 80, "[1, 2, 3]"},
      {"list breaks", opLessGreater(txt("x = "), list(digits)), 8, "x = [ 1\n, 2\n, 3 ]"},
      {"list empty", list(std::vector<D>{}), 80, "[]"},
      {"list empty breaks", list(std::vector<D>{}), 1, "[  ]"},
      {"tupled", tupled(std::vector<D>{txt("a"), txt("b")}), 80, "(a, b)"},
      {"hsep", hsep(std::vector<D>{txt("a"), txt("b"), txt("c")}), 1, "a b c"},
      {"vsep", vsep(std::vector<D>{txt("a"), txt("b")}), 80, "a\nb"},
      {"vsep empties", vsep(std::vector<D>{D::Empty(), D::Empty()}), 80, "\n"},
      {"sep fits", sep(std::vector<D>{txt("a"), txt("b"), txt("c")}), 5, "a b c"},
      {"sep breaks", sep(std::vector<D>{txt("a"), txt("b"), txt("c")}), 4, "a\nb\nc"},
      {"sep one", sep(std::vector<D>{vsep(std::vector<D>{txt("a"), txt("b")})}), 80, "a b"},
      {"cat fits", cat(std::vector<D>{txt("a"), txt("b")}), 80, "ab"},
      {"cat breaks", cat(std::vector<D>{txt("abc"), txt("d")}), 3, "abc\nd"},
      {"cat hard", cat(std::vector<D>{opLessGreater(txt("a"), hardline<int>()), txt("b")}), 80, "a\n\nb"},
      {"fillSep", fillSep(std::vector<D>{txt("aa"), txt("bb"), txt("cc"), txt("dd")}), 6, "aa bb\ncc dd"},
      {"fillCat", fillCat(std::vector<D>{txt("aa"), txt("bb"), txt("cc")}), 5, "aabb\ncc"},
      {"enclose", enclose(ch(U'<'), ch(U'>'), txt("x")), 80, "<x>"},
      {"surround", surround(txt("x"), ch(U'<'), ch(U'>')), 80, "<x>"},
      {"punctuate", hsep(punctuate(ch(U';'), digits)), 80, "1; 2; 3"},
  };
  for (const auto& c : cases) EXPECT_EQ(pretty(c.width, c.doc), c.expected) << c.name;
}

TEST(Golden, FillIndentHangAlign) {
  auto twoLines = vsep(std::vector<D>{txt("ab"), txt("cd")});
  // fillBreak breaks once the text is wider than the fill: "abcdef" exceeds 4, so x goes to the
  // next line at column 4, unless a group flattens the break away. indent from column 10 by 4 puts
  // later lines at 14. A negative indent adds no spaces on the first line but still pulls later
  // ones back, here from 4 to 2. hang counts from the current column, so 3 plus 2 gives 5.
  struct Case {
    const char* name;
    D doc;
    std::string expected;
  } cases[] = {
      {"fill pads", opLessGreater(fill(5, txt("ab")), txt("|")), "ab   |"},
      {"fill exact", opLessGreater(fill(2, txt("ab")), txt("|")), "ab|"},
      {"fill one", opLessGreater(fill(3, txt("ab")), txt("|")), "ab |"},
      {"fillBreak breaks", opLessGreater(fillBreak(4, txt("abcdef")), txt("x")), "abcdef\n    x"},
      {"fillBreak zero", opLessGreater(fillBreak(0, txt("ab")), txt("x")), "ab\nx"},
      {"fillBreak flat", group(opLessGreater(fillBreak(4, txt("abcdef")), txt("x"))), "abcdefx"},
      {"indent at 0", indent(4, twoLines), "    ab\n    cd"},
      {"indent at 10", opLessGreater(txt(std::string(10, '-')), indent(4, twoLines)),
       "----------    ab\n              cd"},
      {"indent 0", indent(0, twoLines), "ab\ncd"},
      {"indent negative", nest(4, opLessGreater(hardline<int>(), indent(-2, twoLines))), "\n    ab\n  cd"},
      {"align", opLessGreater(txt("key: "), align(twoLines)), "key: ab\n     cd"},
      {"hang 2", opLessGreater(txt("abc"), hang(2, twoLines)), "abcab\n     cd"},
      {"hang 0", opLessGreater(txt("abc"), hang(0, twoLines)), "abcab\n   cd"},
      {"width", width<int>(txt("abc"), [](Int w) { return txt(std::to_string(w)); }), "abc3"},
      {"width empty", width<int>(D::Empty(), [](Int w) { return txt(std::to_string(w)); }), "0"},
      {"plural", plural(txt("one"), txt("many"), 2), "many"},
      {"column", opLessGreater(txt("ab"), column<int>([](Int c) { return txt(std::to_string(c)); })), "ab2"},
  };
  for (const auto& c : cases) EXPECT_EQ(pretty(80, c.doc), c.expected) << c.name;
  // The count may be a floating-point number; 1.0 still selects the first form.
  EXPECT_EQ(pretty(80, plural(txt("one"), txt("many"), 1.0)), "one");
}

TEST(Golden, WidthsCountCodePoints) {
  // Padding and fitting count code points, whatever their bytes: a
  // combining mark is one, and a byte that is not UTF-8 reads as one U+FFFD.
  struct Case {
    // The last literal is written in two pieces because b is a hexadecimal digit and would
    // otherwise be read as part of the \xFF escape.
    const char* text;
    const char* shown;
    Int length;
  } cases[] = {
      {"na\u00efve", "na\u00efve", 5}, {"nai\u0308ve", "nai\u0308ve", 6}, {"\U0001F600x", "\U0001F600x", 2},
      {"\u65e5\u672c", "\u65e5\u672c", 2}, {"a\xFF" "b", "a\uFFFDb", 3},
  };
  for (const auto& c : cases) {
    std::string shown = c.shown;
    // A length of 5 leaves 3 columns of padding up to the fill width of 8; a length above 8 would
    // wrap around in the cast.
    std::size_t pad = static_cast<std::size_t>(8 - c.length);
    EXPECT_EQ(pretty(80, opLessGreater(fill(8, txt(c.text)), txt("|"))), shown + std::string(pad, ' ') + "|") << c.text;
    // The text, one space and the bar need length + 2 columns, so the group stays flat at this
    // width and breaks with one column less.
    EXPECT_EQ(pretty(c.length + 2, group(vsep(std::vector<D>{txt(c.text), txt("|")}))), shown + " |") << c.text;
    EXPECT_EQ(pretty(c.length + 1, group(vsep(std::vector<D>{txt(c.text), txt("|")}))), shown + "\n|") << c.text;
  }
}

}  // namespace
}  // namespace tarnik::layoutictest
