#pragma once
// The state monad and transformer, as Control/Monad/Trans/State/Lazy.hpp
// gives them.

#include <Control/Monad/Trans/State/Lazy.hpp>

namespace tarnik {

namespace Control::Monad::State {

using Control::Monad::Trans::State::Lazy::evalState;
using Control::Monad::Trans::State::Lazy::evalStateT;
using Control::Monad::Trans::State::Lazy::execState;
using Control::Monad::Trans::State::Lazy::execStateT;
using Control::Monad::Trans::State::Lazy::get;
using Control::Monad::Trans::State::Lazy::gets;
using Control::Monad::Trans::State::Lazy::modify;
using Control::Monad::Trans::State::Lazy::modifyPrime;
using Control::Monad::Trans::State::Lazy::put;
using Control::Monad::Trans::State::Lazy::runState;
using Control::Monad::Trans::State::Lazy::runStateT;
using Control::Monad::Trans::State::Lazy::State;
using Control::Monad::Trans::State::Lazy::state;
using Control::Monad::Trans::State::Lazy::StateT;
using Control::Monad::Trans::State::Lazy::withStateT;

}  // namespace Control::Monad::State

}  // namespace tarnik
