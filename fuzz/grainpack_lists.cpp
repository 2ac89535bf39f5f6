// Binary reads of lists (nested, of optional values and pairs) and of
// sequences of either values.
#include <Data/Sequence.hpp>
#include <Grainpack.hpp>

using namespace tarnik;
using fuzz::ByteString;
using Data::Word::Word16;
using Data::Word::Word8;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteString input = fuzz::bytes(data, size);
  fuzz::readAgree<std::vector<std::optional<std::pair<Word16, ByteString>>>>(input);
  fuzz::readAgree<std::vector<std::optional<std::vector<Word8>>>>(input);
  fuzz::readAgree<Data::Sequence::Seq<Data::Either::Either<Word8, Word16>>>(input);
  return 0;
}
