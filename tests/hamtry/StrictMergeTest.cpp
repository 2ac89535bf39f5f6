// The value-strict map: combining insertion, adjustment, maps, merges and
// traversal.
#include "Keys.hpp"
#include "support/Errors.hpp"

#include <Data/Functor/Identity.hpp>
#include <Data/HashMap/Strict.hpp>

#include <gtest/gtest.h>

#include <functional>

namespace tarnik {
namespace strict_merge_tests {

namespace H = Data::HashMap::Internal;
namespace S = Data::HashMap::Internal::Strict;
using Control::Exception::CallStack;
using Data::Int::Int;
using Data::Lazy::Lazy;
using testsupport::describe;
using testsupport::Key;
using testsupport::key;
using M = H::HashMap<Key, Int>;
using Opt = std::optional<Lazy<Int>>;
using Id = Data::Functor::Identity::Identity<>;

Lazy<Int> failing() { return Lazy<Int>::raising(Control::Exception::ErrorCall("boom")); }
// Comparing the message ties the check to the planted error: one raised for another reason does
// not count as a pass.
bool raisesBoom(auto f) { return std::string(testsupport::errorOf(f).what()) == "boom"; }

// Distinct ids under one hash give a collision node in insertion order, each with the value id *
// 10. A single id, as in bucket({2}, 10), gives a plain leaf instead.
M bucket(std::initializer_list<Int> ids, Int h = 9) {
  M m;
  for (Int id : ids) m = S::insert(key(h, id), id * 10, m);
  return m;
}
// The map's own root must be a collision node here. Record order is kept on purpose, since the
// tests check positions and not just membership.
std::vector<Int> bucketIds(const M& m) {
  std::vector<Int> out;
  for (const auto& r : m.asCollision().array) out.push_back(r.key.id);
  return out;
}

TEST(StrictCombine, InsertWithAndFromListWith) {
  // With the key absent there is no old value to combine, so the given one is stored. It is still
  // forced, which is why the next check raises.
  M one = S::insertWith([](Int x, Int y) { return x + y; }, key(1, 1), Int{5}, M());
  EXPECT_EQ(describe(one), "L1");
  EXPECT_TRUE(raisesBoom([] { S::insertWith([](Int x, Int y) { return x + y; }, key(1, 1), failing(), M()); }));
  // f gets the new value first and the old one second: 8 - 5 = 3, where the other order would give
  // -3.
  EXPECT_EQ(H::lookup(key(1, 1), S::insertWith([](Int x, Int y) { return x - y; }, key(1, 1), Int{8}, one))->force(), 3);
  // f ignores the new value: it is never forced.
  auto keepOld = [](const Lazy<Int>&, const Lazy<Int>& old) { return old.force() * 2; };
  EXPECT_EQ(H::lookup(key(1, 1), S::insertWith(keepOld, key(1, 1), failing(), one))->force(), 10);
  // f's result is forced at once.
  auto boom = [](const Lazy<Int>&, const Lazy<Int>&) { return failing(); };
  EXPECT_TRUE(raisesBoom([&] { S::insertWith(boom, key(1, 1), Int{1}, one); }));

  // The hash is equal but the id differs, so this is a second key: its record goes to the end of
  // the bucket and the value 6 is not combined with 5.
  M b = S::insertWith([](Int x, Int) { return x; }, key(1, 2), Int{6}, one);
  EXPECT_EQ(bucketIds(b), (std::vector<Int>{1, 2}));
  b = S::insertWith([](Int x, Int) { return x; }, key(1, 3), Int{7}, b);
  EXPECT_EQ(bucketIds(b), (std::vector<Int>{1, 2, 3}));
  // A bucket root and a key of another hash: branches down to the first
  // differing slice.
  EXPECT_EQ(describe(S::insertWith([](Int x, Int) { return x; }, key(1 + 64, 9), Int{1}, b)), "B2(B5(C1[3],L41))");
  // Hashes 1 and 65 share the low slice 1, hence the root bitmap 2. Their next slices are 0 and 2,
  // which set bits 1 and 4, hence the inner bitmap 5. The strict insertion has to build exactly
  // the nodes the lazy one does.
  EXPECT_EQ(describe(S::insertWith([](Int x, Int) { return x; }, key(1 + 64, 9), Int{1}, b)),
            describe(H::insert(key(1 + 64, 9), Int{1}, b)));

  // Slots 0 to 30 leave one gap, so the root still needs its bitmap. The 32nd distinct slice
  // closes the gap and the node changes kind.
  M full;
  for (Int i = 0; i < 31; ++i) full = S::insertWith([](Int x, Int) { return x; }, key(i, i), i, full);
  EXPECT_EQ(full.kind(), H::Kind::BitmapIndexed);
  EXPECT_EQ(S::insertWith([](Int x, Int) { return x; }, key(31, 31), Int{0}, full).kind(), H::Kind::Full);

  using L = std::vector<Int>;
  auto cat = [](const L& x, const L& y) {
    L r = x;
    r.insert(r.end(), y.begin(), y.end());
    return r;
  };
  EXPECT_TRUE(S::fromListWith(cat, std::vector<std::pair<Key, L>>{}).isEmpty());
  auto lists = S::fromListWith(cat, std::vector<std::pair<Key, L>>{{key(1, 1), {1}}, {key(1, 1), {2}}});
  // Concatenation depends on the order, so {2, 1} shows that the later element arrives as x and
  // the accumulated value as y.
  EXPECT_EQ(H::lookup(key(1, 1), lists)->force(), (L{2, 1}));
  std::vector<Int> tags;
  auto withKey = [&](const Key& k, Int x, Int y) {
    tags.push_back(k.tag);
    return x * 10 + y;
  };
  // The first pair is stored without a call. The second gives 2 * 10 + 1 = 21 under tag 2, the
  // third 3 * 10 + 21 = 51 under tag 3. Equality ignores the tag, so the tags reveal that f sees
  // the incoming key and that this key replaces the stored one.
  auto built = S::fromListWithKey(withKey, std::vector<std::pair<Key, Int>>{
                                               {key(1, 1, 1), 1}, {key(1, 1, 2), 2}, {key(1, 1, 3), 3}});
  EXPECT_EQ(tags, (std::vector<Int>{2, 3}));
  EXPECT_EQ(built.asLeaf().leaf.value.force(), 51);
  EXPECT_EQ(built.asLeaf().leaf.key.tag, 3);
  // One element means nothing to combine, yet its value must not enter the map unevaluated.
  EXPECT_TRUE(raisesBoom([] {
    S::fromListWith([](Int x, Int) { return x; }, std::vector<std::pair<Key, Lazy<Int>>>{{key(1, 1), failing()}});
  }));
}

TEST(StrictAdjust, CopiesThePathAndForces) {
  // Hashes 0, 1 and 2 take three root slots, and 33 shares slice 1 with hash 1, so a sub-branch
  // sits there. Hash 65 reaches that sub-branch and misses on its next slice, 2, while hash 5
  // already misses at the root.
  M m;
  for (Int i = 0; i < 3; ++i) m = S::insert(key(i, i), i, m);
  m = S::insert(key(1 + 32, 7), Int{7}, m);
  // Absent below a present slice: the path is copied, the leaf shared.
  M absent = S::adjust([](Int x) { return x + 1; }, key(1 + 64, 8), m);
  EXPECT_FALSE(H::ptrEq(absent, m));
  EXPECT_EQ(absent, m);
  EXPECT_TRUE(H::ptrEq(absent.children()[0], m.children()[0]));
  // A missing slice stops the walk at once.
  EXPECT_TRUE(H::ptrEq(S::adjust([](Int x) { return x + 1; }, key(5, 5), m), m));
  EXPECT_TRUE(H::ptrEq(S::adjust([](Int x) { return x + 1; }, key(3, 3), M()), M()));
  EXPECT_TRUE(raisesBoom([&] { S::adjust([](Int) { return failing(); }, key(2, 2), m); }));
  // The function's result would raise if it were demanded, so getting past this statement shows
  // that an absent key leaves it alone.
  S::adjust([](Int) { return failing(); }, key(5, 5), m);

  M b = bucket({1, 2, 3});
  // The middle record is rewritten in its position: the value goes from 20 to 21 and the caller's
  // key, tag 4, replaces the stored one. Its neighbours keep their values.
  M b2 = S::adjust([](Int x) { return x + 1; }, key(9, 2, 4), b);
  EXPECT_EQ(bucketIds(b2), (std::vector<Int>{1, 2, 3}));
  EXPECT_EQ(b2.asCollision().array[1].value.force(), 21);
  EXPECT_EQ(b2.asCollision().array[1].key.tag, 4);
  EXPECT_EQ(b2.asCollision().array[0].value.force(), 10);
}

TEST(StrictMaps, MapAndMapMaybe) {
  EXPECT_TRUE(S::map([](Int x) { return x; }, M()).isEmpty());
  // The trie covers every node kind: a Full root, a sub-branch in slot 1 for hashes 1 and 33, and
  // a bucket in slot 3 with the ids 3, 41 and 42.
  M m;
  for (Int i = 0; i < 32; ++i) m = S::insert(key(i, i), i, m);
  m = S::insert(key(1 + 32, 40), Int{40}, m);
  m = S::insert(key(3, 41), Int{41}, m);
  m = S::insert(key(3, 42), Int{42}, m);
  EXPECT_TRUE(raisesBoom([&] { S::map([](Int) { return failing(); }, m); }));
  std::vector<Int> order;
  // The function's calls are recorded because their order can be observed: it must match the order
  // in which keys() lists the entries, not the order of insertion.
  auto doubled = S::mapWithKey(
      [&](const Key& k, Int x) {
        order.push_back(k.id);
        return x * 2;
      },
      m);
  EXPECT_EQ(describe(doubled), describe(m));
  std::vector<Int> trieOrder;
  for (const Key& k : Data::List::toVector(H::keys(m))) trieOrder.push_back(k.id);
  EXPECT_EQ(order, trieOrder);
  EXPECT_EQ(H::lookup(key(3, 42), doubled)->force(), 84);

  using OI = std::optional<Int>;
  EXPECT_TRUE(S::mapMaybe([](Int) -> OI { return std::nullopt; }, m).isEmpty());
  // When nothing is dropped, the filtering rebuild must arrive at the same shape, the Full root
  // included.
  EXPECT_EQ(describe(S::mapMaybe([](Int x) -> OI { return x; }, m)), describe(m));
  EXPECT_EQ(S::mapMaybeWithKey([](const Key&, Int x) -> OI { return x + 1; }, m),
            S::mapWithKey([](const Key&, Int x) { return x + 1; }, m));
  // The Full root losing slot 5; slot 1 keeping only its sub-branch's two
  // leaves; slot 3's bucket of three keeping one, then two.
  auto some = S::mapMaybeWithKey([](const Key& k, Int x) -> OI { return k.id == 5 || k.id == 41 ? OI() : OI(x); }, m);
  // Losing slot 5 clears bit 5, which turns 0xFFFFFFFF into 0xFFFFFFDF. Slot 3 lies below the gap,
  // so its child is still at index 3; without id 41 its bucket has two records.
  EXPECT_EQ(some.kind(), H::Kind::BitmapIndexed);
  EXPECT_EQ(some.bitmap(), 0xFFFFFFDFu);
  EXPECT_EQ(describe(some.children()[3]), "C3[2]");
  // A bucket reduced to one record becomes a leaf, and a root whose one remaining child is a leaf
  // gives way to it, so no single-leaf branch is left.
  auto lone = S::mapMaybeWithKey([](const Key& k, Int x) -> OI { return k.id == 42 ? OI(x) : OI(); }, m);
  EXPECT_EQ(describe(lone), "L3");
  // Here the one remaining child is itself a branch, and the root has to stay: a branch's depth
  // decides which hash slice it is indexed by, so it cannot move up a level.
  auto deep = S::mapMaybeWithKey([](const Key& k, Int x) -> OI { return k.hash % 32 == 1 ? OI(x) : OI(); }, m);
  EXPECT_EQ(describe(deep), "B2(B3(L1,L21))");
  EXPECT_TRUE(raisesBoom([&] { S::mapMaybe([](Int) -> std::optional<Lazy<Int>> { return failing(); }, m); }));
}

TEST(StrictMerges, UnionWith) {
  M a = bucket({1, 2});
  M c = bucket({2, 3});
  // An empty side hands back the other map itself rather than an equal copy.
  EXPECT_TRUE(H::ptrEq(S::unionWith([](Int x, Int) { return x; }, a, M()), a));
  EXPECT_TRUE(H::ptrEq(S::unionWith([](Int x, Int) { return x; }, M(), a), a));
  // The function is lopsided so that swapped arguments show up: for id 2 it gives 20 - 20 * 100 =
  // -1980. The leaf cases below use 5 against 20 to tell the two sides apart.
  auto minus = [](Int x, Int y) { return x - y * 100; };
  M u = S::unionWith(minus, a, c);
  EXPECT_EQ(bucketIds(u), (std::vector<Int>{1, 2, 3}));
  EXPECT_EQ(H::lookup(key(9, 2), u)->force(), 20 - 2000);
  M leaf = S::singleton(key(9, 2), Int{5});
  EXPECT_EQ(H::lookup(key(9, 2), S::unionWith(minus, leaf, a))->force(), 5 - 2000);
  EXPECT_EQ(H::lookup(key(9, 2), S::unionWith(minus, a, leaf))->force(), 20 - 500);
  std::vector<Int> tags;
  auto withKey = [&](const Key& k, Int x, Int) {
    tags.push_back(k.tag);
    return x;
  };
  // Tag 8 exists only on the right-hand leaf, so f is given the leaf's key here and not the equal
  // key from the left bucket.
  S::unionWithKey(withKey, bucket({1, 2}), S::singleton(key(9, 2, 8), Int{0}));
  EXPECT_EQ(tags, (std::vector<Int>{8}));
  EXPECT_EQ(describe(S::unionWith(minus, S::singleton(key(1, 1), Int{1}), S::singleton(key(33, 2), Int{2}))),
            "B2(B3(L1,L21))");
  M low, high;
  // The two bitmaps do not overlap, and together they fill all 32 slots, so the union must produce
  // the Full kind without any key being combined.
  for (Int i = 0; i < 16; ++i) low = S::insert(key(i, i), i, low);
  for (Int i = 16; i < 32; ++i) high = S::insert(key(i, i), i, high);
  EXPECT_EQ(S::unionWith(minus, low, high).kind(), H::Kind::Full);
  EXPECT_TRUE(raisesBoom([&] { S::unionWith([](Int, Int) { return failing(); }, a, c); }));
  // A leaf's deferred value appended to the other side's bucket is forced.
  M lazyLeaf = H::insert(key(9, 5), failing(), M());
  EXPECT_TRUE(raisesBoom([&] { S::unionWith(minus, lazyLeaf, a); }));
  EXPECT_TRUE(raisesBoom([&] { S::unionWith(minus, a, lazyLeaf); }));
  // The lazy union of the same maps goes through, and the leaf's record lands at the end of the
  // bucket.
  EXPECT_EQ(bucketIds(H::unionWith(minus, a, lazyLeaf)), (std::vector<Int>{1, 2, 5}));
}

TEST(StrictMerges, IntersectionAndDifference) {
  auto pair = [](Int x, Int y) { return x * 1000 + y; };
  M a = bucket({1, 2, 3});
  // The ids are listed in the opposite order to show that the result follows the left bucket: 1
  // before 3. Id 3 gives 30 * 1000 + 30 = 30030.
  M c = bucket({3, 1});
  EXPECT_TRUE(S::intersectionWith(pair, a, M()).isEmpty());
  EXPECT_TRUE(S::intersectionWith(pair, M(), a).isEmpty());
  auto i = S::intersectionWith(pair, a, c);
  EXPECT_EQ(bucketIds(i), (std::vector<Int>{1, 3}));
  EXPECT_EQ(H::lookup(key(9, 3), i)->force(), 30030);
  // Only id 2 is shared, and a bucket of one record must become a leaf.
  EXPECT_EQ(describe(S::intersectionWith(pair, a, bucket({2, 7}))), "L9");
  // The id matches but the hash is 10 and not 9, so the keys differ.
  EXPECT_TRUE(S::intersectionWith(pair, a, bucket({2}, 10)).isEmpty());

  M deep;
  for (Int j = 0; j < 40; ++j) deep = S::insert(key(j, j), j, deep);
  std::vector<Int> tags;
  auto withKey = [&](const Key& k, Int x, Int y) {
    tags.push_back(k.tag);
    return x + y;
  };
  // Hash 37 is 0x25: slice 5 at the root, then slice 1. The leaf side supplies the key, tag 4, and
  // the value is 1 + 37 = 38. With the sides swapped below, f again sees the leaf's key, tag 6.
  auto single = S::intersectionWithKey(withKey, S::singleton(key(37, 37, 4), Int{1}), deep);
  EXPECT_EQ(describe(single), "L25");
  EXPECT_EQ(single.asLeaf().leaf.key.tag, 4);
  EXPECT_EQ(single.asLeaf().leaf.value.force(), 38);
  S::intersectionWithKey(withKey, deep, S::singleton(key(37, 37, 6), Int{1}));
  EXPECT_EQ(tags, (std::vector<Int>{4, 6}));
  EXPECT_TRUE(raisesBoom([&] { S::intersectionWith([](Int, Int) { return failing(); }, a, c); }));

  using OI = std::optional<Int>;
  // Even with nothing to subtract the strict version rebuilds the map, so the result is equal but
  // not the same node.
  M d = S::differenceWith([](Int x, Int y) -> OI { return x + y; }, a, M());
  EXPECT_EQ(d, a);
  EXPECT_FALSE(H::ptrEq(d, a));
  // Answering nullopt removes the shared ids 1 and 3. Id 2 is not in c, so f has no say over it
  // and it survives as a leaf.
  M onlyA = S::differenceWith([](Int, Int) -> OI { return std::nullopt; }, a, c);
  EXPECT_EQ(describe(onlyA), "L9");
  EXPECT_EQ(onlyA.asLeaf().leaf.key.id, 2);
  EXPECT_EQ(H::lookup(key(9, 1), S::differenceWith([](Int x, Int y) -> OI { return x + y; }, a, c))->force(), 20);
  // Key 5 has no partner in c and f is not applied to it, but keeping its entry still forces the
  // value.
  M lazyA = H::insert(key(5, 5), failing(), a);
  EXPECT_TRUE(raisesBoom([&] { S::differenceWith([](Int x, Int) -> OI { return x; }, lazyA, c); }));
}

TEST(StrictTraverse, EffectsInTrieOrderValuesStored) {
  M m;
  // Insertion starts with 33, yet the visits start with 1: both sit under slice 1, and their next
  // slices are 1 and 0. Slot 2 follows with its bucket in record order, 2 then 50.
  for (Int i : {33, 1, 2}) m = S::insert(key(i, i), i, m);
  m = S::insert(key(2, 50), Int{50}, m);
  std::vector<Int> visits;
  auto r = S::traverseWithKey<Id>(
      [&](const Key& k, Int x) {
        visits.push_back(k.id);
        return Data::Functor::Identity::Identity<Int>{x + 1};
      },
      m);
  EXPECT_EQ(visits, (std::vector<Int>{1, 33, 2, 50}));
  EXPECT_EQ(describe(r.runIdentity), describe(m));
  EXPECT_EQ(H::lookup(key(2, 50), r.runIdentity)->force(), 51);
  EXPECT_TRUE(S::traverseWithKey<Id>([](const Key&, Int x) { return Data::Functor::Identity::Identity<Int>{x}; }, M())
                  .runIdentity.isEmpty());
}

// A lazy and a strict map of the same entries: the same shape and text.
TEST(StrictAndLazy, SameNodes) {
  // With 70 hashes for 200 distinct ids, each hash is shared by two or three keys, so the
  // comparison covers buckets below branches as well as plain branching.
  std::vector<std::pair<Key, Int>> ps;
  for (Int i = 0; i < 200; ++i) ps.emplace_back(key(i % 70, i), i);
  EXPECT_EQ(describe(S::fromList(ps)), describe(H::fromList(ps)));
  EXPECT_EQ(Text::Show::show(S::fromList(ps)), Text::Show::show(H::fromList(ps)));
}

}  // namespace strict_merge_tests
}  // namespace tarnik
