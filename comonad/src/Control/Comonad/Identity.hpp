#pragma once
// The identity comonad: the comonad interfaces with the identity wrapper.
//
// Each name is exported on its own, so that including several of these
// headers together, or with `Control/Comonad/Identity.hpp`, leaves every
// name unambiguous (`Identity` is the one identity wrapper everywhere).

#include <Control/Comonad.hpp>
#include <Data/Functor/Identity.hpp>

namespace tarnik {

namespace Control::Comonad::Identity {

using ::tarnik::Control::Comonad::Comonad;
using ::tarnik::Control::Comonad::ComonadApply;
using ::tarnik::Control::Comonad::cfix;
using ::tarnik::Control::Comonad::coproduct;
using ::tarnik::Control::Comonad::duplicate;
using ::tarnik::Control::Comonad::extend;
using ::tarnik::Control::Comonad::extract;
using ::tarnik::Control::Comonad::kfix;
using ::tarnik::Control::Comonad::liftW;
using ::tarnik::Control::Comonad::liftW2;
using ::tarnik::Control::Comonad::liftW3;
using ::tarnik::Control::Comonad::opAtGreater;
using ::tarnik::Control::Comonad::opEqualGreaterEqual;
using ::tarnik::Control::Comonad::opEqualGreaterGreater;
using ::tarnik::Control::Comonad::opEqualLessEqual;
using ::tarnik::Control::Comonad::opLessAt;
using ::tarnik::Control::Comonad::opLessAtAtGreater;
using ::tarnik::Control::Comonad::opLessAtGreater;
using ::tarnik::Control::Comonad::opLessLessEqual;
using ::tarnik::Control::Comonad::wfix;
using ::tarnik::Data::Functor::Identity::Identity;

}  // namespace Control::Comonad::Identity

}  // namespace tarnik
