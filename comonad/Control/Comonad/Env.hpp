#pragma once
// The environment comonad: the comonad interfaces with the environment
// transformer, over `Identity` or any comonad.
//
// Each name is exported on its own, so that including several of these
// headers together, or with `Control/Comonad/Identity.hpp`, leaves every
// name unambiguous (`Identity` is the one identity wrapper everywhere).

#include <Control/Comonad.hpp>
#include <Control/Comonad/Trans/Env.hpp>
#include <Data/Functor/Identity.hpp>

namespace tarnik {

namespace Control::Comonad::Env {

#include <Control/Comonad/Faces/Interface.hpp>

using ::tarnik::Control::Comonad::Trans::Env::EnvT;
using ::tarnik::Control::Comonad::Trans::Env::ask;
using ::tarnik::Control::Comonad::Trans::Env::asks;
using ::tarnik::Control::Comonad::Trans::Env::cohoist;
using ::tarnik::Control::Comonad::Trans::Env::env;
using ::tarnik::Control::Comonad::Trans::Env::local;
using ::tarnik::Control::Comonad::Trans::Env::lower;
using ::tarnik::Control::Comonad::Trans::Env::lowerEnvT;
using ::tarnik::Control::Comonad::Trans::Env::makeEnvT;
using ::tarnik::Control::Comonad::Trans::Env::runEnv;
using ::tarnik::Control::Comonad::Trans::Env::runEnvT;

}  // namespace Control::Comonad::Env

}  // namespace tarnik
