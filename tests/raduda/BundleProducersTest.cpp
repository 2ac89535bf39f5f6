/*
 * Checks the bundle constructors that make their elements from seeds, lists, steps and ranges. A
 * bundle carries a size hint beside its element and chunk streams, and the tests read them apart:
 * `hint` gives the hint as text, while `values`, `steps`, `chunkSteps` and `fill` run the streams.
 * A count that does not fit raises only when the hint's number is read, so such a range can still
 * stream elements. The expected error texts hold line numbers of the library source and must
 * change with it.
 */
#include "StreamTesting.hpp"
#include "TestArrays.hpp"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

using namespace tarnik;

namespace {

using namespace streamtest;
using namespace testarrays;
using SizeHint = SZ::Size;
using Steps = std::vector<std::string>;
using V = std::vector<int>;

const std::string tooLarge = "./Data/Raduda/Fusion/Bundle/Monadic:";

// The enumerations share the text after the line number, so the line alone tells which of them
// raised.
std::string tooLargeAt(int line) { return tooLarge + std::to_string(line) + " (enumFromTo): raduda too large"; }

TEST(BundleProducers, UnfoldsBoundTheirCount) {
  int calls = 0;
  // From seed 0 this yields 0, 10, 20 and ends at seed 3. The counter is captured by reference, so
  // copies of the function add to the same count.
  auto upTo3 = [&calls](int s) {
    ++calls;
    return s < 3 ? std::optional<std::pair<int, int>>({s * 10, s + 1}) : std::nullopt;
  };
  // A negative count acts as zero: both streams end at once and the function is not called, which
  // the check of `calls` below confirms.
  auto neg = BM::unfoldrN<Id>(-3, upTo3, 0);
  EXPECT_EQ(hint(neg), "Max 0");
  EXPECT_EQ(steps(neg.sElems, 3), (Steps{"D"}));
  EXPECT_EQ(chunkSteps(neg), (Steps{"D"}));
  // This function has no end of its own, so the empty effect log shows that the count stops it
  // before the first call.
  auto negM = BM::unfoldrNM<Rec>(-3, [](int s) { return Rec::record("f", std::optional<std::pair<int, int>>({s, s})); }, 0);
  EXPECT_EQ(hint(negM), "Max 0");
  EXPECT_TRUE(Rec::run(BM::toList(negM)).second.effects.empty());
  EXPECT_EQ(calls, 0);

  EXPECT_EQ(hint(BM::unfoldr<Id>(upTo3, 0)), "Unknown");
  EXPECT_EQ(values(BM::unfoldr<Id>(upTo3, 0).sElems), (V{0, 10, 20}));
  EXPECT_EQ(hint(BM::unfoldrM<Id>([upTo3](int s) { return Id::pure(upTo3(s)); }, 0)), "Unknown");
  EXPECT_EQ(hint(BM::unfoldrN<Id>(5, upTo3, 0)), "Max 5");

  // An exact count is still only a bound: length walks the chunks.
  calls = 0;
  auto pairs = [&calls](int s) {
    ++calls;
    return std::pair{s, s + 2};
  };
  auto exact = BM::unfoldrExactN<Id>(3, pairs, 1);
  EXPECT_EQ(hint(exact), "Max 3");
  EXPECT_EQ(BM::length(exact), 3);
  // This must come before the fill, which runs the steps again and would raise the count.
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(values(fill<int>(exact).array), (V{1, 3, 5}));
  EXPECT_EQ(hint(BM::unfoldrExactNM<Id>(-1, [pairs](int s) { return Id::pure(pairs(s)); }, 1)), "Max 0");
}

TEST(BundleProducers, IterationListsAndSteps) {
  auto twice = [](int x) { return x * 2; };
  EXPECT_EQ(hint(BM::iterateN<Id>(0, twice, 1)), "Exact 0");
  EXPECT_TRUE(values(BM::iterateN<Id>(0, twice, 1).sElems).empty());
  EXPECT_EQ(hint(BM::iterateN<Id>(3, twice, 1)), "Exact 3");
  // The seed is the first element, so three elements take two doublings: 1, 2, 4.
  EXPECT_EQ(values(fill<int>(BM::iterateN<Id>(3, twice, 1)).array), (V{1, 2, 4}));
  EXPECT_EQ(hint(BM::iterateNM<Id>(3, [twice](int x) { return Id::pure(twice(x)); }, 1)), "Exact 3");
  EXPECT_EQ(hint(BM::iterateNM<Id>(-2, [twice](int x) { return Id::pure(twice(x)); }, 1)), "Exact 0");

  auto none = BM::enumFromStepN<Id>(1, 2, -1);
  EXPECT_EQ(hint(none), "Exact 0");
  EXPECT_TRUE(values(none.sElems).empty());
  // The last argument is a count, not a limit: 1, 1 + 2, 1 + 4.
  EXPECT_EQ(values(BM::enumFromStepN<Id>(1, 2, 3).sElems), (V{1, 3, 5}));
  EXPECT_EQ(hint(BM::enumFromStepN<Id>(1, 2, 3)), "Exact 3");

  // The given number cuts a longer list but does not pad a shorter one, so the hint can be no more
  // than a bound: 2 of three elements here, and one element under Max 5 below.
  auto n2 = BM::fromListN<Id>(2, V{1, 2, 3});
  EXPECT_EQ(hint(n2), "Max 2");
  EXPECT_EQ(values(n2.sElems), (V{1, 2}));
  auto n5 = BM::fromListN<Id>(5, V{1});
  EXPECT_EQ(hint(n5), "Max 5");
  EXPECT_EQ(values(fill<int>(n5).array), (V{1}));

  // The caller's hint is taken as it stands, even Exact 7 over a list of one, so only the hint is
  // read here.
  EXPECT_EQ(hint(BM::unsafeFromList<Id>(SizeHint(SZ::Exact{7}), V{1})), "Exact 7");

  auto empty = BM::fromList<Id>(V{});
  EXPECT_EQ(hint(empty), "Unknown");
  EXPECT_EQ(steps(empty.sElems, 2), (Steps{"D"}));
  EXPECT_EQ(chunkSteps(empty), (Steps{"D"}));
  EXPECT_EQ(values(fill<int>(BM::fromList<Id>(V{4, 5})).array), (V{4, 5}));
}

// The hint's number of an enumeration, or the text of the error it raises.
template <class Bundle>
std::string number(const Bundle& b) {
  // Making the text reads the hint's number, so the error surfaces here and one table can hold
  // both outcomes.
  try {
    return hint(b);
  } catch (const Control::Exception::ErrorCall& e) {
    return e.text();
  }
}

TEST(BundleProducers, IntegerEnumerationLengths) {
  // A range holds y - x + 1 elements, which must fit in Int. From 1 to maxInt just fits and from 0
  // is one too many; likewise minInt to -2 fits and to -1 does not. The full range has 2^64
  // elements, a count that would wrap to 0 in 64 bits.
  const std::vector<std::tuple<Int, Int, std::string>> ints = {
      {1, 5, "Exact 5"},           {5, 1, "Exact 0"},          {maxInt, maxInt, "Exact 1"},
      {1, maxInt, "Exact 9223372036854775807"}, {0, maxInt, "raise"}, {minInt, maxInt, "raise"},
      {minInt, -2, "Exact 9223372036854775807"}, {minInt, -1, "raise"},
  };
  for (const auto& [x, y, out] : ints) {
    EXPECT_EQ(number(BM::enumFromTo_int<Id>(x, y)), out == "raise" ? tooLargeAt(863) : out) << x << " " << y;
    EXPECT_EQ(number(BM::enumFromTo_intlike<Id>(x, y)), out == "raise" ? tooLargeAt(881) : out) << x << " " << y;
  }
  // Only the hint's number raises: the elements stream.
  auto big = BM::enumFromTo_int<Id>(0, maxInt);
  EXPECT_EQ(values(BM::take(3, big).sElems), (std::vector<Int>{0, 1, 2}));
  EXPECT_EQ(values(BM::take(2, BM::enumFromTo_int<Id>(minInt, maxInt)).sElems), (std::vector<Int>{minInt, minInt + 1}));
  // maxInt has no successor, so the stream must end after yielding it without stepping past it.
  EXPECT_EQ(values(BM::enumFromTo_int<Id>(maxInt, maxInt).sElems), (std::vector<Int>{maxInt}));
  EXPECT_TRUE(values(BM::enumFromTo_int<Id>(5, 1).sElems).empty());

  using U = std::uint64_t;
  // The ends are unsigned but the count must still fit in Int: 0 to 2^63 - 2 gives 2^63 - 1
  // elements, and an end one higher raises.
  EXPECT_EQ(number(BM::enumFromTo_big_word<Id>(U{0}, U{9223372036854775806u})), "Exact 9223372036854775807");
  EXPECT_EQ(number(BM::enumFromTo_big_word<Id>(U{0}, U{9223372036854775807u})), tooLargeAt(918));
  EXPECT_EQ(number(BM::enumFromTo_big_word<Id>(U{7}, U{3})), "Exact 0");
  EXPECT_EQ(number(BM::enumFromTo_big_int<Id>(Int{1}, maxInt)), "Exact 9223372036854775807");
  EXPECT_EQ(number(BM::enumFromTo_big_int<Id>(Int{0}, maxInt)), tooLargeAt(961));
  EXPECT_EQ(number(BM::enumFromTo_big_int<Id>(Int{3}, Int{2})), "Exact 0");
  // The count 127 + 128 + 1 = 256 does not fit the element type, so it has to be worked out in a
  // wider one.
  EXPECT_EQ(number(BM::enumFromTo_small<Id>(std::int8_t{-128}, std::int8_t{127})), "Exact 256");
  EXPECT_EQ(number(BM::enumFromTo_small<Id>(std::int8_t{5}, std::int8_t{1})), "Exact 0");
  EXPECT_EQ(values(fill<std::int8_t>(BM::enumFromTo_small<Id>(std::int8_t{1}, std::int8_t{3})).array),
            (std::vector<std::int8_t>{1, 2, 3}));

  EXPECT_EQ(number(BM::enumFromTo_char<Id>(U'a', U'e')), "Exact 5");
  EXPECT_EQ(number(BM::enumFromTo_char<Id>(U'e', U'a')), "Exact 0");
  EXPECT_EQ(number(BM::enumFromTo_char<Id>(U'q', U'q')), "Exact 1");

  auto b = BM::enumFromTo_int<Id>(0, maxInt);
  // The kind of hint is known without its number, so this does not raise; forcing the number does.
  EXPECT_TRUE(BM::sSize(b).isExact());
  auto e = errorOf([&] { BM::sSize(b).number().force(); });
  ASSERT_EQ(e.callStack().size(), 1u);
  EXPECT_EQ(e.callStack()[0].module, "Data.Raduda.Internal.Check");
}

TEST(BundleProducers, DoubleEnumerationBoundsItsCount) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double x, y;
    std::vector<double> elems;
    std::string out;
  };
  // The elements fit a limit of y + 0.5: 1.1 is within 1.5, while 3 is beyond 2.9. In the nonempty
  // cases the bound is one above the true count, and a NaN at either end gives no elements.
  const std::vector<Case> cases = {
      {1, 3, {1, 2, 3}, "Max 4"}, {1, 2.4, {1, 2}, "Max 3"}, {2, 2, {2}, "Max 2"},
      {0.1, 1, {0.1, 1.1}, "Max 3"}, {5, 3, {}, "Max 0"},   {nan, 3, {}, "Max 0"},
      {1, nan, {}, "Max 0"},
  };
  for (const auto& c : cases) {
    auto b = BM::enumFromTo_double<Id>(c.x, c.y);
    EXPECT_EQ(values(b.sElems), c.elems) << c.x << " " << c.y;
    EXPECT_EQ(number(b), c.out) << c.x << " " << c.y;
  }
  // Ranges whose elements never end or stop stepping by one vouch for no
  // bound: the hint's number raises.
  for (auto [x, y] : std::vector<std::pair<double, double>>{{0, inf}, {-inf, 0}, {inf, inf}, {1e20, 1e20}, {0, 1e300}}) {
    EXPECT_EQ(number(BM::enumFromTo_double<Id>(x, y)), tooLargeAt(1016)) << x << " " << y;
  }
  EXPECT_EQ(values(BM::take(2, BM::enumFromTo_double<Id>(0.0, inf)).sElems), (std::vector<double>{0, 1}));
  EXPECT_EQ(number(BM::enumFromTo_double<Id>(1.0f, 3.0f)), "Max 4");
  // The limit depends on the element type: from 2^24 = 16777216 on, adding one to a float no
  // longer changes it, and 3e7 lies beyond that.
  EXPECT_EQ(number(BM::enumFromTo_double<Id>(0.0f, 3e7f)), tooLargeAt(1016));
}

TEST(BundleProducers, GeneralEnumerationsAreUnknown) {
  EXPECT_EQ(hint(BM::enumFromTo<Id>(1, 4)), "Unknown");
  EXPECT_EQ(values(BM::enumFromTo<Id>(1, 4).sElems), (V{1, 2, 3, 4}));
  EXPECT_EQ(hint(BM::enumFromThenTo<Id>(1, 3, 8)), "Unknown");
  // The second argument sets the step, 3 - 1 = 2, and 9 would pass the limit of 8.
  EXPECT_EQ(values(BM::enumFromThenTo<Id>(1, 3, 8).sElems), (V{1, 3, 5, 7}));
}

}  // namespace
