#pragma once
// Compact Unicode strings: the UTF-8 bytes in one unpinned byte array and
// nothing else. Character questions are answered by scanning the bytes with
// the routines of compactstr_routines.h.
//
// Invariant: the bytes are well-formed UTF-8. Outside bytes are validated,
// characters are encoded with surrogates and values above U+10FFFF (which a
// char32_t can hold and UTF-8 cannot) replaced by U+FFFD, cuts fall on
// character boundaries; only the `…Unsafe` constructors trust their caller
// (checked with an assertion in debug builds).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <Control/DeepSeq.hpp>
#include <Data/ByteSerial.hpp>
#include <Data/ByteString.hpp>
#include <Data/ByteString/Builder.hpp>
#include <Data/ByteString/Short.hpp>
#include <Data/Hashable.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Monoid.hpp>
#include <Data/Reflection.hpp>
#include <Data/Semigroup.hpp>
#include <Data/Text.hpp>
#include <Data/Typeable.hpp>
#include <Language/Quote.hpp>
#include <System/IO/Encoding.hpp>
#include <Text/Printf.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

#include "compactstr_routines.h"

namespace tarnik {

namespace Data::CompactStr::Internal {

using Data::ByteString::Short::ShortByteString;
using Data::Lazy::Lazy;
using Data::List::List;
using Int = std::int64_t;
using Char = char32_t;

class CompactStr {
 public:
  CompactStr() noexcept = default;  // the empty string
  // The bytes, trusted to be well-formed UTF-8.
  explicit CompactStr(ShortByteString bytes) noexcept : bytes_(std::move(bytes)) {}
  const ShortByteString& bytes() const noexcept { return bytes_; }
  Int size() const noexcept { return bytes_.size(); }
  const std::uint8_t* data() const noexcept { return bytes_.data(); }
  std::uint64_t usize() const noexcept { return static_cast<std::uint64_t>(bytes_.size()); }
  // The same storage.
  bool sameStorage(const CompactStr& o) const noexcept {
    return Data::Primitive::ByteArray::sameByteArray(bytes_.unSBS(), o.bytes_.unSBS());
  }
  // Byte order is code-point order.
  friend bool operator==(const CompactStr& a, const CompactStr& b) noexcept {
    return a.size() == b.size() && (a.sameStorage(b) || a.bytes_ == b.bytes_);
  }
  friend std::strong_ordering operator<=>(const CompactStr& a, const CompactStr& b) noexcept {
    return a.bytes_ <=> b.bytes_;
  }

