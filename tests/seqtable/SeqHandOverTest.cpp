// The single-key updates of both ordered maps and of the set handed over
// (`m = op(..., std::move(m))`): the copying result, the key index updated
// in place where nothing else holds it, a copy held before, or taken while
// the update runs, left as it was; raising at each call of the caller's
// code, and at each allocation, in turn; and taking a copy of the map (or
// raising) at each move of a key, which must see the write whole or not at
// all.
#include "../hamtry/FailingNew.hpp"
#include "Keys.hpp"
#include "support/WalkingElement.hpp"

#include <Data/Seqtable/IntMap.hpp>
#include <Data/Seqtable/Seq.hpp>
#include <Data/Seqset.hpp>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarnik {
namespace seq_handover_tests {

namespace H = Data::HashMap::Internal;
namespace S = Data::Seqtable::Seq;
namespace I = Data::Seqtable::IntMap;
using Data::Int::Int;
using testsupport::Key;
using SM = S::Seqtable<Key, Int>;
using IM = I::Seqtable<Key, Int>;

const H::HashMap<Key, S::Entry<Int>>& indexOf(const SM& m) { return m.index(); }
const H::HashMap<Key, I::Entry<Int>>& indexOf(const IM& m) { return m.keyIndex(); }

// The index's nodes: kinds, bitmaps, bucket sizes.
template <class K, class E>
std::string shapeOf(const H::HashMap<K, E>& m) {
  auto children = [](const auto& a) {
    std::string s = "(";
    for (H::Int i = 0; i < a.size(); ++i) s += (i ? "," : "") + shapeOf(a[i]);
    return s + ")";
  };
  return m.match([] { return std::string("E"); },
                 [&](const auto& n) { return "B" + std::to_string(n.bitmap) + children(n.array); },
                 [](const auto& n) { return "L" + std::to_string(n.hash); },
                 [&](const auto& n) { return "F" + children(n.array); },
                 [](const auto& n) { return "C" + std::to_string(n.hash) + "[" + std::to_string(n.array.size()) + "]"; });
}

// Pairs in order as id:tag=value, and the index's shape.
template <class Map>
std::string pictureOf(const Map& m) {
  std::string s;
  auto pairs = [&] {
    if constexpr (std::is_same_v<Map, SM>)
      return S::toList(m);
    else
      return I::toList(m);
  }();
  for (const auto& [k, v] : pairs) s += std::to_string(k.id) + ":" + std::to_string(k.tag) + "=" + std::to_string(v) + " ";
  return s + shapeOf(indexOf(m));
}

// Keys 0..39 hashed to themselves, two keys sharing hash 5 with key 5, and
// key 3 deleted again.
template <class Map>
Map build() {
  Map m;
  auto add = [&m](Key k, Int v) {
    if constexpr (std::is_same_v<Map, SM>)
      m = S::insert(k, v, std::move(m));
    else
      m = I::insert(k, v, std::move(m));
  };
  for (Int id = 0; id < 40; ++id) add(testsupport::key(id), id * 10);
  add(Key{5, 100}, 1000);
  add(Key{5, 101}, 1010);
  if constexpr (std::is_same_v<Map, SM>)
    return S::delete_(testsupport::key(3), std::move(m));
  else
    return I::delete_(testsupport::key(3), std::move(m));
}

enum class Kind { Adjust, InsertWith, Delete };
struct Case {
  const char* name;
  Kind op;
  Key key;
};

template <class Map, class M>
Map apply(const Case& c, M&& m) {
  auto times3 = [](Int v) { return v * 3; };
  auto plus = [](Int a, Int b) { return a + b; };
  if constexpr (std::is_same_v<Map, SM>) {
    if (c.op == Kind::Adjust) return S::adjust(times3, c.key, std::forward<M>(m));
    if (c.op == Kind::InsertWith) return S::insertWith(plus, c.key, Int{7}, std::forward<M>(m));
    return S::delete_(c.key, std::forward<M>(m));
  } else {
    if (c.op == Kind::Adjust) return I::adjust(times3, c.key, std::forward<M>(m));
    if (c.op == Kind::InsertWith) return I::insertWith(plus, c.key, Int{7}, std::forward<M>(m));
    return I::delete_(c.key, std::forward<M>(m));
  }
}

template <class Map>
void agreeWithCopying(const char* form) {
  const std::vector<Case> cases{
      {"adjust of a key beside another in a branch", Kind::Adjust, Key{33, 33, 1}},
      {"adjust of a key in a bucket", Kind::Adjust, Key{5, 101, 1}},
      {"adjust of an absent key", Kind::Adjust, Key{77, 77, 1}},
      {"adjust of a deleted key", Kind::Adjust, Key{3, 3, 1}},
      {"insertWith of a present key", Kind::InsertWith, Key{33, 33, 1}},
      {"insertWith of a key into a bucket", Kind::InsertWith, Key{5, 102, 1}},
      {"insertWith of a new key", Kind::InsertWith, Key{77, 77, 1}},
      {"delete_ of a key beside another in a branch", Kind::Delete, Key{33, 33, 1}},
      {"delete_ of a key in a bucket", Kind::Delete, Key{5, 100, 1}},
      {"delete_ of an absent key", Kind::Delete, Key{77, 77, 1}},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(form) + ": " + c.name;
    const Map base = build<Map>();
    const std::string before = pictureOf(base);
    const std::string want = pictureOf(apply<Map>(c, base));
    EXPECT_EQ(pictureOf(base), before) << what;

    // Nothing else holds the map: its index's Full root is updated in place.
    Map m = build<Map>();
    const void* root = indexOf(m).node();
    Map r = apply<Map>(c, std::move(m));
    EXPECT_EQ(pictureOf(r), want) << what;
    EXPECT_EQ(indexOf(r).node(), root) << what;

    // A copy held before keeps its entries, order and index.
    Map whole = build<Map>();
    const Map held = whole;
    Map r2 = apply<Map>(c, std::move(whole));
    EXPECT_EQ(pictureOf(r2), want) << what;
    EXPECT_EQ(pictureOf(held), before) << what;
  }
}

TEST(SeqHandOver, SingleKeyUpdatesAgreeWithTheCopyingForms) {
  agreeWithCopying<SM>("Seq");
  agreeWithCopying<IM>("IntMap");
}

// Another argument of a handed-over call reads the map: the hand-over must
// not move it away before that argument is computed (a by-value parameter
// may be initialised first, as GCC does, right to left). The calls are
// written out, so that each compiler's order applies to them.
template <class Map>
void countsReadingTheMapInTheCall(const char* form) {
  Map m;
  const std::vector<Int> words{1, 2, 1, 3, 1, 2};
  auto plus = [](Int a, Int b) { return a + b; };
  auto same = [](Int a) { return a; };
  for (Int w : words) {
    Key k = testsupport::key(w);
    if constexpr (std::is_same_v<Map, SM>)
      m = S::insert(k, S::lookupDefault(Int{0}, k, m).force() + 1, std::move(m));
    else
      m = I::insert(k, I::lookupDefault(Int{0}, k, m).force() + 1, std::move(m));
  }
  for (Int w : words) {
    Key k = testsupport::key(w);
    if constexpr (std::is_same_v<Map, SM>) {
      m = S::insertWith(plus, k, S::lookupDefault(Int{0}, k, m).force(), std::move(m));
      m = S::adjust(same, S::member(k, m) ? k : testsupport::key(9), std::move(m));
    } else {
      m = I::insertWith(plus, k, I::lookupDefault(Int{0}, k, m).force(), std::move(m));
      m = I::adjust(same, I::member(k, m) ? k : testsupport::key(9), std::move(m));
    }
  }
  Key two = testsupport::key(2);
  if constexpr (std::is_same_v<Map, SM>)
    m = S::delete_(S::member(two, m) ? testsupport::key(3) : two, std::move(m));
  else
    m = I::delete_(I::member(two, m) ? testsupport::key(3) : two, std::move(m));
  std::string want = "1:0=24 2:0=8 ";
  EXPECT_EQ(pictureOf(m).substr(0, want.size() + 1), want + "B") << form;
}

TEST(SeqHandOver, AnotherArgumentMayReadTheMapHandedOver) {
  countsReadingTheMapInTheCall<SM>("Seq");
  countsReadingTheMapInTheCall<IM>("IntMap");

  Data::Seqset::Seqset<Int> s;
  for (Int x : {1, 2, 3}) s = Data::Seqset::insert(Data::Seqset::size(s) * 10 + x, std::move(s));
  s = Data::Seqset::delete_(Data::Seqset::size(s) * 10 - 7, std::move(s));
  std::vector<Int> left;
  for (Int x : Data::Seqset::toList(s)) left.push_back(x);
  EXPECT_EQ(left, (std::vector<Int>{1, 12})) << "Seqset";
}

}  // namespace seq_handover_tests
}  // namespace tarnik

