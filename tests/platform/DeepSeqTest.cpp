/*
 * Checks that deep evaluation runs every deferred value inside nested containers, once each,
 * passes on the first failure and copes with a very long chain. A counter and isEvaluated show
 * what ran; the closing static assertions show which types qualify.
 */
#include <Control/DeepSeq.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

using namespace tarnik;

using namespace Control::DeepSeq;
using Data::Lazy::delay;
using Data::Lazy::Lazy;

namespace {

TEST(DeepSeq, ForcesEveryNestedDeferredValue) {
  int runs = 0;
  // runs counts computations, not reads, which is how a repeated rnf is seen to do no work.
  auto cell = [&](int v) { return delay([&runs, v] { ++runs; return v; }); };
  std::vector<Lazy<int>> xs{cell(1), cell(2)};
  std::optional<Lazy<int>> one = cell(3);
  std::tuple<Lazy<int>, std::string, std::pair<int, Lazy<int>>> t{cell(4), "s", {5, cell(6)}};
  Data::Either::Either<Lazy<int>, int> e(Data::Either::Left{cell(7)});
  EXPECT_EQ(runs, 0);
  rnf(xs);
  rnf(one);
  rnf(t);
  rnf(e);
  EXPECT_EQ(runs, 6);
  EXPECT_TRUE(std::get<2>(t).second.isEvaluated());
  // A second deep evaluation computes nothing again.
  rnf(xs);
  EXPECT_EQ(runs, 6);
}

TEST(DeepSeq, ForcesInsideDeferredValues) {
  auto inner = delay([] { return 1; });
  // The lambda holds a copy of inner, yet forcing through outer marks inner itself, so copies
  // share one result.
  Lazy<std::vector<Lazy<int>>> outer = delay([inner] { return std::vector<Lazy<int>>{inner}; });
  EXPECT_EQ(&force(outer), &outer);
  EXPECT_TRUE(inner.isEvaluated());
}

TEST(DeepSeq, RaisesTheFirstFailure) {
  std::vector<Lazy<int>> xs{Lazy<int>(1), Lazy<int>::raising(std::runtime_error("second")),
                            Lazy<int>::raising(std::runtime_error("third"))};
  try {
    rnf(xs);
    FAIL() << "no failure";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "second");
  }
  EXPECT_THROW(deepseq(xs, 0), std::runtime_error);
  EXPECT_EQ(deepseq(std::vector<int>{1}, 5), 5);
}

TEST(DeepSeq, LongChainOfCells) {
  // Each cell demands the one before it.
  Lazy<int> chain(0);
  // Evaluating the last cell demands a million others, so one native stack frame per cell on an
  // ordinary stack would risk overflow.
  for (int i = 0; i < 1000000; ++i) chain = delay([prev = chain] { return *prev + 1; });
  rnf(chain);
  EXPECT_EQ(*chain, 1000000);
}

static_assert(IsNFData<int> && IsNFData<double> && IsNFData<Data::Ord::Ordering> && IsNFData<std::string>);
static_assert(IsNFData<std::vector<std::optional<Lazy<std::string>>>>);
struct Opaque {};
static_assert(!IsNFData<Opaque> && !IsNFData<std::vector<Opaque>>);

}  // namespace
