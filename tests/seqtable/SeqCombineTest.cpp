// The sequence-backed map: combining insertion, unions, difference and
// intersection, adjustment, mapping, traversal, folds and deep evaluation.
#include "Keys.hpp"
#include "Support.hpp"
#include "support/Errors.hpp"

#include <Control/DeepSeq.hpp>
#include <Data/Foldable.hpp>
#include <Data/Functor/Identity.hpp>
#include <Data/Seqtable/Seq.hpp>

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
// A value that raises only when forced. Storing it shows which operations leave values alone: any
// that demands it fails with ErrorCall.
Lazy<Int> boom() { return Lazy<Int>::delay([]() -> Int { throw Control::Exception::ErrorCall("boom"); }); }

TEST(SeqInsertWith, NewValueFirstAndUnforced) {
  M m = S::fromList<Int, Int>({{1, 10}, {2, 20}});
  // Key 3 is new, so the combining function, which would raise, is not called, and the failing
  // value is stored without being forced.
  M fresh = S::insertWith([](Int, Int) -> Int { throw Control::Exception::ErrorCall("called"); }, Int{3}, boom(), m);
  EXPECT_EQ(S::size(fresh), 3);
  EXPECT_FALSE(S::lookup(Int{3}, fresh)->isEvaluated());
  // The new value is the first argument: 4 - 10 = -6. In the list form the later value comes first
  // in the same way: 3 - 1 = 2.
  M old = S::insertWith([](Int x, Int y) { return x - y; }, Int{1}, Int{4}, m);
  EXPECT_EQ(pairs(old), (PV{{1, -6}, {2, 20}}));
  M lst = S::fromListWith([](Int x, Int y) { return x - y; }, PV{{1, 1}, {2, 2}, {1, 3}});
  EXPECT_EQ(pairs(lst), (PV{{1, 2}, {2, 2}}));
  EXPECT_TRUE(S::null(S::fromListWith([](Int x, Int) { return x; }, PV{})));
  // One deferred value shared by the index entry and the slot.
  Int calls = 0;
  M c = S::insertWith([&calls](Int x, Int y) { ++calls; return x + y; }, Int{2}, Int{1}, m);
  // The lookup computes 1 + 20 = 21. Reading the pairs afterwards must find that result ready, or
  // calls would reach 2.
  EXPECT_EQ(S::lookup(Int{2}, c)->force(), 21);
  EXPECT_EQ(pairs(c), (PV{{1, 10}, {2, 21}}));
  EXPECT_EQ(calls, 1);
}

TEST(SeqUnion, LeftPlacesAndValuesThenRightNewKeysInRightOrder) {
  // Deleting key 9 leaves three live entries in four slots, so the slot counts below tell whether
  // an operation compacts.
  M l = S::delete_(Int{9}, S::fromList<Int, Int>({{9, 0}, {1, 10}, {2, 20}, {3, 30}}));
  M r = S::fromList<Int, Int>({{5, 50}, {2, 99}, {4, 40}});
  M u = S::union_(l, r);
  EXPECT_EQ(pairs(u), (PV{{1, 10}, {2, 20}, {3, 30}, {5, 50}, {4, 40}}));
  // Four slots from l plus one each for the new keys 5 and 4; key 2 is shared and adds none.
  EXPECT_EQ(u.sequence().size(), 6);  // l's deleted slot stays
  // The left value is the first argument: 20 * 1000 + 99 = 20099.
  M w = S::unionWith([](Int a, Int b) { return a * 1000 + b; }, l, r);
  EXPECT_EQ(S::lookup(Int{2}, w)->force(), 20099);
  M ul = S::union_(l, M());
  // A union with an empty right map shares both the index and the sequence tree of l, dead slot
  // included.
  EXPECT_TRUE(Data::HashMap::Internal::ptrEq(ul.index(), l.index()));
  EXPECT_EQ(ul.sequence().tree(), l.sequence().tree());
  M ur = S::union_(M(), l);
  EXPECT_EQ(pairs(ur), pairs(l));
  // With the empty map on the left, l's entries are added to a new sequence, which leaves the dead
  // slot behind: three slots instead of four.
  EXPECT_EQ(ur.sequence().size(), 3);
  // Key 4 is in the second and third maps and keeps the earlier value, 40.
  M all = S::unions(std::vector<M>{l, r, S::fromList<Int, Int>({{4, 0}, {7, 70}})});
  EXPECT_EQ(pairs(all), (PV{{1, 10}, {2, 20}, {3, 30}, {5, 50}, {4, 40}, {7, 70}}));
  // Six live keys and six slots: unlike union_ above, unions does not carry over l's dead slot.
  // That holds for a list of one map too, which comes out with three slots.
  EXPECT_EQ(all.sequence().size(), 6);
  EXPECT_TRUE(S::null(S::unions(std::vector<M>{})));
  M one = S::unions(std::vector<M>{l});
  EXPECT_EQ(pairs(one), pairs(l));
  EXPECT_EQ(one.sequence().size(), 3);
}

