#include <Data/Num.hpp>

namespace Data::Num::detail {

std::uint64_t wrapIntegral(double x) noexcept {
  if (!std::isfinite(x)) return 0;
  if (std::fabs(x) < 0x1p63) return static_cast<std::uint64_t>(static_cast<Int>(x));
  // |x| = m * 2^shift with m a 53-bit integer and shift >= 11: the low 64
  // bits are those of m shifted, or none once the shift reaches 64.
  int e = 0;
  double f = std::frexp(std::fabs(x), &e);
  auto m = static_cast<std::uint64_t>(std::ldexp(f, 53));
  int shift = e - 53;
  std::uint64_t low = shift >= 64 ? 0 : m << shift;
  return x < 0 ? std::uint64_t{0} - low : low;
}

}  // namespace Data::Num::detail
