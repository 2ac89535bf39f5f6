// Long cases: a million elements traversed in the identity, state and IO monads.
#include <Data/Raduda/Generic.hpp>

#include "MutableTesting.hpp"

#include <Control/Monad/IO.hpp>
#include <Control/Monad/Trans/State/Strict.hpp>
#include <Data/Maybe.hpp>
#include <gtest/gtest.h>

using namespace tarnik;

namespace {

namespace G = Data::Raduda::Generic;
namespace St = Control::Monad::Trans::State::Strict;
using namespace mtest;
using SV = VA<int, Kind::Strict>;
using Data::Raduda::Fusion::Util::Id;
using Data::Maybe::Maybe;
using Control::Monad::Identity;

// The input is all ones, so each expected sum can be worked out by hand. The length is there to
// exercise long chains of actions.
TEST(GenericTraversals, AMillionElementsInIdentityStateAndIO) {
  resetLog(false);
  constexpr Int n = 1'000'000;
  auto big = G::replicate<SV>(n, 1);
  auto id = G::mapM<Id, SV>([](int x) { return x + 1; }, big);
  EXPECT_EQ(G::sum(id.force()), 2 * n);
  // The index parity adds 1 at each odd position. Half of 0 to 999,999 are odd, so the sum is
  // 1,000,000 + 500,000.
  auto io = G::imapM<Control::Monad::IO::IO, SV>([](Int i, int x) { return int(i & 1) + x; }, big);
  EXPECT_EQ(G::sum(io.force()), n + n / 2);
  using streamSite = St::State<Int>;
  // The state counts elements: it starts at 0 and grows by one per action, so at element i it
  // equals i. Its parity therefore gives the same sum as the indexed map above, provided the
  // actions run in order.
  auto counted = G::mapM<streamSite, SV>(
      [](int x) { return St::state<Int, Identity>([x](const Int& s) { return std::pair<int, Int>(x + int(s & 1), s + 1); }); },
      big);
  auto [arrD, final] = St::runState(counted, Int{0});
  EXPECT_EQ(final, n);
  EXPECT_EQ(G::sum(arrD.force()), n + n / 2);
  // Each action adds 2 and its result is dropped, so only the final state, 2 * n, shows that all
  // of them ran.
  auto discarded = G::mapM_<streamSite>(
      [](int) { return St::modify<Int, Identity>([](Int s) { return s + 2; }); }, big);
  EXPECT_EQ(St::execState(discarded, Int{0}), 2 * n);
  EXPECT_EQ((G::mapM<Maybe, SV>([](int x) { return std::optional<int>(x); }, big)->force().len), n);
}

}  // namespace
