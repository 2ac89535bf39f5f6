/*
 * Checks indexed queries, conversions, effectful loops, monadic folds and accumulating maps,
 * mostly on short lists whose results can be traced by hand. Results are compared as plain
 * vectors, while the order of effects is read in two ways: R::run hands back a result with its
 * trace, and plain IO appends to a local log as the loop runs. Several tests repeat an operation
 * on an empty list, where the given function must not be called. The last test uses MaybeT over IO
 * to show where a failing element ends the work.
 */
#include <Data/Foldable/WithIndex.hpp>
#include <Data/Traversable/WithIndex.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <Control/Monad/IO.hpp>
#include <Control/Monad/Trans/Maybe.hpp>
#include <Data/Map.hpp>

#include "support/LoggingIO.hpp"
#include "support/RecordingMonad.hpp"

using namespace tarnik;
using namespace tarnik::Data::Foldable::WithIndex;
using namespace tarnik::Data::Traversable::WithIndex;
using Data::Lazy::Lazy;
using Data::List::Int;
using Data::List::List;
using Data::List::toVector;
using Data::Unit::Unit;
using R = RecordingMonad;
using Effects = std::vector<std::string>;
using IO = Control::Monad::IO::IO;

namespace {
const List<std::string> uvw{"u", "v", "w"};
const List<std::string> noStrings;
// Throws when called, so a query that touches an element it should not have ends the test with an
// exception instead of passing unnoticed.
auto boom = [](Int, const std::string&) -> bool { throw std::logic_error("called"); };
}  // namespace

TEST(WithIndexDerived, QueriesStopAtTheDecidingElement) {
  // The list is endless and each element equals its own index, so a query that failed to stop
  // early would never return.
  auto naturals = Data::List::iterate([](Int n) { return n + 1; }, Int{0});
  EXPECT_TRUE(iany([](Int i, Int) { return i == 0; }, naturals));
  // Indices 0, 1 and 2 pass; index 3 is the first counterexample and settles the answer.
  EXPECT_FALSE(iall([](Int i, Int) { return i < 3; }, naturals));
  EXPECT_FALSE(inone([](Int i, Int x) { return i == 5 && x == 5; }, naturals));
  // The result carries both index and element of the first match: 3 is the first index above 2,
  // and the element there is also 3.
  EXPECT_EQ(ifind([](Int i, Int) { return i > 2; }, naturals), (std::optional<std::pair<Int, Int>>({3, 3})));
  // A predicate that is never called decides nothing on an empty list.
  EXPECT_FALSE(iany(boom, noStrings));
  EXPECT_TRUE(iall(boom, noStrings));
  EXPECT_TRUE(inone(boom, noStrings));
  // No element satisfies anything: `none` holds on an empty list.
  EXPECT_TRUE(none([](const std::string&) -> bool { throw std::logic_error("called"); }, List<std::string>()));
  EXPECT_TRUE(none([](const std::string& x) { return x == "z"; }, uvw));
  EXPECT_EQ(ifind(boom, noStrings), std::nullopt);
  // 10^6 elements: the query stops at the last, the right fold nests safely.
  EXPECT_TRUE(iany([](Int i, Int) { return i == 999999; }, Data::List::replicate(1000000, Int{0})));
}

