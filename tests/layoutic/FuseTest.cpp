// Fusion, words and symbol documents.
#include <gtest/gtest.h>

#include <cstring>

#include <Layoutic/Internal/Debug.hpp>
#include <Layoutic/Symbols/Ascii.hpp>
#include <Layoutic/Symbols/Unicode.hpp>
#include <Layoutic/Util.hpp>

#include "Support.hpp"

namespace tarnik::layoutictest {
namespace {
// Checks fusion by the shape of the resulting tree, because a fused and an unfused document render
// alike; structure() turns the tree into a string for comparison. Word splitting, reflowing and
// the symbol documents are checked partly by shape and partly by rendered text. The tests share no
// state, so their order does not matter.
TEST(Fuse, MergesText) {
  auto F = [](const D& d) { return structure(fuse(FusionDepth::Shallow, d)); };
  D x = D::Char(U'x'), y = D::Char(U'y'), z = D::Char(U'z');
  auto cat = [](D a, D b) { return opLessGreater(std::move(a), std::move(b)); };
  auto t = [](const char* s) { return D::Text(static_cast<Int>(std::strlen(s)), Data::Text::pack(s)); };
  // Nest amounts add up, and a sum of zero drops the node: 2 and 3 give Nest 5, while 2 and -2
  // leave the bare text. In the single pass case 'a' and 'b' stay apart, since removing the Empty
  // between them does not lead to another try at merging. The surrogate 0xd800 turns into 65533
  // and counts as one character on either side of the text.
  struct Case {
    const char* name;
    D doc;
    std::string expected;
  } cases[] = {
      {"two chars", cat(x, y), "Text 2 \"xy\""},
      {"text char", cat(t("xy"), z), "Text 3 \"xyz\""},
      {"char text", cat(x, t("yz")), "Text 3 \"xyz\""},
      {"text text", cat(t("x"), t("yz")), "Text 3 \"xyz\""},
      {"right chain", cat(x, cat(y, cat(z, hardline<int>()))), "Cat (Text 3 \"xyz\") Line"},
      {"left chain", cat(cat(cat(x, y), z), hardline<int>()), "Cat (Text 3 \"xyz\") Line"},
      {"empty left", cat(D::Empty(), x), "Char 'x'"},
      {"empty both", cat(D::Empty(), D::Empty()), "Empty"},
      {"single pass", cat(D::Char(U'a'), cat(D::Empty(), D::Char(U'b'))), "Cat (Char 'a') (Char 'b')"},
      {"annotation stops", cat(annotate(1, x), y), "Cat (Annotated 1 (Char 'x')) (Char 'y')"},
      {"inside annotation", annotate(1, cat(x, y)), "Annotated 1 (Text 2 \"xy\")"},
      {"nest text", D::Nest(4, t("abc")), "Text 3 \"abc\""},
      {"nest empty", D::Nest(4, D::Empty()), "Empty"},
      {"nests add", D::Nest(2, D::Nest(3, hardline<int>())), "Nest 5 Line"},
      {"nests cancel", D::Nest(2, D::Nest(-2, cat(x, y))), "Text 2 \"xy\""},
      {"flatalt", D::FlatAlt(cat(D::Char(U'a'), D::Char(U'b')), hardline<int>()), "FlatAlt (Text 2 \"ab\") Line"},
      {"empty text merges", cat(D::Text(0, Data::Text::Text()), D::Char(U'a')), "Text 1 \"a\""},
      {"surrogate", cat(D::Char(0xd800), t("a")), "Text 2 \"\\65533a\""},
      {"surrogate after", cat(t("a"), D::Char(0xd800)), "Text 2 \"a\\65533\""},
  };
  for (const auto& c : cases) EXPECT_EQ(F(c.doc), c.expected) << c.name;
  D col = column<int>([](Int) { return opLessGreater(D::Char(U'p'), D::Char(U'q')); });
  // The body of a column is a function, so shallow fusion hands back the same node, while deep
  // fusion also fuses what the function returns.
  EXPECT_TRUE(fuse(FusionDepth::Shallow, col).same(col));
  EXPECT_EQ(structure(fuse(FusionDepth::Deep, col)), "Column [(10,Text 2 \"pq\")]");
  // A leaf has nothing to merge and must come back as the same node, not as an equal copy.
  for (D leaf : std::vector<D>{D::Fail(), hardline<int>(), x, t("ab")}) EXPECT_TRUE(fuse(FusionDepth::Deep, leaf).same(leaf));
}

TEST(Util, Words) {
  auto ws = [](const char* s) {
    std::vector<std::string> out;
    for (const auto& d : Layoutic::Util::words<int>(Data::Text::pack(s))) out.push_back(pretty(80, d));
    return out;
  };
  EXPECT_EQ(ws("  x\tyy\n\nz  "), (std::vector<std::string>{"x", "yy", "z"}));
  EXPECT_TRUE(ws("").empty());
  EXPECT_TRUE(ws(" \t\n ").empty());
  // U+00A0 and U+3000 separate words here, and so does U+2003 below, but U+0085 and U+200B stay
  // inside a word.
  EXPECT_EQ(ws("a\u00a0b\u3000c"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(ws("a\u0085b"), (std::vector<std::string>{"a\u0085b"}));
  EXPECT_EQ(ws("a\u2003b\u200bc"), (std::vector<std::string>{"a", "b\u200bc"}));
  EXPECT_EQ(Layoutic::Util::reflow<int>(Data::Text::pack(" \n")).kind(), DocKind::Empty);
  EXPECT_EQ(structure(Layoutic::Util::reflow<int>(Data::Text::pack("x y z"))),
            "Cat (Char 'x') (Cat (Union (Char ' ') Line) (Cat (Char 'y') (Cat (Union (Char ' ') Line) (Char 'z'))))");
  EXPECT_EQ(pretty(80, Layoutic::Util::reflow<int>(Data::Text::pack("x y z"))), "x y z");
  // Each gap chooses between space and break by itself: "aaa bbb" fills the 7 columns exactly, so
  // just the second gap breaks.
  EXPECT_EQ(pretty(7, Layoutic::Util::reflow<int>(Data::Text::pack("aaa bbb ccc"))), "aaa bbb\nccc");
}

TEST(Symbols, Documents) {
  namespace As = Layoutic::Symbols::Ascii;
  namespace Un = Layoutic::Symbols::Unicode;
  EXPECT_EQ(structure(As::parens(D::Empty())), "Cat (Char '(') (Cat Empty (Char ')'))");
  EXPECT_EQ(pretty(80, As::backslash<int>()), "\\");
  // Two calls give the same node, so the symbol is shared rather than built anew.
  EXPECT_TRUE(As::squote<int>().same(As::squote<int>()));
  EXPECT_EQ(pretty(80, As::brackets(As::dquotes(txt("a")))), "[\"a\"]");
  EXPECT_EQ(pretty(80, Un::dGuillemetsIn(txt("x"))), "\u00bbx\u00ab");
  EXPECT_EQ(pretty(80, Un::dGuillemetsOut(txt("x"))), "\u00abx\u00bb");
  EXPECT_EQ(pretty(80, Un::d9966quotes(txt("x"))), "\u201ex\u201c");
  EXPECT_EQ(pretty(80, hsep(std::vector<D>{Un::euro<int>(), Un::pound<int>(), Un::bullet<int>()})), "\u20ac \u00a3 \u2022");
}

}  // namespace
}  // namespace tarnik::layoutictest
