/*
 * Runs the stream producers in the identity monad and in the recording monad, and compares what
 * comes out with fixed lists. Most checks go through values, which drains a stream with toList and
 * forces its elements, or through steps, which drives the step function by hand and so shows skips
 * and the end. Call counters captured by reference tell how often a supplied function ran, which
 * separates work done while stepping from work done on forcing. They are reset between checks, so
 * the order of the statements matters.
 */
#include "StreamTesting.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include <Data/List.hpp>

using namespace tarnik;

namespace {

using namespace streamtest;
using Seed = int;
using Opt = std::optional<std::pair<int, Seed>>;

TEST(StreamProducers, Lists) {
  EXPECT_EQ(values(S::fromList<Id>(std::vector<int>{1, 2, 3})), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(values(S::fromListN<Id>(2, std::vector<int>{1, 2, 3})), (std::vector<int>{1, 2}));
  EXPECT_EQ(values(S::fromListN<Id>(5, std::vector<int>{1})), (std::vector<int>{1}));
  EXPECT_TRUE(values(S::fromListN<Id>(-1, std::vector<int>{1})).empty());
  // The very first step is the end: a count of zero emits neither an element nor a skip.
  EXPECT_EQ(steps(S::fromListN<Id>(0, std::vector<int>{1}), 2), (std::vector<std::string>{"D"}));
}

// A lazy list is walked as the stream runs, one cell and one element per
// step, and shared by every run: nothing past what a consumer pulls is forced.
TEST(StreamProducers, LazyLists) {
  using L = Data::List::List<int>;
  int tails = 0;
  auto boomTail = L::delay([&]() -> L {
    ++tails;
    throw Boom();
  });
  auto boomHead = Data::Lazy::Lazy<int>::delay([]() -> int { throw Boom(); });
  L twoThenBoom = Data::List::cons(1, Data::List::cons(2, boomTail));
  // The count ends the stream after 1 and 2, before the third cell is looked at. Asking the list
  // whether it has more would run boomTail and throw.
  EXPECT_EQ(values(S::fromListN<Id>(2, twoThenBoom)), (std::vector<int>{1, 2}));
  EXPECT_TRUE(values(S::fromListN<Id>(0, boomTail)).empty());
  EXPECT_EQ(tails, 0);
  // The second cell exists but its element throws when forced. Taking the head must stop at 7
  // without evaluating that element.
  EXPECT_EQ(S::head(S::fromList<Id>(Data::List::cons(7, Data::List::cons(boomHead, L())))), 7);
  // Without a count the walk has to force the third cell to learn whether the list ends, so the
  // exception surfaces here.
  EXPECT_THROW(values(S::fromList<Id>(twoThenBoom)), Boom);

  auto s = S::fromList<Id>(Data::List::fromVector(std::vector<int>{4, 5, 6}));  // the temporary is gone
  EXPECT_EQ(values(s), (std::vector<int>{4, 5, 6}));
  // A second run starts again from the stream's initial state, so draining the stream once must
  // not use it up.
  EXPECT_EQ(values(s), (std::vector<int>{4, 5, 6}));
  // The list is infinite, and only the count of 5 makes this terminate.
  EXPECT_EQ(values(S::fromListN<Id>(5, Data::List::repeat(3))), (std::vector<int>{3, 3, 3, 3, 3}));
  EXPECT_TRUE(values(S::fromList<Id>(L())).empty());
}

TEST(StreamProducers, Unfolds) {
  int calls = 0;
  auto upTo3 = [&](Seed s) -> Opt {
    ++calls;
    // Seeds 0, 1 and 2 yield 0, 10 and 20, and seed 3 ends the stream. The end therefore costs one
    // extra call that produces no element.
    if (s >= 3) return std::nullopt;
    return std::pair{s * 10, s + 1};
  };
  EXPECT_EQ(values(S::unfoldr<Id>(upTo3, 0)), (std::vector<int>{0, 10, 20}));
  calls = 0;
  EXPECT_TRUE(values(S::unfoldrN<Id>(-3, upTo3, 0)).empty());
  EXPECT_TRUE(values(S::unfoldrN<Id>(0, upTo3, 0)).empty());
  // With a count of zero or below the function is not called even once.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(values(S::unfoldrN<Id>(2, upTo3, 0)), (std::vector<int>{0, 10}));
  calls = 0;
  // Seed 2 yields 20 and moves to seed 3, whose call returns nothing. That makes two calls, and
  // the limit of 3 is never reached.
  EXPECT_EQ(values(S::unfoldrN<Id>(3, upTo3, 2)), (std::vector<int>{20}));
  EXPECT_EQ(calls, 2);

  calls = 0;
  auto pairs = [&](Seed s) {
    ++calls;
    return std::pair{s, s + 2};
  };
  // The function cannot signal an end, so the count alone stops the stream. Seeds 1, 3 and 5 take
  // exactly three calls, with no further call to detect the end.
  EXPECT_EQ(values(S::unfoldrExactN<Id>(3, pairs, 1)), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(values(S::unfoldrExactN<Id>(0, pairs, 1)).empty());
  EXPECT_EQ(calls, 3);

  // Seed 2 returns no pair, yet its effect f2 is still recorded because the action has to run
  // before its result is known.
  auto step = [](Seed s) { return Rec::record("f" + std::to_string(s), s < 2 ? Opt(std::pair{s, s + 1}) : Opt()); };
  auto [xs, trace] = Rec::run(S::toList(S::unfoldrNM<Rec>(5, step, 0)));
  EXPECT_EQ(xs, (std::vector<int>{0, 1}));
  EXPECT_EQ(trace.effects, (Log{"f0", "f1", "f2"}));
  // The seed stays 7 throughout, so only the count of 2 ends the stream, and the effect runs once
  // per element.
  auto [ys, t2] = Rec::run(S::toList(S::unfoldrExactNM<Rec>(2, [](Seed s) { return Rec::record("g", std::pair{s, s}); }, 7)));
  EXPECT_EQ(ys, (std::vector<int>{7, 7}));
  EXPECT_EQ(t2.effects, (Log{"g", "g"}));
}

TEST(StreamProducers, Iteration) {
  int calls = 0;
  auto twice = [&](int x) {
    ++calls;
    return x * 2;
  };
  // The first element is the seed itself, so a single element needs no application.
  EXPECT_EQ(values(S::iterateN<Id>(1, twice, 3)), std::vector<int>{3});
  EXPECT_EQ(calls, 0);
  // The elements are 3, 6 and 12. Two calls suffice because 12 is built from the already computed
  // 6; recomputing each element from the seed would take three.
  EXPECT_EQ(values(S::iterateN<Id>(3, twice, 3)), (std::vector<int>{3, 6, 12}));
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(values(S::iterateN<Id>(0, twice, 3)).empty());
  calls = 0;
  // consume drives the stream without forcing its elements, so the deferred applications never
  // run.
  S::consume(S::iterateN<Id>(5, twice, 1));
  EXPECT_EQ(calls, 0);
  // Here the applications are effects and cannot be deferred, but three elements still need only
  // two of them.
  auto [xs, trace] = Rec::run(S::toList(S::iterateNM<Rec>(3, [](int x) { return Rec::record("f", x + 1); }, 0)));
  EXPECT_EQ(xs, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(trace.effects, (Log{"f", "f"}));
}

TEST(StreamProducers, EnumFromStepN) {
  EXPECT_EQ(values(S::enumFromStepN<Id>(1, 2, 3)), (std::vector<int>{1, 3, 5}));
  EXPECT_TRUE(values(S::enumFromStepN<Id>(1, 2, -1)).empty());
  // The last element is the largest Int, so the count has to end the stream; a further element
  // would need an overflowing addition.
  EXPECT_EQ(values(S::enumFromStepN<Id>(maxInt - 1, Int{1}, 2)), (std::vector<Int>{maxInt - 1, maxInt}));
  // Repeated addition: rounding accumulates.
  auto ds = values(S::enumFromStepN<Id>(0.0, 0.1, 4));
  // The sum is 0.30000000000000004, so a comparison with the literal 0.3 would fail.
  EXPECT_EQ(ds[3], 0.1 + 0.1 + 0.1);
}

TEST(StreamProducers, IntegralEnumerations) {
  // The upper bound is the type's maximum, so no larger value exists to signal the end. A loop
  // that increments first and compares afterwards would overflow here.
  EXPECT_EQ(values(S::enumFromTo_int<Id>(maxInt - 2, maxInt)), (std::vector<Int>{maxInt - 2, maxInt - 1, maxInt}));
  EXPECT_EQ(values(S::enumFromTo_int<Id>(4, 4)), std::vector<Int>{4});
  EXPECT_TRUE(values(S::enumFromTo_int<Id>(5, 4)).empty());
  // In eight bits the successor of 255 wraps to 0, which is again below the bound. The end must be
  // found before that increment is relied on.
  EXPECT_EQ(values(S::enumFromTo_big_word<Id, std::uint8_t>(253, 255)), (std::vector<std::uint8_t>{253, 254, 255}));
  EXPECT_TRUE(values(S::enumFromTo_small<Id, std::uint8_t>(3, 1)).empty());
  EXPECT_EQ(values(S::enumFromTo_intlike<Id, std::int8_t>(-128, -127)), (std::vector<std::int8_t>{-128, -127}));
  EXPECT_EQ(values(S::enumFromTo_big_int<Id, Int>(minInt, minInt + 1)), (std::vector<Int>{minInt, minInt + 1}));
  EXPECT_EQ(values(S::enumFromTo<Id>(3, 5)), (std::vector<int>{3, 4, 5}));
}

TEST(StreamProducers, CharacterEnumeration) {
  EXPECT_EQ(values(S::enumFromTo_char<Id>(U'\x10FFFF', U'\x10FFFF')), std::vector<char32_t>{U'\x10FFFF'});
  EXPECT_EQ(values(S::enumFromTo_char<Id>(U'a', U'c')), (std::vector<char32_t>{U'a', U'b', U'c'}));
  EXPECT_TRUE(values(S::enumFromTo_char<Id>(U'e', U'a')).empty());
}

TEST(StreamProducers, FloatingEnumeration) {
  EXPECT_EQ(values(S::enumFromTo_double<Id>(1.0, 3.0)), (std::vector<double>{1, 2, 3}));
  // The bound reaches half a step past the limit: 3 is within 2.5 + 0.5, whereas for 2.4 it
  // exceeds 2.9 and is left out. Likewise 1.1 is within 1.0 + 0.5.
  EXPECT_EQ(values(S::enumFromTo_double<Id>(1.0, 2.5)), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(values(S::enumFromTo_double<Id>(1.0, 2.4)), (std::vector<double>{1, 2}));
  EXPECT_EQ(values(S::enumFromTo_double<Id>(0.1, 1.0)), (std::vector<double>{0.1, 1.1}));
  auto xs = values(S::enumFromTo_double<Id>(0.1, 20.0));
  ASSERT_GE(xs.size(), 11u);
  // The element at index 10 is the start plus 10 in one addition, not ten additions of 1, so
  // rounding does not build up along the stream.
  EXPECT_EQ(xs[10], 10.0 + 0.1);
  // Comparisons with NaN are false, so a NaN at either end gives an empty stream rather than an
  // endless one.
  EXPECT_TRUE(values(S::enumFromTo_double<Id>(std::nan(""), 3.0)).empty());
  EXPECT_TRUE(values(S::enumFromTo_double<Id>(1.0, std::nan(""))).empty());
}

TEST(StreamProducers, EnumerationsWithAStep) {
  EXPECT_EQ(values(S::enumFromThenTo<Id>(1, 3, 8)), (std::vector<int>{1, 3, 5, 7}));
  EXPECT_EQ(values(S::enumFromThenTo<Id>(5, 3, 0)), (std::vector<int>{5, 3, 1}));
  EXPECT_TRUE(values(S::enumFromThenTo<Id>(5, 6, 4)).empty());
  // The next value would be 256, which wraps to 0 in eight bits and would look like a value below
  // the limit. The stream has to stop at 253.
  EXPECT_EQ(values(S::enumFromThenTo<Id, std::uint8_t>(250, 253, 255)), (std::vector<std::uint8_t>{250, 253}));
  // Equal first and second values give a step of zero, so the stream never ends and take has to
  // bound it.
  EXPECT_EQ(values(S::take(3, S::enumFromThenTo<Id>(2, 2, 9))), (std::vector<int>{2, 2, 2}));
  EXPECT_EQ(values(S::enumFromThenTo<Id>(1.0, 1.5, 2.0)), (std::vector<double>{1.0, 1.5, 2.0}));
  // The next value, -1.5, overshoots the limit by 0.4, more than half the step of 0.5, so -1.0 is
  // the last.
  EXPECT_EQ(values(S::enumFromThenTo<Id>(0.0, -0.5, -1.1)), (std::vector<double>{0.0, -0.5, -1.0}));
}

}  // namespace
