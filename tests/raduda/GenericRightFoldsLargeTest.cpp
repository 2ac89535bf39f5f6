// Long cases: a right scan and fold over a million deferred values.
#include <Data/Raduda/Generic.hpp>

#include "MutableTesting.hpp"

#include <gtest/gtest.h>

namespace generic_right_folds_large_tests {

using namespace tarnik;

namespace G = Data::Raduda::Generic;
using namespace mtest;
using IV = VA<int>;

TEST(GenericRightScans, AMillionDeferredValues) {
  resetLog(false);
  constexpr Int n = 1'000'000;
  auto ones = G::replicate<IV>(n, 1);
  auto r = G::scanr<IV>([](int x, int a) { return x + a; }, 0, ones);
  EXPECT_EQ(r.store->slots[0]->force(), n);
  EXPECT_EQ(G::foldrPrime([](int x, Int a) { return a + x; }, Int{0}, ones), n);
}

}  // namespace generic_right_folds_large_tests
