// Long cases: a million actions in the IO, identity and state monads.
#include <Control/Monad/IO.hpp>
#include <Control/Monad/Trans/State/Strict.hpp>
#include <Data/Raduda/Unboxed.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace unboxed_operations_large_tests {

using namespace tarnik;

namespace UX = Data::Raduda::Unboxed;
using Int = std::int64_t;

// Each monad gets its own proof of the number of actions: a captured counter for IO, the sum of
// the ones for identity, and the final state for State.
TEST(UnboxedMonadic, AMillionActionsInEachMonad) {
  constexpr Int n = 1'000'000;
  Int ran = 0;
  auto io = UX::generateM<Control::Monad::IO::IO, std::pair<Int, bool>>(n, [&](Int i) {
    ++ran;
    return std::pair<Int, bool>{i, i % 2 == 0};
  });
  EXPECT_EQ(UX::length(io.force()), n);
  EXPECT_EQ(ran, n);

  auto ident = UX::replicateM<Control::Monad::Identity, Int>(n, [] { return Int{1}; });
  EXPECT_EQ(UX::sum(ident.force()), n);

  namespace St = Control::Monad::Trans::State::Strict;
  auto counted = UX::generateM<St::State<Int>, Int>(n, [](Int i) {
    // Yields the index as the element and raises the state by one, so a run from 0 ends at n only
    // if each action took effect once. Handling the actions by nested calls would go a million
    // deep.
    return St::state<Int, Control::Monad::Identity>([i](Int s) { return std::pair<Int, Int>(i, s + 1); });
  });
  auto [array, effects] = St::runState(counted, Int{0});
  EXPECT_EQ(UX::length(array.force()), n);
  EXPECT_EQ(effects, n);
}

}  // namespace unboxed_operations_large_tests
