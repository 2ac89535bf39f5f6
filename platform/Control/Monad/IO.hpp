#pragma once
// The input/output monad. It is direct: an action runs when it is called.

#include <Control/Monad.hpp>

namespace Control::Monad::IO {

struct IO : Control::Monad::Direct {};

}  // namespace Control::Monad::IO
