#include <Data/Raduda/Generic.hpp>

#include "../support/Errors.hpp"
#include "MutableTesting.hpp"

#include <Control/Monad/IO.hpp>
#include <Control/Monad/Trans/State/Strict.hpp>
#include <Data/List.hpp>
#include <Data/Maybe.hpp>
#include <gtest/gtest.h>

using namespace tarnik;

namespace {

namespace G = Data::Raduda::Generic;
namespace St = Control::Monad::Trans::State::Strict;
using namespace mtest;
using IV = VA<int>;
using SV = VA<int, Kind::Strict>;
using Data::Raduda::Fusion::Util::Deferred;
using Data::Raduda::Fusion::Util::Id;
using Data::Maybe::Maybe;
using Control::Monad::Identity;
using L = Data::List::List<>;


TEST(GenericMaps, MapsDeferTheFunction) {
  resetLog();
  int calls = 0;
  auto f = [&](int x) -> int {
    ++calls;
    if (x == 2) throw Boom();
    return x * 10;
  };
  auto r = G::map<IV>(f, vec({1, 2, 3}));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(log().allocs, (std::vector<Int>{3}));
  EXPECT_EQ(r.store->slots[0]->force(), 10);
  EXPECT_EQ(r.store->slots[2]->force(), 30);
  EXPECT_THROW(r.store->slots[1]->force(), Boom);
  // A strict result evaluates at the write.
  EXPECT_THROW(G::map<SV>(f, vec({1, 2, 3})), Boom);
  std::vector<Int> seen;
  auto ir = G::imap<IV>([&](Int i, int x) { seen.push_back(i); return int(i) * 100 + x; }, vec({5, 6, 7}));
  EXPECT_EQ(vals(ir), (std::vector<int>{5, 106, 207}));
  EXPECT_EQ(seen, (std::vector<Int>{0, 1, 2}));
  resetLog();
  EXPECT_EQ(G::map<IV>(f, vec({})).len, 0);
  EXPECT_EQ(log().allocs, (std::vector<Int>{0}));
}

TEST(GenericMaps, ConcatMapGrowsByTheChunkRule) {
  struct Case {
    std::vector<int> lengths;
    std::vector<Int> allocs;
    Int capacity;
  };
  std::vector<Case> cases{
      {{1, 1, 1, 1, 1}, {0, 1, 2, 4, 8}, 8},
      {{10, 3}, {0, 10, 20}, 20},
      {{2, 10}, {0, 2, 12}, 12},
      {{0, 0}, {0}, 0},
      {{}, {0}, 0},
  };
  for (const auto& c : cases) {
    std::vector<IV> parts;
    std::vector<int> idx;
    Int total = 0;
    for (int k : c.lengths) {
      idx.push_back(int(parts.size()));
      parts.push_back(G::replicate<IV>(k, k));
      total += k;
    }
    auto src = vec(idx);
    resetLog();
    auto r = G::concatMap([&](int i) { return parts[std::size_t(i)]; }, src);
    EXPECT_EQ(log().allocs, c.allocs);
    EXPECT_EQ(r.len, total);
    EXPECT_EQ(static_cast<Int>(r.store->slots.size()), c.capacity);
  }
  auto r = G::concatMap([](int k) { return G::replicate<IV>(k, k); }, vec({1, 2, 3}));
  EXPECT_EQ(vals(r), (std::vector<int>{1, 2, 2, 3, 3, 3}));
  EXPECT_THROW(G::concatMap([](int) -> IV { throw Boom(); }, vec({1})), Boom);
}

}  // namespace
