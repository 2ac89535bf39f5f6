#pragma once
// The traced comonad: the comonad interfaces with the traced transformer,
// over `Identity` or any comonad.
//
// Each name is exported on its own, so that including several of these
// headers together, or with `Control/Comonad/Identity.hpp`, leaves every
// name unambiguous (`Identity` is the one identity wrapper everywhere).

#include <Control/Comonad.hpp>
#include <Control/Comonad/Trans/Traced.hpp>
#include <Data/Functor/Identity.hpp>

namespace tarnik {

namespace Control::Comonad::Traced {

#include <Control/Comonad/Faces/Interface.hpp>

using ::tarnik::Control::Comonad::Trans::Traced::TracedT;
using ::tarnik::Control::Comonad::Trans::Traced::censor;
using ::tarnik::Control::Comonad::Trans::Traced::cohoist;
using ::tarnik::Control::Comonad::Trans::Traced::listen;
using ::tarnik::Control::Comonad::Trans::Traced::listens;
using ::tarnik::Control::Comonad::Trans::Traced::lower;
using ::tarnik::Control::Comonad::Trans::Traced::runTraced;
using ::tarnik::Control::Comonad::Trans::Traced::runTracedT;
using ::tarnik::Control::Comonad::Trans::Traced::trace;
using ::tarnik::Control::Comonad::Trans::Traced::traced;

}  // namespace Control::Comonad::Traced

}  // namespace tarnik
