// Alignments and zips whose results are deferred (lazy lists, the maps'
// values), made with a caller's function that holds state and forced after
// the aligning call has returned.
#include "support/AfterReturn.hpp"

#include <Data/Twinfold.hpp>
#include <Data/Twinfold/Indexed.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tarnik {
namespace twinfold_after_return_tests {

namespace Tw = Data::Twinfold;
namespace H = Data::HashMap::Internal;
using Data::Int::Int;
using Data::List::List;
using Data::These::These;
using testsupport::heldBias;
using Values = std::vector<Int>;
using Force = std::function<Values()>;
using T = These<Int, Int>;
using Pairs = std::vector<std::pair<Int, Int>>;

// Both sides' values added to the bias.
auto biasedSum() {
  // The closure owns the bias through b and reads it only when called. The callers pass it as a
  // temporary, so a deferred result that kept just a reference would read a destroyed closure.
  return [b = heldBias()](const T& t) {
    return t.match([](Int x) { return x; }, [](Int y) { return y; }, [](Int x, Int y) { return x + y; }) + *b;
  };
}
Values sorted(Values v) {
  std::sort(v.begin(), v.end());
  return v;
}
// Copies the list into the closure and leaves toVector, which forces the elements, until the Force
// is called.
Force listOf(List<Int> xs) {
  return [xs] { return Data::List::toVector(xs); };
}

// noinline keeps a separate stack frame, gone by the time the result is forced. With a bias of
// 1000 the first cell is 1 + 10 + 1000 = 1011.
[[gnu::noinline]] Force listAlignWithCase() {
  return listOf(Tw::alignWith(biasedSum(), List<Int>{1, 2, 3}, List<Int>{10}));
}
[[gnu::noinline]] Force listZipWithCase() {
  // The zip stops at the shorter list: 1 * 10 + 1000 and 2 * 20 + 1000, with 3 dropped.
  return listOf(Tw::zipWith([b = heldBias()](Int x, Int y) { return x * y + *b; }, List<Int>{1, 2, 3}, List<Int>{10, 20}));
}
[[gnu::noinline]] Force mapAlignWithCase() {
  auto m = Tw::alignWith(biasedSum(), Data::Map::fromList(Pairs{{1, 1}, {2, 2}}), Data::Map::fromList(Pairs{{1, 10}}));
  return listOf(Data::Map::elems(m));
}
[[gnu::noinline]] Force mapIAlignWithCase() {
  // The bias is owned one level deeper here, inside h. Key 1 gives 100 + 1011 = 1111, key 2 gives
  // 200 + 1002 = 1202.
  auto m = Tw::Indexed::ialignWith([h = biasedSum()](Int k, const T& t) { return k * 100 + h(t); },
                                   Data::Map::fromList(Pairs{{1, 1}, {2, 2}}), Data::Map::fromList(Pairs{{1, 10}}));
  return listOf(Data::Map::elems(m));
}
[[gnu::noinline]] Force intMapAlignWithCase() {
  // Key 1 is on both sides, 2 only on the left and 3 only on the right, so all three arms of the
  // match run.
  auto m = Tw::alignWith(biasedSum(), Data::IntMap::fromList(Pairs{{1, 1}, {2, 2}}),
                         Data::IntMap::fromList(Pairs{{1, 10}, {3, 3}}));
  return listOf(Data::IntMap::elems(m));
}
[[gnu::noinline]] Force hashMapAlignWithCase() {
  // The keys 1, 33 and 65 differ by multiples of 32, so they agree in their low five bits.
  auto m = Tw::alignWith(biasedSum(), H::fromList(Pairs{{1, 1}, {2, 2}, {33, 4}}), H::fromList(Pairs{{1, 10}, {65, 5}}));
  // Sorting makes the expected values independent of the hash map's element order.
  return [m] { return sorted(Data::List::toVector(H::elems(m))); };
}

TEST(AfterReturn, DeferredResultsOwnTheirFunction) {
  testsupport::expectAfterReturn<Values>({
      {"List alignWith", listAlignWithCase, {1011, 1002, 1003}},
      {"List zipWith", listZipWithCase, {1010, 1040}},
      {"Map alignWith", mapAlignWithCase, {1011, 1002}},
      {"Map ialignWith", mapIAlignWithCase, {1111, 1202}},
      {"IntMap alignWith", intMapAlignWithCase, {1011, 1002, 1003}},
      {"HashMap alignWith", hashMapAlignWithCase, {1002, 1004, 1005, 1011}},
  });
}

}  // namespace twinfold_after_return_tests
}  // namespace tarnik
