// Writer steps, runners, the fixed-width and IEEE-754 primitives.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <Data/Serialize.hpp>

#include "Support.hpp"

using namespace tarnik;
using namespace grainpack_test;
namespace P = Data::Serialize::Put;
namespace G = Data::Serialize::Get;
namespace F = Data::Serialize::IEEE754;
using Data::Int::Int;
using Data::Word::Word8;
using Data::Word::Word16;
using Data::Word::Word32;
using Data::Word::Word64;

namespace {

// Builds writer steps, runs them and compares the bytes as hex text, then feeds hex back through
// the matching readers. The hex from run shows the output as a whole, so chunk boundaries are
// checked through lazyChunks instead. Steps are plain values: building one writes nothing, and the
// bytes and the result appear when a runner such as runPutM takes it. Several tests rest on that
// gap, since a step may run long after the call that made it has returned.
std::string run(const P::Put& p) { return toHex(P::runPut(p)); }
std::vector<std::string> lazyChunks(const P::Put& p) {
  std::vector<std::string> out;
  for (const ByteString& c : Data::ByteString::Lazy::toChunks(P::runPutLazy(p))) out.push_back(toHex(c));
  return out;
}

}  // namespace

TEST(GrainpackWriter, Composition) {
  P::Put one = P::putWord8(1), two = P::putWord8(2);
  EXPECT_EQ(run(P::mempty()), "");
  EXPECT_EQ(run(P::opStarGreater(P::pure(3), P::mempty())), "");
  // runPutM returns a pair, the step's result first and its bytes second.
  EXPECT_EQ(P::runPutM(P::pure(7)).first, 7);
  EXPECT_TRUE(lazyChunks(P::mempty()).empty());
  // Five ways of joining the same two steps; each must write the left step's byte first.
  for (const P::Put& p : {P::opStarGreater(one, two), P::opLessGreater(one, two), P::mappend(one, two),
                          P::mconcat(std::vector{one, two}), P::sconcat(std::vector{one, two})})
    EXPECT_EQ(run(p), "0102");
  EXPECT_EQ(run(P::mconcat(std::vector<P::Put>{})), "");
  EXPECT_EQ(run(P::stimes(3, one)), "010101");

  // The value comes from the left step, but the right one still runs, so its byte 01 is written.
  auto left = P::runPutM(P::opLessStar(P::pure(5), one));
  EXPECT_EQ(left.first, 5);
  EXPECT_EQ(toHex(left.second), "01");
  // The bound function writes nothing itself, so the output holds just the byte of the step before
  // it.
  auto bound = P::runPutM(P::opGreaterGreaterEqual(one, [](Data::Unit::Unit) { return P::pure(5); }));
  EXPECT_EQ(bound.first, 5);
  EXPECT_EQ(toHex(bound.second), "01");
  // opLessDollar swaps the step's result for 41 and keeps its byte; fmap then turns 41 into 42
  // without touching the output.
  auto mapped = P::runPutM(P::fmap([](int x) { return x + 1; }, P::opLessDollar(41, two)));
  EXPECT_EQ(mapped.first, 42);
  EXPECT_EQ(toHex(mapped.second), "02");
  // The results combine to 6 * 7 = 42, while the bytes follow argument order, 01 then 02.
  auto both = P::runPutM(P::liftA2([](int a, int b) { return a * b; }, P::opLessDollar(6, one), P::opLessDollar(7, two)));
  EXPECT_EQ(both.first, 42);
  EXPECT_EQ(toHex(both.second), "0102");
}

TEST(GrainpackWriter, NestedAndFlush) {
  // putNested hands this function the byte count of the nested part and writes its output in
  // front. One byte 09 therefore gives 0001 then 09, and an empty part still gets its prefix 0000.
  auto len16 = [](Data::Int::Int64 n) { return P::putWord16be(static_cast<Word16>(n)); };
  EXPECT_EQ(run(P::putNested(len16, P::putWord8(9))), "000109");
  EXPECT_EQ(run(P::putNested(len16, P::mempty())), "0000");
  // A nested part of 8161 bytes or more is a chunk of its own.
  ByteString big = Data::ByteString::pack(std::vector<Word8>(8161, 3));
  auto chunks = Data::ByteString::Lazy::toChunks(P::runPutLazy(P::putNested(len16, P::putByteString(big))));
  // This has to be an ASSERT, because back() on an empty vector is undefined. Two chunks are the
  // least possible: the length prefix has to come before the nested part's own chunk.
  ASSERT_GE(chunks.size(), 2u);
  EXPECT_EQ(chunks.back().size(), 8161);

  P::Put flushed = P::opStarGreater(P::putWord8(1), P::opStarGreater(P::flush(), P::putWord8(2)));
  EXPECT_EQ(run(flushed), "0102");
  // The joined bytes would be 0102 with or without the flush; the split into two chunks is what
  // shows that it took effect.
  EXPECT_EQ(lazyChunks(flushed), (std::vector<std::string>{"01", "02"}));
}

