/*
 * Raises the two length errors of `allocate`, which calls them before it takes any memory, each
 * with the rejected length in its message.
 */
#include <Data/Raduda/Storable/Mutable.hpp>

#include <string>

#include <Data/Raduda/Internal/Check.hpp>

namespace tarnik {

namespace Data::Raduda::Storable::Mutable {

namespace {

// The one line serves as start and end: (150, 15, 20) spans columns 15 to 20.
Control::Exception::SrcLoc allocationSite(Int line, Int startColumn, Int endColumn) {
  return {"error",   Internal::Check::packageId, "Data.Raduda.Storable.Mutable", "./Data/Raduda/Storable/Mutable",
          line,      startColumn,                line,                           endColumn};
}

}  // namespace

void negativeLength(Int n) {
  Control::Exception::throwError("Storable.basicUnsafeNew: negative length: " + std::to_string(n),
                                 {allocationSite(150, 15, 20)});
}

// For 8-byte elements `allocate` comes here from n = 1152921504606846976 up.
void lengthTooLarge(Int n) {
  Control::Exception::throwError("Storable.basicUnsafeNew: length too large: " + std::to_string(n),
                                 {allocationSite(151, 16, 21)});
}

}  // namespace Data::Raduda::Storable::Mutable

}  // namespace tarnik
