/*
 * Runs one set of alignment laws over three keyed containers: the ordered map, the integer map and
 * the hash map. A shared table of cases gives the left and right entries and the expected
 * alignment. Each container is built from them, combined, and turned back into a vector sorted by
 * key, so that the results compare independently of how the container orders its entries. Further
 * cases check that combining functions wait until a value is read, and which of two equal keys is
 * stored.
 */
#include <Data/Twinfold.hpp>
#include <Data/Twinfold/Indexed.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace tarnik;
using namespace tarnik::Data::Twinfold;
using Data::List::Int;
using Data::These::That;
using Data::These::These;
using Data::These::This;
using Indexed::ialignWith;
using Indexed::izipWith;

// Named, so that its aliases (T over strings, M, H) stay apart from the other files'.
namespace keyed_align_tests {

namespace {
using T = These<Int, std::string>;
using M = Data::Map::Map<Int, Int>;
using MS = Data::Map::Map<Int, std::string>;
using IM = Data::IntMap::IntMap<Int>;
using IS = Data::IntMap::IntMap<std::string>;
namespace HM = Data::HashMap::Internal;
using H = HM::HashMap<Int, Int>;
using HS = HM::HashMap<Int, std::string>;

// This overload takes whatever the two more specialized ones below don't match, here the ordered
// map. All three must be declared before keyedLaws, which calls them by one name.
template <class Mp>
auto entries(const Mp& m) {
  return Data::List::toVector(Data::Map::toAscList(m));
}
template <class V>
auto entries(const Data::IntMap::IntMap<V>& m) {
  return Data::List::toVector(Data::IntMap::toAscList(m));
}
template <class V>
auto entries(const HM::HashMap<Int, V>& m) {
  auto v = Data::List::toVector(HM::toList(m));
  // A hash map lists its entries by hash and not by key, so they are sorted before they are
  // compared. Keys are unique in a map, so comparing the first components settles the order.
  std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return v;
}
using E = std::vector<std::pair<Int, T>>;

struct Case {
  std::vector<std::pair<Int, Int>> left;
  std::vector<std::pair<Int, std::string>> right;
  E want;
};
// The cases cover both maps empty, either one empty, and a mix in which key 2 is shared and the
// others are on one side. The expected entries must stay in ascending key order, as entries
// returns them.
const std::vector<Case> cases = {
    {{}, {}, {}},
    {{{1, 10}, {2, 20}}, {}, {{1, This<Int>{10}}, {2, This<Int>{20}}}},
    {{}, {{3, "c"}}, {{3, That<std::string>{"c"}}}},
    {{{1, 10}, {2, 20}, {4, 40}},
     {{2, "b"}, {3, "c"}, {5, "e"}},
     {{1, This<Int>{10}}, {2, T(20, "b")}, {3, That<std::string>{"c"}}, {4, This<Int>{40}}, {5, That<std::string>{"e"}}}},
};

// The same laws for the three keyed containers, built from the case's lists.
template <class MI, class MStr, class Build>
void keyedLaws(Build build) {
  // The two map types are template arguments because build, a generic lambda, gives a different
  // container for each value type.
  for (const Case& c : cases) {
    MI l = build(c.left);
    MStr r = build(c.right);
    auto a = align(l, r);
    EXPECT_EQ(entries(a), c.want);
    auto [ul, ur] = unalign(a);
    EXPECT_EQ(entries(ul), entries(l));
    EXPECT_EQ(entries(ur), entries(r));
    // zip keeps exactly the keys with both sides.
    std::vector<std::pair<Int, std::pair<Int, std::string>>> common;
    // The expected zip is derived from the expected alignment, so a new case needs no third list.
    // In the mixed case it is key 2 alone, with (20, "b").
    for (const auto& [k, t] : c.want)
      if (t.isThese()) common.push_back({k, {t.here(), t.there()}});
    EXPECT_EQ(entries(zip(l, r)), common);
    // An empty map can't tell its container from any argument, so the tag is taken from the right
    // map's type. Only the number of entries is compared.
    EXPECT_EQ(entries(align(l, nil<Data::Functor::TagOf<MStr>, std::string>())).size(), c.left.size());
    // The function puts the key and the kind of value into one number, with index 0 for This, 1
    // for That and 2 for both. In the mixed case key 1 gives 10, key 2 gives 22 and key 3 gives
    // 31.
    auto keyed = ialignWith([](Int k, const T& t) { return k * 10 + static_cast<Int>(t.index()); }, l, r);
    std::vector<std::pair<Int, Int>> wantKeyed;
    for (const auto& [k, t] : c.want) wantKeyed.push_back({k, k * 10 + static_cast<Int>(t.index())});
    EXPECT_EQ(entries(keyed), wantKeyed);
    auto zk = izipWith([](Int k, Int x, const std::string& s) { return std::to_string(k + x) + s; }, l, r);
    EXPECT_EQ(entries(zk).size(), common.size());
    auto [za, zb] = unzip(zip(l, r));
    EXPECT_EQ(entries(za).size(), common.size());
    EXPECT_EQ(entries(zb).size(), common.size());
  }
}

template <class V>
auto toMap(const std::vector<std::pair<Int, V>>& xs) {
  Data::Map::Map<Int, V> m;
  for (const auto& [k, v] : xs) m = Data::Map::insert(k, v, m);
  return m;
}
template <class V>
auto toIntMap(const std::vector<std::pair<Int, V>>& xs) {
  Data::IntMap::IntMap<V> m;
  for (const auto& [k, v] : xs) m = Data::IntMap::insert(k, v, m);
  return m;
}
template <class V>
auto toHashMap(const std::vector<std::pair<Int, V>>& xs) {
  return HM::fromList(xs);
}
}  // namespace

TEST(KeyedAlign, OrderedMapLaws) {
  keyedLaws<M, MS>([](const auto& xs) { return toMap(xs); });
}
TEST(KeyedAlign, IntegerMapLaws) {
  keyedLaws<IM, IS>([](const auto& xs) { return toIntMap(xs); });
}
TEST(KeyedAlign, HashMapLaws) {
  keyedLaws<H, HS>([](const auto& xs) { return toHashMap(xs); });
}

TEST(KeyedAlign, CombinerIsNotRunBeforeTheValueIsRead) {
  auto boom = [](const These<Int, Int>&) -> Int { throw std::runtime_error("boom"); };
  M l = toMap<Int>({{1, 1}, {2, 2}});
  M r = toMap<Int>({{2, 5}});
  auto a = alignWith(boom, l, r);
  // The size follows from the keys alone, 1 and 2, so the throwing function hasn't run yet.
  // Looking up key 1 runs it, even though that key is on one side only.
  EXPECT_EQ(a.size(), 2);
  EXPECT_THROW(Data::Map::lookup(1, a), std::runtime_error);
  auto ia = alignWith(boom, toIntMap<Int>({{1, 1}}), toIntMap<Int>({{2, 2}}));
  EXPECT_EQ(ia.size(), 2);
  auto ha = alignWith(boom, toHashMap<Int>({{1, 1}}), toHashMap<Int>({{1, 2}}));
  EXPECT_EQ(HM::size(ha), 1);
  // Only key 2 is in both maps.
  auto z = zipWith([](Int, Int) -> Int { throw std::runtime_error("z"); }, l, r);
  EXPECT_EQ(z.size(), 1);
}

TEST(KeyedAlign, EqualKeysKeepTheLeftMapsKey) {
  // Keys compare by their first component only.
  struct Key {
    Int k;
    std::string tag;
    // Both comparisons leave the tag out, so Key{1, "left"} and Key{1, "right"} are the same key
    // to the map, and the tag shows which of them was stored.
    auto operator<=>(const Key& o) const { return k <=> o.k; }
    bool operator==(const Key& o) const { return k == o.k; }
  };
  Data::Map::Map<Key, Int> l, r;
  l = Data::Map::insert(Key{1, "left"}, 1, l);
  r = Data::Map::insert(Key{1, "right"}, 2, r);
  r = Data::Map::insert(Key{2, "right"}, 3, r);
  auto a = align(l, r);
  std::vector<std::string> tags;
  for (const auto& n : a) tags.push_back(n.key.tag);
  // Key 1 is in both maps and keeps the left tag. Key 2 exists only on the right, so its tag comes
  // from there.
  EXPECT_EQ(tags, (std::vector<std::string>{"left", "right"}));
}

}  // namespace keyed_align_tests
