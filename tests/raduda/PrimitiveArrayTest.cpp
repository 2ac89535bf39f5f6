/*
 * Checks both the contents of immutable primitive arrays and the storage behind them. A typical
 * test builds an array, turns it into a plain vector with listValues and compares that with a
 * literal. Where sharing or storage size matters, it also looks at the byte block, through
 * sameByteArray, primCapacity or the offset. Callbacks that record their calls show when and in
 * which order the functions run; the monadic producers are checked for this before Util::force
 * hands over the finished array. Expected failures go through errorOf and are compared by their
 * message.
 */
#include <Control/Monad/IO.hpp>
#include <Control/Monad/ST.hpp>
#include <Data/Maybe.hpp>
#include <Data/Raduda/Primitive.hpp>
#include <Data/Raduda/Primitive/Mutable.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

#include "../support/Errors.hpp"
#include "Support.hpp"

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
using Longs = std::vector<Int>;
using Data::Primitive::ByteArray::sameByteArray;
using Data::Primitive::ByteArray::sizeofByteArray;
using namespace radudatest;

// The list fill doubles its buffer from one slot, so the capacity can exceed the length: five
// values end up with room for eight. Tests that check capacities depend on this.
P::Raduda<Int> primInts(Longs xs) { return P::fromList(xs); }

// Elements the buffer has room for.
template <class T>
Int primCapacity(const P::Raduda<T>& v) {
  // The division counts slots of the whole block and ignores the offset and length of v, so a
  // slice reports the room of the block it came from. A block of 64 bytes with 8-byte elements
  // gives 8.
  return sizeofByteArray(v.bytes) / Int(sizeof(T));
}

TEST(PrimitiveConstruction, CountsAndFunctions) {
  // A negative count is taken as zero here, unlike constructN, which reports it as an error.
  EXPECT_TRUE(listValues(P::replicate(-3, 2.5)).empty());
  EXPECT_EQ(listValues(P::replicate(3, 2.5)), (std::vector<double>{2.5, 2.5, 2.5}));
  Longs calls;
  auto g = P::generate(3, [&](Int i) {
    calls.push_back(i);
    return i * 10;
  });
  EXPECT_EQ(listValues(g), (Longs{0, 10, 20}));
  EXPECT_EQ(calls, (Longs{0, 1, 2}));
  // With a count of zero the function must not run at all, so the record keeps the three entries
  // of the call above.
  P::generate(0, [&](Int i) {
    calls.push_back(i);
    return i;
  });
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(listValues(P::iterateN(4, [](Int x) { return 2 * x; }, Int{1})), (Longs{1, 2, 4, 8}));
  EXPECT_EQ(listValues(P::enumFromN(Int{5}, 3)), (Longs{5, 6, 7}));
  EXPECT_EQ(listValues(P::enumFromStepN(0.5, 0.25, 3)), (std::vector<double>{0.5, 0.75, 1.0}));
  EXPECT_TRUE(listValues(P::enumFromTo(Int{1}, Int{0})).empty());
  // The step is the difference of the first two arguments, 3 - 1 = 2. The run ends at 7 because
  // the next value, 9, would pass the limit 8.
  EXPECT_EQ(listValues(P::enumFromThenTo(Int{1}, Int{3}, Int{8})), (Longs{1, 3, 5, 7}));
  EXPECT_EQ(listValues(P::singleton(U'x')), (std::vector<char32_t>{U'x'}));
  EXPECT_EQ(P::empty<double>().length, 0);
}

