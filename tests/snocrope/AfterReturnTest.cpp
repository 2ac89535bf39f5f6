// Ropes mapped, unfolded and folded lazily with a caller's function that holds
// state, read after the building call has returned.
#include "support/AfterReturn.hpp"

#include <Data/Snocrope.hpp>
#include <Data/Snocrope/SnocropeNonEmpty.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tarnik {
namespace snocrope_after_return_tests {

namespace S = Data::Snocrope::Internal;
namespace N = Data::Snocrope::SnocropeNonEmpty::Internal;
using Data::Int::Int;
using Data::Lazy::Lazy;
using Data::List::List;
using testsupport::heldBias;
using Values = std::vector<Int>;
using Force = std::function<Values()>;

S::Snocrope<Int> oneTwoThree() { return S::fromList(List<Int>({1, 2, 3})); }
// Captures the rope by value and reads it when the returned function is called, so no element is
// demanded while the building call still runs.
Force itemsOf(S::Snocrope<Int> d) {
  return [d] { return Data::List::toVector(S::toList(d)); };
}
// s + bias while s < 3.
auto upToThree() {
  // The lambda owns b, so the state lives as long as some copy of the lambda does. Seeds 0, 1 and
  // 2 give 1000, 1001 and 1002, and seed 3 ends the rope.
  return [b = heldBias()](Int s) { return s == 3 ? std::optional<std::pair<Int, Int>>() : std::pair<Int, Int>(s + *b, s + 1); };
}

// noinline gives the builder a stack frame of its own, which has ended before the result is read.
// Inlined, its locals might still be intact, and a dangling reference could go unnoticed.
[[gnu::noinline]] Force mapCase() { return itemsOf(S::map([b = heldBias()](Int x) { return x + *b; }, oneTwoThree())); }
[[gnu::noinline]] Force unfoldrCase() { return itemsOf(S::unfoldr(upToThree(), Int(0))); }
// f keeps the deferred rest inside the list it gives.
[[gnu::noinline]] Force foldrCase() {
  List<Int> xs = S::foldr(
      [b = heldBias()](Int x, Lazy<List<Int>> rest) {
        // rest is captured by value, since the delayed tail is forced after this call has
        // returned.
        return Data::List::cons(x + *b, List<Int>::delay([rest] { return rest.force(); }));
      },
      List<Int>(), oneTwoThree());
  return [xs] { return Data::List::toVector(xs); };
}
[[gnu::noinline]] Force nonEmptyMapCase() {
  // The separate first element 1 comes before 1, 2, 3, so 1001 appears twice in the result.
  auto n = N::map([b = heldBias()](Int x) { return x + *b; }, N::SnocropeNonEmpty<Int>{Lazy<Int>(Int(1)), oneTwoThree()});
  return [n] { return Data::List::toVector(N::toList(n)); };
}
[[gnu::noinline]] Force nonEmptyUnfoldrCase() {
  auto n = N::unfoldr(
      [b = heldBias()](Int s) {
        // The step yields an element each time and ends through the missing next seed, so seed 2
        // still contributes 1002.
        return std::pair<Int, std::optional<Int>>(s + *b, s == 2 ? std::optional<Int>() : std::optional<Int>(s + 1));
      },
      Int(0));
  return [n] { return Data::List::toVector(N::toList(n)); };
}

TEST(AfterReturn, DeferredResultsOwnTheirFunction) {
  // Each row gives a name, a builder and the values expected from reading its result; all of them
  // carry the bias of 1000.
  testsupport::expectAfterReturn<Values>({
      {"map", mapCase, {1001, 1002, 1003}},
      {"unfoldr", unfoldrCase, {1000, 1001, 1002}},
      {"foldr", foldrCase, {1001, 1002, 1003}},
      {"non-empty map", nonEmptyMapCase, {1001, 1001, 1002, 1003}},
      {"non-empty unfoldr", nonEmptyUnfoldrCase, {1000, 1001, 1002}},
  });
}

}  // namespace snocrope_after_return_tests
}  // namespace tarnik
