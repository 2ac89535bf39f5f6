#pragma once
// The big-endian Patricia trie under the integer maps and sets.
//
// A tree is null (empty), a `Tip` (one key and its payload) or a `Branch`
// (a prefix, a one-bit mask where the keys below it first differ, the size,
// and two non-empty subtrees: keys with the mask bit clear on the left).
// Keys are stored with their sign bit flipped, so that the unsigned order
// of the stored keys is the signed order of the keys: the leftmost key is
// the most negative one and every walk from left to right is ascending.
//
// The trie is at most 65 levels deep, so the recursions here, one call per
// level, are shallow; the walks over all entries are loops. A node held by
// one handle only may be changed in place (insertion given its tree by move).

#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Node.hpp>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tarnik {

namespace Data::IntMap::Internal {

using Int = std::int64_t;
using Key = std::uint64_t;
using Data::Node::Ref;

inline constexpr Key signBit = Key(1) << 63;
constexpr Key toKey(Int k) noexcept { return static_cast<Key>(k) ^ signBit; }
constexpr Int fromKey(Key k) noexcept { return static_cast<Int>(k ^ signBit); }

// The bits of k above the mask bit m.
constexpr Key maskW(Key k, Key m) noexcept { return k & (~(m - 1) ^ m); }
constexpr bool zero(Key k, Key m) noexcept { return (k & m) == 0; }
constexpr bool nomatch(Key k, Key p, Key m) noexcept { return maskW(k, m) != p; }
// The highest bit where a and b differ (they differ).
constexpr Key branchMask(Key a, Key b) noexcept { return Key(1) << (63 - std::countl_zero(a ^ b)); }

template <class P>
struct Node : Data::Node::Counted {
  explicit Node(bool t) noexcept : tip(t) {}
  bool tip;
};

template <class P>
using Tree = Ref<Node<P>>;

template <class P>
struct Tip final : Node<P> {
  Tip(Key k, P v) : Node<P>(true), key(k), value(std::move(v)) {}
  Key key;
  [[no_unique_address]] P value;
};

template <class P>
struct Branch final : Node<P> {
  Branch(Key p, Key m, Int s, Tree<P> l, Tree<P> r)
      : Node<P>(false), prefix(p), mask(m), size(s), left(std::move(l)), right(std::move(r)) {}
  Key prefix;
  Key mask;
  Int size;
  Tree<P> left;
  Tree<P> right;
};

template <class P>
const Tip<P>& asTip(const Node<P>& n) noexcept {
  return static_cast<const Tip<P>&>(n);
}
template <class P>
const Branch<P>& asBranch(const Node<P>& n) noexcept {
  return static_cast<const Branch<P>&>(n);
}

template <class P>
Int size(const Tree<P>& t) noexcept {
  if (!t) return 0;
  return t->tip ? 1 : Internal::asBranch(*t).size;
}
template <class P>
Key prefixOf(const Node<P>& n) noexcept {
  return n.tip ? Internal::asTip(n).key : Internal::asBranch(n).prefix;
}

template <class P>
Tree<P> tip(Key k, P v) {
  return Data::Node::make<Tip<P>>(k, std::move(v));
}
// A branch over l and r, or the one of them that is not empty.
template <class P>
Tree<P> branch(Key p, Key m, Tree<P> l, Tree<P> r) {
  if (!l) return r;
  if (!r) return l;
  Int s = Internal::size(l) + Internal::size(r);
  return Data::Node::make<Branch<P>>(p, m, s, std::move(l), std::move(r));
}
// Two non-empty trees whose prefixes p1 and p2 disagree.
template <class P>
Tree<P> join(Key p1, Tree<P> t1, Key p2, Tree<P> t2) {
  Key m = branchMask(p1, p2);
  Key p = maskW(p1, m);
  if (zero(p1, m)) return Internal::branch(p, m, std::move(t1), std::move(t2));
  return Internal::branch(p, m, std::move(t2), std::move(t1));
}
// As join, either tree possibly empty.
template <class P>
Tree<P> joinMaybe(Key p1, Tree<P> t1, Key p2, Tree<P> t2) {
  if (!t1) return t2;
  if (!t2) return t1;
  return Internal::join(p1, std::move(t1), p2, std::move(t2));
}

template <class P>
const Tip<P>* find(Key k, const Tree<P>& t) noexcept {
  const Node<P>* n = t.get();
  if (n == nullptr) return nullptr;
  while (!n->tip) {
    const Branch<P>& b = Internal::asBranch(*n);
    n = (Internal::zero(k, b.mask) ? b.left : b.right).get();
  }
  return Internal::asTip(*n).key == k ? &Internal::asTip(*n) : nullptr;
}

namespace detail {
// t with k bound to make(old) as `insertWith`, t's nodes copied along the
// key's path and none written; grew tells whether the key is new.
template <class P, class Make>
Tree<P> insertCopy(const Tree<P>& t, Key k, const Make& make, bool& grew) {
  grew = true;
  if (!t) return Internal::tip<P>(k, make(static_cast<const P*>(nullptr)));
  if (t->tip) {
    const Tip<P>& n = Internal::asTip(*t);
    if (n.key != k) return Internal::join(k, Internal::tip<P>(k, make(static_cast<const P*>(nullptr))), n.key, t);
    grew = false;
    return Internal::tip<P>(k, make(&n.value));
  }
  const Branch<P>& b = Internal::asBranch(*t);
  if (Internal::nomatch(k, b.prefix, b.mask))
    return Internal::join(k, Internal::tip<P>(k, make(static_cast<const P*>(nullptr))), b.prefix, t);
  if (Internal::zero(k, b.mask))
    return Internal::branch(b.prefix, b.mask, detail::insertCopy(b.left, k, make, grew), b.right);
  return Internal::branch(b.prefix, b.mask, b.left, detail::insertCopy(b.right, k, make, grew));
}
}  // namespace detail

// t with k bound to make(old), old pointing to the payload bound to k (null
// when none). Nodes that t's holder holds alone are updated in place, the
// others copied. Nothing is written before make has run and the new nodes
// exist, so a raise leaves t as it was: the way down through the branches
// held alone only reads, the part below is copied, and only then are the
// branches above written. Which of them stay in place is decided after make
// has run (it may have copied the map): those above the first one shared
// then.
template <class P, class Make>
void insertWith(Tree<P>& t, Key k, const Make& make) {
  Branch<P>* path[64];
  bool right[64];
  int depth = 0;
  const Tree<P>* at = &t;  // the handle of n
  Node<P>* n = t.get();
  while (n != nullptr && !n->tip && n->isUnique()) {
    auto& b = static_cast<Branch<P>&>(*n);
    if (Internal::nomatch(k, b.prefix, b.mask)) break;
    const Tree<P>& child = Internal::zero(k, b.mask) ? b.left : b.right;
    path[depth] = &b;
    right[depth] = &child == &b.right;
    ++depth;
    at = &child;
    n = child.get();
  }
  auto sharedAbove = [&](int below) {
    for (int i = 0; i < below; ++i)
      if (!path[i]->isUnique()) return i;
    return below;
  };
  bool grew = false;
  Tree<P> r;  // replaces the subtree at `level`
  int level = depth;
  if (n != nullptr && n->tip && n->isUnique() && static_cast<Tip<P>&>(*n).key == k) {
    auto& tip = static_cast<Tip<P>&>(*n);
    P value = make(&std::as_const(tip.value));
    if (std::is_nothrow_move_assignable_v<P> && sharedAbove(level) == level && tip.isUnique()) {
      tip.value = std::move(value);
      return;
    }
    r = Internal::tip<P>(k, std::move(value));
  } else {
    r = detail::insertCopy(*at, k, make, grew);
  }
  for (int stay = sharedAbove(level); stay < level; stay = sharedAbove(level)) {
    while (level > stay) {
      const Branch<P>& b = *path[--level];
      r = right[level] ? Internal::branch(b.prefix, b.mask, b.left, std::move(r))
                       : Internal::branch(b.prefix, b.mask, std::move(r), b.right);
    }
  }
  if (level == 0) {
    t = std::move(r);
    return;
  }
  Branch<P>& parent = *path[level - 1];
  (right[level - 1] ? parent.right : parent.left) = std::move(r);
  if (grew)
    for (int i = 0; i < level; ++i) path[i]->size += 1;
}

// t without k (t itself when k is absent).
template <class P>
Tree<P> erase(Key k, const Tree<P>& t) {
  if (!t) return t;
  if (t->tip) return Internal::asTip(*t).key == k ? Tree<P>() : t;
  const Branch<P>& b = Internal::asBranch(*t);
  if (Internal::nomatch(k, b.prefix, b.mask)) return t;
  if (Internal::zero(k, b.mask)) {
    auto l = Internal::erase(k, b.left);
    if (l == b.left) return t;
    return Internal::branch(b.prefix, b.mask, std::move(l), b.right);
  }
  auto r = Internal::erase(k, b.right);
  if (r == b.right) return t;
  return Internal::branch(b.prefix, b.mask, b.left, std::move(r));
}

template <class P>
struct Split {
  Tree<P> less;
  std::optional<P> found;
  Tree<P> greater;
};

// The keys of t below k, the payload at k, the keys above k.
template <class P>
Split<P> splitLookup(Key k, const Tree<P>& t) {
  if (!t) return {};
  if (t->tip) {
    Key key = Internal::asTip(*t).key;
    if (key < k) return {t, std::nullopt, {}};
    if (key > k) return {{}, std::nullopt, t};
    return {{}, Internal::asTip(*t).value, {}};
  }
  const Branch<P>& b = Internal::asBranch(*t);
  if (Internal::nomatch(k, b.prefix, b.mask)) {
    if (k < b.prefix) return {{}, std::nullopt, t};
    return {t, std::nullopt, {}};
  }
  if (Internal::zero(k, b.mask)) {
    auto s = Internal::splitLookup(k, b.left);
    auto greater = s.greater == b.left ? t : Internal::branch(b.prefix, b.mask, std::move(s.greater), b.right);
    return {std::move(s.less), std::move(s.found), std::move(greater)};
  }
  auto s = Internal::splitLookup(k, b.right);
  auto less = s.less == b.right ? t : Internal::branch(b.prefix, b.mask, b.left, std::move(s.less));
  return {std::move(less), std::move(s.found), std::move(s.greater)};
}

// The general merge of t1 and t2 into a tree of payload R: a key in both
// gives both(key, p1, p2) (no entry when that is empty); a subtree that only
// one side covers becomes only1(subtree) or only2(subtree) as a whole, which
// must keep its keys among the subtree's. A branch whose merged halves come
// out empty is dropped.
template <class R, class P, class Q, class Both, class Only1, class Only2>
Tree<R> merge(const Both& both, const Only1& only1, const Only2& only2, const Tree<P>& t1, const Tree<Q>& t2) {
  struct Go {
    const Both& both;
    const Only1& only1;
    const Only2& only2;

    Tree<R> tip1(Key k, const P& x, const Tree<P>& t1, const Tree<Q>& t2) const {
      // t1 is the tip (k, x); t2 is not empty.
      if (t2->tip) {
        const Tip<Q>& y = Internal::asTip(*t2);
        if (y.key == k) {
          std::optional<R> r = both(k, x, y.value);
          return r ? Internal::tip<R>(k, std::move(*r)) : Tree<R>();
        }
        return Internal::joinMaybe(k, only1(t1), y.key, only2(t2));
      }
      const Branch<Q>& b = Internal::asBranch(*t2);
      if (Internal::nomatch(k, b.prefix, b.mask)) return Internal::joinMaybe(k, only1(t1), b.prefix, only2(t2));
      if (Internal::zero(k, b.mask)) return Internal::branch(b.prefix, b.mask, tip1(k, x, t1, b.left), only2(b.right));
      return Internal::branch(b.prefix, b.mask, only2(b.left), tip1(k, x, t1, b.right));
    }
    Tree<R> tip2(Key k, const Tree<P>& t1, const Tree<Q>& t2) const {
      // t2 is the tip of key k; t1 is a branch.
      const Branch<P>& b = Internal::asBranch(*t1);
      if (Internal::nomatch(k, b.prefix, b.mask)) return Internal::joinMaybe(b.prefix, only1(t1), k, only2(t2));
      if (Internal::zero(k, b.mask)) return Internal::branch(b.prefix, b.mask, go(b.left, t2), only1(b.right));
      return Internal::branch(b.prefix, b.mask, only1(b.left), go(b.right, t2));
    }
    Tree<R> go(const Tree<P>& t1, const Tree<Q>& t2) const {
      if (!t1) return t2 ? only2(t2) : Tree<R>();
      if (!t2) return only1(t1);
      if (t1->tip) return tip1(Internal::asTip(*t1).key, Internal::asTip(*t1).value, t1, t2);
      if (t2->tip) return tip2(Internal::asTip(*t2).key, t1, t2);
      const Branch<P>& a = Internal::asBranch(*t1);
      const Branch<Q>& b = Internal::asBranch(*t2);
      if (a.mask > b.mask) {
        if (Internal::nomatch(b.prefix, a.prefix, a.mask)) return Internal::joinMaybe(a.prefix, only1(t1), b.prefix, only2(t2));
        if (Internal::zero(b.prefix, a.mask)) return Internal::branch(a.prefix, a.mask, go(a.left, t2), only1(a.right));
        return Internal::branch(a.prefix, a.mask, only1(a.left), go(a.right, t2));
      }
      if (b.mask > a.mask) {
        if (Internal::nomatch(a.prefix, b.prefix, b.mask)) return Internal::joinMaybe(a.prefix, only1(t1), b.prefix, only2(t2));
        if (Internal::zero(a.prefix, b.mask)) return Internal::branch(b.prefix, b.mask, go(t1, b.left), only2(b.right));
        return Internal::branch(b.prefix, b.mask, only2(b.left), go(t1, b.right));
      }
      if (a.prefix == b.prefix) return Internal::branch(a.prefix, a.mask, go(a.left, b.left), go(a.right, b.right));
      return Internal::joinMaybe(a.prefix, only1(t1), b.prefix, only2(t2));
    }
  };
  return Go{both, only1, only2}.go(t1, t2);
}

// The same shape with the payloads f(key, payload).
template <class R, class P, class F>
Tree<R> map(const F& f, const Tree<P>& t) {
  if (!t) return {};
  if (t->tip) return Internal::tip<R>(Internal::asTip(*t).key, f(Internal::asTip(*t).key, Internal::asTip(*t).value));
  const Branch<P>& b = Internal::asBranch(*t);
  auto l = Internal::map<R>(f, b.left);
  auto r = Internal::map<R>(f, b.right);
  return Data::Node::make<Branch<R>>(b.prefix, b.mask, b.size, std::move(l), std::move(r));
}

// The entries where f(key, payload) gives a payload.
template <class R, class P, class F>
Tree<R> mapMaybe(const F& f, const Tree<P>& t) {
  if (!t) return {};
  if (t->tip) {
    std::optional<R> r = f(Internal::asTip(*t).key, Internal::asTip(*t).value);
    return r ? Internal::tip<R>(Internal::asTip(*t).key, std::move(*r)) : Tree<R>();
  }
  const Branch<P>& b = Internal::asBranch(*t);
  auto l = Internal::mapMaybe<R>(f, b.left);
  auto r = Internal::mapMaybe<R>(f, b.right);
  return Internal::branch(b.prefix, b.mask, std::move(l), std::move(r));
}

template <class P, class Pred>
Tree<P> filter(const Pred& keep, const Tree<P>& t) {
  if (!t) return t;
  if (t->tip) return keep(Internal::asTip(*t).key, Internal::asTip(*t).value) ? t : Tree<P>();
  const Branch<P>& b = Internal::asBranch(*t);
  auto l = Internal::filter(keep, b.left);
  auto r = Internal::filter(keep, b.right);
  if (l == b.left && r == b.right) return t;
  return Internal::branch(b.prefix, b.mask, std::move(l), std::move(r));
}

// The same shape with the payloads taken in ascending key order from next().
template <class R, class P, class Next>
Tree<R> refill(Next& next, const Tree<P>& t) {
  if (!t) return {};
  if (t->tip) return Internal::tip<R>(Internal::asTip(*t).key, next());
  const Branch<P>& b = Internal::asBranch(*t);
  auto l = Internal::refill<R>(next, b.left);
  auto r = Internal::refill<R>(next, b.right);
  return Data::Node::make<Branch<R>>(b.prefix, b.mask, b.size, std::move(l), std::move(r));
}

// In-order walk over the tips.
template <class P>
class Cursor {
 public:
  Cursor() = default;
  explicit Cursor(const Tree<P>& t) {
    if (t) descend(t.get());
  }
  const Tip<P>* node() const noexcept { return current_; }
  bool done() const noexcept { return current_ == nullptr; }
  void next() {
    current_ = nullptr;
    if (!stack_.empty()) {
      const Node<P>* n = stack_.back();
      stack_.pop_back();
      descend(n);
    }
  }

