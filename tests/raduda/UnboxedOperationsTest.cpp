#include <Control/Monad/IO.hpp>
#include <Control/Monad/Trans/State/Strict.hpp>
#include <Data/Maybe.hpp>
#include <Data/Raduda/Unboxed.hpp>
#include <Data/Raduda/Unboxed/Mutable.hpp>

#include "../support/Errors.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace tarnik;

namespace {

namespace U = Data::Raduda::Unboxed;
using Int = std::int64_t;
using testsupport::errorOf;
using Ints = std::vector<Int>;
using ID = std::pair<Int, double>;

template <class T>
std::vector<T> values(const U::Raduda<T>& v) {
  std::vector<T> out;
  for (Int i = 0; i < U::length(v); ++i) out.push_back(U::unsafeIndex(v, i));
  return out;
}

U::Raduda<Int> ints(std::initializer_list<Int> xs) { return U::fromList(std::vector<Int>(xs)); }
U::Raduda<double> doubles(std::initializer_list<double> xs) { return U::fromList(std::vector<double>(xs)); }

const void* storageOf(const U::Raduda<Int>& v) { return v.inner.bytes.data(); }
const void* storageOf(const U::Raduda<double>& v) { return v.inner.bytes.data(); }

TEST(UnboxedZips, ZipAndUnzipCopyNoElement) {
  auto xs = ints({1, 2, 3, 4, 5});
  auto ds = doubles({0.5, 1.5, 2.5});
  auto z = U::zip(xs, ds);
  EXPECT_EQ(U::length(z), 3);
  EXPECT_EQ(values(z), (std::vector<ID>{{1, 0.5}, {2, 1.5}, {3, 2.5}}));
  auto [as, bs] = U::unzip(z);
  EXPECT_EQ(storageOf(as), storageOf(xs));
  EXPECT_EQ(storageOf(bs), storageOf(ds));
  EXPECT_EQ(U::length(as), 3);

  auto slice = U::slice(1, 2, z);
  EXPECT_EQ(storageOf(std::get<0>(slice.components)), storageOf(xs));
  EXPECT_EQ(U::head(slice), (ID{2, 1.5}));

  auto t = U::zip6(xs, ds, xs, ds, xs, U::fromList(std::vector<bool>{true, false}));
  EXPECT_EQ(U::length(t), 2);
  auto [a, b, c, d, e, f] = U::unzip6(t);
  EXPECT_EQ(storageOf(e), storageOf(xs));
  EXPECT_EQ(values(f), (std::vector<bool>{true, false}));
  EXPECT_EQ(U::length(std::get<2>(U::unzip3(U::zip3(xs, xs, U::empty<Int>())))), 0);
}

TEST(UnboxedZips, IndexedPairsNewPositionsWithACopy) {
  auto xs = ints({7, 8, 9});
  auto ix = U::indexed(xs);
  EXPECT_EQ(values(ix), (std::vector<std::pair<Int, Int>>{{0, 7}, {1, 8}, {2, 9}}));
  EXPECT_NE(storageOf(std::get<1>(ix.components)), storageOf(xs));
  auto units = U::replicate(Int{1152921504606846976}, Data::Unit::unit);
  EXPECT_EQ(errorOf([&] { U::indexed(units); }).text(),
            "Primitive.basicUnsafeNew: length too large: 1152921504606846976");
}

TEST(UnboxedOperations, TheGenericOperationsAtTheUnboxedRepresentation) {
  auto z = U::zip(ints({1, 2, 3, 4}), doubles({0.5, 1.5, 2.5, 3.5}));
  auto sums = U::map([](const ID& p) { return double(p.first) + p.second; }, z);
  EXPECT_EQ(values(sums), (std::vector<double>{1.5, 3.5, 5.5, 7.5}));
  auto odd = U::filter([](const ID& p) { return p.first % 2 == 1; }, z);
  EXPECT_EQ(values(odd), (std::vector<ID>{{1, 0.5}, {3, 2.5}}));
  auto swapped = U::zipWith([](Int a, double b) { return std::pair<double, Int>{b, a}; }, ints({1, 2}), doubles({0.5, 1.5, 9}));
  EXPECT_EQ(values(swapped), (std::vector<std::pair<double, Int>>{{0.5, 1}, {1.5, 2}}));
  EXPECT_EQ(values(U::zipWith3([](Int a, Int b, Int c) { return a * b + c; }, ints({1, 2}), ints({3, 4}), ints({5, 6}))),
            (Ints{8, 14}));
  EXPECT_EQ(values(U::scanlPrime([](Int a, Int x) { return a + x; }, Int{0}, ints({1, 2, 3}))), (Ints{0, 1, 3, 6}));
  EXPECT_EQ(values(U::scanr([](Int x, Int a) { return x - a; }, Int{0}, ints({1, 2, 3}))), (Ints{2, -1, 3, 0}));
  EXPECT_EQ(U::foldlPrime([](double a, const ID& p) { return a + p.second; }, 0.0, z), 8.0);
  EXPECT_EQ(U::sum(ints({1, 2, 3})), 6);
  EXPECT_EQ(U::maximumBy([](const ID& a, const ID& b) { return Data::Ord::compare(a.second, b.second); }, z), (ID{4, 3.5}));
  auto [kept, rest] = U::unstablePartition([](const ID& p) { return p.first > 2; }, z);
  EXPECT_EQ(U::length(kept), 2);
  EXPECT_EQ(U::length(rest), 2);
  EXPECT_EQ(values(U::reverse(U::take(2, z))), (std::vector<ID>{{2, 1.5}, {1, 0.5}}));
  EXPECT_EQ(values(U::opPlusPlus(ints({1}), ints({2, 3}))), (Ints{1, 2, 3}));
  EXPECT_EQ(values(U::cons(ID{0, 0.0}, U::take(1, z))), (std::vector<ID>{{0, 0.0}, {1, 0.5}}));
  EXPECT_EQ(U::toList(ints({4, 5})), (Data::List::List<Int>{4, 5}));
  EXPECT_EQ(values(U::opSlashSlash(ints({1, 2, 3}), std::vector<std::pair<Int, Int>>{{1, 20}})), (Ints{1, 20, 3}));
  EXPECT_EQ(values(U::enumFromN(Int{5}, 3)), (Ints{5, 6, 7}));
  EXPECT_EQ(values(U::generate(3, [](Int i) { return ID{i, 0.25}; })), (std::vector<ID>{{0, 0.25}, {1, 0.25}, {2, 0.25}}));
  EXPECT_EQ(U::findIndex([](const ID& p) { return p.second > 2; }, z), std::optional<Int>(2));
  EXPECT_EQ(values(U::findIndices([](const ID& p) { return p.first != 2; }, z)), (Ints{0, 2, 3}));
  EXPECT_EQ(values(U::modify([](const auto& mv) { Data::Raduda::Unboxed::Mutable::write<Control::Monad::ST::ST>(mv, 0, Int{9}); },
                             ints({1, 2}))),
            (Ints{9, 2}));
}

// A result of unknown length grows from capacity 0, doubling, and keeps its
// spare capacity: five pairs sit in component arrays of eight.
TEST(UnboxedOperations, GrowingResultsDoubleFromEmpty) {
  std::vector<ID> five{{1, 0.5}, {2, 1.5}, {3, 2.5}, {4, 3.5}, {5, 4.5}};
  auto v = U::fromList(five);
  EXPECT_EQ(values(v), five);
  EXPECT_EQ(std::get<0>(v.components).inner.bytes.size(), 8 * 8);
  EXPECT_EQ(std::get<1>(v.components).inner.bytes.size(), 8 * 8);
  auto counted = U::unfoldr([](Int s) { return s < 3 ? std::optional<std::pair<ID, Int>>({{s, 0.5}, s + 1}) : std::nullopt; },
                            Int{0});
  EXPECT_EQ(values(counted), (std::vector<ID>{{0, 0.5}, {1, 0.5}, {2, 0.5}}));
  EXPECT_EQ(std::get<0>(counted.components).inner.bytes.size(), 4 * 8);
}

TEST(UnboxedOperations, ChecksAndEmptyArrays) {
  auto z = U::zip(ints({1, 2, 3}), doubles({0.5, 1.5, 2.5}));
  EXPECT_EQ(errorOf([&] { U::opBang(z, 5); }).text(), "./Data/Raduda/Generic:257 ((!)): index out of bounds (5,3)");
  EXPECT_EQ(errorOf([&] { U::slice(1, 3, z); }).text(), "./Data/Raduda/Generic:408 (slice): invalid slice (1,3,3)");
  EXPECT_EQ(errorOf([] { U::head(U::empty<ID>()); }).text(), "./Data/Raduda/Generic:257 ((!)): index out of bounds (0,0)");
  EXPECT_EQ(errorOf([] { U::foldl1([](Int a, Int b) { return a + b; }, U::empty<Int>()); }).text(),
            "./Data/Raduda/Fusion/Stream/Monadic:929 (foldl1M): empty stream");
  EXPECT_FALSE(U::opBangQuery(z, -1).has_value());
  EXPECT_EQ(U::length(U::filter([](const ID&) { return false; }, z)), 0);
}

// In the direct IO monad every action runs in index order, before the array
// is built; in the optional monad a stop builds nothing.
TEST(UnboxedMonadic, ActionsRunInOrderThenTheArrayIsBuilt) {
  using IO = Control::Monad::IO::IO;
  std::vector<std::string> log;
  auto traced = U::imapM<IO>([&](Int i, const ID& p) {
    log.push_back(std::to_string(i));
    return ID{p.first * 10, p.second};
  }, U::zip(ints({1, 2, 3}), doubles({0.5, 1.5, 2.5})));
  EXPECT_EQ(log, (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(values(traced.force()), (std::vector<ID>{{10, 0.5}, {20, 1.5}, {30, 2.5}}));

  log.clear();
  auto zipped = U::zipWithM<IO>([&](Int a, Int b) {
    log.push_back(std::to_string(a) + "+" + std::to_string(b));
    return std::pair<Int, bool>{a + b, a < b};
  }, ints({1, 2, 3}), ints({4, 5}));
  EXPECT_EQ(log, (std::vector<std::string>{"1+4", "2+5"}));
  EXPECT_EQ(values(zipped.force()), (std::vector<std::pair<Int, bool>>{{5, true}, {7, true}}));

  using Data::Maybe::Maybe;
  Ints tried;
  auto stopped = U::mapM<Maybe>([&](Int x) {
    tried.push_back(x);
    return x == 2 ? std::optional<Int>() : std::optional<Int>(x);
  }, ints({1, 2, 3}));
  EXPECT_FALSE(stopped.has_value());
  EXPECT_EQ(tried, (Ints{1, 2}));
}

TEST(UnboxedMonadic, AMillionActionsInEachMonad) {
  constexpr Int n = 1'000'000;
  Int ran = 0;
  auto io = U::generateM<Control::Monad::IO::IO, std::pair<Int, bool>>(n, [&](Int i) {
    ++ran;
    return std::pair<Int, bool>{i, i % 2 == 0};
  });
  EXPECT_EQ(U::length(io.force()), n);
  EXPECT_EQ(ran, n);

  auto ident = U::replicateM<Control::Monad::Identity, Int>(n, [] { return Int{1}; });
  EXPECT_EQ(U::sum(ident.force()), n);

  namespace St = Control::Monad::Trans::State::Strict;
  auto counted = U::generateM<St::State<Int>, Int>(n, [](Int i) {
    return St::state<Int, Control::Monad::Identity>([i](Int s) { return std::pair<Int, Int>(i, s + 1); });
  });
  auto [array, effects] = St::runState(counted, Int{0});
  EXPECT_EQ(U::length(array.force()), n);
  EXPECT_EQ(effects, n);
}

// --- instances ---------------------------------------------------------------

TEST(UnboxedInstances, EqualityOrderingTextAndReading) {
  using Data::Ord::Ordering;
  EXPECT_TRUE(ints({}) == ints({}));
  EXPECT_FALSE(ints({1, 2}) == ints({1, 2, 3}));
  EXPECT_TRUE(ints({1, 2}) != ints({1, 2, 3}));
  EXPECT_EQ(Data::Ord::compare(ints({1, 2}), ints({1, 2, 3})), Ordering::LT);
  EXPECT_EQ(Data::Ord::compare(ints({2}), ints({1, 5})), Ordering::GT);
  auto a = ints({1, 2}), b = ints({1, 2});
  EXPECT_EQ(storageOf(Data::Ord::Ord<U::Raduda<Int>>::max(a, b)), storageOf(b));
  EXPECT_EQ(storageOf(Data::Ord::Ord<U::Raduda<Int>>::min(a, b)), storageOf(a));

  EXPECT_EQ(Text::Show::show(ints({1, 2})), "[1,2]");
  std::string at11;
  Text::Show::showsPrec(11, ints({1, 2}), at11);
  EXPECT_EQ(at11, "[1,2]");
  EXPECT_EQ(Text::Show::show(doubles({})), "[]");
  EXPECT_EQ(Text::Show::show(U::zip(ints({1}), doubles({0.5}))), "[(1,0.5)]");
  EXPECT_EQ(Text::Show::show(std::vector<U::Raduda<Int>>{ints({1, 2}), ints({3})}), "[[1,2],[3]]");

  auto parsed = Text::Read::readsPrec<U::Raduda<Int>>(0, "[1,2,3]");
  ASSERT_EQ(parsed.size(), 1u);
  EXPECT_EQ(values(parsed[0].first), (Ints{1, 2, 3}));
  EXPECT_EQ(parsed[0].second, "");
  EXPECT_TRUE(Text::Read::readsPrec<U::Raduda<Int>>(0, "nope").empty());
}

TEST(UnboxedInstances, ConcatenationAndDeepEvaluation) {
  using S = Data::Semigroup::Semigroup<U::Raduda<ID>>;
  auto one = U::zip(ints({1, 2}), doubles({0.5, 1.5}));
  auto joined = S::sconcat(std::vector<U::Raduda<ID>>{one, U::empty<ID>(), U::take(1, one)});
  EXPECT_EQ(values(joined), (std::vector<ID>{{1, 0.5}, {2, 1.5}, {1, 0.5}}));
  auto copy = S::sconcat(std::vector<U::Raduda<ID>>{one});
  EXPECT_NE(storageOf(std::get<0>(copy.components)), storageOf(std::get<0>(one.components)));
  EXPECT_EQ(U::length(Data::Monoid::Monoid<U::Raduda<ID>>::mempty()), 0);
  EXPECT_EQ(values(Data::Monoid::Monoid<U::Raduda<Int>>::mconcat(std::vector<U::Raduda<Int>>{ints({1}), ints({2})})),
            (Ints{1, 2}));
  Control::DeepSeq::rnf(one);
  U::liftRnf([](const ID&) { throw std::logic_error("never called"); }, one);
}

}  // namespace
