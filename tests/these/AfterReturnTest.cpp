// The lazy right fold over both sides defers the second function: folded
// inside a call that has returned, with functions that hold state, and
// demanded only then.
#include "support/AfterReturn.hpp"

#include <Data/These.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace tarnik {
namespace these_after_return_tests {

using Data::Int::Int;
using Data::Lazy::Lazy;
using Data::List::List;
using Data::These::These;
using testsupport::heldBias;
using Values = std::vector<Int>;
using Force = std::function<Values()>;
using BF = Data::Bifoldable::Bifoldable<These<>>;

// x + bias before the rest, which stays deferred.
auto prepend() {
  return [b = heldBias()](Int x, Lazy<List<Int>> rest) {
    return Data::List::cons(x + *b, List<Int>::delay([rest] { return rest.force(); }));
  };
}

[[gnu::noinline]] Force bifoldrCase() {
  List<Int> xs = BF::bifoldr(prepend(), prepend(), List<Int>(), These<Int, Int>(1, 2));
  return [xs] { return Data::List::toVector(xs); };
}

TEST(AfterReturn, DeferredResultsOwnTheirFunction) {
  testsupport::expectAfterReturn<Values>({
      {"bifoldr of both sides", bifoldrCase, {1001, 1002}},
  });
}

}  // namespace these_after_return_tests
}  // namespace tarnik
