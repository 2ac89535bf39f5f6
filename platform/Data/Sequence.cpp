/*
 * Raises the error when `index` rejects a position; `lookup` returns nothing there instead.
 */
#include <Data/Sequence.hpp>

namespace tarnik {

namespace Data::Sequence::detail {

void indexError(Int i, Int) {
  Control::Exception::throwError("index out of bounds in call to: Data.Sequence.index " + std::to_string(i));
}

}  // namespace Data::Sequence::detail

}  // namespace tarnik
