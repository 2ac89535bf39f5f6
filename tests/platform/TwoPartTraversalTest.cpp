// A traversal of two parts in a monad makes the second part's actions only
// where the first part has not stopped: in MaybeT or ExceptT over IO making
// an action runs its effect. An applicative that is not a monad makes both.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include <Control/Monad/IO.hpp>
#include <Data/Bitraversable.hpp>
#include <Data/Functor/Compose.hpp>
#include <Data/Functor/Product.hpp>
#include <Data/Traversable.hpp>

#include "support/FailingIO.hpp"
#include "support/LoggingIO.hpp"

namespace tarnik {
namespace {

using Control::Monad::IO::IO;
using Control::Monad::Trans::Except::ExceptT;
using Control::Monad::Trans::Maybe::MaybeT;
using Data::Functor::Compose::Compose;
using Data::Functor::Product::Product;
using Data::List::List;
using Data::Maybe::Maybe;

using TwoPartMaybeIO = MaybeT<IO>;
using TwoPartExceptIO = ExceptT<std::string, IO>;
using TwoPartProduct = Product<Maybe, List<>, int>;

TEST(TwoPartTraversal, TheSecondPartIsMadeOnlyWhereTheFirstHasNotStopped) {
  using Data::Bitraversable::bitraverse;
  using Data::Traversable::traverse;
  // The two parts hold different numbers, so a log entry tells which part was reached.
  const std::pair<int, int> p(1, 2);
  const TwoPartProduct prod{3, List<int>{4, 5}};
  // Each case gives a description, a body that works on a LoggingIO, and the log expected from it.
  // The log is the real check, since a failed result looks the same whether or not the second part
  // was made.
  expectLogs({
      {"bitraverse of a pair in MaybeT over IO, the first failing",
       [&](LoggingIO& io) {
         auto f = maybeIOFailingAt(io, 1);
         EXPECT_FALSE(bitraverse<TwoPartMaybeIO>(f, f, p).runMaybeT);
       },
       {"1"}},
      {"bitraverse of a pair in MaybeT over IO, the second failing",
       [&](LoggingIO& io) {
         // The failing part is logged too: its action is made and its effect runs before the
         // failure is known.
         auto f = maybeIOFailingAt(io, 2);
         EXPECT_FALSE(bitraverse<TwoPartMaybeIO>(f, f, p).runMaybeT);
       },
       {"1", "2"}},
      {"bitraverse of a pair in MaybeT over IO, none failing",
       [&](LoggingIO& io) {
         // Neither part is 0, so nothing fails and the original pair comes back unchanged.
         auto f = maybeIOFailingAt(io, 0);
         EXPECT_EQ(bitraverse<TwoPartMaybeIO>(f, f, p).runMaybeT, std::optional(p));
       },
       {"1", "2"}},
      {"bitraverse of a pair in ExceptT over IO, the first failing",
       [&](LoggingIO& io) {
         auto f = exceptIOFailingAt(io, 1);
         auto r = bitraverse<TwoPartExceptIO>(f, f, p).runExceptT;
         // ASSERT leaves the lambda on a mismatch, so left() is not called on a Right.
         ASSERT_TRUE(r.isLeft());
         EXPECT_EQ(r.left(), "bad");
       },
       {"1"}},
      {"traverse of a product in MaybeT over IO, the first side failing",
       [&](LoggingIO& io) { EXPECT_FALSE(traverse<TwoPartMaybeIO>(maybeIOFailingAt(io, 3), prod).runMaybeT); },
       {"3"}},
      {"traverse of a product in ExceptT over IO, the second side failing",
       [&](LoggingIO& io) {
         // The first side's 3 succeeds and 4 fails, which also keeps the 5 later in the same list
         // from being made.
         EXPECT_TRUE(traverse<TwoPartExceptIO>(exceptIOFailingAt(io, 4), prod).runExceptT.isLeft());
       },
       {"3", "4"}},
      {"bitraverse of a pair in an applicative that is not a monad: both, in order",
       [&](LoggingIO& io) {
         // The effect lives in the outer IO and the failure in the inner Maybe. The outer layer
         // cannot see that 1 came out empty, so the action for 2 is made as well.
         auto f = [&io](int x) {
           return Compose<IO, Maybe, int>{io.say(std::to_string(x), x == 1 ? std::optional<int>() : std::optional(x))};
         };
         using NotAMonad = Compose<IO, Maybe>;
         // The combined result is still empty, even though both parts were logged.
         EXPECT_FALSE(bitraverse<NotAMonad>(f, f, p).getCompose);
       },
       {"1", "2"}},
  });
}

}  // namespace
}  // namespace tarnik
