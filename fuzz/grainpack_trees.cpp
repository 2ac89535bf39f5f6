// Binary reads of rose trees, from small seeds so that inputs stay short
// and runs are many; grainpack_deep starts from deeply nested ones.
#include <Data/Tree.hpp>
#include <Grainpack.hpp>

using namespace tarnik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::readAgree<Data::Tree::Tree<Data::Word::Word8>>(fuzz::bytes(data, size));
  return 0;
}