// Elements are stored evaluated, so f runs during the call, in fill order,
// on views of what is already written, and nothing stays deferred.
TEST(PrimitiveConstruction, ConstructionRunsTheFunctionAtOnceOnWhatIsWritten) {
  // The values follow from f, which returns one plus the sum of what is already there: 1, then
  // 1+1=2, then 1+1+2=4, then 1+1+2+4=8. Filling from the back puts the same numbers in reverse
  // order.
  struct Case {
    bool fromBack;
    Longs values;
  };
  for (Case c : {Case{false, Longs{1, 2, 4, 8}}, Case{true, Longs{8, 4, 2, 1}}}) {
    std::vector<Longs> seen;
    auto f = [&](const P::Raduda<Int>& part) {
      // The view is copied into a vector at once, so the record shows what was written at the time
      // of this call.
      seen.push_back(listValues(part));
      Int s = 1;
      for (Int x : seen.back()) s += x;
      return s;
    };
    auto v = c.fromBack ? P::constructrN<Int>(4, f) : P::constructN<Int>(4, f);
    // When filling from the back, the newest element is at the front of the view, so the third
    // call gets {2, 1} where the forward fill gets {1, 2}.
    const std::vector<Longs> views = c.fromBack ? std::vector<Longs>{{}, {1}, {2, 1}, {4, 2, 1}}
                                               : std::vector<Longs>{{}, {1}, {1, 2}, {1, 2, 4}};
    EXPECT_EQ(seen, views) << (c.fromBack ? "constructrN" : "constructN");
    EXPECT_EQ(listValues(v), c.values);
  }
  // Each step reads one element: a long array costs one pass.
  auto counting = P::constructN<Int>(1000000, [](const P::Raduda<Int>& part) {
    // The first call gets an empty view, which has no last element, so it must supply the start
    // value itself. Each later element is its predecessor plus one, which makes the last of a
    // million 999999.
    return part.length == 0 ? Int{0} : Data::Raduda::Generic::last(part) + 1;
  });
  EXPECT_EQ(Data::Raduda::Generic::last(counting), 999999);
  // The negative length is refused by the allocation in the generic mutable layer, and the message
  // names that place rather than constructN.
  EXPECT_EQ(errorOf([] { P::constructN<Int>(-1, [](const P::Raduda<Int>&) { return Int{0}; }); }).text(),
            "./Data/Raduda/Generic/Mutable:466 (new): negative length -1");
}

TEST(PrimitiveConstruction, UnfoldsGrowByDoublingWithoutTrimming) {
  int applications = 0;
  // The seeds 0 to 4 give five elements and the seed 5 ends the run, so the function is applied
  // six times. The buffer grows through 1, 2 and 4 to 8 slots and keeps the three spare ones.
  auto v = P::unfoldr(
      [&](Int s) {
        ++applications;
        return s < 5 ? std::optional(std::pair(s, s + 1)) : std::nullopt;
      },
      Int{0});
  EXPECT_EQ(listValues(v), (Longs{0, 1, 2, 3, 4}));
  EXPECT_EQ(applications, 6);
  EXPECT_EQ(primCapacity(v), 8);
  EXPECT_EQ(primCapacity(primInts({1, 2, 3, 4, 5})), 8) << "the list fill doubles from 1";
  applications = 0;
  // This function never ends the run by itself. The bound has to stop it, and does so without a
  // fourth application to find out whether more would follow.
  auto bounded = P::unfoldrN(
      3,
      [&](Int s) {
        ++applications;
        return std::optional(std::pair(s, s + 1));
      },
      Int{0});
  EXPECT_EQ(listValues(bounded), (Longs{0, 1, 2}));
  EXPECT_EQ(applications, 3);
  EXPECT_TRUE(listValues(P::unfoldrN(-1, [&](Int s) { return std::optional(std::pair(s, s)); }, Int{0})).empty());
  // The exact variant takes a function that returns a plain pair, since it has no way to end
  // early: the count alone decides the length.
  EXPECT_EQ(listValues(P::unfoldrExactN(3, [](Int s) { return std::pair(s * s, s + 1); }, Int{1})), (Longs{1, 4, 9}));
}

