// Lookup, insertion, deletion, combining insertion, adjustment and
// alteration of one key; the very map comes back when nothing changes.
#include "Keys.hpp"
#include "support/Errors.hpp"

#include <Data/Functor/Identity.hpp>
#include <Data/Maybe.hpp>

#include <vector>

#include <gtest/gtest.h>

namespace tarnik {
namespace {

namespace H = Data::HashMap::Internal;
using Control::Exception::SrcLoc;
using Data::Int::Int;
using Data::Lazy::Lazy;
using testsupport::describe;
using testsupport::Key;
using testsupport::key;
using M = H::HashMap<Key, Int>;

// A value that throws when forced. Tests store it or pass it as a default to show that an
// operation leaves it alone.
Lazy<Int> failing() { return Lazy<Int>::raising(Control::Exception::ErrorCall("boom")); }

// Three different keys of hash 9 with ids 0, 1, 2 and values 0, 10, 20. They form a single
// collision node at the root, in id order, and the tests below rely on those positions.
M bucket3() {
  M m;
  for (Int id = 0; id < 3; ++id) m = H::insert(key(9, id), id * 10, m);
  return m;
}

TEST(Lookup, FindsKeysAndPositions) {
  EXPECT_FALSE(H::lookup(key(1, 1), M()));
  EXPECT_FALSE(H::member(key(1, 1), M()));
  EXPECT_EQ(H::findWithDefault(Lazy<Int>(Int{7}), key(1, 1), M()).force(), 7);

  M leaf = H::singleton(key(5, 1), Int{50});
  auto r = H::lookupRecordCollision(5, key(5, 1), leaf);
  ASSERT_TRUE(r.isPresent());
  // Position -1 marks a key found in a leaf; a key in a bucket reports its array index, from 0 up.
  EXPECT_EQ(r.present().position, -1);
  EXPECT_EQ(r.present().value.force(), 50);
  EXPECT_FALSE(H::lookupRecordCollision(5, key(5, 2), leaf).isPresent());
  // The counter is shared by all tests, so it is reset before use. Hash 6 differs from the leaf's
  // 5, and the lookup must fail on that alone, without comparing keys.
  Key::comparisons = 0;
  EXPECT_FALSE(H::lookupRecordCollision(6, key(6, 1), leaf).isPresent());
  EXPECT_EQ(Key::comparisons, 0);

  M b = bucket3();
  for (Int id = 0; id < 3; ++id) EXPECT_EQ(H::lookupRecordCollision(9, key(9, id), b).present().position, id);
  // Replacing an entry keeps its position, while a deletion closes the gap: without id 1, id 2
  // moves from position 2 to 1.
  M again = H::insert(key(9, 1), Int{99}, b);
  EXPECT_EQ(H::lookupRecordCollision(9, key(9, 1), again).present().position, 1);
  M gone = H::delete_(key(9, 1), b);
  EXPECT_EQ(H::lookupRecordCollision(9, key(9, 2), gone).present().position, 1);

  // lookupPrime trusts the hash it is given and does not compute the key's own. With 8 instead of
  // 9 it misses a key that is in the bucket.
  EXPECT_FALSE(H::lookupPrime(8, key(9, 1), b));
  EXPECT_EQ(H::opBangQuery(b, key(9, 2))->force(), 20);
  // The default throws if forced, so this also shows that it stays untouched when the key is
  // found.
  EXPECT_EQ(H::findWithDefault(failing(), key(9, 2), b).force(), 20);
}

// The walk has builds using the processor's popcount and bit-field
// instructions where they exist; each must find what the portable build finds.
TEST(Lookup, PortableWalkAgreesWithTheDispatchedOne) {
  using Walk = H::LookupHashResult<Int> (*)(H::Hash, const Key&, const M&, H::Shift);
  std::vector<Walk> builds{[](H::Hash h, const Key& k, const M& t, H::Shift s) { return H::lookupFrom(h, k, t, s); }};
#ifdef TARNIK_HAMTRY_WALK_BUILDS
  // A build is called only if the processor has its instructions, as an unsupported one would stop
  // the program. Level 1 allows the popcount build, and level 2 allows both.
  if (H::detail::cpuBitOps >= 1) builds.push_back(&H::detail::lookupWalkPopcnt<Key, Int>);
  if (H::detail::cpuBitOps == 2) builds.push_back(&H::detail::lookupWalkBmi2<Key, Int>);
#endif
  // Ids 0 to 2 come from the bucket and 10 to 2999 from the loop below. Ids 3 to 9 are never
  // inserted, so they serve as misses.
  M m = bucket3();
  std::uint64_t x = 1;
  for (Int id = 10; id < 3000; ++id) {
    x = x * 6364136223846793005u + 1442695040888963407u;
    // Low bits spread over few values: sparse and full nodes, deep paths.
    m = H::insert(key(static_cast<Int>(x >> 20) & 0x3ffff, id), id, m);
  }
  // Restarting from the same seed replays the hashes of the insertion loop. The generator must
  // advance only from id 10 on, or each later id would be probed with another id's hash.
  x = 1;
  for (Int id = 0; id < 3000; ++id) {
    if (id >= 10) x = x * 6364136223846793005u + 1442695040888963407u;
    Int h = id < 3 ? 9 : id < 10 ? 9 + id : static_cast<Int>(x >> 20) & 0x3ffff;
    // The second probe flips bit 17, which changes the slot at shift 15. The id is the same but
    // was never stored under that hash, so it must be a miss.
    for (Int probe : {h, h ^ 0x20000}) {
      auto b = H::detail::lookupWalk(static_cast<H::Hash>(probe), key(probe, id), m, 0);
      EXPECT_EQ(b.value != nullptr, (id < 3 || id >= 10) && probe == h) << id;
      for (Walk walk : builds) {
        auto a = walk(static_cast<H::Hash>(probe), key(probe, id), m, 0);
        // These are pointers, so the builds must find the very same stored value, not merely an
        // equal one.
        EXPECT_EQ(a.value, b.value) << id;
        EXPECT_EQ(a.position, b.position) << id;
      }
    }
  }
}

// Hashes sharing their low 55 bits: one-child branches down to shift 50,
// then the last two levels (shift 60 sees four bits), walked from the root
// and from a sub-trie's shift.
TEST(Lookup, DeepPathsAgreeInEveryBuild) {
  // The mask clears bits 55 to 63, and j, which is below 512, fills exactly those nine. Its low
  // five bits choose the slot at shift 55 and its high four bits the slot at shift 60.
  const std::uint64_t base = 0x0123456789ABCDEFu & ((std::uint64_t{1} << 55) - 1);
  auto hashOf = [&](Int j) { return static_cast<Int>(base | (static_cast<std::uint64_t>(j) << 55)); };
  M m;
  // Only even j are stored: 16 even slots at shift 55, each with 16 children at shift 60. An odd j
  // therefore ends at an empty slot.
  for (Int j = 0; j < 512; j += 2) m = H::insert(key(hashOf(j), j), j, m);
  // The sub-trie under the shared slices, reached by hand.
  M inner = m;
  H::Shift s = 0;
  // Each one-child level uses up one slice, so s must grow with each step down. The loop stops
  // after eleven levels, at shift 55, where the node has 16 children.
  while (inner.kind() == H::Kind::BitmapIndexed && inner.childCount() == 1) {
    inner = inner.childData()[0];
    s += H::bitsPerSubkey;
  }
  ASSERT_EQ(s, 55);
  // A sub-trie has to be searched from the shift where its own slices begin; from shift 0 the walk
  // would read the wrong bits of the hash.
  std::vector<std::pair<const M*, H::Shift>> roots{{&m, 0}, {&inner, s}};
  for (auto [root, from] : roots) {
    for (Int j = 0; j < 512; ++j) {
      H::Hash h = static_cast<H::Hash>(hashOf(j));
      // For an even j, the id j + 1000 reaches the right leaf with an equal hash and must still
      // fail, on the key comparison.
      for (Int id : {j, j + 1000}) {
        auto want = H::detail::lookupWalk(h, key(hashOf(j), id), *root, from);
        EXPECT_EQ(want.value != nullptr, j % 2 == 0 && id == j) << j;
        if (want.value) {
          EXPECT_EQ(want.value->force(), j);
        }
        auto got = H::lookupFrom(h, key(hashOf(j), id), *root, from);
        EXPECT_EQ(got.value, want.value) << j;
#ifdef TARNIK_HAMTRY_WALK_BUILDS
        if (H::detail::cpuBitOps >= 1) {
          EXPECT_EQ(H::detail::lookupWalkPopcnt(h, key(hashOf(j), id), *root, from).value, want.value) << j;
        }
        if (H::detail::cpuBitOps == 2) {
          EXPECT_EQ(H::detail::lookupWalkBmi2(h, key(hashOf(j), id), *root, from).value, want.value) << j;
        }
#endif
      }
    }
  }
}

TEST(Lookup, StoredFailingValueIsLookedUpUnforced) {
  M m = H::insert(key(1, 1), failing(), M());
  // The lookup hands out the stored value as it is, so the error belongs to the later force() and
  // not to the lookup.
  auto v = H::lookup(key(1, 1), m);
  ASSERT_TRUE(v);
  EXPECT_THROW(v->force(), Control::Exception::ErrorCall);
}

// On a missing key the error's stack starts with the operator's own frame, followed by the
// caller's. With the last argument true the given stack is frozen: it is kept as it stands and the
// operator's frame is not added.
TEST(Lookup, BangRaisesWithTheCallersStack) {
  SrcLoc caller{"f", "main", "Main", "./Main", 3, 1, 3, 9};
  auto e = testsupport::errorOf([&] { H::opBang(M(), key(1, 1), {caller}); });
  EXPECT_EQ(std::string(e.what()), "Data.HashMap.Internal.(!): key not found");
  ASSERT_EQ(e.callStack().size(), 2u);
  EXPECT_EQ(e.callStack()[0], (SrcLoc{"error", "hamtry-0.1.0-3f9c2a7e", "Data.HashMap.Internal",
                                      "./Data/HashMap/Internal", 740, 16, 740, 21}));
  EXPECT_EQ(e.callStack()[1], caller);
  auto frozen = testsupport::errorOf([&] { H::opBang(M(), key(1, 1), {caller}, true); });
  EXPECT_EQ(frozen.callStack(), Control::Exception::CallStack{caller});
  EXPECT_EQ(H::opBang(H::singleton(key(1, 1), Int{4}), key(1, 1)).force(), 4);
}

TEST(Insert, SharingAndReplacement) {
  // Named so that the same lazy value can be inserted twice; sharing is decided by its identity
  // and not by the number inside.
  Lazy<Int> v(1);
  M m = H::insert(key(1, 1, 0), v, M());
  EXPECT_EQ(m.kind(), H::Kind::Leaf);
  m = H::insert(key(2, 2), Int{2}, m);
  // Key and value are already there, so the old map comes back, and with it the old key with tag
  // 0, although the new key has tag 5.
  EXPECT_TRUE(H::ptrEq(H::insert(key(1, 1, 5), v, m), m));
  // A new lazy value is a change even though it also holds 1. The map is rebuilt and takes the new
  // key too, so the first key listed now has tag 5.
  M replaced = H::insert(key(1, 1, 5), Lazy<Int>(Int{1}), m);
  EXPECT_FALSE(H::ptrEq(replaced, m));
  EXPECT_EQ(H::size(replaced), 2);
  EXPECT_EQ(H::toList(replaced).cell()->head.force().first.tag, 5);

  // In a bucket the array is always rebuilt.
  M b = bucket3();
  Lazy<Int> stored = *H::lookup(key(9, 1), b);
  EXPECT_FALSE(H::ptrEq(H::insert(key(9, 1), stored, b), b));
  EXPECT_EQ(describe(b), "C9[3]");

  // No value is forced.
  M f = H::insert(key(3, 3), failing(), m);
  EXPECT_EQ(H::lookup(key(2, 2), f)->force(), 2);
}

// A new key goes to the end of its bucket, and a known one is replaced where it stands. Hash 0x409
// agrees with 9 in slots 9 and 0 and parts from it at shift 10, so the whole bucket moves down two
// levels beside the new leaf.
TEST(Insert, CollisionOrderAndSplits) {
  M m = H::insert(key(9, 1), Int{1}, H::singleton(key(9, 0), Int{0}));
  EXPECT_EQ(m.asCollision().array[0].key.id, 0);
  EXPECT_EQ(m.asCollision().array[1].key.id, 1);
  m = H::insert(key(9, 2), Int{2}, m);
  EXPECT_EQ(m.asCollision().array[2].key.id, 2);
  m = H::insert(key(9, 1), Int{11}, m);
  EXPECT_EQ(m.asCollision().array[1].value.force(), 11);
  // A different hash reaching the bucket: one-child levels down to the split.
  EXPECT_EQ(describe(H::insert(key(0x409, 7), Int{0}, m)), "B200(B1(B3(C9[3],L409)))");
}

// The root changes kind when its last free slot is filled. Hash 32 maps to slot 0 again, which
// hash 0 occupies, so that key goes one level down and the root stays full.
TEST(Insert, ThirtySecondChildMakesAFullNode) {
  M m;
  for (Int h = 0; h < 31; ++h) m = H::insert(key(h, h), Int{0}, m);
  EXPECT_EQ(m.kind(), H::Kind::BitmapIndexed);
  m = H::insert(key(31, 31), Int{0}, m);
  EXPECT_EQ(m.kind(), H::Kind::Full);
  EXPECT_EQ(H::insert(key(32, 32), Int{0}, m).kind(), H::Kind::Full);
}

// These forms skip the search and rely on the caller. insertKeyExists needs a key that is present,
// with the position reported by lookupRecordCollision: -1 for a leaf, the index for a bucket.
// insertNewKey needs a key that is absent and appends it, here at index 3.
TEST(Insert, PreconditionForms) {
  M leaf = H::singleton(key(5, 1), Int{1});
  EXPECT_EQ(H::lookup(key(5, 1), H::insertKeyExists(-1, 5, key(5, 1), Lazy<Int>(Int{8}), leaf))->force(), 8);
  M b = bucket3();
  M b2 = H::insertKeyExists(1, 9, key(9, 1), Lazy<Int>(Int{8}), b);
  EXPECT_EQ(b2.asCollision().array[1].value.force(), 8);
  EXPECT_EQ(b2.asCollision().array[0].value.force(), 0);
  M n = H::insertNewKey(9, key(9, 7), Lazy<Int>(Int{7}), b);
  EXPECT_EQ(n.asCollision().array[3].key.id, 7);

  int calls = 0;
  auto arr = b.asCollision().array;
  // The array comes back itself in two cases: the function returns the lazy value it was given, or
  // the key is not in the array. In the second case the function is not called, so calls ends at
  // 1.
  auto same = H::updateWithHash(
      [&](const Lazy<Int>& y) {
        ++calls;
        return y;
      },
      key(9, 1), arr);
  EXPECT_TRUE(H::Array::unsafeSameArray(same, arr));
  EXPECT_TRUE(H::Array::unsafeSameArray(H::updateWithHash([&](const Lazy<Int>& y) {
                                          ++calls;
                                          return y;
                                        },
                                                          key(9, 5), arr),
                                        arr));
  EXPECT_EQ(calls, 1);
  std::vector<std::string> seen;
  // The function receives the key, the new value and the old one, in that order: id 2, then 5,
  // then the stored 20. A known key keeps the size at 3, and an absent one is appended, giving 4.
  auto up = H::updateOrSnocWithKey(
      [&](const Key& k, const Lazy<Int>& nw, const Lazy<Int>& old) {
        seen.push_back(std::to_string(k.id) + ":" + std::to_string(nw.force()) + ":" + std::to_string(old.force()));
        return nw;
      },
      key(9, 2), Lazy<Int>(Int{5}), arr);
  EXPECT_EQ(up.size(), 3);
  EXPECT_EQ(seen, std::vector<std::string>{"2:5:20"});
  EXPECT_EQ(H::updateOrSnocWithKey([](const Key&, const Lazy<Int>& x, const Lazy<Int>&) { return x; }, key(9, 8),
                                   Lazy<Int>(Int{5}), arr)
                .size(),
            4);
}

TEST(Delete, ContractionAndSharing) {
  EXPECT_TRUE(H::null(H::delete_(key(1, 1), M())));
  M m = H::insert(key(0x21, 2), Int{0}, H::singleton(key(1, 1), Int{0}));
  // Two ways to miss. Key (1, 9) reaches the leaf of hash 1 but has another id; 0x41 has slot 1 at
  // shift 0 and then slot 2 at shift 5, which is empty.
  EXPECT_TRUE(H::ptrEq(H::delete_(key(1, 9), m), m));
  EXPECT_TRUE(H::ptrEq(H::delete_(key(0x41, 9), m), m));
  // Once its neighbour is gone the last leaf does not stay under one-child branches: it rises
  // through both levels and becomes the root.
  EXPECT_EQ(describe(H::delete_(key(1, 1), m)), "L21");
  M two = H::insert(key(2, 2), Int{0}, H::singleton(key(1, 1), Int{0}));
  EXPECT_EQ(describe(H::delete_(key(2, 2), two)), "L1");

  M b = bucket3();
  // The entries left keep their order. When a bucket shrinks to one entry it turns into a leaf, so
  // a collision node holds at least two.
  M b2 = H::delete_(key(9, 1), b);
  EXPECT_EQ(b2.asCollision().array[0].key.id, 0);
  EXPECT_EQ(b2.asCollision().array[1].key.id, 2);
  EXPECT_EQ(describe(H::delete_(key(9, 0), b2)), "L9");
  EXPECT_EQ(H::lookup(key(9, 2), H::delete_(key(9, 0), b2))->force(), 20);

  std::vector<std::pair<Key, Int>> ps;
  for (Int h = 0; h < 32; ++h) ps.emplace_back(key(h, h), 0);
  M full = H::fromList(ps);
  // A full node has no room for a gap, so the first deletion turns it into a bitmap node with bit
  // 3 cleared: 0xFFFFFFF7. The next deletion leaves 30 children.
  M f1 = H::delete_(key(3, 3), full);
  EXPECT_EQ(f1.asBitmapIndexed().bitmap, 0xFFFFFFF7u);
  M f2 = H::delete_(key(4, 4), f1);
  EXPECT_EQ(f2.asBitmapIndexed().array.size(), 30);

  // The position follows the same convention as in insertKeyExists: -1 removes a leaf and leaves
  // the empty map, while 0 removes the first of two bucket entries and leaves the other as a leaf.
  EXPECT_TRUE(H::null(H::deleteKeyExists(-1, 5, key(5, 1), H::singleton(key(5, 1), Int{0}))));
  M pair = H::insert(key(9, 1), Int{1}, H::singleton(key(9, 0), Int{0}));
  M rest = H::deleteKeyExists(0, 9, key(9, 0), pair);
  EXPECT_EQ(rest.asLeaf().leaf.key.id, 1);
}

TEST(AlterAndUpdate, LookupOnlyWhenDemanded) {
  M m = H::singleton(key(1, 1), Int{1});
  Key::comparisons = 0;
  // The function takes its argument lazily and never forces it, so no lookup runs before the
  // deletion.
  M gone = H::alter([](Lazy<std::optional<Lazy<Int>>>) -> std::optional<Lazy<Int>> { return std::nullopt; },
                    key(1, 1), m);
  EXPECT_TRUE(H::null(gone));
  EXPECT_EQ(Key::comparisons, 1);  // the deletion's only
  EXPECT_TRUE(H::ptrEq(H::alter([](const std::optional<Lazy<Int>>& v) { return v; }, key(1, 1), m), m));
  EXPECT_EQ(H::size(H::alter([](const std::optional<Lazy<Int>>&) { return std::optional<Int>(3); }, key(2, 2), m)),
            2);

  int calls = 0;
  // For an absent key the function is not called and the map itself is returned. For a present key
  // an empty result deletes the entry.
  EXPECT_TRUE(H::ptrEq(H::update(
                           [&](const Lazy<Int>&) {
                             ++calls;
                             return std::optional<Int>();
                           },
                           key(2, 2), m),
                       m));
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(H::null(H::update([](const Lazy<Int>&) { return std::optional<Int>(); }, key(1, 1), m)));
}

TEST(InsertWithAndAdjust, ArgumentOrderAndIdentity) {
  M m = H::singleton(key(1, 1), Int{3});
  // The function gets the new value first: 10 - 3 = 7, where the other order would give -7. The
  // stored key is replaced as well, as its tag shows.
  M w = H::insertWith([](Int nw, Int old) { return nw - old; }, key(1, 1, 7), Int{10}, m);
  EXPECT_EQ(H::lookup(key(1, 1), w)->force(), 7);
  EXPECT_EQ(H::toList(w).cell()->head.force().first.tag, 7);
  int calls = 0;
  M first = H::insertWith(
      [&](Int a, Int) {
        ++calls;
        return a;
      },
      key(2, 2), Int{5}, M());
  EXPECT_EQ(H::size(first), 1);
  EXPECT_EQ(calls, 0);
  // The combination is stored unevaluated, so insertWith returns normally and the exception
  // appears only when the value is forced.
  M bad = H::insertWith([](Int, Int) -> Int { throw Control::Exception::ErrorCall("f"); }, key(1, 1), Int{1}, m);
  EXPECT_THROW(H::lookup(key(1, 1), bad)->force(), Control::Exception::ErrorCall);

  // A function that returns the lazy value it was given changes nothing, so the same map comes
  // back. adjust does the same for an absent key, whatever its function would do.
  EXPECT_TRUE(H::ptrEq(H::insertModifying(Lazy<Int>(Int{0}), [](const Lazy<Int>& y) { return y; }, key(1, 1), m), m));
  EXPECT_TRUE(H::ptrEq(H::adjustHash([](const Lazy<Int>& y) { return y; }, key(1, 1), m), m));
  EXPECT_TRUE(H::ptrEq(H::adjust([](Int y) { return y + 1; }, key(5, 5), m), m));
  EXPECT_TRUE(H::null(H::adjust([](Int y) { return y + 1; }, key(5, 5), M())));
  EXPECT_EQ(H::lookup(key(1, 1), H::adjust([](Int y) { return y + 1; }, key(1, 1), m))->force(), 4);

  M b = bucket3();
  M bw = H::insertWith([](Int nw, Int old) { return nw + old; }, key(9, 1), Int{1}, b);
  EXPECT_EQ(bw.asCollision().array[1].value.force(), 11);
  EXPECT_TRUE(H::ptrEq(H::adjustHash([](const Lazy<Int>& y) { return y; }, key(9, 1), b), b));
  EXPECT_EQ(H::insertWith([](Int a, Int) { return a; }, key(9, 5), Int{1}, b).asCollision().array[3].key.id, 5);
}

TEST(AlterF, LazyAndEagerPaths) {
  using Id = Data::Functor::Identity::Identity<>;
  using Opt = std::optional<Lazy<Int>>;
  M m = H::singleton(key(1, 1), Int{1});
  // An absent key for which the function gives nothing must leave the map itself, whether it is
  // empty or not, in the lazy and in the eager form.
  for (M start : {M(), m}) {
    auto none = [](Lazy<Opt>) { return Data::Functor::Identity::Identity<Opt>{std::nullopt}; };
    EXPECT_TRUE(H::ptrEq(H::alterF<Id>(none, key(7, 7), start).runIdentity, start));
    EXPECT_TRUE(H::ptrEq(H::alterFEager<Id>(none, key(7, 7), start).runIdentity, start));
  }
  // The lazy value is taken out of the map, so returning it counts as no change. The function
  // fresh below also gives 1, but in a new lazy value, and so yields a new map.
  Lazy<Int> stored = *H::lookup(key(1, 1), m);
  auto same = [&](const Opt&) { return Data::Functor::Identity::Identity<Opt>{stored}; };
  EXPECT_TRUE(H::ptrEq(H::alterFEager<Id>(same, key(1, 1), m).runIdentity, m));
  EXPECT_TRUE(H::ptrEq(H::alterF<Id>(same, key(1, 1), m).runIdentity, m));
  auto fresh = [](const Opt&) { return Data::Functor::Identity::Identity<Opt>{Lazy<Int>(Int{1})}; };
  EXPECT_FALSE(H::ptrEq(H::alterFEager<Id>(fresh, key(1, 1), m).runIdentity, m));
  auto del = [](const Opt&) { return Data::Functor::Identity::Identity<Opt>{std::nullopt}; };
  EXPECT_TRUE(H::null(H::alterFEager<Id>(del, key(1, 1), m).runIdentity));
  EXPECT_TRUE(H::null(H::alterF<Id>(del, key(1, 1), m).runIdentity));

  // No lookup when f ignores its argument and gives a value.
  Key::comparisons = 0;
  auto ignore = [](Lazy<Opt>) { return Data::Functor::Identity::Identity<Opt>{Lazy<Int>(Int{5})}; };
  H::alterF<Id>(ignore, key(2, 2), m);
  EXPECT_EQ(Key::comparisons, 0);

  // A functor of two results: two maps, each from the original.
  using ListTag = Data::List::List<>;
  // The list holds two outcomes for the same key: delete it, or set it to 9. The second map still
  // has the key because the first outcome did not alter m.
  auto both = [](const Opt&) { return Data::List::List<Opt>{std::nullopt, Opt(Lazy<Int>(Int{9}))}; };
  auto maps = Data::List::toVector(H::alterFEager<ListTag>(both, key(1, 1), m));
  ASSERT_EQ(maps.size(), 2u);
  EXPECT_TRUE(H::null(maps[0]));
  EXPECT_EQ(H::lookup(key(1, 1), maps[1])->force(), 9);

  // Inside a bucket only that entry changes.
  M b = bucket3();
  auto bump = [](const Opt&) { return Data::Functor::Identity::Identity<Opt>{Lazy<Int>(Int{5})}; };
  M b2 = H::alterFEager<Id>(bump, key(9, 1), b).runIdentity;
  EXPECT_EQ(b2.asCollision().array[1].value.force(), 5);
  EXPECT_EQ(b2.asCollision().array[2].value.force(), 20);

  // The sentinel throws when forced. It stands in for both precomputed arguments, so the call
  // passes only if neither is forced on this path.
  const auto& bottom = H::test_bottom<Data::Functor::Identity::Identity<Opt>>();
  auto keep = [](const Opt&) { return Data::Functor::Identity::Identity<Opt>{std::nullopt}; };
  EXPECT_TRUE(H::ptrEq(H::alterFWeird<Id>(bottom, bottom, keep, key(7, 7), m).runIdentity, m));
}

TEST(AlterF, Sentinels) {
  // The second round shows that forcing the sentinel again raises the same error with the same
  // stack, so a first failure leaves nothing usable behind.
  for (int i = 0; i < 2; ++i) {
    auto e = testsupport::errorOf([] { H::test_bottom<Int>().force(); });
    EXPECT_EQ(std::string(e.what()), "Data.HashMap.alterF internal error: hit test_bottom");
    EXPECT_EQ(e.callStack(), (Control::Exception::CallStack{{"error", "hamtry-0.1.0-3f9c2a7e", "Data.HashMap.Internal",
                                                              "./Data/HashMap/Internal", 1283, 15, 1283, 20}}));
  }
  auto e = testsupport::errorOf([] { H::bogusHash(); });
  EXPECT_EQ(std::string(e.what()), "Data.HashMap.alterF internal error: hit bogus#");
  EXPECT_EQ(e.callStack(), (Control::Exception::CallStack{{"error", "hamtry-0.1.0-3f9c2a7e", "Data.HashMap.Internal",
                                                            "./Data/HashMap/Internal", 1288, 12, 1288, 17}}));
}

}  // namespace
}  // namespace tarnik
