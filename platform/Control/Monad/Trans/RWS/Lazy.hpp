#pragma once
// The lazy reader-writer-state transformer: the same transformer as
// RWS/Strict.hpp (see there).

#include <Control/Monad/Trans/RWS/Strict.hpp>

namespace tarnik {

namespace Control::Monad::Trans::RWS::Lazy {

using Strict::RWST;

}  // namespace Control::Monad::Trans::RWS::Lazy

}  // namespace tarnik
