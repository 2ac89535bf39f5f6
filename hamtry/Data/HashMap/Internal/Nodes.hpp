#pragma once
// The trie's nodes and their addressing.
//
// A map is a handle to its root node; the null handle is `Empty`, which never
// stands as a child. The four node kinds are counted nodes (`Data::Node`):
// `BitmapIndexed` (a 32-bit occupancy bitmap in a 64-bit word and the present
// children in slot order), `Leaf` (the full hash and one record), `Full` (all
// 32 children) and `Collision` (one full hash and two or more records in
// arrival order). Handles compare by node identity (`ptrEq`).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

#include <Data/Eq.hpp>
#include <Data/Functor.hpp>
#include <Data/Hashable.hpp>
#include <Data/HashMap/Internal/Array.hpp>
#include <Data/Int.hpp>
#include <Data/Lazy.hpp>
#include <Data/Node.hpp>

namespace tarnik {

namespace Data::HashMap::Internal {

using tarnik::Data::Int::Int;
using tarnik::Data::Lazy::Lazy;
using Hash = std::uint64_t;
using Bitmap = std::uint64_t;
using Shift = int;

inline constexpr int bitsPerSubkey = 5;
inline constexpr int maxChildren = 32;
inline constexpr Bitmap subkeyMask = 0x1f;
inline constexpr Bitmap fullNodeMask = 0xFFFFFFFFu;

inline const char* const packageId = "hamtry-0.1.0-3f9c2a7e";

// The key/value record: the key evaluated, the value a shared deferred cell
// whose address is its identity.
template <class K, class V>
struct L {
  K key;
  Lazy<V> value;
};

enum class Kind : std::uint8_t { Empty, BitmapIndexed, Leaf, Full, Collision };

// The key needs hashing and equality: a key without them is refused where
// the map type is named, the parameter's name saying what to do (Clang's
// first line names the parameters, not the constraint).
template <class describe_T_with_describe_and_include_Data_Derive_hpp_or_give_it_equality_and_a_Hashable_instance, class V = tarnik::Data::Functor::Hole>
  requires tarnik::Data::Hashable::IsHashableOrIncomplete<describe_T_with_describe_and_include_Data_Derive_hpp_or_give_it_equality_and_a_Hashable_instance>
class HashMap;

template <class K, class V>
struct NodeBase : tarnik::Data::Node::Counted {
  // A block of children starts as no node and is given its kind when it
  // becomes one.
  NodeBase() noexcept = default;
  explicit NodeBase(Kind k) noexcept : kind(k) {}
  Kind kind = Kind::Empty;

  // Leaves and buckets come from the blocks' heap.
  static void* operator new(std::size_t bytes) { return Array::detail::allocateBlock(bytes); }
  static void operator delete(void* p, std::size_t bytes) noexcept { Array::detail::freeBlock(p, bytes); }
};

}  // namespace Data::HashMap::Internal

// A branch node is the block of its children: the bitmap sits in the block's
// spare word, so a step down reads one node, not a node and then its array.
template <class K, class V>
struct tarnik::Data::HashMap::Internal::Array::BlockHeader<tarnik::Data::HashMap::Internal::HashMap<K, V>> {
  using type = tarnik::Data::HashMap::Internal::NodeBase<K, V>;
};

namespace Data::HashMap::Internal {

// The fields of a branch node, as a view that holds the node's children.
template <class K, class V>
struct BitmapIndexed {
  Bitmap bitmap;
  Array::Array<HashMap<K, V>> array;
};
template <class K, class V>
struct Leaf : NodeBase<K, V> {
  Leaf(Hash h, L<K, V> l) : NodeBase<K, V>(Kind::Leaf), hash(h), leaf(std::move(l)) {}
  Hash hash;
  L<K, V> leaf;
};
template <class K, class V>
struct Full {
  Array::Array<HashMap<K, V>> array;
};
template <class K, class V>
struct Collision final : NodeBase<K, V> {
  Collision(Hash h, Array::Array<L<K, V>> a) : NodeBase<K, V>(Kind::Collision), hash(h), array(std::move(a)) {}
  Hash hash;
  Array::Array<L<K, V>> array;
};

template <class K, class V>
using BitmapIndexedNode = BitmapIndexed<K, V>;
template <class K, class V>
using LeafNode = Leaf<K, V>;
template <class K, class V>
using FullNode = Full<K, V>;
template <class K, class V>
using CollisionNode = Collision<K, V>;

template <class describe_T_with_describe_and_include_Data_Derive_hpp_or_give_it_equality_and_a_Hashable_instance, class V>
  requires tarnik::Data::Hashable::IsHashableOrIncomplete<describe_T_with_describe_and_include_Data_Derive_hpp_or_give_it_equality_and_a_Hashable_instance>
class HashMap {
  using K = describe_T_with_describe_and_include_Data_Derive_hpp_or_give_it_equality_and_a_Hashable_instance;

