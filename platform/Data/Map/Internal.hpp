#pragma once
// The weight-balanced search tree under the ordered maps and sets.
//
// A tree is a handle to a `Bin` (or null for the empty tree): its size, a
// key, a payload (the map's deferred value, nothing for a set) and the
// subtrees of smaller and greater keys. Trees are immutable and share
// subtrees; an operation that holds the only handle to a node may change it
// in place (`insert` given its tree by move), because nobody else can see it.
//
// Balance: with weights w(t) = size(t) + 1, neither subtree of a node weighs
// more than 3 times the other; a single rotation is chosen when the inner
// grandchild weighs less than 2 times the outer one. Heights stay below
// 2 log2(n) or so, so the recursions here, which descend once per level, are
// shallow whatever the size; the walks over all entries are loops.
//
// Keys are compared with the platform ordering `Data::Ord::compare`.

#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Node.hpp>
#include <Data/Ord.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace tarnik {

namespace Data::Map::Internal {

using Int = std::int64_t;
using Data::Node::Ref;

template <class K, class P>
struct Bin final : Data::Node::Counted {
  Bin(Int s, K k, P v, Ref<Bin> l, Ref<Bin> r)
      : size(s), key(std::move(k)), value(std::move(v)), left(std::move(l)), right(std::move(r)) {}
  Int size;
  K key;
  [[no_unique_address]] P value;
  Ref<Bin> left;
  Ref<Bin> right;
};

template <class K, class P>
using Tree = Ref<Bin<K, P>>;

inline constexpr Int delta = 3;
inline constexpr Int ratio = 2;

template <class K, class P>
Int size(const Tree<K, P>& t) noexcept {
  return t ? t->size : 0;
}

template <class K, class P>
Tree<K, P> bin(K k, P v, Tree<K, P> l, Tree<K, P> r) {
  Int s = Internal::size(l) + Internal::size(r) + 1;
  return Data::Node::make<Bin<K, P>>(s, std::move(k), std::move(v), std::move(l), std::move(r));
}

template <class K, class P>
Tree<K, P> singleton(K k, P v) {
  return Internal::bin(std::move(k), std::move(v), Tree<K, P>(), Tree<K, P>());
}

// The n entries from first, whose keys are strictly ascending, as a tree of
// halves (balanced by construction); recursion is as deep as the tree.
template <class K, class P, class It, class Make>
Tree<K, P> fromAscending(It first, Int n, Make& make) {
  if (n == 0) return Tree<K, P>();
  Int mid = n / 2;
  Tree<K, P> l = Internal::fromAscending<K, P>(first, mid, make);
  It at = first + mid;
  Tree<K, P> r = Internal::fromAscending<K, P>(at + 1, n - mid - 1, make);
  return Internal::bin(K(std::move(at->first)), make(std::move(at->second)), std::move(l), std::move(r));
}

// The node k v l r, after one rotation when l and r weigh out of balance by
// a little (one insertion or deletion, or a join that descended).
template <class K, class P>
Tree<K, P> balance(K k, P v, Tree<K, P> l, Tree<K, P> r) {
  Int wl = Internal::size(l) + 1, wr = Internal::size(r) + 1;
  if (wr > delta * wl) {
    const auto& rl = r->left;
    const auto& rr = r->right;
    if (Internal::size(rl) + 1 < ratio * (Internal::size(rr) + 1))
      return Internal::bin(r->key, r->value, Internal::bin(std::move(k), std::move(v), std::move(l), rl), rr);
    return Internal::bin(rl->key, rl->value, Internal::bin(std::move(k), std::move(v), std::move(l), rl->left),
               Internal::bin(r->key, r->value, rl->right, rr));
  }
  if (wl > delta * wr) {
    const auto& ll = l->left;
    const auto& lr = l->right;
    if (Internal::size(lr) + 1 < ratio * (Internal::size(ll) + 1))
      return Internal::bin(l->key, l->value, ll, Internal::bin(std::move(k), std::move(v), lr, std::move(r)));
    return Internal::bin(lr->key, lr->value, Internal::bin(l->key, l->value, ll, lr->left),
               Internal::bin(std::move(k), std::move(v), lr->right, std::move(r)));
  }
  return Internal::bin(std::move(k), std::move(v), std::move(l), std::move(r));
}

template <class K, class P>
bool balancedAt(const Bin<K, P>& n) noexcept {
  Int wl = Internal::size(n.left) + 1, wr = Internal::size(n.right) + 1;
  return wr <= delta * wl && wl <= delta * wr;
}

// The nodes from the root down to where a key goes, and the side taken at
// each. A child weighs at most three quarters of its parent, so 63 bits of
// size need at most 150 levels.
template <class K, class P>
struct Path {
  static constexpr int capacity = 152;
  Bin<K, P>* node[capacity];
  bool right[capacity];
  int depth = 0;
};

namespace detail {
// t with k bound to make(old) as `insertWith`, t's nodes copied along the
// key's path and none written; grew tells whether the key is new.
template <class K, class P, class Make>
Tree<K, P> insertCopy(const Tree<K, P>& t, K&& k, const Make& make, bool& grew) {
  if (!t) {
    grew = true;
    return Internal::singleton<K, P>(std::move(k), make(static_cast<const P*>(nullptr)));
  }
  auto c = Data::Ord::compare(k, t->key);
  if (c == Data::Ord::Ordering::EQ) {
    grew = false;
    return Internal::bin(std::move(k), make(&t->value), t->left, t->right);
  }
  if (c == Data::Ord::Ordering::LT)
    return Internal::balance(t->key, t->value, detail::insertCopy(t->left, std::move(k), make, grew), t->right);
  return Internal::balance(t->key, t->value, t->left, detail::insertCopy(t->right, std::move(k), make, grew));
}
}  // namespace detail

// t with k bound to make(old), where old points to the payload bound to an
// equal key (null when none); the key stored becomes k. Nodes that t's
// holder holds alone are updated in place, the others copied.
//
// Nothing is written before every comparison is made, make has run and the
// copies exist, so a raise leaves t as it was: the way down through the
// nodes held alone only reads, the part below the first shared node is
// copied, and only then are the nodes above written. Which of those stay in
// place is decided last, after the caller's code has run (a comparison or a
// copy may have copied the map): the nodes above the first one shared then,
// or the first one a new key would rebalance; from there down the path is
// copied.
template <class K, class P, class Make>
void insertWith(Tree<K, P>& t, K&& k, const Make& make) {
  Path<K, P> path;
  int rebalanced = Path<K, P>::capacity;  // the first level that rotates when the key is new
  const Tree<K, P>* at = &t;  // the handle of n
  Bin<K, P>* n = t.get();
  bool equal = false;
  while (n != nullptr && n->isUnique()) {
    auto c = Data::Ord::compare(k, n->key);
    if (c == Data::Ord::Ordering::EQ) {
      equal = true;
      break;
    }
    // Chosen as the copying walk chooses, so that the choice compiles to a
    // conditional move rather than a branch on the comparison.
    const Tree<K, P>& child = c == Data::Ord::Ordering::LT ? n->left : n->right;
    bool right = &child == &n->right;
    Int grown = Internal::size(child) + 1, other = n->size - grown;
    if (rebalanced == Path<K, P>::capacity && grown + 1 > delta * (other + 1)) rebalanced = path.depth;
    path.node[path.depth] = n;
    path.right[path.depth] = right;
    ++path.depth;
    at = &child;
    n = child.get();
  }
  // A key or payload whose move may raise is not moved into a node in place.
  constexpr bool assignsSafely = std::is_nothrow_move_assignable_v<K> && std::is_nothrow_move_assignable_v<P>;
  bool grew = false;
  Tree<K, P> r;  // replaces the subtree at `level`
  int level = path.depth;
  auto sharedAbove = [&](int below) {
    for (int i = 0; i < below; ++i)
      if ((grew && i == rebalanced) || !path.node[i]->isUnique()) return i;
    return below;
  };
  if (equal) {
    P value = make(&std::as_const(n->value));
    if (assignsSafely && sharedAbove(level) == level && n->isUnique()) {
      n->value = std::move(value);
      n->key = std::move(k);
      return;
    }
    r = Internal::bin(std::move(k), std::move(value), n->left, n->right);
  } else {
    r = detail::insertCopy(*at, std::move(k), make, grew);
  }
  for (int stay = sharedAbove(level); stay < level; stay = sharedAbove(level)) {
    while (level > stay) {
      const Bin<K, P>& p = *path.node[--level];
      r = path.right[level] ? Internal::balance(p.key, p.value, p.left, std::move(r))
                            : Internal::balance(p.key, p.value, std::move(r), p.right);
    }
  }
  if (level == 0) {
    t = std::move(r);
    return;
  }
  // The nodes replaced go once the sizes above are right: their keys'
  // destructors are the caller's code, which may copy the map and walk it.
  Bin<K, P>& parent = *path.node[level - 1];
  Tree<K, P> replaced = std::exchange(path.right[level - 1] ? parent.right : parent.left, std::move(r));
  if (grew)
    for (int i = 0; i < level; ++i) path.node[i]->size += 1;
}

namespace detail {
template <class K, class P>
Tree<K, P>& side(Bin<K, P>& n, bool right) noexcept {
  return right ? n.right : n.left;
}
template <class K, class P>
void resize(Bin<K, P>& n) noexcept {
  n.size = Internal::size(n.left) + Internal::size(n.right) + 1;
}

// The rotation `balance` makes for t, whose side `right` (or left) outweighs
// the other, made by relinking t's nodes rather than making new ones; false
// (t unchanged) when a node it would relink is shared.
template <class K, class P>
bool rotateInPlace(Tree<K, P>& t, bool right) noexcept {
  Bin<K, P>& n = *t;
  Tree<K, P>& heavy = detail::side(n, right);  // n's handle of its heavier child
  if (!heavy.isUnique()) return false;
  Tree<K, P>& inner = detail::side(*heavy, !right);
  if (Internal::size(inner) + 1 < ratio * (Internal::size(detail::side(*heavy, right)) + 1)) {
    Tree<K, P> top = std::move(heavy);
    heavy = std::move(inner);
    detail::resize(n);
    detail::side(*top, !right) = std::move(t);
    detail::resize(*top);
    t = std::move(top);
    return true;
  }
  if (!inner.isUnique()) return false;
  Tree<K, P> top = std::move(inner);
  Tree<K, P> child = std::move(heavy);
  heavy = std::move(detail::side(*top, !right));
  detail::side(*child, !right) = std::move(detail::side(*top, right));
  detail::resize(n);
  detail::resize(*child);
  detail::side(*top, !right) = std::move(t);
  detail::side(*top, right) = std::move(child);
  detail::resize(*top);
  t = std::move(top);
  return true;
}

// t's subtree with k bound to make(old), as `insertWith`; true when the
// key is new. Handles are written only where a subtree's root changes, so
// the way down only reads.
template <class K, class P, class Make>
bool insertBuilding(Tree<K, P>& t, K&& k, const Make& make) {
  if (!t || !t.isUnique()) {
    bool grew = false;
    t = detail::insertCopy(t, std::move(k), make, grew);
    return grew;
  }
  Bin<K, P>& n = *t;
  auto c = Data::Ord::compare(k, n.key);
  if (c == Data::Ord::Ordering::EQ) {
    n.value = make(&std::as_const(n.value));
    n.key = std::move(k);
    return false;
  }
  bool right = c != Data::Ord::Ordering::LT;
  Tree<K, P>& child = detail::side(n, right);
  if (!detail::insertBuilding(child, std::move(k), make)) return false;
  // The sibling's size follows from the old sizes, so the sibling is not
  // read unless a rotation is due; the other side only got lighter.
  Int grown = child->size;
  Int other = n.size - grown;
  n.size += 1;
  if (grown + 1 > delta * (other + 1) && !detail::rotateInPlace(t, right))
    t = Internal::balance(std::move(n.key), std::move(n.value), std::move(n.left), std::move(n.right));
  return true;
}
}  // namespace detail

// `insertWith` for a tree being built that only the builder holds, and lets
// go of when anything raises (`fromList` and the like): its nodes are
// updated and rotated in place on the way back up, so an insertion makes
// one node, and for keys given in order the nodes lie in walk order (a walk
// over nodes that lie apart in memory takes several times as long).
template <class K, class P, class Make>
void insertBuilding(Tree<K, P>& t, K&& k, const Make& make) {
  detail::insertBuilding(t, std::move(k), make);
}

// The node holding a key equal to k, or null.
template <class K, class P>
const Bin<K, P>* find(const K& k, const Tree<K, P>& t) {
  const Bin<K, P>* n = t.get();
  while (n != nullptr) {
    auto c = Data::Ord::compare(k, n->key);
    if (c == Data::Ord::Ordering::EQ) return n;
    n = (c == Data::Ord::Ordering::LT ? n->left : n->right).get();
  }
  return nullptr;
}

template <class K, class P>
const Bin<K, P>* findMin(const Tree<K, P>& t) noexcept {
  const Bin<K, P>* n = t.get();
  if (n == nullptr) return nullptr;
  while (n->left) n = n->left.get();
  return n;
}
template <class K, class P>
const Bin<K, P>* findMax(const Tree<K, P>& t) noexcept {
  const Bin<K, P>* n = t.get();
  if (n == nullptr) return nullptr;
  while (n->right) n = n->right.get();
  return n;
}

template <class K, class P>
Tree<K, P> deleteMin(const Tree<K, P>& t) {
  if (!t->left) return t->right;
  return Internal::balance(t->key, t->value, Internal::deleteMin(t->left), t->right);
}
template <class K, class P>
Tree<K, P> deleteMax(const Tree<K, P>& t) {
  if (!t->right) return t->left;
  return Internal::balance(t->key, t->value, t->left, Internal::deleteMax(t->right));
}

// l and r, every key of l below every key of r, weighing within balance of
// each other.
template <class K, class P>
Tree<K, P> glue(const Tree<K, P>& l, const Tree<K, P>& r) {
  if (!l) return r;
  if (!r) return l;
  if (Internal::size(l) > Internal::size(r)) {
    const Bin<K, P>* m = Internal::findMax(l);
    return Internal::balance(m->key, m->value, Internal::deleteMax(l), r);
  }
  const Bin<K, P>* m = Internal::findMin(r);
  return Internal::balance(m->key, m->value, l, Internal::deleteMin(r));
}

// t without the key k (t itself when k is absent).
template <class K, class P>
Tree<K, P> erase(const K& k, const Tree<K, P>& t) {
  if (!t) return t;
  auto c = Data::Ord::compare(k, t->key);
  if (c == Data::Ord::Ordering::EQ) return Internal::glue(t->left, t->right);
  if (c == Data::Ord::Ordering::LT) {
    auto l = Internal::erase(k, t->left);
    if (l == t->left) return t;
    return Internal::balance(t->key, t->value, std::move(l), t->right);
  }
  auto r = Internal::erase(k, t->right);
  if (r == t->right) return t;
  return Internal::balance(t->key, t->value, t->left, std::move(r));
}

template <class K, class P>
Tree<K, P> insertMin(K k, P v, const Tree<K, P>& t) {
  if (!t) return Internal::singleton(std::move(k), std::move(v));
  return Internal::balance(t->key, t->value, Internal::insertMin(std::move(k), std::move(v), t->left), t->right);
}
template <class K, class P>
Tree<K, P> insertMax(K k, P v, const Tree<K, P>& t) {
  if (!t) return Internal::singleton(std::move(k), std::move(v));
  return Internal::balance(t->key, t->value, t->left, Internal::insertMax(std::move(k), std::move(v), t->right));
}

// The join: k v between l and r, every key of l below k and every key of r
// above it, whatever their sizes.
template <class K, class P>
Tree<K, P> link(K k, P v, const Tree<K, P>& l, const Tree<K, P>& r) {
  if (!l) return Internal::insertMin(std::move(k), std::move(v), r);
  if (!r) return Internal::insertMax(std::move(k), std::move(v), l);
  Int wl = Internal::size(l) + 1, wr = Internal::size(r) + 1;
  if (delta * wl < wr) return Internal::balance(r->key, r->value, Internal::link(std::move(k), std::move(v), l, r->left), r->right);
  if (delta * wr < wl) return Internal::balance(l->key, l->value, l->left, Internal::link(std::move(k), std::move(v), l->right, r));
  return Internal::bin(std::move(k), std::move(v), l, r);
}

// l and r, every key of l below every key of r, whatever their sizes.
template <class K, class P>
Tree<K, P> merge(const Tree<K, P>& l, const Tree<K, P>& r) {
  if (!l) return r;
  if (!r) return l;
  Int wl = Internal::size(l) + 1, wr = Internal::size(r) + 1;
  if (delta * wl < wr) return Internal::balance(r->key, r->value, Internal::merge(l, r->left), r->right);
  if (delta * wr < wl) return Internal::balance(l->key, l->value, l->left, Internal::merge(l->right, r));
  return Internal::glue(l, r);
}

template <class K, class P>
struct Split {
  Tree<K, P> less;
  std::optional<P> found;
  Tree<K, P> greater;
};

// The keys of t below k, the payload at k, the keys above k.
template <class K, class P>
Split<K, P> splitLookup(const K& k, const Tree<K, P>& t) {
  if (!t) return {};
  auto c = Data::Ord::compare(k, t->key);
  if (c == Data::Ord::Ordering::EQ) return {t->left, t->value, t->right};
  // A side that keeps all of a subtree keeps the subtree itself.
  if (c == Data::Ord::Ordering::LT) {
    auto s = Internal::splitLookup(k, t->left);
    auto greater = s.greater == t->left ? t : Internal::link(t->key, t->value, s.greater, t->right);
    return {std::move(s.less), std::move(s.found), std::move(greater)};
  }
  auto s = Internal::splitLookup(k, t->right);
  auto less = s.less == t->right ? t : Internal::link(t->key, t->value, t->left, s.less);
  return {std::move(less), std::move(s.found), std::move(s.greater)};
}

// Every key of either tree; for a key in both, the key of t1 and the
// payload combine(key, p1, p2).
template <class K, class P, class Combine>
Tree<K, P> unionWith(const Combine& combine, const Tree<K, P>& t1, const Tree<K, P>& t2) {
  if (!t1) return t2;
  if (!t2) return t1;
  auto s = Internal::splitLookup(t1->key, t2);
  auto l = Internal::unionWith(combine, t1->left, s.less);
  auto r = Internal::unionWith(combine, t1->right, s.greater);
  if (s.found) return Internal::link(t1->key, combine(t1->key, t1->value, *s.found), l, r);
  if (l == t1->left && r == t1->right) return t1;
  return Internal::link(t1->key, t1->value, l, r);
}

// The keys of t1 absent from t2.
template <class K, class P, class Q>
Tree<K, P> difference(const Tree<K, P>& t1, const Tree<K, Q>& t2) {
  if (!t1 || !t2) return t1;
  auto s = Internal::splitLookup(t2->key, t1);
  auto l = Internal::difference(s.less, t2->left);
  auto r = Internal::difference(s.greater, t2->right);
  if (Internal::size(l) + Internal::size(r) == Internal::size(t1)) return t1;
  return Internal::merge(l, r);
}

// The keys of t1 present in t2, with the payload combine(key, p1, p2).
template <class R, class K, class P, class Q, class Combine>
Tree<K, R> intersectionWith(const Combine& combine, const Tree<K, P>& t1, const Tree<K, Q>& t2) {
  if (!t1 || !t2) return {};
  auto s = Internal::splitLookup(t1->key, t2);
  auto l = Internal::intersectionWith<R>(combine, t1->left, s.less);
  auto r = Internal::intersectionWith<R>(combine, t1->right, s.greater);
  if (s.found) return Internal::link<K, R>(t1->key, combine(t1->key, t1->value, *s.found), l, r);
  return Internal::merge(l, r);
}

// The entries for which keep(key, payload) holds.
template <class K, class P, class Pred>
Tree<K, P> filter(const Pred& keep, const Tree<K, P>& t) {
  if (!t) return t;
  auto l = Internal::filter(keep, t->left);
  bool here = keep(t->key, t->value);
  auto r = Internal::filter(keep, t->right);
  if (here) {
    if (l == t->left && r == t->right) return t;
    return Internal::link(t->key, t->value, l, r);
  }
  return Internal::merge(l, r);
}

// f(key, payload) for every entry, keeping the entries where f gives a
// payload.
template <class R, class K, class P, class F>
Tree<K, R> mapMaybe(const F& f, const Tree<K, P>& t) {
  if (!t) return {};
  auto l = Internal::mapMaybe<R>(f, t->left);
  std::optional<R> here = f(t->key, t->value);
  auto r = Internal::mapMaybe<R>(f, t->right);
  if (here) return Internal::link<K, R>(t->key, std::move(*here), l, r);
  return Internal::merge(l, r);
}

// The same shape with the payloads f(key, payload).
template <class R, class K, class P, class F>
Tree<K, R> map(const F& f, const Tree<K, P>& t) {
  if (!t) return {};
  return Data::Node::make<Bin<K, R>>(t->size, t->key, f(t->key, t->value), Internal::map<R>(f, t->left), Internal::map<R>(f, t->right));
}

// The same shape with the payloads taken in ascending order from next().
template <class R, class K, class P, class Next>
Tree<K, R> refill(Next& next, const Tree<K, P>& t) {
  if (!t) return {};
  auto l = Internal::refill<R>(next, t->left);
  R here = next();
  auto r = Internal::refill<R>(next, t->right);
  return Data::Node::make<Bin<K, R>>(t->size, t->key, std::move(here), std::move(l), std::move(r));
}

// A balanced tree of entries already in strictly ascending key order.
template <class K, class P, class Entries>
Tree<K, P> fromDistinctAscending(Entries& entries, std::size_t lo, std::size_t hi) {
  if (lo >= hi) return {};
  std::size_t mid = lo + (hi - lo) / 2;
  auto l = Internal::fromDistinctAscending<K, P>(entries, lo, mid);
  auto r = Internal::fromDistinctAscending<K, P>(entries, mid + 1, hi);
  return Internal::bin<K, P>(std::move(entries[mid].first), std::move(entries[mid].second), std::move(l), std::move(r));
}

// In-order walk over the nodes with an explicit stack of the pending
// ancestors (as deep as the tree, which is shallow).
template <class K, class P>
class Cursor {
 public:
  Cursor() = default;
  explicit Cursor(const Tree<K, P>& t) { descend(t.get()); }
  const Bin<K, P>* node() const noexcept { return stack_.empty() ? nullptr : stack_.back(); }
  void next() {
    const Bin<K, P>* n = stack_.back();
    stack_.pop_back();
    descend(n->right.get());
  }
  bool done() const noexcept { return stack_.empty(); }

