/*
 * Builds the indexed records of wrapper types out of the records of the functors they wrap. Each
 * record passes the caller's function on to the parts, first turning a part's own index into the
 * combined one where the two differ. A shape, where one is given, only unwraps and rewraps. Folds
 * that a record does not write out come from its EntryFolds base, which is given the record
 * itself, and so depend on the order of `entries`. The specialisations at the end attach the
 * records to the interfaces, on condition that the parts have the same interface.
 */
#pragma once
// Indexed instances for the functor combinators and transformers, built from
// the records of their parts: a composition indexes by the pair (outer
// index, inner index), a sum or product by `Left`/`Right` of the part's
// index, `IdentityT` and `Backwards` by the inner index, `ReaderT` (map only)
// by the pair (environment, inner index), and `Reverse` by the inner index
// with every visit (folds, effects) from the last element to the first. The
// folds other than `ifoldMap` walk the parts' own lazy right folds, so they
// are as lazy as the parts. Each record is written once over a shape (how
// the wrapper is taken apart and built).

#include <type_traits>
#include <utility>

#include <Control/Applicative/Backwards.hpp>
#include <Control/Monad/Trans/Identity.hpp>
#include <Control/Monad/Trans/Reader.hpp>
#include <Data/Either.hpp>
#include <Data/Functor/Compose.hpp>
#include <Data/Functor/Product.hpp>
#include <Data/Functor/Reverse.hpp>
#include <Data/Functor/Sum.hpp>
#include <WithIndex/Core.hpp>

namespace tarnik {

namespace WithIndex {

// The entries of part F's structure of A with each index made r(index).
template <class F, class A, class R, class FA>
auto entriesAs(const R& r, const FA& t) {
  using I = typename FoldableWithIndex<F>::Index;
  using J = std::decay_t<std::invoke_result_t<const R&, const I&>>;
  // r is copied into the closure so that the mapped list does not depend on the caller's r. F and
  // A must be named in the call because no argument determines them; R and FA are deduced.
  return Data::List::map([r](const std::pair<I, A>& e) { return std::pair<J, A>(r(e.first), e.second); },
                         WithIndex::indexedEntriesOf<F, A>(t));
}

// Keeps apart equal indices of two parts: with lists on both sides, position 0 occurs twice, once
// as Left 0 and once as Right 0.
template <class I, class J>
using EitherIndex = Data::Either::Either<I, J>;

// Gives the function that tags an index of the first part. Both types must be named, since a Left
// says nothing about the type on the other side.
template <class I, class J>
auto leftIndex() {
  return [](const I& i) { return EitherIndex<I, J>(Data::Either::Left<I>{i}); };
}
template <class I, class J>
auto rightIndex() {
  return [](const J& j) { return EitherIndex<I, J>(Data::Either::Right<J>{j}); };
}

// ---------------------------------------------------------------------------
// Composition: Shape::T<A> holds an F-structure of G-structures,
// Shape::inner(t) reads it and Shape::template wrap<B>(x) builds one.

template <class F, class G, class Shape>
struct ComposeRecord : EntryFolds<ComposeRecord<F, G, Shape>> {
  using I = typename FunctorWithIndex<F>::Index;
  using J = typename FunctorWithIndex<G>::Index;
  using Index = std::pair<I, J>;
  template <class A>
  using C = typename Shape::template T<A>;

