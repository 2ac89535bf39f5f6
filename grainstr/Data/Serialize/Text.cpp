/*
 * Each put encodes to UTF-8 and hands over to the byte-string serializer; each get maps a decode
 * over that serializer's reader.
 */
#include <Data/Serialize/Text.hpp>

#include <vector>

#include <Data/Text/Encoding.hpp>

namespace tarnik {

namespace Data::Serialize {

namespace E = Data::Text::Encoding;
namespace LT = Data::Text::Lazy;

P::Put Serialize<Data::Text::Text>::put(const Data::Text::Text& t) {
  return Serialize<ByteString>::put(E::encodeUtf8(t));
}

G::Get<Data::Text::Text> Serialize<Data::Text::Text>::get() {
  // Built once, on the first call; later calls copy the same reader.
  static const G::Get<Data::Text::Text> g =
      G::fmap([](const ByteString& b) { return E::decodeUtf8(b); }, Serialize<ByteString>::get());
  return g;
}

P::Put Serialize<LT::Text>::put(const LT::Text& t) {
  std::vector<ByteString> chunks;
  for (const Data::Text::Text& c : LT::toChunks(t)) chunks.push_back(E::encodeUtf8(c));
  return Serialize<LazyByteString>::put(Data::ByteString::Lazy::fromChunks(std::move(chunks)));
}

G::Get<LT::Text> Serialize<LT::Text>::get() {
  static const G::Get<LT::Text> g = G::fmap(
      [](const LazyByteString& b) {
        // Joining the chunks first lets a character whose bytes straddle two chunks decode whole.
        // The capture is by value because decoding runs after this callback has returned.
        return LT::Text::delay([b] { return LT::fromStrict(E::decodeUtf8(Data::ByteString::Lazy::toStrict(b))); });
      },
      Serialize<LazyByteString>::get());
  return g;
}

}  // namespace Data::Serialize

}  // namespace tarnik
