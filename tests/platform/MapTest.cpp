/*
 * Checks a persistent ordered map by comparing it with std::map and with results worked out by
 * hand. The longest test applies random operations to both maps in step, compares them after every
 * step and finally rereads saved versions. The others cover sharing between copies, which of
 * several equal keys survives, deferred values, text forms, comparison and hashing, folds and
 * traversals. Much of it rests on two properties: an operation leaves earlier maps unchanged, and
 * a value is computed when it is read, so tests count calls or store raising values to see when
 * that happens.
 */
#include <gtest/gtest.h>

#include <Control/Monad.hpp>
#include <Data/Hashable.hpp>
#include <Data/Map.hpp>
#include <atomic>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace tarnik;

// Named, so that its using-directive and helpers stay out of the files beside it.
namespace map_tests {

using namespace tarnik::Data::Map;

namespace {

using IM = Map<Int, Int>;

// Forces every value, so a raising one propagates from here. Both overloads give ascending pairs,
// which lets the two kinds of map be compared directly.
std::vector<std::pair<Int, Int>> contents(const IM& m) {
  std::vector<std::pair<Int, Int>> out;
  for (const auto& n : m) out.emplace_back(n.key, n.value.force());
  return out;
}
std::vector<std::pair<Int, Int>> contents(const std::map<Int, Int>& m) { return {m.begin(), m.end()}; }

// A key that orders by its first field only, so equal keys can be told apart.
struct Tagged {
  Int k;
  char tag;
  // Both comparisons leave the tag out, so a test has to read the tag itself to learn which of two
  // equal keys was kept.
  bool operator==(const Tagged& o) const { return k == o.k; }
  auto operator<=>(const Tagged& o) const { return k <=> o.k; }
};

TEST(Map, RandomOperationsAgreeWithStdMapAndLeaveOldVersionsAlone) {
  // A fixed seed repeats the same steps on every run, so a reported step number can be reached
  // again.
  std::mt19937_64 rng(12345);
  IM m;
  std::map<Int, Int> ref;
  std::vector<std::pair<IM, std::map<Int, Int>>> versions;
  for (int step = 0; step < 4000; ++step) {
    // Just 500 keys, -250 to 249, so that inserts often replace and deletes and lookups often hit.
    Int k = Int(rng() % 500) - 250;
    Int v = Int(rng() % 1000);
    switch (rng() % 8) {
      case 0:
      case 1:
      case 2:
        // Passes m without moving it, so the nodes are still shared during the insert and must not
        // be changed in place.
        m = insert(k, v, m);
        ref[k] = v;
        break;
      case 3:
        m = delete_(k, m);
        ref.erase(k);
        break;
      case 4: {
        auto got = lookup(k, m);
        auto it = ref.find(k);
        ASSERT_EQ(got.has_value(), it != ref.end());
        if (got) {
          ASSERT_EQ(*got, it->second);
        }
        ASSERT_EQ(member(k, m), it != ref.end());
        break;
      }
      case 5: {
        // Combine with a small random map.
        IM other;
        std::map<Int, Int> oref;
        for (int i = 0; i < 20; ++i) {
          Int ok = Int(rng() % 500) - 250;
          other = insert(ok, Int(i), std::move(other));
          // A key drawn twice takes the later i here, as it does in the insert above.
          oref[ok] = i;
        }
        switch (rng() % 4) {
          case 0:
            m = union_(m, other);
            // emplace leaves an existing entry alone, which matches a union that prefers its left
            // map.
            for (auto [a, b] : oref) ref.emplace(a, b);
            break;
          case 1:
            // Not symmetric, so swapped arguments would show: 3 on the left and 4 on the right
            // give 34, not 43.
            m = unionWith([](Int a, Int b) { return a * 10 + b; }, m, other);
            for (auto [a, b] : oref) {
              auto [it, fresh] = ref.emplace(a, b);
              if (!fresh) it->second = it->second * 10 + b;
            }
            break;
          case 2: {
            m = difference(m, other);
            for (auto [a, b] : oref) ref.erase(a);
            break;
          }
          default: {
            auto big = insert(k, v, m);
            auto bigRef = ref;
            bigRef[k] = v;
            // The result keeps only keys that other also has, so the map shrinks to at most 20
            // entries and later steps start from a small one.
            m = intersectionWith([](Int a, Int b) { return a - b; }, big, other);
            ref.clear();
            for (auto [a, b] : bigRef)
              if (auto it = oref.find(a); it != oref.end()) ref[a] = b - it->second;
          }
        }
        break;
      }
      case 6: {
        auto [lo, found, hi] = splitLookup(k, m);
        // lower_bound and upper_bound leave k out of both halves, as the split must.
        std::map<Int, Int> lref(ref.begin(), ref.lower_bound(k)), href(ref.upper_bound(k), ref.end());
        ASSERT_EQ(contents(lo), contents(lref));
        ASSERT_EQ(contents(hi), contents(href));
        ASSERT_EQ(found.has_value(), ref.count(k) == 1);
        if (found) {
          ASSERT_EQ(found->force(), ref[k]);
          // Joins the halves around k again, so m ends with its earlier contents and ref needs no
          // change. When k was absent, the union of the halves does the same.
          m = link(k, *found, lo, hi);
        } else {
          m = union_(lo, hi);
        }
        break;
      }
      default:
        // Keeps what erase_if removes, hence the opposite tests. The remainder of a negative value
        // is negative or zero, so -3 stays when v is 4, and both sides follow the same rule.
        m = filter([v](Int x) { return x % 7 != v % 7; }, m);
        std::erase_if(ref, [v](const auto& e) { return e.second % 7 == v % 7; });
    }
    ASSERT_TRUE(Internal::valid(m.tree())) << "step " << step;
    ASSERT_EQ(m.size(), Int(ref.size()));
    ASSERT_EQ(contents(m), contents(ref)) << "step " << step;
    // Keeps 40 pairs of map and reference. They are compared after the last step, when thousands
    // of later operations have had the chance to damage shared nodes.
    if (step % 100 == 0) versions.emplace_back(m, ref);
  }
  for (const auto& [old, oldRef] : versions) EXPECT_EQ(contents(old), contents(oldRef));
}

TEST(Map, InsertingIntoASharedMapCopiesInsteadOfChangingIt) {
  IM a = fromList(std::vector<std::pair<Int, Int>>{{1, 1}, {2, 2}, {3, 3}});
  IM b = a;
  IM c = insert(2, 20, std::move(b));  // b shares every node with a
  EXPECT_EQ(contents(a), (std::vector<std::pair<Int, Int>>{{1, 1}, {2, 2}, {3, 3}}));
  EXPECT_EQ(contents(c), (std::vector<std::pair<Int, Int>>{{1, 1}, {2, 20}, {3, 3}}));
  IM d = adjust([](Int x) { return x + 100; }, 3, a);
  IM e = delete_(1, a);
  EXPECT_EQ(contents(a), (std::vector<std::pair<Int, Int>>{{1, 1}, {2, 2}, {3, 3}}));
  EXPECT_EQ(contents(d), (std::vector<std::pair<Int, Int>>{{1, 1}, {2, 2}, {3, 103}}));
  EXPECT_EQ(contents(e), (std::vector<std::pair<Int, Int>>{{2, 2}, {3, 3}}));
  // Adjusting a key that is not there changes nothing and does not raise.
  EXPECT_EQ(contents(adjust([](Int x) { return x; }, 9, a)), contents(a));
}

TEST(Map, TheLastOfEqualKeysWinsAndUnionKeepsTheLeftKey) {
  // Key 1 comes twice. The later pair replaces the key as well as the value, so tag 'c' stays with
  // 30.
  auto m = fromList(std::vector<std::pair<Tagged, Int>>{{{1, 'a'}, 10}, {{2, 'b'}, 20}, {{1, 'c'}, 30}});
  ASSERT_EQ(m.size(), 2);
  EXPECT_EQ(m.begin()->key.tag, 'c');
  EXPECT_EQ(m.begin()->value.force(), 30);
  auto r = fromList(std::vector<std::pair<Tagged, Int>>{{{1, 'x'}, 1}, {{3, 'y'}, 3}});
  auto u = union_(m, r);
  EXPECT_EQ(u.begin()->key.tag, 'c');
  EXPECT_EQ(u.begin()->value.force(), 30);
  // The function gets the new value first: 10 - 1 = 9, then 100 - 9 = 91. The other order would
  // give a different number.
  auto w =
      fromListWith([](Int n, Int old) { return n - old; }, std::vector<std::pair<Int, Int>>{{1, 1}, {1, 10}, {1, 100}});
  EXPECT_EQ(*lookup(1, w), 100 - (10 - 1));
}

TEST(Map, ValuesStayDeferredUntilRead) {
  std::atomic<int> calls = 0;
  // Neither the size nor member reads a value, so the raise waits for lookup.
  Map<Int, Int> m = insert(1, Lazy<Int>::raising(std::runtime_error("boom")), IM{{2, 2}});
  EXPECT_EQ(m.size(), 2);
  EXPECT_TRUE(member(1, m));
  EXPECT_THROW(lookup(1, m), std::runtime_error);
  auto mapped = mapWithKey(
      [&calls](Int k, Int v) {
        ++calls;
        return k + v;
      },
      m);
  // Counts calls with the same counter as mapped. Building all three maps must leave it at zero.
  auto other = intersectionWith([&calls](Int a, Int b) { return ++calls, a + b; }, m, m);
  auto unioned = unionWith([&calls](Int a, Int b) { return ++calls, a + b; }, m, m);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(*lookup(2, mapped), 4);
  EXPECT_EQ(*lookup(2, mapped), 4);
  EXPECT_EQ(calls, 1);
  EXPECT_THROW(lookup(1, mapped), std::runtime_error);
  EXPECT_EQ(*lookup(2, other) + *lookup(2, unioned), 8);
  // One call for mapped and one each for the two combined maps. The failed lookup of key 1 added
  // none, because its stored value raised before the function could run.
  EXPECT_EQ(calls, 3);
}

TEST(Map, TextFormsAndReading) {
  Map<Int, char32_t> m{{2, U'b'}, {1, U'a'}};
  EXPECT_EQ(Text::Show::show(m), "fromList [(1,'a'),(2,'b')]");
  std::string s;
  // At precedence 11, that of a function's argument, the form needs parentheses; at 10 it does
  // not. The optional below shows its content the same way.
  Text::Show::showsPrec(11, m, s);
  EXPECT_EQ(s, "(fromList [(1,'a'),(2,'b')])");
  s.clear();
  Text::Show::showsPrec(10, m, s);
  EXPECT_EQ(s, "fromList [(1,'a'),(2,'b')]");
  EXPECT_EQ(Text::Show::show(Map<Int, Int>()), "fromList []");
  EXPECT_EQ(Text::Show::show(Map<Int, Int>{{-1, -2}}), "fromList [(-1,-2)]");
  EXPECT_EQ(Text::Show::show(std::optional<Map<Int, Int>>(Map<Int, Int>{{1, 2}})), "Just (fromList [(1,2)])");

  EXPECT_EQ((Text::Read::read<Map<Int, char32_t>>(" fromList [(2,'b'),(1,'a')]")), m);
  // Extra parentheses are accepted, entries may come in any order, and of two entries for key 2
  // the later wins.
  EXPECT_EQ((Text::Read::read<Map<Int, char32_t>>("((fromList [(1,'a'),(2,'x'),(2,'b')]))")), m);
  EXPECT_EQ((Text::Read::read<std::optional<IM>>("Just (fromList [])")), std::optional<IM>(IM()));
  // Without parentheses the map cannot be read as the argument of Just. The next text lacks its
  // closing bracket.
  EXPECT_FALSE((Text::Read::readMaybe<std::optional<Map<Int, Int>>>("Just fromList []")));
  EXPECT_FALSE((Text::Read::readMaybe<Map<Int, Int>>("fromList [(1,2)")));
}

TEST(Map, EqualityOrderingHashingAndDeepEvaluation) {
  IM a{{1, 10}, {2, 20}};
  IM b = insert(2, 20, IM{{1, 10}});
  EXPECT_EQ(a, b);
  EXPECT_NE(a, (IM{{1, 10}, {2, 21}}));
  EXPECT_LT(a, (IM{{1, 10}, {2, 21}}));
  EXPECT_LT((IM{{1, 10}}), a);
  // The first keys decide, 3 against 1, although a has more entries.
  EXPECT_GT((IM{{3, 0}}), a);
  // The hash of the ascending list of pairs.
  std::vector<std::pair<Int, Int>> pairs{{1, 10}, {2, 20}};
  EXPECT_EQ(Data::Hashable::hash(a), Data::Hashable::hash(pairs));
  EXPECT_EQ(Data::Hashable::hash(a), Data::Hashable::hash(b));

  Map<Int, Int> bad = insert(3, Lazy<Int>::raising(std::runtime_error("deep")), a);
  EXPECT_THROW(Control::DeepSeq::rnf(bad), std::runtime_error);
  // Inserting the raising value made a new map, so a itself still evaluates fully.
  Control::DeepSeq::rnf(a);
}

TEST(Map, FoldsVisitKeysInAscendingOrder) {
  IM m{{3, 30}, {1, 10}, {2, 20}};
  auto keysSeen =
      foldrWithKey([](Int k, Int, Lazy<std::string> rest) { return std::to_string(k) + *rest; }, std::string(), m);
  EXPECT_EQ(keysSeen, "123");
  EXPECT_EQ(foldlWithKey([](std::string acc, Int k, Int v) { return acc + std::to_string(k + v); }, std::string(), m),
            "112233");
  // The strict right fold starts at the greatest key, and appending to the accumulator makes that
  // order visible.
  EXPECT_EQ(foldrWithKeyPrime([](Int k, Int, std::string acc) { return acc + std::to_string(k); }, std::string(), m),
            "321");
  // foldr stops early when the function does not read the rest.
  EXPECT_EQ(foldr([](Int v, Lazy<Int>) { return v; }, Int(0), m), 10);
  EXPECT_EQ(foldMapWithKey([](Int k, Int v) { return std::to_string(k) + ":" + std::to_string(v) + " "; }, m),
            "1:10 2:20 3:30 ");
  EXPECT_EQ(foldMapWithKey([](Int, Int) { return std::string("x"); }, IM()), "");
  EXPECT_EQ(Data::List::toVector(keys(m)), (std::vector<Int>{1, 2, 3}));
  EXPECT_EQ(Data::List::toVector(elems(m)), (std::vector<Int>{10, 20, 30}));
  using Foldable = Data::Foldable::Foldable<Map<Int>>;
  EXPECT_EQ(Foldable::sum(m), 60);
  EXPECT_EQ(Foldable::length(m), 3);
  EXPECT_EQ(Foldable::maximum(m), 30);
}

TEST(Map, TraversalsRunEffectsInKeyOrderAndKeepTheShape) {
  IM m;
  // 101 is prime, so i * 3 % 101 gives every key from 1 to 100 once, out of order: 34 gives 1, for
  // example.
  for (Int i = 100; i > 0; --i) m = insert(i * 3 % 101, i, std::move(m));
  std::vector<Int> seen;
  auto r = traverseWithKey<Control::Monad::Identity>(
      [&seen](Int k, Int v) {
        seen.push_back(k);
        return k + v;
      },
      m);
  std::vector<Int> expected;
  for (const auto& n : m) expected.push_back(n.key);
  // Compared before any value of r is read, so the effects must have run during the traversal
  // itself.
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(Internal::valid(r.tree()));
  // Same shape: the roots hold the same key and size.
  EXPECT_EQ(r.tree()->key, m.tree()->key);
  EXPECT_EQ(r.tree()->left->size, m.tree()->left->size);
  for (const auto& n : m) EXPECT_EQ(*lookup(n.key, r), n.key + n.value.force());

  auto some = Data::Traversable::traverse<Data::Maybe::Maybe>([](Int v) { return std::optional<Int>(v * 2); }, m);
  ASSERT_TRUE(some);
  // The values are 1 to 100, which add up to 5050, and each was doubled.
  EXPECT_EQ(Data::Foldable::Foldable<Map<Int>>::sum(*some), 2 * 5050);
  // A single missing result, for the value 50, makes the whole traversal give nothing. An empty
  // map, by contrast, gives a present but empty result.
  auto none = Data::Traversable::traverse<Data::Maybe::Maybe>(
      [](Int v) { return v == 50 ? std::optional<Int>() : std::optional<Int>(v); }, m);
  EXPECT_FALSE(none);
  auto empty = traverseWithKey<Data::Maybe::Maybe>([](Int, Int v) { return std::optional<Int>(v); }, IM());
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->null());
  auto doubled = Data::Functor::fmap([](Int v) { return v * 2; }, IM{{1, 1}});
  EXPECT_EQ(*lookup(1, doubled), 2);
}

TEST(Map, MapMaybeAndFilterWithKey) {
  IM m{{1, 1}, {2, 2}, {3, 3}, {4, 4}};
  auto odd = mapMaybeWithKey([](Int k, Int v) { return k % 2 ? std::optional<Int>(v * 10) : std::nullopt; }, m);
  EXPECT_EQ(contents(odd), (std::vector<std::pair<Int, Int>>{{1, 10}, {3, 30}}));
  EXPECT_EQ(contents(filterWithKey([](Int k, Int v) { return k + v > 4; }, m)),
            (std::vector<std::pair<Int, Int>>{{3, 3}, {4, 4}}));
  // A filter that drops nothing must hand back the same tree, not an equal copy.
  EXPECT_TRUE(filter([](Int) { return true; }, m).tree() == m.tree());
}

}  // namespace

}  // namespace map_tests
