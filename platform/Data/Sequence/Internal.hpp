#pragma once
// The finger tree under `Seq`: digits of one to four items at both ends of
// every level, and a middle tree of 2-3 nodes one level down. Items of the
// top level are the elements themselves; items further down are nodes that
// record how many elements they hold. A level's code is written over its
// item type, so the whole structure has two: the element type and `NodeRef`.
// Every walk recurses once per level, never once per element.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include <Data/Int.hpp>
#include <Data/Node.hpp>

namespace tarnik {

namespace Data::Lazy {
template <class T>
class Lazy;
}  // namespace Data::Lazy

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
    fill(o.n_, [&o](int i) -> const T& { return o[i]; });
  }
  Small(Small&& o) noexcept(std::is_nothrow_move_constructible_v<T>) {
    fill(o.n_, [&o](int i) -> T&& { return std::move(o.at(i)); });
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
  // By reference, so that no moved-from value dies after the count grew.
  void push(const T& x) {
    ::new (spare()) T(x);
    ++n_;
  }
  void push(T&& x) {
    ::new (spare()) T(std::move(x));
    ++n_;
  }
  // The room past the last value (fewer than N): a value made there is not
  // among the values until grown().
  void* spare() noexcept { return buf_ + n_ * sizeof(T); }
  T* makeSpare(T&& x) { return ::new (spare()) T(std::move(x)); }
  void grown() noexcept { ++n_; }
  // x before the others (fewer than N).
  void pushFront(T x) {
    if (n_ == 0) {
      push(std::move(x));
      return;
    }
    push(std::move(at(n_ - 1)));
    for (int i = n_ - 2; i > 0; --i) at(i) = std::move(at(i - 1));
    at(0) = std::move(x);
  }
  // Pushes get(0), ..., get(n - 1) into an empty Small; a value that raises
  // destroys those made before it (for values that cannot raise, the handler
  // costs nothing).
  template <class Get>
  void fill(int n, Get get) {
    try {
      for (int i = 0; i < n; ++i) push(get(i));
    } catch (...) {
      clear();
      throw;
    }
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

// A 2-3 node of some level; its element count is kept in its handle.
struct NodeBase : Counted {};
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
    s += Internal::measure(xs[i]);
  }
  return NodeRef{std::move(n), s};
}

// A node of xs[0, k), moved out of xs: for items nobody else holds, so that
// no count changes. (An iterator, not a pointer: a vector of bools has none.)
template <std::random_access_iterator It>
NodeRef moveNode(It xs, int k) {
  using Item = std::iter_value_t<It>;
  auto n = Data::Node::make<Node<Item>>();
  Int s = 0;
  for (int i = 0; i < k; ++i) {
    s += Internal::measure<Item>(xs[i]);
    n->items.push(std::move(xs[i]));
  }
  return NodeRef{std::move(n), s};
}

template <class Item>
Tree<Item> single(Item x) {
  auto t = Data::Node::make<Deep<Item>>();
  t->size = Internal::measure(x);
  t->pr.push(std::move(x));
  return t;
}

template <class Item>
Tree<Item> deep(Digit<Item> pr, Tree<NodeRef> mid, Digit<Item> sf) {
  auto t = Data::Node::make<Deep<Item>>();
  t->size = Internal::measureAll(pr) + treeSize(mid) + Internal::measureAll(sf);
  t->pr = std::move(pr);
  t->sf = std::move(sf);
  t->mid = std::move(mid);
  return t;
}

template <class Item, int N>
Tree<Item> fromItems(const Small<Item, N>& d) {
  int n = d.size();
  if (n == 0) return nullptr;
  if (n == 1) return Internal::single(d[0]);
  int h = n / 2;
  return Internal::deep<Item>(d.template slice<4>(0, h), nullptr, d.template slice<4>(h, n));
}

template <class Item>
Digit<Item> nodeToDigit(const NodeRef& n) {
  const auto& items = Internal::asNode<Item>(n).items;
  return items.template slice<4>(0, items.size());
}

template <class Item>
Tree<Item> consL(Item x, const Tree<Item>& t) {
  if (!t) return Internal::single(std::move(x));
  if (t->single()) {
    Digit<Item> a, b;
    a.push(std::move(x));
    b.push(t->pr[0]);
    return Internal::deep<Item>(std::move(a), nullptr, std::move(b));
  }
  Digit<Item> pr;
  pr.push(std::move(x));
  if (t->pr.size() == 4) {
    pr.push(t->pr[0]);
    return Internal::deep<Item>(std::move(pr), Internal::consL(Internal::makeNode(t->pr.data() + 1, 3), t->mid), t->sf);
  }
  for (int i = 0; i < t->pr.size(); ++i) pr.push(t->pr[i]);
  return Internal::deep<Item>(std::move(pr), t->mid, t->sf);
}

