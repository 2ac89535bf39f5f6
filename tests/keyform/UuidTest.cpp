/*
 * Checks a 128-bit identifier in each form it can take: words, fields, bytes, raw memory, text,
 * serialized data, random draws and quoted source. Many tests go through the value counting, whose
 * bytes run from 0 to 15, so a swapped or lost byte shows at its own position. Lazy inputs are cut
 * into chunks at chosen offsets to make the parsers cross chunk borders, and lazy outputs are
 * flattened to plain integers before they are compared. One test pipes the text through a Python
 * process and compares what comes back line by line; it is skipped where python3 can't be run.
 */
#include <Data/Keyform.hpp>
#include <Data/Keyform/Internal/Builder.hpp>
#include <System/Random/Forkrand.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

using namespace tarnik;
using namespace Data::Keyform::Internal;
namespace B = Data::Keyform::Internal::Builder;

namespace {

const UUID counting{0x0001020304050607ULL, 0x08090A0B0C0D0E0FULL};
const UUID ones{~0ULL, ~0ULL};

// Walks the lazy string to its end, so the argument must be finite; sevens() would never return
// from here.
std::vector<int> bytesOf(const Data::ByteString::Lazy::LazyByteString& s) {
  std::vector<int> out;
  for (auto b : Data::ByteString::Lazy::unpack(s)) out.push_back(b);
  return out;
}

// The cuts are offsets in ascending order, none beyond the text's size. The size is added as a
// last cut so that the final chunk reaches the end: 16 bytes with {5} give chunks of 5 and 11, and
// {} gives a single chunk.
Data::ByteString::Lazy::LazyByteString chunked(const std::string& text, std::vector<std::size_t> cuts) {
  std::vector<Data::ByteString::ByteString> chunks;
  std::size_t at = 0;
  cuts.push_back(text.size());
  for (std::size_t cut : cuts) {
    chunks.push_back(Data::ByteString::pack(std::vector<std::uint8_t>(text.begin() + at, text.begin() + cut)));
    at = cut;
  }
  return Data::ByteString::Lazy::fromChunks(chunks);
}

// An endless chunked byte string of sevens.
Data::ByteString::Lazy::LazyByteString sevens() {
  // The recursive call sits inside the delayed function, so each force makes one more cell. Called
  // directly, it would recurse without end.
  return Data::ByteString::Lazy::LazyByteString::delay(
      [] { return Data::ByteString::Lazy::chunk(Data::ByteString::singleton(7), sevens()); });
}

}  // namespace

TEST(Uuid, WordsAndFields) {
  EXPECT_TRUE(null(nil()));
  // One set bit in either word is enough to be non-null: the lowest bit of the second word here,
  // the highest bit of the first word next.
  EXPECT_FALSE(null(UUID{0, 1}));
  EXPECT_FALSE(null(UUID{1ULL << 63, 0}));
  UnpackedUUID f = unpack(counting);
  // The fields are cut from the first word from the top: 0x00010203 is 66051, 0x0405 is 1029 and
  // 0x0607 is 1543.
  EXPECT_EQ(time_low(f), 66051u);
  EXPECT_EQ(time_mid(f), 1029u);
  EXPECT_EQ(time_hi_and_version(f), 1543u);
  EXPECT_EQ(clock_seq_hi_res(f), 8u);
  EXPECT_EQ(clock_seq_low(f), 9u);
  EXPECT_EQ(node_0(f), 10u);
  EXPECT_EQ(node_5(f), 15u);
  EXPECT_EQ(pack(f), counting);
  EXPECT_EQ(pack(unpack(nil())), nil());
  EXPECT_EQ(toWords(counting), (std::array<Word32, 4>{0x00010203, 0x04050607, 0x08090A0B, 0x0C0D0E0F}));
  // The earlier argument of each pair becomes the upper half of a 64-bit word.
  EXPECT_EQ(fromWords(1, 2, 3, 4), (UUID{0x0000000100000002ULL, 0x0000000300000004ULL}));
  EXPECT_EQ(toWords64(counting).second, 0x08090A0B0C0D0E0FULL);
}

