// Random operation sequences on the lazy map, the strict map and the set
// against standard containers, with keys of which some share full hashes.
#include "Keys.hpp"

#include <Data/HashMap/Strict.hpp>
#include <Data/HashSet.hpp>

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

namespace tarnik {
namespace {

namespace H = Data::HashMap::Internal;
namespace S = Data::HashMap::Internal::Strict;
namespace HS = Data::HashSet::Internal;
using Data::Int::Int;
using testsupport::Key;
using M = H::HashMap<Key, Int>;

constexpr Int keySpace = 10000;

// Every seventh id falls into one of 50 shared hashes.
Key keyOf(Int id) {
  std::uint64_t z = static_cast<std::uint64_t>(id % 7 == 0 ? 1000000 + id / 7 % 50 : id) * 0x9E3779B97F4A7C15ull;
  z ^= z >> 29;
  return testsupport::key(static_cast<Int>(z), id);
}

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

TEST(Differential, RandomOperations) {
  std::mt19937_64 rng(20261217);
  auto pick = [&] { return static_cast<Int>(rng() % keySpace); };
  M lazy, strict;
  HS::HashSet<Key> set;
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
        model[id] = v;
        ids.insert(id);
        break;
      case 3:
        lazy = H::delete_(k, lazy);
        strict = H::delete_(k, strict);
        set = HS::delete_(k, set);
        model.erase(id);
        ids.erase(id);
        break;
      case 4:
        lazy = H::insertWith([](Int a, Int b) { return a + b; }, k, v, lazy);
        strict = S::insertWith([](Int a, Int b) { return a + b; }, k, v, strict);
        model[id] += v;
        set = HS::insert(k, set);
        ids.insert(id);
        break;
      case 5:
        lazy = H::adjust([](Int a) { return a * 3; }, k, lazy);
        strict = S::adjust([](Int a) { return a * 3; }, k, strict);
        if (model.count(id)) model[id] *= 3;
        break;
      case 6: {
        // A small map merged in, the left side winning.
        std::vector<std::pair<Key, Int>> ps;
        for (int i = 0; i < 20; ++i) ps.emplace_back(keyOf(pick()), v);
        lazy = H::unionWith([](Int a, Int b) { return a - b; }, lazy, H::fromList(ps));
        strict = S::unionWith([](Int a, Int b) { return a - b; }, strict, S::fromList(ps));
        HS::HashSet<Key> other;
        for (const auto& p : ps) other = HS::insert(p.first, other);
        set = HS::union_(set, other);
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
        auto keep = [r](const Key& key) { return key.id % 13 != r; };
        lazy = H::filterWithKey([&](const Key& key, Int) { return keep(key); }, lazy);
        strict = H::filterWithKey([&](const Key& key, Int) { return keep(key); }, strict);
        set = HS::filter(keep, set);
        std::erase_if(model, [&](const auto& e) { return e.first % 13 == r; });
        std::erase_if(ids, [&](Int i) { return i % 13 == r; });
        break;
      }
    }
    agree(lazy, strict, set, model, ids);
    if (HasFatalFailure()) FAIL() << "step " << step;
    if (step % 250 == 0) {
      ASSERT_EQ(Text::Show::show(lazy), Text::Show::show(strict));
      ASSERT_EQ(testsupport::describe(lazy), testsupport::describe(strict));
      ASSERT_TRUE(H::equalKeys(lazy, set.asMap));
    }
  }
}

}  // namespace
}  // namespace tarnik
