#pragma once
// UUIDs: the 128-bit identifiers of RFC 4122 as two 64-bit words, with their
// field view, byte forms, 36-character text form and random version-4 draws.

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <Control/DeepSeq.hpp>
#include <Data/ByteString.hpp>
#include <Data/ByteSerial.hpp>
#include <Data/ByteString/Lazy.hpp>
#include <Data/Hashable.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Reflection.hpp>
#include <Data/Typeable.hpp>
#include <Data/Text.hpp>
#include <Foreign/Storable.hpp>
#include <Language/Quote.hpp>
#include <System/Random.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::Keyform::Internal {

using Data::Lazy::Lazy;
using Int = std::int64_t;
using Word8 = std::uint8_t;
using Word16 = std::uint16_t;
using Word32 = std::uint32_t;
using Word64 = std::uint64_t;

// Word 1 holds bytes 0 to 7 of the 16-byte form, word 2 bytes 8 to 15, each
// most significant byte first; both words compare unsigned, so the order is
// that of the byte forms.
struct UUID {
  Word64 word1 = 0;
  Word64 word2 = 0;
  friend bool operator==(const UUID&, const UUID&) = default;
  friend std::strong_ordering operator<=>(const UUID&, const UUID&) = default;
};

// The eleven fields RFC 4122 names; each may be deferred.
struct UnpackedUUID {
  Lazy<Word32> time_low;
  Lazy<Word16> time_mid;
  Lazy<Word16> time_hi_and_version;
  Lazy<Word8> clock_seq_hi_res;
  Lazy<Word8> clock_seq_low;
  Lazy<Word8> node_0;
  Lazy<Word8> node_1;
  Lazy<Word8> node_2;
  Lazy<Word8> node_3;
  Lazy<Word8> node_4;
  Lazy<Word8> node_5;
};

inline constexpr UUID fromWords64(Word64 w1, Word64 w2) noexcept { return UUID{w1, w2}; }
inline constexpr std::pair<Word64, Word64> toWords64(const UUID& u) noexcept { return {u.word1, u.word2}; }
inline constexpr UUID fromWords(Word32 a1, Word32 a2, Word32 a3, Word32 a4) noexcept {
  return UUID{(Word64{a1} << 32) | a2, (Word64{a3} << 32) | a4};
}
inline constexpr std::array<Word32, 4> toWords(const UUID& u) noexcept {
  return {Word32(u.word1 >> 32), Word32(u.word1), Word32(u.word2 >> 32), Word32(u.word2)};
}
inline constexpr UUID nil() noexcept { return UUID{}; }
inline constexpr bool null(const UUID& u) noexcept { return u.word1 == 0 && u.word2 == 0; }

// Every field computed at once.
UnpackedUUID unpack(const UUID& u);
// The fields evaluated in field order.
UUID pack(const UnpackedUUID& f);

inline Word32 time_low(const UnpackedUUID& f) { return f.time_low.force(); }
inline Word16 time_mid(const UnpackedUUID& f) { return f.time_mid.force(); }
inline Word16 time_hi_and_version(const UnpackedUUID& f) { return f.time_hi_and_version.force(); }
inline Word8 clock_seq_hi_res(const UnpackedUUID& f) { return f.clock_seq_hi_res.force(); }
inline Word8 clock_seq_low(const UnpackedUUID& f) { return f.clock_seq_low.force(); }
inline Word8 node_0(const UnpackedUUID& f) { return f.node_0.force(); }
inline Word8 node_1(const UnpackedUUID& f) { return f.node_1.force(); }
inline Word8 node_2(const UnpackedUUID& f) { return f.node_2.force(); }
inline Word8 node_3(const UnpackedUUID& f) { return f.node_3.force(); }
inline Word8 node_4(const UnpackedUUID& f) { return f.node_4.force(); }
inline Word8 node_5(const UnpackedUUID& f) { return f.node_5.force(); }

// ---------------------------------------------------------------------------
// Byte forms.

// The 16 bytes, byte 0 first.
std::array<Word8, 16> toBytes(const UUID& u) noexcept;
Data::List::List<Word8> toList(const UUID& u);
Data::ByteString::Lazy::LazyByteString toByteString(const UUID& u);
// Present exactly when the input holds 16 bytes; reads no further than the
// seventeenth byte.
std::optional<UUID> fromByteString(const Data::ByteString::Lazy::LazyByteString& bytes);

// The 16-byte form b with the version's low four bits in the top of byte 6
// and the RFC 4122 variant (10) in the top of byte 8.
UUID buildFromBytes(Word8 version, const std::array<Word8, 16>& b) noexcept;
// The same from four words; a version above 15 also reaches bits 19 to 16.
UUID buildFromWords(Word8 version, Word32 u0, Word32 u1, Word32 u2, Word32 u3) noexcept;

// A signed machine integer supplying its three low bytes.
struct ThreeByte {
  Int value;
};