TEST(PrimitiveConstruction, ConcatenationAlwaysCopies) {
  EXPECT_EQ(P::concat(std::vector<P::Raduda<Int>>{}).length, 0);
  auto one = primInts({1, 2});
  // A list with a single array could be answered by returning that array. The block comparison
  // shows that the elements are copied into a new block even then.
  auto copy = P::concat(std::vector{one});
  EXPECT_EQ(listValues(copy), (Longs{1, 2}));
  EXPECT_FALSE(sameByteArray(copy.bytes, one.bytes));
  EXPECT_EQ(listValues(P::concat(std::vector{primInts({1, 2}), primInts({}), primInts({3, 4, 5})})), (Longs{1, 2, 3, 4, 5}));
  // An empty left operand is no shortcut either: the result has the elements of the right one but
  // not its block.
  auto both = P::opPlusPlus(primInts({}), one);
  EXPECT_EQ(listValues(both), (Longs{1, 2}));
  EXPECT_FALSE(sameByteArray(both.bytes, one.bytes));
  auto s = Data::Semigroup::Semigroup<P::Raduda<Int>>::sconcat(std::vector{one});
  EXPECT_EQ(s.offset, 0);
  EXPECT_FALSE(sameByteArray(s.bytes, one.bytes));
  EXPECT_EQ(listValues(Data::Monoid::mconcat(std::vector{one, primInts({3})})), (Longs{1, 2, 3}));
}

TEST(PrimitiveConstruction, CreateFreezesTheCallersArrayInPlace) {
  // The block returns a slice that starts at index 1 of a five-element array. The offset of 1 in
  // the result shows that the slice was frozen where it lies, since a copy would be expected to
  // start at 0.
  auto v = P::create([] {
    auto mv = PM::generate<ST, Int>(5, [](Int i) { return i; });
    return PM::slice(1, 3, mv);
  });
  EXPECT_EQ(v.offset, 1);
  EXPECT_EQ(v.length, 3);
  EXPECT_EQ(listValues(v), (Longs{1, 2, 3}));
  // createT does the same for a container of arrays and freezes every member. The second array is
  // never written, so its 0 is what new_ put there.
  auto vs = P::createT([] { return std::vector{PM::replicate<ST, Int>(2, 7), PM::new_<ST, Int>(1)}; });
  ASSERT_EQ(vs.size(), 2u);
  EXPECT_EQ(listValues(vs[0]), (Longs{7, 7}));
  EXPECT_EQ(listValues(vs[1]), (Longs{0}));
}

TEST(PrimitiveConstruction, MonadicProducersRunEveryActionFirst) {
  Longs order;
  // The order is compared before the array is forced, which proves that the actions ran during
  // generateM and not when the elements were first asked for.
  auto v = P::generateM<Control::Monad::IO::IO, Int>(3, [&](Int i) {
    order.push_back(i);
    return i + 100;
  });
  EXPECT_EQ(order, (Longs{0, 1, 2}));
  EXPECT_EQ(listValues(Data::Raduda::Fusion::Util::force(v)), (Longs{100, 101, 102}));
  using Data::Maybe::Maybe;
  // One action without a value leaves the whole result without a value, rather than giving a
  // shorter array.
  auto none = P::replicateM<Maybe, Int>(3, [] { return std::optional<Int>(); });
  EXPECT_FALSE(none.has_value());
  auto big = P::generateM<Control::Monad::IO::IO, Int>(1'000'000, [](Int i) { return i; });
  // The sum of 0 to 999999 is 999999 * 1000000 / 2 = 499999500000, so a lost or repeated element
  // among the million would most likely show here.
  EXPECT_EQ(P::sum(Data::Raduda::Fusion::Util::force(big)), Int{499999500000});
}