 private:
  void descend(const Bin<K, P>* n) {
    for (; n != nullptr; n = n->left.get()) stack_.push_back(n);
  }
  std::vector<const Bin<K, P>*> stack_;
};

// The same walk from the greatest key down.
template <class K, class P>
class ReverseCursor {
 public:
  explicit ReverseCursor(const Tree<K, P>& t) { descend(t.get()); }
  const Bin<K, P>* node() const noexcept { return stack_.empty() ? nullptr : stack_.back(); }
  void next() {
    const Bin<K, P>* n = stack_.back();
    stack_.pop_back();
    descend(n->left.get());
  }
  bool done() const noexcept { return stack_.empty(); }

 private:
  void descend(const Bin<K, P>* n) {
    for (; n != nullptr; n = n->right.get()) stack_.push_back(n);
  }
  std::vector<const Bin<K, P>*> stack_;
};

// The lazy list of get(node) over t's nodes in ascending key order, each
// cell made as it is read; the list holds t.
template <class T, class K, class P, class Get>
Data::List::List<T> listOf(const Tree<K, P>& t, Get get) {
  using L = Data::List::List<T>;
  struct State {
    Tree<K, P> root;
    Cursor<K, P> cursor;
    Get get;
  };
  struct Step {
    // Cell n + 1 is made by cell n's computation, so the cursor moves in
    // order whoever reads the list.
    static L from(std::shared_ptr<State> s) {
      return L(Data::Lazy::Lazy<typename L::Node>::delay([s]() -> typename L::Node {
        if (s->cursor.done()) return std::nullopt;
        Data::Lazy::Lazy<T> head = s->get(*s->cursor.node());
        s->cursor.next();
        return Data::List::Cons<T>{std::move(head), from(s)};
      }));
    }
  };
  if (!t) return L();
  return Step::from(std::make_shared<State>(State{t, Cursor<K, P>(t), std::move(get)}));
}

// Sizes right, keys strictly ascending, every node in balance.
template <class K, class P>
bool valid(const Tree<K, P>& t) {
  struct Check {
    static Int go(const Bin<K, P>* n, const K* lo, const K* hi, bool& ok) {
      if (n == nullptr || !ok) return 0;
      if (lo && Data::Ord::compare(*lo, n->key) != Data::Ord::Ordering::LT) ok = false;
      if (hi && Data::Ord::compare(n->key, *hi) != Data::Ord::Ordering::LT) ok = false;
      Int l = go(n->left.get(), lo, &n->key, ok);
      Int r = go(n->right.get(), &n->key, hi, ok);
      if (n->size != l + r + 1 || !Internal::balancedAt(*n)) ok = false;
      return l + r + 1;
    }
  };
  bool ok = true;
  Check::go(t.get(), nullptr, nullptr, ok);
  return ok;
}

}  // namespace Data::Map::Internal

}  // namespace tarnik
