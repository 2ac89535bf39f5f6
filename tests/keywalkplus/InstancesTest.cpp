/*
 * Checks the indexed map, folds and traversal of tagged values, boxed arrays, hash maps and
 * one-element tuples against concrete expected results. Most cases pass functions whose result
 * shows the index, the order or the number of calls, such as string joins, counters and logs.
 * Traversals run in several applicatives: a recording monad exposes the order of effects, Maybe
 * and lists expose how results combine, and IO runs directly. For hash maps the order is read from
 * the map's own keys or from one fold, and the other operations must then agree with it.
 */
#include <Data/Functor/WithIndex/Instances.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <Control/Monad/IO.hpp>
#include <Control/Monad/State.hpp>
#include <Data/Foldable/WithIndex.hpp>
#include <Data/HashMap/Lazy.hpp>

#include "hamtry/Keys.hpp"
#include "support/RecordingMonad.hpp"

using namespace tarnik;
using namespace tarnik::WithIndex;
namespace W = tarnik::WithIndex;
using Data::List::toVector;
using Data::Raduda::Raduda;
using R = RecordingMonad;
using Effects = std::vector<std::string>;
using IO = Control::Monad::IO::IO;
namespace H = Data::HashMap::Internal;

namespace {

struct Tag {};
using T = Data::Tagged::Tagged<Tag, std::string>;

// Builds a boxed array from plain strings for the array cases.
Raduda<std::string> strings(std::vector<std::string> xs) { return Data::Raduda::fromRange(xs); }

// Gathers the keys in the order ifoldr visits them and ignores the values. Each step forces rest
// before making its cell, so the list is complete on return.
template <class K, class V>
std::vector<K> keysByFoldr(const H::HashMap<K, V>& m) {
  return toVector(W::ifoldr([](const K& k, const V&, Lazy<List<K>> rest) { return Data::List::cons(k, rest.force()); },
                         List<K>(), m));
}

}  // namespace

TEST(KeywalkplusTagged, ThePayloadAtIndexUnit) {
  const T t{"x"};
  EXPECT_EQ(W::imap([](Unit, const std::string& x) { return x + "!"; }, t).unTagged, "x!");
  EXPECT_EQ(W::ifoldMap([](Unit, const std::string& x) { return x + "?"; }, t), "x?");
  EXPECT_EQ(W::ifoldMapPrime([](Unit, const std::string& x) { return std::vector<std::string>{x}; }, t),
            (std::vector<std::string>{"x"}));
  // Joining text does not commute, so the result shows on which side the start value stands: "xz"
  // from the right, "zx" from the left.
  EXPECT_EQ(W::ifoldr([](Unit, const std::string& x, Lazy<std::string> z) { return x + z.force(); }, std::string("z"), t),
            "xz");
  EXPECT_EQ(W::ifoldl([](Unit, std::string z, const std::string& x) { return z + x; }, std::string("z"), t), "zx");
  auto r = W::itraverse<Data::Maybe::Maybe>([](Unit, const std::string& x) { return std::optional<int>(int(x.size())); }, t);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->unTagged, 1);
}

TEST(KeywalkplusRaduda, PositionsCountFromTheStartOfTheSlice) {
  auto whole = strings({"a", "b", "u", "v", "w", "c"});
  // Start 2 and length 3 select u, v, w out of six, so an index into the whole array would give 2,
  // 3, 4 instead of 0, 1, 2.
  auto slice = Data::Raduda::slice(2, 3, whole);
  auto m = W::imap([](Int i, const std::string& x) { return x + std::to_string(i); }, slice);
  // The mapped result has an array of exactly three elements and offset 0; it does not carry over
  // the six-element array behind the slice.
  EXPECT_EQ(m.offset, 0);
  EXPECT_EQ(m.length, 3);
  EXPECT_EQ(Data::Primitive::Array::sizeofArray(m.array), 3);
  EXPECT_EQ(Data::Raduda::toVector(m), (std::vector<std::string>{"u0", "v1", "w2"}));

  EXPECT_EQ(toVector(Data::Foldable::WithIndex::itoList(slice)),
            (std::vector<std::pair<Int, std::string>>{{0, "u"}, {1, "v"}, {2, "w"}}));
  // The brackets show the nesting: the start value is innermost and joined with u first, then v,
  // then w.
  EXPECT_EQ(W::ifoldl([](Int i, std::string z, const std::string& x) { return "(" + z + std::to_string(i) + x + ")"; },
                   std::string("z"), slice),
            "(((z0u)1v)2w)");
  EXPECT_EQ(W::ifoldMap([](Int i, const std::string& x) { return x + std::to_string(i); }, slice), "u0v1w2");
  EXPECT_EQ(W::ifoldMapPrime([](Int i, const std::string& x) { return x + std::to_string(i); }, slice), "u0v1w2");
  // Both strict folds write to one log, so the expected list is the left pass 0, 1, 2 followed by
  // the right pass 2, 1, 0.
  std::vector<Int> steps;
  W::ifoldlPrime([&](Int i, Int z, const std::string&) { return steps.push_back(i), z; }, Int{0}, slice);
  W::ifoldrPrime([&](Int i, const std::string&, Int z) { return steps.push_back(i), z; }, Int{0}, slice);
  EXPECT_EQ(steps, (std::vector<Int>{0, 1, 2, 2, 1, 0}));
}

