/*
 * Checks that zips with a pure function put off calling it, confine its failures to the element
 * concerned, and yield one-element chunks without a source array. Call counters and a throwing
 * function reveal when an application is really evaluated.
 */
#include "ZipTesting.hpp"

using namespace tarnik;

namespace {

using namespace ziptest;

TEST(BundleZips, PureFormsDeferTheirFunction) {
  int calls = 0;
  auto f = [&](int a, int b, int c, int d, int e, int g) {
    ++calls;
    return a + b + c + d + e + g;
  };
  auto in = [] { return BM::fromStream(S::fromList<Id>({1, 2}), Hint(E(2))); };
  auto z = BM::zipWith6(f, in(), in(), in(), in(), in(), in());
  // Counting elements or chunks steps the streams but applies f to nothing.
  EXPECT_EQ(S::length(z.sElems), 2);
  EXPECT_EQ(S::length(z.sChunks), 2);
  EXPECT_EQ(calls, 0);

  auto xs = S::toList(z.sElems);
  EXPECT_EQ(force(xs[0]), 6);
  // The second read reuses the first result, so one call is counted for both.
  EXPECT_EQ(force(xs[0]), 6);
  EXPECT_EQ(calls, 1);

  // A chunk hands its own deferred application to the target unevaluated.
  auto cs = S::toList(z.sChunks);
  TestMVec<int> target(1);
  force(cs[1]).write(Id{}, target);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ((*target.slots)[0]->force(), 12);
  // The chunk stream carries its own application: forcing 6 * 2 = 12 adds a second call.
  EXPECT_EQ(calls, 2);
}

TEST(BundleZips, FailuresOfThePureFunctionWaitForTheirElement) {
  auto f = [](int a, int b) {
    if (a == 2) throw Boom();
    return a + b;
  };
  auto z = BM::zipWith(f, BM::fromStream(S::fromList<Id>({1, 2, 3}), Hint(U())),
                       BM::fromStream(S::fromList<Id>({10, 20, 30, 40}), Hint(U())));
  auto xs = S::toList(z.sElems);
  ASSERT_EQ(xs.size(), 3u);
  EXPECT_EQ(force(xs[0]), 11);
  EXPECT_THROW(force(xs[1]), Boom);
  // The failure for 2 does not spoil its neighbour: 3 + 30 still gives 33.
  EXPECT_EQ(force(xs[2]), 33);
}

TEST(BundleZips, ResultHasNoSourceArrayAndOneElementChunks) {
  TestVec a{std::make_shared<const std::vector<int>>(std::vector<int>{1, 2, 3})};
  TestVec b{std::make_shared<const std::vector<int>>(std::vector<int>{10, 20})};
  auto ba = BM::fromRaduda<Id>(a);
  auto bb = BM::fromRaduda<Id>(b);
  // The input does have a source array, so its absence from the result comes from the zip.
  ASSERT_TRUE(ba.sRaduda.has_value());
  auto z = BM::zipWith([](int x, int y) { return x + y; }, ba, bb);
  EXPECT_FALSE(z.sRaduda.has_value());
  EXPECT_EQ(Sz::show(BM::sSize(z)), "Exact 2");
  // Each K is a pull from the left input. The last one takes 3 before the right input is found to
  // be finished, so 3 is dropped.
  EXPECT_EQ(walk(z.sChunks, showChunk<int>()), words("K C1:11 K C1:22 K D"));
}

}  // namespace
