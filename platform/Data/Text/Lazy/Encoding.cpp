#include <Data/Text/Lazy/Encoding.hpp>

#include <cstring>
#include <string>

#include <Data/Primitive/ByteArray.hpp>
#include <Data/Utf8.hpp>

namespace tarnik {

namespace Data::Text::Lazy::Encoding {

namespace {

namespace BA = Data::Primitive::ByteArray;
namespace LB = Data::ByteString::Lazy;
using Data::Text::Int;

constexpr const char* kDecode = "Data.Text.Lazy.Encoding.decodeUtf8";

// Decodes `bytes`, whose first byte is at `offset` of the whole string, after
// `pending`: the start of a character that the previous chunk cut off.
Data::Text::Lazy::Text decode(LB::LazyByteString bytes, std::string pending, Int offset) {
  return Data::Text::Lazy::Text::delay([bytes = std::move(bytes), pending = std::move(pending), offset] {
    const LB::Chunk* c = bytes.first();
    if (!c) {
      if (!pending.empty()) throw UnicodeException(kDecode, offset - Int(pending.size()));
      return Data::Text::Lazy::Text();
    }
    // The pending bytes and this chunk, in one new array.
    Int size = Int(pending.size()) + c->head.size();
    BA::MutableByteArray array = BA::newByteArray(size);
    std::memcpy(array.data(), pending.data(), pending.size());
    std::memcpy(array.data() + pending.size(), c->head.data(), static_cast<std::size_t>(c->head.size()));
    Int start = offset - Int(pending.size());
    bool cutOff;
    Int valid = Data::Utf8::wellFormedPrefix(array.data(), size, cutOff);
    if (valid < size && !cutOff) throw UnicodeException(kDecode, start + valid);
    std::string rest(reinterpret_cast<const char*>(array.data()) + valid, static_cast<std::size_t>(size - valid));
    Data::Text::Text chunk(BA::unsafeFreezeByteArray(std::move(array)), 0, valid);
    return Data::Text::Lazy::chunk(chunk, decode(c->tail, std::move(rest), offset + c->head.size()));
  });
}

}  // namespace

LB::LazyByteString encodeUtf8(const Data::Text::Lazy::Text& t) {
  return LB::LazyByteString::delay([t] {
    if (t.isEmpty()) return LB::empty();
    return LB::chunk(Data::Text::Encoding::encodeUtf8(t.firstChunk()), encodeUtf8(t.rest()));
  });
}

Data::Text::Lazy::Text decodeUtf8(const LB::LazyByteString& bytes) { return decode(bytes, std::string(), 0); }

}  // namespace Data::Text::Lazy::Encoding

}  // namespace tarnik
