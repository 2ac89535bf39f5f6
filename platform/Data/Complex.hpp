#pragma once
// Complex numbers in rectangular form: a real and an imaginary part of one
// type.

#include <compare>

namespace tarnik {

namespace Data::Complex {

template <class A>
struct Complex {
  A realPart;
  A imagPart;
  friend bool operator==(const Complex&, const Complex&) = default;
};

}  // namespace Data::Complex

}  // namespace tarnik
