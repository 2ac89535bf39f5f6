// A key or value given beside a map is taken as the map's own type: a
// string literal for a `std::string` key, an `int` literal for an `Int`
// value, in every function of both map forms and of the set that takes one,
// handed over and copying; and the same calls with the exact types.
#include <Data/Seqset.hpp>
#include <Data/Seqtable/IntMap.hpp>
#include <Data/Seqtable/Seq.hpp>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarnik {
namespace seq_literal_argument_tests {

namespace S = Data::Seqtable::Seq;
namespace I = Data::Seqtable::IntMap;
namespace Q = Data::Seqset;
using Data::Int::Int;
using Data::Lazy::Lazy;

// The entries as k=v, in order.
std::string entriesOf(const S::Seqtable<std::string, Int>& m) {
  std::string s;
  // The separator goes before an entry only once s holds something, so the text has no space at
  // either end: "to=2 be=1".
  for (const auto& [k, v] : S::toList(m)) s += (s.empty() ? "" : " ") + k + "=" + std::to_string(v);
  return s;
}
std::string entriesOf(const I::Seqtable<std::string, Int>& m) {
  std::string s;
  for (const auto& [k, v] : I::toList(m)) s += (s.empty() ? "" : " ") + k + "=" + std::to_string(v);
  return s;
}
std::string entriesOf(const Q::Seqset<std::string>& q) {
  std::string s;
  for (const auto& x : Q::toList(q)) s += (s.empty() ? "" : " ") + x;
  return s;
}

// One row of a table of calls. The work sits in a function returning text, so maps, sets, single
// values and yes/no answers fit in one vector, and the name tells which row failed.
struct Call {
  const char* name;
  // The functions capture by reference, so each must run while the locals it uses are still alive.
  std::function<std::string()> run;
  // Compared with a std::string, so the characters are compared and not the pointers.
  const char* want;
};

// The calls of one map form, over its namespace NS.
#define TARNIK_FORM_CALLS(NS, form)                                                                                    \
  {form " insert", [&] { return entriesOf(NS::insert("or", 7, m)); }, "to=2 be=1 or=7"},                               \
      {form " insert handed over", [&] { return entriesOf(NS::insert("or", 7, start())); }, "to=2 be=1 or=7"},         \
      {form " insert of a cell", [&] { return entriesOf(NS::insert("to", Lazy<Int>(Int{7}), m)); }, "to=7 be=1"},      \
      {form " insert of a cell handed over",                                                                           \
       [&] { return entriesOf(NS::insert("to", Lazy<Int>(Int{7}), start())); }, "to=7 be=1"},                          \
      {form " insert, exact types",                                                                                    \
       [&] { return entriesOf(NS::insert(std::string("or"), Int{7}, start())); }, "to=2 be=1 or=7"},                   \
      {form " insertWith", [&] { return entriesOf(NS::insertWith(plus, "to", 1, m)); }, "to=3 be=1"},                  \
      {form " insertWith handed over", [&] { return entriesOf(NS::insertWith(plus, "to", 1, start())); }, "to=3 be=1"}, \
      {form " insertWith of a cell",                                                                                   \
       [&] { return entriesOf(NS::insertWith(plus, "or", Lazy<Int>(Int{7}), start())); }, "to=2 be=1 or=7"},           \
      {form " adjust", [&] { return entriesOf(NS::adjust(tenTimes, "be", m)); }, "to=2 be=10"},                        \
      {form " adjust handed over", [&] { return entriesOf(NS::adjust(tenTimes, "be", start())); }, "to=2 be=10"},      \
      {form " delete_", [&] { return entriesOf(NS::delete_("to", m)); }, "be=1"},                                      \
      {form " delete_ handed over", [&] { return entriesOf(NS::delete_("to", start())); }, "be=1"},                    \
      {form " lookup", [&] { return std::to_string(NS::lookup("to", m)->force()); }, "2"},                            \
      {form " member", [&] { return std::string(NS::member("or", m) ? "yes" : "no"); }, "no"},                         \
      {form " lookupDefault", [&] { return std::to_string(NS::lookupDefault(0, "or", m).force()); }, "0"},             \
      {form " lookupDefault of a cell",                                                                                \
       [&] { return std::to_string(NS::lookupDefault(Lazy<Int>(Int{0}), "to", m).force()); }, "2"},                    \
      {form " opBang", [&] { return std::to_string(NS::opBang(m, "be").force()); }, "1"}

// The macro above expects the names m, start, plus and tenTimes in the scope where it is expanded.
// Each form therefore gets a block of its own that defines m and start for its map type, while the
// two functions are shared.
TEST(LiteralArguments, KeysAndValuesTakeTheMapsTypes) {
  // Called for a key already present: "to" holds 2, so adding 1 gives 3. For the new key "or" the
  // given 7 is stored as it is.
  auto plus = [](Int a, Int b) { return a + b; };
  auto tenTimes = [](Int x) { return x * 10; };
  std::vector<Call> calls;
  {
    // Each call makes a new map, and its temporary result is what the handed over rows pass, so
    // those rows can't affect one another.
    auto start = [] { return S::fromList<std::string, Int>({{"to", 2}, {"be", 1}}); };
    // The copying rows all take this one map. It is const, so it binds as an lvalue that can't be
    // moved from, and each row begins from to=2 be=1.
    const auto m = start();
    // The form name must be a string literal, because the macro joins it to the row's name by
    // placing the literals side by side.
    calls.insert(calls.end(), {TARNIK_FORM_CALLS(S, "Seq")});
    // Runs inside the block, before m and start, which the rows refer to, go out of scope.
    for (const Call& c : calls) EXPECT_EQ(c.run(), c.want) << c.name;
  }
  // The rows of the first form refer to locals that have now ended. Left in the vector, they would
  // be run again by the next loop.
  calls.clear();
  {
    auto start = [] { return I::fromList<std::string, Int>({{"to", 2}, {"be", 1}}); };
    const auto m = start();
    // The same rows and expected texts as for the other form, so both must agree on order as well
    // as on values.
    calls.insert(calls.end(), {TARNIK_FORM_CALLS(I, "IntMap")});
    for (const Call& c : calls) EXPECT_EQ(c.run(), c.want) << c.name;
  }
  // The vector's element type is spelled out so that the set holds std::string, while the calls
  // below pass plain literals.
  auto start = [] { return Q::fromList(std::vector<std::string>{"to", "be"}); };
  const auto s = start();
  // Written out without the macro, since a set has no values and so shares only insertion,
  // deletion and membership with the maps.
  const std::vector<Call> set{
      {"Seqset insert", [&] { return entriesOf(Q::insert("or", s)); }, "to be or"},
      {"Seqset insert handed over", [&] { return entriesOf(Q::insert("or", start())); }, "to be or"},
      {"Seqset delete_", [&] { return entriesOf(Q::delete_("to", s)); }, "be"},
      {"Seqset delete_ handed over", [&] { return entriesOf(Q::delete_("to", start())); }, "be"},
      {"Seqset member", [&] { return std::string(Q::member("be", s) ? "yes" : "no"); }, "yes"},
  };
  // s and start are locals of the test body, so they are still alive here.
  for (const Call& c : set) EXPECT_EQ(c.run(), c.want) << c.name;
}
#undef TARNIK_FORM_CALLS

}  // namespace seq_literal_argument_tests
}  // namespace tarnik