TEST(PrimitiveInstances, EqualityAndOrderingAreLexicographic) {
  struct Case {
    Longs a, b;
    Data::Ord::Ordering order;
  };
  // The first differing element decides before the length does: {2} is greater than {1, 9}
  // although it is shorter. When one array is a prefix of the other, the shorter one comes first.
  for (const Case& c : {Case{{}, {}, Data::Ord::EQ}, Case{{}, {1}, Data::Ord::LT}, Case{{1, 2}, {1, 2, 0}, Data::Ord::LT},
                        Case{{2}, {1, 9}, Data::Ord::GT}, Case{{1, 2}, {1, 2}, Data::Ord::EQ}}) {
    EXPECT_EQ(Data::Ord::compare(primInts(c.a), primInts(c.b)), c.order);
    EXPECT_EQ(Data::Eq::opEqualEqual(primInts(c.a), primInts(c.b)), c.order == Data::Ord::EQ);
    EXPECT_EQ(Data::Eq::opSlashEqual(primInts(c.a), primInts(c.b)), c.order != Data::Ord::EQ);
  }
  // Two separate arrays with equal contents are needed here, because only their blocks can tell
  // which argument max or min returned.
  auto x = primInts({1, 2});
  auto y = primInts({1, 2});
  EXPECT_TRUE(sameByteArray(Data::Ord::max(x, y).bytes, y.bytes)) << "max keeps the second of equals";
  EXPECT_TRUE(sameByteArray(Data::Ord::min(x, y).bytes, x.bytes)) << "min keeps the first of equals";
}

TEST(PrimitiveInstances, TextFormIsTheElementList) {
  EXPECT_EQ(Text::Show::show(primInts({1, -2, 3})), "[1,-2,3]");
  std::string atEleven;
  // At precedence 11 a negative number or a constructor application would get parentheses. The
  // bracketed list needs none, and neither does the number inside it.
  Text::Show::showsPrec(11, primInts({-1}), atEleven);
  EXPECT_EQ(atEleven, "[-1]");
  EXPECT_EQ(Text::Show::show(P::empty<double>()), "[]");
  EXPECT_EQ(Text::Show::show(P::singleton(U'a')), "\"a\"") << "characters show as a string";
  auto read = Text::Read::readMaybe<P::Raduda<Int>>(" [ 4 , 5 ] ");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(listValues(*read), (Longs{4, 5}));
  // The reader takes the bare list form that show produces. The constructor name that reflection
  // reports for this type is not accepted as a prefix.
  EXPECT_FALSE(Text::Read::readMaybe<P::Raduda<Int>>("fromList [1]").has_value());
  auto v = primInts({7, 8, 9});
  EXPECT_TRUE(Data::Eq::opEqualEqual(Text::Read::read<P::Raduda<Int>>(Text::Show::show(v)), v));
}

TEST(PrimitiveOperations, FiltersKeepABufferOfTheInputsLength) {
  auto v = primInts({1, 2, 3, 4, 5, 6});
  auto even = P::filter([](Int x) { return x % 2 == 0; }, v);
  EXPECT_EQ(listValues(even), (Longs{2, 4, 6}));
  // The six slots come from the length of the input, not from the three matches. The input's own
  // buffer has eight slots because of the doubling list fill, so this number also shows that the
  // buffer is not reused as it is.
  EXPECT_EQ(primCapacity(even), 6);
  EXPECT_EQ(listValues(P::findIndices([](Int x) { return x > 3; }, v)), (Longs{3, 4, 5}));
  // The result may have another element type than the input: 3 and 6 become the doubles 1.0 and
  // 2.0, and the other numbers are dropped.
  auto halves = P::mapMaybe([](Int x) { return x % 3 == 0 ? std::optional(x / 3.0) : std::nullopt; }, v);
  EXPECT_EQ(listValues(halves), (std::vector<double>{1.0, 2.0}));
  auto [small, large] = P::partition([](Int x) { return x < 3; }, v);
  EXPECT_EQ(listValues(small), (Longs{1, 2}));
  EXPECT_EQ(listValues(large), (Longs{3, 4, 5, 6}));
}

// force compacts a slice into a block of exactly its length.
TEST(PrimitiveOperations, ForceCopiesIntoAnExactBlock) {
  auto big = P::generate(1000, [](Int i) { return i; });
  auto forced = P::force(P::slice(10, 2, big));
  EXPECT_EQ(listValues(forced), (Longs{10, 11}));
  EXPECT_EQ(forced.offset, 0);
  // Two 8-byte elements need 16 bytes. Without the copy, the slice would keep the block of all
  // thousand elements in memory.
  EXPECT_EQ(sizeofByteArray(forced.bytes), Int{2 * sizeof(Int)});
  EXPECT_EQ(listValues(P::force(P::empty<double>())), std::vector<double>{});
}

