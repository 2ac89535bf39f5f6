// The value-strict map: single-key operations, what they force and when,
// list building, bucket updates and the three internal errors.
#include "Keys.hpp"
#include "support/Errors.hpp"

#include <Data/Functor/Identity.hpp>
#include <Data/HashMap/Strict.hpp>

#include <gtest/gtest.h>

#include <functional>

namespace tarnik {
namespace strict_tests {

namespace H = Data::HashMap::Internal;
namespace S = Data::HashMap::Internal::Strict;
using Control::Exception::CallStack;
using Data::Int::Int;
using Data::Lazy::Lazy;
using testsupport::describe;
using testsupport::Key;
using testsupport::key;
using M = H::HashMap<Key, Int>;
using Opt = std::optional<Lazy<Int>>;
using Id = Data::Functor::Identity::Identity<>;

Lazy<Int> failing() { return Lazy<Int>::raising(Control::Exception::ErrorCall("boom")); }
// A deferred value that counts how often it is computed.
Lazy<Int> counted(int& n, Int v) {
  // The lambda refers to the caller's counter, so that counter must outlive any forcing of the
  // cell; v is copied in.
  return Lazy<Int>::delay([&n, v] {
    ++n;
    return v;
  });
}
bool raisesBoom(auto f) { return std::string(testsupport::errorOf(f).what()) == "boom"; }

// Two or more distinct ids give a collision node as the root, while bucket({1}) is just a leaf.
// Values are id * 10, so a changed value is easy to recognise.
M bucket(std::initializer_list<Int> ids, Int h = 9) {
  M m;
  for (Int id : ids) m = S::insert(key(h, id), id * 10, m);
  return m;
}
std::vector<Int> bucketIds(const M& m) {
  std::vector<Int> out;
  for (const auto& r : m.asCollision().array) out.push_back(r.key.id);
  return out;
}

TEST(StrictSingleKey, ValuesAreForcedBeforeStoring) {
  M one = S::singleton(key(1, 1), Int{5});
  EXPECT_EQ(H::lookup(key(1, 1), one)->force(), 5);
  EXPECT_TRUE(raisesBoom([] { S::singleton(key(1, 1), failing()); }));
  // Both paths are tried, replacing the value of a present key and adding a new key, because each
  // one stores a value.
  EXPECT_TRUE(raisesBoom([&] { S::insert(key(1, 1), failing(), one); }));
  EXPECT_TRUE(raisesBoom([&] { S::insert(key(2, 2), failing(), one); }));

  // A deferred value is stored as its very cell, already computed.
  int runs = 0;
  // The counter must already stand at 1 before any lookup, which places the computation inside
  // insert itself.
  Lazy<Int> v = counted(runs, 7);
  M m = S::insert(key(2, 2), v, one);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(H::ptrEq(*H::lookupHash(key(2, 2), m), v));
  // Inserting the very cell that is already stored changes nothing, so the same map comes back.
  EXPECT_TRUE(H::ptrEq(S::insert(key(2, 2), v, m), m));
  // The tag plays no part in equality, so this replaces key 2 and the size stays at 2.
  M replaced = S::insert(key(2, 2, 1), Int{8}, m);
  EXPECT_EQ(H::size(replaced), 2);
}

TEST(StrictSingleKey, AlterAndUpdate) {
  M m = bucket({1, 2});
  bool looked = false;
  // Taking the current value as a Lazy lets the function leave it unforced; the flag proves that
  // the function was still consulted for an absent key.
  auto none = [&](Lazy<Opt> cur) -> Opt {
    (void)cur;
    looked = true;
    return std::nullopt;
  };
  EXPECT_TRUE(H::ptrEq(S::alter(none, key(3, 3), m), m));
  EXPECT_TRUE(looked);
  EXPECT_TRUE(raisesBoom([&] { S::alter([](const Opt&) -> Opt { return failing(); }, key(3, 3), m); }));
  // The two answers differ, so reading back 4 shows that an absent key is presented as an empty
  // optional.
  M added = S::alter([](const Opt& c) -> Opt { return c ? Opt(Lazy<Int>(Int{0})) : Opt(Lazy<Int>(Int{4})); }, key(3, 3), m);
  EXPECT_EQ(H::lookup(key(3, 3), added)->force(), 4);

  int calls = 0;
  auto inc = [&](Int x) -> std::optional<Int> {
    ++calls;
    return x + 1;
  };
  // Unlike alter, update has nothing to pass for an absent key: the function is not called and the
  // map is returned as it was.
  EXPECT_TRUE(H::ptrEq(S::update(inc, key(3, 3), m), m));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(H::lookup(key(9, 2), S::update(inc, key(9, 2), m))->force(), 21);
  // One record of two is left, so the bucket becomes a leaf of the same hash, 9.
  M dropped = S::update([](Int) -> std::optional<Int> { return std::nullopt; }, key(9, 2), m);
  EXPECT_EQ(describe(dropped), "L9");
}

TEST(StrictSingleKey, FullNodeLosingAChildByUpdate) {
  M full;
  for (Int i = 0; i < 32; ++i) full = S::insert(key(i, i), i, full);
  ASSERT_EQ(full.kind(), H::Kind::Full);
  // A Full node has no gaps, so dropping slot 3 forces a change of kind; the new bitmap is all
  // ones without bit 3, 0xFFFFFFF7.
  M less = S::update([](Int) -> std::optional<Int> { return std::nullopt; }, key(3, 3), full);
  EXPECT_EQ(less.kind(), H::Kind::BitmapIndexed);
  EXPECT_EQ(less.bitmap(), 0xFFFFFFF7u);
}

TEST(StrictSingleKey, AlterFEager) {
  // The root's children are ordered by slice: index 0 is the leaf for hash 4 and index 1 the
  // bucket for hash 9. The checks below rely on those positions.
  M m = bucket({1, 2, 3});
  m = S::insert(key(4, 4), Int{40}, m);
  const Lazy<Int> stored = *H::lookupHash(key(4, 4), m);
  auto answer = [](Opt o) { return [o](const Opt&) { return Data::Functor::Identity::Identity<Opt>{o}; }; };

  EXPECT_TRUE(H::ptrEq(S::alterFEager<Id>(answer(std::nullopt), key(5, 5), m).runIdentity, m));
  // Whether the map is reused depends on the cell and not on the number. The stored cell returns
  // the same map, while a fresh cell that also holds 40 causes a rebuild and brings in the
  // caller's key, tag 7.
  EXPECT_TRUE(H::ptrEq(S::alterFEager<Id>(answer(stored), key(4, 4), m).runIdentity, m));
  M other = S::alterFEager<Id>(answer(Lazy<Int>(Int{40})), key(4, 4, 7), m).runIdentity;
  EXPECT_FALSE(H::ptrEq(other, m));
  EXPECT_EQ(other.children()[0].asLeaf().leaf.key.tag, 7);
  EXPECT_EQ(H::lookup(key(5, 5), S::alterFEager<Id>(answer(Lazy<Int>(Int{1})), key(5, 5), m).runIdentity)->force(), 1);

  // A bucket record is found by its position: no key is compared again.
  Key::comparisons = 0;
  M b = S::alterFEager<Id>(answer(Lazy<Int>(Int{99})), key(9, 2), m).runIdentity;
  int afterLookup = Key::comparisons;
  EXPECT_EQ(afterLookup, 2);
  EXPECT_EQ(H::lookup(key(9, 2), b)->force(), 99);
  M gone = S::alterFEager<Id>(answer(std::nullopt), key(9, 2), m).runIdentity;
  EXPECT_EQ(bucketIds(gone.children()[1]), (std::vector<Int>{1, 3}));

  // The new value is forced when the map is rebuilt.
  EXPECT_TRUE(raisesBoom([&] { S::alterFEager<Id>(answer(failing()), key(5, 5), m); }));
  EXPECT_TRUE(raisesBoom([&] { S::alterF<Id>(answer(failing()), key(5, 5), m); }));
  EXPECT_TRUE(raisesBoom([&] { S::alterFWeird<Id>(failing(), failing(), answer(failing()), key(5, 5), m); }));
}

// A functor that keeps f's answer and never maps it.
template <class C = Data::Functor::Hole>
struct Const {
  // The answer is kept as given, possibly still deferred, so a test can see whether anything
  // forced it.
  Opt value;
};

}  // namespace strict_tests
}  // namespace tarnik

