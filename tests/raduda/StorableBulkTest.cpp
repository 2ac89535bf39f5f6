#include <Control/Monad/IO.hpp>
#include <Data/Maybe.hpp>
#include <Data/Raduda/Storable.hpp>

#include "../support/Errors.hpp"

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

// A "monoid" that records how it was combined.
struct Shape {
  std::string text;
  bool operator==(const Shape&) const = default;
};

}  // namespace

template <>
struct tarnik::Data::Semigroup::Semigroup<Shape> : tarnik::Data::Semigroup::SemigroupDefaults<Shape> {
  static Shape opLessGreater(const Shape& a, const Shape& b) { return {"(" + a.text + " " + b.text + ")"}; }
};
template <>
struct tarnik::Data::Monoid::Monoid<Shape> : tarnik::Data::Monoid::MonoidDefaults<Shape> {
  static Shape mempty() { return {"e"}; }
};

namespace {

namespace S = Data::Raduda::Storable;
namespace U = Data::Raduda::Fusion::Util;
using IO = Control::Monad::IO::IO;
using Data::Maybe::Maybe;
using Int = std::int64_t;
using Ints = std::vector<Int>;
using Doubles = std::vector<double>;
using testsupport::errorOf;

std::string errText(const std::function<void()>& f) { return errorOf(f).text(); }

template <class T>
std::vector<T> values(const S::Raduda<T>& v) {
  return Data::List::toVector(S::toList(v));
}

S::Raduda<Int> ints(Ints xs) { return S::fromList(xs); }
S::Raduda<double> doubles(Doubles xs) { return S::fromList(xs); }

const std::string Stream = "./Data/Raduda/Fusion/Stream/Monadic:";

TEST(StorableMaps, ResultsTakeTheFunctionsElementType) {
  EXPECT_EQ(values(S::map([](Int x) { return 0.5 * double(x); }, ints({1, 2}))), (Doubles{0.5, 1.0}));
  EXPECT_EQ(values(S::imap([](Int i, double x) { return Int(x) * 10 + i; }, doubles({1, 2, 3}))), (Ints{10, 21, 32}));
  EXPECT_EQ(values(S::map([](Int x) { return x > 1; }, ints({1, 2}))), (std::vector<bool>{false, true}));
  EXPECT_EQ(S::length(S::map([](Int x) { return x; }, S::empty<Int>())), 0);
  EXPECT_EQ(values(S::concatMap([](Int x) { return S::replicate(x, x); }, ints({1, 0, 2}))), (Ints{1, 2, 2}));
}

TEST(StorableMaps, MonadicFormsRunTheActionsInIndexOrder) {
  Ints order;
  auto v = S::imapM<IO>(
      [&](Int i, Int x) {
        order.push_back(i);
        return x * 2;
      },
      ints({5, 6, 7}));
  EXPECT_EQ(order, (Ints{0, 1, 2}));
  EXPECT_EQ(values(U::force(v)), (Ints{10, 12, 14}));
  auto stopped = S::mapM<Maybe>([](Int x) { return x < 2 ? std::optional(x) : std::nullopt; }, ints({1, 2, 1}));
  EXPECT_FALSE(stopped.has_value());
  order.clear();
  S::forM_<IO>(ints({3, 4}), [&](Int x) {
    order.push_back(x);
    return Data::Unit::unit;
  });
  EXPECT_EQ(order, (Ints{3, 4}));
  // A million actions, collected without deep recursion in a monad that is
  // not direct.
  auto big = S::generate(1'000'000, [](Int i) { return i; });
  auto all = S::mapM<Maybe>([](Int x) { return std::optional(x + 1); }, big);
  ASSERT_TRUE(all.has_value());
  EXPECT_EQ(S::unsafeLast(U::force(*all)), 1'000'000);
  Int seen = 0;
  S::zipWithM_<IO>([&](Int a, Int b) {
    seen += a - b;
    return Data::Unit::unit;
  }, big, big);
  EXPECT_EQ(seen, 0);
}

TEST(StorableZips, ShortestInputDecidesTheLength) {
  auto a = ints({1, 2, 3, 4});
  auto b = doubles({10, 20, 30});
  EXPECT_EQ(values(S::zipWith([](Int x, double y) { return double(x) + y; }, a, b)), (Doubles{11, 22, 33}));
  auto add3 = [](Int x, Int y, Int z) { return x + y + z; };
  EXPECT_EQ(values(S::zipWith3(add3, a, a, ints({1, 1}))), (Ints{3, 5}));
  auto add6 = [](Int p, Int q, Int r, Int s, Int t, Int u) { return p + q + r + s + t + u; };
  EXPECT_EQ(values(S::zipWith6(add6, a, a, a, a, a, ints({0, 0, 0}))), (Ints{5, 10, 15}));
  EXPECT_EQ(values(S::izipWith3([](Int i, Int x, Int y, Int z) { return i * 100 + x + y + z; }, a, a, a)),
            (Ints{3, 106, 209, 312}));
  EXPECT_EQ(S::length(S::zipWith4([](Int, Int, Int, Int) { return 0; }, a, a, a, S::empty<Int>())), 0);
  Ints order;
  auto zipped = S::izipWithM<IO>(
      [&](Int i, Int x, double y) {
        order.push_back(i);
        return double(x) * y;
      },
      a, b);
  EXPECT_EQ(order, (Ints{0, 1, 2}));
  EXPECT_EQ(values(U::force(zipped)), (Doubles{10, 40, 90}));
}

TEST(StorableZips, SameArrayMeansSameAddressAndLength) {
  auto v = ints({1, 2, 3});
  auto nan = doubles({std::nan("")});
  struct Case {
    S::Raduda<Int> a, b;
    bool same;
  };
  for (const Case& c : {Case{v, v, true}, Case{v, ints({1, 2, 3}), false}, Case{v, S::slice(0, 3, v), true},
                        Case{v, S::slice(0, 2, v), false}, Case{S::slice(1, 1, v), S::slice(2, 1, v), false},
                        Case{S::slice(1, 0, v), S::slice(1, 0, v), true},
                        Case{S::slice(1, 0, v), S::slice(2, 0, v), false},
                        Case{v, S::unsafeFromForeignPtr0(Foreign::ForeignPtr::newForeignPtr_(v.ptr.address()), 3),
                             true}})
    EXPECT_EQ(S::isSameRaduda(c.a, c.b), c.same);
  EXPECT_TRUE(S::isSameRaduda(nan, nan));
}

TEST(StorableFilters, KeepOrderAndMayLeaveRoom) {
  auto v = ints({1, 2, 2, 3, 4, 4, 4, 5});
  auto even = [](Int x) { return x % 2 == 0; };
  EXPECT_EQ(values(S::filter(even, v)), (Ints{2, 2, 4, 4, 4}));
  EXPECT_EQ(values(S::ifilter([](Int i, Int) { return i % 3 == 0; }, v)), (Ints{1, 3, 4}));
  EXPECT_EQ(values(S::uniq(v)), (Ints{1, 2, 3, 4, 5}));
  EXPECT_EQ(values(S::mapMaybe([](Int x) { return x > 3 ? std::optional(0.5 * double(x)) : std::nullopt; }, v)),
            (Doubles{2, 2, 2, 2.5}));
  EXPECT_EQ(values(S::imapMaybe([](Int i, Int x) { return i < 2 ? std::optional(x) : std::nullopt; }, v)),
            (Ints{1, 2}));
  Ints order;
  auto kept = S::filterM<IO>(
      [&](Int x) {
        order.push_back(x);
        return x > 3;
      },
      ints({5, 1, 4}));
  EXPECT_EQ(order, (Ints{5, 1, 4}));
  EXPECT_EQ(values(U::force(kept)), (Ints{5, 4}));
  auto halves = S::mapMaybeM<Maybe>(
      [](Int x) { return std::optional<std::optional<Int>>(x % 2 ? std::optional(x) : std::nullopt); }, v);
  ASSERT_TRUE(halves.has_value());
  EXPECT_EQ(values(U::force(*halves)), (Ints{1, 3, 5}));
  EXPECT_EQ(S::length(S::filter(even, S::empty<Int>())), 0);
}

TEST(StorablePrefixes, SplitsShareTheBlockPartitionsCopy) {
  auto v = ints({1, 2, 3, 4, 1});
  auto small = [](Int x) { return x < 3; };
  EXPECT_EQ(values(S::takeWhile(small, v)), (Ints{1, 2}));
  EXPECT_EQ(values(S::dropWhile(small, v)), (Ints{3, 4, 1}));
  EXPECT_EQ(S::length(S::dropWhile([](Int) { return true; }, v)), 0);
  auto [front, back] = S::span(small, v);
  EXPECT_EQ(values(front), (Ints{1, 2}));
  EXPECT_EQ(back.ptr.address(), v.ptr.address() + 2);
  auto [before, after] = S::break_([](Int x) { return x == 4; }, v);
  EXPECT_EQ(values(before), (Ints{1, 2, 3}));
  EXPECT_EQ(values(after), (Ints{4, 1}));
  auto [yes, no] = S::partition(small, v);
  EXPECT_EQ(values(yes), (Ints{1, 2, 1}));
  EXPECT_EQ(values(no), (Ints{3, 4}));
  auto [uy, un] = S::unstablePartition(small, ints({1, 5, 2, 6, 7}));
  EXPECT_EQ(values(uy), (Ints{1, 2}));
  EXPECT_EQ(values(un), (Ints{7, 6, 5})) << "the failing elements come in reverse";
  auto [ls, rs] = S::partitionWith(
      [](Int x) -> Data::Either::Either<double, Int> {
        if (x < 3) return Data::Either::Left<double>{double(x)};
        return Data::Either::Right<Int>{x};
      },
      v);
  EXPECT_EQ(values(ls), (Doubles{1, 2, 1}));
  EXPECT_EQ(values(rs), (Ints{3, 4}));
}

TEST(StorableSearches, FirstMatchAndAllMatches) {
  auto v = ints({4, 7, 4, 9});
  EXPECT_TRUE(S::elem(Int{7}, v));
  EXPECT_TRUE(S::notElem(Int{5}, v));
  EXPECT_EQ(S::find([](Int x) { return x > 5; }, v), std::optional<Int>(7));
  EXPECT_EQ(S::findIndex([](Int x) { return x > 7; }, v), std::optional<Int>(3));
  EXPECT_EQ(S::elemIndex(Int{4}, v), std::optional<Int>(0));
  EXPECT_EQ(values(S::elemIndices(Int{4}, v)), (Ints{0, 2}));
  EXPECT_EQ(values(S::findIndices([](double x) { return x < 0; }, doubles({-1, 1, -2}))), (Ints{0, 2}));
  EXPECT_FALSE(S::find([](Int) { return true; }, S::empty<Int>()).has_value());
}

TEST(StorableFolds, ResultsAndEmptyInputFailures) {
  auto v = ints({1, 2, 3, 4});
  auto digits = [](Int a, Int x) { return a * 10 + x; };
  EXPECT_EQ(U::force(S::foldl(digits, Int{0}, v)), 1234);
  EXPECT_EQ(S::foldlPrime(digits, Int{0}, v), 1234);
  EXPECT_EQ(U::force(S::foldr([](Int x, Int a) { return a * 10 + x; }, Int{0}, v)), 4321);
  EXPECT_EQ(U::force(S::foldl1(digits, v)), 1234);
  EXPECT_EQ(S::ifoldlPrime([](Int a, Int i, Int x) { return a + i * x; }, Int{0}, v), 20);
  EXPECT_EQ(S::sum(doubles({0.5, 0.25})), 0.75);
  EXPECT_EQ(S::product(v), 24);
  EXPECT_EQ(S::sum(S::empty<Int>()), 0);
  EXPECT_EQ(S::product(S::empty<Int>()), 1);
  EXPECT_TRUE(S::all([](Int x) { return x > 0; }, v));
  EXPECT_FALSE(S::any([](Int x) { return x > 4; }, v));
  EXPECT_EQ(S::maximum(doubles({1, 3, 2})), 3);
  EXPECT_EQ(S::minIndex(ints({3, 1, 1})), 1) << "the first of equal extremes";
  auto byLast = [](Int a, Int b) { return Data::Ord::compare(a % 10, b % 10); };
  EXPECT_EQ(S::maximumBy(byLast, ints({13, 23, 5})), 5);
  EXPECT_EQ(S::maxIndexBy(byLast, ints({13, 23, 3})), 0);

  auto empty = S::empty<Int>();
  struct Case {
    std::function<void()> run;
    std::string where;
  };
  for (const Case& c : {Case{[&] { (void)S::foldl1(digits, empty); }, "929 (foldl1M)"},
                        Case{[&] { (void)S::foldl1Prime(digits, empty); }, "977 (foldl1M')"},
                        Case{[&] { (void)S::foldr1(digits, empty); }, "1018 (foldr1M)"},
                        Case{[&] { (void)S::foldr1Prime(digits, empty); }, "977 (foldl1M')"},
                        Case{[&] { (void)S::maximum(empty); }, "977 (foldl1M')"},
                        Case{[&] { (void)S::minimumBy(byLast, empty); }, "977 (foldl1M')"},
                        Case{[&] { (void)S::scanl1(digits, empty); }, "1298 (scanl1M)"},
                        Case{[&] { (void)S::scanl1Prime(digits, empty); }, "1326 (scanl1M)"},
                        Case{[&] { (void)S::scanr1(digits, empty); }, "1298 (scanl1M)"},
                        Case{[&] { (void)S::scanr1Prime(digits, empty); }, "1326 (scanl1M)"}})
    EXPECT_EQ(errText(c.run), Stream + c.where + ": empty stream");
}

TEST(StorableFolds, FoldMapNestsFromTheRightAndItsPrimeFromTheLeft) {
  auto f = [](Int x) { return Shape{std::to_string(x)}; };
  EXPECT_EQ(S::foldMap(f, ints({1})).text, "(1 e)");
  EXPECT_EQ(S::foldMap(f, ints({1, 2})).text, "(1 (2 e))");
  EXPECT_EQ(S::foldMapPrime(f, ints({1, 2})).text, "((e 1) 2)");
  EXPECT_EQ(S::foldMap(f, S::empty<Int>()).text, "e");
}

TEST(StorableFolds, MonadicFoldsStopWhereTheMonadDoes) {
  auto v = ints({1, 2, 3});
  Ints order;
  Int total = S::foldM<IO>(
      [&](Int a, Int x) {
        order.push_back(x);
        return a + x;
      },
      Int{0}, v);
  EXPECT_EQ(total, 6);
  EXPECT_EQ(order, (Ints{1, 2, 3}));
  auto upTo2 = [](Int a, Int x) { return x <= 2 ? std::optional(a + x) : std::nullopt; };
  EXPECT_FALSE(S::foldMPrime<Maybe>(upTo2, Int{0}, v).has_value());
  EXPECT_EQ(S::ifoldM<Maybe>([](Int a, Int i, Int x) { return std::optional(a + i * x); }, Int{0}, v),
            std::optional<Int>(8));
  EXPECT_EQ(S::fold1M<Maybe>(upTo2, ints({1, 1})), std::optional<Int>(2));
  EXPECT_EQ(errText([] { (void)S::fold1M<IO>([](Int a, Int) { return a; }, S::empty<Int>()); }),
            Stream + "929 (foldl1M): empty stream");
  auto big = S::generate(1'000'000, [](Int) { return Int{1}; });
  EXPECT_EQ(S::foldMPrime<Maybe>([](Int a, Int x) { return std::optional(a + x); }, Int{0}, big),
            std::optional<Int>(1'000'000));
}

TEST(StorableScans, LeftAndRightForms) {
  auto v = ints({1, 2, 3});
  auto plus = [](Int a, Int x) { return a + x; };
  EXPECT_EQ(values(S::prescanl(plus, Int{10}, v)), (Ints{10, 11, 13}));
  EXPECT_EQ(values(S::postscanlPrime(plus, Int{10}, v)), (Ints{11, 13, 16}));
  EXPECT_EQ(values(S::scanl(plus, Int{10}, v)), (Ints{10, 11, 13, 16}));
  EXPECT_EQ(values(S::scanlPrime([](double a, Int x) { return a / 2 + double(x); }, 0.0, v)),
            (Doubles{0, 1, 2.5, 4.25}));
  EXPECT_EQ(values(S::iscanl([](Int i, Int a, Int x) { return a + i * x; }, Int{0}, v)), (Ints{0, 0, 2, 8}));
  EXPECT_EQ(values(S::scanl1(plus, v)), (Ints{1, 3, 6}));
  EXPECT_EQ(values(S::scanl(plus, Int{7}, S::empty<Int>())), (Ints{7}));
  auto rplus = [](Int x, Int a) { return a * 10 + x; };
  EXPECT_EQ(values(S::scanr(rplus, Int{0}, v)), (Ints{321, 32, 3, 0}));
  EXPECT_EQ(values(S::prescanr(rplus, Int{0}, v)), (Ints{32, 3, 0}));
  EXPECT_EQ(values(S::postscanrPrime(rplus, Int{0}, v)), (Ints{321, 32, 3}));
  EXPECT_EQ(values(S::scanr1(rplus, v)), (Ints{321, 32, 3}));
  EXPECT_EQ(values(S::iscanr([](Int i, Int x, Int a) { return a + i * x; }, Int{0}, v)), (Ints{8, 8, 6, 0}));
}

TEST(StorableComparison, PairwiseWithTheCallersRelation) {
  auto sameParity = [](Int a, double b) { return a % 2 == Int(b) % 2; };
  EXPECT_TRUE(S::eqBy(sameParity, ints({1, 2}), doubles({3, 4})));
  EXPECT_FALSE(S::eqBy(sameParity, ints({1, 2}), doubles({3})));
  auto byValue = [](Int a, Int b) { return Data::Ord::compare(a, b); };
  EXPECT_EQ(S::cmpBy(byValue, ints({1, 2}), ints({1, 2, 0})), Data::Ord::LT);
  EXPECT_EQ(S::cmpBy(byValue, ints({2}), ints({1, 5})), Data::Ord::GT);
  EXPECT_EQ(S::cmpBy(byValue, S::empty<Int>(), S::empty<Int>()), Data::Ord::EQ);
}

TEST(StorableLists, FromListNTakesOnlyThePrefixItNeeds) {
  const Ints xs{4, 5, 6};
  const std::list<Int> walked(xs.begin(), xs.end());
  struct Case {
    Int n;
    Ints taken;
  };
  for (const Case& c : {Case{-1, {}}, Case{0, {}}, Case{2, {4, 5}}, Case{3, {4, 5, 6}}, Case{7, {4, 5, 6}}}) {
    EXPECT_EQ(values(S::fromListN(c.n, xs)), c.taken) << c.n;
    EXPECT_EQ(values(S::fromListN(c.n, walked)), c.taken) << c.n;
  }
  auto failing = Data::List::lazyList<Int>([]() -> Data::List::List<Int>::Node { throw std::runtime_error("cell"); });
  auto cells = Data::List::consList<Int>(Int{1}, Data::List::consList<Int>(Int{2}, failing));
  EXPECT_EQ(values(S::fromListN(2, cells)), (Ints{1, 2}));
  EXPECT_EQ(values(S::fromListN(3, Data::List::repeat(Int{7}))), (Ints{7, 7, 7}));
  EXPECT_EQ(values(S::fromList(Data::List::List<double>{1.5, 2.5})), (Doubles{1.5, 2.5}));
  EXPECT_EQ(Data::List::length(S::toList(S::generate(1'000'000, [](Int i) { return i; }))), 1'000'000);
}

}  // namespace