// The value and the key object come from different sides: the value 1 from the left map, the key
// tagged 2 from the right. The two keys are equal because equality looks only at the id.
TEST(SeqUnion, SharedKeyTakesTheRightKeyObject) {
  using testsupport::Key;
  using testsupport::key;
  using KM = S::Seqtable<Key, Int>;
  KM l = S::fromList<Key, Int>({{key(1, 1), 1}});
  KM r = S::fromList<Key, Int>({{key(1, 2), 2}});
  KM u = S::union_(l, r);
  EXPECT_EQ(S::lookup(key(1), u)->force(), 1);
  for (const Key& k : S::keys(u)) EXPECT_EQ(k.tag, 2);
}

TEST(SeqDifference, FirstMapOrderRenumberedAndForced) {
  M l = S::fromList<Int, Int>({{3, 30}, {1, 10}, {2, 20}, {4, 40}});
  // Listed as 4, 3, against the order of l, to show that the intersection follows the first map
  // and yields 3 before 4.
  M r = S::fromList<Int, Int>({{4, 0}, {3, 0}});
  M d = S::difference(l, r);
  EXPECT_EQ(pairs(d), (PV{{1, 10}, {2, 20}}));
  // The result has a slot for each kept entry only, with no dead slots where keys 3 and 4 were.
  EXPECT_EQ(d.sequence().size(), 2);
  M i = S::intersection(l, r);
  EXPECT_EQ(pairs(i), (PV{{3, 30}, {4, 40}}));
  // The first map's value comes first: 30 - 0 + 1 = 31 and 40 - 0 + 1 = 41.
  auto iw = S::intersectionWith([](Int a, Int b) { return a - b + 1; }, l, r);
  EXPECT_EQ(pairs(iw), (PV{{3, 31}, {4, 41}}));
  EXPECT_EQ(pairs(S::difference(l, M())), pairs(l));
  EXPECT_TRUE(S::null(S::intersection(l, M())));
  // Values of the first map are forced as they are stored.
  std::vector<std::pair<Int, Lazy<Int>>> ps{{1, boom()}};
  // There is nothing to remove and the result is not read, yet the call itself raises.
  EXPECT_THROW(S::difference(S::fromList(ps), M()), Control::Exception::ErrorCall);
}

TEST(SeqAdjust, KeepsPlaceDefersAndSharesTheValue) {
  // The deleted key 1 leaves a dead slot in front, so the place of key 2 in the sequence is not
  // its place among the live entries.
  M m = S::delete_(Int{1}, S::fromList<Int, Int>({{1, 1}, {2, 2}, {3, 3}}));
  Int calls = 0;
  M a = S::adjust([&calls](Int v) { ++calls; return v * 10; }, Int{2}, m);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(pairs(a), (PV{{2, 20}, {3, 3}}));
  // Reads through the index what the pairs have already forced; the count of one shows that both
  // reach the same deferred value.
  EXPECT_EQ(S::lookup(Int{2}, a)->force(), 20);
  EXPECT_EQ(calls, 1);
  M same = S::adjust([](Int v) { return v; }, Int{7}, m);
  EXPECT_EQ(pairs(same), pairs(m));
  // Adjusting an absent key gives back the same sequence tree, with no new slots made.
  EXPECT_EQ(same.sequence().tree(), m.sequence().tree());
}

