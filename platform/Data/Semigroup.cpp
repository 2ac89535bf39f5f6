/*
 * Raises the errors for `SemigroupDefaults` and `AppendSemigroup` out of line, so those templates
 * need only the two declarations.
 */
#include <Data/Semigroup.hpp>

#include <Control/Exception.hpp>

namespace tarnik {

namespace Data::Semigroup::detail {

void throwStimesCount() { Control::Exception::throwError("stimes: positive multiplier expected"); }
void throwSconcatEmpty() { Control::Exception::throwError("sconcat: empty list"); }

}  // namespace Data::Semigroup::detail

}  // namespace tarnik
