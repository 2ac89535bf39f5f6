// The single-key updates of a map handed over (`m = op(..., std::move(m))`):
// every operation of the lazy and the strict face and of the set, on maps
// whose nodes only the map holds, or that other handles share in whole or in
// part, or come to share while the operation runs, against the copying form
// of the same operation; raising at each call of the caller's code, and at
// each allocation, in turn; and copying the map at each move of a key.
#include "FailingNew.hpp"
#include "Keys.hpp"
#include "support/WalkingElement.hpp"

#include <Data/HashMap/Strict.hpp>
#include <Data/HashSet.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tarnik {
namespace handover_tests {

namespace H = Data::HashMap::Internal;
namespace S = Data::HashMap::Strict;
using Data::Int::Int;
using Data::Lazy::Lazy;
using testsupport::describe;
using testsupport::Key;
using testsupport::key;
using M = H::HashMap<Key, Int>;
using Opt = std::optional<Lazy<Int>>;

// Raised from the operations' functions while set; the functions are the
// caller's code (userCode) too.
inline bool functionFails = false;
void mayFail() {
  testsupport::userCode();
  if (functionFails) throw std::runtime_error("function failed");
}
Int combine(Int neu, Int old) {
  mayFail();
  return neu * 100 + old;
}
Int triple(Int x) {
  mayFail();
  return x * 3;
}

// Every entry as id:tag=value in trie order ("!" for a value that raises):
// shows which key object and which value each entry kept.
std::string entriesOf(const M& m) {
  return H::foldlWithKey(
      [](const Lazy<std::string>& a, const Key& k, const Lazy<Int>& v) {
        std::string value;
        try {
          value = std::to_string(v.force());
        } catch (const std::exception&) {
          value = "!";
        }
        return a.force() + std::to_string(k.id) + ":" + std::to_string(k.tag) + "=" + value + " ";
      },
      std::string(), m);
}
struct Picture {
  std::string shape, entries;
  bool operator==(const Picture&) const = default;
};
Picture pictureOf(const M& m) { return {describe(m), entriesOf(m)}; }
std::ostream& operator<<(std::ostream& os, const Picture& p) { return os << p.shape << " " << p.entries; }

// One operation in both forms, given the key. `keepsMap`: the result holds
// the map given, so nothing of it can change in place.
template <class S>
struct OpOf {
  const char* name;
  S (*copying)(const Key&, const S&);
  S (*handedOver)(const Key&, S&&);
  bool keepsMap;
};
using Op = OpOf<M>;
template <class S = M, class G>
OpOf<S> op(const char* name, G, bool keepsMap = false) {
  return {name, [](const Key& k, const S& m) { return G{}(k, m); }, [](const Key& k, S&& m) { return G{}(k, std::move(m)); },
          keepsMap};
}
#define TARNIK_HANDED(m) std::forward<decltype(m)>(m)

// The value a deferred cell holding the map m as it was gives: k's value
// there plus 100, or -1. Were m the map written in place, the cell would
// hold a map that holds the cell: forcing it would be the loop error.
Lazy<Int> holdingTheMap(const Key& k, const M& m) {
  return Lazy<Int>::delay([k, m] {
    auto v = H::lookup(k, m);
    return v ? v->force() + 100 : Int{-1};
  });
}
// An operation's function that gives such a cell (as R), whatever it is
// given (an A).
template <class R = Lazy<Int>, class A = Lazy<Int>>
auto givingTheMap(const Key& k, const M& m) {
  return [&k, &m](const A&) -> R {
    mayFail();
    return holdingTheMap(k, m);
  };
}

const std::vector<Op>& ops() {
  static const std::vector<Op> all{
      op("insertWith", [](const Key& k, auto&& m) { return H::insertWith(combine, k, Int{7}, TARNIK_HANDED(m)); }),
      op("insertWith of a cell",
         [](const Key& k, auto&& m) { return H::insertWith(combine, k, Lazy<Int>(Int{7}), TARNIK_HANDED(m)); }),
      op("insertModifying giving the stored cell back",
         [](const Key& k, auto&& m) {
           return H::insertModifying(
               Lazy<Int>(Int{7}),
               [](const Lazy<Int>& old) {
                 mayFail();
                 return old;
               },
               k, TARNIK_HANDED(m));
         }),
      op("adjust", [](const Key& k, auto&& m) { return H::adjust(triple, k, TARNIK_HANDED(m)); }),
      op("adjustHash giving the stored cell back",
         [](const Key& k, auto&& m) {
           return H::adjustHash(
               [](const Lazy<Int>& old) {
                 mayFail();
                 return old;
               },
               k, TARNIK_HANDED(m));
         }),
      op("alter to a value",
         [](const Key& k, auto&& m) {
           return H::alter(
               [](const Opt& cur) -> std::optional<Int> {
                 mayFail();
                 return cur ? cur->force() + 1 : Int{5};
               },
               k, TARNIK_HANDED(m));
         }),
      op("alter to none",
         [](const Key& k, auto&& m) {
           return H::alter(
               [](const Opt&) -> std::optional<Int> {
                 mayFail();
                 return std::nullopt;
               },
               k, TARNIK_HANDED(m));
         }),
      // The new value keeps the deferred lookup, and with it the map as it
      // was: that map must stay whole.
      op("alter keeping the deferred lookup",
         [](const Key& k, auto&& m) {
           return H::alter(
               [](const Lazy<Opt>& cur) -> Opt {
                 mayFail();
                 return Lazy<Int>::delay([cur] { return cur.force() ? cur.force()->force() * 2 : Int{1}; });
               },
               k, TARNIK_HANDED(m));
         },
         true),
      op("update to a value",
         [](const Key& k, auto&& m) {
           return H::update(
               [](const Lazy<Int>& x) -> std::optional<Int> {
                 mayFail();
                 return x.force() + 1;
               },
               k, TARNIK_HANDED(m));
         }),
      op("update to none",
         [](const Key& k, auto&& m) {
           return H::update(
               [](const Lazy<Int>&) -> std::optional<Int> {
                 mayFail();
                 return std::nullopt;
               },
               k, TARNIK_HANDED(m));
         }),
      op("delete_", [](const Key& k, auto&& m) { return H::delete_(k, TARNIK_HANDED(m)); }),
      op("deleteKeyExists",
         [](const Key& k, auto&& m) {
           auto r = H::lookupRecordCollisionHash(H::hash(k), k, m);
           if (!r) return M(m);
           return H::deleteKeyExists(r.position, H::hash(k), k, TARNIK_HANDED(m));
         }),
      op("strict insertWith", [](const Key& k, auto&& m) { return S::insertWith(combine, k, Int{7}, TARNIK_HANDED(m)); }),
      op("strict insertWith of a cell",
         [](const Key& k, auto&& m) { return S::insertWith(combine, k, Lazy<Int>(Int{7}), TARNIK_HANDED(m)); }),
      op("strict adjust", [](const Key& k, auto&& m) { return S::adjust(triple, k, TARNIK_HANDED(m)); }),
      op("strict alter to a value",
         [](const Key& k, auto&& m) {
           return S::alter(
               [](const Opt& cur) -> std::optional<Int> {
                 mayFail();
                 return cur ? cur->force() + 1 : Int{5};
               },
               k, TARNIK_HANDED(m));
         }),
      op("strict alter to none",
         [](const Key& k, auto&& m) {
           return S::alter(
               [](const Opt&) -> std::optional<Int> {
                 mayFail();
                 return std::nullopt;
               },
               k, TARNIK_HANDED(m));
         }),
      op("strict update to a value",
         [](const Key& k, auto&& m) {
           return S::update(
               [](Int x) -> std::optional<Int> {
                 mayFail();
                 return x + 1;
               },
               k, TARNIK_HANDED(m));
         }),
      op("strict update to none",
         [](const Key& k, auto&& m) {
           return S::update(
               [](Int) -> std::optional<Int> {
                 mayFail();
                 return std::nullopt;
               },
               k, TARNIK_HANDED(m));
         }),
      op("insert", [](const Key& k, auto&& m) { return H::insert(k, Int{7}, TARNIK_HANDED(m)); }),
      op("insertPrime of a cell",
         [](const Key& k, auto&& m) { return H::insertPrime(H::hash(k), k, Lazy<Int>(Int{7}), TARNIK_HANDED(m)); }),
      op("deletePrime", [](const Key& k, auto&& m) { return H::deletePrime(H::hash(k), k, TARNIK_HANDED(m)); }),
      op("strict insert", [](const Key& k, auto&& m) { return S::insert(k, Int{7}, TARNIK_HANDED(m)); }),
      // An argument that holds the map handed over reads it as it was.
      op("insert of a cell holding the map",
         [](const Key& k, auto&& m) { return H::insert(k, holdingTheMap(k, m), TARNIK_HANDED(m)); }, true),
      op("strict insert of a cell holding the map",
         [](const Key& k, auto&& m) { return S::insert(k, holdingTheMap(k, m), TARNIK_HANDED(m)); }, true),
      // The function's new value holds a copy of the map taken while the
      // operation runs (`m` names the map handed over).
      op("insertModifying giving a cell holding the map",
         [](const Key& k, auto&& m) { return H::insertModifying(Lazy<Int>(Int{7}), givingTheMap(k, m), k, TARNIK_HANDED(m)); },
         true),
      op("adjustHash giving a cell holding the map",
         [](const Key& k, auto&& m) { return H::adjustHash(givingTheMap(k, m), k, TARNIK_HANDED(m)); }, true),
      op("alter giving a cell holding the map",
         [](const Key& k, auto&& m) { return H::alter(givingTheMap<Opt, Opt>(k, m), k, TARNIK_HANDED(m)); }, true),
      op("strict adjust to a cell holding the map",
         [](const Key& k, auto&& m) { return S::adjust(givingTheMap(k, m), k, TARNIK_HANDED(m)); }, true),
  };
  return all;
}

namespace HS = Data::HashSet;
using Set = HS::HashSet<Key>;
const std::vector<OpOf<Set>>& setOps() {
  static const std::vector<OpOf<Set>> all{
      op<Set>("set insert", [](const Key& k, auto&& s) { return HS::insert(k, TARNIK_HANDED(s)); }),
      op<Set>("set delete_", [](const Key& k, auto&& s) { return HS::delete_(k, TARNIK_HANDED(s)); }),
  };
  return all;
}
#undef TARNIK_HANDED

// A set's nodes and its elements as id:tag, in trie order (of a set's
// sub-trie too).
Picture pictureOf(const H::HashMap<Key, Data::Unit::Unit>& m) {
  std::string elements;
  for (const Key& k : H::keys(m)) elements += std::to_string(k.id) + ":" + std::to_string(k.tag) + " ";
  return {describe(m), elements};
}
Picture pictureOf(const Set& s) { return pictureOf(s.asMap); }
const M& mapOf(const M& m) { return m; }
const H::HashMap<Key, Data::Unit::Unit>& mapOf(const Set& s) { return s.asMap; }

using testsupport::slots;
using testsupport::Step;

// A map and the key the operations are given (tag 1: an equal key that
// replaces a stored one shows).
struct Scenario {
  const char* name;
  std::vector<Step> steps;
  Step key;
};
const std::vector<Scenario>& scenarios() {
  static const std::vector<Scenario> all{
      {"the empty map", {}, {0x21, 1}},
      {"a root leaf holding the key", {{0x21, 1}}, {0x21, 1}},
      {"a root leaf of another hash", {{0x21, 1}}, {0x05, 5}},
      {"a root leaf of the key's hash and another key", {{0x21, 1}}, {0x21, 2}},
      {"a branch without the key's slot", {{1, 1}, {2, 2}}, {3, 3}},
      {"a branch whose slot holds a leaf of another hash", {{1, 1}, {2, 2}}, {0x21, 3}},
      {"a key below a Full node", slots(0, 32) + std::vector<Step>{{0x21, 100}}, {0x21, 100}},
      {"a leaf of a Full node", slots(0, 32), {0x1f, 0x1f}},
      {"31 children and the key's slot free", slots(0, 31), {0x1f, 0x1f}},
      {"the middle of a three-record bucket", {{9, 1}, {9, 2}, {9, 3}, {2, 4}}, {9, 2}},
      {"a bucket without the key", {{9, 1}, {9, 2}, {2, 4}}, {9, 5}},
      {"a two-record bucket beside a leaf", {{9, 1}, {9, 2}, {2, 3}}, {9, 1}},
      {"a bucket and a key of another hash on its slot", {{9, 1}, {9, 2}, {0x40, 4}}, {0x29, 3}},
      {"a root bucket and a key of another hash", {{9, 1}, {9, 2}}, {0x409, 3}},
      {"two keys sharing their lowest 10 bits", {{0x001, 1}, {0x401, 2}}, {0x401, 2}},
      {"that chain beside a third key", {{0x001, 1}, {0x401, 2}, {0x02, 3}}, {0x02, 3}},
      {"a key at the bottom of that chain beside a third key", {{0x001, 1}, {0x401, 2}, {0x02, 3}}, {0x001, 1}},
  };
  return all;
}

// Built by handed-over insertions: no node is shared.
M build(const std::vector<Step>& steps) {
  M m;
  Int v = 0;
  for (const Step& s : steps) m = H::insert(key(s.hash, s.id), ++v, std::move(m));
  return m;
}
Key keyOf(const Scenario& sc) { return key(sc.key.hash, sc.key.id, 1); }
template <class S>
S buildOf(const std::vector<Step>& steps) {
  if constexpr (std::is_same_v<S, M>) {
    return build(steps);
  } else {
    Set s;
    for (const Step& st : steps) s = HS::insert(key(st.hash, st.id), std::move(s));
    return s;
  }
}

// The nodes `depth` levels below the root, each held by a handle here.
template <class V>
std::vector<H::HashMap<Key, V>> nodesAt(const H::HashMap<Key, V>& m, int depth) {
  if (depth == 0) return {m};
  std::vector<H::HashMap<Key, V>> out;
  if (m.kind() != H::Kind::BitmapIndexed && m.kind() != H::Kind::Full) return out;
  for (H::Int i = 0; i < m.childCount(); ++i)
    for (auto& n : nodesAt(m.childData()[i], depth - 1)) out.push_back(std::move(n));
  return out;
}

// The result is the copying form's, shape and entries; where the copying
// form gives the very map, so does this one; a branch root that keeps its
// kind and bitmap is the very node, updated in place; and the nodes other
// handles hold keep their contents.
void agreesUnraised(const Scenario& sc, const Op& o) {
  const M base = build(sc.steps);
  const Picture before = pictureOf(base);
  const Key k = keyOf(sc);
  const std::string what = std::string(o.name) + " on " + sc.name;
  const M expected = o.copying(k, base);
  const Picture want = pictureOf(expected);
  ASSERT_EQ(pictureOf(base), before) << what;

  M m = build(sc.steps);
  const void* root = m.node();
  const bool branch = m.kind() == H::Kind::BitmapIndexed || m.kind() == H::Kind::Full;
  const H::Kind kind = m.kind();
  const H::Bitmap bitmap = branch ? m.bitmap() : 0;
  M r = o.handedOver(k, std::move(m));
  EXPECT_EQ(pictureOf(r), want) << what;
  if (H::ptrEq(expected, base)) {
    EXPECT_EQ(r.node(), root) << what;
  }
  if (branch && !o.keepsMap && r.kind() == kind && r.bitmap() == bitmap) {
    EXPECT_EQ(r.node(), root) << what;
  }

  // Shared whole: another handle holds the map.
  M whole = build(sc.steps);
  const M held = whole;
  M r2 = o.handedOver(k, std::move(whole));
  EXPECT_EQ(pictureOf(r2), want) << what;
  EXPECT_EQ(pictureOf(held), before) << what;
  if (H::ptrEq(expected, base)) {
    EXPECT_TRUE(H::ptrEq(r2, held)) << what;
  }

  // Shared in part: every node one, or two, levels down is held.
  for (int depth : {1, 2}) {
    M part = build(sc.steps);
    const std::vector<M> subs = nodesAt(part, depth);
    std::vector<Picture> subsBefore;
    for (const M& sub : subs) subsBefore.push_back(pictureOf(sub));
    M r3 = o.handedOver(k, std::move(part));
    EXPECT_EQ(pictureOf(r3), want) << what << ", depth " << depth;
    for (std::size_t i = 0; i < subs.size(); ++i)
      EXPECT_EQ(pictureOf(subs[i]), subsBefore[i]) << what << ", depth " << depth << ", node " << i;
  }
}

// A raising equality or function: both forms raise, or neither does and the
// results agree. A map that raised is as it was, still held by its handle
// alone: the next update is made in place.
void agreesRaising(const Scenario& sc, const Op& o, bool& flag, const char* raising) {
  const M base = build(sc.steps);
  const Picture before = pictureOf(base);
  const Key k = keyOf(sc);
  const std::string what = std::string(o.name) + " on " + sc.name + ", " + raising + " raising";
  M m = build(sc.steps);
  M expected, r;
  bool copyRaised = false, raised = false;
  flag = true;
  try {
    expected = o.copying(k, base);
  } catch (const std::runtime_error&) {
    copyRaised = true;
  }
  try {
    r = o.handedOver(k, std::move(m));
  } catch (const std::runtime_error&) {
    raised = true;
  }
  flag = false;
  EXPECT_EQ(raised, copyRaised) << what;
  if (!raised) {
    EXPECT_EQ(pictureOf(r), pictureOf(expected)) << what;
    return;
  }
  EXPECT_EQ(pictureOf(m), before) << what;
  if (m.kind() != H::Kind::BitmapIndexed && m.kind() != H::Kind::Full) return;
  const void* root = m.node();
  const H::Kind kind = m.kind();
  const H::Bitmap bitmap = m.bitmap();
  M again = H::insert(k, Int{-1}, std::move(m));
  if (again.kind() == kind && again.bitmap() == bitmap) {
    EXPECT_EQ(again.node(), root) << what;
  }
}

TEST(HandOver, EveryOperationAgreesWithItsCopyingForm) {
  for (const Scenario& sc : scenarios())
    for (const Op& o : ops()) {
      agreesUnraised(sc, o);
      agreesRaising(sc, o, Key::failing, "equality");
      agreesRaising(sc, o, functionFails, "function");
    }
}

// The set's insertion and deletion, handed over.
TEST(HandOver, SetInsertionAndDeletion) {
  namespace HS = Data::HashSet;
  // Twenty root slots, slot 3 a branch of two.
  auto setOf = [] {
    HS::HashSet<Key> s;
    for (Int h = 0; h < 20; ++h) s = HS::insert(key(h, h), std::move(s));
    return HS::insert(key(0x23, 0x23), std::move(s));
  };
  struct Case {
    const char* name;
    Key element;
    bool insert;
  };
  const std::vector<Case> cases{
      {"a new element below a branch", key(0x21, 0x21), true},
      {"a present element", key(3, 3), true},
      {"a present element removed", key(0x23, 0x23), false},
      {"an absent element removed", key(0x41, 0x41), false},
  };
  for (const Case& c : cases) {
    const HS::HashSet<Key> base = setOf();
    auto apply = [&](auto&& s) {
      return c.insert ? HS::insert(c.element, std::forward<decltype(s)>(s)) : HS::delete_(c.element, std::forward<decltype(s)>(s));
    };
    const HS::HashSet<Key> expected = apply(base);
    HS::HashSet<Key> s = setOf();
    const void* root = s.asMap.node();
    HS::HashSet<Key> r = apply(std::move(s));
    EXPECT_EQ(describe(r.asMap), describe(expected.asMap)) << c.name;
    EXPECT_TRUE(r == expected) << c.name;
    EXPECT_EQ(r.asMap.node(), root) << c.name;

    HS::HashSet<Key> whole = setOf();
    const HS::HashSet<Key> held = whole;
    HS::HashSet<Key> r2 = apply(std::move(whole));
    EXPECT_TRUE(r2 == expected) << c.name;
    EXPECT_TRUE(held == base) << c.name;
    EXPECT_EQ(describe(held.asMap), describe(base.asMap)) << c.name;
  }
}

}  // namespace handover_tests
}  // namespace tarnik

