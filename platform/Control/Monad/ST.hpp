#pragma once
// The state-thread monad: local mutation (of mutable arrays, references)
// inside a computation whose result is pure. It is direct: an action runs
// when it is called.

#include <type_traits>
#include <utility>

#include <Control/Monad.hpp>

namespace tarnik {

namespace Control::Monad::ST {

struct ST : Control::Monad::Direct {};

// Runs a state-thread computation and returns its result.
template <class F>
  requires std::is_invocable_v<F&>
std::invoke_result_t<F&> runST(F f) {
  return f();
}

}  // namespace Control::Monad::ST

}  // namespace tarnik
