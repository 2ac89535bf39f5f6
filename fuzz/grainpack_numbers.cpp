// Binary reads of integers of every kind, characters and floats.
#include <Grainpack.hpp>

using namespace tarnik;
using fuzz::ByteString;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteString input = fuzz::bytes(data, size);
  fuzz::readAgree<Data::Integer::Integer>(input);
  fuzz::readAgree<Numeric::Natural::Natural>(input);
  fuzz::readAgree<std::tuple<char32_t, bool, Data::Ord::Ordering, Data::Int::Int16, Data::Word::Word32>>(input);
  fuzz::readAgree<std::pair<double, float>>(input);
  return 0;
}
