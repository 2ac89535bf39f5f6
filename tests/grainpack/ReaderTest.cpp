// The resumable reader: results, demands, labels, runners and combinators.
#include <gtest/gtest.h>

#include <array>

#include <Data/Serialize.hpp>

#include "Support.hpp"
#include "../support/Outcome.hpp"

using namespace tarnik;
using namespace grainpack_test;
namespace G = Data::Serialize::Get;
using G::Get;
using Data::Int::Int;
using Data::Unit::Unit;
using Data::Word::Word8;
using Data::Word::Word16;
using Data::Word::Word32;

namespace {

const std::string tooFew = "too few bytes\nFrom:\tdemandInput\n\n";

Get<ByteString> bytes(Int n) { return G::getBytes(n); }

// n bytes, then bytesRead.
Get<Int> readThenCount(Int n) { return G::opStarGreater(bytes(n), G::bytesRead()); }

template <class A>
G::Result<A> feedAll(G::Result<A> r, std::vector<std::string_view> parts) {
  for (auto p : parts) {
    EXPECT_TRUE(r.isPartial());
    if (!r.isPartial()) break;
    auto next = r.partial().continuation(hex(p));
    r = std::move(next);
  }
  return r;
}

}  // namespace

TEST(GrainpackReader, FailureTexts) {
  EXPECT_EQ(failure(G::runGet(G::getWord32be(), hex("010203"))), tooFew);
  EXPECT_EQ(failure(G::runGet(G::fail<Unit>("boom"), ByteString())), "Failed reading: boom\nEmpty call stack\n");
  auto labelled = G::label("outer", G::label("inner", G::fail<Unit>("x")));
  EXPECT_EQ(failure(G::runGet(labelled, ByteString())), "Failed reading: x\nFrom:\touter\n\tinner\n\n");
  // A label outside the input demand comes before "demandInput".
  EXPECT_EQ(failure(G::runGet(G::label("field", G::getWord16be()), hex("01"))),
            "too few bytes\nFrom:\tfield\n\tdemandInput\n\n");
  EXPECT_EQ(failure(G::runGet(G::empty<Unit>(), ByteString())), "Failed reading: empty\nEmpty call stack\n");
  EXPECT_EQ(failure(G::runGet(G::mzero<Unit>(), ByteString())), "Failed reading: mzero\nEmpty call stack\n");
}

TEST(GrainpackReader, PartialChunksAndBytesRead) {
  auto r = feedAll(G::runGetPartial(G::opStarGreater(bytes(4), G::bytesRead()), hex("0102")), {"03", "040506"});
  ASSERT_TRUE(r.isDone());
  EXPECT_EQ(r.done().value, 4);
  EXPECT_EQ(toHex(r.done().remaining), "0506");

  // The empty chunk ends the input: every byte received stays in the remaining bytes.
  auto f = feedAll(G::runGetPartial(G::getWord32be(), hex("01")), {"02", ""});
  ASSERT_TRUE(f.isFail());
  EXPECT_EQ(f.fail().message, tooFew);
  EXPECT_EQ(toHex(f.fail().remaining), "0102");

  // A 4-byte read that straddles: v, and the byte after it left over.
  auto w = feedAll(G::runGetPartial(G::getWord32be(), hex("010203")), {"0405"});
  ASSERT_TRUE(w.isDone());
  EXPECT_EQ(w.done().value, 0x01020304u);
  EXPECT_EQ(toHex(w.done().remaining), "05");
}

TEST(GrainpackReader, ContinuationAppliedTwice) {
  auto r = G::runGetPartial(G::getWord16be(), hex("01"));
  ASSERT_TRUE(r.isPartial());
  auto k = r.partial().continuation;
  auto a = k(hex("02ff"));
  auto b = k(hex("0300"));
  auto c = k(ByteString());
  ASSERT_TRUE(a.isDone() && b.isDone() && c.isFail());
  EXPECT_EQ(a.done().value, 0x0102);
  EXPECT_EQ(toHex(a.done().remaining), "ff");
  EXPECT_EQ(b.done().value, 0x0103);
  EXPECT_EQ(toHex(c.fail().remaining), "01");
  // Once more, after the others: the same answer as the first time.
  EXPECT_EQ(k(hex("02ff")).done().value, 0x0102);
}

