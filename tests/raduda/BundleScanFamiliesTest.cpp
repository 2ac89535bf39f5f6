/*
 * Sums the array 1, 2, 3 with each scan family and checks that the plain, primed and monadic forms
 * of a family agree. The families differ in what they keep: prescanl drops the final total,
 * postscanl drops the seed, scanl keeps both, and scanl1 starts from the first element instead of
 * a seed.
 */
#include "StreamTesting.hpp"
#include "TestArrays.hpp"

using namespace tarnik;

namespace {

using namespace streamtest;
using namespace testarrays;
using Steps = std::vector<std::string>;
using V = std::vector<int>;

TEST(BundleScans, Families) {
  auto in = BM::fromRaduda<Id>(arr<int>({1, 2, 3}));
  EXPECT_EQ(both(BM::prescanl(plus, 0, in)), (V{0, 1, 3}));
  EXPECT_EQ(both(BM::prescanlPrime(plus, 0, in)), (V{0, 1, 3}));
  EXPECT_EQ(both(BM::prescanlM(plus, 0, in)), (V{0, 1, 3}));
  EXPECT_EQ(both(BM::prescanlMPrime(plus, 0, in)), (V{0, 1, 3}));
  EXPECT_EQ(both(BM::postscanl(plus, 0, in)), (V{1, 3, 6}));
  EXPECT_EQ(both(BM::postscanlPrime(plus, 0, in)), (V{1, 3, 6}));
  EXPECT_EQ(both(BM::postscanlM(plus, 0, in)), (V{1, 3, 6}));
  EXPECT_EQ(both(BM::postscanlMPrime(plus, 0, in)), (V{1, 3, 6}));
  // One longer than the input: the seed 0 comes before the three sums.
  EXPECT_EQ(both(BM::scanl(plus, 0, in)), (V{0, 1, 3, 6}));
  EXPECT_EQ(both(BM::scanlPrime(plus, 0, in)), (V{0, 1, 3, 6}));
  EXPECT_EQ(both(BM::scanlM(plus, 0, in)), (V{0, 1, 3, 6}));
  EXPECT_EQ(both(BM::scanlMPrime(plus, 0, in)), (V{0, 1, 3, 6}));
  EXPECT_EQ(both(BM::scanl1(plus, in)), (V{1, 3, 6}));
  EXPECT_EQ(both(BM::scanl1Prime(plus, in)), (V{1, 3, 6}));
  EXPECT_EQ(both(BM::scanl1M(plus, in)), (V{1, 3, 6}));
  EXPECT_EQ(both(BM::scanl1MPrime(plus, in)), (V{1, 3, 6}));

  // No source array and one-element chunks; the scanl family's seed chunk
  // comes first, then one Skip.
  EXPECT_FALSE(BM::sRaduda(BM::postscanl(plus, 0, in)).has_value());
  // Were the source array still attached, a consumer could take 1, 2, 3 from it in place of 1, 3,
  // 6.
  EXPECT_EQ(chunkSteps(BM::postscanl(plus, 0, in)), (Steps{"C1", "C1", "C1", "D"}));
  EXPECT_EQ(chunkSteps(BM::scanl(plus, 0, in)), (Steps{"C1", "K", "C1", "C1", "C1", "D"}));
  EXPECT_EQ(chunkSteps(BM::scanlPrime(plus, 0, in)), (Steps{"C1", "K", "C1", "C1", "C1", "D"}));
}

}  // namespace
