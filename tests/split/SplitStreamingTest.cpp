#include <Data/List/Split.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

#include "../support/LiveElements.hpp"

// Named, so that its using-directives and helpers stay out of the files beside it.
namespace split_streaming_tests {

using namespace tarnik;
using namespace Data::List::Split;
using Data::List::List;

constexpr Int kCount = 50'000;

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
    Int element;  // every element of the input
    Count expected;
  };
  const Case cases[] = {
      {"splitOn, one long piece", [&](List<E> xs) { return splitOn(zero, std::move(xs)); }, 1, {1, kCount}},
      {"splitOn a sublist, its first element everywhere",
       [&](List<E> xs) { return splitOn(List<E>{E(0), E(1)}, std::move(xs)); }, 0, {1, kCount}},
      {"splitOn, only delimiters", [&](List<E> xs) { return splitOn(zero, std::move(xs)); }, 0, {kCount + 1, 0}},
      {"dropDelims of dropInnerBlanks",
       [&](List<E> xs) { return split(dropDelims(dropInnerBlanks(oneOf(zero))), std::move(xs)); }, 0, {2, 0}},
      {"wordsBy", [&](List<E> xs) { return wordsBy(isZero, std::move(xs)); }, 0, {0, 0}},
      {"linesBy", [&](List<E> xs) { return linesBy(isZero, std::move(xs)); }, 1, {1, kCount}},
      {"keepDelimsL", [&](List<E> xs) { return split(keepDelimsL(oneOf(zero)), std::move(xs)); }, 1, {1, kCount}},
      {"keepDelimsR", [&](List<E> xs) { return split(keepDelimsR(oneOf(zero)), std::move(xs)); }, 1, {1, kCount}},
      {"endsWith", [&](List<E> xs) { return split(endsWith(zero), std::move(xs)); }, 0, {kCount, kCount}},
      {"chunksOf", [](List<E> xs) { return chunksOf(kCount, std::move(xs)); }, 1, {1, kCount}},
      {"splitPlaces", [](List<E> xs) { return splitPlaces(List<Int>{kCount}, std::move(xs)); }, 1, {1, kCount}},
  };
  for (const Case& c : cases) {
    E::startCounting();
    EXPECT_EQ(readPieces(c.split(copies(c.element))), c.expected) << c.name;
    EXPECT_LT(E::most, 100) << c.name;
  }
}

}  // namespace split_streaming_tests
