/*
 * Checks how values combine under `<>` and its relatives: first the instances for standard types,
 * then the wrappers that choose a way of combining. A small type that writes its own grouping into
 * a string shows in which order sconcat, stimes and mconcat apply the operation, which an ordinary
 * associative type would hide. The wrapper tests send each row of three values through one shared
 * helper, which compares all the combining forms with one expected result. Static assertions pin
 * down which types have an instance and which have none.
 */
#include <Data/Foldable.hpp>
#include <Data/Integer.hpp>
#include <Data/List.hpp>
#include <Data/Monoid.hpp>
#include <Data/Semigroup.hpp>
#include <Text/Show.hpp>

#include <gtest/gtest.h>

#include <list>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <Control/Exception.hpp>

using namespace tarnik;

using namespace Data::Semigroup;
using namespace Data::Monoid;
using Data::Either::Either;
using Data::Either::Left;
using Data::Either::Right;
using Data::Int::Int;
using Data::Ord::EQ;
using Data::Ord::GT;
using Data::Ord::LT;

namespace {

// Records every combination as "(a b)", so the grouping shows.
struct Trace {
  std::string text;
};

}  // namespace

// An explicit specialization has to stand in a namespace that encloses its template, so the
// unnamed namespace is closed before this one and opened again afterwards.
template <>
struct Data::Semigroup::Semigroup<Trace> : SemigroupDefaults<Trace> {
  static Trace opLessGreater(const Trace& a, const Trace& b) { return {"(" + a.text + " " + b.text + ")"}; }
};
template <>
struct Data::Monoid::Monoid<Trace> : MonoidDefaults<Trace> {
  // This "e" is a visible mark and not a true neutral value: combining b with it gives "(b e)",
  // not "b". That is how the mconcat test can see where the neutral value enters.
  static Trace mempty() { return {"e"}; }
};