 public:
  using key_type = K;
  using mapped_type = V;
  using tag = HashMap<K>;
  // grainpack writes no such map: its refusal of one names a Data::Map or a
  // list of the pairs in its place (grainpack is not linked here).
  using noBinaryFormUseDataMap = void;
  using arg = V;
  template <class A>
  using apply = HashMap<K, A>;
  using Node = NodeBase<K, V>;
  using Children = Array::Array<HashMap>;
  using Records = Array::Array<L<K, V>>;

  // The empty map.
  HashMap() noexcept = default;
  explicit HashMap(tarnik::Data::Node::Ref<const Node> node) noexcept : node_(std::move(node)) {}

  // The constructor functions of the five node kinds.
  static HashMap Empty() noexcept { return HashMap(); }
  static HashMap BitmapIndexed(Bitmap b, Children a) { return branch(Kind::BitmapIndexed, b, std::move(a)); }
  static HashMap Leaf(Hash h, L<K, V> l) { return HashMap(tarnik::Data::Node::make<const LeafNode<K, V>>(h, std::move(l))); }
  static HashMap Full(Children a) { return branch(Kind::Full, fullNodeMask, std::move(a)); }
  static HashMap Collision(Hash h, Records a) {
    return HashMap(tarnik::Data::Node::make<const CollisionNode<K, V>>(h, std::move(a)));
  }

  Kind kind() const noexcept { return node_ ? node_->kind : Kind::Empty; }
  bool isEmpty() const noexcept { return !node_; }
  const Node* node() const noexcept { return node_.get(); }
  const tarnik::Data::Node::Ref<const Node>& ref() const noexcept { return node_; }

  // The node's fields; only for a node of that kind. A branch node's fields
  // come as a view holding its children.
  BitmapIndexedNode<K, V> asBitmapIndexed() const noexcept { return {block().extra(), children()}; }
  const LeafNode<K, V>& asLeaf() const noexcept { return static_cast<const LeafNode<K, V>&>(*node_); }
  FullNode<K, V> asFull() const noexcept { return {children()}; }

  // A branch node's children, without a further handle: valid while the node
  // lives. `bitmap()` is fullNodeMask for a `Full` node.
  Bitmap bitmap() const noexcept { return block().extra(); }
  const HashMap* childData() const noexcept { return block().data(); }
  Int childCount() const noexcept { return block().size(); }
  // A branch node's children as an array (a further handle to the node).
  Children children() const noexcept {
    return Children{tarnik::Data::Node::Ref<Block>::share(const_cast<Block*>(&block()))};
  }
  const CollisionNode<K, V>& asCollision() const noexcept { return static_cast<const CollisionNode<K, V>&>(*node_); }

  // Calls the visitor of the node's kind: onEmpty(), onBitmapIndexed(node),
  // onLeaf(node), onFull(node), onCollision(node).
  template <class E, class B, class Lf, class F, class C>
  decltype(auto) match(E&& onEmpty, B&& onBitmapIndexed, Lf&& onLeaf, F&& onFull, C&& onCollision) const {
    switch (kind()) {
      case Kind::Empty:
        return onEmpty();
      case Kind::BitmapIndexed:
        return onBitmapIndexed(asBitmapIndexed());
      case Kind::Leaf:
        return onLeaf(asLeaf());
      case Kind::Full:
        return onFull(asFull());
      case Kind::Collision:
        break;
    }
    return onCollision(asCollision());
  }

