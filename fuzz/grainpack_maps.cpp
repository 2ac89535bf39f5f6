// Binary reads of ordered maps and sets.
#include <Data/Map.hpp>
#include <Data/Set.hpp>
#include <Grainpack.hpp>

using namespace tarnik;
using Data::Word::Word16;
using Data::Word::Word8;

// Both reads get the same whole input, so one run tries its bytes as a map and again as a set.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ByteString input = fuzz::bytes(data, size);
  fuzz::readAgree<Data::Map::Map<Word8, std::vector<Data::Int::Int64>>>(input);
  fuzz::readAgree<Data::Set::Set<Word16>>(input);
  return 0;
}
