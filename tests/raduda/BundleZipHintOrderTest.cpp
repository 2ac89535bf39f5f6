#include "ZipTesting.hpp"

#include <algorithm>

using namespace tarnik;

namespace {

using namespace ziptest;

// The hints are examined in a fixed order when the result's hint is first
// demanded, and only then; demanding it steps nothing.
TEST(BundleZips, HintsAreExaminedOnDemandInTheirOrder) {
  const std::vector<const char*> orders{"h1 h2", "h2 h3 h1", "h3 h4 h1 h2", "h4 h5 h2 h3 h1", "h5 h6 h4 h2 h3 h1"};
  for (int n = 2; n <= 6; ++n) {
    SCOPED_TRACE(n);
    auto log = std::make_shared<Log>();
    std::vector<ScriptBundle<Id>> bs;
    for (int k = 1; k <= n; ++k) bs.push_back(bundle<Id>(yields({k}), std::to_string(k), log, recordedHint(k, E(k), log)));
    withZip<Form::Pure>(bs, [&](const auto& z) {
      S::consume(z.sElems);
      S::consume(z.sChunks);
      EXPECT_TRUE(std::none_of(log->begin(), log->end(), [](const std::string& e) { return e[0] == 'h'; }))
          << "stepping examined a hint";
      log->clear();
      EXPECT_EQ(Sz::show(BM::sSize(z)), "Exact 1");
      EXPECT_EQ(*log, words(orders[static_cast<std::size_t>(n - 2)]));
      BM::sSize(z);
      EXPECT_EQ(*log, words(orders[static_cast<std::size_t>(n - 2)])) << "the hint was worked out twice";
      return 0;
    });
  }
}

}  // namespace
