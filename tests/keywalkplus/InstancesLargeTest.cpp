// Long cases: a million elements traversed in the state monad and folded.
#include <Data/Functor/WithIndex/Instances.hpp>

#include <gtest/gtest.h>

#include <utility>

#include <Control/Monad/State.hpp>
#include <Data/Foldable/WithIndex.hpp>

using namespace tarnik;

namespace {

namespace W = tarnik::WithIndex;
using Data::Int::Int;
using Data::Lazy::Lazy;

TEST(KeywalkplusRaduda, MillionElementsInTheStateMonadAndLazyFolds) {
  const Int n = 1000000;
  auto xs = Data::Raduda::replicate(n, Int{1});
  using St = Control::Monad::State::State<Int>;
  auto counted = W::itraverse<St>(
      [](Int i, Int x) {
        return Control::Monad::State::state<Int, Control::Monad::Identity>(
            [i, x](Int s) { return std::pair<Int, Int>(i, s + x); });
      },
      xs);
  auto [ys, total] = Control::Monad::State::runState(counted, Int{0});
  EXPECT_EQ(total, n);
  EXPECT_EQ(ys.length, n);
  EXPECT_EQ(Data::Raduda::opBang(ys, n - 1).force(), n - 1);
  // The lazy right fold stops where its function does.
  EXPECT_EQ(W::ifoldr([](Int i, Int, Lazy<Int> rest) { return i == 3 ? i : rest.force(); }, Int{-1}, xs), 3);
  EXPECT_TRUE(Data::Foldable::WithIndex::iany([](Int i, Int) { return i == n - 1; }, xs));
}

}  // namespace
