// The stream's token type and the ordering of tokens and trees.
#include <gtest/gtest.h>

#include <Layoutic/Render/Util/SimpleDocTree.hpp>

#include "../support/Errors.hpp"
#include "Support.hpp"

namespace tarnik::layoutictest {
namespace {

using testsupport::errorOf;
namespace Tree = Layoutic::Render::Util::SimpleDocTree;

TEST(Token, NextTokenReadsOneToken) {
  using K = Tree::SimpleDocTok<int>;
  // The second argument is the precedence of the surrounding context: 0 is top level, and 11 is an
  // argument position, where a token with fields needs parentheses. TokAnnPop and TokEmpty have no
  // fields and stay bare.
  auto show = [](const K& t, Int d) {
    std::string out;
    ::tarnik::Text::Show::showsPrec(d, t, out);
    return out;
  };
  struct Case {
    S stream;
    std::string shown, shownAt11;
  } cases[] = {
      {chars("'x"), "TokChar '\\''", "(TokChar '\\'')"},
      {S::SText(3, Data::Text::pack("a\"b"), S::SEmpty()), "TokText 3 \"a\\\"b\"", "(TokText 3 \"a\\\"b\")"},
      {S::SLine(-2, S::SEmpty()), "TokLine (-2)", "(TokLine (-2))"},
      {S::SAnnPush(Lazy<int>(7), S::SEmpty()), "TokAnnPush 7", "(TokAnnPush 7)"},
      {S::SAnnPop(S::SEmpty()), "TokAnnPop", "TokAnnPop"},
  };
  for (const auto& c : cases) {
    // With no characters to prepend, chars hands its second argument back, so nextToken sees the
    // case's stream itself.
    auto r = Tree::nextToken(chars("", c.stream));
    ASSERT_TRUE(r.has_value()) << c.shown;
    EXPECT_EQ(show(r->first, 0), c.shown);
    EXPECT_EQ(show(r->first, 11), c.shownAt11);
    // The second half of the result is the stream behind the token read: for "'x" it still holds
    // the x.
    EXPECT_TRUE(r->second.same(c.stream.rest()));
  }
  EXPECT_EQ(show(K::TokEmpty(), 11), "TokEmpty");
  EXPECT_FALSE(Tree::nextToken(S::SEmpty()).has_value());
  EXPECT_EQ(errorOf([] { Tree::nextToken(S::SFail()); }).text(), uncaughtFail);

  // A break whose indentation depends on what follows is read without
  // looking further; the indentation is decided when it is asked for.
  bool looked = false;
  // The flag records the moment the rest of the stream is computed, so the order of the checks
  // below matters.
  S after = S::delay([&looked] {
    looked = true;
    return S::SLine(0, S::SEmpty());
  });
  auto r = Tree::nextToken(S::SLineBefore(4, after));
  ASSERT_TRUE(r.has_value());
  EXPECT_FALSE(looked);
  // Showing the token asks for the indentation and so forces what follows. That is another break,
  // which leaves the line empty, so 4 gives way to 0.
  EXPECT_EQ(show(r->first, 0), "TokLine 0");
  EXPECT_TRUE(looked);
}

TEST(Token, TokenAndTreeOrdering) {
  using K = Tree::SimpleDocTok<int>;
  using T = Tree::SimpleDocTree<int>;
  // Each list ascends.
  std::vector<K> toks = {K::TokEmpty(), K::TokChar(U'a'), K::TokChar(U'b'), K::TokText(1, Data::Text::pack("z")),
                         K::TokText(2, Data::Text::pack("ab")), K::TokText(2, Data::Text::pack("ac")), K::TokLine(-1),
                         K::TokLine(3), K::TokAnnPush(Lazy<int>(1)), K::TokAnnPush(Lazy<int>(2)), K::TokAnnPop()};
  // The kind of node decides first, then the fields from left to right: annotation 1 over 'b'
  // precedes annotation 2 over 'a'. A list that is a prefix of another sorts before it.
  std::vector<T> trees = {T::STEmpty(), T::STChar(U'a'), T::STText(2, Data::Text::pack("b")), T::STLine(0),
                          T::STAnn(1, T::STChar(U'b')), T::STAnn(2, T::STChar(U'a')),
                          T::STConcat({T::STChar(U'a')}), T::STConcat({T::STChar(U'a'), T::STEmpty()}),
                          T::STConcat({T::STChar(U'a'), T::STChar(U'a')}), T::STConcat({T::STChar(U'b')})};
  auto ascends = [](const auto& xs) {
    for (std::size_t i = 0; i < xs.size(); ++i)
      for (std::size_t j = 0; j < xs.size(); ++j) {
        // Each pair is checked in both directions and against itself, which makes 121 comparisons
        // for the 11 tokens.
        EXPECT_EQ(Tree::compare(xs[i], xs[j]), i <=> j) << i << " " << j;
        EXPECT_EQ(xs[i] == xs[j], i == j) << i << " " << j;
      }
  };
  ascends(toks);
  ascends(trees);
  // An indentation still to be computed must compare equal to the same number given directly.
  EXPECT_TRUE(K::TokLine(2) == K::TokLine(Lazy<Int>::delay([] { return Int(2); })));
  EXPECT_TRUE(T::STAnn(1, T::STConcat({T::STChar(U'a')})) < T::STAnn(1, T::STConcat({T::STChar(U'b')})));

  // A deep tree compares without a deep native stack.
  auto deep = [](char32_t leaf) {
    T t = T::STChar(leaf);
    // A round adds two levels, so the leaf, the sole difference between the trees, lies 200000
    // levels down.
    for (int i = 0; i < 100000; ++i) t = T::STAnn(i, T::STConcat({T::STEmpty(), t}));
    return t;
  };
  EXPECT_TRUE(Tree::compare(deep(U'a'), deep(U'b')) < 0);
}

}  // namespace
}  // namespace tarnik::layoutictest