// In the caller's monad every action runs, in order, also for the absent
// results; the array is built when first demanded.
TEST(PrimitiveOperations, MonadicMapMaybeRunsEveryActionFirst) {
  using IO = Control::Monad::IO::IO;
  auto v = primInts({4, 5, 6, 7});
  Longs seen;
  auto halves = P::mapMaybeM<IO>(
      [&](Int x) {
        seen.push_back(x);
        return x % 2 == 0 ? std::optional(x / 2.0) : std::nullopt;
      },
      v);
  // This comparison has to come before force, since it shows that the action also ran for the
  // dropped values 5 and 7 while the array was still unbuilt.
  EXPECT_EQ(seen, (Longs{4, 5, 6, 7}));
  EXPECT_EQ(listValues(Data::Raduda::Fusion::Util::force(halves)), (std::vector<double>{2.0, 3.0}));
  std::vector<std::pair<Int, Int>> calls;
  auto odd = P::imapMaybeM<IO>(
      [&](Int i, Int x) {
        calls.emplace_back(i, x);
        return x % 2 == 1 ? std::optional<std::int32_t>(std::int32_t(i)) : std::nullopt;
      },
      v);
  EXPECT_EQ(calls, (std::vector<std::pair<Int, Int>>{{0, 4}, {1, 5}, {2, 6}, {3, 7}}));
  EXPECT_EQ(listValues(Data::Raduda::Fusion::Util::force(odd)), (std::vector<std::int32_t>{1, 3}));
  // An action of the optional-value monad that fails stops the rest.
  using Data::Maybe::Maybe;
  using Step = std::optional<std::optional<Int>>;
  // Step has two levels: an empty outer value means that the action failed, an empty inner one
  // that it succeeded but gives no element. The action fails on 5, the second element, so ran
  // stops at 2 and there is no array at all.
  int ran = 0;
  auto stopped = P::mapMaybeM<Maybe>(
      [&](Int x) {
        ++ran;
        return x == 5 ? Step() : Step(std::optional<Int>(x));
      },
      v);
  EXPECT_FALSE(stopped.has_value());
  EXPECT_EQ(ran, 2);
  // On an empty input no action runs, so nothing can fail: the outer value is present and holds an
  // empty array.
  auto none = P::imapMaybeM<Maybe>([](Int, Int) { return Step(std::optional<Int>()); }, P::empty<Int>());
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(listValues(Data::Raduda::Fusion::Util::force(*none)), Longs{});
}

TEST(PrimitiveOperations, FoldsScansAndSearches) {
  auto v = primInts({3, 1, 4, 1, 5});
  EXPECT_EQ(P::sum(v), 14);
  EXPECT_EQ(P::maximum(v), 5);
  EXPECT_EQ(P::minIndex(v), 1) << "the first of equal minima";
  // Multiplying by ten before adding makes the order visible: the elements appear as the digits
  // 31415 from left to right.
  EXPECT_EQ(P::foldlPrime([](Int a, Int x) { return a * 10 + x; }, Int{0}, v), 31415);
  // The prescan begins with the seed and leaves out the full total 14. The postscan below leaves
  // out the seed and ends with the total, here 7.0.
  EXPECT_EQ(listValues(P::prescanl([](Int a, Int x) { return a + x; }, Int{0}, v)), (Longs{0, 3, 4, 8, 9}));
  EXPECT_EQ(listValues(P::postscanlPrime([](double a, Int x) { return a + double(x) / 2; }, 0.0, v)),
            (std::vector<double>{1.5, 2.0, 4.0, 4.5, 7.0}));
  EXPECT_EQ(P::elemIndex(Int{1}, v), std::optional<Int>(1));
  EXPECT_TRUE(P::elem(Int{5}, v));
  // foldl1 takes its start value from the first element, so an empty array is an error instead of
  // a default result.
  EXPECT_EQ(errorOf([] { P::foldl1([](Int a, Int b) { return a + b; }, P::empty<Int>()); }).text(),
            "./Data/Raduda/Fusion/Stream/Monadic:929 (foldl1M): empty stream");
}

