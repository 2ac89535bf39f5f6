#pragma once
// Insertion of one key, combining insertion and adjustment.

#include <Data/HashMap/Internal/Lookup.hpp>

namespace tarnik {

namespace Data::HashMap::Internal {

// A copy of a 32-child array with slot i set to x.
template <class T>
Array::Array<T> update32(const Array::Array<T>& a, Int i, T x) {
  return Array::update(a, i, std::move(x));
}
template <class T>
Array::Array<T> update32M(const Array::Array<T>& a, Int i, T x) {
  return Array::update(a, i, std::move(x));
}
template <class T, class F>
Array::Array<T> update32WithPrime(const Array::Array<T>& a, Int i, F f) {
  return Array::updateWithPrime(a, i, std::move(f));
}

// The record of k replaced by L k (f k v old), or L k v appended.
template <class K, class V, class F>
Array::Array<L<K, V>> updateOrSnocWithKey(F f, const K& k, const Lazy<V>& v, const Array::Array<L<K, V>>& a) {
  Int n = a.size();
  for (Int i = 0; i < n; ++i) {
    if (Internal::keyEq(k, a[i].key)) {
      L<K, V> r{k, Lazy<V>(f(k, v, a[i].value))};
      return Array::update(a, i, std::move(r));
    }
  }
  return Array::snoc(a, L<K, V>{k, v});
}

// The record of k given the value f(old), unless k is absent or f gives back
// the very value cell: then the array itself.
template <class K, class V, class F>
Array::Array<L<K, V>> updateWithHash(F f, const K& k, const Array::Array<L<K, V>>& a) {
  Int n = a.size();
  for (Int i = 0; i < n; ++i) {
    if (Internal::keyEq(k, a[i].key)) {
      Lazy<V> r = f(a[i].value);
      if (Internal::ptrEq(r, a[i].value)) return a;
      return Array::update(a, i, L<K, V>{k, std::move(r)});
    }
  }
  return a;
}

namespace detail {

// Copies of a branch's children read through the node itself: a view of its
// array would count the node up and down once more on every level.
template <class K, class V>
Array::Array<HashMap<K, V>> childrenSpliced(const HashMap<K, V>& t, Int at, Int drop, HashMap<K, V>* x) {
  using Block = Array::Block<HashMap<K, V>>;
  return {tarnik::Data::Node::Ref<Block>::adopt(Block::template splice<true>(t.childData(), t.childCount(), at, drop, x))};
}
template <class K, class V>
Array::Array<HashMap<K, V>> childrenWith(const HashMap<K, V>& t, Int i, HashMap<K, V> x) {
  return detail::childrenSpliced(t, i, 1, &x);
}
template <class K, class V>
Array::Array<HashMap<K, V>> childrenInserted(const HashMap<K, V>& t, Int i, HashMap<K, V> x) {
  return detail::childrenSpliced(t, i, 0, &x);
}
template <class K, class V>
Array::Array<HashMap<K, V>> childrenWithout(const HashMap<K, V>& t, Int i) {
  return detail::childrenSpliced(t, i, 1, static_cast<HashMap<K, V>*>(nullptr));
}

// A value to store as a cell: a cell as it is, a plain value in a new one.
template <class V>
Lazy<V> toLazy(Lazy<V> v) {
  return v;
}
template <class V>
  requires(!IsLazy<V>)
Lazy<V> toLazy(V v) {
  return Lazy<V>(std::move(v));
}

// The insertion walk shared by `insert'` and `insertModifying`: an absent key
// gets `absent`; a present one gets onPresent(old), the node itself coming
// back when that is the old cell (in a collision bucket only when
// `identityInBucket`). onPresent may give a plain value instead of a cell, a
// new evaluated value, which a new leaf holds in one block with it. With
// Force, `absent` is forced where it is stored. `made`, when given, is the
// leaf (h, k, absent) made beforehand, used wherever that leaf would be made.
template <bool Force = false, class K, class V, class P>
HashMap<K, V> upsert(Hash h, const K& k, const Lazy<V>& absent, const P& onPresent, bool identityInBucket,
                     const HashMap<K, V>& t, Shift s, const HashMap<K, V>* made = nullptr) {
  using M = HashMap<K, V>;
  auto stored = [&]() -> const Lazy<V>& {
    if constexpr (Force) absent.force();
    return absent;
  };
  auto newLeaf = [&]() -> M { return made != nullptr ? *made : M::Leaf(h, L<K, V>{k, stored()}); };
  switch (t.kind()) {
    case Kind::Empty:
      return newLeaf();
    case Kind::Leaf: {
      const auto& n = t.asLeaf();
      if (n.hash == h) {
        if (Internal::keyEq(n.leaf.key, k)) {
          auto y = onPresent(n.leaf.value);
          if constexpr (IsLazy<decltype(y)>) {
            if (Internal::ptrEq(y, n.leaf.value)) return t;
            if (made != nullptr && Internal::ptrEq(y, absent)) return *made;
            return M::Leaf(h, L<K, V>{k, std::move(y)});
          } else {
            return detail::leafWithValue<K, V>(h, k, std::move(y));
          }
        }
        return Internal::collision(h, n.leaf, L<K, V>{k, stored()});
      }
      return Internal::two(s, h, newLeaf(), n.hash, t);
    }
    case Kind::Collision: {
      const auto& n = t.asCollision();
      if (n.hash == h) {
        const auto& a = n.array;
        for (Int i = 0; i < a.size(); ++i) {
          if (Internal::keyEq(k, a[i].key)) {
            Lazy<V> y = detail::toLazy<V>(onPresent(a[i].value));
            if (identityInBucket && Internal::ptrEq(y, a[i].value)) return t;
            return M::Collision(h, Array::update(a, i, L<K, V>{k, std::move(y)}));
          }
        }
        return M::Collision(h, Array::snoc(a, L<K, V>{k, stored()}));
      }
      return detail::upsert<Force>(h, k, absent, onPresent, identityInBucket,
                    M::BitmapIndexed(Internal::mask(n.hash, s), Array::singleton(t)), s, made);
    }
    case Kind::BitmapIndexed: {
      Bitmap b = t.bitmap(), m = mask(h, s);
      Int i = sparseIndex(b, m);
      if ((b & m) == 0) return Internal::bitmapIndexedOrFull(b | m, detail::childrenInserted(t, i, newLeaf()));
      const M& child = t.childData()[i];
      M child2 = detail::upsert<Force>(h, k, absent, onPresent, identityInBucket, child, s + bitsPerSubkey, made);
      if (Internal::ptrEq(child2, child)) return t;
      return M::BitmapIndexed(b, detail::childrenWith(t, i, std::move(child2)));
    }
    case Kind::Full: {
      Int i = index(h, s);
      const M& child = t.childData()[i];
      M child2 = detail::upsert<Force>(h, k, absent, onPresent, identityInBucket, child, s + bitsPerSubkey, made);
      if (Internal::ptrEq(child2, child)) return t;
      return M::Full(detail::childrenWith(t, i, std::move(child2)));
    }
  }
  return t;
}

}  // namespace detail

// m with k bound to v; h must be the hash of k.
template <class K, class V>
HashMap<K, V> insertPrime(Hash h, const Identity<K>& k, const Identity<Lazy<V>>& v, const HashMap<K, V>& m) {
  return detail::upsert(
      h, k, v, [&](const Lazy<V>&) { return v; }, false, m, 0);
}

namespace detail {

inline bool isLeafOrCollision(Kind k) noexcept { return k == Kind::Leaf || k == Kind::Collision; }

// The branch node t (bitmap b) whose child i became st2, contracted as a
// deletion contracts: a branch left with no child goes, one left with a
// single leaf or bucket gives way to it.
template <class K, class V>
HashMap<K, V> afterChildDeleted(const HashMap<K, V>& t, Bitmap b, Bitmap m, Int i, HashMap<K, V> st2) {
  using M = HashMap<K, V>;
  Int n = t.childCount();
  if (st2.isEmpty()) {
    if (n == 1) return M();
    if (n == 2) {
      const M& l = t.childData()[1 - i];
      if (detail::isLeafOrCollision(l.kind())) return l;
      return M::BitmapIndexed(b & ~m, Array::singleton(l));
    }
    return M::BitmapIndexed(b & ~m, detail::childrenWithout(t, i));
  }
  if (detail::isLeafOrCollision(st2.kind()) && n == 1) return st2;
  return M::BitmapIndexed(b, detail::childrenWith(t, i, std::move(st2)));
}

// A copy of the branch t at shift s whose child on h's path became r, as
// the copying walks make it: a Full node that loses a child becomes a branch
// of 31.
template <class K, class V>
HashMap<K, V> withChild(const HashMap<K, V>& t, Shift s, Hash h, HashMap<K, V> r) {
  using M = HashMap<K, V>;
  if (t.kind() == Kind::Full) {
    Int i = index(h, s);
    if (r.isEmpty()) return M::BitmapIndexed(fullNodeMask & ~(Bitmap{1} << i), detail::childrenWithout(t, i));
    return M::Full(detail::childrenWith(t, i, std::move(r)));
  }
  Bitmap b = t.bitmap(), m = mask(h, s);
  return detail::afterChildDeleted(t, b, m, sparseIndex(b, m), std::move(r));
}

}  // namespace detail

// The write of an update of a map handed over, made ready but not made:
// the new nodes exist and every function, equality and hash of the caller
// has answered, so commit() raises nothing; a write dropped uncommitted
// leaves the map as it was. Nothing may touch the map in between. A caller
// with writes of its own to make with this one, all or none, makes them
// ready in the `alongside()` it gives: that runs once the update's own
// caller's code has run and before anything is read to decide what is
// written in place, so the caller's code those writes run (an element's
// copy that copies the map, say) comes before that too. A branch
// rebuilt with one child more or one fewer than the one it replaces gets its
// array now and the children at the commit, moved over: nobody else holds
// them, so neither they nor the old block's release count anything. The
// node replaced stays here until the write goes: its release may move a key
// (a leaf made with its value), and a caller with writes of its own makes
// them first; one of those that raises before any code could read the map
// takes this write back (undo()).
template <class K, class V>
class PendingWrite {
  using M = HashMap<K, V>;

