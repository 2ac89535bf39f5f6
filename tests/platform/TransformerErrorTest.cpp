/*
 * Checks the error transformer over two base monads. Over the recording monad it compares the
 * result with the list of effects that ran, and over Identity it counts calls to see that a long
 * mapM stops at the first error. An error type joins in by specializing Error, which supplies the
 * value that a failure message is turned into.
 */
#include <Control/Monad/Trans/Error.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <Control/Monad.hpp>
#include <Data/List.hpp>

#include "support/RecordingMonad.hpp"

using namespace tarnik;

using Control::Monad::Identity;
using Control::Monad::Trans::Class::lift;
using Data::Either::Either;
using Data::Either::Left;
using Data::Either::Right;
using Data::Unit::Unit;
using R = RecordingMonad;
using Effects = std::vector<std::string>;
namespace Er = Control::Monad::Trans::Error;

namespace {

// An error value with a code: 0 without a message, 1 with one.
struct Coded {
  int code;
  std::string message;
  bool operator==(const Coded&) const = default;
};

}  // namespace

// Stands outside the unnamed namespace because a specialization has to be declared in a namespace
// that encloses its template, and it comes before the tests that use the transformer with Coded.
template <>
struct tarnik::Control::Monad::Trans::Error::Error<Coded> {
  static Coded noMsg() { return {0, ""}; }
  static Coded strMsg(const std::string& m) { return {1, m}; }
};

namespace {

TEST(ErrorT, StopsAtTheFirstErrorAndSkipsTheRestOfTheEffects) {
  using E = Er::ErrorT<std::string, R>;
  // The effect is recorded before x is tested, so the failing element still leaves its "check 2"
  // in the trace while "check 3" is never added.
  auto check = [](int x) {
    return E::bind(lift<E>(R::record("check " + std::to_string(x))), [x](Unit) {
      return x == 2 ? Control::Monad::fail<E, int>("two") : E::pure(x * 10);
    });
  };
  auto [stopped, trace] = R::run(Er::runErrorT(Control::Monad::mapM<E>(check, std::vector<int>{1, 2, 3})));
  EXPECT_EQ(stopped, (Either<std::string, std::vector<int>>(Left{std::string("two")})));
  EXPECT_EQ(trace.effects, (Effects{"check 1", "check 2"}));
  auto [done, all] = R::run(Er::runErrorT(Control::Monad::mapM<E>(check, std::vector<int>{1, 3})));
  EXPECT_EQ(done, (Either<std::string, std::vector<int>>(Right{std::vector<int>{10, 30}})));
  EXPECT_EQ(all.effects, (Effects{"check 1", "check 3"}));
}

TEST(ErrorT, FailingMakesTheErrorValueFromTheMessage) {
  EXPECT_EQ(Er::Error<std::string>::noMsg(), "");
  using E = Er::ErrorT<Coded, Identity>;
  // Code 1 shows that the value was made by strMsg from the message, and not by noMsg.
  EXPECT_EQ(Er::runErrorT(Control::Monad::fail<E, int>("boom")), (Either<Coded, int>(Left{Coded{1, "boom"}})));
  static_assert(Er::IsError<Coded> && !Er::IsError<int>);
}

TEST(ErrorT, OverADirectMonadRunsAsALoop) {
  using E = Er::ErrorT<std::string, Identity>;
  int calls = 0;
  auto result = Control::Monad::mapM<E>(
      [&calls](int x) {
        ++calls;
        return x < 0 ? Control::Monad::fail<E, int>("negative") : E::pure(x);
      },
      Data::List::opPlusPlus(Data::List::replicate(1'000'000, 1), Data::List::List<int>{-1, 5}));
  EXPECT_EQ(Er::runErrorT(result), (Either<std::string, std::vector<int>>(Left{std::string("negative")})));
  // The million ones and the -1 are visited and the 5 behind it is not. So many steps taken by
  // recursion could exhaust the stack.
  EXPECT_EQ(calls, 1'000'001);
}

}  // namespace
