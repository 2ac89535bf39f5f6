// Long cases: a set of a million elements.
#include <gtest/gtest.h>

#include <Data/IntSet.hpp>
#include <Data/Set.hpp>
#include <utility>

// Named, so that its using-declarations stay out of the files beside it.
namespace set_large_tests {

using namespace tarnik;
using Data::IntSet::IntSet;
using Data::Lazy::Lazy;
using Data::Set::Int;
using Data::Set::Set;

namespace {

TEST(Sets, AMillionElements) {
  constexpr Int n = 1'000'000;
  Set<Int> s;
  IntSet is;
  for (Int i = 0; i < n; ++i) {
    s = Data::Set::insert(i, std::move(s));
    is = Data::IntSet::insert(i - n / 2, std::move(is));
  }
  EXPECT_EQ(s.size(), n);
  EXPECT_EQ(is.size(), n);
  auto evens = Data::Set::filter([](Int x) { return x % 2 == 0; }, s);
  EXPECT_EQ(Data::Set::union_(evens, Data::Set::difference(s, evens)), s);
  auto ievens = Data::IntSet::filter([](Int x) { return x % 2 == 0; }, is);
  EXPECT_EQ(Data::IntSet::union_(ievens, Data::IntSet::difference(is, ievens)), is);
  EXPECT_EQ(Data::Set::foldr([](Int x, Lazy<Int> r) { return x + *r; }, Int(0), s), (n - 1) * n / 2);
  EXPECT_EQ(Data::IntSet::foldr([](Int x, Lazy<Int> r) { return x + *r; }, Int(0), is), -n / 2);
}

}  // namespace

}  // namespace set_large_tests
