#include <Data/Num.hpp>

#include <charconv>
#include <cstring>
#include <string>
#include <system_error>

namespace tarnik {

namespace Data::Num::detail {

namespace {

// Correctly rounded through the hexadecimal digits of n.
template <class F>
F integerToFloating(const Integer& n) {
  mpz_srcptr z = n.mpz();
  if (mpz_fits_slong_p(z)) return static_cast<F>(mpz_get_si(z));
  std::string hex(mpz_sizeinbase(z, 16) + 2, '\0');
  mpz_get_str(hex.data(), 16, z);
  hex.resize(std::strlen(hex.c_str()));
  bool negative = hex.front() == '-';
  F value{};
  auto r = std::from_chars(hex.data() + negative, hex.data() + hex.size(), value, std::chars_format::hex);
  if (r.ec == std::errc::result_out_of_range) value = std::numeric_limits<F>::infinity();
  return negative ? -value : value;
}

}  // namespace

double integerToDouble(const Integer& n) { return integerToFloating<double>(n); }
float integerToFloat(const Integer& n) { return integerToFloating<float>(n); }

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

Integer integralToInteger(double x) {
  Integer n;
  if (std::isfinite(x)) mpz_set_d(n.mpz(), x);
  return n;
}

}  // namespace Data::Num::detail

}  // namespace tarnik
