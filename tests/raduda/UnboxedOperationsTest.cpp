/*
 * Exercises the immutable unboxed arrays through their public operations: zips, maps, folds,
 * scans, monadic builders and the class instances. Small arrays are built by unbInts and
 * unbDoubles and compared as vectors through unbValues. Where it matters whether an operation
 * shares or copies, storageOf compares buffer addresses, since equal contents would not tell the
 * two apart. Other tests look at the spare capacity of grown buffers, the text of failed checks
 * and the order in which actions run.
 */
#include <Control/Monad/IO.hpp>
#include <Data/Maybe.hpp>
#include <Data/Raduda/Unboxed.hpp>
#include <Data/Raduda/Unboxed/Mutable.hpp>

#include "../support/Errors.hpp"
#include "Support.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace tarnik;

namespace {

namespace UX = Data::Raduda::Unboxed;
using Int = std::int64_t;
using namespace radudatest;
using Longs = std::vector<Int>;
using ID = std::pair<Int, double>;

// The index is not checked by unsafeIndex, so the loop bound is what keeps each access within the
// array.
template <class T>
std::vector<T> unbValues(const UX::Raduda<T>& v) {
  std::vector<T> out;
  for (Int i = 0; i < UX::length(v); ++i) out.push_back(UX::unsafeIndex(v, i));
  return out;
}

UX::Raduda<Int> unbInts(std::initializer_list<Int> xs) { return UX::fromList(std::vector<Int>(xs)); }
UX::Raduda<double> unbDoubles(std::initializer_list<double> xs) { return UX::fromList(std::vector<double>(xs)); }

// Gives the start of the whole buffer and leaves out any slice offset, so a slice compares equal
// to the array it came from.
const void* storageOf(const UX::Raduda<Int>& v) { return v.inner.bytes.data(); }
const void* storageOf(const UX::Raduda<double>& v) { return v.inner.bytes.data(); }

TEST(UnboxedZips, ZipAndUnzipCopyNoElement) {
  auto xs = unbInts({1, 2, 3, 4, 5});
  auto ds = unbDoubles({0.5, 1.5, 2.5});
  auto z = UX::zip(xs, ds);
  EXPECT_EQ(UX::length(z), 3);
  EXPECT_EQ(unbValues(z), (std::vector<ID>{{1, 0.5}, {2, 1.5}, {3, 2.5}}));
  auto [as, bs] = UX::unzip(z);
  // The same address means that the array was shared. The length of as is 3 all the same, because
  // the zip cut xs from five elements to three.
  EXPECT_EQ(storageOf(as), storageOf(xs));
  EXPECT_EQ(storageOf(bs), storageOf(ds));
  EXPECT_EQ(UX::length(as), 3);

  auto slice = UX::slice(1, 2, z);
  // The slice starts at index 1 but keeps the buffer of xs; the offset is seen only in head, which
  // gives the second pair.
  EXPECT_EQ(storageOf(std::get<0>(slice.components)), storageOf(xs));
  EXPECT_EQ(UX::head(slice), (ID{2, 1.5}));

  // The flags have two elements, so all six components are cut to 2, still without a copy.
  auto t = UX::zip6(xs, ds, xs, ds, xs, UX::fromList(std::vector<bool>{true, false}));
  EXPECT_EQ(UX::length(t), 2);
  auto [a, b, c, d, e, f] = UX::unzip6(t);
  EXPECT_EQ(storageOf(e), storageOf(xs));
  EXPECT_EQ(unbValues(f), (std::vector<bool>{true, false}));
  EXPECT_EQ(UX::length(std::get<2>(UX::unzip3(UX::zip3(xs, xs, UX::empty<Int>())))), 0);
}

TEST(UnboxedZips, IndexedPairsNewPositionsWithACopy) {
  auto xs = unbInts({7, 8, 9});
  auto ix = UX::indexed(xs);
  EXPECT_EQ(unbValues(ix), (std::vector<std::pair<Int, Int>>{{0, 7}, {1, 8}, {2, 9}}));
  // The elements are written to a new buffer along with the positions, unlike in a zip, so xs is
  // not kept alive by the result.
  EXPECT_NE(storageOf(std::get<1>(ix.components)), storageOf(xs));
  // Units take no storage, so a length of 2^60 is possible. Adding positions needs 8 bytes for
  // each, 2^63 in all, and that allocation is refused.
  auto units = UX::replicate(Int{1152921504606846976}, Data::Unit::unit);
  EXPECT_EQ(errorOf([&] { UX::indexed(units); }).text(),
            "Primitive.basicUnsafeNew: length too large: 1152921504606846976");
}

TEST(UnboxedOperations, TheGenericOperationsAtTheUnboxedRepresentation) {
  auto z = UX::zip(unbInts({1, 2, 3, 4}), unbDoubles({0.5, 1.5, 2.5, 3.5}));
  auto sums = UX::map([](const ID& p) { return double(p.first) + p.second; }, z);
  EXPECT_EQ(unbValues(sums), (std::vector<double>{1.5, 3.5, 5.5, 7.5}));
  auto odd = UX::filter([](const ID& p) { return p.first % 2 == 1; }, z);
  EXPECT_EQ(unbValues(odd), (std::vector<ID>{{1, 0.5}, {3, 2.5}}));
  // The third double, 9, has no partner and is dropped.
  auto swapped = UX::zipWith([](Int a, double b) { return std::pair<double, Int>{b, a}; }, unbInts({1, 2}), unbDoubles({0.5, 1.5, 9}));
  EXPECT_EQ(unbValues(swapped), (std::vector<std::pair<double, Int>>{{0.5, 1}, {1.5, 2}}));
  EXPECT_EQ(unbValues(UX::zipWith3([](Int a, Int b, Int c) { return a * b + c; }, unbInts({1, 2}), unbInts({3, 4}), unbInts({5, 6}))),
            (Longs{8, 14}));
  // The start value is part of the result, so three elements give four: 0, 0 + 1, 1 + 2, 3 + 3.
  EXPECT_EQ(unbValues(UX::scanlPrime([](Int a, Int x) { return a + x; }, Int{0}, unbInts({1, 2, 3}))), (Longs{0, 1, 3, 6}));
  // Built from the right with the start value last: 3 - 0 = 3, 2 - 3 = -1, 1 - (-1) = 2.
  EXPECT_EQ(unbValues(UX::scanr([](Int x, Int a) { return x - a; }, Int{0}, unbInts({1, 2, 3}))), (Longs{2, -1, 3, 0}));
  EXPECT_EQ(UX::foldlPrime([](double a, const ID& p) { return a + p.second; }, 0.0, z), 8.0);
  EXPECT_EQ(UX::sum(unbInts({1, 2, 3})), 6);
  // Only the second fields are compared, and the whole pair that holds the largest is returned.
  EXPECT_EQ(UX::maximumBy([](const ID& a, const ID& b) { return Data::Ord::compare(a.second, b.second); }, z), (ID{4, 3.5}));
  // This partition does not promise to keep the order, so only the lengths are compared.
  auto [kept, rest] = UX::unstablePartition([](const ID& p) { return p.first > 2; }, z);
  EXPECT_EQ(UX::length(kept), 2);
  EXPECT_EQ(UX::length(rest), 2);
  EXPECT_EQ(unbValues(UX::reverse(UX::take(2, z))), (std::vector<ID>{{2, 1.5}, {1, 0.5}}));
  EXPECT_EQ(unbValues(UX::opPlusPlus(unbInts({1}), unbInts({2, 3}))), (Longs{1, 2, 3}));
  EXPECT_EQ(unbValues(UX::cons(ID{0, 0.0}, UX::take(1, z))), (std::vector<ID>{{0, 0.0}, {1, 0.5}}));
  EXPECT_EQ(UX::toList(unbInts({4, 5})), (Data::List::List<Int>{4, 5}));
  // Each update is an index with its new value, so (1, 20) replaces the middle element.
  EXPECT_EQ(unbValues(UX::opSlashSlash(unbInts({1, 2, 3}), std::vector<std::pair<Int, Int>>{{1, 20}})), (Longs{1, 20, 3}));
  EXPECT_EQ(unbValues(UX::enumFromN(Int{5}, 3)), (Longs{5, 6, 7}));
  EXPECT_EQ(unbValues(UX::generate(3, [](Int i) { return ID{i, 0.25}; })), (std::vector<ID>{{0, 0.25}, {1, 0.25}, {2, 0.25}}));
  EXPECT_EQ(UX::findIndex([](const ID& p) { return p.second > 2; }, z), std::optional<Int>(2));
  EXPECT_EQ(unbValues(UX::findIndices([](const ID& p) { return p.first != 2; }, z)), (Longs{0, 2, 3}));
  // The function receives a mutable array to change in place, and the result is what that array
  // holds afterwards.
  EXPECT_EQ(unbValues(UX::modify([](const auto& mv) { Data::Raduda::Unboxed::Mutable::write<Control::Monad::ST::ST>(mv, 0, Int{9}); },
                                 unbInts({1, 2}))),
            (Longs{9, 2}));
}

// A result of unknown length grows from capacity 0, doubling, and keeps its
// spare capacity: five pairs sit in component arrays of eight.
TEST(UnboxedOperations, GrowingResultsDoubleFromEmpty) {
  std::vector<ID> five{{1, 0.5}, {2, 1.5}, {3, 2.5}, {4, 3.5}, {5, 4.5}};
  auto v = UX::fromList(five);
  EXPECT_EQ(unbValues(v), five);
  // Capacities go 1, 2, 4, 8 as the five pairs arrive. Both fields take 8 bytes, so each component
  // buffer has 8 * 8 bytes.
  EXPECT_EQ(std::get<0>(v.components).inner.bytes.size(), 8 * 8);
  EXPECT_EQ(std::get<1>(v.components).inner.bytes.size(), 8 * 8);
  // The state counts up from 0, and nullopt at 3 ends the array. Three pairs need only a capacity
  // of 4, as the size below shows.
  auto counted = UX::unfoldr([](Int s) { return s < 3 ? std::optional<std::pair<ID, Int>>({{s, 0.5}, s + 1}) : std::nullopt; },
                             Int{0});
  EXPECT_EQ(unbValues(counted), (std::vector<ID>{{0, 0.5}, {1, 0.5}, {2, 0.5}}));
  EXPECT_EQ(std::get<0>(counted.components).inner.bytes.size(), 4 * 8);
}

TEST(UnboxedOperations, ChecksAndEmptyArrays) {
  auto z = UX::zip(unbInts({1, 2, 3}), unbDoubles({0.5, 1.5, 2.5}));
  EXPECT_EQ(errorOf([&] { UX::opBang(z, 5); }).text(), "./Data/Raduda/Generic:257 ((!)): index out of bounds (5,3)");
  // The start is valid, but 1 + 3 = 4 goes past the length 3. The message lists the start, the
  // requested length and the actual length.
  EXPECT_EQ(errorOf([&] { UX::slice(1, 3, z); }).text(), "./Data/Raduda/Generic:408 (slice): invalid slice (1,3,3)");
  // head reads index 0 through the checked access, so an empty array gives the ordinary bounds
  // message.
  EXPECT_EQ(errorOf([] { UX::head(UX::empty<ID>()); }).text(), "./Data/Raduda/Generic:257 ((!)): index out of bounds (0,0)");
  EXPECT_EQ(errorOf([] { UX::foldl1([](Int a, Int b) { return a + b; }, UX::empty<Int>()); }).text(),
            "./Data/Raduda/Fusion/Stream/Monadic:929 (foldl1M): empty stream");
  // The optional form answers an index out of range, here a negative one, with no value instead of
  // an error.
  EXPECT_FALSE(UX::opBangQuery(z, -1).has_value());
  EXPECT_EQ(UX::length(UX::filter([](const ID&) { return false; }, z)), 0);
}

// In the direct IO monad every action runs in index order, before the array
// is built; in the optional monad a stop builds nothing.
TEST(UnboxedMonadic, ActionsRunInOrderThenTheArrayIsBuilt) {
  using IO = Control::Monad::IO::IO;
  std::vector<std::string> log;
  auto traced = UX::imapM<IO>([&](Int i, const ID& p) {
    log.push_back(std::to_string(i));
    return ID{p.first * 10, p.second};
  }, UX::zip(unbInts({1, 2, 3}), unbDoubles({0.5, 1.5, 2.5})));
  EXPECT_EQ(log, (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(unbValues(traced.force()), (std::vector<ID>{{10, 0.5}, {20, 1.5}, {30, 2.5}}));

  log.clear();
  // The action runs only for indices present in both arrays, so the 3 never reaches the log.
  auto zipped = UX::zipWithM<IO>([&](Int a, Int b) {
    log.push_back(std::to_string(a) + "+" + std::to_string(b));
    return std::pair<Int, bool>{a + b, a < b};
  }, unbInts({1, 2, 3}), unbInts({4, 5}));
  EXPECT_EQ(log, (std::vector<std::string>{"1+4", "2+5"}));
  EXPECT_EQ(unbValues(zipped.force()), (std::vector<std::pair<Int, bool>>{{5, true}, {7, true}}));

  using Data::Maybe::Maybe;
  Longs tried;
  // The empty optional for 2 ends the run: 3 is not tried, and the whole result is empty instead
  // of an array of one element.
  auto stopped = UX::mapM<Maybe>([&](Int x) {
    tried.push_back(x);
    return x == 2 ? std::optional<Int>() : std::optional<Int>(x);
  }, unbInts({1, 2, 3}));
  EXPECT_FALSE(stopped.has_value());
  EXPECT_EQ(tried, (Longs{1, 2}));
}

// --- instances ---------------------------------------------------------------

TEST(UnboxedInstances, EqualityOrderingTextAndReading) {
  using Data::Ord::Ordering;
  EXPECT_TRUE(unbInts({}) == unbInts({}));
  EXPECT_FALSE(unbInts({1, 2}) == unbInts({1, 2, 3}));
  EXPECT_TRUE(unbInts({1, 2}) != unbInts({1, 2, 3}));
  // A prefix sorts before the longer array. In the next check the first elements already differ, 2
  // against 1, so length plays no part.
  EXPECT_EQ(Data::Ord::compare(unbInts({1, 2}), unbInts({1, 2, 3})), Ordering::LT);
  EXPECT_EQ(Data::Ord::compare(unbInts({2}), unbInts({1, 5})), Ordering::GT);
  // The two arrays are equal but have separate buffers, so the address reveals which argument a
  // tie returns: the second for max, the first for min.
  auto a = unbInts({1, 2}), b = unbInts({1, 2});
  EXPECT_EQ(storageOf(Data::Ord::Ord<UX::Raduda<Int>>::max(a, b)), storageOf(b));
  EXPECT_EQ(storageOf(Data::Ord::Ord<UX::Raduda<Int>>::min(a, b)), storageOf(a));

  EXPECT_EQ(Text::Show::show(unbInts({1, 2})), "[1,2]");
  std::string at11;
  // At precedence 11 a constructor application would be put in parentheses; list notation needs
  // none.
  Text::Show::showsPrec(11, unbInts({1, 2}), at11);
  EXPECT_EQ(at11, "[1,2]");
  EXPECT_EQ(Text::Show::show(unbDoubles({})), "[]");
  EXPECT_EQ(Text::Show::show(UX::zip(unbInts({1}), unbDoubles({0.5}))), "[(1,0.5)]");
  EXPECT_EQ(Text::Show::show(std::vector<UX::Raduda<Int>>{unbInts({1, 2}), unbInts({3})}), "[[1,2],[3]]");

  // Reading returns each possible parse with the text left over. Text that does not parse gives an
  // empty list and no exception.
  auto parsed = Text::Read::readsPrec<UX::Raduda<Int>>(0, "[1,2,3]");
  ASSERT_EQ(parsed.size(), 1u);
  EXPECT_EQ(unbValues(parsed[0].first), (Longs{1, 2, 3}));
  EXPECT_EQ(parsed[0].second, "");
  EXPECT_TRUE(Text::Read::readsPrec<UX::Raduda<Int>>(0, "nope").empty());
}

TEST(UnboxedInstances, ConcatenationAndDeepEvaluation) {
  using S = Data::Semigroup::Semigroup<UX::Raduda<ID>>;
  auto one = UX::zip(unbInts({1, 2}), unbDoubles({0.5, 1.5}));
  // The empty array in the middle adds nothing, and the others follow one another in the order
  // given: two elements and then one.
  auto joined = S::sconcat(std::vector<UX::Raduda<ID>>{one, UX::empty<ID>(), UX::take(1, one)});
  EXPECT_EQ(unbValues(joined), (std::vector<ID>{{1, 0.5}, {2, 1.5}, {1, 0.5}}));
  // Even a single array is copied into a new buffer, so the result does not share storage with its
  // input.
  auto copy = S::sconcat(std::vector<UX::Raduda<ID>>{one});
  EXPECT_NE(storageOf(std::get<0>(copy.components)), storageOf(std::get<0>(one.components)));
  EXPECT_EQ(UX::length(Data::Monoid::Monoid<UX::Raduda<ID>>::mempty()), 0);
  EXPECT_EQ(unbValues(Data::Monoid::Monoid<UX::Raduda<Int>>::mconcat(std::vector<UX::Raduda<Int>>{unbInts({1}), unbInts({2})})),
            (Longs{1, 2}));
  Control::DeepSeq::rnf(one);
  // Unboxed elements are plain values with nothing left to evaluate, so the element function is
  // not called; if it were, the exception would fail the test.
  UX::liftRnf([](const ID&) { throw std::logic_error("never called"); }, one);
}

}  // namespace
