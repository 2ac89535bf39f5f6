// The traversals of the inclusive-or pairs in a monad make the right part's
// actions only where the left part has not stopped: in MaybeT or ExceptT over
// IO making an action runs its effect.

#include <Data/Functor/These.hpp>
#include <Data/These.hpp>

#include <string>

#include <Control/Monad/IO.hpp>

#include <gtest/gtest.h>

#include "../support/FailingIO.hpp"
#include "../support/LoggingIO.hpp"

namespace tarnik {
namespace {

using Control::Monad::IO::IO;
using Control::Monad::Trans::Except::ExceptT;
using Control::Monad::Trans::Maybe::MaybeT;
using Data::Int::Int;
using Data::List::List;
using Data::These::These;
using Data::Functor::These::These1;

using TheseTwoPartMaybeIO = MaybeT<IO>;
using TheseTwoPartExceptIO = ExceptT<std::string, IO>;
using TheseTwoPartPair = These<Int, Int>;
using TheseTwoPartLists = These1<List<>, List<>, Int>;

// The element values double as log entries, so an expected log tells which actions ran and in what
// order. One function serves both parts, and the failing value alone decides where a traversal
// stops.
TEST(TheseTwoPartTraversal, TheRightPartIsMadeOnlyWhereTheLeftHasNotStopped) {
  using Bi = Data::Bitraversable::Bitraversable<These<>>;
  using Tr = Data::Traversable::Traversable<These1<List<>, List<>>>;
  const TheseTwoPartPair both(1, 2);
  const TheseTwoPartLists lists(List<Int>{1, 2}, List<Int>{3});
  expectLogs({
      {"bitraverse in MaybeT over IO, the left failing",
       [&](LoggingIO& io) {
         // 1 is the left element, so the log ends at 1; a 2 here would mean the right action ran
         // although the left had already failed.
         auto f = maybeIOFailingAt<Int>(io, 1);
         EXPECT_FALSE(Bi::bitraverse<TheseTwoPartMaybeIO>(f, f, both).runMaybeT);
       },
       {"1"}},
      {"bitraverse in MaybeT over IO, the right failing",
       [&](LoggingIO& io) {
         // 2 is logged although its action fails, since the effect has run by the time the failure
         // is known.
         auto f = maybeIOFailingAt<Int>(io, 2);
         EXPECT_FALSE(Bi::bitraverse<TheseTwoPartMaybeIO>(f, f, both).runMaybeT);
       },
       {"1", "2"}},
      {"bitraverseThese in ExceptT over IO, the left failing",
       [&](LoggingIO& io) {
         auto f = exceptIOFailingAt<Int>(io, 1);
         auto r = Data::These::Combinators::bitraverseThese<TheseTwoPartExceptIO>(f, f, both).runExceptT;
         // ASSERT_TRUE returns from the lambda when it fails, so left() is not reached on a Right.
         ASSERT_TRUE(r.isLeft());
         EXPECT_EQ(r.left(), "bad");
       },
       {"1"}},
      {"bitraverseThese in ExceptT over IO, none failing",
       [&](LoggingIO& io) {
         // 0 matches neither 1 nor 2, so nothing fails and the pair comes back with its own
         // values.
         auto f = exceptIOFailingAt<Int>(io, 0);
         auto r = Data::These::Combinators::bitraverseThese<TheseTwoPartExceptIO>(f, f, both).runExceptT;
         ASSERT_TRUE(r.isRight());
         EXPECT_EQ(r.right(), both);
       },
       {"1", "2"}},
      {"traverse of both parts in MaybeT over IO, the first part failing",
       [&](LoggingIO& io) {
         // Stopping at 1 skips the rest of the first list as well as the second: neither 2 nor 3
         // is logged.
         EXPECT_FALSE(Tr::traverse<TheseTwoPartMaybeIO>(maybeIOFailingAt<Int>(io, 1), lists).runMaybeT);
       },
       {"1"}},
      {"traverse of both parts in ExceptT over IO, the second part failing",
       [&](LoggingIO& io) {
         // 3 is the second list's only element, so 1 and 2 must be logged before it.
         EXPECT_TRUE(Tr::traverse<TheseTwoPartExceptIO>(exceptIOFailingAt<Int>(io, 3), lists).runExceptT.isLeft());
       },
       {"1", "2", "3"}},
  });
}

}  // namespace
}  // namespace tarnik
