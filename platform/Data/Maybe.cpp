/*
 * Raises the error for an absent value, handing on the caller's call-stack entries.
 */
#include <Data/Maybe.hpp>

namespace tarnik {

namespace Data::Maybe::detail {

void fromJustNothing(Control::Exception::CallStack stack) {
  Control::Exception::throwError("Maybe.fromJust: Nothing", std::move(stack));
}

}  // namespace Data::Maybe::detail

}  // namespace tarnik
