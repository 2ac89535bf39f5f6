// The monad helpers over direct, short-circuiting and general monads.
#include <Control/Monad.hpp>
#include <Control/Monad/IO.hpp>
#include <Data/Either.hpp>
#include <Data/Functor.hpp>
#include <Data/List.hpp>
#include <Data/Maybe.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/RecordingMonad.hpp"

using namespace tarnik;

// Named, so that its using-directive and helpers stay out of the files beside it.
namespace monad_tests {

using namespace Control::Monad;
using Data::List::List;
using Data::List::toVector;
using Data::Maybe::Maybe;
using Data::Unit::Unit;
using R = RecordingMonad;

namespace {

// A step count high enough that a helper nesting one call per step would be likely to overflow the
// stack.
constexpr std::int64_t kMillion = 1'000'000;

using Effects = std::vector<std::string>;

TEST(Monad, MapMInTheListMonadYieldsEveryCombination) {
  // Each letter offers two choices, plain or primed, so three letters give 2 * 2 * 2 = 8
  // combinations. The last letter varies fastest, as in nested loops with the first letter
  // outermost.
  auto choices = mapM<List<>>([](char c) { return List<std::string>{std::string(1, c), std::string(1, c) + "'"}; },
                              std::string("abc"));
  std::vector<std::string> joined;
  for (const auto& combination : choices) joined.push_back(combination[0] + combination[1] + combination[2]);
  EXPECT_EQ(joined, (std::vector<std::string>{"abc", "abc'", "ab'c", "ab'c'", "a'bc", "a'bc'", "a'b'c", "a'b'c'"}));
  // With no elements there is still one way to choose, so the result is a list holding one empty
  // vector, not an empty list.
  EXPECT_EQ(toVector(mapM<List<>>([](int x) { return List<int>{x}; }, std::vector<int>{})),
            (std::vector<std::vector<int>>{{}}));
  // One element without choices removes all combinations, so here the outer list itself is empty.
  EXPECT_TRUE(Data::List::null(mapM<List<>>([](int x) { return List<int>{}; }, std::vector<int>{1})));
}

TEST(Monad, AShortCircuitingMonadStopsAtTheFirstFailure) {
  int calls = 0;
  // Counts its calls, so that the tests can tell stopping early from merely returning nullopt at
  // the end. The value 3 is the one that fails.
  auto check = [&calls](int x) -> std::optional<int> {
    ++calls;
    return x == 3 ? std::nullopt : std::optional(x * 2);
  };
  EXPECT_EQ(mapM<Maybe>(check, std::vector<int>{1, 3, 5, 7}), std::nullopt);
  // The calls are for 1 and 3; 5 and 7 are not reached.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(mapM<Maybe>(check, std::vector<int>{1, 2}), (std::vector<int>{2, 4}));
  // The successful traversal above raised the count to 4, so it has to start again before the fold
  // is measured.
  calls = 0;
  EXPECT_EQ(foldM<Maybe>([&](int acc, int x) { return check(x) ? std::optional(acc + x) : std::nullopt; }, 0,
                         std::vector<int>{1, 3, 5}),
            std::nullopt);
  // The accumulator goes from 0 to 1, then the check of 3 fails and 5 is not looked at.
  EXPECT_EQ(calls, 2);
}

TEST(Monad, TheEitherMonadStopsAtTheFirstLeft) {
  using E = Data::Functor::EitherOf<std::string>;
  using Result = Data::Either::Either<std::string, std::vector<int>>;
  std::vector<int> seen;
  // Logs its argument before testing it, so the value that fails appears in the log too.
  auto positive = [&seen](int x) -> Data::Either::Either<std::string, int> {
    seen.push_back(x);
    if (x > 0) return Data::Either::Right{x};
    return Data::Either::Left{"not positive: " + std::to_string(x)};
  };
  EXPECT_EQ(mapM<E>(positive, std::vector<int>{1, -2, 3, -4}), Result(Data::Either::Left{std::string("not positive: -2")}));
  // The log ends with the failing -2: neither 3, which would pass, nor -4, which would give a
  // second message, was tried.
  EXPECT_EQ(seen, (std::vector<int>{1, -2}));
  EXPECT_EQ(mapM<E>(positive, std::vector<int>{5, 6}), Result(Data::Either::Right{std::vector<int>{5, 6}}));
  // Binding a Left passes its message through unchanged, and the function that would add 1 is not
  // applied.
  EXPECT_EQ(E::bind(positive(0), [](int x) { return E::pure(x + 1); }).left(), "not positive: 0");
}

TEST(Monad, HelpersRunEffectsInOrderInAGeneralMonad) {
  // The action logs the string as its effect and yields the string's length, so the results and
  // the log can be checked apart. Running an action gives both, as a pair.
  auto say = [](const std::string& s) { return R::record(s, s.size()); };
  auto [sizes, t1] = R::run(mapM<R>(say, std::vector<std::string>{"a", "bb", "ccc"}));
  EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 2, 3}));
  EXPECT_EQ(t1.effects, (Effects{"a", "bb", "ccc"}));

  // This form takes the range before the function, and only its effects are of interest here.
  auto [u, t2] = R::run(forM_<R>(std::vector<int>{1, 2}, [](int x) { return R::record(std::to_string(x)); }));
  EXPECT_EQ(t2.effects, (Effects{"1", "2"}));

  // The accumulator goes 0, 1, 3, 6. Each step logs the element it adds, which shows that the fold
  // runs from the left.
  auto [sum, t3] = R::run(foldM<R>([](int acc, int x) { return R::record("+" + std::to_string(x), acc + x); }, 0,
                                   List<int>{1, 2, 3}));
  EXPECT_EQ(sum, 6);
  EXPECT_EQ(t3.effects, (Effects{"+1", "+2", "+3"}));

  int built = 0;
  // The callable builds the action and is called once; the action it returns is then run three
  // times. The counter tells the building from the running, which the effects alone would not.
  auto [ticks, t4] = R::run(replicateM<R>(3, [&built] {
    ++built;
    return R::record("tick", 1);
  }));
  EXPECT_EQ(ticks, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(t4.effects, (Effects{"tick", "tick", "tick"}));
  EXPECT_EQ(built, 1);  // one action, run three times

  // A count of zero is valid and gives an action without effects.
  auto [none, t5] = R::run(replicateM_<R>(0, [] { return R::record("never"); }));
  EXPECT_TRUE(t5.effects.empty());

  // Zipping ends with the shorter input: "xy" has two letters, so 3 has no partner and adds
  // neither a result nor an effect.
  auto [zipped, t6] = R::run(zipWithM<R>(
      [](int a, char b) { return R::record(std::string(1, b), a); }, std::vector<int>{1, 2, 3}, std::string("xy")));
  EXPECT_EQ(zipped, (std::vector<int>{1, 2}));
  EXPECT_EQ(t6.effects, (Effects{"x", "y"}));

  // The actions are already built when they reach sequence, which runs them in the order of the
  // vector and collects 1 and 2.
  auto [seq, t7] = R::run(sequence<R>(std::vector<R::apply<int>>{R::record("p", 1), R::record("q", 2)}));
  EXPECT_EQ(seq, (std::vector<int>{1, 2}));
  EXPECT_EQ(t7.effects, (Effects{"p", "q"}));
}

