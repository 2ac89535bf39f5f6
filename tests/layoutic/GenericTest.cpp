// Generic representations of documents, streams and trees.
#include <gtest/gtest.h>

#include <Layoutic/Render/Util/SimpleDocTree.hpp>

#include "Support.hpp"

namespace tarnik::layoutictest {
namespace {

namespace G = Data::Generics;
namespace Tree = Layoutic::Render::Util::SimpleDocTree;

// The position of the alternative a right-nested sum holds.
template <class Rep>
int position(const Rep& r) {
  // A representation with isL1 is a sum. Its left side is position 0 and each step to the right
  // adds one, so going right, right, left gives 2. The test happens at compile time, because the
  // last alternative has no r1 to recurse into.
  if constexpr (requires { r.isL1(); }) {
    if (r.isL1()) return 0;
    return 1 + position(r.r1());
  } else {
    return 0;
  }
}

TEST(Generic, DocumentVariantsRoundTrip) {
  D leaf = txt("ab");
  D other = ch(U'x');
  std::function<D(Int)> byColumn = [](Int k) { return Layoutic::pretty<int>(k); };
  std::function<D(PageWidth)> byWidth = [](PageWidth) { return txt("w"); };
  // Positions follow the nesting of the sum, so adding or reordering a variant shifts the numbers
  // after it. The gap from 9 to 11 belongs to the variants that hold functions, which are checked
  // further down.
  struct Case {
    D doc;
    int position;
    std::string structure;
  } cases[] = {
      {D::Fail(), 0, "Fail"},
      {D::Empty(), 1, "Empty"},
      {D::Char(U'c'), 2, "Char 'c'"},
      {D::Text(2, Data::Text::pack("ab")), 3, "Text 2 \"ab\""},
      {D::Line(), 4, "Line"},
      {D::FlatAlt(leaf, other), 5, "FlatAlt (Text 2 \"ab\") (Char 'x')"},
      {D::Cat(leaf, other), 6, "Cat (Text 2 \"ab\") (Char 'x')"},
      {D::Nest(-3, other), 7, "Nest (-3) (Char 'x')"},
      {D::Union(other, leaf), 8, "Union (Char 'x') (Text 2 \"ab\")"},
      {D::Annotated(Lazy<int>(9), other), 12, "Annotated 9 (Char 'x')"},
  };
  for (const auto& c : cases) {
    auto rep = G::from(c.doc);
    EXPECT_EQ(position(rep), c.position) << c.structure;
    D back = G::to<D>(rep);
    // The printed structure is compared because a rebuilt node is usually a new object, even when
    // its content is equal.
    EXPECT_EQ(structure(back), c.structure);
    // Rebuilt through the factories; the field-less variants are shared.
    bool shared = c.position == 0 || c.position == 1 || c.position == 4;
    EXPECT_EQ(back.same(c.doc), shared) << c.structure;
  }
  // The handles inside are the very ones the document holds.
  auto cat = G::from(D::Cat(leaf, other));
  // Six steps right and one left lead to position 6, the Cat; left is its first field, which must
  // be the same node as leaf.
  EXPECT_TRUE(cat.r1().r1().r1().r1().r1().r1().l1().left.unK1.same(leaf));

  // The three function variants keep their functions.
  EXPECT_EQ(position(G::from(D::Column(byColumn))), 9);
  EXPECT_EQ(position(G::from(D::WithPageWidth(byWidth))), 10);
  EXPECT_EQ(position(G::from(D::Nesting(byColumn))), 11);
  // The function receives column 3 after "abc" and prints it, which shows that it came through the
  // round trip working.
  EXPECT_EQ(pretty(80, opLessGreater(txt("abc"), G::to<D>(G::from(D::Column(byColumn))))), "abc3");
  EXPECT_EQ(pretty(80, G::to<D>(G::from(D::WithPageWidth(byWidth)))), "w");

  // A deferred annotation stays deferred.
  bool forced = false;
  // The thunk raises a flag when it runs, so an evaluation by either from or to would be noticed.
  D annotated = D::Annotated(Lazy<int>::delay([&forced] {
                               forced = true;
                               return 1;
                             }),
                             other);
  D again = G::to<D>(G::from(annotated));
  EXPECT_FALSE(forced);
  EXPECT_EQ(again.kind(), DocKind::Annotated);

  auto meta = G::Generic<D>::meta();
  EXPECT_EQ(meta.datatypeName, "Doc");
  EXPECT_EQ(meta.moduleName, "Layoutic.Internal");
  ASSERT_EQ(meta.constructors.size(), 13u);
  // The constructor list uses the same numbering as position(), so index 11 is Nesting and index 3
  // is Text with its two fields.
  EXPECT_EQ(meta.constructors[11].name, "Nesting");
  EXPECT_EQ(meta.constructors[3].fieldNames.size(), 2u);
}

TEST(Generic, StreamVariantsRoundTrip) {
  S rest = chars("z");
  struct Case {
    S stream;
    int position;
  } cases[] = {
      {S::SFail(), 0},
      {S::SEmpty(), 1},
      {S::SChar(U'a', rest), 2},
      {S::SText(2, Data::Text::pack("bc"), rest), 3},
      {S::SLine(4, rest), 4},
      {S::SAnnPush(Lazy<int>(5), rest), 5},
      {S::SAnnPop(rest), 6},
  };
  for (const auto& c : cases) {
    auto rep = G::from(c.stream);
    EXPECT_EQ(position(rep), c.position);
    S back = G::to<S>(rep);
    // Streams can be compared with ==, which covers the whole remaining stream and not just the
    // first token.
    EXPECT_TRUE(back == c.stream) << c.position;
  }
  // A break whose indentation depends on the next token is given as laid out.
  auto line = G::from(S::SLineBefore(6, S::SLine(2, S::SEmpty())));
  // The line was made with 6, but the token after it is another break, so the indentation reads as
  // 0.
  EXPECT_EQ(line.r1().r1().r1().r1().l1().left.unK1, 0);
  auto text = G::from(S::SText(2, Data::Text::pack("bc"), rest));
  // The three fields are nested pairs: left is the length, right.left the text and right.right the
  // remaining stream, which must be the same object as rest.
  EXPECT_TRUE(text.r1().r1().r1().l1().right.right.unK1.same(rest));
  EXPECT_EQ(G::Generic<S>::meta().constructors[3].name, "SText");
}

TEST(Generic, TreeSumIsBalanced) {
  using T = Tree::SimpleDocTree<int>;
  using Rep = G::Generic<T>::Rep;
  // The path of L1/R1 choices to each variant.
  auto path = [](const Rep& r) {
    // Six alternatives split into halves of three, and each half into one and two, so a path has
    // two or three letters. For example, STText is the last of the left half and gives LRR. Each
    // r1() is entered after isL1() has ruled out the left side.
    std::string p = r.isL1() ? "L" : "R";
    if (r.isL1()) {
      const auto& l = r.l1();
      if (l.isL1()) return p + "L";
      return p + "R" + (l.r1().isL1() ? "L" : "R");
    }
    const auto& x = r.r1();
    if (x.isL1()) return p + "L";
    return p + "R" + (x.r1().isL1() ? "L" : "R");
  };
  struct Case {
    T tree;
    std::string path;
  } cases[] = {
      {T::STEmpty(), "LL"},
      {T::STChar(U'a'), "LRL"},
      {T::STText(1, Data::Text::pack("b")), "LRR"},
      {T::STLine(2), "RL"},
      {T::STAnn(3, T::STChar(U'c')), "RRL"},
      {T::STConcat({T::STChar(U'd'), T::STLine(0)}), "RRR"},
  };
  for (const auto& c : cases) {
    auto rep = G::from(c.tree);
    EXPECT_EQ(path(rep), c.path);
    // The variant is checked by its path and the content by equality, so a mix-up between two
    // variants shows up in either check.
    EXPECT_TRUE(G::to<T>(rep) == c.tree) << c.path;
  }
  auto meta = G::Generic<T>::meta();
  EXPECT_EQ(meta.moduleName, "Layoutic.Render.Util.SimpleDocTree");
  EXPECT_EQ(meta.constructors[5].name, "STConcat");
}

}  // namespace
}  // namespace tarnik::layoutictest
