/*
 * Checks a list that has at least one element, kept as a deferred head beside an ordinary list for
 * the tail. Most results are turned into vectors for comparison, while endless lists are first cut
 * short, indexed or zipped with a finite one. Errors planted in a head or tail show which
 * operations evaluate elements and which only walk the structure.
 */
#include <Data/List/NonEmpty.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <Control/Exception.hpp>

using namespace tarnik;

// Named, so that its using-directive and helpers stay out of the files beside it.
namespace non_empty_tests {

using namespace Data::List::NonEmpty;
using Data::Lazy::Lazy;
using Data::List::List;

namespace {

// Evaluates the whole list, so it must not be given an endless one.
std::vector<int> v(const NonEmpty<int>& ne) { return Data::List::toVector(toList(ne)); }

TEST(NonEmpty, BuildsAndTakesApart) {
  auto ne = opColonBar(1, List<int>{2, 3});
  EXPECT_EQ(head(ne), 1);
  EXPECT_EQ(Data::List::toVector(tail(ne)), (std::vector<int>{2, 3}));
  EXPECT_EQ(last(ne), 3);
  EXPECT_EQ(Data::List::toVector(init(ne)), (std::vector<int>{1, 2}));
  EXPECT_EQ(length(ne), 3);
  EXPECT_EQ(v(singleton(4)), (std::vector<int>{4}));
  EXPECT_EQ(v(fromRange(std::vector<int>{5, 6})), (std::vector<int>{5, 6}));
  EXPECT_EQ(v(opLessBar(0, ne)), (std::vector<int>{0, 1, 2, 3}));
  // The conversion from a plain list returns an empty result for an empty list, where fromList
  // below raises.
  EXPECT_FALSE(nonEmpty(List<int>{}));
  EXPECT_EQ(v(*nonEmpty(List<int>{7})), (std::vector<int>{7}));
}

TEST(NonEmpty, FromListOfTheEmptyListRaises) {
  try {
    fromList(List<int>{});
    FAIL() << "no error";
  } catch (const Control::Exception::ErrorCall& e) {
    EXPECT_EQ(e.text(), "NonEmpty.fromList: empty list");
  }
}

TEST(NonEmpty, HeadIsDeferred) {
  // The planted error is raised when the head is evaluated, not when the list is built. Length and
  // map leave it alone, and the mapped tail gives 2 + 1 = 3 before the head finally throws.
  auto ne = opColonBar(Lazy<int>::raising(std::runtime_error("bad")), List<int>{2});
  EXPECT_EQ(length(ne), 2);
  auto mapped = map([](int x) { return x + 1; }, ne);
  EXPECT_EQ(Data::List::head(mapped.tail), 3);
  EXPECT_THROW(head(mapped), std::runtime_error);
}

TEST(NonEmpty, TransformsAndZips) {
  auto ne = opColonBar(3, List<int>{1, 2});
  EXPECT_EQ(v(reverse(ne)), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(v(sort(ne)), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(v(append(ne, singleton(9))), (std::vector<int>{3, 1, 2, 9}));
  // The repeated 2 has no end, so the result takes its length from the other list.
  EXPECT_EQ(v(zipWith([](int a, int b) { return a * b; }, ne, repeat(2))), (std::vector<int>{6, 2, 4}));
  // A singleton has an empty tail, so the zipped tail is empty as well, which shows as a null
  // cell.
  EXPECT_EQ(zip(ne, singleton('a')).tail.cell(), nullptr);
  EXPECT_EQ(Data::List::toVector(Data::List::take(4, toList(cycle(opColonBar(1, List<int>{2}))))),
            (std::vector<int>{1, 2, 1, 2}));
  // Index 0 is the starting 1, so index 10 has been doubled ten times.
  EXPECT_EQ(Data::List::opBangBang(toList(iterate([](int x) { return x * 2; }, 1)), 10), 1024);
  EXPECT_EQ(ne, opColonBar(3, List<int>{1, 2}));
  // The order is lexicographic: the heads are equal, and 1 < 2 decides.
  EXPECT_LT(ne, opColonBar(3, List<int>{2}));
}

TEST(NonEmpty, IsARangeThatCombinesAsASemigroup) {
  static_assert(std::ranges::forward_range<NonEmpty<int>>);
  auto ne = opColonBar(1, List<int>{2, 3});
  int total = 0;
  for (int x : ne) total += x;
  EXPECT_EQ(total, 6);
  auto words = opColonBar(std::string("a"), List<std::string>{"b", "c"});
  EXPECT_EQ(Data::Semigroup::sconcat(words), "abc");
  EXPECT_EQ(v(Data::Semigroup::opLessGreater(ne, singleton(4))), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(v(Data::Semigroup::stimes(2, singleton(7))), (std::vector<int>{7, 7}));
}

TEST(NonEmpty, HashesAndEvaluatesDeeply) {
  using Data::Hashable::hashWithSalt;
  auto ne = opColonBar(1, List<int>{2, 3});
  // The hash of the head becomes the salt for hashing the tail as a plain list.
  EXPECT_EQ(hashWithSalt(5, ne), hashWithSalt(hashWithSalt(5, 1), List<int>{2, 3}));
  // The head is sound and the error sits in the tail, so it is found only by evaluating past the
  // first element.
  auto failing = opColonBar(1, Data::List::cons(Lazy<int>::raising(std::runtime_error("bad")), List<int>{}));
  EXPECT_THROW(Control::DeepSeq::rnf(failing), std::runtime_error);
  EXPECT_NO_THROW(Control::DeepSeq::rnf(ne));
}

TEST(NonEmpty, BindsInListOrder) {
  // The results for 1 come in full before those for 2.
  auto ne = NonEmpty<>::bind(opColonBar(1, List<int>{2}),
                             [](int x) { return opColonBar(x, List<int>{x * 10}); });
  EXPECT_EQ(v(ne), (std::vector<int>{1, 10, 2, 20}));
  EXPECT_EQ(v(NonEmpty<>::pure(5)), (std::vector<int>{5}));
}

}  // namespace

}  // namespace non_empty_tests
