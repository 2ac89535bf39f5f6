#include "ZipTesting.hpp"

using namespace tarnik;

namespace {

using namespace ziptest;

// In a monad with effects, f's action follows the input steps that gave its
// arguments, runs never for elements dropped at the end, and runs again when
// the chunk stream is traversed.
TEST(BundleZips, MonadicFunctionRunsAfterItsInputsInEachTraversal) {
  for (int n = 2; n <= 6; ++n) {
    SCOPED_TRACE(n);
    std::vector<ScriptBundle<Rec>> bs;
    Log expected;
    for (int k = 1; k <= n; ++k) {
      bs.push_back(bundle<Rec>(k < n ? yields({k, k}) : yields({k}), std::to_string(k), nullptr));
      expected.push_back(std::to_string(k) + ":" + std::to_string(k));
    }
    expected.push_back("f");
    for (int k = 1; k < n; ++k) expected.push_back(std::to_string(k) + ":" + std::to_string(k));
    expected.push_back(std::to_string(n) + ":done");

    auto [elems, elemEffects, chunkCount, chunkEffects] = withZip<Form::Monadic>(bs, [](const auto& z) {
      auto [xs, t] = Rec::run(S::toList(z.sElems));
      auto [cs, tc] = Rec::run(S::toList(z.sChunks));
      std::vector<int> values;
      for (const auto& x : xs) values.push_back(force(x));
      return std::tuple(values, t.effects, cs.size(), tc.effects);
    });
    EXPECT_EQ(elems, std::vector<int>{n * (n + 1) / 2});
    EXPECT_EQ(elemEffects, expected);
    EXPECT_EQ(chunkCount, 1u);
    EXPECT_EQ(chunkEffects, expected);
  }
}

}  // namespace
