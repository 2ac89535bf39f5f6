// Long cases: lists of a million elements reduced, read and dropped.
#include <Data/List.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <Control/Exception.hpp>

#include "../support/Outcome.hpp"

using namespace tarnik;

// Named, so that its using-directive and helpers stay out of the files beside it.
namespace list_tests {

using namespace Data::List;
using Data::Lazy::Lazy;

namespace {

// Being of type Int, it keeps products such as kMillion * (kMillion - 1) / 2 in Int arithmetic.
// The result, 499999500000, needs more than 32 bits.
constexpr Int kMillion = 1'000'000;

// Reads the list to its end, so an endless list has to pass through take or takeWhile first.
std::vector<int> v(const List<int>& xs) { return toVector(xs); }

// Endless: 0, 1, 2 and so on. An element is computed from the one before it, so reading far ahead
// first builds up a chain of pending additions.
List<int> naturals() {
  return iterate([](int x) { return x + 1; }, 0);
}

TEST(List, BuildsFromInitializerListsRangesAndCells) {
  EXPECT_EQ(v(List<int>{1, 2, 3}), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(null(List<int>{}));
  EXPECT_EQ(v(fromRange(std::vector<int>{4, 5})), (std::vector<int>{4, 5}));
  EXPECT_EQ(v(cons(1, singleton(2))), (std::vector<int>{1, 2}));
  EXPECT_EQ(v(cons(Lazy<int>(0), List<int>{})), (std::vector<int>{0}));
  // The pair gives the element and the next seed: 20 gives 20 and goes on with 10, and so on down
  // to 1, whose next seed 0 ends the list.
  auto halves = unfoldr([](int n) { return n == 0 ? std::nullopt : std::optional(std::pair(n, n / 2)); }, 20);
  EXPECT_EQ(v(halves), (std::vector<int>{20, 10, 5, 2, 1}));
}

TEST(List, GeneratorIsCalledOncePerCellInOrderWhenRead) {
  int calls = 0;
  // The generator holds a reference to calls and gives 10, 20 and 30. Its fourth call returns no
  // value, which ends the list.
  auto xs = fromGenerator([&calls]() -> std::optional<int> {
    ++calls;
    return calls <= 3 ? std::optional(calls * 10) : std::nullopt;
  });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(head(xs), 10);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(v(xs), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(v(xs), (std::vector<int>{10, 20, 30}));
  // Three calls gave elements and the fourth found the end. The second full read above added none,
  // because the cells already read are kept.
  EXPECT_EQ(calls, 4);
}

TEST(List, ElementsAreComputedOnlyWhenReadAndOnlyOnce) {
  int calls = 0;
  auto ys = map(
      [&calls](int x) {
        ++calls;
        return x * x;
      },
      List<int>{1, 2, 3});
  // The length depends on the cells alone, so the mapped function has not run yet.
  EXPECT_EQ(length(ys), 3);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(opBangBang(ys, 2), 9);
  EXPECT_EQ(opBangBang(ys, 2), 9);
  // Two reads of index 2 cost one call, and the elements at 0 and 1 were passed over without being
  // computed.
  EXPECT_EQ(calls, 1);
}

TEST(List, AFailingElementRaisesOnlyWhenRead) {
  auto xs = cons(Lazy<int>::raising(std::runtime_error("bad")), List<int>{2});
  // Counting the cells, and stepping over the first one to reach index 1, must not demand the
  // raising element. Only head reads it.
  EXPECT_EQ(length(xs), 2);
  EXPECT_EQ(opBangBang(xs, 1), 2);
  EXPECT_THROW(head(xs), std::runtime_error);
}

TEST(List, EndlessListsAreReadAsFarAsDemanded) {
  EXPECT_EQ(v(take(4, naturals())), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(v(take(3, repeat(7))), (std::vector<int>{7, 7, 7}));
  EXPECT_EQ(v(take(5, cycle(List<int>{1, 2}))), (std::vector<int>{1, 2, 1, 2, 1}));
  // The filter looks no further than take asks: the third match, 10, ends the search through an
  // endless list.
  EXPECT_EQ(v(take(3, filter([](int x) { return x % 5 == 0; }, naturals()))), (std::vector<int>{0, 5, 10}));
  EXPECT_EQ(v(take(3, drop(10, naturals()))), (std::vector<int>{10, 11, 12}));
  EXPECT_EQ(v(takeWhile([](int x) { return x < 3; }, naturals())), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(v(take(2, zipWith(std::plus<>(), naturals(), repeat(10)))), (std::vector<int>{10, 11}));
  EXPECT_EQ(v(take(3, opPlusPlus(List<int>{9}, naturals()))), (std::vector<int>{9, 0, 1}));
  // The start value comes first and the sums follow: 0, 0 + 0, 0 + 1, 1 + 2.
  EXPECT_EQ(v(take(4, scanl(std::plus<>(), 0, naturals()))), (std::vector<int>{0, 0, 1, 3}));
  EXPECT_EQ(v(replicate(3, 1)), (std::vector<int>{1, 1, 1}));
  // A negative count is treated as zero and does not raise.
  EXPECT_TRUE(null(replicate(-1, 1)));
  // A lazy right fold may stop before the end of an endless list.
  bool found = foldr([](int x, Lazy<bool> rest) { return x == 5 || *rest; }, false, naturals());
  // At 5 the || short-circuits, so the rest of the endless list is never demanded. A step that
  // always read its rest would not return.
  EXPECT_TRUE(found);
  EXPECT_TRUE(any([](int x) { return x > 100; }, naturals()));
}

TEST(List, PartialFunctionsRaiseWithTheirMessages) {
  // A call that must raise, paired with the exact text expected of its error.
  struct Case {
    const char* text;
    std::function<void()> run;
  };
  // The lambdas below refer to this list, so it must outlive the loop that runs them. init and
  // cycle give back an unread list, hence the force() in their rows.
  List<int> none;
  const Case cases[] = {
      {"Data.List.head: empty list", [&] { head(none); }},
      {"Data.List.tail: empty list", [&] { tail(none); }},
      {"Data.List.last: empty list", [&] { last(none); }},
      {"Data.List.init: empty list", [&] { init(none).force(); }},
      {"Data.List.cycle: empty list", [&] { cycle(none).force(); }},
      {"Data.List.foldr1: empty list", [&] { foldr1([](int a, Lazy<int>) { return a; }, none); }},
      {"Data.List.foldl1: empty list", [&] { foldl1(std::plus<>(), none); }},
      {"Data.List.maximum: empty list", [&] { maximum(none); }},
      {"Data.List.minimum: empty list", [&] { minimum(none); }},
      {"Data.List.!!: negative index", [&] { opBangBang(List<int>{1}, -1); }},
      {"Data.List.!!: index too large", [&] { opBangBang(List<int>{1}, 1); }},
  };
  // A case fails if it returns normally, or if the text differs or a call stack is attached. An
  // exception of another type is not caught here and ends the whole test.
  for (const auto& c : cases) {
    try {
      c.run();
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const Control::Exception::ErrorCall& e) {
      EXPECT_EQ(e.text(), c.text);
      EXPECT_TRUE(e.callStack().empty());
    }
  }
  // Building the list does not raise; reading it does.
  EXPECT_NO_THROW(init(none));
  EXPECT_NO_THROW(cycle(none));
}

TEST(List, TakesListsApart) {
  List<int> xs{3, 1, 4, 1, 5};
  EXPECT_EQ(head(xs), 3);
  EXPECT_EQ(last(xs), 5);
  EXPECT_EQ(v(tail(xs)), (std::vector<int>{1, 4, 1, 5}));
  EXPECT_EQ(v(init(xs)), (std::vector<int>{3, 1, 4, 1}));
  // The one element is also the last, so nothing remains. That differs from init of an empty list,
  // which raises.
  EXPECT_TRUE(null(init(List<int>{1})));
  EXPECT_EQ(uncons(xs)->first, 3);
  EXPECT_FALSE(uncons(List<int>{}));
  EXPECT_EQ(opBangQuery(xs, 4), 5);
  // An index past the end or below zero gives no value here, where opBangBang raises for the same
  // mistakes.
  EXPECT_EQ(opBangQuery(xs, 5), std::nullopt);
  EXPECT_EQ(opBangQuery(xs, -1), std::nullopt);
  auto [a, b] = splitAt(2, xs);
  EXPECT_EQ(v(a), (std::vector<int>{3, 1}));
  EXPECT_EQ(v(b), (std::vector<int>{4, 1, 5}));
  // The split falls at the first element that fails, the 4 at index 2. The later 1 would pass the
  // test but stays in the rest.
  auto [small, rest] = span([](int x) { return x < 4; }, xs);
  EXPECT_EQ(v(small), (std::vector<int>{3, 1}));
  EXPECT_EQ(v(rest), (std::vector<int>{4, 1, 5}));
  auto [before, from] = break_([](int x) { return x == 1; }, xs);
  EXPECT_EQ(v(before), (std::vector<int>{3}));
  EXPECT_EQ(v(from), (std::vector<int>{1, 4, 1, 5}));
  // Unlike span, partition judges every element and keeps the order within both sides.
  auto [odd, even] = partition([](int x) { return x % 2 != 0; }, xs);
  EXPECT_EQ(v(odd), (std::vector<int>{3, 1, 1, 5}));
  EXPECT_EQ(v(even), (std::vector<int>{4}));
  EXPECT_EQ(v(dropWhile([](int x) { return x != 4; }, xs)), (std::vector<int>{4, 1, 5}));
  EXPECT_EQ(v(take(0, xs)), std::vector<int>{});
  // A negative count drops nothing, and a count past the end drops everything without raising.
  EXPECT_EQ(v(drop(-2, xs)), v(xs));
  EXPECT_EQ(v(drop(9, xs)), std::vector<int>{});
}

TEST(List, TransformsLists) {
  List<int> xs{1, 2, 3};
  EXPECT_EQ(v(reverse(xs)), (std::vector<int>{3, 2, 1}));
  // Empty inner lists at the start, in the middle and at the end leave no trace in the result.
  EXPECT_EQ(v(concat(List<List<int>>{{}, {1}, {}, {2, 3}, {}})), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(v(concatMap([](int x) { return replicate(x, x); }, xs)), (std::vector<int>{1, 2, 2, 3, 3, 3}));
  EXPECT_EQ(v(intersperse(0, xs)), (std::vector<int>{1, 0, 2, 0, 3}));
  EXPECT_EQ(v(intersperse(0, List<int>{})), std::vector<int>{});
  EXPECT_EQ(v(intercalate(List<int>{0, 0}, List<List<int>>{{1}, {2}, {3}})), (std::vector<int>{1, 0, 0, 2, 0, 0, 3}));
  EXPECT_EQ(v(scanl1(std::plus<>(), xs)), (std::vector<int>{1, 3, 6}));
  // Built from the right: 0, then 3 + 0, 2 + 3 and 1 + 5. The start value therefore stands last,
  // where scanl puts it first.
  EXPECT_EQ(v(scanr(std::plus<>(), 0, xs)), (std::vector<int>{6, 5, 3, 0}));
  // The list itself counts as its first tail and the empty list as its last, so three elements
  // give four tails.
  EXPECT_EQ(toVector(map([](const List<int>& t) { return length(t); }, tails(xs))),
            (std::vector<Int>{3, 2, 1, 0}));
  // The shortest list sets the length: 1 * 10 + 1 and 2 * 20 + 1, then the second list is used up
  // although the third is endless.
  EXPECT_EQ(v(zipWith3([](int a, int b, int c) { return a * b + c; }, xs, List<int>{10, 20}, repeat(1))),
            (std::vector<int>{11, 41}));
  // zip stops after three pairs, so "d" has no partner and is missing after unzip.
  auto [l, r] = unzip(zip(xs, List<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(v(l), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(toVector(r), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(std::get<2>(head(zip3(xs, xs, List<char>{'z'}))), 'z');
}

TEST(List, SortsStablyByAComparison) {
  using P = std::pair<int, char>;
  List<P> ps{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}};
  // Compares three ways by the sign of the difference. The letter is left out, so pairs with the
  // same number count as equal and their letters show which one came first.
  auto byKey = [](const P& a, const P& b) { return a.first - b.first; };
  EXPECT_EQ(toVector(sortBy(byKey, ps)), (std::vector<P>{{1, 'b'}, {1, 'd'}, {2, 'a'}, {2, 'c'}}));
  EXPECT_EQ(v(sort(List<int>{3, 1, 2})), (std::vector<int>{1, 2, 3}));
  // Of equal elements, maximumBy keeps the last and minimumBy the first;
  // maximum and minimum keep the first.
  EXPECT_EQ(maximumBy(byKey, ps), (P{2, 'c'}));
  EXPECT_EQ(minimumBy(byKey, ps), (P{1, 'b'}));
  EXPECT_EQ(maximum(List<int>{1, 3, 2}), 3);
  EXPECT_EQ(minimum(List<int>{2, 1, 3}), 1);
}

TEST(List, ReducesAndSearchesLists) {
  List<int> xs{1, 2, 3, 4};
  EXPECT_EQ(sum(xs), 10);
  EXPECT_EQ(product(xs), 24);
  EXPECT_EQ(sum(List<int>{}), 0);
  EXPECT_EQ(product(List<int>{}), 1);
  EXPECT_EQ(foldl([](std::string s, int x) { return s + std::to_string(x); }, std::string(">"), xs), ">1234");
  EXPECT_EQ(foldr([](int x, Lazy<std::string> s) { return std::to_string(x) + *s; }, std::string("<"), xs), "1234<");
  // Subtraction is not associative, so the grouping shows: from the right the result is 1 - (2 -
  // (3 - 4)) = -2, from the left below it is ((1 - 2) - 3) - 4 = -8.
  EXPECT_EQ(foldr1([](int x, Lazy<int> r) { return x - *r; }, xs), 1 - (2 - (3 - 4)));
  EXPECT_EQ(foldl1(std::minus<>(), xs), ((1 - 2) - 3) - 4);
  EXPECT_TRUE(elem(3, xs));
  EXPECT_TRUE(notElem(5, xs));
  EXPECT_EQ(find([](int x) { return x > 2; }, xs), 3);
  EXPECT_EQ(findIndex([](int x) { return x > 2; }, xs), 2);
  EXPECT_EQ(elemIndex(9, xs), std::nullopt);
  EXPECT_TRUE(all([](int x) { return x > 0; }, xs));
  // With no elements, and_ is true.
  EXPECT_TRUE(and_(List<bool>{}));
  EXPECT_FALSE(or_(List<bool>{false, false}));
  List<std::pair<std::string, int>> table{{"a", 1}, {"b", 2}, {"a", 3}};
  // The key "a" occurs twice and the first entry wins, so the result is 1 and not 3.
  EXPECT_EQ(lookup(std::string("a"), table), 1);
  EXPECT_EQ(lookup(std::string("c"), table), std::nullopt);
  EXPECT_TRUE(isPrefixOf(List<int>{1, 2}, xs));
  EXPECT_TRUE(isPrefixOf(List<int>{}, List<int>{}));
  EXPECT_FALSE(isPrefixOf(List<int>{1, 2}, List<int>{1}));
  EXPECT_TRUE(isSuffixOf(List<int>{3, 4}, xs));
  // The last element matches but the one before it does not: the end of xs is 3, 4.
  EXPECT_FALSE(isSuffixOf(List<int>{2, 4}, xs));
  EXPECT_EQ(v(*stripPrefix(List<int>{1, 2}, xs)), (std::vector<int>{3, 4}));
  EXPECT_FALSE(stripPrefix(List<int>{2}, xs));
}

// The elements read before the first raise of xs, and whether a second
// demand of the failing cell raises again.
struct ReadToRaise {
  std::vector<int> before;
  // Stays false when the list ends without a raise, so a case whose raise got lost fails as well.
  bool raisesAgain = false;
};
ReadToRaise readToRaise(const List<int>& xs) {
  ReadToRaise r;
  // Marks the cell being read. If a demand raises, the assignment in the loop does not happen and
  // this handle still stands at the failing cell.
  List<int> at = xs;
  try {
    for (; !null(at); at = tail(at)) r.before.push_back(head(at));
  } catch (const std::runtime_error&) {
    // Asks the same cell once more. If that ran the predicate again, the call counts that the test
    // compares would come out higher.
    try {
      null(at);
    } catch (const std::runtime_error&) {
      r.raisesAgain = true;
    }
  }
  return r;
}

// Runs the searching functions over 1, 2, 3, 4 with predicates that raise at 3. Elements found
// before the raise must still be readable, the raise must come back on a second demand, and
// element 4 must never be judged.
TEST(List, SearchesKeepThePredicatesRaiseWhereItBelongs) {
  // The predicate raises at 3, the third element.
  int calls = 0;
  // Counts before it raises, so the failing call is included. It accepts 1, rejects 2 and never
  // answers for 3.
  auto odd = [&calls](int x) {
    ++calls;
    if (x == 3) throw std::runtime_error("at 3");
    return x % 2 != 0;
  };
  // Accepts 1 and 2, so a span with it has the prefix 1, 2 and then fails while looking for the
  // prefix's end.
  auto small = [&calls](int x) {
    ++calls;
    if (x == 3) throw std::runtime_error("at 3");
    return x < 9;
  };
  List<int> xs{1, 2, 3, 4};
  struct Case {
    const char* name;
    std::function<List<int>()> make;
    std::vector<int> before;
    int calls;  // once per element a list's search reaches, the failing one included
  };
  const Case cases[] = {
      {"filter", [&] { return filter(odd, xs); }, {1}, 3},
      {"dropWhile", [&] { return dropWhile(small, xs); }, {}, 3},
      {"span's prefix", [&] { return span(small, xs).first; }, {1, 2}, 3},
      {"span's rest", [&] { return span(small, xs).second; }, {}, 3},
      {"span's rest after its prefix", [&] {
         // Reading the prefix takes three calls, the last one raising. The rest then adds a single
         // call, four in all, where starting over from the first element would add three.
         auto [prefix, rest] = span(small, xs);
         readToRaise(prefix);
         return rest;
       }, {}, 4},
      {"partition's first side", [&] { return partition(odd, xs).first; }, {1}, 3},
      {"partition's second side", [&] { return partition(odd, xs).second; }, {2}, 3},
      {"partition's second side after its first", [&] {
         // Both sides draw on the same verdicts. Reading the first side has already judged 1, 2
         // and 3, so the second finds its 2 and the raise without a further call.
         auto [yes, no] = partition(odd, xs);
         readToRaise(yes);
         return no;
       }, {2}, 3},
  };
  for (const Case& c : cases) {
    // The predicates share one counter, so it starts again for each case. Resetting it before
    // make() also counts calls made while a list is being built.
    calls = 0;
    ReadToRaise r = readToRaise(c.make());
    EXPECT_EQ(r.before, c.before) << c.name;
    EXPECT_TRUE(r.raisesAgain) << c.name;
    EXPECT_EQ(calls, c.calls) << c.name;
  }
}

TEST(List, PartitionSidesReadFromTwoThreadsAtOnce) {
  // Repeated because the way the two threads interleave differs from run to run.
  for (int round = 0; round < 20; ++round) {
    // Atomic, since whichever thread reaches an element first may be the one that runs the
    // predicate.
    std::atomic<int> calls{0};
    auto [even, odd] = partition(
        [&calls](int x) {
          ++calls;
          return x % 2 == 0;
        },
        take(5'000, naturals()));
    Int evens = 0, odds = 0;
    // Moving the side into the thread leaves this thread without a handle to it, so both walks can
    // release what they have passed.
    std::thread other([&odds, odd = std::move(odd)] { odds = sum(map([](int x) { return Int(x); }, odd)); });
    evens = sum(map([](int x) { return Int(x); }, std::move(even)));
    // Must come before the checks: odds is a plain variable written by the other thread.
    other.join();
    EXPECT_EQ(evens, Int(2'500) * 2'499);
    EXPECT_EQ(odds, Int(2'500) * 2'500);
    // One verdict per element serves both sides. Separate passes would make 10'000 calls.
    EXPECT_EQ(calls.load(), 5'000);
  }
}

TEST(List, APartitionWhosePredicateReadsItsOtherSideIsALoop) {
  // Judging 1 asks whether the second side is empty, which cannot be known until 1 has been
  // judged. The demand thus comes back to itself and must be reported as a loop instead of waiting
  // for ever.
  EXPECT_OUTCOME(([] {
                   auto parts = std::make_shared<std::pair<List<int>, List<int>>>();
                   *parts = partition([parts](int x) { return x > 0 && null(parts->second); }, List<int>{1, 2});
                   return length(parts->first);
                 }),
                 "loop");
}

TEST(List, ComparesElementWise) {
  EXPECT_EQ((List<int>{1, 2}), (List<int>{1, 2}));
  EXPECT_NE((List<int>{1, 2}), (List<int>{1}));
  // When one list is the beginning of the other, the shorter is less. Otherwise the first
  // difference decides, whatever the lengths, as 3 against 2, 9 shows.
  EXPECT_LT((List<int>{1}), (List<int>{1, 0}));
  EXPECT_LT((List<int>{1, 2}), (List<int>{2}));
  EXPECT_GT((List<int>{3}), (List<int>{2, 9}));
  EXPECT_EQ((List<int>{} <=> List<int>{}), std::weak_ordering::equivalent);
}

TEST(List, CombinesAsAMonoidByAppending) {
  EXPECT_EQ(v(Data::Semigroup::opLessGreater(List<int>{1}, List<int>{2, 3})), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(v(Data::Monoid::mconcat(std::vector<List<int>>{{1}, {}, {2}})), (std::vector<int>{1, 2}));
  EXPECT_TRUE(null(Data::Monoid::mempty<List<int>>()));
  // Appending is lazy: an endless left side is fine.
  EXPECT_EQ(v(take(2, Data::Semigroup::opLessGreater(naturals(), List<int>{-1}))), (std::vector<int>{0, 1}));
}

TEST(List, HashesAsTheVectorOfItsElements) {
  using Data::Hashable::hash;
  using Data::Hashable::hashWithSalt;
  // Equal elements must hash alike in both containers, with a salt too, so a change to either hash
  // has to be made in both.
  EXPECT_EQ(hash(List<int>{1, 2, 3}), hash(std::vector<int>{1, 2, 3}));
  EXPECT_EQ(hashWithSalt(7, List<std::string>{"a"}), hashWithSalt(7, std::vector<std::string>{"a"}));
  EXPECT_EQ(hash(List<int>{}), hash(std::vector<int>{}));
  EXPECT_NE(hash(List<int>{1, 2}), hash(List<int>{2, 1}));
}

TEST(List, DeepEvaluationForcesEveryElement) {
  int calls = 0;
  auto xs = map(
      [&calls](int x) {
        ++calls;
        return x;
      },
      List<int>{1, 2, 3});
  Control::DeepSeq::rnf(xs);
  EXPECT_EQ(calls, 3);
  // The raising element is second, behind a good one, so a check of the first cell alone would not
  // find it.
  auto failing = cons(1, cons(Lazy<int>::raising(std::runtime_error("bad")), List<int>{}));
  EXPECT_THROW(Control::DeepSeq::rnf(failing), std::runtime_error);
  EXPECT_NO_THROW(Control::DeepSeq::rnf(List<List<int>>{{1}, {}}));
}

TEST(List, IsAForwardRange) {
  static_assert(std::ranges::forward_range<List<int>>);
  List<int> xs{5, 6, 7};
  int total = 0;
  for (int x : xs) total += x;
  EXPECT_EQ(total, 18);
  auto it = std::ranges::find(xs, 6);
  // Asserted, not merely expected, because the lines below dereference the iterator.
  ASSERT_NE(it, xs.end());
  // A forward iterator can be copied and read again: advancing one leaves the other at 6, and
  // rest() gives the list from that position on.
  auto copy = it;
  ++it;
  EXPECT_EQ(*copy, 6);
  EXPECT_EQ(*it, 7);
  EXPECT_EQ(v(copy.rest()), (std::vector<int>{6, 7}));
  EXPECT_EQ(std::ranges::distance(xs), 3);
  EXPECT_EQ(std::ranges::count_if(take(100, naturals()), [](int x) { return x % 10 == 0; }), 10);
}

TEST(List, DelayedListIsComputedOnFirstDemand) {
  int calls = 0;
  auto xs = List<int>::delay([&calls] {
    ++calls;
    return List<int>{1, 2};
  });
  // Checked before any read, since length demands the list. The second length then reuses the
  // first result, leaving one call.
  EXPECT_FALSE(xs.isEvaluated());
  EXPECT_EQ(length(xs), 2);
  EXPECT_EQ(length(xs), 2);
  EXPECT_EQ(calls, 1);
}

// Walks read cells that another handle keeps alive, and release the cells
// behind them when they hold the only handle.

// An element that counts the live copies of itself.
struct Probe {
  // A plain int, so probes may be made and dropped on one thread only.
  static inline int live = 0;
  int n;
  explicit Probe(int k) : n(k) { ++live; }
  // Declaring the copy constructor leaves the type without a move constructor. Moves therefore
  // copy and are counted too.
  Probe(const Probe& o) : n(o.n) { ++live; }
  ~Probe() { --live; }
};

List<Probe> probes(int count) {
  return take(count, iterate([](const Probe& p) { return Probe(p.n + 1); }, Probe(0)));
}

TEST(List, WalksOverAListNothingElseHoldsFreeTheCellsBehindThem) {
  constexpr int kCount = 100'000;
  int most = 0;
  // Records the highest number of live probes seen during any step, which shows how many passed
  // elements were still being held.
  auto watch = [&most](Int a, const Probe& p) {
    most = std::max(most, Probe::live);
    return a + p.n;
  };
  EXPECT_EQ(foldlPrime(watch, Int(0), probes(kCount)), Int(kCount) * (kCount - 1) / 2);
  EXPECT_LT(most, 10);
  most = 0;
  Int total = 0;
  // The temporary list is gone once the loop variable is set, so the iterator alone keeps the
  // cells alive.
  for (auto it = probes(kCount).begin(); it != std::default_sentinel; ++it) total = watch(total, *it);
  EXPECT_EQ(total, Int(kCount) * (kCount - 1) / 2);
  EXPECT_LT(most, 10);
  // A walk that first shares the list and then holds it alone lets go of the
  // cells it has passed as soon as the other handle is gone.
  auto xs = probes(kCount);
  auto it = xs.begin();
  for (int i = 0; i < 1000; ++i, ++it) EXPECT_EQ(it->n, i);
  // xs still holds the first cell and with it everything read so far, so none of the first 1000
  // probes can have been dropped.
  EXPECT_GE(Probe::live, 1000);
  xs = List<Probe>();
  // One step after xs let go is enough to release the cells behind. It also moves from element
  // 1000 to 1001.
  ++it;
  EXPECT_LT(Probe::live, 10);
  EXPECT_EQ(it->n, 1001);
}

TEST(List, WalksOverASharedListLeaveItWhole) {
  auto xs = take(1000, naturals());
  EXPECT_EQ(sum(map([](int x) { return Int(x); }, xs)), 999 * 1000 / 2);
  EXPECT_EQ(length(xs), 1000);
  EXPECT_EQ(find([](int x) { return x > 500; }, xs), 501);
  auto it = xs.begin();
  auto copy = it;
  for (int i = 0; i < 10; ++i) ++it;
  EXPECT_EQ(*it, 10);
  EXPECT_EQ(*copy, 0);
  EXPECT_EQ(v(take(3, it.rest())), (std::vector<int>{10, 11, 12}));
  EXPECT_EQ(v(take(3, xs)), (std::vector<int>{0, 1, 2}));
  // A list read through two of its suffixes at once.
  auto ys = drop(500, xs);
  // The suffix from 500 and the first 500 elements together make up the whole sum, 499500. Reading
  // one must not disturb the other.
  EXPECT_EQ(foldlPrime([](Int a, int x) { return a + x; }, Int(0), ys) + sum(map([](int x) { return Int(x); }, take(500, xs))),
            999 * 1000 / 2);
  EXPECT_EQ(head(ys), 500);
}

TEST(List, SharedListsReadFromEightThreadsAtOnce) {
  for (int round = 0; round < 20; ++round) {
    auto xs = map([](int x) { return x * 2; }, take(20'000, naturals()));
    std::vector<std::thread> threads;
    // Sized before the threads start, so that each writes to its own slot and the vector never
    // reallocates under them.
    std::vector<Int> totals(8);
    for (int t = 0; t < 8; ++t)
      threads.emplace_back([t, xs, &totals] { totals[t] = foldlPrime([](Int a, int x) { return a + x; }, Int(0), xs); });
    // Gives up this thread's handle while the readers may still be walking. Their own copies keep
    // the list alive until the last one finishes.
    xs = List<int>();
    for (auto& t : threads) t.join();
    for (Int total : totals) EXPECT_EQ(total, Int(20'000) * 19'999);
  }
}

// Long lists: nothing recurses once per element.

TEST(List, ReducesAMillionElements) {
  auto xs = take(kMillion, naturals());
  EXPECT_EQ(length(xs), kMillion);
  EXPECT_EQ(foldlPrime([](Int a, int x) { return a + x; }, Int(0), xs), kMillion * (kMillion - 1) / 2);
  EXPECT_EQ(last(xs), kMillion - 1);
  EXPECT_EQ(maximum(xs), kMillion - 1);
  // Reversed, the list runs from 999999 down to 0, so dropping all but two leaves 1, 0.
  EXPECT_EQ(v(drop(kMillion - 2, reverse(xs))), (std::vector<int>{1, 0}));
  Control::DeepSeq::rnf(map([](int x) { return x * 2; }, xs));
  // A right fold whose step demands the rest at once nests a million deep.
  Int total = foldr([](int x, Lazy<Int> rest) { return x + *rest; }, Int(0), xs);
  EXPECT_EQ(total, kMillion * (kMillion - 1) / 2);
}

TEST(List, ReadsFarIntoAChainOfUnreadElements) {
  // Element n of iterate depends on element n - 1, none of them read yet.
  EXPECT_EQ(opBangBang(naturals(), kMillion), kMillion);
  // The sums run from 0 to a million, and the last one rests on every addition before it, none of
  // them done yet.
  EXPECT_EQ(last(scanl(std::plus<>(), Int(0), take(kMillion, repeat(Int(1))))), kMillion);
}

TEST(List, FilterSkipsAMillionElementsWithoutRecursion) {
  // The first million elements are rejected before one passes, all within a single demand for the
  // first cell.
  auto xs = filter([](int x) { return x >= kMillion; }, naturals());
  EXPECT_EQ(head(xs), kMillion);
  auto empty = filter([](int) { return false; }, take(kMillion, naturals()));
  EXPECT_TRUE(null(empty));
  // Same demand for concat: a million empty lists are skipped before the end is found.
  EXPECT_TRUE(null(concat(replicate(kMillion, List<int>{}))));
}

TEST(List, DropsAMillionElementListsWithoutRecursion) {
  {
    // The closing brace drops the list. A cell that released its successor by recursion would nest
    // a million calls deep here and could overflow the stack.
    auto forced = take(kMillion, naturals());
    EXPECT_EQ(length(forced), kMillion);
  }
  {
    List<int> built;
    // Moving built into cons keeps a single handle to the chain, so the drop at the end of the
    // scope has to free all of it.
    for (Int i = 0; i < kMillion; ++i) built = cons(static_cast<int>(i), std::move(built));
  }
  {
    // Unread cells that each hold the next computation.
    auto mapped = map([](int x) { return x + 1; }, take(kMillion, naturals()));
    // Reads the cells but none of the elements, so the drop also has to release a million pending
    // computations.
    EXPECT_EQ(length(mapped), kMillion);
  }
  SUCCEED();
}

}  // namespace

}  // namespace list_tests
