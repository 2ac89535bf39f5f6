#pragma once
// The empty type: a type with no value at all.

#include <exception>

namespace tarnik {

namespace Data::Void {

// No value of it can be made, so a function that takes one is never called.
struct Void {
  Void() = delete;
  bool operator==(const Void&) const noexcept = default;
};

// The function from the empty type to any type: there is no argument to
// apply it to.
template <class T>
[[noreturn]] T absurd(const Void&) {
  std::terminate();
}

}  // namespace Data::Void

}  // namespace tarnik