namespace {
// Readers and suspended runs that use functions holding state, made by calls
// that have returned before they are run or resumed.
std::string readerTag(char c) { return std::string(40, c); }  // long enough to live on the heap
[[gnu::noinline]] Get<std::string> statefulReader() {
  std::string tag = readerTag('r');
  Get<std::string> sized = G::opGreaterGreaterEqual(G::getWord8(), [tag](Word8 n) {
    return G::fmap([tag](ByteString b) { return tag + toHex(b); }, bytes(n));
  });
  return G::label(tag, G::liftA2([tag](std::string s, Word8 last) { return s + tag.substr(0, last); }, sized,
                                  G::getWord8()));
}
[[gnu::noinline]] G::Result<std::string> suspendedRun() { return G::runGetPartial(statefulReader(), hex("02 aa")); }
}  // namespace

TEST(GrainpackReader, DeferredPartsOwnTheirFunctions) {
  std::string expected = readerTag('r') + "aabb" + readerTag('r').substr(0, 3);
  EXPECT_EQ(G::runGet(statefulReader(), hex("02 aabb 03")).right(), expected);
  G::Result<std::string> r = suspendedRun();
  ASSERT_TRUE(r.isPartial());
  // The continuation may be applied more than once, each time on its own.
  auto done = r.partial().continuation(hex("bb 03"));
  ASSERT_TRUE(done.isDone());
  EXPECT_EQ(done.done().value, expected);
  auto failed = feedAll(r.partial().continuation(hex("bb")), {""});
  ASSERT_TRUE(failed.isFail());
  EXPECT_EQ(failed.fail().message, "too few bytes\nFrom:\t" + readerTag('r') + "\n\tdemandInput\n\n");
}

TEST(GrainpackReader, AnnouncedCountAndObservers) {
  auto probe = G::opStarGreater(bytes(3), G::liftA2([](Int n, bool e) { return std::pair(n, e); }, G::remaining(),
                                                    G::isEmpty()));
  auto withCount = G::runGetChunk(probe, Int{10}, hex("010203"));
  ASSERT_TRUE(withCount.isDone());
  EXPECT_EQ(withCount.done().value, std::pair(Int{10}, false));
  auto noCount = G::runGetChunk(probe, std::nullopt, hex("010203"));
  ASSERT_TRUE(noCount.isDone());
  EXPECT_EQ(noCount.done().value, std::pair(Int{0}, true));

  // A chunk longer than announced drives the count negative.
  auto over = feedAll(G::runGetChunk(G::opStarGreater(bytes(2), probe), Int{1}, hex("01")), {"0203040506"});
  ASSERT_TRUE(over.isDone());
  // 5 bytes arrived against 1 announced (count -4), and 1 byte is at hand.
  EXPECT_EQ(over.done().value.first, -3);
  EXPECT_FALSE(over.done().value.second);

  // ensure of 0 or less never suspends.
  for (Int n : {Int{0}, Int{-3}}) {
    auto e = G::runGetPartial(G::ensure(n), ByteString());
    EXPECT_TRUE(e.isDone()) << n;
  }
}

TEST(GrainpackReader, MoreEquality) {
  EXPECT_EQ(G::More(G::Complete{}), G::More(G::Complete{}));
  EXPECT_NE(G::More(G::Incomplete{}), G::More(G::Incomplete{Int{0}}));
  EXPECT_EQ(G::More(G::Incomplete{Int{3}}), G::More(G::Incomplete{Int{3}}));
  EXPECT_NE(G::More(G::Complete{}), G::More(G::Incomplete{}));
}

TEST(GrainpackReader, RunGetState) {
  auto r = G::runGetState(readThenCount(1), hex("010203"), 1);
  ASSERT_TRUE(r.isRight());
  EXPECT_EQ(r.right().first, 1);  // counted from 0, not from the offset
  EXPECT_EQ(toHex(r.right().second), "03");
  auto beyond = G::runGetState(G::isEmpty(), hex("0102"), 5);
  ASSERT_TRUE(beyond.isRight());
  EXPECT_TRUE(beyond.right().first);
}

