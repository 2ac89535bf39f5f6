// Random operation sequences on the lazy map, the strict map and the set
// against standard containers, with keys of which some share full hashes.
// Twins of the three take every single-key update handed over, with
// snapshots of them held along the way: they must stay equal to the copying
// forms' maps, and the snapshots to the copying forms' maps of their time.
#include "Keys.hpp"

#include <Data/HashMap/Strict.hpp>
#include <Data/HashSet.hpp>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <set>
#include <vector>

namespace tarnik {
namespace {

namespace H = Data::HashMap::Internal;
namespace S = Data::HashMap::Internal::Strict;
namespace HS = Data::HashSet::Internal;
using Data::Int::Int;
using Data::Lazy::Lazy;
using testsupport::Key;
using M = H::HashMap<Key, Int>;

// Ids run from 0 to 9999, so 3000 steps can meet both fresh keys and keys already stored.
constexpr Int keySpace = 10000;

// Every seventh id falls into one of 50 shared hashes.
Key keyOf(Int id) {
  // Ids 7 and 357 both become 1000001 here (357 / 7 % 50 = 1) and so share a full hash. 1000000
  // lies above the id range, so a shared input never equals an ordinary id.
  std::uint64_t z = static_cast<std::uint64_t>(id % 7 == 0 ? 1000000 + id / 7 % 50 : id) * 0x9E3779B97F4A7C15ull;
  // Multiplying by an odd number and this shift-xor can both be undone, so distinct inputs keep
  // distinct 64-bit values. The shift brings high bits down into the low ones, which pick the
  // slots nearest the root.
  z ^= z >> 29;
  return testsupport::key(static_cast<Int>(z), id);
}

// Equal sizes plus every model key found leave no room for an extra entry, so the maps need no
// walk for strays. Forcing each value also runs whatever the lazy map had deferred.
void agree(const M& lazy, const M& strict, const HS::HashSet<Key>& set, const std::map<Int, Int>& model,
           const std::set<Int>& ids) {
  ASSERT_EQ(H::size(lazy), static_cast<Int>(model.size()));
  ASSERT_EQ(H::size(strict), static_cast<Int>(model.size()));
  ASSERT_EQ(HS::size(set), static_cast<Int>(ids.size()));
  for (const auto& [id, v] : model) {
    auto a = H::lookup(keyOf(id), lazy);
    auto b = H::lookup(keyOf(id), strict);
    ASSERT_TRUE(a && b) << id;
    ASSERT_EQ(a->force(), v);
    ASSERT_EQ(b->force(), v);
  }
  for (Int id : ids) ASSERT_TRUE(HS::member(keyOf(id), set)) << id;
}

// The copying forms' maps and their handed-over twins.
struct Twins {
  M lazy, strict, lazyH, strictH;
  HS::HashSet<Key> set, setH;
};
// describe compares the node structure and show the printed entries, so a twin with the right
// entries in a differently shaped trie fails too.
void sameAsTwins(const Twins& t) {
  ASSERT_EQ(testsupport::describe(t.lazyH), testsupport::describe(t.lazy));
  ASSERT_EQ(testsupport::describe(t.strictH), testsupport::describe(t.strict));
  ASSERT_EQ(Text::Show::show(t.lazyH), Text::Show::show(t.lazy));
  ASSERT_EQ(Text::Show::show(t.strictH), Text::Show::show(t.strict));
  ASSERT_TRUE(t.setH == t.set);
}

TEST(Differential, RandomOperations) {
  // A fixed seed and an engine defined by the standard draw the same sequence on each run, so a
  // reported step can be reached again.
  std::mt19937_64 rng(20261217);
  auto pick = [&] { return static_cast<Int>(rng() % keySpace); };
  Twins t;
  // References into t: the updates below write t itself, so a copy of t has the state of its step.
  M &lazy = t.lazy, &strict = t.strict, &lazyH = t.lazyH, &strictH = t.strictH;
  HS::HashSet<Key> &set = t.set, &setH = t.setH;
  std::vector<Twins> held;
  std::map<Int, Int> model;
  std::set<Int> ids;
  for (int step = 0; step < 3000; ++step) {
    Int id = pick();
    Int v = static_cast<Int>(rng() % 1000);
    Key k = keyOf(id);
    switch (rng() % 8) {
      case 0:
      case 1:
      case 2:
        lazy = H::insert(k, v, lazy);
        strict = S::insert(k, v, strict);
        set = HS::insert(k, set);
        lazyH = H::insert(k, v, std::move(lazyH));
        strictH = S::insert(k, v, std::move(strictH));
        setH = HS::insert(k, std::move(setH));
        model[id] = v;
        ids.insert(id);
        break;
      case 3:
        lazy = H::delete_(k, lazy);
        strict = H::delete_(k, strict);
        set = HS::delete_(k, set);
        lazyH = H::delete_(k, std::move(lazyH));
        strictH = H::delete_(k, std::move(strictH));
        setH = HS::delete_(k, std::move(setH));
        model.erase(id);
        ids.erase(id);
        break;
      case 4:
        lazy = H::insertWith([](Int a, Int b) { return a + b; }, k, v, lazy);
        strict = S::insertWith([](Int a, Int b) { return a + b; }, k, v, strict);
        lazyH = H::insertWith([](Int a, Int b) { return a + b; }, k, v, std::move(lazyH));
        strictH = S::insertWith([](Int a, Int b) { return a + b; }, k, v, std::move(strictH));
        // operator[] starts an absent id at 0, so the sum is v, just as insertWith stores v for a
        // new key.
        model[id] += v;
        set = HS::insert(k, set);
        setH = HS::insert(k, std::move(setH));
        ids.insert(id);
        break;
      case 5:
        if (v % 3 == 0) {
          lazy = H::adjust([](Int a) { return a * 3; }, k, lazy);
          strict = S::adjust([](Int a) { return a * 3; }, k, strict);
          lazyH = H::adjust([](Int a) { return a * 3; }, k, std::move(lazyH));
          strictH = S::adjust([](Int a) { return a * 3; }, k, std::move(strictH));
          // adjust leaves an absent key absent; the count check keeps operator[] from creating one
          // in the model.
          if (model.count(id)) model[id] *= 3;
        } else if (v % 3 == 1) {
          // An odd value goes, an even one is halved.
          auto half = [](const Lazy<Int>& a) -> std::optional<Int> {
            // The test is against 0, not 1, because the subtraction in the union case can make
            // values negative, and -3 % 2 is -1.
            if (a.force() % 2 != 0) return std::nullopt;
            return a.force() / 2;
          };
          lazy = H::update(half, k, lazy);
          strict = S::update(half, k, strict);
          lazyH = H::update(half, k, std::move(lazyH));
          strictH = S::update(half, k, std::move(strictH));
          auto it = model.find(id);
          if (it != model.end() && it->second % 2 != 0) model.erase(it);
          else if (it != model.end()) it->second /= 2;
        } else {
          // Below 500 the key goes; else v is added to its value (an absent key gets v).
          auto byV = [v](const std::optional<Lazy<Int>>& cur) -> std::optional<Int> {
            // In this branch v % 3 is 2: a v of 497 drops the key, while 500 adds 500. Dropping an
            // absent key changes nothing.
            if (v < 500) return std::nullopt;
            return cur ? cur->force() + v : v;
          };
          lazy = H::alter(byV, k, lazy);
          strict = S::alter(byV, k, strict);
          lazyH = H::alter(byV, k, std::move(lazyH));
          strictH = S::alter(byV, k, std::move(strictH));
          if (v < 500) model.erase(id);
          else model[id] += v;
        }
        // The set keeps the maps' keys.
        if (model.count(id)) {
          set = HS::insert(k, set);
          setH = HS::insert(k, std::move(setH));
          ids.insert(id);
        } else {
          set = HS::delete_(k, set);
          setH = HS::delete_(k, std::move(setH));
          ids.erase(id);
        }
        break;
      case 6: {
        // A small map merged in, the left side winning.
        std::vector<std::pair<Key, Int>> ps;
        // The draws may repeat an id. All pairs carry the same v, so it makes no difference which
        // duplicate fromList keeps.
        for (int i = 0; i < 20; ++i) ps.emplace_back(keyOf(pick()), v);
        // A key in both maps gets left minus right: 10 against 3 gives 7. Subtraction would show
        // swapped arguments, which a sum would hide.
        lazy = H::unionWith([](Int a, Int b) { return a - b; }, lazy, H::fromList(ps));
        strict = S::unionWith([](Int a, Int b) { return a - b; }, strict, S::fromList(ps));
        lazyH = H::unionWith([](Int a, Int b) { return a - b; }, lazyH, H::fromList(ps));
        strictH = S::unionWith([](Int a, Int b) { return a - b; }, strictH, S::fromList(ps));
        HS::HashSet<Key> other;
        for (const auto& p : ps) other = HS::insert(p.first, other);
        set = HS::union_(set, other);
        setH = HS::union_(setH, other);
        // Duplicates have to collapse first, as they do in fromList: an id drawn twice with v = 3
        // takes 10 to 7, not to 4.
        std::map<Int, Int> small;
        for (const auto& p : ps) small[p.first.id] = p.second;
        for (const auto& [i, x] : small) {
          auto it = model.find(i);
          if (it == model.end())
            model[i] = x;
          else
            it->second -= x;
          ids.insert(i);
        }
        break;
      }
      default: {
        // Keys of one residue dropped from all of them.
        Int r = v % 13;
        // Ids of one shared hash differ by multiples of 350, and 350 % 13 is 12, so 7 and 357 have
        // residues 7 and 6: the filter tends to thin a bucket rather than remove it whole.
        auto keep = [r](const Key& key) { return key.id % 13 != r; };
        lazy = H::filterWithKey([&](const Key& key, Int) { return keep(key); }, lazy);
        strict = H::filterWithKey([&](const Key& key, Int) { return keep(key); }, strict);
        lazyH = H::filterWithKey([&](const Key& key, Int) { return keep(key); }, lazyH);
        strictH = H::filterWithKey([&](const Key& key, Int) { return keep(key); }, strictH);
        set = HS::filter(keep, set);
        setH = HS::filter(keep, setH);
        // erase_if names what goes while filter names what stays, hence the opposite test.
        std::erase_if(model, [&](const auto& e) { return e.first % 13 == r; });
        std::erase_if(ids, [&](Int i) { return i % 13 == r; });
        break;
      }
    }
    agree(lazy, strict, set, model, ids);
    agree(lazyH, strictH, setH, model, ids);
    // An ASSERT inside agree returns from agree alone; without this check the loop would go on
    // with maps already known to differ.
    if (HasFatalFailure()) FAIL() << "step " << step;
    // The copy shares its nodes with t, so the next handed-over updates meet nodes that they must
    // not write in place.
    if (step % 100 == 0) held.push_back(t);
    if (step % 250 == 0) {
      ASSERT_EQ(Text::Show::show(lazy), Text::Show::show(strict));
      ASSERT_EQ(testsupport::describe(lazy), testsupport::describe(strict));
      ASSERT_TRUE(H::equalKeys(lazy, set.asMap));
      sameAsTwins(t);
      // Each snapshot is compared again every time: an in-place write reaching a shared node would
      // change the handed-over side of a held copy but not its copying side.
      for (const Twins& h : held) sameAsTwins(h);
      if (HasFatalFailure()) FAIL() << "step " << step;
    }
  }
}

}  // namespace
}  // namespace tarnik
