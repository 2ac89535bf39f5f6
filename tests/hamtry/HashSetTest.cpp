// The hash set: which trie operation each set operation is and which of two
// equal elements survives.
#include "Keys.hpp"
#include "support/Errors.hpp"

#include <Data/HashSet.hpp>
#include <Data/Char.hpp>
#include <Text/Read.hpp>

#include <gtest/gtest.h>

#include <functional>

namespace tarnik {
namespace hash_set_tests {

namespace H = Data::HashMap::Internal;
namespace HS = Data::HashSet::Internal;
using Data::Int::Int;
using Data::Lazy::Lazy;
using testsupport::describe;
using testsupport::Key;
using testsupport::key;
using IS = HS::HashSet<Int>;
using KS = HS::HashSet<Key>;

IS is(std::initializer_list<Int> xs) { return HS::fromList(std::vector<Int>(xs)); }
std::vector<Int> elems(const IS& s) { return Data::List::toVector(HS::toList(s)); }
// Key equality ignores the tag, so the tags, listed in trie order, show which of two equal keys
// was kept.
std::vector<Int> tags(const KS& s) {
  std::vector<Int> out;
  for (const Key& k : Data::List::toVector(HS::toList(s))) out.push_back(k.tag);
  return out;
}

TEST(HashSet, BuildingAndTrieOrder) {
  IS e = HS::fromList(std::vector<Int>{});
  EXPECT_TRUE(HS::null(e));
  EXPECT_EQ(HS::size(e), 0);
  EXPECT_TRUE(elems(e).empty());
  EXPECT_EQ(HS::size(is({1, 2, 1, 3})), 3);
  for (auto xs : {std::vector<Int>{33, 1, 2}, std::vector<Int>{2, 33, 1}, std::vector<Int>{1, 2, 33}})
    EXPECT_EQ(elems(HS::fromList(xs)), (std::vector<Int>{1, 33, 2}));
  // The length is only a hint: with 0 announced, all three elements still go in.
  EXPECT_EQ(HS::size(HS::fromListN(0, std::vector<Int>{4, 5, 6})), 3);
  EXPECT_EQ(describe(HS::singleton(Int{7}).asMap), "L7");
  EXPECT_TRUE(HS::member(Int{33}, is({33, 1})));
  EXPECT_FALSE(HS::member(Int{65}, is({33, 1})));
}

TEST(HashSet, InsertAndDeleteKeepIdentity) {
  KS s = HS::fromList({key(1, 1, 0), key(2, 2, 0)});
  KS again = HS::insert(key(1, 1, 5), s);
  // An equal element in a leaf wins over the new one: the map comes back as the same node and tag
  // 5 is dropped.
  EXPECT_TRUE(H::ptrEq(again.asMap, s.asMap));
  EXPECT_EQ(tags(again), (std::vector<Int>{0, 0}));
  // In a bucket the new element takes the old one's place.
  KS b = HS::fromList({key(9, 1, 0), key(9, 2, 0)});
  EXPECT_EQ(tags(HS::insert(key(9, 1, 5), b)), (std::vector<Int>{5, 0}));
  // Of equal list elements the first stays; in a bucket the last.
  EXPECT_EQ(tags(HS::fromList({key(1, 1, 1), key(1, 1, 2)})), (std::vector<Int>{1}));
  // All three hash to 9. The third equals the first and overwrites it where it stands, so the tags
  // go from 1, 0 to 2, 0.
  EXPECT_EQ(tags(HS::fromList({key(9, 1, 1), key(9, 2, 0), key(9, 1, 2)})), (std::vector<Int>{2, 0}));
  // A map whose unit values are other cells: the leaf is replaced.
  auto foreign = H::insert(key(1, 1), Lazy<Data::Unit::Unit>(Data::Unit::Unit{}), H::HashMap<Key, Data::Unit::Unit>());
  // Insertion recognises an unchanged leaf by its value cell, not by the value alone; here the
  // unit lives in a different cell, so a new leaf results.
  EXPECT_FALSE(H::ptrEq(HS::insert(key(1, 1), HS::fromMap(foreign)).asMap, foreign));

  EXPECT_TRUE(H::ptrEq(HS::delete_(key(3, 3), s).asMap, s.asMap));
  EXPECT_TRUE(HS::null(HS::delete_(Int{4}, HS::singleton(Int{4}))));
}

TEST(HashSet, Combinations) {
  IS a = is({1, 2, 3}), b = is({3, 4});
  EXPECT_EQ(elems(HS::union_(a, IS())), elems(a));
  EXPECT_EQ(elems(HS::union_(IS(), a)), elems(a));
  EXPECT_EQ(elems(HS::union_(a, b)), (std::vector<Int>{1, 2, 3, 4}));
  EXPECT_TRUE(HS::null(HS::unions(std::vector<IS>{})));
  EXPECT_EQ(elems(HS::unions(std::vector<IS>{a, b, HS::singleton(Int{40})})), (std::vector<Int>{1, 2, 3, 4, 40}));
  EXPECT_EQ(tags(HS::union_(HS::singleton(key(1, 1, 1)), HS::singleton(key(1, 1, 2)))), (std::vector<Int>{1}));
  // Tag 2 comes from the right-hand set: a leaf joined into a bucket replaces its equal there,
  // unlike the leaf against leaf case just before.
  EXPECT_EQ(tags(HS::union_(HS::fromList({key(9, 1, 1), key(9, 2, 1)}), HS::singleton(key(9, 1, 2)))),
            (std::vector<Int>{2, 1}));

  EXPECT_EQ(elems(HS::difference(a, b)), (std::vector<Int>{1, 2}));
  EXPECT_EQ(elems(HS::intersection(a, b)), (std::vector<Int>{3}));
  // An empty side decides without looking at the other.
  KS poisoned = HS::fromList({key(1, 1)});
  // The counter is shared by all keys and building sets may already have raised it, so it is
  // cleared before the calls it measures.
  Key::comparisons = 0;
  EXPECT_TRUE(HS::null(HS::intersection(poisoned, KS())));
  EXPECT_TRUE(HS::null(HS::difference(KS(), poisoned)));
  EXPECT_EQ(Key::comparisons, 0);
  // The first set's leaf stays; a leaf of the second met by a branch of the
  // first gives the second's element.
  KS wide = HS::fromList({key(1, 1, 1), key(33, 2, 1)});
  // 1 and 33 meet in root slot 1, so wide holds a branch there. Both argument orders give tag 2,
  // that of the lone leaf, and not wide's tag 1.
  EXPECT_EQ(tags(HS::intersection(HS::singleton(key(1, 1, 2)), wide)), (std::vector<Int>{2}));
  EXPECT_EQ(tags(HS::intersection(wide, HS::singleton(key(1, 1, 2)))), (std::vector<Int>{2}));

  EXPECT_TRUE(HS::isSubsetOf(IS(), a));
  EXPECT_TRUE(HS::isSubsetOf(a, a));
  EXPECT_TRUE(HS::isSubsetOf(is({1, 3}), a));
  EXPECT_FALSE(HS::isSubsetOf(b, a));

  EXPECT_TRUE(HS::null(HS::filter([](Int) { return false; }, a)));
  EXPECT_EQ(elems(HS::filter([](Int) { return true; }, a)), elems(a));
  EXPECT_EQ(elems(HS::filter([](Int x) { return x != 2; }, a)), (std::vector<Int>{1, 3}));
  EXPECT_EQ(HS::size(HS::map([](Int) { return Int{7}; }, a)), 1);
  // The mapped values have new hashes and so new places: 32, 64 and 96 all fall in root slot 0 and
  // are ordered by the next five bits, 1, 2 and 3.
  EXPECT_EQ(elems(HS::map([](Int x) { return x * 32; }, a)), (std::vector<Int>{32, 64, 96}));

  auto m = H::fromList({std::pair{Int{33}, Int{0}}, std::pair{Int{1}, Int{0}}});
  EXPECT_EQ(elems(HS::keysSet(m)), elems(HS::fromMap(H::opLessDollar(Data::Unit::Unit{}, m))));
  EXPECT_EQ(elems(HS::keysSet(m)), (std::vector<Int>{1, 33}));
  // toMap hands out the map the set already wraps, with the same root node.
  EXPECT_TRUE(H::ptrEq(HS::toMap(a), a.asMap));
}

}  // namespace hash_set_tests
}  // namespace tarnik
