// `read` of numbers: integers of fixed width, of any size and naturals,
// doubles and floats.
#include <cstdint>
#include <cstring>

#include <Check.hpp>
#include <Reads.hpp>

#include <Data/Integer.hpp>
#include <Numeric/Natural.hpp>

using namespace tarnik;

namespace {
template <class F>
bool sameBits(const F& a, const F& b) {
  // Two NaNs match whatever their sign or payload; other pairs are compared byte by byte, so -0.0
  // read back as 0.0 fails although == holds for the two.
  return (a != a && b != b) || std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view s = fuzz::text(data, size);
  fuzz::readRoundTrip<Data::Int::Int>(s);
  fuzz::readRoundTrip<std::int8_t>(s);
  fuzz::readRoundTrip<std::uint16_t>(s);
  fuzz::readRoundTrip<std::uint64_t>(s);
  fuzz::readRoundTrip<Data::Integer::Integer>(s);
  fuzz::readRoundTrip<Numeric::Natural::Natural>(s);
  // Plain == would turn down a NaN read back as a NaN, hence the comparison passed here and for
  // float.
  fuzz::readRoundTrip<double>(s, sameBits<double>);
  fuzz::readRoundTrip<float>(s, sameBits<float>);
  return 0;
}
