#pragma once
// The store comonad: the comonad interfaces with the store transformer.

#include <Control/Comonad.hpp>
#include <Control/Comonad/Trans/Store.hpp>

namespace tarnik {

namespace Control::Comonad::Store {

using namespace ::tarnik::Control::Comonad;
using namespace ::tarnik::Control::Comonad::Trans::Store;

}  // namespace Control::Comonad::Store

}  // namespace tarnik
