// The sequence-backed map: look-ups, insertion, deletion with compaction,
// rebuilding, text forms and failures.
#include "Keys.hpp"
#include "Support.hpp"
#include "support/Errors.hpp"

#include <Data/Seqtable/Seq.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace tarnik {
namespace {

namespace S = Data::Seqtable::Seq;
using Data::Int::Int;
using Data::Lazy::Lazy;
using testsupport::errorOf;
using M = S::Seqtable<Int, Int>;
using testsupport::pairs;
using PV = std::vector<std::pair<Int, Int>>;

// Builds a deferred value that throws ErrorCall when something forces it. Passing it to an
// operation therefore shows whether that operation forces its argument: insert has to throw on it,
// while lookupDefault for a present key must hand back the stored value without touching it.
Lazy<Int> failing() { return Lazy<Int>::raising(Control::Exception::ErrorCall("boom")); }

// Compares identity rather than contents: the index by pointer, then the sequence's tree and the
// count. A map rebuilt with the same pairs would pass a comparison of pairs(), so the delete tests
// need this to show that nothing was rebuilt.
bool sameMap(const M& a, const M& b) {
  return Data::HashMap::Internal::ptrEq(a.index(), b.index()) && a.sequence().tree() == b.sequence().tree() &&
         a.count() == b.count();
}

TEST(SeqFromList, RepeatedKeysKeepFirstPlaceAndLastValue) {
  M e = S::fromList<Int, Int>(std::vector<std::pair<Int, Int>>{});
  EXPECT_TRUE(S::null(e));
  EXPECT_EQ(S::size(e), 0);
  EXPECT_TRUE(pairs(e).empty());

  // The later (1,3) overwrites the value of (1,1) but takes over its slot, so key 1 still comes
  // before key 2.
  M m = S::fromList<Int, Int>({{1, 1}, {2, 2}, {1, 3}});
  EXPECT_EQ(pairs(m), (PV{{1, 3}, {2, 2}}));
  EXPECT_EQ(S::size(m), 2);
  // sequence().size() counts slots, dead ones included, while S::size counts live entries. Both
  // being 2 shows that the repeated key left no dead slot behind.
  EXPECT_EQ(m.sequence().size(), 2);
  EXPECT_EQ(S::lookup(Int{1}, m)->force(), 3);
  // Deleting gives up the place: without key 1 only (2,2) is left, and inserting 1 again appends
  // it after 2.
  M again = S::insert(Int{1}, Int{9}, S::delete_(Int{1}, m));
  EXPECT_EQ(pairs(again), (PV{{2, 2}, {1, 9}}));
}

TEST(SeqFromList, NeitherStoresNorListsForceValues) {
  // Every call makes a separate cell that throws once forced, so fromList, size, keys, elems or
  // toList would fail this test by forcing a value.
  auto deferred = [] { return Lazy<Int>::delay([]() -> Int { throw Control::Exception::ErrorCall("forced"); }); };
  std::vector<std::pair<Int, Lazy<Int>>> ps{{1, deferred()}, {2, deferred()}, {1, deferred()}};
  S::Seqtable<Int, Int> m = S::fromList(ps);
  EXPECT_EQ(S::size(m), 2);
  EXPECT_FALSE(S::lookup(Int{1}, m)->isEvaluated());
  // ps[2] is the second pair with key 1. The map holds that very cell, so forcing it through the
  // map or through ps would be one shared evaluation.
  EXPECT_TRUE(S::lookup(Int{1}, m)->sameCell(ps[2].second));
  std::vector<Int> ks;
  for (Int k : S::keys(m)) ks.push_back(k);
  EXPECT_EQ(ks, (std::vector<Int>{1, 2}));
  auto es = S::elems(m);
  // Taking the length walks the list's cells but leaves the elements alone, which is why the
  // throwing values do no harm here.
  EXPECT_EQ(Data::List::length(es), 2);
  EXPECT_EQ(Data::List::length(S::toList(m)), 2);
  // insert forces the value it stores.
  EXPECT_THROW(S::insert(Int{3}, failing(), m), Control::Exception::ErrorCall);
}

TEST(SeqInsert, KeepsPlaceOfPresentKeysAndAppendsNewOnes) {
  M m;
  m = S::insert(Int{1}, Int{10}, m);
  m = S::insert(Int{2}, Int{20}, m);
  EXPECT_EQ(Text::Show::show(m), "fromList [(1,10),(2,20)]");
  // Key 1 is present, so 10 becomes 11 in the first slot. Key 3 is new and goes to the end, giving
  // three slots for four insertions.
  m = S::insert(Int{1}, Int{11}, m);
  m = S::insert(Int{3}, Int{30}, m);
  EXPECT_EQ(pairs(m), (PV{{1, 11}, {2, 20}, {3, 30}}));
  EXPECT_EQ(m.sequence().size(), 3);
  EXPECT_EQ(S::lookup(Int{3}, m)->force(), 30);
  EXPECT_FALSE(S::lookup(Int{4}, m));
  EXPECT_TRUE(S::member(Int{2}, m));
  EXPECT_FALSE(S::member(Int{5}, m));
  EXPECT_EQ(S::lookupDefault(Int{7}, Int{4}, m).force(), 7);
  // Key 2 is present, so the default must stay unforced; forcing it would throw ErrorCall instead
  // of giving 20.
  EXPECT_EQ(S::lookupDefault(failing(), Int{2}, m).force(), 20);
  EXPECT_EQ(S::opBang(m, Int{2}).force(), 20);
}

TEST(SeqInsert, TheNewestKeyObjectIsStored) {
  using testsupport::Key;
  using testsupport::key;
  // The second argument of key() is the tag, which tells apart key objects that the map treats as
  // equal. Three insertions with ids 1, 2 and 1 leave two keys.
  S::Seqtable<Key, Int> m;
  m = S::insert(key(1, 1), Int{1}, m);
  m = S::insert(key(2, 1), Int{2}, m);
  m = S::insert(key(1, 2), Int{3}, m);
  std::vector<Key> got;
  for (const Key& k : S::keys(m)) got.push_back(k);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].tag, 2);
  // The fold writes the tags as decimal digits: 0 * 10 + 2 = 2 for the first key, then 2 * 10 + 1
  // = 21. The result fixes the order as well as the tags, and shows that folds see the replaced
  // key object too.
  Int tags = S::foldlWithKeyPrime([](Int acc, const Key& k, Int) { return acc * 10 + k.tag; }, Int{0}, m);
  EXPECT_EQ(tags, 21);
}

