/*
 * Runs the same folds over lists, optionals, pairs, functor wrappers and their combinations, and
 * checks element order, grouping, ties, empty containers and early stopping. Many checks build
 * strings or subtract, because those results change when the order or grouping does. The later
 * tests run actions over the elements, using RecordingMonad to capture the order of effects and
 * Const to collect strings in place of results.
 */
#include <Data/Foldable.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <Control/Exception.hpp>
#include <Control/Monad/IO.hpp>
#include <Data/Functor/Compose.hpp>
#include <Data/Functor/Const.hpp>
#include <Data/Functor/Identity.hpp>
#include <Data/Functor/Product.hpp>
#include <Data/Functor/Sum.hpp>
#include <Data/Proxy.hpp>
#include <Data/Traversable.hpp>

#include "support/RecordingMonad.hpp"

using namespace tarnik;

using namespace Data::Foldable;
using Data::Functor::Compose::Compose;
using Data::Functor::Const::Const;
using Data::Functor::Identity::Identity;
using Data::Functor::Product::Product;
using Data::Functor::Sum::InL;
using Data::Functor::Sum::InR;
using Data::Functor::Sum::Sum;
using Data::Lazy::Lazy;
using Data::List::NonEmpty::NonEmpty;
using Data::Maybe::Maybe;
using Data::Proxy::Proxy;

