/*
 * Gives each container one record of static functions and lets its specialisations of the three
 * interfaces inherit that record, so the dispatchers in Core.hpp reach it through the container's
 * tag. The map and sequence records mostly adapt argument order and forward to the container's own
 * indexed operations. The tree and array records instead list (index, element) entries, from which
 * `EntryFolds` builds the folds, and traverse a copy whose elements are already paired with their
 * indices. A record keeps no state of its own; progress lives in the lazy lists and closures it
 * returns.
 */
#pragma once
// Indexed instances for the platform's containers: ordered and integer maps
// (by key, ascending), sequences (by position from the front), rose trees
// (by the path of child positions from the root, pre-order) and `Ix` arrays
// (by their own index, in range order).

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include <Data/Array.hpp>
#include <Data/IntMap.hpp>
#include <Data/Map.hpp>
#include <Data/Sequence.hpp>
#include <Data/Tree.hpp>
#include <WithIndex/Core.hpp>

namespace tarnik {

namespace WithIndex {

// The records of the two maps, through their own key-aware operations
// (found by argument lookup in the map's module).
template <class I>
struct KeyedRecord {
  using Index = I;
  template <class Fn, class T>
  static auto imap(Fn f, const T& m) {
    return mapWithKey(std::move(f), m);
  }
  template <class Fn, class T>
  static auto ifoldMap(Fn f, const T& m) {
    return foldMapWithKey(std::move(f), m);
  }
  // Combines from the left, starting at mempty: values a, b, c give ((mempty <> a) <> b) <> c.
  // Only the accumulator is held, not a list of parts as in a sequence's `ifoldMap`.
  template <class Fn, class T>
  static auto ifoldMapPrime(Fn f, const T& m) {
    using M = ResultOf<Fn, I, ArgOf<T>>;
    using Mo = Data::Monoid::Monoid<M>;
    return foldlWithKey([&f](M acc, const I& k, const ArgOf<T>& v) { return Mo::mappend(acc, f(k, v)); },
                        Mo::mempty(), m);
  }
  template <class Fn, class B, class T>
  static B ifoldr(Fn f, B z, const T& m) {
    return foldrWithKey(std::move(f), std::move(z), m);
  }
  template <class Fn, class B, class T>
  static B ifoldrPrime(Fn f, B z, const T& m) {
    return foldrWithKeyPrime(std::move(f), std::move(z), m);
  }
  template <class Fn, class B, class T>
  static B ifoldl(Fn f, B z, const T& m) {
    // The map's fold passes the accumulator first, while callers of this interface expect the key
    // first, so the lambda reorders the arguments. It holds f by reference, which is valid only
    // while this call runs.
    return foldlWithKey([&f](B acc, const I& k, const ArgOf<T>& v) { return f(k, std::move(acc), v); }, std::move(z),
                        m);
  }
  template <class Fn, class B, class T>
  static B ifoldlPrime(Fn f, B z, const T& m) {
    return ifoldl(std::move(f), std::move(z), m);
  }
  template <class Ap, class Fn, class T>
  static auto itraverse(Fn f, const T& m) {
    // Ap can't be deduced from the arguments, so it is named explicitly. Finding a template called
    // this way by argument lookup alone needs C++20.
    return traverseWithKey<Ap>(std::move(f), m);
  }
};

}  // namespace WithIndex

// The key type is part of the tag, so one partial specialisation serves every K and passes it on
// as `Index`.
template <class K>
struct WithIndex::FunctorWithIndex<Data::Map::Map<K>> : KeyedRecord<K> {};
template <class K>
struct WithIndex::FoldableWithIndex<Data::Map::Map<K>> : KeyedRecord<K> {};
template <class K>
struct WithIndex::TraversableWithIndex<Data::Map::Map<K>> : KeyedRecord<K> {};

template <>
struct WithIndex::FunctorWithIndex<Data::IntMap::IntMap<>> : KeyedRecord<Int> {};
template <>
struct WithIndex::FoldableWithIndex<Data::IntMap::IntMap<>> : KeyedRecord<Int> {};
template <>
struct WithIndex::TraversableWithIndex<Data::IntMap::IntMap<>> : KeyedRecord<Int> {};

// ---------------------------------------------------------------------------
// Sequences.

namespace WithIndex {

struct SeqRecord {
  using Index = Int;
  template <class Fn, class A>
  static auto imap(Fn f, const Data::Sequence::Seq<A>& s) {
    return Data::Sequence::mapWithIndex(std::move(f), s);
  }
  template <class Fn, class A>
  static auto ifoldMap(Fn f, const Data::Sequence::Seq<A>& s) {
    using M = ResultOf<Fn, Int, A>;
    // f runs on every element before anything is combined; `mconcat` then sees the parts in
    // position order, so parts[i] is f(i, element i). An empty sequence hands it an empty vector.
    std::vector<M> parts;
    parts.reserve(static_cast<std::size_t>(s.size()));
    // The fold is used only for its visits: the Unit accumulator carries nothing, and the comma
    // expression appends the part and then returns u unchanged.
    Data::Sequence::foldlWithIndex([&](Unit u, Int i, const A& x) { return parts.push_back(f(i, x)), u; }, Unit{}, s);
    return Data::Monoid::Monoid<M>::mconcat(parts);
  }
  template <class Fn, class A>
  static auto ifoldMapPrime(Fn f, const Data::Sequence::Seq<A>& s) {
    using M = ResultOf<Fn, Int, A>;
    using Mo = Data::Monoid::Monoid<M>;
    return Data::Sequence::foldlWithIndex([&f](M acc, Int i, const A& x) { return Mo::mappend(acc, f(i, x)); },
                                          Mo::mempty(), s);
  }
  template <class Fn, class B, class A>
  static B ifoldr(Fn f, B z, const Data::Sequence::Seq<A>& s) {
    return Data::Sequence::foldrWithIndex(std::move(f), std::move(z), s);
  }
  // From the back: the last element at size - 1, each one before it one less.
  template <class Fn, class B, class A>
  static B ifoldrPrime(Fn f, B z, const Data::Sequence::Seq<A>& s) {
    // The counter starts one past the last position and is decremented before each call, so three
    // elements get 2, 1, 0. This relies on `foldrPrime` calling the lambda once per element,
    // starting from the last.
    Int i = s.size();
    return Data::Sequence::foldrPrime([&](const A& x, B acc) { return f(--i, x, std::move(acc)); }, std::move(z), s);
  }
  template <class Fn, class B, class A>
  static B ifoldl(Fn f, B z, const Data::Sequence::Seq<A>& s) {
    return Data::Sequence::foldlWithIndex([&f](B acc, Int i, const A& x) { return f(i, std::move(acc), x); },
                                          std::move(z), s);
  }
  template <class Fn, class B, class A>
  static B ifoldlPrime(Fn f, B z, const Data::Sequence::Seq<A>& s) {
    return ifoldl(std::move(f), std::move(z), s);
  }
  template <class Ap, class Fn, class A>
  static auto itraverse(Fn f, const Data::Sequence::Seq<A>& s) {
    return Data::Sequence::traverseWithIndex<Ap>(std::move(f), s);
  }
};

}  // namespace WithIndex

template <>
struct WithIndex::FunctorWithIndex<Data::Sequence::Seq<>> : SeqRecord {};
template <>
struct WithIndex::FoldableWithIndex<Data::Sequence::Seq<>> : SeqRecord {};
template <>
struct WithIndex::TraversableWithIndex<Data::Sequence::Seq<>> : SeqRecord {};

// ---------------------------------------------------------------------------
// Rose trees.

namespace WithIndex {

// A path of child positions from the root, root-most first.
using Path = std::vector<Int>;

// Passes itself to `EntryFolds`, whose folds call back into `entries` below; changing the order or
// content of `entries` therefore changes every fold.
struct TreeRecord : EntryFolds<TreeRecord> {
  using Index = Path;

