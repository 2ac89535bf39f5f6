/*
 * Runs builders into lazy texts and checks three things: the bytes that come out, where the chunks
 * end, and when deferred parts are computed. Pieces are joined with append, toLazyText turns the
 * result into a lazy text, and small helpers then read that text back as one string or as a list
 * of chunk sizes. Reading is what drives the work, so the tests on deferral, failure and memory
 * depend on the order in which chunks are asked for. The last test walks long texts while
 * measuring the live heap.
 */
#include <Data/Text/Lazy/Builder.hpp>

#include <Control/Exception.hpp>

#include <gtest/gtest.h>
#include <support/LiveHeap.hpp>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace tarnik;

namespace B = Data::Text::Lazy::Builder;
namespace L = Data::Text::Lazy;
namespace S = Data::Text;
using B::Builder;
using Data::Primitive::ByteArray::sameByteArray;

namespace {

std::string run(const Builder& b) { return L::unpack(B::toLazyText(b)); }

std::vector<std::size_t> chunkSizes(const L::Text& t) {
  std::vector<std::size_t> sizes;
  for (const auto& c : L::chunks(t)) sizes.push_back(c.bytes().size());
  return sizes;
}

// Appends on the right of what is already there, so the result nests n levels deep on its left
// side. With n of 0 the result is the empty builder.
Builder repeat(int n, const Builder& piece) {
  Builder b;
  for (int i = 0; i < n; ++i) b = B::append(b, piece);
  return b;
}

TEST(TextBuilder, PiecesInOrder) {
  Builder b = B::append(B::singleton(U'a'), B::append(B::fromText(S::pack(U"\u00e9t\u00e9")), B::singleton(0x1f600)));
  b = B::append(b, B::append(B::fromString("-x-"), B::fromLazyText(L::pack("lazy"))));
  EXPECT_EQ(run(b), "a\xc3\xa9t\xc3\xa9\xf0\x9f\x98\x80-x-lazy");
  // A surrogate code point has no UTF-8 form and comes out as U+FFFD. The same holds for its
  // three-byte form in a string, which gives one replacement and not three.
  EXPECT_EQ(run(B::singleton(0xdfff)), "\xef\xbf\xbd");
  EXPECT_EQ(run(B::fromString("\xed\xa0\x80")), "\xef\xbf\xbd");
  EXPECT_TRUE(L::null(B::toLazyText(Builder())));
  EXPECT_TRUE(L::null(B::toLazyText(B::append(B::fromText(S::empty()), B::flush()))));
}

TEST(TextBuilder, Decimal) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0"},
      {7, "7"},
      {-5, "-5"},
      {1000, "1000"},
      {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(run(B::decimal(n)), text);
  EXPECT_EQ(run(B::append(B::fromString("e"), B::decimal(-12))), "e-12");
}

TEST(TextBuilder, FirstBufferIsSmall) {
  // The first buffer takes 128 bytes, and the remaining 1000 - 128 = 872 fit in the second.
  EXPECT_EQ(chunkSizes(B::toLazyText(repeat(1000, B::singleton(U'x')))), (std::vector<std::size_t>{128, 872}));
  std::size_t total = 3 * B::defaultChunkSize;
  auto sizes = chunkSizes(B::toLazyText(repeat(int(total), B::singleton(U'x'))));
  // The first buffer takes 128 bytes of the three times defaultChunkSize, two full buffers follow,
  // and the last chunk holds what is left: defaultChunkSize - 128.
  EXPECT_EQ(sizes, (std::vector<std::size_t>{128, B::defaultChunkSize, B::defaultChunkSize, B::defaultChunkSize - 128}));
}

TEST(TextBuilder, ChunksEndAtCodePointBoundaries) {
  // 127 bytes, then a two-byte character that does not fit the first buffer.
  Builder b = B::append(repeat(127, B::singleton(U'x')), B::singleton(0xe9));
  L::Text t = B::toLazyText(b);
  EXPECT_EQ(chunkSizes(t), (std::vector<std::size_t>{127, 2}));
  // Length counts characters, not bytes: 127 + 1 = 128, although the chunks hold 129 bytes.
  EXPECT_EQ(L::length(t), 128);
  // Every chunk holds whole characters, whatever the buffer size.
  L::Text small = B::toLazyTextWith(3, repeat(10, B::fromString("a\xe2\x82\xac")));
  // Packing a chunk's bytes again would put U+FFFD in place of a character cut in two, so equality
  // shows that the chunk holds whole ones. With 3-byte buffers the three-byte character cannot
  // share a buffer with the "a" before it.
  for (const auto& c : L::chunks(small)) EXPECT_EQ(S::pack(std::string(c.bytes())), c);
  EXPECT_EQ(L::length(small), 20);
}

TEST(TextBuilder, FlushEndsTheChunk) {
  Builder b = B::append(B::fromString("ab"), B::append(B::flush(), B::append(B::flush(), B::fromString("cd"))));
  // The second flush finds nothing new to end and must not add an empty chunk. The next check asks
  // the same of a flush at the very start.
  EXPECT_EQ(chunkSizes(B::toLazyText(b)), (std::vector<std::size_t>{2, 2}));
  EXPECT_EQ(chunkSizes(B::toLazyText(B::append(B::flush(), B::fromString("x")))), (std::vector<std::size_t>{1}));
}

TEST(TextBuilder, LargeTextsBecomeChunksWithoutCopying) {
  S::Text big = S::replicate(20000, S::pack("z"));
  Builder b = B::append(B::fromString("a"), B::append(B::fromText(big), B::fromString("b")));
  L::Text t = B::toLazyText(b);
  auto cs = L::toChunks(t);
  ASSERT_EQ(cs.size(), 3u);
  EXPECT_EQ(S::unpack(cs[0]), "a");
  // The large text's own array appears as the middle chunk, so the "a" written before it has to be
  // closed off as a chunk of its own to keep the order.
  EXPECT_TRUE(sameByteArray(cs[1].array(), big.array()));
  EXPECT_EQ(S::unpack(cs[2]), "b");
  // Eight bytes with a buffer size of 4 still come out as one chunk, so the size passed in does
  // not limit every chunk.
  EXPECT_EQ(chunkSizes(B::toLazyTextWith(4, B::fromString("abcdefgh"))), (std::vector<std::size_t>{8}));
}

TEST(TextBuilder, DeferredPartsRunOnceWhenReached) {
  std::atomic<int> runs = 0;
  Builder later = Builder::delay([&] {
    ++runs;
    return B::fromString("later");
  });
  // The 200 characters fill the first buffer and leave 72 for the second, so the first chunk can
  // be read without reaching the deferred part. The full length is 200 + 5 = 205.
  Builder b = B::append(repeat(200, B::singleton(U'x')), later);
  L::Text t = B::toLazyText(b);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(t.firstChunk().bytes().size(), 128u);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(L::length(t), 205);
  EXPECT_EQ(runs, 1);
  // Running again appends the same text and keeps the computed part.
  EXPECT_EQ(L::toStrict(B::toLazyText(b)), L::toStrict(t));
  EXPECT_EQ(runs, 1);
}

TEST(TextBuilder, FailuresSurfaceWhenTheRunReachesThem) {
  Builder bad = Builder::delay([]() -> Builder { Control::Exception::throwError("boom"); });
  // The flush ends the second chunk at 300 - 128 = 172 bytes, ahead of the failing part, so both
  // chunks can be read before the error is raised.
  L::Text t = B::toLazyText(B::append(B::append(repeat(300, B::singleton(U'x')), B::flush()), bad));
  EXPECT_EQ(t.firstChunk().bytes().size(), 128u);
  EXPECT_EQ(t.rest().firstChunk().bytes().size(), 172u);
  EXPECT_THROW(t.rest().rest().isEmpty(), Control::Exception::ErrorCall);
}

// Left and right nesting are both covered, since a run that recursed along either side would need
// a stack a million levels deep.
TEST(TextBuilder, MillionsOfAppendsNeedNoDeepStack) {
  constexpr int n = 1000000;
  Builder left = repeat(n, B::singleton(U'x'));
  Builder right;
  for (int i = 0; i < n; ++i) right = B::append(B::singleton(U'y'), right);
  EXPECT_EQ(L::length(B::toLazyText(left)), n);
  EXPECT_EQ(L::length(B::toLazyText(B::append(left, right))), 2 * n);
}

// A lazy text of `count` chunks of 4096 bytes, each made when reached.
L::Text lazyChunks(int from, int count) {
  return L::Text::delay([from, count] {
    if (from == count) return L::Text();
    auto bytes = Data::Primitive::ByteArray::newByteArray(4096);
    std::memset(bytes.data(), 'a' + from % 26, 4096);
    // The mutable array is not written again after the freeze; the text now relies on its contents
    // staying put.
    S::Text piece(Data::Primitive::ByteArray::unsafeFreezeByteArray(bytes), 0, 4096);
    return L::chunk(piece, lazyChunks(from + 1, count));
  });
}

// The same chunks as deferred parts, each revealing the next.
Builder deferredChunks(int from, int count) {
  return Builder::delay([from, count] {
    if (from == count) return Builder();
    return B::append(B::fromLazyText(lazyChunks(from, from + 1)), deferredChunks(from + 1, count));
  });
}

// The most live heap above its level at the start of a walk that holds
// only its current position, and the bytes walked.
std::pair<std::size_t, std::size_t> walk(L::Text t) {
  std::size_t start = tarnik::test::liveHeapBytes(), most = 0, bytes = 0;
  while (!t.isEmpty()) {
    bytes += t.firstChunk().bytes().size();
    // The sizes are unsigned, so the difference is taken only when the heap has grown; otherwise
    // it would wrap to a huge value.
    if (std::size_t now = tarnik::test::liveHeapBytes(); now > start) most = std::max(most, now - start);
    L::Text rest = t.rest();
    t = std::move(rest);
  }
  return {most, bytes};
}

// 32 MB walked through a builder that nothing else holds costs what the
// buffers in flight cost.
TEST(TextBuilder, WalkedChunksOfALazyTextAreReleased) {
  if (!tarnik::test::liveHeapMeasured) GTEST_SKIP() << "the sanitizer's allocator is not measured";
  constexpr int count = 8192;
  L::Text alone = B::toLazyText(B::fromLazyText(lazyChunks(0, count)));
  auto [most, bytes] = walk(std::move(alone));
  EXPECT_EQ(bytes, std::size_t{count} * 4096);
  // The walk covers 8192 * 4096 bytes, which is 32 MB, and the limit is 2 MB. Keeping even a
  // sixteenth of the chunks alive would break it.
  EXPECT_LT(most, std::size_t{2} << 20);
  // Also when the lazy text comes between other pieces.
  L::Text between = B::toLazyText(
      B::append(B::fromString("["), B::append(B::fromLazyText(lazyChunks(0, count)), B::fromString("]"))));
  std::tie(most, bytes) = walk(std::move(between));
  // The two extra bytes are the brackets.
  EXPECT_EQ(bytes, std::size_t{count} * 4096 + 2);
  EXPECT_LT(most, std::size_t{2} << 20);
  L::Text deferred = B::toLazyText(deferredChunks(0, count));
  std::tie(most, bytes) = walk(std::move(deferred));
  EXPECT_EQ(bytes, std::size_t{count} * 4096);
  EXPECT_LT(most, std::size_t{2} << 20);
}

}  // namespace