TEST(KeywalkplusRaduda, MapDefersAndTraversalRunsInIndexOrder) {
  int calls = 0;
  auto xs = strings({"u", "v", "w"});
  auto m = W::imap([&calls](Int i, const std::string&) { return ++calls, i; }, xs);
  // Mapping alone calls nothing. Reading position 2 then costs one call, which shows that
  // positions 0 and 1 stay uncomputed.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Data::Raduda::opBang(m, 2).force(), 2);
  EXPECT_EQ(calls, 1);

  // record logs the string as an effect and gives the index as the result, so order and values are
  // checked separately.
  auto [rec, trace] = R::run(W::itraverse<R>([](Int i, const std::string& x) { return R::record(x, i); }, xs));
  EXPECT_EQ(Data::Raduda::toVector(rec), (std::vector<Int>{0, 1, 2}));
  EXPECT_EQ(trace.effects, (Effects{"u", "v", "w"}));
  Effects log;
  auto io = W::itraverse<IO>([&log](Int i, const std::string& x) { return log.push_back(x), i * 2; }, xs);
  EXPECT_EQ(Data::Raduda::toVector(io), (std::vector<Int>{0, 2, 4}));
  EXPECT_EQ(log, (Effects{"u", "v", "w"}));
  // Each element offers two choices, so three elements give 2 * 2 * 2 = 8 arrays. Index 0 offers 0
  // twice, and both count.
  auto alts = W::itraverse<List<>>([](Int i, const std::string&) { return List<Int>{i, -i}; }, xs);
  EXPECT_EQ(Data::List::length(alts), 8);
  for (const auto& a : alts) EXPECT_EQ(a.length, 3);
}

TEST(KeywalkplusRaduda, EmptyArrays) {
  auto none = Data::Raduda::empty<std::string>();
  // Any call throws and fails the test. The return type is spelled out because a body that only
  // throws would otherwise be deduced as void.
  auto boom = [](Int, const std::string&) -> std::string { throw std::logic_error("called"); };
  EXPECT_EQ(W::imap(boom, none).length, 0);
  EXPECT_EQ(W::ifoldMap(boom, none), "");
  EXPECT_EQ(W::ifoldMapPrime(boom, none), "");
  EXPECT_EQ(W::ifoldr([](Int, const std::string&, Lazy<Int>) -> Int { throw std::logic_error("called"); }, Int{4}, none), 4);
  EXPECT_EQ(W::ifoldlPrime([](Int, Int, const std::string&) -> Int { throw std::logic_error("called"); }, Int{4}, none), 4);
  // With no elements nothing can fail, so the traversal gives a present, empty array rather than
  // nullopt.
  auto r = W::itraverse<Data::Maybe::Maybe>([](Int, const std::string&) -> std::optional<int> { throw std::logic_error("called"); }, none);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->length, 0);
}

TEST(KeywalkplusHashMap, EveryOperationVisitsTheTrieOrder) {
  std::vector<std::pair<Int, std::string>> entries;
  for (Int k = 0; k < 200; ++k) entries.emplace_back(k * 7919, std::to_string(k));
  auto m = Data::HashMap::Lazy::fromList(entries);
  // The reference for the rest of the test. The order depends on hashing, so it is read from the
  // map and not written out.
  std::vector<Int> trieOrder = toVector(Data::HashMap::Lazy::keys(m));

  EXPECT_EQ(keysByFoldr(m), trieOrder);
  // Putting each key in front while folding from the left leaves the last key first, so the list
  // is reversed before it is compared.
  auto consed = W::ifoldl([](Int k, List<Int> z, const std::string&) { return Data::List::cons(k, z); }, List<Int>(), m);
  EXPECT_EQ(toVector(Data::List::reverse(consed)), trieOrder);
  auto [rec, trace] = R::run(W::itraverse<R>([](Int k, const std::string& v) { return R::record(std::to_string(k), v + "!"); }, m));
  std::vector<std::string> expected;
  for (Int k : trieOrder) expected.push_back(std::to_string(k));
  EXPECT_EQ(trace.effects, expected);
  // Key 7919 belongs to k = 1, whose value "1" becomes "1!". Values in the lazy map are forced to
  // be read.
  EXPECT_EQ(Data::HashMap::Lazy::lookup(Int{7919}, rec)->force(), "1!");

  std::vector<Int> strictOrder;
  W::ifoldlPrime([&](Int k, Int z, const std::string&) { return strictOrder.push_back(k), z; }, Int{0}, m);
  EXPECT_EQ(strictOrder, trieOrder);
  std::vector<Int> backOrder;
  // The strict right fold goes through the same order from the end.
  W::ifoldrPrime([&](Int k, const std::string&, Int z) { return backOrder.push_back(k), z; }, Int{0}, m);
  EXPECT_EQ(backOrder, std::vector<Int>(trieOrder.rbegin(), trieOrder.rend()));
  EXPECT_EQ(W::ifoldMap([](Int k, const std::string&) { return std::vector<Int>{k}; }, m), trieOrder);
  EXPECT_EQ(W::ifoldMapPrime([](Int k, const std::string&) { return std::vector<Int>{k}; }, m), trieOrder);

  auto mapped = W::imap([](Int k, const std::string& v) { return std::to_string(k) + ":" + v; }, m);
  // 7919 * 3 = 23757 is the key of "3", so the function received the key and value of the same
  // entry.
  EXPECT_EQ(Data::HashMap::Lazy::lookup(Int{7919 * 3}, mapped)->force(), "23757:3");
}

