// Indexed maps, lazy folds and traversals in a later-running monad over hash
// maps and boxed arrays, made with a caller's function that holds state and
// forced after the call has returned.
#include "support/AfterReturn.hpp"

#include <Control/Monad/State.hpp>
#include <Data/Functor/WithIndex/Instances.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tarnik {
namespace keywalkplus_after_return_tests {

namespace W = tarnik::WithIndex;
namespace H = Data::HashMap::Internal;
namespace S = Control::Monad::State;
using Data::Int::Int;
using Data::Lazy::Lazy;
using Data::List::List;
using Data::Raduda::Raduda;
using testsupport::heldBias;
using Values = std::vector<Int>;
using Force = std::function<Values()>;
using M = H::HashMap<Int, Int>;
using St = S::State<Int>;

// With the bias of 1000 that the expected rows imply, these entries give 1 + 10 + 1000 = 1011,
// 1022 and 33 + 30 + 1000 = 1063.
M sample() { return H::fromList(std::vector<std::pair<Int, Int>>{{1, 10}, {2, 20}, {33, 30}}); }
Raduda<Int> tens() { return Data::Raduda::fromList(Values{10, 20, 30}); }
// The map's order is not what these cases check, so values are put in ascending order before the
// comparison. The vector is taken by value, so the caller's copy keeps its order.
Values sorted(Values v) {
  std::sort(v.begin(), v.end());
  return v;
}
// Each action gives index + element + bias and raises the state by one, so the final state counts
// the elements visited. The inner lambda copies b, because it runs only in runState, when the
// outer function may already be gone.
auto counted() {
  return [b = heldBias()](Int i, Int x) {
    return S::state<Int, Control::Monad::Identity>([i, x, b](Int s) { return std::pair<Int, Int>(i + x + *b, s + 1); });
  };
}

[[gnu::noinline]] Force hashMapImapCase() {
  // The lambda is a temporary that ends with this statement; elements forced later need a copy of
  // it held by the result.
  M m = W::imap([b = heldBias()](Int k, Int v) { return k + v + *b; }, sample());
  return [m] { return sorted(Data::List::toVector(H::elems(m))); };
}
[[gnu::noinline]] Force hashMapItraverseCase() {
  auto act = W::itraverse<St>(counted(), sample());
  return [act] {
    auto [m, n] = S::runState(act, Int{0});
    Values out = sorted(Data::List::toVector(H::elems(m)));
    // The count goes in after the sort, so it stays last.
    out.push_back(n);
    return out;
  };
}
[[gnu::noinline]] Force radudaImapCase() {
  Raduda<Int> v = W::imap([b = heldBias()](Int i, Int x) { return i + x + *b; }, tens());
  return [v] { return Data::List::toVector(Data::Raduda::toList(v)); };
}
[[gnu::noinline]] Force radudaIfoldrCase() {
  List<Int> xs = W::ifoldr(
      [b = heldBias()](Int i, Int x, Lazy<List<Int>> rest) {
        // The delayed tail captures rest by copy, so it can be forced when toVector walks the
        // list, after this frame has gone.
        return Data::List::cons(i + x + *b, List<Int>::delay([rest] { return rest.force(); }));
      },
      List<Int>(), tens());
  return [xs] { return Data::List::toVector(xs); };
}
[[gnu::noinline]] Force radudaItraverseCase() {
  auto act = W::itraverse<St>(counted(), tens());
  return [act] {
    auto [v, n] = S::runState(act, Int{0});
    Values out = Data::List::toVector(Data::Raduda::toList(v));
    out.push_back(n);
    return out;
  };
}

TEST(AfterReturn, DeferredResultsOwnTheirFunction) {
  // Each row names a case, the function that builds it and the values its Force must give. A
  // trailing 3 is the final state after three elements, started from 0.
  testsupport::expectAfterReturn<Values>({
      {"HashMap imap", hashMapImapCase, {1011, 1022, 1063}},
      {"HashMap itraverse in State", hashMapItraverseCase, {1011, 1022, 1063, 3}},
      {"Raduda imap", radudaImapCase, {1010, 1021, 1032}},
      {"Raduda ifoldr", radudaIfoldrCase, {1010, 1021, 1032}},
      {"Raduda itraverse in State", radudaItraverseCase, {1010, 1021, 1032, 3}},
  });
}

}  // namespace keywalkplus_after_return_tests
}  // namespace tarnik
