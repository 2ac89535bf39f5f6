// Building from lists, union, intersection, difference, composition and the
// submap test.
#include "Keys.hpp"

#include <gtest/gtest.h>

namespace tarnik {
namespace {

namespace H = Data::HashMap::Internal;
using Data::Int::Int;
using Data::Lazy::Lazy;
using testsupport::describe;
using testsupport::Key;
using testsupport::key;
using M = H::HashMap<Key, Int>;
using P = std::pair<Key, Int>;

// Checks the operations that build or combine whole maps by value, by node shape and by identity.
// Keys are written as hash, id and tag: a shared hash forces a collision bucket, equal ids make
// equal keys, and the tag shows which of two equal keys was stored. Counters in the callbacks and
// in the key's equality show how much work was done and when. ptrEq and sameCell tell a reused
// node or cell from an equal copy. The lookup helper here dereferences its result, so it may be
// asked only for keys that are present.
Int valueOf(const M& m, const Key& k) { return H::lookup(k, m)->force(); }
// The ids in stored order. The root must itself be a collision bucket, so the maps passed here
// hold only keys of one hash.
std::vector<Int> bucketIds(const M& m) {
  std::vector<Int> ids;
  for (const auto& r : m.asCollision().array) ids.push_back(r.key.id);
  return ids;
}

TEST(FromList, LastOccurrenceAndCombining) {
  EXPECT_TRUE(H::null(H::fromList(std::vector<P>{})));
  EXPECT_EQ(valueOf(H::fromList(std::vector<P>{{key(1, 1), 1}, {key(1, 1), 2}}), key(1, 1)), 2);
  auto minus = [](Int a, Int b) { return a - b; };
  // The combining function gets the new value first: 10 - 1 = 9, where the other order would give
  // -9.
  EXPECT_EQ(valueOf(H::fromListWith(minus, std::vector<P>{{key(1, 1), 1}, {key(1, 1), 10}}), key(1, 1)), 9);
  EXPECT_EQ(valueOf(H::fromListWith(minus, std::vector<P>{{key(1, 1), 1}, {key(1, 1), 10}, {key(1, 1), 100}}),
                    key(1, 1)),
            100 - (10 - 1));
  // The function sees the later key, with tag 2, and the new value first: 2 * 1000 + 2 * 10 + 1 =
  // 2021.
  M wk = H::fromListWithKey([](const Key& k, Int a, Int b) { return k.tag * 1000 + a * 10 + b; },
                            std::vector<P>{{key(1, 1, 1), 1}, {key(1, 1, 2), 2}});
  EXPECT_EQ(valueOf(wk, key(1, 1)), 2021);

  // Four pairs, but id 1 comes twice: the second one overwrites slot 1 with 11 instead of being
  // appended.
  M b = H::fromList(std::vector<P>{{key(9, 0), 0}, {key(9, 1), 1}, {key(9, 2), 2}, {key(9, 1), 11}});
  EXPECT_EQ(bucketIds(b), (std::vector<Int>{0, 1, 2}));
  EXPECT_EQ(b.asCollision().array[1].value.force(), 11);

  // A failing value still goes in; only forcing it fails.
  std::vector<std::pair<Key, Lazy<Int>>> lazyPairs{{key(1, 1), Lazy<Int>::raising(Control::Exception::ErrorCall("v"))},
                                                   {key(2, 2), Lazy<Int>(Int{2})}};
  M f = H::fromList(lazyPairs);
  EXPECT_EQ(H::size(f), 2);
  EXPECT_THROW(H::lookup(key(1, 1), f)->force(), Control::Exception::ErrorCall);

  // Equal keys: the last key is stored unless the value cell is the stored one.
  Lazy<Int> same(Int{5});
  std::vector<std::pair<Key, Lazy<Int>>> twice{{key(1, 1, 1), same}, {key(1, 1, 2), same}};
  EXPECT_EQ(H::fromList(twice).asLeaf().leaf.key.tag, 1);
  // An equal number in a new cell does not count as the stored cell, so here the second key, tag
  // 2, replaces the first.
  std::vector<std::pair<Key, Lazy<Int>>> fresh{{key(1, 1, 1), same}, {key(1, 1, 2), Lazy<Int>(Int{5})}};
  EXPECT_EQ(H::fromList(fresh).asLeaf().leaf.key.tag, 2);
}

TEST(FromList, BuiltMapsArePublished) {
  std::vector<P> ps;
  // Each level of the tree takes five bits of the hash, so a node has 32 slots. Hashes 0..30 fill
  // 31 of them and the root keeps its bitmap; hash 31 fills the last and makes it a Full node.
  for (Int h = 0; h < 31; ++h) ps.emplace_back(key(h, h), h);
  M m31 = H::fromList(ps);
  EXPECT_EQ(m31.kind(), H::Kind::BitmapIndexed);
  EXPECT_EQ(m31.asBitmapIndexed().array.size(), 31);
  ps.emplace_back(key(31, 31), 31);
  M full = H::fromList(ps);
  EXPECT_EQ(full.kind(), H::Kind::Full);
  // 0x20 has the same low five bits as hash 0, so the new key goes one level deeper in slot 0, and
  // only in the new map.
  M more = H::insert(key(0x20, 99), Int{1}, full);
  EXPECT_EQ(H::size(full), 32);
  EXPECT_FALSE(H::member(key(0x20, 99), full));
  EXPECT_EQ(H::size(more), 33);
}

TEST(FromList, BuilderWritesInPlace) {
  H::Builder<Key, Int> b;
  b.unsafeInsert(key(1, 1), Lazy<Int>(Int{1}));
  b.unsafeInsert(key(2, 2), Lazy<Int>(Int{2}));
  b.unsafeInsert(key(0x21, 3), Lazy<Int>(Int{3}));
  M m = std::move(b).build();
  // Bitmap 6 is slots 1 and 2. Hashes 1 and 0x21 share slot 1 and differ in the next five bits, 0
  // and 1, hence the child with bitmap 3.
  EXPECT_EQ(describe(m), "B6(B3(L1,L21),L2)");
  static_assert(!std::is_copy_constructible_v<H::Builder<Key, Int>>);
}

TEST(Union, Shapes) {
  M a = H::singleton(key(1, 1), Int{1});
  M b = H::singleton(key(2, 2), Int{2});
  EXPECT_TRUE(H::null(H::union_(M(), M())));
  // An empty side costs nothing: the other map itself comes back.
  EXPECT_TRUE(H::ptrEq(H::union_(a, M()), a));
  EXPECT_TRUE(H::ptrEq(H::union_(M(), a), a));
  // Children stand in slot order, whichever map is on the left.
  EXPECT_EQ(describe(H::union_(b, a)), "B6(L1,L2)");
  EXPECT_EQ(describe(H::union_(a, H::singleton(key(0x21, 3), Int{0}))), "B2(B3(L1,L21))");
  M c = H::union_(H::singleton(key(9, 1), Int{1}), H::singleton(key(9, 2), Int{2}));
  EXPECT_EQ(bucketIds(c), (std::vector<Int>{1, 2}));
}

TEST(Union, KeysValuesAndLaziness) {
  M l = H::singleton(key(1, 1, 1), Int{10});
  M r = H::singleton(key(1, 1, 2), Int{20});
  M u = H::union_(l, r);
  // The left entry wins, and since nothing changes, the left map is returned without a rebuild.
  EXPECT_TRUE(H::ptrEq(u, l));
  int calls = 0;
  M w = H::unionWith(
      [&](Int x, Int y) {
        ++calls;
        return x - y;
      },
      l, r);
  // The merge only stores suspended results. The function runs when a value is forced, and once
  // for that entry.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(valueOf(w, key(1, 1)), -10);
  EXPECT_EQ(calls, 1);
  M wk = H::unionWithKey([](const Key& k, Int x, Int y) { return k.tag * 100 + x + y; }, l, r);
  // The key passed in is the left one, with tag 1: 100 + 10 + 20.
  EXPECT_EQ(valueOf(wk, key(1, 1)), 130);

  // Buckets: [a, b] against a right leaf b'.
  M ab = H::fromList(std::vector<P>{{key(9, 0), 1}, {key(9, 1), 2}});
  M b2 = H::singleton(key(9, 1, 7), Int{5});
  M m1 = H::unionWith([](Int x, Int y) { return x * 10 + y; }, ab, b2);
  EXPECT_EQ(bucketIds(m1), (std::vector<Int>{0, 1}));
  // The combined entry stays in slot 1 of the bucket but stores the right map's key, while the
  // values keep their order: 2 * 10 + 5 = 25.
  EXPECT_EQ(m1.asCollision().array[1].key.tag, 7);
  EXPECT_EQ(m1.asCollision().array[1].value.force(), 25);
  M d = H::singleton(key(9, 3), Int{3});
  // The bucket keeps its order and the leaf is appended, even though the leaf is the left map.
  EXPECT_EQ(bucketIds(H::union_(d, ab)), (std::vector<Int>{0, 1, 3}));
  M db = H::fromList(std::vector<P>{{key(9, 3), 3}, {key(9, 1), 4}});
  EXPECT_EQ(bucketIds(H::union_(ab, db)), (std::vector<Int>{0, 1, 3}));

  // Key 2 is on one side only, so the function is not used for it. Key 1 holds a failing cell,
  // which throws only when forced.
  M bad = H::unionWith([](Int, Int) -> Int { throw Control::Exception::ErrorCall("f"); },
                       H::union_(l, H::singleton(key(2, 2), Int{2})), r);
  EXPECT_EQ(valueOf(bad, key(2, 2)), 2);
  EXPECT_THROW(valueOf(bad, key(1, 1)), Control::Exception::ErrorCall);
}

TEST(Union, FullNodesAndArrays) {
  std::vector<P> ps;
  for (Int h = 0; h < 31; ++h) ps.emplace_back(key(h, h), h);
  EXPECT_EQ(H::union_(H::fromList(ps), H::singleton(key(31, 31), Int{0})).kind(), H::Kind::Full);
  std::vector<P> lo, hi;
  // The halves use slots 0..15 and 16..31, so their bitmaps do not overlap and together fill the
  // node.
  for (Int h = 0; h < 32; ++h) (h < 16 ? lo : hi).emplace_back(key(h, h), h);
  EXPECT_EQ(H::union_(H::fromList(lo), H::fromList(hi)).kind(), H::Kind::Full);
  int calls = 0;
  auto f = [&](const Int& x, const Int&) {
    ++calls;
    return x;
  };
  auto empty = H::Array::fromList<Int>(0, std::vector<Int>{});
  EXPECT_EQ(H::unionArrayBy(f, 0, 0, empty, empty).size(), 0);
  auto one = H::Array::singleton(Int{1});
  // Bitmaps 1 and 2 have no common slot, so both elements are taken over and the function is not
  // called.
  EXPECT_EQ(H::unionArrayBy(f, 1, 2, one, one).size(), 2);
  EXPECT_EQ(calls, 0);
  std::vector<Int> order;
  auto ab = H::fromList(std::vector<P>{{key(9, 0), 1}, {key(9, 1), 2}}).asCollision().array;
  auto ba = H::fromList(std::vector<P>{{key(9, 1), 3}, {key(9, 0), 4}}).asCollision().array;
  H::updateOrConcatWithKey(
      [&](const Key& k, const Lazy<Int>& x, const Lazy<Int>&) {
        order.push_back(k.id);
        return x;
      },
      ab, ba);
  // The function is called in the order of the second array, ids 1 and 0, not in that of the
  // first.
  EXPECT_EQ(order, (std::vector<Int>{1, 0}));
}

TEST(Unions, ManyMapsAndTheMonoid) {
  using S = Data::Semigroup::Semigroup<M>;
  M a = H::singleton(key(1, 1), Int{1});
  M b = H::singleton(key(1, 1), Int{2});
  EXPECT_TRUE(H::null(H::unions(std::vector<M>{})));
  EXPECT_TRUE(H::ptrEq(H::unions(std::vector<M>{a}), a));
  EXPECT_EQ(valueOf(H::unions(std::vector<M>{a, b}), key(1, 1)), 1);
  EXPECT_EQ(valueOf(S::opLessGreater(a, b), key(1, 1)), 1);
  EXPECT_TRUE(H::ptrEq(S::sconcat(std::vector<M>{a}), a));
  EXPECT_TRUE(H::null(Data::Monoid::Monoid<M>::mconcat(std::vector<M>{})));
  EXPECT_TRUE(H::null(S::stimes(0, a)));
  // The union of a map with itself is that map, so a positive count gives it back; zero gives the
  // empty map, and a negative count raises.
  EXPECT_TRUE(H::ptrEq(S::stimes(5, a), a));
  EXPECT_THROW(S::stimes(-1, a), Control::Exception::ErrorCall);
}

TEST(Intersection, WalkAndContraction) {
  M a = H::fromList(std::vector<P>{{key(1, 1), 1}, {key(2, 2), 2}});
  EXPECT_TRUE(H::null(H::intersection(a, M())));
  EXPECT_TRUE(H::null(H::intersection(M(), a)));
  Key::comparisons = 0;
  // Slots 1 and 2 against slots 4 and 8: the bitmaps share no bit, so the result is empty without
  // a single key comparison.
  EXPECT_TRUE(H::null(H::intersection(a, H::fromList(std::vector<P>{{key(4, 4), 1}, {key(8, 8), 2}}))));
  EXPECT_EQ(Key::comparisons, 0);

  std::vector<P> ps;
  for (Int h = 0; h < 32; ++h) ps.emplace_back(key(h, h), h);
  M full = H::fromList(ps);
  EXPECT_EQ(H::intersection(full, full).kind(), H::Kind::Full);
  M minus7 = H::delete_(key(7, 7), full);
  // All 32 bits but bit 7, which is 0x80.
  EXPECT_EQ(H::intersection(full, minus7).asBitmapIndexed().bitmap, 0xFFFFFF7Fu);
  // One surviving child is not left under a node of its own: the result shrinks to the bare leaf.
  EXPECT_EQ(describe(H::intersection(full, H::singleton(key(5, 5), Int{0}))), "L5");

  // Buckets.
  M c3 = H::fromList(std::vector<P>{{key(9, 0), 0}, {key(9, 1), 1}, {key(9, 2), 2}});
  M c2 = H::fromList(std::vector<P>{{key(9, 2), 0}, {key(9, 0), 0}});
  // Survivors follow the first map's bucket, though the second lists id 2 first.
  EXPECT_EQ(bucketIds(H::intersection(c3, c2)), (std::vector<Int>{0, 2}));
  EXPECT_EQ(describe(H::intersection(c3, H::fromList(std::vector<P>{{key(9, 2), 0}, {key(9, 7), 0}}))), "L9");
  EXPECT_TRUE(H::null(H::intersection(c3, H::fromList(std::vector<P>{{key(9, 5), 0}, {key(9, 7), 0}}))));

  // The second map's leaf against the first map's bucket.
  std::vector<std::string> seen;
  M r = H::intersectionWithKeyHash(
      [&](const Key& k, const Lazy<Int>& x, const Lazy<Int>& y) {
        seen.push_back(std::to_string(k.tag) + ":" + std::to_string(x.force()) + ":" + std::to_string(y.force()));
        return Lazy<Int>(x.force() + y.force());
      },
      c3, H::singleton(key(9, 1, 7), Int{10}));
  // The key comes from the second map, tag 7, but the values are still passed first map before
  // second: 1, then 10.
  EXPECT_EQ(seen, std::vector<std::string>{"7:1:10"});
  EXPECT_EQ(r.asLeaf().leaf.key.tag, 7);

  int calls = 0;
  M lazy = H::intersectionWith(
      [&](Int x, Int y) {
        ++calls;
        return x + y;
      },
      a, a);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(valueOf(lazy, key(2, 2)), 4);
  EXPECT_EQ(calls, 1);

  M leaf = H::singleton(key(3, 3), Int{3});
  EXPECT_TRUE(H::ptrEq(H::intersection(leaf, leaf), leaf));
  M self = H::intersection(a, a);
  // A map with several entries is rebuilt even when intersected with itself. The new map is equal
  // and shares the value cells, but it is not the same node.
  EXPECT_FALSE(H::ptrEq(self, a));
  EXPECT_TRUE(self == a);
  EXPECT_TRUE(H::lookup(key(1, 1), self)->sameCell(*H::lookup(key(1, 1), a)));
}

TEST(Difference, RebuildsTheSurvivors) {
  M a = H::fromList(std::vector<P>{{key(1, 1), 1}, {key(2, 2), 2}, {key(9, 0), 0}, {key(9, 1), 1}, {key(9, 2), 2}});
  EXPECT_TRUE(H::null(H::difference(M(), a)));
  M same = H::difference(a, M());
  EXPECT_TRUE(same == a);
  // Subtracting the empty map also rebuilds, so callers cannot rely on getting the same node back;
  // the value cells are still shared.
  EXPECT_FALSE(H::ptrEq(same, a));
  EXPECT_TRUE(H::lookup(key(2, 2), same)->sameCell(*H::lookup(key(2, 2), a)));
  // Only the keys of the second map matter here, so its failing value must never be forced.
  std::vector<std::pair<Key, Lazy<Int>>> failing{{key(2, 2), Lazy<Int>::raising(Control::Exception::ErrorCall("x"))},
                                                 {key(9, 1), Lazy<Int>(Int{0})}};
  M d = H::difference(a, H::fromList(failing));
  EXPECT_EQ(H::size(d), 3);
  EXPECT_FALSE(H::member(key(2, 2), d));
  EXPECT_EQ(describe(H::filter([](Int) { return true; }, d)), describe(d));

  int calls = 0;
  M dw = H::differenceWith(
      [&](Int v, Int w) -> std::optional<Int> {
        ++calls;
        if (w == 0) return std::nullopt;
        return v + w;
      },
      a, H::fromList(std::vector<P>{{key(1, 1), 0}, {key(2, 2), 5}}));
  // Unlike unionWith, this calls the function during the merge, because the answer decides whether
  // the entry stays: 0 drops key 1, and key 2 becomes 2 + 5 = 7.
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(H::member(key(1, 1), dw));
  EXPECT_EQ(valueOf(dw, key(2, 2)), 7);
  EXPECT_EQ(H::size(dw), 4);
}

TEST(Compose, ChainsTwoMaps) {
  H::HashMap<Int, std::string> bc = H::fromList(std::vector<std::pair<Int, std::string>>{{1, "one"}, {2, "two"}});
  M ab = H::fromList(std::vector<P>{{key(1, 1), 1}, {key(2, 2), 1}, {key(3, 3), 5}});
  // Looks up each value of ab as a key in bc: keys 1 and 2 both reach "one", and key 3 is dropped
  // because bc has no 5.
  auto ac = H::compose(bc, ab);
  EXPECT_EQ(H::size(ac), 2);
  EXPECT_EQ(H::lookup(key(2, 2), ac)->force(), "one");
  EXPECT_TRUE(H::lookup(key(1, 1), ac)->sameCell(*H::lookup(Int{1}, bc)));
  EXPECT_TRUE(H::null(H::compose(H::HashMap<Int, std::string>(), ab)));
  EXPECT_TRUE(H::null(H::compose(bc, M())));
  M pair = H::fromList(std::vector<P>{{key(9, 0), 1}, {key(9, 1), 7}});
  // Value 7 leads nowhere, so the bucket loses one of its two entries and becomes a leaf.
  EXPECT_EQ(describe(H::compose(bc, pair)), "L9");
}

TEST(Submap, OrderOfChecks) {
  M a = H::fromList(std::vector<P>{{key(1, 1), 1}, {key(2, 2), 2}});
  int calls = 0;
  auto p = [&](Int x, Int y) {
    ++calls;
    return x == y;
  };
  EXPECT_TRUE(H::isSubmapOfBy(p, M(), a));
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(H::isSubmapOf(a, M()));
  EXPECT_TRUE(H::isSubmapOf(H::singleton(key(2, 2), Int{2}), a));
  EXPECT_FALSE(H::isSubmapOf(H::singleton(key(2, 2), Int{3}), a));
  EXPECT_TRUE(H::isSubmapOf(a, a));
  calls = 0;
  EXPECT_FALSE(H::isSubmapOfBy(p, a, H::fromList(std::vector<P>{{key(1, 1), 9}, {key(2, 2), 2}})));
  // 1 against 9 already fails, so the walk stops before it reaches key 2.
  EXPECT_EQ(calls, 1);

  std::vector<P> ps;
  for (Int h = 0; h < 32; ++h) ps.emplace_back(key(h, h), h);
  Key::comparisons = 0;
  EXPECT_FALSE(H::isSubmapOf(H::fromList(ps), H::delete_(key(3, 3), H::fromList(ps))));
  M c3 = H::fromList(std::vector<P>{{key(9, 0), 0}, {key(9, 1), 1}, {key(9, 2), 2}});
  M c2 = H::fromList(std::vector<P>{{key(9, 2), 2}, {key(9, 0), 0}});
  // Reset after the buckets are built, because inserting keys of equal hash compares them.
  Key::comparisons = 0;
  EXPECT_FALSE(H::isSubmapOf(c3, c2));
  // A bucket of three cannot fit into one of two, so the sizes settle it before any key is
  // compared.
  EXPECT_EQ(Key::comparisons, 0);
  // The order inside a bucket does not matter: ids 2 and 0 are found among 0, 1 and 2.
  EXPECT_TRUE(H::isSubmapOf(c2, c3));
  EXPECT_FALSE(H::isSubmapOf(c2, H::singleton(key(9, 2), Int{2})));
  // On the left the bucket is the root; on the right it sits below a node with slots 1, 2 and 9,
  // so the walk has to descend on one side only.
  EXPECT_TRUE(H::isSubmapOfBy([](Int, Int) { return true; }, c2, H::union_(c3, a)));
}

}  // namespace
}  // namespace tarnik