// ---------------------------------------------------------------------------
// Text forms: "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", written in lower case,
// read in either case.

Data::ByteString::ByteString toASCIIBytes(const UUID& u);
Data::ByteString::Lazy::LazyByteString toLazyASCIIBytes(const UUID& u);
Data::Text::Text toText(const UUID& u);
std::string toString(const UUID& u);
std::optional<UUID> fromASCIIBytes(const Data::ByteString::ByteString& s);
std::optional<UUID> fromLazyASCIIBytes(const Data::ByteString::Lazy::LazyByteString& s);
std::optional<UUID> fromText(const Data::Text::Text& t);
std::optional<UUID> fromString(std::string_view s);

// ---------------------------------------------------------------------------
// Random version-4 UUIDs: two 64-bit draws, 122 of their bits kept.

UUID fromRandomWords(Word64 a, Word64 b) noexcept;

// ---------------------------------------------------------------------------
// Reflection: a UUID has no visible components. Its type, "Data.Keyform.UUID",
// has no representation; its constructor is named by its text form.

const Data::Reflection::DataType& uuidType();
// The constructor of u: its text form, no fields; its fixity raises "fixity".
Data::Reflection::Constr uuidConstr(const UUID& u);
// "gunfold", raised at Data.Keyform.Internal's call site.
[[noreturn]] void throwGunfold();

}  // namespace Data::Keyform::Internal

template <>
struct Data::Typeable::Typeable<Data::Keyform::Internal::UUID> {
  static TypeRep typeRep() { return TypeRep(TyCon{"Data.Keyform.Internal", "UUID", "keyform-0.1.0-3f9c2a7e"}); }
};

template <>
struct Data::Reflection::Data<Data::Keyform::Internal::UUID>
    : tarnik::Data::Reflection::DataDefaults<tarnik::Data::Keyform::Internal::UUID> {
  using UUID = tarnik::Data::Keyform::Internal::UUID;
  template <class C, class K, class Z>
  static typename C::template apply<UUID> gfoldl(K&&, Z&& z, const UUID& u) {
    return z(u);
  }
  template <class C, class K, class Z>
  static typename C::template apply<UUID> gunfold(K&&, Z&&, const Constr&) {
    tarnik::Data::Keyform::Internal::throwGunfold();
  }
  static Constr toConstr(const UUID& u) { return tarnik::Data::Keyform::Internal::uuidConstr(u); }
  static DataType dataTypeOf(const UUID&) { return tarnik::Data::Keyform::Internal::uuidType(); }
};

template <>
struct Data::Hashable::Hashable<Data::Keyform::Internal::UUID>
    : Data::Hashable::HashableDefaults<Data::Keyform::Internal::UUID> {
  // The four 32-bit words folded into the salt, FNV style.
  static std::int64_t hashWithSalt(std::int64_t salt, const Data::Keyform::Internal::UUID& u) noexcept {
    std::uint64_t h = static_cast<std::uint64_t>(salt);
    for (std::uint32_t x : Data::Keyform::Internal::toWords(u)) h = (h * 0x100000001b3ULL) ^ x;
    return static_cast<std::int64_t>(h);
  }
  static std::int64_t hash(const Data::Keyform::Internal::UUID& u) noexcept {
    auto w = Data::Keyform::Internal::toWords(u);
    std::uint64_t h = w[0];
    for (int i = 1; i < 4; ++i) h = (h * 0x100000001b3ULL) ^ w[static_cast<std::size_t>(i)];
    return static_cast<std::int64_t>(h);
  }
};

// The 16-byte form, written whole into one buffer; read as two big-endian words.
template <>
struct Data::ByteSerial::Serial<Data::Keyform::Internal::UUID>
    : Data::ByteSerial::SerialDefaults<Data::Keyform::Internal::UUID> {
  static constexpr std::int64_t size = 16;
  static std::uint8_t* write(const Data::Keyform::Internal::UUID& u, std::uint8_t* op) noexcept {
    std::array<std::uint8_t, 16> b = Data::Keyform::Internal::toBytes(u);
    std::copy(b.begin(), b.end(), op);
    return op + 16;
  }
  static Data::ByteSerial::Put put(const Data::Keyform::Internal::UUID& u) {
    return Data::ByteString::Builder::boundedWrite(size, [u](std::uint8_t* op) { return write(u, op); });
  }
  static Data::Keyform::Internal::UUID get(Data::ByteSerial::Input& in) {
    std::uint64_t w1 = Data::ByteSerial::getWord64be(in);
    std::uint64_t w2 = Data::ByteSerial::getWord64be(in);
    return Data::Keyform::Internal::UUID{w1, w2};
  }
};