TEST(GrainpackReader, LazyRunners) {
  LazyByteString three = chunks({"0102", "0304", "05"});
  auto v = G::runGetLazy(G::opStarGreater(G::getWord8(), G::getWord32be()), three);
  ASSERT_TRUE(v.isRight());
  EXPECT_EQ(v.right(), 0x02030405u);
  EXPECT_EQ(failure(G::runGetLazy(bytes(6), three)), tooFew);
  // A single chunk is complete input: a reader that needs more fails without suspending.
  EXPECT_EQ(failure(G::runGetLazy(bytes(3), chunks({"0102"}))), tooFew);
  EXPECT_EQ(failure(G::runGetLazy(G::getWord8(), chunks({}))), tooFew);

  // The announced count is computed only when a reader asks for it: a
  // reader that never does never reaches the end of the input.
  namespace L = Data::ByteString::Lazy;
  LazyByteString endless = L::chunk(
      hex("01"), L::chunk(hex("02"), LazyByteString::delay([]() -> LazyByteString { throw std::runtime_error("late"); })));
  EXPECT_EQ(G::runGetLazy(G::getWord16be(), endless).right(), 0x0102);
  EXPECT_THROW(G::runGetLazy(G::remaining(), endless), std::runtime_error);
  EXPECT_EQ(G::runGetLazy(G::opStarGreater(G::getWord8(), G::remaining()), chunks({"01", "0203", "04"})).right(), 3);

  auto st = G::runGetLazyState(bytes(3), chunks({"0102", "030405", "06", "0708"}));
  ASSERT_TRUE(st.isRight());
  EXPECT_EQ(Data::ByteString::Lazy::toStrict(st.right().second), hex("0405060708"));
}

TEST(GrainpackReader, ReaderThatSuspendsUnderComplete) {
  auto rogue = G::makeGet<Unit>([](G::State, const G::FailureK&, const G::SuccessK<Unit>&) {
    return G::AnyResult{G::Partial<std::any>{[](ByteString) { return G::AnyResult{G::Fail{}}; }}};
  });
  EXPECT_EQ(failure(G::runGet(rogue, ByteString())), "Failed reading: Internal error: unexpected Partial.");
  EXPECT_EQ(failure(G::runGetLazy(rogue, chunks({"01"}))), "Failed reading: Internal error: unexpected Partial.");
}

TEST(GrainpackReader, ShowResults) {
  EXPECT_EQ(G::show(G::Result<Int>{G::Partial<Int>{}}), "Partial _");
  EXPECT_EQ(G::show(G::Result<Int>{G::Done<Int>{5, hex("6162")}}), "Done 5 \"ab\"");
  EXPECT_EQ(G::show(G::Result<Int>{G::Fail{"m\n", hex("00")}}), "Fail \"m\\n\"");
}

TEST(GrainpackReader, PrimitivesAndNegativeCounts) {
  struct Case {
    const char* name;
    std::string message;
  };
  std::string negative = "Failed reading: getBytes: negative length requested\nEmpty call stack\n";
  EXPECT_EQ(failure(G::runGet(G::getBytes(-1), hex("0102"))), negative);
  EXPECT_EQ(failure(G::runGet(G::getByteString(-1), hex("0102"))), negative);
  EXPECT_EQ(failure(G::runGet(G::getLazyByteString(-1), hex("0102"))), negative);
  EXPECT_EQ(failure(G::runGet(G::getShortByteString(-1), hex("0102"))), negative);
  auto zero = G::runGet(G::getByteString(0), ByteString());
  ASSERT_TRUE(zero.isRight());
  EXPECT_EQ(zero.right().size(), 0);
  // getByteString copies: the result does not share the input's storage.
  ByteString input = hex("0a0b0c");
  auto copied = G::runGet(G::getByteString(2), input);
  auto sliced = G::runGet(G::getBytes(2), input);
  EXPECT_NE(copied.right().data(), input.data());
  EXPECT_EQ(sliced.right().data(), input.data());
}

