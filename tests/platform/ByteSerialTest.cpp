/*
 * Checks a binary format in both directions: writers are run to lazy byte strings, and readers
 * consume such strings cut into chunks at chosen or random places. Expected bytes come from hex
 * literals and, for fixed-width values, from Python's struct module. A reader's outcome carries
 * the unread rest, the number of bytes consumed and either a value or a message, and the tests
 * check these together because the position after a failure is part of the behaviour. Nothing in
 * the tested encodings names the element type, so reads must follow the order of the writes.
 */
#include <Data/ByteSerial.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace tarnik;

// Named, so that its using-directive and helpers stay out of the files beside it.
namespace byte_serial_tests {

using namespace Data::ByteSerial;
namespace LBS = Data::ByteString::Lazy;
namespace BS = Data::ByteString;
namespace B = Data::ByteString::Builder;

namespace {

std::vector<Word8> bytesOf(const Put& p) { return LBS::unpack(runPut(p)); }

std::string hex(const std::vector<Word8>& v) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (Word8 b : v) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

// Takes two digits at a time; an odd digit at the end is ignored, so "0a1" gives the single byte
// 0a.
std::vector<Word8> unhex(std::string_view s) {
  std::vector<Word8> v;
  for (std::size_t i = 0; i + 1 < s.size(); i += 2) v.push_back(static_cast<Word8>(std::stoi(std::string(s.substr(i, 2)), nullptr, 16)));
  return v;
}

// The bytes split at the given sizes (the last piece takes the rest).
LazyByteString chunked(const std::vector<Word8>& bytes, const std::vector<std::size_t>& sizes) {
  std::vector<BS::ByteString> pieces;
  std::size_t at = 0;
  for (std::size_t n : sizes) {
    // Sizes beyond the remaining input are cut down to it, so the iterators stay in range. Eleven
    // bytes with sizes 3 and 3 become pieces of 3, 3 and 5.
    n = std::min(n, bytes.size() - at);
    pieces.push_back(BS::pack(std::vector<Word8>(bytes.begin() + at, bytes.begin() + at + n)));
    at += n;
  }
  pieces.push_back(BS::pack(std::vector<Word8>(bytes.begin() + at, bytes.end())));
  return LBS::fromChunks(pieces);
}

LazyByteString randomlyChunked(const std::vector<Word8>& bytes, std::mt19937_64& rng) {
  std::vector<std::size_t> sizes;
  std::size_t total = 0;
  while (total < bytes.size()) {
    // About a third of the draws are 0 to 2 and the others 0 to 39, which gives empty pieces as
    // well as cuts inside a value. The last size may overshoot the total; chunked trims it.
    std::size_t n = rng() % 3 == 0 ? rng() % 3 : rng() % 40;
    sizes.push_back(n);
    total += n;
  }
  return chunked(bytes, sizes);
}

// Runs a reader that is expected to fail and returns the unread bytes, the count consumed and the
// message. An unexpected success is recorded as a test failure, but the caller goes on with empty
// results.
template <class A>
std::tuple<std::vector<Word8>, Int, std::string> failureOf(const Get<A>& g, LazyByteString in) {
  auto r = runGetOrFail(g, std::move(in));
  if (r.isRight()) {
    ADD_FAILURE() << "the read succeeded";
    return {};
  }
  auto [rest, consumed, message] = r.left();
  return {LBS::unpack(rest), consumed, message};
}

// python3's struct.pack of each (format, values), in hex, from one run;
// empty when python3 is missing.
std::vector<std::string> pythonPack(const std::vector<std::pair<std::string, std::string>>& cases) {
  std::string script = "import struct\n";
  for (const auto& [format, values] : cases) script += "print(struct.pack('" + format + "', " + values + ").hex())\n";
  // The script stands inside double quotes for the shell, and each format inside single quotes for
  // Python. Case texts must therefore avoid double quotes, dollar signs and backticks, and formats
  // also single quotes.
  std::string cmd = "python3 -c \"" + script + "\" 2>/dev/null";
  FILE* f = popen(cmd.c_str(), "r");
  if (f == nullptr) return {};
  std::vector<std::string> out;
  char buf[512];
  // One printed line becomes one entry, provided it fits the buffer; the cases here print at most
  // 40 digits.
  while (fgets(buf, sizeof buf, f) != nullptr) {
    std::string line = buf;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    out.push_back(line);
  }
  pclose(f);
  return out;
}

}  // namespace

TEST(ByteSerial, FixedWidthLayoutsMatchPythonStruct) {
  struct Case {
    std::string format, values;
    Put put;
  };
  // The ">" formats are big-endian without padding. The list cases show the layout of a sequence:
  // an 8-byte count, then the elements, so an empty list is the count alone. The short byte string
  // has the same shape.
  std::vector<Case> cases = {
      {"b", "-2", put(Int8(-2))},
      {"B", "200", put(Word8(200))},
      {">h", "-300", put(Int16(-300))},
      {">H", "65000", put(Word16(65000))},
      {">i", "-123456789", put(Int32(-123456789))},
      {">I", "4000000000", put(Word32(4000000000u))},
      {">q", "-9223372036854775808", put(Int64(INT64_MIN))},
      {">Q", "18446744073709551615", put(Word64(UINT64_MAX))},
      {">q", "81985529216486895", put(Int64(0x0123456789abcdefLL))},
      {">d", "-1.5e300", putDoublebe(-1.5e300)},
      {">f", "0.15625", putFloatbe(0.15625f)},
      {">qiii", "3, 1, -1, 70000", putList(std::vector<Int32>{1, -1, 70000})},
      {">qBB", "2, 7, 255", putList(std::vector<Word8>{7, 255})},
      {">q", "0", putList(std::vector<Int64>{})},
      {">q5s", "5, b'hello'", put(Data::ByteString::Short::pack(std::string_view("hello")))},
  };
  std::vector<std::pair<std::string, std::string>> formats;
  for (const Case& c : cases) formats.emplace_back(c.format, c.values);
  std::vector<std::string> expected = pythonPack(formats);
  if (expected.empty()) GTEST_SKIP() << "python3 not available";
  // Output that stops partway, for instance after an error in one case, fails here instead of
  // being indexed past its end below.
  ASSERT_EQ(expected.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(hex(bytesOf(cases[i].put)), expected[i]) << cases[i].format << " " << cases[i].values;
}

TEST(ByteSerial, IntegerEncoding) {
  struct Case {
    Integer value;
    std::string bytes;
  };
  // Goes through Int64 because 2^31 does not fit a 32-bit signed integer. It is the first positive
  // value that needs the long form.
  Integer two31 = Integer(Int64(1) << 31);
  // Values in the signed 32-bit range are a 00 tag and four big-endian bytes. Others are a 01 tag,
  // a sign byte (01 or ff), an 8-byte big-endian count and the magnitude with its lowest byte
  // first. 10000000000 is hex 02540be400, so it has count 5 and bytes 00 e4 0b 54 02.
  std::vector<Case> cases = {
      {Integer(15), "000000000f"},
      {Integer(-1), "00ffffffff"},
      {two31 - Integer(1), "007fffffff"},
      {two31, "0101000000000000000400000080"},
      {-two31, "0080000000"},
      {-two31 - Integer(1), "01ff000000000000000401000080"},
      {Integer(Int64(10000000000)), "0101000000000000000500e40b5402"},
      {-(Integer(Int64(1)) << 63), "01ff00000000000000080000000000000080"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hex(bytesOf(put(c.value))), c.bytes) << c.value.toString();
    EXPECT_EQ(decode<Integer>(LBS::pack(unhex(c.bytes))), c.value);
  }
  // Any tag but 0 is the long form, any sign but 1 negative, trailing zero
  // bytes and a zero count accepted.
  EXPECT_EQ(decode<Integer>(LBS::pack(unhex("02010000000000000001" "05"))), Integer(5));
  EXPECT_EQ(decode<Integer>(LBS::pack(unhex("01000000000000000001" "05"))), Integer(-5));
  EXPECT_EQ(decode<Integer>(LBS::pack(unhex("0101000000000000000305" "0000"))), Integer(5));
  EXPECT_EQ(decode<Integer>(LBS::pack(unhex("01010000000000000000"))), Integer(0));
  // A negative count can never be satisfied.
  auto [rest, consumed, message] = failureOf(getter<Integer>(), LBS::pack(unhex("0101ffffffffffffffff00")));
  EXPECT_EQ(message, "not enough bytes");
  // Tag, sign and count make 1 + 1 + 8 bytes; the one byte after them stays unread.
  EXPECT_EQ(consumed, 10);
  EXPECT_EQ(rest, std::vector<Word8>{0});
}

TEST(ByteSerial, EveryProperPrefixFails) {
  // The first value takes 16 bytes (tag, sign, count and six magnitude bytes) and the second 8, so
  // prefixes of 0 to 23 bytes are tried. At 20, the Integer is complete and the Int64 lacks four
  // bytes.
  std::vector<Word8> whole = bytesOf(B::append(put(Integer(Int64(1) << 40)), put(Int64(7))));
  Get<std::pair<Integer, Int64>> g{[](Input& in) {
    Integer a = get<Integer>(in);
    return std::pair{a, get<Int64>(in)};
  }};
  for (std::size_t n = 0; n < whole.size(); ++n) {
    std::vector<Word8> prefix(whole.begin(), whole.begin() + n);
    // Small leading pieces put cuts inside the count, so failure is also tried on reads that span
    // chunks.
    auto [rest, consumed, message] = failureOf(g, chunked(prefix, {1, 2, 3}));
    EXPECT_EQ(message, "not enough bytes") << n;
    // What was gathered for the failed read is left unconsumed.
    EXPECT_EQ(static_cast<std::size_t>(consumed) + rest.size(), n);
    EXPECT_EQ(rest, std::vector<Word8>(prefix.begin() + consumed, prefix.end()));
  }
  auto r = runGetOrFail(g, LBS::pack(whole));
  ASSERT_TRUE(r.isRight());
  EXPECT_EQ(std::get<2>(r.right()).second, 7);
}

TEST(ByteSerial, ReadsGatherChunksAndLeaveTheRest) {
  std::vector<Word8> bytes = unhex("0102030405060708090a0b");
  Get<Word64> g = getter<Word64>();
  // The list covers a single chunk, cuts inside the word, a cut exactly at its end and a word
  // gathered from eight one-byte chunks.
  for (std::vector<std::size_t> sizes : std::vector<std::vector<std::size_t>>{{}, {1}, {3, 3}, {7}, {8}, {1, 1, 1, 1, 1, 1, 1, 1}}) {
    auto r = runGetOrFail(g, chunked(bytes, sizes));
    ASSERT_TRUE(r.isRight());
    auto [rest, consumed, value] = r.right();
    EXPECT_EQ(value, 0x0102030405060708u);
    EXPECT_EQ(consumed, 8);
    EXPECT_EQ(LBS::unpack(rest), unhex("090a0b"));
  }
  // The same reader value runs on any number of inputs.
  EXPECT_EQ(runGet(g, LBS::pack(unhex("0000000000000001"))), 1u);
  EXPECT_EQ(runGet(g, LBS::pack(unhex("0000000000000002"))), 2u);
}

TEST(ByteSerial, ReadersOwnFailureKeepsItsPosition) {
  Get<Int64> g{[](Input& in) -> Int64 {
    Int64 tag = getInt64be(in);
    // The tag has been read by now, so its 8 bytes stay consumed. That differs from running out of
    // input, where the failed read gives its bytes back.
    if (tag > 2) fail("Invalid These index");
    return tag;
  }};
  auto [rest, consumed, message] = failureOf(g, LBS::pack(unhex("0000000000000003ff")));
  EXPECT_EQ(message, "Invalid These index");
  EXPECT_EQ(consumed, 8);
  EXPECT_EQ(rest, unhex("ff"));
  try {
    // runGet throws the message as an ErrorCall where runGetOrFail returns it as a value.
    runGet(g, LBS::pack(unhex("0000000000000005")));
    ADD_FAILURE();
  } catch (const Control::Exception::ErrorCall& e) {
    EXPECT_STREQ(e.what(), "Invalid These index");
  }
}

TEST(ByteSerial, ShortByteStrings) {
  using Data::ByteString::Short::ShortByteString;
  EXPECT_EQ(hex(bytesOf(put(ShortByteString()))), "0000000000000000");
  // The second count is -5 as a signed number. Here a negative count means an empty string and the
  // two bytes after it are left alone, whereas for an Integer it is a failure.
  for (std::string count : {"0000000000000000", "fffffffffffffffb"}) {
    auto r = runGetOrFail(getter<ShortByteString>(), LBS::pack(unhex(count + "4142")));
    ASSERT_TRUE(r.isRight());
    EXPECT_EQ(std::get<2>(r.right()).size(), 0);
    EXPECT_EQ(std::get<1>(r.right()), 8);
  }
  auto [rest, consumed, message] = failureOf(getter<ShortByteString>(), LBS::pack(unhex("0000000000000004414243")));
  EXPECT_EQ(message, "not enough bytes");
  // The count was read successfully and stays consumed; the three bytes that fall short of four
  // are left in the rest.
  EXPECT_EQ(consumed, 8);
  EXPECT_EQ(rest, unhex("414243"));
}

TEST(ByteSerial, HostileCountsFailWithoutReserving) {
  std::string huge = "4000000000000000";  // 2^62
  // The count claims 2^62 elements and only eight bytes follow. Allocating for the claim up front
  // would end in an allocation or length error instead of the expected message, and for Int64 the
  // size in bytes would not even fit 64 bits.
  std::vector<Word8> input = unhex(huge + "0102030405060708");
  EXPECT_EQ(std::get<2>(failureOf(getter<std::vector<Word8>>(), LBS::pack(input))), "not enough bytes");
  EXPECT_EQ(std::get<2>(failureOf(getter<std::vector<Int64>>(), LBS::pack(input))), "not enough bytes");
  EXPECT_EQ(std::get<2>(failureOf(getter<std::vector<Integer>>(), LBS::pack(input))), "not enough bytes");
  // The eight bytes serve as the count of the first inner list, which is itself far too large.
  EXPECT_EQ(std::get<2>(failureOf(getter<std::vector<std::vector<Word8>>>(), LBS::pack(input))), "not enough bytes");
  EXPECT_EQ(std::get<2>(failureOf(getter<Data::ByteString::Short::ShortByteString>(), LBS::pack(input))),
            "not enough bytes");
  EXPECT_EQ(std::get<2>(failureOf(getter<Integer>(), LBS::pack(unhex("0101" + huge + "00")))), "not enough bytes");
}

TEST(ByteSerial, RandomValuesRoundTripThroughRandomChunkings) {
  using Data::ByteString::Short::ShortByteString;
  // The fixed seed makes each run produce the same values and cuts, so a failure can be repeated.
  std::mt19937_64 rng(12);
  for (int round = 0; round < 200; ++round) {
    std::vector<Int64> ints;
    std::vector<Integer> bigs;
    std::vector<ShortByteString> shorts;
    std::vector<std::vector<Word16>> nested;
    int n = static_cast<int>(rng() % 20);
    for (int i = 0; i < n; ++i) {
      ints.push_back(static_cast<Int64>(rng()));
      // The shift of 0 to 63 bits varies the magnitude so that both the short and the long form
      // can occur. Up to three multiplications then push some values well past 64 bits.
      Integer big(static_cast<Int64>(rng()) >> (rng() % 64));
      for (int k = static_cast<int>(rng() % 4); k > 0; --k) big = big * Integer(static_cast<Int64>(rng()));
      bigs.push_back(big);
      std::vector<Word8> raw(rng() % 30);
      for (Word8& b : raw) b = static_cast<Word8>(rng());
      shorts.push_back(Data::ByteString::Short::pack(raw));
      std::vector<Word16> ws(rng() % 5);
      for (Word16& w : ws) w = static_cast<Word16>(rng());
      nested.push_back(ws);
    }
    // The last byte is a marker that the reader below never asks for. Finding it alone in the rest
    // shows that the lists were read to their exact end.
    Put p = B::concat(std::vector<Put>{put(ints), put(bigs), put(shorts), put(nested), putWord8(0xAB)});
    std::vector<Word8> bytes = bytesOf(p);
    auto r = runGetOrFail(Get<int>{[&](Input& in) {
                            // The reads repeat the order of the concat above; swapping two of them
                            // would interpret one list's bytes as another type.
                            EXPECT_EQ(get<std::vector<Int64>>(in), ints);
                            EXPECT_EQ(get<std::vector<Integer>>(in), bigs);
                            EXPECT_EQ(get<std::vector<ShortByteString>>(in), shorts);
                            EXPECT_EQ(get<std::vector<std::vector<Word16>>>(in), nested);
                            return 0;
                          }},
                          randomlyChunked(bytes, rng));
    ASSERT_TRUE(r.isRight());
    EXPECT_EQ(std::get<1>(r.right()), static_cast<Int>(bytes.size()) - 1);
    EXPECT_EQ(LBS::unpack(std::get<0>(r.right())), std::vector<Word8>{0xAB});
  }
}

TEST(ByteSerial, FixedWidthWritesAreNeverSplit) {
  std::vector<Word32> words(5000);
  // The product is computed in size_t and cut to its low 32 bits, so neighbouring words differ and
  // a misplaced word would be noticed on reading back.
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = static_cast<Word32>(i * 2654435761u);
  // A long list is encoded in blocks, a short one by a step over the buffer.
  std::vector<Word32> few(words.begin(), words.begin() + 3000);
  std::vector<Put> parts{putWord8(1), putList(words), putList(few)};
  // The same words are written once more as separate values, with no count in front, to cover that
  // path too.
  for (Word32 w : words) parts.push_back(put(w));
  LazyByteString out = B::toLazyByteStringWith({101, 203}, B::concat(parts));
  Int at = 0;
  for (const BS::ByteString& c : LBS::toChunks(out)) {
    at += c.size();
    // Each boundary falls between whole words: after the byte and a count,
    // words start at 9 + 4k, and after the second count at 20017 + 4k.
    Int second = 9 + 5000 * 4 + 8;
    // With at = 1 the cut lies between the first byte and the count, and 20009 is the end of the
    // first list. The shorter list ends at 20017 + 12000 = 32017, so the single words after it
    // stay on the same 4-byte grid and need no case of their own. A cut inside either count fails.
    EXPECT_TRUE(at == 1 || (at >= 9 && at <= 20009 && (at - 9) % 4 == 0) || (at >= second && (at - second) % 4 == 0))
        << at;
  }
  Input in(out);
  EXPECT_EQ(getWord8(in), 1);
  EXPECT_EQ(get<std::vector<Word32>>(in), words);
  EXPECT_EQ(get<std::vector<Word32>>(in), few);
  // The single words carry no count, so they are read one at a time from where the second list
  // ended.
  for (Word32 w : words) EXPECT_EQ(getWord32be(in), w);
}

TEST(ByteSerial, WriterFailureSurfacesWhereTheOutputReachesIt) {
  // The flush closes the chunk holding the first byte, and the delayed writer runs only when the
  // output after it is asked for. The exception therefore appears neither in runPut nor at the
  // first chunk, but when the tail is forced.
  Put p = B::append(putWord8(1), B::append(B::flush(), Put::delay([]() -> Put { throw std::runtime_error("late"); })));
  LazyByteString out = runPut(p);
  const LBS::Chunk* c = out.first();
  // An assertion rather than an expectation, since c is dereferenced next.
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->head.size(), 1);
  EXPECT_THROW(c->tail.first(), std::runtime_error);
}

TEST(ByteSerial, MillionElementListsRoundTrip) {
  // The length matters: a reader or writer that recursed once per element could exhaust the stack
  // here.
  std::vector<Int64> xs(1000000);
  for (std::size_t i = 0; i < xs.size(); ++i) xs[i] = static_cast<Int64>(i * i);
  EXPECT_EQ(decode<std::vector<Int64>>(encode(xs)), xs);
  // 2^50 needs the long form, 17 bytes for each element, so this also covers values of variable
  // width in bulk. Only the number of elements is compared.
  std::vector<Integer> bigs(1000000, Integer(Int64(1) << 50));
  EXPECT_EQ(decode<std::vector<Integer>>(encode(bigs)).size(), bigs.size());
}

}  // namespace byte_serial_tests