  // Two nested maps: the outer one supplies k, the inner one l, and h sees the pair. In a list of
  // lists [[a, b], [c]] the indices are (0, 0), (0, 1) and (1, 0).
  template <class Fn, class A>
  static auto imap(Fn h, const C<A>& c) {
    using B = ResultOf<Fn, Index, A>;
    auto outer = FunctorWithIndex<F>::imap(
        [h](const I& k, const Apply<G, A>& s) {
          // h and k are captured by value because an inner map may be deferred, as for the head of
          // a non-empty list or a mapped function, and then runs after k has gone out of scope.
          return FunctorWithIndex<G>::imap([h, k](const J& l, const A& x) { return h(Index(k, l), x); }, s);
        },
        Shape::inner(c));
    return Shape::template wrap<B>(std::move(outer));
  }
  // Each inner structure is folded to one monoid value and the outer fold combines those, so an
  // empty inner structure contributes the empty value.
  template <class Fn, class A>
  static auto ifoldMap(Fn h, const C<A>& c) {
    return FoldableWithIndex<F>::ifoldMap(
        [&h](const auto& k, const Apply<G, A>& s) {
          // h and k are only borrowed here, so the inner fold has to finish its calls of h before
          // it returns.
          return FoldableWithIndex<G>::ifoldMap([&h, &k](const auto& l, const A& x) { return h(Index(k, l), x); }, s);
        },
        Shape::inner(c));
  }
  // Outer-major: every entry of the first inner structure, then the next.
  template <class A>
  static auto entries(const C<A>& c) {
    using FI = typename FoldableWithIndex<F>::Index;
    using GJ = typename FoldableWithIndex<G>::Index;
    using E = std::pair<std::pair<FI, GJ>, A>;
    // For [[a, b], [c]] the list is ((0, 0), a), ((0, 1), b), ((1, 0), c). An empty inner
    // structure adds no entry, though its outer index is still used up: in [[], [c]] the element c
    // has the index (1, 0).
    return Data::List::concatMap(
        [](const std::pair<FI, Apply<G, A>>& o) {
          return Data::List::map([k = o.first](const std::pair<GJ, A>& e) { return E({k, e.first}, e.second); },
                                 WithIndex::indexedEntriesOf<G, A>(o.second));
        },
        WithIndex::indexedEntriesOf<F, Apply<G, A>>(Shape::inner(c)));
  }
  // B is what an action of h delivers, not the action itself; the rebuilt container holds values
  // of B.
  template <class Ap, class Fn, class A>
  static auto itraverse(Fn h, const C<A>& c) {
    using B = ActionResult<Ap, std::invoke_result_t<Fn&, const Index&, const A&>>;
    // The inner traversal turns each G-structure into one action, and the outer traversal treats
    // these as the actions of its own elements. The outer record therefore fixes the order between
    // inner structures, the inner record the order within one.
    auto outer = TraversableWithIndex<F>::template itraverse<Ap>(
        [h](const auto& k, const Apply<G, A>& s) {
          // The lambda is not mutable, so h must be callable when const. Copies of h are also made
          // along the way: state that has to survive from one call to the next belongs behind a
          // reference, as the closures in `imapAccumL` hold it.
          return TraversableWithIndex<G>::template itraverse<Ap>(
              [h, k](const auto& l, const A& x) { return h(Index(k, l), x); }, s);
        },
        Shape::inner(c));
    // What arrives is an action of the bare nested structure; the wrapper is added inside the
    // action and brings no effect.
    return Data::Functor::Functor<Ap>::fmap(
        [](const Apply<F, Apply<G, B>>& t) { return Shape::template wrap<B>(t); }, std::move(outer));
  }
};

// ---------------------------------------------------------------------------
// Sum: the present part's operation. Shape::isLeft(t), left(t), right(t),
// and makeLeft<B>(x), makeRight<B>(y).

template <class F, class G, class Shape>
struct SumRecord : EntryFolds<SumRecord<F, G, Shape>> {
  using I = typename FunctorWithIndex<F>::Index;
  using J = typename FunctorWithIndex<G>::Index;
  using Index = EitherIndex<I, J>;
  template <class A>
  using S = typename Shape::template T<A>;

