// The blocks' heap keeps freed blocks per thread by size class: a kept block
// must have room for every request of its class, including one freed with
// fewer bytes than it was made with (a shrunk array), and blocks may be freed
// on any thread, also one that ends with blocks kept.
#include <Data/HashMap/Lazy.hpp>

#include <malloc.h>

#include <cstring>
#include <map>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace tarnik {
namespace {

namespace H = Data::HashMap::Internal;
namespace A = Data::HashMap::Internal::Array;
using Data::Int::Int;

TEST(BlockHeap, EveryBlockHasRoomForItsRequest) {
  // Freed with its own size, or with fewer bytes than it was made with.
  for (std::size_t made = 1; made <= 400; ++made)
    for (std::size_t freedAs : {made, made / 2 + 1}) {
      A::detail::freeBlock(A::detail::allocateBlock(made), freedAs);
      for (std::size_t asked = freedAs; asked <= freedAs + 32; ++asked) {
        void* p = A::detail::allocateBlock(asked);
        ASSERT_GE(malloc_usable_size(p), asked) << made << " " << freedAs;
        std::memset(p, 0xA5, asked);
        A::detail::freeBlock(p, asked);
      }
    }
}

using HeapTestMap = H::HashMap<Int, Int>;

HeapTestMap buildRange(Int from, Int n) {
  HeapTestMap m;
  for (Int i = from; i < from + n; ++i) m = H::insert(i * 7919, i, m);
  return m;
}

bool holdsRange(const HeapTestMap& m, Int from, Int n) {
  if (H::size(m) != n) return false;
  for (Int i = from; i < from + n; ++i) {
    const auto* v = H::lookupHash(i * 7919, m);
    if (v == nullptr || v->force() != i) return false;
  }
  return true;
}

// Maps made on one thread are dropped on others, which then end holding
// kept blocks; the blocks they took over serve the threads' next maps.
TEST(BlockHeap, BlocksMoveBetweenThreadsAndGoWithThem) {
  for (int round = 0; round < 4; ++round) {
    std::vector<HeapTestMap> made;
    for (int t = 0; t < 4; ++t) made.push_back(buildRange(t * 10000, 5000));
    std::vector<std::thread> threads;
    std::vector<char> ok(4, 0);
    for (int t = 0; t < 4; ++t)
      threads.emplace_back([&, t, m = std::move(made[t])]() mutable {
        bool good = holdsRange(m, t * 10000, 5000);
        m = HeapTestMap();
        HeapTestMap again = buildRange(t * 10000, 3000);
        ok[t] = good && holdsRange(again, t * 10000, 3000);
      });
    for (auto& th : threads) th.join();
    for (int t = 0; t < 4; ++t) EXPECT_TRUE(ok[t]) << round << " " << t;
    EXPECT_TRUE(holdsRange(buildRange(0, 5000), 0, 5000));
  }
}

}  // namespace
}  // namespace tarnik
