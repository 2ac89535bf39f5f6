/*
 * Checks the applicative, monadic, monoidal and fixed-point operations of a boxed immutable array,
 * whose slots hold deferred elements. Expectations cover three things: the values produced, the
 * moment at which elements and functions are evaluated, and the number of slots the result's
 * buffer keeps. Where laziness matters, counters are read before values forces the elements, since
 * a forced slot keeps its result and a later look could not tell an early evaluation from a late
 * one. Probes and deferred arrays that fail on demand turn an unwanted evaluation into a failed
 * expectation. The tests build their own inputs, so they may run in any order.
 */
#include <Data/Raduda.hpp>

#include "BoxedProbe.hpp"

#include <Control/Applicative.hpp>
#include <Control/Exception.hpp>
#include <Control/Monad.hpp>
#include <Data/Functor.hpp>
#include <Data/List.hpp>
#include <Data/Maybe.hpp>
#include <Data/Monoid.hpp>
#include <Data/Semigroup.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace tarnik;

namespace {

namespace R = Data::Raduda;
using namespace boxedprobe;
using Data::Lazy::Lazy;
using BV = R::Raduda<int>;

// A deferred array whose evaluation fails: it must never be obtained.
Lazy<BV> failingArray() {
  // The explicit return type is needed because the body only throws and would otherwise deduce
  // void. Building the Lazy runs nothing; the error surfaces at the first force.
  return Lazy<BV>::delay([]() -> BV { Control::Exception::throwError("array obtained"); });
}

TEST(BoxedMonad, PureHoldsItsElementUnevaluated) {
  // The failing element goes in without an error, so pure stores the slot as it is; only the force
  // of slot 0 below raises the failure.
  auto v = R::pure(failing<int>());
  EXPECT_EQ(v.offset, 0);
  EXPECT_EQ(v.length, 1);
  EXPECT_EQ(slots(v), 1);
  EXPECT_EQ(failure([&] { (void)v.array[0].force(); }), "probe failure: element");
}

// Produced lengths, in order, and the buffer each join leaves.
TEST(BoxedMonad, BindGrowsItsBufferByTheDoublingRule) {
  // The capacity starts at the first non-empty produced length and, when full, becomes the larger
  // of twice itself and the length needed. Five single elements give 1, 2, 4, 4, 8; {5, 1} needs 6
  // and doubles 5 to 10; {3, 10} needs 13, which beats 6, so the buffer is exactly 13. Empty
  // results allocate nothing, which is why {0, 0, 4} ends at 4.
  struct Case {
    std::vector<int> produced;
    Int length, capacity;
  };
  for (const Case& c : std::vector<Case>{{{1, 1, 1, 1, 1}, 5, 8}, {{5, 1}, 6, 10}, {{3, 10}, 13, 13},
                                         {{0, 0, 4}, 4, 4}, {{0, 0}, 0, 0}, {{}, 0, 0}}) {
    std::vector<int> calls;
    // The function returns k copies of k, so the input list doubles as the list of produced
    // lengths, and calls shows that the function ran once per element, in order.
    auto r = R::opGreaterGreaterEqual(arr(c.produced), [&](int k) {
      calls.push_back(k);
      return R::replicate(k, k);
    });
    EXPECT_EQ(calls, c.produced);
    EXPECT_EQ(r.offset, 0);
    EXPECT_EQ(r.length, c.length);
    EXPECT_EQ(slots(r), c.capacity);
  }
}

TEST(BoxedMonad, BindKeepsTheProducedReferencesAndStopsAtAFailure) {
  Probes p;
  auto shared = p.array<int>({7, 8});
  // The one-element slice starts at offset 1 of {7, 8}, so a join that ignored the offset would
  // yield 7 here.
  auto r = R::opGreaterGreaterEqual(arr({1, 2, 3}), [&](int) { return R::slice(1, 1, shared); });
  EXPECT_EQ(values(r), (std::vector<int>{8, 8, 8}));
  // The 8 appears three times in the result yet is evaluated once, because the join copies
  // references to one slot; the 7 lies outside the slice and stays unevaluated.
  EXPECT_EQ(p.counts(), (std::vector<int>{0, 1}));

  // The failure comes out of the bind itself, not out of a later force, since the produced arrays
  // must be known to build the result. Element 3 is not visited after 2 fails.
  std::vector<int> seen;
  EXPECT_EQ(failure([&] {
              R::opGreaterGreaterEqual(arr({1, 2, 3}), [&](int x) {
                seen.push_back(x);
                if (x == 2) Control::Exception::throwError("f failed");
                return R::pure(x);
              });
            }),
            "f failed");
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

// Functions f0.. over values x0..: the rows in order, each cell a deferred
// application, the result buffer doubling from the first row's length.
TEST(BoxedMonad, ApplicationBuildsRowsOfDeferredApplications) {
  struct Case {
    int functions, values;
    Int capacity;
  };
  // The capacity follows from rows of equal length: three functions over two values grow 2, 4, 8
  // for 6 results, and three over three grow 3, 6, 12 for 9. A single row keeps its exact length.
  for (const Case& c : std::vector<Case>{{0, 3, 0}, {2, 0, 0}, {1, 3, 3}, {2, 3, 6}, {3, 2, 8}, {3, 3, 12}, {1, 5, 5}}) {
    int applied = 0;
    std::vector<std::function<int(int)>> fs;
    // k is captured by value so that each function keeps its own number, while applied is shared
    // by reference. The result 10 * k + x names the cell: function 1 on value 2 gives 12.
    for (int k = 0; k < c.functions; ++k) fs.push_back([k, &applied](int x) { ++applied; return 10 * k + x; });
    std::vector<int> xs;
    for (int i = 0; i < c.values; ++i) xs.push_back(i);
    auto r = R::opLessStarGreater(R::fromList(fs), arr(xs));
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(r.length, c.functions * c.values);
    EXPECT_EQ(slots(r), c.capacity);
    std::vector<int> expected;
    for (int k = 0; k < c.functions; ++k)
      for (int i = 0; i < c.values; ++i) expected.push_back(10 * k + i);
    EXPECT_EQ(values(r), expected);
    // Forcing the whole result applies each function once per value; the second pass below must
    // leave the counter where it is.
    EXPECT_EQ(applied, c.functions * c.values);
    (void)values(r);
    EXPECT_EQ(applied, c.functions * c.values) << "each application is kept";
  }
}

TEST(BoxedMonad, TheSecondArrayIsObtainedOnlyForANonEmptyFirst) {
  std::vector<std::function<int(int)>> none;
  // An empty first array decides the result on its own, so these five operators must test it
  // before forcing the deferred second one. Forcing first would raise "array obtained" here.
  EXPECT_EQ(R::opLessStarGreater(R::fromList(none), failingArray()).length, 0);
  EXPECT_EQ(R::liftA2([](int a, int b) { return a + b; }, arr({}), failingArray()).length, 0);
  EXPECT_EQ(R::opStarGreater(arr({}), failingArray()).length, 0);
  EXPECT_EQ(R::opLessStar(arr({}), failingArray()).length, 0);
  EXPECT_EQ(R::opGreaterGreater(arr({}), failingArray()).length, 0);
  // With one element in the first array the second is needed to build the result, so the failure
  // is raised by the operator call and not by a later force.
  EXPECT_EQ(failure([&] { R::opGreaterGreater(arr({1}), failingArray()); }), "array obtained");

  int obtained = 0;
  auto counted = Lazy<BV>::delay([&] {
    ++obtained;
    return arr({1, 2});
  });
  auto r = R::liftA2([](int a, int b) { return a * b; }, arr({1, 2, 3}), counted);
  // Three rows use the second array, but it is obtained once: the Lazy keeps its value.
  EXPECT_EQ(obtained, 1);
  EXPECT_EQ(values(r), (std::vector<int>{1, 2, 2, 4, 3, 6}));
}

TEST(BoxedMonad, LiftA2PairsRowByRowWithoutEvaluating) {
  struct Case {
    int a, b;
    Int capacity;
  };
  // Capacities follow the same growth from the first row: {3, 1} grows 1, 2, 4 for three results,
  // and {3, 2} grows 2, 4, 8 for six.
  for (const Case& c : std::vector<Case>{{3, 2, 8}, {1, 3, 3}, {3, 1, 4}, {1, 1, 1}, {2, 0, 0}}) {
    Probes pa, pb;
    std::vector<int> as(c.a), bs(c.b);
    for (int i = 0; i < c.a; ++i) as[i] = i;
    for (int j = 0; j < c.b; ++j) bs[j] = j;
    int calls = 0;
    auto r = R::liftA2([&](int x, int y) { ++calls; return 10 * x + y; }, pa.array(as), pb.array(bs));
    EXPECT_EQ(calls, 0);
    // Neither input's elements have been forced at this point; length and capacity depend on the
    // two lengths alone.
    EXPECT_EQ(pa.total() + pb.total(), 0);
    EXPECT_EQ(r.length, c.a * c.b);
    EXPECT_EQ(slots(r), c.capacity);
    std::vector<int> expected;
    for (int i = 0; i < c.a; ++i)
      for (int j = 0; j < c.b; ++j) expected.push_back(10 * i + j);
    EXPECT_EQ(values(r), expected);
  }
  // A function that fails still yields a full array of length 2. The error belongs to the
  // individual cell and appears when that cell is forced.
  auto r = R::liftA2([](int, int) -> int { Control::Exception::throwError("g"); }, arr({1, 2}), arr({3}));
  EXPECT_EQ(r.length, 2);
  EXPECT_EQ(failure([&] { (void)r.array[1].force(); }), "g");
}

TEST(BoxedMonad, SequencingRepeatsTheSecondArraysReferences) {
  struct Case {
    int a;
    std::vector<int> b;
    std::vector<int> result;
    Int capacity;
  };
  for (const Case& c : std::vector<Case>{{1, {1, 2, 3}, {1, 2, 3}, 3},
                                         {3, {7, 8}, {7, 8, 7, 8, 7, 8}, 8},
                                         {4, {1, 2, 3}, {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}, 12},
                                         {5, {4}, {4, 4, 4, 4, 4}, 8},
                                         {2, {}, {}, 0}}) {
    // The first array's elements are never read: every slot fails.
    auto a = R::replicate(c.a, failing<int>());
    Probes p;
    auto b = p.array(c.b);
    // Both operators must give the same result. Even with a single repetition the rows are copied
    // into a new buffer, so the result does not alias b.
    for (auto r : {R::opStarGreater(a, b), R::opGreaterGreater(a, b)}) {
      EXPECT_EQ(values(r), c.result);
      EXPECT_EQ(slots(r), c.capacity);
      EXPECT_FALSE(Data::Primitive::Array::sameArray(r.array, b.array));
    }
    // By now b's elements have been read through two results, with up to four repetitions in each,
    // and the count is still 1 per element.
    for (std::size_t j = 0; j < c.b.size(); ++j) EXPECT_EQ(p.count(j), 1) << "copies share one evaluation";
  }
  // The mirrored operator keeps the first array's elements, repeating each one once per element of
  // the second: 1 three times, then 2 three times.
  EXPECT_EQ(values(R::opLessStar(arr({1, 2}), arr({5, 6, 7}))), (std::vector<int>{1, 1, 1, 2, 2, 2}));
}

TEST(BoxedMonad, FailureAndEmptinessShareOneEmptyArray) {
  const BV& e = R::sharedEmpty<int>();
  EXPECT_EQ(e.length, 0);
  EXPECT_EQ(slots(e), 0);
  // Being empty is not enough here: sameArray compares the identity of the storage, so a freshly
  // allocated empty array would fail.
  auto same = [&](const BV& v) { return v.length == 0 && Data::Primitive::Array::sameArray(v.array, e.array); };
  EXPECT_TRUE(same(R::fail<int>("any message")));
  EXPECT_TRUE(same(Control::Monad::fail<R::Raduda<>, int>("x")));
  EXPECT_TRUE(same(Control::Monad::mzero<R::Raduda<>, int>()));
  EXPECT_TRUE(same(Control::Applicative::empty<R::Raduda<>, int>()));
  EXPECT_TRUE(same(Data::Monoid::Monoid<BV>::mempty()));
  EXPECT_EQ(values(Control::Monad::mplus(arr({1}), arr({2}))), (std::vector<int>{1, 2}));
}

TEST(BoxedMonad, AppendAlwaysMakesANewExactArray) {
  auto one = arr({1});
  auto none = arr({});
  // Unlike the joins above, append allocates exactly the sum of the lengths. It copies even when
  // one side is empty, so returning the other operand unchanged would break the identity checks.
  for (auto [a, b] : std::vector<std::pair<BV, BV>>{{one, none}, {none, one}, {none, none}, {one, one}}) {
    auto r = Data::Semigroup::Semigroup<BV>::opLessGreater(a, b);
    EXPECT_EQ(r.length, a.length + b.length);
    EXPECT_EQ(slots(r), r.length);
    EXPECT_FALSE(Data::Primitive::Array::sameArray(r.array, a.array));
    EXPECT_FALSE(Data::Primitive::Array::sameArray(r.array, b.array));
  }
  auto big = R::slice(2, 3, arr({0, 1, 2, 3, 4, 5}));
  // One array in the list is still copied: the slice starts at offset 2, while the result starts
  // at offset 0 and holds just the window's three slots.
  auto s = Data::Semigroup::sconcat(std::vector<BV>{big});
  EXPECT_EQ(s.offset, 0);
  EXPECT_EQ(values(s), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(slots(s), 3);
  EXPECT_EQ(values(Data::Semigroup::sconcat(std::vector<BV>{arr({1}), arr({}), arr({2, 3})})),
            (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Data::Monoid::mconcat(std::vector<BV>{}).length, 0);
  EXPECT_EQ(values(Data::Semigroup::stimes(3, arr({1, 2}))), (std::vector<int>{1, 2, 1, 2, 1, 2}));
}

TEST(BoxedMonad, FixedPointOfAFunctionIgnoringItsArgument) {
  auto r = R::mfix<int>([](const Lazy<int>&) { return arr({4, 5, 6}); });
  EXPECT_EQ(values(r), (std::vector<int>{4, 5, 6}));
  auto e = R::mfix<int>([](const Lazy<int>&) { return arr({}); });
  EXPECT_EQ(e.length, 0);
  // An empty result of the function leads to the shared empty array rather than to a new
  // allocation.
  EXPECT_TRUE(Data::Primitive::Array::sameArray(e.array, R::sharedEmpty<int>().array));
}

TEST(BoxedMonad, FixedPointElementsAreComputedWhenDemanded) {
  // Three elements while the first is found, two for element 2's own value.
  int calls = 0;
  // The first call returns three elements and fixes the length at 3; later calls return two.
  // Forcing the three elements adds two calls, which makes three in all. Element 1 is still found
  // in the shorter array, but element 2 asks for index 2 of length 2, hence the "(2,2)" in the
  // message.
  auto r = R::mfix<int>([&](const Lazy<int>&) {
    ++calls;
    return calls == 1 ? arr({1, 2, 3}) : arr({1, 2});
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(r.length, 3);
  EXPECT_EQ(r.array[0].force(), 1);
  EXPECT_EQ(r.array[1].force(), 2);
  EXPECT_EQ(failure([&] { (void)r.array[2].force(); }), "./Data/Raduda/Generic:257 ((!)): index out of bounds (2,2)");
  EXPECT_EQ(calls, 3);

}

TEST(BoxedMonad, AnElementDefinedByItselfIsALoop) {
  auto r = R::mfix<int>([](const Lazy<int>& x) {
    // Slot 0 asks for its own value plus one and slot 1 is its own value, so neither can be
    // computed. Demanding them must raise NonTermination instead of recursing without end.
    return arrayOf(std::vector<R::Slot<int>>{R::Slot<int>::delay([x] { return x.force() + 1; }), R::Slot<int>(x)});
  });
  EXPECT_THROW((void)r.array[0].force(), Control::Exception::NonTermination);
  EXPECT_THROW((void)r.array[1].force(), Control::Exception::NonTermination);
}

TEST(BoxedMonad, RepetitionsAnswerForEmptyArraysOnly) {
  // The second input is a zero-length slice at offset 3 of a non-empty array, so emptiness has to
  // be judged by the length and not by the storage.
  for (const BV& empty : {arr({}), R::slice(3, 0, arr({1, 2, 3, 4}))}) {
    auto s = R::some(empty);
    EXPECT_EQ(s.length, 0);
    EXPECT_EQ(slots(s), 0);
    // Zero repetitions always succeed, so many has one answer, the empty list, where some has
    // none.
    auto m = R::many(empty);
    ASSERT_EQ(m.length, 1);
    EXPECT_TRUE(m.array[0].force().empty());
  }
  EXPECT_EQ(failure([] { R::some(arr({1})); }), "Data.Raduda.some: a non-empty array repeats without end");
  EXPECT_EQ(failure([] { R::many(arr({1})); }), "Data.Raduda.many: a non-empty array repeats without end");
  EXPECT_EQ(Control::Applicative::many(arr({})).length, 1);
}

TEST(BoxedMonad, MapMRunsTheActionsThenBuildsAnExactArray) {
  using Data::Maybe::Maybe;
  std::vector<int> seen;
  // The window starts at 5 and holds 5, 6 and 7, so reading from the start of the storage would
  // show up in seen.
  auto source = R::slice(5, 3, arr({0, 1, 2, 3, 4, 5, 6, 7, 8}));
  auto r = R::mapM<Maybe>([&](int x) {
    seen.push_back(x);
    return std::optional<int>(x * 2);
  }, source);
  EXPECT_EQ(seen, (std::vector<int>{5, 6, 7}));
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(values(r->force()), (std::vector<int>{10, 12, 14}));
  EXPECT_EQ(slots(r->force()), 3);
  EXPECT_EQ(r->force().offset, 0);

  seen.clear();
  // An empty optional at 6 ends the traversal: 7 is not visited and no array is built, not even
  // one holding the prefix.
  auto stopped = R::mapM<Maybe>([&](int x) {
    seen.push_back(x);
    return x == 6 ? std::optional<int>() : std::optional<int>(x);
  }, source);
  EXPECT_FALSE(stopped.has_value());
  EXPECT_EQ(seen, (std::vector<int>{5, 6}));

  auto none = R::mapM<Maybe>([](int x) { return std::optional<int>(x); }, arr({}));
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(none->force().length, 0);

  // Two results per element: one array per complete run.
  using L = Data::List::List<>;
  // The last element's choices vary fastest: 1 is paired with 2 and -2 before -1 is tried. Runs
  // must not share a buffer, or a later one would overwrite an earlier result.
  auto runs = R::mapM<L>([](int x) { return Data::List::List<int>{x, -x}; }, arr({1, 2}));
  std::vector<std::vector<int>> got;
  for (const auto& d : runs) got.push_back(values(d.force()));
  EXPECT_EQ(got, (std::vector<std::vector<int>>{{1, 2}, {1, -2}, {-1, 2}, {-1, -2}}));
}

TEST(BoxedMonad, TheTagServesTheStandardInterfaces) {
  auto doubled = Data::Functor::fmap([](int x) { return 2 * x; }, arr({1, 2}));
  EXPECT_EQ(values(doubled), (std::vector<int>{2, 4}));
  // The generic liftA2 pairs row by row as well: 1+10, 1+20, 2+10, 2+20.
  auto sums = Control::Applicative::liftA2([](int a, int b) { return a + b; }, arr({1, 2}), arr({10, 20}));
  EXPECT_EQ(values(sums), (std::vector<int>{11, 21, 12, 22}));
  auto bound = Control::Monad::opGreaterGreaterEqual(arr({1, 2}), [](int x) { return arr({x, x}); });
  EXPECT_EQ(values(bound), (std::vector<int>{1, 1, 2, 2}));
  auto p = Control::Applicative::pure<R::Raduda<>>(5);
  EXPECT_EQ(values(p), (std::vector<int>{5}));
  // Joining needs an array whose elements are themselves arrays; their contents are concatenated
  // in order.
  auto joined = Control::Monad::join<R::Raduda<>>(R::fromList(std::vector<BV>{arr({1}), arr({2, 3})}));
  EXPECT_EQ(values(joined), (std::vector<int>{1, 2, 3}));
}

}  // namespace
