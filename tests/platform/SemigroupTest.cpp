#include <Data/Monoid.hpp>
#include <Data/Semigroup.hpp>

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

template <>
struct Data::Semigroup::Semigroup<Trace> : SemigroupDefaults<Trace> {
  static Trace opLessGreater(const Trace& a, const Trace& b) { return {"(" + a.text + " " + b.text + ")"}; }
};
template <>
struct Data::Monoid::Monoid<Trace> : MonoidDefaults<Trace> {
  static Trace mempty() { return {"e"}; }
};

namespace {

TEST(Semigroup, Instances) {
  EXPECT_EQ(opLessGreater(std::string("ab"), std::string("c")), "abc");
  EXPECT_EQ(opLessGreater(std::vector<Int>{1}, std::vector<Int>{2, 3}), (std::vector<Int>{1, 2, 3}));
  EXPECT_EQ(opLessGreater(EQ, GT), GT);
  EXPECT_EQ(opLessGreater(LT, GT), LT);
  EXPECT_EQ(opLessGreater(std::optional<std::string>{}, std::optional<std::string>{"x"}), "x");
  EXPECT_EQ(opLessGreater(std::optional<std::string>{"a"}, std::optional<std::string>{"b"}), "ab");
  EXPECT_EQ(opLessGreater(std::optional<std::string>{"a"}, std::optional<std::string>{}), "a");
  using P = std::pair<std::string, Data::Ord::Ordering>;
  EXPECT_EQ(opLessGreater(P{"a", EQ}, P{"b", LT}), (P{"ab", LT}));
  using T = std::tuple<std::string, std::vector<Int>, Data::Unit::Unit>;
  EXPECT_EQ(opLessGreater(T{"a", {1}, {}}, T{"b", {2}, {}}), (T{"ab", {1, 2}, {}}));
  using E = Either<std::string, Int>;
  EXPECT_EQ(opLessGreater(E(Left{std::string("a")}), E(Left{std::string("b")})), E(Left{std::string("b")}));
  EXPECT_EQ(opLessGreater(E(Left{std::string("a")}), E(Right{Int{1}})), E(Right{Int{1}}));
  EXPECT_EQ(opLessGreater(E(Right{Int{2}}), E(Right{Int{1}})), E(Right{Int{2}}));
}

TEST(Semigroup, SconcatGroupsFromTheRight) {
  EXPECT_EQ(sconcat(std::vector<Trace>{{"a"}, {"b"}, {"c"}}).text, "(a (b c))");
  EXPECT_EQ(sconcat(std::vector<Trace>{{"a"}}).text, "a");
  EXPECT_EQ(sconcat(std::vector<std::string>{"a", "", "bc"}), "abc");
  EXPECT_EQ(sconcat(std::list<Data::Ord::Ordering>{EQ, GT, LT}), GT);
  EXPECT_THROW(sconcat(std::vector<Trace>{}), Control::Exception::ErrorCall);
}

TEST(Semigroup, StimesRepeats) {
  EXPECT_EQ(stimes(3, std::vector<Int>{1, 2}), (std::vector<Int>{1, 2, 1, 2, 1, 2}));
  EXPECT_EQ(stimes(Int{1}, std::string("ab")), "ab");
  EXPECT_EQ(stimes(std::uint8_t{5}, std::string("x")), "xxxxx");
  EXPECT_EQ(stimes(Int{1000}, std::string("ab")).size(), 2000u);
  // Repeated doubling: a handful of combinations for a large count.
  EXPECT_EQ(stimes(Int{4}, Trace{"a"}).text, "((a a) (a a))");
  for (Int bad : {Int{0}, Int{-1}}) {
    try {
      stimes(bad, std::string("x"));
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
  EXPECT_EQ(mconcat(std::vector<Trace>{{"a"}, {"b"}}).text, "(a (b e))");
  EXPECT_EQ(mconcat(std::vector<Trace>{}).text, "e");
  EXPECT_EQ(mconcat(std::vector<std::string>{"a", "b", "c"}), "abc");
  EXPECT_EQ(mconcat(std::vector<Data::Ord::Ordering>{EQ, EQ}), EQ);
  EXPECT_EQ(mconcat(std::list<std::vector<Int>>{{1}, {}, {2}}), (std::vector<Int>{1, 2}));
}

static_assert(IsMonoid<std::tuple<std::string, Data::Ord::Ordering>> && !IsMonoid<Either<std::string, Int>>);
static_assert(IsSemigroup<Either<std::string, Int>> && !IsSemigroup<Int>);

}  // namespace
