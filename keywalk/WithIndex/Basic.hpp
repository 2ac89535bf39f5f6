/*
 * Supplies the map, fold and traverse records with which the interface templates of
 * WithIndex/Core.hpp are specialised. ListFolds walks a list from a given first index; the list
 * folds use it directly, and non-empty and zip lists convert or unwrap themselves to reach it.
 * Containers with at most one element share AtMostOne and those with none share NoElements, each
 * over a small shape type that reads and rebuilds the container. For these, one record serves as
 * functor, foldable and traversable instance, so Index agrees among the three. Nothing here keeps
 * state between calls.
 */
#pragma once
// Indexed instances for lists and the small types: lists and non-empty lists
// and zip lists (by position from 0), optional values and `Identity`
// (unit), pairs (their first component), `Proxy`, `Const` and `Constant` (no
// index: `Void`), and functions (their argument, map only).

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include <Control/Applicative/ZipList.hpp>
#include <Data/Functor/Const.hpp>
#include <Data/Functor/Constant.hpp>
#include <Data/Functor/Identity.hpp>
#include <Data/List/NonEmpty.hpp>
#include <Data/Maybe.hpp>
#include <Data/Proxy.hpp>
#include <Data/Void.hpp>
#include <WithIndex/Core.hpp>

namespace tarnik {

namespace WithIndex {

// The list operations from a first index, shared by lists, non-empty lists
// and the containers that hand their elements over as a list.
struct ListFolds {
  // f(k, x0, f(k + 1, x1, ...)), each rest deferred.
  template <class Fn, class B, class A>
  static B ifoldrFrom(const Fn& f, B z, Int k, const List<A>& xs) {
    // A null cell marks the end of the list, so an empty list gives back z without calling f.
    const Data::List::Cons<A>* c = xs.cell();
    if (!c) return z;
    // The closure holds copies of f, z and the tail, because f may keep the rest and force it
    // after this call has returned. For [a, b] from 0 the result is f(0, a, rest); forcing rest
    // gives f(1, b, rest'), and forcing rest' gives z. An f that leaves its rest unforced ends the
    // walk there, while one that forces each rest nests a call per element.
    Lazy<B> rest = Lazy<B>::delay([f, z, k, tail = c->tail] { return ifoldrFrom(f, z, k + 1, tail); });
    return f(k, c->head.force(), std::move(rest));
  }
  // A loop rather than a recursion, so the stack does not grow with the list. With z = 10, k = 0
  // and xs = [5, 7], f(i, z, x) = z + i * x gives 10 + 0 * 5 = 10, then 10 + 1 * 7 = 17.
  template <class Fn, class B, class A>
  static B ifoldlFrom(Fn& f, B z, Int k, const List<A>& xs) {
    // The old accumulator is moved into f and replaced by its result, so f owns the value it is
    // given and may change it in place.
    for (const A& x : xs) z = f(k++, std::move(z), x);
    return z;
  }
  template <class Fn, class B, class A>
  static B ifoldrPrimeFrom(Fn& f, B z, Int k, const List<A>& xs) {
    // A cell leads only to its tail, so the whole spine is gathered before the walk back can
    // begin; the list must be finite. The elements themselves stay unforced until their turn.
    std::vector<Lazy<A>> cells;
    for (const Data::List::Cons<A>* c = xs.cell(); c; c = c->tail.cell()) cells.push_back(c->head);
    // The test reads i before the decrement, so the body sees size - 1 down to 0 and an empty list
    // skips the loop. With k = 1 and three cells, f gets the indices 3, 2, 1.
    for (Int i = static_cast<Int>(cells.size()); i-- > 0;) z = f(k + i, cells[i].force(), std::move(z));
    return z;
  }
  // f(k, x0) <> (f(k + 1, x1) <> (... <> mempty)), f called in order.
  template <class Fn, class A>
  static auto ifoldMapFrom(Fn& f, Int k, const List<A>& xs) {
    using M = ResultOf<Fn, Int, A>;
    // Every part is made before the first two are combined, so f runs on all elements even where
    // the monoid could settle early, and the list has to be finite. An empty list leaves mconcat
    // with no parts, which gives the monoid's empty value.
    std::vector<M> parts;
    for (const A& x : xs) parts.push_back(f(k++, x));
    return Data::Monoid::Monoid<M>::mconcat(parts);
  }
};

}  // namespace WithIndex

// ---------------------------------------------------------------------------
// Lists.

template <>
struct WithIndex::FunctorWithIndex<Data::List::List<>> {
  using Index = Int;
  template <class Fn, class A>
  static auto imap(Fn f, const List<A>& xs) {
    return imapListFrom(std::move(f), 0, xs);
  }
};

// `ifoldMapPrime` is not written here and comes from the defaults base; ZipListRecord reaches it
// through this record.
template <>
struct WithIndex::FoldableWithIndex<Data::List::List<>> : FoldableWithIndexDefaults<Data::List::List<>> {
  using Index = Int;
  template <class Fn, class A>
  static auto ifoldMap(Fn f, const List<A>& xs) {
    return ListFolds::ifoldMapFrom(f, 0, xs);
  }
  // f belongs to this frame, yet the deferred rests may outlive it; ifoldrFrom therefore copies it
  // into each of them.
  template <class Fn, class B, class A>
  static B ifoldr(Fn f, B z, const List<A>& xs) {
    return ListFolds::ifoldrFrom(f, std::move(z), 0, xs);
  }
  template <class Fn, class B, class A>
  static B ifoldl(Fn f, B z, const List<A>& xs) {
    return ListFolds::ifoldlFrom(f, std::move(z), 0, xs);
  }
  // The same loop as `ifoldl`: the accumulator is a B computed at each step, so no deferred left
  // fold exists to tell the two apart.
  template <class Fn, class B, class A>
  static B ifoldlPrime(Fn f, B z, const List<A>& xs) {
    return ListFolds::ifoldlFrom(f, std::move(z), 0, xs);
  }
  // f receives the finished B of everything to its right instead of a Lazy<B>, so it cannot end
  // the walk early as it can in `ifoldr`.
  template <class Fn, class B, class A>
  static B ifoldrPrime(Fn f, B z, const List<A>& xs) {
    return ListFolds::ifoldrPrimeFrom(f, std::move(z), 0, xs);
  }
};

template <>
struct WithIndex::TraversableWithIndex<Data::List::List<>> {
  using Index = Int;
  // Ap has to be named by the caller, since neither argument determines it.
  template <class Ap, class Fn, class A>
  static auto itraverse(Fn f, const List<A>& xs) {
    return itraverseListOff<Ap>(0, std::move(f), xs);
  }
};

// ---------------------------------------------------------------------------
// Zip lists: the list they hold.

namespace WithIndex {

// One record for all three interfaces. It takes the list out of getZipList and passes it to the
// list operations, so positions, visiting order and laziness are those of plain lists.
struct ZipListRecord {
  using Index = Int;
  template <class A>
  using Z = Control::Applicative::ZipList<A>;
  using L = FoldableWithIndex<Data::List::List<>>;

