// Binary reads of text and byte strings. Text whose bytes are not UTF-8
// reads, and raises the decoder's error where it is used.
#include <Data/Serialize/Text.hpp>
#include <Data/Text/Encoding.hpp>
#include <Grainpack.hpp>

using namespace tarnik;
using fuzz::ByteString;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteString input = fuzz::bytes(data, size);
  fuzz::readAgree<ByteString>(input);
  fuzz::readAgree<Data::ByteString::Short::ShortByteString>(input);
  fuzz::readAgree<Data::ByteString::Lazy::LazyByteString>(input);
  auto lazy = fuzz::G::runGet(fuzz::S::get<Data::Text::Lazy::Text>(), input);
  if (lazy.isRight()) {
    try {
      Data::Text::Lazy::Text t = lazy.right();
      fuzz::readAgree<Data::Text::Lazy::Text>(input);
      FUZZ_CHECK(fuzz::S::decode<Data::Text::Text>(fuzz::S::encode(t)).isRight());
    } catch (const Data::Text::Encoding::UnicodeException&) {
    }
  }
  return 0;
}
