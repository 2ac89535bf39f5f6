// Long cases: inputs long enough to exhaust a recursive splitter's stack.
#include <Data/List/Split.hpp>

#include <gtest/gtest.h>

#include <vector>

// Named, so that its using-directives and helpers stay out of the files beside it.
namespace split_large_tests {

using namespace tarnik;
using namespace Data::List::Split;
using Data::List::List;

namespace {

List<int> L(std::initializer_list<int> xs) { return List<int>(xs); }
Splitter<int> onZero() { return whenElt<int>([](int x) { return x == 0; }); }

TEST(SplitEngine, LongInputsDoNotExhaustTheStack) {
  std::vector<int> v(1'000'000, 1);
  for (std::size_t i = 0; i < v.size(); i += 10) v[i] = 0;
  EXPECT_EQ(Data::List::length(splitOn(L({0}), Data::List::fromRange(v))), 100'001);
  // One long piece and one long run of delimiters.
  std::vector<int> ones(1'000'000, 1);
  EXPECT_EQ(Data::List::length(Data::List::head(splitOn(L({0}), Data::List::fromRange(ones)))), 1'000'000);
  std::vector<int> zeros(1'000'000, 0);
  EXPECT_EQ(Data::List::length(split(condense(onZero()), Data::List::fromRange(zeros))), 3);
}

}  // namespace

}  // namespace split_large_tests
