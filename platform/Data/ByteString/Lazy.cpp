#include <Data/ByteString/Lazy.hpp>

#include <algorithm>
#include <cstring>

#include <Control/Exception.hpp>

namespace Data::ByteString::Lazy {

LazyByteString::LazyByteString()
    : cell_(Data::Lazy::once([] { return Cell(std::optional<Chunk>()); })) {}

LazyByteString chunk(ByteString head, LazyByteString tail) {
  if (head.size() == 0) return tail;
  return LazyByteString(LazyByteString::Cell(std::optional<Chunk>(Chunk{std::move(head), std::move(tail)})));
}

LazyByteString fromStrict(ByteString s) { return chunk(std::move(s), LazyByteString()); }

LazyByteString fromChunks(std::vector<ByteString> chunks) {
  LazyByteString s;
  for (auto i = chunks.size(); i-- > 0;) s = chunk(std::move(chunks[i]), std::move(s));
  return s;
}

std::vector<ByteString> toChunks(const LazyByteString& s) {
  std::vector<ByteString> out;
  for (const Chunk* c = s.first(); c; c = c->tail.first()) out.push_back(c->head);
  return out;
}

ByteString toStrict(const LazyByteString& s) { return Data::ByteString::concat(toChunks(s)); }

std::vector<Word8> unpack(const LazyByteString& s) {
  std::vector<Word8> out;
  for (const Chunk* c = s.first(); c; c = c->tail.first()) out.insert(out.end(), c->head.begin(), c->head.end());
  return out;
}

bool null(const LazyByteString& s) { return s.first() == nullptr; }

Int length(const LazyByteString& s) {
  Int n = 0;
  for (const Chunk* c = s.first(); c; c = c->tail.first()) n += c->head.size();
  return n;
}

LazyByteString append(const LazyByteString& a, const LazyByteString& b) {
  return LazyByteString::delay([a, b]() -> LazyByteString {
    const Chunk* c = a.first();
    if (!c) return b;
    return chunk(c->head, append(c->tail, b));
  });
}

namespace {

// Walks the bytes of two sequences side by side, a run at a time.
std::strong_ordering compareBytes(const LazyByteString& a, const LazyByteString& b) {
  const Chunk* ca = a.first();
  const Chunk* cb = b.first();
  Int ia = 0, ib = 0;  // positions inside the current chunks
  while (ca && cb) {
    Int n = std::min(ca->head.size() - ia, cb->head.size() - ib);
    int c = std::memcmp(ca->head.data() + ia, cb->head.data() + ib, static_cast<std::size_t>(n));
    if (c != 0) return c < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
    ia += n;
    ib += n;
    if (ia == ca->head.size()) ca = ca->tail.first(), ia = 0;
    if (ib == cb->head.size()) cb = cb->tail.first(), ib = 0;
  }
  if (!ca && !cb) return std::strong_ordering::equal;
  return ca ? std::strong_ordering::greater : std::strong_ordering::less;
}

}  // namespace

bool operator==(const LazyByteString& a, const LazyByteString& b) { return compareBytes(a, b) == 0; }

std::strong_ordering operator<=>(const LazyByteString& a, const LazyByteString& b) { return compareBytes(a, b); }

}  // namespace Data::ByteString::Lazy
