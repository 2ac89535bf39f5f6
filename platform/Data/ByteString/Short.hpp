#pragma once
// Short byte strings: bytes held in one unpinned byte array of their own,
// never a slice; the array's size is the length. The empty short byte string
// is shared. Converting to and from strict byte strings copies.

#include <compare>
#include <ranges>
#include <utility>
#include <vector>

#include <Data/ByteString.hpp>
#include <Data/Primitive/ByteArray.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::ByteString::Short {

using Data::Int::Int;
using Data::Primitive::ByteArray::ByteArray;
using Data::Word::Word8;

class ShortByteString {
 public:
  ShortByteString() noexcept = default;  // the empty short byte string
  explicit ShortByteString(ByteArray bytes) noexcept : a_(std::move(bytes)) {}

  // The byte array holding the bytes: the same storage, no copy.
  const ByteArray& unSBS() const noexcept { return a_; }
  Int size() const noexcept { return a_.size(); }
  const Word8* data() const noexcept { return a_.data(); }
  const Word8* begin() const noexcept { return a_.begin(); }
  const Word8* end() const noexcept { return a_.end(); }
  Word8 operator[](Int i) const noexcept { return a_.data()[i]; }

  friend bool operator==(const ShortByteString& a, const ShortByteString& b) noexcept;
  friend std::strong_ordering operator<=>(const ShortByteString& a, const ShortByteString& b) noexcept;

 private:
  ByteArray a_;
};

inline ShortByteString empty() noexcept { return ShortByteString(); }

namespace detail {
ShortByteString fromBytes(const Word8* p, Int n);
}

// The elements of a range, each taken as a byte.
template <std::ranges::input_range R>
ShortByteString pack(R&& bytes) {
  std::vector<Word8> v;
  for (auto&& b : bytes) v.push_back(static_cast<Word8>(b));
  return detail::fromBytes(v.data(), static_cast<Int>(v.size()));
}
std::vector<Word8> unpack(const ShortByteString& s);

inline Int length(const ShortByteString& s) noexcept { return s.size(); }
inline bool null(const ShortByteString& s) noexcept { return s.size() == 0; }
// Byte i; raises `ErrorCall` outside 0 .. length - 1.
Word8 index(const ShortByteString& s, Int i);

// A copy of a strict byte string's bytes, and back.
ShortByteString toShort(const Data::ByteString::ByteString& s);
Data::ByteString::ByteString fromShort(const ShortByteString& s);

ShortByteString append(const ShortByteString& a, const ShortByteString& b);

namespace detail {
ShortByteString concatPieces(const std::vector<ShortByteString>& pieces);
}
template <std::ranges::input_range R>
ShortByteString concat(R&& pieces) {
  if constexpr (std::is_same_v<std::remove_cvref_t<R>, std::vector<ShortByteString>>) {
    return detail::concatPieces(pieces);
  } else {
    return detail::concatPieces(std::vector<ShortByteString>(std::ranges::begin(pieces), std::ranges::end(pieces)));
  }
}

}  // namespace Data::ByteString::Short

// The text form of the bytes, as that of a strict byte string.
template <>
struct tarnik::Text::Show::Show<Data::ByteString::Short::ShortByteString>
    : tarnik::Text::Show::ShowDefaults<Data::ByteString::Short::ShortByteString> {
  static void showsPrec(Data::Int::Int d, const Data::ByteString::Short::ShortByteString& s, std::string& out);
};

// The byte hash, as for a strict byte string.
template <>
struct Data::Hashable::Hashable<Data::ByteString::Short::ShortByteString>
    : Data::Hashable::HashableDefaults<Data::ByteString::Short::ShortByteString> {
  static Data::Int::Int hashWithSalt(Data::Int::Int salt, const Data::ByteString::Short::ShortByteString& s) noexcept {
    return Data::Hashable::hashBytes(salt, std::span<const std::uint8_t>(s.data(), static_cast<std::size_t>(s.size())));
  }
};

}  // namespace tarnik