namespace {

TEST(Semigroup, Instances) {
  EXPECT_EQ(opLessGreater(std::string("ab"), std::string("c")), "abc");
  EXPECT_EQ(opLessGreater(std::vector<Int>{1}, std::vector<Int>{2, 3}), (std::vector<Int>{1, 2, 3}));
  // An Ordering keeps its left side unless that is EQ, as when comparing by a second key after a
  // tie on the first.
  EXPECT_EQ(opLessGreater(EQ, GT), GT);
  EXPECT_EQ(opLessGreater(LT, GT), LT);
  // The empty optional is neutral on either side; two present values combine their contents.
  EXPECT_EQ(opLessGreater(std::optional<std::string>{}, std::optional<std::string>{"x"}), "x");
  EXPECT_EQ(opLessGreater(std::optional<std::string>{"a"}, std::optional<std::string>{"b"}), "ab");
  EXPECT_EQ(opLessGreater(std::optional<std::string>{"a"}, std::optional<std::string>{}), "a");
  using P = std::pair<std::string, Data::Ord::Ordering>;
  // Pairs and tuples combine component by component, each by its own rule: the texts join while EQ
  // gives way to LT.
  EXPECT_EQ(opLessGreater(P{"a", EQ}, P{"b", LT}), (P{"ab", LT}));
  using T = std::tuple<std::string, std::vector<Int>, Data::Unit::Unit>;
  EXPECT_EQ(opLessGreater(T{"a", {1}, {}}, T{"b", {2}, {}}), (T{"ab", {1, 2}, {}}));
  using E = Either<std::string, Int>;
  // The first Right wins. Between two Lefts the later one is kept, and their contents are not
  // combined.
  EXPECT_EQ(opLessGreater(E(Left{std::string("a")}), E(Left{std::string("b")})), E(Left{std::string("b")}));
  EXPECT_EQ(opLessGreater(E(Left{std::string("a")}), E(Right{Int{1}})), E(Right{Int{1}}));
  EXPECT_EQ(opLessGreater(E(Right{Int{2}}), E(Right{Int{1}})), E(Right{Int{2}}));
}

TEST(Semigroup, SconcatGroupsFromTheRight) {
  EXPECT_EQ(sconcat(std::vector<Trace>{{"a"}, {"b"}, {"c"}}).text, "(a (b c))");
  EXPECT_EQ(sconcat(std::vector<Trace>{{"a"}}).text, "a");
  EXPECT_EQ(sconcat(std::vector<std::string>{"a", "", "bc"}), "abc");
  // Working from the right, GT with LT is GT, and EQ with that is GT again.
  EXPECT_EQ(sconcat(std::list<Data::Ord::Ordering>{EQ, GT, LT}), GT);
  // A semigroup has no neutral value to return for an empty input, so this is an error; mconcat
  // below returns "e" instead.
  EXPECT_THROW(sconcat(std::vector<Trace>{}), Control::Exception::ErrorCall);
}

TEST(Semigroup, StimesRepeats) {
  EXPECT_EQ(stimes(3, std::vector<Int>{1, 2}), (std::vector<Int>{1, 2, 1, 2, 1, 2}));
  EXPECT_EQ(stimes(Int{1}, std::string("ab")), "ab");
  // The count may be of any of several integer types, here a byte.
  EXPECT_EQ(stimes(std::uint8_t{5}, std::string("x")), "xxxxx");
  EXPECT_EQ(stimes(Int{1000}, std::string("ab")).size(), 2000u);
  // Repeated doubling: a handful of combinations for a large count.
  EXPECT_EQ(stimes(Int{4}, Trace{"a"}).text, "((a a) (a a))");
  for (Int bad : {Int{0}, Int{-1}}) {
    try {
      stimes(bad, std::string("x"));
      // Reached only if stimes returned without raising the error.
      FAIL() << bad;
    } catch (const Control::Exception::ErrorCall& e) {
      EXPECT_STREQ(e.what(), "stimes: positive multiplier expected");
    }
  }
}

TEST(Monoid, NeutralValuesAndMconcat) {
  EXPECT_EQ(mempty<std::string>(), "");
  EXPECT_EQ(mempty<Data::Ord::Ordering>(), EQ);
  EXPECT_EQ(mempty<std::optional<std::string>>(), std::nullopt);
  EXPECT_EQ((mempty<std::pair<std::string, std::vector<Int>>>()), (std::pair<std::string, std::vector<Int>>{}));
  EXPECT_EQ(mappend(std::string("a"), std::string("b")), "ab");
  // The fold starts at the right end with the neutral value, so "e" stands innermost: b with e,
  // then a with that.
  EXPECT_EQ(mconcat(std::vector<Trace>{{"a"}, {"b"}}).text, "(a (b e))");
  EXPECT_EQ(mconcat(std::vector<Trace>{}).text, "e");
  EXPECT_EQ(mconcat(std::vector<std::string>{"a", "b", "c"}), "abc");
  EXPECT_EQ(mconcat(std::vector<Data::Ord::Ordering>{EQ, EQ}), EQ);
  EXPECT_EQ(mconcat(std::list<std::vector<Int>>{{1}, {}, {2}}), (std::vector<Int>{1, 2}));
}

// Either has a combining operation but no neutral value, so it is a semigroup and not a monoid.
static_assert(IsMonoid<std::tuple<std::string, Data::Ord::Ordering>> && !IsMonoid<Either<std::string, Int>>);
// Int could combine by sum, product, minimum and more, so it has no instance of its own; the
// wrappers below make the choice.
static_assert(IsSemigroup<Either<std::string, Int>> && !IsSemigroup<Int>);

}  // namespace

