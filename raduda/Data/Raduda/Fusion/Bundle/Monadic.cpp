/*
 * Counts the elements of inclusive integer and character ranges.
 */
#include <Data/Raduda/Fusion/Bundle/Monadic.hpp>

#include <Data/Raduda/Internal/Check.hpp>

namespace tarnik {

namespace Data::Raduda::Fusion::Bundle::Monadic::detail {

void raiseTooLarge(Int line) {
  Internal::Check::checkError("./Data/Raduda/Fusion/Bundle/Monadic", line, Internal::Check::Checks::Bounds, "enumFromTo",
                              "raduda too large");
}

Int enumFromToIntLength(Int x, Int y) {
  if (x > y) return 0;
  // Wrapping keeps overflow defined: the smallest to the largest Int gives -1 + 1 = 0, which the
  // test below catches.
  Int n = Data::Int::wrappingAdd(Data::Int::wrappingSub(y, x), Int{1});
  if (!(n > 0)) raiseTooLarge(863);
  return n;
}

Int enumFromToCharLength(char32_t x, char32_t y) {
  // Widened first because char32_t is unsigned: 'c' to 'a' gives -1, hence 0.
  Int r = static_cast<Int>(y) - static_cast<Int>(x) + 1;
  return r >= 0 ? r : 0;
}

}  // namespace Data::Raduda::Fusion::Bundle::Monadic::detail

}  // namespace tarnik
