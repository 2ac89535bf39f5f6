// Long cases: millions of appends.
#include <Data/Snocrope.hpp>
#include <Data/Snocrope/Unsafe.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/Errors.hpp"

using namespace tarnik;
using namespace Data::Snocrope::Internal;
using Data::List::List;

namespace {

using S = Snocrope<int>;
using V = std::vector<int>;

// Applies the rope and reads every element, so deferred elements are computed here.
V items(const S& d) { return Data::List::toVector(toList(d)); }
S of(std::initializer_list<int> xs) { return fromList(List<int>(xs)); }

}  // namespace

TEST(Snocrope, BuildingAndApplying) {
  EXPECT_EQ(items(empty<int>()), V{});
  EXPECT_EQ(items(snoc(snoc(empty<int>(), 1), 2)), (V{1, 2}));
  EXPECT_EQ(items(append(of({1, 2}), of({3}))), (V{1, 2, 3}));
  EXPECT_EQ(items(cons(0, of({1}))), (V{0, 1}));
  EXPECT_EQ(items(singleton(7)), V{7});
  // Applying a rope puts its elements in front of the given list, which stays as the tail.
  EXPECT_EQ(Data::List::toVector(apply(of({1, 2}), List<int>({9}))), (V{1, 2, 9}));
  EXPECT_EQ(items(concat(List<S>({of({1}), empty<int>(), of({2, 3})}))), (V{1, 2, 3}));
  EXPECT_EQ(items(concat(List<S>())), V{});
  EXPECT_EQ(items(replicate(3, 4)), (V{4, 4, 4}));
  EXPECT_EQ(items(replicate(0, 4)), V{});
  // A negative count is treated like zero and gives an empty rope.
  EXPECT_EQ(items(replicate(-2, 4)), V{});
  // Five elements are announced and one is given; the count does not pad the result or raise an
  // error.
  EXPECT_EQ(items(fromListN(5, List<int>({1}))), V{1});
  // Separators go between ropes: none for zero or one rope, two for three ropes.
  EXPECT_EQ(items(intercalate(of({0}), List<S>())), V{});
  EXPECT_EQ(items(intercalate(of({0}), List<S>({of({1, 2})}))), (V{1, 2}));
  EXPECT_EQ(items(intercalate(of({0}), List<S>({of({1}), of({2}), of({3})}))), (V{1, 0, 2, 0, 3}));
  // Folds from the right: 3 - 0 = 3, 2 - 3 = -1, 1 - (-1) = 2.
  EXPECT_EQ(foldr([](int x, const Data::Lazy::Lazy<int>& acc) { return x - acc.force(); }, 0, of({1, 2, 3})), 2);
  // The unchecked constructor is trusted as it is.
  S raw = Data::Snocrope::Unsafe::UnsafeSnocrope<int>([](List<int> ys) { return Data::List::cons(5, ys); });
  // Each application of raw puts one 5 in front of the list it gets, so appending raw to itself
  // gives two.
  EXPECT_EQ(items(append(raw, raw)), (V{5, 5}));
  EXPECT_EQ(Data::List::toVector(Data::Snocrope::Unsafe::unsafeApplySnocrope(of({1}))(List<int>({2}))), (V{1, 2}));
}

TEST(Snocrope, HeadTailAndViews) {
  EXPECT_EQ(head(of({4, 5})), 4);
  EXPECT_EQ(Data::List::toVector(tail(of({4, 5}))), V{5});
  EXPECT_EQ(Data::List::toVector(tail(of({4}))), V{});
  // An empty rope has no first element, and head raises an error for it instead of returning some
  // default.
  auto h = testsupport::errorOf([] { head(empty<int>()); });
  EXPECT_EQ(h.what(), std::string("Data.Snocrope.head: empty Snocrope"));
  ASSERT_EQ(h.callStack().size(), 1u);
  // The text form is file, line and column, then package and module.
  EXPECT_EQ(Control::Exception::showSrcLoc(h.callStack()[0]),
            "error, called at ./Data/Snocrope/Internal:385:9 in snocrope-0.1.0-3f9c2a7e:Data.Snocrope.Internal");
  EXPECT_EQ(testsupport::errorOf([] { tail(empty<int>()); }).what(),
            std::string("Data.Snocrope.tail: empty Snocrope"));
  EXPECT_TRUE(matchNil(empty<int>(), [] { return true; }, [] { return false; }));
  EXPECT_FALSE(matchNil(of({1}), [] { return true; }, [] { return false; }));
  // The first function receives head and tail: 1 * 10 + 2 = 12. The second takes no arguments and
  // serves the empty rope.
  EXPECT_EQ(matchCons(
                of({1, 2}), [](int x, const List<int>& xs) { return x * 10 + Data::List::head(xs); }, [] { return -1; }),
            12);
  EXPECT_EQ(matchCons(empty<int>(), [](int, const List<int>&) { return 0; }, [] { return -1; }), -1);
}

