// Deferred values, folds and traversals built from a caller's function that
// holds state, forced after the building call has returned.
#include "support/AfterReturn.hpp"

#include <Control/Monad/Trans/State/Strict.hpp>
#include <Data/HashMap/Internal.hpp>
#include <Data/HashSet.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tarnik {
namespace hamtry_after_return_tests {

namespace H = Data::HashMap::Internal;
namespace HS = Data::HashSet::Internal;
namespace St = Control::Monad::Trans::State::Strict;
using Data::Int::Int;
using Data::Lazy::Lazy;
using Data::List::List;
using testsupport::AfterReturn;
using testsupport::heldBias;
using M = H::HashMap<Int, Int>;
using Values = std::vector<Int>;
using Force = std::function<Values()>;

// Each case function builds a map, a list or a state action from a lambda that captures
// heldBias(), then returns a closure that forces the result later. By that time the lambda, its
// captures and the arguments of the building call are gone, so a deferred part that kept a
// reference instead of a copy would read dead memory. The expected numbers correspond to a bias of
// 1000. Results are sorted first, which keeps the cases independent of the order in which a map
// yields its elements.
M pairs(std::vector<std::pair<Int, Int>> kvs) { return H::fromList(kvs); }
Values sorted(Values v) {
  std::sort(v.begin(), v.end());
  return v;
}
Values values(const M& m) { return sorted(Data::List::toVector(H::elems(m))); }

[[gnu::noinline]] Force unionWithCase() {
  // The first map's value arrives as x: 1 * 10 + 2 + 1000 = 1012. Swapped arguments would give
  // 1021.
  M m = H::unionWith([b = heldBias()](Int x, Int y) { return x * 10 + y + *b; }, pairs({{1, 1}}), pairs({{1, 2}}));
  return [m] { return values(m); };
}
[[gnu::noinline]] Force intersectionWithCase() {
  // Key 2 is in the first map alone, so it drops out and one value remains.
  M m = H::intersectionWith([b = heldBias()](Int x, Int y) { return x * 10 + y + *b; }, pairs({{1, 1}, {2, 5}}),
                            pairs({{1, 2}}));
  return [m] { return values(m); };
}
[[gnu::noinline]] Force mapWithKeyCase() {
  M m = H::mapWithKey([b = heldBias()](Int k, Int v) { return k + v + *b; }, pairs({{1, 1}, {2, 2}}));
  return [m] { return values(m); };
}
[[gnu::noinline]] Force insertWithCase() {
  // The new value is passed as x and the old one as y: 2 * 10 + 1 + 1000 = 1021.
  M m = H::insertWith([b = heldBias()](Int x, Int y) { return x * 10 + y + *b; }, Int(1), Int(2), pairs({{1, 1}}));
  return [m] { return values(m); };
}
// Each step keeps the deferred accumulator unforced inside its result.
[[gnu::noinline]] Force foldlCase() {
  List<Int> xs = H::foldl(
      [b = heldBias()](Lazy<List<Int>> acc, Int v) {
        // The tail captures acc by value, because the parameter ends with this step while the tail
        // is forced later, when toVector walks the list.
        return Data::List::cons(v + *b, List<Int>::delay([acc] { return acc.force(); }));
      },
      List<Int>(), pairs({{1, 1}, {2, 2}, {3, 3}}));
  return [xs] { return sorted(Data::List::toVector(xs)); };
}
[[gnu::noinline]] Force foldrCase() {
  List<Int> xs = H::foldr(
      [b = heldBias()](Int v, Lazy<List<Int>> rest) {
        return Data::List::cons(v + *b, List<Int>::delay([rest] { return rest.force(); }));
      },
      List<Int>(), pairs({{1, 1}, {2, 2}, {3, 3}}));
  return [xs] { return sorted(Data::List::toVector(xs)); };
}
[[gnu::noinline]] Force hashSetFoldlCase() {
  List<Int> xs = HS::foldl(
      [b = heldBias()](Lazy<List<Int>> acc, Int v) {
        return Data::List::cons(v + *b, List<Int>::delay([acc] { return acc.force(); }));
      },
      List<Int>(), HS::fromList(std::vector<Int>{1, 2}));
  return [xs] { return sorted(Data::List::toVector(xs)); };
}
// The state action runs the node actions, and f, only when it is run.
[[gnu::noinline]] Force traverseInStateCase() {
  // Keys 1, 33 and 65 agree in their low five bits, so the traversal has to go through nested
  // nodes as well as the root.
  auto act = H::traverse<St::State<Int>>(
      [b = heldBias()](Int v) {
        // The inner lambda needs its own copies of v and b, since it runs after the outer one has
        // returned.
        return St::state<Int, Control::Monad::Identity>([v, b](Int n) { return std::pair<Int, Int>(v + *b, n + 1); });
      },
      pairs({{1, 1}, {2, 2}, {33, 3}, {65, 4}}));
  return [act] {
    // The state starts at 0 and each of the four elements adds one. The final 4 is appended after
    // sorting, so the last expected number is this count and not a map value.
    auto [m, n] = St::runState(act, Int(0));
    Values out = values(m);
    out.push_back(n);
    return out;
  };
}

TEST(AfterReturn, DeferredResultsOwnTheirFunction) {
  testsupport::expectAfterReturn<Values>({
      {"unionWith", unionWithCase, {1012}},
      {"intersectionWith", intersectionWithCase, {1012}},
      {"mapWithKey", mapWithKeyCase, {1002, 1004}},
      {"insertWith", insertWithCase, {1021}},
      {"foldl", foldlCase, {1001, 1002, 1003}},
      {"foldr", foldrCase, {1001, 1002, 1003}},
      {"HashSet foldl", hashSetFoldlCase, {1001, 1002}},
      {"traverse in State", traverseInStateCase, {1001, 1002, 1003, 1004, 4}},
  });
}

}  // namespace hamtry_after_return_tests
}  // namespace tarnik
