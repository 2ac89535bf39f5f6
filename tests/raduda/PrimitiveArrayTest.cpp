#include <Control/Monad/IO.hpp>
#include <Control/Monad/ST.hpp>
#include <Data/Maybe.hpp>
#include <Data/Raduda/Primitive.hpp>
#include <Data/Raduda/Primitive/Mutable.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

#include "../support/Errors.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <stdexcept>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace tarnik;

namespace {

namespace P = Data::Raduda::Primitive;
namespace PM = Data::Raduda::Primitive::Mutable;
using ST = Control::Monad::ST::ST;
using Int = std::int64_t;
using Ints = std::vector<Int>;
using Data::Primitive::ByteArray::sameByteArray;
using Data::Primitive::ByteArray::sizeofByteArray;
using testsupport::errorOf;

template <class T>
std::vector<T> values(const P::Raduda<T>& v) {
  std::vector<T> out;
  for (const T& x : Data::List::toVector(P::toList(v))) out.push_back(x);
  return out;
}

P::Raduda<Int> ints(Ints xs) { return P::fromList(xs); }

// Elements the buffer has room for.
template <class T>
Int capacity(const P::Raduda<T>& v) {
  return sizeofByteArray(v.bytes) / Int(sizeof(T));
}

TEST(PrimitiveConstruction, CountsAndFunctions) {
  EXPECT_TRUE(values(P::replicate(-3, 2.5)).empty());
  EXPECT_EQ(values(P::replicate(3, 2.5)), (std::vector<double>{2.5, 2.5, 2.5}));
  Ints calls;
  auto g = P::generate(3, [&](Int i) {
    calls.push_back(i);
    return i * 10;
  });
  EXPECT_EQ(values(g), (Ints{0, 10, 20}));
  EXPECT_EQ(calls, (Ints{0, 1, 2}));
  P::generate(0, [&](Int i) {
    calls.push_back(i);
    return i;
  });
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(values(P::iterateN(4, [](Int x) { return 2 * x; }, Int{1})), (Ints{1, 2, 4, 8}));
  EXPECT_EQ(values(P::enumFromN(Int{5}, 3)), (Ints{5, 6, 7}));
  EXPECT_EQ(values(P::enumFromStepN(0.5, 0.25, 3)), (std::vector<double>{0.5, 0.75, 1.0}));
  EXPECT_TRUE(values(P::enumFromTo(Int{1}, Int{0})).empty());
  EXPECT_EQ(values(P::enumFromThenTo(Int{1}, Int{3}, Int{8})), (Ints{1, 3, 5, 7}));
  EXPECT_EQ(values(P::singleton(U'x')), (std::vector<char32_t>{U'x'}));
  EXPECT_EQ(P::empty<double>().length, 0);
}

// Elements are stored evaluated, so f runs during the call, in fill order,
// on views of what is already written, and nothing stays deferred.
TEST(PrimitiveConstruction, ConstructionRunsTheFunctionAtOnceOnWhatIsWritten) {
  struct Case {
    bool fromBack;
    Ints values;
  };
  for (Case c : {Case{false, Ints{1, 2, 4, 8}}, Case{true, Ints{8, 4, 2, 1}}}) {
    std::vector<Ints> seen;
    auto f = [&](const P::Raduda<Int>& part) {
      seen.push_back(values(part));
      Int s = 1;
      for (Int x : seen.back()) s += x;
      return s;
    };
    auto v = c.fromBack ? P::constructrN<Int>(4, f) : P::constructN<Int>(4, f);
    const std::vector<Ints> views = c.fromBack ? std::vector<Ints>{{}, {1}, {2, 1}, {4, 2, 1}}
                                               : std::vector<Ints>{{}, {1}, {1, 2}, {1, 2, 4}};
    EXPECT_EQ(seen, views) << (c.fromBack ? "constructrN" : "constructN");
    EXPECT_EQ(values(v), c.values);
  }
  // Each step reads one element: a long array costs one pass.
  auto counting = P::constructN<Int>(1000000, [](const P::Raduda<Int>& part) {
    return part.length == 0 ? Int{0} : Data::Raduda::Generic::last(part) + 1;
  });
  EXPECT_EQ(Data::Raduda::Generic::last(counting), 999999);
  EXPECT_EQ(errorOf([] { P::constructN<Int>(-1, [](const P::Raduda<Int>&) { return Int{0}; }); }).text(),
            "./Data/Raduda/Generic/Mutable:466 (new): negative length -1");
}

TEST(PrimitiveConstruction, UnfoldsGrowByDoublingWithoutTrimming) {
  int applications = 0;
  auto v = P::unfoldr(
      [&](Int s) {
        ++applications;
        return s < 5 ? std::optional(std::pair(s, s + 1)) : std::nullopt;
      },
      Int{0});
  EXPECT_EQ(values(v), (Ints{0, 1, 2, 3, 4}));
  EXPECT_EQ(applications, 6);
  EXPECT_EQ(capacity(v), 8);
  EXPECT_EQ(capacity(ints({1, 2, 3, 4, 5})), 8) << "the list fill doubles from 1";
  applications = 0;
  auto bounded = P::unfoldrN(
      3,
      [&](Int s) {
        ++applications;
        return std::optional(std::pair(s, s + 1));
      },
      Int{0});
  EXPECT_EQ(values(bounded), (Ints{0, 1, 2}));
  EXPECT_EQ(applications, 3);
  EXPECT_TRUE(values(P::unfoldrN(-1, [&](Int s) { return std::optional(std::pair(s, s)); }, Int{0})).empty());
  EXPECT_EQ(values(P::unfoldrExactN(3, [](Int s) { return std::pair(s * s, s + 1); }, Int{1})), (Ints{1, 4, 9}));
}

TEST(PrimitiveConstruction, ConcatenationAlwaysCopies) {
  EXPECT_EQ(P::concat(std::vector<P::Raduda<Int>>{}).length, 0);
  auto one = ints({1, 2});
  auto copy = P::concat(std::vector{one});
  EXPECT_EQ(values(copy), (Ints{1, 2}));
  EXPECT_FALSE(sameByteArray(copy.bytes, one.bytes));
  EXPECT_EQ(values(P::concat(std::vector{ints({1, 2}), ints({}), ints({3, 4, 5})})), (Ints{1, 2, 3, 4, 5}));
  auto both = P::opPlusPlus(ints({}), one);
  EXPECT_EQ(values(both), (Ints{1, 2}));
  EXPECT_FALSE(sameByteArray(both.bytes, one.bytes));
  auto s = Data::Semigroup::Semigroup<P::Raduda<Int>>::sconcat(std::vector{one});
  EXPECT_EQ(s.offset, 0);
  EXPECT_FALSE(sameByteArray(s.bytes, one.bytes));
  EXPECT_EQ(values(Data::Monoid::mconcat(std::vector{one, ints({3})})), (Ints{1, 2, 3}));
}

TEST(PrimitiveConstruction, CreateFreezesTheCallersArrayInPlace) {
  auto v = P::create([] {
    auto mv = PM::generate<ST, Int>(5, [](Int i) { return i; });
    return PM::slice(1, 3, mv);
  });
  EXPECT_EQ(v.offset, 1);
  EXPECT_EQ(v.length, 3);
  EXPECT_EQ(values(v), (Ints{1, 2, 3}));
  auto vs = P::createT([] { return std::vector{PM::replicate<ST, Int>(2, 7), PM::new_<ST, Int>(1)}; });
  ASSERT_EQ(vs.size(), 2u);
  EXPECT_EQ(values(vs[0]), (Ints{7, 7}));
  EXPECT_EQ(values(vs[1]), (Ints{0}));
}

TEST(PrimitiveConstruction, MonadicProducersRunEveryActionFirst) {
  Ints order;
  auto v = P::generateM<Control::Monad::IO::IO, Int>(3, [&](Int i) {
    order.push_back(i);
    return i + 100;
  });
  EXPECT_EQ(order, (Ints{0, 1, 2}));
  EXPECT_EQ(values(Data::Raduda::Fusion::Util::force(v)), (Ints{100, 101, 102}));
  using Data::Maybe::Maybe;
  auto none = P::replicateM<Maybe, Int>(3, [] { return std::optional<Int>(); });
  EXPECT_FALSE(none.has_value());
  auto big = P::generateM<Control::Monad::IO::IO, Int>(1'000'000, [](Int i) { return i; });
  EXPECT_EQ(P::sum(Data::Raduda::Fusion::Util::force(big)), Int{499999500000});
}

TEST(PrimitiveInstances, EqualityAndOrderingAreLexicographic) {
  struct Case {
    Ints a, b;
    Data::Ord::Ordering order;
  };
  for (const Case& c : {Case{{}, {}, Data::Ord::EQ}, Case{{}, {1}, Data::Ord::LT}, Case{{1, 2}, {1, 2, 0}, Data::Ord::LT},
                        Case{{2}, {1, 9}, Data::Ord::GT}, Case{{1, 2}, {1, 2}, Data::Ord::EQ}}) {
    EXPECT_EQ(Data::Ord::compare(ints(c.a), ints(c.b)), c.order);
    EXPECT_EQ(Data::Eq::opEqualEqual(ints(c.a), ints(c.b)), c.order == Data::Ord::EQ);
    EXPECT_EQ(Data::Eq::opSlashEqual(ints(c.a), ints(c.b)), c.order != Data::Ord::EQ);
  }
  auto x = ints({1, 2});
  auto y = ints({1, 2});
  EXPECT_TRUE(sameByteArray(Data::Ord::max(x, y).bytes, y.bytes)) << "max keeps the second of equals";
  EXPECT_TRUE(sameByteArray(Data::Ord::min(x, y).bytes, x.bytes)) << "min keeps the first of equals";
}

TEST(PrimitiveInstances, TextFormIsTheElementList) {
  EXPECT_EQ(Text::Show::show(ints({1, -2, 3})), "[1,-2,3]");
  std::string atEleven;
  Text::Show::showsPrec(11, ints({-1}), atEleven);
  EXPECT_EQ(atEleven, "[-1]");
  EXPECT_EQ(Text::Show::show(P::empty<double>()), "[]");
  EXPECT_EQ(Text::Show::show(P::singleton(U'a')), "\"a\"") << "characters show as a string";
  auto read = Text::Read::readMaybe<P::Raduda<Int>>(" [ 4 , 5 ] ");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(values(*read), (Ints{4, 5}));
  EXPECT_FALSE(Text::Read::readMaybe<P::Raduda<Int>>("fromList [1]").has_value());
  auto v = ints({7, 8, 9});
  EXPECT_TRUE(Data::Eq::opEqualEqual(Text::Read::read<P::Raduda<Int>>(Text::Show::show(v)), v));
}

TEST(PrimitiveOperations, FiltersKeepABufferOfTheInputsLength) {
  auto v = ints({1, 2, 3, 4, 5, 6});
  auto even = P::filter([](Int x) { return x % 2 == 0; }, v);
  EXPECT_EQ(values(even), (Ints{2, 4, 6}));
  EXPECT_EQ(capacity(even), 6);
  EXPECT_EQ(values(P::findIndices([](Int x) { return x > 3; }, v)), (Ints{3, 4, 5}));
  auto halves = P::mapMaybe([](Int x) { return x % 3 == 0 ? std::optional(x / 3.0) : std::nullopt; }, v);
  EXPECT_EQ(values(halves), (std::vector<double>{1.0, 2.0}));
  auto [small, large] = P::partition([](Int x) { return x < 3; }, v);
  EXPECT_EQ(values(small), (Ints{1, 2}));
  EXPECT_EQ(values(large), (Ints{3, 4, 5, 6}));
}

// force compacts a slice into a block of exactly its length.
TEST(PrimitiveOperations, ForceCopiesIntoAnExactBlock) {
  auto big = P::generate(1000, [](Int i) { return i; });
  auto forced = P::force(P::slice(10, 2, big));
  EXPECT_EQ(values(forced), (Ints{10, 11}));
  EXPECT_EQ(forced.offset, 0);
  EXPECT_EQ(sizeofByteArray(forced.bytes), Int{2 * sizeof(Int)});
  EXPECT_EQ(values(P::force(P::empty<double>())), std::vector<double>{});
}

// In the caller's monad every action runs, in order, also for the absent
// results; the array is built when first demanded.
TEST(PrimitiveOperations, MonadicMapMaybeRunsEveryActionFirst) {
  using IO = Control::Monad::IO::IO;
  auto v = ints({4, 5, 6, 7});
  Ints seen;
  auto halves = P::mapMaybeM<IO>(
      [&](Int x) {
        seen.push_back(x);
        return x % 2 == 0 ? std::optional(x / 2.0) : std::nullopt;
      },
      v);
  EXPECT_EQ(seen, (Ints{4, 5, 6, 7}));
  EXPECT_EQ(values(Data::Raduda::Fusion::Util::force(halves)), (std::vector<double>{2.0, 3.0}));
  std::vector<std::pair<Int, Int>> calls;
  auto odd = P::imapMaybeM<IO>(
      [&](Int i, Int x) {
        calls.emplace_back(i, x);
        return x % 2 == 1 ? std::optional<std::int32_t>(std::int32_t(i)) : std::nullopt;
      },
      v);
  EXPECT_EQ(calls, (std::vector<std::pair<Int, Int>>{{0, 4}, {1, 5}, {2, 6}, {3, 7}}));
  EXPECT_EQ(values(Data::Raduda::Fusion::Util::force(odd)), (std::vector<std::int32_t>{1, 3}));
  // An action of the optional-value monad that fails stops the rest.
  using Data::Maybe::Maybe;
  using Step = std::optional<std::optional<Int>>;
  int ran = 0;
  auto stopped = P::mapMaybeM<Maybe>(
      [&](Int x) {
        ++ran;
        return x == 5 ? Step() : Step(std::optional<Int>(x));
      },
      v);
  EXPECT_FALSE(stopped.has_value());
  EXPECT_EQ(ran, 2);
  auto none = P::imapMaybeM<Maybe>([](Int, Int) { return Step(std::optional<Int>()); }, P::empty<Int>());
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(values(Data::Raduda::Fusion::Util::force(*none)), Ints{});
}

TEST(PrimitiveOperations, FoldsScansAndSearches) {
  auto v = ints({3, 1, 4, 1, 5});
  EXPECT_EQ(P::sum(v), 14);
  EXPECT_EQ(P::maximum(v), 5);
  EXPECT_EQ(P::minIndex(v), 1) << "the first of equal minima";
  EXPECT_EQ(P::foldlPrime([](Int a, Int x) { return a * 10 + x; }, Int{0}, v), 31415);
  EXPECT_EQ(values(P::prescanl([](Int a, Int x) { return a + x; }, Int{0}, v)), (Ints{0, 3, 4, 8, 9}));
  EXPECT_EQ(values(P::postscanlPrime([](double a, Int x) { return a + double(x) / 2; }, 0.0, v)),
            (std::vector<double>{1.5, 2.0, 4.0, 4.5, 7.0}));
  EXPECT_EQ(P::elemIndex(Int{1}, v), std::optional<Int>(1));
  EXPECT_TRUE(P::elem(Int{5}, v));
  EXPECT_EQ(errorOf([] { P::foldl1([](Int a, Int b) { return a + b; }, P::empty<Int>()); }).text(),
            "./Data/Raduda/Fusion/Stream/Monadic:929 (foldl1M): empty stream");
}

TEST(PrimitiveOperations, FreezeCopiesUnsafeFreezeShares) {
  auto mv = PM::generate<ST, Int>(3, [](Int i) { return i; });
  auto shared = P::unsafeFreeze<ST>(mv);
  auto copied = P::freeze<ST>(mv);
  PM::write<ST>(mv, 0, Int{42});
  EXPECT_EQ(values(shared), (Ints{42, 1, 2}));
  EXPECT_EQ(values(copied), (Ints{0, 1, 2}));
}

}  // namespace