template <class Item>
Tree<Item> snocR(const Tree<Item>& t, Item x) {
  if (!t) return Internal::single(std::move(x));
  if (t->single()) {
    Digit<Item> a, b;
    a.push(t->pr[0]);
    b.push(std::move(x));
    return Internal::deep<Item>(std::move(a), nullptr, std::move(b));
  }
  if (t->sf.size() == 4) {
    Digit<Item> sf;
    sf.push(t->sf[3]);
    sf.push(std::move(x));
    return Internal::deep<Item>(t->pr, Internal::snocR(t->mid, Internal::makeNode(t->sf.data(), 3)), std::move(sf));
  }
  Digit<Item> sf = t->sf;
  sf.push(std::move(x));
  return Internal::deep<Item>(t->pr, t->mid, std::move(sf));
}

// Whether the in-place paths may move items about: a move that raised
// halfway would leave a level that is neither the old one nor the new one.
template <class Item>
inline constexpr bool movesSafely = std::is_nothrow_move_constructible_v<Item> && std::is_nothrow_move_assignable_v<Item>;

// Whether moving or destroying an item may run code of the caller's, which
// may copy the sequence and walk it: not for items moved as their bytes, nor
// for handles that move as a pointer and hold nothing once moved from (the
// nodes of the levels below the top, deferred values).
template <class Item>
struct MovesAsAHandle : std::false_type {};
template <>
struct MovesAsAHandle<NodeRef> : std::true_type {};
template <class T>
struct MovesAsAHandle<Data::Lazy::Lazy<T>> : std::true_type {};
template <class Item>
inline constexpr bool movesRunCallerCode = !std::is_trivially_copyable_v<Item> && !MovesAsAHandle<Item>::value;

// Items taken out of the top levels of one or two handed-over sequences
// (a, and b in a join) into a fresh level and nodes that nothing reachable
// points to. Each move or copy runs the caller's code, which may copy a
// sequence: once a holder's handle is no longer the only one, the rest of
// that level's items are copied, so the level stays as that copy found it
// (the items moved before as their moves left them). undo() moves back
// what was moved, for a raise from such a copy.
template <class Item, int Levels = 1>
class Taking {
 public:
  explicit Taking(const Tree<Item>& a) noexcept
    requires(Levels == 1)
      : levels_{a.get()} {}
  Taking(const Tree<Item>& a, const Tree<Item>& b) noexcept
    requires(Levels == 2)
      : levels_{a.get(), b.get()} {}

  // An item of a's level (level 0) or b's (1).
  template <int N>
  void item(Small<Item, N>& to, Item& from, int level = 0) {
    if (shared_[level]) [[unlikely]]
      copied(to, from);
    else
      moved(to, from);
    notice();
  }
  // An item of neither level: the element written.
  template <int N>
  void other(Small<Item, N>& to, Item& from) {
    moved(to, from);
    notice();
  }
  void undo() noexcept {
    while (count_ > 0) {
      --count_;
      *from_[count_] = std::move(*to_[count_]);
    }
  }

 private:
  template <int N>
  void moved(Small<Item, N>& to, Item& from) {
    to_[count_] = to.makeSpare(std::move(from));
    to.grown();
    from_[count_++] = &from;
  }
  // Out of line, so that the moves' code stays small enough for their
  // moves to be inlined.
  template <int N>
  [[gnu::noinline]] static void copied(Small<Item, N>& to, const Item& from) {
    to.push(from);
  }
  // After the caller's code: which levels a copy now shares.
  void notice() noexcept {
    for (int l = 0; l < Levels; ++l)
      if (!levels_[l]->isUnique()) shared_[l] = true;
  }

  const Deep<Item>* levels_[Levels];
  bool shared_[Levels] = {};
  int count_ = 0;
  Item* from_[20];  // the most a join takes: four digits and the items between
  Item* to_[20];
};

// The top level t (held alone) rebuilt by `arrange(take, top, node)`, which
// takes t's items and x into a fresh level and, where `node` is given, a
// node for the level below (`Taking`). The level below is written next
// (`link`, no code of the caller's; in place only where t is still held
// alone, a move may have copied it), then the fresh level is put in, and
// the old one goes last, its moved-from items' destructors finding t whole.
// A raise from a copy moves the items back; one from an allocation below
// puts t's level together again in the fresh one (`restore`, the items
// moved within it), which replaces t: a copy that a move took keeps the old
// level as it found it.
template <class Item, class Arrange, class Link, class Restore>
void replaceTop(Tree<Item>& t, bool withNode, const Arrange& arrange, const Link& link, const Restore& restore) {
  Deep<Item>& d = *t;
  auto top = Data::Node::make<Deep<Item>>();
  Ref<Node<Item>> node;
  if (withNode) node = Data::Node::make<Node<Item>>();
  Taking<Item> take(t);
  try {
    arrange(take, *top, node.get());
  } catch (...) {
    take.undo();
    throw;
  }
  bool alone = t.isUnique();
  if (alone)
    top->mid = std::move(d.mid);
  else
    top->mid = d.mid;
  if (withNode) {
    try {
      link(top->mid, NodeRef{Ref<NodeBase>(node), 3});
    } catch (...) {
      if (alone) d.mid = std::move(top->mid);
      restore(*top, *node);
      top->mid = d.mid;
      top->size = d.size;
      Tree<Item> old = std::exchange(t, Tree<Item>(std::move(top)));
      throw;
    }
  }
  Tree<Item> old = std::exchange(t, Tree<Item>(std::move(top)));
}