TEST(KeywalkplusHashMap, CollisionsKeepTheirBucketOrderAndShape) {
  using testsupport::key;
  using testsupport::Key;
  // Both keys are made with the same first number, 5, and end up in one collision bucket of two,
  // described as C5[2]. The checks that follow depend on that shape, hence the ASSERT.
  auto m = Data::HashMap::Lazy::fromList(std::vector<std::pair<Key, int>>{{key(5, 1), 10}, {key(5, 2), 20}});
  ASSERT_EQ(testsupport::describe(m), "C5[2]");
  // The order within the bucket is not assumed; the fold reports it, and the traversal's effects
  // must match.
  auto ids = toVector(W::ifoldr([](const Key& k, int, Lazy<List<Int>> rest) { return Data::List::cons(k.id, rest.force()); },
                             List<Int>(), m));
  auto [rec, trace] = R::run(W::itraverse<R>([](const Key& k, int v) { return R::record(std::to_string(k.id), v + 1); }, m));
  EXPECT_EQ(trace.effects, (Effects{std::to_string(ids[0]), std::to_string(ids[1])}));
  // The traversal changed the values but must leave the bucket as it was.
  EXPECT_EQ(testsupport::describe(rec), "C5[2]");

  auto one = Data::HashMap::Lazy::singleton(key(9, 9), 1);
  // The key's id 9 plus the value 1 gives "10", so the function sees both parts of a lone entry.
  EXPECT_EQ(W::ifoldMap([](const Key& k, int v) { return std::to_string(k.id + v); }, one), "10");
  auto r = W::itraverse<Data::Maybe::Maybe>([](const Key&, int v) { return std::optional<int>(v); }, one);
  ASSERT_TRUE(r);
  EXPECT_EQ(testsupport::describe(*r), "L9");

  const H::HashMap<Int, int> empty;
  EXPECT_EQ(W::ifoldMap([](Int, int) { return std::string("x"); }, empty), "");
  // One stray call would turn the 5 into 6.
  EXPECT_EQ(W::ifoldlPrime([](Int, int z, int) { return z + 1; }, 5, empty), 5);
  auto e = W::itraverse<Data::Maybe::Maybe>([](Int, int v) { return std::optional<int>(v); }, empty);
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->isEmpty());
}

TEST(KeywalkplusSolo, TheFieldAtIndexUnit) {
  auto s = Data::Tuple::MkSolo(std::string("x"));
  auto m = W::imap([](Unit, const std::string& x) { return x + "!"; }, s);
  EXPECT_EQ(m.field.force(), "x!");
  EXPECT_EQ(W::ifoldMapPrime([](Unit, const std::string& x) { return std::vector<std::string>{x}; }, s),
            (std::vector<std::string>{"x"}));
  EXPECT_EQ(W::ifoldr([](Unit, const std::string& x, Lazy<std::string> z) { return x + z.force(); }, std::string("z"), s), "xz");
  EXPECT_EQ(W::ifoldl([](Unit, std::string z, const std::string& x) { return z + x; }, std::string("z"), s), "zx");
  auto r = W::itraverse<Data::Maybe::Maybe>([](Unit, const std::string& x) { return std::optional<Int>(Int(x.size())); }, s);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->field.force(), 1);
  // The mapped field is computed when read: an undefined field fails only then.
  Data::Tuple::Solo<std::string> bad{Lazy<std::string>::delay([]() -> std::string { throw std::runtime_error("undefined"); })};
  // Must not throw: the field is still delayed here, and only the force below reaches the
  // exception.
  auto mb = W::imap([](Unit, const std::string& x) { return x; }, bad);
  EXPECT_THROW(mb.field.force(), std::runtime_error);
}
