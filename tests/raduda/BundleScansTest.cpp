/*
 * Checks how scans treat size hints, empty input, deferred accumulators and repeated runs. A scan
 * builds new element and chunk streams over its source, and each runs the source and the function
 * for itself. Errors therefore appear when a stream is run or a hint is read, not when the scan is
 * built.
 */
#include "StreamTesting.hpp"
#include "TestArrays.hpp"

using namespace tarnik;

namespace {

using namespace streamtest;
using namespace testarrays;
using SizeHint = SZ::Size;
using Steps = std::vector<std::string>;
using V = std::vector<int>;

TEST(BundleScans, Hints) {
  // The hint is set by hand and need not match the three elements, which lets one stream serve all
  // kinds of hint.
  auto with = [](SizeHint h) { return BM::fromStream(S::fromList<Id>(V{1, 2, 3}), h); };
  const std::vector<std::pair<SizeHint, std::pair<std::string, std::string>>> cases = {
      {SZ::Exact{3}, {"Exact 3", "Exact 4"}}, {SZ::Max{3}, {"Max 3", "Max 4"}}, {SZ::Unknown{}, {"Unknown", "Unknown"}}};
  for (const auto& [in, out] : cases) {
    auto b = with(in);
    EXPECT_EQ(hint(BM::prescanl(plus, 0, b)), out.first);
    EXPECT_EQ(hint(BM::postscanlM(plus, 0, b)), out.first);
    EXPECT_EQ(hint(BM::scanl1Prime(plus, b)), out.first);
    EXPECT_EQ(hint(BM::scanl(plus, 0, b)), out.second);
    EXPECT_EQ(hint(BM::scanlMPrime(plus, 0, b)), out.second);
  }
  // The hint overflows only when demanded.
  auto big = BM::scanl(plus, 0, with(SZ::Exact{maxInt}));
  // The seed makes maxInt + 1, which wraps to the number in the error text; streaming the elements
  // does not touch the hint.
  EXPECT_EQ(values(big.sElems), (V{0, 1, 3, 6}));
  EXPECT_EQ(errorOf([&] { BM::sSize(big); }).text(),
            "Data.Raduda.Fusion.Bundle.Size.checkedAdd: overflow: -9223372036854775808");
}

TEST(BundleScans, EmptyInputs) {
  // Two Skips and no element: the stream is empty, but only running it shows that.
  auto none = BM::fromStream(scripted<Id>({K(), K()}), SizeHint(SZ::Unknown{}));
  EXPECT_TRUE(values(BM::prescanl(plus, 0, none).sElems).empty());
  EXPECT_EQ(chunkSteps(BM::postscanlPrime(plus, 0, none)), (Steps{"K", "K", "D"}));
  EXPECT_EQ(both(BM::scanl(plus, 5, none)), (V{5}));
  // Both the element stream and the chunks used by the fill must raise. The line differs between
  // the plain forms, 1298, and the primed ones, 1326.
  auto raises = [&](auto b, int line) {
    std::string text = streamSite + std::to_string(line) + " (scanl1M): empty stream";
    EXPECT_EQ(errorOf([&] { S::consume(b.sElems); }).text(), text);
    EXPECT_EQ(errorOf([&] { fill<int>(b); }).text(), text);
  };
  raises(BM::scanl1(plus, none), 1298);
  raises(BM::scanl1M(plus, none), 1298);
  raises(BM::scanl1Prime(plus, none), 1326);
  raises(BM::scanl1MPrime(plus, none), 1326);
  EXPECT_EQ(hint(BM::scanl1(plus, BM::fromStream(S::empty<Id, int>(), SizeHint(SZ::Exact{0})))), "Exact 0");
}

TEST(BundleScans, StrictnessOfTheAccumulators) {
  auto failOn2 = [](int a, int x) {
    if (x == 2) throw Boom();
    return a + x;
  };
  auto in = BM::fromList<Id>(V{1, 2, 3});
  // scanl' keeps the accumulators after the seed deferred.
  auto lazy = BM::scanlPrime(failOn2, 0, in);
  EXPECT_NO_THROW(S::consume(lazy.sElems));
  auto filled = fill<int>(lazy);
  // Slot 0 holds the seed, slot 1 is 0 + 1, and slot 2 is the first to apply the function to 2, so
  // it throws only when forced.
  EXPECT_EQ(filled.array.store->slots[1].force(), 1);
  EXPECT_THROW(filled.array.store->slots[2].force(), Boom);
  // postscanl' evaluates each accumulator in the step that yields it.
  auto strict = BM::postscanlPrime(failOn2, 0, in);
  EXPECT_THROW(S::consume(strict.sElems), Boom);
  EXPECT_THROW(fill<int>(strict), Boom);
}

TEST(BundleScans, EachStreamRunsItsOwnSteps) {
  auto log = std::make_shared<Log>();
  int calls = 0;
  auto counting = [&calls](int a, int x) {
    ++calls;
    return a + x;
  };
  auto b = BM::postscanlPrime(counting, 0, BM::fromStream(scripted<Id>(yields({1, 2}), "s", log), SizeHint(SZ::Exact{2})));
  S::consume(b.sElems);
  fill<int>(b);
  // Consuming the elements runs the source once and the fill runs it again, so two elements cost
  // four calls.
  EXPECT_EQ(*log, (Log{"s:1", "s:2", "s:done", "s:1", "s:2", "s:done"}));
  EXPECT_EQ(calls, 4);

  auto [xs, trace] = Rec::run(S::toList(
      BM::scanlM([](int a, int x) { return Rec::record("f" + std::to_string(x), a + x); }, 0,
                 BM::fromStream(scripted<Rec>(yields({1, 2})), SizeHint(SZ::Exact{2})))
          .sChunks));
  // One chunk for the seed and one for each element. The effects interleave, as each source step
  // is followed by its own call.
  EXPECT_EQ(xs.size(), 3u);
  EXPECT_EQ(trace.effects, (Log{"s:1", "f1", "s:2", "f2", "s:done"}));
}

}  // namespace
