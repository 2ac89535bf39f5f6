// Operations with actions in monads that run a continuation several times or
// never, and the right fold's deferred rest.
#include <Data/Raduda/Generic.hpp>

#include "MutableTesting.hpp"

#include <Data/List.hpp>
#include <Data/Maybe.hpp>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace tarnik;

namespace {

namespace G = Data::Raduda::Generic;
using namespace mtest;
using IV = VA<int>;
using Data::List::List;
using Data::Raduda::Fusion::Util::Deferred;


// Forces each deferred array in list order, so the construction work happens in this loop. Callers
// check the allocation log before and after it to separate running the actions from building.
template <class Arrays>
std::vector<std::vector<int>> everyArray(const Arrays& arrays) {
  std::vector<std::vector<int>> out;
  for (const auto& d : arrays) out.push_back(vals(d.force()));
  return out;
}

TEST(GenericActionChoices, TheListMonadBuildsOneArrayPerRun) {
  resetLog();
  // Each index offers two values and the last index varies fastest, giving 2 * 2 * 2 = 8 runs from
  // {0, 1, 2} to {10, 11, 12}.
  auto runs = G::generateM<List<>, IV>(3, [](Int i) { return List<int>{int(i), int(i) + 10}; });
  EXPECT_TRUE(log().allocs.empty());
  EXPECT_EQ(everyArray(runs), (std::vector<std::vector<int>>{{0, 1, 2}, {0, 1, 12}, {0, 11, 2}, {0, 11, 12},
                                                             {10, 1, 2}, {10, 1, 12}, {10, 11, 2}, {10, 11, 12}}));
  // 2^3 runs, each its own allocation of the exact count.
  EXPECT_EQ(log().allocs, std::vector<Int>(8, 3));

  // Answering both true and false keeps and drops every element, so two elements give 2 * 2 = 4
  // subsets, the fullest first.
  auto subsets = G::filterM<List<>>([](int) { return List<bool>{true, false}; }, vec({1, 2}));
  EXPECT_EQ(everyArray(subsets), (std::vector<std::vector<int>>{{1, 2}, {1}, {2}, {}}));
  // An action with no answers leaves no run to continue, so the result is an empty list, not a
  // list holding an empty array.
  auto none = G::mapMaybeM<List<>, IV>([](int) { return List<std::optional<int>>{}; }, vec({1, 2}));
  EXPECT_TRUE(Data::List::null(none));
}

TEST(GenericActionChoices, AShortCircuitingMonadStopsAtItsFailure) {
  using Data::Maybe::Maybe;
  std::vector<Int> ran;
  resetLog();
  auto r = G::generateM<Maybe, IV>(5, [&](Int i) {
    ran.push_back(i);
    // The failure at index 2 ends the whole operation: indices 3 and 4 are not visited and no
    // array is allocated.
    return i == 2 ? std::nullopt : std::optional<int>(int(i));
  });
  EXPECT_FALSE(r.has_value());
  EXPECT_EQ(ran, (std::vector<Int>{0, 1, 2}));
  EXPECT_TRUE(log().allocs.empty());
  ran.clear();
  auto f = G::foldMPrime<Maybe>(
      [&](int a, int x) {
        ran.push_back(x);
        return x == 3 ? std::nullopt : std::optional<int>(a + x);
      },
      0, vec({1, 3, 5}));
  EXPECT_FALSE(f.has_value());
  EXPECT_EQ(ran, (std::vector<Int>{1, 3}));
}

TEST(GenericFolds, IfoldrReadsTheRestOnlyWhenDemanded) {
  MA<int> m = fromValues<int>({4, 0, 6});
  // Replaces the placeholder 0 with an element that throws when evaluated, so a fold that reads
  // past the first element reveals itself.
  m.at(1) = Deferred<int>::delay([]() -> int { throw Boom{}; });
  IV v = freeze(m);
  // Ignoring the rest gives 4 + 0 = 4 without evaluating the throwing element.
  auto first = G::ifoldr([](Int i, int x, const Deferred<Int>&) { return Int(x) + i; }, Int{0}, v);
  EXPECT_EQ(first.force(), 4);
  // Index 0 adds 1 to the rest; index 1 answers 0 without forcing its own rest, so the total is 1.
  auto untilZero = G::ifoldr([](Int i, int x, const Deferred<Int>& rest) { return i == 0 ? x + rest.force() : 0; },
                             Int{0}, vec({1, 2, 3}));
  EXPECT_EQ(untilZero.force(), 1);
  // Taking the rest as a plain Int needs its value at every step, so the fold reaches the throwing
  // element, though not before the result is forced.
  auto all = G::ifoldr([](Int i, int x, Int r) { return i * x + r; }, Int{0}, v);
  EXPECT_THROW(all.force(), Boom);
}

}  // namespace
