#pragma once
// The state transformer whose binds match the (result, state) pair lazily.
// C++ evaluates that pair when the action runs whichever way it is matched,
// so this module names the same transformer and operations as
// Control/Monad/Trans/State/Strict.hpp.

#include <Control/Monad/Trans/State/Strict.hpp>

namespace tarnik {

namespace Control::Monad::Trans::State::Lazy {

using Strict::evalState;
using Strict::evalStateT;
using Strict::execState;
using Strict::execStateT;
using Strict::get;
using Strict::gets;
using Strict::modify;
using Strict::modifyPrime;
using Strict::put;
using Strict::runState;
using Strict::runStateT;
using Strict::State;
using Strict::state;
using Strict::StateT;
using Strict::withStateT;

}  // namespace Control::Monad::Trans::State::Lazy

}  // namespace tarnik
