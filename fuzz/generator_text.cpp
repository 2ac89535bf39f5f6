// The text form of the generators, 64- and 32-bit: what reads has an odd
// gamma and shows as a text that reads back as the same generator.
#include <cstdint>

#include <Check.hpp>
#include <Reads.hpp>
#include <System/Random/Forkrand.hpp>
#include <System/Random/Forkrand32.hpp>

using namespace tarnik;

namespace {
template <class G>
void check(std::string_view s) {
  fuzz::readRoundTrip<G>(s);
  for (const auto& parse : Text::Read::reads<G>(s)) FUZZ_CHECK(parse.first.gamma % 2 == 1);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view s = fuzz::text(data, size);
  check<System::Random::Forkrand::ForkrandGen>(s);
  check<System::Random::Forkrand32::ForkrandGen>(s);
  return 0;
}