namespace tarnik {
namespace seq_sweep_tests {

namespace H = Data::HashMap::Internal;
namespace S = Data::Seqtable::Seq;
namespace I = Data::Seqtable::IntMap;
namespace Q = Data::Seqset;
using Data::Int::Int;
using Data::Lazy::Lazy;
using testsupport::FailingNew;
using testsupport::Moves;
using testsupport::UserCode;

// The three forms over a key type, and the key type of a form.
template <class K>
using SM = S::Seqtable<K, Int>;
template <class K>
using IM = I::Seqtable<K, Int>;
template <class K>
using QS = Q::Seqset<K>;
template <class T>
struct KeyType;
template <class K>
struct KeyType<S::Seqtable<K, Int>> {
  using type = K;
};
template <class K>
struct KeyType<I::Seqtable<K, Int>> {
  using type = K;
};
template <class K>
struct KeyType<Q::Seqset<K>> {
  using type = K;
};
template <class T>
using KeyIn = typename KeyType<T>::type;
template <class T>
constexpr bool isSeq = std::is_same_v<T, SM<KeyIn<T>>>;
template <class T>
constexpr bool isIntMap = std::is_same_v<T, IM<KeyIn<T>>>;

template <class K>
std::string idOf(const K& k) {
  return std::to_string(k.id) + ":" + std::to_string(k.tag);
}

// Where an invariant breaks, or nothing. Seq: every binding's slot holds its
// key and its very cell, every live slot is one binding's, the count is the
// bindings' and the live slots' number and at least half the slots.
// IntMap: the two indexes hold the same keys and cells, no number is above
// the counter.
template <class K, class V>
std::string brokenIn(const S::Seqtable<K, V>& m) {
  const auto& seq = m.sequence();
  Int live = 0;
  for (const auto& slot : seq) live += slot.isJust() ? 1 : 0;
  if (live != m.count()) return "live slots " + std::to_string(live) + ", count " + std::to_string(m.count());
  if (H::size(m.index()) != m.count()) return "bindings " + std::to_string(H::size(m.index()));
  if (m.count() < (seq.size() >> 1)) return "too many deleted slots";
  std::string bad;
  H::foldrWithKey(
      [&](const K& k, const Lazy<S::Entry<V>>& e, const Lazy<bool>&) {
        Int p = e.force().position;
        if (p < 0 || p >= seq.size() || !seq[p].isJust() || !(seq[p].key().id == k.id) ||
            !seq[p].value().sameCell(e.force().value))
          bad += idOf(k) + " has no slot ";
        return true;
      },
      true, m.index());
  return bad;
}
template <class K>
std::string brokenIn(const IM<K>& m) {
  if (H::size(m.keyIndex()) != Data::IntMap::size(m.orderIndex())) return "indexes of different sizes";
  std::string bad;
  H::foldrWithKey(
      [&](const K& k, const Lazy<I::Entry<Int>>& e, const Lazy<bool>&) {
        Int i = e.force().position;
        auto p = Data::IntMap::lookup(i, m.orderIndex());
        if (i > m.counter() || !p || !(p->first.id == k.id) || !p->second.sameCell(e.force().value))
          bad += idOf(k) + " is not in the order index ";
        return true;
      },
      true, m.keyIndex());
  return bad;
}
template <class K>
std::string brokenIn(const QS<K>& s) {
  return brokenIn(s.asMap());
}

// Every slot in order (`_` a deleted one), the count, the index's shape and
// any broken invariant; the values forced.
template <class K, class V>
std::string pictureOf(const S::Seqtable<K, V>& m) {
  auto valueOf = [](const Lazy<V>& v) {
    if constexpr (std::is_same_v<V, Int>)
      return "=" + std::to_string(v.force());
    else
      return std::string();
  };
  std::string s;
  for (const auto& slot : m.sequence()) s += slot.isJust() ? idOf(slot.key()) + valueOf(slot.value()) + " " : std::string("_ ");
  return s + "#" + std::to_string(S::size(m)) + " " + seq_handover_tests::shapeOf(m.index()) + " " + brokenIn(m);
}
template <class K>
std::string pictureOf(const IM<K>& m) {
  std::string s;
  for (auto e : m.orderIndex()) {
    const auto& p = e.value.force();
    s += std::to_string(e.key) + ">" + idOf(p.first) + "=" + std::to_string(p.second.force()) + " ";
  }
  return s + "@" + std::to_string(m.counter()) + " " + seq_handover_tests::shapeOf(m.keyIndex()) + " " + brokenIn(m);
}
template <class K>
std::string pictureOf(const QS<K>& s) {
  return pictureOf(s.asMap());
}

template <class K>
const auto& indexOf(const SM<K>& m) {
  return m.index();
}
template <class K>
const auto& indexOf(const IM<K>& m) {
  return m.keyIndex();
}
template <class K>
const auto& indexOf(const QS<K>& s) {
  return s.asMap().index();
}

// Raised from the operations' functions while armed (they run deferred,
// when the values are read).
Int plus(Int a, Int b) {
  testsupport::userCode();
  return a + b;
}
Int times3(Int v) {
  testsupport::userCode();
  return v * 3;
}

// A map built by handed-over steps: a positive id inserted (value id * 10),
// a negative one deleted.
struct Step {
  Int hash;
  Int id;
};
template <class T>
T build(const std::vector<Step>& steps) {
  T m;
  for (const Step& st : steps) {
    KeyIn<T> k(st.hash, st.id < 0 ? -st.id : st.id);
    if constexpr (isSeq<T>) {
      m = st.id < 0 ? S::delete_(k, std::move(m)) : S::insert(k, st.id * 10, std::move(m));
    } else if constexpr (isIntMap<T>) {
      m = st.id < 0 ? I::delete_(k, std::move(m)) : I::insert(k, st.id * 10, std::move(m));
    } else {
      m = st.id < 0 ? Q::delete_(k, std::move(m)) : Q::insert(k, std::move(m));
    }
  }
  return m;
}

// The map's steps and the key the operation is given, as hash, id and tag.
struct Scenario {
  const char* name;
  std::vector<Step> steps;
  Int hash, id, tag;
};
std::vector<Step> fortyKeys() {
  std::vector<Step> v;
  for (Int id = 1; id <= 40; ++id) v.push_back({id, id});
  v.push_back({5, 100});
  v.push_back({5, 101});
  v.push_back({3, -3});
  return v;
}
const std::vector<Scenario>& scenarios() {
  static const std::vector<Scenario> all{
      {"the empty map", {}, 2, 2, 1},
      {"two keys and a new one", {{0, 10}, {1, 20}}, 2, 2, 1},
      {"two keys and a present one", {{0, 10}, {1, 20}}, 0, 10, 1},
      {"two keys and a new one of a stored key's hash", {{0, 10}, {1, 20}}, 0, 30, 1},
      {"five keys, the last digit of slots full, and a new one", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, 6, 6, 1},
      {"the same: a new key of a stored key's hash", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, 1, 7, 1},
      {"forty keys with a bucket and a deleted key: one of them", fortyKeys(), 33, 33, 1},
      {"the same: a key of the bucket", fortyKeys(), 5, 101, 1},
      {"the same: a new key", fortyKeys(), 77, 77, 1},
      {"two of four slots deleted: a live key", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {1, -1}, {2, -2}}, 3, 3, 1},
      {"the same: an absent key", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {1, -1}, {2, -2}}, 9, 9, 1},
  };
  return all;
}

