// Pure bundles and mutable arrays at a million elements: folds, fills and
// partitions must not recurse once per element.
#include <Data/Raduda/Fusion/Bundle.hpp>
#include <Data/Raduda/Generic/Mutable.hpp>

#include "MutableTesting.hpp"

#include <Data/List.hpp>
#include <Data/Maybe.hpp>
#include <gtest/gtest.h>

using namespace tarnik;

namespace {

namespace GM = Data::Raduda::Generic::Mutable;
namespace B = Data::Raduda::Fusion::Bundle;
using namespace mtest;
using Data::Raduda::Fusion::Util::Deferred;
using Data::Raduda::Fusion::Util::Id;

constexpr Int n = 1'000'000;
constexpr Int total = n * (n + 1) / 2;

auto naturals() { return B::enumFromStepN(Int{1}, Int{1}, n); }
auto plus = [](Int a, Int x) { return a + x; };

TEST(GenericStackSafety, PureBundleFolds) {
  EXPECT_EQ(B::foldl(plus, Int{0}, naturals()).force(), total);
  EXPECT_EQ(B::foldl1(plus, naturals()).force(), total);
  EXPECT_EQ(B::foldlPrime(plus, Int{0}, naturals()), total);
  EXPECT_EQ(B::foldr([](Int x, Int r) { return x + r; }, Int{0}, naturals()).force(), total);
  EXPECT_EQ(B::foldr([](Int x, const Deferred<Int>& r) { return x + r.force(); }, Int{0}, naturals()).force(), total);
  EXPECT_EQ(B::foldr1([](Int x, Int r) { return x + r; }, naturals()).force(), total);
  Int count = 0;
  for (const auto& x : B::toList(naturals())) count += x > 0;
  EXPECT_EQ(count, n);
}

TEST(GenericStackSafety, MonadicFoldsOverPureBundles) {
  using Data::Maybe::Maybe;
  EXPECT_EQ(B::foldM<Maybe>([](Int a, Int x) { return std::optional<Int>(a + x); }, Int{0}, naturals()),
            std::optional<Int>(total));
  EXPECT_EQ(B::foldMPrime<Maybe>([](Int a, Int x) { return x == n ? std::nullopt : std::optional<Int>(a + x); }, Int{0},
                                 naturals()),
            std::nullopt);
  using L = Data::List::List<>;
  auto r = B::foldM<L>([](Int a, Int x) { return Data::List::singleton(a + x); }, Int{0}, naturals());
  ASSERT_FALSE(Data::List::null(r));
  EXPECT_EQ(Data::List::head(r), total);
}

TEST(GenericStackSafety, MutableFoldsFillsAndPartitions) {
  resetLog(false);
  using SA = MA<Int, Kind::Strict>;
  using BA = MA<Int>;
  auto v = GM::unstream<ST, SA>(B::fromList(std::vector<Int>(static_cast<std::size_t>(n), 1)));
  EXPECT_EQ(v.len, n);
  EXPECT_EQ(GM::foldl<ST>(plus, Int{0}, v).force(), n);
  EXPECT_EQ(GM::foldr<ST>([](Int x, Int a) { return x + a; }, Int{0}, v).force(), n);
  auto w = GM::unstream<ST, BA>(naturals());
  EXPECT_EQ(GM::foldlPrime<ST>(plus, Int{0}, w), total);
  auto odd = [](Int x) { return x % 2 != 0; };
  EXPECT_EQ(GM::unstablePartition<ST>(odd, w), n / 2);
  auto [a, b] = GM::partitionBundle<ST, SA>(odd, naturals());
  EXPECT_EQ(a.len, n / 2);
  EXPECT_EQ(GM::read<ST>(b, 0), 2);
  auto [c, d] = GM::unstablePartitionBundle<ST, SA>(odd, B::fromList(std::vector<Int>(static_cast<std::size_t>(n), 3)));
  EXPECT_EQ(c.len, n);
  EXPECT_EQ(d.len, 0);
  auto r = GM::unstreamR<ST, SA>(B::fromList(std::vector<Int>{1, 2, 3}));
  EXPECT_EQ(GM::read<ST>(r, 0), 3);
  auto big = GM::unstreamR<ST, SA>(B::filter(odd, naturals()));
  EXPECT_EQ(GM::read<ST>(big, 0), n - 1);
}

}  // namespace
