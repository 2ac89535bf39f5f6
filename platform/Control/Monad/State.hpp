#pragma once
// The state monad and transformer, as Control/Monad/Trans/State/Lazy.hpp
// gives them.

#include <Control/Monad/Trans/State/Lazy.hpp>

namespace tarnik {

namespace Control::Monad::State {

using namespace Control::Monad::Trans::State::Lazy;

}  // namespace Control::Monad::State

}  // namespace tarnik
