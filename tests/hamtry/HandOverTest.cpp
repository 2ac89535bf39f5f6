// The single-key updates of a map handed over (`m = op(..., std::move(m))`):
// every operation of the lazy and the strict face, on maps whose nodes only
// the map holds, or that other handles share in whole or in part, against
// the copying form of the same operation.
#include "Keys.hpp"

#include <Data/HashMap/Strict.hpp>
#include <Data/HashSet.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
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

// Raised from the operations' functions while set.
inline bool functionFails = false;
void mayFail() {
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
struct Op {
  const char* name;
  M (*copying)(const Key&, const M&);
  M (*handedOver)(const Key&, M&&);
  bool keepsMap;
};
template <class G>
Op op(const char* name, G, bool keepsMap = false) {
  return {name, [](const Key& k, const M& m) { return G{}(k, m); }, [](const Key& k, M&& m) { return G{}(k, std::move(m)); },
          keepsMap};
}
#define TARNIK_HANDED(m) std::forward<decltype(m)>(m)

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
  };
  return all;
}
#undef TARNIK_HANDED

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

// The nodes `depth` levels below the root, each held by a handle here.
std::vector<M> nodesAt(const M& m, int depth) {
  if (depth == 0) return {m};
  std::vector<M> out;
  if (m.kind() != H::Kind::BitmapIndexed && m.kind() != H::Kind::Full) return out;
  for (H::Int i = 0; i < m.childCount(); ++i)
    for (M& n : nodesAt(m.childData()[i], depth - 1)) out.push_back(std::move(n));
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