namespace wrapper_tests {

// One wrapper's row: three values, what they combine to and its text form.
// Every combining form agrees (`<>` either way round the grouping,
// `sconcat`, `foldMap` over a list, and for a monoid `mconcat` with the
// neutral value on either side).
template <class W>
void expectCombines(const std::vector<W>& xs, const W& all, const std::string& text) {
  // Adds the row's text to any failure in this function, since all the rows share these lines.
  SCOPED_TRACE(text);
  // The rows must hold at least three values, as the indexing here is unchecked.
  EXPECT_EQ(opLessGreater(opLessGreater(xs[0], xs[1]), xs[2]), all);
  EXPECT_EQ(opLessGreater(xs[0], opLessGreater(xs[1], xs[2])), all);
  EXPECT_EQ(sconcat(xs), all);
  EXPECT_EQ(Text::Show::show(all), text);
  auto list = Data::List::fromRange(xs);
  // The test has to be made at compile time: for a W without a neutral value, mempty<W>() in this
  // branch would not compile.
  if constexpr (IsMonoid<W>) {
    EXPECT_EQ(mconcat(xs), all);
    EXPECT_EQ(opLessGreater(mempty<W>(), xs[0]), xs[0]);
    EXPECT_EQ(opLessGreater(xs[0], mempty<W>()), xs[0]);
    EXPECT_EQ(mconcat(std::vector<W>{}), mempty<W>());
    EXPECT_EQ(Data::Foldable::foldMap([](const W& x) { return x; }, list), all);
  } else {
    // A semigroup folds through the optional monoid over it.
    EXPECT_EQ(Data::Foldable::foldMap([](const W& x) { return std::optional<W>(x); }, list), all);
  }
}

TEST(Wrappers, CombineAsTheirNamesSay) {
  using Data::Integer::Integer;
  expectCombines<Sum<Int>>({{2}, {-5}, {10}}, {7}, "Sum {getSum = 7}");
  // 100 + 100 + 1 is 201, which does not fit eight signed bits; 201 - 256 gives -55.
  expectCombines<Sum<std::int8_t>>({{100}, {100}, {1}}, {-55}, "Sum {getSum = -55}");  // wraps
  // These fractions are exact in binary, so both groupings give exactly 1.75.
  expectCombines<Sum<double>>({{0.5}, {0.25}, {1}}, {1.75}, "Sum {getSum = 1.75}");
  // 2^70 is beyond 64 bits, and adding 1 and then -1 must lead back to it exactly.
  expectCombines<Sum<Integer>>({{Integer(1) << 70}, {Integer(1)}, {Integer(-1)}}, {Integer(1) << 70},
                               "Sum {getSum = 1180591620717411303424}");
  expectCombines<Product<Int>>({{2}, {-5}, {10}}, {-100}, "Product {getProduct = -100}");
  expectCombines<All>({{true}, {false}, {true}}, {false}, "All {getAll = False}");
  expectCombines<Any>({{false}, {true}, {false}}, {true}, "Any {getAny = True}");
  // The Monoid versions of First and Last hold optionals and skip the empty ones. The Semigroup
  // versions further down hold plain values, so they have no neutral value.
  expectCombines<Data::Monoid::First<Int>>({{std::nullopt}, {2}, {3}}, {2}, "First {getFirst = Just 2}");
  expectCombines<Data::Monoid::Last<Int>>({{1}, {2}, {std::nullopt}}, {2}, "Last {getLast = Just 2}");
  // Dual swaps the two sides of each combination, so the texts join in reverse.
  expectCombines<Dual<std::string>>({{"a"}, {"b"}, {"c"}}, {"cba"}, "Dual {getDual = \"cba\"}");
  expectCombines<Min<Int>>({{3}, {-1}, {2}}, {-1}, "Min {getMin = -1}");
  expectCombines<Max<Int>>({{3}, {-1}, {2}}, {3}, "Max {getMax = 3}");
  expectCombines<Min<std::string>>({{"b"}, {"a"}, {"c"}}, {"a"}, "Min {getMin = \"a\"}");
  expectCombines<Data::Semigroup::First<Int>>({{1}, {2}, {3}}, {1}, "First {getFirst = 1}");
  expectCombines<Data::Semigroup::Last<Int>>({{1}, {2}, {3}}, {3}, "Last {getLast = 3}");
  // The neutral values of the bounded Min and Max; stimes by doubling.
  EXPECT_EQ(mempty<Min<Int>>().getMin, std::numeric_limits<Int>::max());
  // The neutral value of Max is the least value of the type, 0 for an unsigned byte, and that of
  // Min is the greatest.
  EXPECT_EQ(mempty<Max<std::uint8_t>>().getMax, 0);
  EXPECT_EQ(stimes(5, Sum<Int>{3}).getSum, 15);
  // Repeating a product is a power: 2 * 2 * 2 is 8.
  EXPECT_EQ(stimes(3, Product<Int>{2}).getProduct, 8);
  // Of equal values Min keeps the first and Max the last.
  using Data::Semigroup::Arg;
  // Arg compares by its first part alone, so the chars 'a' and 'b' reveal which of two equal
  // values was kept.
  EXPECT_EQ(opLessGreater(Min<Arg<Int, char>>{{1, 'a'}}, Min<Arg<Int, char>>{{1, 'b'}}).getMin.value, 'a');
  EXPECT_EQ(opLessGreater(Max<Arg<Int, char>>{{1, 'a'}}, Max<Arg<Int, char>>{{1, 'b'}}).getMax.value, 'b');
  std::string out;
  Text::Show::showsPrec(11, Sum<Int>{-1}, out);
  EXPECT_EQ(out, "(Sum {getSum = -1})");
}

// A wrapper has its instances where its contents allow them.
static_assert(IsMonoid<Sum<Int>> && IsMonoid<Min<Int>> && IsMonoid<Dual<std::string>>);
// Strings are ordered but have no greatest value, so Min over them lacks a neutral value.
static_assert(IsSemigroup<Min<std::string>> && !IsMonoid<Min<std::string>> && !IsMonoid<Data::Semigroup::First<Int>>);
// Each wrapper needs something from its contents: Sum needs numbers, Min needs an order, and Dual
// needs contents that combine by themselves.
static_assert(!IsSemigroup<Sum<std::string>> && !IsSemigroup<Min<Trace>> && !IsSemigroup<Dual<Int>>);

}  // namespace wrapper_tests