namespace tarnik {
namespace handover_tests {

using testsupport::FailingNew;
using testsupport::UserCode;

// What a sweep arms at the n-th call: a raise of the caller's code, a
// failing allocation, a copy of the nodes `depth` levels down (0: the whole
// map) taken by the caller's code, or a copy of the map taken by a key's
// move (the n-th move).
struct Arming {
  enum { Raise, Allocation, Copy, CopyInAMove } kind;
  int depth = 0;
};
const char* nameOf(const Arming& a) {
  if (a.kind == Arming::Raise) return "a raise of the caller's code";
  if (a.kind == Arming::Allocation) return "a failing allocation";
  if (a.kind == Arming::CopyInAMove) return "a copy of the map in a key's move";
  return a.depth == 0 ? "a copy of the map" : "a copy of nodes below the root";
}
void disarmAll() {
  UserCode::disarm();
  testsupport::Moves::disarm();
  FailingNew::disarm();
}

// How the structure is held when the operation is given it: by its handle
// alone, by another handle too, or with every node one level down held by
// another handle.
enum class Holding { Alone, Whole, Below };
const char* nameOf(Holding h) {
  if (h == Holding::Alone) return "held alone";
  return h == Holding::Whole ? "shared whole" : "shared below the root";
}

// The operation on the structure built afresh and held as asked, armed at
// its n-th call for every n in turn, until one runs through. A copy the
// caller's code takes keeps what it copied, one a key's move takes is the
// structure before or after the write, the other holders keep what they
// hold, and the result is the copying form's. After a raise the structure
// handed over is as it was and its root held as before (a pending write or
// a copy of it kept nowhere).
template <class S>
void sweep(const Scenario& sc, const OpOf<S>& o, Arming a, Holding held) {
  const S base = buildOf<S>(sc.steps);
  const Picture before = pictureOf(base);
  const Key k = keyOf(sc);
  const Picture want = pictureOf(o.copying(k, base));
  std::vector<Picture> copiedBefore, heldBefore;
  for (const auto& n : nodesAt(mapOf(base), a.depth)) copiedBefore.push_back(pictureOf(n));
  const int heldDepth = held == Holding::Whole ? 0 : 1;
  if (held != Holding::Alone)
    for (const auto& n : nodesAt(mapOf(base), heldDepth)) heldBefore.push_back(pictureOf(n));
  const std::string what = std::string(o.name) + " on " + sc.name + ", " + nameOf(held) + ", " + nameOf(a);
  for (long n = 1; n < 100000; ++n) {
    S m = buildOf<S>(sc.steps);
    std::vector<std::decay_t<decltype(mapOf(m))>> holders, copied;
    if (held != Holding::Alone) holders = nodesAt(mapOf(m), heldDepth);
    S r;
    bool raised = false;
    if (a.kind == Arming::Allocation) {
      FailingNew::arm(n);
    } else if (a.kind == Arming::Copy) {
      UserCode::arm(n, [&] { copied = nodesAt(mapOf(m), a.depth); });
    } else if (a.kind == Arming::CopyInAMove) {
      testsupport::Moves::arm(n, [&] { copied = {mapOf(m)}; });
    } else {
      UserCode::arm(n);
    }
    try {
      r = o.handedOver(k, std::move(m));
    } catch (const std::exception&) {
      raised = true;
    }
    long calls = a.kind == Arming::Allocation    ? FailingNew::calls
                 : a.kind == Arming::CopyInAMove ? testsupport::Moves::calls
                                                 : UserCode::calls;
    bool reached = calls >= n;
    disarmAll();
    if (raised) {
      ASSERT_TRUE(a.kind == Arming::Raise || a.kind == Arming::Allocation) << what << ", call " << n;
      ASSERT_EQ(pictureOf(m), before) << what << ", call " << n;
      EXPECT_TRUE(mapOf(m).isEmpty() || mapOf(m).ref().isUnique() == (held != Holding::Whole)) << what << ", call " << n;
      continue;
    }
    ASSERT_EQ(pictureOf(r), want) << what << ", call " << n;
    if (a.kind == Arming::CopyInAMove) {
      for (const auto& c : copied) {
        const Picture got = pictureOf(c);
        ASSERT_TRUE(got == before || got == want) << what << ", move " << n << ": " << got;
      }
    } else {
      for (std::size_t i = 0; i < copied.size(); ++i)
        ASSERT_EQ(pictureOf(copied[i]), copiedBefore[i]) << what << ", call " << n << ", node " << i;
    }
    for (std::size_t i = 0; i < holders.size(); ++i)
      ASSERT_EQ(pictureOf(holders[i]), heldBefore[i]) << what << ", call " << n << ", held node " << i;
    if (!reached) return;
  }
  FAIL() << what << ": no run went through";
}

const std::vector<Arming>& armings() {
  static const std::vector<Arming> all{{Arming::Raise},   {Arming::Allocation}, {Arming::Copy, 0},
                                       {Arming::Copy, 1}, {Arming::Copy, 2},     {Arming::CopyInAMove}};
  return all;
}

TEST(HandOver, ARaiseOrACopyAtAnyCallOfTheCallersCodeAMoveOrAnAllocation) {
  for (const Scenario& sc : scenarios())
    for (const Arming& a : armings())
      for (Holding held : {Holding::Alone, Holding::Whole, Holding::Below}) {
        for (const Op& o : ops()) sweep(sc, o, a, held);
        for (const OpOf<Set>& o : setOps()) sweep(sc, o, a, held);
      }
}

}  // namespace handover_tests
}  // namespace tarnik

