// The operations with actions in the state monad.
#include "GenericActionRuns.hpp"

#include <Control/Monad/Trans/State/Strict.hpp>

using namespace tarnik;
using Int = std::int64_t;

namespace {

namespace St = Control::Monad::Trans::State::Strict;

// Each action counts itself in the state.
struct StateRun {
  using M = St::State<Int>;
  template <class A>
  static auto act(A a) {
    return St::state<Int, Control::Monad::Identity>([a](Int s) { return std::pair<A, Int>(a, s + 1); });
  }
  template <class A>
  static std::pair<A, Int> run(const St::StateT<Int, Control::Monad::Identity, A>& m) {
    return St::runState(m, Int{0});
  }
};

TEST(GenericActions, EveryOperationInTheStateMonad) { actionruns::everyOperation<StateRun>(1000); }

// The two ways the operations run their actions, collecting the elements and
// pulling a fold, at a million actions.
TEST(GenericActions, AMillionActionsInTheStateMonad) {
  namespace G = Data::Raduda::Generic;
  constexpr Int n = 1'000'000;
  auto [array, built] = StateRun::run(G::generateM<StateRun::M, actionruns::IV>(n, [](Int i) { return StateRun::act(int(i & 7)); }));
  EXPECT_EQ(array.force().len, n);
  EXPECT_EQ(built, n);
  auto ones = mtest::freeze(mtest::fromValues<int>(std::vector<int>(static_cast<std::size_t>(n), 1)));
  auto [sum, folded] = StateRun::run(G::foldMPrime<StateRun::M>([](Int a, int x) { return StateRun::act(a + x); }, Int{0}, ones));
  EXPECT_EQ(sum, n);
  EXPECT_EQ(folded, n);
}

}  // namespace
