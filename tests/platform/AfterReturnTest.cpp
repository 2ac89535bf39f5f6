// Lazy lists, maps' deferred values, lazy folds and actions run later, built
// from a caller's function that holds state and forced after the building
// call has returned.
#include "support/AfterReturn.hpp"

#include <Control/Monad/State.hpp>
#include <Data/IntMap.hpp>
#include <Data/List.hpp>
#include <Data/Map.hpp>
#include <Data/Traversable.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tarnik {
namespace platform_after_return_tests {

namespace L = Data::List;
namespace S = Control::Monad::State;
using Data::Int::Int;
using Data::Lazy::Lazy;
using Data::List::List;
using testsupport::heldBias;
using Values = std::vector<Int>;
using Force = std::function<Values()>;

List<Int> oneTwoThree() { return L::fromVector(Values{1, 2, 3}); }
// The closure holds its own copy of the list handle, so the list outlives the function that built
// it; toVector runs only when the Force is called, and elements not computed by then are computed
// there.
Force listOf(List<Int> xs) {
  return [xs] { return L::toVector(xs); };
}

// Being kept out of line, the function has a frame of its own that is gone before the Force runs.
// The expected results below put *b at 1000, so 1, 2, 3 become 1001, 1002, 1003.
[[gnu::noinline]] Force mapCase() { return listOf(L::map([b = heldBias()](Int x) { return x + *b; }, oneTwoThree())); }
[[gnu::noinline]] Force filterCase() {
  // With *b at 1000 the test fails only for 2, which leaves {1, 3}.
  return listOf(L::filter([b = heldBias()](Int x) { return x + *b != 1002; }, oneTwoThree()));
}
[[gnu::noinline]] Force zipWithCase() {
  return listOf(L::zipWith([b = heldBias()](Int x, Int y) { return x * y + *b; }, oneTwoThree(), oneTwoThree()));
}
[[gnu::noinline]] Force iterateCase() {
  // iterate has no end of its own, so take bounds it: 1, then 1 + 1000, then 1001 + 1000.
  return listOf(L::take(3, L::iterate([b = heldBias()](Int x) { return x + *b; }, Int(1))));
}
[[gnu::noinline]] Force unfoldrCase() {
  // The seed runs 0, 1, 2 and gives 1000, 1001, 1002; at 3 the empty optional ends the list.
  return listOf(L::unfoldr(
      [b = heldBias()](Int s) { return s == 3 ? std::optional<std::pair<Int, Int>>() : std::pair<Int, Int>(s + *b, s + 1); },
      Int(0)));
}
[[gnu::noinline]] Force scanlCase() {
  // The bias is added again at each step: 0, 0 + 1 + 1000 = 1001, 1001 + 2 + 1000 = 2003, 2003 + 3
  // + 1000 = 3006.
  return listOf(L::scanl([b = heldBias()](Int acc, Int x) { return acc + x + *b; }, Int(0), oneTwoThree()));
}
[[gnu::noinline]] Force takeWhileCase() {
  return listOf(L::takeWhile([b = heldBias()](Int x) { return x + *b < 1003; }, oneTwoThree()));
}
// f keeps the deferred rest inside the list it gives.
[[gnu::noinline]] Force foldrCase() {
  // The inner delay copies rest, because it is forced after the call of f that received it has
  // ended.
  return listOf(L::foldr(
      [b = heldBias()](Int x, Lazy<List<Int>> rest) { return L::cons(x + *b, List<Int>::delay([rest] { return rest.force(); })); },
      List<Int>(), oneTwoThree()));
}
[[gnu::noinline]] Force mapUnionWithCase() {
  auto a = Data::Map::fromList(std::vector<std::pair<Int, Int>>{{1, 1}, {2, 2}});
  auto b = Data::Map::fromList(std::vector<std::pair<Int, Int>>{{1, 2}});
  // Key 1 is in both maps and gives 1 * 10 + 2 + 1000 = 1012; key 2 is in one map, so its value 2
  // passes through without a call.
  auto m = Data::Map::unionWith([h = heldBias()](Int x, Int y) { return x * 10 + y + *h; }, a, b);
  return listOf(Data::Map::elems(m));
}
[[gnu::noinline]] Force mapMapWithKeyCase() {
  auto a = Data::Map::fromList(std::vector<std::pair<Int, Int>>{{1, 1}, {2, 2}});
  return listOf(Data::Map::elems(Data::Map::mapWithKey([b = heldBias()](Int k, Int v) { return k + v + *b; }, a)));
}
[[gnu::noinline]] Force intMapUnionWithCase() {
  auto a = Data::IntMap::fromList(std::vector<std::pair<Int, Int>>{{1, 1}, {2, 2}});
  auto b = Data::IntMap::fromList(std::vector<std::pair<Int, Int>>{{1, 2}});
  auto m = Data::IntMap::unionWith([h = heldBias()](Int x, Int y) { return x * 10 + y + *h; }, a, b);
  return listOf(Data::IntMap::elems(m));
}
[[gnu::noinline]] Force intMapMapCase() {
  auto a = Data::IntMap::fromList(std::vector<std::pair<Int, Int>>{{1, 1}, {2, 2}});
  return listOf(Data::IntMap::elems(Data::IntMap::map([b = heldBias()](Int v) { return v + *b; }, a)));
}
[[gnu::noinline]] Force mapMInStateCase() {
  auto act = Data::Traversable::mapM<S::State<Int>>(
      [b = heldBias()](Int x) {
        // The action for an element runs after this lambda has returned, so it copies x and b.
        // Adding one to the state counts the elements.
        return S::state<Int, Control::Monad::Identity>([x, b](Int s) { return std::pair<Int, Int>(x + *b, s + 1); });
      },
      oneTwoThree());
  // runState is called inside the closure, so the actions run at force time. The final state, 3
  // after three elements, goes last in the result.
  return [act] {
    auto [ys, n] = S::runState(act, Int(0));
    Values out = L::toVector(ys);
    out.push_back(n);
    return out;
  };
}

TEST(AfterReturn, DeferredResultsOwnTheirFunction) {
  // Each row gives a label, the function that builds the Force, and the values that forcing it
  // must yield.
  testsupport::expectAfterReturn<Values>({
      {"List map", mapCase, {1001, 1002, 1003}},
      {"List filter", filterCase, {1, 3}},
      {"List zipWith", zipWithCase, {1001, 1004, 1009}},
      {"List iterate", iterateCase, {1, 1001, 2001}},
      {"List unfoldr", unfoldrCase, {1000, 1001, 1002}},
      {"List scanl", scanlCase, {0, 1001, 2003, 3006}},
      {"List takeWhile", takeWhileCase, {1, 2}},
      {"List foldr", foldrCase, {1001, 1002, 1003}},
      {"Map unionWith", mapUnionWithCase, {1012, 2}},
      {"Map mapWithKey", mapMapWithKeyCase, {1002, 1004}},
      {"IntMap unionWith", intMapUnionWithCase, {1012, 2}},
      {"IntMap map", intMapMapCase, {1001, 1002}},
      {"mapM in State", mapMInStateCase, {1001, 1002, 1003, 3}},
  });
}

}  // namespace platform_after_return_tests
}  // namespace tarnik
