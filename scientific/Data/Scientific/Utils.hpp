#pragma once
// Powers of ten and digit rounding shared by the decimal numbers: the module
// Utils, kept in its library's folder so that so short a name does not sit at
// the top of a user's include path.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <Data/Int.hpp>
#include <Data/Integer.hpp>

namespace tarnik {

namespace Utils {

using Data::Int::Int;
using Data::Integer::Integer;

// The number of cached powers of ten, also the exponent threshold of the
// guards of the conversions.
inline constexpr Int maxExpt = 324;

// 10^0 to 10^323, built on first demand and shared.
const std::array<Integer, 324>& expts10();

// 10^e as an Integer for e >= 0 (from the table below 324, otherwise entry
// 323 times 10^(e - 323)). A negative e raises an error.
Integer magnitudeInteger(Int e);

namespace detail {
// The unsigned type of T's width: the standard's knows the 128-bit types only
// outside its strict mode.
template <class T>
struct Unsigned {
  using type = std::make_unsigned_t<T>;
};
template <>
struct Unsigned<Data::Integer::Int128> {
  using type = Data::Integer::Word128;
};
template <>
struct Unsigned<Data::Integer::Word128> {
  using type = Data::Integer::Word128;
};
template <class T>
using UnsignedOf = typename Unsigned<T>::type;
}  // namespace detail

// 10^e for e >= 0 in T: an Integer, or a machine integer, where the power
// wraps as T's multiplication does.
template <class T>
T magnitude(Int e) {
  if constexpr (std::is_same_v<T, Integer>) {
    return magnitudeInteger(e);
  } else {
    static_assert(Data::Int::MachineInteger<T> || Data::Integer::WideFixedInt<T>);
    if (e < 0) magnitudeInteger(e);  // raises
    using U = detail::UnsignedOf<T>;
    U result = 1, base = 10;
    for (auto k = static_cast<std::uint64_t>(e); k != 0; k >>= 1) {
      if (k & 1) result = static_cast<U>(result * base);
      base = static_cast<U>(base * base);
    }
    return static_cast<T>(result);
  }
}

// Rounds a digit list (most significant first) to d digits, exact halves to
// the even digit: the carry (0 or 1) and the digits; with carry 1 the list
// has d + 1 digits, the first of them 1.
std::pair<Int, std::vector<Int>> roundTo(Int d, const std::vector<Int>& digits);

// The rounding of `roundTo` over `zeros` zero digits followed by the digit
// characters s ('0' to '9'), without building the zeros of the input: the
// rounded digits go into out as characters, and the carry is returned.
Int roundDigitsTo(Int d, Int zeros, std::string_view s, std::string& out);

// The character of a digit: code 48 + i, unchecked.
inline char i2d(Int i) noexcept { return static_cast<char>(48 + i); }

}  // namespace Utils

}  // namespace tarnik