TEST(Uuid, OrderingAndHashing) {
  // The words compare as unsigned numbers. A signed comparison would take the value with the top
  // bit set as negative and put it first.
  EXPECT_LT((UUID{0x7FFFFFFFFFFFFFFFULL, 0}), (UUID{0x8000000000000000ULL, 0}));
  // The first word decides before the second is looked at, however large the second is.
  EXPECT_LT((UUID{0, ~0ULL}), (UUID{1, 0}));
  EXPECT_EQ(Data::Hashable::hash(nil()), 0);
  EXPECT_EQ(Data::Hashable::hashWithSalt(0, nil()), 0);
  // For the nil value nothing is mixed in and four multiplications by p are left of the salt,
  // which also explains why salt 0 gives 0. The product is taken in unsigned arithmetic because it
  // wraps modulo 2^64, and signed overflow would be undefined.
  std::uint64_t p = 0x100000001b3ULL, s = 12345;
  EXPECT_EQ(static_cast<std::uint64_t>(Data::Hashable::hashWithSalt(static_cast<std::int64_t>(s), nil())),
            s * p * p * p * p);
  EXPECT_EQ(static_cast<std::uint64_t>(Data::Hashable::hash(counting)), 0xC5C9766858F7DC8CULL);
  EXPECT_EQ(Data::Hashable::hash(counting), Data::Hashable::hashWithSalt(0, counting));
}

TEST(Uuid, FieldRecordTextForm) {
  std::string nilText = Text::Show::show(unpack(nil()));
  EXPECT_EQ(nilText,
            "UnpackedUUID {time_low = 0, time_mid = 0, time_hi_and_version = 0, clock_seq_hi_res = 0, "
            "clock_seq_low = 0, node_0 = 0, node_1 = 0, node_2 = 0, node_3 = 0, node_4 = 0, node_5 = 0}");
  std::string at11;
  // At precedence 11, that of a function argument, the record form is put in parentheses; a bare
  // UUID further below is not.
  Text::Show::showsPrec(11, unpack(nil()), at11);
  EXPECT_EQ(at11, "(" + nilText + ")");
  EXPECT_EQ(pack(Text::Read::read<UnpackedUUID>(nilText)), nil());
  EXPECT_EQ(pack(Text::Read::read<UnpackedUUID>(Text::Show::show(unpack(counting)))), counting);
  std::string swapped = nilText;
  // The replacement has the same length, so only the field's name is wrong. A wrong name gives an
  // empty list of parses, not an error.
  swapped.replace(swapped.find("time_low"), 8, "time_mix");
  EXPECT_TRUE(Text::Read::reads<UnpackedUUID>(swapped).empty());
  // A value is reduced to its field's width: -1 is 4294967295 for time_low.
  std::string minusOne = nilText;
  // The 12 is the length of "time_low = 0", so the value is replaced together with its name.
  minusOne.replace(minusOne.find("time_low = 0"), 12, "time_low = -1");
  EXPECT_EQ(time_low(Text::Read::read<UnpackedUUID>(minusOne)), 4294967295u);
  EXPECT_EQ(Data::Ord::compare(unpack(nil()), unpack(counting)), Data::Ord::LT);
}

TEST(Uuid, ByteForms) {
  std::vector<int> counting16;
  for (int i = 0; i < 16; ++i) counting16.push_back(i);
  EXPECT_EQ(bytesOf(toByteString(counting)), counting16);
  std::vector<int> listed;
  for (auto b : Data::List::toVector(toList(counting))) listed.push_back(b);
  EXPECT_EQ(listed, counting16);
  // Built by length because the first byte is zero; a string made from a C literal would end
  // there.
  std::string raw(16, '\0');
  for (int i = 0; i < 16; ++i) raw[static_cast<std::size_t>(i)] = static_cast<char>(i);
  EXPECT_EQ(fromByteString(chunked(raw, {})), counting);
  EXPECT_EQ(fromByteString(chunked(raw, {5})), counting);
  // Exactly 16 bytes are accepted: 15 fail, and so do 17 even when the extra byte lies in a later
  // chunk.
  EXPECT_FALSE(fromByteString(chunked(raw.substr(0, 15), {})));
  EXPECT_FALSE(fromByteString(chunked(raw + "x", {3})));
  EXPECT_FALSE(fromByteString(Data::ByteString::Lazy::empty()));
  // An endless input is decided at its seventeenth byte.
  EXPECT_FALSE(fromByteString(sevens()));
}