// Keys whose copies, moves and destructors copy the map being written and
// walk it (a strict left fold): at every such call the copy holds what the
// map held before the write or what it holds after it. The writes run one
// after another from the empty map, over hashes of few distinct bits (so
// that buckets form and paths run deep), each on small maps also with every
// allocation failing in turn, which leaves the map as it was.
namespace tarnik {
namespace hamtry_walk_tests {

namespace H = Data::HashMap::Internal;
namespace S = Data::HashMap::Strict;
namespace HS = Data::HashSet::Internal;
using Data::Int::Int;
using testsupport::FailingNew;
using testsupport::Writes;

// Each call of a key's code runs the hook, set while a write runs.
struct WalkingKeyTag {
  static long& failing() { return FailingNew::at; }
};
using WalkingKey = testsupport::WalkingElement<WalkingKeyTag, Int>;
using WalkKeyCode = testsupport::WalkingCode<WalkingKeyTag>;

}  // namespace hamtry_walk_tests
}  // namespace tarnik

template <>
struct tarnik::Data::Hashable::Hashable<tarnik::hamtry_walk_tests::WalkingKey> {
  static tarnik::Data::Int::Int hashWithSalt(tarnik::Data::Int::Int s, const tarnik::hamtry_walk_tests::WalkingKey& k) {
    return s * 31 + hash(k);
  }
  static tarnik::Data::Int::Int hash(const tarnik::hamtry_walk_tests::WalkingKey& k) {
    return k.id % 89 * 0x1000020001;
  }
};

