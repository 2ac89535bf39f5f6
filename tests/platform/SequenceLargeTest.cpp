// Long cases: sequences of a million elements.
#include <Data/Sequence.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace sequence_large_tests {

using namespace tarnik;
using namespace Data::Sequence;

namespace {

template <class A>
std::vector<A> elems(const Seq<A>& s) {
  return std::vector<A>(s.begin(), s.end());
}

}  // namespace

TEST(Sequence, MillionElements) {
  Seq<Int> s;
  for (Int i = 0; i < 1000000; ++i) s = opBarGreater(std::move(s), i);
  Seq<Int> t;
  for (Int i = 0; i < 1000000; ++i) t = opLessBar(i, t);
  EXPECT_EQ(s.size(), 1000000);
  EXPECT_EQ(s[765432], 765432);
  EXPECT_EQ(t[765432], 1000000 - 1 - 765432);
  Seq<Int> both = opGreaterLess(s, t);
  EXPECT_EQ(both.size(), 2000000);
  auto [l, r] = splitAt(1234567, both);
  EXPECT_EQ(r[0], both[1234567]);
  // Walking a joined sequence, and one built from the front, meets every
  // element in order.
  Int at = 0, wrong = 0;
  for (Int x : both) {
    wrong += x != (at < 1000000 ? at : 1999999 - at);
    ++at;
  }
  EXPECT_EQ(at, 2000000);
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(foldlPrime([](Int acc, Int x) { return acc + x; }, Int(0), s), Int(999999) * 1000000 / 2);
  Int walked = 0;
  for (Int x : Data::Sequence::toList(s)) walked += x == walked;
  EXPECT_EQ(walked, 1000000);
  EXPECT_EQ(fromList(elems(s)), s);
}

}  // namespace sequence_large_tests
