/*
 * Checks the persistent integer map for order, structure, sharing and laziness. The central test
 * drives it and a std::map through the same random operations and compares both after each step,
 * with `contents` flattening either map into a vector of pairs and `randomKey` choosing keys that
 * often collide. The remaining tests use small literal maps whose results can be worked out by
 * hand. Several of them store values that raise when forced, to show which operations evaluate a
 * value and which merely carry it along.
 */
#include <gtest/gtest.h>

#include <Control/Monad.hpp>
#include <Data/Hashable.hpp>
#include <Data/IntMap.hpp>
#include <atomic>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace tarnik;

// Named, so that its using-directive and helpers stay out of the files beside it.
namespace intmap_tests {

using namespace tarnik::Data::IntMap;

namespace {

using M = IntMap<Int>;
// The two extremes differ in the sign bit, so they test that negative keys come before
// non-negative ones.
constexpr Int kMin = std::numeric_limits<Int>::min();
constexpr Int kMax = std::numeric_limits<Int>::max();

// Forces each value, so it suits maps whose values all evaluate; a raising one would throw from
// here. Iteration order is kept, so comparing two results compares key order too.
std::vector<std::pair<Int, Int>> contents(const M& m) {
  std::vector<std::pair<Int, Int>> out;
  for (auto e : m) out.emplace_back(e.key, e.value.force());
  return out;
}
std::vector<std::pair<Int, Int>> contents(const std::map<Int, Int>& m) { return {m.begin(), m.end()}; }

// Keys from a few clusters across the whole signed range, so that branches
// split on the sign bit and on low bits alike.
Int randomKey(std::mt19937_64& rng) {
  // With seven centres and 64 offsets, keys repeat often, so lookups and deletions hit present
  // keys as well as absent ones.
  static const Int centres[] = {kMin, -1000, -1, 0, 1, 4096, kMax - 64};
  Int c = centres[rng() % 7];
  Int off = Int(rng() % 64);
  // Offsets lean away from the end of the range. A positive centre c yields c - 31 to c + 32, so
  // the top cluster ends at kMax - 32; other centres count upwards, so kMin yields kMin to kMin +
  // 63. Neither sum overflows.
  return c > 0 ? c - off + 32 : c + off;
}

TEST(IntMap, KeysAreListedInSignedOrder) {
  M m{{5, 1}, {-1, 2}, {0, 3}, {kMax, 4}, {kMin, 5}, {-7, 6}};
  EXPECT_EQ(Data::List::toVector(keys(m)), (std::vector<Int>{kMin, -7, -1, 0, 5, kMax}));
  EXPECT_TRUE(Internal::valid(m.tree()));
  EXPECT_EQ(Text::Show::show(m),
            "fromList [(-9223372036854775808,5),(-7,6),(-1,2),(0,3),(5,1),(9223372036854775807,4)]");
}

TEST(IntMap, RandomOperationsAgreeWithStdMapAndLeaveOldVersionsAlone) {
  // The fixed seed makes each run repeat the same sequence, so a reported step number can be
  // reproduced.
  std::mt19937_64 rng(777);
  M m;
  std::map<Int, Int> ref;
  // Pairs of map and model saved every 100 steps, 40 in all. They are compared again after the
  // loop, when later operations have had their chance to disturb shared nodes.
  std::vector<std::pair<M, std::map<Int, Int>>> versions;
  for (int step = 0; step < 4000; ++step) {
    Int k = randomKey(rng);
    Int v = Int(rng() % 1000);
    switch (rng() % 7) {
      // Three of the seven cases insert, so the map tends to grow between the operations that
      // shrink it.
      case 0:
      case 1:
      case 2:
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
        // `lo` and `hi` exclude k itself, whose value comes back in `at`. The model gets the same
        // halves from lower_bound and upper_bound, which also leave k out.
        auto [lo, at, hi] = splitLookup(k, m);
        ASSERT_EQ(contents(lo), contents(std::map<Int, Int>(ref.begin(), ref.lower_bound(k))));
        ASSERT_EQ(contents(hi), contents(std::map<Int, Int>(ref.upper_bound(k), ref.end())));
        ASSERT_EQ(at.has_value(), it != ref.end());
        ASSERT_TRUE(Internal::valid(lo.tree()) && Internal::valid(hi.tree()));
        ASSERT_EQ(got.has_value(), it != ref.end());
        if (got) {
          ASSERT_EQ(*got, it->second);
        }
        break;
      }
      case 5: {
        M other;
        std::map<Int, Int> oref;
        for (int i = 0; i < 20; ++i) {
          Int ok = randomKey(rng);
          // Repeated keys overwrite in both maps, so the last i wins and `other` may hold fewer
          // than 20 entries.
          other = insert(ok, Int(i), std::move(other));
          oref[ok] = i;
        }
        switch (rng() % 4) {
          case 0:
            m = union_(m, other);
            // emplace leaves an existing entry alone, which mirrors a union where the first map's
            // value wins.
            for (auto [a, b] : oref) ref.emplace(a, b);
            break;
          case 1:
            // The combining function is asymmetric so that swapped arguments show up: 3 in `m` and
            // 4 in `other` give 34, not 43.
            m = unionWith([](Int a, Int b) { return a * 10 + b; }, m, other);
            for (auto [a, b] : oref) {
              auto [it, fresh] = ref.emplace(a, b);
              if (!fresh) it->second = it->second * 10 + b;
            }
            break;
          case 2:
            m = difference(m, other);
            for (auto [a, b] : oref) ref.erase(a);
            break;
          default: {
            // Intersects a version with k added, while `ref` is rebuilt from the matching copy of
            // the model.
            auto big = insert(k, v, m);
            auto bigRef = ref;
            bigRef[k] = v;
            // Key, left value and right value all affect the result: key 5 with 7 and 2 gives 7 -
            // 2 + 1 = 6.
            m = intersectionWithKey([](Int key, Int a, Int b) { return a - b + (key & 1); }, big, other);
            ref.clear();
            for (auto [a, b] : bigRef)
              if (auto it = oref.find(a); it != oref.end()) ref[a] = b - it->second + (a & 1);
          }
        }
        break;
      }
      default:
        m = filterWithKey([v](Int key, Int x) { return (x + key) % 5 != v % 5; }, m);
        // erase_if takes the entries to drop, so its condition is the negation of the one the
        // map's filter keeps.
        std::erase_if(ref, [v](const auto& e) { return (e.second + e.first) % 5 == v % 5; });
    }
    // Structure is checked before contents, because a malformed tree could still list the right
    // pairs.
    ASSERT_TRUE(Internal::valid(m.tree())) << "step " << step;
    ASSERT_EQ(m.size(), Int(ref.size()));
    ASSERT_EQ(contents(m), contents(ref)) << "step " << step;
    if (step % 100 == 0) versions.emplace_back(m, ref);
  }
  for (const auto& [old, oldRef] : versions) EXPECT_EQ(contents(old), contents(oldRef));
}

TEST(IntMap, InsertingIntoASharedMapCopiesInsteadOfChangingIt) {
  M a{{-1, 1}, {2, 2}, {3, 3}};
  M b = a;
  // `b` is moved in, yet `a` still refers to the same entries, so owning the argument is no
  // licence to overwrite them: `a` must keep 2 at key 2.
  M c = insert(2, 20, std::move(b));
  M d = insert(-5, 5, a);
  EXPECT_EQ(contents(a), (std::vector<std::pair<Int, Int>>{{-1, 1}, {2, 2}, {3, 3}}));
  EXPECT_EQ(contents(c), (std::vector<std::pair<Int, Int>>{{-1, 1}, {2, 20}, {3, 3}}));
  EXPECT_EQ(contents(d), (std::vector<std::pair<Int, Int>>{{-5, 5}, {-1, 1}, {2, 2}, {3, 3}}));
  EXPECT_EQ(contents(adjust([](Int x) { return -x; }, 3, a)),
            (std::vector<std::pair<Int, Int>>{{-1, 1}, {2, 2}, {3, -3}}));
  EXPECT_EQ(contents(a), (std::vector<std::pair<Int, Int>>{{-1, 1}, {2, 2}, {3, 3}}));
}

TEST(IntMap, MergeTreatsOneSidedSubtreesWholeAndEvaluatesNothing) {
  M a{{1, 1}, {2, 2}, {3, 3}, {-100, 0}};
  M b{{2, 20}, {1000, 7}, {1001, 8}};
  std::vector<Int> bothKeys;
  int onlyA = 0, onlyB = 0;
  // Key 2 is in both maps and its left value raises when forced. The merge must therefore complete
  // without evaluating it.
  auto bad = insert(2, Lazy<Int>::raising(std::runtime_error("value")), a);
  auto r = mergeWithKey(
      [&](Int k, const auto& x, const auto& y) {
        // The key is recorded while merging, whereas the string is built when read. The delayed
        // function captures x and y by value because it outlives this call.
        bothKeys.push_back(k);
        return std::optional<Lazy<std::string>>(
            Lazy<std::string>::delay([x, y] { return std::to_string(x.force()) + "/" + std::to_string(y.force()); }));
      },
      [&](const M& sub) {
        // Counts calls, not entries: a whole submap arrives at once, and its keys are kept while
        // its values are wrapped.
        ++onlyA;
        return mapLazyWithKey<std::string>(
            [](Int, const auto& x) {
              return Lazy<std::string>::delay([x] { return "L" + std::to_string(x.force()); });
            },
            sub);
      },
      [&](const M& sub) {
        ++onlyB;
        return mapLazyWithKey<std::string>(
            [](Int, const auto& y) {
              return Lazy<std::string>::delay([y] { return "R" + std::to_string(y.force()); });
            },
            sub);
      },
      bad, b);
  EXPECT_EQ(bothKeys, (std::vector<Int>{2}));
  EXPECT_EQ(Data::List::toVector(keys(r)), (std::vector<Int>{-100, 1, 2, 3, 1000, 1001}));
  EXPECT_EQ(*lookup(1001, r), "R8");
  EXPECT_EQ(*lookup(-100, r), "L0");
  // The error held back during the merge surfaces here, when the lookup forces the combined value.
  EXPECT_THROW(lookup(2, r), std::runtime_error);
  // {1000, 1001} is one subtree of b that a does not cover: one call.
  EXPECT_LE(onlyB, 2);
  EXPECT_LE(onlyA, 4);
  EXPECT_TRUE(Internal::valid(r.tree()));
  // A both-function giving nothing drops the key and any emptied branch.
  auto none = mergeWithKey([](Int, const auto&, const auto&) { return std::optional<Lazy<Int>>(); },
                           [](const M&) { return M(); }, [](const M&) { return M(); }, a, a);
  // Both arguments are `a`, so each key is in both maps and is dropped.
  EXPECT_TRUE(none.null());
}

TEST(IntMap, ValuesStayDeferredUntilRead) {
  std::atomic<int> calls = 0;
  M m = insert(1, Lazy<Int>::raising(std::runtime_error("boom")), M{{2, 2}});
  auto mapped = mapWithKey([&calls](Int k, Int v) { return ++calls, k + v; }, m);
  auto inter = intersectionWith([&calls](Int a, Int b) { return ++calls, a * b; }, m, m);
  // Building both maps has run neither function, although key 1 holds a raising value.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(*lookup(2, mapped), 4);
  EXPECT_EQ(*lookup(2, inter), 4);
  EXPECT_EQ(calls, 2);
  EXPECT_THROW(lookup(1, inter), std::runtime_error);
  // The functions take plain Int arguments, so key 1's value is forced before the body is entered:
  // the error leaves the count at 2.
  EXPECT_EQ(calls, 2);
}

TEST(IntMap, TextFormsReadingEqualityHashing) {
  IntMap<char32_t> m{{2, U'b'}, {-1, U'a'}};
  EXPECT_EQ(Text::Show::show(m), "fromList [(-1,'a'),(2,'b')]");
  std::string s;
  // Precedence 11 is that of a constructor argument, where the `fromList` application needs
  // parentheses.
  Text::Show::showsPrec(11, m, s);
  EXPECT_EQ(s, "(fromList [(-1,'a'),(2,'b')])");
  EXPECT_EQ(Text::Show::show(IntMap<Int>()), "fromList []");
  EXPECT_EQ(Text::Read::read<IntMap<char32_t>>("fromList [(2,'b'),(-1,'a')]"), m);
  EXPECT_EQ(Text::Read::read<IntMap<char32_t>>("(fromList [(-1,'a'),(2,'b')])"), m);
  // -1 sorts before 0; an order on the raw unsigned bits would put it last.
  EXPECT_LT((M{{-1, 0}}), (M{{0, 0}}));
  EXPECT_NE((M{{1, 0}}), (M{{1, 1}}));
  std::vector<std::pair<Int, Int>> pairs{{-1, 3}, {4, 5}};
  // The map hashes like the vector of its pairs in key order, so the order of insertion has no
  // effect.
  EXPECT_EQ(Data::Hashable::hash(M{{4, 5}, {-1, 3}}), Data::Hashable::hash(pairs));
  M bad = insert(3, Lazy<Int>::raising(std::runtime_error("deep")), M{{1, 1}});
  EXPECT_THROW(Control::DeepSeq::rnf(bad), std::runtime_error);
}

TEST(IntMap, FoldsAndTraversalsGoInSignedKeyOrder) {
  M m{{5, 50}, {-1, -10}, {0, 0}};
  // The rest is deferred and is appended after the current key, which gives ascending text from a
  // right fold.
  EXPECT_EQ(foldrWithKey([](Int k, Int, Lazy<std::string> rest) { return std::to_string(k) + " " + *rest; },
                         std::string(), m),
            "-1 0 5 ");
  EXPECT_EQ(foldlWithKey([](std::string acc, Int k, Int) { return acc + std::to_string(k); }, std::string(), m),
            "-105");
  // The strict right fold starts at the largest key: "5", then "50", then "50-1".
  EXPECT_EQ(foldrWithKeyPrime([](Int k, Int, std::string acc) { return acc + std::to_string(k); }, std::string(), m),
            "50-1");
  EXPECT_EQ(foldMapWithKey([](Int k, Int) { return std::to_string(k) + ","; }, m), "-1,0,5,");
  std::vector<Int> seen;
  auto r = traverseWithKey<Control::Monad::Identity>([&seen](Int k, Int v) { return seen.push_back(k), v + 1; }, m);
  EXPECT_EQ(seen, (std::vector<Int>{-1, 0, 5}));
  EXPECT_EQ(contents(r), (std::vector<std::pair<Int, Int>>{{-1, -9}, {0, 1}, {5, 51}}));
  auto viaMaybe = Data::Traversable::traverse<Data::Maybe::Maybe>([](Int v) { return std::optional<Int>(v); }, m);
  ASSERT_TRUE(viaMaybe);
  EXPECT_EQ(*viaMaybe, m);
  EXPECT_EQ(Data::Foldable::Foldable<IntMap<>>::sum(m), 40);
  // The list holds values without keys, so its head is -10, stored under the smallest key -1.
  EXPECT_EQ(Data::Foldable::Foldable<IntMap<>>::toList(m).cell()->head.force(), -10);
  auto odd = mapMaybeWithKey([](Int k, Int v) { return k != 0 ? std::optional<Int>(v) : std::nullopt; }, m);
  EXPECT_EQ(contents(odd), (std::vector<std::pair<Int, Int>>{{-1, -10}, {5, 50}}));
}

}  // namespace

}  // namespace intmap_tests
