// The indexed traversals that combine two parts (a non-empty list's head and
// tail, a product's sides, the numbering applicative's two actions) make the
// second only where the first has not stopped: in MaybeT or ExceptT over IO
// making an action runs its effect.

#include <WithIndex.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include <Control/Monad/IO.hpp>

#include "support/FailingIO.hpp"
#include "support/LoggingIO.hpp"

namespace tarnik {
namespace {

using Control::Monad::IO::IO;
using Control::Monad::Trans::Except::ExceptT;
using Control::Monad::Trans::Maybe::MaybeT;

using IndexedTwoPartMaybeIO = MaybeT<IO>;
using IndexedTwoPartExceptIO = ExceptT<std::string, IO>;

// (index, x) -> f(x): the element's action, whatever its index.
template <class F>
auto indexedAsPlain(F f) {
  return [f](const auto&, int x) { return f(x); };
}

// The numbering action that takes one index and logs what.
WithIndex::Indexing<IndexedTwoPartMaybeIO, int> indexedStep(LoggingIO& io, std::string what, std::optional<int> v) {
  return {[&io, what, v](WithIndex::Int n) {
    return std::pair<WithIndex::Int, MaybeT<IO, int>>(n + 1, MaybeT<IO, int>{io.say(what, v)});
  }};
}

TEST(WithIndexTwoPartTraversal, TheSecondPartIsMadeOnlyWhereTheFirstHasNotStopped) {
  using WithIndex::itraverse;
  const auto ne = Data::List::NonEmpty::opColonBar(10, Data::List::List<int>{20, 30});
  const Data::Functor::Product::Product<Data::List::List<>, Data::List::List<>, int> prod{
      Data::List::List<int>{1, 2}, Data::List::List<int>{3}};
  using Numbering = Control::Applicative::Applicative<WithIndex::Indexing<IndexedTwoPartMaybeIO>>;
  auto add = [](int a, int b) { return a + b; };
  auto maybeAt = [](LoggingIO& io, int bad) { return indexedAsPlain(maybeIOFailingAt(io, bad)); };
  auto exceptAt = [](LoggingIO& io, int bad) { return indexedAsPlain(exceptIOFailingAt(io, bad)); };
  expectLogs({
      {"non-empty list, the head failing",
       [&](LoggingIO& io) { EXPECT_FALSE(itraverse<IndexedTwoPartMaybeIO>(maybeAt(io, 10), ne).runMaybeT); },
       {"10"}},
      {"non-empty list, the tail failing",
       [&](LoggingIO& io) {
         EXPECT_TRUE(itraverse<IndexedTwoPartExceptIO>(exceptAt(io, 20), ne).runExceptT.isLeft());
       },
       {"10", "20"}},
      {"product, the first side failing",
       [&](LoggingIO& io) {
         EXPECT_FALSE(itraverse<IndexedTwoPartMaybeIO>(maybeAt(io, 1), prod).runMaybeT);
       },
       {"1"}},
      {"product, the first side failing at its last element, in ExceptT",
       [&](LoggingIO& io) {
         EXPECT_TRUE(itraverse<IndexedTwoPartExceptIO>(exceptAt(io, 2), prod).runExceptT.isLeft());
       },
       {"1", "2"}},
      {"numbering, the first action stopping: its end index, no second action",
       [&](LoggingIO& io) {
         auto both = Numbering::liftA2(add, indexedStep(io, "a", std::nullopt), indexedStep(io, "b", 2));
         auto [end, act] = WithIndex::runIndexing(both, 5);
         EXPECT_EQ(end, 6);
         EXPECT_FALSE(act.runMaybeT);
       },
       {"a"}},
      {"numbering, neither stopping: both, the second from the first's end",
       [&](LoggingIO& io) {
         auto both = Numbering::liftA2(add, indexedStep(io, "a", 1), indexedStep(io, "b", 2));
         auto [end, act] = WithIndex::runIndexing(both, 5);
         EXPECT_EQ(end, 7);
         EXPECT_EQ(act.runMaybeT, std::optional<int>(3));
       },
       {"a", "b"}},
  });
}

}  // namespace
}  // namespace tarnik
