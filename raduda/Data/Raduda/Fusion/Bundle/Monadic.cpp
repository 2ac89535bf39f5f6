#include <Data/Raduda/Fusion/Bundle/Monadic.hpp>

#include <Data/Raduda/Internal/Check.hpp>

namespace Data::Raduda::Fusion::Bundle::Monadic::detail {

void raiseTooLarge(Int line) {
  Internal::Check::checkError("./Data/Raduda/Fusion/Bundle/Monadic", line, Internal::Check::Checks::Bounds, "enumFromTo",
                              "raduda too large");
}

Int enumFromToIntLength(Int x, Int y) {
  if (x > y) return 0;
  Int n = Data::Int::wrappingAdd(Data::Int::wrappingSub(y, x), Int{1});
  if (!(n > 0)) raiseTooLarge(863);
  return n;
}

Int enumFromToCharLength(char32_t x, char32_t y) {
  Int r = static_cast<Int>(y) - static_cast<Int>(x) + 1;
  return r >= 0 ? r : 0;
}

Int enumFromToDoubleLength(double x, double lim) {
  // A start or bound that is not a number gives no element at all.
  if (std::isnan(x) || std::isnan(lim)) return 0;
  if (x > lim) return 0;
  // Past 2^63 (an infinite bound included) the count cannot be a 64-bit
  // integer, and the stream may not end: the range is too large.
  double d = lim - x;
  if (!(d < 9223372036854775808.0)) raiseTooLarge(1016);
  Int t = static_cast<Int>(std::trunc(d)) + 2;
  if (!(t > 0)) raiseTooLarge(1016);
  return t;
}

}  // namespace Data::Raduda::Fusion::Bundle::Monadic::detail
