/*
 * Checks that the tuple zips keep argument order, end with the shortest input and carry components
 * without evaluating them. A component that throws must stay silent through stepping and chunk
 * writing, and fail when its tuple is forced.
 */
#include "ZipTesting.hpp"

using namespace tarnik;

namespace {

using namespace ziptest;

TEST(BundleZips, TuplesHoldTheElementsUnevaluatedInArgumentOrder) {
  auto in = [](std::initializer_list<int> xs) { return BM::fromStream(S::fromList<Id>(xs), Hint(U())); };
  EXPECT_EQ(values(BM::zip(in({1, 2}), in({3})).sElems), (std::vector<std::pair<int, int>>{{1, 3}}));
  EXPECT_EQ(values(BM::zip4(in({1}), in({2}), in({3}), in({4})).sElems),
            (std::vector<std::tuple<int, int, int, int>>{{1, 2, 3, 4}}));
  EXPECT_EQ(values(BM::zip6(in({1}), in({2}), in({3}), in({4}), in({5}), in({6})).sElems),
            (std::vector<std::tuple<int, int, int, int, int, int>>{{1, 2, 3, 4, 5, 6}}));

  // The stream's second element throws when forced; its first is a plain 1.
  auto bad = BM::fromStream(S::map(
                               [](int x) {
                                 if (x == 2) throw Boom();
                                 return x;
                               },
                               S::fromList<Id>({1, 2})),
                           Hint(U()));
  auto z = BM::zip5(in({1, 2, 3}), bad, in({1, 2}), in({1, 2}), in({1, 2}));
  auto xs = S::toList(z.sElems);
  // The first input has three elements and the others two, so two tuples result.
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_EQ(force(xs[0]), std::make_tuple(1, 1, 1, 1, 1));
  EXPECT_THROW(force(xs[1]), Boom);
  // Writing the tuple into a boxed array does not evaluate it either.
  auto cs = S::toList(z.sChunks);
  TestMVec<std::tuple<int, int, int, int, int>> target(1);
  EXPECT_NO_THROW(force(cs[1]).write(Id{}, target));
  // The slot holds the deferred tuple, so the failure appears on this read and not during the
  // write.
  EXPECT_THROW((*target.slots)[0]->force(), Boom);
}

}  // namespace
