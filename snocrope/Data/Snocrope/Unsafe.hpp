#pragma once
// The unchecked constructor of difference lists and its selector.

#include <Data/Snocrope/Internal.hpp>

namespace tarnik {

namespace Data::Snocrope::Unsafe {

using Internal::unsafeApplySnocrope;
using Internal::UnsafeSnocrope;

}  // namespace Data::Snocrope::Unsafe

}  // namespace tarnik
