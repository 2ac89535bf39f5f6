/*
 * Checks how the state and reader transformers pass their hidden argument along: a state is handed
 * from one bind to the next, while an environment is seen unchanged by both sides of a bind.
 * Computations are composed first and given their starting state or environment only when run.
 * Over Identity the outcome is a plain value; over lists it is one outcome per branch, and over
 * the recording monad a result with a trace.
 */
#include <Control/Monad/State.hpp>
#include <Control/Monad/Trans/Except.hpp>
#include <Control/Monad/Trans/Identity.hpp>
#include <Control/Monad/Trans/Maybe.hpp>
#include <Control/Monad/Trans/Reader.hpp>
#include <Control/Monad/Trans/State/Strict.hpp>
#include <Control/Monad/Trans/Writer.hpp>
#include <Control/Monad/Trans/Writer/Strict.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <Control/Exception.hpp>
#include <Control/Monad.hpp>
#include <Control/Monad/IO.hpp>
#include <Data/List.hpp>
#include <Data/Maybe.hpp>

#include "support/RecordingMonad.hpp"

using namespace tarnik;

using Control::Monad::Identity;
using Control::Monad::Trans::Class::lift;
using Data::Either::Either;
using Data::Either::Left;
using Data::Either::Right;
using Data::List::List;
using Data::Unit::Unit;
using R = RecordingMonad;
using Effects = std::vector<std::string>;

namespace {

namespace St = Control::Monad::Trans::State::Strict;
namespace Rd = Control::Monad::Trans::Reader;
namespace Ex = Control::Monad::Trans::Except;
namespace Mb = Control::Monad::Trans::Maybe;
namespace Wr = Control::Monad::Trans::Writer::Strict;
namespace Id = Control::Monad::Trans::Identity;

TEST(StateT, ThreadsTheStateThroughBinds) {
  using S = St::State<int>;
  // Returns the old state and stores the next one, so running it from 5 gives the pair (5, 6):
  // result first, state second.
  auto tick = S::bind(St::get<int, Identity>(), [](int n) {
    return S::bind(St::put<int, Identity>(n + 1), [n](Unit) { return S::pure(n); });
  });
  EXPECT_EQ(St::runState(tick, 5), (std::pair<int, int>(5, 6)));
  // The same tick is reused for each character, and the numbers differ only because the state
  // moves on: from 1, the letters take 1, 2 and 3, leaving 4.
  auto numbered = Control::Monad::mapM<S>(
      [tick](char c) { return S::bind(tick, [c](int n) { return S::pure(std::string(1, c) + std::to_string(n)); }); },
      std::string("abc"));
  auto [labels, next] = St::runState(numbered, 1);
  EXPECT_EQ(labels, (std::vector<std::string>{"a1", "b2", "c3"}));
  EXPECT_EQ(next, 4);
  EXPECT_EQ(St::evalState(St::gets<int, Identity>([](int n) { return n * 2; }), 21), 42);
  EXPECT_EQ(St::execState(St::modify<int, Identity>([](int n) { return n - 1; }), 1), 0);
  // The function given to `state` returns the result first and the new state second, here 'x' and
  // 0 + 10.
  EXPECT_EQ(St::runState(St::state<int, Identity>([](int n) { return std::pair<char, int>('x', n + 10); }), 0),
            (std::pair<char, int>('x', 10)));
  // withStateT changes the state before the inner action sees it: 2 * 3 = 6, then 6 + 1 = 7. The
  // opposite order would give 9.
  EXPECT_EQ(St::execState(St::withStateT([](int n) { return n * 3; }, St::modifyPrime<int, Identity>([](int n) {
                                           return n + 1;
                                         })),
                          2),
            7);
}

TEST(StateT, OverTheListMonadEachBranchHasItsOwnState) {
  using SL = St::StateT<int, List<>>;
  // The lifted list splits the run in two, and both branches start from 10: 10 + 1 = 11 and 10 + 2
  // = 12. A state shared between them would make the second 13.
  auto branch = SL::bind(lift<SL>(List<int>{1, 2}), [](int x) {
    return SL::bind(St::modify<int, List<>>([x](int n) { return n + x; }), [x](Unit) { return SL::pure(x); });
  });
  auto results = Data::List::toVector(St::runStateT(branch, 10));
  EXPECT_EQ(results, (std::vector<std::pair<int, int>>{{1, 11}, {2, 12}}));
  // Both alternatives start from the same state, 0, and their outcomes are kept left before right.
  auto either = Control::Applicative::Alternative<SL>::opLessBarGreater(St::put<int, List<>>(1), St::put<int, List<>>(2));
  EXPECT_EQ(Data::List::toVector(St::execStateT(either, 0)), (std::vector<int>{1, 2}));
}

TEST(StateT, LiftsInnerEffectsInOrder) {
  using SR = St::StateT<int, R>;
  auto step = [](const std::string& name) {
    return SR::bind(lift<SR>(R::record(name)), [](Unit) { return St::modify<int, R>([](int n) { return n + 1; }); });
  };
  auto both = SR::bind(step("one"), [step](Unit) { return step("two"); });
  // execStateT drops the Unit result inside the inner monad, so `result` is the final state, one
  // increment for each of the two steps.
  auto [result, trace] = R::run(St::execStateT(both, 0));
  EXPECT_EQ(result, 2);
  EXPECT_EQ(trace.effects, (Effects{"one", "two"}));
}

TEST(ReaderT, ReadsTheEnvironment) {
  using Rd::ReaderT;
  using RI = Rd::Reader<std::string>;
  // Both reads see the same string: its size is taken first, then the string itself, so "abc"
  // gives "abc3".
  auto greeting = RI::bind(Rd::asks<std::string, Identity>([](const std::string& s) { return s.size(); }),
                           [](std::size_t n) {
                             return RI::bind(Rd::ask<std::string, Identity>(),
                                             [n](const std::string& s) { return RI::pure(s + std::to_string(n)); });
                           });
  EXPECT_EQ(Rd::runReader(greeting, std::string("abc")), "abc3");
  // The change applies to the whole of `greeting`, so both reads see "hi!" and the size is 3, not
  // 2.
  auto shouted = Rd::local([](const std::string& s) { return s + "!"; }, greeting);
  EXPECT_EQ(Rd::runReader(shouted, std::string("hi")), "hi!3");
  // Unlike `local`, withReaderT may change the environment's type: the int 2 becomes "xx" before
  // `greeting` runs.
  auto narrowed = Rd::withReaderT<int>([](int n) { return std::string(n, 'x'); }, greeting);
  EXPECT_EQ(Rd::runReader(narrowed, 2), "xx2");
  using RR = ReaderT<int, R>;
  auto logged = RR::bind(Rd::ask<int, R>(), [](int n) { return lift<RR>(R::record("env " + std::to_string(n))); });
  auto [u, trace] = R::run(Rd::runReaderT(logged, 7));
  EXPECT_EQ(trace.effects, (Effects{"env 7"}));
}

}  // namespace
