// Long cases: a million positions zipped in the state and IO monads.
#include <Data/Raduda/Generic.hpp>

#include "MutableTesting.hpp"

#include <Control/Monad/IO.hpp>
#include <Control/Monad/Trans/State/Strict.hpp>
#include <gtest/gtest.h>

using namespace tarnik;

namespace {

namespace G = Data::Raduda::Generic;
namespace St = Control::Monad::Trans::State::Strict;
using namespace mtest;
using SV = VA<int, Kind::Strict>;
using Control::Monad::Identity;

TEST(GenericZipsM, AMillionPositionsInStateAndIO) {
  resetLog(false);
  constexpr Int n = 1'000'000;
  auto big = G::replicate<SV>(n, 1);
  using streamSite = St::State<Int>;
  // Each position yields 1 + 1 plus its index parity, so the sum is 2,000,000 + 500,000. The state
  // rises by one per position and must end at n, which shows that each action ran once.
  auto act = G::izipWithM<streamSite, SV>(
      [](Int i, int x, int y) {
        return St::state<Int, Identity>([=](const Int& s) { return std::pair<int, Int>(x + y + int(i & 1), s + 1); });
      },
      big, big);
  auto [d, count] = St::runState(act, Int{0});
  EXPECT_EQ(count, n);
  EXPECT_EQ(G::sum(d.force()), 2 * n + n / 2);
  // Both arguments are the same array, so each difference is 0.
  auto io = G::zipWithM<Control::Monad::IO::IO, SV>([](int x, int y) { return x - y; }, big, big);
  EXPECT_EQ(G::sum(io.force()), 0);
  // With the results dropped, the final state is the only evidence that the actions ran, one step
  // per position.
  auto dropped = G::zipWithM_<streamSite>([](int, int) { return St::modify<Int, Identity>([](Int s) { return s + 1; }); }, big, big);
  EXPECT_EQ(St::execState(dropped, Int{0}), n);
}

}  // namespace