namespace {
// Steps whose deferred value or bytes use a function holding state, made by
// calls that have returned before the steps run.
using Tag = std::string;
Tag stepTag(char c) { return Tag(40, c); }  // long enough to live on the heap
// Kept out of line so that tag belongs to a call that has ended when the step runs. The step must
// hold its own copy of the lambda, and with it the string; a reference to either would dangle.
[[gnu::noinline]] P::PutM<Tag> mappedStep() {
  Tag tag = stepTag('m');
  return P::fmap([tag](Data::Unit::Unit) { return tag; }, P::putWord8(1));
}
[[gnu::noinline]] P::PutM<Tag> pairedStep() {
  Tag tag = stepTag('l');
  return P::liftA2([tag](Data::Unit::Unit, Data::Unit::Unit) { return tag; }, P::putWord8(2), P::putWord8(3));
}
[[gnu::noinline]] P::PutM<Tag> boundStep() {
  Tag tag = stepTag('b');
  // The inner step is made when the bound step runs, so tag is read at that point. Its size 40 is
  // 0x28, which gives the output 0428 after the first byte 04.
  return P::opGreaterGreaterEqual(P::putWord8(4), [tag](Data::Unit::Unit) {
    return P::opLessDollar(tag, P::putWord8(static_cast<Word8>(tag.size())));
  });
}
[[gnu::noinline]] P::Put nestedStep() {
  Tag tag = stepTag('n');
  // The prefix depends on captured state: one nested byte plus a tag of 40 characters is 41, or
  // 0x29, hence the output 2905.
  return P::putNested([tag](Data::Int::Int64 n) { return P::putWord8(static_cast<Word8>(n + tag.size())); },
                      P::putWord8(5));
}
}  // namespace

TEST(GrainpackWriter, DeferredPartsOwnTheirFunctions) {
  // All four steps are built before the first one runs, so later calls have had the chance to
  // reuse the stack of the earlier ones.
  auto mapped = mappedStep();
  auto paired = pairedStep();
  auto bound = boundStep();
  auto nested = nestedStep();
  EXPECT_EQ(P::runPutM(mapped).first, stepTag('m'));
  EXPECT_EQ(P::runPutM(paired).first, stepTag('l'));
  auto b = P::runPutM(bound);
  EXPECT_EQ(b.first, stepTag('b'));
  EXPECT_EQ(toHex(b.second), "0428");
  EXPECT_EQ(run(nested), "2905");
}