TEST(SeqInsert, StoredValuesAndEntriesOutliveTheirMaps) {
  using testsupport::Key;
  // Keys 1 and 2 share a hash, so the second goes into a collision bucket.
  auto k = [](Int id) { return Key{id == 2 ? 1 : id, id}; };
  // Declared outside the block so that they are still there when the maps they were taken from
  // have been destroyed.
  std::optional<Lazy<Int>> value;
  std::optional<Lazy<S::Entry<std::string>>> entry;
  std::optional<S::Seqtable<Key, std::string>> old;
  {
    S::Seqtable<Key, std::string> m;
    // Key i gets thirty copies of 'a' + i: "b..." for 1, "c..." for 2 and "d..." for 3.
    for (Int i = 1; i <= 3; ++i) m = S::insert(k(i), std::string(30, char('a' + i)), std::move(m));
    // From here old and m are two handles on the same contents. The later insert and delete_
    // receive m by std::move, yet may not change what old shows.
    old = m;
    m = S::insert(k(2), std::string("new"), std::move(m));
    m = S::delete_(k(1), std::move(m));
    EXPECT_EQ(S::lookup(k(2), *old)->force(), std::string(30, 'c'));
    EXPECT_EQ(S::lookup(k(2), m)->force(), "new");
    EXPECT_FALSE(S::member(k(1), m));
    // Copies the deferred entry of key 3 out of the index, so that it can be read without going
    // through a map.
    entry = *Data::HashMap::Internal::lookupHash(k(3), m.index());
    M ints = S::insert(Int{5}, Int{50}, M());
    value = S::lookup(Int{5}, ints);
  }
  EXPECT_EQ(value->force(), 50);
  // Positions count from 0, so the third key inserted sits at 2.
  EXPECT_EQ(entry->force().position, 2);
  EXPECT_EQ(entry->force().value.force(), std::string(30, 'd'));
  std::vector<std::string> vs;
  for (const std::string& v : S::elems(*old)) vs.push_back(v);
  EXPECT_EQ(vs, (std::vector<std::string>{std::string(30, 'b'), std::string(30, 'c'), std::string(30, 'd')}));
  // Drops the last map of this test that held key 3; the copied entry alone must now keep its
  // string alive.
  old.reset();
  EXPECT_EQ(entry->force().value.force(), std::string(30, 'd'));
}