namespace {

namespace DD = Data::Reflection;
using Data::List::List;

// Reverses a list of Int, keeps anything else.
const auto reversed = [](const auto& d) {
  if constexpr (std::is_same_v<std::decay_t<decltype(d)>, List<Int>>)
    return Data::List::reverse(d);
  else
    return d;
};

struct PrimitiveTag {
  template <class A>
  using apply = P::Raduda<A>;
};

TEST(PrimitiveReflection, OneConstructorOverTheElementList) {
  auto v = P::slice(1, 3, ints({9, 1, 2, 3}));
  EXPECT_EQ(DD::showConstr(DD::toConstr(v)), "fromList");
  EXPECT_EQ(DD::constrIndex(DD::toConstr(v)), 1);
  EXPECT_EQ(DD::dataTypeName(DD::dataTypeOf(v)), "Data.Raduda.Primitive.Raduda");
  EXPECT_EQ(Data::Typeable::showTypeRep(Data::Typeable::typeOf(v)), "Raduda Int");

  auto same = DD::gmapT([](const auto& d) { return d; }, v);
  EXPECT_EQ(same.offset, 0);
  EXPECT_EQ(values(same), (Ints{1, 2, 3}));
  EXPECT_EQ(values(DD::gmapT(reversed, v)), (Ints{3, 2, 1}));

  auto length = [](const auto& d) -> Int { return Data::List::length(d); };
  EXPECT_EQ(Data::List::toVector(DD::gmapQ<Int>(length, P::empty<Int>())), (Ints{0}));
  EXPECT_EQ(DD::gmapQi<Int>(0, length, v).force(), 3);
  EXPECT_EQ(std::string(errorOf([&] { DD::gmapQi<Int>(1, length, v).force(); }).what()), "Maybe.fromJust: Nothing");

  auto three = DD::gunfold<Control::Monad::Identity, P::Raduda<Int>>(
      [](auto, auto w) { return w(List<Int>{7, 8, 9}); }, [](auto g) { return g; }, DD::toConstr(v));
  EXPECT_EQ(values(three), (Ints{7, 8, 9}));

  auto both = [](const auto& d) { return List<std::decay_t<decltype(d)>>{d, reversed(d)}; };
  std::vector<Ints> results;
  for (const auto& w : DD::gmapMp<List<>>(both, v)) results.push_back(values(w));
  EXPECT_EQ(results, (std::vector<Ints>{{1, 2, 3}, {3, 2, 1}}));

  using V = P::Raduda<Int>;
  auto found = [](auto) { return P::empty<Int>(); };
  EXPECT_TRUE((DD::dataCast1<Control::Monad::Identity, PrimitiveTag, V>(found).has_value()));
  EXPECT_FALSE((DD::dataCast1<Control::Monad::Identity, Data::List::List<>, V>(found).has_value()));
  EXPECT_FALSE((DD::dataCast2<Control::Monad::Identity, Data::Functor::PairOf<>, V>(found).has_value()));
}

}  // namespace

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