 private:
  void descend(const Node<P>* n) {
    while (!n->tip) {
      stack_.push_back(Internal::asBranch(*n).right.get());
      n = Internal::asBranch(*n).left.get();
    }
    current_ = &Internal::asTip(*n);
  }
  std::vector<const Node<P>*> stack_;
  const Tip<P>* current_ = nullptr;
};

// The same walk from the greatest key down.
template <class P>
class ReverseCursor {
 public:
  explicit ReverseCursor(const Tree<P>& t) {
    if (t) descend(t.get());
  }
  const Tip<P>* node() const noexcept { return current_; }
  bool done() const noexcept { return current_ == nullptr; }
  void next() {
    current_ = nullptr;
    if (!stack_.empty()) {
      const Node<P>* n = stack_.back();
      stack_.pop_back();
      descend(n);
    }
  }

 private:
  void descend(const Node<P>* n) {
    while (!n->tip) {
      stack_.push_back(Internal::asBranch(*n).left.get());
      n = Internal::asBranch(*n).right.get();
    }
    current_ = &Internal::asTip(*n);
  }
  std::vector<const Node<P>*> stack_;
  const Tip<P>* current_ = nullptr;
};

// The lazy list of get(tip) over t's tips in ascending key order.
template <class T, class P, class Get>
Data::List::List<T> listOf(const Tree<P>& t, Get get) {
  using L = Data::List::List<T>;
  struct State {
    Tree<P> root;
    Cursor<P> cursor;
    Get get;
  };
  struct Step {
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
  return Step::from(std::make_shared<State>(State{t, Cursor<P>(t), std::move(get)}));
}

// Sizes right; every branch's mask a single bit, its prefix the bits above
// the mask, both halves non-empty, the left keys with the mask bit clear.
template <class P>
bool valid(const Tree<P>& t) {
  struct Check {
    static Int go(const Node<P>* n, Key p, Key m, bool& ok) {
      if (n->tip) {
        if (m != 0 && (Internal::nomatch(Internal::asTip(*n).key, p, m))) ok = false;
        return 1;
      }
      const Branch<P>& b = Internal::asBranch(*n);
      if (!b.left || !b.right || std::popcount(b.mask) != 1 || Internal::maskW(b.prefix, b.mask) != b.prefix) ok = false;
      if (m != 0 && (b.mask >= m || Internal::nomatch(b.prefix, p, m))) ok = false;
      if (!ok) return 0;
      Int l = go(b.left.get(), b.prefix, b.mask, ok);
      Int r = go(b.right.get(), b.prefix, b.mask, ok);
      if (ok && (!Internal::zero(Internal::prefixOf(*b.left), b.mask) || Internal::zero(Internal::prefixOf(*b.right), b.mask))) ok = false;
      if (b.size != l + r) ok = false;
      return l + r;
    }
  };
  if (!t) return true;
  bool ok = true;
  Check::go(t.get(), 0, 0, ok);
  return ok;
}

}  // namespace Data::IntMap::Internal

}  // namespace tarnik
