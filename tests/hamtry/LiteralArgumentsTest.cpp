// A key or value given beside a map is taken as the map's own type: a
// string literal for a `std::string` key, an `int` literal for an `Int`
// value, in every function that takes one, handed over and copying; and the
// same calls with the exact types.
#include <Data/Functor/Identity.hpp>
#include <Data/HashMap/Lazy.hpp>
#include <Data/HashMap/Strict.hpp>
#include <Data/HashSet.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarnik {
namespace literal_argument_tests {

namespace H = Data::HashMap::Internal;
namespace HL = Data::HashMap::Lazy;
namespace HS = Data::HashMap::Strict;
namespace Set = Data::HashSet;
using Data::Int::Int;
using Data::Lazy::Lazy;
using M = HL::HashMap<std::string, Int>;
using Opt = std::optional<Lazy<Int>>;
using Id = Data::Functor::Identity::Identity<>;

// Runs a table of calls, each reduced to text and compared with the expected text. The calls work
// on one small map, {to=2, be=1}, reached in two ways: as a const local, which has to be copied
// from, and as a fresh temporary from this function, which the callee may take over. Both ways
// must give the same text. A few rows use a map with string values or a set of strings instead.
// The helpers turn maps, sets and optional cells into strings, so that calls with different result
// types fit into one table.
M start() { return HL::fromList<std::string, Int>({{"to", 2}, {"be", 1}}); }

// The entries as k=v, in key order.
std::string entriesOf(const M& m) {
  std::vector<std::string> es;
  for (const auto& [k, v] : HL::toList(m)) es.push_back(k + "=" + std::to_string(v));
  // A hash map lists its entries in an order that depends on the hashes, so the text is sorted
  // before it is compared. The sort sees whole "k=v" strings, which for these keys gives the same
  // order as sorting by key.
  std::sort(es.begin(), es.end());
  std::string s;
  // The space goes in front of every entry but the first, so {to=2, be=1} becomes "be=1 to=2" and
  // an empty map becomes an empty string.
  for (const auto& e : es) s += (s.empty() ? "" : " ") + e;
  return s;
}
// The same for sets, whose elements have no value part: {to, be} becomes "be to".
std::string entriesOf(const Set::HashSet<std::string>& s) {
  std::vector<std::string> es;
  for (const auto& x : Set::toList(s)) es.push_back(x);
  std::sort(es.begin(), es.end());
  std::string out;
  for (const auto& e : es) out += (out.empty() ? "" : " ") + e;
  return out;
}
// Forces the cell when there is one, so a raising value would throw here; an absent key reads
// "none".
std::string valueOf(const std::optional<Lazy<Int>>& v) { return v ? std::to_string(v->force()) : "none"; }

// One row of the table. The call is kept as a function, so nothing runs until the loop at the end
// of the test reaches it.
struct Call {
  const char* name;
  std::function<std::string()> run;
  // Compared with a std::string, so the characters count and not the pointer.
  const char* want;
};

TEST(LiteralArguments, KeysAndValuesTakeTheMapsTypes) {
  // Shared by the rows and const, so a call on it must build a new map. A call that changed shared
  // nodes would show up in later rows, for instance as an extra or=7.
  const M m = start();
  // Gives 1 + 2 = 3 for "to". Addition is symmetric, so these rows say nothing about which
  // argument is the new value.
  auto plus = [](Int a, Int b) { return a + b; };
  auto tenTimes = [](Int x) { return x * 10; };
  // The alter rows all use "or", which the map lacks, so they take the branch for an empty
  // optional and insert 5.
  auto orFive = [](const Opt& cur) -> std::optional<Int> { return cur ? cur->force() + 1 : Int{5}; };
  // Takes the plain value, as the strict update rows need; the next function takes the cell for
  // the lazy ones. Both turn 2 into 3.
  auto next = [](Int x) -> std::optional<Int> { return x + 1; };
  auto nextCell = [](const Lazy<Int>& x) -> std::optional<Int> { return x.force() + 1; };
  // Ignores the current value, so it inserts when the key is absent ("or" becomes 5) and replaces
  // when it is present ("to" goes from 2 to 5). The Identity wrapper is the functor that alterF
  // maps over, and the rows unwrap it with runIdentity.
  auto five = [](const Opt&) { return Data::Functor::Identity::Identity<Opt>{Lazy<Int>(Int{5})}; };
  // Hands back the cell it was given, so adjustHash must leave "to=2" as it was.
  auto same = [](const Lazy<Int>& x) { return x; };
  // These functions take the hash from the caller, so it is computed from a std::string, the map's
  // key type, and not from the literal. The name or_ has an underscore because `or` is an operator
  // token in C++.
  const H::Hash to = H::hash(std::string("to")), or_ = H::hash(std::string("or"));
  // The position where "to" was found, needed by the calls that assume the key exists. It also
  // fits the maps handed over, since start() builds them from the same list as m.
  const Int at = H::lookupRecordCollisionHash(to, "to", m).position;
  const Set::HashSet<std::string> s = Set::fromList(std::vector<std::string>{"to", "be"});
  // String values let the default be a literal too: "none" has to become a std::string before it
  // can stand in for a missing value.
  const HL::HashMap<std::string, std::string> names = HL::fromList<std::string, std::string>({{"to", "two"}});
  // Kept as a named cell so that a row can ask for identity: the default must come back as this
  // very cell, not as a new one that also holds 9.
  const Lazy<Int> nine(Int{9});
  // The functions capture the locals above by reference, so they are valid only inside this test,
  // which runs them all before it returns.
  const std::vector<Call> calls{
      {"insert", [&] { return entriesOf(HL::insert("or", 7, m)); }, "be=1 or=7 to=2"},
      {"insert handed over", [&] { return entriesOf(HL::insert("or", 7, start())); }, "be=1 or=7 to=2"},
      {"insert of a cell", [&] { return entriesOf(HL::insert("to", Lazy<Int>(Int{7}), start())); }, "be=1 to=7"},
      {"insert, exact types", [&] { return entriesOf(HL::insert(std::string("or"), Int{7}, start())); }, "be=1 or=7 to=2"},
      {"insertWith", [&] { return entriesOf(HL::insertWith(plus, "to", 1, m)); }, "be=1 to=3"},
      {"insertWith handed over", [&] { return entriesOf(HL::insertWith(plus, "to", 1, start())); }, "be=1 to=3"},
      {"adjust", [&] { return entriesOf(HL::adjust(tenTimes, "be", m)); }, "be=10 to=2"},
      {"adjust handed over", [&] { return entriesOf(HL::adjust(tenTimes, "be", start())); }, "be=10 to=2"},
      {"alter", [&] { return entriesOf(HL::alter(orFive, "or", m)); }, "be=1 or=5 to=2"},
      {"alter handed over", [&] { return entriesOf(HL::alter(orFive, "or", start())); }, "be=1 or=5 to=2"},
      {"update", [&] { return entriesOf(HL::update(nextCell, "to", m)); }, "be=1 to=3"},
      {"update handed over", [&] { return entriesOf(HL::update(nextCell, "to", start())); }, "be=1 to=3"},
      {"delete_", [&] { return entriesOf(HL::delete_("to", m)); }, "be=1"},
      {"delete_ handed over", [&] { return entriesOf(HL::delete_("to", start())); }, "be=1"},
      {"alterF", [&] { return entriesOf(HL::alterF<Id>(five, "or", m).runIdentity); }, "be=1 or=5 to=2"},
      {"lookup", [&] { return valueOf(HL::lookup("to", m)); }, "2"},
      {"member", [&] { return std::string(HL::member("or", m) ? "yes" : "no"); }, "no"},
      {"findWithDefault", [&] { return std::to_string(HL::findWithDefault(0, "or", m).force()); }, "0"},
      {"lookupDefault", [&] { return std::to_string(HL::lookupDefault(0, "to", m).force()); }, "2"},
      {"findWithDefault of a plain value", [&] { return HL::findWithDefault("none", "or", names).force(); }, "none"},
      {"lookupDefault of a plain value", [&] { return HL::lookupDefault("none", "to", names).force(); }, "two"},
      {"strict findWithDefault of a plain value", [&] { return HS::findWithDefault("none", "be", names).force(); },
       "none"},
      {"findWithDefault of a cell, the very cell",
       [&] { return std::string(HL::findWithDefault(nine, "or", m).sameCell(nine) ? "yes" : "no"); }, "yes"},
      {"opBang", [&] { return std::to_string(HL::opBang(m, "be").force()); }, "1"},
      {"opBangQuery", [&] { return valueOf(HL::opBangQuery(m, "or")); }, "none"},
      {"strict insert", [&] { return entriesOf(HS::insert("or", 7, m)); }, "be=1 or=7 to=2"},
      {"strict insert handed over", [&] { return entriesOf(HS::insert("or", 7, start())); }, "be=1 or=7 to=2"},
      {"strict insertWith", [&] { return entriesOf(HS::insertWith(plus, "to", 1, m)); }, "be=1 to=3"},
      {"strict insertWith handed over", [&] { return entriesOf(HS::insertWith(plus, "to", 1, start())); }, "be=1 to=3"},
      {"strict insertWith, exact types",
       [&] { return entriesOf(HS::insertWith(plus, std::string("to"), Int{1}, start())); }, "be=1 to=3"},
      {"strict adjust", [&] { return entriesOf(HS::adjust(tenTimes, "be", m)); }, "be=10 to=2"},
      {"strict adjust handed over", [&] { return entriesOf(HS::adjust(tenTimes, "be", start())); }, "be=10 to=2"},
      {"strict alter", [&] { return entriesOf(HS::alter(orFive, "or", m)); }, "be=1 or=5 to=2"},
      {"strict alter handed over", [&] { return entriesOf(HS::alter(orFive, "or", start())); }, "be=1 or=5 to=2"},
      {"strict update", [&] { return entriesOf(HS::update(next, "to", m)); }, "be=1 to=3"},
      {"strict update handed over", [&] { return entriesOf(HS::update(next, "to", start())); }, "be=1 to=3"},
      {"strict alterF", [&] { return entriesOf(HS::alterF<Id>(five, "or", m).runIdentity); }, "be=1 or=5 to=2"},
      {"insertPrime", [&] { return entriesOf(H::insertPrime(or_, "or", Lazy<Int>(Int{7}), m)); }, "be=1 or=7 to=2"},
      {"insertPrime handed over",
       [&] { return entriesOf(H::insertPrime(or_, "or", Lazy<Int>(Int{7}), start())); }, "be=1 or=7 to=2"},
      {"insertNewKey", [&] { return entriesOf(H::insertNewKey(or_, "or", Lazy<Int>(Int{7}), m)); }, "be=1 or=7 to=2"},
      {"insertKeyExists", [&] { return entriesOf(H::insertKeyExists(at, to, "to", Lazy<Int>(Int{7}), m)); }, "be=1 to=7"},
      {"insertModifying", [&] { return entriesOf(H::insertModifying(Lazy<Int>(Int{7}), same, "or", m)); }, "be=1 or=7 to=2"},
      {"insertModifying handed over",
       [&] { return entriesOf(H::insertModifying(Lazy<Int>(Int{7}), same, "or", start())); }, "be=1 or=7 to=2"},
      {"adjustHash", [&] { return entriesOf(H::adjustHash(same, "to", m)); }, "be=1 to=2"},
      {"adjustHash handed over", [&] { return entriesOf(H::adjustHash(same, "to", start())); }, "be=1 to=2"},
      {"deletePrime", [&] { return entriesOf(H::deletePrime(to, "to", m)); }, "be=1"},
      {"deletePrime handed over", [&] { return entriesOf(H::deletePrime(to, "to", start())); }, "be=1"},
      {"deleteKeyExists", [&] { return entriesOf(H::deleteKeyExists(at, to, "to", m)); }, "be=1"},
      {"deleteKeyExists handed over", [&] { return entriesOf(H::deleteKeyExists(at, to, "to", start())); }, "be=1"},
      {"alterFEager", [&] { return entriesOf(H::alterFEager<Id>(five, "to", m).runIdentity); }, "be=1 to=5"},
      {"lookupHash", [&] { return std::to_string(H::lookupHash("be", m)->force()); }, "1"},
      {"lookupPrime", [&] { return valueOf(H::lookupPrime(to, "to", m)); }, "2"},
      {"lookupRecordCollision", [&] { return std::to_string(H::lookupRecordCollision(to, "to", m).present().value.force()); }, "2"},
      {"set insert", [&] { return entriesOf(Set::insert("or", s)); }, "be or to"},
      {"set insert handed over",
       [&] { return entriesOf(Set::insert("or", Set::fromList(std::vector<std::string>{"to", "be"}))); }, "be or to"},
      {"set delete_", [&] { return entriesOf(Set::delete_("to", s)); }, "be"},
      {"set delete_ handed over",
       [&] { return entriesOf(Set::delete_("to", Set::fromList(std::vector<std::string>{"to", "be"}))); }, "be"},
      {"set member", [&] { return std::string(Set::member("be", s) ? "yes" : "no"); }, "yes"},
  };
  // A failed EXPECT_EQ does not stop the loop, so one run reports every wrong row, each by its
  // name.
  for (const Call& c : calls) EXPECT_EQ(c.run(), c.want) << c.name;
}

}  // namespace literal_argument_tests
}  // namespace tarnik