TEST(WithIndexDerived, ConversionsAndLoops) {
  EXPECT_EQ(toVector(itoList(uvw)), (std::vector<std::pair<Int, std::string>>{{0, "u"}, {1, "v"}, {2, "w"}}));
  EXPECT_TRUE(toVector(itoList(noStrings)).empty());
  // Each element is repeated as often as its index says: "u" zero times, "v" once, "w" twice. So
  // "u" is absent from the result.
  EXPECT_EQ(iconcatMap([](Int i, const std::string& x) { return std::vector<std::string>(static_cast<std::size_t>(i), x); }, uvw),
            (std::vector<std::string>{"v", "w", "w"}));

  // The loops run every action in order and yield unit; their combined
  // value (the neutral action's error) is never read.
  auto [u1, t1] = R::run(itraverse_<R>([](Int i, const std::string& x) { return R::record(x, i); }, uvw));
  EXPECT_EQ(u1, Unit{});
  EXPECT_EQ(t1.effects, (Effects{"u", "v", "w"}));
  auto [u2, t2] = R::run(iforM_<R>(uvw, [](Int i, const std::string& x) { return R::record(x, i); }));
  EXPECT_EQ(u2, Unit{});
  EXPECT_EQ(t2.effects, (Effects{"u", "v", "w"}));
  // The action would leave an "x" in the trace, so an empty trace proves that it was never run.
  auto [u3, t3] = R::run(imapM_<R>([](Int, const std::string&) { return R::record("x", 0); }, noStrings));
  EXPECT_EQ(u3, Unit{});
  EXPECT_TRUE(t3.effects.empty());

  Effects log;
  // The comma operator runs push_back, which returns void, and then supplies the unit the action
  // must yield. The returned value of the loop is not needed, because the log is filled while the
  // loop runs.
  ifor_<IO>(uvw, [&log](Int i, const std::string& x) { return log.push_back(x + std::to_string(i)), Unit{}; });
  // This action yields an int, not a unit: the loop accepts and discards other result types. It
  // shares the log with the loop above, so its entries must follow that loop's.
  imapM_<IO>([&log](Int, const std::string& x) { return log.push_back(x), 1; }, uvw);
  EXPECT_EQ(log, (Effects{"u0", "v1", "w2", "u", "v", "w"}));
  // With no element there is nothing to fail, so the outcome is a present unit, not nullopt.
  EXPECT_EQ(itraverse_<Data::Maybe::Maybe>([](Int i, const std::string&) { return std::optional<Int>(i); }, noStrings),
            std::optional<Unit>(Unit{}));
}

TEST(WithIndexDerived, MonadicFoldsRunInTheirOrder) {
  // ifoldlM from the first element, ifoldrM from the last.
  auto [l, tl] = R::run(ifoldlM<R>(
      [](Int i, const std::string& z, const std::string& x) { return R::record(std::to_string(i) + z + x, z + x); },
      std::string("z"), List<std::string>{"a", "b"}));
  // Index 0 turns "z" into "za" and records "0za"; index 1 turns "za" into "zab" and records
  // "1zab".
  EXPECT_EQ(l, "zab");
  EXPECT_EQ(tl.effects, (Effects{"0za", "1zab"}));
  auto [r, tr] = R::run(ifoldrM<R>(
      [](Int i, const std::string& x, const std::string& z) { return R::record(std::to_string(i) + x + z, x + z); },
      std::string("z"), List<std::string>{"a", "b"}));
  // The fold starts at "b" with index 1, giving "bz", then reaches "a" with index 0, giving "abz".
  // Indices remain list positions; they don't count steps.
  EXPECT_EQ(r, "abz");
  EXPECT_EQ(tr.effects, (Effects{"1bz", "0abz"}));
  auto [e, te] = R::run(ifoldlM<R>([](Int, int, const std::string&) { return R::record("x", 0); }, 7, noStrings));
  // An empty list hands back the starting value untouched.
  EXPECT_EQ(e, 7);
  EXPECT_TRUE(te.effects.empty());
}