TEST(GrainpackReader, LookAheadAndAlternatives) {
  auto la = G::runGet(G::liftA2([](ByteString b, Int n) { return std::pair(toHex(b), n); }, G::lookAhead(bytes(2)),
                                G::bytesRead()),
                      hex("010203"));
  ASSERT_TRUE(la.isRight());
  EXPECT_EQ(la.right(), std::pair(std::string("0102"), Int{2}));
  EXPECT_EQ(failure(G::runGet(G::lookAhead(G::label("l", G::fail<Unit>("no"))), ByteString())),
            "Failed reading: no\nFrom:\tl\n\n");

  // lookAhead across a suspension gives back every byte that arrived inside it.
  auto across = feedAll(G::runGetPartial(G::opStarGreater(G::lookAhead(bytes(3)), bytes(4)), hex("01")),
                        {"02", "0304"});
  ASSERT_TRUE(across.isDone());
  EXPECT_EQ(toHex(across.done().value), "01020304");

  auto absent = G::opGreaterGreater(bytes(2), G::pure(std::optional<int>()));
  auto present = G::opGreaterGreater(bytes(2), G::pure(std::optional<int>(1)));
  auto after = [](const Get<std::optional<int>>& g) {
    return G::runGet(G::opStarGreater(G::lookAheadM(g), G::liftA2([](Int n, ByteString b) { return std::pair(n, toHex(b)); },
                                                                G::bytesRead(), bytes(1))),
                     hex("010203"))
        .right();
  };
  EXPECT_EQ(after(absent), std::pair(Int{0}, std::string("01")));
  EXPECT_EQ(after(present), std::pair(Int{2}, std::string("03")));

  auto twoThenFail = G::opStarGreater(bytes(2), G::fail<ByteString>("first"));
  auto both = G::liftA2([](ByteString b, Int n) { return std::pair(toHex(b), n); },
                        G::mplus(twoThenFail, bytes(3)), G::bytesRead());
  EXPECT_EQ(G::runGet(both, hex("010203")).right(), std::pair(std::string("010203"), Int{3}));
  EXPECT_EQ(failure(G::runGet(G::mplus(G::fail<Unit>("a"), G::fail<Unit>("b")), ByteString())),
            "Failed reading: b\nEmpty call stack\n");

  // The second branch sees the bytes that arrived while the first ran.
  auto resumed = feedAll(G::runGetPartial(G::mplus(G::opStarGreater(bytes(3), G::fail<ByteString>("x")), bytes(2)),
                                          hex("01")),
                         {"02", "03"});
  ASSERT_TRUE(resumed.isDone());
  EXPECT_EQ(toHex(resumed.done().value), "0102");
  EXPECT_EQ(toHex(resumed.done().remaining), "03");
}

TEST(GrainpackReader, ManyAndSome) {
  auto two = G::runGet(G::many(bytes(2)), hex("0102030405"));
  ASSERT_TRUE(two.isRight());
  EXPECT_EQ(two.right().size(), 2u);
  auto st = G::runGetState(G::many(bytes(2)), hex("0102030405"), 0);
  EXPECT_EQ(toHex(st.right().second), "05");

  auto partial = G::runGetPartial(G::many(bytes(2)), hex("0102030405"));
  ASSERT_TRUE(partial.isPartial());
  auto ended = partial.partial().continuation(ByteString());
  ASSERT_TRUE(ended.isDone());
  EXPECT_EQ(ended.done().value.size(), 2u);
  EXPECT_EQ(toHex(ended.done().remaining), "05");

  // Attempts that straddle chunks, one byte at a time.
  auto slow = feedAll(G::runGetPartial(G::many(G::getWord16be()), hex("00")), {"01", "00", "02", "ff", ""});
  ASSERT_TRUE(slow.isDone());
  EXPECT_EQ(slow.done().value, (std::vector<Word16>{1, 2}));
  EXPECT_EQ(toHex(slow.done().remaining), "ff");

  EXPECT_EQ(failure(G::runGet(G::some(G::fail<Unit>("none")), ByteString())), "Failed reading: none\nEmpty call stack\n");
  EXPECT_TRUE(G::runGet(G::many(G::fail<Unit>("none")), ByteString()).right().empty());
  EXPECT_EQ(G::runGet(G::some(G::getWord8()), hex("0102")).right(), (std::vector<Word8>{1, 2}));
}

