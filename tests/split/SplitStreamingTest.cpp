#include <Data/List/Split.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <utility>

#include "../support/LiveElements.hpp"
#include "../support/Outcome.hpp"

// Named, so that its using-directives and helpers stay out of the files beside it.
namespace split_streaming_tests {

using namespace tarnik;
using namespace Data::List::Split;
using Data::List::List;

// Enough that a split holding what it passed holds thousands; fewer under
// AddressSanitizer, whose bookkeeping makes each cell slow.
#if defined(__SANITIZE_ADDRESS__)
constexpr Int kCount = 10'000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr Int kCount = 10'000;
#else
constexpr Int kCount = 50'000;
#endif
#else
constexpr Int kCount = 50'000;
#endif

using E = testsupport::LiveElement;

// kCount copies of x, each cell made as it is first read.
List<E> copies(Int x) {
  return Data::List::unfoldr(
      [x](Int i) -> std::optional<std::pair<E, Int>> {
        if (i == kCount) return std::nullopt;
        return std::pair(E(x), i + 1);
      },
      Int{0});
}

// kCount / 2 copies of x, then kCount / 2 of y, made as they are read.
List<E> halves(Int x, Int y) {
  return Data::List::unfoldr(
      [x, y](Int i) -> std::optional<std::pair<E, Int>> {
        if (i == kCount) return std::nullopt;
        return std::pair(E(i < kCount / 2 ? x : y), i + 1);
      },
      Int{0});
}

// The number of pieces of 1, 2, ..., 12 elements in turn that n elements make.
constexpr Int piecesOfOneToTwelve(Int n) {
  Int k = 0;
  for (; n > 0; ++k) n -= k % 12 + 1;
  return k;
}
static_assert(piecesOfOneToTwelve(50'000) == 7694);

List<E> zeros() { return copies(0); }
List<E> ones() { return copies(1); }
List<E> zerosThenOnes() { return halves(0, 1); }
List<E> onesThenZeros() { return halves(1, 0); }

struct Count {
  Int pieces = 0;
  Int elements = 0;
  bool operator==(const Count&) const = default;
};

// Every piece read in turn, each taken out of its cell first, so that only
// the reader's position holds anything.
Count readPieces(List<List<E>> xss) {
  Count n;
  for (auto c = std::move(xss).consume(); c;) {
    List<E> piece = std::move(c->head).consume();
    List<List<E>> rest = std::move(c->tail);
    c = {};
    ++n.pieces;
    n.elements += Data::List::length(std::move(piece));
    c = std::move(rest).consume();
  }
  return n;
}

TEST(SplitStreaming, StrategiesLetGoOfWhatTheyHavePassed) {
  const List<E> zero{E(0)};
  auto isZero = [](const E& x) { return x.n == 0; };
  struct Case {
    const char* name;
    std::function<List<List<E>>(List<E>)> split;
    List<E> (*input)();
    Count expected;
  };
  const Case cases[] = {
      {"splitOn, one long piece", [&](List<E> xs) { return splitOn(zero, std::move(xs)); }, ones, {1, kCount}},
      {"splitOn a sublist, its first element everywhere",
       [&](List<E> xs) { return splitOn(List<E>{E(0), E(1)}, std::move(xs)); }, zeros, {1, kCount}},
      {"splitOn, only delimiters", [&](List<E> xs) { return splitOn(zero, std::move(xs)); }, zeros, {kCount + 1, 0}},
      {"dropDelims of dropInnerBlanks",
       [&](List<E> xs) { return split(dropDelims(dropInnerBlanks(oneOf(zero))), std::move(xs)); }, zeros, {2, 0}},
      {"wordsBy", [&](List<E> xs) { return wordsBy(isZero, std::move(xs)); }, zeros, {0, 0}},
      {"linesBy", [&](List<E> xs) { return linesBy(isZero, std::move(xs)); }, ones, {1, kCount}},
      {"keepDelimsL", [&](List<E> xs) { return split(keepDelimsL(oneOf(zero)), std::move(xs)); }, ones, {1, kCount}},
      {"keepDelimsR", [&](List<E> xs) { return split(keepDelimsR(oneOf(zero)), std::move(xs)); }, ones, {1, kCount}},
      {"endsWith", [&](List<E> xs) { return split(endsWith(zero), std::move(xs)); }, zeros, {kCount, kCount}},
      {"chunksOf", [](List<E> xs) { return chunksOf(kCount, std::move(xs)); }, ones, {1, kCount}},
      {"splitPlaces", [](List<E> xs) { return splitPlaces(List<Int>{kCount}, std::move(xs)); }, ones, {1, kCount}},
      {"chunksOf, short pieces", [](List<E> xs) { return chunksOf(7, std::move(xs)); }, ones, {(kCount + 6) / 7, kCount}},
      {"splitPlaces, short pieces",
       [](List<E> xs) { return splitPlaces(Data::List::cycle(List<Int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), std::move(xs)); },
       ones, {piecesOfOneToTwelve(kCount), kCount}},
      // A run of delimiters joined, kept, as its piece is read.
      {"condense, only delimiters", [&](List<E> xs) { return split(condense(oneOf(zero)), std::move(xs)); },
       zeros, {3, kCount}},
      {"dropBlanks, only delimiters", [&](List<E> xs) { return split(dropBlanks(oneOf(zero)), std::move(xs)); },
       zeros, {1, kCount}},
      {"condense, a run then a text", [&](List<E> xs) { return split(condense(oneOf(zero)), std::move(xs)); },
       zerosThenOnes, {3, kCount}},
      {"keepDelimsL of condense, a run then a text",
       [&](List<E> xs) { return split(keepDelimsL(condense(oneOf(zero))), std::move(xs)); }, zerosThenOnes,
       {2, kCount}},
      {"keepDelimsL of condense, only delimiters, no first blank",
       [&](List<E> xs) { return split(dropInitBlank(keepDelimsL(condense(oneOf(zero)))), std::move(xs)); },
       zeros, {1, kCount}},
      {"keepDelimsR of condense, only delimiters",
       [&](List<E> xs) { return split(keepDelimsR(condense(oneOf(zero))), std::move(xs)); }, zeros,
       {2, kCount}},
      {"keepDelimsR of condense, a text then a run",
       [&](List<E> xs) { return split(dropFinalBlank(keepDelimsR(condense(oneOf(zero)))), std::move(xs)); },
       onesThenZeros, {1, kCount}},
  };
  for (const Case& c : cases) {
    E::startCounting();
    EXPECT_EQ(readPieces(c.split(c.input())), c.expected) << c.name;
    EXPECT_LT(E::most, 100) << c.name;
  }
}

// The first 1000 elements of the run's piece of a split of endless zeros,
// after the blank before it if that is kept.
Int runPieceStart(const Splitter<Int>& s) {
  List<List<Int>> pieces = split(s, Data::List::repeat(Int{0}));
  List<Int> first = Data::List::head(pieces);
  if (first.cell() == nullptr) first = Data::List::head(Data::List::tail(pieces));
  return Data::List::length(Data::List::take(1000, first));
}

TEST(SplitStreaming, AnEndlessRunOfDelimitersComesAsItIsRead) {
  const Splitter<Int> zero = oneOf(List<Int>{0});
  struct Case {
    const char* name;
    Splitter<Int> splitter;
  } cases[] = {
      {"condense", condense(zero)},
      {"dropBlanks", dropBlanks(zero)},
      {"keepDelimsL of condense", keepDelimsL(condense(zero))},
      {"keepDelimsL of condense, no first blank", dropInitBlank(keepDelimsL(condense(zero)))},
      {"keepDelimsR of condense", keepDelimsR(condense(zero))},
      {"keepDelimsR of condense, no last blank", dropFinalBlank(keepDelimsR(condense(zero)))},
  };
  // The child starts with what this process holds (much, under a sanitizer): 256 MB more is its limit.
  long size = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> size >> resident;
  const testsupport::OutcomeLimits limits{10, resident * sysconf(_SC_PAGESIZE) + (256L << 20)};
  for (const Case& c : cases)
    EXPECT_OUTCOME_WITHIN([&c] { return runPieceStart(c.splitter); }, limits, "value:1000") << c.name;
}

}  // namespace split_streaming_tests
