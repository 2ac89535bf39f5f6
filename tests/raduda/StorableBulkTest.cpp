/*
 * Checks the whole-array operations on storable arrays: maps, zips, filters, splits, searches,
 * folds, scans, comparisons and conversions from and to lists. A test typically builds a small
 * array with fromList or stoDoubles, applies one operation and compares the contents, read out by
 * listValues, with a literal. Results that may still be pending go through force before they are
 * read. Callbacks that append to a local vector record which elements were visited and in what
 * order. The tests share no mutable state, so they can run in any order or alone.
 */
#include <Control/Monad/IO.hpp>
#include <Data/Maybe.hpp>
#include <Data/Raduda/Storable.hpp>

#include "../support/Errors.hpp"
#include "Support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <list>
#include <stdexcept>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace tarnik;

namespace {

namespace Sto = Data::Raduda::Storable;
namespace FU = Data::Raduda::Fusion::Util;
using IO = Control::Monad::IO::IO;
using Data::Maybe::Maybe;
using Int = std::int64_t;
using Longs = std::vector<Int>;
using Doubles = std::vector<double>;
using namespace radudatest;

// Taking a Doubles parameter lets callers write whole numbers in braces: {1, 2, 3} becomes three
// doubles, where fromList on a Longs would give an integer array.
Sto::Raduda<double> stoDoubles(Doubles xs) { return Sto::fromList(xs); }

TEST(StorableMaps, ResultsTakeTheFunctionsElementType) {
  EXPECT_EQ(listValues(Sto::map([](Int x) { return 0.5 * double(x); }, Sto::fromList(Longs{1, 2}))), (Doubles{0.5, 1.0}));
  // The index comes first in the callback. At index 1 the element 2.0 gives 2 * 10 + 1 = 21, and
  // the result holds integers although the input holds doubles.
  EXPECT_EQ(listValues(Sto::imap([](Int i, double x) { return Int(x) * 10 + i; }, stoDoubles({1, 2, 3}))), (Longs{10, 21, 32}));
  EXPECT_EQ(listValues(Sto::map([](Int x) { return x > 1; }, Sto::fromList(Longs{1, 2}))), (std::vector<bool>{false, true}));
  EXPECT_EQ(Sto::length(Sto::map([](Int x) { return x; }, Sto::empty<Int>())), 0);
  // An inner array may be empty: the 0 yields replicate(0, 0) and adds nothing, so the pieces {1},
  // {} and {2, 2} join to {1, 2, 2}.
  EXPECT_EQ(listValues(Sto::concatMap([](Int x) { return Sto::replicate(x, x); }, Sto::fromList(Longs{1, 0, 2}))), (Longs{1, 2, 2}));
}

TEST(StorableMaps, MonadicFormsRunTheActionsInIndexOrder) {
  Longs order;
  auto v = Sto::imapM<IO>(
      [&](Int i, Int x) {
        order.push_back(i);
        return x * 2;
      },
      Sto::fromList(Longs{5, 6, 7}));
  // The order is checked before force is called, so the actions must already have run when imapM
  // returns, not when its result is first read.
  EXPECT_EQ(order, (Longs{0, 1, 2}));
  EXPECT_EQ(listValues(FU::force(v)), (Longs{10, 12, 14}));
  // One missing result discards the whole array: 1 succeeds, 2 gives nullopt, and the outcome is
  // empty although the final 1 would pass.
  auto stopped = Sto::mapM<Maybe>([](Int x) { return x < 2 ? std::optional(x) : std::nullopt; }, Sto::fromList(Longs{1, 2, 1}));
  EXPECT_FALSE(stopped.has_value());
  order.clear();
  Sto::forM_<IO>(Sto::fromList(Longs{3, 4}), [&](Int x) {
    order.push_back(x);
    return Data::Unit::unit;
  });
  EXPECT_EQ(order, (Longs{3, 4}));
  // A million actions, collected without deep recursion in a monad that is
  // not direct.
  auto big = Sto::generate(1'000'000, [](Int i) { return i; });
  auto all = Sto::mapM<Maybe>([](Int x) { return std::optional(x + 1); }, big);
  ASSERT_TRUE(all.has_value());
  // The last element starts as 999,999 and gains 1, so reading it shows that the collection
  // reached the end of the array.
  EXPECT_EQ(Sto::unsafeLast(FU::force(*all)), 1'000'000);
  Int seen = 0;
  Sto::zipWithM_<IO>([&](Int a, Int b) {
    seen += a - b;
    return Data::Unit::unit;
  }, big, big);
  EXPECT_EQ(seen, 0);
}

// Inputs of unequal length are no error. The surplus elements of the longer ones are ignored, and
// an empty input makes the result empty.
TEST(StorableZips, ShortestInputDecidesTheLength) {
  auto a = Sto::fromList(Longs{1, 2, 3, 4});
  auto b = stoDoubles({10, 20, 30});
  EXPECT_EQ(listValues(Sto::zipWith([](Int x, double y) { return double(x) + y; }, a, b)), (Doubles{11, 22, 33}));
  auto add3 = [](Int x, Int y, Int z) { return x + y + z; };
  EXPECT_EQ(listValues(Sto::zipWith3(add3, a, a, Sto::fromList(Longs{1, 1}))), (Longs{3, 5}));
  auto add6 = [](Int p, Int q, Int r, Int s, Int t, Int u) { return p + q + r + s + t + u; };
  // The array of three zeros adds nothing to the sums and only cuts the length from four to three:
  // five copies of 1, 2 and 3 give 5, 10 and 15.
  EXPECT_EQ(listValues(Sto::zipWith6(add6, a, a, a, a, a, Sto::fromList(Longs{0, 0, 0}))), (Longs{5, 10, 15}));
  // The factor 100 keeps index and elements apart in the result: index 2 with three 3s gives 200 +
  // 9 = 209.
  EXPECT_EQ(listValues(Sto::izipWith3([](Int i, Int x, Int y, Int z) { return i * 100 + x + y + z; }, a, a, a)),
            (Longs{3, 106, 209, 312}));
  EXPECT_EQ(Sto::length(Sto::zipWith4([](Int, Int, Int, Int) { return 0; }, a, a, a, Sto::empty<Int>())), 0);
  Longs order;
  auto zipped = Sto::izipWithM<IO>(
      [&](Int i, Int x, double y) {
        order.push_back(i);
        return double(x) * y;
      },
      a, b);
  EXPECT_EQ(order, (Longs{0, 1, 2}));
  EXPECT_EQ(listValues(FU::force(zipped)), (Doubles{10, 40, 90}));
}

TEST(StorableZips, SameArrayMeansSameAddressAndLength) {
  auto v = Sto::fromList(Longs{1, 2, 3});
  // A NaN is unequal to itself, so an array holding one can be reported as the same as itself only
  // if its elements are not compared.
  auto nan = stoDoubles({std::nan("")});
  struct Case {
    Sto::Raduda<Int> a, b;
    bool same;
  };
  // Equal contents in another block do not count as the same, while a full slice of v does. Slices
  // with equal lengths but different starts differ, and this holds for empty slices too: length 0
  // at index 1 and length 0 at index 2 are not the same. The last case wraps v's address in a new
  // foreign pointer and still matches, since address and length decide.
  for (const Case& c : {Case{v, v, true}, Case{v, Sto::fromList(Longs{1, 2, 3}), false}, Case{v, Sto::slice(0, 3, v), true},
                        Case{v, Sto::slice(0, 2, v), false}, Case{Sto::slice(1, 1, v), Sto::slice(2, 1, v), false},
                        Case{Sto::slice(1, 0, v), Sto::slice(1, 0, v), true},
                        Case{Sto::slice(1, 0, v), Sto::slice(2, 0, v), false},
                        Case{v, Sto::unsafeFromForeignPtr0(Foreign::ForeignPtr::newForeignPtr_(v.ptr.address()), 3),
                             true}})
    EXPECT_EQ(Sto::isSameRaduda(c.a, c.b), c.same);
  EXPECT_TRUE(Sto::isSameRaduda(nan, nan));
}

TEST(StorableFilters, KeepOrderAndMayLeaveRoom) {
  auto v = Sto::fromList(Longs{1, 2, 2, 3, 4, 4, 4, 5});
  auto even = [](Int x) { return x % 2 == 0; };
  EXPECT_EQ(listValues(Sto::filter(even, v)), (Longs{2, 2, 4, 4, 4}));
  // The predicate sees positions in the input, not in the output: indices 0, 3 and 6 hold 1, 3 and
  // 4.
  EXPECT_EQ(listValues(Sto::ifilter([](Int i, Int) { return i % 3 == 0; }, v)), (Longs{1, 3, 4}));
  // The equal elements here stand next to each other, so the runs 2, 2 and 4, 4, 4 shrink to one
  // element apiece.
  EXPECT_EQ(listValues(Sto::uniq(v)), (Longs{1, 2, 3, 4, 5}));
  // The callback both selects and converts. The three 4s and the 5 pass and become 2, 2, 2 and 2.5
  // in an array of doubles.
  EXPECT_EQ(listValues(Sto::mapMaybe([](Int x) { return x > 3 ? std::optional(0.5 * double(x)) : std::nullopt; }, v)),
            (Doubles{2, 2, 2, 2.5}));
  EXPECT_EQ(listValues(Sto::imapMaybe([](Int i, Int x) { return i < 2 ? std::optional(x) : std::nullopt; }, v)),
            (Longs{1, 2}));
  Longs order;
  auto kept = Sto::filterM<IO>(
      [&](Int x) {
        order.push_back(x);
        return x > 3;
      },
      Sto::fromList(Longs{5, 1, 4}));
  // The action runs for rejected elements as well: 1 is in the recorded order but not in the kept
  // array.
  EXPECT_EQ(order, (Longs{5, 1, 4}));
  EXPECT_EQ(listValues(FU::force(kept)), (Longs{5, 4}));
  // The two optionals have different jobs. The outer one is the monad's and is always filled here,
  // so the pass never stops; the inner one says whether to keep the element, and is empty for even
  // numbers.
  auto halves = Sto::mapMaybeM<Maybe>(
      [](Int x) { return std::optional<std::optional<Int>>(x % 2 ? std::optional(x) : std::nullopt); }, v);
  ASSERT_TRUE(halves.has_value());
  EXPECT_EQ(listValues(FU::force(*halves)), (Longs{1, 3, 5}));
  EXPECT_EQ(Sto::length(Sto::filter(even, Sto::empty<Int>())), 0);
}

TEST(StorablePrefixes, SplitsShareTheBlockPartitionsCopy) {
  auto v = Sto::fromList(Longs{1, 2, 3, 4, 1});
  auto small = [](Int x) { return x < 3; };
  EXPECT_EQ(listValues(Sto::takeWhile(small, v)), (Longs{1, 2}));
  EXPECT_EQ(listValues(Sto::dropWhile(small, v)), (Longs{3, 4, 1}));
  EXPECT_EQ(Sto::length(Sto::dropWhile([](Int) { return true; }, v)), 0);
  // The split falls at the first element that fails, which is 3. The final 1 would satisfy the
  // predicate but stays in the back part, whereas partition below examines every element and
  // collects it with 1 and 2.
  auto [front, back] = Sto::span(small, v);
  EXPECT_EQ(listValues(front), (Longs{1, 2}));
  // The back part is a view into v's own block. The pointer is typed, so adding 2 means two
  // elements, or 16 bytes.
  EXPECT_EQ(back.ptr.address(), v.ptr.address() + 2);
  auto [before, after] = Sto::break_([](Int x) { return x == 4; }, v);
  EXPECT_EQ(listValues(before), (Longs{1, 2, 3}));
  EXPECT_EQ(listValues(after), (Longs{4, 1}));
  auto [yes, no] = Sto::partition(small, v);
  EXPECT_EQ(listValues(yes), (Longs{1, 2, 1}));
  EXPECT_EQ(listValues(no), (Longs{3, 4}));
  // Only the passing elements keep their input order: 1 and 2 stay as they came, while 5, 6 and 7
  // do not. Code that needs both halves in order has to use partition.
  auto [uy, un] = Sto::unstablePartition(small, Sto::fromList(Longs{1, 5, 2, 6, 7}));
  EXPECT_EQ(listValues(uy), (Longs{1, 2}));
  EXPECT_EQ(listValues(un), (Longs{7, 6, 5})) << "the failing elements come in reverse";
  // The two sides may have different element types. The callback's explicit return type is needed
  // because Left and Right build different types, from which no common return type could be
  // deduced.
  auto [ls, rs] = Sto::partitionWith(
      [](Int x) -> Data::Either::Either<double, Int> {
        if (x < 3) return Data::Either::Left<double>{double(x)};
        return Data::Either::Right<Int>{x};
      },
      v);
  EXPECT_EQ(listValues(ls), (Doubles{1, 2, 1}));
  EXPECT_EQ(listValues(rs), (Longs{3, 4}));
}

TEST(StorableSearches, FirstMatchAndAllMatches) {
  auto v = Sto::fromList(Longs{4, 7, 4, 9});
  EXPECT_TRUE(Sto::elem(Int{7}, v));
  EXPECT_TRUE(Sto::notElem(Int{5}, v));
  // Both 7 and 9 satisfy the predicate; the search returns the earlier one.
  EXPECT_EQ(Sto::find([](Int x) { return x > 5; }, v), std::optional<Int>(7));
  EXPECT_EQ(Sto::findIndex([](Int x) { return x > 7; }, v), std::optional<Int>(3));
  EXPECT_EQ(Sto::elemIndex(Int{4}, v), std::optional<Int>(0));
  EXPECT_EQ(listValues(Sto::elemIndices(Int{4}, v)), (Longs{0, 2}));
  EXPECT_EQ(listValues(Sto::findIndices([](double x) { return x < 0; }, stoDoubles({-1, 1, -2}))), (Longs{0, 2}));
  EXPECT_FALSE(Sto::find([](Int) { return true; }, Sto::empty<Int>()).has_value());
}

TEST(StorableFolds, ResultsAndEmptyInputFailures) {
  auto v = Sto::fromList(Longs{1, 2, 3, 4});
  // This step is sensitive to order, so the result spells out the order of the visit: 0, 1, 12,
  // 123, 1234 from the left. A sum would hide a wrong direction.
  auto digits = [](Int a, Int x) { return a * 10 + x; };
  EXPECT_EQ(FU::force(Sto::foldl(digits, Int{0}, v)), 1234);
  EXPECT_EQ(Sto::foldlPrime(digits, Int{0}, v), 1234);
  // The right fold hands over the element first and the accumulator second. Starting from the last
  // element it goes through 4, 43, 432 and 4321.
  EXPECT_EQ(FU::force(Sto::foldr([](Int x, Int a) { return a * 10 + x; }, Int{0}, v)), 4321);
  EXPECT_EQ(FU::force(Sto::foldl1(digits, v)), 1234);
  // With indices counted from zero the sum is 0*1 + 1*2 + 2*3 + 3*4 = 20.
  EXPECT_EQ(Sto::ifoldlPrime([](Int a, Int i, Int x) { return a + i * x; }, Int{0}, v), 20);
  EXPECT_EQ(Sto::sum(stoDoubles({0.5, 0.25})), 0.75);
  EXPECT_EQ(Sto::product(v), 24);
  // Sum and product have a neutral element to fall back on, 0 and 1, so empty input is an ordinary
  // case for them. The folds in the table below have no seed and must fail instead.
  EXPECT_EQ(Sto::sum(Sto::empty<Int>()), 0);
  EXPECT_EQ(Sto::product(Sto::empty<Int>()), 1);
  EXPECT_TRUE(Sto::all([](Int x) { return x > 0; }, v));
  EXPECT_FALSE(Sto::any([](Int x) { return x > 4; }, v));
  EXPECT_EQ(Sto::maximum(stoDoubles({1, 3, 2})), 3);
  EXPECT_EQ(Sto::minIndex(Sto::fromList(Longs{3, 1, 1})), 1) << "the first of equal extremes";
  // Only the last digit is compared, so 13 and 23 are equal under this relation. In {13, 23, 3}
  // all three tie and the index of the first, 0, is expected.
  auto byLast = [](Int a, Int b) { return Data::Ord::compare(a % 10, b % 10); };
  EXPECT_EQ(Sto::maximumBy(byLast, Sto::fromList(Longs{13, 23, 5})), 5);
  EXPECT_EQ(Sto::maxIndexBy(byLast, Sto::fromList(Longs{13, 23, 3})), 0);

  auto empty = Sto::empty<Int>();
  struct Case {
    std::function<void()> run;
    std::string where;
  };
  // The expected text names the place where the failure is raised, which is often shared: maximum,
  // minimumBy and foldr1Prime report the same site as foldl1Prime, and the right scans report
  // those of the left scans. The results are discarded without being forced, so the error has to
  // leave the call itself.
  for (const Case& c : {Case{[&] { (void)Sto::foldl1(digits, empty); }, "929 (foldl1M)"},
                        Case{[&] { (void)Sto::foldl1Prime(digits, empty); }, "977 (foldl1M')"},
                        Case{[&] { (void)Sto::foldr1(digits, empty); }, "1018 (foldr1M)"},
                        Case{[&] { (void)Sto::foldr1Prime(digits, empty); }, "977 (foldl1M')"},
                        Case{[&] { (void)Sto::maximum(empty); }, "977 (foldl1M')"},
                        Case{[&] { (void)Sto::minimumBy(byLast, empty); }, "977 (foldl1M')"},
                        Case{[&] { (void)Sto::scanl1(digits, empty); }, "1298 (scanl1M)"},
                        Case{[&] { (void)Sto::scanl1Prime(digits, empty); }, "1326 (scanl1M)"},
                        Case{[&] { (void)Sto::scanr1(digits, empty); }, "1298 (scanl1M)"},
                        Case{[&] { (void)Sto::scanr1Prime(digits, empty); }, "1326 (scanl1M)"}})
    EXPECT_EQ(errText(c.run), streamSite + c.where + ": empty stream");
}

TEST(StorableFolds, FoldMapNestsFromTheRightAndItsPrimeFromTheLeft) {
  // The text of a Shape records how the values were combined, with e for the neutral one. This
  // makes the nesting visible, which an associative operation such as addition would not show.
  auto f = [](Int x) { return Shape{std::to_string(x)}; };
  EXPECT_EQ(Sto::foldMap(f, Sto::fromList(Longs{1})).text, "(1 e)");
  EXPECT_EQ(Sto::foldMap(f, Sto::fromList(Longs{1, 2})).text, "(1 (2 e))");
  EXPECT_EQ(Sto::foldMapPrime(f, Sto::fromList(Longs{1, 2})).text, "((e 1) 2)");
  EXPECT_EQ(Sto::foldMap(f, Sto::empty<Int>()).text, "e");
}

TEST(StorableFolds, MonadicFoldsStopWhereTheMonadDoes) {
  auto v = Sto::fromList(Longs{1, 2, 3});
  Longs order;
  Int total = Sto::foldM<IO>(
      [&](Int a, Int x) {
        order.push_back(x);
        return a + x;
      },
      Int{0}, v);
  EXPECT_EQ(total, 6);
  EXPECT_EQ(order, (Longs{1, 2, 3}));
  // The step fails on any element above 2. On {1, 2, 3} the fold reaches 3 and has no result, even
  // though a partial total of 3 existed by then.
  auto upTo2 = [](Int a, Int x) { return x <= 2 ? std::optional(a + x) : std::nullopt; };
  EXPECT_FALSE(Sto::foldMPrime<Maybe>(upTo2, Int{0}, v).has_value());
  EXPECT_EQ(Sto::ifoldM<Maybe>([](Int a, Int i, Int x) { return std::optional(a + i * x); }, Int{0}, v),
            std::optional<Int>(8));
  // Without a seed the first element is the starting accumulator and is not passed to the step as
  // an element: 1, then 1 + 1 = 2.
  EXPECT_EQ(Sto::fold1M<Maybe>(upTo2, Sto::fromList(Longs{1, 1})), std::optional<Int>(2));
  EXPECT_EQ(errText([] { (void)Sto::fold1M<IO>([](Int a, Int) { return a; }, Sto::empty<Int>()); }),
            streamSite + "929 (foldl1M): empty stream");
  auto big = Sto::generate(1'000'000, [](Int) { return Int{1}; });
  EXPECT_EQ(Sto::foldMPrime<Maybe>([](Int a, Int x) { return std::optional(a + x); }, Int{0}, big),
            std::optional<Int>(1'000'000));
}

TEST(StorableScans, LeftAndRightForms) {
  auto v = Sto::fromList(Longs{1, 2, 3});
  auto plus = [](Int a, Int x) { return a + x; };
  // The three forms differ in which ends they keep. From seed 10 the running totals are 10, 11,
  // 13, 16: prescanl leaves out the last, postscanl leaves out the seed, and scanl keeps all four,
  // one more than the input has.
  EXPECT_EQ(listValues(Sto::prescanl(plus, Int{10}, v)), (Longs{10, 11, 13}));
  EXPECT_EQ(listValues(Sto::postscanlPrime(plus, Int{10}, v)), (Longs{11, 13, 16}));
  EXPECT_EQ(listValues(Sto::scanl(plus, Int{10}, v)), (Longs{10, 11, 13, 16}));
  // The accumulator's type sets the result's element type: 0/2 + 1 = 1, then 1/2 + 2 = 2.5, then
  // 2.5/2 + 3 = 4.25.
  EXPECT_EQ(listValues(Sto::scanlPrime([](double a, Int x) { return a / 2 + double(x); }, 0.0, v)),
            (Doubles{0, 1, 2.5, 4.25}));
  EXPECT_EQ(listValues(Sto::iscanl([](Int i, Int a, Int x) { return a + i * x; }, Int{0}, v)), (Longs{0, 0, 2, 8}));
  EXPECT_EQ(listValues(Sto::scanl1(plus, v)), (Longs{1, 3, 6}));
  EXPECT_EQ(listValues(Sto::scanl(plus, Int{7}, Sto::empty<Int>())), (Longs{7}));
  auto rplus = [](Int x, Int a) { return a * 10 + x; };
  // The work runs from the right, but results sit at the position where their suffix starts: index
  // 0 covers the whole array (321), index 2 only the 3, and the seed comes last.
  EXPECT_EQ(listValues(Sto::scanr(rplus, Int{0}, v)), (Longs{321, 32, 3, 0}));
  EXPECT_EQ(listValues(Sto::prescanr(rplus, Int{0}, v)), (Longs{32, 3, 0}));
  EXPECT_EQ(listValues(Sto::postscanrPrime(rplus, Int{0}, v)), (Longs{321, 32, 3}));
  EXPECT_EQ(listValues(Sto::scanr1(rplus, v)), (Longs{321, 32, 3}));
  // From the right: 0, then 0 + 2*3 = 6, then 6 + 1*2 = 8, then 8 + 0*1 = 8. The indices are those
  // of the input, not the number of steps taken.
  EXPECT_EQ(listValues(Sto::iscanr([](Int i, Int x, Int a) { return a + i * x; }, Int{0}, v)), (Longs{8, 8, 6, 0}));
}

TEST(StorableComparison, PairwiseWithTheCallersRelation) {
  auto sameParity = [](Int a, double b) { return a % 2 == Int(b) % 2; };
  EXPECT_TRUE(Sto::eqBy(sameParity, Sto::fromList(Longs{1, 2}), stoDoubles({3, 4})));
  // The one pair present agrees in parity, but unequal lengths are enough to make the arrays
  // unequal.
  EXPECT_FALSE(Sto::eqBy(sameParity, Sto::fromList(Longs{1, 2}), stoDoubles({3})));
  auto byValue = [](Int a, Int b) { return Data::Ord::compare(a, b); };
  // An array that is a proper prefix of the other comes first. In the next line the first pair, 2
  // against 1, decides, and the lengths no longer matter.
  EXPECT_EQ(Sto::cmpBy(byValue, Sto::fromList(Longs{1, 2}), Sto::fromList(Longs{1, 2, 0})), Data::Ord::LT);
  EXPECT_EQ(Sto::cmpBy(byValue, Sto::fromList(Longs{2}), Sto::fromList(Longs{1, 5})), Data::Ord::GT);
  EXPECT_EQ(Sto::cmpBy(byValue, Sto::empty<Int>(), Sto::empty<Int>()), Data::Ord::EQ);
}

TEST(StorableLists, FromListNTakesOnlyThePrefixItNeeds) {
  const Longs xs{4, 5, 6};
  // A std::list has no random access, so the same cases also run over a source that can only be
  // walked element by element.
  const std::list<Int> walked(xs.begin(), xs.end());
  struct Case {
    Int n;
    Longs taken;
  };
  // The count is an upper bound: negative and zero counts give an empty array, and 7 takes the
  // three elements there are.
  for (const Case& c : {Case{-1, {}}, Case{0, {}}, Case{2, {4, 5}}, Case{3, {4, 5, 6}}, Case{7, {4, 5, 6}}}) {
    EXPECT_EQ(listValues(Sto::fromListN(c.n, xs)), c.taken) << c.n;
    EXPECT_EQ(listValues(Sto::fromListN(c.n, walked)), c.taken) << c.n;
  }
  // The tail throws when it is evaluated. Taking two elements from 1, 2 and this tail succeeds
  // only if the conversion stops without looking at a third cell.
  auto failing = Data::List::lazyList<Int>([]() -> Data::List::List<Int>::Node { throw std::runtime_error("cell"); });
  auto cells = Data::List::consList<Int>(Int{1}, Data::List::consList<Int>(Int{2}, failing));
  EXPECT_EQ(listValues(Sto::fromListN(2, cells)), (Longs{1, 2}));
  // This list has no end, so the call returns only because the count limits how far it is walked.
  EXPECT_EQ(listValues(Sto::fromListN(3, Data::List::repeat(Int{7}))), (Longs{7, 7, 7}));
  EXPECT_EQ(listValues(Sto::fromList(Data::List::List<double>{1.5, 2.5})), (Doubles{1.5, 2.5}));
  EXPECT_EQ(Data::List::length(Sto::toList(Sto::generate(1'000'000, [](Int i) { return i; }))), 1'000'000);
}

}  // namespace
