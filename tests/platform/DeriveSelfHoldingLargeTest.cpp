// Long cases: values that hold themselves 10^5 levels deep, shown, read back,
// compared, hashed and evaluated deeply.
#include <Data/Derive.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/SelfHolding.hpp"

using namespace tarnik;

namespace selfholding_large_tests {

namespace SH = tarnik::selfholding;
using Data::Int::Int;

constexpr Int depth = 100000;
// Reading takes a few kilobytes per level (about 2 KB at -O2, 24 KB under
// AddressSanitizer): deep enough to run on fresh stacks in every build.
constexpr Int readDepth = 20000;

// The text of S::chain(n, 7): the holder's opening, n - 1 levels' openings,
// the innermost level, their closings, the holder's closing.
struct Pattern {
  std::string outerOpen, open, innermost, close, outerClose;

  // With n = 3 the loops each run twice: two openings, the innermost level, two closings. For n =
  // 1 only the innermost level stands between the holder's parts.
  std::string text(Int n) const {
    std::string s = outerOpen;
    for (Int i = 1; i < n; ++i) s += open;
    s += innermost;
    for (Int i = 1; i < n; ++i) s += close;
    return s + outerClose;
  }
};
// Declared without a body: a shape lacking its own specialisation fails to link instead of being
// checked against an empty pattern.
template <class S>
Pattern patternOf();
template <>
Pattern patternOf<SH::RoseShape>() {
  return {"", "Rose {label = 0, kids = [", "Rose {label = 7, kids = []}", "]}", ""};
}
template <>
Pattern patternOf<SH::ValueShape>() {
  return {"", "Branch (fromList [(0,", "Leaf 7", ")])", ""};
}
template <>
Pattern patternOf<SH::StmtShape>() {
  return {"", "Stmt {line = 0, nested = Just (Block {body = [", "Stmt {line = 7, nested = Nothing}", "]})}", ""};
}
template <>
Pattern patternOf<SH::ForestShape>() {
  // The holder wraps a chain of the rose shape, so the level texts are reused and only the outer
  // opening and closing differ.
  Pattern p = patternOf<SH::RoseShape>();
  return {"Forest {tag = 0, trees = [", p.open, p.innermost, p.close, "]}"};
}
template <>
Pattern patternOf<SH::PickShape>() {
  Pattern p = patternOf<SH::ValueShape>();
  return {"Pick (Just (", p.open, p.innermost, p.close, "))"};
}

TEST(SelfHoldingDeep, ShowsEveryLevel) {
  SH::forEachShape<SH::Chains>([]<class S>() {
    const Pattern p = patternOf<S>();
    // The short twin, written without self-reference, checks the pattern itself before it is used
    // at full depth.
    EXPECT_EQ(Text::Show::show(S::twin(S::chain(3, 7))), p.text(3));
    SH::Deep<S> x(S::chain(depth, 7));
    EXPECT_EQ(Text::Show::show(x.value), p.text(depth));
  });
}

TEST(SelfHoldingDeep, ReadsBackEveryLevel) {
  SH::forEachShape<SH::Chains>([]<class S>() {
    const std::string text = patternOf<S>().text(readDepth);
    std::optional<typename S::Type> back = Text::Read::readMaybe<typename S::Type>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(S::spine(*back), (std::pair<Int, Int>{readDepth, 7}));
    S::dismantle(*back);
    // Half of the text leaves brackets open, so the reader must give nothing, however deep it got.
    EXPECT_FALSE(Text::Read::readMaybe<typename S::Type>(text.substr(0, text.size() / 2)).has_value());
  });
}

TEST(SelfHoldingDeep, ComparesAndHashesEveryLevel) {
  SH::forEachShape<SH::Chains>([]<class S>() {
    // Chains a and b differ only in their innermost number, so equality and ordering cannot be
    // settled before the last level.
    SH::Deep<S> a(S::chain(depth, 1)), same(S::chain(depth, 1)), b(S::chain(depth, 2));
    EXPECT_TRUE(Data::Eq::opEqualEqual(a.value, same.value));
    EXPECT_FALSE(Data::Eq::opEqualEqual(a.value, b.value));
    EXPECT_TRUE(Data::Eq::opSlashEqual(a.value, b.value));
    EXPECT_EQ(Data::Ord::compare(a.value, same.value), Data::Ord::EQ);
    EXPECT_EQ(Data::Ord::compare(a.value, b.value), Data::Ord::LT);
    EXPECT_EQ(Data::Ord::compare(b.value, a.value), Data::Ord::GT);
    EXPECT_TRUE(Data::Ord::opLess(a.value, b.value));
    EXPECT_FALSE(Data::Ord::opLess(b.value, a.value));
    EXPECT_EQ(Data::Hashable::hash(a.value), Data::Hashable::hash(same.value));
    EXPECT_NE(Data::Hashable::hash(a.value), Data::Hashable::hash(b.value));
    Control::DeepSeq::rnf(a.value);
  });
}

TEST(SelfHoldingDeep, EvaluatesEveryLevelDeeply) {
  // The count is shared by every cell, each of which adds to it once when it runs, so the total
  // tells how many levels were reached.
  auto forced = std::make_shared<Int>(0);
  auto cell = [forced](Int n) {
    return Data::Lazy::delay([forced, n] {
      ++*forced;
      return n;
    });
  };
  using SH::Thunks;
  Thunks top{cell(0), {}};
  // Built from the inside out: cell 0 is the innermost, and each pass wraps the chain so far,
  // making depth cells in all.
  for (Int i = 1; i < depth; ++i) {
    Thunks up{cell(i), {}};
    up.kids.push_back(std::move(top));
    top = std::move(up);
  }
  Control::DeepSeq::rnf(top);
  EXPECT_EQ(*forced, depth);
  // Taken apart level by level: the chain's own destructor nests per level.
  std::vector<Thunks> pending = std::move(top.kids);
  while (!pending.empty()) {
    // The node is moved out before pop_back destroys its slot, and its children are moved to
    // pending, so t dies with only emptied children.
    Thunks t = std::move(pending.back());
    pending.pop_back();
    for (Thunks& k : t.kids) pending.push_back(std::move(k));
  }
}

}  // namespace selfholding_large_tests
