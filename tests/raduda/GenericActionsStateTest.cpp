// The operations with actions in the state monad.
#include "GenericActionRuns.hpp"

using namespace tarnik;
using Int = std::int64_t;

namespace {

using actionruns::StateRun;

TEST(GenericActions, EveryOperationInTheStateMonad) { actionruns::everyOperation<StateRun>(1000); }

}  // namespace