// One hand-over operation of one form, in both forms of the call.
template <class T>
struct Op {
  const char* name;
  T (*copying)(const KeyIn<T>&, const T&);
  T (*handedOver)(const KeyIn<T>&, T&&);
};
template <class T, class G>
Op<T> op(const char* name, G) {
  return {name, [](const KeyIn<T>& k, const T& m) { return G{}(k, m); },
          [](const KeyIn<T>& k, T&& m) { return G{}(k, std::move(m)); }};
}
#define TARNIK_HANDED(m) std::forward<decltype(m)>(m)

// A cell holding the map as it was: k's value there plus 100, or -1.
template <class T>
Lazy<Int> holdingTheMap(const KeyIn<T>& k, const T& m) {
  return Lazy<Int>::delay([k, m] {
    std::optional<Lazy<Int>> v;
    if constexpr (isSeq<T>)
      v = S::lookup(k, m);
    else
      v = I::lookup(k, m);
    return v ? v->force() + 100 : Int{-1};
  });
}

// The operations every map form has, over the form's namespace.
#define TARNIK_MAP_OPS(T, NS)                                                                                          \
  op<T>("insert", [](const KeyIn<T>& k, auto&& m) { return NS::insert(k, Int{7}, TARNIK_HANDED(m)); }),                \
      op<T>("insert of a cell",                                                                                        \
            [](const KeyIn<T>& k, auto&& m) { return NS::insert(k, Lazy<Int>(Int{7}), TARNIK_HANDED(m)); }),           \
      op<T>("insert of a cell holding the map",                                                                        \
            [](const KeyIn<T>& k, auto&& m) { return NS::insert(k, holdingTheMap(k, m), TARNIK_HANDED(m)); }),        \
      op<T>("insertWith",                                                                                              \
            [](const KeyIn<T>& k, auto&& m) { return NS::insertWith(plus, k, Int{7}, TARNIK_HANDED(m)); }),            \
      op<T>("insertWith of a cell holding the map",                                                                    \
            [](const KeyIn<T>& k, auto&& m) { return NS::insertWith(plus, k, holdingTheMap(k, m), TARNIK_HANDED(m)); }), \
      op<T>("adjust", [](const KeyIn<T>& k, auto&& m) { return NS::adjust(times3, k, TARNIK_HANDED(m)); }),            \
      op<T>("delete_", [](const KeyIn<T>& k, auto&& m) { return NS::delete_(k, TARNIK_HANDED(m)); })

