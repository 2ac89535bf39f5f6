/*
 * Exercises bundles from production to consumption, with most weight on what is evaluated and
 * when. Streams that raise after a set number of elements show how far a consumer pulls, and
 * deferred results are forced separately from the call that made them. Failures are compared by
 * their full text, so the reported site is part of what these tests fix.
 */
#include <Data/Raduda/Fusion/Bundle.hpp>

#include "../support/Errors.hpp"
#include "MutableTesting.hpp"

#include <Data/Maybe.hpp>
#include <gtest/gtest.h>

using namespace tarnik;

namespace {

namespace B = Data::Raduda::Fusion::Bundle;
namespace S = Data::Raduda::Fusion::Stream::Monadic;
namespace SZ = Data::Raduda::Fusion::Bundle::Size;
using namespace radudatest;
using Int = std::int64_t;
using SizeHint = SZ::Size;
using Data::Raduda::Fusion::Util::Deferred;
using Data::Raduda::Fusion::Util::force;
using Data::Raduda::Fusion::Util::Id;

TEST(PureBundle, EmptyInputFailuresNameTheStreamModule) {
  auto none = B::fromList(std::vector<int>{});
  auto plus = [](int a, int b) { return a + b; };
  struct Case {
    std::function<void()> f;
    std::string text;
  };
  // The cases for init, tail and the two scans pass through elems, which pulls their streams; the
  // other functions consume the stream themselves.
  std::vector<Case> cases{
      {[&] { B::head(none); }, streamSite + "256 (head): empty stream"},
      {[&] { B::last(none); }, streamSite + "271 (last): empty stream"},
      {[&] { B::opBangBang(none, -1); }, streamSite + "285 (!!): negative index"},
      {[&] { B::opBangBang(B::fromList(std::vector<int>{1, 2, 3}), 3); }, streamSite + "296 (!!): empty stream"},
      {[&] { elems(B::init(none)); }, streamSite + "335 (init): empty stream"},
      {[&] { elems(B::tail(none)); }, streamSite + "355 (tail): empty stream"},
      {[&] { B::foldl1(plus, none); }, streamSite + "929 (foldl1M): empty stream"},
      {[&] { B::foldl1Prime(plus, none); }, streamSite + "977 (foldl1M'): empty stream"},
      {[&] { B::foldr1(plus, none); }, streamSite + "1018 (foldr1M): empty stream"},
      {[&] { elems(B::scanl1(plus, none)); }, streamSite + "1298 (scanl1M): empty stream"},
      {[&] { elems(B::scanl1Prime(plus, none)); }, streamSite + "1326 (scanl1M): empty stream"},
      {[&] { B::fold1M<Id>(plus, none); }, streamSite + "929 (foldl1M): empty stream"},
      {[&] { B::fold1MPrime<Id>(plus, none); }, streamSite + "977 (foldl1M'): empty stream"},
  };
  for (const auto& c : cases) EXPECT_EQ(errText(c.f), c.text);
  // Here the hint fails rather than the stream: dropping one element from an exact 0 gives -1,
  // which the checked subtraction refuses.
  EXPECT_EQ(errText([&] { B::sSize(B::init(B::fromListN(0, std::vector<int>{}))); }),
            "Data.Raduda.Fusion.Bundle.Size.checkedSubtract: underflow: -1");
  // The optional lookup answers a negative index with nothing, where the plain one above raises.
  EXPECT_FALSE(B::opBangQuery(B::fromList(std::vector<int>{1}), -1).has_value());
}

TEST(PureBundle, ProducersAndTheirHints) {
  // Four elements do come out, yet the hint promises just an upper bound.
  EXPECT_EQ(hint(B::unfoldrExactN(4, [](int s) { return std::pair(s, s + 1); }, 0)), "Max 4");
  EXPECT_EQ(elems(B::unfoldrExactN(4, [](int s) { return std::pair(s, s + 1); }, 0)), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(elems(B::iterateN(3, [](int x) { return x * 2; }, 1)), (std::vector<int>{1, 2, 4}));
  // A negative count is clamped to 0, and the hint is still exact.
  EXPECT_EQ(hint(B::replicate(-5, 1)), "Exact 0");
  EXPECT_EQ(elems(B::cons(0, B::snoc(B::fromList(std::vector<int>{1}), 2))), (std::vector<int>{0, 1, 2}));
  // The list holds fewer elements than the 3 it was declared with, so that number is a bound; at
  // most 3 plus exactly 4 gives at most 7.
  EXPECT_EQ(hint(B::opPlusPlus(B::fromListN(3, std::vector<int>{}), B::generate(4, [](Int i) { return int(i); }))),
            "Max 7");
  EXPECT_EQ(elems(B::enumFromStepN(1, 2, 3)), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(B::length(B::fromList(std::vector<int>{1, 2, 3})), 3);
  // With an unknown hint null has to ask the stream, which has nothing to give for a count of -2.
  EXPECT_TRUE(B::null(B::sized(B::replicate(-2, 1), SizeHint(SZ::Unknown{}))));
}

TEST(PureBundle, ListsAreBuiltOnDemand) {
  auto xs = B::toList(failingAfter(3));
  int seen = 0;
  for (const auto& h : xs) {
    EXPECT_EQ(int(h), ++seen);
    // Leaving here matters: advancing past the third element would pull a fourth and raise.
    if (seen == 3) break;
  }
  EXPECT_EQ(seen, 3);
  EXPECT_TRUE(Data::List::null(B::toList(B::empty<int>())));
  // The rest arrives deferred, and forcing it inside the function builds the text from the right:
  // "z", then "2:z", then "1:2:z".
  auto fb = B::toListFB([](int x, const Deferred<std::string>& rest) { return std::to_string(x) + ":" + rest.force(); },
                        std::string("z"), B::fromList(std::vector<int>{1, 2}));
  EXPECT_EQ(fb.force(), "1:2:z");
}

TEST(PureBundle, RightFoldsPullOnlyWhatTheFunctionDemands) {
  // The function ignores its deferred rest, so the second pull, which would raise, does not
  // happen.
  auto firstOnly = B::foldr([](int x, const Deferred<int>&) { return x; }, 0, failingAfter(1));
  EXPECT_EQ(firstOnly.force(), 1);
  // Taking the rest as a plain int forces it: 1 - (2 - (3 - 0)) is 2.
  auto strict = B::foldr([](int x, int r) { return x - r; }, 0, B::fromList(std::vector<int>{1, 2, 3}));
  EXPECT_EQ(strict.force(), 2);
  // Without a seed the last element starts the fold: 1 - (2 - 3) is 2.
  EXPECT_EQ(B::foldr1([](int x, int r) { return x - r; }, B::fromList(std::vector<int>{1, 2, 3})).force(), 2);
  // This stream may give two elements, one more than the foldr case above, before it raises.
  EXPECT_EQ(B::foldr1([](int x, const Deferred<int>&) { return x; }, failingAfter(2)).force(), 1);
  // The lazy left fold fails only when its result is used.
  auto lazy = B::foldl([](int, int) -> int { throw Boom(); }, 0, B::fromList(std::vector<int>{1}));
  EXPECT_THROW(lazy.force(), Boom);
}

TEST(PureBundle, StrictScanEvaluatesOnlyItsSeed) {
  // Fails on the element 2, so the accumulators are 0, then 1, then a failure that the following
  // one depends on.
  auto boomAt2 = [](int a, int x) -> int {
    if (x == 2) throw Boom();
    return a + x;
  };
  auto scanned = B::scanlPrime(boomAt2, 0, B::fromList(std::vector<int>{1, 2, 3}));
  // Stepping to the end passes the failing accumulator without evaluating it.
  EXPECT_EQ(B::length(scanned), 4);
  // The list hands out each accumulator unevaluated; converting it to int is what demands it, so 0
  // and 1 can be read before the third raises.
  auto xs = B::toList(scanned);
  auto it = xs.begin();
  EXPECT_EQ(int(*it), 0);
  EXPECT_EQ(int(*++it), 1);
  EXPECT_THROW((void)int(*++it), Boom);
  EXPECT_THROW(elems(B::postscanlPrime(boomAt2, 0, B::fromList(std::vector<int>{1, 2, 3}))), Boom);
}

TEST(PureBundle, ArrayLengthsAreAddedWithCheckedArithmetic) {
  using IV = mtest::VA<int>;
  // This is 2 to the power 62, so two of them add up to 2 to the power 63, one more than an Int
  // can hold.
  const Int half = std::numeric_limits<Int>::max() / 2 + 1;
  // The arrays have null pointers and claim huge lengths, so the test depends on the lengths being
  // added without any element being read.
  auto b = B::fromRadudas(std::vector<IV>{IV{nullptr, 0, half}, IV{nullptr, 0, half}});
  EXPECT_EQ(errText([&] { B::sSize(b).number().force(); }),
            "Data.Raduda.Fusion.Bundle.Size.checkedAdd: overflow: -9223372036854775808");
}

}  // namespace