TEST(PrimitiveOperations, FreezeCopiesUnsafeFreezeShares) {
  auto mv = PM::generate<ST, Int>(3, [](Int i) { return i; });
  auto shared = P::unsafeFreeze<ST>(mv);
  auto copied = P::freeze<ST>(mv);
  // The write comes after both freezes. It shows through the shared array, while the copied one
  // keeps the old 0.
  PM::write<ST>(mv, 0, Int{42});
  EXPECT_EQ(listValues(shared), (Longs{42, 1, 2}));
  EXPECT_EQ(listValues(copied), (Longs{0, 1, 2}));
}

}  // namespace

namespace {

namespace DD = Data::Reflection;
using Data::List::List;

// Reverses a list of Int, keeps anything else.
const auto reverseLists = [](const auto& d) {
  // The choice is made at compile time because the two branches may return different types and
  // reverse has to compile only for a list of Int.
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
  // The slice starts at offset 1, so a traversal that ignored the offset would bring the 9 into
  // the results below.
  auto v = P::slice(1, 3, primInts({9, 1, 2, 3}));
  EXPECT_EQ(DD::showConstr(DD::toConstr(v)), "fromList");
  EXPECT_EQ(DD::constrIndex(DD::toConstr(v)), 1);
  EXPECT_EQ(DD::dataTypeName(DD::dataTypeOf(v)), "Data.Raduda.Primitive.Raduda");
  EXPECT_EQ(Data::Typeable::showTypeRep(Data::Typeable::typeOf(v)), "Raduda Int");

  // Reflection treats the array as one constructor with one child, its element list. gmapT
  // rebuilds the array from that list, so even the identity function gives a result with offset 0.
  auto same = DD::gmapT([](const auto& d) { return d; }, v);
  EXPECT_EQ(same.offset, 0);
  EXPECT_EQ(listValues(same), (Longs{1, 2, 3}));
  EXPECT_EQ(listValues(DD::gmapT(reverseLists, v)), (Longs{3, 2, 1}));

  auto length = [](const auto& d) -> Int { return Data::List::length(d); };
  // An empty array still has its one child, so the query gives a single 0 and not an empty list of
  // results.
  EXPECT_EQ(Data::List::toVector(DD::gmapQ<Int>(length, P::empty<Int>())), (Longs{0}));
  EXPECT_EQ(DD::gmapQi<Int>(0, length, v).force(), 3);
  // Index 0 is the only child, so asking for child 1 finds nothing.
  EXPECT_EQ(std::string(errorOf([&] { DD::gmapQi<Int>(1, length, v).force(); }).what()), "Maybe.fromJust: Nothing");

  // The first function receives the constructor and applies it to a new element list. The second
  // passes the constructor through unchanged.
  auto three = DD::gunfold<Control::Monad::Identity, P::Raduda<Int>>(
      [](auto, auto w) { return w(List<Int>{7, 8, 9}); }, [](auto g) { return g; }, DD::toConstr(v));
  EXPECT_EQ(listValues(three), (Longs{7, 8, 9}));

  auto both = [](const auto& d) { return List<std::decay_t<decltype(d)>>{d, reverseLists(d)}; };
  std::vector<Longs> results;
  for (const auto& w : DD::gmapMp<List<>>(both, v)) results.push_back(listValues(w));
  EXPECT_EQ(results, (std::vector<Longs>{{1, 2, 3}, {3, 2, 1}}));

  using V = P::Raduda<Int>;
  auto found = [](auto) { return P::empty<Int>(); };
  // The cast succeeds only when the requested one-parameter shape is that of the array. The list
  // shape does not match, and neither does the pair, which takes two parameters.
  EXPECT_TRUE((DD::dataCast1<Control::Monad::Identity, PrimitiveTag, V>(found).has_value()));
  EXPECT_FALSE((DD::dataCast1<Control::Monad::Identity, Data::List::List<>, V>(found).has_value()));
  EXPECT_FALSE((DD::dataCast2<Control::Monad::Identity, Data::Functor::PairOf<>, V>(found).has_value()));
}

}  // namespace

