/*
 * Applies operations that turn one bundle into another and compares the result in three views: its
 * size hint, its element stream and its chunk stream. Inputs pair a list, array or scripted stream
 * with a hint that need not match the real element count. Counters, thrown Boom values and
 * recorded effects show when a function runs, not just what it returns.
 */
#include "StreamTesting.hpp"
#include "TestArrays.hpp"

#include <optional>
#include <utility>

using namespace tarnik;

namespace {

using namespace streamtest;
using namespace testarrays;
using SizeHint = SZ::Size;
using Steps = std::vector<std::string>;
using V = std::vector<int>;

// The elements are 1, 2, 3 whatever hint is passed, so a hint such as Max 4 or Exact 2 can be told
// apart from a counted length.
template <class H>
auto withHint(H h) {
  return BM::fromStream(S::fromList<Id>(V{1, 2, 3}), SizeHint(h));
}

TEST(BundleTransform, MapKeepsTheHintAndRebuildsChunks) {
  int calls = 0;
  auto f = [&calls](int x) {
    ++calls;
    return x * 2;
  };
  auto b = BM::map(f, BM::fromRaduda<Id>(arr<int>({1, 2, 3})));
  EXPECT_EQ(hint(b), "Exact 3");
  EXPECT_FALSE(BM::sRaduda(b).has_value());
  // The three-element source array comes out as three one-element chunks, not as one block.
  EXPECT_EQ(chunkSteps(b), (Steps{"C1", "C1", "C1", "D"}));
  // Stepping through the elements does not force them, so the counter is still 0 afterwards.
  S::consume(b.sElems);
  EXPECT_EQ(calls, 0);
  // Filled elements stay deferred; each is computed once however often read.
  auto filled = fill<int>(b);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(values(filled.array), (V{2, 4, 6}));
  EXPECT_EQ(values(filled.array), (V{2, 4, 6}));
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(values(BM::fmap(f, withHint(SZ::Max{4})).sElems), (V{2, 4, 6}));
  EXPECT_EQ(hint(BM::fmap(f, withHint(SZ::Max{4}))), "Max 4");

  // The effects interleave: f runs for 1 before the source steps on to 2.
  auto [xs, trace] = Rec::run(BM::toList(BM::mapM([](int x) { return Rec::record("f", x + 1); },
                                                  BM::fromStream(scripted<Rec>(yields({1, 2})), SizeHint(SZ::Exact{2})))));
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_EQ(xs[1], 3);
  EXPECT_EQ(trace.effects, (Log{"s:1", "f", "s:2", "f", "s:done"}));
}

TEST(BundleTransform, ConstIndexAndUnbox) {
  auto c = BM::opLessDollar(7, withHint(SZ::Exact{3}));
  EXPECT_EQ(values(c.sElems), (V{7, 7, 7}));
  EXPECT_EQ(hint(c), "Exact 3");

  using P = std::pair<Int, int>;
  auto idx = [](auto b) {
    std::vector<P> out;
    for (const auto& h : S::toList(b.sElems)) out.push_back(force(h));
    return out;
  };
  auto in = BM::fromStream(scripted<Id>({Y(5), K(), Y(6), Y(7)}), SizeHint(SZ::Exact{3}));
  // The skip step between 5 and 6 uses up no index.
  EXPECT_EQ(idx(BM::indexed(in)), (std::vector<P>{{0, 5}, {1, 6}, {2, 7}}));
  EXPECT_EQ(idx(BM::indexedR(3, in)), (std::vector<P>{{2, 5}, {1, 6}, {0, 7}}));
  // indexedR counts down from its argument minus one and does not check it against the length: 3
  // gives 2, 1, 0, while 0 gives -1, -2, -3.
  EXPECT_EQ(idx(BM::indexedR(0, in)), (std::vector<P>{{-1, 5}, {-2, 6}, {-3, 7}}));
  EXPECT_EQ(hint(BM::indexed(in)), "Exact 3");
  EXPECT_EQ(hint(BM::indexedR(0, in)), "Exact 3");

  using Data::Raduda::Fusion::Util::Box;
  std::vector<Box<Deferred<int>>> boxes{{Deferred<int>(1)}, {Deferred<int>::delay([]() -> int { throw Boom(); })}};
  auto u = BM::unbox(BM::fromStream(S::fromList<Id>(boxes), SizeHint(SZ::Exact{2})));
  // Counting the unboxed elements leaves the second one unforced; it throws once its own slot is
  // read.
  EXPECT_EQ(S::length(u.sElems), 2);
  EXPECT_EQ(hint(u), "Exact 2");
  auto filled = fill<int>(u);
  EXPECT_EQ(filled.array.store->slots[0].force(), 1);
  EXPECT_THROW(filled.array.store->slots[1].force(), Boom);
}

TEST(BundleTransform, FiltersBoundTheHint) {
  auto even = [](int x) { return x % 2 == 0; };
  auto evenM = [even](int x) { return Id::pure(even(x)); };
  auto half = [](int x) { return x % 2 == 0 ? std::optional<int>(x / 2) : std::nullopt; };
  // These operations may drop elements, so Exact 5 weakens to Max 5. The three elements are not
  // counted, which is why Max 7 stays 7.
  const std::vector<std::pair<SizeHint, std::string>> cases = {
      {SZ::Exact{5}, "Max 5"}, {SZ::Max{7}, "Max 7"}, {SZ::Unknown{}, "Unknown"}};
  for (const auto& [in, out] : cases) {
    auto b = BM::fromStream(S::fromList<Id>(V{2, 4, 5}), in);
    EXPECT_EQ(hint(BM::filter(even, b)), out);
    EXPECT_EQ(hint(BM::filterM(evenM, b)), out);
    EXPECT_EQ(hint(BM::mapMaybeM([half](int x) { return Id::pure(half(x)); }, b)), out);
    EXPECT_EQ(hint(BM::takeWhile(even, b)), out);
    EXPECT_EQ(hint(BM::takeWhileM(evenM, b)), out);
    EXPECT_EQ(hint(BM::dropWhile(even, b)), out);
    EXPECT_EQ(hint(BM::dropWhileM(evenM, b)), out);
  }
  auto all = BM::fromRaduda<Id>(arr<int>({2, 4, 5, 6}));
  EXPECT_EQ(values(BM::filter(even, all).sElems), (V{2, 4, 6}));
  EXPECT_EQ(values(fill<int>(BM::filter(even, all)).array), (V{2, 4, 6}));
  // 6 is even as well, but takeWhile has already stopped at 5; dropWhile keeps it because testing
  // ends there too.
  EXPECT_EQ(values(BM::takeWhile(even, all).sElems), (V{2, 4}));
  EXPECT_EQ(values(BM::dropWhile(even, all).sElems), (V{5, 6}));
  EXPECT_EQ(chunkSteps(BM::dropWhile(even, all)), (Steps{"K", "K", "K", "C1", "K", "C1", "D"}));
  EXPECT_FALSE(BM::sRaduda(BM::filter(even, all)).has_value());
}

TEST(BundleTransform, ConcatMapGivesUnknownAndOneElementChunks) {
  auto nested = [](int x) { return BM::fromRaduda<Id>(arr<int>(V(static_cast<std::size_t>(x), x))); };
  // 0 expands to an empty array and adds nothing, so 2, 0, 1 becomes 2, 2, 1.
  auto b = BM::concatMap(nested, BM::fromRaduda<Id>(arr<int>({2, 0, 1})));
  EXPECT_EQ(hint(b), "Unknown");
  EXPECT_EQ(values(b.sElems), (V{2, 2, 1}));
  auto filled = fill<int>(b);
  EXPECT_EQ(values(filled.array), (V{2, 2, 1}));
  // The inner bundles wrap whole arrays, yet the result is written one element at a time.
  EXPECT_EQ(filled.ops, (OpLog{"write", "write", "write"}));

  auto f = [](int x) { return Rec::record("f" + std::to_string(x), BM::replicate<Rec>(x, x)); };
  auto [xs, trace] = Rec::run(BM::toList(BM::concatMapM(f, BM::fromStream(scripted<Rec>(yields({2, 1})), SizeHint(SZ::Exact{2})))));
  EXPECT_EQ(xs, (V{2, 2, 1}));
  EXPECT_EQ(trace.effects, (Log{"s:2", "f2", "s:1", "f1", "s:done"}));
  // Traversing the chunks runs f's effect just as traversing the elements does.
  auto [ys, ytrace] = Rec::run(S::toList(BM::concatMapM(f, BM::fromStream(scripted<Rec>(yields({1})), SizeHint(SZ::Exact{1}))).sChunks));
  EXPECT_EQ(ys.size(), 1u);
  EXPECT_EQ(ytrace.effects, (Log{"s:1", "f1", "s:done"}));
}

TEST(BundleTransform, FlattenCarriesTheCallersHint) {
  auto mk = [](int x) { return Id::pure(x); };
  auto inner = [](int k) {
    using St = S::Step<int, int>;
    return k <= 0 ? St::done() : St::yield(k, k - 1);
  };
  // The seeds 1, 2, 3 count down to 1, then 2, 1, then 3, 2, 1. That makes six elements, yet the
  // hint is the caller's 10 and the input's Exact 2 plays no part.
  auto b = BM::flatten(mk, inner, Deferred<SizeHint>(SizeHint(SZ::Exact{10})), withHint(SZ::Exact{2}));
  EXPECT_EQ(hint(b), "Exact 10");
  EXPECT_EQ(values(b.sElems), (V{1, 2, 1, 3, 2, 1}));
  EXPECT_EQ(values(fill<int>(b).array), (V{1, 2, 1, 3, 2, 1}));
  // The caller's hint is stored unevaluated.
  auto lazy = BM::flatten(mk, inner, Deferred<SizeHint>::delay([]() -> SizeHint { throw Boom(); }), withHint(SZ::Exact{2}));
  EXPECT_EQ(values(lazy.sElems), (V{1, 2, 1, 3, 2, 1}));
  EXPECT_THROW(BM::sSize(lazy), Boom);
}

}  // namespace
