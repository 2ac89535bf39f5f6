// The node model: addressing, the shape of small tries and the contract
// every operation keeps.
#include "Keys.hpp"

#include <gtest/gtest.h>

namespace tarnik {
namespace {

namespace H = Data::HashMap::Internal;
using testsupport::describe;
using testsupport::Key;
using testsupport::key;
using Data::Int::Int;
using Data::Lazy::Lazy;
using M = H::HashMap<Key, Int>;

// Ids count up from 0 in argument order, so a repeated hash still makes a new key: {9, 9, 9} gives
// three keys that collide, not one key written three times.
M fromHashes(std::initializer_list<Int> hashes) {
  M m;
  Int id = 0;
  for (Int h : hashes) m = H::insert(key(h, id++), Int{0}, m);
  return m;
}

// Each level reads five bits of the 64-bit hash. 0x21 is 1 00001 in binary, so it gives slot 1 at
// shift 0 and slot 1 again at shift 5. Twelve levels use up 60 bits; the slice at shift 60 has
// four bits left, hence 15 where the others reach 31.
TEST(Addressing, SlicesOfTheHash) {
  EXPECT_EQ(H::index(0x21, 0), 1);
  EXPECT_EQ(H::index(0x21, 5), 1);
  EXPECT_EQ(H::index(0xF000000000000000u, 60), 15);
  H::Hash all = H::hash(Int{-1});
  EXPECT_EQ(all, ~H::Hash{0});
  for (int s = 0; s < 60; s += 5) EXPECT_EQ(H::index(all, s), 31) << s;
  EXPECT_EQ(H::index(all, 60), 15);
  EXPECT_EQ(H::mask(0x21, 5), H::Bitmap{2});
  // A child's array position is the number of bitmap bits set below its mask: 0b10110 has bits 1
  // and 2 set below bit 4, so the answer is 2.
  EXPECT_EQ(H::sparseIndex(0b10110, 0b10000), 2);
  EXPECT_EQ(H::fullNodeMask, 0x00000000FFFFFFFFu);
}

// The shapes an operation must produce, whatever built them.
struct ShapeCase {
  const char* name;
  M map;
  // Only the pointer is kept, and it is read after shapeCases has returned, so the text must be a
  // literal or have static storage, as chain60 has.
  const char* shape;
};

std::vector<ShapeCase> shapeCases() {
  auto leaf21 = M::Leaf(0x21, {key(0x21, 2), Lazy<Int>(Int{0})});
  auto leaf03 = M::Leaf(0x03, {key(0x03, 3), Lazy<Int>(Int{0})});
  std::vector<std::pair<Key, Int>> pairs;
  for (Int h = 0; h < 32; ++h) pairs.emplace_back(key(h, h), 0);
  M full = H::fromList(pairs);
  // Twelve one-child levels at slot 31, then slots 7 and 15 at shift 60.
  static const std::string chain60 = [] {
    // Below bit 60 both hashes are all ones, so each of the twelve slices is 31 and sets bitmap
    // bit 31. Bits 7 and 15 of the last bitmap make 8080.
    std::string open, close;
    for (int i = 0; i < 12; ++i) {
      open += "B80000000(";
      close += ")";
    }
    return open + "B8080(L7fffffffffffffff,Lffffffffffffffff)" + close;
  }();
  // Bitmaps and hashes are in hex and children stand in slot order, so 0x05 passed before 0x03
  // still prints B28(L3,L5). Hashes 0x001 and 0x401 agree on slots 1 and 0, then part at slots 0
  // and 1: B2(B1(B3(L1,L401))).
  return {
      {"two 0x01 0x21", H::two<Key, Int>(0, 0x01, key(0x01, 1), Lazy<Int>(Int{0}), 0x21, leaf21), "B2(B3(L1,L21))"},
      {"two 0x05 0x03", H::two<Key, Int>(0, 0x05, key(0x05, 5), Lazy<Int>(Int{0}), 0x03, leaf03), "B28(L3,L5)"},
      {"hash -1 parts from its neighbour at shift 60", fromHashes({-1, 0x7FFFFFFFFFFFFFFF}), chain60.c_str()},
      {"Full minus child 7 by filter", H::filterWithKey([](const Key& k, const Lazy<Int>&) { return k.hash != 7; }, full),
       "Bffffff7f(L0,L1,L2,L3,L4,L5,L6,L8,L9,La,Lb,Lc,Ld,Le,Lf,L10,L11,L12,L13,L14,L15,L16,L17,L18,L19,L1a,L1b,L1c,"
       "L1d,L1e,L1f)"},
      {"Full minus child 7 by delete", H::delete_(key(7, 7), full),
       "Bffffff7f(L0,L1,L2,L3,L4,L5,L6,L8,L9,La,Lb,Lc,Ld,Le,Lf,L10,L11,L12,L13,L14,L15,L16,L17,L18,L19,L1a,L1b,L1c,"
       "L1d,L1e,L1f)"},
      {"32 slots make a Full node", full,
       "F(L0,L1,L2,L3,L4,L5,L6,L7,L8,L9,La,Lb,Lc,Ld,Le,Lf,L10,L11,L12,L13,L14,L15,L16,L17,L18,L19,L1a,L1b,L1c,L1d,"
       "L1e,L1f)"},
      {"equal full hashes share a bucket", fromHashes({9, 9, 9}), "C9[3]"},
      {"bucket split by a new hash", fromHashes({9, 9, 0x29}), "B200(B3(C9[2],L29))"},
      {"lowest 10 bits shared", fromHashes({0x001, 0x401}), "B2(B1(B3(L1,L401)))"},
      {"the chain collapses after a delete", H::delete_(key(0x401, 1), fromHashes({0x001, 0x401})), "L1"},
      {"a third key added and deleted", H::delete_(key(0x2, 2), fromHashes({0x001, 0x401, 0x2})),
       "B2(B1(B3(L1,L401)))"},
      {"bucket of two loses one", H::delete_(key(9, 0), fromHashes({9, 9})), "L9"},
      {"empty", M(), "E"},
  };
}

TEST(Shapes, Table) {
  for (const auto& c : shapeCases()) EXPECT_EQ(describe(c.map), c.shape) << c.name;
}

TEST(Shapes, DoNotDependOnHistory) {
  std::vector<Int> hashes{0, 1, 0x21, 0x421, 5, 5, 0x25, 31, -1};
  M forward, backward;
  // The id is the index in both loops, so both maps hold equal keys. The two keys of hash 5 enter
  // their bucket in opposite orders; describe prints only the bucket's size, while the final ==
  // must also accept the different order.
  for (std::size_t i = 0; i < hashes.size(); ++i) forward = H::insert(key(hashes[i], Int(i)), Int{0}, forward);
  for (std::size_t i = hashes.size(); i-- > 0;) backward = H::insert(key(hashes[i], Int(i)), Int{0}, backward);
  // 0x8421 shares three slices with 0x421 and parts from it at shift 15. Its insertion pushes that
  // leaf one level down, and the deletion must lift it back.
  M extra = H::insert(key(0x8421, 100), Int{0}, forward);
  extra = H::delete_(key(0x8421, 100), extra);
  EXPECT_EQ(describe(forward), describe(backward));
  EXPECT_EQ(describe(forward), describe(extra));
  EXPECT_TRUE(forward == backward);
}

TEST(Nodes, ConstructorsAndQueries) {
  EXPECT_TRUE(H::null(M()));
  EXPECT_EQ(H::size(M()), 0);
  M one = H::singleton(key(3, 3), Int{1});
  EXPECT_FALSE(H::null(one));
  EXPECT_EQ(H::size(one), 1);
  EXPECT_TRUE(H::null(H::delete_(key(3, 3), one)));
  EXPECT_EQ(H::size(fromHashes({9, 9, 9})), 3);
  // Only the choice of node kind is under test, so one leaf may be repeated without regard to its
  // slot.
  std::vector<M> children(32, one);
  EXPECT_EQ((H::bitmapIndexedOrFull<Key, Int>(0xFFFFFFFF, H::Array::fromList<M>(32, children)).kind()), H::Kind::Full);
  std::vector<M> fewer(31, one);
  EXPECT_EQ((H::bitmapIndexedOrFull<Key, Int>(0x7FFFFFFF, H::Array::fromList<M>(31, fewer)).kind()),
            H::Kind::BitmapIndexed);
  M c = H::collision<Key, Int>(9, {key(9, 1), Lazy<Int>(Int{1})}, {key(9, 2), Lazy<Int>(Int{2})});
  EXPECT_EQ(c.asCollision().array[0].key.id, 1);
  EXPECT_EQ(c.asCollision().array[1].key.id, 2);
  EXPECT_EQ(H::indexOf(key(9, 2), c.asCollision().array), std::optional<Int>(1));
  EXPECT_EQ(H::indexOf(key(9, 3), c.asCollision().array), std::nullopt);
  // ptrEq asks for the same node, so an equal map built separately does not pass.
  EXPECT_TRUE(H::ptrEq(one, one));
  EXPECT_FALSE(H::ptrEq(one, H::singleton(key(3, 3), Int{1})));
}

}  // namespace
}  // namespace tarnik
