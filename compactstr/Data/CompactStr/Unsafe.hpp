#pragma once
// The unchecked constructors.

#include <Data/CompactStr/Internal.hpp>

namespace tarnik {

namespace Data::CompactStr::Unsafe {

using Internal::fromByteStringUnsafe;
using Internal::fromLitAsciiAddrHash;
using Internal::fromShortByteStringUnsafe;

}  // namespace Data::CompactStr::Unsafe

}  // namespace tarnik