template <class Item>
void snocInPlace(Tree<Item>& t, Item x);
template <class Item>
void consInPlace(Item x, Tree<Item>& t);

// x at the back of t held alone, whose back digit is full, for items whose
// moves run the caller's code: its first three items go down as a node.
template <class Item>
void snocSplitting(Tree<Item>& t, Item& x) {
  Deep<Item>& d = *t;
  auto arrange = [&](Taking<Item>& take, Deep<Item>& top, Node<Item>* node) {
    for (int i = 0; i < 3; ++i) take.item(node->items, d.sf.at(i));
    for (int i = 0; i < d.pr.size(); ++i) take.item(top.pr, d.pr.at(i));
    take.item(top.sf, d.sf.at(3));
    take.other(top.sf, x);
    top.size = d.size + 1;
  };
  auto link = [](Tree<NodeRef>& mid, NodeRef n) { Internal::snocInPlace(mid, std::move(n)); };
  // The back digit the node's three items and the last one again.
  auto restore = [](Deep<Item>& top, Node<Item>& node) {
    top.sf.pop();
    Item last(std::move(top.sf.at(0)));
    top.sf.pop();
    for (int i = 0; i < 3; ++i) top.sf.push(std::move(node.items.at(i)));
    top.sf.push(std::move(last));
  };
  Internal::replaceTop(t, true, arrange, link, restore);
}

// x in front of t held alone, for items whose moves run the caller's code:
// a full front digit sends its last three items down as a node.
template <class Item>
void consFresh(Item& x, Tree<Item>& t) {
  Deep<Item>& d = *t;
  bool full = d.pr.size() == 4;
  auto arrange = [&](Taking<Item>& take, Deep<Item>& top, Node<Item>* node) {
    take.other(top.pr, x);
    if (d.single()) {
      take.item(top.sf, d.pr.at(0));
    } else {
      for (int i = 0; i < (full ? 1 : d.pr.size()); ++i) take.item(top.pr, d.pr.at(i));
      if (full)
        for (int i = 1; i < 4; ++i) take.item(node->items, d.pr.at(i));
      for (int i = 0; i < d.sf.size(); ++i) take.item(top.sf, d.sf.at(i));
    }
    top.size = d.size + 1;
  };
  auto link = [](Tree<NodeRef>& mid, NodeRef n) { Internal::consInPlace(std::move(n), mid); };
  // The front digit the first item and the node's three again.
  auto restore = [](Deep<Item>& top, Node<Item>& node) {
    Item first(std::move(top.pr.at(1)));
    top.pr.clear();
    top.pr.push(std::move(first));
    for (int i = 0; i < 3; ++i) top.pr.push(std::move(node.items.at(i)));
  };
  Internal::replaceTop(t, full, arrange, link, restore);
}

// y, made past the back digit of t, whose move there (the caller's code)
// copied t: it goes in by the copying form, and t's level stays as that
// copy found it. y leaves that room while t still holds the level (the
// copy, once it holds it alone, may write there).
template <class Item>
void snocCopied(Tree<Item>& t, Item& y) {
  Item z(std::move(y));
  y.~Item();
  t = Internal::snocR(t, std::move(z));
}

// x at the back: in place where the caller holds the only handle of a level,
// otherwise as `snocR`. A full digit sends three items down as a node, made
// empty before the level below takes it and filled once that level is
// done: every allocation comes before the first write, so a raise leaves t
// as it was. Moves that run the caller's code never run on a level that is
// not whole: there a full digit rebuilds the top level (`snocSplitting`),
// and x is made past the last item of a digit with room, counted only
// where t is still held alone after that move (`snocCopied` otherwise).
template <class Item>
void snocInPlace(Tree<Item>& t, Item x) {
  if (!movesSafely<Item> || !t.isUnique()) {
    t = Internal::snocR(t, std::move(x));
    return;
  }
  Deep<Item>& d = *t;
  Int m = Internal::measure(x);
  if (d.sf.size() < 4) {
    if constexpr (movesRunCallerCode<Item>) {
      Item* y = d.sf.makeSpare(std::move(x));
      if (!d.isUnique()) return Internal::snocCopied(t, *y);
      d.sf.grown();
    } else {
      d.sf.push(std::move(x));
    }
    d.size += m;
    return;
  }
  if constexpr (movesRunCallerCode<Item>) {
    Internal::snocSplitting(t, x);
  } else {
    auto n = Data::Node::make<Node<Item>>();
    Node<Item>& node = *n;
    Int s = Internal::measure(d.sf[0]) + Internal::measure(d.sf[1]) + Internal::measure(d.sf[2]);
    Internal::snocInPlace(d.mid, NodeRef{std::move(n), s});
    for (int i = 0; i < 3; ++i) node.items.push(std::move(d.sf.at(i)));
    Item last = std::move(d.sf.at(3));
    d.sf.clear();
    d.sf.push(std::move(last));
    d.sf.push(std::move(x));
    d.size += m;
  }
}

