/*
 * Drives an ordered set, an integer set and std::set through the same operations and demands that
 * they agree. The random test applies each chosen operation to all three, then checks tree
 * validity, contents and size before the next step, so a failure shows at the step that caused it.
 * Now and then it stores all three values together and compares them again at the end, when many
 * later operations have run. The second test pins fixed results for text forms, reading, ordering,
 * hashing, folds, maps and splitting.
 */
#include <gtest/gtest.h>

#include <Data/Hashable.hpp>
#include <Data/IntSet.hpp>
#include <Data/Set.hpp>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace tarnik;
using Data::IntSet::IntSet;
using Data::Lazy::Lazy;
using Data::Set::Int;
using Data::Set::Set;

namespace {

// Serves both set types under test; for a std::set the non-template overload below is the better
// match.
template <class S>
std::vector<Int> contents(const S& s) {
  return std::vector<Int>(s.begin(), s.end());
}
std::vector<Int> contents(const std::set<Int>& s) { return {s.begin(), s.end()}; }

// The same random operations on an ordered set, an integer set and std::set.
TEST(Sets, RandomOperationsAgreeWithStdSetAndLeaveOldVersionsAlone) {
  // The fixed seed makes each run draw the same operations, so a reported step can be reproduced.
  std::mt19937_64 rng(99);
  Set<Int> s;
  IntSet is;
  std::set<Int> ref;
  std::vector<std::tuple<Set<Int>, IntSet, std::set<Int>>> versions;
  for (int step = 0; step < 4000; ++step) {
    Int x = Int(rng() % 400) - 200;
    // About one draw in thirteen becomes one of the three smallest Int values, far outside the
    // usual -200 to 199.
    if (rng() % 13 == 0) x = std::numeric_limits<Int>::min() + Int(rng() % 3);
    switch (rng() % 6) {
      case 0:
      case 1:
        s = Data::Set::insert(x, s);
        is = Data::IntSet::insert(x, is);
        ref.insert(x);
        break;
      case 2:
        s = Data::Set::delete_(x, s);
        is = Data::IntSet::delete_(x, is);
        ref.erase(x);
        break;
      case 3:
        ASSERT_EQ(Data::Set::member(x, s), ref.count(x) == 1);
        ASSERT_EQ(Data::IntSet::member(x, is), ref.count(x) == 1);
        break;
      case 4: {
        std::vector<Int> xs;
        for (int i = 0; i < 15; ++i) xs.push_back(Int(rng() % 400) - 200);
        auto os = Data::Set::fromList(xs);
        auto ois = Data::IntSet::fromList(xs);
        std::set<Int> oref(xs.begin(), xs.end());
        switch (rng() % 3) {
          case 0:
            s = Data::Set::union_(s, os);
            is = Data::IntSet::union_(is, ois);
            ref.insert(oref.begin(), oref.end());
            break;
          case 1:
            s = Data::Set::difference(s, os);
            is = Data::IntSet::difference(is, ois);
            for (Int y : oref) ref.erase(y);
            break;
          default:
            // Intersecting with a list of 15 draws leaves at most 15 elements, so the sets keep
            // shrinking and growing again. Inserting x first means x survives exactly when the
            // list holds it too.
            s = Data::Set::intersection(Data::Set::insert(x, s), os);
            is = Data::IntSet::intersection(Data::IntSet::insert(x, is), ois);
            ref.insert(x);
            std::erase_if(ref, [&](Int y) { return oref.count(y) == 0; });
        }
        break;
      }
      default:
        // Filter keeps what matches while erase_if removes it, so the reference uses the opposite
        // test. With x = 1, y = 2 gives 3, a multiple of 3, and is dropped.
        s = Data::Set::filter([x](Int y) { return (y ^ x) % 3 != 0; }, s);
        is = Data::IntSet::filter([x](Int y) { return (y ^ x) % 3 != 0; }, is);
        std::erase_if(ref, [x](Int y) { return (y ^ x) % 3 == 0; });
    }
    ASSERT_TRUE(Data::Map::Internal::valid(s.tree()));
    ASSERT_TRUE(Data::IntMap::Internal::valid(is.tree()));
    ASSERT_EQ(contents(s), contents(ref)) << "step " << step;
    ASSERT_EQ(contents(is), contents(ref)) << "step " << step;
    ASSERT_EQ(s.size(), Int(ref.size()));
    ASSERT_EQ(is.size(), Int(ref.size()));
    // Taken at steps 0, 100 and so on up to 3900, which makes 40 snapshots.
    if (step % 100 == 0) versions.emplace_back(s, is, ref);
  }
  // The reference copies are independent, so a mismatch here means that a later operation changed
  // a set sharing nodes with the snapshot.
  for (const auto& [os, ois, oref] : versions) {
    EXPECT_EQ(contents(os), contents(oref));
    EXPECT_EQ(contents(ois), contents(oref));
  }
}

TEST(Sets, TextFormsReadingAndInstances) {
  EXPECT_EQ(Text::Show::show(Set<Int>{3, 1, 2}), "fromList [1,2,3]");
  EXPECT_EQ(Text::Show::show(Set<char32_t>{U'b', U'a'}), "fromList \"ab\"");
  EXPECT_EQ(Text::Show::show(IntSet{5, -1}), "fromList [-1,5]");
  EXPECT_EQ(Text::Show::show(std::optional<IntSet>(IntSet{})), "Just (fromList [])");
  EXPECT_EQ(Text::Show::show(std::optional<Set<Int>>(Set<Int>{1})), "Just (fromList [1])");
  EXPECT_EQ(Text::Read::read<Set<Int>>("fromList [3,1,3]"), (Set<Int>{1, 3}));
  EXPECT_EQ(Text::Read::read<Set<char32_t>>("fromList \"ba\""), (Set<char32_t>{U'a', U'b'}));
  EXPECT_EQ(Text::Read::read<IntSet>(" ( fromList [5,-1] )"), (IntSet{-1, 5}));
  EXPECT_LT((Set<Int>{1, 2}), (Set<Int>{1, 3}));
  EXPECT_LT((IntSet{-5}), (IntSet{-5, 0}));
  std::vector<Int> xs{-1, 5};
  // A set hashes like the list of its elements in ascending order, whatever order they were given
  // in.
  EXPECT_EQ(Data::Hashable::hash(IntSet{5, -1}), Data::Hashable::hash(xs));
  EXPECT_EQ(Data::Hashable::hash(Set<Int>{5, -1}), Data::Hashable::hash(xs));
  using Foldable = Data::Foldable::Foldable<Set<>>;
  EXPECT_EQ(Foldable::sum(Set<Int>{1, 2, 3}), 6);
  EXPECT_EQ(Foldable::length(Set<Int>{1, 2, 3}), 3);
  EXPECT_EQ(Data::Set::foldr([](Int x, Lazy<std::string> r) { return std::to_string(x) + *r; }, std::string(),
                             Set<Int>{2, 1}),
            "12");
  // The greatest element is combined first: the empty string becomes "2", then "2-1".
  EXPECT_EQ(Data::IntSet::foldrPrime([](Int x, std::string r) { return r + std::to_string(x); }, std::string(),
                                     IntSet{2, -1}),
            "2-1");
  // Halving 1, 2 and 3 gives 0, 1 and 1, and the equal results merge.
  EXPECT_EQ(contents(Data::Set::map([](Int x) { return x / 2; }, Set<Int>{1, 2, 3})), (std::vector<Int>{0, 1}));
  EXPECT_EQ(contents(Data::IntSet::map([](Int x) { return -x; }, IntSet{1, 2})), (std::vector<Int>{-2, -1}));
  // Splitting at 2 leaves {1} and {3}, which link joins again around 2.
  auto [lo, present, hi] = Data::Set::splitMember(2, Set<Int>{1, 2, 3});
  EXPECT_TRUE(present);
  EXPECT_EQ(contents(Data::Set::link(2, lo, hi)), (std::vector<Int>{1, 2, 3}));
}

}  // namespace