TEST(SeqDelete, MarksUntilHalfTheSlotsAreDeadThenCompacts) {
  M m = S::fromList<Int, Int>({{1, 1}, {2, 2}, {3, 3}, {4, 4}});
  // Three of four slots stay live, so the slot of key 1 is merely marked dead.
  M a = S::delete_(Int{1}, m);
  EXPECT_EQ(a.sequence().size(), 4);
  // The threshold is checked on the map passed in, not on the result: a has three live slots of
  // four, so b may come out half dead with its four slots untouched.
  M b = S::delete_(Int{2}, a);
  EXPECT_EQ(b.sequence().size(), 4);
  EXPECT_EQ(pairs(b), (PV{{3, 3}, {4, 4}}));
  // Two of four slots live: even an absent key compacts.
  M c = S::delete_(Int{9}, b);
  EXPECT_EQ(c.sequence().size(), 2);
  EXPECT_EQ(pairs(c), (PV{{3, 3}, {4, 4}}));
  // Compaction moves key 4 from position 3 to position 1, and the look-up has to agree with the
  // new layout.
  EXPECT_EQ(S::lookup(Int{4}, c)->force(), 4);
  // b is already at the threshold, so this call both removes key 3 and drops the dead slots,
  // leaving one slot.
  M d = S::delete_(Int{3}, b);
  EXPECT_EQ(d.sequence().size(), 1);
  EXPECT_EQ(pairs(d), (PV{{4, 4}}));
  // Above the threshold an absent key gives back the very map.
  EXPECT_TRUE(sameMap(S::delete_(Int{9}, a), a));
  EXPECT_TRUE(sameMap(S::delete_(Int{9}, m), m));
}

TEST(SeqDelete, OneEntryMapEmptiesThenCompacts) {
  M m = S::singleton(Int{1}, Int{5});
  M gone = S::delete_(Int{1}, m);
  // Emptiness goes by live entries: the map is null although its sequence still holds one dead
  // slot.
  EXPECT_TRUE(S::null(gone));
  EXPECT_EQ(S::size(gone), 0);
  EXPECT_TRUE(pairs(gone).empty());
  EXPECT_EQ(gone.sequence().size(), 1);
  // No live entry in one slot is below the threshold, so deleting an absent key clears the
  // sequence completely.
  EXPECT_EQ(S::delete_(Int{7}, gone).sequence().size(), 0);
  // Three slots and one live entry: compacts.
  M three = S::delete_(Int{2}, S::delete_(Int{1}, S::fromList<Int, Int>({{1, 1}, {2, 2}, {3, 3}})));
  // The second deletion started from two live slots of three, which is above half, so all three
  // slots remain and one is live.
  EXPECT_EQ(three.sequence().size(), 3);
  M packed = S::delete_(Int{7}, three);
  EXPECT_EQ(packed.sequence().size(), 1);
  EXPECT_EQ(pairs(packed), (PV{{3, 3}}));
}

TEST(SeqRebuild, PackAndFiltersKeepOrderAndDropDeadSlots) {
  // The keys are out of numeric order, so a rebuild that sorted them would be noticed. Deleting
  // key 2 leaves a dead slot in the middle.
  M m = S::delete_(Int{2}, S::fromList<Int, Int>({{5, 1}, {2, 2}, {7, 3}, {1, 4}}));
  ASSERT_EQ(m.sequence().size(), 4);
  M p = S::pack(m);
  EXPECT_EQ(p.sequence().size(), 3);
  EXPECT_EQ(pairs(p), (PV{{5, 1}, {7, 3}, {1, 4}}));
  M f = S::filter([](Int v) { return v != 3; }, m);
  EXPECT_EQ(pairs(f), (PV{{5, 1}, {1, 4}}));
  // Four slots become two: the dead one goes along with the entry whose value is 3.
  EXPECT_EQ(f.sequence().size(), 2);
  M fk = S::filterWithKey([](Int k, Int) { return k > 1; }, m);
  EXPECT_EQ(pairs(fk), (PV{{5, 1}, {7, 3}}));
  EXPECT_EQ(S::lookup(Int{7}, fk)->force(), 3);
}

