/*
 * Exercises zips, monadic traversals, filters and searches on the boxed immutable array, checking
 * results together with evaluation counts, effect order and buffer sizes. Pure operations store
 * deferred work, so counters are read before and after values forces the results. Monadic
 * operations run in a recording monad whose trace lists the effects in the order they happened.
 * Slices with a non-zero offset are used as inputs to show that indices count from the start of
 * the slice and not from the storage.
 */
#include <Data/Raduda.hpp>

#include "../support/Errors.hpp"
#include "../support/RecordingMonad.hpp"
#include "BoxedProbe.hpp"

#include <Control/Monad/ST.hpp>
#include <Data/Either.hpp>
#include <Data/List.hpp>
#include <Data/Maybe.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace tarnik;

namespace {

namespace R = Data::Raduda;
using namespace boxedprobe;
using BV = R::Raduda<int>;
using ST = Control::Monad::ST::ST;
using testsupport::errorOf;
using Rec = RecordingMonad;

TEST(BoxedOperations, ZipsStoreDeferredApplicationsToTheShortestLength) {
  int calls = 0;
  auto f = [&](int a, int b) { ++calls; return a * 10 + b; };
  auto r = R::zipWith(f, arr({1, 2, 3}), arr({4, 5, 6, 7, 8}));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(r.length, 3);
  EXPECT_EQ(slots(r), 3);
  EXPECT_EQ(values(r), (std::vector<int>{14, 25, 36}));
  (void)values(r);
  EXPECT_EQ(calls, 3) << "each element is computed once";

  // The input lengths are 4, 9, 2, 7, 7 and 3, so the third one limits the result to two elements,
  // each 1 added six times.
  auto six = R::zipWith6([](int a, int b, int c, int d, int e, int g) { return a + b + c + d + e + g; },
                         arr({1, 1, 1, 1}), arr({1, 1, 1, 1, 1, 1, 1, 1, 1}), arr({1, 1}), arr({1, 1, 1, 1, 1, 1, 1}),
                         arr({1, 1, 1, 1, 1, 1, 1}), arr({1, 1, 1}));
  EXPECT_EQ(values(six), (std::vector<int>{6, 6}));

  auto slice = R::slice(3, 2, arr({0, 1, 2, 3, 4}));
  std::vector<Int> positions;
  // The function records its index when a cell is forced, so positions fills up during values, in
  // the order values visits the cells.
  auto indexed = R::izipWith([&](Int i, int a, int b) { positions.push_back(i); return a + b; }, slice, arr({10, 20}));
  EXPECT_EQ(values(indexed), (std::vector<int>{13, 24}));
  EXPECT_EQ(positions, (std::vector<Int>{0, 1}));

  // The failing function does not prevent the zip; the array has its two slots and the error waits
  // in them.
  auto failingF = R::zipWith([](int, int) -> int { Control::Exception::throwError("f"); }, arr({1, 2}), arr({1, 2}));
  EXPECT_EQ(failingF.length, 2);
  EXPECT_EQ(failure([&] { (void)failingF.array[0].force(); }), "f");
}

// A tuple is a value: it is built from its components when it is demanded.
TEST(BoxedOperations, TupleZipsAndUnzipsDeferTheirTuples) {
  Probes p;
  auto pairs = R::zip(p.array<int>({1, 2, 3}), arr({4, 5}));
  ASSERT_EQ(pairs.length, 2);
  EXPECT_EQ(p.total(), 0);
  auto [firsts, seconds] = R::unzip(pairs);
  EXPECT_FALSE(firsts.isEvaluated());
  // Reading a second component forces its tuple, and that evaluates the first component too. This
  // is why the probes count {1, 1, 0} before firsts is forced; the third probe lies beyond the
  // shorter input and stays at 0.
  EXPECT_EQ(values(seconds.force()), (std::vector<int>{4, 5}));
  EXPECT_EQ(p.counts(), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(values(firsts.force()), (std::vector<int>{1, 2}));
  EXPECT_EQ(p.counts(), (std::vector<int>{1, 1, 0})) << "each tuple is built once";

  auto broken = R::zip(R::replicate(3, failing<int>()), arr({1, 2, 3}));
  EXPECT_EQ(broken.length, 3);
  auto [bad, good] = R::unzip(broken);
  EXPECT_EQ(good.force().length, 3);
  // Slot 0 of the good side fails because its tuple includes the failing first component, although
  // the array itself was obtained without error. The init-capture gives the lambda an ordinary
  // name for a structured binding, which C++17 does not let it capture directly.
  EXPECT_EQ(failure([&good = good] { (void)good.force().array[0].force(); }), "probe failure: element");

  auto triples = R::zip3(arr({1}), arr({2}), arr({3}));
  auto [a, b, c] = R::unzip3(triples);
  // The three component arrays are deferred separately: forcing the first leaves the other two
  // unevaluated.
  EXPECT_EQ(values(a.force()), (std::vector<int>{1}));
  EXPECT_FALSE(b.isEvaluated());
  EXPECT_FALSE(c.isEvaluated());
  EXPECT_EQ(R::zip(arr({}), arr({1, 2})).length, 0);
}

TEST(BoxedOperations, MonadicTraversalsRunInIndexOrder) {
  auto slice = R::slice(5, 3, arr({0, 1, 2, 3, 4, 5, 6, 7}));
  // The trace pairs index and value: the slice starts at 5, yet its first entry is "0:5".
  auto [r, trace] = Rec::run(R::imapM<Rec>([](Int i, int x) { return Rec::record(std::to_string(i) + ":" + std::to_string(x), x * 2); }, slice));
  EXPECT_EQ(trace.effects, (std::vector<std::string>{"0:5", "1:6", "2:7"}));
  EXPECT_EQ(values(r.force()), (std::vector<int>{10, 12, 14}));
  EXPECT_EQ(slots(r.force()), 3);

  auto [u, t2] = Rec::run(R::forM_<Rec>(arr({1, 2}), [](int x) { return Rec::record(std::to_string(x)); }));
  (void)u;
  EXPECT_EQ(t2.effects, (std::vector<std::string>{"1", "2"}));

  // Effects stop with the shorter input: three are recorded, and the 40 and 50 of the second array
  // cause none.
  auto [z, t3] = Rec::run(R::zipWithM<Rec>([](int a, int b) { return Rec::record(std::to_string(a + b), a + b); },
                                           arr({1, 2, 3}), arr({10, 20, 30, 40, 50})));
  EXPECT_EQ(t3.effects, (std::vector<std::string>{"11", "22", "33"}));
  EXPECT_EQ(values(z.force()), (std::vector<int>{11, 22, 33}));
  auto [none, t4] = Rec::run(R::zipWithM_<Rec>([](int, int) { return Rec::record("x"); }, arr({}), arr({1})));
  (void)none;
  EXPECT_TRUE(t4.effects.empty());

  // A result that fails is stored, not evaluated.
  using Data::Maybe::Maybe;
  // The check is that this call returns at all; forcing the stored slot would throw and fail the
  // test.
  auto stored = R::mapM<Maybe>([](int) { return std::optional<R::Slot<int>>(failing<int>()); }, arr({1}));
  (void)stored;
  auto seq = R::sequence<Rec>(R::fromList(std::vector<Rec::apply<int>>{Rec::record("a", 1), Rec::record("b", 2)}));
  auto [s, t5] = Rec::run(seq);
  EXPECT_EQ(t5.effects, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(values(s.force()), (std::vector<int>{1, 2}));
}

TEST(BoxedOperations, FiltersKeepABufferOfTheInputsLength) {
  auto thousand = R::replicate(1000, 1);
  auto none = R::filter([](int) { return false; }, thousand);
  EXPECT_EQ(none.length, 0);
  // The buffer is allocated for the worst case and not shrunk afterwards, so even an empty result
  // holds 1000 slots.
  EXPECT_EQ(slots(none), 1000);
  // Only neighbouring duplicates are dropped; the final 1 stays because a 2 stands before it.
  EXPECT_EQ(values(R::uniq(arr({1, 1, 2, 1}))), (std::vector<int>{1, 2, 1}));

  std::vector<int> tested;
  // The predicate sees 5, the first element to fail, and then stops, so 6 is not tested.
  auto prefix = R::takeWhile([&](int x) { tested.push_back(x); return isEven(x); }, arr({2, 4, 5, 6}));
  EXPECT_EQ(values(prefix), (std::vector<int>{2, 4}));
  EXPECT_EQ(tested, (std::vector<int>{2, 4, 5}));
  EXPECT_EQ(slots(prefix), 4);

  auto v = arr({2, 4, 5, 6});
  auto [yes, rest] = R::span(isEven, v);
  EXPECT_EQ(values(yes), (std::vector<int>{2, 4}));
  EXPECT_EQ(values(rest), (std::vector<int>{5, 6}));
  // The remainder is a window onto the input's own storage, not a copy.
  EXPECT_TRUE(Data::Primitive::Array::sameArray(rest.array, v.array));
  auto [all, nothing] = R::span(isEven, arr({2, 4}));
  EXPECT_EQ(all.length, 2);
  // When the whole input matches, the remainder is the shared empty array and not a zero-length
  // window that would keep the input's storage alive.
  EXPECT_TRUE(Data::Primitive::Array::sameArray(nothing.array, R::sharedEmpty<int>().array));
  auto [odd, from] = R::break_(isEven, arr({1, 3, 4, 5}));
  EXPECT_EQ(values(odd), (std::vector<int>{1, 3}));
  EXPECT_EQ(values(from), (std::vector<int>{4, 5}));
  EXPECT_EQ(values(R::dropWhile([](int x) { return x % 2 != 0; }, arr({1, 3, 4, 5}))), (std::vector<int>{4, 5}));

  auto [evens, odds] = R::partition(isEven, arr({1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(values(evens), (std::vector<int>{2, 4, 6}));
  EXPECT_EQ(values(odds), (std::vector<int>{1, 3, 5}));
  // The two results are windows onto one buffer and differ in offset and length, so comparing
  // storage alone cannot tell them apart.
  EXPECT_TRUE(Data::Primitive::Array::sameArray(evens.array, odds.array)) << "one storage for both";
  auto [ue, uo] = R::unstablePartition(isEven, arr({1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(values(ue), (std::vector<int>{2, 4, 6}));
  // The unstable variant keeps the matching elements in order but returns the others reversed: 1,
  // 3, 5 come out as 5, 3, 1.
  EXPECT_EQ(values(uo), (std::vector<int>{5, 3, 1}));
  auto [lefts, rights] = R::partitionWith(
      [](int x) -> Data::Either::Either<int, int> {
        if (isEven(x)) return Data::Either::Left<int>{x};
        return Data::Either::Right<int>{x};
      },
      arr({1, 2, 3, 4}));
  EXPECT_EQ(values(lefts), (std::vector<int>{2, 4}));
  EXPECT_EQ(values(rights), (std::vector<int>{1, 3}));

  auto slice = R::slice(5, 3, arr({0, 1, 2, 3, 4, 5, 6, 7}));
  // Index 0 is the slice's first element, 5, not the storage's first element, 0.
  EXPECT_EQ(values(R::ifilter([](Int i, int) { return i == 0; }, slice)), (std::vector<int>{5}));
  auto maybes = R::fromList(std::vector<std::optional<int>>{1, std::nullopt, 3});
  EXPECT_EQ(values(R::catMaybes(maybes)), (std::vector<int>{1, 3}));

  // Unlike takeWhile, the monadic filter runs its predicate on all four elements, including those
  // after a rejected one.
  auto [kept, trace] = Rec::run(R::filterM<Rec>([](int x) { return Rec::record(std::to_string(x), isEven(x)); }, arr({1, 2, 3, 4})));
  EXPECT_EQ(trace.effects, (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(values(kept.force()), (std::vector<int>{2, 4}));
}

TEST(BoxedOperations, SearchesStopAtTheFirstMatch) {
  Probes p;
  auto v = p.array<int>({3, 7, 7});
  EXPECT_EQ(R::elemIndex(7, v), std::optional<Int>(1));
  // The match at index 1 ends the search, so the second 7 is not evaluated.
  EXPECT_EQ(p.counts(), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(values(R::findIndices(isEven, arr({1, 2, 3, 4}))), (std::vector<Int>{1, 3}));
  // Two indices are found, but the buffer has room for four, one per input element.
  EXPECT_EQ(slots(R::findIndices(isEven, arr({1, 2, 3, 4}))), 4);
  EXPECT_EQ(values(R::elemIndices(7, arr({7, 1, 7}))), (std::vector<Int>{0, 2}));
  // The slice is {1, 2}, so the match has index 1 there, although it sits at index 3 of the
  // storage.
  EXPECT_EQ(R::findIndex(isEven, R::slice(2, 2, arr({0, 0, 1, 2}))), std::optional<Int>(1));
  EXPECT_FALSE(R::elem(1, arr({})));
  EXPECT_TRUE(R::notElem(1, arr({})));
  EXPECT_FALSE(R::find(isEven, arr({})).has_value());
}

}  // namespace
