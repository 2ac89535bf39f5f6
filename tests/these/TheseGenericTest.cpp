/*
 * Checks the generic representations of These and These1 by taking values apart and rebuilding
 * them. The three variants form a sum nested to the right: L1 for the first, R1 of L1 for the
 * second and R1 of R1 for the third, whose two fields form a product. Accessors are used only
 * after the matching isL1 check or where the variant is known from the value just built.
 */
#include <Data/Functor/These.hpp>
#include <Data/These.hpp>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarnik {
namespace {

using Data::Int::Int;
using Data::These::That;
using Data::These::These;
using Data::These::This;
namespace G = Data::Generics;
using TS = These<Int, std::string>;

TEST(TheseGeneric, SumOfProductsNestedToTheRight) {
  using Gen = G::Generic<TS>;
  auto thisRep = Gen::from(TS(This<Int>{1}));
  ASSERT_TRUE(thisRep.isL1());
  EXPECT_EQ(thisRep.l1().unK1, 1);
  auto thatRep = Gen::from(TS(That<std::string>{"b"}));
  ASSERT_FALSE(thatRep.isL1());
  ASSERT_TRUE(thatRep.r1().isL1());
  EXPECT_EQ(thatRep.r1().l1().unK1, "b");
  auto bothRep = Gen::from(TS(1, "b"));
  ASSERT_FALSE(bothRep.r1().isL1());
  EXPECT_EQ(bothRep.r1().r1().left.unK1, 1);
  EXPECT_EQ(bothRep.r1().r1().right.unK1, "b");
  // Rebuilding is tried for each variant, since each takes a different path through the nested
  // sum.
  for (const TS& t : {TS(This<Int>{1}), TS(That<std::string>{"b"}), TS(1, "b")}) EXPECT_EQ(Gen::to(Gen::from(t)), t);
  G::Datatype m = Gen::meta();
  EXPECT_EQ(m.datatypeName, "These");
  EXPECT_EQ(m.moduleName, "Data.These");
  ASSERT_EQ(m.constructors.size(), 3u);
  EXPECT_EQ(m.constructors[2].name, "These");
  EXPECT_FALSE(m.strict);
}

TEST(TheseGeneric, OverTheRightType) {
  using Gen1 = G::Generic1<These<Int>>;
  auto rep = Gen1::from1(TS(2, "x"));
  // In the one-parameter form the left type is fixed, so its field stays a constant (unK1), while
  // the right field is an occurrence of the parameter (unPar1).
  EXPECT_EQ(rep.r1().r1().left.unK1, 2);
  EXPECT_EQ(rep.r1().r1().right.unPar1, "x");
  EXPECT_EQ(Gen1::to1(rep), TS(2, "x"));
  EXPECT_EQ(Gen1::to1(Gen1::from1(TS(That<std::string>{"y"}))), TS(That<std::string>{"y"}));
}

TEST(TheseGeneric, FunctorLevelPair) {
  using Data::Functor::These::These1;
  using L = Data::List::List<Int>;
  using U = These1<Data::List::List<>, Data::List::List<>, Int>;
  using Gen = G::Generic<U>;
  U both(L{1}, L{2});
  EXPECT_EQ(Gen::to(Gen::from(both)), both);
  using Gen1 = G::Generic1<These1<Data::List::List<>, Data::List::List<>>>;
  auto rep = Gen1::from1(U(Data::Functor::These::This1<L>{L{5}}));
  ASSERT_TRUE(rep.isL1());
  // Here the parameter occurs under a list, so the field is wrapped as unRec1 and holds the whole
  // list.
  EXPECT_EQ(Data::List::toVector(rep.l1().unRec1), std::vector<Int>{5});
  EXPECT_EQ(Gen1::to1(Gen1::from1(both)), both);
  EXPECT_EQ(Gen::meta().constructors[0].name, "This1");
}

}  // namespace
}  // namespace tarnik