template <class T>
const std::vector<Op<T>>& ops() {
  if constexpr (isSeq<T>) {
    static const std::vector<Op<T>> all{TARNIK_MAP_OPS(T, S)};
    return all;
  } else if constexpr (isIntMap<T>) {
    static const std::vector<Op<T>> all{TARNIK_MAP_OPS(T, I)};
    return all;
  } else {
    static const std::vector<Op<T>> all{
        op<T>("insert", [](const KeyIn<T>& k, auto&& s) { return Q::insert(k, TARNIK_HANDED(s)); }),
        op<T>("delete_", [](const KeyIn<T>& k, auto&& s) { return Q::delete_(k, TARNIK_HANDED(s)); }),
    };
    return all;
  }
}
#undef TARNIK_MAP_OPS
#undef TARNIK_HANDED

// What is armed at the n-th call of the caller's code (a raise, a copy of
// the map), of a key's move (a copy, a raise) or of the allocator.
enum class Arming { Raise, Allocation, Copy, CopyInAMove, RaiseInAMove };
const char* nameOf(Arming a) {
  switch (a) {
    case Arming::Raise:
      return "a raise of the caller's code";
    case Arming::Allocation:
      return "a failing allocation";
    case Arming::Copy:
      return "a copy of the map";
    case Arming::CopyInAMove:
      return "a copy of the map in a key's move";
    case Arming::RaiseInAMove:
      return "a raise of a key's move";
  }
  return "";
}

