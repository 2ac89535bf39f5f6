// Long cases: a list of a million elements filled into an array and walked.
#include <Data/List.hpp>
#include <Data/Raduda.hpp>

#include <gtest/gtest.h>

#include <cstdint>

namespace boxed_core_large_tests {

using namespace tarnik;

namespace R = Data::Raduda;
using Int = std::int64_t;

TEST(BoxedListFill, LongListsFillAndWalkWithoutRecursion) {
  const Int n = 1000000;
  auto xs = Data::List::take(n, Data::List::iterate([](const Int& x) { return x + 1; }, Int{0}));
  auto v = R::fromList(xs);
  EXPECT_EQ(R::length(v), n);
  Int sum = 0;
  for (Int x : R::toList(v)) sum += x;
  EXPECT_EQ(sum, n * (n - 1) / 2);
}

}  // namespace boxed_core_large_tests
