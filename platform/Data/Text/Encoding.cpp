/*
 * Copies UTF-8 between strict texts and byte strings, and widens Latin-1 bytes to UTF-8. Both
 * decoders fill a new array of exactly the needed size and freeze it into a text at offset 0,
 * whose constructor checks nothing.
 */
#include <Data/Text/Encoding.hpp>

#include <cstring>

#include <Data/Primitive/ByteArray.hpp>
#include <Data/Utf8.hpp>

namespace tarnik {

namespace Data::Text::Encoding {

namespace BA = Data::Primitive::ByteArray;
using Data::Text::Int;

UnicodeException::UnicodeException(const std::string& function, std::int64_t offset)
    : text_(function + ": invalid UTF-8 at byte offset " + std::to_string(offset)), offset_(offset) {}

Data::ByteString::ByteString encodeUtf8(const Data::Text::Text& t) {
  std::string_view bytes = t.bytes();
  return Data::ByteString::create(t.lengthUtf8(), [&](Data::Word::Word8* out) { std::memcpy(out, bytes.data(), bytes.size()); });
}

Data::Text::Text decodeUtf8(const Data::ByteString::ByteString& bytes) {
  bool cutOff;
  Int valid = Data::Utf8::wellFormedPrefix(bytes.data(), bytes.size(), cutOff);
  // The prefix length doubles as the offset of the first ill-formed byte sequence: the bytes 41 FF
  // give 1, not 2, and raise with offset 1.
  if (valid != bytes.size()) throw UnicodeException("Data.Text.Encoding.decodeUtf8", valid);
  if (valid == 0) return Data::Text::Text();
  BA::MutableByteArray array = BA::newByteArray(valid);
  std::memcpy(array.data(), bytes.data(), static_cast<std::size_t>(valid));
  return Data::Text::Text(BA::unsafeFreezeByteArray(std::move(array)), 0, valid);
}

Data::Text::Text decodeLatin1(const Data::ByteString::ByteString& bytes) {
  Int size = 0;
  // The second loop must write exactly this many bytes: 41 E9 counts 1 + 2 = 3.
  for (Data::Word::Word8 b : bytes) size += b < 0x80 ? 1 : 2;
  if (size == 0) return Data::Text::Text();
  BA::MutableByteArray array = BA::newByteArray(size);
  char* out = reinterpret_cast<char*>(array.data());
  for (Data::Word::Word8 b : bytes) out += Data::Utf8::encode(b, out);
  return Data::Text::Text(BA::unsafeFreezeByteArray(std::move(array)), 0, size);
}

}  // namespace Data::Text::Encoding

}  // namespace tarnik
