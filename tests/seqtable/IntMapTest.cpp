// The integer-map-backed ordered map: numbering from the least integer,
// deletion without compaction, renumbering operations, combination, folds,
// traversal and text forms.
#include "Keys.hpp"
#include "support/Errors.hpp"

#include <Data/Foldable.hpp>
#include <Data/Maybe.hpp>
#include <Data/Seqtable/IntMap.hpp>

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace tarnik {
namespace {

namespace I = Data::Seqtable::IntMap;
using Data::Int::Int;
using Data::Lazy::Lazy;
using testsupport::errorOf;
using IM = I::Seqtable<Int, Int>;
using PV = std::vector<std::pair<Int, Int>>;
// The counter of an empty map. The first key gets lo + 1, so lo itself is the number of no entry
// made by insertion.
constexpr Int lo = std::numeric_limits<Int>::min();

// Copies the entries out in map order with plain values, so a comparison checks order and contents
// together and forces the deferred values.
PV pairsOf(const IM& m) {
  PV out;
  for (const auto& p : I::toList(m)) out.push_back(p);
  return out;
}
// Reads the order number stored for k in the key index. The lookup result is dereferenced
// unchecked, so k must be present.
Int numberOf(Int k, const IM& m) { return Data::HashMap::Internal::lookupHash(k, m.keyIndex())->force().position; }

TEST(IntMapSeqtable, NumbersFromTheLeastIntegerAndNeverReusesThem) {
  IM e;
  EXPECT_TRUE(I::null(e));
  EXPECT_EQ(I::size(e), 0);
  EXPECT_EQ(Text::Show::show(e), "fromList []");
  EXPECT_EQ(e.counter(), lo);
  IM one = I::singleton(Int{5}, Int{50});
  EXPECT_EQ(pairsOf(one), (PV{{5, 50}}));
  EXPECT_EQ(numberOf(5, one), lo + 1);
  EXPECT_EQ(one.counter(), lo + 1);

  // Key 1 comes twice: it keeps its first place, takes the last value, and uses up no second
  // number, which leaves the counter at lo + 2 rather than lo + 3.
  IM m = I::fromList<Int, Int>({{1, 10}, {2, 20}, {1, 30}});
  EXPECT_EQ(pairsOf(m), (PV{{1, 30}, {2, 20}}));
  EXPECT_EQ(m.counter(), lo + 2);
  // Key 3 takes lo + 3 and is deleted again. The counter stays there, so key 4 gets lo + 4 and the
  // freed number is not handed out again.
  IM a = I::insert(Int{3}, Int{3}, m);
  IM d = I::delete_(Int{3}, a);
  EXPECT_EQ(d.counter(), lo + 3);
  IM b = I::insert(Int{4}, Int{4}, d);
  EXPECT_EQ(numberOf(4, b), lo + 4);
  EXPECT_EQ(pairsOf(I::insert(Int{1}, Int{0}, b)), (PV{{1, 0}, {2, 20}, {4, 4}}));
  // Overwriting key 1 keeps it in front, but deleting it first makes the insertion a new one,
  // which goes to the end.
  EXPECT_EQ(pairsOf(I::insert(Int{1}, Int{0}, I::delete_(Int{1}, b))), (PV{{2, 20}, {4, 4}, {1, 0}}));
  IM same = I::delete_(Int{9}, b);
  EXPECT_EQ(pairsOf(same), pairsOf(b));
  EXPECT_EQ(same.counter(), b.counter());
}

// The counter is set by hand to the largest Int, where no next number exists. Inserting key 3 must
// first renumber keys 1 and 2 to lo + 1 and lo + 2, so that key 3 gets lo + 3 without overflow and
// still sorts last.
TEST(IntMapSeqtable, TopOfTheRangeRenumbersBeforeANewKey) {
  IM m = I::fromList<Int, Int>({{1, 1}, {2, 2}});
  IM top(m.keyIndex(), m.orderIndex(), std::numeric_limits<Int>::max());
  IM next = I::insert(Int{3}, Int{3}, top);
  EXPECT_EQ(pairsOf(next), (PV{{1, 1}, {2, 2}, {3, 3}}));
  EXPECT_EQ(numberOf(3, next), lo + 3);
  EXPECT_EQ(next.counter(), lo + 3);
}

TEST(IntMapSeqtable, CombiningOrders) {
  // The later value is the first argument: 3 - 1 = 2. Subtraction is used because it shows a
  // swapped order, which addition would hide.
  IM f = I::fromListWith([](Int x, Int y) { return x - y; }, PV{{1, 1}, {2, 2}, {1, 3}});
  EXPECT_EQ(pairsOf(f), (PV{{1, 2}, {2, 2}}));
  IM l = I::fromList<Int, Int>({{1, 10}, {2, 20}});
  IM r = I::fromList<Int, Int>({{3, 30}, {2, 99}, {4, 40}});
  EXPECT_EQ(pairsOf(I::union_(l, r)), (PV{{1, 10}, {2, 20}, {3, 30}, {4, 40}}));
  // Two keys from l and two new ones from r make lo + 4; the shared key 2 takes no further number.
  EXPECT_EQ(I::union_(l, r).counter(), lo + 4);
  EXPECT_EQ(I::lookup(Int{2}, I::unionWith([](Int a, Int b) { return a * 1000 + b; }, l, r))->force(), 20099);
  // With an empty right map the left key index is shared, not rebuilt, hence the pointer
  // comparison.
  EXPECT_TRUE(Data::HashMap::Internal::ptrEq(I::union_(l, IM()).keyIndex(), l.keyIndex()));
  // Key 2 held lo + 2 in r, behind the deleted key 3. A union onto an empty map numbers afresh, so
  // it moves down to lo + 1.
  IM ur = I::union_(IM(), I::delete_(Int{3}, r));
  EXPECT_EQ(pairsOf(ur), (PV{{2, 99}, {4, 40}}));
  EXPECT_EQ(numberOf(2, ur), lo + 1);
  EXPECT_TRUE(I::null(I::unions(std::vector<IM>{})));
  EXPECT_EQ(pairsOf(I::unions(std::vector<IM>{l, r})), pairsOf(I::union_(l, r)));
  EXPECT_EQ(pairsOf(I::insertWith([](Int a, Int b) { return a - b; }, Int{1}, Int{4}, l)), (PV{{1, -6}, {2, 20}}));

  // The deletion leaves keys numbered lo + 2 to lo + 4. The difference removes nothing, as r has
  // none of these keys, yet it renumbers from lo + 1, which brings the counter to lo + 3.
  IM d = I::difference(I::delete_(Int{1}, I::fromList<Int, Int>({{1, 1}, {5, 5}, {6, 6}, {7, 7}})), r);
  EXPECT_EQ(pairsOf(d), (PV{{5, 5}, {6, 6}, {7, 7}}));
  EXPECT_EQ(d.counter(), lo + 3);
  // Values and order come from the first argument, here r, so key 2 has 99; the combining form
  // below gives 99 - 20 = 79.
  EXPECT_EQ(pairsOf(I::intersection(r, l)), (PV{{2, 99}}));
  EXPECT_EQ(pairsOf(I::intersectionWith([](Int a, Int b) { return a - b; }, r, l)), (PV{{2, 79}}));
  IM none = I::intersection(l, IM());
  EXPECT_TRUE(I::null(none));
  EXPECT_EQ(none.counter(), lo);
  // Even a filter that keeps everything closes the gap left by key 3: the counter falls from lo +
  // 3 to lo + 2.
  IM kept = I::filter([](Int) { return true; }, I::delete_(Int{3}, r));
  EXPECT_EQ(pairsOf(kept), (PV{{2, 99}, {4, 40}}));
  EXPECT_EQ(kept.counter(), lo + 2);
  EXPECT_EQ(pairsOf(I::filterWithKey([](Int k, Int) { return k > 2; }, r)), (PV{{3, 30}, {4, 40}}));
}

TEST(IntMapSeqtable, LookupsAndFailure) {
  IM m = I::fromList<Int, Int>({{1, 10}});
  EXPECT_FALSE(I::lookup(Int{2}, m));
  EXPECT_EQ(I::lookupDefault(Int{7}, Int{2}, m).force(), 7);
  EXPECT_FALSE(I::member(Int{2}, m));
  EXPECT_EQ(I::opBang(m, Int{1}).force(), 10);
  // The result is dropped unforced, so the error has to come from the call itself and not from a
  // deferred value.
  auto e = errorOf([&] { I::opBang(m, Int{2}); });
  EXPECT_EQ(e.text(), "Data.Seqtable.IntMap.(!): key not found");
  ASSERT_EQ(e.callStack().size(), 1u);
  EXPECT_EQ(e.callStack()[0], (Control::Exception::SrcLoc{"error", I::packageId, "Data.Seqtable.IntMap",
                                                          "src/Data/Seqtable/IntMap", 101, 16, 101, 21}));
  std::string s;
  Text::Show::showsPrec(11, m, s);
  EXPECT_EQ(s, "(fromList [(1,10)])");
  std::string t;
  // Precedence 11 puts parentheses round the entry, and the negative number gets its own.
  Text::Show::showsPrec(11, I::Entry<Int>{lo + 1, Lazy<Int>(Int{3})}, t);
  EXPECT_EQ(t, "(Entry (-9223372036854775807) 3)");
}

TEST(IntMapSeqtable, TypeDescriptions) {
  namespace T = Data::Typeable;
  struct Row {
    T::TyCon con;
    const char* name;
  };
  // The promoted constructors differ from the plain types only by the leading quote in their
  // names.
  for (const Row& r : {Row{I::seqtableTyCon(), "Seqtable"}, Row{I::entryTyCon(), "Entry"},
                       Row{I::promotedSeqtableTyCon(), "'Seqtable"}, Row{I::promotedEntryTyCon(), "'Entry"}}) {
    EXPECT_EQ(T::tyConName(r.con), r.name);
    EXPECT_EQ(T::tyConModule(r.con), "Data.Seqtable.IntMap");
    EXPECT_EQ(T::tyConPackage(r.con), I::packageId);
  }
  T::TypeRep m = T::typeRep<I::Seqtable<Int, bool>>();
  EXPECT_EQ(T::typeRepTyCon(m), I::seqtableTyCon());
  EXPECT_EQ(T::showTypeRep(m), "Seqtable Int Bool");
  EXPECT_EQ(T::showTypeRep(T::typeRep<I::Entry<Int>>()), "Entry Int");
}

TEST(IntMapSeqtable, KeyObjects) {
  using testsupport::Key;
  using testsupport::key;
  using KM = I::Seqtable<Key, Int>;
  // Both keys have id 1 and so are equal; the tag shows which object is stored. Insertion replaces
  // the old key object, and adjust below does so too.
  KM m = I::insert(key(1, 2), Int{2}, I::singleton(key(1, 1), Int{1}));
  for (const Key& k : I::keys(m)) EXPECT_EQ(k.tag, 2);
  KM a = I::adjust([](Int v) { return v + 1; }, key(1, 3), m);
  for (const Key& k : I::keys(a)) EXPECT_EQ(k.tag, 3);
  EXPECT_EQ(I::lookup(key(1), a)->force(), 3);
}

TEST(IntMapSeqtable, MappingTraversalAndFolds) {
  // Deleting key 2 leaves a gap in the numbers, which the mapping, traversal and folds below must
  // step over.
  IM m = I::delete_(Int{2}, I::fromList<Int, Int>({{3, 3}, {2, 2}, {1, 1}}));
  Int calls = 0;
  IM a = I::adjust([&calls](Int v) { ++calls; return v * 10; }, Int{1}, m);
  // Adjusting only defers the function. It runs once, when the pairs are read, and the later
  // lookup reuses that result.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(pairsOf(a), (PV{{3, 3}, {1, 10}}));
  EXPECT_EQ(I::lookup(Int{1}, a)->force(), 10);
  EXPECT_EQ(calls, 1);
  auto mk = I::mapWithKey([](Int k, Int v) { return k * 100 + v; }, m);
  EXPECT_EQ(pairsOf(mk), (PV{{3, 303}, {1, 101}}));
  EXPECT_EQ(I::lookup(Int{3}, mk)->force(), 303);
  // Mapping keeps the counter as well as the entries, so a key added afterwards gets the same
  // number as in the unmapped map.
  EXPECT_EQ(numberOf(4, I::insert(Int{4}, Int{4}, mk)), numberOf(4, I::insert(Int{4}, Int{4}, m)));
  std::vector<Int> seen;
  auto t = I::traverseWithKey<Data::Maybe::Maybe>(
      [&seen](Int k, Int v) -> std::optional<Int> {
        seen.push_back(k);
        return v + 1;
      },
      m);
  ASSERT_TRUE(t);
  // Effects run in insertion order, 3 before 1, not in key order, and the deleted key 2 is not
  // visited.
  EXPECT_EQ(seen, (std::vector<Int>{3, 1}));
  EXPECT_EQ(pairsOf(*t), (PV{{3, 4}, {1, 2}}));
  EXPECT_EQ(I::lookup(Int{1}, *t)->force(), 2);

  using F = Data::Foldable::Foldable<I::Seqtable<Int>>;
  // From the left: (0 * 10 + 3) * 10 + 1 = 31. From the right: 3 + 10 * (1 + 10 * 0) = 13.
  EXPECT_EQ(I::foldlPrime([](Int acc, Int v) { return acc * 10 + v; }, Int{0}, m), 31);
  EXPECT_EQ(I::foldr([](Int v, Lazy<Int> rest) { return v + 10 * rest.force(); }, Int{0}, m), 13);
  EXPECT_EQ(F::length(m), 2);
  EXPECT_EQ(F::sum(IM()), 0);
  EXPECT_EQ(F::product(IM()), 1);
  EXPECT_TRUE(F::null(IM()));
  EXPECT_EQ(errorOf([] { F::maximum(IM()); }).text(), "maximum: empty structure");
  // Passes if forcing all of the map raises nothing.
  Control::DeepSeq::rnf(m);
}

}  // namespace
}  // namespace tarnik