  template <class Fn, class A>
  static auto imap(Fn f, const Z<A>& z) {
    return Z<ResultOf<Fn, Int, A>>{WithIndex::imapListFrom(std::move(f), 0, z.getZipList)};
  }
  template <class Fn, class A>
  static auto ifoldMap(Fn f, const Z<A>& z) {
    return L::ifoldMap(std::move(f), z.getZipList);
  }
  template <class Fn, class A>
  static auto ifoldMapPrime(Fn f, const Z<A>& z) {
    return L::ifoldMapPrime(std::move(f), z.getZipList);
  }
  template <class Fn, class B, class A>
  static B ifoldr(Fn f, B z, const Z<A>& t) {
    return L::ifoldr(std::move(f), std::move(z), t.getZipList);
  }
  template <class Fn, class B, class A>
  static B ifoldl(Fn f, B z, const Z<A>& t) {
    return L::ifoldl(std::move(f), std::move(z), t.getZipList);
  }
  template <class Fn, class B, class A>
  static B ifoldlPrime(Fn f, B z, const Z<A>& t) {
    return L::ifoldlPrime(std::move(f), std::move(z), t.getZipList);
  }
  template <class Fn, class B, class A>
  static B ifoldrPrime(Fn f, B z, const Z<A>& t) {
    return L::ifoldrPrime(std::move(f), std::move(z), t.getZipList);
  }
  // The list traversal yields an action of a plain List<B>; the `fmap` puts the wrapper back on
  // inside that action, so the effects are the list's own.
  template <class Ap, class Fn, class A>
  static auto itraverse(Fn f, const Z<A>& z) {
    using B = ActionResult<Ap, std::invoke_result_t<Fn&, const Int&, const A&>>;
    return Data::Functor::Functor<Ap>::fmap([](const List<B>& ys) { return Z<B>{ys}; },
                                            WithIndex::itraverseListOff<Ap>(0, std::move(f), z.getZipList));
  }
};

}  // namespace WithIndex

// Inherits the folds and the traversal too. They are member templates, so the ones an interface
// does not use are never instantiated.
template <>
struct WithIndex::FunctorWithIndex<Control::Applicative::ZipList<>> : ZipListRecord {};
template <>
struct WithIndex::FoldableWithIndex<Control::Applicative::ZipList<>> : ZipListRecord {};
template <>
struct WithIndex::TraversableWithIndex<Control::Applicative::ZipList<>> : ZipListRecord {};

// ---------------------------------------------------------------------------
// Non-empty lists: the head at 0, the tail from 1.

template <>
struct WithIndex::FunctorWithIndex<Data::List::NonEmpty::NonEmpty<>> {
  using Index = Int;
  template <class Fn, class A>
  static auto imap(Fn f, const Data::List::NonEmpty::NonEmpty<A>& ne) {
    using B = ResultOf<Fn, Int, A>;
    // The head stays unmapped until it is read, and the original head is forced only then. The
    // closure takes its copy of f here, before the next statement moves f into the tail's map; in
    // the other order it would copy a moved-from function.
    Lazy<B> head = Lazy<B>::delay([f, x = ne.head] { return B(f(Int{0}, x.force())); });
    // The tail starts at 1 because the head took 0: for head a and tail [b, c], f is given (0, a),
    // (1, b) and (2, c).
    return Data::List::NonEmpty::NonEmpty<B>{std::move(head), imapListFrom(std::move(f), 1, ne.tail)};
  }
};

// The folds flatten the container to a list with the head in front. Counting from 0 over that list
// gives the tail its indices from 1 with no separate case for the head.
template <>
struct WithIndex::FoldableWithIndex<Data::List::NonEmpty::NonEmpty<>>
    : FoldableWithIndexDefaults<Data::List::NonEmpty::NonEmpty<>> {
  using Index = Int;
  template <class Fn, class A>
  static auto ifoldMap(Fn f, const Data::List::NonEmpty::NonEmpty<A>& ne) {
    return ListFolds::ifoldMapFrom(f, 0, Data::List::NonEmpty::toList(ne));
  }
  template <class Fn, class B, class A>
  static B ifoldr(Fn f, B z, const Data::List::NonEmpty::NonEmpty<A>& ne) {
    return ListFolds::ifoldrFrom(f, std::move(z), 0, Data::List::NonEmpty::toList(ne));
  }
  template <class Fn, class B, class A>
  static B ifoldl(Fn f, B z, const Data::List::NonEmpty::NonEmpty<A>& ne) {
    return ListFolds::ifoldlFrom(f, std::move(z), 0, Data::List::NonEmpty::toList(ne));
  }
  template <class Fn, class B, class A>
  static B ifoldlPrime(Fn f, B z, const Data::List::NonEmpty::NonEmpty<A>& ne) {
    return ListFolds::ifoldlFrom(f, std::move(z), 0, Data::List::NonEmpty::toList(ne));
  }
  // At least one element exists, so z is always passed through f, together with the last element.
  template <class Fn, class B, class A>
  static B ifoldrPrime(Fn f, B z, const Data::List::NonEmpty::NonEmpty<A>& ne) {
    return ListFolds::ifoldrPrimeFrom(f, std::move(z), 0, Data::List::NonEmpty::toList(ne));
  }
};

template <>
struct WithIndex::TraversableWithIndex<Data::List::NonEmpty::NonEmpty<>> {
  using Index = Int;
  // The head's action first, then, unless a short-circuiting monad stopped
  // there, the tail's from index 1.
  template <class Ap, class Fn, class A>
  static auto itraverse(Fn f, const Data::List::NonEmpty::NonEmpty<A>& ne) {
    using B = ActionResult<Ap, std::invoke_result_t<Fn&, const Int&, const A&>>;
    // The head's action is an argument and is made before liftA2Then is entered. The tail is a
    // thunk, so f is not called on any tail element until the thunk runs. The thunk borrows f and
    // ne by reference and must not be kept beyond this call.
    return Control::Monad::liftA2Then<Ap>(
        [](const B& b, const List<B>& bs) { return Data::List::NonEmpty::opColonBar(b, bs); },
        f(Int{0}, ne.head.force()), [&] { return itraverseListOff<Ap>(1, f, ne.tail); });
  }
};

// ---------------------------------------------------------------------------
// The one-element containers: optional values and `Identity` (index unit),
// pairs (index the first component). Each builds on the record below.

namespace WithIndex {

// The indexed operations of a container holding at most one element:
// Shape::element(t) gives a pointer to it (null when absent), Shape::index(t)
// its index, Shape::rebuild<Ap>(t, action) the action of the rebuilt
// container, Shape::remap(t, f) the container with the element mapped.
template <class Shape>
struct AtMostOne {
  // Each shape below calls the closure before `remap` returns, so borrowing f and t by reference
  // is enough. The element is thus mapped at once, unlike the head of a non-empty list.
  template <class Fn, class T>
  static auto imap(Fn f, const T& t) {
    return Shape::remap(t, [&f, &t](const auto& x) { return f(Shape::index(t), x); });
  }
  template <class Fn, class T>
  static auto ifoldMap(Fn f, const T& t) {
    using M = ResultOf<Fn, decltype(Shape::index(t)), std::remove_pointer_t<decltype(Shape::element(t))>>;
    const auto* x = Shape::element(t);
    // An absent element gives the empty value without a call of f. M is worked out from types
    // alone, so it is known in that case too.
    return x ? f(Shape::index(t), *x) : Data::Monoid::Monoid<M>::mempty();
  }
  template <class Fn, class T>
  static auto ifoldMapPrime(Fn f, const T& t) {
    using M = ResultOf<Fn, decltype(Shape::index(t)), std::remove_pointer_t<decltype(Shape::element(t))>>;
    using Mo = Data::Monoid::Monoid<M>;
    const auto* x = Shape::element(t);
    // The single step of a left fold that starts from mempty: the result is mempty <> f(i, x),
    // which the monoid laws make equal to the result of `ifoldMap`.
    return x ? Mo::mappend(Mo::mempty(), f(Shape::index(t), *x)) : Mo::mempty();
  }
  template <class Fn, class B, class T>
  static B ifoldr(Fn f, B z, const T& t) {
    const auto* x = Shape::element(t);
    // z is already computed, so it is only wrapped as a Lazy to give f the same signature as in
    // the list's `ifoldr`. Just one branch runs, so the move in the first never empties the z
    // returned by the second.
    return x ? B(f(Shape::index(t), *x, Lazy<B>(std::move(z)))) : z;
  }
  template <class Fn, class B, class T>
  static B ifoldrPrime(Fn f, B z, const T& t) {
    const auto* x = Shape::element(t);
    // Here f takes the B itself, not a Lazy<B>.
    return x ? B(f(Shape::index(t), *x, std::move(z))) : z;
  }
  template <class Fn, class B, class T>
  static B ifoldl(Fn f, B z, const T& t) {
    const auto* x = Shape::element(t);
    // The accumulator comes between index and element, as in the left folds of lists.
    return x ? B(f(Shape::index(t), std::move(z), *x)) : z;
  }
  template <class Fn, class B, class T>
  static B ifoldlPrime(Fn f, B z, const T& t) {
    // With one step at most there is no chain of steps to defer or force, so both left folds
    // coincide.
    return ifoldl(std::move(f), std::move(z), t);
  }
  // The shape decides whether the closure runs: for an absent element `rebuild` has to give the
  // pure action of the empty container, leaving f uncalled.
  template <class Ap, class Fn, class T>
  static auto itraverse(Fn f, const T& t) {
    return Shape::template rebuild<Ap>(t, [&f, &t](const auto& x) { return f(Shape::index(t), x); });
  }
};

// The one shape in which `element` can return null, and so the one that exercises the absent
// branches of AtMostOne.
struct MaybeShape {
  template <class A>
  static const A* element(const std::optional<A>& m) {
    // The pointer leads into m itself, so it holds only while m lives and keeps its value. An
    // empty m is not dereferenced.
    return m ? &*m : nullptr;
  }
  template <class A>
  static Unit index(const std::optional<A>&) {
    return {};
  }
  // The return type is spelled out because nullopt and the result of g differ in type, and a
  // deduced return type could not cover both.
  template <class A, class G>
  static auto remap(const std::optional<A>& m, G g) -> std::optional<std::decay_t<decltype(g(*m))>> {
    if (!m) return std::nullopt;
    return g(*m);
  }
  template <class Ap, class A, class G>
  static auto rebuild(const std::optional<A>& m, G g) {
    using B = ActionResult<Ap, decltype(g(*m))>;
    using Result = decltype(Data::Functor::Functor<Ap>::fmap([](const B& b) { return std::optional<B>(b); }, g(*m)));
    // `pure` and `fmap` may give different types for the same Ap, so both returns convert to
    // Result. The *m inside decltype above is never evaluated, and an empty m leaves g uncalled.
    if (!m) return Result(Control::Applicative::Applicative<Ap>::pure(std::optional<B>()));
    return Result(Data::Functor::Functor<Ap>::fmap([](const B& b) { return std::optional<B>(b); }, g(*m)));
  }
};

// `element` never gives null here, so f is called exactly once by every operation of AtMostOne.
struct IdentityShape {
  template <class A>
  static const A* element(const Data::Functor::Identity::Identity<A>& x) {
    return &x.runIdentity;
  }
  template <class A>
  static Unit index(const Data::Functor::Identity::Identity<A>&) {
    return {};
  }
  template <class A, class G>
  static auto remap(const Data::Functor::Identity::Identity<A>& x, G g) {
    // The g inside decltype only names the type; g runs once, for the value.
    return Data::Functor::Identity::Identity<std::decay_t<decltype(g(x.runIdentity))>>{g(x.runIdentity)};
  }
  template <class Ap, class A, class G>
  static auto rebuild(const Data::Functor::Identity::Identity<A>& x, G g) {
    using B = ActionResult<Ap, decltype(g(x.runIdentity))>;
    return Data::Functor::Functor<Ap>::fmap([](const B& b) { return Data::Functor::Identity::Identity<B>{b}; },
                                            g(x.runIdentity));
  }
};

// The first component passes through unchanged and doubles as the index: mapping f(k, x) = k + x
// over (3, 10) gives (3, 13).
template <class K>
struct PairShape {
  template <class A>
  static const A* element(const std::pair<K, A>& p) {
    return &p.second;
  }
  // Returns a reference into the pair, so the key is not copied here; the reference is tied to the
  // life of p.
  template <class A>
  static const K& index(const std::pair<K, A>& p) {
    return p.first;
  }
  template <class A, class G>
  static auto remap(const std::pair<K, A>& p, G g) {
    return std::pair<K, std::decay_t<decltype(g(p.second))>>(p.first, g(p.second));
  }
  template <class Ap, class A, class G>
  static auto rebuild(const std::pair<K, A>& p, G g) {
    using B = ActionResult<Ap, decltype(g(p.second))>;
    // The key is copied into the closure because an action may apply it after p is gone.
    return Data::Functor::Functor<Ap>::fmap([k = p.first](const B& b) { return std::pair<K, B>(k, b); }, g(p.second));
  }
};

// The records of a type built on AtMostOne.
template <class Shape, class I>
struct AtMostOneRecord : AtMostOne<Shape> {
  using Index = I;
};

}  // namespace WithIndex

template <>
struct WithIndex::FunctorWithIndex<Data::Maybe::Maybe> : AtMostOneRecord<MaybeShape, Unit> {};
template <>
struct WithIndex::FoldableWithIndex<Data::Maybe::Maybe> : AtMostOneRecord<MaybeShape, Unit> {};
template <>
struct WithIndex::TraversableWithIndex<Data::Maybe::Maybe> : AtMostOneRecord<MaybeShape, Unit> {};

template <>
struct WithIndex::FunctorWithIndex<Data::Functor::Identity::Identity<>> : AtMostOneRecord<IdentityShape, Unit> {};
template <>
struct WithIndex::FoldableWithIndex<Data::Functor::Identity::Identity<>> : AtMostOneRecord<IdentityShape, Unit> {};
template <>
struct WithIndex::TraversableWithIndex<Data::Functor::Identity::Identity<>> : AtMostOneRecord<IdentityShape, Unit> {
};

// Matches a pair type by its first component only, leaving the second as the element type, so K is
// both part of the container and its index type.
template <class K>
struct WithIndex::FunctorWithIndex<Data::Functor::PairOf<K>> : AtMostOneRecord<PairShape<K>, K> {};
template <class K>
struct WithIndex::FoldableWithIndex<Data::Functor::PairOf<K>> : AtMostOneRecord<PairShape<K>, K> {};
template <class K>
struct WithIndex::TraversableWithIndex<Data::Functor::PairOf<K>> : AtMostOneRecord<PairShape<K>, K> {};

// ---------------------------------------------------------------------------
// The element-free containers: f is never called.

namespace WithIndex {

// f is taken for its type alone, which fixes the new element type or the monoid. It must still be
// well-formed for an index of type Void, although no such index is ever made.
template <class Shape>
struct NoElements {
  using Index = Data::Void::Void;
  template <class Fn, class T>
  static auto imap(const Fn&, const T& t) {
    return Shape::template retype<ResultOf<Fn, Index, ArgOf<T>>>(t);
  }
  template <class Fn, class T>
  static auto ifoldMap(const Fn&, const T&) {
    return Data::Monoid::Monoid<ResultOf<Fn, Index, ArgOf<T>>>::mempty();
  }
  template <class Fn, class T>
  static auto ifoldMapPrime(const Fn&, const T&) {
    return Data::Monoid::Monoid<ResultOf<Fn, Index, ArgOf<T>>>::mempty();
  }
  // With nothing to visit, z is the answer of every fold that takes a start value.
  template <class Fn, class B, class T>
  static B ifoldr(const Fn&, B z, const T&) {
    return z;
  }
  template <class Fn, class B, class T>
  static B ifoldrPrime(const Fn&, B z, const T&) {
    return z;
  }
  template <class Fn, class B, class T>
  static B ifoldl(const Fn&, B z, const T&) {
    return z;
  }
  template <class Fn, class B, class T>
  static B ifoldlPrime(const Fn&, B z, const T&) {
    return z;
  }
  // No element means no effect, so the action is `pure` of the retyped container. The result type
  // B comes from invoke_result_t, which does not call f.
  template <class Ap, class Fn, class T>
  static auto itraverse(const Fn&, const T& t) {
    using B = ActionResult<Ap, std::invoke_result_t<const Fn&, const Index&, const ArgOf<T>&>>;
    return Control::Applicative::Applicative<Ap>::pure(Shape::template retype<B>(t));
  }
};

// A proxy carries no data, so retyping it is making a new one.
struct ProxyShape {
  template <class B, class A>
  static Data::Proxy::Proxy<B> retype(const Data::Proxy::Proxy<A>&) {
    return {};
  }
};
// The element type appears only in the type; the stored C is carried over unchanged, so a Const
// holding 5 is still holding 5 after `imap` or in the result of `itraverse`.
template <class C>
struct ConstShape {
  template <class B, class A>
  static Data::Functor::Const::Const<C, B> retype(const Data::Functor::Const::Const<C, A>& c) {
    return {c.getConst};
  }
};

// As ConstShape, for a wrapper whose field is getConstant.
template <class C>
struct ConstantShape {
  template <class B, class A>
  static Data::Functor::Constant::Constant<C, B> retype(const Data::Functor::Constant::Constant<C, A>& c) {
    return {c.getConstant};
  }
};

}  // namespace WithIndex

template <>
struct WithIndex::FunctorWithIndex<Data::Proxy::Proxy<>> : NoElements<ProxyShape> {};
template <>
struct WithIndex::FoldableWithIndex<Data::Proxy::Proxy<>> : NoElements<ProxyShape> {};
template <>
struct WithIndex::TraversableWithIndex<Data::Proxy::Proxy<>> : NoElements<ProxyShape> {};

// The folds use the monoid of f's result and not C, so C needs no monoid of its own.
template <class C>
struct WithIndex::FunctorWithIndex<Data::Functor::Const::Const<C>> : NoElements<ConstShape<C>> {};
template <class C>
struct WithIndex::FoldableWithIndex<Data::Functor::Const::Const<C>> : NoElements<ConstShape<C>> {};
template <class C>
struct WithIndex::TraversableWithIndex<Data::Functor::Const::Const<C>> : NoElements<ConstShape<C>> {};

template <class C>
struct WithIndex::FunctorWithIndex<Data::Functor::Constant::Constant<C>> : NoElements<ConstantShape<C>> {};
template <class C>
struct WithIndex::FoldableWithIndex<Data::Functor::Constant::Constant<C>> : NoElements<ConstantShape<C>> {};
template <class C>
struct WithIndex::TraversableWithIndex<Data::Functor::Constant::Constant<C>> : NoElements<ConstantShape<C>> {};

// ---------------------------------------------------------------------------
// Functions: the index is the argument.

template <class R>
struct WithIndex::FunctorWithIndex<Data::Functor::FunctionOf<R>> {
  using Index = R;
  // x -> f(x, g(x)).
  template <class Fn, class B>
  static auto imap(Fn f, std::function<B(R)> g) {
    using C = ResultOf<Fn, R, B>;
    // Nothing is called while mapping; every call of the new function runs g and then f, and no
    // result is remembered. With g(x) = 2 * x and f(i, b) = i + b, calling it with 5 gives 5 + 10
    // = 15. An empty g is noticed only at that call, where std::function throws bad_function_call.
    return std::function<C(R)>([f = std::move(f), g = std::move(g)](R x) { return C(f(x, g(x))); });
  }
};

}  // namespace tarnik
