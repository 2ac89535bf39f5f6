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

#include <Control/Comonad/Faces/Interface.hpp>


}  // namespace Control::Comonad::Identity

}  // namespace tarnik
