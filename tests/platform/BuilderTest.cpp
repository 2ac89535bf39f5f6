/*
 * Runs byte builders into lazy byte strings and checks the bytes, the places where chunks end and
 * the moment work is done. Appending describes output; running the builder fills buffers and hands
 * over chunks as the consumer asks for them. Tiny buffer sizes make the boundaries visible:
 * bounded writes stay whole, copied byte strings may be split, and long ones become chunks of
 * their own. Since append may extend a builder in place for its sole owner, several tests check
 * that other handles keep their contents. The rest cover custom build steps, failures, memory held
 * during a run and very deep nesting.
 */
#include <Data/ByteString/Builder.hpp>

#include <gtest/gtest.h>
#include <support/LiveHeap.hpp>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <Control/Exception.hpp>

using namespace tarnik;

namespace BS = Data::ByteString;
namespace BL = Data::ByteString::Lazy;
using namespace Data::ByteString::Builder;
using Control::Exception::ErrorCall;

namespace {

// Widening to int lets results be compared with plain lists of numbers and printed as numbers.
std::vector<int> bytesOf(const BL::LazyByteString& s) {
  std::vector<int> out;
  for (auto b : BL::unpack(s)) out.push_back(b);
  return out;
}
// Each call runs the builder again, so calling it twice also checks that a run leaves the builder
// unchanged.
std::vector<int> bytesOf(const Builder& b) { return bytesOf(toLazyByteString(b)); }

// The sizes show where a flush, a full buffer or an inserted byte string ended a chunk.
std::vector<Int> chunkSizes(const BL::LazyByteString& s) {
  std::vector<Int> out;
  for (const auto& c : BL::toChunks(s)) out.push_back(c.size());
  return out;
}

// Joining the chunks hides their boundaries; use chunkSizes where those matter.
std::string text(const Builder& b) {
  BS::ByteString s = BL::toStrict(toLazyByteString(b));
  return {s.begin(), s.end()};
}

BS::ByteString filled(Int n, BS::Word8 x) {
  return BS::create(n, [&](BS::Word8* p) { std::memset(p, x, static_cast<std::size_t>(n)); });
}

Builder cat(std::vector<Builder> bs) { return concat(std::move(bs)); }

TEST(Builder, FixedWidthWriters) {
  struct Case {
    Builder b;
    std::vector<int> bytes;
  };
  const Int64 minInt = std::numeric_limits<Int64>::min();
  // 258 is 0x0102, so big-endian gives 1, 2 and little-endian 2, 1. The Host rows expect
  // little-endian order and so hold on such machines. -2 is 0xFFFE in 16 bits, 1.0f is 0x3F800000,
  // and -2.0 as a double is 0xC0 followed by seven zero bytes.
  const Case cases[] = {
      {word8(0xFF), {0xFF}},
      {int8(-1), {0xFF}},
      {word16BE(258), {1, 2}},
      {word16LE(258), {2, 1}},
      {word16Host(258), {2, 1}},
      {word32BE(0x01020304), {1, 2, 3, 4}},
      {word32LE(0x01020304), {4, 3, 2, 1}},
      {word32Host(0x01020304), {4, 3, 2, 1}},
      {word64BE(1), {0, 0, 0, 0, 0, 0, 0, 1}},
      {word64LE(1), {1, 0, 0, 0, 0, 0, 0, 0}},
      {wordHost(0x0102), {2, 1, 0, 0, 0, 0, 0, 0}},
      {int16BE(-2), {0xFF, 0xFE}},
      {int16LE(-2), {0xFE, 0xFF}},
      {int32LE(-2), {0xFE, 0xFF, 0xFF, 0xFF}},
      {int32BE(-2), {0xFF, 0xFF, 0xFF, 0xFE}},
      {int64BE(minInt), {0x80, 0, 0, 0, 0, 0, 0, 0}},
      {int64LE(-1), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {intHost(1), {1, 0, 0, 0, 0, 0, 0, 0}},
      {floatBE(1.0f), {0x3F, 0x80, 0, 0}},
      {floatLE(1.0f), {0, 0, 0x80, 0x3F}},
      {doubleBE(-2.0), {0xC0, 0, 0, 0, 0, 0, 0, 0}},
      {doubleLE(-2.0), {0, 0, 0, 0, 0, 0, 0, 0xC0}},
  };
  for (const auto& c : cases) EXPECT_EQ(bytesOf(c.b), c.bytes);
}

// Every length a builder holds in its handle, each byte distinct, alone and
// appended in place after writes of other lengths.
TEST(Builder, WritesHeldInTheHandleKeepEveryByte) {
  Word8 src[Builder::inlineLimit];
  for (int i = 0; i < Builder::inlineLimit; ++i) src[i] = static_cast<Word8>(0xA0 + i);
  Builder grown = word8(1);
  std::vector<int> all{1};
  for (Word8 n = 1; n <= Builder::inlineLimit; ++n) {
    Builder w = Builder::write(src, n);
    EXPECT_FALSE(w.isEmpty());
    // With no node, the bytes are in the handle itself.
    EXPECT_EQ(w.node(), nullptr);
    std::vector<int> want(src, src + n);
    EXPECT_EQ(bytesOf(w), want) << int(n);
    grown = append(std::move(grown), w);
    // The two-byte write between them makes the held writes start at varying offsets.
    grown = append(std::move(grown), word16BE(0x0203));
    all.insert(all.end(), want.begin(), want.end());
    all.insert(all.end(), {2, 3});
  }
  EXPECT_EQ(bytesOf(grown), all);
  EXPECT_TRUE(Builder::write(src, 0).isEmpty());
}

TEST(Builder, DecimalIntegers) {
  struct Case {
    Int64 x;
    std::string text;
  };
  std::vector<Case> cases = {{0, "0"},
                             {7, "7"},
                             {-1, "-1"},
                             {1000, "1000"},
                             {std::numeric_limits<Int64>::max(), "9223372036854775807"},
                             {std::numeric_limits<Int64>::min(), "-9223372036854775808"},
                             {std::numeric_limits<Int64>::min() + 1, "-9223372036854775807"}};
  // Around every power of ten, where the digit count changes.
  Int64 p = 1;
  for (int k = 0; k <= 18; ++k, p *= 10)
    for (Int64 x : {p - 1, p, p + 1, -p + 1, -p, -p - 1}) cases.push_back({x, std::to_string(x)});
  std::string all;
  Builder grown;
  std::vector<std::size_t> ends;  // where each number's text ends
  for (const auto& c : cases) {
    EXPECT_EQ(text(int64Dec(c.x)), c.text);
    // Twenty bytes fit the longest text, a sign and nineteen digits. No terminator is needed, as
    // the string is built from the start and the returned end.
    Word8 out[20];
    EXPECT_EQ(std::string(out, writeInt64Dec(c.x, out)), c.text);
    grown = append(std::move(grown), int64Dec(c.x));
    all += c.text;
    ends.push_back(all.size());
  }
  // Appended in place, each number still goes whole into one chunk.
  for (AllocationStrategy st : {AllocationStrategy{1, 1}, {5, 7}, {30, 40}, defaultStrategy}) {
    BL::LazyByteString out = toLazyByteStringWith(st, grown);
    EXPECT_EQ(BL::unpack(out), std::vector<Word8>(all.begin(), all.end()));
    // at is the running end offset of the chunks. It must be the end of some number's text,
    // otherwise a number was split. ends is in ascending order, as the binary search requires,
    // because all only grows.
    Int at = 0;
    for (const auto& c : BL::toChunks(out)) {
      at += c.size();
      EXPECT_TRUE(std::binary_search(ends.begin(), ends.end(), static_cast<std::size_t>(at))) << at;
    }
  }
}

TEST(Builder, AppendKeepsOrderAndEmptyIsNeutral) {
  Builder one = word8(1), two = word8(2), three = word8(3);
  // Grouping must not affect the bytes.
  EXPECT_EQ(bytesOf(append(append(one, two), three)), bytesOf(append(one, append(two, three))));
  EXPECT_EQ(bytesOf(append(empty(), append(one, empty()))), (std::vector<int>{1}));
  EXPECT_EQ(bytesOf(cat({one, two, three})), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(BL::null(toLazyByteString(empty())));
  EXPECT_TRUE(BL::null(toLazyByteString(cat({}))));
}

TEST(Builder, FlushEndsTheCurrentChunk) {
  struct Case {
    Builder b;
    std::vector<Int> chunks;
  };
  // The second case gives 4 + 1 bytes, then 2, then 1. Flushes that are doubled, leading or
  // trailing make no empty chunk, and a flush alone makes no chunk at all.
  const Case cases[] = {
      {cat({word8(1), flush(), word8(2)}), {1, 1}},
      {cat({word32BE(1), word8(2), flush(), word16BE(3), flush(), flush(), word8(4)}), {5, 2, 1}},
      {cat({flush(), word8(1), flush()}), {1}},
      {flush(), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(chunkSizes(toLazyByteString(c.b)), c.chunks);
  // The bytes are the same with or without the flushes.
  EXPECT_EQ(text(cat({word8('a'), flush(), word8('b')})), "ab");
}

TEST(Builder, LongByteStringsBecomeChunksOfTheirOwn) {
  // The two lengths sit on either side of the limit: 8160 bytes are still copied, while 8161 are
  // inserted as they are.
  BS::ByteString longest = filled(8160, 'x');
  BS::ByteString tooLong = filled(8161, 'y');
  Builder b = cat({word8('<'), byteString(tooLong), word8('>')});
  auto chunks = BL::toChunks(toLazyByteString(b));
  ASSERT_EQ(chunks.size(), 3u);
  // The byte already in the buffer must go out first to keep the order, so it ends as a chunk of
  // one.
  EXPECT_EQ(chunks[0].size(), 1);
  EXPECT_EQ(chunks[1].data(), tooLong.data());  // inserted, not copied
  EXPECT_EQ(chunks[1].size(), 8161);
  EXPECT_EQ(chunks[2].size(), 1);
  // 8160 bytes are copied, across buffers when they do not fit one.
  BL::LazyByteString copied = toLazyByteString(cat({word8('<'), byteString(longest), word8('>')}));
  for (const auto& c : BL::toChunks(copied)) EXPECT_NE(c.data(), longest.data());
  EXPECT_EQ(BL::length(copied), 8162);
  BS::ByteString joined = BL::toStrict(copied);
  EXPECT_EQ(joined[0], '<');
  EXPECT_EQ(joined[8161], '>');
  EXPECT_EQ(BS::take(8160, BS::drop(1, joined)), longest);
}

TEST(Builder, LazyByteStringsFollowTheSameRuleChunkByChunk) {
  BS::ByteString big = filled(9000, 'b');
  // The chunks are judged one by one: "ab" is copied behind the '<' for 3 bytes, the 9000 bytes
  // are inserted by pointer, and "c" shares a buffer with the '>' for 2.
  BL::LazyByteString input = BL::fromChunks(std::vector<BS::ByteString>{BS::pack(std::string("ab")), big, BS::pack(std::string("c"))});
  auto chunks = BL::toChunks(toLazyByteString(cat({word8('<'), lazyByteString(input), word8('>')})));
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].size(), 3);
  EXPECT_EQ(chunks[1].data(), big.data());
  EXPECT_EQ(chunks[2].size(), 2);
}

TEST(Builder, ShortByteStringsAreAlwaysCopiedAcrossBuffers) {
  auto s = Data::ByteString::Short::toShort(filled(10, 's'));
  BL::LazyByteString out = toLazyByteStringWith({4, 4}, cat({word8('<'), shortByteString(s)}));
  // A copy may be split, so the 1 + 10 bytes fill buffers of four as 4, 4 and 3.
  EXPECT_EQ(chunkSizes(out), (std::vector<Int>{4, 4, 3}));
  EXPECT_EQ(BL::length(out), 11);
}

TEST(Builder, BoundedWritesNeverStraddleBuffers) {
  // Buffers of 5 bytes take two 2-byte writes each.
  BL::LazyByteString out = toLazyByteStringWith({5, 5}, cat({word16BE(1), word16BE(2), word16BE(3)}));
  // After two writes one byte of the first buffer is free. It stays unused, since half of a
  // two-byte write may not go there.
  EXPECT_EQ(chunkSizes(out), (std::vector<Int>{4, 2}));
  // A write larger than the buffer size gets a buffer of its own size.
  EXPECT_EQ(chunkSizes(toLazyByteStringWith({2, 2}, cat({word8(1), word64BE(2), word8(3)}))),
            (std::vector<Int>{1, 8, 1}));
}

// Appended fixed-width writes are kept together, but each still goes whole
// into one buffer, exactly as separate bounded writes of the same bytes do.
TEST(Builder, JoinedWritesKeepTheirOwnBufferBoundaries) {
  // The same bytes as one bounded write each, which nothing joins.
  auto separate = [](Builder w) {
    // Runs the builder once to get its bytes; the step below then replays them.
    BS::ByteString s = BL::toStrict(toLazyByteString(w));
    // The bound is the exact size, so the write asks for as much room at once as the original did
    // and has to break at the same places.
    return boundedWrite(s.size(), [s](Word8* p) {
      std::memcpy(p, s.data(), static_cast<std::size_t>(s.size()));
      return p + s.size();
    });
  };
  std::vector<Builder> writes;
  Builder reference;
  // Longer writes held in the handle, as short number texts are.
  auto text = [](int i) {
    Word8 bytes[Builder::inlineLimit];
    for (Word8& c : bytes) c = static_cast<Word8>('a' + i % 26);
    // The length runs from 9 to 23, so inlineLimit must be at least 23. The fifteen calls, at i =
    // 3, 7 and so on to 59, hit each of these lengths once.
    return Builder::write(bytes, static_cast<Word8>(9 + i % 15));
  };
  for (int i = 0; i < 60; ++i) {
    Word8 x = static_cast<Word8>(i);
    writes.push_back(i % 4 == 0 ? word8(x) : i % 4 == 1 ? word64BE(x) : i % 4 == 2 ? word16LE(x) : text(i));
    reference = append(reference, separate(writes.back()));
    // Numbers at i = 16, 33 and 50 and a flush at 40 interrupt the runs of joined writes. The
    // other rounds add empty builders, which must not move a boundary.
    for (Builder other : {i % 17 == 16 ? int64Dec(i) : empty(), i == 40 ? flush() : empty()}) {
      writes.push_back(other);
      reference = append(reference, other);
    }
  }
  // The same writes are grouped from the left, from the right and by in-place growth, and concat
  // below adds a fourth way. All must break where reference does.
  Builder left, right, grown;
  for (const auto& w : writes) left = append(left, w);
  for (auto i = writes.size(); i-- > 0;) right = append(writes[i], right);
  for (const auto& w : writes) grown = append(std::move(grown), w);
  for (AllocationStrategy st : {AllocationStrategy{1, 1}, {5, 5}, {9, 7}, {16, 64}, {30, 40}, defaultStrategy}) {
    BL::LazyByteString want = toLazyByteStringWith(st, reference);
    for (const Builder& b : {left, right, grown, concat(writes)}) {
      BL::LazyByteString got = toLazyByteStringWith(st, b);
      // Equal bytes would not be enough: the sizes show that joining moved no buffer boundary.
      EXPECT_EQ(chunkSizes(got), chunkSizes(want)) << st.firstSize << " " << st.bufferSize;
      EXPECT_EQ(bytesOf(got), bytesOf(want));
    }
  }
}

TEST(Builder, AppendLeavesSharedBuildersUnchanged) {
  Builder base = append(word8(1), word16BE(0x0203));
  // base is extended in several ways while it is still held. If one append wrote into its node,
  // the bytes would turn up in base or in the other results.
  Builder longer = append(append(base, word8(4)), word8(5));
  Builder other = append(base, word32LE(0x09080706));
  Builder front = append(word8(0), base);
  EXPECT_EQ(bytesOf(base), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(bytesOf(longer), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(bytesOf(other), (std::vector<int>{1, 2, 3, 6, 7, 8, 9}));
  EXPECT_EQ(bytesOf(front), (std::vector<int>{0, 1, 2, 3}));
  // Past the join limit the writes continue in a further node.
  Builder many;
  std::vector<int> want;
  for (int i = 0; i < 1000; ++i) {
    many = append(many, word16BE(static_cast<Word16>(i)));
    // The high byte comes first, as in the write: i = 258 gives 1, 2.
    want.push_back((i >> 8) & 0xFF);
    want.push_back(i & 0xFF);
  }
  EXPECT_EQ(bytesOf(many), want);
  EXPECT_EQ(bytesOf(many), want);  // and again: a run changes nothing
}

// A builder grown in place by its only owner, then shared, then left to
// whichever handle remains: each handle writes exactly its own appends,
// whether it continues in place or in a new node.
TEST(Builder, GrowthInPlacePassesFromHandleToHandle) {
  Builder first;
  std::vector<int> want;
  for (int i = 0; i < 100; ++i) {
    first = append(std::move(first), word8(static_cast<Word8>(i)));
    want.push_back(i);
  }
  Builder second = first;  // shared: neither may now change the node
  // The move alone does not allow growth in place, because second still refers to the node; the
  // byte 200 must not show up there.
  first = append(std::move(first), word8(200));
  std::vector<int> wantFirst = want;
  wantFirst.push_back(200);
  Builder third = second;
  second = Builder();  // third is now the node's only handle
  for (int i = 0; i < 40; ++i) {
    // Writes of one and two bytes alternate unevenly, so the appended sizes vary.
    third = append(std::move(third), i % 3 ? word16BE(0x0102) : word8(7));
    if (i % 3) {
      want.insert(want.end(), {1, 2});
    } else {
      want.push_back(7);
    }
  }
  EXPECT_EQ(bytesOf(first), wantFirst);
  EXPECT_EQ(bytesOf(third), want);
  // A handle made from the node itself carries on from where the node is.
  Builder words;
  std::vector<int> wantWords;
  for (int i = 0; i < 10; ++i) {
    words = append(std::move(words), word32BE(static_cast<Word32>(i)));
    wantWords.insert(wantWords.end(), {0, 0, 0, i});
  }
  Builder fromNode(words.nodeRef());
  // fromNode has to go on after the ten words already written, even though the handle they were
  // added through is gone.
  words = Builder();
  fromNode = append(std::move(fromNode), word32BE(0x03040506));
  wantWords.insert(wantWords.end(), {3, 4, 5, 6});
  EXPECT_EQ(bytesOf(fromNode), wantWords);
}

// A run that alone holds a builder lets go of each part once past it, also
// when fixed-width writes follow the part.
TEST(Builder, PartsPassedByARunAreReleased) {
  // A weak pointer watches the value without keeping it alive; its owner is the build step's
  // closure.
  std::weak_ptr<int> seen;
  Builder b = append(Builder::delay([&seen] {
                       auto held = std::make_shared<int>(7);
                       seen = held;
                       return append(fromBuildStep([held](BufferRange r) {
                                       *r.op = static_cast<Word8>(*held);
                                       return BuildSignal::done(r.op + 1);
                                     }),
                                     flush());
                     }),
                     append(word8(8), word16BE(0x090A)));
  BL::LazyByteString out = toLazyByteString(b);
  // From here the run inside out is what keeps the parts alive.
  b = Builder();
  const BL::Chunk* c = out.first();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->head[0], 7);
  // The flush closed the first chunk, so the run is past the step and must have dropped it,
  // although the later writes are still to come.
  EXPECT_TRUE(seen.expired());
  // The chunk already made still holds the 7, so reading it again does not need the step.
  EXPECT_EQ(bytesOf(out), (std::vector<int>{7, 8, 9, 10}));
}

// A lazy byte string of chunks of 4096 bytes, each made when reached.
BL::LazyByteString lazyChunks(int from, int count) {
  // The closure holds two numbers and no bytes, so a chunk's memory exists only once it is
  // reached. The recursive call returns a deferred string at once and does not deepen the stack.
  // from must not start above count, or the end is not met.
  return BL::LazyByteString::delay([from, count] {
    if (from == count) return BL::LazyByteString();
    BS::ByteString piece = BS::create(4096, [from](Word8* p) { std::memset(p, 'a' + from % 26, 4096); });
    return BL::chunk(piece, lazyChunks(from + 1, count));
  });
}

// The same chunks as deferred parts, each revealing the next.
Builder deferredChunks(int from, int count) {
  return Builder::delay([from, count] {
    if (from == count) return Builder();
    // lazyChunks(from, from + 1) is a string of exactly one chunk; the deferred remainder follows
    // it.
    return append(lazyByteString(lazyChunks(from, from + 1)), deferredChunks(from + 1, count));
  });
}

// The most live heap above its level at the start of a walk that holds
// only its current position, and the bytes walked.
std::pair<std::size_t, Int> walk(BL::LazyByteString s) {
  // The level at the start is subtracted, so heap already in use does not count towards the peak.
  std::size_t start = tarnik::test::liveHeapBytes(), most = 0;
  Int bytes = 0;
  while (const BL::Chunk* c = s.first()) {
    bytes += c->head.size();
    // The values are unsigned, so the difference is taken only when the heap has grown; otherwise
    // it would wrap to a huge number.
    if (std::size_t now = tarnik::test::liveHeapBytes(); now > start) most = std::max(most, now - start);
    // The tail is copied out first, because replacing s may free the chunk that c points into.
    BL::LazyByteString rest = c->tail;
    s = std::move(rest);
  }
  return {most, bytes};
}

// 32 MB walked through a builder that nothing else holds costs what the
// buffers in flight cost.
TEST(Builder, WalkedChunksOfALazyByteStringAreReleased) {
  if (!tarnik::test::liveHeapMeasured) GTEST_SKIP() << "the sanitizer's allocator is not measured";
  constexpr int count = 8192;
  BL::LazyByteString alone = toLazyByteString(lazyByteString(lazyChunks(0, count)));
  // The string is moved in, so no handle to its head stays here; one kept would hold all the
  // walked chunks alive.
  auto [most, bytes] = walk(std::move(alone));
  EXPECT_EQ(bytes, Int{count} * 4096);
  // The limit is 2 MiB, a sixteenth of the bytes walked, so a run that held on to its input or
  // output would exceed it.
  EXPECT_LT(most, std::size_t{2} << 20);
  BL::LazyByteString between = toLazyByteString(cat({word8('['), lazyByteString(lazyChunks(0, count)), word8(']')}));
  std::tie(most, bytes) = walk(std::move(between));
  // The two brackets add one byte each.
  EXPECT_EQ(bytes, Int{count} * 4096 + 2);
  EXPECT_LT(most, std::size_t{2} << 20);
  BL::LazyByteString deferred = toLazyByteString(deferredChunks(0, count));
  std::tie(most, bytes) = walk(std::move(deferred));
  EXPECT_EQ(bytes, Int{count} * 4096);
  EXPECT_LT(most, std::size_t{2} << 20);
}

// A build step that copies its bytes into whatever room it is given.
struct CopyStep {
  BS::ByteString bytes;
  // Progress kept between calls, so a resumed step goes on where the last buffer ended.
  Int at = 0;
  // Borrowed from the test; it must outlive the runs of the step.
  std::vector<std::string>* log;
  BuildSignal operator()(BufferRange r) {
    Int left = bytes.size() - at;
    Int room = r.ope - r.op;
    // When the room equals what is left, the step finishes rather than asking for a buffer it
    // would not use.
    if (room < left) {
      std::memcpy(r.op, bytes.data() + at, static_cast<std::size_t>(room));
      at += room;
      log->push_back("full");
      // Asks for a buffer with at least one free byte and reports the current one as used up to
      // its end.
      return BuildSignal::bufferFull(1, r.ope);
    }
    std::memcpy(r.op, bytes.data() + at, static_cast<std::size_t>(left));
    log->push_back("done");
    return BuildSignal::done(r.op + left);
  }
};

TEST(Builder, BuildStepsResumeInFreshBuffers) {
  std::vector<std::string> log;
  Builder b = fromBuildStep(CopyStep{BS::pack(std::string("abc")), 0, &log});
  BL::LazyByteString out = toLazyByteStringWith({1, 1}, b);
  EXPECT_EQ(chunkSizes(out), (std::vector<Int>{1, 1, 1}));
  // One-byte buffers take "a" and "b" with more to come; the third has exactly enough room for "c"
  // and ends the step.
  EXPECT_EQ(log, (std::vector<std::string>{"full", "full", "done"}));
  // Every run starts from a fresh copy of the step.
  log.clear();
  // The step occurs twice in one builder, and each occurrence has to start at offset 0.
  EXPECT_EQ(text(append(b, b)), "abcabc");
  EXPECT_EQ(log, (std::vector<std::string>{"done", "done"}));
}

TEST(Builder, BuildStepsCanInsertChunks) {
  BS::ByteString inserted = BS::pack(std::string("INS"));
  Builder b = fromBuildStep([inserted, first = true](BufferRange r) mutable {
    if (first) {
      first = false;
      *r.op = 'a';
      // Reports the 'a' as written and hands over the chunk; the step is then called again and
      // takes the second branch.
      return BuildSignal::insertChunk(r.op + 1, inserted);
    }
    *r.op = 'b';
    return BuildSignal::done(r.op + 1);
  });
  auto chunks = BL::toChunks(toLazyByteString(b));
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[1].data(), inserted.data());
  // A second run sees first as true again, so the state changed by one run does not leak into the
  // next.
  EXPECT_EQ(text(b), "aINSb");
}

TEST(Builder, BuildStepsCanHaveBytesCopiedAcrossBuffers) {
  BS::ByteString literal = BS::pack(std::string("0123456789"));
  Builder b = fromBuildStep([literal, first = true](BufferRange r) mutable {
    if (first) {
      first = false;
      *r.op = '<';
      return BuildSignal::wrappedCopy(r.op + 1, literal);
    }
    // The copy may have used up the buffer, so room is checked before the last byte. r.op is
    // returned unchanged because nothing was written in this call.
    if (r.ope - r.op < 1) return BuildSignal::bufferFull(1, r.op);
    *r.op = '>';
    return BuildSignal::done(r.op + 1);
  });
  BL::LazyByteString out = toLazyByteStringWith({4, 4}, b);
  // 1 + 10 + 1 bytes fill three buffers of four exactly.
  EXPECT_EQ(chunkSizes(out), (std::vector<Int>{4, 4, 4}));
  // Copied, so no chunk points into the literal.
  for (const auto& c : BL::toChunks(out)) EXPECT_TRUE(c.end() <= literal.begin() || c.begin() >= literal.end());
  EXPECT_EQ(text(b), "<0123456789>");
}

TEST(Builder, MisbehavingStepsAreCaught) {
  // This step asks for one free byte and uses none when it gets it, so without a check the run
  // would go round for ever.
  Builder greedy = fromBuildStep([](BufferRange r) { return BuildSignal::bufferFull(1, r.op); });
  EXPECT_THROW(BL::toStrict(toLazyByteString(greedy)), ErrorCall);
  // The reported end lies one byte past the buffer. The error comes when the output is forced,
  // hence the toStrict.
  Builder outside = fromBuildStep([](BufferRange r) { return BuildSignal::done(r.ope + 1); });
  EXPECT_THROW(BL::toStrict(toLazyByteString(outside)), ErrorCall);
}

TEST(Builder, DeferredPartsAreComputedOnceWhenReached) {
  int runs = 0;
  Builder d = Builder::delay([&] {
    ++runs;
    return word8('d');
  });
  Builder b = append(word8('a'), d);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(text(b), "ad");
  EXPECT_EQ(text(b), "ad");
  // Two runs of the builder share the one computed part.
  EXPECT_EQ(runs, 1);
}

TEST(Builder, FailuresSurfaceWhereTheOutputReachesThem) {
  // The return type is written out because a body that only throws would be deduced as void.
  Builder failing = Builder::delay([]() -> Builder { throw std::runtime_error("late"); });
  // 9000 bytes are over the copy limit, so they form a finished chunk before the run gets to the
  // failing part.
  BL::LazyByteString out = toLazyByteString(cat({byteString(filled(9000, 'z')), failing}));
  const BL::Chunk* first = out.first();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->head.size(), 9000);
  EXPECT_THROW(first->tail.first(), std::runtime_error);
  // Asking a second time must raise again, not give an empty tail.
  EXPECT_THROW(first->tail.first(), std::runtime_error);
}

TEST(Builder, ChunksAreProducedAsTheConsumerReachesThem) {
  int runs = 0;
  Builder later = Builder::delay([&] {
    ++runs;
    return word8(2);
  });
  // The flush lets the first chunk go out; without it the run would go on to the deferred part
  // before handing over the byte.
  BL::LazyByteString out = toLazyByteString(cat({word8(1), flush(), later}));
  EXPECT_EQ(runs, 0);
  const BL::Chunk* c = out.first();
  EXPECT_EQ(c->head[0], 1);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(c->tail.first()->head[0], 2);
  EXPECT_EQ(runs, 1);
}

TEST(Builder, AMillionPiecesNestedEitherWayRunAndFree) {
  Builder left, right;
  for (int i = 0; i < 1000000; ++i) {
    // Nesting a million deep on one side, and on the other below, would exhaust the stack if
    // running or freeing a builder recursed once per level.
    left = append(left, word8(static_cast<Word8>(i)));
    right = append(word8(static_cast<Word8>(i)), right);
  }
  EXPECT_EQ(BL::length(toLazyByteString(left)), 1000000);
  EXPECT_EQ(BL::length(toLazyByteString(right)), 1000000);
  // Writes that are not joined: one node each.
  Builder decimals;
  // i % 10 gives one digit each time, so the length equals the number of pieces.
  for (int i = 0; i < 1000000; ++i) decimals = append(decimals, int64Dec(i % 10));
  EXPECT_EQ(BL::length(toLazyByteString(decimals)), 1000000);
  // A million deferred steps, each revealing the next.
  std::function<Builder(int)> from = [&](int i) -> Builder {
    if (i == 1000000) return empty();
    // from is captured by reference, so it has to stay in scope until the run ends, as it does
    // with length called here.
    return append(word8(1), Builder::delay([&from, i] { return from(i + 1); }));
  };
  EXPECT_EQ(BL::length(toLazyByteString(from(0))), 1000000);
}

}  // namespace