TEST(Uuid, RawMemory) {
  // Room for three values of 16 bytes, so that element 2, at bytes 32 to 47, still fits.
  alignas(8) unsigned char block[48] = {};
  UUID* at = reinterpret_cast<UUID*>(block);
  Foreign::Storable::Storable<UUID>::poke(at, counting);
  // The first three fields lie in memory as numbers of 4, 2 and 2 bytes with the low byte first,
  // as on a little-endian host. The last eight are single bytes and keep their order.
  const unsigned char expected[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
  EXPECT_EQ(std::memcmp(block, expected, 16), 0);
  EXPECT_EQ(Foreign::Storable::Storable<UUID>::peek(at), counting);
  Foreign::Storable::Storable<UUID>::pokeElemOff(at, 2, ones);
  EXPECT_EQ(block[32], 0xFF);
  EXPECT_EQ(Foreign::Storable::Storable<UUID>::sizeOf(), 16);
  EXPECT_EQ(Foreign::Storable::Storable<UUID>::alignment(), 4);
}

TEST(Uuid, BuildingWithVersionAndVariant) {
  std::array<Word8, 16> ff;
  ff.fill(0xFF);
  // The version replaces the upper half of byte 6, turning ff into 4f, and the variant sets the
  // top two bits of byte 8 to 10, turning ff into bf. All other bits stay as given.
  EXPECT_EQ(toString(buildFromBytes(4, ff)), "ffffffff-ffff-4fff-bfff-ffffffffffff");
  EXPECT_EQ(toString(buildFromBytes(4, {})), "00000000-0000-4000-8000-000000000000");
  // Only the low four bits of the version count in the byte form: 20 is 0x14, which leaves 4.
  EXPECT_EQ(buildFromBytes(20, ff), buildFromBytes(4, ff));
  EXPECT_EQ(buildFromWords(4, ~0u, ~0u, ~0u, ~0u), (UUID{0xFFFFFFFFFFFF4FFFULL, 0xBFFFFFFFFFFFFFFFULL}));
  // The word form doesn't cut the version down: 20 shifted by 12 bits is 0x14000, so its fifth bit
  // lands in the field above. The byte form on the next line gives 0x4000.
  EXPECT_EQ(buildFromWords(20, 0, 0, 0, 0), (UUID{0x14000, 0x8000000000000000ULL}));
  EXPECT_EQ(buildFromBytes(20, {}), (UUID{0x4000, 0x8000000000000000ULL}));
  // Fed from values of mixed widths, most significant byte first.
  UUID fed = B::opSlashMinusSlash(B::opSlashMinusSlash(B::buildFromBytes(4), std::uint64_t{0x0001020304050607}),
                                  std::uint64_t{0x08090A0B0C0D0E0F});
  EXPECT_EQ(fed, buildFromBytes(4, toBytes(counting)));
  // The widths must add up to sixteen bytes. The std::int64_t supplies four of them here, then
  // come 3, 1 and 8. Byte 6 is 0x56 and becomes 0x46 through the version; byte 8 is 0 and becomes
  // 0x80 through the variant.
  UUID mixed = B::opSlashMinusSlash(
      B::opSlashMinusSlash(
          B::opSlashMinusSlash(B::opSlashMinusSlash(B::buildFromBytes(4), std::int64_t{-1}), ThreeByte{0x123456}),
          std::uint8_t{0xAB}),
      std::uint64_t{0});
  EXPECT_EQ(toString(mixed), "ffffffff-1234-46ab-8000-000000000000");
}

TEST(Uuid, TextForms) {
  EXPECT_EQ(toString(nil()), "00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(toString(ones), "ffffffff-ffff-ffff-ffff-ffffffffffff");
  // Upper case digits are read as well, though the text written is in lower case.
  EXPECT_EQ(fromString("FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF"), ones);
  EXPECT_EQ(Data::Text::unpack(toText(counting)), toString(counting));
  auto ascii = toASCIIBytes(counting);
  // 32 hex digits and four hyphens.
  EXPECT_EQ(ascii.size(), 36);
  EXPECT_EQ(fromASCIIBytes(ascii), counting);
  EXPECT_EQ(fromText(toText(counting)), counting);
  std::string text = toString(counting);
  // The cuts fall inside the first and the fourth group of digits, so a group has to be put
  // together from two chunks.
  EXPECT_EQ(fromLazyASCIIBytes(chunked(text, {7, 20})), counting);
  int chunks = 0;
  auto lazyText = toLazyASCIIBytes(counting);
  for (auto* c = lazyText.first(); c != nullptr; c = c->tail.first()) ++chunks;
  EXPECT_EQ(chunks, 1);
  // Besides wrong lengths, two of these keep all 36 characters: one has a digit where the first
  // hyphen belongs, the other a hyphen in place of a digit. A check of the length alone would let
  // both through.
  for (std::string bad : {text.substr(1), text + "0", "{" + text + "}", text + "\n", text.substr(0, 8) + "0" +
                          text.substr(9), text.substr(0, 7) + "-" + text.substr(8), std::string("")}) {
    EXPECT_FALSE(fromString(bad)) << bad;
    EXPECT_FALSE(fromASCIIBytes(Data::ByteString::pack(std::vector<std::uint8_t>(bad.begin(), bad.end())))) << bad;
    EXPECT_FALSE(fromText(Data::Text::pack(bad))) << bad;
  }
  // The accented letter is one character but two bytes in UTF-8, so this text has the right number
  // of characters and still fails, as the letter is no hex digit.
  EXPECT_FALSE(fromText(Data::Text::pack("\u00e9" + text.substr(1))));
  EXPECT_FALSE(fromLazyASCIIBytes(chunked(text.substr(1), {4})));
  // show ignores the precedence; reads take 36 characters after white space.
  std::string at11;
  Text::Show::showsPrec(11, counting, at11);
  EXPECT_EQ(at11, text);
  EXPECT_EQ(Text::Show::show(std::vector<UUID>{nil(), ones}),
            "[00000000-0000-0000-0000-000000000000,ffffffff-ffff-ffff-ffff-ffffffffffff]");
  const std::string input = "  " + text + " rest";  // the parses' rests view it
  auto parses = Text::Read::readsPrec<UUID>(11, input);
  ASSERT_EQ(parses.size(), 1u);
  EXPECT_EQ(parses[0].first, counting);
  EXPECT_EQ(parses[0].second, " rest");
  // Parentheses are not taken off when a UUID is read.
  EXPECT_TRUE(Text::Read::reads<UUID>("(" + text + ")").empty());
  // Unicode white space before each element of a list.
  EXPECT_EQ(Text::Read::readMaybe<std::vector<UUID>>("[\u3000" + text + " ,\u00a0\n" + text + "\u2003]"),
            (std::vector<UUID>{counting, counting}));
  EXPECT_TRUE(Text::Read::reads<UUID>("\u00a0").empty());
}

TEST(Uuid, RandomVersionFour) {
  auto g = System::Random::Forkrand::mkForkrandGen(7);
  // One draw uses up two 64-bit words, the first drawn becoming the first argument. The generator
  // handed back must therefore stand where two nextWord64 calls leave it.
  auto [u, next] = System::Random::random<UUID>(g);
  auto [a, g1] = System::Random::Forkrand::nextWord64(g);
  auto [b, g2] = System::Random::Forkrand::nextWord64(g1);
  EXPECT_EQ(u, fromRandomWords(a, b));
  EXPECT_EQ(next.seed, g2.seed);
  // The bounds have no effect: even with the larger one first, the result is the same as without a
  // range.
  EXPECT_EQ(System::Random::randomR<UUID>({ones, nil()}, g).first, u);
  auto list = Data::List::toVector(Data::List::take(2, System::Random::randoms<UUID>(g)));
  EXPECT_EQ(list[0], u);
  EXPECT_EQ(list[1], System::Random::random<UUID>(next).first);
  EXPECT_EQ(toString(fromRandomWords(~0ULL, ~0ULL)), "ffffffff-ffff-4fff-bfff-ffffffffffff");
  EXPECT_EQ(toString(fromRandomWords(0, 0)), "00000000-0000-4000-8000-000000000000");
  // Character 14 opens the third group and holds the version. Character 19 opens the fourth, where
  // the bits 10 at the top leave 8, 9, a or b.
  for (UUID r : Data::List::toVector(Data::List::take(200, System::Random::randoms<UUID>(g)))) {
    std::string s = toString(r);
    EXPECT_EQ(s[14], '4');
    EXPECT_NE(std::string("89ab").find(s[19]), std::string::npos);
  }
}

// An independent peer: python's uuid module reads our text, and its own text
// and bytes agree with ours.
TEST(Uuid, AgreesWithPythonsUuidModule) {
  if (std::system("python3 -c 'import uuid' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 not available";
  auto g = System::Random::Forkrand::mkForkrandGen(99);
  std::vector<UUID> us = Data::List::toVector(Data::List::take(50, System::Random::randoms<UUID>(g)));
  // These two go after the 50 random values because the version check below relies on the first 50
  // positions being random ones.
  us.push_back(nil());
  us.push_back(counting);
  // The script is placed between double quotes in a shell command, so it must not contain a double
  // quote itself. It prints -1 where the variant is a different one, as for nil and counting,
  // because Python's version would then be None and could not be read as an int.
  std::string script = "import uuid,sys\nfor line in sys.stdin:\n  u = uuid.UUID(line.strip().upper())\n"
                       "  print(str(u), u.bytes.hex(), u.version if u.variant == uuid.RFC_4122 else -1)\n";
  std::string input;
  for (const UUID& u : us) input += toString(u) + "\n";
  // mkstemp writes the real name over the X characters, so this has to be a writable array; the
  // name is used again for the command and the removal.
  char in[] = "/tmp/tarnik-uuid-XXXXXX";
  int fd = mkstemp(in);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, input.data(), input.size()), static_cast<ssize_t>(input.size()));
  close(fd);
  std::string command = "python3 -c \"" + script + "\" < " + in;
  FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char line[256];
  std::size_t i = 0;
  while (std::fgets(line, sizeof line, p) != nullptr) {
    std::istringstream fields(line);
    std::string text, hex;
    int version;
    fields >> text >> hex >> version;
    // Stops before us[i] is read past its end should the process print more lines than were sent.
    ASSERT_LT(i, us.size());
    EXPECT_EQ(text, toString(us[i]));
    EXPECT_EQ(fromString(text), us[i]);
    std::string ours;
    for (Word8 b : toBytes(us[i])) {
      char two[3];
      std::snprintf(two, sizeof two, "%02x", b);
      ours += two;
    }
    EXPECT_EQ(hex, ours);
    if (i < 50) {
      EXPECT_EQ(version, 4);
    }
    ++i;
  }
  pclose(p);
  std::remove(in);
  // Without this count the test would pass when the process prints nothing, since the loop would
  // not run at all.
  EXPECT_EQ(i, us.size());
}

namespace {

std::vector<int> serialized(const Data::ByteSerial::Put& p) { return bytesOf(Data::ByteSerial::runPut(p)); }

}  // namespace

TEST(Uuid, SerializedForm) {
  namespace S = Data::ByteSerial;
  std::vector<int> counting16;
  for (int i = 0; i < 16; ++i) counting16.push_back(i);
  EXPECT_EQ(serialized(S::put(counting)), counting16);
  std::vector<int> two = serialized(S::putList(std::vector<UUID>{counting, nil()}));
  // A list starts with its length as eight bytes, most significant first, so two values take 8 + 2
  // * 16 = 40 bytes. An empty list still writes the eight.
  ASSERT_EQ(two.size(), 40u);
  EXPECT_EQ(std::vector<int>(two.begin(), two.begin() + 8), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 2}));
  EXPECT_EQ(serialized(S::putList(std::vector<UUID>{})), std::vector<int>(8, 0));
  std::string raw(16, '\0');
  for (int i = 0; i < 16; ++i) raw[static_cast<std::size_t>(i)] = static_cast<char>(i);
  auto run = [](const Data::ByteString::Lazy::LazyByteString& in) { return S::runGetOrFail(S::getter<UUID>(), in); };
  auto whole = run(chunked(raw, {}));
  ASSERT_TRUE(whole.isRight());
  EXPECT_EQ(std::get<2>(whole.right()), counting);
  // No chunk is longer than three bytes, so each 64-bit half has to be gathered from several of
  // them.
  auto pieces = run(chunked(raw, {3, 6, 9, 12, 15}));
  ASSERT_TRUE(pieces.isRight());
  EXPECT_EQ(std::get<2>(pieces.right()), counting);
  auto longer = run(chunked(raw + std::string(8, 'x'), {}));
  ASSERT_TRUE(longer.isRight());
  // The second part of the result counts the bytes consumed: 16 of 24, with the rest left over and
  // no failure.
  EXPECT_EQ(std::get<1>(longer.right()), 16);
  auto shortInput = run(chunked(raw.substr(0, 15), {}));
  ASSERT_TRUE(shortInput.isLeft());
  EXPECT_EQ(std::get<2>(shortInput.left()), "not enough bytes");
}

TEST(Uuid, Lifting) {
  // The lifted value is the constructor, named with its package and module, applied to one integer
  // literal for each word.
  EXPECT_EQ(Language::Quote::pprint(Language::Quote::lift(nil())), Language::Quote::pprint(Language::Quote::appE(
      Language::Quote::appE(Language::Quote::conE(Language::Quote::mkNameG_d("keyform-0.1.0-3f9c2a7e",
                                                                              "Data.Keyform.Internal", "UUID")),
                            Language::Quote::litE(Language::Quote::IntegerL{Data::Integer::Integer(0)})),
      Language::Quote::litE(Language::Quote::IntegerL{Data::Integer::Integer(0)}))));
  // The first word must appear as the unsigned 2^64 - 1; passed through a signed type it would
  // print as -1.
  std::string text = Language::Quote::pprint(Language::Quote::lift(UUID{~0ULL, 1}));
  EXPECT_NE(text.find("18446744073709551615"), std::string::npos) << text;
  EXPECT_EQ(text.find("-1"), std::string::npos) << text;
}
