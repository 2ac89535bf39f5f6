/*
 * Folds bytes, code points or big-integer words into a running 64-bit salt, multiplying before
 * each XOR so that order matters.
 */
#include <Data/Hashable.hpp>

#include <Data/Integer.hpp>
#include <Data/Utf8.hpp>

namespace tarnik {

namespace Data::Hashable {

Int hashBytes(Int salt, std::span<const std::uint8_t> bytes) noexcept {
  // Unsigned, because the multiplication is meant to wrap and signed overflow would be undefined.
  auto h = static_cast<std::uint64_t>(salt);
  for (std::uint8_t b : bytes) h = (h * fnvPrime) ^ b;
  return static_cast<Int>(h);
}

Int hashBytes(Int salt, std::string_view bytes) noexcept {
  return hashBytes(salt, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

namespace detail {

Int hashStringWithSalt(Int salt, std::string_view utf8) noexcept {
  Int length = 0;
  // Only decodeLenient moves i forward; length counts code points, so a two-byte character adds 1.
  for (std::size_t i = 0; i < utf8.size(); ++length) salt = mix(salt, Data::Utf8::decodeLenient(utf8, i));
  return mix(salt, length);
}

}  // namespace detail

Int hashIntegerWithSalt(Int salt, const Data::Integer::Integer& n) noexcept {
  // Zero leaves here too, so the sign test below meets only nonzero values.
  if (auto small = Data::Integer::toIntegralSized<Int>(n)) return detail::mix(salt, *small);
  mpz_srcptr z = n.mpz();
  static_assert(sizeof(mp_limb_t) == 8, "the hash reads the magnitude as 64-bit words");
  std::size_t words = mpz_size(z);
  // Limbs carry no sign: 2^64 and -2^64 both feed words 0 and 1, 16 bytes.
  Int g = hashBytes(salt, std::span(reinterpret_cast<const std::uint8_t*>(mpz_limbs_read(z)), 8 * words));
  Int h = detail::mix(g, static_cast<Int>(words));
  return mpz_sgn(z) > 0 ? h : static_cast<Int>(std::uint64_t{0} - static_cast<std::uint64_t>(h));
}

Int hashInteger(const Data::Integer::Integer& n) noexcept {
  // Falling through would mix a small value into defaultSalt, and 5 would no longer hash to 5.
  if (auto small = Data::Integer::toIntegralSized<Int>(n)) return *small;
  return hashIntegerWithSalt(defaultSalt, n);
}

}  // namespace Data::Hashable

}  // namespace tarnik
