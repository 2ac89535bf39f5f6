// Hash maps: the node shapes of alignment and unalignment.
#include <Data/Twinfold.hpp>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../hamtry/Keys.hpp"

using namespace tarnik;
using namespace tarnik::Data::Twinfold;
using Data::List::Int;
using Data::These::That;
using Data::These::These;
using Data::These::This;
using testsupport::describe;
using testsupport::Key;
using testsupport::key;

namespace {
namespace H = Data::HashMap::Internal;
using M = H::HashMap<Key, Int>;
using T = These<Int, Int>;
using MT = H::HashMap<Key, T>;

M mapOf(std::vector<std::pair<Key, Int>> kvs) { return H::fromList(kvs); }

// The records of the map in node order: id, tag and value as text.
std::string records(const MT& m) {
  // The separator goes in front of every record but the first, so the text has no trailing space
  // and an empty map gives an empty text.
  std::string out;
  auto value = [](const T& t) {
    return t.match([](Int a) { return "L" + std::to_string(a); }, [](Int b) { return "R" + std::to_string(b); },
                   [](Int a, Int b) { return "B" + std::to_string(a) + "," + std::to_string(b); });
  };
  auto rec = [&](const H::L<Key, T>& l) {
    out += (out.empty() ? "" : " ") + std::to_string(l.key.id) + "." + std::to_string(l.key.tag) + "=" + value(l.value.force());
  };
  std::vector<MT> stack{m};
  while (!stack.empty()) {
    // The map is copied out before pop_back, since the reference that back returns ends with the
    // popped entry, and its children are pushed while it is still read.
    MT t = stack.back();
    stack.pop_back();
    switch (t.kind()) {
      case H::Kind::Leaf:
        rec(t.asLeaf().leaf);
        break;
      case H::Kind::Collision:
        for (const auto& l : t.asCollision().array) rec(l);
        break;
      case H::Kind::BitmapIndexed:
      case H::Kind::Full:
        // Children are pushed last to first, so the first child is popped next and the whole
        // subtree below it is recorded before its siblings. Testing i before it is decremented
        // makes the loop visit index 0 and push nothing for a count of 0.
        for (Int i = t.childCount(); i-- > 0;) stack.push_back(t.childData()[i]);
        break;
      case H::Kind::Empty:
        break;
    }
  }
  return out;
}
}  // namespace

TEST(HashMapAlign, NodeShapesAndRecordOrder) {
  struct Case {
    std::string name;
    std::vector<std::pair<Key, Int>> left, right;
    std::string shape, recs;
  };
  // The first argument of key shows up in the shape, as a hexadecimal hash, the other two in the
  // records as id and tag. Hashes 1 and 0x21 share their low five bits, so the root has only bit 1
  // set, B2; their next five bits are 0 and 1, which gives B3 with L1 before L21.
  std::vector<Case> cases = {
      {"empty", {}, {}, "E", ""},
      {"left alone keeps its shape", {{key(1, 1), 1}, {key(0x21, 2), 2}}, {}, "B2(B3(L1,L21))", "1.0=L1 2.0=L2"},
      {"right alone", {}, {{key(5, 1), 7}}, "L5", "1.0=R7"},
      {"same key: These, left key", {{key(3, 1, 1), 1}}, {{key(3, 1, 2), 2}}, "L3", "1.1=B1,2"},
      {"same hash, two keys: left first", {{key(3, 1), 1}}, {{key(3, 2), 2}}, "C3[2]", "1.0=L1 2.0=R2"},
      {"hashes share the low slice", {{key(1, 1), 1}}, {{key(0x21, 2), 2}}, "B2(B3(L1,L21))", "1.0=L1 2.0=R2"},
      {"ordered by the slice where they differ", {{key(0x22, 1), 1}}, {{key(0x2, 2), 2}}, "B4(B3(L2,L22))", "2.0=R2 1.0=L1"},
      {"left leaf into a right bucket lacking it", {{key(3, 1), 1}}, {{key(3, 2), 2}, {key(3, 3), 3}}, "C3[3]",
       "2.0=R2 3.0=R3 1.0=L1"},
      {"left leaf into a right bucket holding it", {{key(3, 3, 1), 1}}, {{key(3, 2), 2}, {key(3, 3, 2), 3}}, "C3[2]",
       "2.0=R2 3.1=B1,3"},
      {"right leaf after a left bucket", {{key(3, 1), 1}, {key(3, 2), 2}}, {{key(3, 4), 4}}, "C3[3]",
       "1.0=L1 2.0=L2 4.0=R4"},
      // The one place where the right map's key is stored.
      {"right leaf meets its key in a left bucket", {{key(3, 1, 1), 1}, {key(3, 2), 2}}, {{key(3, 1, 2), 4}}, "C3[2]",
       "1.2=B1,4 2.0=L2"},
      {"two buckets", {{key(3, 1), 1}, {key(3, 2, 1), 2}}, {{key(3, 5), 5}, {key(3, 2, 2), 6}}, "C3[3]",
       "1.0=L1 2.1=B2,6 5.0=R5"},
  };
  for (const auto& c : cases) {
    MT a = align(mapOf(c.left), mapOf(c.right));
    // A shape shows hashes and bucket sizes but no ids, tags or values, so the records are
    // compared as well; only they tell whose key was kept and on which side a value came in.
    EXPECT_EQ(describe(a), c.shape) << c.name;
    EXPECT_EQ(records(a), c.recs) << c.name;
  }
}