TEST(Snocrope, StepsAndMapsRunOnceWhateverTheApplications) {
  // Captured by reference below, so the counter has to outlive each rope that may still call its
  // step.
  int steps = 0;
  S none = unfoldr(
      [&steps](const int&) -> std::optional<std::pair<int, int>> {
        ++steps;
        return std::nullopt;
      },
      0);
  EXPECT_EQ(items(none), V{});
  EXPECT_EQ(steps, 1);
  // The counter is shared by both ropes of this test, so it restarts before the second is built.
  steps = 0;
  S counted = unfoldr(
      [&steps](const int& b) -> std::optional<std::pair<int, int>> {
        ++steps;
        if (b == 3) return std::nullopt;
        return std::pair{b, b + 1};
      },
      0);
  EXPECT_EQ(items(counted), (V{0, 1, 2}));
  EXPECT_EQ(items(counted), (V{0, 1, 2}));
  // Seeds 0, 1 and 2 give elements and seed 3 ends the rope, which makes four steps. The second
  // reading adds none, so the results of the first are kept and reused.
  EXPECT_EQ(steps, 4);
  int calls = 0;
  auto mapped = map(
      [&calls](int x) {
        ++calls;
        return x * 2;
      },
      of({1, 2, 3}));
  EXPECT_EQ(Data::List::toVector(toList(mapped)), (V{2, 4, 6}));
  EXPECT_EQ(Data::List::toVector(toList(mapped)), (V{2, 4, 6}));
  // Three elements were read twice, yet the function ran once for each.
  EXPECT_EQ(calls, 3);
}

TEST(Snocrope, ValueInterfaces) {
  EXPECT_TRUE(Data::Eq::opEqualEqual(append(of({1}), of({2})), of({1, 2})));
  // When one rope is a prefix of the other, the shorter one comes first.
  EXPECT_EQ(Data::Ord::compare(of({1, 2}), of({1, 2, 3})), Data::Ord::LT);
  // Equal in contents but built in different ways, so that the next checks can tell the two
  // objects apart.
  S a = of({1}), b = cons(1, empty<int>());
  EXPECT_EQ(Data::Ord::compare(a, b), Data::Ord::EQ);
  // Comparing contents could not show which operand was returned, as both hold 1; the address of
  // kind() does.
  EXPECT_EQ(&Data::Ord::max(a, b).kind(), &b.kind());  // of two equal, max is the second
  EXPECT_EQ(&Data::Ord::min(a, b).kind(), &a.kind());  // and min the first
  EXPECT_EQ(Text::Show::show(of({1, 2, 3})), "fromList [1,2,3]");
  std::string at11;
  Text::Show::showsPrec(11, of({1, 2, 3}), at11);
  EXPECT_EQ(at11, "(fromList [1,2,3])");
  EXPECT_EQ(Text::Show::show(fromString("hi")), "fromList \"hi\"");
  // Spaces and redundant parentheses around the text are accepted.
  EXPECT_EQ(items(Text::Read::read<S>(" ( (fromList [1, 2]) ) ")), (V{1, 2}));
  // Bare application syntax does not parse at precedence 11, and the outcome is an empty list of
  // parses. With parentheses, as in the next check, there is exactly one.
  EXPECT_TRUE(Text::Read::readsPrec<S>(11, "fromList [1]").empty());
  EXPECT_EQ(Text::Read::readsPrec<S>(11, "(fromList [1])").size(), 1u);
  Control::DeepSeq::rnf(of({1, 2}));
}

