#include <Data/Text/Encoding.hpp>

#include <cstring>

#include <Data/Primitive/ByteArray.hpp>

namespace tarnik {

namespace Data::Text::Encoding {

namespace BA = Data::Primitive::ByteArray;
using Data::Text::Int;

UnicodeException::UnicodeException(const std::string& function, std::int64_t offset)
    : text_(function + ": invalid UTF-8 at byte offset " + std::to_string(offset)), offset_(offset) {}

namespace detail {

namespace {
// The length of the well-formed sequence at p, or 0 when it is ill-formed or
// cut off by the end (which sets `cutOff`).
int sequenceAt(const unsigned char* p, const unsigned char* end, bool& cutOff) noexcept {
  unsigned char b = p[0];
  if (b < 0x80) return 1;
  int n;
  unsigned char lo = 0x80, hi = 0xbf;
  if (b >= 0xc2 && b <= 0xdf) {
    n = 2;
  } else if (b >= 0xe0 && b <= 0xef) {
    n = 3;
    if (b == 0xe0) lo = 0xa0;
    if (b == 0xed) hi = 0x9f;
  } else if (b >= 0xf0 && b <= 0xf4) {
    n = 4;
    if (b == 0xf0) lo = 0x90;
    if (b == 0xf4) hi = 0x8f;
  } else {
    return 0;
  }
  for (int k = 1; k < n; ++k) {
    if (p + k == end) {
      cutOff = true;
      return 0;
    }
    unsigned char c = p[k];
    if (k == 1 ? (c < lo || c > hi) : (c & 0xc0) != 0x80) return 0;
  }
  return n;
}
}  // namespace

std::int64_t wellFormedPrefix(const unsigned char* p, std::int64_t n, bool& cutOff) noexcept {
  cutOff = false;
  const unsigned char* begin = p;
  const unsigned char* end = p + n;
  while (p < end) {
    // Eight ASCII bytes at a time.
    while (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      if (word & 0x8080808080808080ull) break;
      p += 8;
    }
    if (p == end) break;
    int length = sequenceAt(p, end, cutOff);
    if (length == 0) break;
    p += length;
  }
  return p - begin;
}

}  // namespace detail

Data::ByteString::ByteString encodeUtf8(const Data::Text::Text& t) {
  std::string_view bytes = t.bytes();
  return Data::ByteString::create(t.lengthUtf8(), [&](Data::Word::Word8* out) { std::memcpy(out, bytes.data(), bytes.size()); });
}

Data::Text::Text decodeUtf8(const Data::ByteString::ByteString& bytes) {
  bool cutOff;
  Int valid = detail::wellFormedPrefix(bytes.data(), bytes.size(), cutOff);
  if (valid != bytes.size()) throw UnicodeException("Data.Text.Encoding.decodeUtf8", valid);
  if (valid == 0) return Data::Text::Text();
  BA::MutableByteArray array = BA::newByteArray(valid);
  std::memcpy(array.data(), bytes.data(), static_cast<std::size_t>(valid));
  return Data::Text::Text(BA::unsafeFreezeByteArray(std::move(array)), 0, valid);
}

Data::Text::Text decodeLatin1(const Data::ByteString::ByteString& bytes) {
  Int size = 0;
  for (Data::Word::Word8 b : bytes) size += b < 0x80 ? 1 : 2;
  if (size == 0) return Data::Text::Text();
  BA::MutableByteArray array = BA::newByteArray(size);
  char* out = reinterpret_cast<char*>(array.data());
  for (Data::Word::Word8 b : bytes) out += Data::Text::detail::encodeUtf8(b, out);
  return Data::Text::Text(BA::unsafeFreezeByteArray(std::move(array)), 0, size);
}

}  // namespace Data::Text::Encoding

}  // namespace tarnik