TEST(HashMapAlign, BranchesBecomeFullWhenEverySlotIsTaken) {
  std::vector<std::pair<Key, Int>> evens, odds, most;
  // An odd i leaves remainder 1 and goes to odds, so the two maps fill alternate slots of one
  // root, 16 each, and only their union has all 32.
  for (Int i = 0; i < 32; ++i) (i % 2 ? odds : evens).push_back({key(i, i), i});
  for (Int i = 0; i < 31; ++i) most.push_back({key(i, i), i});
  EXPECT_EQ(describe(align(mapOf(evens), mapOf(odds))).substr(0, 2), "F(");
  // The last free slot, 31, is filled once from the right map and once from the left.
  EXPECT_EQ(describe(align(mapOf(most), mapOf({{key(31, 31), 31}}))).substr(0, 2), "F(");
  EXPECT_EQ(describe(align(mapOf({{key(31, 31), 31}}), mapOf(most))).substr(0, 2), "F(");
  // Full against a deeper leaf: the slot is merged one level down.
  std::vector<std::pair<Key, Int>> all = evens;
  all.insert(all.end(), odds.begin(), odds.end());
  // Hash 0x20 has low slice 0 like key 0, and the next slice tells them apart, 0 against 1. Slot 0
  // so becomes B3(L0,L20) and the root stays full. The compared prefix of ten characters stops
  // inside L20.
  MT a = align(mapOf(all), mapOf({{key(0x20, 99), 99}}));
  EXPECT_EQ(describe(a).substr(0, 10), "F(B3(L0,L2");
}

TEST(HashMapUnalign, HalvesShrinkAndCollapse) {
  auto half = [](const MT& m, bool left) {
    auto [l, r] = unalign(m);
    return describe(left ? l : r);
  };
  auto build = [](std::vector<std::pair<Key, T>> kvs) { return H::fromList(kvs); };
  std::vector<std::pair<Key, T>> full;
  // Only key 5 is on the right side. The left half therefore loses bit 5, ffffffff less 20 being
  // ffffffdf, while the right half shrinks from 32 children to the single leaf L5.
  for (Int i = 0; i < 32; ++i) full.push_back({key(i, i), i == 5 ? T(That<Int>{i}) : T(This<Int>{i})});
  // A full node losing one child: 31 children, that bit cleared.
  std::string l = half(build(full), true);
  EXPECT_EQ(l.substr(0, 9), "Bffffffdf");
  EXPECT_EQ(half(build(full), false), "L5");
  // A bucket with one survivor becomes a leaf with the bucket's hash.
  MT bucket = build({{key(3, 1), T(This<Int>{1})}, {key(3, 2), T(That<Int>{2})}, {key(3, 3), T(1, 2)}});
  // Each side keeps two of the three entries, keys 1 and 3 on the left and 2 and 3 on the right,
  // so both halves are still buckets.
  EXPECT_EQ(half(bucket, true), "C3[2]");
  EXPECT_EQ(half(bucket, false), "C3[2]");
  EXPECT_EQ(half(build({{key(3, 1), T(This<Int>{1})}, {key(3, 2), T(That<Int>{2})}}), true), "L3");
  // A branch left with one leaf is that leaf; with one branch it stays.
  EXPECT_EQ(half(build({{key(1, 1), T(This<Int>{1})}, {key(2, 2), T(That<Int>{2})}}), true), "L1");
  // Dropping key 2 clears its bit in the root, which leaves B2 above the inner branch. That branch
  // chooses its children by the second hash slice, so it can't move up a level as a leaf can.
  EXPECT_EQ(half(build({{key(1, 1), T(This<Int>{1})}, {key(0x21, 2), T(This<Int>{2})}, {key(2, 3), T(That<Int>{3})}}), true),
            "B2(B3(L1,L21))");
  auto [e1, e2] = unalign(MT());
  EXPECT_EQ(describe(e1) + describe(e2), "EE");
  // All This: the right half is empty; all These: both have every key.
  MT both = build({{key(1, 1), T(1, 2)}, {key(2, 2), T(3, 4)}});
  // The values differ, 1 and 3 against 2 and 4, but only the shapes are compared.
  EXPECT_EQ(half(both, true), half(both, false));
  EXPECT_EQ(half(build({{key(1, 1), T(This<Int>{1})}}), false), "E");
}