  // The label at p is the deferred f(p, label); children mapped as read.
  template <class Fn, class A>
  static auto imapAt(const Fn& f, const Path& p, const Data::Tree::Tree<A>& t) -> Data::Tree::Tree<ResultOf<Fn, Path, A>> {
    using B = ResultOf<Fn, Path, A>;
    // The list is lazy and may be read after this call has returned, so the lambda copies f and p
    // instead of referring to them.
    auto children = WithIndex::imapListFrom(
        [f, p](Int i, const Data::Tree::Tree<A>& c) -> Data::Tree::Tree<B> {
          // Each child extends its own copy of the parent's path, leaving p intact for the
          // siblings: under {1}, child 2 gets {1, 2}.
          Path q = p;
          q.push_back(i);
          return imapAt(f, q, c);
        },
        0, t.subForest);
    return Data::Tree::Tree<B>{Lazy<B>::delay([f, p, x = t.rootLabel] { return B(f(p, x.force())); }),
                               std::move(children)};
  }
  template <class Fn, class A>
  static auto imap(Fn f, const Data::Tree::Tree<A>& t) {
    return imapAt(f, Path{}, t);
  }

  // The (path, label) entries in pre-order, made as they are read.
  template <class A>
  static List<std::pair<Path, A>> entries(const Data::Tree::Tree<A>& t) {
    struct Frame {
      Path path;
      List<Data::Tree::Tree<A>> rest;
      Int next;
    };
    // The stack holds the frames from the root down to the node last yielded, each with its unread
    // children. A root with children a and b, where a has one child, yields {}, {0}, {0, 0}, {1}.
    struct Walk {
      std::optional<Data::Tree::Tree<A>> root;
      std::vector<Frame> stack;
      std::optional<std::pair<Path, A>> operator()() {
        if (root) {
          Data::Tree::Tree<A> r = std::move(*root);
          // Clearing `root` makes every later call continue from the stack.
          root.reset();
          stack.push_back(Frame{Path{}, r.subForest, 0});
          return std::pair<Path, A>(Path{}, r.rootLabel.force());
        }
        while (!stack.empty()) {
          Frame& top = stack.back();
          const auto* c = top.rest.cell();
          // A node whose children are used up, or that had none, is dropped and the walk resumes
          // in its parent.
          if (!c) {
            stack.pop_back();
            continue;
          }
          Data::Tree::Tree<A> child = c->head.force();
          Path p = top.path;
          p.push_back(top.next++);
          // c points into the list held by `top.rest`, so the child and the tail are both copied
          // out before that list is replaced.
          List<Data::Tree::Tree<A>> tail = c->tail;
          top.rest = std::move(tail);
          // Pushing may reallocate the stack and invalidate `top`, so this comes after its last
          // use. With the child's frame on top, its descendants are yielded before its siblings.
          stack.push_back(Frame{p, child.subForest, 0});
          return std::pair<Path, A>(std::move(p), child.rootLabel.force());
        }
        return std::nullopt;
      }
    };
    return Data::List::fromGenerator(Walk{t, {}});
  }

