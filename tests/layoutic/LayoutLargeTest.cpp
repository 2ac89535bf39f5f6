// Long cases: documents nested deep enough to exhaust a recursive layout's stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support.hpp"

namespace tarnik::layoutictest {
namespace {

// Lays out chains of a million nodes nested to the left and right, and a hundred thousand nested
// annotations, so that a layout recursing once per level would run out of stack.
TEST(Layout, DeepDocumentsNeedNoDeepStack) {
  constexpr int n = 1000000;
  D left = D::Empty();
  for (int i = 0; i < n; ++i) left = opLessGreater(left, D::Char(U'x'));
  EXPECT_EQ(pretty(80, left).size(), static_cast<std::size_t>(n));
  EXPECT_EQ(compact(group(left)).size(), static_cast<std::size_t>(n));
  std::vector<D> many(n, D::Char(U'y'));
  EXPECT_EQ(pretty(80, hcat(many)).size(), static_cast<std::size_t>(n));
  D lines = D::Empty();
  for (int i = 0; i < n; ++i) lines = opLessGreater(hardline<int>(), lines);
  // The nesting of 2 leaves no spaces, because each break is followed by another break or the end.
  EXPECT_EQ(pretty(80, nest(2, lines)), std::string(n, '\n'));
  D ann = D::Char(U'z');
  for (int i = 0; i < 100000; ++i) ann = annotate(i, ann);
  EXPECT_EQ(pretty(80, group(ann)), "z");
}

}  // namespace
}  // namespace tarnik::layoutictest