 private:
  using Block = Array::Block<HashMap>;
  const Block& block() const noexcept { return static_cast<const Block&>(*node_); }
  // The block becomes the node when nobody else holds it; else a copy does.
  static HashMap branch(Kind k, Bitmap b, Children a) {
    tarnik::Data::Node::Ref<Block> r = std::move(a.unArray);
    if (!r.isUnique() || r->kind != Kind::Empty) {
      const Block& src = *r;
      r = tarnik::Data::Node::Ref<Block>::adopt(Block::splice(src.data(), src.size(), src.size(), 0, nullptr));
    }
    r->kind = k;
    r->setExtra(b);
    return HashMap(tarnik::Data::Node::Ref<const Node>(std::move(r)));
  }

  tarnik::Data::Node::Ref<const Node> node_;
};

template <class T>
inline constexpr bool IsLazy = false;
template <class T>
inline constexpr bool IsLazy<Lazy<T>> = true;

// Identity: the very same node (or both empty).
template <class K, class V>
bool ptrEq(const HashMap<K, V>& a, const HashMap<K, V>& b) noexcept {
  return a.node() == b.node();
}
template <class T>
bool ptrEq(const Lazy<T>& a, const Lazy<T>& b) noexcept {
  return a.sameCell(b);
}

// ---------------------------------------------------------------------------
// Addressing.

template <class K>
Hash hash(const K& k) {
  return static_cast<Hash>(tarnik::Data::Hashable::hash(k));
}
constexpr Int index(Hash h, Shift s) noexcept { return static_cast<Int>((h >> s) & subkeyMask); }
constexpr Bitmap mask(Hash h, Shift s) noexcept { return Bitmap{1} << index(h, s); }
constexpr Int sparseIndex(Bitmap b, Bitmap m) noexcept { return std::popcount(b & (m - 1)); }

template <class K>
bool keyEq(const K& a, const K& b) {
  return tarnik::Data::Eq::opEqualEqual(a, b);
}

template <class K, class V>
HashMap<K, V> bitmapIndexedOrFull(Bitmap b, Array::Array<HashMap<K, V>> a) {
  if (b == fullNodeMask) return HashMap<K, V>::Full(std::move(a));
  return HashMap<K, V>::BitmapIndexed(b, std::move(a));
}

template <class K, class V>
HashMap<K, V> empty() noexcept {
  return HashMap<K, V>();
}
// Refused: a key without hashing (the error names it, or its part at fault,
// and the remedy).
template <class K, class V>
  requires(!tarnik::Data::Hashable::IsHashable<K>)
typename tarnik::Data::Hashable::NoHashing<K>::type empty() noexcept;

template <class K, class V>
HashMap<K, V> collision(Hash h, L<K, V> l1, L<K, V> l2) {
  return HashMap<K, V>::Collision(h, Array::pair(std::move(l1), std::move(l2)));
}

namespace detail {

// A leaf and the cell of its new value in one block, which goes once both
// are released: the value cell is a companion whose hold the leaf's value
// handle is, so a value handed out lives on after its leaf.
template <class K, class V>
struct LeafWithValue;
template <class K, class V>
struct LeafOfBlock : LeafNode<K, V> {
  using LeafNode<K, V>::LeafNode;