namespace {

// Goes through toList and copies the result into a vector, so it needs a finite container.
template <class FA>
std::vector<int> elems(const FA& t) {
  return Data::List::toVector(toList(t));
}

TEST(Foldable, ListsTheElementsOfEveryContainerInOrder) {
  EXPECT_EQ(elems(List<int>{1, 2}), (std::vector<int>{1, 2}));
  EXPECT_EQ(elems(Data::List::NonEmpty::opColonBar(1, List<int>{2})), (std::vector<int>{1, 2}));
  EXPECT_EQ(elems(std::optional<int>(3)), (std::vector<int>{3}));
  EXPECT_EQ(elems(std::optional<int>()), std::vector<int>{});
  EXPECT_EQ(elems(Identity<int>{4}), (std::vector<int>{4}));
  // The string is the constant, not an element; the int parameter has no value behind it, so the
  // list is empty.
  EXPECT_EQ(elems(Const<std::string, int>{"unused"}), std::vector<int>{});
  EXPECT_EQ(elems(Proxy<int>{}), std::vector<int>{});
  // Only the second half of a pair counts as an element; the char is carried along.
  EXPECT_EQ(elems(std::pair<char, int>('a', 5)), (std::vector<int>{5}));
  // The inner empty optional contributes nothing, so three outer slots give two elements.
  EXPECT_EQ(elems(Compose<List<>, Maybe, int>{List<std::optional<int>>{1, std::nullopt, 2}}), (std::vector<int>{1, 2}));
  // The elements of the first side come before those of the second.
  EXPECT_EQ(elems(Product<List<>, Maybe, int>{List<int>{1, 2}, 3}), (std::vector<int>{1, 2, 3}));
  using S = Sum<Maybe, List<>, int>;
  EXPECT_EQ(elems(S(InL<std::optional<int>>{6})), (std::vector<int>{6}));
  EXPECT_EQ(elems(S(InR<List<int>>{List<int>{7, 8}})), (std::vector<int>{7, 8}));
}

TEST(Foldable, DerivesTheOtherOperationsFromTheElementList) {
  // The elements are 3, 1, 4, 1 in that order, split over both sides so that each result below has
  // to cross the boundary.
  Product<List<>, Maybe, int> t{List<int>{3, 1, 4}, 1};
  EXPECT_EQ(length(t), 4);
  EXPECT_FALSE(null(t));
  EXPECT_TRUE(null(std::optional<int>()));
  EXPECT_TRUE(elem(4, t));
  EXPECT_TRUE(notElem(5, t));
  EXPECT_EQ(sum(t), 9);
  EXPECT_EQ(product(t), 12);
  // Without elements a sum is 0 and a product is 1, the neutral values.
  EXPECT_EQ(sum(Proxy<int>{}), 0);
  EXPECT_EQ(product(std::optional<int>()), 1);
  EXPECT_EQ(maximum(t), 4);
  EXPECT_EQ(minimum(t), 1);
  EXPECT_EQ(foldr([](int x, Lazy<std::string> s) { return std::to_string(x) + *s; }, std::string("."), t), "3141.");
  // The accumulator starts at "." and meets the elements from the right, 1, 4, 1, 3, each appended
  // at its end, hence ".1413".
  EXPECT_EQ(foldrPrime([](int x, std::string s) { return s + std::to_string(x); }, std::string("."), t), ".1413");
  EXPECT_EQ(foldl([](std::string s, int x) { return s + std::to_string(x); }, std::string("."), t), ".3141");
  // 0 - 3 - 1 - 4 - 1 = -9.
  EXPECT_EQ(foldlPrime(std::minus<>(), 0, t), -9);
  // Subtraction exposes the grouping: from the right this is 5, while the left fold below gives
  // -3.
  EXPECT_EQ(foldr1([](int x, Lazy<int> r) { return x - *r; }, t), 3 - (1 - (4 - 1)));
  EXPECT_EQ(foldl1(std::minus<>(), t), ((3 - 1) - 4) - 1);
  EXPECT_TRUE(any([](int x) { return x > 3; }, t));
  EXPECT_FALSE(all([](int x) { return x > 1; }, t));
  EXPECT_EQ(find([](int x) { return x > 3; }, t), 4);
  EXPECT_TRUE(and_(std::optional<bool>()));
  EXPECT_EQ(Data::List::toVector(concatMap([](int x) { return List<int>{x, x}; }, std::optional<int>(2))),
            (std::vector<int>{2, 2}));
  // The comparator answers by the sign of its result: comparing 1 with 2 gives -1, and equal keys
  // give 0.
  auto byValue = [](const std::pair<int, char>& a, const std::pair<int, char>& b) { return a.first - b.first; };
  List<std::pair<int, char>> ps{{1, 'a'}, {2, 'b'}, {2, 'c'}};
  // The two entries with key 2 tie and maximumBy returns the later one, whereas maximum keeps the
  // first of equal elements.
  EXPECT_EQ(maximumBy(byValue, ps).second, 'c');
  EXPECT_EQ(minimumBy(byValue, ps).second, 'a');
}

TEST(Foldable, FoldsThroughAMonoidInElementOrder) {
  Product<List<>, Maybe, int> t{List<int>{3, 1, 4}, 1};
  std::vector<int> calls;
  auto digits = [&calls](int x) {
    calls.push_back(x);
    return std::to_string(x);
  };
  EXPECT_EQ(foldMap(digits, t), "3141");
  // Checked before foldMapPrime runs, since that call appends to the same vector. Each element is
  // mapped once, from left to right.
  EXPECT_EQ(calls, (std::vector<int>{3, 1, 4, 1}));
  EXPECT_EQ(foldMapPrime(digits, t), "3141");
  EXPECT_EQ(fold(List<std::string>{"ab", "", "c"}), "abc");
  EXPECT_EQ(fold(std::optional<std::string>()), "");
  EXPECT_EQ(foldMap([](int x) { return List<int>{x, -x}; }, Identity<int>{2}), (List<int>{2, -2}));
  auto leaf = [](int x) { return std::optional<std::string>(std::to_string(x)); };
  // Present optionals combine by joining their strings; with no elements at all the result is an
  // empty optional, not an optional holding "".
  EXPECT_EQ(foldMap(leaf, List<int>{1, 2, 3}), "123");
  EXPECT_EQ(foldMapPrime(leaf, List<int>{}), std::nullopt);
}

TEST(Foldable, KeepsTheFirstOfEqualExtremes) {
  // Both operators look only at key, so tag shows which of the equal elements was returned: the
  // maximum ties between tags 0 and 2, the minimum between 1 and 3.
  struct ByFirst {
    int key, tag;
    bool operator==(const ByFirst& o) const { return key == o.key; }
    auto operator<=>(const ByFirst& o) const { return key <=> o.key; }
  };
  List<ByFirst> xs{{2, 0}, {1, 1}, {2, 2}, {1, 3}};
  EXPECT_EQ(maximum(xs).tag, 0);
  EXPECT_EQ(minimum(xs).tag, 1);
}

TEST(Foldable, PartialOperationsRaiseOnAContainerWithoutElements) {
  struct Case {
    const char* text;
    std::function<void()> run;
  };
  std::optional<int> none;
  // Each case pairs the expected message with a call on a container that has no elements. The
  // Const case does hold a number, but as its constant, so it counts as empty too. The lambdas
  // capture none by reference and run while it is still in scope.
  const Case cases[] = {
      {"foldr1: empty structure", [&] { foldr1([](int x, Lazy<int>) { return x; }, none); }},
      {"foldl1: empty structure", [&] { Data::Foldable::foldl1(std::plus<>(), List<int>{}); }},
      {"maximum: empty structure", [&] { maximum(Proxy<int>{}); }},
      {"minimum: empty structure", [&] { minimum(Const<int, int>{1}); }},
      {"maximumBy: empty structure", [&] { maximumBy(std::minus<>(), none); }},
  };
  for (const auto& c : cases) {
    try {
      c.run();
      // ADD_FAILURE records the failure and goes on, so the remaining cases still run; FAIL would
      // leave the test here.
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const Control::Exception::ErrorCall& e) {
      EXPECT_EQ(e.text(), c.text);
      EXPECT_TRUE(e.callStack().empty());
    }
  }
}

TEST(Foldable, TheLazyRightFoldStopsEarly) {
  auto naturals = Data::List::iterate([](int x) { return x + 1; }, 0);
  // 0, 1 and 2 pass the question on to the rest and 3 answers it, so neither the start value -1
  // nor the endless tail is reached.
  EXPECT_EQ(foldr([](int x, Lazy<int> r) { return x > 2 ? x : *r; }, -1, naturals), 3);
  // The search ends at the match, which is what lets it return on an endless list.
  EXPECT_TRUE(elem(1000, naturals));
}

TEST(Foldable, RunsActionsOverTheElements) {
  using R = RecordingMonad;
  List<int> xs{1, 2, 3};
  // The results of the actions are dropped; the trace shows that all three ran, in element order.
  auto [u, trace] = R::run(traverse_<R>([](int x) { return R::record(std::to_string(x)); }, xs));
  EXPECT_EQ(trace.effects, (std::vector<std::string>{"1", "2", "3"}));
  auto [v, t2] = R::run(for_<R>(std::optional<int>(9), [](int x) { return R::record(std::to_string(x)); }));
  EXPECT_EQ(t2.effects, (std::vector<std::string>{"9"}));
  // The action fails at 3, and one empty optional makes the whole traversal empty.
  EXPECT_EQ(mapM_<Maybe>([](int x) { return x < 3 ? std::optional(x) : std::nullopt; }, xs), std::nullopt);
  EXPECT_EQ(foldlM<Maybe>([](int a, int x) { return std::optional(a + x); }, 0, xs), 6);
  std::vector<int> seen;
  // Under the IO tag the lambda performs its effect directly and returns a plain unit value.
  forM_<Control::Monad::IO::IO>(Identity<int>{5}, [&seen](int x) {
    seen.push_back(x);
    return Data::Unit::unit;
  });
  EXPECT_EQ(seen, (std::vector<int>{5}));
  // An applicative that is not a monad combines its actions with *>.
  using C = Const<std::string>;
  auto marks = traverse_<C>([](int x) { return Const<std::string, int>{std::to_string(x)}; }, xs);
  EXPECT_EQ(marks.getConst, "123");
  // The product of two monads runs each side in its own.
  using PM = Product<Maybe, Maybe>;
  // For x = 1 the second side is empty, so that side ends empty, while the first side succeeds for
  // all three elements and is unaffected.
  auto both = traverse_<PM>([](int x) { return Product<Maybe, Maybe, int>{x, x > 1 ? std::optional(x) : std::nullopt}; },
                            xs);
  EXPECT_TRUE(both.first);
  EXPECT_FALSE(both.second);
}

TEST(Foldable, TraversingWithTheConstantApplicativeCollects) {
  using C = Const<std::string>;
  // No char is ever produced: Const keeps only its string, and combining the three steps joins the
  // strings in list order.
  auto collected = Data::Traversable::traverse<C>([](int x) { return Const<std::string, char>{std::to_string(x)}; },
                                                  List<int>{1, 2, 3});
  EXPECT_EQ(collected.getConst, "123");
  // pure has no string to record, so it gives the neutral empty one and drops the 5.
  EXPECT_EQ((Control::Applicative::pure<C>(5).getConst), "");
  // The function is never applied, as neither side holds a value for it; only the strings are
  // joined, left before right.
  auto both = Control::Applicative::liftA2([](int, char) { return 0; }, Const<std::string, int>{"a"},
                                           Const<std::string, char>{"b"});
  EXPECT_EQ(both.getConst, "ab");
}

}  // namespace