// x in front, in place as `snocInPlace`; otherwise as `consL`. A front digit
// shifts its items, so where their moves run the caller's code the top
// level is rebuilt (`consFresh`).
template <class Item>
void consInPlace(Item x, Tree<Item>& t) {
  if (!movesSafely<Item> || !t.isUnique()) {
    t = Internal::consL(std::move(x), t);
    return;
  }
  if constexpr (movesRunCallerCode<Item>) {
    Internal::consFresh(x, t);
    return;
  }
  Deep<Item>& d = *t;
  Int m = Internal::measure(x);
  if (d.single()) {
    d.sf.push(std::move(d.pr.at(0)));
    d.pr.at(0) = std::move(x);
    d.size += m;
    return;
  }
  if (d.pr.size() < 4) {
    d.pr.pushFront(std::move(x));
    d.size += m;
    return;
  }
  auto n = Data::Node::make<Node<Item>>();
  Node<Item>& node = *n;
  Int s = Internal::measure(d.pr[1]) + Internal::measure(d.pr[2]) + Internal::measure(d.pr[3]);
  Internal::consInPlace(NodeRef{std::move(n), s}, d.mid);
  for (int i = 1; i < 4; ++i) node.items.push(std::move(d.pr.at(i)));
  Item first = std::move(d.pr.at(0));
  d.pr.clear();
  d.pr.push(std::move(x));
  d.pr.push(std::move(first));
  d.size += m;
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
  if (!pr.empty()) return Internal::deep<Item>(std::move(pr), mid, std::move(sf));
  if (!mid) return Internal::fromItems(sf);
  View<NodeRef> v = viewL(mid);
  return Internal::deep<Item>(Internal::nodeToDigit<Item>(v.item), std::move(v.rest), std::move(sf));
}

template <class Item>
Tree<Item> deepR(Digit<Item> pr, const Tree<NodeRef>& mid, Digit<Item> sf) {
  if (!sf.empty()) return Internal::deep<Item>(std::move(pr), mid, std::move(sf));
  if (!mid) return Internal::fromItems(pr);
  View<NodeRef> v = viewR(mid);
  return Internal::deep<Item>(std::move(pr), std::move(v.rest), Internal::nodeToDigit<Item>(v.item));
}

template <class Item>
View<Item> viewL(const Tree<Item>& t) {
  if (t->single()) return {t->pr[0], nullptr};
  return {t->pr[0], Internal::deepL<Item>(t->pr.slice(1, t->pr.size()), t->mid, t->sf)};
}

template <class Item>
View<Item> viewR(const Tree<Item>& t) {
  if (t->single()) return {t->pr[0], nullptr};
  return {t->sf.back(), Internal::deepR<Item>(t->pr, t->mid, t->sf.slice(0, t->sf.size() - 1))};
}

// 2 to 12 items in groups of 3, the last two of 2 where 4 remain:
// group(from, k) for each, in order.
template <class Group>
void groupItems(int n, Group group) {
  int i = 0;
  while (n - i > 4) {
    group(i, 3);
    i += 3;
  }
  if (n - i == 4) {
    group(i, 2);
    group(i + 2, 2);
  } else {
    group(i, n - i);
  }
}

// Groups 2 to 12 items, moved out of xs, into nodes of 2 or 3.
template <class Item>
Small<NodeRef, 4> nodes(Small<Item, 12>& xs) {
  Small<NodeRef, 4> r;
  Internal::groupItems(xs.size(), [&](int from, int k) { r.push(Internal::moveNode(&xs.at(from), k)); });
  return r;
}

template <class Item>
Tree<Item> copyDeep(const Deep<Item>& d);

// a then ts then b, where a or b is empty or a single item: ts and that item
// pushed onto the other one's top level, copied first, so that the pushes
// change only the copy (and copy no further level than they reach).
template <class Item>
Tree<Item> app3Small(const Tree<Item>& a, const Small<Item, 4>& ts, const Tree<Item>& b) {
  if (!a || a->single()) {
    Tree<Item> r = b ? Internal::copyDeep(*b) : nullptr;
    for (int i = ts.size() - 1; i >= 0; --i) Internal::consInPlace(Item(ts[i]), r);
    if (a) Internal::consInPlace(Item(a->pr[0]), r);
    return r;
  }
  Tree<Item> r = Internal::copyDeep(*a);
  for (int i = 0; i < ts.size(); ++i) Internal::snocInPlace(r, Item(ts[i]));
  if (b) Internal::snocInPlace(r, Item(b->pr[0]));
  return r;
}

