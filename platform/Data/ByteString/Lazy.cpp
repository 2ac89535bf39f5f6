/*
 * Represents a byte string as a chain of strict chunks whose cells are computed as a consumer
 * reaches them. Consumers walk the chain with first() and then tail.first(), and each of these
 * calls may run delayed work, which for a file means reading and possibly raising. Chains are
 * built through chunk(), which keeps empty chunks out, and the emptiness test and the comparison
 * depend on that. The delayed cells of one file share a descriptor and its read position, so they
 * must run in chain order.
 */
#include <Data/ByteString/Lazy.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <ostream>

#include <Control/Exception.hpp>

namespace tarnik {

namespace Data::ByteString::Lazy {

LazyByteString::LazyByteString()
    : cell_(Data::Lazy::once([] { return Cell(std::optional<Chunk>()); })) {}

// An empty head yields the tail itself, so a non-null first() means at least one byte.
LazyByteString chunk(ByteString head, LazyByteString tail) {
  if (head.size() == 0) return tail;
  return LazyByteString(LazyByteString::Cell(std::optional<Chunk>(Chunk{std::move(head), std::move(tail)})));
}

LazyByteString fromStrict(ByteString s) { return chunk(std::move(s), LazyByteString()); }

LazyByteString fromChunks(std::vector<ByteString> chunks) {
  LazyByteString s;
  // Goes from the back because a cell needs its finished tail. The index is tested before it is
  // decremented, so an empty vector gives the empty string.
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

std::string toStdString(const LazyByteString& s) {
  std::string out;
  for (const Chunk* c = s.first(); c; c = c->tail.first()) out += Data::ByteString::view(c->head);
  return out;
}

LazyByteString fromStdString(std::string_view s) { return fromStrict(Data::ByteString::fromStdString(s)); }

std::ostream& operator<<(std::ostream& os, const LazyByteString& s) {
  return Data::ByteString::writePieces(os, &s, [](const void* source, bool (*put)(void*, std::string_view), void* sink) {
    // Stops as soon as the sink refuses a piece, leaving later chunks uncomputed.
    for (const Chunk* c = static_cast<const LazyByteString*>(source)->first(); c; c = c->tail.first())
      if (!put(sink, Data::ByteString::view(c->head))) return;
  });
}

bool null(const LazyByteString& s) { return s.first() == nullptr; }

Int length(const LazyByteString& s) {
  Int n = 0;
  for (const Chunk* c = s.first(); c; c = c->tail.first()) n += c->head.size();
  return n;
}

LazyByteString append(const LazyByteString& a, const LazyByteString& b) {
  // Forcing a cell takes one chunk of a and delays the rest, so b is not looked at until a runs
  // out, and its own cells are then reused.
  return LazyByteString::delay([a, b]() -> LazyByteString {
    const Chunk* c = a.first();
    if (!c) return b;
    return chunk(c->head, append(c->tail, b));
  });
}

namespace {

constexpr Int readChunkSize = 32704;

// An open descriptor, closed with its last holder.
struct Descriptor {
  Descriptor(int f, std::string p) : fd(f), path(std::move(p)) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  void close() {
    if (fd >= 0) ::close(fd);
    // Keeps the destructor from closing the number again, which might by then belong to another
    // open file.
    fd = -1;
  }
  int fd;
  std::string path;
};

// The next chunk of the file, or the empty string at its end.
ByteString readChunk(Descriptor& d) {
  // After a partly filled last chunk the descriptor is already closed, and the next cell ends the
  // chain here.
  if (d.fd < 0) return ByteString();
  auto block = Foreign::ForeignPtr::mallocPlainForeignPtrBytes(readChunkSize);
  Int n = 0;
  // read may return fewer bytes than asked, so the block is filled until it is full or the file
  // ends.
  while (n < readChunkSize) {
    ssize_t r = ::read(d.fd, block.address() + n, static_cast<std::size_t>(readChunkSize - n));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) Control::Exception::throwErrno("readFile", d.path);
    if (r == 0) {
      d.close();
      break;
    }
    n += r;
  }
  // With 16351 bytes the doubled size is 32702 and the chunk is copied; with 16352 it keeps the
  // large block.
  ByteString c(std::move(block), n);
  // A short last chunk gets storage of its own size.
  return 2 * n < readChunkSize ? Data::ByteString::copy(c) : c;
}

// Reads nothing until forced. A cell must read only once, since a second read would continue from
// a later file position.
LazyByteString readRest(std::shared_ptr<Descriptor> d) {
  return LazyByteString::delay([d]() -> LazyByteString {
    ByteString c = readChunk(*d);
    if (c.size() == 0) return LazyByteString();
    return chunk(std::move(c), readRest(d));
  });
}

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

// Opening happens at once, so a missing file raises here, while read errors surface when the
// consumer reaches the chunk.
LazyByteString readFile(const std::string& path) {
  int fd;
  do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) Control::Exception::throwErrno("readFile", path);
  return readRest(std::make_shared<Descriptor>(fd, path));
}

// The file is truncated before the first chunk is computed, so s must not still be reading lazily
// from the same path.
void writeFile(const std::string& path, const LazyByteString& s) {
  int fd;
  do fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) Control::Exception::throwErrno("writeFile", path);
  Descriptor d(fd, path);
  for (const Chunk* c = s.first(); c; c = c->tail.first()) {
    const Word8* p = c->head.data();
    Int left = c->head.size();
    while (left > 0) {
      ssize_t w = ::write(d.fd, p, static_cast<std::size_t>(left));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) Control::Exception::throwErrno("writeFile", path);
      p += w;
      left -= w;
    }
  }
  // Closed by hand because the destructor ignores errors from close. Taking the number out of d
  // first prevents a second close if this raises.
  int fdToClose = std::exchange(d.fd, -1);
  if (::close(fdToClose) != 0 && errno != EINTR) Control::Exception::throwErrno("writeFile", path);
}

bool operator==(const LazyByteString& a, const LazyByteString& b) { return compareBytes(a, b) == 0; }

std::strong_ordering operator<=>(const LazyByteString& a, const LazyByteString& b) { return compareBytes(a, b); }

}  // namespace Data::ByteString::Lazy

void Text::Show::Show<Data::ByteString::Lazy::LazyByteString>::showsPrec(
    Data::Int::Int, const Data::ByteString::Lazy::LazyByteString& s, std::string& out) {
  // The whole string is computed and unpacked before any text is added.
  Show<char32_t>::showList(Data::ByteString::Lazy::unpack(s), out);
}

Data::Int::Int Data::Hashable::Hashable<Data::ByteString::Lazy::LazyByteString>::hashWithSalt(
    Data::Int::Int salt, const Data::ByteString::Lazy::LazyByteString& s) {
  // Each chunk's result salts the next. Equality ignores chunk boundaries, so hashBytes must give
  // the same result for bytes fed in pieces as in one go.
  for (const Data::ByteString::Lazy::Chunk* c = s.first(); c; c = c->tail.first())
    salt = hashBytes(salt, std::span<const std::uint8_t>(c->head.data(), static_cast<std::size_t>(c->head.size())));
  return salt;
}

}  // namespace tarnik