TEST(Monad, ConditionalActionsRunOnlyWhenTheyShould) {
  int built = 0;
  // The action is passed as a callable, so a condition that rules it out can skip even its
  // construction.
  auto act = [&built] {
    ++built;
    return R::record("done");
  };
  EXPECT_TRUE(R::run(when<R>(false, act)).second.effects.empty());
  EXPECT_TRUE(R::run(unless<R>(true, act)).second.effects.empty());
  // Checked before the true case below, which does build the action.
  EXPECT_EQ(built, 0);
  EXPECT_EQ(R::run(when<R>(true, act)).second.effects, (Effects{"done"}));
  int ran = 0;
  // IO needs no separate run call here: the callable is the effect. The comma expression counts
  // the call and then yields the unit value. Of these two lines only the second has its condition
  // met, so the count ends at 1.
  when<IO::IO>(false, [&] { return ++ran, Data::Unit::unit; });
  unless<IO::IO>(false, [&] { return ++ran, Data::Unit::unit; });
  EXPECT_EQ(ran, 1);
}

TEST(Monad, FilterMInTheListMonadYieldsEverySubset) {
  // The predicate answers both true and false for each element, so three elements give 2 * 2 * 2 =
  // 8 subsets. True comes first, so the subsets that keep an element precede those that drop it,
  // from {1, 2, 3} down to the empty one.
  auto subsets = filterM<List<>>([](int) { return List<bool>{true, false}; }, std::vector<int>{1, 2, 3});
  EXPECT_EQ(toVector(subsets), (std::vector<std::vector<int>>{{1, 2, 3}, {1, 2}, {1, 3}, {1}, {2, 3}, {2}, {3}, {}}));
}

