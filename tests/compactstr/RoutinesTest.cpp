/*
 * Exercises the byte-level routines beneath the text type: validation, offsets, ASCII tests,
 * literal translation, encoding and slicing. Fixed tables pin the exact return codes, and a
 * second, independently written checker judges random input. Most raw routines take a pointer with
 * a length and address text by bytes or by code point index. Slicing works in bytes, so it has to
 * look at character boundaries itself.
 */
#include <Data/CompactStr/Internal.hpp>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/Errors.hpp"

using namespace tarnik;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Returns the raw code: 0 for well-formed input, a positive or negative value otherwise.
std::int32_t validate(const Bytes& b) { return compactstr_is_valid_utf8(b.data(), b.size()); }

// The well-formed byte sequences of RFC 3629, as its table gives them.
bool wellFormed(const Bytes& b) {
  std::size_t i = 0;
  // False also when the position is past the end, so a truncated sequence matches no branch and is
  // rejected without reading outside the vector.
  auto in = [&](std::size_t k, int lo, int hi) { return k < b.size() && b[k] >= lo && b[k] <= hi; };
  while (i < b.size()) {
    int c = b[i];
    // The branches are disjoint by lead byte, and each one moves on by the full length of the
    // sequence it has just checked.
    if (c <= 0x7F) {
      i += 1;
    } else if (c >= 0xC2 && c <= 0xDF && in(i + 1, 0x80, 0xBF)) {
      // Leads C0 and C1 are left out because they could only spell values below 0x80, which fit in
      // one byte.
      i += 2;
    } else if (c == 0xE0 && in(i + 1, 0xA0, 0xBF) && in(i + 2, 0x80, 0xBF)) {
      // After E0 the second byte starts at A0; anything lower would be a value below 0x800 in
      // overlong form.
      i += 3;
    } else if (((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) && in(i + 1, 0x80, 0xBF) &&
               in(i + 2, 0x80, 0xBF)) {
      i += 3;
    } else if (c == 0xED && in(i + 1, 0x80, 0x9F) && in(i + 2, 0x80, 0xBF)) {
      // After ED the second byte stops at 9F, because ED A0 80 would be the surrogate D800.
      i += 3;
    } else if (c == 0xF0 && in(i + 1, 0x90, 0xBF) && in(i + 2, 0x80, 0xBF) && in(i + 3, 0x80, 0xBF)) {
      // After F0 the second byte starts at 90, since lower ones would spell values below 0x10000.
      i += 4;
    } else if (c >= 0xF1 && c <= 0xF3 && in(i + 1, 0x80, 0xBF) && in(i + 2, 0x80, 0xBF) && in(i + 3, 0x80, 0xBF)) {
      i += 4;
    } else if (c == 0xF4 && in(i + 1, 0x80, 0x8F) && in(i + 2, 0x80, 0xBF) && in(i + 3, 0x80, 0xBF)) {
      // After F4 the second byte stops at 8F: F4 8F BF BF is 10FFFF, the last code point.
      i += 4;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

TEST(CompactStrRoutines, Validator) {
  struct Case {
    Bytes bytes;
    std::int32_t result;
  };
  // A negative result counts the bytes lacking at the end: E2 alone needs two more, F0 9F 98 one.
  // The shortage is noticed before a bad continuation byte, so E2 41 gives -1 and E2 41 41 gives
  // 1.
  for (const Case& c : std::vector<Case>{{{0xC0, 0x80}, 1},
                                         {{0xED, 0xA0, 0x80}, 1},
                                         {{0xF4, 0x90, 0x80, 0x80}, 1},
                                         {{0xF5, 0x80, 0x80, 0x80}, 1},
                                         {{0x80}, 1},
                                         {{0xE0, 0x9F, 0xBF}, 1},
                                         {{0xF0, 0x8F, 0xBF, 0xBF}, 1},
                                         {{0xEF, 0xBF, 0xBF}, 0},
                                         {{0x61, 0xC3}, -1},
                                         {{0xE2, 0x82}, -1},
                                         {{0xE2}, -2},
                                         {{0xF0, 0x9F, 0x98}, -1},
                                         {{0xE2, 0x41}, -1},
                                         {{0xE2, 0x41, 0x41}, 1},
                                         {{0x00}, 0},
                                         {{}, 0},
                                         {{0xC0}, 1}})
    EXPECT_EQ(validate(c.bytes), c.result);
}

TEST(CompactStrRoutines, ValidatorAcceptsExactlyWellFormedUtf8) {
  // The fixed seed makes each run try the same sequences, so a failure can be repeated.
  std::mt19937_64 rng(2026);
  // These sit on the edges of the lead and continuation ranges, where an off-by-one in a validator
  // would show.
  const std::uint8_t interesting[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2,
                                      0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFF};
  for (int round = 0; round < 200'000; ++round) {
    // Lengths run from 0 to 8, enough for truncated sequences as well as several in a row.
    Bytes b(rng() % 9);
    // About a third of the bytes are drawn freely and the rest from the edges; purely random bytes
    // would seldom form a long valid sequence.
    for (auto& x : b) x = rng() % 3 == 0 ? std::uint8_t(rng()) : interesting[rng() % std::size(interesting)];
    bool ok = validate(b) == 0;
    ASSERT_EQ(ok, wellFormed(b)) << ::testing::PrintToString(b);
    // Every validating entry point agrees, and reads nothing past the bytes.
    auto s = Data::ByteString::Short::pack(b);
    EXPECT_EQ(Data::CompactStr::Internal::fromShortByteString(s).has_value(), ok);
    EXPECT_EQ(Data::CompactStr::Internal::fromByteString(Data::ByteString::pack(b)).has_value(), ok);
    if (ok) {
      // For valid input, decoding and encoding again must give the same bytes, and the length must
      // match the number of decoded characters.
      auto t = *Data::CompactStr::Internal::fromShortByteString(s);
      std::vector<char32_t> chars = Data::List::toVector(Data::CompactStr::Internal::toString(t));
      EXPECT_EQ(Data::CompactStr::Internal::fromString(std::u32string_view(chars.data(), chars.size())).bytes(), s);
      EXPECT_EQ(Data::CompactStr::Internal::length(t), static_cast<std::int64_t>(chars.size()));
    }
  }
}

TEST(CompactStrRoutines, OffsetsAndCodePoints) {
  Bytes b = {0x61, 0xC3, 0xA9};
  // Maps a code point index to its byte offset. Index 2 is the end, offset 3, and larger indexes
  // stay there.
  auto ofs = [&](std::uint64_t i) { return compactstr_index_ofs(b.data(), b.size(), i); };
  // Counts characters from the end: 0 is é at offset 1, and 1 is a at offset 0. An index before
  // the start gives the size, 3, so it cannot be confused with a real offset 0.
  auto rev = [&](std::uint64_t i) { return compactstr_index_ofs_rev(b.data(), b.size(), i); };
  EXPECT_EQ(ofs(0), 0u);
  EXPECT_EQ(ofs(1), 1u);
  EXPECT_EQ(ofs(2), 3u);
  EXPECT_EQ(ofs(5), 3u);
  EXPECT_EQ(rev(0), 1u);
  EXPECT_EQ(rev(1), 0u);
  EXPECT_EQ(rev(2), 3u);
  EXPECT_EQ(compactstr_index_cp(b.data(), b.size(), 0), 0x61);
  EXPECT_EQ(compactstr_index_cp(b.data(), b.size(), 1), 0xE9);
  // A missing character is reported as -1, which no code point can equal.
  EXPECT_EQ(compactstr_index_cp(b.data(), b.size(), 2), -1);
  // The reverse reader takes the offset just past the character and steps back over continuation
  // bytes to its lead.
  EXPECT_EQ(compactstr_ofs_cp_rev(b.data(), 3), 0xE9u);
  Bytes smile = {0xF0, 0x9F, 0x98, 0x80};
  // The payload bits are 0, 1F, 18 and 0: 1F shifted by 12 is 1F000 and 18 shifted by 6 is 600,
  // together 1F600.
  EXPECT_EQ(compactstr_ofs_cp(smile.data(), 0), 0x1F600u);
  EXPECT_EQ(compactstr_ofs_cp_rev(smile.data(), 4), 0x1F600u);
  EXPECT_EQ(compactstr_length(smile.data(), 4), 1u);
  // With a size of 0 nothing may be read, because an empty vector's data pointer can be null.
  Bytes none;
  EXPECT_EQ(compactstr_index_ofs(none.data(), 0, 3), 0u);
  EXPECT_EQ(compactstr_index_ofs_rev(none.data(), 0, 0), 0u);
  EXPECT_EQ(compactstr_index_cp(none.data(), 0, 0), -1);
  EXPECT_EQ(compactstr_index_cp_rev(none.data(), 0, 0), -1);
}

TEST(CompactStrRoutines, AsciiTests) {
  // Eight ASCII bytes fill exactly one 64-bit word before é starts, which checks the step from
  // whole words to the rest; the four-byte input below never fills one.
  Bytes eight = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0xC3, 0xA9};
  EXPECT_EQ(compactstr_is_ascii(eight.data(), eight.size()), 0);
  EXPECT_EQ(compactstr_ascii_length(eight.data(), eight.size()), 8u);
  Bytes two = {'a', 'b', 0xC3, 0xA9};
  EXPECT_EQ(compactstr_ascii_length(two.data(), two.size()), 2u);
  EXPECT_EQ(compactstr_is_ascii(two.data(), 2), 1);
  EXPECT_EQ(compactstr_is_ascii(two.data(), 4), 0);
  Bytes one = {0x41};
  EXPECT_EQ(compactstr_is_ascii(one.data(), 1), 1);
  // No bytes means no byte outside ASCII, so the answer is 1 even for a null pointer.
  EXPECT_EQ(compactstr_is_ascii(nullptr, 0), 1);
}

TEST(CompactStrRoutines, ModifiedUtf8Literals) {
  // A literal, the signed length expected for it, and the bytes of the resulting text.
  struct Case {
    Bytes literal;  // without its terminator
    std::int64_t strlen;
    Bytes translated;
  };
  // A negative length marks a literal that needs translating, and its size is that of the
  // translated text: 41 C0 80 42 becomes 41 00 42, hence -3. Plain literals give their own length.
  for (const Case& c : std::vector<Case>{{{0x41, 0xC0, 0x80, 0x42}, -3, {0x41, 0x00, 0x42}},
                                         {{0xED, 0xA0, 0x80}, -3, {0xEF, 0xBF, 0xBD}},
                                         {{0x41, 0x42}, 2, {0x41, 0x42}},
                                         {{0xC3, 0xA9}, 2, {0xC3, 0xA9}},
                                         {{}, 0, {}}}) {
    Bytes z = c.literal;
    // The routine gets no length, so the terminating zero must be there to stop it. An embedded
    // NUL is spelled C0 80 for that reason.
    z.push_back(0);
    EXPECT_EQ(compactstr_mutf8_strlen(z.data()), c.strlen);
    auto t = Data::CompactStr::Internal::fromLitMUtf8AddrHash(z.data());
    EXPECT_EQ(Data::ByteString::Short::unpack(t.bytes()), c.translated);
  }
}

TEST(CompactStrRoutines, EncodingAtTheSizeBoundaries) {
  struct Case {
    char32_t c;
    Bytes bytes;
  };
  // The rows come in pairs around each size change: 7F and 80, 7FF and 800, FFFF and 10000. The
  // last ones must all turn into U+FFFD.
  for (const Case& c : std::vector<Case>{{0x7F, {0x7F}},
                                         {0x80, {0xC2, 0x80}},
                                         {0x7FF, {0xDF, 0xBF}},
                                         {0x800, {0xE0, 0xA0, 0x80}},
                                         {0xFFFF, {0xEF, 0xBF, 0xBF}},
                                         {0x10000, {0xF0, 0x90, 0x80, 0x80}},
                                         {0x10FFFF, {0xF4, 0x8F, 0xBF, 0xBF}},
                                         {0xD800, {0xEF, 0xBF, 0xBD}},
                                         {0xDFFF, {0xEF, 0xBF, 0xBD}},
                                         // A char32_t past Unicode, which UTF-8 cannot hold.
                                         {0x110000, {0xEF, 0xBF, 0xBD}},
                                         {0x1FFFFF, {0xEF, 0xBF, 0xBD}},
                                         {0xFFFFFFFF, {0xEF, 0xBF, 0xBD}}})
    EXPECT_EQ(Data::ByteString::Short::unpack(Data::CompactStr::Internal::singleton(c.c).bytes()), c.bytes);
  // singletonPrime makes no replacement: ED A0 80 is the plain three-byte spelling of D800 and is
  // not well-formed UTF-8.
  EXPECT_EQ(Data::ByteString::Short::unpack(Data::CompactStr::Internal::singletonPrime(0xD800).bytes()),
            (Bytes{0xED, 0xA0, 0x80}));
}

TEST(CompactStrRoutines, Slice) {
  using namespace Data::CompactStr::Internal;
  CompactStr t = fromString(U"a\u00e9b");
  auto bytes = [](const CompactStr& x) { return Data::ByteString::Short::unpack(x.bytes()); };
  // Offset and count are in bytes: two bytes from offset 1 are exactly é.
  EXPECT_EQ(bytes(slice(t, 1, 2)), (Bytes{0xC3, 0xA9}));
  // A count beyond the end is cut to what is left, three bytes here. An offset at or past the end
  // gives an empty text.
  EXPECT_EQ(bytes(slice(t, 1, 100)), (Bytes{0xC3, 0xA9, 0x62}));
  EXPECT_TRUE(null(slice(t, 4, 1)));
  EXPECT_TRUE(null(slice(t, 9, 3)));
  CompactStr whole = slice(t, 0, 4);
  EXPECT_EQ(bytes(whole), bytes(t));
  // Even a slice of everything is a copy, unlike the cuts by character count, which may share.
  EXPECT_FALSE(whole.sameStorage(t));
  // Negative arguments raise instead of being clamped. The expected line is that of the raising
  // call in the library source.
  auto e = testsupport::errorOf([&] { slice(t, -1, 2); });
  EXPECT_EQ(e.what(), std::string("invalid offset"));
  EXPECT_EQ(e.callStack().at(0).startLine, 1251);
  EXPECT_EQ(testsupport::errorOf([&] { slice(t, 0, -1); }).what(), std::string("invalid length"));
}

// Every piece slice gives is UTF-8: a range that starts or ends inside a
// character is refused, an empty one is empty wherever it lies.
TEST(CompactStrRoutines, SliceCutsOnlyBetweenCharacters) {
  using namespace Data::CompactStr::Internal;
  // A slice with either the error it must raise or the bytes it must give.
  struct Case {
    std::u32string text;
    Int offset, count;
    const char* error;  // nullptr: the bytes below
    Bytes bytes;
  };
  // In the first text é occupies offsets 0 and 1, so starting at 1 splits it. With a and U+1F600
  // the character spans offsets 1 to 4: three bytes from 1 end inside it, four or more do not. A
  // count of 0 passes even at offset 1 of é.
  for (const Case& c : std::vector<Case>{
           {U"\u00e9ab", 1, 2, "offset inside a character", {}},
           {U"\u00e9ab", 0, 1, "length ends inside a character", {}},
           {U"a\U0001F600", 3, 100, "offset inside a character", {}},
           {U"a\U0001F600b", 1, 3, "length ends inside a character", {}},
           {U"\u00e9ab", 1, 0, nullptr, {}},
           {U"\u00e9ab", 0, 2, nullptr, {0xC3, 0xA9}},
           {U"a\U0001F600b", 1, 4, nullptr, {0xF0, 0x9F, 0x98, 0x80}},
           {U"a\U0001F600", 1, 100, nullptr, {0xF0, 0x9F, 0x98, 0x80}},
       }) {
    CompactStr t = fromString(c.text);
    // Labels a failing row, since all rows share the same assertions.
    std::string where = std::to_string(c.offset) + ", " + std::to_string(c.count);
    if (c.error != nullptr) {
      auto e = testsupport::errorOf([&] { slice(t, c.offset, c.count); });
      EXPECT_EQ(e.what(), std::string(c.error)) << where;
    } else {
      CompactStr piece = slice(t, c.offset, c.count);
      EXPECT_EQ(Data::ByteString::Short::unpack(piece.bytes()), c.bytes) << where;
      EXPECT_TRUE(isValidUtf8(piece)) << where;
    }
  }
}