 private:
  // What the leaf held goes now; the block goes with the last hold on the
  // cell, possibly this one.
  void lastReleased() noexcept override {
    if constexpr (std::is_nothrow_move_constructible_v<K>) [[maybe_unused]] K gone(std::move(this->leaf.key));
    Lazy<V> hold(std::move(this->leaf.value));
  }
};
template <class K, class V>
struct LeafWithValue final : LeafOfBlock<K, V>,
                             tarnik::Data::Lazy::detail::CompanionCell<V, LeafWithValue<K, V>> {
  template <class X>
  LeafWithValue(Hash h, const K& k, X&& x)
      : LeafOfBlock<K, V>(h, L<K, V>{k, tarnik::Data::Lazy::detail::CellHandles<V>::none()}) {
    this->settleCompanion(std::forward<X>(x));
    this->leaf.value = tarnik::Data::Lazy::detail::CellHandles<V>::of(
        tarnik::Data::Node::Ref<tarnik::Data::Lazy::detail::Cell<V>>::adopt(this));
  }
};

// The leaf (h, k, x) with x in a new evaluated cell, in one allocation.
template <class K, class V, class X>
HashMap<K, V> leafWithValue(Hash h, const K& k, X&& x) {
  const NodeBase<K, V>* node = new LeafWithValue<K, V>(h, k, std::forward<X>(x));
  return HashMap<K, V>(tarnik::Data::Node::Ref<const NodeBase<K, V>>::adopt(node));
}

}  // namespace detail

// The smallest branch holding the leaf `leaf` (hash h1) and the existing
// node t2 whose entries have hash h2 != h1.
template <class K, class V>
HashMap<K, V> two(Shift s, Hash h1, HashMap<K, V> leaf, Hash h2, HashMap<K, V> t2) {
  using M = HashMap<K, V>;
  // The levels where both hashes take the same slot, innermost built first.
  Shift top = s;
  while (mask(h1, s) == mask(h2, s)) s += bitsPerSubkey;
  Bitmap m1 = mask(h1, s), m2 = mask(h2, s);
  M node = index(h1, s) < index(h2, s) ? M::BitmapIndexed(m1 | m2, Array::pair(std::move(leaf), std::move(t2)))
                                       : M::BitmapIndexed(m1 | m2, Array::pair(std::move(t2), std::move(leaf)));
  while (s > top) {
    s -= bitsPerSubkey;
    node = M::BitmapIndexed(mask(h1, s), Array::singleton(std::move(node)));
  }
  return node;
}
// The same with the new leaf (h1, k1, x1).
template <class K, class V>
HashMap<K, V> two(Shift s, Hash h1, const K& k1, Lazy<V> x1, Hash h2, HashMap<K, V> t2) {
  return Internal::two(s, h1, HashMap<K, V>::Leaf(h1, L<K, V>{k1, std::move(x1)}), h2, std::move(t2));
}

template <class K, class V>
bool null(const HashMap<K, V>& m) noexcept {
  return m.isEmpty();
}

// The number of entries, by a walk over every node.
template <class K, class V>
Int size(const HashMap<K, V>& m) {
  Int n = 0;
  // At most 13 branch levels: an explicit stack of pending children.
  const HashMap<K, V>* stack[14 * 32];
  int top = 0;
  if (!m.isEmpty()) stack[top++] = &m;
  while (top > 0) {
    const HashMap<K, V>& t = *stack[--top];
    switch (t.kind()) {
      case Kind::Leaf:
        ++n;
        break;
      case Kind::Collision:
        n += t.asCollision().array.size();
        break;
      case Kind::BitmapIndexed:
      case Kind::Full:
        for (Int i = 0, c = t.childCount(); i < c; ++i) stack[top++] = t.childData() + i;
        break;
      case Kind::Empty:
        break;
    }
  }
  return n;
}

// The first position whose key equals k, k as the equality's first argument.
template <class K, class V>
std::optional<Int> indexOf(const K& k, const Array::Array<L<K, V>>& a) {
  for (Int i = 0; i < a.size(); ++i)
    if (Internal::keyEq(k, a[i].key)) return i;
  return std::nullopt;
}

template <class K, class V>
HashMap<K, V> singleton(const K& k, Lazy<V> v) {
  Hash h = Internal::hash(k);
  return HashMap<K, V>::Leaf(h, L<K, V>{k, std::move(v)});
}
template <class K, class V>
  requires(!IsLazy<std::decay_t<V>>)
HashMap<K, std::decay_t<V>> singleton(const K& k, V&& v) {
  return Internal::singleton<K, std::decay_t<V>>(k, Lazy<std::decay_t<V>>(std::forward<V>(v)));
}
template <class K, class V>
  requires(!tarnik::Data::Hashable::IsHashable<K>)
typename tarnik::Data::Hashable::NoHashing<K>::type singleton(const K& k, V&& v);

}  // namespace Data::HashMap::Internal

}  // namespace tarnik