  // The side that is present stays the same, and only its elements change. Both branches must
  // return the same type, which makeLeft and makeRight provide by building the same T<B>.
  template <class Fn, class A>
  static auto imap(Fn h, const S<A>& s) {
    using B = ResultOf<Fn, Index, A>;
    if (Shape::isLeft(s))
      return Shape::template makeLeft<B>(FunctorWithIndex<F>::imap(
          [h](const I& k, const A& x) { return h(WithIndex::leftIndex<I, J>()(k), x); }, Shape::left(s)));
    return Shape::template makeRight<B>(FunctorWithIndex<G>::imap(
        [h](const J& k, const A& x) { return h(WithIndex::rightIndex<I, J>()(k), x); }, Shape::right(s)));
  }
  template <class Fn, class A>
  static auto ifoldMap(Fn h, const S<A>& s) {
    using M = ResultOf<Fn, Index, A>;
    // isLeft has to be asked before either part is read. The conversion to M gives both returns
    // one type, whatever type the part's own fold returns.
    if (Shape::isLeft(s))
      return M(FoldableWithIndex<F>::ifoldMap([&h](const I& k, const A& x) { return h(WithIndex::leftIndex<I, J>()(k), x); },
                                              Shape::left(s)));
    return M(FoldableWithIndex<G>::ifoldMap([&h](const J& k, const A& x) { return h(WithIndex::rightIndex<I, J>()(k), x); },
                                            Shape::right(s)));
  }
  // Only the present part is listed, its indices tagged: a list [a, b] on the left gives (Left 0,
  // a), (Left 1, b), and on the right (Right 0, a), (Right 1, b).
  template <class A>
  static List<std::pair<Index, A>> entries(const S<A>& s) {
    if (Shape::isLeft(s)) return WithIndex::entriesAs<F, A>(WithIndex::leftIndex<I, J>(), Shape::left(s));
    return WithIndex::entriesAs<G, A>(WithIndex::rightIndex<I, J>(), Shape::right(s));
  }
  template <class Ap, class Fn, class A>
  static auto itraverse(Fn h, const S<A>& s) {
    using B = ActionResult<Ap, std::invoke_result_t<Fn&, const Index&, const A&>>;
    // B is named explicitly because it cannot be recovered from Apply<F, B>. Each wrapper takes
    // its structure by reference and passes a copy to the shape, which takes it by value.
    auto wrapL = [](const Apply<F, B>& t) { return Shape::template makeLeft<B>(t); };
    auto wrapR = [](const Apply<G, B>& t) { return Shape::template makeRight<B>(t); };
    // Only the present part's actions are made, and the rebuilt sum has the same side as s.
    if (Shape::isLeft(s))
      return Data::Functor::Functor<Ap>::fmap(
          wrapL, TraversableWithIndex<F>::template itraverse<Ap>(
                     [h](const I& k, const A& x) { return h(WithIndex::leftIndex<I, J>()(k), x); }, Shape::left(s)));
    return Data::Functor::Functor<Ap>::fmap(
        wrapR, TraversableWithIndex<G>::template itraverse<Ap>(
                   [h](const J& k, const A& x) { return h(WithIndex::rightIndex<I, J>()(k), x); }, Shape::right(s)));
  }
};

// ---------------------------------------------------------------------------
// Product: the first part, then the second. Shape::first(p), second(p) and
// make<B>(x, y).

template <class F, class G, class Shape>
struct ProductRecord : EntryFolds<ProductRecord<F, G, Shape>> {
  using I = typename FunctorWithIndex<F>::Index;
  using J = typename FunctorWithIndex<G>::Index;
  using Index = EitherIndex<I, J>;
  template <class A>
  using P = typename Shape::template T<A>;

