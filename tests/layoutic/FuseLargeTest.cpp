// Long cases: runs of a million characters merged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support.hpp"

namespace tarnik::layoutictest {
namespace {

// Fuses a left-nested chain of a million characters deeply and an hcat of as many shallowly, then
// expects the first to render whole and the second to be one Text node of length n.
TEST(Fuse, LongRunsMergeOnce) {
  constexpr int n = 1000000;
  D left = D::Empty();
  for (int i = 0; i < n; ++i) left = opLessGreater(left, D::Char(U'a'));
  D f = fuse(FusionDepth::Deep, opLessGreater(left, hardline<int>()));
  EXPECT_EQ(pretty(80, f), std::string(n, 'a') + "\n");
  std::vector<D> cs(n, D::Char(U'b'));
  D right = fuse(FusionDepth::Shallow, hcat(cs));
  ASSERT_EQ(right.kind(), DocKind::Text);
  EXPECT_EQ(right.node().as<D::Node::Text>().length, n);
}

}  // namespace
}  // namespace tarnik::layoutictest