 private:
  ShortByteString bytes_;
};

CompactStr empty() noexcept;

// ---------------------------------------------------------------------------
// One code point.

// Bytes of the UTF-8 form of v, chosen by its value.
constexpr Int encodedSize(Char v) noexcept { return v < 0x80 ? 1 : v < 0x800 ? 2 : v < 0x10000 ? 3 : 4; }
// U+FFFD for a surrogate or a value above U+10FFFF, v otherwise.
constexpr Char replaceSurrogate(Char v) noexcept {
  return (v & 0xFFF800) == 0xD800 || v > 0x10FFFF ? Char(0xFFFD) : v;
}
// Writes the UTF-8 form of v at out; returns its size.
Int writeUtf8(Char v, std::uint8_t* out) noexcept;
// The character of a decoded code point, unchecked.
constexpr Char cp2ch(std::uint32_t cp) noexcept { return Char(cp); }

// ---------------------------------------------------------------------------
// Thin wrappers over the routines.

inline bool null(const CompactStr& t) noexcept { return t.size() == 0; }
inline Int length(const CompactStr& t) noexcept { return Int(compactstr_length(t.data(), t.usize())); }
inline bool isAscii(const CompactStr& t) noexcept { return compactstr_is_ascii(t.data(), t.usize()) != 0; }
inline bool isValidUtf8(const ShortByteString& s) noexcept {
  return compactstr_is_valid_utf8(s.data(), static_cast<std::uint64_t>(s.size())) == 0;
}
inline bool isValidUtf8(const CompactStr& t) noexcept { return isValidUtf8(t.bytes()); }

// Bytes o to o + m - 1, the count clamped to the end: the byte copy behind
// every cut, not offered by Data/CompactStr.hpp. Raises "invalid offset" /
// "invalid length" for a negative offset / count, and "offset inside a
// character" / "length ends inside a character" for a non-empty range whose
// start / end is not where a character begins.
CompactStr slice(const CompactStr& t, Int o, Int m);

// ---------------------------------------------------------------------------
// Conversions.

inline const ShortByteString& toShortByteString(const CompactStr& t) noexcept { return t.bytes(); }
std::optional<CompactStr> fromShortByteString(const ShortByteString& s);
CompactStr fromShortByteStringUnsafe(const ShortByteString& s);
Data::ByteString::ByteString toByteString(const CompactStr& t);
std::optional<CompactStr> fromByteString(const Data::ByteString::ByteString& s);
CompactStr fromByteStringUnsafe(const Data::ByteString::ByteString& s);
Data::Text::Text toText(const CompactStr& t);
CompactStr fromText(const Data::Text::Text& t);
Data::ByteString::Builder::Builder toBuilder(const CompactStr& t);
// The characters, decoded as the list is read.
List<Char> toString(const CompactStr& t);
// Surrogates replaced by U+FFFD.
CompactStr fromString(const std::u32string_view chars);
CompactStr fromString(const List<Char>& chars);
// The characters in the bytes of an encoding, with no terminator; a character
// the encoding cannot represent is handled by its failure mode.
ShortByteString encodeStringShort(const System::IO::Encoding::TextEncoding& encoding, const List<Char>& chars);
// The characters of bytes in an encoding, decoded as the list is read; an
// ill-formed sequence is handled by the encoding's failure mode when the list
// reaches it.
List<Char> decodeStringShortPrime(const System::IO::Encoding::TextEncoding& encoding, const ShortByteString& bytes);
// Plain UTF-8 bytes, each maximal ill-formed subpart replaced by one U+FFFD:
// the practice Unicode recommends, which the web's decoders follow. So
// a ED A0 80 z (a surrogate's three bytes) gives a, three U+FFFD and z, and a
// sequence cut short, E2 82 z, gives one U+FFFD and z.
CompactStr fromUtf8(std::string_view utf8);
inline CompactStr fromStringLit(const std::u32string_view chars) { return fromString(chars); }
// A zero-terminated literal in modified UTF-8 (C0 80 for U+0000).
CompactStr fromLitMUtf8AddrHash(const std::uint8_t* literal);
// A zero-terminated ASCII literal, unchecked.
CompactStr fromLitAsciiAddrHash(const char* literal);

// ---------------------------------------------------------------------------
// Folds and searches, reading the bytes in place.

template <class F>
void forEachCodePoint(const CompactStr& t, F visit) {
  const std::uint8_t* p = t.data();
  std::uint64_t n = t.usize();
  for (std::uint64_t i = 0; i < n;) {
    Char u = compactstr_ofs_cp(p, i);
    if (!visit(u)) return;
    i += std::uint64_t(encodedSize(u));
  }
}

template <class F, class B>
B foldlPrime(F f, B z, const CompactStr& t) {
  Internal::forEachCodePoint(t, [&](Char u) {
    z = f(std::move(z), u);
    return true;
  });
  return z;
}
// The lazy left fold: each step a deferred application, run only when the
// result is demanded.
template <class F, class B>
Lazy<B> foldl(F f, Lazy<B> z, const CompactStr& t) {
  Internal::forEachCodePoint(t, [&](Char u) {
    z = Data::Lazy::delay([f, prev = std::move(z), u] { return B(f(prev.force(), u)); });
    return true;
  });
  return z;
}

namespace detail {
[[noreturn]] void emptyFold(const char* operation, Int line);
}

template <class F>
Char foldl1Prime(F f, const CompactStr& t) {
  if (null(t)) detail::emptyFold("foldl1'", 600);
  Char first = compactstr_ofs_cp(t.data(), 0);
  Char acc = first;
  bool skipFirst = true;
  Internal::forEachCodePoint(t, [&](Char u) {
    if (skipFirst) return !(skipFirst = false);
    acc = f(acc, u);
    return true;
  });
  return acc;
}
template <class F>
Lazy<Char> foldl1(F f, const CompactStr& t) {
  if (null(t)) detail::emptyFold("foldl1", 572);
  Lazy<Char> acc(Char(compactstr_ofs_cp(t.data(), 0)));
  bool skipFirst = true;
  Internal::forEachCodePoint(t, [&](Char u) {
    if (skipFirst) return !(skipFirst = false);
    acc = Data::Lazy::delay([f, prev = std::move(acc), u] { return Char(f(prev.force(), u)); });
    return true;
  });
  return acc;
}

namespace detail {
template <class F, class B>
B foldrFrom(const F& f, const Lazy<B>& z, const CompactStr& t, std::uint64_t i) {
  if (i >= t.usize()) return z.force();
  Char u = compactstr_ofs_cp(t.data(), i);
  std::uint64_t next = i + std::uint64_t(encodedSize(u));
  return f(u, Lazy<B>(Data::Lazy::delay([f, z, t, next] { return detail::foldrFrom(f, z, t, next); })));
}
template <class F>
Char foldr1From(const F& f, const CompactStr& t, std::uint64_t i) {
  Char u = compactstr_ofs_cp(t.data(), i);
  std::uint64_t next = i + std::uint64_t(encodedSize(u));
  if (next >= t.usize()) return u;
  return f(u, Lazy<Char>(Data::Lazy::delay([f, t, next] { return detail::foldr1From(f, t, next); })));
}
}  // namespace detail

// The lazy right fold: f(x, rest) gets the fold of the rest deferred, so the
// walk goes only as far as f demands.
template <class F, class B>
B foldr(F f, Lazy<B> z, const CompactStr& t) {
  return detail::foldrFrom(f, z, t, 0);
}
template <class F>
Char foldr1(F f, const CompactStr& t) {
  if (null(t)) detail::emptyFold("foldr1", 647);
  return detail::foldr1From(f, t, 0);
}

template <class P>
bool all(P p, const CompactStr& t) {
  bool result = true;
  Internal::forEachCodePoint(t, [&](Char u) { return result = bool(p(u)); });
  return result;
}
template <class P>
std::optional<Char> find(P p, const CompactStr& t) {
  std::optional<Char> found;
  Internal::forEachCodePoint(t, [&](Char u) {
    if (p(u)) found = u;
    return !found;
  });
  return found;
}
template <class P>
std::optional<Int> findIndex(P p, const CompactStr& t) {
  std::optional<Int> found;
  Int k = 0;
  Internal::forEachCodePoint(t, [&](Char u) {
    if (p(u)) found = k;
    ++k;
    return !found;
  });
  return found;
}
std::optional<Char> indexMaybe(const CompactStr& t, Int i);
std::optional<Char> indexEndMaybe(const CompactStr& t, Int i);

// ---------------------------------------------------------------------------
// Spans, splitting and code points.

// The byte offset where the forward walk first fails p (n when it never does).
template <class P>
std::uint64_t spanOffset(P& p, const CompactStr& t) {
  std::uint64_t i = 0;
  Internal::forEachCodePoint(t, [&](Char u) {
    if (!p(u)) return false;
    i += std::uint64_t(encodedSize(u));
    return true;
  });
  return i;
}
// The offset just after the last code point, walking backward, that fails p
// (0 when none does).
template <class P>
std::uint64_t spanEndOffset(P& p, const CompactStr& t) {
  std::uint64_t j = t.usize();
  while (j > 0) {
    Char u = compactstr_ofs_cp_rev(t.data(), j);
    if (!p(u)) break;
    j -= std::uint64_t(encodedSize(u));
  }
  return j;
}

template <class P>
std::pair<CompactStr, CompactStr> span(P p, const CompactStr& t) {
  std::uint64_t i = Internal::spanOffset(p, t);
  if (i >= t.usize()) return {t, empty()};
  if (i == 0) return {empty(), t};
  return {slice(t, 0, Int(i)), slice(t, Int(i), t.size() - Int(i))};
}
template <class P>
std::pair<CompactStr, CompactStr> spanEnd(P p, const CompactStr& t) {
  std::uint64_t j = Internal::spanEndOffset(p, t);
  if (j == 0) return {empty(), t};
  if (j == t.usize()) return {t, empty()};
  return {slice(t, 0, Int(j)), slice(t, Int(j), t.size() - Int(j))};
}

namespace detail {
template <class P>
List<CompactStr> splitFrom(P p, CompactStr t, std::uint64_t s) {
  return List<CompactStr>::delay([p, t, s]() -> List<CompactStr> {
    std::uint64_t n = t.usize();
    for (std::uint64_t j = s; j < n;) {
      Char u = compactstr_ofs_cp(t.data(), j);
      if (p(u)) {
        CompactStr piece = j == s ? empty() : slice(t, Int(s), Int(j - s));
        return Data::List::cons(piece, detail::splitFrom(p, t, j + std::uint64_t(encodedSize(u))));
      }
      j += std::uint64_t(encodedSize(u));
    }
    if (s == 0) return Data::List::singleton(t);
    return Data::List::singleton(s == n ? empty() : slice(t, Int(s), Int(n - s)));
  });
}
}  // namespace detail

// The pieces between the code points that satisfy p, found as the list is read.
template <class P>
List<CompactStr> split(P p, const CompactStr& t) {
  return detail::splitFrom(std::move(p), t, 0);
}

namespace detail {
[[noreturn]] void dropAroundImpossible();
CompactStr copyRange(const CompactStr& t, std::uint64_t from, std::uint64_t to);
}  // namespace detail

template <class P>
CompactStr dropAround(P p, const CompactStr& t) {
  std::uint64_t i = Internal::spanOffset(p, t);
  if (i >= t.usize()) return empty();
  std::uint64_t j = Internal::spanEndOffset(p, t);
  if (j == 0 || j <= i) detail::dropAroundImpossible();
  if (i == 0 && j == t.usize()) return CompactStr(t.bytes());
  return detail::copyRange(t, i, j);
}

template <class P>
CompactStr filter(P p, const CompactStr& t) {
  std::uint64_t n = t.usize();
  std::uint64_t i = Internal::spanOffset(p, t);
  if (i >= n) return CompactStr(t.bytes());
  std::uint64_t j = i;
  while (j < n) {
    Char u = compactstr_ofs_cp(t.data(), j);
    if (p(u)) break;
    j += std::uint64_t(encodedSize(u));
  }
  if (j >= n) return i == 0 ? empty() : slice(t, 0, Int(i));
  std::vector<std::uint8_t> out(n - (j - i));
  std::copy(t.data(), t.data() + i, out.begin());
  std::uint64_t w = i;
  for (std::uint64_t k = j; k < n;) {
    Char u = compactstr_ofs_cp(t.data(), k);
    if (p(u)) w += std::uint64_t(writeUtf8(u, out.data() + w));
    k += std::uint64_t(encodedSize(u));
  }
  return CompactStr(Data::ByteString::Short::pack(std::span<const std::uint8_t>(out.data(), w)));
}

std::optional<std::pair<Char, CompactStr>> uncons(const CompactStr& t);
std::optional<std::pair<CompactStr, Char>> unsnoc(const CompactStr& t);
CompactStr singleton(Char u);
CompactStr singletonPrime(Char u);
CompactStr cons(Char u, const CompactStr& t);
CompactStr snoc(const CompactStr& t, Char u);

// ---------------------------------------------------------------------------
// Slicing, prefixes, suffixes and bulk construction.

std::pair<CompactStr, CompactStr> splitAt(Int k, const CompactStr& t);
std::pair<CompactStr, CompactStr> splitAtEnd(Int k, const CompactStr& t);
std::optional<CompactStr> stripPrefix(const CompactStr& prefix, const CompactStr& t);
std::optional<CompactStr> stripSuffix(const CompactStr& suffix, const CompactStr& t);
bool isPrefixOf(const CompactStr& prefix, const CompactStr& t) noexcept;
bool isSuffixOf(const CompactStr& suffix, const CompactStr& t) noexcept;
CompactStr append(const CompactStr& a, const CompactStr& b);
CompactStr concat(const std::vector<CompactStr>& ts);
CompactStr intercalate(const CompactStr& separator, const std::vector<CompactStr>& ts);
CompactStr intersperse(Char separator, const CompactStr& t);
// r copies of t; a byte count beyond the largest Int raises instead of wrapping.
CompactStr replicate(Int r, const CompactStr& t);
CompactStr reverse(const CompactStr& t);

// Reflection: the algebraic type "Data.CompactStr" with the one constructor
// "fromString" (prefix, no field names) over the character list.
const Data::Reflection::DataType& compactStrDataType();
const Data::Reflection::Constr& packConstr();
// "gunfold", raised at line 189, columns 10-15.
[[noreturn]] void throwGunfold();

}  // namespace Data::CompactStr::Internal

template <>
struct Data::Typeable::Typeable<Data::CompactStr::Internal::CompactStr> {
  static TypeRep typeRep() { return TypeRep(TyCon{"Data.CompactStr.Internal", "CompactStr", "compactstr-0.1.0-3f9c2a7e"}); }
};

template <>
struct Data::Reflection::Data<Data::CompactStr::Internal::CompactStr>
    : tarnik::Data::Reflection::DataDefaults<tarnik::Data::CompactStr::Internal::CompactStr> {
  using CompactStr = tarnik::Data::CompactStr::Internal::CompactStr;
  using Chars = tarnik::Data::List::List<char32_t>;

  static auto rebuild() {
    return [](const Chars& cs) { return tarnik::Data::CompactStr::Internal::fromString(cs); };
  }
  template <class C, class K, class Z>
  static typename C::template apply<CompactStr> gfoldl(K&& k, Z&& z, const CompactStr& t) {
    return k(z(rebuild()), tarnik::Data::CompactStr::Internal::toString(t));
  }
  template <class C, class K, class Z>
  static typename C::template apply<CompactStr> gunfold(K&& k, Z&& z, const Constr& c) {
    if (constrIndex(c) != 1) tarnik::Data::CompactStr::Internal::throwGunfold();
    return k(std::type_identity<Chars>{}, z(rebuild()));
  }
  static Constr toConstr(const CompactStr&) { return tarnik::Data::CompactStr::Internal::packConstr(); }
  static DataType dataTypeOf(const CompactStr&) { return tarnik::Data::CompactStr::Internal::compactStrDataType(); }
};

// Equal byte counts and equal bytes; the same storage is equal at once.
template <>
struct Data::Eq::Eq<Data::CompactStr::Internal::CompactStr>
    : Data::Eq::EqDefaults<Data::CompactStr::Internal::CompactStr> {
  static bool opEqualEqual(const Data::CompactStr::Internal::CompactStr& a,
                           const Data::CompactStr::Internal::CompactStr& b) noexcept {
    return a == b;
  }
};
// Byte order, which is code-point order.
template <>
struct Data::Ord::Ord<Data::CompactStr::Internal::CompactStr>
    : Data::Ord::OrdDefaults<Data::CompactStr::Internal::CompactStr> {
  using T = Data::CompactStr::Internal::CompactStr;
  static Data::Ord::Ordering compare(const T& a, const T& b) noexcept {
    return Data::Ord::fromThreeWay(a.bytes() <=> b.bytes());
  }
  static T max(const T& a, const T& b) { return compare(a, b) == Data::Ord::GT ? a : b; }
  static T min(const T& a, const T& b) { return compare(a, b) == Data::Ord::GT ? b : a; }
};

// The string literal of its characters, whatever the precedence.
template <>
struct tarnik::Text::Show::Show<Data::CompactStr::Internal::CompactStr>
    : tarnik::Text::Show::ShowDefaults<Data::CompactStr::Internal::CompactStr> {
  static void showsPrec(std::int64_t, const Data::CompactStr::Internal::CompactStr& t, std::string& out);
};
template <>
struct tarnik::Text::Read::Read<Data::CompactStr::Internal::CompactStr>
    : tarnik::Text::Read::ReadDefaults<Data::CompactStr::Internal::CompactStr> {
  static tarnik::Text::Read::ReadPrec<Data::CompactStr::Internal::CompactStr> readPrec();
};

// As the short byte string of the same bytes.
template <>
struct Data::Hashable::Hashable<Data::CompactStr::Internal::CompactStr>
    : Data::Hashable::HashableDefaults<Data::CompactStr::Internal::CompactStr> {
  static std::int64_t hashWithSalt(std::int64_t salt, const Data::CompactStr::Internal::CompactStr& t) noexcept {
    return Data::Hashable::Hashable<Data::ByteString::Short::ShortByteString>::hashWithSalt(salt, t.bytes());
  }
};

// The byte count as a signed 64-bit big-endian integer, then the bytes;
// read back and validated.
template <>
struct Data::ByteSerial::Serial<Data::CompactStr::Internal::CompactStr>
    : Data::ByteSerial::SerialDefaults<Data::CompactStr::Internal::CompactStr> {
  static Data::ByteSerial::Put put(const Data::CompactStr::Internal::CompactStr& t) {
    return Data::ByteSerial::Serial<Data::ByteString::Short::ShortByteString>::put(t.bytes());
  }
  static Data::CompactStr::Internal::CompactStr get(Data::ByteSerial::Input& in) {
    auto bytes = Data::ByteSerial::Serial<Data::ByteString::Short::ShortByteString>::get(in);
    if (!Data::CompactStr::Internal::isValidUtf8(bytes)) Data::ByteSerial::fail("Binary.get(CompactStr): Invalid UTF-8 stream");
    return Data::CompactStr::Internal::CompactStr(std::move(bytes));
  }
};

// `fromString` applied to the string literal of the characters.
template <>
struct Language::Quote::Lift<Data::CompactStr::Internal::CompactStr>
    : Language::Quote::LiftDefaults<Data::CompactStr::Internal::CompactStr> {
  static Language::Quote::Exp lift(const Data::CompactStr::Internal::CompactStr& t) {
    using namespace Language::Quote;
    Exp fromString = varE(mkNameG_v("compactstr-0.1.0-3f9c2a7e", "Data.CompactStr.Internal", "fromString"));
    return appE(fromString, litE(StringL{std::string(t.data(), t.data() + t.size())}));
  }
};

template <>
struct Control::DeepSeq::NFData<Data::CompactStr::Internal::CompactStr> {
  static void rnf(const Data::CompactStr::Internal::CompactStr&) noexcept {}
};

template <>
struct Data::Semigroup::Semigroup<Data::CompactStr::Internal::CompactStr>
    : Data::Semigroup::SemigroupDefaults<Data::CompactStr::Internal::CompactStr> {
  static Data::CompactStr::Internal::CompactStr opLessGreater(const Data::CompactStr::Internal::CompactStr& a,
                                                              const Data::CompactStr::Internal::CompactStr& b) {
    return Data::CompactStr::Internal::append(a, b);
  }
};
template <>
struct Data::Monoid::Monoid<Data::CompactStr::Internal::CompactStr>
    : Data::Monoid::MonoidDefaults<Data::CompactStr::Internal::CompactStr> {
  static Data::CompactStr::Internal::CompactStr mempty() { return Data::CompactStr::Internal::empty(); }
};

// Written as the character list would be; the conversion character is the
// first of the format, with no modifiers.
template <>
struct tarnik::Text::Printf::PrintfArg<Data::CompactStr::Internal::CompactStr> {
  static tarnik::Text::Printf::FieldFormatter formatArg(const Data::CompactStr::Internal::CompactStr& t);
  static tarnik::Text::Printf::FormatParse parseFormat(const Data::CompactStr::Internal::CompactStr&,
                                               std::u32string_view format) {
    if (format.empty()) tarnik::Text::Printf::errorShortFormat();
    return {"", format.front(), format.substr(1)};
  }
};

}  // namespace tarnik
