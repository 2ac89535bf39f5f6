// Binary reads of rose trees from seeds nested thousands of levels deep, and
// their mutations: each level must cost memory in proportion to its bytes.
#include <Data/Tree.hpp>
#include <Grainpack.hpp>

using namespace tarnik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::readAgree<Data::Tree::Tree<Data::Word::Word8>>(fuzz::bytes(data, size));
  return 0;
}
