/*
 * Exercises the environment comonad: reading and replacing the environment, extending and
 * duplicating over a non-empty list, combining two values, and folding or traversing. Throughout,
 * the environment travels beside the wrapped structure: operations on the values carry it along
 * unchanged, and combining two values appends their environments. Several checks depend on
 * laziness, so the point at which a part is read matters.
 */
#include <Control/Comonad/Env.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <Data/List/NonEmpty.hpp>

#include "Support.hpp"

using namespace tarnik;
using comonad_test::ne;

// Named, so that its using-directive stays out of the files beside it.
namespace env_tests {

using namespace tarnik::Control::Comonad::Env;
using Data::List::Int;
using Data::List::toVector;
using Data::List::NonEmpty::NonEmpty;
using NEW = Data::List::NonEmpty::NonEmpty<>;

TEST(Env, ReadsAndChangesTheEnvironment) {
  auto x = env(std::string("e"), 5);
  EXPECT_EQ(extract(x), 5);
  EXPECT_EQ(ask(x), "e");
  EXPECT_EQ(asks([](const std::string& e) { return e.size(); }, x), 1u);
  EXPECT_EQ(runEnv(x), (std::pair<std::string, int>("e", 5)));
  auto t = makeEnvT(std::string("e"), ne({1, 2}));
  EXPECT_EQ(runEnvT(t).second, ne({1, 2}));
  EXPECT_EQ(lowerEnvT(t), ne({1, 2}));
  EXPECT_EQ(lower(t), ne({1, 2}));

  // local computes the new environment only when it is read.
  int calls = 0;
  // The counter is captured by reference, so it shows when the function runs: still 0 after local
  // returns, 1 after ask.
  auto l = local([&calls](const std::string& e) { return ++calls, e + "!"; }, x);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(ask(l), "e!");
  EXPECT_EQ(calls, 1);

  // fmap returns even when the wrapped value fails; the failure comes when
  // the result's wrapped part is read.
  EnvT<std::string, Identity<>, int> broken{
      Data::Lazy::Lazy<std::string>(std::string("e")),
      Data::Lazy::Lazy<Data::Functor::Apply<Identity<>, int>>::delay(
          []() -> Data::Functor::Apply<Identity<>, int> { throw std::runtime_error("undefined"); })};
  auto mapped = Data::Functor::fmap([](int v) { return v + 1; }, broken);
  EXPECT_EQ(ask(mapped), "e");
  EXPECT_THROW(extract(mapped), std::runtime_error);
}

TEST(Env, ComonadKeepsTheEnvironment) {
  auto t = makeEnvT(std::string("e"), ne({1, 2, 3}));
  // The function sees the environment with each suffix of the list: [1,2,3] sums to 6, [2,3] to 5
  // and [3] to 3, each prefixed with "e".
  auto sums = extend([](const EnvT<std::string, NEW, int>& y) {
                       return ask(y) + std::to_string(Data::List::sum(Data::List::NonEmpty::toList(lower(y))));
                     },
                     t);
  EXPECT_EQ(ask(sums), "e");
  EXPECT_EQ(lower(sums), (Data::List::NonEmpty::fromList(Data::List::List<std::string>{"e6", "e5", "e3"})));
  auto d = duplicate(t);
  EXPECT_EQ(lower(extract(d)), ne({1, 2, 3}));
  EXPECT_EQ(ask(extract(d)), "e");
  // Position two of the duplicate holds the structure refocused there, so the first element is
  // gone from it.
  EXPECT_EQ(lower(Data::List::head(lower(d).tail)), ne({2, 3}));
  // fmap extract . duplicate = id, duplicate . duplicate = fmap duplicate . duplicate
  auto back = Data::Functor::fmap([](const EnvT<std::string, NEW, int>& y) { return extract(y); }, d);
  EXPECT_EQ(lower(back), ne({1, 2, 3}));
  auto dd = duplicate(d);
  auto fd = Data::Functor::fmap([](const EnvT<std::string, NEW, int>& y) { return duplicate(y); }, d);
  // Goes down the focus at both outer levels and compares the innermost lists, so the law is
  // checked at the focus only, not at every position.
  auto innerOf = [](const auto& z) { return lower(extract(extract(z))); };
  EXPECT_EQ(innerOf(dd), innerOf(fd));
}

TEST(Env, ComonadApplyJoinsEnvironmentsLeftFirst) {
  auto a = env(std::string("ab"), std::function<int(int)>([](int v) { return v * 2; }));
  auto b = env(std::string("cd"), 21);
  // The left side supplies the function and the right side its argument, 21 * 2 = 42. Environments
  // join in the same order, so swapping the operands would give "cdab".
  auto c = Control::Comonad::opLessAtGreater(a, b);
  EXPECT_EQ(ask(c), "abcd");
  EXPECT_EQ(extract(c), 42);
  EXPECT_EQ(ask(Control::Comonad::opAtGreater(b, b)), "cdcd");
  // These two operators keep the value of one side only, the left here and the right below, yet
  // the environment checked above still comes from both.
  EXPECT_EQ(extract(Control::Comonad::opLessAt(b, env(std::string("x"), 0))), 21);
  EXPECT_EQ(extract(Control::Comonad::opAtGreater(b, env(std::string("x"), 7))), 7);
}

TEST(Env, FoldsAndTraversalsSeeOnlyTheWrappedValues) {
  // The environment has the same type as the elements, so counting it by mistake would compile but
  // show up: the sum would be 103 and the length 3.
  auto t = makeEnvT(Int{100}, Data::List::List<Int>{1, 2});
  EXPECT_EQ(Data::Foldable::sum(t), 3);
  EXPECT_EQ(Data::Foldable::length(t), 2);
  EXPECT_EQ(toVector(Data::Foldable::toList(t)), (std::vector<Int>{1, 2}));
  auto empty = makeEnvT(Int{100}, Data::List::List<Int>{});
  EXPECT_TRUE(Data::Foldable::null(empty));
  // An empty product is the identity 1, while foldr1 has no starting value to fall back on and
  // must raise its error.
  EXPECT_EQ(Data::Foldable::product(empty), 1);
  try {
    Data::Foldable::foldr1([](Int a, Data::Lazy::Lazy<Int> b) { return a + b.force(); }, empty);
    ADD_FAILURE();
  } catch (const Control::Exception::ErrorCall& e) {
    EXPECT_STREQ(e.what(), "foldr1: empty structure");
  }
  // Each element yields an optional, and the whole result is present only if all of them are. The
  // environment is not passed to the function, so it stays 100 while 1 and 2 become 2 and 4.
  auto r = Data::Traversable::traverse<Data::Maybe::Maybe>([](Int v) { return std::optional<Int>(v * 2); }, t);
  ASSERT_TRUE(r);
  EXPECT_EQ(ask(*r), 100);
  EXPECT_EQ(toVector(lower(*r)), (std::vector<Int>{2, 4}));
}

}  // namespace env_tests