TEST(GrainpackWriter, FixedWidthIntegers) {
  // This is 0x01020304. Its four bytes all differ, so a swap of any two shows in the output.
  const Word32 v = (1u << 24) + (2u << 16) + (3u << 8) + 4;
  struct Case {
    const char* what;
    P::Put put;
    const char* bytes;  // from Python's struct.pack
  };
  // The host rows expect little-endian order, and putWordhost and putInthost expect eight bytes,
  // so the table holds for 64-bit little-endian platforms.
  Case cases[] = {
      {"putWord16be 258", P::putWord16be(258), "0102"},
      {"putWord16le 258", P::putWord16le(258), "0201"},
      {"putWord16host 258", P::putWord16host(258), "0201"},
      {"putWord32be v", P::putWord32be(v), "01020304"},
      {"putWord32le v", P::putWord32le(v), "04030201"},
      {"putWord32host v", P::putWord32host(v), "04030201"},
      {"putWord64be 1", P::putWord64be(1), "0000000000000001"},
      {"putWord64le 1", P::putWord64le(1), "0100000000000000"},
      {"putWord64host 1", P::putWord64host(1), "0100000000000000"},
      {"putWordhost 1", P::putWordhost(1), "0100000000000000"},
      {"putInthost -2", P::putInthost(-2), "feffffffffffffff"},
      {"putInt8 -1", P::putInt8(-1), "ff"},
      {"putInt16be -2", P::putInt16be(-2), "fffe"},
      {"putInt16le -2", P::putInt16le(-2), "feff"},
      {"putInt16host -2", P::putInt16host(-2), "feff"},
      {"putInt32be -2", P::putInt32be(-2), "fffffffe"},
      {"putInt32le -2", P::putInt32le(-2), "feffffff"},
      {"putInt32host -2", P::putInt32host(-2), "feffffff"},
      {"putInt64be min", P::putInt64be(std::numeric_limits<Data::Int::Int64>::min()), "8000000000000000"},
      {"putInt64le -2", P::putInt64le(-2), "feffffffffffffff"},
      {"putInt64host -2", P::putInt64host(-2), "feffffffffffffff"},
      {"putFloat32be 1.0", F::putFloat32be(1.0f), "3f800000"},
      {"putFloat32le 1.0", F::putFloat32le(1.0f), "0000803f"},
      {"putFloat64be 1.0", F::putFloat64be(1.0), "3ff0000000000000"},
      {"putFloat64le 1.0", F::putFloat64le(1.0), "000000000000f03f"},
      {"putFloat32be -0.0", F::putFloat32be(-0.0f), "80000000"},
      {"putFloat64be inf", F::putFloat64be(std::numeric_limits<double>::infinity()), "7ff0000000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.put), c.bytes) << c.what;
}

TEST(GrainpackWriter, FixedWidthReaders) {
  // The same byte ff reads as 255 unsigned and as -1 signed, so these two lines catch a missing or
  // an unwanted sign extension.
  EXPECT_EQ(G::runGet(G::getWord8(), hex("ff")).right(), 255);
  EXPECT_EQ(G::runGet(G::getInt8(), hex("ff")).right(), -1);
  EXPECT_EQ(G::runGet(G::getInt16le(), hex("feff")).right(), -2);
  EXPECT_EQ(G::runGet(G::getInt16be(), hex("fffe")).right(), -2);
  EXPECT_EQ(G::runGet(G::getWord16be(), hex("0102")).right(), 258);
  EXPECT_EQ(G::runGet(G::getWord16host(), hex("0201")).right(), 258);
  EXPECT_EQ(G::runGet(G::getWord32le(), hex("04030201")).right(), 0x01020304u);
  EXPECT_EQ(G::runGet(G::getInt32le(), hex("feffffff")).right(), -2);
  // Both the highest and the lowest bit are set, so a value cut to 32 bits or shifted in a
  // narrower type would not match.
  EXPECT_EQ(G::runGet(G::getWord64be(), hex("8000000000000001")).right(), (Word64{1} << 63) + 1);
  EXPECT_EQ(G::runGet(G::getWord64le(), hex("0100000000000000")).right(), 1u);
  EXPECT_EQ(G::runGet(G::getInt64le(), hex("feffffffffffffff")).right(), -2);
  EXPECT_EQ(G::runGet(G::getWordhost(), hex("0100000000000000")).right(), 1u);

  // Bit patterns pass unchanged: -0.0, and NaNs with their payloads.
  float z = G::runGet(F::getFloat32be(), hex("80000000")).right();
  // -0.0 == 0.0 is true, so the comparison alone would accept a lost sign; signbit tells the two
  // apart.
  EXPECT_TRUE(z == 0.0f && std::signbit(z));
  // A NaN compares unequal even to itself, so the value is written back and its bits are compared.
  // The pattern 7f800001 has the quiet bit clear, and an arithmetic conversion on the way could
  // set it.
  for (const char* nan : {"7fc00001", "7f800001", "ffc00123"})
    EXPECT_EQ(run(F::putFloat32be(G::runGet(F::getFloat32be(), hex(nan)).right())), nan);
  EXPECT_EQ(run(F::putFloat64be(G::runGet(F::getFloat64le(), hex("000000000000f03f")).right())), "3ff0000000000000");
  // Read in the other order: the byte-reversed pattern, no error.
  EXPECT_EQ(run(F::putFloat32be(G::runGet(F::getFloat32be(), hex("0000803f")).right())), "0000803f");
  // Three of the eight bytes suspend the read. The continuation supplies the other five,
  // completing 3ff0000000000000, which is 1.0 with no input left over.
  auto d = G::runGetPartial(F::getFloat64be(), hex("3ff000"));
  ASSERT_TRUE(d.isPartial());
  auto done = d.partial().continuation(hex("0000000000"));
  ASSERT_TRUE(done.isDone());
  EXPECT_EQ(done.done().value, 1.0);
  EXPECT_EQ(done.done().remaining.size(), 0);
  // Seven bytes, one short. runGet takes its input as complete, so the read fails here where
  // runGetPartial would suspend.
  EXPECT_EQ(failure(G::runGet(F::getFloat64be(), hex("3ff00000000000"))), "too few bytes\nFrom:\tdemandInput\n\n");
}

TEST(GrainpackWriter, WritesDoNotStraddleBuffers) {
  // Whatever the buffer boundaries, each fixed-width write and the bytes are the same.
  for (int pad = 4020; pad < 4034; ++pad) {
    // Over the loop the integer starts at offsets 4020 to 4033 and the double eight bytes later,
    // so a boundary in that range meets the two writes at varying positions.
    std::vector<Word8> filler(static_cast<std::size_t>(pad), 0xaa);
    P::Put p = P::mconcat(std::vector{P::putShortByteString(Data::ByteString::Short::pack(filler)), P::putWord64be(1),
                                      F::putFloat64be(1.0)});
    std::string all;
    // Chunks are joined before comparing, because where the output splits may change with pad
    // while the bytes may not.
    for (const std::string& c : lazyChunks(p)) all += c;
    EXPECT_EQ(all, toHex(Data::ByteString::pack(filler)) + "0000000000000001" "3ff0000000000000") << pad;
  }
}