namespace {

TEST(PrimitiveOperations, FoldMapNestsFromTheRightAndItsPrimeFromTheLeft) {
  // The text of Shape records how values were combined, which a sum could not show: the brackets
  // give the nesting and e marks the neutral element.
  auto f = [](Int x) { return Shape{std::to_string(x)}; };
  EXPECT_EQ(P::foldMap(f, primInts({1})).text, "(1 e)");
  EXPECT_EQ(P::foldMap(f, primInts({1, 2})).text, "(1 (2 e))");
  EXPECT_EQ(P::foldMapPrime(f, primInts({1, 2})).text, "((e 1) 2)");
  EXPECT_EQ(P::foldMap(f, P::empty<Int>()).text, "e");
  auto sum = [](Int a, Int x) { return a + x; };
  EXPECT_EQ(P::fold1M<Control::Monad::Identity>(sum, primInts({1, 2, 3})), 6);
}

}  // namespace

namespace {

TEST(PrimitiveConstruction, FromListNTakesOnlyThePrefixItNeeds) {
  // The list has no end, so the call can return only if it stops after the needed prefix. A count
  // of zero or less takes nothing.
  EXPECT_EQ(listValues(P::fromListN(3, Data::List::repeat(Int{7}))), (Longs{7, 7, 7}));
  EXPECT_TRUE(listValues(P::fromListN(0, Data::List::repeat(Int{7}))).empty());
  EXPECT_TRUE(listValues(P::fromListN(-2, Data::List::repeat(Int{7}))).empty());
  EXPECT_EQ(listValues(P::fromListN(5, std::vector<Int>{1, 2})), (Longs{1, 2}));
}

// A vector is one block copy, any other range a walk: both take the same
// prefix into storage of max(n, 0) slots.
TEST(PrimitiveConstruction, FromListNOfVectorsAndWalkedRanges) {
  const Longs xs{4, 5, 6};
  // The same values in a linked list cannot be copied as one block, which forces the
  // element-by-element path.
  const std::list<Int> ls(xs.begin(), xs.end());
  struct Case {
    Int n;
    Longs taken;
  };
  for (const Case& c : {Case{-1, {}}, Case{0, {}}, Case{2, {4, 5}}, Case{3, {4, 5, 6}}, Case{7, {4, 5, 6}}}) {
    SCOPED_TRACE(c.n);
    auto fromVector = P::fromListN(c.n, xs);
    auto fromWalk = P::fromListN(c.n, ls);
    EXPECT_EQ(listValues(fromVector), c.taken);
    EXPECT_EQ(listValues(fromWalk), c.taken);
    // Storage follows the requested count and not the elements found: n = 7 reserves 56 bytes for
    // three elements, and n = -1 reserves none.
    EXPECT_EQ(fromVector.bytes.size(), std::max<Int>(c.n, 0) * 8);
    EXPECT_EQ(fromWalk.bytes.size(), std::max<Int>(c.n, 0) * 8);
  }
}

// The cell after the n-th is never looked at.
TEST(PrimitiveConstruction, FromListNStopsBeforeTheCellItDoesNotNeed) {
  // Evaluating this cell throws. Placed behind 1 and 2, it turns any look past the second element
  // into an error: a count of 2 succeeds and a count of 3 has to reach it.
  auto failing = Data::List::lazyList<Int>([]() -> Data::List::List<Int>::Node { throw std::runtime_error("cell"); });
  auto xs = Data::List::consList<Int>(Int{1}, Data::List::consList<Int>(Int{2}, failing));
  EXPECT_EQ(listValues(P::fromListN(2, xs)), (Longs{1, 2}));
  EXPECT_THROW(P::fromListN(3, xs), std::runtime_error);
}

}  // namespace
