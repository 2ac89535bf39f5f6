// Long cases: lazy folds, scans and traversals over a million elements.
// Boxed arrays at a million elements: chains of deferred accumulators and
// traversals in the identity, state and input-output monads must not recurse
// once per element; fixed points that are never demanded must not leak.
#include <Data/Raduda.hpp>

#include "BoxedProbe.hpp"

#include <Control/Monad.hpp>
#include <Control/Monad/IO.hpp>
#include <Control/Monad/Trans/State/Strict.hpp>
#include <gtest/gtest.h>

#include <vector>

using namespace tarnik;

namespace {

namespace R = Data::Raduda;
namespace St = Control::Monad::Trans::State::Strict;
using namespace boxedprobe;

R::Raduda<Int> ones() { return R::replicate(million, Int{1}); }

TEST(BoxedStackSafety, LazyFoldsAndScansForceLongChains) {
  EXPECT_EQ(Data::Raduda::Fusion::Util::force(R::foldl(plusInt, Int{0}, ones())), million);
  auto scanned = R::scanl(plusInt, Int{0}, ones());
  EXPECT_EQ(scanned.array[million].force(), million) << "the last accumulator demands every one before it";
  auto right = R::scanr([](Int x, Int a) { return x + a; }, Int{0}, ones());
  EXPECT_EQ(right.array[0].force(), million);
  auto chained = R::postscanl(plusInt, Int{0}, ones());
  EXPECT_EQ(chained.array[million - 1].force(), million);
}

TEST(BoxedStackSafety, TraversalsInTheIdentityStateAndIOMonads) {
  auto v = ones();
  auto identity = R::mapM<Control::Monad::Identity>([](Int x) { return x + 1; }, v);
  EXPECT_EQ(R::sum(Data::Raduda::Fusion::Util::force(identity)), 2 * million);

  using S = St::StateT<Int, Control::Monad::Identity>;
  auto counted = R::mapM<S>([](Int x) { return St::state<Int, Control::Monad::Identity>([x](Int s) { return std::pair(s, s + x); }); }, v);
  auto [arr, final] = St::runState(counted, Int{0});
  EXPECT_EQ(final, million);
  EXPECT_EQ(Data::Raduda::Fusion::Util::force(arr).array[million - 1].force(), million - 1);

  Int seen = 0;
  auto io = R::mapM_<Control::Monad::IO::IO>([&](Int x) { seen += x; return Data::Unit::unit; }, v);
  (void)io;
  EXPECT_EQ(seen, million);
  auto total = R::foldM<Control::Monad::IO::IO>([](Int a, Int x) { return a + x; }, Int{0}, v);
  EXPECT_EQ(total, million);
}

TEST(BoxedStackSafety, UndemandedFixedPointsAreReleased) {
  // Elements that refer to the argument and are never demanded: the leak
  // checker of the sanitizer build sees any cycle left behind.
  for (int round = 0; round < 3; ++round) {
    auto r = R::mfix<Int>([](const Data::Lazy::Lazy<Int>& x) {
      return arrayOf(std::vector<R::Slot<Int>>{R::Slot<Int>::delay([x] { return x.force() + 1; }),
                                                   R::Slot<Int>::delay([x] { return x.force() * 2; }), R::Slot<Int>(x)});
    });
    EXPECT_EQ(r.length, 3);
  }
  auto half = R::mfix<Int>([](const Data::Lazy::Lazy<Int>&) { return R::fromList(std::vector<Int>{1, 2, 3}); });
  EXPECT_EQ(half.array[2].force(), 3);
}

}  // namespace
