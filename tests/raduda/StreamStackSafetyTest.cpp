// Long cases: folds and lists over a million elements.
// Consumers at a million elements: loops and right folds must not recurse
// once per element.
#include "StreamTesting.hpp"

#include <Data/Maybe.hpp>

using namespace tarnik;

namespace {

using namespace streamtest;
// Int is 64 bits wide, which the sum 500000500000 needs. Each call builds a new stream.
auto naturalsStream() { return S::enumFromStepN<Id>(Int{1}, Int{1}, million); }

TEST(StreamStackSafety, FoldsAndListsInTheIdentityMonad) {
  // This hides the shared plus, which works on int and would overflow long before the total.
  auto plus = [](Int a, Int x) { return a + x; };
  EXPECT_EQ(S::foldlPrime(plus, Int{0}, naturalsStream()), millionSum);
  EXPECT_EQ(S::foldlM(plus, Int{0}, naturalsStream()), millionSum);
  // The lazy fold returns a deferred result, so force must also work through a million pending
  // additions without deep recursion.
  EXPECT_EQ(S::foldl(plus, Int{0}, naturalsStream()).force(), millionSum);
  EXPECT_EQ(S::foldl1(plus, naturalsStream()).force(), millionSum);
  EXPECT_EQ(S::foldr([](Int x, Int r) { return x + r; }, Int{0}, naturalsStream()).force(), millionSum);
  EXPECT_EQ(S::foldrM([](Int x, Int r) { return x + r; }, Int{0}, naturalsStream()), millionSum);
  EXPECT_EQ(S::foldr1([](Int x, Int r) { return x + r; }, naturalsStream()).force(), millionSum);
  EXPECT_EQ(S::toList(naturalsStream()).size(), static_cast<std::size_t>(million));
  auto scanned = S::toList(S::postscanl(plus, Int{0}, naturalsStream()));
  // The last accumulator depends on all those before it, so this one force has to resolve a chain
  // of a million deferred values.
  EXPECT_EQ(force(scanned.back()), millionSum);
}

TEST(StreamStackSafety, MonadicFoldsInAShortCircuitingMonad) {
  using Data::Maybe::Maybe;
  auto step = [](Int a, Int x) { return std::optional<Int>(a + x); };
  // Wraps each step result in an optional, so the same numbers run in a monad that can stop early.
  auto lifted = S::trans<Id, Maybe>([](auto r) { return std::optional(r); }, naturalsStream());
  EXPECT_EQ(S::foldlM(step, Int{0}, lifted), std::optional<Int>(millionSum));
  auto stop = [](Int a, Int x) { return x == 10 ? std::nullopt : std::optional<Int>(a + x); };
  // One empty result, at element 10, makes the whole fold empty; the partial sum 45 is lost.
  EXPECT_EQ(S::foldlM(stop, Int{0}, lifted), std::nullopt);
  auto r = S::foldrM([](Int x, Int acc) { return std::optional<Int>(x + acc); }, Int{0}, lifted);
  EXPECT_EQ(r, std::optional<Int>(millionSum));
  EXPECT_EQ(S::toList(lifted)->size(), static_cast<std::size_t>(million));
}

}  // namespace
