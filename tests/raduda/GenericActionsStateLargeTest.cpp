// Long cases: a million actions in the state monad.
#include "GenericActionRuns.hpp"

namespace generic_actions_state_large_tests {

using namespace tarnik;
using Int = std::int64_t;

using actionruns::StateRun;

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

}  // namespace generic_actions_state_large_tests
