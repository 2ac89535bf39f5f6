/*
 * Holds the error text and the two raisers that the stream consumers call, each passing on the
 * caller's line and location under one shared module path.
 */
#include <Data/Raduda/Fusion/Stream/Monadic.hpp>

#include <Data/Raduda/Internal/Check.hpp>

namespace tarnik {

namespace Data::Raduda::Fusion::Stream::Monadic {

const char* emptyStream() noexcept { return "empty stream"; }

namespace detail {

// Declared noreturn in the header, so control must not come back from Check::error.
void raiseEmpty(Int line, const char* location) {
  Internal::Check::error("./Data/Raduda/Fusion/Stream/Monadic", line, location, emptyStream());
}

void raiseNegativeIndex(Int line, const char* location) {
  Internal::Check::error("./Data/Raduda/Fusion/Stream/Monadic", line, location, "negative index");
}

}  // namespace detail

}  // namespace Data::Raduda::Fusion::Stream::Monadic

}  // namespace tarnik
