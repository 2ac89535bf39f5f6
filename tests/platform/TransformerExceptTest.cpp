/*
 * Exercises the two transformers that can stop early, one carrying an error and one carrying
 * nothing, mostly over a recording monad. The usual path is to build a computation from lifted
 * records and binds, unwrap one layer with runExceptT or runMaybeT, and hand what is left to
 * R::run, which yields the result paired with its trace. The trace separates a computation that
 * really stopped from one that ran on and merely lost its result. Where the inner monad keeps no
 * trace, a call counter does that job.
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

TEST(ExceptT, StopsAtTheFirstErrorAndSkipsTheRestOfTheEffects) {
  using E = Ex::ExceptT<std::string, R>;
  // The record comes before the decision, so a failing element still leaves its own entry in the
  // trace.
  auto check = [](int x) {
    return E::bind(lift<E>(R::record("check " + std::to_string(x))), [x](Unit) {
      return x == 2 ? Ex::throwE<int, R>(std::string("two")) : E::pure(x * 10);
    });
  };
  // Element 1 yields 10, then 2 throws: the 10 is dropped with the rest of the vector, and 3
  // leaves no entry.
  auto all = Control::Monad::mapM<E>(check, std::vector<int>{1, 2, 3});
  auto [result, trace] = R::run(Ex::runExceptT(all));
  EXPECT_EQ(result, (Either<std::string, std::vector<int>>(Left{std::string("two")})));
  EXPECT_EQ(trace.effects, (Effects{"check 1", "check 2"}));

  // The handler must return the same success type as `all`, so it wraps the length of "two", which
  // is 3, in a vector.
  auto recovered = Ex::catchE(all, [](const std::string& e) { return Ex::ExceptT<std::string, R, std::vector<int>>{
                                                                   R::pure(Either<std::string, std::vector<int>>(
                                                                       Right{std::vector<int>{int(e.size())}}))}; });
  EXPECT_EQ(R::run(Ex::runExceptT(recovered)).first,
            (Either<std::string, std::vector<int>>(Right{std::vector<int>{3}})));
  // Only the error side is mapped: Left "two" becomes Left 3 of type size_t, while the success
  // type stays a vector.
  auto relabelled = Ex::withExceptT([](const std::string& e) { return e.size(); }, all);
  EXPECT_EQ(R::run(Ex::runExceptT(relabelled)).first, (Either<std::size_t, std::vector<int>>(Left{std::size_t(3)})));
}

// A stack frame held for each element would be liable to overflow at a million elements, so
// finishing at all is part of what is tested.
TEST(ExceptT, OverADirectMonadRunsAsALoop) {
  using E = Ex::ExceptT<std::string, Identity>;
  int calls = 0;
  auto result = Control::Monad::mapM<E>(
      [&calls](int x) {
        ++calls;
        return x < 0 ? Ex::throwE<int, Identity>(std::string("negative")) : E::pure(x);
      },
      Data::List::opPlusPlus(Data::List::replicate(1'000'000, 1), List<int>{-1, 5}));
  EXPECT_EQ(Ex::runExceptT(result), (Either<std::string, std::vector<int>>(Left{std::string("negative")})));
  // A million ones succeed and -1 makes one call more; the trailing 5 is never passed to the
  // function.
  EXPECT_EQ(calls, 1'000'001);
  // Over Identity, runExceptT gives the Either itself, so right() can be called on it without
  // another unwrapping.
  EXPECT_EQ(Ex::runExceptT(Ex::except<Identity>(Either<std::string, int>(Right{4}))).right(), 4);
}

TEST(MaybeT, StopsAtTheFirstMissingValue) {
  using MR = Mb::MaybeT<R>;
  auto check = [](int x) {
    return MR::bind(lift<MR>(R::record(std::to_string(x))),
                    [x](Unit) { return Mb::hoistMaybe<R>(x > 2 ? std::nullopt : std::optional<int>(x)); });
  };
  // The 3 is recorded and only then found missing, so it appears in the trace and 4 does not.
  auto [result, trace] = R::run(Mb::runMaybeT(Control::Monad::mapM<MR>(check, std::vector<int>{1, 2, 3, 4})));
  EXPECT_EQ(result, std::nullopt);
  EXPECT_EQ(trace.effects, (Effects{"1", "2", "3"}));

  using Control::Applicative::Alternative;
  // Falling back does not undo the left side: its "3" stays in the trace ahead of the "1" of the
  // side that succeeded.
  auto fallback = Alternative<MR>::opLessBarGreater(check(3), check(1));
  auto [chosen, t2] = R::run(Mb::runMaybeT(fallback));
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(t2.effects, (Effects{"3", "1"}));
  // Both operands are built as arguments, yet check(2) must add nothing to the trace once check(1)
  // has succeeded.
  auto first = Alternative<MR>::opLessBarGreater(check(1), check(2));
  EXPECT_EQ(R::run(Mb::runMaybeT(first)).second.effects, (Effects{"1"}));
  // A MaybeT has no place for a message, so "no" is lost and just the absence remains.
  EXPECT_EQ(R::run(Mb::runMaybeT(Control::Monad::fail<MR, int>("no"))).first, std::nullopt);

  // The error text is supplied here because check(5) has none; going back through exceptToMaybeT
  // drops it again.
  auto asExcept = Mb::maybeToExceptT(std::string("missing"), check(5));
  EXPECT_EQ(R::run(Ex::runExceptT(asExcept)).first, (Either<std::string, int>(Left{std::string("missing")})));
  EXPECT_EQ(R::run(Mb::runMaybeT(Mb::exceptToMaybeT(asExcept))).first, std::nullopt);
}

TEST(ExceptT, IsAnAlternativeOverAMonoidOfErrors) {
  using E = Ex::ExceptT<std::string, R>;
  using Control::Applicative::Alternative;
  auto attempt = [](const std::string& name, bool ok) {
    return E::bind(lift<E>(R::record(name)),
                   [name, ok](Unit) { return ok ? E::pure(name) : Ex::throwE<std::string, R>(name + "!"); });
  };
  auto [first, t1] = R::run(Ex::runExceptT(Alternative<E>::opLessBarGreater(attempt("a", true), attempt("b", true))));
  EXPECT_EQ(first, (Either<std::string, std::string>(Right{std::string("a")})));
  EXPECT_EQ(t1.effects, (Effects{"a"}));
  // When both sides fail their errors are appended left to right, "a!" and "b!" giving "a!b!",
  // which is why the error type has to be a monoid.
  auto [both, t2] = R::run(Ex::runExceptT(Alternative<E>::opLessBarGreater(attempt("a", false), attempt("b", false))));
  EXPECT_EQ(both, (Either<std::string, std::string>(Left{std::string("a!b!")})));
  EXPECT_EQ(t2.effects, (Effects{"a", "b"}));
  // The failure of `empty` carries the monoid's neutral element, so it adds nothing when joined to
  // another error.
  EXPECT_EQ(R::run(Ex::runExceptT(Alternative<E>::empty<int>())).first,
            (Either<std::string, int>(Left{std::string()})));
  using EM = Ex::ExceptT<std::string, Data::Maybe::Maybe>;
  // Here fail goes to the inner Maybe instead of becoming a Left, so there is no Either at all in
  // the outcome.
  EXPECT_EQ(Ex::runExceptT(Control::Monad::fail<EM, int>("no")), std::nullopt);
}

TEST(MaybeT, TheStateFacadeNamesTheSameTransformer) {
  // Both checks are settled at compile time. They require identical types, not merely convertible
  // ones, so code may mix the module names freely.
  static_assert(std::is_same_v<Control::Monad::State::State<int>, St::State<int>>);
  static_assert(std::is_same_v<Control::Monad::Trans::State::Lazy::StateT<int, R>, St::StateT<int, R>>);
}

}  // namespace