// How the map is held when the operation is given it: alone, by another
// handle too, or sharing the nodes below its index's root and its
// sequence's top level with another map (which lacks a key this one has).
enum class Holding { Alone, Whole, Below };
const char* nameOf(Holding h) {
  if (h == Holding::Alone) return "held alone";
  return h == Holding::Whole ? "shared whole" : "shared below the root";
}
template <class T>
struct Held {
  T m;
  T other;
};
template <class T>
Held<T> hold(const std::vector<Step>& steps, Holding h) {
  T m = build<T>(steps);
  if (h == Holding::Alone) return {std::move(m), T()};
  T other = m;
  if (h == Holding::Below) {
    KeyIn<T> k(1000, 1000);
    if constexpr (isSeq<T>)
      m = S::insert(k, Int{-5}, std::as_const(other));
    else if constexpr (isIntMap<T>)
      m = I::insert(k, Int{-5}, std::as_const(other));
    else
      m = Q::insert(k, std::as_const(other));
  }
  return {std::move(m), std::move(other)};
}

// The operation on the map built afresh and held as asked, armed at its
// n-th call (or move) for every n in turn, until one runs through: a copy
// the caller's code takes keeps what it copied, one a key's move takes is
// the map before or after the write, whole; the other holder keeps what it
// holds, and the result is the copying form's. After a raise the map handed
// over is as it was, whole, and its index held as before.
template <class T>
void sweep(const Scenario& sc, const Op<T>& o, Arming a, Holding held, const char* form) {
  const KeyIn<T> key(sc.hash, sc.id, sc.tag);
  const Held<T> base = hold<T>(sc.steps, held);
  const std::string before = pictureOf(base.m), otherBefore = pictureOf(base.other);
  const T expected = o.copying(key, base.m);
  const std::string want = pictureOf(expected);
  const std::string what =
      std::string(form) + " " + o.name + " on " + sc.name + ", " + nameOf(held) + ", " + nameOf(a);
  ASSERT_EQ(brokenIn(base.m), "") << what;
  ASSERT_EQ(brokenIn(expected), "") << what;
  const bool inMoves = a == Arming::CopyInAMove || a == Arming::RaiseInAMove;
  for (long n = 1; n < 100000; ++n) {
    Held<T> h = hold<T>(sc.steps, held);
    T& m = h.m;
    T copy, r;
    bool raised = false, copied = false;
    std::function<void()> takeCopy;
    if (a == Arming::Copy || a == Arming::CopyInAMove)
      takeCopy = [&] {
        copy = m;
        copied = true;
      };
    if (a == Arming::Allocation)
      FailingNew::arm(n);
    else if (inMoves)
      Moves::arm(n, takeCopy);
    else
      UserCode::arm(n, takeCopy);
    try {
      r = o.handedOver(key, std::move(m));
    } catch (const std::exception&) {
      raised = true;
    }
    bool reached = (a == Arming::Allocation ? FailingNew::calls : inMoves ? Moves::calls : UserCode::calls) >= n;
    UserCode::disarm();
    Moves::disarm();
    FailingNew::disarm();
    ASSERT_EQ(pictureOf(h.other), otherBefore) << what << ", call " << n;
    if (raised) {
      ASSERT_FALSE(copied) << what << ", call " << n;
      ASSERT_EQ(pictureOf(m), before) << what << ", call " << n;
      EXPECT_TRUE(indexOf(m).isEmpty() || indexOf(m).ref().isUnique() == (held != Holding::Whole))
          << what << ", call " << n;
      continue;
    }
    ASSERT_EQ(pictureOf(r), want) << what << ", call " << n;
    if (copied) {
      const std::string got = pictureOf(copy);
      if (a == Arming::Copy)
        ASSERT_EQ(got, before) << what << ", call " << n;
      else
        ASSERT_TRUE(got == before || got == want) << what << ", move " << n << ": " << got;
    }
    if (!reached) return;
  }
  FAIL() << what << ": no run went through";
}