TEST(SeqMap, KeepsSlotsPositionsAndCount) {
  M m = S::delete_(Int{1}, S::fromList<Int, Int>({{1, 1}, {2, 2}, {3, 3}}));
  // The function may change the value type, here from Int to std::string.
  auto mk = S::mapWithKey([](Int k, Int v) { return std::to_string(k) + ":" + std::to_string(v); }, m);
  EXPECT_EQ(Text::Show::show(mk), "fromList [(2,\"2:2\"),(3,\"3:3\")]");
  // Two live entries in three slots: mapping copies the dead slot too, so positions held in the
  // index stay right.
  EXPECT_EQ(mk.sequence().size(), 3);
  EXPECT_EQ(S::lookup(Int{3}, mk)->force(), "3:3");
  M doubled = Data::Functor::Functor<S::Seqtable<Int>>::fmap([](Int v) { return v * 2; }, m);
  EXPECT_EQ(pairs(doubled), (PV{{2, 4}, {3, 6}}));
  // A later delete behaves as on the map before mapping.
  M d = S::delete_(Int{2}, doubled);
  EXPECT_EQ(d.sequence().size(), 3);
  // Two of the three slots are now dead. The next delete compacts to the one live entry, even
  // though key 9 is absent, so the mapped map must have carried over its count of deleted slots.
  EXPECT_EQ(S::delete_(Int{9}, d).sequence().size(), 1);
  auto c = S::opLessDollar(std::string("x"), m);
  std::vector<std::string> es;
  for (const auto& e : S::elems(c)) es.push_back(e);
  EXPECT_EQ(es, (std::vector<std::string>{"x", "x"}));
  // f is not applied until a value is demanded.
  auto lazy = S::map([](Int) -> Int { throw Control::Exception::ErrorCall("mapped"); }, m);
  // Counting the entries applies nothing; the function raises only when the looked-up value is
  // forced.
  EXPECT_EQ(S::size(lazy), 2);
  EXPECT_THROW(S::lookup(Int{2}, lazy)->force(), Control::Exception::ErrorCall);
}

TEST(SeqTraverse, EffectsInSlotOrderDeletedSlotsSilent) {
  M m = S::delete_(Int{5}, S::fromList<Int, Int>({{7, 1}, {5, 2}, {3, 3}}));
  using Opt = Data::Maybe::Maybe;
  std::vector<Int> seen;
  auto t = S::traverseWithKey<Opt>(
      [&seen](Int k, Int v) -> std::optional<Int> {
        seen.push_back(k);
        return v + 100;
      },
      m);
  ASSERT_TRUE(t);
  // The order is that of insertion, 7 then 3, and the function is not called for the deleted key
  // 5.
  EXPECT_EQ(seen, (std::vector<Int>{7, 3}));
  EXPECT_EQ(pairs(*t), (PV{{7, 101}, {3, 103}}));
  EXPECT_EQ(S::lookup(Int{3}, *t)->force(), 103);
  // The dead slot is carried into the result, which keeps positions as they were.
  EXPECT_EQ(t->sequence().size(), 3);
  // One empty result makes the whole traversal empty: key 3 has the value 3.
  auto none = S::traverse<Opt>([](Int v) -> std::optional<Int> { return v == 3 ? std::nullopt : std::optional<Int>(v); }, m);
  EXPECT_FALSE(none);
}

