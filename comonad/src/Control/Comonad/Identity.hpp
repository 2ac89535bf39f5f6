#pragma once
// The identity comonad: the comonad interfaces with the identity wrapper.

#include <Control/Comonad.hpp>
#include <Data/Functor/Identity.hpp>

namespace tarnik {

namespace Control::Comonad::Identity {

using namespace ::tarnik::Control::Comonad;
using ::tarnik::Data::Functor::Identity::Identity;

}  // namespace Control::Comonad::Identity

}  // namespace tarnik
