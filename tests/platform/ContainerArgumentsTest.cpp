// A key, value or element given beside a map, set or sequence is taken as
// the container's own type, deduced from the container alone: a string
// literal for a `std::string` key, an `int` literal for an `Int` value or
// element, in both the hand-over and the copying form.
#include <Data/IntMap.hpp>
#include <Data/Map.hpp>
#include <Data/Sequence.hpp>
#include <Data/Set.hpp>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace container_arguments_tests {

using namespace tarnik;
using Data::Int::Int;

namespace Map = Data::Map;
namespace Set = Data::Set;
namespace IntMap = Data::IntMap;
namespace Seq = Data::Sequence;

using Entries = std::vector<std::pair<std::string, Int>>;
// Values are forced here, so the comparisons below see plain numbers rather than deferred ones.
Entries entriesOf(const Map::Map<std::string, Int>& m) {
  Entries r;
  for (const auto& n : m) r.emplace_back(n.key, n.value.force());
  return r;
}
std::vector<std::string> elementsOf(const Set::Set<std::string>& s) { return {s.begin(), s.end()}; }
std::vector<std::pair<Int, Int>> entriesOf(const IntMap::IntMap<Int>& m) {
  std::vector<std::pair<Int, Int>> r;
  for (const auto& e : m) r.emplace_back(e.key, e.value.force());
  return r;
}
std::vector<Int> elementsOf(const Seq::Seq<Int>& s) { return {s.begin(), s.end()}; }

Int plus(Int a, Int b) { return a + b; }

TEST(ContainerArguments, MapKeysAndValues) {
  using M = Map::Map<std::string, Int>;
  // Every case starts from this map, which must stay unchanged: M(m) passes a temporary copy to
  // pick the hand-over form, while plain m picks the copying form.
  const M m = Map::fromList(Entries{{"a", 1}, {"c", 3}});
  // Each pair holds a result and the entries it should have, in key order. Inserting over "a"
  // replaces 1 by 7; insertWith combines instead, so 10 and 1 give 11, and an absent "d" simply
  // gets 10.
  const std::pair<M, Entries> cases[] = {
      {Map::insert("b", 7, m), {{"a", 1}, {"b", 7}, {"c", 3}}},
      {Map::insert("a", 7, M(m)), {{"a", 7}, {"c", 3}}},
      {Map::insertWith(plus, "a", 10, m), {{"a", 11}, {"c", 3}}},
      {Map::insertWith(plus, "d", 10, M(m)), {{"a", 1}, {"c", 3}, {"d", 10}}},
      {Map::delete_("a", m), {{"c", 3}}},
      {Map::adjust([](Int v) { return v * 2; }, "c", m), {{"a", 1}, {"c", 6}}},
      {Map::link("b", 2, Map::singleton<std::string, Int>("a", 1), Map::singleton<std::string, Int>("c", 3)),
       {{"a", 1}, {"b", 2}, {"c", 3}}},
      {Map::split("b", m).second, {{"c", 3}}},
      {std::get<0>(Map::splitLookup("c", m)), {{"a", 1}}},
      // With the types given, as before.
      {Map::insert<std::string, Int>(std::string("e"), Int(5), m), {{"a", 1}, {"c", 3}, {"e", 5}}},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(entriesOf(got), want);
  EXPECT_TRUE(Map::member("a", m));
  EXPECT_TRUE(Map::notMember("b", m));
  EXPECT_EQ(Map::lookup("c", m), Int(3));
  // lookupLazy hands back the deferred value itself, so value() opens the result and the star
  // forces it.
  EXPECT_EQ(*Map::lookupLazy("c", m).value(), 3);
  // The default shows only for an absent key: "b" gives 0, whereas "a" gives its own 1.
  EXPECT_EQ(Map::findWithDefault(0, "b", m), 0);
  EXPECT_EQ(Map::findWithDefault(0, "a", m), 1);
}

TEST(ContainerArguments, SetElements) {
  using S = Set::Set<std::string>;
  const S s = {"a", "c"};
  // splitMember leaves the pivot out of both sides, so cutting at "a" puts just "c" in the upper
  // part, the tuple's third place.
  const std::pair<S, std::vector<std::string>> cases[] = {
      {Set::insert("b", s), {"a", "b", "c"}},
      {Set::insert("d", S(s)), {"a", "c", "d"}},
      {Set::delete_("a", s), {"c"}},
      {Set::link("b", S{"a"}, S{"c"}), {"a", "b", "c"}},
      {Set::split("b", s).first, {"a"}},
      {std::get<2>(Set::splitMember("a", s)), {"c"}},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(elementsOf(got), want);
  EXPECT_TRUE(Set::member("c", s));
  EXPECT_TRUE(Set::notMember("b", s));
}

TEST(ContainerArguments, IntegerMapValues) {
  using M = IntMap::IntMap<Int>;
  const M m = {{1, 1}, {3, 3}};
  // Key 1 is present and key 4 is not, so insertWith gives 10 + 1 = 11 for the first and stores 10
  // untouched for the second.
  const std::pair<M, std::vector<std::pair<Int, Int>>> cases[] = {
      {IntMap::insert(2, 7, m), {{1, 1}, {2, 7}, {3, 3}}},
      {IntMap::insert(1, 7, M(m)), {{1, 7}, {3, 3}}},
      {IntMap::insertWith(plus, 1, 10, m), {{1, 11}, {3, 3}}},
      {IntMap::insertWith(plus, 4, 10, M(m)), {{1, 1}, {3, 3}, {4, 10}}},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(entriesOf(got), want);
  EXPECT_EQ(IntMap::findWithDefault(0, 2, m), 0);
}

TEST(ContainerArguments, SequenceElements) {
  using S = Seq::Seq<Int>;
  const S s = {1, 2, 3};
  // Positions count from 0: update(1, 7, s) turns 1, 2, 3 into 1, 7, 3.
  const std::pair<S, std::vector<Int>> cases[] = {
      {Seq::opLessBar(0, s), {0, 1, 2, 3}},
      {Seq::opLessBar(0, S(s)), {0, 1, 2, 3}},
      {Seq::opBarGreater(s, 4), {1, 2, 3, 4}},
      {Seq::opBarGreater(S(s), 4), {1, 2, 3, 4}},
      {Seq::update(1, 7, s), {1, 7, 3}},
      {Seq::update(2, 7, S(s)), {1, 2, 7}},
      // With the types given, as before.
      {Seq::opBarGreater<Int>(S(s), Int(4)), {1, 2, 3, 4}},
      {Seq::update<Int>(0, Int(9), S(s)), {9, 2, 3}},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(elementsOf(got), want);
  // Another argument may still read the sequence handed over.
  S t = s;
  // The order in which the two arguments are evaluated is not fixed. std::move alone takes nothing
  // out of t, so index(t, 0) still finds 1 as long as the hand-over form takes its sequence by
  // reference; a by-value parameter could empty t before the index is read.
  t = Seq::opBarGreater(std::move(t), Seq::index(t, 0));
  EXPECT_EQ(elementsOf(t), (std::vector<Int>{1, 2, 3, 1}));
}

}  // namespace container_arguments_tests