template <class Item>
Tree<Item> app3(const Tree<Item>& a, const Small<Item, 4>& ts, const Tree<Item>& b) {
  if (!a || !b || a->single() || b->single()) return Internal::app3Small(a, ts, b);
  Small<Item, 12> xs;
  for (int i = 0; i < a->sf.size(); ++i) xs.push(a->sf[i]);
  for (int i = 0; i < ts.size(); ++i) xs.push(ts[i]);
  for (int i = 0; i < b->pr.size(); ++i) xs.push(b->pr[i]);
  return Internal::deep<Item>(a->pr, Internal::app3<NodeRef>(a->mid, Internal::nodes(xs), b->mid), b->sf);
}

// The items between the middles of a join (x's back digit, ts, y's front
// digit), in order, and how they group into nodes.
template <class Item>
struct Between {
  Item* items[12];
  int counts[4];
  int groups = 0;
  Between(Deep<Item>& x, Small<Item, 4>& ts, Deep<Item>& y) {
    int n = 0;
    for (int i = 0; i < x.sf.size(); ++i) items[n++] = &x.sf.at(i);
    for (int i = 0; i < ts.size(); ++i) items[n++] = &ts.at(i);
    for (int i = 0; i < y.pr.size(); ++i) items[n++] = &y.pr.at(i);
    Internal::groupItems(n, [&](int, int k) { counts[groups++] = k; });
  }
};

// `app3InPlace` of two deep levels held alone, for items whose moves run the
// caller's code: the items between the two middles go into new nodes, and
// a's front and b's back digit into a fresh level, while nothing reachable
// points to them (`Taking`, which copies the rest of a level once a move
// has copied its sequence); the middles are joined next (in place where a
// move has not copied a or b), then the fresh level replaces a and b is
// emptied; the old levels go last, their moved-from items' destructors
// finding a whole. A raise from a copy moves the items back; one from an
// allocation below puts a's level together again in the fresh one and b's
// in a second, made beforehand for it, which replace them: copies that
// moves took keep the old levels as they found them.
template <class Item>
void app3InPlace(Tree<Item>& a, Small<Item, 4>& ts, Tree<Item>& b);
template <class Item>
void app3Fresh(Tree<Item>& a, Small<Item, 4>& ts, Tree<Item>& b) {
  Deep<Item>& x = *a;
  Deep<Item>& y = *b;
  Between<Item> between(x, ts, y);
  Item** xs = between.items;
  const int* counts = between.counts;
  const int groups = between.groups;
  const int ofX = x.sf.size(), ofTs = ofX + ts.size();
  Ref<Node<Item>> fill[4];
  for (int g = 0; g < groups; ++g) fill[g] = Data::Node::make<Node<Item>>();
  auto top = Data::Node::make<Deep<Item>>();
  auto spare = Data::Node::make<Deep<Item>>();
  Taking<Item, 2> take(a, b);
  try {
    for (int g = 0, i = 0; g < groups; ++g)
      for (int end = i + counts[g]; i < end; ++i) {
        if (i < ofX)
          take.item(fill[g]->items, *xs[i], 0);
        else if (i < ofTs)
          take.other(fill[g]->items, *xs[i]);
        else
          take.item(fill[g]->items, *xs[i], 1);
      }
    for (int i = 0; i < x.pr.size(); ++i) take.item(top->pr, x.pr.at(i), 0);
    for (int i = 0; i < y.sf.size(); ++i) take.item(top->sf, y.sf.at(i), 1);
  } catch (...) {
    take.undo();
    throw;
  }
  top->size = x.size + ts.size() + y.size;
  Small<NodeRef, 4> ns;
  for (int g = 0; g < groups; ++g) ns.push(NodeRef{Ref<NodeBase>(fill[g]), counts[g]});
  bool aAlone = a.isUnique(), bAlone = b.isUnique();
  Tree<NodeRef> right;
  if (aAlone)
    top->mid = std::move(x.mid);
  else
    top->mid = x.mid;
  if (bAlone)
    right = std::move(y.mid);
  else
    right = y.mid;
  try {
    Internal::app3InPlace<NodeRef>(top->mid, ns, right);
  } catch (...) {
    if (aAlone) x.mid = std::move(top->mid);
    if (bAlone) y.mid = std::move(right);
    for (int i = 0; i < top->sf.size(); ++i) spare->sf.push(std::move(top->sf.at(i)));
    top->sf.clear();
    for (int g = 0, i = 0; g < groups; ++g)
      for (int k = 0; k < counts[g]; ++k, ++i) {
        Item& item = fill[g]->items.at(k);
        if (i < ofX)
          top->sf.push(std::move(item));
        else if (i < ofTs)
          *xs[i] = std::move(item);
        else
          spare->pr.push(std::move(item));
      }
    top->mid = x.mid;
    top->size = x.size;
    spare->mid = y.mid;
    spare->size = y.size;
    Tree<Item> oldA = std::exchange(a, Tree<Item>(std::move(top)));
    Tree<Item> oldB = std::exchange(b, Tree<Item>(std::move(spare)));
    throw;
  }
  Tree<Item> oldA = std::exchange(a, Tree<Item>(std::move(top)));
  Tree<Item> oldB = std::move(b);
}

