// Consumers at a million elements: loops and right folds must not recurse
// once per element.
#include "StreamTesting.hpp"

#include <Data/Maybe.hpp>

using namespace tarnik;

namespace {

using namespace streamtest;
constexpr Int n = 1'000'000;

auto naturals() { return S::enumFromStepN<Id>(Int{1}, Int{1}, n); }

TEST(StreamStackSafety, FoldsAndListsInTheIdentityMonad) {
  auto plus = [](Int a, Int x) { return a + x; };
  const Int total = n * (n + 1) / 2;
  EXPECT_EQ(S::foldlPrime(plus, Int{0}, naturals()), total);
  EXPECT_EQ(S::foldlM(plus, Int{0}, naturals()), total);
  EXPECT_EQ(S::foldl(plus, Int{0}, naturals()).force(), total);
  EXPECT_EQ(S::foldl1(plus, naturals()).force(), total);
  EXPECT_EQ(S::foldr([](Int x, Int r) { return x + r; }, Int{0}, naturals()).force(), total);
  EXPECT_EQ(S::foldrM([](Int x, Int r) { return x + r; }, Int{0}, naturals()), total);
  EXPECT_EQ(S::foldr1([](Int x, Int r) { return x + r; }, naturals()).force(), total);
  EXPECT_EQ(S::toList(naturals()).size(), static_cast<std::size_t>(n));
  auto scanned = S::toList(S::postscanl(plus, Int{0}, naturals()));
  EXPECT_EQ(force(scanned.back()), total);
}

TEST(StreamStackSafety, MonadicFoldsInAShortCircuitingMonad) {
  using Data::Maybe::Maybe;
  auto step = [](Int a, Int x) { return std::optional<Int>(a + x); };
  auto lifted = S::trans<Id, Maybe>([](auto r) { return std::optional(r); }, naturals());
  EXPECT_EQ(S::foldlM(step, Int{0}, lifted), std::optional<Int>(n * (n + 1) / 2));
  auto stop = [](Int a, Int x) { return x == 10 ? std::nullopt : std::optional<Int>(a + x); };
  EXPECT_EQ(S::foldlM(stop, Int{0}, lifted), std::nullopt);
  auto r = S::foldrM([](Int x, Int acc) { return std::optional<Int>(x + acc); }, Int{0}, lifted);
  EXPECT_EQ(r, std::optional<Int>(n * (n + 1) / 2));
  EXPECT_EQ(S::toList(lifted)->size(), static_cast<std::size_t>(n));
}

}  // namespace