// The constructor applied to the two words as unsigned integer literals.
template <>
struct Language::Quote::Lift<Data::Keyform::Internal::UUID>
    : Language::Quote::LiftDefaults<Data::Keyform::Internal::UUID> {
  static Language::Quote::Exp lift(const Data::Keyform::Internal::UUID& u) {
    using namespace Language::Quote;
    Exp constructor = conE(mkNameG_d("keyform-0.1.0-3f9c2a7e", "Data.Keyform.Internal", "UUID"));
    Exp first = litE(IntegerL{Data::Integer::Integer(u.word1)});
    Exp second = litE(IntegerL{Data::Integer::Integer(u.word2)});
    return appE(appE(constructor, first), second);
  }
};

template <>
struct Control::DeepSeq::NFData<Data::Keyform::Internal::UUID> {
  static void rnf(const Data::Keyform::Internal::UUID&) noexcept {}
};

// The 36 characters, whatever the precedence.
template <>
struct tarnik::Text::Show::Show<Data::Keyform::Internal::UUID> : tarnik::Text::Show::ShowDefaults<Data::Keyform::Internal::UUID> {
  static void showsPrec(std::int64_t, const Data::Keyform::Internal::UUID& u, std::string& out) {
    out += Data::Keyform::Internal::toString(u);
  }
};

// After white space, the next 36 characters; what follows is left.
template <>
struct tarnik::Text::Read::Read<Data::Keyform::Internal::UUID> : tarnik::Text::Read::ReadDefaults<Data::Keyform::Internal::UUID> {
  static tarnik::Text::Read::ReadPrec<Data::Keyform::Internal::UUID> readPrec();
};

template <>
struct tarnik::Text::Show::Show<Data::Keyform::Internal::UnpackedUUID>
    : tarnik::Text::Show::ShowDefaults<Data::Keyform::Internal::UnpackedUUID> {
  static void showsPrec(std::int64_t d, const Data::Keyform::Internal::UnpackedUUID& f, std::string& out);
};

template <>
struct tarnik::Text::Read::Read<Data::Keyform::Internal::UnpackedUUID>
    : tarnik::Text::Read::ReadDefaults<Data::Keyform::Internal::UnpackedUUID> {
  static tarnik::Text::Read::ReadPrec<Data::Keyform::Internal::UnpackedUUID> readPrec();
};

// Field by field, each as an unsigned number of its width; a field is looked
// at only when the comparison reaches it.
template <>
struct Data::Ord::Ord<Data::Keyform::Internal::UnpackedUUID>
    : Data::Ord::OrdDefaults<Data::Keyform::Internal::UnpackedUUID> {
  static Data::Ord::Ordering compare(const Data::Keyform::Internal::UnpackedUUID& a,
                                     const Data::Keyform::Internal::UnpackedUUID& b);
};
template <>
struct Data::Eq::Eq<Data::Keyform::Internal::UnpackedUUID>
    : Data::Eq::EqDefaults<Data::Keyform::Internal::UnpackedUUID> {
  static bool opEqualEqual(const Data::Keyform::Internal::UnpackedUUID& a,
                           const Data::Keyform::Internal::UnpackedUUID& b) {
    return Data::Ord::Ord<Data::Keyform::Internal::UnpackedUUID>::compare(a, b) == Data::Ord::EQ;
  }
};

// Raw memory: time_low, time_mid and time_hi_and_version in native order,
// then the eight single bytes.
template <>
struct Foreign::Storable::Storable<Data::Keyform::Internal::UUID>
    : Foreign::Storable::StorableDefaults<Data::Keyform::Internal::UUID> {
  static constexpr std::int64_t sizeOf() noexcept { return 16; }
  static constexpr std::int64_t alignment() noexcept { return 4; }
  static Data::Keyform::Internal::UUID peekByteOff(Foreign::Ptr::Ptr<void> p, std::int64_t off) noexcept;
  static void pokeByteOff(Foreign::Ptr::Ptr<void> p, std::int64_t off, const Data::Keyform::Internal::UUID& u) noexcept;
};

template <>
struct System::Random::Uniform<Data::Keyform::Internal::UUID> {
  template <System::Random::StatefulGen H>
  static Data::Keyform::Internal::UUID uniformM(H& h) {
    System::Random::Word64 a = System::Random::uniformWord64(h);
    System::Random::Word64 b = System::Random::uniformWord64(h);
    return Data::Keyform::Internal::fromRandomWords(a, b);
  }
};

// The range is never looked at: UUIDs have no ranged draw.
template <>
struct System::Random::Random<Data::Keyform::Internal::UUID>
    : System::Random::RandomDefaults<Data::Keyform::Internal::UUID> {
  template <System::Random::RandomGenerator G>
  static std::pair<Data::Keyform::Internal::UUID, G> randomR(
      const std::pair<Data::Keyform::Internal::UUID, Data::Keyform::Internal::UUID>&, const G& g) {
    return System::Random::RandomDefaults<Data::Keyform::Internal::UUID>::random(g);
  }
};

}  // namespace tarnik
