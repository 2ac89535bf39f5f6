/*
 * Builds the messages for the two ways a requested slot count is rejected, naming the calling
 * operation and the count, and raises them through throwError.
 */
#include <Data/Primitive/Array.hpp>

#include <string>

#include <Control/Exception.hpp>

namespace tarnik {

namespace Data::Primitive::Array::detail {

void throwNegativeSize(const char* function, Int n) {
  Control::Exception::throwError(std::string(function) + ": negative size: " + std::to_string(n));
}

void throwSizeTooLarge(const char* function, Int n) {
  Control::Exception::throwError(std::string(function) + ": size too large: " + std::to_string(n));
}

}  // namespace Data::Primitive::Array::detail

}  // namespace tarnik
