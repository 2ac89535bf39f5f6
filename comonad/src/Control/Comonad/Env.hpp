#pragma once
// The environment comonad: the comonad interfaces with the environment
// transformer.

#include <Control/Comonad.hpp>
#include <Control/Comonad/Trans/Env.hpp>

namespace tarnik {

namespace Control::Comonad::Env {

using namespace ::tarnik::Control::Comonad;
using namespace ::tarnik::Control::Comonad::Trans::Env;

}  // namespace Control::Comonad::Env

}  // namespace tarnik
