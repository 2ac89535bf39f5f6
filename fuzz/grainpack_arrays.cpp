// Binary reads of unboxed and boxed arrays, whose bounds come from the input.
// A boxed array's positions without an element raise when used, so it is
// checked against the unboxed read of the same bytes, which holds zero there.
#include <Control/Exception.hpp>
#include <Data/Array.hpp>
#include <Data/Array/Unboxed.hpp>
#include <Grainpack.hpp>

using namespace tarnik;
using Data::Int::Int;
using Data::Int::Int8;
using Data::Word::Word8;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ByteString input = fuzz::bytes(data, size);
  fuzz::readAgree<Data::Array::Unboxed::UArray<std::pair<Int8, Int8>, Data::Word::Word16>>(input);
  fuzz::readAgree<Data::Array::Unboxed::UArray<Int, Word8>>(input);

  using Boxed = Data::Array::Array<Int, Word8>;
  std::optional<Data::Either::Either<std::string, Boxed>> read;
  fuzz::checkMemory("boxed", fuzz::peakHeap([&] { read.emplace(fuzz::S::decode<Boxed>(input)); }), size);
  auto unboxed = fuzz::S::decode<Data::Array::Unboxed::UArray<Int, Word8>>(input);
  FUZZ_CHECK(read->isLeft() == unboxed.isLeft());
  if (read->isLeft()) {
    FUZZ_CHECK(read->left() == unboxed.left());
    return 0;
  }
  const Boxed& b = read->right();
  const auto& u = unboxed.right();
  FUZZ_CHECK(b.bounds() == u.bounds() && b.numElements() == u.numElements());
  for (Int k = 0; k < b.numElements(); ++k) {
    try {
      FUZZ_CHECK(b.slot(k).force() == u.at(k));
    } catch (const Control::Exception::ErrorCall&) {
      FUZZ_CHECK(u.at(k) == 0);
    }
  }
  return 0;
}