template <class T>
void sweepAll(const char* form, const std::vector<Holding>& holdings) {
  std::vector<Arming> armings{Arming::Raise, Arming::Allocation, Arming::Copy, Arming::CopyInAMove};
  if (!std::is_nothrow_move_assignable_v<KeyIn<T>>) armings.push_back(Arming::RaiseInAMove);
  for (const Scenario& sc : scenarios())
    for (Arming a : armings)
      for (Holding held : holdings)
        for (const Op<T>& o : ops<T>()) sweep(sc, o, a, held, form);
}

TEST(SeqHandOver, ARaiseOrACopyAtAnyCallOfTheCallersCodeAMoveOrAnAllocation) {
  using testsupport::Key;
  const std::vector<Holding> holdings{Holding::Alone, Holding::Whole, Holding::Below};
  sweepAll<SM<Key>>("Seq", holdings);
  sweepAll<IM<Key>>("IntMap", holdings);
  sweepAll<QS<Key>>("Seqset", holdings);
}

// Keys whose moves may raise: the slots then go, moves included, into a
// sequence made beforehand however the map is held, and the index takes
// them as any key: the map held alone shows both.
TEST(SeqHandOver, KeysWhoseMovesMayRaise) {
  using testsupport::KeyMovedRaising;
  sweepAll<SM<KeyMovedRaising>>("Seq", {Holding::Alone});
  sweepAll<IM<KeyMovedRaising>>("IntMap", {Holding::Alone});
  sweepAll<QS<KeyMovedRaising>>("Seqset", {Holding::Alone});
}