  // Effects in pre-order; the result has the same shape.
  template <class Ap, class Fn, class A>
  static auto itraverse(Fn f, const Data::Tree::Tree<A>& t) {
    // The mapped copy has the shape of t, with each label replaced by its (path, label) pair, so
    // the tree's own traversal can hand f both parts.
    return WithIndex::traverseEntries<Ap, Data::Tree::Tree<>>(
        std::move(f), imap([](const Path& p, const A& x) { return std::pair<Path, A>(p, x); }, t));
  }
};

}  // namespace WithIndex

template <>
struct WithIndex::FunctorWithIndex<Data::Tree::Tree<>> : TreeRecord {};
template <>
struct WithIndex::FoldableWithIndex<Data::Tree::Tree<>> : TreeRecord {};
template <>
struct WithIndex::TraversableWithIndex<Data::Tree::Tree<>> : TreeRecord {};

// ---------------------------------------------------------------------------
// Arrays over an index type.

namespace WithIndex {

template <class I>
struct ArrayRecord : EntryFolds<ArrayRecord<I>> {
  using Index = I;
  template <class E>
  using Array = Data::Array::Array<I, E>;

  // Position k holds the deferred f(index k, element k).
  template <class Fn, class E>
  static auto imap(Fn f, const Array<E>& a) {
    using B = ResultOf<Fn, I, E>;
    // Relies on slot k belonging to the k-th index of the range: if the range is 5, 6, 7, slot 1
    // pairs with index 6. An empty range leaves `out` empty.
    std::vector<I> is = Data::Ix::range(a.bounds());
    std::vector<Lazy<B>> out;
    out.reserve(is.size());
    for (std::size_t k = 0; k < is.size(); ++k)
      out.push_back(Lazy<B>::delay([f, i = is[k], x = a.slot(static_cast<Int>(k))] { return B(f(i, x.force())); }));
    return Data::Array::listArrayLazy<I>(a.bounds(), out);
  }
  // The (index, element) entries in range order, made as they are read.
  template <class E>
  static List<std::pair<I, E>> entries(const Array<E>& a) {
    // The index table is built in full here, and only the pairs are lazy. Sharing it lets copies
    // of the generator avoid copying the vector.
    auto is = std::make_shared<const std::vector<I>>(Data::Ix::range(a.bounds()));
    return Data::List::fromGenerator([a, is, k = Int{0}]() mutable -> std::optional<std::pair<I, E>> {
      if (k >= static_cast<Int>(is->size())) return std::nullopt;
      // k advances before the element is forced, and the generator keeps it between reads; after
      // the last slot, each further call returns nullopt.
      const Int at = k++;
      return std::pair<I, E>((*is)[at], a.slot(at).force());
    });
  }
  // Effects in range order; the result has the same bounds.
  template <class Ap, class Fn, class E>
  static auto itraverse(Fn f, const Array<E>& a) {
    return WithIndex::traverseEntries<Ap, Data::Array::Array<I>>(
        std::move(f), imap([](const I& i, const E& x) { return std::pair<I, E>(i, x); }, a));
  }
};

}  // namespace WithIndex

template <class I>
struct WithIndex::FunctorWithIndex<Data::Array::Array<I>> : ArrayRecord<I> {};
template <class I>
struct WithIndex::FoldableWithIndex<Data::Array::Array<I>> : ArrayRecord<I> {};
template <class I>
struct WithIndex::TraversableWithIndex<Data::Array::Array<I>> : ArrayRecord<I> {};

}  // namespace tarnik