TEST(PrimitiveOperations, FoldMapNestsFromTheRightAndItsPrimeFromTheLeft) {
  auto f = [](Int x) { return Shape{std::to_string(x)}; };
  EXPECT_EQ(P::foldMap(f, ints({1})).text, "(1 e)");
  EXPECT_EQ(P::foldMap(f, ints({1, 2})).text, "(1 (2 e))");
  EXPECT_EQ(P::foldMapPrime(f, ints({1, 2})).text, "((e 1) 2)");
  EXPECT_EQ(P::foldMap(f, P::empty<Int>()).text, "e");
  auto sum = [](Int a, Int x) { return a + x; };
  EXPECT_EQ(P::fold1M<Control::Monad::Identity>(sum, ints({1, 2, 3})), 6);
}

}  // namespace

namespace {

TEST(PrimitiveConstruction, FromListNTakesOnlyThePrefixItNeeds) {
  EXPECT_EQ(values(P::fromListN(3, Data::List::repeat(Int{7}))), (Ints{7, 7, 7}));
  EXPECT_TRUE(values(P::fromListN(0, Data::List::repeat(Int{7}))).empty());
  EXPECT_TRUE(values(P::fromListN(-2, Data::List::repeat(Int{7}))).empty());
  EXPECT_EQ(values(P::fromListN(5, std::vector<Int>{1, 2})), (Ints{1, 2}));
}

// A vector is one block copy, any other range a walk: both take the same
// prefix into storage of max(n, 0) slots.
TEST(PrimitiveConstruction, FromListNOfVectorsAndWalkedRanges) {
  const Ints xs{4, 5, 6};
  const std::list<Int> ls(xs.begin(), xs.end());
  struct Case {
    Int n;
    Ints taken;
  };
  for (const Case& c : {Case{-1, {}}, Case{0, {}}, Case{2, {4, 5}}, Case{3, {4, 5, 6}}, Case{7, {4, 5, 6}}}) {
    SCOPED_TRACE(c.n);
    auto fromVector = P::fromListN(c.n, xs);
    auto fromWalk = P::fromListN(c.n, ls);
    EXPECT_EQ(values(fromVector), c.taken);
    EXPECT_EQ(values(fromWalk), c.taken);
    EXPECT_EQ(fromVector.bytes.size(), std::max<Int>(c.n, 0) * 8);
    EXPECT_EQ(fromWalk.bytes.size(), std::max<Int>(c.n, 0) * 8);
  }
}

// The cell after the n-th is never looked at.
TEST(PrimitiveConstruction, FromListNStopsBeforeTheCellItDoesNotNeed) {
  auto failing = Data::List::lazyList<Int>([]() -> Data::List::List<Int>::Node { throw std::runtime_error("cell"); });
  auto xs = Data::List::consList<Int>(Int{1}, Data::List::consList<Int>(Int{2}, failing));
  EXPECT_EQ(values(P::fromListN(2, xs)), (Ints{1, 2}));
  EXPECT_THROW(P::fromListN(3, xs), std::runtime_error);
}

}  // namespace