// A key copied as its bytes goes into the integer-map form's order index
// inline, any other in a cell of its own: the sweep over such a key, whose
// equality and hash are still the caller's code.
TEST(SeqHandOver, KeysCopiedAsBytesInTheIntegerMapForm) {
  sweepAll<IM<testsupport::BytesKey>>("IntMap", {Holding::Alone, Holding::Whole, Holding::Below});
}

}  // namespace seq_sweep_tests
}  // namespace tarnik

// Keys whose copies, moves and destructors copy the map being written and
// walk it (a left fold over its slots, which counts them by the sizes the
// sequence records): at every such call the copy holds the pairs the map
// held before the write or those it holds after it, and once the write is
// done the map's invariants hold. The writes run one after another from the
// empty map up to sizes that fill the slots' digits and send nodes down
// several levels, each on small maps also with every allocation failing in
// turn, which leaves the map as it was.
namespace tarnik {
namespace seq_walk_tests {

namespace S = Data::Seqtable::Seq;
namespace I = Data::Seqtable::IntMap;
namespace Q = Data::Seqset;
using Data::Int::Int;
using testsupport::FailingNew;
using testsupport::Writes;

// Each call of a key's code runs the hook, set while a write runs.
struct WalkKeyTag {
  static long& failing() { return FailingNew::at; }
};
using KeyCode = testsupport::WalkingCode<WalkKeyTag>;

struct WalkKey : testsupport::WalkingElement<WalkKeyTag, Int> {
  using WalkingElement::WalkingElement;
  Int tag = 0;  // for the invariants' text
};

}  // namespace seq_walk_tests
}  // namespace tarnik

template <>
struct tarnik::Data::Hashable::Hashable<tarnik::seq_walk_tests::WalkKey> {
  // Hashes of few distinct bits, so that the index has buckets and deep paths.
  static tarnik::Data::Int::Int hashWithSalt(tarnik::Data::Int::Int s, const tarnik::seq_walk_tests::WalkKey& k) {
    return s * 31 + hash(k);
  }
  static tarnik::Data::Int::Int hash(const tarnik::seq_walk_tests::WalkKey& k) { return k.id % 97 * 0x10000001; }
};

