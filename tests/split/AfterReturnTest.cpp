// Lazy splits made with a caller's predicate or step that holds state, read
// after the splitting call has returned.
#include "support/AfterReturn.hpp"

#include <Data/List/Split.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace tarnik {
namespace split_after_return_tests {

namespace Sp = Data::List::Split;
using Data::Int::Int;
using Data::List::List;
using testsupport::heldBias;
using Pieces = std::vector<std::vector<Int>>;
using Force = std::function<Pieces()>;

// Each case function builds a lazy split from a temporary closure that holds state, and returns a
// Force that reads the pieces only when called. By then the closure's own scope has ended, so the
// expected pieces come out only if the deferred list keeps the function and its state alive.
List<Int> sample() { return Data::List::fromVector(std::vector<Int>{1, 0, 2, 3, 0, 4}); }
Force piecesOf(List<List<Int>> xss) {
  // The list is captured by value because the argument is gone by the time the Force runs.
  return [xss] {
    Pieces out;
    for (const List<Int>& xs : xss) out.push_back(Data::List::toVector(xs));
    return out;
  };
}
auto isZero() {
  // The expected pieces need a held value of 1000, so that only x = 0 passes.
  return [b = heldBias()](Int x) { return x + *b == 1000; };
}

[[gnu::noinline]] Force splitWhenCase() { return piecesOf(Sp::splitWhen(isZero(), sample())); }
[[gnu::noinline]] Force wordsByCase() { return piecesOf(Sp::wordsBy(isZero(), sample())); }
[[gnu::noinline]] Force whenEltCase() { return piecesOf(Sp::split(Sp::whenElt<Int>(isZero()), sample())); }
[[gnu::noinline]] Force chopCase() {
  return piecesOf(Sp::chop(
      [b = heldBias()](const List<Int>& ys) {
        // With 1000 held, n is 2, and the six sample elements chop into three pairs.
        Int n = *b - 998;
        return std::pair{Data::List::take(n, ys), Data::List::drop(n, ys)};
      },
      sample()));
}

TEST(AfterReturn, DeferredResultsOwnTheirFunction) {
  testsupport::expectAfterReturn<Pieces>({
      {"splitWhen", splitWhenCase, {{1}, {2, 3}, {4}}},
      {"wordsBy", wordsByCase, {{1}, {2, 3}, {4}}},
      {"whenElt", whenEltCase, {{1}, {0}, {2, 3}, {0}, {4}}},
      {"chop", chopCase, {{1, 0}, {2, 3}, {0, 4}}},
  });
}

}  // namespace split_after_return_tests
}  // namespace tarnik