TEST(Snocrope, SemigroupAndMonoid) {
  EXPECT_EQ(items(Data::Semigroup::opLessGreater(of({1}), of({2}))), (V{1, 2}));
  EXPECT_EQ(items(Data::Semigroup::sconcat(std::vector<S>{of({1}), of({2, 3}), of({4})})), (V{1, 2, 3, 4}));
  EXPECT_EQ(items(Data::Semigroup::stimes(3, of({1, 2}))), (V{1, 2, 1, 2, 1, 2}));
  // Zero copies are an empty rope here, whereas the non-empty rope has to refuse them.
  EXPECT_EQ(items(Data::Semigroup::stimes(0, of({1, 2}))), V{});
  // The error is raised by the call itself, since the lambda does not read the result.
  auto e = testsupport::errorOf([] { Data::Semigroup::stimes(-1, of({1})); });
  EXPECT_EQ(e.what(), std::string("Data.Snocrope.stimes: negative multiplier"));
  EXPECT_EQ(e.callStack().at(0).startLine, 674);
  EXPECT_EQ(items(Data::Monoid::mempty<S>()), V{});
  EXPECT_EQ(items(Data::Monoid::mconcat(std::vector<S>{of({1}), of({2})})), (V{1, 2}));
}

TEST(Snocrope, ContainerInterfaces) {
  using Tag = Snocrope<>;
  EXPECT_TRUE(Data::Foldable::null(empty<int>()));
  EXPECT_EQ(Data::Foldable::length(of({1, 2, 3})), 3);
  // An empty rope gives the neutral element: 0 for the sum and 1 for the product.
  EXPECT_EQ(Data::Foldable::sum(empty<int>()), 0);
  EXPECT_EQ(Data::Foldable::product(empty<int>()), 1);
  EXPECT_EQ(Data::Foldable::maximum(of({2, 1, 2})), 2);
  EXPECT_EQ(items(Data::Functor::fmap([](int x) { return x + 1; }, of({1, 2}))), (V{2, 3}));
  // x <$ d never computes d's elements.
  Snocrope<int> failing = cons(Data::Lazy::Lazy<int>::raising(std::runtime_error("never")), of({0, 0}));
  // Replaces each of the three elements by 7 and uses just their number, so the first one, which
  // would throw, stays uncomputed.
  EXPECT_EQ(items(Data::Functor::Functor<Tag>::opLessDollar(7, failing)), (V{7, 7, 7}));
  EXPECT_EQ(Data::Foldable::length(failing), 3);
  // The two lambdas have different types, and a list needs one element type, hence std::function.
  auto funcs = fromList(List<std::function<int(int)>>({[](int x) { return x + 1; }, [](int x) { return x * 10; }}));
  // The functions vary slowest: adding 1 gives 2 and 3, then multiplying by 10 gives 10 and 20.
  EXPECT_EQ(items(Control::Applicative::Applicative<Tag>::opLessStarGreater(funcs, of({1, 2}))), (V{2, 3, 10, 20}));
  EXPECT_EQ(items(Control::Applicative::liftA2([](int a, int b) { return a + b; }, of({1, 2}), of({10, 20}))),
            (V{11, 21, 12, 22}));
  EXPECT_EQ(items(Control::Applicative::Applicative<Tag>::opStarGreater(of({1, 2}), of({5, 6}))), (V{5, 6, 5, 6}));
  // The right operand supplies only its length: each left element is repeated three times, six in
  // all.
  EXPECT_EQ(items(Control::Applicative::Applicative<Tag>::opLessStar(of({1, 2}), of({5, 6, 7}))),
            (V{1, 1, 1, 2, 2, 2}));
  EXPECT_EQ(items(Tag::bind(of({1, 2}), [](int x) { return of({x, 10 * x}); })), (V{1, 10, 2, 20}));
  EXPECT_EQ(items(Tag::bind(empty<int>(), [](int x) { return of({x}); })), V{});
  // The message is dropped; failing in this monad means an empty rope.
  EXPECT_EQ(items(Control::Monad::MonadFail<Tag>::fail<int>("anything")), V{});
  // some needs at least one success, and an empty rope offers none, so the result is empty.
  EXPECT_EQ(Data::List::toVector(toList(Control::Applicative::Alternative<Tag>::some(empty<int>()))).size(), 0u);
  // many also allows zero successes, so for an empty rope it yields one result, the empty list.
  auto many = Data::List::toVector(toList(Control::Applicative::Alternative<Tag>::many(empty<int>())));
  ASSERT_EQ(many.size(), 1u);
  EXPECT_TRUE(many[0].empty());
  // With an element present one could always take another, so the results would never end; an
  // error is raised instead of looping.
  EXPECT_EQ(testsupport::errorOf([] { Control::Applicative::Alternative<Tag>::some(of({1})); }).what(),
            std::string("Data.Snocrope.some: a Snocrope with elements has no finite result"));
  using Data::Maybe::Maybe;
  auto ok = Data::Traversable::traverse<Maybe>([](int x) { return std::optional<int>(x * 2); }, of({1, 2}));
  // ASSERT ends the test here if the result is absent, before *ok would dereference an empty
  // optional.
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(items(*ok), (V{2, 4}));
  // One absent result, the one for 2, makes the whole traversal absent, although 1 and 3 give
  // values.
  auto absent = Data::Traversable::traverse<Maybe>(
      [](int x) { return x == 2 ? std::nullopt : std::optional<int>(x); }, of({1, 2, 3}));
  EXPECT_FALSE(absent.has_value());
}

