// Folds, list conversion, maps, filters and traversals, all in entry order.
#include "Keys.hpp"
#include "support/Errors.hpp"
#include "support/LoggingIO.hpp"

#include <Control/Monad/IO.hpp>
#include <Control/Monad/Trans/Maybe.hpp>
#include <Control/Monad/Trans/State/Strict.hpp>
#include <Data/Maybe.hpp>

#include <gtest/gtest.h>

namespace tarnik {
namespace {

namespace H = Data::HashMap::Internal;
using Data::Int::Int;
using Data::Lazy::Lazy;
using testsupport::describe;
using testsupport::Key;
using testsupport::key;
using M = H::HashMap<Key, Int>;
using P = std::pair<Key, Int>;
using Data::Lazy::Lazy;

// Entry order: slot 1 (0x21 below 0x01? no: 0x01 then 0x21 at shift 5),
// slot 2, then the bucket at slot 9 in bucket order.
M sample() {
  // key takes the hash first, then the id. The pairs are given out of entry order, so a result in
  // list order would show, and each value is ten times its id.
  return H::fromList(std::vector<P>{{key(9, 7), 70}, {key(0x21, 2), 20}, {key(2, 3), 30}, {key(1, 1), 10},
                                    {key(9, 8), 80}});
}
std::vector<Int> ids(const Data::List::List<Key>& ks) {
  std::vector<Int> out;
  for (const Key& k : ks) out.push_back(k.id);
  return out;
}

TEST(Folds, EntryOrder) {
  M m = sample();
  EXPECT_EQ(ids(H::keys(m)), (std::vector<Int>{1, 2, 3, 7, 8}));
  EXPECT_EQ(Data::List::toVector(H::elems(m)), (std::vector<Int>{10, 20, 30, 70, 80}));
  auto pairs = Data::List::toVector(H::toList(m));
  ASSERT_EQ(pairs.size(), 5u);
  // Index 3 is the first record of the bucket, after the three leaves.
  EXPECT_EQ(pairs[3].first.id, 7);
  EXPECT_EQ(pairs[3].second, 70);
  auto cons = [](Int v, Lazy<std::vector<Int>> rest) {
    std::vector<Int> r{v};
    for (Int x : rest.force()) r.push_back(x);
    return r;
  };
  EXPECT_EQ(H::foldr(cons, std::vector<Int>{}, m), (std::vector<Int>{10, 20, 30, 70, 80}));
  // Puts the entry before the accumulator. A left fold's outermost call belongs to the last entry,
  // so the result comes out reversed.
  auto snoc = [](Lazy<std::vector<Int>> acc, Int v) {
    std::vector<Int> r{v};
    for (Int x : acc.force()) r.push_back(x);
    return r;
  };
  EXPECT_EQ(H::foldl(snoc, std::vector<Int>{}, m), (std::vector<Int>{80, 70, 30, 20, 10}));
  EXPECT_EQ(H::foldlWithKeyPrime([](std::string a, const Key& k, Int) { return a + std::to_string(k.id); },
                                 std::string(), m),
            "12378");
  // The strict right fold starts at the last entry, so the ids are appended from 8 down to 1.
  EXPECT_EQ(H::foldrWithKeyPrime([](const Key& k, Int, std::string a) { return a + std::to_string(k.id); },
                                 std::string(), m),
            "87321");
  // From 0 the accumulator goes 80, 230, 490, 1000, 2010; another visiting order would give
  // another number.
  EXPECT_EQ(H::foldrPrime([](Int v, Int a) { return a * 2 + v; }, Int{0}, m),
            (((80 * 2 + 70) * 2 + 30) * 2 + 20) * 2 + 10);
  EXPECT_EQ(H::foldMapWithKey([](const Key& k, Int) { return std::vector<Int>{k.id}; }, m),
            (std::vector<Int>{1, 2, 3, 7, 8}));
  // The key function and the value function take turns within each entry, so every id is followed
  // by its own value.
  EXPECT_EQ(H::bifoldr([](const Key& k, Lazy<std::string> r) { return std::to_string(k.id) + r.force(); },
                       [](Int v, Lazy<std::string> r) { return "=" + std::to_string(v) + ";" + r.force(); },
                       Lazy<std::string>(std::string()), H::fromList(std::vector<P>{{key(1, 1), 5}, {key(2, 2), 6}})),
            "1=5;2=6;");
}

TEST(Folds, Laziness) {
  // Slot 4 puts the raising cell between id 3 and the bucket. Any fold or count that forced it
  // would throw ErrorCall.
  M m = H::insert(key(4, 4), Lazy<Int>::raising(Control::Exception::ErrorCall("v")), sample());
  // A right fold that ignores its rest stops at the first entry.
  EXPECT_EQ(H::foldrWithKey([](const Key& k, const Lazy<Int>&, Lazy<Int>) { return k.id; }, Int{0}, m), 1);
  // A lazy left fold that ignores its accumulator never forces z.
  EXPECT_EQ(H::foldl([](Lazy<Int>, const Lazy<Int>&) { return Int{1}; },
                     Lazy<Int>::raising(Control::Exception::ErrorCall("z")), m),
            1);
  // With no entries the function is not called and the start value comes back.
  EXPECT_EQ(H::foldl([](Lazy<Int> acc, Int) { return acc.force(); }, Int{5}, M()), 5);
  // Counting entries, and building the list and taking its length, must leave the raising value
  // unforced.
  EXPECT_EQ(H::size(m), 6);
  EXPECT_EQ(Data::List::length(H::toList(m)), 6);
  // The foldable interface walks the values.
  EXPECT_TRUE(Data::Foldable::Foldable<H::HashMap<Key>>::null(M()));
  EXPECT_EQ(Data::Foldable::sum(sample()), 210);
  EXPECT_EQ(Data::Foldable::maximum(sample()), 80);
  EXPECT_TRUE(Data::Foldable::elem(Int{30}, sample()));
  auto e = testsupport::errorOf([] { Data::Foldable::foldr1([](Int a, Lazy<Int>) { return a; }, M()); });
  EXPECT_EQ(std::string(e.what()), "foldr1: empty structure");
}

TEST(Maps, ShapeKeptValuesDeferred) {
  M m = sample();
  int calls = 0;
  auto doubled = H::map(
      [&](Int v) {
        ++calls;
        return v * 2;
      },
      m);
  // Comparing shapes forces no value, so calls is still 0 on the next line.
  EXPECT_EQ(describe(doubled), describe(m));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(H::lookup(key(9, 8), doubled)->force(), 160);
  // The second force finds the result kept in the cell, so the function has run once for two
  // lookups.
  H::lookup(key(9, 8), doubled)->force();
  EXPECT_EQ(calls, 1);
  // A raising function does no harm until a value is forced: the map is built and its size is
  // still 5.
  auto failing = H::map([](Int) -> Int { throw Control::Exception::ErrorCall("f"); }, m);
  EXPECT_EQ(H::size(failing), 5);
  EXPECT_THROW(H::lookup(key(1, 1), failing)->force(), Control::Exception::ErrorCall);
  auto withKey = H::mapWithKey([](const Key& k, Int v) { return k.id + v; }, m);
  EXPECT_EQ(H::lookup(key(2, 3), withKey)->force(), 33);
  Lazy<Data::Unit::Unit> unit(Data::Unit::Unit{});
  auto units = H::opLessDollar(unit, m);
  EXPECT_EQ(describe(units), describe(m));
  // One cell is stored for all entries, not a copy for each, so its identity can be checked.
  EXPECT_TRUE(H::lookup(key(9, 7), units)->sameCell(unit));
  EXPECT_EQ(H::size(H::mapKeys([](const Key&) { return Int{0}; }, m)), 1);
  // All five keys fall together on 0, and the last in entry order wins: id 8 with 80.
  EXPECT_EQ(H::lookup(Int{0}, H::mapKeys([](const Key&) { return Int{0}; }, m))->force(), 80);
  EXPECT_EQ(H::size(H::mapKeys([](const Key& k) { return k.id; }, m)), 5);
  auto fm = Data::Functor::fmap([](Int v) { return v + 1; }, m);
  EXPECT_EQ(H::lookup(key(1, 1), fm)->force(), 11);
}

TEST(Filters, ContractTheTrie) {
  M m = sample();
  EXPECT_TRUE(H::null(H::filter([](Int) { return false; }, m)));
  M all = H::filter([](Int) { return true; }, m);
  EXPECT_EQ(describe(all), describe(m));
  // Keeping every entry still builds a new root; filter does not hand its argument back.
  EXPECT_FALSE(H::ptrEq(all, m));
  // A single remaining leaf moves up to become the root, with no branch above it.
  EXPECT_EQ(describe(H::filter([](Int v) { return v == 30; }, m)), "L2");
  M b3 = H::fromList(std::vector<P>{{key(9, 0), 0}, {key(9, 1), 1}, {key(9, 2), 2}});
  // A bucket left with one record becomes a plain leaf; with two it stays a bucket, as the next
  // line shows.
  EXPECT_EQ(describe(H::filter([](Int v) { return v == 1; }, b3)), "L9");
  EXPECT_EQ(describe(H::filter([](Int v) { return v != 1; }, b3)), "C9[2]");
  EXPECT_EQ(describe(H::filter([](Int) { return true; }, b3)), "C9[3]");
  M nested = H::fromList(std::vector<P>{{key(0x001, 1), 1}, {key(0x021, 2), 2}, {key(0x002, 3), 3}});
  // Both remaining keys share slot 1, so the root keeps one child. That child is a branch and
  // cannot move up as a leaf would. B2 is the bitmap with slot 1 set, and B3 has slots 0 and 1 for
  // the next five bits of 0x01 and 0x21.
  EXPECT_EQ(describe(H::filter([](Int v) { return v != 3; }, nested)), "B2(B3(L1,L21))");
  std::vector<Int> seen;
  // The result is dropped; the call is there to show that the predicate sees each value once, in
  // entry order.
  H::filter(
      [&](Int v) {
        seen.push_back(v);
        return false;
      },
      m);
  EXPECT_EQ(seen, (std::vector<Int>{10, 20, 30, 70, 80}));
  auto same = H::mapMaybe([](Int v) { return std::optional<Int>(v); }, m);
  EXPECT_TRUE(same == m);
  EXPECT_TRUE(H::null(H::mapMaybe([](Int) { return std::optional<Int>(); }, m)));
  // Ids 3, 7 and 8 pass, which leaves three entries.
  auto mk = H::mapMaybeWithKey([](const Key& k, Int v) { return k.id > 2 ? std::optional<Int>(v) : std::nullopt; }, m);
  EXPECT_EQ(H::size(mk), 3);
}

TEST(Traversals, EffectsInEntryOrder) {
  M m = sample();
  auto some = H::traverse<Data::Maybe::Maybe>([](Int v) { return std::optional<Int>(v + 1); }, m);
  ASSERT_TRUE(some.has_value());
  EXPECT_EQ(describe(*some), describe(m));
  EXPECT_EQ(H::lookup(key(9, 7), *some)->force(), 71);
  // One empty result, here from inside the bucket, makes the whole traversal empty rather than
  // dropping that entry.
  auto none = H::traverse<Data::Maybe::Maybe>(
      [](Int v) { return v == 70 ? std::optional<Int>() : std::optional<Int>(v); }, m);
  EXPECT_FALSE(none.has_value());
  // No entry means no effect, so the result is present and holds an empty map.
  auto empty = H::traverse<Data::Maybe::Maybe>([](Int v) { return std::optional<Int>(v); }, M());
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(H::null(*empty));
  std::vector<Int> order;
  H::traverseWithKey<Data::Maybe::Maybe>(
      [&](const Key& k, Int v) {
        order.push_back(k.id);
        return std::optional<Int>(v);
      },
      m);
  EXPECT_EQ(order, (std::vector<Int>{1, 2, 3, 7, 8}));
}

// In MaybeT over IO making an action runs it: the traversal stops at the
// first failure, every nested node and the collision bucket included.
TEST(Traversals, StopAtTheFirstFailureInMaybeTOverIO) {
  using MIO = Control::Monad::Trans::Maybe::MaybeT<Control::Monad::IO::IO>;
  // A bad of 0 matches none of the values 10 to 80, so that case runs through and must give a
  // result.
  auto failingAt = [](Int bad) {
    return [bad](LoggingIO& io) {
      auto r = H::traverse<MIO>(
          [&io, bad](Int v) {
            // say logs the value before the outcome counts, so the failing entry is itself the
            // last one in the log.
            return Control::Monad::Trans::Maybe::MaybeT<Control::Monad::IO::IO, Int>{
                io.say(std::to_string(v), v == bad ? std::optional<Int>() : std::optional<Int>(v))};
          },
          sample());
      EXPECT_EQ(r.runMaybeT.has_value(), bad == 0);
    };
  };
  expectLogs({
      {"no failure: every entry in entry order", failingAt(0), {"10", "20", "30", "70", "80"}},
      {"a failure in a nested node", failingAt(20), {"10", "20"}},
      {"a failure at a leaf of the root", failingAt(30), {"10", "20", "30"}},
      {"a failure in the collision bucket", failingAt(70), {"10", "20", "30", "70"}},
  });
  LoggingIO io;
  // The same stop with the key passed in: id 2 fails inside the nested node, so 3, 7 and 8 are not
  // logged.
  auto r = H::traverseWithKey<MIO>(
      [&io](const Key& k, Int v) {
        return Control::Monad::Trans::Maybe::MaybeT<Control::Monad::IO::IO, Int>{
            io.say(std::to_string(k.id), k.id == 2 ? std::optional<Int>() : std::optional<Int>(v))};
      },
      sample());
  EXPECT_FALSE(r.runMaybeT.has_value());
  EXPECT_EQ(io.log, (std::vector<std::string>{"1", "2"}));
}

}  // namespace
}  // namespace tarnik
