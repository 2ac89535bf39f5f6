#pragma once
// The operations with actions, each running n actions in one monad: at a
// million they must not nest the native stack once per action. `Run` gives
// the monad (`M`), an action yielding a value and counting one effect
// (`act`), and the result with the count of effects that ran (`run`).
#include <Control/Monad/Trans/State/Strict.hpp>
#include <Data/Raduda/Generic.hpp>

#include "MutableTesting.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace tarnik::actionruns {

namespace G = Data::Raduda::Generic;
namespace St = Control::Monad::Trans::State::Strict;
using namespace mtest;
using IV = VA<int>;

// Each action counts itself in the state.
struct StateRun {
  using M = St::State<Int>;
  template <class A>
  static auto act(A a) {
    return St::state<Int, Control::Monad::Identity>([a](Int s) { return std::pair<A, Int>(a, s + 1); });
  }
  template <class A>
  static std::pair<A, Int> run(const St::StateT<Int, Control::Monad::Identity, A>& m) {
    return St::runState(m, Int{0});
  }
};

template <class Run>
void everyOperation(Int n) {
  using M = typename Run::M;
  auto length = [](const auto& d) { return d.force().len; };
  auto step = [](Int i) { return Run::act(int(i & 7)); };
  auto checkArray = [&](const auto& m, Int expectedLength) {
    auto [array, effects] = Run::run(m);
    EXPECT_EQ(length(array), expectedLength);
    EXPECT_EQ(effects, n);
  };
  checkArray(G::generateM<M, IV>(n, step), n);
  if constexpr (M::direct)
    checkArray(G::replicateM<M, IV>(n, [] { return Run::act(1); }), n);
  else
    checkArray(G::replicateM<M, IV>(n, Run::act(1)), n);
  // iterateNM yields its first element without an action.
  {
    auto [array, effects] = Run::run(G::iterateNM<M, IV>(n + 1, [](int x) { return Run::act((x + 1) & 7); }, 0));
    EXPECT_EQ(length(array), n + 1);
    EXPECT_EQ(effects, n);
  }
  using Step = std::optional<std::pair<int, Int>>;
  // unfoldrM runs once more for the end.
  {
    auto [array, effects] = Run::run(
        G::unfoldrM<M, IV>([n](Int s) { return Run::act(s < n - 1 ? Step(std::pair(int(s & 7), s + 1)) : Step()); }, Int{0}));
    EXPECT_EQ(length(array), n - 1);
    EXPECT_EQ(effects, n);
  }
  checkArray(G::unfoldrNM<M, IV>(n, [](Int s) { return Run::act(Step(std::pair(int(s & 7), s + 1))); }, Int{0}), n);
  checkArray(G::unfoldrExactNM<M, IV>(n, [](Int s) { return Run::act(std::pair(int(s & 7), s + 1)); }, Int{0}), n);

  IV ones = freeze(fromValues<int>(std::vector<int>(static_cast<std::size_t>(n), 1)));
  auto checkValue = [&](const auto& m, const auto& expected) {
    auto [value, effects] = Run::run(m);
    EXPECT_EQ(value, expected);
    EXPECT_EQ(effects, n);
  };
  auto add = [](Int a, int x) { return Run::act(a + x); };
  checkValue(G::foldMPrime<M>(add, Int{0}, ones), n);
  // foldM's accumulator is a deferred chain of a million additions.
  {
    auto [value, effects] = Run::run(G::foldM<M>(add, Int{0}, ones));
    EXPECT_EQ(Data::Raduda::Fusion::Util::force(value), n);
    EXPECT_EQ(effects, n);
  }
  checkValue(G::ifoldMPrime<M>([](Int a, Int i, int) { return Run::act(a + i); }, Int{0}, ones), n * (n - 1) / 2);
  {
    auto [value, effects] = Run::run(G::fold1MPrime<M>([](int a, int x) { return Run::act(a ^ x); }, ones));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(effects, n - 1);
  }
  {
    auto [unit, effects] = Run::run(G::foldMPrime_<M>(add, Int{0}, ones));
    EXPECT_EQ(effects, n);
  }
  checkArray(G::filterM<M>([](int x) { return Run::act(x == 1); }, ones), n);
  checkArray(G::mapMaybeM<M, IV>([](int x) { return Run::act(std::optional<int>(x)); }, ones), n);
  checkArray(G::imapMaybeM<M, IV>([](Int i, int x) { return Run::act(i % 2 ? std::optional<int>(x) : std::nullopt); }, ones),
             n / 2);
}

}  // namespace tarnik::actionruns