// a then ts then b, left in a; b is given up (its holder drops it, what it
// holds may have been moved out). Levels that only a and b hold are joined
// in place, their items moved into the new nodes rather than copied; the
// rest as `app3`. The new nodes are made on the way down and filled on the
// way back up, so a raise leaves a and b as they were.
template <class Item>
void app3InPlace(Tree<Item>& a, Small<Item, 4>& ts, Tree<Item>& b) {
  if (ts.empty()) {
    // The top level: one push at most, which is in place by itself.
    if (!b) return;
    if (!a || a->single()) {
      if (a) Internal::consInPlace(Item(a->pr[0]), b);
      a = std::move(b);
      return;
    }
    if (b->single()) {
      Internal::snocInPlace(a, Item(b->pr[0]));
      return;
    }
  }
  if (!movesSafely<Item> || !a.isUnique() || !b.isUnique() || a->single() || b->single()) {
    // The bottom of the join, or levels others hold too: the copying join,
    // which the holder of a takes once it is whole.
    a = Internal::app3<Item>(a, ts, b);
    return;
  }
  if constexpr (movesRunCallerCode<Item>) {
    Internal::app3Fresh(a, ts, b);
    return;
  }
  Deep<Item>& x = *a;
  Deep<Item>& y = *b;
  Between<Item> between(x, ts, y);
  Item** xs = between.items;
  const int* counts = between.counts;
  const int groups = between.groups;
  Small<NodeRef, 4> ns;
  Node<Item>* fill[4];
  for (int g = 0, i = 0; g < groups; ++g) {
    auto node = Data::Node::make<Node<Item>>();
    fill[g] = node.get();
    Int s = 0;
    for (int end = i + counts[g]; i < end; ++i) s += Internal::measure(*xs[i]);
    ns.push(NodeRef{std::move(node), s});
  }
  Int added = Internal::measureAll(ts) + y.size;
  Internal::app3InPlace<NodeRef>(x.mid, ns, y.mid);
  for (int g = 0, i = 0; g < groups; ++g)
    for (int end = i + counts[g]; i < end; ++i) fill[g]->items.push(std::move(*xs[i]));
  x.size += added;
  x.sf = std::move(y.sf);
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
    Int m = Internal::measure(xs[k]);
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
  Int spr = Internal::measureAll(t->pr);
  if (i < spr) {
    auto [k, j] = Internal::locate(t->pr.data(), t->pr.size(), i);
    return {Internal::fromItems(t->pr.slice(0, k)), t->pr[k], Internal::deepL<Item>(t->pr.slice(k + 1, t->pr.size()), t->mid, t->sf)};
  }
  Int sm = Internal::treeSize(t->mid);
  if (i < spr + sm) {
    Split<NodeRef> s = Internal::splitTree<NodeRef>(i - spr, t->mid);
    const auto& items = Internal::asNode<Item>(s.item).items;
    auto [k, j] = Internal::locate(items.data(), items.size(), i - spr - treeSize(s.left));
    return {Internal::deepR<Item>(t->pr, s.left, items.template slice<4>(0, k)), items[k],
            Internal::deepL<Item>(items.template slice<4>(k + 1, items.size()), s.right, t->sf)};
  }
  auto [k, j] = Internal::locate(t->sf.data(), t->sf.size(), i - spr - sm);
  return {Internal::deepR<Item>(t->pr, t->mid, t->sf.slice(0, k)), t->sf[k], Internal::fromItems(t->sf.slice(k + 1, t->sf.size()))};
}

// Element i (0 <= i < size) of a top level: down the levels to the digit
// that holds it, then down that digit's node, in one loop.
template <class A>
const A& elementAt(Int i, const Tree<A>& t) noexcept {
  const Deep<A>* top = t.get();
  Int spr = top->pr.size();
  if (i < spr) return top->pr[static_cast<int>(i)];
  i -= spr;
  Int sm = Internal::treeSize(top->mid);
  if (i >= sm) return top->sf[static_cast<int>(i - sm)];
  const Deep<NodeRef>* d = top->mid.get();
  int level = 1;
  const NodeRef* r;
  for (;;) {
    Int p = measureAll(d->pr);
    if (i < p) {
      auto [k, j] = locate(d->pr.data(), d->pr.size(), i);
      r = &d->pr[k];
      i = j;
      break;
    }
    Int m = treeSize(d->mid);
    if (i < p + m) {
      i -= p;
      d = d->mid.get();
      ++level;
      continue;
    }
    auto [k, j] = locate(d->sf.data(), d->sf.size(), i - p - m);
    r = &d->sf[k];
    i = j;
    break;
  }
  for (; level > 1; --level) {
    const auto& items = asNode<NodeRef>(*r).items;
    auto [k, j] = locate(items.data(), items.size(), i);
    r = &items[k];
    i = j;
  }
  return Internal::asNode<A>(*r).items[static_cast<int>(i)];
}

