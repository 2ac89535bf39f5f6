/*
 * Exercises the mutable unboxed arrays through their public operations, run directly in the ST
 * monad. Most tests build an array from a vector with unbFromValues, act on it, and read it back
 * with unbValues. Since zips, unzips and slices share storage with their inputs, many checks write
 * through one handle and read through another. The failure tests compare the full message,
 * including the place in the generic module it names, so they also fix which check comes first.
 */
#include <Control/Monad/ST.hpp>
#include <Data/Raduda/Unboxed/Mutable.hpp>

#include "../support/Errors.hpp"
#include "Support.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace tarnik;

namespace {

namespace UM = Data::Raduda::Unboxed::Mutable;
using ST = Control::Monad::ST::ST;
using Int = std::int64_t;
using namespace radudatest;
using Longs = std::vector<Int>;

// The new array has no set contents, so each index is written before the handle is returned; an
// empty vector gives an array of length 0.
template <class T>
UM::MRaduda<T> unbFromValues(const std::vector<T>& xs) {
  auto v = UM::unsafeNew<ST, T>(Int(xs.size()));
  for (std::size_t i = 0; i < xs.size(); ++i) UM::write<ST>(v, Int(i), xs[i]);
  return v;
}

// Copies the elements out, so the returned vector keeps its values when the array is changed
// later.
template <class T>
std::vector<T> unbValues(const UM::MRaduda<T>& v) {
  std::vector<T> out;
  for (Int i = 0; i < UM::length(v); ++i) out.push_back(UM::read<ST>(v, i));
  return out;
}

TEST(UnboxedMutableZips, ShareTheInputsAndTakeTheShortestLength) {
  auto xs = unbFromValues<Int>({1, 2, 3});
  auto ys = unbFromValues<double>({0.5, 1.5, 2.5, 3.5, 4.5});
  // Both inputs are cut to the shorter length, 3, and then shared: the write to zipped below
  // changes xs and ys at index 1.
  auto zipped = UM::zip(xs, ys);
  EXPECT_EQ(UM::length(zipped), 3);
  UM::write<ST>(zipped, 1, std::pair<Int, double>{20, 9.5});
  EXPECT_EQ(unbValues(xs), (Longs{1, 20, 3}));
  EXPECT_EQ(unbValues(ys), (std::vector<double>{0.5, 9.5, 2.5, 3.5, 4.5}));
  // Index 3 still exists in ys, which has five elements, but the bound is that of the zipped
  // array.
  EXPECT_EQ(errorOf([&] { UM::read<ST>(zipped, 3); }).text(),
            "./Data/Raduda/Generic/Mutable:642 (read): index out of bounds (3,3)");

  // Unzipping hands back the component arrays themselves. The second one keeps the shortened
  // length 3, yet its storage is still that of ys.
  auto [as, bs] = UM::unzip(zipped);
  EXPECT_EQ(UM::length(bs), 3);
  EXPECT_TRUE(UM::overlaps(bs, ys));
  UM::write<ST>(as, 0, Int(10));
  EXPECT_EQ(UM::read<ST>(xs, 0), 10);

  EXPECT_EQ(UM::length(UM::zip(xs, UM::take(0, ys))), 0);
  auto of = [](Int n) { return UM::new_<ST, Int>(n); };
  // The shortest of 4, 2, 9, 2, 7 and 3 is 2, so every component is cut to 2; hence c and f
  // together give 4.
  auto six = UM::zip6(of(4), of(2), of(9), of(2), of(7), UM::new_<ST, bool>(3));
  EXPECT_EQ(UM::length(six), 2);
  auto [a, b, c, d, e, f] = UM::unzip6(six);
  EXPECT_EQ(UM::length(c) + UM::length(f), 4);
  // The flags are the shortest input here, so the last element is at index 1 and shows the values
  // written through zipped.
  auto three = UM::zip3(xs, ys, unbFromValues<bool>({true, false}));
  EXPECT_EQ(unbValues(three).back(), (std::tuple<Int, double, bool>{20, 9.5, false}));
}

TEST(UnboxedMutableChecks, TheGenericMessagesAtTheUnboxedRepresentation) {
  auto v = unbFromValues<std::pair<Int, bool>>({{1, true}, {2, false}});
  struct Case {
    std::function<void()> run;
    std::string text;
  };
  for (const auto& c : {
           // An empty slice must still start within the array: 3 lies beyond the length 2, so it
           // is refused.
           Case{[&] { UM::slice(3, 0, v); }, "./Data/Raduda/Generic/Mutable:378 (slice): invalid slice (3,0,2)"},
           Case{[&] { UM::slice(0, -1, v); }, "./Data/Raduda/Generic/Mutable:378 (slice): invalid slice (0,-1,2)"},
           Case{[] { UM::tail(UM::new_<ST, Int>(0)); },
                "./Data/Raduda/Generic/Mutable:378 (slice): invalid slice (1,-1,0)"},
           Case{[] { UM::new_<ST, std::pair<Int, bool>>(-1); },
                "./Data/Raduda/Generic/Mutable:466 (new): negative length -1"},
           Case{[&] { UM::grow<ST>(v, -1); }, "./Data/Raduda/Generic/Mutable:544 (grow): negative length -1"},
           Case{[&] { UM::swap<ST>(v, 0, 5); }, "./Data/Raduda/Generic/Mutable:669 (swap): index out of bounds (5,2)"},
           Case{[&] { UM::copy<ST>(UM::slice(0, 2, v), UM::slice(1, 1, v)); },
                "./Data/Raduda/Generic/Mutable:920 (copy): overlapping arrays"},
           Case{[&] { UM::copy<ST>(UM::new_<ST, std::pair<Int, bool>>(3), v); },
                "./Data/Raduda/Generic/Mutable:922 (copy): length mismatch"},
       })
    EXPECT_EQ(errorOf(c.run).text(), c.text);
}

TEST(UnboxedMutableOperations, AllocationGrowthAndBlocks) {
  using P = std::pair<Int, bool>;
  auto v = unbFromValues<P>({{1, true}, {2, false}});
  // The checked grow sets the added elements to zero and false, so they can be read at once.
  auto g = UM::grow<ST>(v, 3);
  EXPECT_EQ(unbValues(g), (std::vector<P>{{1, true}, {2, false}, {0, false}, {0, false}, {0, false}}));
  // A negative count gives an empty array here, whereas new_ and grow report an error.
  EXPECT_EQ(unbValues(UM::replicate<ST, P>(-5, P{1, true})).size(), 0u);
  Int runs = 0;
  // The action runs once per element in index order, so the running count is visible in the
  // result.
  auto r = UM::replicateM<ST, Int>(3, [&] { return ++runs * 10; });
  EXPECT_EQ(unbValues(r), (Longs{10, 20, 30}));
  EXPECT_EQ(unbValues(UM::generate<ST, Int>(3, [](Int i) { return i * i; })), (Longs{0, 1, 4}));
  auto c = UM::clone<ST>(v);
  EXPECT_FALSE(UM::overlaps(c, v));
  UM::set<ST>(c, P{7, true});
  EXPECT_EQ(unbValues(c), (std::vector<P>{{7, true}, {7, true}}));
  UM::move<ST>(UM::slice(0, 1, c), UM::slice(1, 1, v));
  EXPECT_EQ(UM::read<ST>(c, 0), (P{2, false}));
  // Returns the element that was there before and leaves the new one in its place; modify then
  // turns (8, false) into (9, true).
  EXPECT_EQ(UM::exchange<ST>(c, 1, P{8, false}), (P{7, true}));
  UM::modify<ST>(c, [](P p) { return P{p.first + 1, !p.second}; }, 1);
  EXPECT_EQ(UM::read<ST>(c, 1), (P{9, true}));
}

TEST(UnboxedMutableOperations, PermutationsTraversalsAndFolds) {
  // The elements start in ascending order, the first permutation. With two equal pairs there are
  // three distinct orders, so the loop sees two more and then stops.
  auto v = unbFromValues<std::pair<Int, Int>>({{1, 1}, {1, 1}, {2, 0}});
  std::vector<std::vector<std::pair<Int, Int>>> seen;
  while (UM::nextPermutation<ST>(v)) seen.push_back(unbValues(v));
  EXPECT_EQ(seen, (std::vector<std::vector<std::pair<Int, Int>>>{{{1, 1}, {2, 0}, {1, 1}}, {{2, 0}, {1, 1}, {1, 1}}}));

  auto xs = unbFromValues<Int>({1, 2, 3});
  using Data::Raduda::Fusion::Util::force;
  // Subtraction shows the grouping: ((0 - 1) - 2) - 3 = -6 from the left, and 1 - (2 - (3 - 0)) =
  // 2 from the right.
  EXPECT_EQ(force(UM::foldl<ST>([](Int a, Int x) { return a - x; }, Int{0}, xs)), -6);
  EXPECT_EQ(force(UM::foldr<ST>([](Int x, Int a) { return x - a; }, Int{0}, xs)), 2);
  Longs indices;
  (void)force(UM::ifoldr<ST>([&](Int i, Int, Int a) { indices.push_back(i); return a; }, Int{0}, xs));
  EXPECT_EQ(indices, (Longs{2, 1, 0}));
  // Each element is read just before f runs for it: a write ahead is seen.
  Longs visited;
  // The visit at index 0 writes 10 to index 1, whose visit writes 100 to index 2. Reading all
  // elements beforehand would give 1, 2, 3.
  UM::imapM_<ST>([&](Int i, Int x) {
    visited.push_back(x);
    if (i + 1 < 3) UM::write<ST>(xs, i + 1, x * 10);
  }, xs);
  EXPECT_EQ(visited, (Longs{1, 10, 100}));
}

}  // namespace