 public:
  // Nothing to write.
  PendingWrite() noexcept = default;
  // node put at slot.
  static PendingWrite put(M* slot, M node) {
    PendingWrite w;
    w.slot_ = slot;
    w.node_ = std::move(node);
    return w;
  }
  // The branch at slot replaced by one of bitmap b holding its children
  // with x at i, or without child i when x is empty.
  static PendingWrite rebuilt(M* slot, Bitmap b, Int i, M x) {
    PendingWrite w;
    w.fresh_ = tarnik::Data::Node::Ref<Block>::adopt(Block::reserve(slot->childCount() + (x.isEmpty() ? -1 : 1)));
    w.slot_ = slot;
    w.node_ = std::move(x);
    w.bitmap_ = b;
    w.at_ = i;
    return w;
  }
  PendingWrite(PendingWrite&&) noexcept = default;
  PendingWrite& operator=(PendingWrite&&) noexcept = default;

  // Inline: a write's last step, on every handed-over update's path.
  [[gnu::always_inline]] void commit() noexcept {
    if (slot_ == nullptr || done_) return;
    if (fresh_) commitRebuilt();
    slot_->swap(node_);
    done_ = true;
  }
  // The map as it was before the commit, which nothing has read since.
  void undo() noexcept {
    if (!done_) return;
    slot_->swap(node_);
    if (rebuilt_) undoRebuilt();
    done_ = false;
  }

