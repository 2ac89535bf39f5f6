// `read` of characters, strings (as literals and as lists of characters)
// and strict text.
#include <cstdint>
#include <string>
#include <vector>

#include <Check.hpp>
#include <Data/Text.hpp>
#include <Reads.hpp>

using namespace tarnik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view s = fuzz::text(data, size);
  fuzz::readRoundTrip<char32_t>(s);
  fuzz::readRoundTrip<std::string>(s);
  fuzz::readRoundTrip<std::vector<char32_t>>(s);
  fuzz::readRoundTrip<std::vector<std::string>>(s);
  fuzz::readRoundTrip<Data::Text::Text>(s);
  return 0;
}