// The elements of a top level front to back. It keeps the digit it is in
// (counted down the front digits of the levels, then up their back digits)
// and a stack of the nodes it is inside, so each step reads only the nodes
// it enters.
template <class A>
class Cursor {
 public:
  Cursor() = default;
  explicit Cursor(Tree<A> t) : t_(std::move(t)) {
    for (const Deep<NodeRef>* d = t_ ? t_->mid.get() : nullptr; d; d = d->mid.get()) ++levels_;
    if (t_) ++levels_;
    stack_.reserve(static_cast<std::size_t>(levels_));
    next();
  }
  const A& operator*() const noexcept { return *cur_; }
  void operator++() {
    if (++cur_ == end_) next();
  }

 private:
  struct Frame {
    const NodeRef* items;
    int count;
    int next;
  };

  // The run of elements after the current one, if any.
  void next() {
    for (;;) {
      if (!stack_.empty()) {
        Frame& f = stack_.back();
        if (f.next == f.count) {
          stack_.pop_back();
          continue;
        }
        const NodeRef& r = f.items[f.next++];
        if (level_ - static_cast<int>(stack_.size()) == 0) {
          const auto& items = Internal::asNode<A>(r).items;
          cur_ = items.data();
          end_ = cur_ + items.size();
          return;
        }
        push(asNode<NodeRef>(r).items);
        continue;
      }
      if (digit_ == 2 * levels_) return;
      int d = digit_++;
      level_ = d < levels_ ? d : 2 * levels_ - 1 - d;
      bool front = d < levels_;
      if (level_ == 0) {
        const Digit<A>& g = front ? t_->pr : t_->sf;
        if (g.empty()) continue;
        cur_ = g.data();
        end_ = cur_ + g.size();
        return;
      }
      const Deep<NodeRef>* l = t_->mid.get();
      for (int k = 1; k < level_; ++k) l = l->mid.get();
      const Digit<NodeRef>& g = front ? l->pr : l->sf;
      if (!g.empty()) push(g);
    }
  }

  // Also asks for the nodes of the items, which the walk reads next: their
  // addresses are known long before their contents are needed.
  template <int N>
  void push(const Small<NodeRef, N>& items) {
    for (int k = 0; k < items.size(); ++k) __builtin_prefetch(items[k].r.get());
    stack_.push_back({items.data(), items.size(), 0});
  }

  Tree<A> t_;
  const A* cur_ = nullptr;
  const A* end_ = nullptr;
  int levels_ = 0;
  int digit_ = 0;
  int level_ = 0;  // of the digit the stack started from
  std::vector<Frame> stack_;
};

template <class Item>
Ref<NodeBase> copyNode(const NodeRef& x) {
  auto m = Data::Node::make<Node<Item>>();
  m->items = Internal::asNode<Item>(x).items;
  return m;
}
template <class Item>
Tree<Item> copyDeep(const Deep<Item>& d) {
  auto t = Data::Node::make<Deep<Item>>();
  t->size = d.size;
  t->pr = d.pr;
  t->sf = d.sf;
  t->mid = d.mid;
  return t;
}

// The place of element i (0 <= i < size) of the top level t, which its
// holder holds alone, down the levels in one loop as `elementAt`: the
// levels and nodes on the way that others share are replaced by copies
// first, so that a write there changes no other holder's sequence. Those
// copies hold items of the levels below, whose copies run none of the
// caller's code. The node that holds the element, when shared, is copied
// into `bottom` instead, and the walk stops there (null): its elements'
// copies are the caller's code, which may copy the sequence, so what the
// walk read before them is read again. A copy that raises on the way leaves
// t equal to what it was (some shared parts replaced by equal copies).
template <class A>
A* placeOf(Int i, Tree<A>& t, Ref<NodeBase>& bottom) {
  Deep<A>& top = *t;
  Int spr = top.pr.size();
  if (i < spr) return &top.pr.at(static_cast<int>(i));
  i -= spr;
  Int sm = Internal::treeSize(top.mid);
  if (i >= sm) return &top.sf.at(static_cast<int>(i - sm));
  Tree<NodeRef>* l = &top.mid;
  int level = 1;
  NodeRef* r;
  for (;;) {
    if (!l->isUnique()) *l = copyDeep(**l);
    Deep<NodeRef>& d = **l;
    Int p = measureAll(d.pr);
    if (i < p) {
      auto [k, j] = locate(d.pr.data(), d.pr.size(), i);
      r = &d.pr.at(k);
      i = j;
      break;
    }
    Int m = treeSize(d.mid);
    if (i < p + m) {
      i -= p;
      l = &d.mid;
      ++level;
      continue;
    }
    auto [k, j] = locate(d.sf.data(), d.sf.size(), i - p - m);
    r = &d.sf.at(k);
    i = j;
    break;
  }
  for (; level > 1; --level) {
    if (!r->r.isUnique()) r->r = copyNode<NodeRef>(*r);
    auto& items = static_cast<Node<NodeRef>&>(*r->r).items;
    auto [k, j] = locate(items.data(), items.size(), i);
    r = &items.at(k);
    i = j;
  }
  if (bottom) {
    r->r = std::move(bottom);
  } else if (!r->r.isUnique()) {
    bottom = Internal::copyNode<A>(*r);
    return nullptr;
  }
  return &static_cast<Node<A>&>(*r->r).items.at(static_cast<int>(i));
}

