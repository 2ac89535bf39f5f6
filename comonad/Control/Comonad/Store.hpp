#pragma once
// The store comonad: the comonad interfaces with the store transformer,
// over `Identity` or any comonad.
//
// Each name is exported on its own, so that including several of these
// headers together, or with `Control/Comonad/Identity.hpp`, leaves every
// name unambiguous (`Identity` is the one identity wrapper everywhere).

#include <Control/Comonad.hpp>
#include <Control/Comonad/Trans/Store.hpp>
#include <Data/Functor/Identity.hpp>

namespace tarnik {

namespace Control::Comonad::Store {

#include <Control/Comonad/Faces/Interface.hpp>

using ::tarnik::Control::Comonad::Trans::Store::StoreT;
using ::tarnik::Control::Comonad::Trans::Store::cohoist;
using ::tarnik::Control::Comonad::Trans::Store::experiment;
using ::tarnik::Control::Comonad::Trans::Store::lower;
using ::tarnik::Control::Comonad::Trans::Store::peek;
using ::tarnik::Control::Comonad::Trans::Store::peeks;
using ::tarnik::Control::Comonad::Trans::Store::pos;
using ::tarnik::Control::Comonad::Trans::Store::runStore;
using ::tarnik::Control::Comonad::Trans::Store::runStoreT;
using ::tarnik::Control::Comonad::Trans::Store::seek;
using ::tarnik::Control::Comonad::Trans::Store::seeks;
using ::tarnik::Control::Comonad::Trans::Store::store;

}  // namespace Control::Comonad::Store

}  // namespace tarnik
