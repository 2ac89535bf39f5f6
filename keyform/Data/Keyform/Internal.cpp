/*
 * Converts UUIDs, held as two 64-bit words, to and from field views, bytes, 36-character text and
 * raw memory. The text writers end in writeText and the text readers in readText, so that pair
 * alone fixes the layout for the strict, lazy, Text and string forms. Bytes leave through toBytes
 * and come back by shifting into the words, first byte highest. Random draws go through
 * buildFromBytes, which overwrites the version and variant bits. Input that doesn't fit gives an
 * empty optional, or no parse in the Read instances, rather than an exception.
 */
#include <Data/Keyform/Internal.hpp>

#include <cstring>

#include <Control/Exception.hpp>
#include <Data/Text/Encoding.hpp>
#include <Text/ParserCombinators/ReadP.hpp>

namespace tarnik {

namespace Data::Keyform::Internal {

namespace {

// readText checks these offsets; the literal offsets in the two loops below must agree with them.
constexpr std::size_t dashes[] = {8, 13, 18, 23};
constexpr char digits[] = "0123456789abcdef";

// The value 0 to 15 of a hex digit in either case, or -1, which lets readText tell a bad character
// from the digit 0.
int hexValue(unsigned char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The 36 characters into out.
void writeText(const UUID& u, char* out) noexcept {
  std::array<Word8, 16> b = toBytes(u);
  std::size_t at = 0;
  for (std::size_t i = 0; i < 16; ++i) {
    // Two characters per byte bring the position to 8, 13, 18 and 23 just before bytes 4, 6, 8 and
    // 10, so the dash goes in there and the last digit lands at 35. No terminator is written.
    if (at == 8 || at == 13 || at == 18 || at == 23) out[at++] = '-';
    out[at++] = digits[b[i] >> 4];
    out[at++] = digits[b[i] & 15];
  }
}

// The UUID of exactly 36 characters with dashes exactly at 8, 13, 18 and 23.
std::optional<UUID> readText(std::string_view s) noexcept {
  // Must come first: the code below indexes up to position 35 without another length check.
  if (s.size() != 36) return std::nullopt;
  for (std::size_t d : dashes)
    if (s[d] != '-') return std::nullopt;
  std::array<Word8, 16> b{};
  std::size_t at = 0;
  for (std::size_t i = 0; i < 16; ++i) {
    // The dash was verified above, so it is only stepped over; a dash anywhere else reaches
    // hexValue and fails.
    if (at == 8 || at == 13 || at == 18 || at == 23) ++at;
    int hi = hexValue(static_cast<unsigned char>(s[at])), lo = hexValue(static_cast<unsigned char>(s[at + 1]));
    // One bad digit rejects the whole text. Otherwise the pair combines as high times 16 plus low:
    // "a7" gives 10 * 16 + 7 = 167.
    if (hi < 0 || lo < 0) return std::nullopt;
    b[i] = static_cast<Word8>(hi * 16 + lo);
    at += 2;
  }
  Word64 w1 = 0, w2 = 0;
  // Each step moves the earlier bytes up by eight bits, so after eight steps b[0] sits in the top
  // byte of the word.
  for (std::size_t i = 0; i < 8; ++i) w1 = (w1 << 8) | b[i];
  for (std::size_t i = 8; i < 16; ++i) w2 = (w2 << 8) | b[i];
  return UUID{w1, w2};
}

}  // namespace

// Each narrowing cast keeps the low bits of the shifted word. With word1 = 0x0011223344556677,
// time_low is 0x00112233, time_mid is 0x4455 and time_hi_and_version is 0x6677.
UnpackedUUID unpack(const UUID& u) {
  Word64 w1 = u.word1, w2 = u.word2;
  return UnpackedUUID{Lazy<Word32>(Word32(w1 >> 32)),      Lazy<Word16>(Word16(w1 >> 16)),
                      Lazy<Word16>(Word16(w1)),            Lazy<Word8>(Word8(w2 >> 56)),
                      Lazy<Word8>(Word8(w2 >> 48)),        Lazy<Word8>(Word8(w2 >> 40)),
                      Lazy<Word8>(Word8(w2 >> 32)),        Lazy<Word8>(Word8(w2 >> 24)),
                      Lazy<Word8>(Word8(w2 >> 16)),        Lazy<Word8>(Word8(w2 >> 8)),
                      Lazy<Word8>(Word8(w2))};
}

// The inverse of unpack. Each accessor forces its field, so a deferred field that raises does so
// here. Fields are widened to 64 bits before the shift, since a narrower type would lose the bits
// moved past its width.
UUID pack(const UnpackedUUID& f) {
  Word64 w1 = Word64{time_low(f)} << 32;
  w1 |= Word64{time_mid(f)} << 16;
  w1 |= time_hi_and_version(f);
  Word64 w2 = Word64{clock_seq_hi_res(f)} << 56;
  w2 |= Word64{clock_seq_low(f)} << 48;
  w2 |= Word64{node_0(f)} << 40;
  w2 |= Word64{node_1(f)} << 32;
  w2 |= Word64{node_2(f)} << 24;
  w2 |= Word64{node_3(f)} << 16;
  w2 |= Word64{node_4(f)} << 8;
  w2 |= node_5(f);
  return UUID{w1, w2};
}

std::array<Word8, 16> toBytes(const UUID& u) noexcept {
  std::array<Word8, 16> b{};
  for (std::size_t i = 0; i < 8; ++i) {
    // The shift runs from 56 down to 0, so byte 0 is the top byte of word1 and byte 8 the top byte
    // of word2, whatever the machine's byte order.
    b[i] = Word8(u.word1 >> (56 - 8 * i));
    b[i + 8] = Word8(u.word2 >> (56 - 8 * i));
  }
  return b;
}

Data::List::List<Word8> toList(const UUID& u) { return Data::List::fromRange(toBytes(u)); }

Data::ByteString::Lazy::LazyByteString toByteString(const UUID& u) {
  return Data::ByteString::Lazy::fromStrict(Data::ByteString::pack(toBytes(u)));
}

// Collects bytes across chunk boundaries, so how the input is split doesn't matter.
std::optional<UUID> fromByteString(const Data::ByteString::Lazy::LazyByteString& bytes) {
  std::array<Word8, 16> b{};
  std::size_t have = 0;
  for (const Data::ByteString::Lazy::Chunk* c = bytes.first(); c != nullptr; c = c->tail.first()) {
    for (Word8 x : c->head) {
      // Tested before the store, which keeps the index below 16.
      if (have == 16) return std::nullopt;  // a seventeenth byte
      b[have++] = x;
    }
  }
  // Input that ran out early, empty input included, is refused rather than padded with zeros.
  if (have != 16) return std::nullopt;
  Word64 w1 = 0, w2 = 0;
  for (std::size_t i = 0; i < 8; ++i) w1 = (w1 << 8) | b[i];
  for (std::size_t i = 8; i < 16; ++i) w2 = (w2 << 8) | b[i];
  return UUID{w1, w2};
}

UUID buildFromBytes(Word8 version, const std::array<Word8, 16>& bytes) noexcept {
  std::array<Word8, 16> b = bytes;
  // The low half of byte 6 survives: version 4 turns 0xAB into 0x4B. The cast drops version bits
  // above the low four, so version 0x14 also gives 0x4B.
  b[6] = Word8((version << 4) | (b[6] & 0x0F));
  // Only the top two bits change: 0xFF becomes 0xBF and 0x00 becomes 0x80.
  b[8] = Word8((b[8] & 0x3F) | 0x80);
  Word64 w1 = 0, w2 = 0;
  for (std::size_t i = 0; i < 8; ++i) w1 = (w1 << 8) | b[i];
  for (std::size_t i = 8; i < 16; ++i) w2 = (w2 << 8) | b[i];
  return UUID{w1, w2};
}

UUID buildFromWords(Word8 version, Word32 u0, Word32 u1, Word32 u2, Word32 u3) noexcept {
  // The mask clears bits 12 to 15 of u1 for the version: version 4 turns 0x12345678 into
  // 0x12344678.
  Word64 w1 = (Word64{u0} << 32) | ((Word64{u1} & 0xFFFF0FFF) | (Word64{version} << 12));
  // Sets the top two bits of u2 to 10, so 0xFFFFFFFF becomes 0xBFFFFFFF; u3 passes through
  // unchanged.
  Word64 w2 = (((Word64{u2} & 0x3FFFFFFF) | 0x80000000) << 32) | u3;
  return UUID{w1, w2};
}

// Spreads the draws into bytes as toBytes does, then lets buildFromBytes fix six bits. Two zero
// draws therefore give 00000000-0000-4000-8000-000000000000, not the nil UUID.
UUID fromRandomWords(Word64 a, Word64 b) noexcept {
  std::array<Word8, 16> bytes{};
  for (std::size_t i = 0; i < 8; ++i) {
    bytes[i] = Word8(a >> (56 - 8 * i));
    bytes[i + 8] = Word8(b >> (56 - 8 * i));
  }
  return buildFromBytes(4, bytes);
}

Data::ByteString::ByteString toASCIIBytes(const UUID& u) {
  // The length passed must match the 36 characters writeText stores, as it takes no size itself.
  return Data::ByteString::create(36, [&u](Word8* p) { writeText(u, reinterpret_cast<char*>(p)); });
}

Data::ByteString::Lazy::LazyByteString toLazyASCIIBytes(const UUID& u) {
  return Data::ByteString::Lazy::fromStrict(toASCIIBytes(u));
}

// The bytes are hex digits and dashes, all ASCII, so Latin-1 decoding maps each to the same
// character.
Data::Text::Text toText(const UUID& u) { return Data::Text::Encoding::decodeLatin1(toASCIIBytes(u)); }

std::string toString(const UUID& u) {
  std::string s(36, '\0');
  writeText(u, s.data());
  return s;
}

std::optional<UUID> fromASCIIBytes(const Data::ByteString::ByteString& s) {
  return readText(std::string_view(reinterpret_cast<const char*>(s.data()), static_cast<std::size_t>(s.size())));
}

// The chunks are joined first because a chunk boundary may fall inside a digit pair.
std::optional<UUID> fromLazyASCIIBytes(const Data::ByteString::Lazy::LazyByteString& s) {
  std::string joined;
  for (const Data::ByteString::Lazy::Chunk* c = s.first(); c != nullptr; c = c->tail.first()) {
    joined.append(reinterpret_cast<const char*>(c->head.data()), static_cast<std::size_t>(c->head.size()));
    if (joined.size() > 36) return std::nullopt;  // decided without reading further
  }
  return readText(joined);
}

std::optional<UUID> fromText(const Data::Text::Text& t) { return readText(t.bytes()); }

std::optional<UUID> fromString(std::string_view s) { return readText(s); }

namespace {

// The call site of the reflection errors.
Control::Exception::CallStack reflectionSite(std::int64_t line, std::int64_t start, std::int64_t end) {
  // The line is passed for both ends of the span, so a site covers columns of a single line.
  return {{"error", "keyform-0.1.0-3f9c2a7e", "Data.Keyform.Internal", "src/Data/Keyform/Internal", line, start, line,
           end}};
}

}  // namespace

const Data::Reflection::DataType& uuidType() {
  return Data::Lazy::once([] { return Data::Reflection::mkNoRepType("Data.Keyform.UUID"); });
}

Data::Reflection::Constr uuidConstr(const UUID& u) {
  // Built as a stored exception and not thrown, so the constructor's name can still be used
  // without raising it.
  auto fixity = std::make_exception_ptr(Control::Exception::ErrorCall("fixity", reflectionSite(472, 20, 25)));
  return Data::Reflection::mkNoRepConstr(uuidType(), toString(u), {}, std::move(fixity));
}

void throwGunfold() { throw Control::Exception::ErrorCall("gunfold", reflectionSite(477, 19, 24)); }

}  // namespace Data::Keyform::Internal

// Ignores the precedence, and adds nothing to the results when the text isn't a UUID.
Text::Read::ReadPrec<Data::Keyform::Internal::UUID> Text::Read::Read<Data::Keyform::Internal::UUID>::readPrec() {
  using Data::Keyform::Internal::UUID;
  return Text::Read::ReadPrec<UUID>([](std::int64_t, std::string_view s, Text::Read::Parses<UUID>& out) {
    // Skip white space, Unicode's included, then take 36 characters. The
    // rest is looked at only as far as the white space goes, so reading a
    // list stays linear.
    std::string_view rest = Text::ParserCombinators::ReadP::dropSpaces(s);
    std::string_view first36 = rest.substr(0, std::min<std::size_t>(36, rest.size()));
    // The character after the 36 isn't examined: 37 hex digits and dashes can still parse, leaving
    // the last one as the rest.
    if (auto u = Data::Keyform::Internal::fromString(first36)) out.emplace_back(*u, rest.substr(first36.size()));
  });
}

void Text::Show::Show<Data::Keyform::Internal::UnpackedUUID>::showsPrec(
    std::int64_t d, const Data::Keyform::Internal::UnpackedUUID& f, std::string& out) {
  using namespace Data::Keyform::Internal;
  // Values print in decimal: a node byte of 0xFF appears as 255.
  auto n = [](auto x) { return std::to_string(static_cast<unsigned long long>(x)); };
  Text::Show::showParen(
      d >= 11,
      [&](std::string& o) {
        o += "UnpackedUUID {time_low = " + n(time_low(f)) + ", time_mid = " + n(time_mid(f)) +
             ", time_hi_and_version = " + n(time_hi_and_version(f)) + ", clock_seq_hi_res = " +
             n(clock_seq_hi_res(f)) + ", clock_seq_low = " + n(clock_seq_low(f)) + ", node_0 = " + n(node_0(f)) +
             ", node_1 = " + n(node_1(f)) + ", node_2 = " + n(node_2(f)) + ", node_3 = " + n(node_3(f)) +
             ", node_4 = " + n(node_4(f)) + ", node_5 = " + n(node_5(f)) + "}";
      },
      out);
}

Text::Read::ReadPrec<Data::Keyform::Internal::UnpackedUUID>
Text::Read::Read<Data::Keyform::Internal::UnpackedUUID>::readPrec() {
  using namespace Data::Keyform::Internal;
  // Each value is read as a machine integer and reduced to its field's width.
  auto w32 = [](Int x) { return Lazy<Word32>(Word32(x)); };
  // Out-of-range numbers wrap instead of failing: 65536 gives 0 here, and -1 gives 255 in an 8-bit
  // field.
  auto w16 = [](Int x) { return Lazy<Word16>(Word16(x)); };
  auto w8 = [](Int x) { return Lazy<Word8>(Word8(x)); };
  // The names and the lambda's parameters pair up by position, and all eleven are Int, so swapping
  // two would still compile.
  return Text::Read::parens(Text::Read::readRecord<UnpackedUUID, Int, Int, Int, Int, Int, Int, Int, Int, Int, Int, Int>(
      "UnpackedUUID",
      {"time_low", "time_mid", "time_hi_and_version", "clock_seq_hi_res", "clock_seq_low", "node_0", "node_1",
       "node_2", "node_3", "node_4", "node_5"},
      [=](Int a, Int b, Int c, Int d, Int e, Int f, Int g, Int h, Int i, Int j, Int k) {
        return UnpackedUUID{w32(a), w16(b), w16(c), w8(d), w8(e), w8(f), w8(g), w8(h), w8(i), w8(j), w8(k)};
      }));
}

// Fields are compared from the most significant down, so the order agrees with that of the packed
// UUIDs. Each early return leaves later fields unforced.
Data::Ord::Ordering Data::Ord::Ord<Data::Keyform::Internal::UnpackedUUID>::compare(
    const Data::Keyform::Internal::UnpackedUUID& a, const Data::Keyform::Internal::UnpackedUUID& b) {
  using namespace Data::Keyform::Internal;
  auto step = [](auto x, auto y) { return x < y ? Data::Ord::LT : x > y ? Data::Ord::GT : Data::Ord::EQ; };
  Data::Ord::Ordering o;
  if ((o = step(time_low(a), time_low(b))) != Data::Ord::EQ) return o;
  if ((o = step(time_mid(a), time_mid(b))) != Data::Ord::EQ) return o;
  if ((o = step(time_hi_and_version(a), time_hi_and_version(b))) != Data::Ord::EQ) return o;
  if ((o = step(clock_seq_hi_res(a), clock_seq_hi_res(b))) != Data::Ord::EQ) return o;
  if ((o = step(clock_seq_low(a), clock_seq_low(b))) != Data::Ord::EQ) return o;
  if ((o = step(node_0(a), node_0(b))) != Data::Ord::EQ) return o;
  if ((o = step(node_1(a), node_1(b))) != Data::Ord::EQ) return o;
  if ((o = step(node_2(a), node_2(b))) != Data::Ord::EQ) return o;
  if ((o = step(node_3(a), node_3(b))) != Data::Ord::EQ) return o;
  if ((o = step(node_4(a), node_4(b))) != Data::Ord::EQ) return o;
  return step(node_5(a), node_5(b));
}

Data::Keyform::Internal::UUID Foreign::Storable::Storable<Data::Keyform::Internal::UUID>::peekByteOff(
    Foreign::Ptr::Ptr<void> p, std::int64_t off) noexcept {
  using namespace Data::Keyform::Internal;
  const unsigned char* at = static_cast<const unsigned char*>(p) + off;
  Word32 tl;
  Word16 tm, th;
  // Copied with memcpy because the address need not be aligned for these types. On a little-endian
  // machine the bytes 33 22 11 00 give time_low 0x00112233.
  std::memcpy(&tl, at, 4);
  std::memcpy(&tm, at + 4, 2);
  std::memcpy(&th, at + 6, 2);
  Word64 w2 = 0;
  // The last eight bytes have a fixed order, first byte highest, on every machine.
  for (std::size_t i = 8; i < 16; ++i) w2 = (w2 << 8) | at[i];
  return UUID{(Word64{tl} << 32) | (Word64{tm} << 16) | th, w2};
}

// Writes the layout peekByteOff reads, so a value survives the round trip on one machine. The 16
// bytes from the offset must be writable.
void Foreign::Storable::Storable<Data::Keyform::Internal::UUID>::pokeByteOff(
    Foreign::Ptr::Ptr<void> p, std::int64_t off, const Data::Keyform::Internal::UUID& u) noexcept {
  using namespace Data::Keyform::Internal;
  unsigned char* at = static_cast<unsigned char*>(p) + off;
  Word32 tl = Word32(u.word1 >> 32);
  Word16 tm = Word16(u.word1 >> 16), th = Word16(u.word1);
  std::memcpy(at, &tl, 4);
  std::memcpy(at + 4, &tm, 2);
  std::memcpy(at + 6, &th, 2);
  for (std::size_t i = 8; i < 16; ++i) at[i] = static_cast<unsigned char>(u.word2 >> (56 - 8 * (i - 8)));
}

}  // namespace tarnik