// a *> b and d >> e never compute the left operand's elements. *> shares b's
// contents between the copies; >> applies e once per element, each inner
// application when the list is read that far.
TEST(Snocrope, SequencingIgnoresTheLeftElements) {
  using Tag = Snocrope<>;
  // Three elements, the first of which throws if computed, so the operators may count them but not
  // look at them.
  const S failing = cons(Data::Lazy::Lazy<int>::raising(std::runtime_error("never")), of({0, 0}));
  int applied = 0;
  // Puts 5, 6 in front of its argument and counts how often it is applied. The count lives
  // outside, so it has to be reset before each measurement.
  const S counted = Data::Snocrope::Unsafe::UnsafeSnocrope<int>([&applied](List<int> ys) {
    ++applied;
    return Data::List::cons(5, Data::List::cons(6, ys));
  });
  struct Case {
    const char* name;
    std::function<S(const S&, const S&)> op;
    int applications;  // of the right operand, for three left elements
  };
  // The free functions and the interface members must agree on the result and on the number of
  // applications, so both forms are listed.
  const std::vector<Case> cases = {
      {"*>", [](const S& a, const S& b) { return Control::Applicative::Applicative<Tag>::opStarGreater(a, b); }, 1},
      {"*> free", [](const S& a, const S& b) { return Control::Applicative::opStarGreater(a, b); }, 1},
      {">>", [](const S& a, const S& b) { return Control::Monad::Monad<Tag>::opGreaterGreater(a, b); }, 3},
      {">> free", [](const S& a, const S& b) { return Control::Monad::opGreaterGreater(a, b); }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(items(c.op(failing, of({5, 6}))), (V{5, 6, 5, 6, 5, 6}));
    EXPECT_EQ(items(c.op(of({1, 2}), of({5, 6}))), (V{5, 6, 5, 6}));
    // No elements on the left means no copies, whatever the right operand holds.
    EXPECT_EQ(items(c.op(empty<int>(), of({5, 6}))), V{});
    EXPECT_EQ(items(c.op(failing, empty<int>())), V{});
    applied = 0;
    // The final 9 is the list passed to apply. It has to follow all three copies and appear once.
    EXPECT_EQ(Data::List::toVector(apply(c.op(failing, counted), List<int>({9}))), (V{5, 6, 5, 6, 5, 6, 9}));
    // The whole list has been read at this point, so >> has reached all three of its applications,
    // while *> made its copies from a single one.
    EXPECT_EQ(applied, c.applications);
    // Reading the first element applies the right operand once.
    applied = 0;
    // A million snocs nest to the left, so the first element lies at the bottom of a very deep
    // structure.
    S many;
    for (int i = 0; i < 1'000'000; ++i) many = snoc(many, i);
    EXPECT_EQ(head(c.op(many, counted)), 5);
    // A million left elements stand for a million copies, but reading one element may not apply
    // the right operand more than once.
    EXPECT_EQ(applied, 1);
  }
}

TEST(Snocrope, MillionsOfAppendsApplyInALoop) {
  // left nests to the left and right nests to the right. With one level of recursion per append,
  // either shape could exhaust the stack, so application has to loop for both.
  S left, right;
  for (int i = 0; i < 1'000'000; ++i) {
    left = append(left, singleton(i));
    // Each new element goes in front, so this rope runs downwards from 999,999; the check below
    // looks at its length only.
    right = append(singleton(i), right);
  }
  S snocs;
  for (int i = 0; i < 1'000'000; ++i) snocs = snoc(snocs, i);
  EXPECT_EQ(Data::List::length(toList(left)), 1'000'000);
  EXPECT_EQ(Data::List::length(toList(right)), 1'000'000);
  V all = items(snocs);
  // ASSERT ends the test on a wrong size, because front() and back() are undefined on an empty
  // vector.
  ASSERT_EQ(all.size(), 1'000'000u);
  EXPECT_EQ(all.front(), 0);
  EXPECT_EQ(all.back(), 999'999);
}
