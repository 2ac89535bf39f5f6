#pragma once
// The finger tree under `Seq`: digits of one to four items at both ends of
// every level, and a middle tree of 2-3 nodes one level down. Items of the
// top level are the elements themselves; items further down are nodes that
// record how many elements they hold. A level's code is written over its
// item type, so the whole structure has two: the element type and `NodeRef`.
// Every walk recurses once per level, never once per element.

#include <algorithm>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include <Data/Int.hpp>
#include <Data/Node.hpp>

namespace tarnik {

namespace Data::Sequence::Internal {

using Data::Int::Int;
using Data::Node::Counted;
using Data::Node::Ref;

// Up to N values in place.
template <class T, int N>
class Small {
 public:
  Small() noexcept = default;
  Small(const Small& o) {
    for (int i = 0; i < o.n_; ++i) push(o[i]);
  }
  Small(Small&& o) noexcept(std::is_nothrow_move_constructible_v<T>) {
    for (int i = 0; i < o.n_; ++i) push(std::move(o.at(i)));
  }
  Small& operator=(const Small& o) {
    if (this != &o) {
      clear();
      for (int i = 0; i < o.n_; ++i) push(o[i]);
    }
    return *this;
  }
  Small& operator=(Small&& o) noexcept(std::is_nothrow_move_constructible_v<T>) {
    if (this != &o) {
      clear();
      for (int i = 0; i < o.n_; ++i) push(std::move(o.at(i)));
    }
    return *this;
  }
  ~Small() { clear(); }

  int size() const noexcept { return n_; }
  bool empty() const noexcept { return n_ == 0; }
  const T& operator[](int i) const noexcept { return *std::launder(reinterpret_cast<const T*>(buf_) + i); }
  T& at(int i) noexcept { return *std::launder(reinterpret_cast<T*>(buf_) + i); }
  const T* data() const noexcept { return std::launder(reinterpret_cast<const T*>(buf_)); }
  const T& back() const noexcept { return (*this)[n_ - 1]; }
  void push(T x) {
    ::new (static_cast<void*>(buf_ + n_ * sizeof(T))) T(std::move(x));
    ++n_;
  }
  void pop() noexcept {
    --n_;
    at(n_).~T();
  }
  void clear() noexcept {
    while (n_ > 0) pop();
  }
  // Items [from, to).
  template <int M = N>
  Small<T, M> slice(int from, int to) const {
    Small<T, M> r;
    for (int i = from; i < to; ++i) r.push((*this)[i]);
    return r;
  }

 private:
  alignas(T) unsigned char buf_[N * sizeof(T)];
  std::uint8_t n_ = 0;
};

// A 2-3 node of some level: its element count and items.
struct NodeBase : Counted {
  Int size = 0;
};
// A node and its element count, kept beside the handle so that finding an
// index reads no node it does not descend into.
struct NodeRef {
  Ref<NodeBase> r;
  Int size = 0;
};
template <class Item>
struct Node final : NodeBase {
  Small<Item, 3> items;
};

// A reference to a callable, for the levels below the top, whose code is the
// same for every level.
template <class Sig>
class FunctionRef;
template <class R, class... Args>
class FunctionRef<R(Args...)> {
 public:
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef>)
  FunctionRef(F& f) noexcept  // NOLINT: a reference, like the callable itself
      : obj_(static_cast<void*>(&f)), call_([](void* o, Args... a) -> R { return (*static_cast<F*>(o))(std::forward<Args>(a)...); }) {}
  R operator()(Args... a) const { return call_(obj_, std::forward<Args>(a)...); }