namespace tarnik {
namespace hamtry_walk_tests {

using M = H::HashMap<WalkingKey, Int>;
using Set = HS::HashSet<WalkingKey>;
using Pairs = std::vector<std::pair<Int, Int>>;

Pairs walk(const M& m) {
  return H::foldlWithKeyPrime(
      [](Pairs acc, const WalkingKey& k, Int v) {
        acc.emplace_back(k.id, v);
        return acc;
      },
      Pairs(), m);
}
Pairs walk(const Set& s) {
  return HS::foldlPrime(
      [](Pairs acc, const WalkingKey& k) {
        acc.emplace_back(k.id, 0);
        return acc;
      },
      Pairs(), s);
}
bool handedOn(const M& m) { return m.isEmpty(); }
bool handedOn(const Set& s) { return s.asMap.isEmpty(); }

template <class T>
void sweepWalking(const Writes<T>& w) {
  T m;
  for (int i = 0; i < w.steps; ++i) {
    const std::string what = std::string(w.name) + ", write " + std::to_string(i);
    const Pairs before = walk(m);
    const Pairs after = walk(w.write(i, T(m)));
    for (long failing = i < 40 || i % 64 == 0 ? 1 : 0;; ++failing) {
      std::string broken;
      WalkKeyCode::during = [&] {
        if (handedOn(m)) return;
        T copy = m;
        Pairs got = walk(copy);
        if (got != before && got != after) broken = "a copy neither before nor after the write";
      };
      FailingNew::arm(failing);
      bool raised = false;
      T r;
      try {
        r = w.write(i, std::move(m));
      } catch (const std::bad_alloc&) {
        raised = true;
      }
      bool reached = failing > 0 && FailingNew::calls >= failing;
      FailingNew::disarm();
      WalkKeyCode::during = nullptr;
      ASSERT_EQ(broken, "") << what << ", allocation " << failing;
      if (raised) {
        ASSERT_EQ(walk(m), before) << what << ", allocation " << failing;
        continue;
      }
      ASSERT_EQ(walk(r), after) << what;
      m = std::move(r);
      if (!reached) break;
    }
  }
}

Int scattered(int i) { return (i * 37) % 1009; }
Int plus(Int a, Int b) { return a + b; }
Int next(Int v) { return v + 1; }

TEST(HandOver, CopiesTakenByTheKeysCodeAreWhole) {
  const Writes<M> mapWrites[] = {
      {"insert of new keys", 500, [](int i, M&& m) { return H::insert(WalkingKey(i), Int{i}, std::move(m)); }},
      {"lazy and strict writes and deletions", 500,
       [](int i, M&& m) {
         WalkingKey k(scattered(i) % 300);
         switch (i % 6) {
           case 0:
             return H::insertWith(plus, k, Int{i}, std::move(m));
           case 1:
             return S::insertWith(plus, k, Int{i}, std::move(m));
           case 2:
             return H::delete_(k, std::move(m));
           case 3:
             return S::adjust(next, k, std::move(m));
           case 4:
             return H::alter(
                 [](const std::optional<Data::Lazy::Lazy<Int>>& v) {
                   return v ? std::optional<Data::Lazy::Lazy<Int>>() : std::optional<Data::Lazy::Lazy<Int>>(Int{7});
                 },
                 k, std::move(m));
           default:
             return H::insert(k, Int{i}, std::move(m));
         }
       }},
  };
  for (const auto& w : mapWrites) sweepWalking(w);
  sweepWalking(Writes<Set>{"set insert and delete_", 500, [](int i, Set&& s) {
                             WalkingKey k(scattered(i) % 300);
                             return i % 4 == 1 ? HS::delete_(k, std::move(s)) : HS::insert(k, std::move(s));
                           }});
}

}  // namespace hamtry_walk_tests
}  // namespace tarnik