TEST(WithIndexDerived, TraversalsAndAccumulatingMaps) {
  auto [xs, t] = R::run(imapM<R>([](Int i, const std::string& x) { return R::record(x, i); }, uvw));
  EXPECT_EQ(toVector(xs), (std::vector<Int>{0, 1, 2}));
  EXPECT_EQ(t.effects, (Effects{"u", "v", "w"}));
  auto viaFor = ifor<Data::Maybe::Maybe>(uvw, [](Int i, const std::string&) { return std::optional<Int>(i); });
  // ASSERT stops the test here on an empty optional, before the next line dereferences it.
  ASSERT_TRUE(viaFor);
  EXPECT_EQ(toVector(*viaFor), (std::vector<Int>{0, 1, 2}));

  // The state passes first to last (L) or last to first (R); the results
  // stay at their elements' positions.
  auto step = [](Int i, const std::string& s, const std::string& x) {
    // The new state gains the index, while the result shows the state as it was before this step.
    // That makes the direction of travel visible in both.
    return std::pair<std::string, std::string>(s + std::to_string(i), x + s);
  };
  auto [sl, yl] = imapAccumL(step, std::string("s"), List<std::string>{"a", "b"});
  // "a" sees "s" and leaves "s0"; "b" sees "s0" and leaves "s01".
  EXPECT_EQ(sl, "s01");
  EXPECT_EQ(toVector(yl), (std::vector<std::string>{"as", "bs0"}));
  auto [sr, yr] = imapAccumR(step, std::string("s"), List<std::string>{"a", "b"});
  // "b" sees "s" and leaves "s1"; "a" then sees "s1" and leaves "s10", yet "as1" still comes first
  // in the results.
  EXPECT_EQ(sr, "s10");
  EXPECT_EQ(toVector(yr), (std::vector<std::string>{"as1", "bs"}));
  auto [se, ye] = imapAccumL(step, std::string("s"), noStrings);
  EXPECT_EQ(se, "s");
  EXPECT_TRUE(toVector(ye).empty());

  // On an ordered map the state passes in key order.
  auto m = Data::Map::fromList(std::vector<std::pair<int, std::string>>{{3, "c"}, {1, "a"}});
  auto [sm, ym] = imapAccumL([](int k, Int s, const std::string& x) { return std::pair<Int, std::string>(s * 10 + k, x); },
                             Int{0}, m);
  // Key 1 gives 0 * 10 + 1 = 1, then key 3 gives 1 * 10 + 3 = 13. Following the order of the input
  // pairs would give 31.
  EXPECT_EQ(sm, 13);
  EXPECT_EQ(Data::Map::size(ym), 2);
}

// In MaybeT over IO making an action runs it: the indexed traversal and loops
// stop at the first failing element and make no action after it.
TEST(WithIndexDerived, IndexedTraversalsStopAtTheFirstFailureInMaybeTOverIO) {
  using MIO = Control::Monad::Trans::Maybe::MaybeT<IO>;
  // The elements differ from their indices, so the logs below, which hold indices, can't be
  // mistaken for elements.
  const List<int> xs{5, 6, 7};
  // Builds an element function that says its index and fails only where the index equals bad. It
  // keeps a reference to io, so it must not outlive the log it was given.
  auto sayFailingAt = [](LoggingIO& io, Int bad) {
    return [&io, bad](Int i, int x) {
      return Control::Monad::Trans::Maybe::MaybeT<IO, int>{
          io.say(std::to_string(i), i == bad ? std::optional<int>() : std::optional<int>(x))};
    };
  };
  expectLogs({
      {"itraverse", [&](LoggingIO& io) { EXPECT_FALSE(itraverse<MIO>(sayFailingAt(io, 1), xs).runMaybeT); }, {"0", "1"}},
      {"itraverse, no failure",
       [&](LoggingIO& io) {
         // No index is -1, so every element succeeds and the whole list comes back.
         auto r = itraverse<MIO>(sayFailingAt(io, -1), xs).runMaybeT;
         ASSERT_TRUE(r);
         EXPECT_EQ(toVector(*r), (std::vector<int>{5, 6, 7}));
       },
       {"0", "1", "2"}},
      {"itraverse_", [&](LoggingIO& io) { EXPECT_FALSE(itraverse_<MIO>(sayFailingAt(io, 0), xs).runMaybeT); }, {"0"}},
      {"imapM_", [&](LoggingIO& io) { EXPECT_FALSE(imapM_<MIO>(sayFailingAt(io, 1), xs).runMaybeT); }, {"0", "1"}},
  });
}
