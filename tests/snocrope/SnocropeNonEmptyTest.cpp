/*
 * Exercises the rope that has at least one element, held as a deferred first element and an
 * ordinary rope for the rest. Most cases build a rope with of(), apply one operation and compare
 * items(), which reads the whole rope into a vector. Other cases put elements that throw into a
 * rope, so that a test fails if an operation computes something it should leave alone. Building
 * from an empty list or repeating zero times has to raise an error, because the type has no empty
 * value to return.
 */
#include <Data/Snocrope/SnocropeNonEmpty.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/Errors.hpp"

using namespace tarnik;

// Named, so that its using-directive and names stay out of the other rope's tests.
namespace snocrope_nonempty_tests {

using namespace Data::Snocrope::SnocropeNonEmpty::Internal;
using Data::List::List;
namespace S = Data::Snocrope::Internal;

namespace {

using N = SnocropeNonEmpty<int>;
using V = std::vector<int>;

// Forces the whole rope, so an element that throws makes this call throw.
V items(const N& n) { return Data::List::toVector(toList(n)); }
// An empty initializer list reaches fromList as an empty list and raises its error.
N of(std::initializer_list<int> xs) { return fromList(List<int>(xs)); }

}  // namespace

TEST(SnocropeNonEmpty, BuildingAndReading) {
  EXPECT_EQ(items(of({1})), V{1});
  // The tail is an ordinary rope, which is why it may be empty for a single element.
  EXPECT_TRUE(Data::List::null(S::toList(tail(of({1})))));
  // The count is just a hint: 3 is announced, one element is given, and the result has one.
  EXPECT_EQ(items(fromListN(3, List<int>({7}))), V{7});
  auto e = testsupport::errorOf([] { of({}); });
  EXPECT_EQ(e.what(), std::string("Data.Snocrope.SnocropeNonEmpty.fromList: empty list"));
  // at() throws on an empty call stack, whereas operator[] would read outside it.
  EXPECT_EQ(e.callStack().at(0).startLine, 208);
  EXPECT_EQ(testsupport::errorOf([] { fromString(""); }).what(),
            std::string("Data.Snocrope.SnocropeNonEmpty.fromList: empty list"));
  EXPECT_EQ(items(cons(0, of({1}))), (V{0, 1}));
  EXPECT_EQ(items(snoc(of({1}), 2)), (V{1, 2}));
  EXPECT_EQ(items(append(of({1, 2}), of({3}))), (V{1, 2, 3}));
  EXPECT_EQ(items(fromNonEmpty(Data::List::NonEmpty::opColonBar(1, List<int>({2})))), (V{1, 2}));
  EXPECT_EQ(Data::List::toVector(Data::List::NonEmpty::toList(toNonEmpty(of({4, 5})))), (V{4, 5}));
  EXPECT_EQ(head(of({4, 5})), 4);
  EXPECT_EQ(Data::Foldable::length(singleton(9)), 1);
}

TEST(SnocropeNonEmpty, AppendLooksAtItsSecondArgumentOnlyWhenRead) {
  // The first element throws when forced and nothing follows it, so the rope can be built and
  // passed around without harm.
  N failing{Data::Lazy::Lazy<int>::raising(std::runtime_error("second")), S::Snocrope<int>()};
  N joined = append(of({1}), failing);
  // The head comes from the left operand alone; reading on to the second element is what sets off
  // the exception.
  EXPECT_EQ(head(joined), 1);
  EXPECT_THROW(items(joined), std::runtime_error);
  // A rope of this type has an element by construction, so null can answer false without forcing
  // the one that throws.
  EXPECT_FALSE(Data::Foldable::null(failing));
}

TEST(SnocropeNonEmpty, UnfoldAndBind) {
  int calls = 0;
  // The step gives its element together with an optional next seed. Without a next seed the rope
  // ends after that element, so one call is enough.
  N one = unfoldr(
      [&calls](const int&) {
        ++calls;
        return std::pair<int, std::optional<int>>{1, std::nullopt};
      },
      0);
  EXPECT_EQ(items(one), V{1});
  EXPECT_EQ(calls, 1);
  // Seed 1 yields 1 and passes on 2; seed 2 yields 2 and stops, since 2 < 2 is false.
  N two = unfoldr([](const int& s) { return std::pair<int, std::optional<int>>{s, s < 2 ? std::optional(s + 1) : std::nullopt}; }, 1);
  EXPECT_EQ(items(two), (V{1, 2}));
  using Tag = SnocropeNonEmpty<>;
  EXPECT_EQ(items(Tag::bind(of({1, 2}), [](int x) { return of({x, 10 * x}); })), (V{1, 10, 2, 20}));
  EXPECT_EQ(items(Data::Semigroup::sconcat(std::vector<N>{of({1}), of({2, 3}), of({4})})), (V{1, 2, 3, 4}));
  // The left operand varies slowest: 1+10, 1+20, 2+10, 2+20.
  EXPECT_EQ(items(Control::Applicative::liftA2([](int a, int b) { return a + b; }, of({1, 2}), of({10, 20}))),
            (V{11, 21, 12, 22}));
  // Zero copies would be an empty rope, which this type cannot express, so the multiplier must be
  // positive.
  EXPECT_EQ(testsupport::errorOf([] { Data::Semigroup::stimes(0, of({1})); }).what(),
            std::string("stimes: positive multiplier expected"));
  EXPECT_EQ(items(Data::Semigroup::stimes(2, of({1, 2}))), (V{1, 2, 1, 2}));
}

TEST(SnocropeNonEmpty, ComparisonsAndFolds) {
  // The order is lexicographic: 1 < 2 decides at once, and neither the 9 nor the greater length
  // counts.
  EXPECT_EQ(Data::Ord::compare(of({1, 9}), of({2})), Data::Ord::LT);
  EXPECT_FALSE(Data::Eq::opEqualEqual(of({1, 2}), of({1, 3})));
  // Equality goes by contents, not by how the ropes were put together.
  EXPECT_TRUE(Data::Eq::opEqualEqual(of({1, 2}), snoc(of({1}), 2)));
  EXPECT_EQ(Data::Foldable::maximum(of({2, 1, 2})), 2);
  // Grouping to the right gives 1 - (2 - 3) = 2; grouping to the left would give -4.
  EXPECT_EQ(Data::Foldable::foldr1([](int a, const Data::Lazy::Lazy<int>& b) { return a - b.force(); }, of({1, 2, 3})), 2);
  EXPECT_EQ(Data::Foldable::sum(of({1, 2, 3})), 6);
  EXPECT_EQ(items(Data::Functor::fmap([](int x) { return x * 3; }, of({1, 2}))), (V{3, 6}));
  EXPECT_EQ(items(Data::Functor::Functor<SnocropeNonEmpty<>>::opLessDollar(5, of({1, 2, 3}))), (V{5, 5, 5}));
}

// a *> b and n >> m: m's contents once per element of the left operand,
// whose elements are never computed.
TEST(SnocropeNonEmpty, SequencingIgnoresTheLeftElements) {
  using Tag = SnocropeNonEmpty<>;
  const auto never = Data::Lazy::Lazy<int>::raising(std::runtime_error("never"));
  // Three elements, the first two of which throw when computed. The operators may use the number
  // of elements on the left, but not their values.
  const N failing{never, S::cons(never, S::fromList(List<int>({0})))};
  // std::function gives the free functions and the interface member one signature, so the same
  // checks run on each.
  const std::vector<std::pair<const char*, std::function<N(const N&, const N&)>>> ops = {
      {"*>", [](const N& a, const N& b) { return Control::Applicative::opStarGreater(a, b); }},
      {">>", [](const N& a, const N& b) { return Control::Monad::opGreaterGreater(a, b); }},
      {">> of the interface", [](const N& a, const N& b) { return Control::Monad::Monad<Tag>::opGreaterGreater(a, b); }},
  };
  for (const auto& [name, op] : ops) {
    // Adds the operator's name to a failure message, which would otherwise not tell which round of
    // the loop failed.
    SCOPED_TRACE(name);
    // Three elements on the left mean three copies of 5, 6.
    EXPECT_EQ(items(op(failing, of({5, 6}))), (V{5, 6, 5, 6, 5, 6}));
    EXPECT_EQ(items(op(of({1}), of({5, 6}))), (V{5, 6}));
    EXPECT_EQ(items(op(of({1, 2}), of({7}))), (V{7, 7}));
  }
}

TEST(SnocropeNonEmpty, TextFormReadsBackWhatItWrites) {
  std::string shown = Text::Show::show(of({1, 2, 3}));
  EXPECT_EQ(shown, "fromNonEmpty 1 :| [2,3]");
  std::string at11;
  Text::Show::showsPrec(11, of({1, 2, 3}), at11);
  EXPECT_EQ(at11, "(fromNonEmpty 1 :| [2,3])");
  // The text is accepted as shown, with the right side of fromNonEmpty in parentheses, and with
  // the whole in parentheses.
  EXPECT_EQ(items(Text::Read::read<N>(shown)), (V{1, 2, 3}));
  EXPECT_EQ(items(Text::Read::read<N>("fromNonEmpty (1 :| [2,3])")), (V{1, 2, 3}));
  EXPECT_EQ(items(Text::Read::read<N>(at11)), (V{1, 2, 3}));
  // At precedence 11 the bare form must be parenthesised. readsPrec reports that as an empty list
  // of parses, not as an exception.
  EXPECT_TRUE(Text::Read::readsPrec<N>(11, shown).empty());
}

}  // namespace snocrope_nonempty_tests
