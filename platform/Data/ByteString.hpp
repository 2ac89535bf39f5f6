#pragma once
// Strict byte strings: a run of bytes in pinned storage, possibly a slice of
// storage that other byte strings share. Slicing (`take`, `drop`, `splitAt`)
// shares the storage and copies nothing; joining (`append`, `concat`) and
// `copy` make new storage. The storage is released with its last holder.
//
// Byte strings compare as sequences of unsigned bytes.

#include <compare>
#include <cstring>
#include <iosfwd>
#include <iterator>
#include <ranges>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <Data/Hashable.hpp>
#include <Data/Int.hpp>
#include <Data/Word.hpp>
#include <Foreign/ForeignPtr.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::ByteString {

using Data::Int::Int;
using Data::Word::Word8;
using Foreign::ForeignPtr::ForeignPtr;

class ByteString {
 public:
  ByteString() noexcept = default;  // the empty byte string
  // The length bytes at the storage's address.
  ByteString(ForeignPtr<Word8> storage, Int length) noexcept : fp_(std::move(storage)), len_(length) {}

  Int size() const noexcept { return len_; }
  const Word8* data() const noexcept { return fp_.address(); }
  const Word8* begin() const noexcept { return data(); }
  const Word8* end() const noexcept { return data() + len_; }
  Word8 operator[](Int i) const noexcept { return data()[i]; }
  // The storage, at the first byte.
  const ForeignPtr<Word8>& storage() const noexcept { return fp_; }

  friend bool operator==(const ByteString& a, const ByteString& b) noexcept;
  friend std::strong_ordering operator<=>(const ByteString& a, const ByteString& b) noexcept;
  // Writes the bytes as they are, as `os << view(s)` does (the stream's
  // width, fill and adjustment apply).
  friend std::ostream& operator<<(std::ostream& os, const ByteString& s);

 private:
  ForeignPtr<Word8> fp_;
  Int len_ = 0;
};

// A new byte string of n bytes that fill(address) writes; fill is not called
// for n = 0.
template <class F>
ByteString create(Int n, F fill) {
  if (n == 0) return ByteString();
  auto fp = Foreign::ForeignPtr::mallocPlainForeignPtrBytes(n);
  fill(fp.address());
  return ByteString(std::move(fp), n);
}

inline ByteString empty() noexcept { return ByteString(); }
ByteString singleton(Word8 w);

// The elements of a range, each taken as a byte.
template <std::ranges::input_range R>
ByteString pack(R&& bytes) {
  if constexpr (std::ranges::sized_range<R> && std::ranges::forward_range<R>) {
    return tarnik::Data::ByteString::create(static_cast<Int>(std::ranges::size(bytes)), [&](Word8* p) {
      for (auto&& b : bytes) *p++ = static_cast<Word8>(b);
    });
  } else {
    std::vector<Word8> v;
    for (auto&& b : bytes) v.push_back(static_cast<Word8>(b));
    return pack(v);
  }
}
std::vector<Word8> unpack(const ByteString& s);

inline Int length(const ByteString& s) noexcept { return s.size(); }
inline bool null(const ByteString& s) noexcept { return s.size() == 0; }

// Byte i; raises `ErrorCall` outside 0 .. length - 1.
Word8 index(const ByteString& s, Int i);
inline Word8 unsafeIndex(const ByteString& s, Int i) noexcept { return s[i]; }

// The first n bytes (all of them when n >= length, none when n <= 0),
// sharing the storage.
ByteString take(Int n, const ByteString& s) noexcept;
// All but the first n bytes, sharing the storage.
ByteString drop(Int n, const ByteString& s) noexcept;
std::pair<ByteString, ByteString> splitAt(Int n, const ByteString& s) noexcept;

ByteString append(const ByteString& a, const ByteString& b);

namespace detail {
ByteString concatPieces(const std::vector<ByteString>& pieces);
}
// The byte strings of a range joined into new storage; a single non-empty
// piece is returned as it is.
template <std::ranges::input_range R>
ByteString concat(R&& pieces) {
  if constexpr (std::is_same_v<std::remove_cvref_t<R>, std::vector<ByteString>>) {
    return detail::concatPieces(pieces);
  } else {
    return detail::concatPieces(std::vector<ByteString>(std::ranges::begin(pieces), std::ranges::end(pieces)));
  }
}

// The same bytes in storage of their own, sharing nothing.
ByteString copy(const ByteString& s);

// The bytes as chars, NUL bytes included. The view is valid while the
// storage lives: while this byte string, or a copy or slice of it, does.
inline std::string_view view(const ByteString& s) noexcept {
  return {reinterpret_cast<const char*>(s.data()), static_cast<std::size_t>(s.size())};
}
// The bytes in a std::string, NUL bytes included.
std::string toStdString(const ByteString& s);
// The bytes of s, NUL bytes included, in storage of their own.
ByteString fromStdString(std::string_view s);

// Formatted output of bytes that come in pieces, as `os << std::string_view`
// writes one string of them all: the stream is checked first, its width,
// fill and adjustment apply to the whole, and its width is reset to 0. Each
// piece is written as it comes, nothing is copied. `walk(source, put, sink)`
// hands the pieces in order to `put(sink, piece)` while that returns true; it
// runs twice when the stream has a width, first to count the bytes.
using PieceWalk = void (*)(const void* source, bool (*put)(void* sink, std::string_view piece), void* sink);
std::ostream& writePieces(std::ostream& os, const void* source, PieceWalk walk);

}  // namespace Data::ByteString

// The text form: a string literal with one character per byte, of the same
// code, escaped as characters are.
template <>
struct tarnik::Text::Show::Show<Data::ByteString::ByteString> : tarnik::Text::Show::ShowDefaults<Data::ByteString::ByteString> {
  static void showsPrec(Data::Int::Int d, const Data::ByteString::ByteString& s, std::string& out);
};

// The byte hash: FNV-1 over the bytes, seeded with the salt.
template <>
struct Data::Hashable::Hashable<Data::ByteString::ByteString>
    : Data::Hashable::HashableDefaults<Data::ByteString::ByteString> {
  static Data::Int::Int hashWithSalt(Data::Int::Int salt, const Data::ByteString::ByteString& s) noexcept {
    return Data::Hashable::hashBytes(salt, std::span<const std::uint8_t>(s.data(), static_cast<std::size_t>(s.size())));
  }
};

}  // namespace tarnik
