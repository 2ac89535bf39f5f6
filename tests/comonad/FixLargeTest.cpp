// Long cases: wfix chains a million positions deep over functions and stores, kfix over a traced list.
#include "Probes.hpp"

#include <gtest/gtest.h>

#include <functional>

#include <Control/Exception.hpp>

namespace fix_large_tests {

using comonad_probe::Int;
using comonad_probe::Shift;
using tarnik::Data::Lazy::Lazy;
namespace CC = tarnik::Control::Comonad;
namespace ST = tarnik::Control::Comonad::Trans::Store;
namespace TT = tarnik::Control::Comonad::Trans::Traced;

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

// A traced value over a list is a knot tied in code at its focus: each read
// at another trace is one more call, computed with room on the stack.
TEST(FixLarge, KfixOfATracedListChainsThroughAMillionTraces) {
  using Traced = TT::TracedT<Shift, comonad_probe::NEW, Int>;
  using Step = std::function<Int(const Traced&)>;
  using Held = std::function<Step(const Shift&)>;
  auto down = [](const Shift& m) {
    return Step([m](const Traced& w) { return m.value <= 0 ? Int{0} : 1 + TT::trace(Shift{-1}, w); });
  };
  auto x = Traced::tag::apply<Step>{
      tarnik::Data::List::NonEmpty::fromList(tarnik::Data::List::List<Held>{Held(down)})};
  auto u = CC::kfix(x);
  EXPECT_EQ(TT::trace(Shift{kFar}, u.force()), kFar);
  // Its tail is its own: read, it lets go of the cell.
  EXPECT_THROW(tarnik::Data::List::null(u.force().runTracedT.tail), tarnik::Control::Exception::NonTermination);
}

}  // namespace fix_large_tests