TEST(SeqFolds, WalkLiveSlotsInOrder) {
  M m = S::delete_(Int{1}, S::fromList<Int, Int>({{1, 1}, {2, 2}, {3, 3}, {4, 4}}));
  using F = Data::Foldable::Foldable<S::Seqtable<Int>>;
  // Forcing rest runs the fold over the later slots, so v ends up in front of what they give.
  auto lst = S::foldr([](Int v, Lazy<std::vector<Int>> rest) {
    std::vector<Int> r{v};
    for (Int x : rest.force()) r.push_back(x);
    return r;
  }, std::vector<Int>{}, m);
  EXPECT_EQ(lst, (std::vector<Int>{2, 3, 4}));
  // Left to right: ((0 * 10 + 2) * 10 + 3) * 10 + 4 = 234.
  EXPECT_EQ(S::foldlPrime([](Int acc, Int v) { return acc * 10 + v; }, Int{0}, m), 234);
  EXPECT_EQ(S::foldrWithKey([](Int k, Int, Lazy<Int> rest) { return k; }, Int{0}, m), 2);  // stops at once
  EXPECT_EQ(F::length(m), 3);
  EXPECT_FALSE(F::null(m));
  EXPECT_EQ(F::sum(m), 9);
  EXPECT_EQ(F::product(m), 24);
  EXPECT_EQ(F::maximum(m), 4);
  EXPECT_TRUE(F::elem(Int{3}, m));

  // Its only entry is deleted, so it must act as empty: null is judged by live entries, and a fold
  // returns its starting value, 7.
  M dead = S::delete_(Int{1}, S::singleton(Int{1}, Int{1}));
  EXPECT_TRUE(F::null(dead));
  EXPECT_EQ(F::length(dead), 0);
  EXPECT_EQ(S::foldr([](Int, Lazy<Int>) { return Int{1}; }, Int{7}, dead), 7);
  // Folds without a starting value have nothing to return here, so each raises an error that
  // carries its own name and an empty call stack.
  for (auto [name, f] : std::vector<std::pair<std::string, std::function<void()>>>{
           {"foldr1: empty structure", [&] { F::foldr1([](Int a, const Lazy<Int>&) { return a; }, dead); }},
           {"foldl1: empty structure", [&] { F::foldl1([](Int a, Int) { return a; }, dead); }},
           {"maximum: empty structure", [&] { F::maximum(dead); }},
           {"minimum: empty structure", [&] { F::minimum(dead); }}}) {
    auto e = errorOf(f);
    EXPECT_EQ(e.text(), name);
    EXPECT_TRUE(e.callStack().empty());
  }
}

TEST(SeqFolds, ValuesComputedBeforeAndAfterTheirSlotWasMade) {
  // Key 1's value is ready when its slot is made, key 2's is computed on
  // demand, key 3's fails; then key 1 is given a deferred value in place.
  Int runs = 0;
  // The counter makes a repeated evaluation visible: a second run for key 2 would give 40 instead
  // of 20.
  std::vector<std::pair<Int, Lazy<Int>>> ps{
      {1, Lazy<Int>(Int{1})}, {2, Lazy<Int>::delay([&runs] { return ++runs * 20; })}, {3, boom()}};
  M m = S::fromList(ps);
  // Folding reaches key 3 and raises, after key 2 has already been computed in its slot.
  EXPECT_THROW(S::foldlPrime([](Int a, Int v) { return a + v; }, Int{0}, m), Control::Exception::ErrorCall);
  M ok = S::delete_(Int{3}, m);
  auto sum = [](const M& x) { return S::foldlWithKeyPrime([](Int a, Int k, Int v) { return a + k * v; }, Int{0}, x); };
  // Keys times values: 1 * 1 + 2 * 20 = 41.
  EXPECT_EQ(sum(ok), 41);
  EXPECT_EQ(S::foldr([](Int v, Lazy<Int> rest) { return v + rest.force(); }, Int{0}, ok), 21);
  // Still one run, though three folds have demanded the value, the failed one included.
  EXPECT_EQ(runs, 1);
  // The new value comes first: 5 * 100 + 1 = 501, so the sum becomes 501 + 2 * 20 = 541.
  M later = S::insertWith([](Int x, Int y) { return x * 100 + y; }, Int{1}, Int{5}, ok);
  EXPECT_EQ(sum(later), 541);
  EXPECT_EQ(sum(ok), 41);  // the old version keeps its value
}

TEST(SeqDeepSeq, ReachesEveryLiveKeyAndValue) {
  std::vector<std::pair<Int, Lazy<Int>>> ps{{1, Lazy<Int>(Int{1})}, {2, boom()}};
  // Deletes the harmless entry, so the failing value of key 2 is live and full evaluation must
  // raise.
  auto m = S::delete_(Int{1}, S::fromList(ps));
  EXPECT_THROW(Control::DeepSeq::rnf(m), Control::Exception::ErrorCall);
  // Here the failing entry itself is deleted. Its value must not be reached, so the call returns
  // normally.
  Control::DeepSeq::rnf(S::delete_(Int{2}, S::fromList(ps)));
  Control::DeepSeq::rnf(M());
}

}  // namespace
}  // namespace tarnik
