/*
 * Tabulates the hint that zipping two to six bundles must produce from the hints of its inputs.
 * Each row is turned into element-free bundles, zipped in tuple form, and the shown hint is
 * compared with the expected text.
 */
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
  // The number of hints in a row also selects how many bundles are zipped.
  std::vector<Hint> hints;
  const char* expected;
};

TEST(BundleZips, HintIsTheSmallestKnownBound) {
  // The extreme values show that bounds are compared as plain signed numbers, without clamping
  // negatives to zero.
  constexpr Int top = std::numeric_limits<Int>::max();
  constexpr Int bottom = std::numeric_limits<Int>::min();
  // The number is the smallest known bound. It stays Exact if all inputs are Exact, as 3 and 5
  // give Exact 3; a Max or Unknown input turns it into Max, as 5, Unknown, 3 give Max 3. With no
  // known bound the result is Unknown.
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
    // The trace lists the row's hints, so a failure identifies its row.
    SCOPED_TRACE(given);
    EXPECT_EQ(withZip<Form::Tuple>(bs, [](const auto& z) { return Sz::show(BM::sSize(z)); }), c.expected);
  }
}

}  // namespace
