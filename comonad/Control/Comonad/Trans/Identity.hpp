#pragma once
// The identity comonad transformer: `IdentityT` with its comonad
// instances, `lower` and `cohoist`.

#include <Control/Comonad.hpp>
#include <Control/Comonad/Hoist/Class.hpp>
#include <Control/Comonad/Trans/Class.hpp>
#include <Control/Monad/Trans/Identity.hpp>

namespace tarnik {

namespace Control::Comonad::Trans::Identity {

using ::tarnik::Control::Comonad::Hoist::Class::cohoist;
using ::tarnik::Control::Comonad::Trans::Class::lower;
using ::tarnik::Control::Monad::Trans::Identity::IdentityT;
using ::tarnik::Control::Monad::Trans::Identity::runIdentityT;

}  // namespace Control::Comonad::Trans::Identity

}  // namespace tarnik
