/*
 * Builds the messages for failed enumeration steps and conversions and raises them through
 * `throwError`, which must not return because the header declares these raisers `[[noreturn]]`.
 * The float conversions sit here too, so the header's templates need neither `Data/Num.hpp` nor a
 * complete `Integer`.
 */
#include <Data/Enum.hpp>

#include <string>

#include <Control/Exception.hpp>
#include <Data/Integer.hpp>
#include <Data/Num.hpp>

namespace tarnik {

namespace Data::Enum::detail {

namespace {
// Every value here lies within the 64-bit signed or unsigned range.
std::string decimal(Wide v) {
  // `std::to_string` has no 128-bit overload. Non-negative values go through the unsigned type, so
  // 18446744073709551615 doesn't print as -1.
  return v < 0 ? std::to_string(static_cast<long long>(v)) : std::to_string(static_cast<unsigned long long>(v));
}
}  // namespace

void throwPastBound(const char* op, const char* type) {
  // Compares text, not pointers; any `op` other than "succ" reports `minBound`.
  std::string bound = std::string(op) == "succ" ? "maxBound" : "minBound";
  Control::Exception::throwError("Prelude.Enum." + std::string(op) + "{" + type + "}: tried to take `" + op +
                                 "' of " + bound);
}

// For `toEnum` of 200 at Int8 the message ends "tag (200) is outside of bounds (-128,127)".
void throwTagOutside(const char* type, Int tag, Wide lo, Wide hi) {
  Control::Exception::throwError("Enum.toEnum{" + std::string(type) + "}: tag (" + decimal(tag) +
                                 ") is outside of bounds (" + decimal(lo) + "," + decimal(hi) + ")");
}

void throwValueOutsideInt(const char* type, Wide value) {
  Control::Exception::throwError("Enum.fromEnum{" + std::string(type) + "}: value (" + decimal(value) +
                                 ") is outside of Int's bounds (" + decimal(std::numeric_limits<Int>::min()) + "," +
                                 decimal(std::numeric_limits<Int>::max()) + ")");
}

void throwBadArgument(const char* type, const char* op) {
  Control::Exception::throwError("Prelude.Enum." + std::string(type) + "." + op + ": bad argument");
}

// Drops the fraction: 2.7 gives 2, -2.7 gives -2.
Int truncateToInt(double x) { return Num::RealFrac<double>::truncate<Int>(x); }
Int truncateToInt(float x) { return Num::RealFrac<float>::truncate<Int>(x); }

}  // namespace Data::Enum::detail

namespace Data::Enum {

// An `Integer` may exceed even `Wide`, so it prints itself; only Int's bounds go through
// `decimal`.
void throwValueOutsideInt(const char* type, const Data::Integer::Integer& value) {
  Control::Exception::throwError("Enum.fromEnum{" + std::string(type) + "}: value (" + value.toString() +
                                 ") is outside of Int's bounds (" + detail::decimal(std::numeric_limits<Int>::min()) +
                                 "," + detail::decimal(std::numeric_limits<Int>::max()) + ")");
}

}  // namespace Data::Enum

}  // namespace tarnik
