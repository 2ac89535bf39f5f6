#pragma once
// Lazy byte strings: a sequence of strict chunks, each produced on first
// demand and then kept. No chunk is empty. A sequence may be endless; the
// operations that need all of it (`length`, `toStrict`, `toChunks`,
// comparisons) walk until it ends.
//
// A handle keeps every chunk after it alive: a consumer walking a long
// sequence advances its own handle (`s = c->tail`) so that the chunks behind
// it can go.

#include <compare>
#include <iosfwd>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <Data/ByteString.hpp>
#include <Data/Lazy.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::ByteString::Lazy {

using Data::ByteString::ByteString;
using Data::Int::Int;
using Data::Word::Word8;

struct Chunk;

class LazyByteString {
 public:
  using Cell = Data::Lazy::Lazy<std::optional<Chunk>>;

  LazyByteString();  // the empty sequence
  explicit LazyByteString(Cell cell) noexcept;

  // The sequence that f() gives, computed on first demand.
  template <class F>
    requires std::is_invocable_r_v<LazyByteString, F&>
  static LazyByteString delay(F f);

  // The first chunk and the rest, or null at the end: produces the first
  // chunk on demand and raises what producing it raised.
  const Chunk* first() const;

  const Cell& cell() const noexcept { return cell_; }

  // Writes the bytes chunk by chunk, as they are produced, with no copy; the
  // stream's width, fill and adjustment apply to all of them, as to
  // `os << toStdString(s)` (a width makes it count the bytes first). A chunk
  // that raises when produced raises here, after the bytes before it.
  friend std::ostream& operator<<(std::ostream& os, const LazyByteString& s);

 private:
  Cell cell_;
};

struct Chunk {
  ByteString head;  // never empty
  LazyByteString tail;
};

inline LazyByteString::LazyByteString(Cell cell) noexcept : cell_(std::move(cell)) {}

inline const Chunk* LazyByteString::first() const {
  const std::optional<Chunk>& c = cell_.force();
  return c ? &*c : nullptr;
}

template <class F>
  requires std::is_invocable_r_v<LazyByteString, F&>
LazyByteString LazyByteString::delay(F f) {
  return LazyByteString(Cell::delay([f = std::move(f)]() mutable { return f().cell().force(); }));
}

inline LazyByteString empty() { return LazyByteString(); }
// head in front of tail; an empty head adds nothing.
LazyByteString chunk(ByteString head, LazyByteString tail);
LazyByteString fromStrict(ByteString s);
// The chunks of a range, in order, dropping empty ones.
LazyByteString fromChunks(std::vector<ByteString> chunks);
template <std::ranges::input_range R>
  requires(!std::is_same_v<std::remove_cvref_t<R>, std::vector<ByteString>>)
LazyByteString fromChunks(R&& chunks) {
  return fromChunks(std::vector<ByteString>(std::ranges::begin(chunks), std::ranges::end(chunks)));
}
std::vector<ByteString> toChunks(const LazyByteString& s);
// All the bytes joined into one strict byte string; a single chunk is
// returned as it is.
ByteString toStrict(const LazyByteString& s);

template <std::ranges::input_range R>
LazyByteString pack(R&& bytes) {
  return Lazy::fromStrict(Data::ByteString::pack(std::forward<R>(bytes)));
}
std::vector<Word8> unpack(const LazyByteString& s);

// All the bytes in a std::string, NUL bytes included.
std::string toStdString(const LazyByteString& s);
// The bytes of s, NUL bytes included, as one chunk of storage of its own.
LazyByteString fromStdString(std::string_view s);

bool null(const LazyByteString& s);
Int length(const LazyByteString& s);
// The chunks of a, then those of b, each produced on demand.
LazyByteString append(const LazyByteString& a, const LazyByteString& b);

// The contents of a file, read in chunks as the consumer reaches them. The
// file is opened at once (an `IOError` if it cannot be) and closed when the
// reading reaches its end or when nothing refers to the unread rest any more;
// a failed read raises its `IOError` where the consumer reaches it.
LazyByteString readFile(const std::string& path);
// Writes every chunk to the file, truncating it first; the file is closed on
// every exit, failures included.
void writeFile(const std::string& path, const LazyByteString& s);

// Equality and order of the bytes, whatever the chunking.
bool operator==(const LazyByteString& a, const LazyByteString& b);
std::strong_ordering operator<=>(const LazyByteString& a, const LazyByteString& b);

}  // namespace Data::ByteString::Lazy

// The text form of all the bytes, as that of a strict byte string.
template <>
struct tarnik::Text::Show::Show<Data::ByteString::Lazy::LazyByteString>
    : tarnik::Text::Show::ShowDefaults<Data::ByteString::Lazy::LazyByteString> {
  static void showsPrec(Data::Int::Int d, const Data::ByteString::Lazy::LazyByteString& s, std::string& out);
};

// The byte hash of all the bytes, as for a strict byte string, whatever the
// chunking.
template <>
struct Data::Hashable::Hashable<Data::ByteString::Lazy::LazyByteString>
    : Data::Hashable::HashableDefaults<Data::ByteString::Lazy::LazyByteString> {
  static Data::Int::Int hashWithSalt(Data::Int::Int salt, const Data::ByteString::Lazy::LazyByteString& s);
};

}  // namespace tarnik