 private:
  // The rebuilt branch: the children move over, x into slot at_ or slot at_
  // left out.
  [[gnu::noinline]] void commitRebuilt() noexcept {
    M* from = const_cast<M*>(slot_->childData());
    Int n = slot_->childCount();
    if (node_.isEmpty())
      fresh_->fill(n - 1, [&](Int j) -> M { return std::move(from[j < at_ ? j : j + 1]); });
    else
      fresh_->fill(n + 1, [&](Int j) -> M { return std::move(j == at_ ? node_ : from[j < at_ ? j : j - 1]); });
    node_ = Internal::bitmapIndexedOrFull(bitmap_, Array::Array<M>{std::move(fresh_)});
    rebuilt_ = true;
  }
  // The children back in the old branch, which the slot holds again.
  [[gnu::noinline]] void undoRebuilt() noexcept {
    M* to = const_cast<M*>(slot_->childData());
    M* from = const_cast<M*>(node_.childData());
    Int n = slot_->childCount();
    bool grew = node_.childCount() > n;
    for (Int j = 0; j < n; ++j) {
      if (grew)
        to[j] = std::move(from[j < at_ ? j : j + 1]);
      else if (j != at_)
        to[j] = std::move(from[j < at_ ? j : j - 1]);
    }
  }

  M* slot_ = nullptr;
  M node_;  // put in; once committed, the node replaced
  using Block = Array::Block<M>;
  tarnik::Data::Node::Ref<Block> fresh_;
  Bitmap bitmap_ = 0;
  Int at_ = 0;
  bool rebuilt_ = false;
  bool done_ = false;
};

namespace detail {

// The root and at most 13 branch levels below it.
inline constexpr int maxPath = 14;

// The first of path[0, n) that is no longer held by its parent alone (n
// when none): the caller's code may have kept a copy of the map or of a
// part of it while it ran.
template <class K, class V>
int firstShared(HashMap<K, V>* const* path, int n) noexcept {
  for (int e = 0; e < n; ++e)
    if (!path[e]->ref().isUnique()) return e;
  return n;
}

// The write that puts r in the place of the node at path[d] (shift 5 d).
// The levels that the caller's code came to share are copied, as the
// copying walks copy them; above them the branches contract in place as the
// copying deletion's do: a branch that loses its last child goes, one left
// with a single leaf or bucket gives way to it, level by level up, and a
// Full node that loses a child becomes a branch of 31.
template <class K, class V>
PendingWrite<K, V> settle(HashMap<K, V>* const* path, int d, Hash h, HashMap<K, V> r) {
  using M = HashMap<K, V>;
  using W = PendingWrite<K, V>;
  int j = detail::firstShared(path, d);
  for (int e = d - 1; e >= j; --e) r = detail::withChild(*path[e], e * bitsPerSubkey, h, std::move(r));
  for (d = j; d > 0; --d) {
    bool gone = r.isEmpty();
    if (!gone && !detail::isLeafOrCollision(r.kind())) break;
    M& p = *path[d - 1];
    Shift s = (d - 1) * bitsPerSubkey;
    if (p.kind() == Kind::Full) {
      if (!gone) break;
      Int i = index(h, s);
      return W::rebuilt(&p, fullNodeMask & ~(Bitmap{1} << i), i, M());
    }
    Int n = p.childCount();
    if (!gone) {
      if (n != 1) break;
      continue;
    }
    Bitmap b = p.bitmap(), m = mask(h, s);
    Int i = sparseIndex(b, m);
    if (n == 2) {
      const M& l = p.childData()[1 - i];
      if (!detail::isLeafOrCollision(l.kind())) return W::put(&p, M::BitmapIndexed(b & ~m, Array::singleton(l)));
      r = l;
    } else if (n > 2) {
      return W::rebuilt(&p, b & ~m, i, M());
    }
    // n == 1: nothing is left of p either.
  }
  return W::put(path[d], std::move(r));
}

// An update that never adds its key: a branch without the key's slot stays.
struct NoGrowth {};
// No look at the new node.
struct NoInspection {
  template <class M>
  void operator()(const M&, Shift) const noexcept {}
};
// No write made ready beside the map's.
struct NothingAlongside {
  void operator()() const noexcept {}
};
// inspect, then alongside.
template <class Inspect, class Alongside>
auto inspectThen(const Inspect& inspect, const Alongside& alongside) {
  return [&inspect, &alongside](const auto& node, Shift s) {
    inspect(node, s);
    alongside();
  };
}

// The walk of every single-key update of a map handed over, which `root`
// holds. It goes down the key's path to a leaf, a bucket, or a branch
// without the key's slot. There at(node, shift), the update's copying walk,
// gives what takes that node's place (the node itself when nothing changes:
// then nothing is written), and a branch without the key's slot takes
// grow(), the new leaf; inspect(node, shift) may then look into what stands
// on the key's path. Only then, the caller's code having run, is it decided
// what may be written in place: the nodes on the path held by their parents
// alone, below a root that the map alone holds; the levels from the first
// shared node down are copied as the copying walk copies them (settle). So
// no other handle of the map or of a sub-trie ever sees a change, and the
// result is the copying walk's, shape included. inspect runs once on every
// way that does not raise, before anything is decided (given the branch
// itself where a key that is not added has no slot).
template <class K, class V, class At, class Grow, class Inspect = NoInspection>
PendingWrite<K, V> prepareUpdate(Hash h, HashMap<K, V>& root, const At& at, const Grow& grow,
                                 const Inspect& inspect = {}) {
  using M = HashMap<K, V>;
  M* path[maxPath];
  int d = 0;
  Shift s = 0;
  M* t = &root;
  for (;; s += bitsPerSubkey, ++d) {
    path[d] = t;
    Kind kind = t->kind();
    if (kind == Kind::Full) {
      t = const_cast<M*>(t->childData()) + index(h, s);
    } else if (kind == Kind::BitmapIndexed) {
      Bitmap b = t->bitmap(), m = mask(h, s);
      Int i = sparseIndex(b, m);
      if ((b & m) == 0) {
        if constexpr (std::is_same_v<Grow, NoGrowth>) {
          inspect(static_cast<const M&>(*t), s);
          return PendingWrite<K, V>();
        } else {
          M leaf = grow();
          inspect(static_cast<const M&>(leaf), s + bitsPerSubkey);
          if (detail::firstShared(path, d + 1) > d) return PendingWrite<K, V>::rebuilt(t, b | m, i, std::move(leaf));
          M r = Internal::bitmapIndexedOrFull(b | m, detail::childrenInserted(*t, i, std::move(leaf)));
          return detail::settle(path, d, h, std::move(r));
        }
      }
      t = const_cast<M*>(t->childData()) + i;
    } else {
      break;
    }
  }
  M r = at(static_cast<const M&>(*t), s);
  inspect(static_cast<const M&>(r), s);
  if (Internal::ptrEq(r, *t)) return PendingWrite<K, V>();
  return detail::settle(path, d, h, std::move(r));
}
template <class K, class V, class At, class Grow>
void updateInPlace(Hash h, HashMap<K, V>& root, const At& at, const Grow& grow) {
  detail::prepareUpdate(h, root, at, grow).commit();
}

// upsert on a map handed over, made ready.
template <bool Force = false, class K, class V, class P, class Inspect = NoInspection>
PendingWrite<K, V> prepareUpsert(Hash h, const K& k, const Lazy<V>& absent, const P& onPresent, bool identityInBucket,
                                 HashMap<K, V>& root, const HashMap<K, V>* made = nullptr, const Inspect& inspect = {}) {
  using M = HashMap<K, V>;
  return detail::prepareUpdate(
      h, root,
      [&](const M& t, Shift s) { return detail::upsert<Force>(h, k, absent, onPresent, identityInBucket, t, s, made); },
      [&]() -> M {
        if (made != nullptr) return *made;
        if constexpr (Force) absent.force();
        return M::Leaf(h, L<K, V>{k, absent});
      },
      inspect);
}
template <bool Force = false, class K, class V, class P>
void upsertInPlace(Hash h, const K& k, const Lazy<V>& absent, const P& onPresent, bool identityInBucket,
                   HashMap<K, V>& root, const HashMap<K, V>* made = nullptr) {
  detail::prepareUpsert<Force>(h, k, absent, onPresent, identityInBucket, root, made).commit();
}

}  // namespace detail

// insert' of a map handed over, made ready (see PendingWrite): for a caller
// with other writes of its own to make, all or none, which it makes ready
// in `alongside`. `made`, when given, is the leaf (h, k, v) made beforehand.
template <class K, class V, class Alongside = detail::NothingAlongside>
PendingWrite<K, V> prepareInsertPrime(Hash h, const Identity<K>& k, const Identity<Lazy<V>>& v, HashMap<K, V>& m,
                                      const HashMap<K, V>* made = nullptr, const Alongside& alongside = {}) {
  return detail::prepareUpsert(
      h, k, v, [&](const Lazy<V>&) { return v; }, false, m, made, detail::inspectThen(detail::NoInspection{}, alongside));
}

// insert' of a map that the caller hands over (`m = insertPrime(h, k, v,
// std::move(m))`): the nodes on the key's path that nothing else holds are
// updated in place. The result is the map the copying form gives; a map
// that changes nothing comes back as the very map.
template <class K, class V>
HashMap<K, V> insertPrime(Hash h, const Identity<K>& k, const Identity<Lazy<V>>& v, HashMap<K, V>&& m) {
  Internal::prepareInsertPrime(h, k, v, m).commit();
  return std::move(m);
}

template <class K, class V>
HashMap<K, V> insert(const Identity<K>& k, const Identity<Lazy<V>>& v, const HashMap<K, V>& m) {
  Hash h = Internal::hash(k);
  return Internal::insertPrime(h, k, v, m);
}
template <class K, class V>
HashMap<K, V> insert(const Identity<K>& k, const Identity<Lazy<V>>& v, HashMap<K, V>&& m) {
  Hash h = Internal::hash(k);
  return Internal::insertPrime(h, k, v, std::move(m));
}
// A plain value's cell is made with its leaf, in one block.
template <class K, class V>
HashMap<K, V> insert(const Identity<K>& k, const Identity<V>& v, const HashMap<K, V>& m) {
  Hash h = Internal::hash(k);
  HashMap<K, V> leaf = detail::leafWithValue<K, V>(h, k, v);
  const Lazy<V>& cell = leaf.asLeaf().leaf.value;
  return detail::upsert(
      h, k, cell, [&](const Lazy<V>&) { return cell; }, false, m, 0, &leaf);
}
// The leaf, unused where the key goes into a bucket, goes before the map is
// handed back: its release moves the key, which may copy the map.
template <class K, class V>
HashMap<K, V> insert(const Identity<K>& k, const Identity<V>& v, HashMap<K, V>&& m) {
  Hash h = Internal::hash(k);
  {
    HashMap<K, V> leaf = detail::leafWithValue<K, V>(h, k, v);
    Internal::prepareInsertPrime(h, k, leaf.asLeaf().leaf.value, m, &leaf).commit();
  }
  return std::move(m);
}

// Insertion of a key known to be absent: no key is compared.
template <class K, class V>
HashMap<K, V> insertNewKey(Hash h, const Identity<K>& k, const Identity<Lazy<V>>& v, const HashMap<K, V>& t, Shift s = 0) {
  using M = HashMap<K, V>;
  switch (t.kind()) {
    case Kind::Empty:
      return M::Leaf(h, L<K, V>{k, v});
    case Kind::Leaf: {
      const auto& n = t.asLeaf();
      if (n.hash == h) return Internal::collision(h, n.leaf, L<K, V>{k, v});
      return Internal::two(s, h, k, v, n.hash, t);
    }
    case Kind::Collision: {
      const auto& n = t.asCollision();
      if (n.hash == h) return M::Collision(h, Array::snoc(n.array, L<K, V>{k, v}));
      return Internal::insertNewKey(h, k, v, M::BitmapIndexed(Internal::mask(n.hash, s), Array::singleton(t)), s);
    }
    case Kind::BitmapIndexed: {
      const auto& n = t.asBitmapIndexed();
      Bitmap m = mask(h, s);
      Int i = Internal::sparseIndex(n.bitmap, m);
      if ((n.bitmap & m) == 0)
        return Internal::bitmapIndexedOrFull(n.bitmap | m, Array::insert(n.array, i, M::Leaf(h, L<K, V>{k, v})));
      return M::BitmapIndexed(n.bitmap,
                              Array::update(n.array, i, Internal::insertNewKey(h, k, v, n.array[i], s + bitsPerSubkey)));
    }
    case Kind::Full: {
      const auto& n = t.asFull();
      Int i = index(h, s);
      return M::Full(Internal::update32(n.array, i, Internal::insertNewKey(h, k, v, n.array[i], s + bitsPerSubkey)));
    }
  }
  return t;
}

// Replacement of a key known to be present at position p (-1 for a leaf).
template <class K, class V>
HashMap<K, V> insertKeyExists(Int p, Hash h, const Identity<K>& k, const Identity<Lazy<V>>& v, const HashMap<K, V>& t, Shift s = 0) {
  using M = HashMap<K, V>;
  switch (t.kind()) {
    case Kind::Leaf:
      return M::Leaf(h, L<K, V>{k, v});
    case Kind::Collision:
      return M::Collision(h, Array::update(t.asCollision().array, p, L<K, V>{k, v}));
    case Kind::BitmapIndexed: {
      const auto& n = t.asBitmapIndexed();
      Int i = Internal::sparseIndex(n.bitmap, mask(h, s));
      return M::BitmapIndexed(n.bitmap,
                              Array::update(n.array, i, Internal::insertKeyExists(p, h, k, v, n.array[i], s + bitsPerSubkey)));
    }
    case Kind::Full: {
      const auto& n = t.asFull();
      Int i = index(h, s);
      return M::Full(Internal::update32(n.array, i, Internal::insertKeyExists(p, h, k, v, n.array[i], s + bitsPerSubkey)));
    }
    case Kind::Empty:
      break;
  }
  return t;
}

// k absent: the entry (k, x); present: the value g(old), the map itself when
// g gives back the very cell.
template <class K, class V, class G>
HashMap<K, V> insertModifying(const Identity<Lazy<V>>& x, G g, const Identity<K>& k, const HashMap<K, V>& m) {
  Hash h = Internal::hash(k);
  return detail::upsert(
      h, k, x, [&](const Lazy<V>& old) { return detail::toLazy(g(old)); }, true, m, 0);
}
// The same on a map handed over: updated in place where nothing else holds it.
template <class K, class V, class G>
HashMap<K, V> insertModifying(const Identity<Lazy<V>>& x, G g, const Identity<K>& k, HashMap<K, V>&& m) {
  Hash h = Internal::hash(k);
  detail::upsertInPlace(
      h, k, x, [&](const Lazy<V>& old) { return detail::toLazy(g(old)); }, true, m);
  return std::move(m);
}

namespace detail {
// insertWith's modifier: the deferred f(new, old), which owns f and both cells.
template <class V, class F>
auto combining(const F& f, const Lazy<V>& v) {
  return [&f, &v](const Lazy<V>& old) { return Lazy<V>::delay([f, v, old] { return V(f(v.force(), old.force())); }); };
}
}  // namespace detail

// k present: the deferred f(new, old); f receives the new value first.
template <class K, class V, class F>
HashMap<K, V> insertWith(F f, const Identity<K>& k, const Identity<Lazy<V>>& v, const HashMap<K, V>& m) {
  return Internal::insertModifying(v, detail::combining(f, v), k, m);
}
template <class K, class V, class F>
HashMap<K, V> insertWith(F f, const Identity<K>& k, const Identity<V>& v, const HashMap<K, V>& m) {
  return Internal::insertWith(std::move(f), k, Lazy<V>(v), m);
}
template <class K, class V, class F>
HashMap<K, V> insertWith(F f, const Identity<K>& k, const Identity<Lazy<V>>& v, HashMap<K, V>&& m) {
  return Internal::insertModifying(v, detail::combining(f, v), k, std::move(m));
}
template <class K, class V, class F>
HashMap<K, V> insertWith(F f, const Identity<K>& k, const Identity<V>& v, HashMap<K, V>&& m) {
  return Internal::insertWith(std::move(f), k, Lazy<V>(v), std::move(m));
}

namespace detail {
template <class K, class V, class G>
HashMap<K, V> adjustGo(Hash h, const K& k, const G& g, const HashMap<K, V>& t, Shift s) {
  using M = HashMap<K, V>;
  switch (t.kind()) {
    case Kind::Empty:
      return t;
    case Kind::Leaf: {
      const auto& n = t.asLeaf();
      if (n.hash == h && Internal::keyEq(n.leaf.key, k)) {
        Lazy<V> y = detail::toLazy(g(n.leaf.value));
        if (Internal::ptrEq(y, n.leaf.value)) return t;
        return M::Leaf(h, L<K, V>{k, std::move(y)});
      }
      return t;
    }
    case Kind::BitmapIndexed: {
      const auto& n = t.asBitmapIndexed();
      Bitmap m = mask(h, s);
      if ((n.bitmap & m) == 0) return t;
      Int i = Internal::sparseIndex(n.bitmap, m);
      M c = detail::adjustGo(h, k, g, n.array[i], s + bitsPerSubkey);
      if (Internal::ptrEq(c, n.array[i])) return t;
      return M::BitmapIndexed(n.bitmap, Array::update(n.array, i, std::move(c)));
    }
    case Kind::Full: {
      const auto& n = t.asFull();
      Int i = index(h, s);
      M c = detail::adjustGo(h, k, g, n.array[i], s + bitsPerSubkey);
      if (Internal::ptrEq(c, n.array[i])) return t;
      return M::Full(Internal::update32(n.array, i, std::move(c)));
    }
    case Kind::Collision: {
      const auto& n = t.asCollision();
      if (n.hash != h) return t;
      auto a = Internal::updateWithHash([&](const Lazy<V>& y) { return detail::toLazy(g(y)); }, k, n.array);
      if (Array::unsafeSameArray(a, n.array)) return t;
      return M::Collision(h, std::move(a));
    }
  }
  return t;
}
}  // namespace detail

// The value of k replaced by g(old); the map itself when k is absent or g
// gives back the very cell.
template <class K, class V, class G>
HashMap<K, V> adjustHash(G g, const Identity<K>& k, const HashMap<K, V>& m) {
  Hash h = Internal::hash(k);
  return detail::adjustGo(h, k, g, m, 0);
}
// The same on a map handed over: updated in place where nothing else holds it.
template <class K, class V, class G>
HashMap<K, V> adjustHash(G g, const Identity<K>& k, HashMap<K, V>&& m) {
  Hash h = Internal::hash(k);
  detail::updateInPlace(
      h, m, [&](const HashMap<K, V>& t, Shift s) { return detail::adjustGo(h, k, g, t, s); }, detail::NoGrowth{});
  return std::move(m);
}

namespace detail {
// adjust's modifier: the deferred f(old), which owns f and the cell.
template <class V, class F>
auto applying(const F& f) {
  return [&f](const Lazy<V>& old) { return Lazy<V>::delay([f, old] { return V(f(old.force())); }); };
}
}  // namespace detail

template <class K, class V, class F>
HashMap<K, V> adjust(F f, const Identity<K>& k, const HashMap<K, V>& m) {
  return Internal::adjustHash(detail::applying<V>(f), k, m);
}
template <class K, class V, class F>
HashMap<K, V> adjust(F f, const Identity<K>& k, HashMap<K, V>&& m) {
  return Internal::adjustHash(detail::applying<V>(f), k, std::move(m));
}

}  // namespace Data::HashMap::Internal

}  // namespace tarnik
