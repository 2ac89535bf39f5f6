/*
 * Builds, joins, compares and shows short byte strings. New storage is filled while it is still a
 * MutableByteArray and then frozen by move, so a finished value is not written again here. Copies
 * from raw memory go through detail::fromBytes, joins through detail::concatPieces, which append
 * calls with two pieces.
 */
#include <Data/ByteString/Short.hpp>

#include <algorithm>
#include <cstring>
#include <string>

#include <Control/Exception.hpp>

namespace tarnik {

namespace Data::ByteString::Short {

using namespace Data::Primitive::ByteArray;

bool operator==(const ShortByteString& a, const ShortByteString& b) noexcept {
  if (a.size() != b.size()) return false;
  // The sizes are equal here, so a.size() bounds both arrays; the bytes are compared only when
  // sameByteArray says no.
  return sameByteArray(a.a_, b.a_) || compareByteArrays(a.a_, 0, b.a_, 0, a.size()) == 0;
}

std::strong_ordering operator<=>(const ShortByteString& a, const ShortByteString& b) noexcept {
  // Only the common prefix is compared, and on a tie the shorter string comes first: {1, 2}
  // against {1, 2, 0} ties over two bytes, then 2 <=> 3 gives less.
  int c = compareByteArrays(a.a_, 0, b.a_, 0, std::min(a.size(), b.size()));
  if (c != 0) return c < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
  return a.size() <=> b.size();
}

namespace detail {

ShortByteString fromBytes(const Word8* p, Int n) {
  MutableByteArray a = newByteArray(n);
  // An empty vector in pack may have a null data(), which memcpy must not be given even for zero
  // bytes.
  if (n > 0) std::memcpy(a.data(), p, static_cast<std::size_t>(n));
  return ShortByteString(unsafeFreezeByteArray(std::move(a)));
}

ShortByteString concatPieces(const std::vector<ShortByteString>& pieces) {
  Int total = 0;
  // The sum is checked before allocating, because the copies below rely on total to hold every
  // piece.
  for (const ShortByteString& p : pieces)
    if (__builtin_add_overflow(total, p.size(), &total)) Control::Exception::throwError("concat: size too large");
  MutableByteArray a = newByteArray(total);
  Int at = 0;
  for (const ShortByteString& p : pieces) {
    // Pieces of sizes 2, 0 and 3 start at 0, 2 and 2, and fill the total of 5.
    copyByteArray(a, at, p.unSBS(), 0, p.size());
    at += p.size();
  }
  return ShortByteString(unsafeFreezeByteArray(std::move(a)));
}

}  // namespace detail

std::vector<Word8> unpack(const ShortByteString& s) { return {s.begin(), s.end()}; }

Word8 index(const ShortByteString& s, Int i) {
  // The operator[] used below does no range check, so both bounds are tested first.
  if (i < 0) Control::Exception::throwError("index: negative index: " + std::to_string(i));
  if (i >= s.size())
    Control::Exception::throwError("index: index too large: " + std::to_string(i) +
                                   ", length = " + std::to_string(s.size()));
  return s[i];
}

ShortByteString toShort(const Data::ByteString::ByteString& s) { return detail::fromBytes(s.data(), s.size()); }

Data::ByteString::ByteString fromShort(const ShortByteString& s) {
  return Data::ByteString::create(s.size(),
                                  [&](Word8* p) { std::memcpy(p, s.data(), static_cast<std::size_t>(s.size())); });
}

ShortByteString append(const ShortByteString& a, const ShortByteString& b) { return detail::concatPieces({a, b}); }

}  // namespace Data::ByteString::Short

void Text::Show::Show<Data::ByteString::Short::ShortByteString>::showsPrec(
    Data::Int::Int, const Data::ByteString::Short::ShortByteString& s, std::string& out) {
  Show<char32_t>::showList(s, out);
}

}  // namespace tarnik
