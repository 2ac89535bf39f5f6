// Long cases: a million actions in the IO monad.
// A million actions of the operations with actions in the IO monad.
#include "GenericActionRuns.hpp"

#include <Control/Monad/IO.hpp>

using namespace tarnik;
using Int = std::int64_t;

namespace {

// An action's effect is counting itself when it runs.
struct IORun {
  using M = Control::Monad::IO::IO;
  static inline Int effects = 0;
  template <class A>
  static A act(A a) {
    ++effects;
    return a;
  }
  // The operation has run by the time its result is passed here.
  template <class A>
  static std::pair<A, Int> run(A a) {
    Int ran = effects;
    effects = 0;
    return {std::move(a), ran};
  }
};

TEST(GenericActions, AMillionActionsInTheIOMonad) { actionruns::everyOperation<IORun>(1'000'000); }

}  // namespace
