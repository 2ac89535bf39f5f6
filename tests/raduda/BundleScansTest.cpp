#include "StreamTesting.hpp"
#include "TestArrays.hpp"

using namespace tarnik;

namespace {

using namespace streamtest;
using namespace testarrays;
using SizeHint = SZ::Size;
using Steps = std::vector<std::string>;
using V = std::vector<int>;

const Int maxInt = 9223372036854775807;
const std::string site = "./Data/Raduda/Fusion/Stream/Monadic:";
auto plus = [](int a, int x) { return a + x; };

// The elements of a bundle in Id, read from its element stream and from an
// array filled from its chunks: both must agree.
template <class Bundle>
V both(const Bundle& b) {
  V fromElems = values(b.sElems);
  V fromChunks = values(fill<int>(b).array);
  EXPECT_EQ(fromElems, fromChunks);
  return fromElems;
}

TEST(BundleScans, Hints) {
  auto with = [](SizeHint h) { return B::fromStream(S::fromList<Id>(V{1, 2, 3}), h); };
  const std::vector<std::pair<SizeHint, std::pair<std::string, std::string>>> cases = {
      {SZ::Exact{3}, {"Exact 3", "Exact 4"}}, {SZ::Max{3}, {"Max 3", "Max 4"}}, {SZ::Unknown{}, {"Unknown", "Unknown"}}};
  for (const auto& [in, out] : cases) {
    auto b = with(in);
    EXPECT_EQ(hint(B::prescanl(plus, 0, b)), out.first);
    EXPECT_EQ(hint(B::postscanlM(plus, 0, b)), out.first);
    EXPECT_EQ(hint(B::scanl1Prime(plus, b)), out.first);
    EXPECT_EQ(hint(B::scanl(plus, 0, b)), out.second);
    EXPECT_EQ(hint(B::scanlMPrime(plus, 0, b)), out.second);
  }
  // The hint overflows only when demanded.
  auto big = B::scanl(plus, 0, with(SZ::Exact{maxInt}));
  EXPECT_EQ(values(big.sElems), (V{0, 1, 3, 6}));
  EXPECT_EQ(errorOf([&] { B::sSize(big); }).text(),
            "Data.Raduda.Fusion.Bundle.Size.checkedAdd: overflow: -9223372036854775808");
}

TEST(BundleScans, EmptyInputs) {
  auto none = B::fromStream(scripted<Id>({K(), K()}), SizeHint(SZ::Unknown{}));
  EXPECT_TRUE(values(B::prescanl(plus, 0, none).sElems).empty());
  EXPECT_EQ(chunkSteps(B::postscanlPrime(plus, 0, none)), (Steps{"K", "K", "D"}));
  EXPECT_EQ(both(B::scanl(plus, 5, none)), (V{5}));
  auto raises = [&](auto b, int line) {
    std::string text = site + std::to_string(line) + " (scanl1M): empty stream";
    EXPECT_EQ(errorOf([&] { S::consume(b.sElems); }).text(), text);
    EXPECT_EQ(errorOf([&] { fill<int>(b); }).text(), text);
  };
  raises(B::scanl1(plus, none), 1298);
  raises(B::scanl1M(plus, none), 1298);
  raises(B::scanl1Prime(plus, none), 1326);
  raises(B::scanl1MPrime(plus, none), 1326);
  EXPECT_EQ(hint(B::scanl1(plus, B::fromStream(S::empty<Id, int>(), SizeHint(SZ::Exact{0})))), "Exact 0");
}

TEST(BundleScans, StrictnessOfTheAccumulators) {
  auto failOn2 = [](int a, int x) {
    if (x == 2) throw Boom();
    return a + x;
  };
  auto in = B::fromList<Id>(V{1, 2, 3});
  // scanl' keeps the accumulators after the seed deferred.
  auto lazy = B::scanlPrime(failOn2, 0, in);
  EXPECT_NO_THROW(S::consume(lazy.sElems));
  auto filled = fill<int>(lazy);
  EXPECT_EQ(filled.array.store->slots[1].force(), 1);
  EXPECT_THROW(filled.array.store->slots[2].force(), Boom);
  // postscanl' evaluates each accumulator in the step that yields it.
  auto strict = B::postscanlPrime(failOn2, 0, in);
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
  auto b = B::postscanlPrime(counting, 0, B::fromStream(scripted<Id>(yields({1, 2}), "s", log), SizeHint(SZ::Exact{2})));
  S::consume(b.sElems);
  fill<int>(b);
  EXPECT_EQ(*log, (Log{"s:1", "s:2", "s:done", "s:1", "s:2", "s:done"}));
  EXPECT_EQ(calls, 4);

  auto [xs, trace] = R::run(S::toList(
      B::scanlM([](int a, int x) { return R::record("f" + std::to_string(x), a + x); }, 0,
                B::fromStream(scripted<R>(yields({1, 2})), SizeHint(SZ::Exact{2})))
          .sChunks));
  EXPECT_EQ(xs.size(), 3u);
  EXPECT_EQ(trace.effects, (Log{"s:1", "f1", "s:2", "f2", "s:done"}));
}

}  // namespace
