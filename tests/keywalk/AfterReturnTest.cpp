// Indexed maps, lazy folds and traversals in a later-running monad, built from
// a caller's function that holds state and forced after the building call has
// returned.
#include "support/AfterReturn.hpp"

#include <Control/Monad/State.hpp>
#include <Data/Foldable/WithIndex.hpp>
#include <WithIndex.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace tarnik {
namespace keywalk_after_return_tests {

namespace S = Control::Monad::State;
using Data::Int::Int;
using Data::Lazy::Lazy;
using Data::List::List;
using testsupport::AfterReturn;
using testsupport::heldBias;
using Values = std::vector<Int>;
using Force = std::function<Values()>;
using St = S::State<Int>;

List<Int> tens() { return Data::List::fromVector(Values{10, 20, 30}); }

// Kept out of line so that this call has its own stack frame, which is gone when the returned
// function runs. That function holds only the list, so the list must itself keep the lambda and
// its bias alive.
[[gnu::noinline]] Force imapCase() {
  List<Int> ys = WithIndex::imap([b = heldBias()](Int i, Int x) { return i + x + *b; }, tens());
  return [ys] { return Data::List::toVector(ys); };
}
[[gnu::noinline]] Force ifoldrCase() {
  List<Int> ys = WithIndex::ifoldr(
      [b = heldBias()](Int i, Int x, Lazy<List<Int>> rest) {
        // The tail is delayed and captures rest by value; it is forced only when the reader gets
        // there, after this lambda has returned.
        return Data::List::cons(i + x + *b, List<Int>::delay([rest] { return rest.force(); }));
      },
      List<Int>(), tens());
  return [ys] { return Data::List::toVector(ys); };
}
[[gnu::noinline]] Force itraverseInStateCase() {
  auto act = WithIndex::itraverse<St>(
      [b = heldBias()](Int i, Int x) {
        // The inner function copies b as well, since it runs with the state, later than the outer
        // one. It adds one per element.
        return S::state<Int, Control::Monad::Identity>([i, x, b](Int s) { return std::pair<Int, Int>(i + x + *b, s + 1); });
      },
      tens());
  return [act] {
    auto [ys, n] = S::runState(act, Int{0});
    Values out = Data::List::toVector(ys);
    // The final state, 3 for three elements, is checked as a last entry behind the values.
    out.push_back(n);
    return out;
  };
}
// The state counts the calls and adds what f makes of each element.
[[gnu::noinline]] Force itraverseUnitInStateCase() {
  // From state 0 the sum is 1010 + 1021 + 1032 = 3063.
  auto act = Data::Foldable::WithIndex::itraverse_<St>(
      [b = heldBias()](Int i, Int x) {
        return S::state<Int, Control::Monad::Identity>([i, x, b](Int s) { return std::pair<Int, Int>(0, s + i + x + *b); });
      },
      tens());
  return [act] { return Values{S::execState(act, Int{0})}; };
}

TEST(AfterReturn, DeferredResultsOwnTheirFunction) {
  // With a bias of 1000, the second element gives 1 + 20 + 1000 = 1021.
  testsupport::expectAfterReturn<Values>({
      {"imap", imapCase, {1010, 1021, 1032}},
      {"ifoldr", ifoldrCase, {1010, 1021, 1032}},
      {"itraverse in State", itraverseInStateCase, {1010, 1021, 1032, 3}},
      {"itraverse_ in State", itraverseUnitInStateCase, {3063}},
  });
}

}  // namespace keywalk_after_return_tests
}  // namespace tarnik
