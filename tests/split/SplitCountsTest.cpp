// Counts of every integral type for the counted cuts.
#include <Data/List/Split.hpp>
#include <Data/Num.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

// Named, so that its using-directives and helpers stay out of the files beside it.
namespace split_counts_tests {

using namespace tarnik;
using namespace Data::List::Split;
using Data::Integer::Integer;
using Data::List::List;
using Numeric::Natural::Natural;
using Pieces = std::vector<std::vector<int>>;

// Runs the counted splits over inputs 1..n and compares the pieces, copied into vectors, with
// literal tables. One template repeats the same small counts for each count type, and a separate
// table uses counts too large or too small for Int. The concepts at the end check at compile time
// which types are accepted as counts.
List<int> upTo(int n) {
  std::vector<int> v;
  for (int i = 1; i <= n; ++i) v.push_back(i);
  return Data::List::fromRange(v);
}
// The cap lets endless results be compared: a chunk size of 0 never advances, so its pieces would
// never run out. Finite results here stay well under 100 pieces.
Pieces pieces(List<List<int>> xss, Int most = 100) {
  Pieces out;
  for (const List<int>& xs : Data::List::take(most, std::move(xss))) out.push_back(Data::List::toVector(xs));
  return out;
}
template <class N>
List<N> countsOf(const std::vector<Int>& vs) {
  std::vector<N> out;
  // The shared counts go no higher than 100, which fits even std::int8_t, so this cast keeps their
  // value.
  for (Int v : vs) out.push_back(static_cast<N>(v));
  return Data::List::fromRange(out);
}

// The same cases for counts of type N.
template <class N>
void expectCountsOf(const char* type) {
  struct Case {
    std::vector<Int> counts;
    int length;
    Pieces places, blanks;  // of splitPlaces and splitPlacesBlanks
  };
  // The two functions differ once the input runs out: with counts 4, 100, 3 over six elements, 100
  // takes just 5 and 6, then splitPlaces stops while splitPlacesBlanks still gives an empty piece
  // for the 3.
  std::vector<Case> cases = {
      {{2, 3}, 10, {{1, 2}, {3, 4, 5}}, {{1, 2}, {3, 4, 5}}},
      {{0, 2}, 3, {{}, {1, 2}}, {{}, {1, 2}}},
      {{4, 100}, 6, {{1, 2, 3, 4}, {5, 6}}, {{1, 2, 3, 4}, {5, 6}}},
      {{4, 100, 3}, 6, {{1, 2, 3, 4}, {5, 6}}, {{1, 2, 3, 4}, {5, 6}, {}}},
      {{2}, 0, {}, {{}}},
      {{}, 3, {}, {}},
  };
  // A negative count gives an empty piece and takes nothing, so the 2 after it still gets 1 and 2.
  // Unsigned types are left out because -1 would wrap to their maximum and take the rest.
  if constexpr (std::is_signed_v<N> || std::is_same_v<N, Integer>)
    cases.push_back({{0, -1, 2}, 3, {{}, {}, {1, 2}}, {{}, {}, {1, 2}}});
  for (const Case& c : cases) {
    EXPECT_EQ(pieces(splitPlaces(countsOf<N>(c.counts), upTo(c.length))), c.places) << type;
    EXPECT_EQ(pieces(splitPlacesBlanks(countsOf<N>(c.counts), upTo(c.length))), c.blanks) << type;
  }
  EXPECT_EQ(pieces(chunksOf(N(3), upTo(8))), (Pieces{{1, 2, 3}, {4, 5, 6}, {7, 8}})) << type;
  EXPECT_EQ(pieces(chunksOf(N(100), upTo(8))), (Pieces{{1, 2, 3, 4, 5, 6, 7, 8}})) << type;
  // Pieces(3) is three empty pieces, matching the cap of 3 passed to the helper.
  EXPECT_EQ(pieces(chunksOf(N(0), upTo(2)), 3), Pieces(3)) << type;
  // Windows start at 1, 3 and 5; the one starting at 7 would have a single element, so it is
  // dropped.
  EXPECT_EQ(pieces(divvy(N(3), N(2), upTo(7))), (Pieces{{1, 2, 3}, {3, 4, 5}, {5, 6, 7}})) << type;
  // An empty window still steps by 2, so five elements give starts at 1, 3 and 5 before the input
  // is used up.
  EXPECT_EQ(pieces(divvy(N(0), N(2), upTo(5))), Pieces(3)) << type;
  if constexpr (std::is_signed_v<N> || std::is_same_v<N, Integer>) {
    EXPECT_EQ(pieces(chunksOf(N(-1), upTo(2)), 3), Pieces(3)) << type;
    // Unlike a window of 0, a negative one gives no pieces at all.
    EXPECT_EQ(pieces(divvy(N(-1), N(2), upTo(5))), Pieces{}) << type;
  }
}

TEST(SplitCounts, EveryIntegralTypeCountsAlike) {
  expectCountsOf<std::int8_t>("Int8");
  expectCountsOf<std::int16_t>("Int16");
  expectCountsOf<std::int32_t>("Int32");
  expectCountsOf<std::int64_t>("Int64");
  // Where std::int64_t is long, long long is a distinct type of the same width, so it needs its
  // own instantiation; the unsigned pair is alike.
  expectCountsOf<long long>("long long");
  expectCountsOf<std::uint8_t>("Word8");
  expectCountsOf<std::uint16_t>("Word16");
  expectCountsOf<std::uint32_t>("Word32");
  expectCountsOf<std::uint64_t>("Word64");
  expectCountsOf<unsigned long long>("unsigned long long");
  expectCountsOf<Integer>("Integer");
  expectCountsOf<Natural>("Natural");
}

TEST(SplitCounts, CountsBeyondIntTakeTheRestAndNeverWrap) {
  const Integer twoTo64 = Data::Integer::pow(Integer(2), 64);
  // The low 64 bits of this are all zero, so a count cut down to 64 bits would act as 0 instead of
  // taking everything; likewise twoTo64 + 1 would act as 1.
  const Integer huge = Data::Integer::pow(Integer(2), 100);
  // One more than the largest signed 64-bit value: converted to that type it would turn negative
  // and yield empty pieces.
  const std::uint64_t twoTo63 = std::uint64_t(1) << 63;
  struct Case {
    const char* name;
    std::function<Pieces()> pieces;
    Pieces expected;
  };
  // The lambdas capture the constants above by reference and run in the loop below, while those
  // are still in scope. A step below Int never advances, so the window 1, 2 repeats and needs the
  // cap of 2.
  const std::vector<Case> cases = {
      {"splitPlaces, Integer", [&] { return pieces(splitPlaces(List<Integer>{2, twoTo64 + 1, 3}, upTo(10))); },
       {{1, 2}, {3, 4, 5, 6, 7, 8, 9, 10}}},
      {"splitPlacesBlanks, Integer",
       [&] { return pieces(splitPlacesBlanks(List<Integer>{2, twoTo64 + 1, 3}, upTo(10))); },
       {{1, 2}, {3, 4, 5, 6, 7, 8, 9, 10}, {}}},
      {"splitPlaces, Natural", [&] { return pieces(splitPlaces(List<Natural>{Natural(huge)}, upTo(3))); }, {{1, 2, 3}}},
      {"splitPlaces, Word64", [&] { return pieces(splitPlaces(List<std::uint64_t>{1, twoTo63}, upTo(3))); },
       {{1}, {2, 3}}},
      {"splitPlaces, below Int", [&] { return pieces(splitPlaces(List<Integer>{-huge, 2}, upTo(3))); }, {{}, {1, 2}}},
      // An endless input: the piece streams.
      {"splitPlaces, endless",
       [&] { return pieces(Data::List::map([](const List<int>& p) { return Data::List::take(3, p); },
                                           splitPlaces(List<Integer>{huge}, Data::List::repeat(7)))); },
       {{7, 7, 7}}},
      {"chunksOf, Integer", [&] { return pieces(chunksOf(twoTo64, upTo(4))); }, {{1, 2, 3, 4}}},
      {"chunksOf, Word64", [&] { return pieces(chunksOf(twoTo63, upTo(4))); }, {{1, 2, 3, 4}}},
      {"chunksOf, below Int", [&] { return pieces(chunksOf(-huge, upTo(4)), 2); }, {{}, {}}},
      {"divvy, a window beyond Int", [&] { return pieces(divvy(huge, 1, upTo(4))); }, {}},
      {"divvy, a step beyond Int", [&] { return pieces(divvy(2, twoTo63, upTo(4))); }, {{1, 2}}},
      {"divvy, a step below Int", [&] { return pieces(divvy(2, -huge, upTo(4)), 2); }, {{1, 2}, {1, 2}}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.pieces(), c.expected) << c.name;
}

// What the counted cuts accept as a count.
template <class N>
concept ChunksOfTakes = requires(N n, List<int> xs) { chunksOf(n, xs); };
template <class N>
concept SplitPlacesTakes = requires(List<N> ns, List<int> xs) { splitPlaces(ns, xs); };
static_assert(ChunksOfTakes<int> && ChunksOfTakes<Integer> && ChunksOfTakes<Natural>);
// bool, like char32_t below, counts as integral for std::is_integral, so a plain integral
// constraint would let it in.
static_assert(!ChunksOfTakes<double> && !ChunksOfTakes<bool>);
static_assert(SplitPlacesTakes<short> && SplitPlacesTakes<Integer>);
static_assert(!SplitPlacesTakes<double> && !SplitPlacesTakes<char32_t>);

}  // namespace split_counts_tests
