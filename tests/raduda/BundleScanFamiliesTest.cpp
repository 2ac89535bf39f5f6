#include "StreamTesting.hpp"
#include "TestArrays.hpp"

using namespace tarnik;

namespace {

using namespace streamtest;
using namespace testarrays;
using Steps = std::vector<std::string>;
using V = std::vector<int>;

auto plus = [](int a, int x) { return a + x; };

// The elements of a bundle in Id, read from its element stream and from an
// array filled from its chunks: both must agree.
template <class Bundle>
V both(const Bundle& b) {
  V fromElems = values(b.sElems);
  V fromChunks = values(fill<int>(b).array);
  EXPECT_EQ(fromElems, fromChunks);
  return fromElems;
}

TEST(BundleScans, Families) {
  auto in = B::fromRaduda<Id>(arr<int>({1, 2, 3}));
  EXPECT_EQ(both(B::prescanl(plus, 0, in)), (V{0, 1, 3}));
  EXPECT_EQ(both(B::prescanlPrime(plus, 0, in)), (V{0, 1, 3}));
  EXPECT_EQ(both(B::prescanlM(plus, 0, in)), (V{0, 1, 3}));
  EXPECT_EQ(both(B::prescanlMPrime(plus, 0, in)), (V{0, 1, 3}));
  EXPECT_EQ(both(B::postscanl(plus, 0, in)), (V{1, 3, 6}));
  EXPECT_EQ(both(B::postscanlPrime(plus, 0, in)), (V{1, 3, 6}));
  EXPECT_EQ(both(B::postscanlM(plus, 0, in)), (V{1, 3, 6}));
  EXPECT_EQ(both(B::postscanlMPrime(plus, 0, in)), (V{1, 3, 6}));
  EXPECT_EQ(both(B::scanl(plus, 0, in)), (V{0, 1, 3, 6}));
  EXPECT_EQ(both(B::scanlPrime(plus, 0, in)), (V{0, 1, 3, 6}));
  EXPECT_EQ(both(B::scanlM(plus, 0, in)), (V{0, 1, 3, 6}));
  EXPECT_EQ(both(B::scanlMPrime(plus, 0, in)), (V{0, 1, 3, 6}));
  EXPECT_EQ(both(B::scanl1(plus, in)), (V{1, 3, 6}));
  EXPECT_EQ(both(B::scanl1Prime(plus, in)), (V{1, 3, 6}));
  EXPECT_EQ(both(B::scanl1M(plus, in)), (V{1, 3, 6}));
  EXPECT_EQ(both(B::scanl1MPrime(plus, in)), (V{1, 3, 6}));

  // No source array and one-element chunks; the scanl family's seed chunk
  // comes first, then one Skip.
  EXPECT_FALSE(B::sRaduda(B::postscanl(plus, 0, in)).has_value());
  EXPECT_EQ(chunkSteps(B::postscanl(plus, 0, in)), (Steps{"C1", "C1", "C1", "D"}));
  EXPECT_EQ(chunkSteps(B::scanl(plus, 0, in)), (Steps{"C1", "K", "C1", "C1", "C1", "D"}));
  EXPECT_EQ(chunkSteps(B::scanlPrime(plus, 0, in)), (Steps{"C1", "K", "C1", "C1", "C1", "D"}));
}

}  // namespace
