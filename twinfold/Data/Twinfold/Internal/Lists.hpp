/*
 * Aligns, zips, repeats and unzips the containers whose elements are matched by position. Aligning
 * keeps the surplus of the longer side as one-sided values, while zipping stops at the shorter.
 * One lazy cell-by-cell walk, alignListWith, serves plain lists, zip lists, the tails of non-empty
 * lists and the child lists of trees. Sequences work from their lengths instead. The lazy parts
 * capture copies of the function and of the list or label handles, because they run after the call
 * that made them has returned.
 */
#pragma once
// Lists, zip lists, non-empty lists and sequences (positions counted from
// 0) and rose
// trees (root with root, child i with child i).

#include <Data/Twinfold/Internal/Core.hpp>
#include <Control/Applicative/ZipList.hpp>
#include <Data/List/NonEmpty.hpp>
#include <Data/Sequence.hpp>
#include <Data/Tree.hpp>
#include <Data/Functor/WithIndex/Instances.hpp>

namespace tarnik {

namespace Data::Twinfold::Internal {

// ---------------------------------------------------------------------------
// Lists: positions from 0; the alignment keeps the longer tail.

namespace detail {

// Builds a list whose first cell is worked out when it is read and whose tail is another such
// list, so endless inputs are fine. Aligning 1, 2, 3 with x gives one cell holding both 1 and x;
// the next step finds the right list ended and yields 2 and 3 as This values.
template <class R, class H, class A, class B>
List<R> alignListWith(H h, List<A> xs, List<B> ys) {
  return Data::List::lazyList<R>([h = std::move(h), xs = std::move(xs), ys = std::move(ys)]() -> typename List<R>::Node {
    using T = These<A, B>;
    // The right cell is examined first.
    const Data::List::Cons<B>* b = ys.cell();
    // Once one list has ended, the rest is a plain map over the other and needs no more end
    // checks. If both have ended, the map runs over an empty list and gives the empty end.
    if (!b) return std::move(Data::List::map([h](const A& x) { return R(h(T(This<A>{x}))); }, xs)).consume();
    const Data::List::Cons<A>* a = xs.cell();
    if (!a) return std::move(Data::List::map([h](const B& y) { return R(h(T(That<B>{y}))); }, ys)).consume();
    // The element is delayed as well as the tail, so walking the cells runs neither h nor the
    // computations behind the two heads.
    return Data::List::consNode(Lazy<R>::delay([h, x = a->head, y = b->head] { return R(h(T(x.force(), y.force()))); }),
                                detail::alignListWith<R>(h, a->tail, b->tail));
  });
}

}  // namespace detail

template <>
struct Twinfold<List<>> : TwinfoldDefaults<List<>> {
  template <class H, class A, class B>
  static auto alignWith(H h, const List<A>& xs, const List<B>& ys) {
    using R = std::decay_t<std::invoke_result_t<H&, const These<A, B>&>>;
    // The result type is decayed so that the list stores values even when h returns a reference.
    return detail::alignListWith<R>(std::move(h), xs, ys);
  }
};
template <>
struct Align<List<>> {
  template <class A>
  static List<A> nil() {
    return {};
  }
};
template <>
struct Unalign<List<>> : UnalignDefaults<List<>> {
  template <class A, class B>
  static std::pair<List<A>, List<B>> unalign(const List<These<A, B>>& xs) {
    // Positions are not kept: This 1, These 2 b, That c splits into 1, 2 and b, c. Aligning those
    // again pairs 1 with b and 2 with c, so this does not undo align.
    return {Data::These::Combinators::catHere(xs), Data::These::Combinators::catThere(xs)};
  }
};
template <>
struct Zip<List<>> : ZipDefaults<List<>> {
  template <class H, class A, class B>
  static auto zipWith(H h, const List<A>& xs, const List<B>& ys) {
    // Ends with the shorter list; no This or That value arises here.
    return Data::List::zipWith(std::move(h), xs, ys);
  }
};
template <>
struct Repeat<List<>> {
  template <class A>
  static List<A> repeat(A x) {
    // The list has no end, so callers must take a finite part or zip it with something finite.
    return Data::List::repeat(std::move(x));
  }
};
template <>
struct Unzip<List<>> : UnzipDefaults<List<>> {
  template <class A, class B>
  static auto unzip(const List<std::pair<A, B>>& xs) {
    return Internal::unzipDefault(xs);
  }
};
template <>
struct TwinfoldWithIndex<List<>> : TwinfoldWithIndexDefaults<List<>> {};
template <>
struct ZipWithIndex<List<>> : ZipWithIndexDefaults<List<>> {};
template <>
struct RepeatWithIndex<List<>> : RepeatWithIndexDefaults<List<>> {};

// ---------------------------------------------------------------------------
// Zip lists: the list's code under the wrapper; the unzips examine nothing
// until a component is read.

namespace Zl = Control::Applicative;

template <>
struct Twinfold<Zl::ZipList<>> : TwinfoldDefaults<Zl::ZipList<>> {
  template <class H, class A, class B>
  static auto alignWith(H h, const Zl::ZipList<A>& xs, const Zl::ZipList<B>& ys) {
    auto zs = Twinfold<List<>>::alignWith(std::move(h), xs.getZipList, ys.getZipList);
    // The element type is taken from the list just built, so the wrapper follows whatever type h
    // returns.
    return Zl::ZipList<ArgOf<decltype(zs)>>{std::move(zs)};
  }
};
template <>
struct Align<Zl::ZipList<>> {
  template <class A>
  static Zl::ZipList<A> nil() {
    return {};
  }
};
// The left list is examined first; an empty one ends the zip without the
// right one being looked at.
template <>
struct Zip<Zl::ZipList<>> : ZipDefaults<Zl::ZipList<>> {
  template <class H, class A, class B>
  static auto zipWith(H h, const Zl::ZipList<A>& xs, const Zl::ZipList<B>& ys) {
    auto zs = Data::List::zipWith(std::move(h), xs.getZipList, ys.getZipList);
    return Zl::ZipList<ArgOf<decltype(zs)>>{std::move(zs)};
  }
};
template <>
struct Repeat<Zl::ZipList<>> {
  template <class A>
  static Zl::ZipList<A> repeat(A x) {
    return {Data::List::repeat(std::move(x))};
  }
};
template <>
struct Unzip<Zl::ZipList<>> : UnzipDefaults<Zl::ZipList<>> {
  // h must return a pair type, since first_type and second_type name the element types of the two
  // results.
  template <class H, class R>
  static auto unzipWith(H h, const Zl::ZipList<R>& zs) {
    using P = std::decay_t<std::invoke_result_t<H&, const R&>>;
    using A = typename P::first_type;
    using B = typename P::second_type;
    using Split = std::pair<List<A>, List<B>>;
    // One delayed split is held by both results. Forcing either component starts it, and the other
    // then draws on the same pair of lists.
    auto t = Lazy<Split>::delay([h = std::move(h), zs] { return Split(Unzip<List<>>::unzipWith(h, zs.getZipList)); });
    // Delaying the lists themselves, and not just their elements, is what lets the pair be
    // returned before zs has been looked at.
    return std::pair(Zl::ZipList<A>{List<A>::delay([t] { return t.force().first; })},
                     Zl::ZipList<B>{List<B>::delay([t] { return t.force().second; })});
  }
};
template <>
struct TwinfoldWithIndex<Zl::ZipList<>> : TwinfoldWithIndexDefaults<Zl::ZipList<>> {};
template <>
struct ZipWithIndex<Zl::ZipList<>> : ZipWithIndexDefaults<Zl::ZipList<>> {};
template <>
struct RepeatWithIndex<Zl::ZipList<>> : RepeatWithIndexDefaults<Zl::ZipList<>> {};

// ---------------------------------------------------------------------------
// Non-empty lists: the first elements paired, the rest aligned as lists.

namespace NE = Data::List::NonEmpty;

// Both arguments have a first element, so the result is never empty and its head is always a These
// of both sides.
template <>
struct Twinfold<NE::NonEmpty<>> : TwinfoldDefaults<NE::NonEmpty<>> {
  template <class H, class A, class B>
  static auto alignWith(H h, const NE::NonEmpty<A>& a, const NE::NonEmpty<B>& b) {
    using T = These<A, B>;
    using R = std::decay_t<std::invoke_result_t<H&, const T&>>;
    // This closure copies h, and it must be made before the next statement moves h into the tail.
    Lazy<R> first = Lazy<R>::delay([h, x = a.head, y = b.head] { return R(h(T(x.force(), y.force()))); });
    return NE::NonEmpty<R>{std::move(first), detail::alignListWith<R>(std::move(h), a.tail, b.tail)};
  }
};
template <>
struct Zip<NE::NonEmpty<>> : ZipDefaults<NE::NonEmpty<>> {
  template <class H, class A, class B>
  static auto zipWith(H h, const NE::NonEmpty<A>& a, const NE::NonEmpty<B>& b) {
    using R = std::decay_t<std::invoke_result_t<H&, const A&, const B&>>;
    // As in alignWith, h is copied here before it is moved away for the tail.
    Lazy<R> first = Lazy<R>::delay([h, x = a.head, y = b.head] { return R(h(x.force(), y.force())); });
    return NE::NonEmpty<R>{std::move(first), Data::List::zipWith(std::move(h), a.tail, b.tail)};
  }
};
template <>
struct Repeat<NE::NonEmpty<>> {
  template <class A>
  static NE::NonEmpty<A> repeat(A x) {
    // Braced initialisers are evaluated left to right, so x is copied into the head before it is
    // moved into the tail. Building the tail first would leave a moved-from head.
    return {Lazy<A>(x), Data::List::repeat(std::move(x))};
  }
};
template <>
struct Unzip<NE::NonEmpty<>> : UnzipDefaults<NE::NonEmpty<>> {
  template <class A, class B>
  static auto unzip(const NE::NonEmpty<std::pair<A, B>>& xs) {
    return Internal::unzipDefault(xs);
  }
};
template <>
struct TwinfoldWithIndex<NE::NonEmpty<>> : TwinfoldWithIndexDefaults<NE::NonEmpty<>> {};
template <>
struct ZipWithIndex<NE::NonEmpty<>> : ZipWithIndexDefaults<NE::NonEmpty<>> {};
template <>
struct RepeatWithIndex<NE::NonEmpty<>> : RepeatWithIndexDefaults<NE::NonEmpty<>> {};

// ---------------------------------------------------------------------------
// Sequences: the stored lengths decide; one split, one map of the surplus,
// one zip and one concatenation.

namespace Sq = Data::Sequence;

template <>
struct Twinfold<Sq::Seq<>> : TwinfoldDefaults<Sq::Seq<>> {
  template <class H, class A, class B>
  static auto alignWith(H h, const Sq::Seq<A>& xs, const Sq::Seq<B>& ys) {
    using T = These<A, B>;
    using R = std::decay_t<std::invoke_result_t<H&, const T&>>;
    auto both = [&h](const A& x, const B& y) { return R(h(T(x, y))); };
    // With lengths 2 and 5, ys is split into 2 and 3 elements: the first two are zipped with xs,
    // the last three become That values, and the joined result has length 5.
    Int m = Sq::length(xs), n = Sq::length(ys);
    if (m < n) {
      auto [ys1, ys2] = Sq::splitAt(m, ys);
      Sq::Seq<R> zipped = Sq::zipWith(both, xs, ys1);
      return Sq::opGreaterLess(zipped, Sq::map([&h](const B& y) { return R(h(T(That<B>{y}))); }, ys2));
    }
    // Equal lengths leave no surplus, so the split and the concatenation are skipped. Two empty
    // sequences take this path too.
    if (m == n) return Sq::Seq<R>(Sq::zipWith(both, xs, ys));
    // Here n is less than m, so xs is the one to cut. An empty ys gives an empty zipped part and
    // the whole of xs as This values.
    auto [xs1, xs2] = Sq::splitAt(n, xs);
    Sq::Seq<R> zipped = Sq::zipWith(both, xs1, ys);
    return Sq::opGreaterLess(zipped, Sq::map([&h](const A& x) { return R(h(T(This<A>{x}))); }, xs2));
  }
};
template <>
struct Align<Sq::Seq<>> {
  template <class A>
  static Sq::Seq<A> nil() {
    return Sq::empty<A>();
  }
};
// Gives both zip and zipWith directly, without the ZipDefaults base the other containers here use.
template <>
struct Zip<Sq::Seq<>> {
  template <class A, class B>
  static auto zip(const Sq::Seq<A>& xs, const Sq::Seq<B>& ys) {
    return Sq::zip(xs, ys);
  }
  template <class H, class A, class B>
  static auto zipWith(H h, const Sq::Seq<A>& xs, const Sq::Seq<B>& ys) {
    return Sq::zipWith(std::move(h), xs, ys);
  }
};
template <>
struct Unzip<Sq::Seq<>> : UnzipDefaults<Sq::Seq<>> {
  template <class A, class B>
  static auto unzip(const Sq::Seq<std::pair<A, B>>& xs) {
    return Sq::unzip(xs);
  }
};
// A sequence is finite, so unlike the lists above it has no Repeat or RepeatWithIndex
// specialisation here.
template <>
struct TwinfoldWithIndex<Sq::Seq<>> : TwinfoldWithIndexDefaults<Sq::Seq<>> {};
template <>
struct ZipWithIndex<Sq::Seq<>> : ZipWithIndexDefaults<Sq::Seq<>> {};

// ---------------------------------------------------------------------------
// Trees: roots paired, then child i with child i below two paired nodes.

namespace Tr = Data::Tree;

namespace detail {

// A tree always has a root, so the root label always holds both sides; one-sided labels first
// appear among the children.
template <class A, class B>
Tr::Tree<These<A, B>> alignTree(const Tr::Tree<A>& s, const Tr::Tree<B>& t) {
  using T = These<A, B>;
  using Tree = Tr::Tree<T>;
  // Says what to do with one position of the child lists. A child without a partner has its whole
  // subtree wrapped, and two partners are aligned recursively.
  auto step = [](const These<Tr::Tree<A>, Tr::Tree<B>>& c) {
    return c.match([](const Tr::Tree<A>& u) { return Tr::map([](const A& x) { return T(This<A>{x}); }, u); },
                   [](const Tr::Tree<B>& w) { return Tr::map([](const B& y) { return T(That<B>{y}); }, w); },
                   [](const Tr::Tree<A>& u, const Tr::Tree<B>& w) { return detail::alignTree(u, w); });
  };
  // The child lists go through the list walk with step as its function, so the recursion waits in
  // delayed elements. With three children against one, child 0 is aligned and children 1 and 2 are
  // wrapped as This trees.
  return Tree{detail::slotOf<T, Lazy<T>>([](const A& x, const B& y) { return T(x, y); }, s.rootLabel, t.rootLabel),
              detail::alignListWith<Tree>(step, s.subForest, t.subForest)};
}

// The children list stops at the shorter one; the left list is examined
// first.
template <class R, class H, class A, class B>
Tr::Tree<R> zipTreeWith(const H& h, const Tr::Tree<A>& s, const Tr::Tree<B>& t) {
  // h is a reference parameter, so the closures capture it by value; they may run after the
  // caller's h is gone. If either node has no children, the result node has none.
  return Tr::Tree<R>{Lazy<R>::delay([h, x = s.rootLabel, y = t.rootLabel] { return R(h(x.force(), y.force())); }),
                     Data::List::zipWith([h](const Tr::Tree<A>& u, const Tr::Tree<B>& w) { return detail::zipTreeWith<R>(h, u, w); },
                                         s.subForest, t.subForest)};
}

// Every node labelled x, every child list endless. A counted tree cannot
// refer to itself, so each level is made when it is first read, one node
// shared by all the children of a node.
template <class A>
Tr::Tree<A> repeatTree(const Lazy<A>& x) {
  // Without the delay the function would call itself without end. The captured x is the same lazy
  // value at each level, so the labels share one computation.
  return Tr::Tree<A>{x, Data::List::repeat(Lazy<Tr::Tree<A>>::delay([x] { return detail::repeatTree(x); }))};
}

// The two trees of h's pairs: h(x) applied once per node, when the first of
// the two labels is read; the child lists split by one shared walk.
template <class A1, class A2, class H, class R>
std::pair<Tr::Tree<A1>, Tr::Tree<A2>> unzipTreeWith(const H& h, const Tr::Tree<R>& s);

// Splits a list of trees one cell at a time. It and unzipTreeWith call each other, which is why
// that one is declared beforehand.
template <class A1, class A2, class H, class R>
Lazy<std::pair<List<Tr::Tree<A1>>, List<Tr::Tree<A2>>>> unzipForestWith(const H& h, List<Tr::Tree<R>> cs) {
  using Forests = std::pair<List<Tr::Tree<A1>>, List<Tr::Tree<A2>>>;
  return Lazy<Forests>::delay([h, cs = std::move(cs)]() -> Forests {
    const Data::List::Cons<Tr::Tree<R>>* c = cs.cell();
    // An empty child list gives a pair of empty lists and ends the walk.
    if (!c) return {};
    // Forces the child's node but not its label: unzipTreeWith only sets up delayed parts, so h
    // does not run here.
    auto [u1, u2] = detail::unzipTreeWith<A1, A2>(h, c->head.force());
    // One delayed split of the remaining children, captured by both tails so that they advance
    // through the same walk.
    auto v = detail::unzipForestWith<A1, A2>(h, c->tail);
    return {Data::List::cons(std::move(u1), List<Tr::Tree<A1>>::delay([v] { return v.force().first; })),
            Data::List::cons(std::move(u2), List<Tr::Tree<A2>>::delay([v] { return v.force().second; }))};
  });
}

template <class A1, class A2, class H, class R>
std::pair<Tr::Tree<A1>, Tr::Tree<A2>> unzipTreeWith(const H& h, const Tr::Tree<R>& s) {
  using P = std::pair<A1, A2>;
  // Both labels read from this one lazy pair. If h turns 7 into the pair 3, 1, the first tree's
  // label is 3 and the second's is 1, from a single call.
  Lazy<P> p = Lazy<P>::delay([h, x = s.rootLabel] { return P(h(x.force())); });
  auto u = detail::unzipForestWith<A1, A2>(h, s.subForest);
  // The child lists are delayed too, so splitting a tree touches no child until one of the forests
  // is read. This keeps endless trees usable.
  return {Tr::Tree<A1>{Lazy<A1>::delay([p] { return p.force().first; }),
                       List<Tr::Tree<A1>>::delay([u] { return u.force().first; })},
          Tr::Tree<A2>{Lazy<A2>::delay([p] { return p.force().second; }),
                       List<Tr::Tree<A2>>::delay([u] { return u.force().second; })}};
}

}  // namespace detail

template <>
struct Twinfold<Tr::Tree<>> : TwinfoldDefaults<Tr::Tree<>> {
  template <class A, class B>
  static auto align(const Tr::Tree<A>& s, const Tr::Tree<B>& t) {
    return detail::alignTree(s, t);
  }
};
template <>
struct Zip<Tr::Tree<>> : ZipDefaults<Tr::Tree<>> {
  template <class H, class A, class B>
  static auto zipWith(H h, const Tr::Tree<A>& s, const Tr::Tree<B>& t) {
    using R = std::decay_t<std::invoke_result_t<H&, const A&, const B&>>;
    return detail::zipTreeWith<R>(h, s, t);
  }
};
template <>
struct Repeat<Tr::Tree<>> {
  template <class A>
  static Tr::Tree<A> repeat(A x) {
    // x goes into a single lazy value that the whole endless tree shares.
    return detail::repeatTree(Lazy<A>(std::move(x)));
  }
};
template <>
struct Unzip<Tr::Tree<>> : UnzipDefaults<Tr::Tree<>> {
  template <class H, class R>
  static auto unzipWith(H h, const Tr::Tree<R>& s) {
    using P = std::decay_t<std::invoke_result_t<H&, const R&>>;
    return detail::unzipTreeWith<typename P::first_type, typename P::second_type>(h, s);
  }
};

}  // namespace Data::Twinfold::Internal

}  // namespace tarnik