 private:
  void* obj_;
  R (*call_)(void*, Args...);
};

template <class Item>
Int measure(const Item& x) noexcept {
  if constexpr (std::is_same_v<Item, NodeRef>) {
    return x.size;
  } else {
    return 1;
  }
}

template <class Item, int N>
Int measureAll(const Small<Item, N>& d) noexcept {
  if constexpr (std::is_same_v<Item, NodeRef>) {
    Int s = 0;
    for (int i = 0; i < d.size(); ++i) s += d[i].size;
    return s;
  } else {
    return d.size();
  }
}

template <class Item>
using Digit = Small<Item, 4>;

// A level: empty (the null handle), a single item (sf empty, no middle) or
// deep (both digits non-empty).
template <class Item>
struct Deep final : Counted {
  Int size = 0;
  Digit<Item> pr;
  Digit<Item> sf;
  Ref<Deep<NodeRef>> mid;
  bool single() const noexcept { return sf.empty(); }
};
template <class Item>
using Tree = Ref<Deep<Item>>;

template <class Item>
Int treeSize(const Tree<Item>& t) noexcept {
  return t ? t->size : 0;
}

template <class Item>
const Node<Item>& asNode(const NodeRef& n) noexcept {
  return static_cast<const Node<Item>&>(*n.r);
}

template <class Item>
NodeRef makeNode(const Item* xs, int k) {
  auto n = Data::Node::make<Node<Item>>();
  Int s = 0;
  for (int i = 0; i < k; ++i) {
    n->items.push(xs[i]);
    s += measure(xs[i]);
  }
  n->size = s;
  return NodeRef{std::move(n), s};
}

template <class Item>
Tree<Item> single(Item x) {
  auto t = Data::Node::make<Deep<Item>>();
  t->size = measure(x);
  t->pr.push(std::move(x));
  return t;
}

template <class Item>
Tree<Item> deep(Digit<Item> pr, Tree<NodeRef> mid, Digit<Item> sf) {
  auto t = Data::Node::make<Deep<Item>>();
  t->size = measureAll(pr) + treeSize(mid) + measureAll(sf);
  t->pr = std::move(pr);
  t->sf = std::move(sf);
  t->mid = std::move(mid);
  return t;
}

template <class Item, int N>
Tree<Item> fromItems(const Small<Item, N>& d) {
  int n = d.size();
  if (n == 0) return nullptr;
  if (n == 1) return single(d[0]);
  int h = n / 2;
  return deep<Item>(d.template slice<4>(0, h), nullptr, d.template slice<4>(h, n));
}

template <class Item>
Digit<Item> nodeToDigit(const NodeRef& n) {
  const auto& items = asNode<Item>(n).items;
  return items.template slice<4>(0, items.size());
}

template <class Item>
Tree<Item> consL(Item x, const Tree<Item>& t) {
  if (!t) return single(std::move(x));
  if (t->single()) {
    Digit<Item> a, b;
    a.push(std::move(x));
    b.push(t->pr[0]);
    return deep<Item>(std::move(a), nullptr, std::move(b));
  }
  Digit<Item> pr;
  pr.push(std::move(x));
  if (t->pr.size() == 4) {
    pr.push(t->pr[0]);
    return deep<Item>(std::move(pr), consL(makeNode(t->pr.data() + 1, 3), t->mid), t->sf);
  }
  for (int i = 0; i < t->pr.size(); ++i) pr.push(t->pr[i]);
  return deep<Item>(std::move(pr), t->mid, t->sf);
}

template <class Item>
Tree<Item> snocR(const Tree<Item>& t, Item x) {
  if (!t) return single(std::move(x));
  if (t->single()) {
    Digit<Item> a, b;
    a.push(t->pr[0]);
    b.push(std::move(x));
    return deep<Item>(std::move(a), nullptr, std::move(b));
  }
  if (t->sf.size() == 4) {
    Digit<Item> sf;
    sf.push(t->sf[3]);
    sf.push(std::move(x));
    return deep<Item>(t->pr, snocR(t->mid, makeNode(t->sf.data(), 3)), std::move(sf));
  }
  Digit<Item> sf = t->sf;
  sf.push(std::move(x));
  return deep<Item>(t->pr, t->mid, std::move(sf));
}

// In place, when the caller holds the only handle of every level it
// changes; otherwise as `snocR`.
template <class Item>
void snocInPlace(Tree<Item>& t, Item x) {
  if (t.isUnique() && !t->single()) {
    Deep<Item>& d = *t;
    if (d.sf.size() < 4) {
      d.size += measure(x);
      d.sf.push(std::move(x));
      return;
    }
    if (!d.mid || d.mid.isUnique()) {
      NodeRef n = makeNode(d.sf.data(), 3);
      Item last = d.sf[3];
      d.size += measure(x);
      d.sf.clear();
      d.sf.push(std::move(last));
      d.sf.push(std::move(x));
      snocInPlace(d.mid, std::move(n));
      return;
    }
  }
  t = snocR(t, std::move(x));
}

template <class Item>
struct View {
  Item item;
  Tree<Item> rest;
};

template <class Item>
View<Item> viewL(const Tree<Item>& t);
template <class Item>
View<Item> viewR(const Tree<Item>& t);

// A level whose front digit may be empty.
template <class Item>
Tree<Item> deepL(Digit<Item> pr, const Tree<NodeRef>& mid, Digit<Item> sf) {
  if (!pr.empty()) return deep<Item>(std::move(pr), mid, std::move(sf));
  if (!mid) return fromItems(sf);
  View<NodeRef> v = viewL(mid);
  return deep<Item>(nodeToDigit<Item>(v.item), std::move(v.rest), std::move(sf));
}

template <class Item>
Tree<Item> deepR(Digit<Item> pr, const Tree<NodeRef>& mid, Digit<Item> sf) {
  if (!sf.empty()) return deep<Item>(std::move(pr), mid, std::move(sf));
  if (!mid) return fromItems(pr);
  View<NodeRef> v = viewR(mid);
  return deep<Item>(std::move(pr), std::move(v.rest), nodeToDigit<Item>(v.item));
}

template <class Item>
View<Item> viewL(const Tree<Item>& t) {
  if (t->single()) return {t->pr[0], nullptr};
  return {t->pr[0], deepL<Item>(t->pr.slice(1, t->pr.size()), t->mid, t->sf)};
}

template <class Item>
View<Item> viewR(const Tree<Item>& t) {
  if (t->single()) return {t->pr[0], nullptr};
  return {t->sf.back(), deepR<Item>(t->pr, t->mid, t->sf.slice(0, t->sf.size() - 1))};
}

// Groups 2 to 12 items into nodes of 2 or 3.
template <class Item>
Small<NodeRef, 4> nodes(const Small<Item, 12>& xs) {
  Small<NodeRef, 4> r;
  int i = 0, n = xs.size();
  while (n - i > 4) {
    r.push(makeNode(xs.data() + i, 3));
    i += 3;
  }
  if (n - i == 4) {
    r.push(makeNode(xs.data() + i, 2));
    r.push(makeNode(xs.data() + i + 2, 2));
  } else {
    r.push(makeNode(xs.data() + i, n - i));
  }
  return r;
}

template <class Item>
Tree<Item> app3(const Tree<Item>& a, const Small<Item, 4>& ts, const Tree<Item>& b) {
  if (!a) {
    Tree<Item> r = b;
    for (int i = ts.size() - 1; i >= 0; --i) r = consL(ts[i], r);
    return r;
  }
  if (!b) {
    Tree<Item> r = a;
    for (int i = 0; i < ts.size(); ++i) r = snocR(r, ts[i]);
    return r;
  }
  if (a->single()) {
    Tree<Item> r = b;
    for (int i = ts.size() - 1; i >= 0; --i) r = consL(ts[i], r);
    return consL(a->pr[0], r);
  }
  if (b->single()) {
    Tree<Item> r = a;
    for (int i = 0; i < ts.size(); ++i) r = snocR(r, ts[i]);
    return snocR(r, b->pr[0]);
  }
  Small<Item, 12> xs;
  for (int i = 0; i < a->sf.size(); ++i) xs.push(a->sf[i]);
  for (int i = 0; i < ts.size(); ++i) xs.push(ts[i]);
  for (int i = 0; i < b->pr.size(); ++i) xs.push(b->pr[i]);
  return deep<Item>(a->pr, app3<NodeRef>(a->mid, nodes(xs), b->mid), b->sf);
}

template <class Item>
struct Split {
  Tree<Item> left;
  Item item;
  Tree<Item> right;
};

// Where index i falls among items: the position k and i within that item.
template <class Item>
std::pair<int, Int> locate(const Item* xs, int n, Int i) noexcept {
  for (int k = 0; k < n - 1; ++k) {
    Int m = measure(xs[k]);
    if (i < m) return {k, i};
    i -= m;
  }
  return {n - 1, i};
}

// The item holding element i (0 <= i < size) with the elements before and
// after it.
template <class Item>
Split<Item> splitTree(Int i, const Tree<Item>& t) {
  if (t->single()) return {nullptr, t->pr[0], nullptr};
  Int spr = measureAll(t->pr);
  if (i < spr) {
    auto [k, j] = locate(t->pr.data(), t->pr.size(), i);
    return {fromItems(t->pr.slice(0, k)), t->pr[k], deepL<Item>(t->pr.slice(k + 1, t->pr.size()), t->mid, t->sf)};
  }
  Int sm = treeSize(t->mid);
  if (i < spr + sm) {
    Split<NodeRef> s = splitTree<NodeRef>(i - spr, t->mid);
    const auto& items = asNode<Item>(s.item).items;
    auto [k, j] = locate(items.data(), items.size(), i - spr - treeSize(s.left));
    return {deepR<Item>(t->pr, s.left, items.template slice<4>(0, k)), items[k],
            deepL<Item>(items.template slice<4>(k + 1, items.size()), s.right, t->sf)};
  }
  auto [k, j] = locate(t->sf.data(), t->sf.size(), i - spr - sm);
  return {deepR<Item>(t->pr, t->mid, t->sf.slice(0, k)), t->sf[k], fromItems(t->sf.slice(k + 1, t->sf.size()))};
}

// The item holding element i and i's offset within it.
template <class Item>
std::pair<const Item*, Int> lookup(Int i, const Tree<Item>& t) noexcept {
  const Deep<Item>* d = t.get();
  Int spr = measureAll(d->pr);
  if (i < spr) {
    auto [k, j] = locate(d->pr.data(), d->pr.size(), i);
    return {&d->pr[k], j};
  }
  Int sm = treeSize(d->mid);
  if (i < spr + sm) {
    auto [n, j0] = lookup<NodeRef>(i - spr, d->mid);
    const auto& items = asNode<Item>(*n).items;
    auto [k, j] = locate(items.data(), items.size(), j0);
    return {&items[k], j};
  }
  auto [k, j] = locate(d->sf.data(), d->sf.size(), i - spr - sm);
  return {&d->sf[k], j};
}

// A run of elements stored side by side: the first, how many, and the index
// of the first.
template <class A>
struct Run {
  const A* first = nullptr;
  Int count = 0;
  Int start = 0;
};

// The run holding element i of a top level.
template <class A>
Run<A> runAt(Int i, const Tree<A>& t) noexcept {
  const Deep<A>* d = t.get();
  Int spr = d->pr.size();
  if (i < spr) return {d->pr.data(), spr, 0};
  Int sm = treeSize(d->mid);
  if (i < spr + sm) {
    auto [n, j] = lookup<NodeRef>(i - spr, d->mid);
    const auto& items = asNode<A>(*n).items;
    return {items.data(), items.size(), i - j};
  }
  return {d->sf.data(), d->sf.size(), spr + sm};
}

// f(item, offset) replaces the item holding element i.
template <class Item, class F>
Tree<Item> adjustTree(F& f, Int i, const Tree<Item>& t) {
  auto copy = Data::Node::make<Deep<Item>>();
  copy->size = t->size;
  copy->pr = t->pr;
  copy->sf = t->sf;
  copy->mid = t->mid;
  if (t->single()) {
    copy->pr.at(0) = f(t->pr[0], i);
    return copy;
  }
  Int spr = measureAll(t->pr);
  if (i < spr) {
    auto [k, j] = locate(t->pr.data(), t->pr.size(), i);
    copy->pr.at(k) = f(t->pr[k], j);
    return copy;
  }
  Int sm = treeSize(t->mid);
  if (i < spr + sm) {
    auto g = [&f](const NodeRef& n, Int j0) -> NodeRef {
      const auto& items = asNode<Item>(n).items;
      auto [k, j] = locate(items.data(), items.size(), j0);
      auto m = Data::Node::make<Node<Item>>();
      m->size = n.size;
      m->items = items;
      m->items.at(k) = f(items[k], j);
      return NodeRef{std::move(m), n.size};
    };
    FunctionRef<NodeRef(const NodeRef&, Int)> gr(g);
    copy->mid = adjustTree<NodeRef>(gr, i - spr, t->mid);
    return copy;
  }
  auto [k, j] = locate(t->sf.data(), t->sf.size(), i - spr - sm);
  copy->sf.at(k) = f(t->sf[k], j);
  return copy;
}

// f on every item of the level, front to back.
template <class Item, class F>
void forEach(const Tree<Item>& t, F& f) {
  if (!t) return;
  for (int i = 0; i < t->pr.size(); ++i) f(t->pr[i]);
  if (t->mid) {
    auto g = [&f](const NodeRef& n) {
      const auto& items = asNode<Item>(n).items;
      for (int i = 0; i < items.size(); ++i) f(items[i]);
    };
    FunctionRef<void(const NodeRef&)> gr(g);
    forEach<NodeRef>(t->mid, gr);
  }
  for (int i = 0; i < t->sf.size(); ++i) f(t->sf[i]);
}

// f on every item of the level, back to front.
template <class Item, class F>
void forEachBack(const Tree<Item>& t, F& f) {
  if (!t) return;
  for (int i = t->sf.size() - 1; i >= 0; --i) f(t->sf[i]);
  if (t->mid) {
    auto g = [&f](const NodeRef& n) {
      const auto& items = asNode<Item>(n).items;
      for (int i = items.size() - 1; i >= 0; --i) f(items[i]);
    };
    FunctionRef<void(const NodeRef&)> gr(g);
    forEachBack<NodeRef>(t->mid, gr);
  }
  for (int i = t->pr.size() - 1; i >= 0; --i) f(t->pr[i]);
}

// A balanced level of the items, in order, built bottom up.
template <class Item>
Tree<Item> build(std::vector<Item> xs) {
  Int n = static_cast<Int>(xs.size());
  if (n == 0) return nullptr;
  if (n == 1) return single(std::move(xs[0]));
  if (n <= 8) {
    Digit<Item> pr, sf;
    Int h = n / 2;
    for (Int i = 0; i < h; ++i) pr.push(std::move(xs[i]));
    for (Int i = h; i < n; ++i) sf.push(std::move(xs[i]));
    return deep<Item>(std::move(pr), nullptr, std::move(sf));
  }
  Digit<Item> pr, sf;
  for (Int i = 0; i < 3; ++i) pr.push(std::move(xs[i]));
  for (Int i = n - 3; i < n; ++i) sf.push(std::move(xs[i]));
  // The m >= 3 middle items in nodes of 3, ending with one or two of 2.
  std::vector<NodeRef> ns;
  Int m = n - 6, i = 3;
  ns.reserve(static_cast<std::size_t>(m / 3 + 1));
  while (m > 0) {
    int k = (m == 4 || m == 2) ? 2 : 3;
    ns.push_back(makeNode(xs.data() + i, k));
    i += k;
    m -= k;
  }
  std::vector<Item>().swap(xs);
  return deep<Item>(std::move(pr), build<NodeRef>(std::move(ns)), std::move(sf));
}

}  // namespace Data::Sequence::Internal

}  // namespace tarnik
