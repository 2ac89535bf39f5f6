/*
 * Raises the length errors of primitive-array allocation: each message ends in the rejected
 * element count and carries one call-stack entry.
 */
#include <Data/Raduda/Primitive/Mutable.hpp>

#include <string>

#include <Data/Raduda/Internal/Check.hpp>

namespace tarnik {

namespace Data::Raduda::Primitive::Mutable {

namespace {

// The one line number serves as both start and end, so an entry spans columns of a single line.
Control::Exception::SrcLoc allocationSite(Int line, Int startColumn, Int endColumn) {
  return {"error",   Internal::Check::packageId, "Data.Raduda.Primitive.Mutable", "./Data/Raduda/Primitive/Mutable",
          line,      startColumn,                line,                            endColumn};
}

}  // namespace

void negativeLength(Int n) {
  Control::Exception::throwError("Primitive.basicUnsafeNew: negative length: " + std::to_string(n),
                                 {allocationSite(113, 15, 20)});
}

// n counts elements, not bytes: at 8 bytes each the limit is (2^63 - 1) / 8 = 2^60 - 1, so 2^60 is
// the first length rejected.
void lengthTooLarge(Int n) {
  Control::Exception::throwError("Primitive.basicUnsafeNew: length too large: " + std::to_string(n),
                                 {allocationSite(114, 16, 21)});
}

}  // namespace Data::Raduda::Primitive::Mutable

}  // namespace tarnik