// The place of element i in a path that t's holder holds alone. The copies
// of elements (the top level's, when it is shared, and those of the node
// that holds the element) come before what is read of the levels below
// them: a shared top level is copied before anything below it is read, and
// after the node's copy the walk is made again.
template <class A>
A* placeFor(Int i, Tree<A>& t) {
  Ref<NodeBase> bottom;
  for (;;) {
    if (!t.isUnique()) t = Internal::copyDeep(*t);
    if (A* p = Internal::placeOf<A>(i, t, bottom)) return p;
  }
}

// Element i (0 <= i < size) of a top level replaced by y, in place where
// the holder of t holds the path alone, otherwise on a copy of the path
// from the first shared level or node down: the copies of elements that
// makes (the caller's code, which may copy the sequence) come before what
// is read of what is written in place, and the move of y into its place is
// the last thing done. An element whose move may raise goes into a copy of
// the path, which replaces t once it is whole.
template <class A>
void updateAt(Int i, A& y, Tree<A>& t) {
  if constexpr (movesSafely<A>) {
    *Internal::placeFor<A>(i, t) = std::move(y);
  } else {
    Tree<A> fresh = t;
    *Internal::placeFor<A>(i, fresh) = std::move(y);
    t = std::move(fresh);
  }
}

// f on every element of a top level, front to back.
template <class A, class F>
void forEach(const Tree<A>& t, F& f) {
  Cursor<A> c(t);
  for (Int k = Internal::treeSize(t); k > 0; --k, ++c) f(*c);
}

// f on every item of the level, back to front.
template <class Item, class F>
void forEachBack(const Tree<Item>& t, F& f) {
  if (!t) return;
  for (int i = t->sf.size() - 1; i >= 0; --i) f(t->sf[i]);
  if (t->mid) {
    auto g = [&f](const NodeRef& n) {
      const auto& items = Internal::asNode<Item>(n).items;
      for (int i = items.size() - 1; i >= 0; --i) f(items[i]);
    };
    FunctionRef<void(const NodeRef&)> gr(g);
    Internal::forEachBack<NodeRef>(t->mid, gr);
  }
  for (int i = t->pr.size() - 1; i >= 0; --i) f(t->pr[i]);
}

// The checks of `valid` over a top level of elements A.
template <class A>
struct Validity {
  bool ok = true;
  // The elements below an item `depth` levels of nodes above them.
  template <class Item>
  Int item(const Item& x, int depth) {
    if constexpr (std::is_same_v<Item, NodeRef>) {
      if (!x.r) return ok = false, 0;
      return depth == 1 ? node(Internal::asNode<A>(x).items, 0, x.size) : node(Internal::asNode<NodeRef>(x).items, depth - 1, x.size);
    } else {
      return 1;
    }
  }
  template <class Item>
  Int node(const Small<Item, 3>& xs, int depth, Int size) {
    Int s = items(xs, depth);
    if (xs.size() < 2 || s != size) ok = false;
    return s;
  }
  template <class Item, int N>
  Int items(const Small<Item, N>& xs, int depth) {
    Int s = 0;
    for (int i = 0; i < xs.size(); ++i) s += item(xs[i], depth);
    return s;
  }
  template <class Item>
  Int level(const Tree<Item>& l, int depth) {
    if (!l) return 0;
    Int s = items(l->pr, depth) + level(l->mid, depth + 1) + items(l->sf, depth);
    if ((l->single() && (l->pr.size() != 1 || l->mid)) || l->pr.empty() || s != l->size) ok = false;
    return s;
  }
};

// Every level a single item (no middle) or two digits of one to four items,
// every node two or three items of the level below, every size and node
// count right.
template <class A>
bool valid(const Tree<A>& t) {
  Validity<A> v;
  v.level(t, 0);
  return v.ok;
}

// A balanced level of the items, in order, built bottom up.
template <class Item>
Tree<Item> build(std::vector<Item> xs) {
  Int n = static_cast<Int>(xs.size());
  if (n == 0) return nullptr;
  if (n == 1) return Internal::single<Item>(std::move(xs[0]));
  if (n <= 8) {
    Digit<Item> pr, sf;
    Int h = n / 2;
    for (Int i = 0; i < h; ++i) pr.push(std::move(xs[i]));
    for (Int i = h; i < n; ++i) sf.push(std::move(xs[i]));
    return Internal::deep<Item>(std::move(pr), nullptr, std::move(sf));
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
    ns.push_back(Internal::moveNode(xs.begin() + i, k));
    i += k;
    m -= k;
  }
  std::vector<Item>().swap(xs);
  return Internal::deep<Item>(std::move(pr), build<NodeRef>(std::move(ns)), std::move(sf));
}

}  // namespace Data::Sequence::Internal

}  // namespace tarnik
