/*
 * Checks folds, scans, comparisons and conversions of boxed arrays against small results worked
 * out by hand. Failing elements, call counters and recorded effects reveal which elements are
 * read, when a function runs and in what order. Errors are compared by their full text, and buffer
 * sizes are checked beside the values, because a result can have the right elements in storage of
 * the wrong size. The tests share no mutable state, so each can run alone.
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

TEST(BoxedFolds, FoldsWalkOnceAndFailOnEmptyArraysAtTheirStreamFold) {
  BV v = arr({3, 1, 4, 1, 5});
  EXPECT_EQ(R::sum(v), 14);
  EXPECT_EQ(R::product(v), 60);
  EXPECT_EQ(R::maximum(v), 5);
  EXPECT_EQ(R::minIndex(v), 1) << "the first of equal minima";
  // Appending digits makes the direction visible. The left fold goes 3, 31, 314 up to 31415, while
  // the right fold starts from the last element with 5, 51, 514 and ends at 51413.
  EXPECT_EQ(R::foldlPrime([](int a, int x) { return a * 10 + x; }, 0, v), 31415);
  EXPECT_EQ(R::foldrPrime([](int x, int a) { return a * 10 + x; }, 0, v), 51413);
  // Each term is index times element: 0*3, 1*1, 2*4, 3*1 and 4*5, in total 32.
  EXPECT_EQ(R::ifoldlPrime([](Int a, Int i, int x) { return a + i * x; }, Int{0}, v), 0 + 1 + 8 + 3 + 20);
  auto strings = R::foldMap([](int x) { return std::to_string(x); }, arr({1, 2, 3}));
  EXPECT_EQ(strings, "123");
  EXPECT_EQ(R::foldMapPrime([](int x) { return std::to_string(x); }, arr({1, 2, 3})), "123");

  struct Case {
    std::function<void()> call;
    std::string text;
  };
  BV e = arr({});
  const std::string file = "./Data/Raduda/Fusion/Stream/Monadic:";
  // The text names the stream fold that does the work, not the function called. The strict right
  // fold, maximum and maxIndex thus report foldl1M', and the right scans report the same text as
  // their left counterparts.
  for (const Case& c : std::vector<Case>{
           {[&] { R::foldl1(plus, e); }, file + "929 (foldl1M): empty stream"},
           {[&] { R::foldl1Prime(plus, e); }, file + "977 (foldl1M'): empty stream"},
           {[&] { R::foldr1(plus, e); }, file + "1018 (foldr1M): empty stream"},
           {[&] { R::foldr1Prime(plus, e); }, file + "977 (foldl1M'): empty stream"},
           {[&] { R::maximum(e); }, file + "977 (foldl1M'): empty stream"},
           {[&] { R::minimumBy([](int, int) { return Data::Ord::EQ; }, e); }, file + "977 (foldl1M'): empty stream"},
           {[&] { R::maxIndex(e); }, file + "977 (foldl1M'): empty stream"},
           {[&] { R::scanl1(plus, e); }, file + "1298 (scanl1M): empty stream"},
           {[&] { R::scanr1(plus, e); }, file + "1298 (scanl1M): empty stream"},
           {[&] { R::scanl1Prime(plus, e); }, file + "1326 (scanl1M): empty stream"},
           {[&] { R::scanr1Prime(plus, e); }, file + "1326 (scanl1M): empty stream"}})
    EXPECT_EQ(errorOf(c.call).text(), c.text);

  // All stops at the first false; the elements after it are not read.
  auto stops = arrayOf(std::vector<R::Slot<int>>{R::Slot<int>(2), R::Slot<int>(3), failing<int>()});
  EXPECT_FALSE(R::all(isEven, stops));
  // The search ends at the 3 in index 1, before it reaches the failing slot behind it.
  EXPECT_TRUE(R::any([](int x) { return x == 3; }, stops));
  // With a comparison that calls all elements equal, the first index wins.
  EXPECT_EQ(R::maxIndexBy([](int, int) { return Data::Ord::EQ; }, arr({5, 9, 7})), 0);
}

TEST(BoxedFolds, MonadicFoldsBindInIndexOrder) {
  // Each step records its index as an effect and adds the element, so the accumulator goes 100,
  // 101, 103, 106 while the trace gathers 0, 1, 2. A different binding order would change the
  // trace even though the sum stayed the same.
  auto [acc, trace] = Rec::run(R::ifoldM<Rec>(
      [](int a, Int i, int x) { return Rec::record(std::to_string(i), a + x); }, 100, arr({1, 2, 3})));
  EXPECT_EQ(acc, 106);
  EXPECT_EQ(trace.effects, (std::vector<std::string>{"0", "1", "2"}));
  using Data::Maybe::Maybe;
  // On an empty array the function is not called and the seed comes back inside the monad.
  EXPECT_EQ(R::foldM<Maybe>([](int a, int x) { return std::optional<int>(a + x); }, 0, arr({})), std::optional<int>(0));
  EXPECT_EQ(errorOf([&] { Rec::run(R::fold1M<Rec>([](int a, int) { return Rec::pure(a); }, arr({}))); }).text(),
            "./Data/Raduda/Fusion/Stream/Monadic:929 (foldl1M): empty stream");
  EXPECT_EQ(errorOf([&] { Rec::run(R::fold1MPrime<Rec>([](int a, int) { return Rec::pure(a); }, arr({}))); }).text(),
            "./Data/Raduda/Fusion/Stream/Monadic:977 (foldl1M'): empty stream");
}

TEST(BoxedFolds, ScansGiveTheirAccumulatorsInExactBuffers) {
  struct Case {
    std::string name;
    BV result;
    std::vector<int> expected;
  };
  BV v = arr({1, 2, 3});
  // For 1, 2, 3 with seed 0 the running sums are 0, 1, 3, 6. The prescan leaves out the last, the
  // postscan leaves out the seed, and the full scan keeps all four, one more than the input has.
  // The indexed left scan runs over a slice starting at storage slot 5, yet adds 0, 1, 2 to 10 and
  // gives 10, 10, 11, 13, so its indices count from the window.
  for (const Case& c : std::vector<Case>{
           {"prescanl", R::prescanl(plus, 0, v), {0, 1, 3}},
           {"postscanl", R::postscanl(plus, 0, v), {1, 3, 6}},
           {"scanl", R::scanl(plus, 0, v), {0, 1, 3, 6}},
           {"scanl1", R::scanl1(plus, v), {1, 3, 6}},
           {"prescanr", R::prescanr(plus, 0, v), {5, 3, 0}},
           {"postscanr", R::postscanr(plus, 0, v), {6, 5, 3}},
           {"scanr", R::scanr(plus, 0, v), {6, 5, 3, 0}},
           {"scanr1", R::scanr1(plus, v), {6, 5, 3}},
           {"iscanl", R::iscanl([](Int i, int a, int) { return a + int(i); }, 10, R::slice(5, 3, arr({0, 0, 0, 0, 0, 1, 2, 3}))), {10, 10, 11, 13}},
           {"iscanr", R::iscanr([](Int i, int, int a) { return a + int(i); }, 10, v), {13, 13, 12, 10}}}) {
    EXPECT_EQ(values(c.result), c.expected) << c.name;
    // Equal slot count and length means that no spare storage is left behind the result.
    EXPECT_EQ(slots(c.result), c.result.length) << c.name;
  }
  // An empty input still yields the seed from a full scan, but a prescan has one result per
  // element and so yields nothing.
  EXPECT_EQ(values(R::scanl(plus, 7, arr({}))), (std::vector<int>{7}));
  EXPECT_EQ(R::prescanlPrime(plus, 0, arr({})).length, 0);
}

TEST(BoxedFolds, OnlyTheStrictScansCallTheFunctionWhileScanning) {
  int calls = 0;
  auto fails = [&](int, int) -> int {
    ++calls;
    Control::Exception::throwError("f");
  };
  // All four arrays are built before the loop body first runs, so a count of 0 covers all of them.
  // The primed scans in this list also leave the function uncalled until an element is demanded.
  for (auto r : {R::scanl(fails, 0, arr({1, 2})), R::scanlPrime(fails, 0, arr({1, 2})), R::iscanlPrime([&](Int, int a, int x) { return fails(a, x); }, 0, arr({1, 2})),
                 R::scanrPrime(fails, 0, arr({1, 2}))}) {
    EXPECT_EQ(r.length, 3);
    EXPECT_EQ(calls, 0);
  }
  // Here the function runs during the scan itself, so the error comes out without reading the
  // result.
  EXPECT_EQ(failure([&] { R::postscanlPrime(fails, 0, arr({1})); }), "f");

  // The primed prescan computes the accumulator after the last element too.
  auto failsOnLast = [](int a, int x) -> int {
    if (x == 3) Control::Exception::throwError("last");
    return a + x;
  };
  // The results would be 0, 1, 3, none of which needs the element 3. The strict version still adds
  // it to the accumulator and raises, while the unprimed version below returns the three values.
  EXPECT_EQ(failure([&] { R::prescanlPrime(failsOnLast, 0, arr({1, 2, 3})); }), "last");
  EXPECT_EQ(values(R::prescanl(failsOnLast, 0, arr({1, 2, 3}))), (std::vector<int>{0, 1, 3}));
  // From the right, the element 1 is the last one combined, so the same extra step shows up at the
  // front of the array.
  EXPECT_EQ(failure([&] { R::prescanrPrime([](int x, int a) -> int {
                             if (x == 1) Control::Exception::throwError("first");
                             return a + x;
                           }, 0, arr({1, 2, 3})); }),
            "first");
}

TEST(BoxedFolds, ComparisonAndConversion) {
  int calls = 0;
  auto eq = [&](int a, int b) { ++calls; return a == b; };
  EXPECT_FALSE(R::eqBy(eq, arr({1, 2}), arr({1, 2, 3})));
  // The lengths 2 and 3 settle the answer before the element function is called.
  EXPECT_EQ(calls, 0);
  auto cmp = [](int a, int b) { return Data::Ord::compare(a, b); };
  // Ordering looks at elements first: a proper prefix is less, whatever follows in the longer
  // array. In the next case 3 against 2 at index 1 decides, and the 9 plays no part.
  EXPECT_EQ(R::cmpBy(cmp, arr({1, 2}), arr({1, 2, 0})), Data::Ord::LT);
  EXPECT_EQ(R::cmpBy(cmp, arr({1, 3}), arr({1, 2, 9})), Data::Ord::GT);
  EXPECT_EQ(R::cmpBy(cmp, arr({}), arr({})), Data::Ord::EQ);

  // This list raises as soon as its first cell is demanded, so a count of zero or below must
  // return without looking at it.
  auto failingList = Data::List::List<int>::delay([]() -> Data::List::List<int> { Control::Exception::throwError("list"); });
  EXPECT_EQ(R::fromListN<int>(0, failingList).length, 0);
  EXPECT_EQ(R::fromListN<int>(-3, failingList).length, 0);
  // The count sizes the buffer and the list sets the length: two elements in three slots.
  auto short_ = R::fromListN<int>(3, Data::List::List<int>{1, 2});
  EXPECT_EQ(short_.length, 2);
  EXPECT_EQ(slots(short_), 3);
  // The failing tail sits right after the second element. Reading two elements succeeds only if
  // the fill stops at the count and does not peek at the next cell.
  auto third = Data::List::cons(1, Data::List::cons(2, failingList));
  EXPECT_EQ(values(R::fromListN<int>(2, third)), (std::vector<int>{1, 2}));

  BV whole = arr({1, 2, 3, 4});
  auto four = R::fromArray<int>(R::toArray(R::force(whole)));
  EXPECT_EQ(values(four), (std::vector<int>{1, 2, 3, 4}));
  auto exact = R::force(whole);
  // When the window covers its whole storage, toArray hands back that storage. A slice yields an
  // array cut to its 2 elements instead.
  EXPECT_TRUE(Data::Primitive::Array::sameArray(R::toArray(exact), exact.array));
  EXPECT_EQ(Data::Primitive::Array::sizeofArray(R::toArray(R::slice(1, 2, exact))), 2);

  // Thaw and freeze both copy. The write of 9 does not reach whole, and the later write to index 1
  // does not reach frozen, which keeps 9, 2, 3, 4.
  auto mv = R::thaw<ST>(whole);
  R::Mutable::write<ST>(mv, 0, 9);
  EXPECT_EQ(values(whole), (std::vector<int>{1, 2, 3, 4}));
  auto frozen = R::freeze<ST>(mv);
  R::Mutable::write<ST>(mv, 1, 9);
  EXPECT_EQ(values(frozen), (std::vector<int>{9, 2, 3, 4}));
  auto small = R::Mutable::new_<ST, int>(3);
  // The checked copy refuses a target of 3 for a source of 4. The unchecked one below takes its
  // count from the target of 2 and so copies only 1 and 2.
  EXPECT_EQ(errorOf([&] { R::copy<ST>(small, whole); }).text(), "./Data/Raduda/Generic:2243 (copy): length mismatch");
  auto two = R::Mutable::new_<ST, int>(2);
  R::unsafeCopy<ST>(two, whole);
  EXPECT_EQ(values(R::freeze<ST>(two)), (std::vector<int>{1, 2}));
}

}  // namespace
