#pragma once
// The traced comonad: the comonad interfaces with the traced transformer.

#include <Control/Comonad.hpp>
#include <Control/Comonad/Trans/Traced.hpp>

namespace tarnik {

namespace Control::Comonad::Traced {

using namespace ::tarnik::Control::Comonad;
using namespace ::tarnik::Control::Comonad::Trans::Traced;

}  // namespace Control::Comonad::Traced

}  // namespace tarnik