// A specialization has to be declared in a namespace that encloses the primary template, so the
// test namespaces are closed around it. It also has to come before the first use that would
// instantiate it.
template <>
struct tarnik::Data::Functor::Functor<tarnik::strict_tests::Const<>> {
  // The function passed in would rebuild the map. Its parameter is unnamed and not called, so no
  // result map is made.
  template <class F, class X>
  static tarnik::strict_tests::Const<> fmap(F&&, const X& x) {
    return x;
  }
};

namespace tarnik {
namespace strict_tests {

TEST(StrictSingleKey, ConstantFunctorBuildsNoMap) {
  M m = bucket({1});
  int runs = 0;
  // A present key is answered with a counted cell and an absent one with a cell that raises. The
  // absent cases below can therefore pass only if the answer is handed back unforced.
  auto peek = [&](const Opt& cur) { return Const<>{cur ? Opt(Lazy<Int>(counted(runs, 1))) : Opt(failing())}; };
  EXPECT_EQ(S::alterF<Const<>>(peek, key(9, 1), m).value->force(), 1);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(S::alterFEager<Const<>>(peek, key(8, 8), m).value.has_value());
  EXPECT_TRUE(S::alterF<Const<>>(peek, key(8, 8), m).value.has_value());
}

TEST(StrictSingleKey, InternalErrors) {
  struct Case {
    std::function<void()> demand;
    const char* text;
    Int line, from, to;
  };
  // Besides the text, each case fixes the call stack: one line number, used for both ends of the
  // span, and the first and last columns.
  const Case cases[] = {
      {[] { S::test_bottom<Int>().force(); }, "Data.HashMap.alterF internal error: hit test_bottom", 344, 15, 20},
      {[] { S::bogusHash(); }, "Data.HashMap.alterF internal error: hit bogus#", 347, 12, 17},
      {[] { S::impossibleAdjust<std::string>().force(); }, "Data.HashMap.alterF internal error: impossible adjust", 350,
       20, 25},
  };
  for (const Case& c : cases) {
    // Each demand is made twice, so a repeated failure has to give the same message and call stack
    // as the first.
    for (int again = 0; again < 2; ++again) {
      auto e = testsupport::errorOf(c.demand);
      EXPECT_EQ(std::string(e.what()), c.text);
      EXPECT_EQ(e.callStack(), (CallStack{{"error", "hamtry-0.1.0-3f9c2a7e", "Data.HashMap.Internal.Strict",
                                           "./Data/HashMap/Internal/Strict", c.line, c.from, c.line, c.to}}));
    }
  }
}

TEST(StrictBuild, FromListAndBucketUpdates) {
  EXPECT_TRUE(S::fromList(std::vector<std::pair<Key, Int>>{}).isEmpty());
  EXPECT_EQ(describe(S::fromList({std::pair{key(3, 1), Int{1}}})), "L3");
  // The first value is later replaced by 2, but it is forced on its own insertion, so the error
  // surfaces anyway.
  EXPECT_TRUE(raisesBoom([] {
    S::fromList(std::vector<std::pair<Key, Lazy<Int>>>{{key(1, 1), failing()}, {key(1, 1), Lazy<Int>(Int{2})}});
  }));
  // For equal keys the later pair wins entirely, with its key (tag 5) as well as its value.
  M later = S::fromList({std::pair{key(1, 1, 0), Int{1}}, std::pair{key(1, 1, 5), Int{2}}});
  EXPECT_EQ(later.asLeaf().leaf.key.tag, 5);
  EXPECT_EQ(later.asLeaf().leaf.value.force(), 2);
  // The repeated key 1 overwrites its record in place, so the order stays 1, 2, 4, and position 0
  // now holds tag 3 and the value 3.
  M b = S::fromList({std::pair{key(9, 1), Int{1}}, std::pair{key(9, 2), Int{2}}, std::pair{key(9, 1, 3), Int{3}},
                     std::pair{key(9, 4), Int{4}}});
  EXPECT_EQ(bucketIds(b), (std::vector<Int>{1, 2, 4}));
  EXPECT_EQ(b.asCollision().array[0].key.tag, 3);

  // This refers to the array inside b, so b has to stay alive and unchanged for the rest of the
  // test.
  const auto& a = b.asCollision().array;
  int calls = 0;
  auto plus = [&](Int x) {
    ++calls;
    return x + 100;
  };
  // A missing key gives back the same array, not an equal copy, and without calling the function.
  EXPECT_TRUE(H::Array::unsafeSameArray(S::updateWith(plus, key(9, 7), a), a));
  EXPECT_EQ(calls, 0);
  // The last position is hit: 4 + 100 = 104 under the caller's key, while the first record keeps
  // its 3.
  auto last = S::updateWith(plus, key(9, 4, 1), a);
  EXPECT_EQ(last.size(), 3);
  EXPECT_EQ(last[2].value.force(), 104);
  EXPECT_EQ(last[2].key.tag, 1);
  EXPECT_EQ(last[0].value.force(), 3);

  std::vector<Int> seen;
  auto f = [&](const Key& k, Int x, Int y) {
    seen = {k.tag, x, y};
    return x * 1000 + y;
  };
  // The arguments are the caller's key, the new value and then the old one, so the result is 7 *
  // 1000 + 2 = 7002.
  auto hit = S::updateOrSnocWithKey(f, key(9, 2, 6), Lazy<Int>(Int{7}), a);
  EXPECT_EQ(seen, (std::vector<Int>{6, 7, 2}));
  EXPECT_EQ(hit[1].value.force(), 7002);
  auto snoc = S::updateOrSnocWithKey(f, key(9, 5), Lazy<Int>(Int{5}), a);
  EXPECT_EQ(snoc.size(), 4);
  EXPECT_EQ(snoc[3].key.id, 5);
  // An appended value does not pass through f, so the append has to force it itself.
  EXPECT_TRUE(raisesBoom([&] { S::updateOrSnocWithKey(f, key(9, 5), failing(), a); }));
  auto ignoring = [](const Key&, const Lazy<Int>&, const Lazy<Int>& y) { return y.force(); };
  // Here f takes lazy cells and reads just the old one; the raising new value does no harm because
  // only f's result, 2, is forced.
  EXPECT_EQ(S::updateOrSnocWithKey(ignoring, key(9, 2), failing(), a)[1].value.force(), 2);
}

}  // namespace strict_tests
}  // namespace tarnik