  template <class Fn, class A>
  static auto imap(Fn h, const P<A>& p) {
    using B = ResultOf<Fn, Index, A>;
    // The two maps are arguments of one call, so C++ does not fix which of them runs first; h must
    // not rely on seeing the first part before the second.
    return Shape::template make<B>(
        FunctorWithIndex<F>::imap([h](const I& k, const A& x) { return h(WithIndex::leftIndex<I, J>()(k), x); }, Shape::first(p)),
        FunctorWithIndex<G>::imap([h](const J& k, const A& x) { return h(WithIndex::rightIndex<I, J>()(k), x); },
                                  Shape::second(p)));
  }
  template <class Fn, class A>
  static auto ifoldMap(Fn h, const P<A>& p) {
    using M = ResultOf<Fn, Index, A>;
    // Two separate statements, not two arguments of `mappend`, so h is called on the whole first
    // part before it sees the second. The monoid need not be commutative, as a stays on the left.
    M a = FoldableWithIndex<F>::ifoldMap([&h](const I& k, const A& x) { return h(WithIndex::leftIndex<I, J>()(k), x); },
                                         Shape::first(p));
    M b = FoldableWithIndex<G>::ifoldMap([&h](const J& k, const A& x) { return h(WithIndex::rightIndex<I, J>()(k), x); },
                                         Shape::second(p));
    return Data::Monoid::Monoid<M>::mappend(a, b);
  }
  // For the lists [a, b] and [c] this gives (Left 0, a), (Left 1, b), (Right 0, c). Positions
  // start again at 0 in the second part, and the tag keeps them distinct.
  template <class A>
  static List<std::pair<Index, A>> entries(const P<A>& p) {
    return Data::List::opPlusPlus(WithIndex::entriesAs<F, A>(WithIndex::leftIndex<I, J>(), Shape::first(p)),
                                  WithIndex::entriesAs<G, A>(WithIndex::rightIndex<I, J>(), Shape::second(p)));
  }
  // The first part's actions, then, unless a short-circuiting monad stopped
  // there, the second part's.
  template <class Ap, class Fn, class A>
  static auto itraverse(Fn h, const P<A>& p) {
    using B = ActionResult<Ap, std::invoke_result_t<Fn&, const Index&, const A&>>;
    // The first traversal is an argument and is built before liftA2Then is entered.
    return Control::Monad::liftA2Then<Ap>(
        [](const Apply<F, B>& x, const Apply<G, B>& y) { return Shape::template make<B>(x, y); },
        TraversableWithIndex<F>::template itraverse<Ap>(
            [h](const I& k, const A& x) { return h(WithIndex::leftIndex<I, J>()(k), x); }, Shape::first(p)),
        [&] {
          // Held back in a thunk, so h is not called on the second part until the thunk runs. h
          // and p are borrowed by the thunk, which must not be kept beyond this call; the inner
          // closure has its own copy of h.
          return TraversableWithIndex<G>::template itraverse<Ap>(
              [h](const J& k, const A& x) { return h(WithIndex::rightIndex<I, J>()(k), x); }, Shape::second(p));
        });
  }
};

// ---------------------------------------------------------------------------
// One-field wrappers: the inner record, rewrapped, in the inner order.
// Shape::inner(t) and wrap<B>(x).

template <class F, class Shape>
struct WrapperRecord : EntryFolds<WrapperRecord<F, Shape>> {
  using Index = typename FunctorWithIndex<F>::Index;
  template <class A>
  using T = typename Shape::template T<A>;

