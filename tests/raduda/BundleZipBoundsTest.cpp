/*
 * Checks when the size bound of a zipped bundle is computed and how failures inside hints or
 * bounds surface. Hint and bound are separate deferred layers: reading the hint settles Exact, Max
 * or Unknown, and forcing its number then reads the input bounds. Logs record the reads, and
 * thrown errors show which layer was touched first.
 */
#include "ZipTesting.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

using namespace tarnik;

namespace {

using namespace ziptest;

// The minimum is worked out, and the bounds read in input order, only when
// the result's bound is used; a single known bound is carried as it is.
TEST(BundleZips, BoundsAreReadWhenTheResultsBoundIsUsed) {
  auto log = std::make_shared<Log>();
  auto hinted = [&](std::vector<Hint> hs) {
    std::vector<ScriptBundle<Id>> bs;
    // The inputs have no elements, so the result depends on the hints alone.
    for (auto& h : hs) bs.push_back(bundle<Id>({}, "", nullptr, h));
    return bs;
  };
  auto boundOf = [&](std::vector<Hint> hs) {
    return withZip<Form::Tuple>(hinted(std::move(hs)), [&](const auto& z) {
      const Hint& h = BM::sSize(z);
      EXPECT_TRUE(log->empty()) << "the hint read a bound";
      std::string kind = h.isExact() ? "Exact" : "Max";
      Int n = h.number().force();
      // Forcing a second time must add nothing to the log, or the expected words below would
      // appear twice.
      h.number().force();
      return kind + " " + std::to_string(n);
    });
  };
  auto b = [&](int i, Int n) { return recordedBound(i, n, log); };

  // The known bounds are 5, 3, 9 and 4, so the minimum is 3; the unknown inputs 2 and 4 have no
  // bound to log.
  EXPECT_EQ(boundOf({Sz::Exact{b(1, 5)}, U(), Sz::Max{b(3, 3)}, U(), Sz::Exact{b(5, 9)}, Sz::Max{b(6, 4)}}), "Max 3");
  EXPECT_EQ(*log, words("b1 b3 b5 b6"));
  log->clear();
  EXPECT_EQ(boundOf({Sz::Exact{b(1, 5)}, Sz::Exact{b(2, 2)}, Sz::Exact{b(3, 8)}}), "Exact 2");
  EXPECT_EQ(*log, words("b1 b2 b3"));
  log->clear();
  // A lone Exact 7 becomes Max 7, because an input of unknown length may end sooner.
  EXPECT_EQ(boundOf({U(), U(), Sz::Exact{b(3, 7)}, U()}), "Max 7");
  EXPECT_EQ(*log, words("b3"));
}

TEST(BundleZips, FailuresOfHintsAndBoundsPassThroughWhenDemanded) {
  auto failing = [](int i) {
    return Deferred<Hint>::delay([i]() -> Hint { throw std::runtime_error("h" + std::to_string(i)); });
  };
  auto firstFailure = [&](int n, std::vector<int> failingInputs) -> std::string {
    std::vector<ScriptBundle<Id>> bs;
    for (int k = 1; k <= n; ++k) {
      bool fails = std::find(failingInputs.begin(), failingInputs.end(), k) != failingInputs.end();
      bs.push_back(bundle<Id>(yields({k}), "", std::make_shared<Log>(), fails ? failing(k) : Deferred<Hint>(E(k))));
    }
    return withZip<Form::Tuple>(bs, [](const auto& z) -> std::string {
      // Stepping succeeds even with failing hints, since it never demands them.
      EXPECT_EQ(S::length(z.sElems), 1);
      try {
        BM::sSize(z);
      } catch (const std::runtime_error& e) {
        return e.what();
      }
      return "none";
    });
  };
  EXPECT_EQ(firstFailure(2, {1, 2}), "h1");
  // With several failures, the hint examined first wins, not the lowest input: three inputs start
  // with 2, then 3, so h3 beats h1.
  EXPECT_EQ(firstFailure(3, {1, 3}), "h3");
  EXPECT_EQ(firstFailure(4, {1, 2}), "h1");
  EXPECT_EQ(firstFailure(5, {1, 3}), "h3");
  EXPECT_EQ(firstFailure(6, {1, 3, 5}), "h5");

  // A bound that has already failed fails again where the result's bound is
  // used, not where its hint is.
  Deferred<Int> bad = Deferred<Int>::delay([]() -> Int { throw Boom(); });
  // Forcing here makes the failure happen before the zip is built.
  EXPECT_THROW(bad.force(), Boom);
  auto z = BM::zip(bundle<Id>({}, "", nullptr, Hint(Sz::Exact{bad})), bundle<Id>({}, "", nullptr, Hint(E(4))));
  const Hint* h = nullptr;
  ASSERT_NO_THROW(h = &BM::sSize(z));
  EXPECT_TRUE(h->isExact());
  EXPECT_THROW(h->number().force(), Boom);
}

}  // namespace
