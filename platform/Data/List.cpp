/*
 * Raises the errors of list reads that have no element to give; none of these functions returns.
 */
#include <Data/List.hpp>

#include <Control/Exception.hpp>

namespace tarnik {

namespace Data::List::detail {

void emptyList(const char* function) {
  Control::Exception::throwError(std::string("Data.List.") + function + ": empty list");
}

void negativeIndex() {
  Control::Exception::throwError("Data.List.!!: negative index");
}

// `opBangBang` gets here after walking the whole list, as with index 3 of three elements.
void indexTooLarge() {
  Control::Exception::throwError("Data.List.!!: index too large");
}

}  // namespace Data::List::detail

}  // namespace tarnik