TEST(Monad, GuardAndJoinInTheListMonad) {
  auto pythagorean = List<>::bind(List<int>{3, 4, 5, 6}, [](int a) {
    return List<>::bind(List<int>{3, 4, 5, 6}, [a](int b) {
      // The guard yields one unit value when its condition holds and an empty list otherwise, so a
      // failing pair contributes nothing. Both (3, 4) and (4, 3) give 9 + 16 = 25, but a < b keeps
      // only the first, whose product is 12.
      return List<>::bind(guard<List<>>(a < b && a * a + b * b == 25), [a, b](Unit) { return List<>::pure(a * b); });
    });
  });
  EXPECT_EQ(toVector(pythagorean), (std::vector<int>{12}));
  EXPECT_EQ(toVector(join<List<>>(List<List<int>>{{1}, {}, {2, 3}})), (std::vector<int>{1, 2, 3}));
  // The outer optional holds a value, which is itself empty; joining the two layers gives the
  // empty optional.
  EXPECT_EQ(join<Maybe>(std::optional<std::optional<int>>(std::optional<int>())), std::nullopt);
  EXPECT_EQ(liftM<Maybe>([](int x) { return -x; }, std::optional<int>(2)), -2);
  EXPECT_EQ(void_<Maybe>(std::optional<int>(2)), Data::Unit::unit);
  EXPECT_EQ(ap<Maybe>(std::optional<std::function<int(int)>>([](int x) { return x * 3; }), std::optional<int>(2)), 6);
}

TEST(Monad, MonadInterfaceSequences) {
  using MM = Monad<Maybe>;
  EXPECT_EQ(MM::opGreaterGreater(std::optional<int>(1), std::optional<char>('a')), 'a');
  // The first value is dropped when sequencing, but its absence is not: an empty first operand
  // makes the whole result empty.
  EXPECT_EQ(MM::opGreaterGreater(std::optional<int>(), std::optional<char>('a')), std::nullopt);
  EXPECT_EQ(MM::return_(4), std::optional<int>(4));
  EXPECT_EQ(opGreaterGreaterEqual(std::optional<int>(4), [](int x) { return std::optional<int>(x + 1); }), 5);
  // The value 1 of the first action is lost while its effect stays in the log, ahead of the second
  // one's.
  auto [v, t] = R::run(opGreaterGreater(R::record("first", 1), R::record("second", 2)));
  EXPECT_EQ(v, 2);
  EXPECT_EQ(t.effects, (Effects{"first", "second"}));
}

TEST(Monad, DirectMonadsRunAMillionStepsAsLoops) {
  std::vector<std::int64_t> xs(kMillion);
  for (std::int64_t i = 0; i < kMillion; ++i) xs[i] = i;
  auto doubled = mapM<Identity>([](std::int64_t x) { return 2 * x; }, xs);
  EXPECT_EQ(doubled.back(), 2 * (kMillion - 1));
  // The sum is 499,999,500,000, too large for 32 bits, which is why the accumulator starts as a
  // 64-bit zero.
  EXPECT_EQ(foldM<Identity>([](std::int64_t a, std::int64_t x) { return a + x; }, std::int64_t(0), xs),
            kMillion * (kMillion - 1) / 2);
  std::int64_t n = 0;
  // The callable runs afresh for each step, unlike in the recording monad above, so the last
  // result equals the count.
  EXPECT_EQ(replicateM<IO::IO>(kMillion, [&n] { return ++n; }).back(), kMillion);
  // Counts back down once per element of xs, so n returns to 0 only if no step is skipped or
  // repeated.
  mapM_<IO::IO>([&n](std::int64_t) { return --n, Data::Unit::unit; }, xs);
  EXPECT_EQ(n, 0);
}

TEST(Monad, ShortCircuitingMonadsRunAMillionStepsAsLoops) {
  auto ok = mapM<Maybe>([](int x) { return std::optional<int>(x); }, Data::List::replicate(kMillion, 1));
  ASSERT_TRUE(ok);
  // The size shows that the traversal reached the end and did not stop early with a partial
  // result.
  EXPECT_EQ(static_cast<std::int64_t>(ok->size()), kMillion);
}

TEST(Monad, AGeneralMonadRunsALongTraversal) {
  // Each element nests one continuation deeper; the nesting continues on a
  // fresh stack when this one runs low.
  auto all = mapM<List<>>([](int x) { return List<int>{x}; }, Data::List::replicate(100'000, 2));
  // One choice per element leaves a single combination, which holds all 100,000 elements.
  EXPECT_EQ(Data::List::length(all), 1);
  EXPECT_EQ(Data::List::head(all).size(), 100'000u);
}

}  // namespace

}  // namespace monad_tests
