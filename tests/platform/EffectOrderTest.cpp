// Operations that combine two or more actions make them in the order their
// effects are due. In the direct IO monad making an action runs it, so an
// operation that made both as arguments of one call would run them in
// whichever order the compiler picks.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <Control/Monad/IO.hpp>
#include <Control/Monad/Trans/Maybe.hpp>
#include <Control/Monad/Trans/Reader.hpp>
#include <Control/Monad/Trans/State/Strict.hpp>
#include <Data/Bitraversable.hpp>
#include <Data/Foldable.hpp>
#include <Data/Functor/Compose.hpp>
#include <Data/Functor/Product.hpp>
#include <Data/Functor/Reverse.hpp>
#include <Data/Traversable.hpp>

#include "support/LoggingIO.hpp"

using namespace tarnik;

using Control::Monad::IO::IO;
using Control::Monad::Trans::Maybe::MaybeT;
using Data::Functor::Compose::Compose;
using Data::Functor::Product::Product;
using Data::List::List;
using Data::Maybe::Maybe;

namespace {

using MIO = MaybeT<IO>;
using Rd = Control::Monad::Trans::Reader::ReaderT<int, MIO>;
using St = Control::Monad::Trans::State::Strict::StateT<int, MIO>;

// The MaybeT-over-IO action that logs `what` and yields v.
MaybeT<IO, int> sayMaybe(LoggingIO& io, const std::string& what, std::optional<int> v) {
  // io.say is called while the braces are evaluated, so the log entry is written as soon as this
  // function is called, not when the result is inspected.
  return {io.say(what, v)};
}

// Only wraps sayMaybe in a function of the environment, so nothing is logged until runReaderT is
// applied. The text and value are captured by copy because the lambda runs after this call has
// returned; io is held by reference and must outlive the reader.
Rd::apply<int> readerSaying(LoggingIO& io, std::string what, std::optional<int> v) {
  return {[&io, what, v](const int&) { return sayMaybe(io, what, v); }};
}

// The state version of the same idea: the incoming state is handed on unchanged beside the value,
// so running with 7 and yielding 2 gives (2, 7).
St::apply<int> stateSaying(LoggingIO& io, std::string what, std::optional<int> v) {
  return {[&io, what, v](int s) {
    // Made once and kept in a variable, since making it writes the log entry; the lines below only
    // inspect the outcome.
    auto m = sayMaybe(io, what, v);
    if (!m.runMaybeT) return MaybeT<IO, std::pair<int, int>>{std::nullopt};
    return MaybeT<IO, std::pair<int, int>>{std::pair<int, int>(*m.runMaybeT, s)};
  }};
}

TEST(EffectOrder, ActionsRunInTheOrderTheirEffectsAreDue) {
  auto say = [](LoggingIO& io) { return [&io](int x) { return io.say(std::to_string(x), x); }; };
  // Each row holds a description, the operation to run and the log it must leave, in order.
  expectLogs({
      {"bitraverse of a pair: the first component, then the second",
       [](LoggingIO& io) {
         // The resulting pair is the same whichever side runs first, so only the log can reveal a
         // wrong order.
         auto r = Data::Bitraversable::bitraverse<IO>(io.sayAs("left"), io.sayAs("right"), std::pair<int, int>(1, 2));
         EXPECT_EQ(r, (std::pair<int, int>(1, 2)));
       },
       {"left", "right"}},
      {"traverse of a product: the first side's elements, then the second's",
       [say](LoggingIO& io) {
         auto r = Data::Traversable::traverse<IO>(say(io), Product<Maybe, List<>, int>{3, List<int>{4, 5}});
         EXPECT_EQ(r.first, std::optional<int>(3));
       },
       {"3", "4", "5"}},
      {"traverse_ in an applicative that is not a monad: element order",
       [](LoggingIO& io) {
         auto r = Data::Foldable::traverse_<Compose<IO, Maybe>>(
             [&io](int x) { return Compose<IO, Maybe, int>{io.say(std::to_string(x), std::optional<int>(x))}; },
             List<int>{1, 2, 3});
         EXPECT_TRUE(r.getCompose.has_value());
       },
       {"1", "2", "3"}},
      {"<|> of readers: the first, then the second where the first stops",
       [](LoggingIO& io) {
         auto r = Control::Applicative::opLessBarGreater(readerSaying(io, "a", std::nullopt), readerSaying(io, "b", 2));
         // The first log entry appears here, since combining the readers did not run them. The
         // environment 0 is ignored by both.
         EXPECT_EQ(r.runReaderT(0).runMaybeT, std::optional<int>(2));
       },
       {"a", "b"}},
      {"<|> of readers: the second does not run where the first yields",
       [](LoggingIO& io) {
         // The result would be 1 even if the second reader ran and was discarded; the missing "b"
         // in the log is the real check.
         auto r = Control::Applicative::opLessBarGreater(readerSaying(io, "a", 1), readerSaying(io, "b", 2));
         EXPECT_EQ(r.runReaderT(0).runMaybeT, std::optional<int>(1));
       },
       {"a"}},
      {"<|> of state actions: the first, then the second where the first stops",
       [](LoggingIO& io) {
         auto r = Control::Applicative::opLessBarGreater(stateSaying(io, "a", std::nullopt), stateSaying(io, "b", 2));
         // The 7 shows that the second action starts from the state given to the whole, not from
         // anything the stopped first one left.
         EXPECT_EQ(r.runStateT(7).runMaybeT, (std::pair<int, int>(2, 7)));
       },
       {"a", "b"}},
      {"<|> of state actions: the second does not run where the first yields",
       [](LoggingIO& io) {
         auto r = Control::Applicative::opLessBarGreater(stateSaying(io, "a", 1), stateSaying(io, "b", 2));
         EXPECT_EQ(r.runStateT(7).runMaybeT, (std::pair<int, int>(1, 7)));
       },
       {"a"}},
      {"traverse of a reversed list in MaybeT over IO: from the last, stopping at the first failure",
       [](LoggingIO& io) {
         // Reverse visits 3, then 2, which yields nothing and ends the traversal, so 1 is never
         // logged.
         auto r = Data::Traversable::traverse<MIO>(
             [&io](int x) { return sayMaybe(io, std::to_string(x), x == 2 ? std::nullopt : std::optional<int>(x)); },
             Data::Functor::Reverse::Reverse<List<>, int>{List<int>{1, 2, 3}});
         EXPECT_FALSE(r.runMaybeT.has_value());
       },
       {"3", "2"}},
  });
}

}  // namespace