// A reader that succeeds without consuming would be run again from the same
// state for ever: many raises, whether the run is whole or resumed.
TEST(GrainpackReader, ManyOfAReaderThatConsumesNothing) {
  const std::string endless =
      "Data.Serialize.Get.many: the reader succeeded without consuming input, so it would repeat without end";
  auto raises = [&](auto run) {
    try {
      run();
    } catch (const Control::Exception::ErrorCall& e) {
      return std::string(e.what()) == endless;
    }
    return false;
  };
  EXPECT_TRUE(raises([] { G::runGet(G::many(G::lookAhead(G::getWord8())), hex("01")); }));
  EXPECT_TRUE(raises([] { G::runGet(G::some(G::lookAhead(G::getWord8())), hex("01")); }));
  EXPECT_TRUE(raises([] { G::runGet(G::many(G::pure(Unit{})), ByteString()); }));
  // The attempt suspends first and succeeds in the continuation.
  auto waiting = G::runGetPartial(G::many(G::lookAhead(G::getWord8())), ByteString());
  ASSERT_TRUE(waiting.isPartial());
  EXPECT_TRUE(raises([&] { waiting.partial().continuation(hex("01")); }));
  // After elements that consumed, the first that does not.
  EXPECT_TRUE(raises([] {
    G::runGet(G::many(G::mplus(G::getWord8(), G::pure(Word8{0}))), hex("0102"));
  }));
}

namespace endless_many_tests {

namespace G = tarnik::Data::Serialize::Get;
using grainpack_test::ByteString;
using tarnik::Data::Int::Int;
using tarnik::Data::Word::Word8;

const std::string endless =
    "error:Data.Serialize.Get.many: the reader succeeded without consuming input, so it would repeat without end";

template <class A>
G::Get<Int> counted(const G::Get<std::vector<A>>& g) {
  return G::fmap([](const std::vector<A>& xs) { return static_cast<Int>(xs.size()); }, g);
}

// "<values> left:<hex>", or "fail:" and the message's first line.
std::string ending(Int values, const ByteString& left) {
  return std::to_string(values) + " left:" + grainpack_test::toHex(left);
}
std::string failing(const std::string& message) { return "fail:" + message.substr(0, message.find('\n')); }

// The input whole; in chunks of one byte after the first; or every byte in a
// chunk of its own after an empty first one. Then the empty chunk.
enum class Feed { Whole, FirstAtHand, NothingAtHand };

std::string runIn(Feed feed, const G::Get<Int>& g, const ByteString& input) {
  if (feed == Feed::Whole) {
    auto e = G::runGetState(g, input, 0);
    return e.isLeft() ? failing(e.left()) : ending(e.right().first, e.right().second);
  }
  Int next = feed == Feed::FirstAtHand ? 1 : 0;
  G::Result<Int> r = G::runGetPartial(g, tarnik::Data::ByteString::take(next, input));
  for (; r.isPartial(); ++next) {
    auto after = r.partial().continuation(tarnik::Data::ByteString::take(next < input.size() ? 1 : 0,
                                                                         tarnik::Data::ByteString::drop(next, input)));
    r = std::move(after);
  }
  return r.isFail() ? failing(r.fail().message) : ending(r.done().value, r.done().remaining);
}

// The outcome of each feeding, in the order of Feed.
struct Case {
  const char* name;
  G::Get<Int> reader;
  const char* input;
  std::array<std::string, 3> outcomes;
};

const char* feedName(Feed f) {
  return f == Feed::Whole ? "whole" : f == Feed::FirstAtHand ? "first byte at hand" : "nothing at hand";
}

}  // namespace endless_many_tests

