// Long cases: wfix chains a million positions deep over functions and stores.
#include "Probes.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace fix_large_tests {

using comonad_probe::Int;
using comonad_probe::Shift;
using tarnik::Data::Lazy::Lazy;
namespace CC = tarnik::Control::Comonad;
namespace ST = tarnik::Control::Comonad::Trans::Store;

constexpr Int kFar = 1000000;

// Over functions and stores, wfix reads other positions through plain calls;
// each fixed point is computed with room on the stack, so a chain a million
// positions deep continues on fresh stacks.
TEST(FixLarge, WfixChainsThroughAMillionPositions) {
  using Reading = std::function<Int(Shift)>;
  using Fix = std::function<Int(const Lazy<Reading>&)>;
  std::function<Fix(Shift)> x = [](Shift m) {
    return Fix([m](const Lazy<Reading>& r) { return m.value >= kFar ? Int{0} : 1 + r.force()(Shift{1}); });
  };
  EXPECT_EQ(CC::wfix(x), kFar);

  using Store = ST::StoreT<Shift, comonad_probe::Id, Int>;
  using StoreFix = std::function<Int(const Lazy<Store>&)>;
  auto s = ST::store(
      [](const Shift& m) {
        return StoreFix([m](const Lazy<Store>& r) {
          return m.value >= kFar ? Int{0} : 1 + ST::peek(Shift{m.value + 1}, r.force());
        });
      },
      Shift{0});
  EXPECT_EQ(CC::wfix(s), kFar);
}

}  // namespace fix_large_tests
