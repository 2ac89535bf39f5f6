// Long cases: folds, fills and partitions over a million elements.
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

auto naturalsBundle() { return B::enumFromStepN(Int{1}, Int{1}, million); }

TEST(GenericStackSafety, PureBundleFolds) {
  EXPECT_EQ(B::foldl(plusInt, Int{0}, naturalsBundle()).force(), millionSum);
  EXPECT_EQ(B::foldl1(plusInt, naturalsBundle()).force(), millionSum);
  EXPECT_EQ(B::foldlPrime(plusInt, Int{0}, naturalsBundle()), millionSum);
  EXPECT_EQ(B::foldr([](Int x, Int r) { return x + r; }, Int{0}, naturalsBundle()).force(), millionSum);
  EXPECT_EQ(B::foldr([](Int x, const Deferred<Int>& r) { return x + r.force(); }, Int{0}, naturalsBundle()).force(), millionSum);
  EXPECT_EQ(B::foldr1([](Int x, Int r) { return x + r; }, naturalsBundle()).force(), millionSum);
  Int count = 0;
  for (const auto& x : B::toList(naturalsBundle())) count += x > 0;
  EXPECT_EQ(count, million);
}

TEST(GenericStackSafety, MonadicFoldsOverPureBundles) {
  using Data::Maybe::Maybe;
  EXPECT_EQ(B::foldM<Maybe>([](Int a, Int x) { return std::optional<Int>(a + x); }, Int{0}, naturalsBundle()),
            std::optional<Int>(millionSum));
  EXPECT_EQ(B::foldMPrime<Maybe>([](Int a, Int x) { return x == million ? std::nullopt : std::optional<Int>(a + x); }, Int{0},
                                 naturalsBundle()),
            std::nullopt);
  using L = Data::List::List<>;
  auto r = B::foldM<L>([](Int a, Int x) { return Data::List::singleton(a + x); }, Int{0}, naturalsBundle());
  ASSERT_FALSE(Data::List::null(r));
  EXPECT_EQ(Data::List::head(r), millionSum);
}

TEST(GenericStackSafety, MutableFoldsFillsAndPartitions) {
  resetLog(false);
  using SA = MA<Int, Kind::Strict>;
  using BA = MA<Int>;
  auto v = GM::unstream<ST, SA>(B::fromList(std::vector<Int>(static_cast<std::size_t>(million), 1)));
  EXPECT_EQ(v.len, million);
  EXPECT_EQ(GM::foldl<ST>(plusInt, Int{0}, v).force(), million);
  EXPECT_EQ(GM::foldr<ST>([](Int x, Int a) { return x + a; }, Int{0}, v).force(), million);
  auto w = GM::unstream<ST, BA>(naturalsBundle());
  EXPECT_EQ(GM::foldlPrime<ST>(plusInt, Int{0}, w), millionSum);
  auto odd = [](Int x) { return x % 2 != 0; };
  EXPECT_EQ(GM::unstablePartition<ST>(odd, w), million / 2);
  auto [a, b] = GM::partitionBundle<ST, SA>(odd, naturalsBundle());
  EXPECT_EQ(a.len, million / 2);
  EXPECT_EQ(GM::read<ST>(b, 0), 2);
  auto [c, d] = GM::unstablePartitionBundle<ST, SA>(odd, B::fromList(std::vector<Int>(static_cast<std::size_t>(million), 3)));
  EXPECT_EQ(c.len, million);
  EXPECT_EQ(d.len, 0);
  auto r = GM::unstreamR<ST, SA>(B::fromList(std::vector<Int>{1, 2, 3}));
  EXPECT_EQ(GM::read<ST>(r, 0), 3);
  auto big = GM::unstreamR<ST, SA>(B::filter(odd, naturalsBundle()));
  EXPECT_EQ(GM::read<ST>(big, 0), million - 1);
}

}  // namespace