TEST(SeqFailures, MessagesAndCallSites) {
  M m = S::singleton(Int{1}, Int{1});
  // The lambda does not force the result of opBang, so an absent key has to fail in the call
  // itself, not in a deferred value.
  auto e = errorOf([&] { S::opBang(m, Int{2}); });
  EXPECT_EQ(e.text(), "Data.Seqtable.Seq.(!): key not found");
  ASSERT_EQ(e.callStack().size(), 1u);
  // The columns run from the first character to one past the last: 16 to 21 covers the five
  // letters of "error".
  EXPECT_EQ(e.callStack()[0],
            (Control::Exception::SrcLoc{"error", S::packageId, "Data.Seqtable.Seq", "src/Data/Seqtable/Seq", 188, 16, 188, 21}));
}

// A key not equal to itself is lost by the index: the repair pass of
// fromList and insertWith's look-up report it.
TEST(SeqFailures, KeyNotEqualToItself) {
  using DM = S::Seqtable<double, Int>;
  // NaN compares unequal even to itself, so a search by equality cannot find an entry stored under
  // it.
  double nan = std::numeric_limits<double>::quiet_NaN();
  // Builds the expected call site for a fromJust on one line; 22 to 30, for instance, spans its
  // eight letters.
  auto site = [](std::int64_t line, std::int64_t from, std::int64_t to) {
    return Control::Exception::SrcLoc{"fromJust", S::packageId, "Data.Seqtable.Seq", "src/Data/Seqtable/Seq", line, from, line, to};
  };
  auto e1 = errorOf([&] { S::fromList<double, Int>({{1.0, 1}, {nan, 2}, {1.0, 3}}); });
  EXPECT_EQ(e1.text(), "Maybe.fromJust: Nothing");
  ASSERT_FALSE(e1.callStack().empty());
  EXPECT_EQ(e1.callStack()[0], site(114, 22, 30));
  // Starts from an empty map, so the missing key can only be the NaN that this very call put in.
  auto e2 = errorOf([&] { S::insertWith([](Int a, Int) { return a; }, nan, Int{1}, DM()); });
  ASSERT_FALSE(e2.callStack().empty());
  EXPECT_EQ(e2.callStack()[0], site(217, 24, 32));
}

TEST(SeqText, PrecedenceAndSlotForms) {
  M m = S::fromList<Int, Int>({{1, -2}});
  // Shows x at precedence d. An application binds at 10, so parentheses are due from 11 upwards.
  auto at = [](Int d, const auto& x) {
    std::string s;
    Text::Show::showsPrec(d, x, s);
    return s;
  };
  EXPECT_EQ(at(10, m), "fromList [(1,-2)]");
  EXPECT_EQ(at(11, m), "(fromList [(1,-2)])");
  EXPECT_EQ(Text::Show::show(M()), "fromList []");
  EXPECT_EQ(at(0, S::Entry<Int>{3, Lazy<Int>(Int{7})}), "Entry 3 7");
  EXPECT_EQ(at(11, S::Entry<Int>{0, Lazy<Int>(Int{5})}), "(Entry 0 5)");
  // A negative number as a constructor argument needs its own parentheses, while inside a pair, as
  // in (1,-2), it does not.
  EXPECT_EQ(at(0, S::MaybePair<Int, Int>::JustPair(1, Lazy<Int>(Int{-2}))), "JustPair 1 (-2)");
  // A constructor without arguments is a single word and stays bare even at 11.
  EXPECT_EQ(at(11, S::MaybePair<Int, Int>::NothingPair()), "NothingPair");
  std::vector<M> ms{m, M()};
  EXPECT_EQ(Text::Show::show(ms), "[fromList [(1,-2)],fromList []]");
}

}  // namespace
}  // namespace tarnik
