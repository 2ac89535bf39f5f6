// A plain value's cell shares its leaf's block: the cell must outlive the
// leaf and the map while anyone holds it, and the block must go once both
// are gone (the sanitizer build sees a leak or a late read). Blocks of
// children are counted up and down in one loop, with plain or locked counts
// depending on whether a second thread ever ran.
#include "Keys.hpp"

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace tarnik {
namespace {

namespace H = Data::HashMap::Internal;
using testsupport::Key;
using testsupport::key;
using Data::Int::Int;
using Data::Lazy::Lazy;
using TextMap = H::HashMap<Key, std::string>;

std::string text(Int i) { return "value number " + std::to_string(i) + " kept on the heap"; }

// Keys 0..n-1 hashing to themselves, or all to one hash (a collision bucket).
TextMap build(const std::string& how, Int n, bool collide) {
  auto k = [&](Int i) { return key(collide ? 7 : i, i); };
  TextMap m;
  if (how == "copying")
    for (Int i = 0; i < n; ++i) m = H::insert(k(i), text(i), m);
  if (how == "handed over")
    for (Int i = 0; i < n; ++i) m = H::insert(k(i), text(i), std::move(m));
  if (how == "fromList") {
    std::vector<std::pair<Key, std::string>> ps;
    for (Int i = 0; i < n; ++i) ps.emplace_back(k(i), text(i));
    m = H::fromList(ps);
  }
  return m;
}

TEST(ValueCell, OutlivesItsLeafAndMap) {
  for (const char* how : {"copying", "handed over", "fromList"}) {
    for (bool collide : {false, true}) {
      SCOPED_TRACE(std::string(how) + (collide ? ", one hash" : ", distinct hashes"));
      std::vector<Lazy<std::string>> held;
      {
        TextMap m = build(how, 40, collide);
        for (Int i = 0; i < 40; i += 3) held.push_back(*H::lookup(key(collide ? 7 : i, i), m));
        // Every value cell is its own: the same cell read twice, distinct cells
        // for distinct keys.
        EXPECT_TRUE(H::lookup(key(collide ? 7 : 3, 3), m)->sameCell(held[1]));
        EXPECT_FALSE(held[0].sameCell(held[1]));
      }
      for (std::size_t j = 0; j < held.size(); ++j) EXPECT_EQ(held[j].force(), text(Int(3 * j)));
    }
  }
}

TEST(ValueCell, ReplacedValueLeavesOlderVersionsWhole) {
  TextMap a = build("copying", 100, false);
  Lazy<std::string> old = *H::lookup(key(50, 50), a);
  TextMap b = H::insert(key(50, 50), std::string("new"), a);
  TextMap c = H::insert(key(50, 50), std::string("newer"), TextMap(b));
  EXPECT_EQ(H::lookup(key(50, 50), a)->force(), text(50));
  EXPECT_TRUE(H::lookup(key(50, 50), a)->sameCell(old));
  EXPECT_EQ(H::lookup(key(50, 50), b)->force(), "new");
  EXPECT_EQ(H::lookup(key(50, 50), c)->force(), "newer");
  a = TextMap();
  b = TextMap();
  EXPECT_EQ(old.force(), text(50));
  EXPECT_EQ(H::size(c), 100);
}

// Persistent insertions and deletions sharing branches between versions,
// once with plain counts and, after a second thread has run, with locked ones;
// every kept version must read back whole.
void sharedVersions() {
  std::vector<TextMap> versions;
  TextMap m;
  for (Int i = 0; i < 3000; ++i) {
    m = H::insert(key(i * 2654435761, i), text(i), m);
    if (i % 500 == 0) versions.push_back(m);
  }
  for (Int i = 0; i < 3000; i += 2) m = H::delete_(key(i * 2654435761, i), m);
  EXPECT_EQ(H::size(m), 1500);
  for (std::size_t v = 0; v < versions.size(); ++v) {
    ASSERT_EQ(H::size(versions[v]), Int(v * 500 + 1));
    for (Int i = 0; i <= Int(v * 500); ++i) ASSERT_EQ(H::lookup(key(i * 2654435761, i), versions[v])->force(), text(i));
  }
  for (Int i = 1; i < 3000; i += 2) ASSERT_EQ(H::lookup(key(i * 2654435761, i), m)->force(), text(i));
}

TEST(ChildCounts, SharedVersionsStayWhole) {
  sharedVersions();
  std::thread([] {}).join();
  ASSERT_FALSE(Data::Node::singleThreaded());
  sharedVersions();
}

}  // namespace
}  // namespace tarnik
