// Long cases: a map of a million entries.
// The sequence-backed map against a plain model (slots in a vector, positions
// in a hash map) over random programs of insertions, deletions, unions and
// filters; and a map of a million entries.
#include "Support.hpp"

#include <Data/Foldable.hpp>
#include <Data/Seqtable/Seq.hpp>

#include <optional>
#include <random>
#include <unordered_map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace tarnik {
namespace {

namespace S = Data::Seqtable::Seq;
using Data::Int::Int;
using Data::Lazy::Lazy;
using M = S::Seqtable<Int, Int>;
using testsupport::pairs;
using PV = std::vector<std::pair<Int, Int>>;

// Live pairs in first-insertion order.
struct Model {
  // An empty optional marks an erased slot. Slots are never removed, so the positions in `at` stay
  // valid.
  std::vector<std::optional<std::pair<Int, Int>>> slots;
  std::unordered_map<Int, std::size_t> at;

  void insert(Int k, Int v) {
    if (auto i = at.find(k); i != at.end()) {
      // A present key takes the new value but keeps its place. One erased earlier is no longer in
      // `at`, so it goes to the end as a new key.
      slots[i->second]->second = v;
      return;
    }
    // Taken before the append, so it is the index the new slot will get.
    at[k] = slots.size();
    slots.emplace_back(std::in_place, k, v);
  }
  void erase(Int k) {
    if (auto i = at.find(k); i != at.end()) {
      slots[i->second].reset();
      at.erase(i);
    }
  }
  template <class P>
  void keepIf(P p) {
    for (auto& s : slots)
      if (s && !p(s->second)) {
        // The key is read from the slot, so this must come before the reset.
        at.erase(s->first);
        s.reset();
      }
  }
  PV live() const {
    PV out;
    for (const auto& s : slots)
      if (s) out.push_back(*s);
    return out;
  }
};

// Every invariant of the map, and its agreement with the model.
void check(const M& m, const Model& model) {
  PV want = model.live();
  ASSERT_EQ(pairs(m), want);
  ASSERT_EQ(S::size(m), static_cast<Int>(want.size()));
  ASSERT_EQ(S::null(m), want.empty());
  Int len = m.sequence().size();
  // With 5 slots at least 5 >> 1 = 2 must be live, so at most 3 are dead.
  ASSERT_GE(m.count(), len >> 1) << "more than ceil(L/2) dead slots";
  Int live = 0;
  Int pos = 0;
  for (const auto& s : m.sequence()) {
    if (s.isJust()) {
      ++live;
      const Lazy<S::Entry<Int>>* e = Data::HashMap::Internal::lookupHash(s.key(), m.index());
      ASSERT_NE(e, nullptr);
      ASSERT_EQ(e->force().position, pos);
      // The slot and the index must share one cell; equal values would not be enough.
      ASSERT_TRUE(e->force().value.sameCell(s.value()));
    }
    // Deleted slots count too: an entry's position is its raw place in the sequence.
    ++pos;
  }
  ASSERT_EQ(live, m.count());
  // Each live slot was found in the index at its own position, so equal sizes rule out a leftover
  // binding.
  ASSERT_EQ(Data::HashMap::Internal::size(m.index()), m.count());
  // The programs draw keys from 0 to 39, so this covers absent keys as well as present ones.
  for (Int k = 0; k < 40; ++k) {
    auto got = S::lookup(k, m);
    auto i = model.at.find(k);
    ASSERT_EQ(got.has_value(), i != model.at.end());
    if (got) {
      ASSERT_EQ(got->force(), model.slots[i->second]->second);
    }
  }
}

TEST(SeqDifferential, RandomProgramsAgreeWithTheModel) {
  std::mt19937_64 rng(20261218);
  for (int program = 0; program < 60; ++program) {
    M m;
    Model model;
    for (int step = 0; step < 150; ++step) {
      Int k = static_cast<Int>(rng() % 40);
      Int v = static_cast<Int>(rng() % 1000);
      switch (rng() % 10) {
        case 0: case 1: case 2: case 3:
          m = S::insert(k, v, std::move(m));
          model.insert(k, v);
          break;
        case 4: case 5: case 6:
          m = S::delete_(k, m);
          model.erase(k);
          break;
        case 7: {
          M r;
          Model rm;
          for (int i = 0; i < 4; ++i) {
            Int rk = static_cast<Int>(rng() % 40);
            r = S::insert(rk, v + i, r);
            rm.insert(rk, v + i);
          }
          m = S::union_(m, r);
          // The union favours the left map: shared keys keep their value and place in `m`, and the
          // others follow in the order of `r`.
          for (const auto& [rk, rv] : rm.live())
            if (!model.at.count(rk)) model.insert(rk, rv);
          break;
        }
        case 8: {
          Int mod = 2 + static_cast<Int>(rng() % 5);
          auto p = [mod](Int x) { return x % mod != 0; };
          m = S::filter(p, m);
          model.keepIf(p);
          break;
        }
        default: {
          m = S::insertWith([](Int a, Int b) { return a + b; }, k, v, m);
          auto i = model.at.find(k);
          // The old value is read before the model's insert overwrites it.
          model.insert(k, i != model.at.end() ? v + model.slots[i->second]->second : v);
        }
      }
      check(m, model);
      // A failed ASSERT in `check` returns only from `check`, so the program has to be stopped
      // here.
      if (HasFatalFailure()) return;
    }
  }
}

TEST(SeqLarge, AMillionEntriesBuildIterateCompareAndFree) {
  constexpr Int n = 1000000;
  M m;
  // 7919 shares no factor with 1000000, so the keys are distinct but scattered: i = 127 gives
  // 1005713 % n = 5713.
  for (Int i = 0; i < n; ++i) m = S::insert(i * 7919 % n, i, std::move(m));
  ASSERT_EQ(S::size(m), n);
  Int expected = 0;
  bool ordered = true;
  // Gathered into one flag, so a wrong order reports one failure and not a million.
  for (const auto& [k, v] : S::toList(m)) {
    ordered = ordered && k == expected * 7919 % n && v == expected;
    ++expected;
  }
  EXPECT_TRUE(ordered);
  EXPECT_EQ(expected, n);
  M copy = S::fromList(S::detail::livePairs(m));
  EXPECT_EQ(pairs(copy), pairs(m));
  // Half deleted: marked slots, then one compaction.
  M half = m;
  // Deletes the keys inserted at even i; `m` still holds the full map.
  for (Int i = 0; i < n; i += 2) half = S::delete_(i * 7919 % n, half);
  EXPECT_EQ(S::size(half), n / 2);
  EXPECT_GE(half.count(), half.sequence().size() >> 1);
  // A lazy right fold that demands its whole rest.
  Int total = S::foldr([](Int, Lazy<Int> rest) { return rest.force() + 1; }, Int{0}, half);
  EXPECT_EQ(total, n / 2);
  EXPECT_EQ(Data::Foldable::Foldable<S::Seqtable<Int>>::length(half), n / 2);
}

}  // namespace
}  // namespace tarnik
