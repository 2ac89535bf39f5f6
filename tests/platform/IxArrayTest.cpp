#include <Data/Array.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <Text/Show.hpp>

#include "support/Errors.hpp"

using namespace tarnik;
using namespace Data::Array;
using Data::Ix::Bounds;

TEST(IxArray, RangesAndIndices) {
  EXPECT_EQ(Data::Ix::range(Bounds<Int>{2, 5}), (std::vector<Int>{2, 3, 4, 5}));
  EXPECT_EQ(Data::Ix::rangeSize(Bounds<Int>{2, 5}), 4);
  EXPECT_EQ(Data::Ix::rangeSize(Bounds<Int>{5, 2}), 0);
  EXPECT_TRUE(Data::Ix::range(Bounds<Int>{5, 2}).empty());
  EXPECT_EQ(Data::Ix::rangeSize(Bounds<Data::Int::Int8>{-128, 127}), 256);
  using P = std::pair<Int, Int>;
  EXPECT_EQ(Data::Ix::range(Bounds<P>{{0, 1}, {1, 2}}), (std::vector<P>{{0, 1}, {0, 2}, {1, 1}, {1, 2}}));
  EXPECT_EQ(Data::Ix::index(Bounds<P>{{0, 1}, {1, 2}}, P{1, 1}), 2);
  EXPECT_EQ(Data::Ix::rangeSize(Bounds<P>{{0, 3}, {1, 2}}), 0);
  EXPECT_EQ(testsupport::errorOf([] { Data::Ix::index(Bounds<Int>{0, 3}, Int(5)); }).what(),
            std::string("Ix{Int}.index: Index (5) out of range ((0,3))"));
}

TEST(IxArray, ListArrayBoundsAndElements) {
  auto a = listArray(Bounds<Int>{1, 3}, std::vector<std::string>{"a", "b", "c", "d"});
  EXPECT_EQ(bounds(a), (Bounds<Int>{1, 3}));
  EXPECT_EQ(numElements(a), 3);
  EXPECT_EQ(opBang(a, Int(2)), "b");
  EXPECT_EQ(Data::List::toVector(elems(a)), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Text::Show::show(a), "array (1,3) [(1,\"a\"),(2,\"b\"),(3,\"c\")]");
  auto e = listArray(Bounds<Int>{1, 0}, std::vector<int>{1, 2});
  EXPECT_EQ(numElements(e), 0);
  EXPECT_EQ(rangeSize(e), 0);
  EXPECT_TRUE(Data::List::toVector(elems(e)).empty());
  // Positions the list does not reach raise only when read.
  auto shortOne = listArray(Bounds<Int>{0, 2}, std::vector<int>{7});
  EXPECT_EQ(opBang(shortOne, Int(0)), 7);
  EXPECT_EQ(testsupport::errorOf([&] { opBang(shortOne, Int(1)); }).what(),
            std::string("(Array.!): undefined array element"));
  EXPECT_EQ(testsupport::errorOf([&] { opBang(shortOne, Int(3)); }).what(),
            std::string("Ix{Int}.index: Index (3) out of range ((0,2))"));
}

TEST(IxArray, MapFoldAndTraverseInRangeOrder) {
  int calls = 0;
  auto a = listArray(Bounds<Int>{1, 3}, std::vector<int>{1, 2, 3});
  auto m = Data::Functor::fmap([&calls](int x) {
    ++calls;
    return x * 2;
  }, a);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(bounds(m), (Bounds<Int>{1, 3}));
  EXPECT_EQ(opBang(m, Int(3)), 6);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Data::Foldable::sum(a), 6);
  std::vector<int> order;
  auto t = Data::Traversable::traverse<Data::Maybe::Maybe>(
      [&](int x) {
        order.push_back(x);
        return std::optional<int>(-x);
      },
      a);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(Text::Show::show(*t), "array (1,3) [(1,-1),(2,-2),(3,-3)]");
  auto big = listArray(Bounds<Int>{0, 999999}, std::vector<Int>(1000000, 1));
  EXPECT_EQ(Data::Foldable::sum(big), 1000000);
}
