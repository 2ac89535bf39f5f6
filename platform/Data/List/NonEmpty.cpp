/*
 * Raises the error for an empty `fromList`.
 */
#include <Data/List/NonEmpty.hpp>

#include <Control/Exception.hpp>

namespace tarnik {

namespace Data::List::NonEmpty::detail {

void fromListEmpty() {
  // Must not return: `fromList` dereferences the null cell next.
  Control::Exception::throwError("NonEmpty.fromList: empty list");
}

}  // namespace Data::List::NonEmpty::detail

}  // namespace tarnik