  // The index needs no change, so h goes to the inner record as it is, and only the element type
  // of the wrapper is new.
  template <class Fn, class A>
  static auto imap(Fn h, const T<A>& t) {
    return Shape::template wrap<ResultOf<Fn, Index, A>>(FunctorWithIndex<F>::imap(std::move(h), Shape::inner(t)));
  }
  // Nothing is rewrapped, since a fold leaves no container behind.
  template <class Fn, class A>
  static auto ifoldMap(Fn h, const T<A>& t) {
    return FoldableWithIndex<F>::ifoldMap(std::move(h), Shape::inner(t));
  }
  // The inner entries unchanged, so the inherited folds visit in the inner order too.
  template <class A>
  static auto entries(const T<A>& t) {
    return WithIndex::indexedEntriesOf<F, A>(Shape::inner(t));
  }
  // As in the composition, the traversal runs on the bare inner structure and the wrapper is put
  // back by an `fmap`.
  template <class Ap, class Fn, class A>
  static auto itraverse(Fn h, const T<A>& t) {
    using B = ActionResult<Ap, std::invoke_result_t<Fn&, const Index&, const A&>>;
    return Data::Functor::Functor<Ap>::fmap(
        [](const Apply<F, B>& x) { return Shape::template wrap<B>(x); },
        TraversableWithIndex<F>::template itraverse<Ap>(std::move(h), Shape::inner(t)));
  }
};

// The shapes of the platform's wrappers.

template <class F, class G>
struct ComposeShape {
  template <class A>
  using T = Data::Functor::Compose::Compose<F, G, A>;
  // Returns a reference into the wrapper, valid only as long as the wrapper lives; the structure
  // is not copied.
  template <class A>
  static const auto& inner(const T<A>& c) {
    return c.getCompose;
  }
  // Takes the structure by value and moves it in, so a caller that hands over a temporary or a
  // moved value causes no copy here. B has to be named by the caller.
  template <class B>
  static T<B> wrap(Apply<F, Apply<G, B>> x) {
    return {std::move(x)};
  }
};

template <class F, class G>
struct SumShape {
  template <class A>
  using T = Data::Functor::Sum::Sum<F, G, A>;
  // Decides which of `left` and `right` may be called; SumRecord asks it before each use of them.
  template <class A>
  static bool isLeft(const T<A>& s) {
    return s.isInL();
  }
  // Only for a sum whose isLeft is true, as this reads the first alternative.
  template <class A>
  static const auto& left(const T<A>& s) {
    return std::get<0>(s.value).value;
  }
  // Only for a sum whose isLeft is false.
  template <class A>
  static const auto& right(const T<A>& s) {
    return std::get<1>(s.value).value;
  }
  // The InL tag carries the side. It is needed where F and G are the same functor, since the two
  // payload types are then equal and could not tell the sides apart.
  template <class B>
  static T<B> makeLeft(Apply<F, B> x) {
    return T<B>(Data::Functor::Sum::InL<Apply<F, B>>{std::move(x)});
  }
  template <class B>
  static T<B> makeRight(Apply<G, B> y) {
    return T<B>(Data::Functor::Sum::InR<Apply<G, B>>{std::move(y)});
  }
};

template <class F, class G>
struct ProductShape {
  template <class A>
  using T = Data::Functor::Product::Product<F, G, A>;
  template <class A>
  static const auto& first(const T<A>& p) {
    return p.first;
  }
  template <class A>
  static const auto& second(const T<A>& p) {
    return p.second;
  }
  // The order of the arguments is the order of the fields: swapping x and y would go unnoticed by
  // the compiler when F and G are the same functor.
  template <class B>
  static T<B> make(Apply<F, B> x, Apply<G, B> y) {
    return {std::move(x), std::move(y)};
  }
};

// The layer adds nothing to the index, so WrapperRecord serves it with only the field name
// runIdentityT to supply.
template <class M>
struct IdentityTShape {
  template <class A>
  using T = Control::Monad::Trans::Identity::IdentityT<M, A>;
  template <class A>
  static const auto& inner(const T<A>& t) {
    return t.runIdentityT;
  }
  template <class B>
  static T<B> wrap(Apply<M, B> x) {
    return {std::move(x)};
  }
};

// Combined with WrapperRecord, this visits and runs effects in the inner order. Neither the shape
// nor the record reverses anything; that is done by ReverseRecord alone.
template <class F>
struct BackwardsShape {
  template <class A>
  using T = Control::Applicative::Backwards::Backwards<F, A>;
  template <class A>
  static const auto& inner(const T<A>& t) {
    return t.forwards;
  }
  template <class B>
  static T<B> wrap(Apply<F, B> x) {
    return {std::move(x)};
  }
};

// ---------------------------------------------------------------------------
// Reverse: the inner indices, every visit from the last element back (so
// `ifoldMap` combines in the dual of the caller's monoid).

template <class F>
struct ReverseRecord : EntryFolds<ReverseRecord<F>> {
  using Index = typename FunctorWithIndex<F>::Index;
  template <class A>
  using T = Data::Functor::Reverse::Reverse<F, A>;

