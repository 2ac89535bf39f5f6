// Boxed arrays' deferred elements, lazy folds and scans, bundles and actions
// run later, built from a caller's function that holds state and forced after
// the building call has returned.
#include "support/AfterReturn.hpp"

#include <Control/Monad/Trans/State/Strict.hpp>
#include <Data/Raduda.hpp>
#include <Data/Raduda/Fusion/Bundle.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tarnik {
namespace raduda_after_return_tests {

namespace R = Data::Raduda;
namespace FB = Data::Raduda::Fusion::Bundle;
namespace St = Control::Monad::Trans::State::Strict;
using Data::Int::Int;
using Data::Lazy::Lazy;
using Data::List::List;
using testsupport::heldBias;
using Values = std::vector<Int>;
using Force = std::function<Values()>;

R::Raduda<Int> oneTwoThree() { return R::fromList(Values{1, 2, 3}); }
// The closure owns a copy of the array handle, and the list is built and its elements evaluated
// when the Force is called, not here.
Force elementsOf(R::Raduda<Int> v) {
  return [v] { return Data::List::toVector(R::toList(v)); };
}

// Staying out of line gives the builder a stack frame of its own, which has ended by the time the
// elements are forced. The bias is therefore held by the lambda itself and not referenced from the
// frame.
[[gnu::noinline]] Force mapCase() { return elementsOf(R::map([b = heldBias()](Int x) { return x + *b; }, oneTwoThree())); }
[[gnu::noinline]] Force imapCase() {
  return elementsOf(R::imap([b = heldBias()](Int i, Int x) { return i + x + *b; }, oneTwoThree()));
}
[[gnu::noinline]] Force zipWithCase() {
  return elementsOf(R::zipWith([b = heldBias()](Int x, Int y) { return x * y + *b; }, oneTwoThree(), oneTwoThree()));
}
[[gnu::noinline]] Force generateCase() {
  return elementsOf(R::generate(3, [b = heldBias()](Int i) { return i + *b; }));
}
// The seed comes first and untouched, so f runs for the later elements: 1, 1001, 2001.
[[gnu::noinline]] Force iterateNCase() {
  return elementsOf(R::iterateN(3, [b = heldBias()](Int x) { return x + *b; }, Int(1)));
}
// The result has one element more than the input, and the bias is added at each step: 0, then 0 +
// 1 + 1000, then 1001 + 2 + 1000 = 2003.
[[gnu::noinline]] Force scanlCase() {
  return elementsOf(R::scanl([b = heldBias()](Int acc, Int x) { return acc + x + *b; }, Int(0), oneTwoThree()));
}
// f keeps the deferred rest inside the list it gives.
[[gnu::noinline]] Force foldrCase() {
  auto xs = R::foldr(
      [b = heldBias()](Int x, Lazy<List<Int>> rest) {
        // The tail captures rest by value, because it is forced while the list is walked, after
        // this call of f has ended.
        return Data::List::cons(x + *b, List<Int>::delay([rest] { return rest.force(); }));
      },
      List<Int>(), oneTwoThree());
  return [xs] { return Data::List::toVector(xs.force()); };
}
[[gnu::noinline]] Force bundleMapCase() {
  auto b = FB::map([h = heldBias()](Int x) { return x + *h; }, FB::fromList(Values{1, 2, 3}));
  return [b] { return Data::List::toVector(FB::toList(b)); };
}
[[gnu::noinline]] Force mapMInStateCase() {
  // Each action yields x plus the bias and adds one to the state. The inner lambda copies x and b,
  // since it runs after the outer one has returned.
  auto act = R::mapM<St::State<Int>>(
      [b = heldBias()](Int x) {
        return St::state<Int, Control::Monad::Identity>([x, b](Int s) { return std::pair<Int, Int>(x + *b, s + 1); });
      },
      oneTwoThree());
  return [act] {
    // The state starts at 0 and counts three actions. It is appended after the elements, which
    // gives the final 3 in the expected row.
    auto [v, n] = St::runState(act, Int(0));
    Values out = Data::List::toVector(R::toList(v.force()));
    out.push_back(n);
    return out;
  };
}

TEST(AfterReturn, DeferredResultsOwnTheirFunction) {
  // A row names the case, the builder to call and the values its Force must give later; the bias
  // shows in them as 1000.
  testsupport::expectAfterReturn<Values>({
      {"map", mapCase, {1001, 1002, 1003}},
      {"imap", imapCase, {1001, 1003, 1005}},
      {"zipWith", zipWithCase, {1001, 1004, 1009}},
      {"generate", generateCase, {1000, 1001, 1002}},
      {"iterateN", iterateNCase, {1, 1001, 2001}},
      {"scanl", scanlCase, {0, 1001, 2003, 3006}},
      {"foldr", foldrCase, {1001, 1002, 1003}},
      {"bundle map", bundleMapCase, {1001, 1002, 1003}},
      {"mapM in State", mapMInStateCase, {1001, 1002, 1003, 3}},
  });
}

}  // namespace raduda_after_return_tests
}  // namespace tarnik