// Progress is input taken, whether it was at hand or arrived during the
// attempt: a reader that moves only the count, or takes nothing, raises the
// loop error in every feeding; readers that take bytes still repeat. Each
// run is a child process with a time and memory limit, since the fault is a
// loop that fills memory.
TEST(GrainpackReaderDeathTest, ManyEndsOnlyByTakingInput) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  using namespace endless_many_tests;
  const std::string& e = endless;
  auto oneByte = G::uncheckedSkip(1);
  auto peekThenTake = G::opStarGreater(G::lookAhead(G::getWord8()), G::skip(1));
  // Reads a byte and gives the input back, but not the chunks that came meanwhile.
  auto readsNothing = G::lookAheadM(G::opStarGreater(G::getWord8(), G::pure(std::optional<Word8>())));
  const std::string two = "value:2 left:05", three = "value:3 left:", both = "value:2 left:";
  const std::vector<Case> cases = {
      {"uncheckedSkip past the end", counted(G::many(oneByte)), "0102", {e, e, e}},
      {"uncheckedSkip on nothing", counted(G::many(oneByte)), "", {e, e, e}},
      {"some uncheckedSkip past the end", counted(G::some(oneByte)), "0102", {e, e, e}},
      {"some uncheckedSkip on nothing", counted(G::some(oneByte)), "", {e, e, e}},
      {"lookAhead of uncheckedSkip", counted(G::many(G::lookAhead(oneByte))), "", {e, e, e}},
      {"negative skip", counted(G::many(G::skip(-1))), "", {e, e, e}},
      {"two bytes on five", counted(G::many(G::getBytes(2))), "0102030405", {two, two, two}},
      {"lookAhead then skip", counted(G::many(peekThenTake)), "010203", {three, three, three}},
      {"skip to the end", counted(G::many(G::skip(1))), "0102", {both, both, both}},
      {"skip on nothing", counted(G::many(G::skip(1))), "", {"value:0 left:", "value:0 left:", "value:0 left:"}},
      // It gives back the input at hand, but an attempt takes the byte that arrives during it.
      {"lookAheadM dropping what arrives", counted(G::many(readsNothing)), "0102", {e, e, both}},
  };
  const tarnik::testsupport::OutcomeLimits limits{10, 512L << 20};
  for (const Case& c : cases) {
    ByteString input = grainpack_test::hex(c.input);
    for (Feed feed : {Feed::Whole, Feed::FirstAtHand, Feed::NothingAtHand}) {
      SCOPED_TRACE(std::string(c.name) + ", " + feedName(feed));
      EXPECT_OUTCOME_WITHIN(([&c, feed, input] { return runIn(feed, c.reader, input); }), limits,
                            c.outcomes[static_cast<std::size_t>(feed)]);
    }
  }
}

TEST(GrainpackReader, IsolateAndSkip) {
  auto f = G::runGetPartial(G::isolate(4, bytes(2)), hex("01020304"));
  ASSERT_TRUE(f.isFail());
  EXPECT_EQ(f.fail().message, "Failed reading: not all bytes parsed in isolate\nEmpty call stack\n");
  EXPECT_EQ(toHex(f.fail().remaining), "0304");

  auto ok = G::runGetState(G::opStarGreater(G::isolate(3, bytes(3)), G::bytesRead()), hex("0102030405"), 0);
  EXPECT_EQ(ok.right().first, 3);
  EXPECT_EQ(toHex(ok.right().second), "0405");
  EXPECT_TRUE(G::runGet(G::isolate(0, G::pure(1)), ByteString()).isRight());
  EXPECT_EQ(failure(G::runGet(G::isolate(-1, G::pure(1)), hex("01"))),
            "Failed reading: Attempted to isolate a negative number of bytes\nEmpty call stack\n");

  auto nested = G::runGetState(G::getNested(G::getWord8(), bytes(2)), hex("02aabbcc"), 0);
  EXPECT_EQ(toHex(nested.right().first), "aabb");
  EXPECT_EQ(toHex(nested.right().second), "cc");

  EXPECT_EQ(failure(G::runGet(G::skip(3), hex("0102"))), tooFew);
  auto us = G::runGetState(G::opStarGreater(G::uncheckedSkip(5), G::bytesRead()), hex("0102"), 0);
  EXPECT_EQ(us.right().first, 5);
  EXPECT_EQ(us.right().second.size(), 0);
  auto ula = G::runGetState(G::uncheckedLookAhead(10), hex("010203"), 0);
  EXPECT_EQ(toHex(ula.right().first), "010203");
  EXPECT_EQ(toHex(ula.right().second), "010203");
}

TEST(GrainpackReader, Expect) {
  namespace S = Data::Serialize;
  auto five = S::expect(Word8{5});
  EXPECT_EQ(G::runGet(five, hex("05")).right(), 5);
  EXPECT_EQ(failure(G::runGet(five, hex("06"))), "Failed reading: mzero\nEmpty call stack\n");
  auto orElse = G::mplus(G::fmap([](Word8) { return std::string("five"); }, five),
                         G::fmap([](Word8 w) { return std::to_string(w); }, G::getWord8()));
  EXPECT_EQ(G::runGet(orElse, hex("06")).right(), "6");
}
