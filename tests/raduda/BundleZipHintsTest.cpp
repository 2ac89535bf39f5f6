#include "ZipTesting.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

using namespace tarnik;

namespace {

using namespace ziptest;

// ---------------------------------------------------------------------------
// Hints.

struct HintCase {
  std::vector<Hint> hints;
  const char* expected;
};

TEST(BundleZips, HintIsTheSmallestKnownBound) {
  constexpr Int top = std::numeric_limits<Int>::max();
  constexpr Int bottom = std::numeric_limits<Int>::min();
  const std::vector<HintCase> cases{
      {{E(3), E(5)}, "Exact 3"},
      {{E(3), Mx(2)}, "Max 2"},
      {{Mx(4), U()}, "Max 4"},
      {{U(), E(0)}, "Max 0"},
      {{U(), U()}, "Unknown"},
      {{E(top), Mx(bottom)}, "Max (-9223372036854775808)"},

      {{E(2), E(2), E(9)}, "Exact 2"},
      {{E(5), U(), E(3)}, "Max 3"},
      {{Mx(8), E(4), E(6)}, "Max 4"},
      {{U(), U(), Mx(7)}, "Max 7"},
      {{U(), E(0), U()}, "Max 0"},
      {{U(), U(), U()}, "Unknown"},
      {{E(4), E(-1), E(3)}, "Exact (-1)"},

      {{E(3), E(5), E(2), E(7)}, "Exact 2"},
      {{E(3), U(), U(), U()}, "Max 3"},
      {{Mx(10), E(4), U(), U()}, "Max 4"},
      {{U(), U(), U(), U()}, "Unknown"},
      {{Mx(6), E(9), E(9), E(9)}, "Max 6"},
      {{U(), U(), U(), E(0)}, "Max 0"},
      {{U(), Mx(5), U(), E(7)}, "Max 5"},

      {{E(3), E(5), E(2), E(7), E(4)}, "Exact 2"},
      {{E(3), U(), U(), U(), U()}, "Max 3"},
      {{Mx(10), E(4), U(), U(), U()}, "Max 4"},
      {{U(), U(), U(), U(), U()}, "Unknown"},
      {{Mx(6), E(9), E(9), E(9), E(9)}, "Max 6"},

      {{E(7), E(3), E(9), E(4), E(8), E(5)}, "Exact 3"},
      {{E(3), U(), U(), U(), U(), U()}, "Max 3"},
      {{U(), U(), U(), U(), U(), Mx(6)}, "Max 6"},
      {{Mx(10), E(4), U(), U(), U(), U()}, "Max 4"},
      {{Mx(6), E(9), E(9), E(9), E(9), E(9)}, "Max 6"},
      {{E(7), E(8), E(9), E(10), E(11), Mx(20)}, "Max 7"},
      {{U(), U(), U(), U(), U(), U()}, "Unknown"},
  };
  for (const auto& c : cases) {
    std::vector<ScriptBundle<Id>> bs;
    std::string given;
    for (const auto& h : c.hints) {
      bs.push_back(bundle<Id>({}, "", nullptr, h));
      given += Sz::show(h) + "; ";
    }
    SCOPED_TRACE(given);
    EXPECT_EQ(withZip<Form::Tuple>(bs, [](const auto& z) { return Sz::show(B::sSize(z)); }), c.expected);
  }
}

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
      EXPECT_EQ(Sz::show(B::sSize(z)), "Exact 1");
      EXPECT_EQ(*log, words(orders[static_cast<std::size_t>(n - 2)]));
      B::sSize(z);
      EXPECT_EQ(*log, words(orders[static_cast<std::size_t>(n - 2)])) << "the hint was worked out twice";
      return 0;
    });
  }
}

// The minimum is worked out, and the bounds read in input order, only when
// the result's bound is used; a single known bound is carried as it is.
TEST(BundleZips, BoundsAreReadWhenTheResultsBoundIsUsed) {
  auto log = std::make_shared<Log>();
  auto hinted = [&](std::vector<Hint> hs) {
    std::vector<ScriptBundle<Id>> bs;
    for (auto& h : hs) bs.push_back(bundle<Id>({}, "", nullptr, h));
    return bs;
  };
  auto boundOf = [&](std::vector<Hint> hs) {
    return withZip<Form::Tuple>(hinted(std::move(hs)), [&](const auto& z) {
      const Hint& h = B::sSize(z);
      EXPECT_TRUE(log->empty()) << "the hint read a bound";
      std::string kind = h.isExact() ? "Exact" : "Max";
      Int n = h.number().force();
      h.number().force();
      return kind + " " + std::to_string(n);
    });
  };
  auto b = [&](int i, Int n) { return recordedBound(i, n, log); };

  EXPECT_EQ(boundOf({Sz::Exact{b(1, 5)}, U(), Sz::Max{b(3, 3)}, U(), Sz::Exact{b(5, 9)}, Sz::Max{b(6, 4)}}), "Max 3");
  EXPECT_EQ(*log, words("b1 b3 b5 b6"));
  log->clear();
  EXPECT_EQ(boundOf({Sz::Exact{b(1, 5)}, Sz::Exact{b(2, 2)}, Sz::Exact{b(3, 8)}}), "Exact 2");
  EXPECT_EQ(*log, words("b1 b2 b3"));
  log->clear();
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
      EXPECT_EQ(S::length(z.sElems), 1);
      try {
        B::sSize(z);
      } catch (const std::runtime_error& e) {
        return e.what();
      }
      return "none";
    });
  };
  EXPECT_EQ(firstFailure(2, {1, 2}), "h1");
  EXPECT_EQ(firstFailure(3, {1, 3}), "h3");
  EXPECT_EQ(firstFailure(4, {1, 2}), "h1");
  EXPECT_EQ(firstFailure(5, {1, 3}), "h3");
  EXPECT_EQ(firstFailure(6, {1, 3, 5}), "h5");

  // A bound that has already failed fails again where the result's bound is
  // used, not where its hint is.
  Deferred<Int> bad = Deferred<Int>::delay([]() -> Int { throw Boom(); });
  EXPECT_THROW(bad.force(), Boom);
  auto z = B::zip(bundle<Id>({}, "", nullptr, Hint(Sz::Exact{bad})), bundle<Id>({}, "", nullptr, Hint(E(4))));
  const Hint* h = nullptr;
  ASSERT_NO_THROW(h = &B::sSize(z));
  EXPECT_TRUE(h->isExact());
  EXPECT_THROW(h->number().force(), Boom);
}

}  // namespace
