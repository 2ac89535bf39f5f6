// Long cases: lists of a million elements aligned.
#include <Data/Twinfold.hpp>

#include <gtest/gtest.h>

using namespace tarnik;

namespace list_align_large_tests {

namespace {

using Data::List::Int;
using Data::Twinfold::align;
using Data::Twinfold::unalign;
using T = Data::These::These<Int, Int>;
using L = Data::List::List<Int>;

TEST(ListAlign, LongListsWalkWithoutRecursion) {
  L xs = Data::List::replicate<Int>(1000000, 1);
  L ys = Data::List::replicate<Int>(500000, 2);
  Int these = 0, thises = 0;
  // The conditional yields one of the two counters itself, so a single walk counts both kinds:
  // 500000 shared positions, then 500000 with a left element only.
  for (const T& t : align(xs, ys)) (t.isThese() ? these : thises) += 1;
  EXPECT_EQ(these, 500000);
  EXPECT_EQ(thises, 500000);
  // With the arguments swapped the shorter list is the left one.
  auto [l, r] = unalign(align(ys, xs));
  EXPECT_EQ(Data::List::length(l), 500000);
  EXPECT_EQ(Data::List::length(r), 1000000);
}

}  // namespace

}  // namespace list_align_large_tests
