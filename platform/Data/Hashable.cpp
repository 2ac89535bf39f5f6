#include <Data/Hashable.hpp>

#include <Text/detail/Utf8.hpp>

namespace Data::Hashable {

Int hashBytes(Int salt, std::span<const std::uint8_t> bytes) noexcept {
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
  for (std::size_t i = 0; i < utf8.size(); ++length) salt = mix(salt, Text::detail::decodeUtf8(utf8, i));
  return mix(salt, length);
}

}  // namespace detail

}  // namespace Data::Hashable
