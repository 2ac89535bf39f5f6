#pragma once
// The unit value: a type with exactly one value, usable as an element.

#include <compare>

namespace tarnik {

namespace Data::Unit {

struct Unit {
  constexpr bool operator==(const Unit&) const noexcept = default;
  constexpr auto operator<=>(const Unit&) const noexcept = default;
};

inline constexpr Unit unit{};

}  // namespace Data::Unit

}  // namespace tarnik