namespace tarnik {
namespace seq_walk_tests {

using SM = S::Seqtable<WalkKey, Int>;
using IM = I::Seqtable<WalkKey, Int>;
using QS = Q::Seqset<WalkKey>;
using Pairs = std::vector<std::pair<Int, Int>>;

Pairs walk(const SM& m) {
  return S::foldlWithKeyPrime(
      [](Pairs acc, const WalkKey& k, Int v) {
        acc.emplace_back(k.id, v);
        return acc;
      },
      Pairs(), m);
}
Pairs walk(const IM& m) {
  return I::foldlWithKeyPrime(
      [](Pairs acc, const WalkKey& k, Int v) {
        acc.emplace_back(k.id, v);
        return acc;
      },
      Pairs(), m);
}
Pairs walk(const QS& s) {
  return Q::foldlPrime(
      [](Pairs acc, const WalkKey& k) {
        acc.emplace_back(k.id, 0);
        return acc;
      },
      Pairs(), s);
}
// Nothing to walk: empty, or handed on to the write's result (the write's
// own arguments die after that).
template <class V>
bool handedOn(const S::Seqtable<WalkKey, V>& m) {
  return m.index().isEmpty() && !m.sequence().tree();
}
bool handedOn(const IM& m) { return m.keyIndex().isEmpty() && Data::IntMap::size(m.orderIndex()) == 0; }
bool handedOn(const QS& s) { return handedOn(s.asMap()); }
std::string brokenOf(const SM& m) { return seq_sweep_tests::brokenIn(m); }
std::string brokenOf(const IM& m) { return seq_sweep_tests::brokenIn(m); }
std::string brokenOf(const QS& s) { return seq_sweep_tests::brokenIn(s); }

template <class T>
void sweepWalking(const char* form, const Writes<T>& w) {
  T m;
  for (int i = 0; i < w.steps; ++i) {
    const std::string what = std::string(form) + " " + w.name + ", write " + std::to_string(i);
    const Pairs before = walk(m);
    // The copying result goes before the write, so that the write finds
    // every node of m held alone.
    const Pairs after = walk(w.write(i, T(m)));
    for (long failing = i < 40 || i % 64 == 0 ? 1 : 0;; ++failing) {
      std::string broken;
      long calls = 0;
      KeyCode::during = [&] {
        ++calls;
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
      KeyCode::during = nullptr;
      ASSERT_EQ(broken, "") << what << ", allocation " << failing << ", call " << calls;
      if (raised) {
        ASSERT_EQ(walk(m), before) << what << ", allocation " << failing;
        ASSERT_EQ(brokenOf(m), "") << what << ", allocation " << failing;
        continue;
      }
      ASSERT_EQ(walk(r), after) << what;
      ASSERT_EQ(brokenOf(r), "") << what;
      m = std::move(r);
      if (!reached) break;
    }
  }
}

// Keys 0, 1, ... each once, then some again; every fifth write of the mixed
// sweep a deletion, which at times rebuilds the map.
Int scattered(int i) { return (i * 37) % 1009; }

#define TARNIK_WALK_WRITES(T, NS)                                                                                       \
  Writes<T>{"insert of new keys", 400, [](int i, T&& m) { return NS::insert(WalkKey(i), Int{i}, std::move(m)); }},    \
      Writes<T>{"insert, insertWith, adjust and delete_", 250, [](int i, T&& m) {                                      \
                  WalkKey k(scattered(i) % 400);                                                                       \
                  switch (i % 5) {                                                                                     \
                    case 0:                                                                                            \
                      return NS::insertWith([](Int a, Int b) { return a + b; }, k, Int{i}, std::move(m));              \
                    case 1:                                                                                            \
                      return NS::adjust([](Int v) { return v + 1; }, k, std::move(m));                                 \
                    case 2:                                                                                            \
                      return NS::delete_(k, std::move(m));                                                             \
                    default:                                                                                           \
                      return NS::insert(k, Int{i}, std::move(m));                                                      \
                  }                                                                                                    \
                }}

TEST(SeqHandOver, CopiesTakenByTheKeysCodeAreWhole) {
  for (const auto& w : {TARNIK_WALK_WRITES(SM, S)}) sweepWalking("Seq", w);
  for (const auto& w : {TARNIK_WALK_WRITES(IM, I)}) sweepWalking("IntMap", w);
  const Writes<QS> setWrites[] = {
      {"insert of new elements", 400, [](int i, QS&& s) { return Q::insert(WalkKey(i), std::move(s)); }},
      {"insert and delete_", 250,
       [](int i, QS&& s) {
         WalkKey k(scattered(i) % 400);
         return i % 5 == 2 ? Q::delete_(k, std::move(s)) : Q::insert(k, std::move(s));
       }},
  };
  for (const auto& w : setWrites) sweepWalking("Seqset", w);
}
#undef TARNIK_WALK_WRITES

}  // namespace seq_walk_tests
}  // namespace tarnik
