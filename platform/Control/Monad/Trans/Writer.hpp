#pragma once
// The writer monad and transformer, as Control/Monad/Trans/Writer/Lazy.hpp
// gives them.

#include <Control/Monad/Trans/Writer/Lazy.hpp>

namespace tarnik {

namespace Control::Monad::Trans::Writer {

using namespace Control::Monad::Trans::Writer::Lazy;

}  // namespace Control::Monad::Trans::Writer

}  // namespace tarnik
