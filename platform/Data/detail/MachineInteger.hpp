#pragma once
// The fixed-width integer types that the interfaces treat as numbers: the
// integral types other than `bool` and the character types.

#include <concepts>

namespace tarnik {

namespace Data::detail {

template <class T>
concept MachineInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, wchar_t> &&
    !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

}  // namespace Data::detail

}  // namespace tarnik
