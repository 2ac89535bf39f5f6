/*
 * Raises the named error that stops the fold templates before they read an empty list.
 */
#include <Data/Foldable.hpp>

#include <Control/Exception.hpp>

namespace tarnik {

namespace Data::Foldable::detail {

void emptyStructure(const char* operation) {
  Control::Exception::throwError(std::string(operation) + ": empty structure");
}

}  // namespace Data::Foldable::detail

}  // namespace tarnik