  // A map has no visiting order to turn round, so it is passed straight to the inner record. Each
  // element keeps its inner index: in a reversed [a, b, c], a still has 0.
  template <class Fn, class A>
  static auto imap(Fn h, const T<A>& t) {
    return T<ResultOf<Fn, Index, A>>{FunctorWithIndex<F>::imap(std::move(h), t.getReverse)};
  }
  // With no `ifoldMap` written in this record, this list is what turns the folds round. For [a, b,
  // c] it is (2, c), (1, b), (0, a): the order is reversed while each index stays with its
  // element. Reversing needs the whole inner list before its first entry is known, so the inner
  // structure must be finite.
  template <class A>
  static auto entries(const T<A>& t) {
    return Data::List::reverse(WithIndex::indexedEntriesOf<F, A>(t.getReverse));
  }
  // Effects from the last element to the first; each result stays at its
  // element's position.
  template <class Ap, class Fn, class A>
  static auto itraverse(Fn h, const T<A>& t) {
    using E = std::pair<Index, A>;
    using B = ActionResult<Ap, std::invoke_result_t<Fn&, const Index&, const A&>>;
    // The structure is flattened to a list of entries, the actions run over that list, and the
    // results come back as a list without the original shape.
    return Data::Functor::Functor<Ap>::fmap(
        [inner = t.getReverse](const List<B>& results) {
          // `refill` pairs that list with the old structure to regain its shape. The structure is
          // captured by copy, because an action may apply this function after t is gone.
          return T<B>{Data::Functor::Reverse::refill<F, A, B>(inner, results)};
        },
        Data::Functor::Reverse::traverseBackwards<Ap>([h = std::move(h)](const E& e) { return h(e.first, e.second); },
                                                      WithIndex::indexedEntriesOf<F, A>(t.getReverse)));
  }
};

}  // namespace WithIndex

// The condition keeps this specialisation from being chosen for parts without an instance, where
// ComposeRecord would fail on naming FunctorWithIndex<F>::Index.
template <class F, class G>
  requires WithIndex::IsFunctorWithIndex<F> && WithIndex::IsFunctorWithIndex<G>
struct WithIndex::FunctorWithIndex<Data::Functor::Compose::Compose<F, G>> : ComposeRecord<F, G, ComposeShape<F, G>> {};
// The record reads Index from the functor instances of F and G, so the parts need those here as
// well as the foldable ones.
template <class F, class G>
  requires WithIndex::IsFoldableWithIndex<F> && WithIndex::IsFoldableWithIndex<G>
struct WithIndex::FoldableWithIndex<Data::Functor::Compose::Compose<F, G>> : ComposeRecord<F, G, ComposeShape<F, G>> {};
template <class F, class G>
  requires WithIndex::IsTraversableWithIndex<F> && WithIndex::IsTraversableWithIndex<G>
struct WithIndex::TraversableWithIndex<Data::Functor::Compose::Compose<F, G>> : ComposeRecord<F, G, ComposeShape<F, G>> {};

// Index is the Either of the parts' indices even though a given sum uses just one side, because
// the side is known only at run time.
template <class F, class G>
  requires WithIndex::IsFunctorWithIndex<F> && WithIndex::IsFunctorWithIndex<G>
struct WithIndex::FunctorWithIndex<Data::Functor::Sum::Sum<F, G>> : SumRecord<F, G, SumShape<F, G>> {};
template <class F, class G>
  requires WithIndex::IsFoldableWithIndex<F> && WithIndex::IsFoldableWithIndex<G>
struct WithIndex::FoldableWithIndex<Data::Functor::Sum::Sum<F, G>> : SumRecord<F, G, SumShape<F, G>> {};
template <class F, class G>
  requires WithIndex::IsTraversableWithIndex<F> && WithIndex::IsTraversableWithIndex<G>
struct WithIndex::TraversableWithIndex<Data::Functor::Sum::Sum<F, G>> : SumRecord<F, G, SumShape<F, G>> {};

template <class F, class G>
  requires WithIndex::IsFunctorWithIndex<F> && WithIndex::IsFunctorWithIndex<G>
struct WithIndex::FunctorWithIndex<Data::Functor::Product::Product<F, G>> : ProductRecord<F, G, ProductShape<F, G>> {};
template <class F, class G>
  requires WithIndex::IsFoldableWithIndex<F> && WithIndex::IsFoldableWithIndex<G>
struct WithIndex::FoldableWithIndex<Data::Functor::Product::Product<F, G>> : ProductRecord<F, G, ProductShape<F, G>> {};
template <class F, class G>
  requires WithIndex::IsTraversableWithIndex<F> && WithIndex::IsTraversableWithIndex<G>
struct WithIndex::TraversableWithIndex<Data::Functor::Product::Product<F, G>> : ProductRecord<F, G, ProductShape<F, G>> {};

// The transformer has an instance whenever M has one, so layers can be stacked and the index stays
// that of the innermost functor.
template <class M>
  requires WithIndex::IsFunctorWithIndex<M>
struct WithIndex::FunctorWithIndex<Control::Monad::Trans::Identity::IdentityT<M>> : WrapperRecord<M, IdentityTShape<M>> {};
template <class M>
  requires WithIndex::IsFoldableWithIndex<M>
struct WithIndex::FoldableWithIndex<Control::Monad::Trans::Identity::IdentityT<M>> : WrapperRecord<M, IdentityTShape<M>> {};
template <class M>
  requires WithIndex::IsTraversableWithIndex<M>
struct WithIndex::TraversableWithIndex<Control::Monad::Trans::Identity::IdentityT<M>> : WrapperRecord<M, IdentityTShape<M>> {};

template <class F>
  requires WithIndex::IsFunctorWithIndex<F>
struct WithIndex::FunctorWithIndex<Control::Applicative::Backwards::Backwards<F>> : WrapperRecord<F, BackwardsShape<F>> {};
template <class F>
  requires WithIndex::IsFoldableWithIndex<F>
struct WithIndex::FoldableWithIndex<Control::Applicative::Backwards::Backwards<F>> : WrapperRecord<F, BackwardsShape<F>> {};
template <class F>
  requires WithIndex::IsTraversableWithIndex<F>
struct WithIndex::TraversableWithIndex<Control::Applicative::Backwards::Backwards<F>> : WrapperRecord<F, BackwardsShape<F>> {};

// The parts' order matters when nested: a Reverse of a Reverse reverses the entries twice, which
// restores the inner order.
template <class F>
  requires WithIndex::IsFunctorWithIndex<F>
struct WithIndex::FunctorWithIndex<Data::Functor::Reverse::Reverse<F>> : ReverseRecord<F> {};
template <class F>
  requires WithIndex::IsFoldableWithIndex<F>
struct WithIndex::FoldableWithIndex<Data::Functor::Reverse::Reverse<F>> : ReverseRecord<F> {};
template <class F>
  requires WithIndex::IsTraversableWithIndex<F>
struct WithIndex::TraversableWithIndex<Data::Functor::Reverse::Reverse<F>> : ReverseRecord<F> {};

// The reader layer: the environment paired with the inner index.
template <class R, class M>
  requires WithIndex::IsFunctorWithIndex<M>
struct WithIndex::FunctorWithIndex<Control::Monad::Trans::Reader::ReaderT<R, M>> {
  using Index = std::pair<R, typename FunctorWithIndex<M>::Index>;
  // Maps the function inside the reader and runs nothing yet: h is first called once an
  // environment is supplied, and again for each further run.
  template <class Fn, class A>
  static auto imap(Fn h, const Control::Monad::Trans::Reader::ReaderT<R, M, A>& t) {
    using I = typename FunctorWithIndex<M>::Index;
    using B = ResultOf<Fn, Index, A>;
    // The inner reader is copied into the new one, so the result does not depend on t.
    return Control::Monad::Trans::Reader::ReaderT<R, M, B>{[h = std::move(h), r = t.runReaderT](const R& e) {
      // r(e) produces the inner structure for this environment, and its map pairs e with each
      // inner index: with e = 7 and a list of two elements the indices are (7, 0) and (7, 1). e is
      // copied into the closure because the inner map may be deferred beyond this call.
      return FunctorWithIndex<M>::imap([h, e](const I& k, const A& x) { return h(Index(e, k), x); }, r(e));
    }};
  }
};

}  // namespace tarnik
