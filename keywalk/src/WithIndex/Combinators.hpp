/*
 * Adapts a caller's indexed function to nested, paired, alternative and wrapped structures by
 * changing the index on its way through. Each record unwraps the structure, hands its parts to
 * their own indexed instances with a small closure that turns a part's index into the combined
 * one, and puts the wrapper back around the result. Beside these direct calls, `entries` gives the
 * same walk as a list of (index, element) pairs, and each record passes itself to `EntryFolds` for
 * the folds it does not write. The records hold no state; the constrained specialisations at the
 * end attach them to the type tags.
 */
#pragma once
// Indexed instances for the functor combinators and transformers, built from
// the records of their parts: a composition indexes by the pair (outer
// index, inner index), a sum or product by `Left`/`Right` of the part's
// index, `IdentityT` and `Backwards` by the inner index, `ReaderT` (map only)
// by the pair (environment, inner index), and `Reverse` by the inner index
// with every visit (folds, effects) from the last element to the first. The folds other than `ifoldMap` walk the
// parts' own lazy right folds, so they are as lazy as the parts.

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

// The entries of part F's structure with each index made r(index).
template <class F, class R, class FA>
auto entriesAs(const R& r, const FA& t) {
  using I = typename FoldableWithIndex<F>::Index;
  using A = ArgOf<FA>;
  using J = std::decay_t<std::invoke_result_t<const R&, const I&>>;
  // `r` is copied into the closure because callers pass a temporary, which a list evaluated later
  // would outlive. With `leftIndex` as `r`, entries (0, a), (1, b) become (Left 0, a), (Left 1,
  // b); elements and order stay as they are.
  return Data::List::map([r](const std::pair<I, A>& e) { return std::pair<J, A>(r(e.first), e.second); },
                         indexedEntries<F>(t));
}

// The side tells which part an index belongs to, so index 0 of the first part and index 0 of the
// second stay distinct as Left 0 and Right 0.
template <class I, class J>
using EitherIndex = Data::Either::Either<I, J>;

template <class I, class J>
auto leftIndex() {
  // `Left<I>` alone fixes only one side of the type, so the conversion names the full
  // `EitherIndex<I, J>`. That gives `leftIndex` and `rightIndex` the same result type, which lets
  // one caller's function serve both parts.
  return [](const I& i) { return EitherIndex<I, J>(Data::Either::Left<I>{i}); };
}
template <class I, class J>
auto rightIndex() {
  return [](const J& j) { return EitherIndex<I, J>(Data::Either::Right<J>{j}); };
}

// ---------------------------------------------------------------------------
// Composition.

template <class F, class G>
struct ComposeRecord : EntryFolds<ComposeRecord<F, G>> {
  using I = typename FunctorWithIndex<F>::Index;
  using J = typename FunctorWithIndex<G>::Index;
  using Index = std::pair<I, J>;
  template <class A>
  using C = Data::Functor::Compose::Compose<F, G, A>;

  // Two nested maps: the outer one treats each inner structure as a single element and remembers
  // its index for the inner one. With both parts indexed by position from zero, [[a, b], [c]]
  // calls `h` with (0, 0), (0, 1) and (1, 0).
  template <class Fn, class A>
  static auto imap(Fn h, const C<A>& c) {
    auto outer = FunctorWithIndex<F>::imap(
        [h](const I& k, const Apply<G, A>& s) {
          // `h` and `k` are held by value because a mapped structure may run its function later,
          // as the `ReaderT` instance below does when it is given an environment. The closures are
          // not mutable, so `h` must be callable as const.
          return FunctorWithIndex<G>::imap([h, k](const J& l, const A& x) { return h(Index(k, l), x); }, s);
        },
        c.getCompose);
    // `outer` is an F of G of the new element type; taking `ArgOf` twice peels off F and then G to
    // find that type, which is not named anywhere else here.
    return C<ArgOf<ArgOf<decltype(outer)>>>{std::move(outer)};
  }
  template <class Fn, class A>
  static auto ifoldMap(Fn h, const C<A>& c) {
    // The inner fold's result is itself the monoid value that the outer fold combines, so no extra
    // combining step is needed between the two levels.
    return FoldableWithIndex<F>::ifoldMap(
        [&h](const auto& k, const Apply<G, A>& s) {
          // Unlike in `imap`, `h` and `k` are captured by reference, which relies on both folds
          // calling their function before they return.
          return FoldableWithIndex<G>::ifoldMap([&h, &k](const auto& l, const A& x) { return h(Index(k, l), x); }, s);
        },
        c.getCompose);
  }
  // Outer-major: every entry of the first inner structure, then the next.
  template <class A>
  static auto entries(const C<A>& c) {
    using FI = typename FoldableWithIndex<F>::Index;
    using GJ = typename FoldableWithIndex<G>::Index;
    using E = std::pair<std::pair<FI, GJ>, A>;
    // The pair types are spelled from the foldable records of F and G. An inner structure without
    // entries adds nothing to the list, but the outer index still advances past it: [[a], [], [b]]
    // by position gives (0, 0) and (2, 0).
    return Data::List::concatMap(
        [](const std::pair<FI, Apply<G, A>>& o) {
          // The outer index is copied into the closure, since the mapped inner list may be
          // evaluated after `o` is gone.
          return Data::List::map([k = o.first](const std::pair<GJ, A>& e) { return E({k, e.first}, e.second); },
                                 indexedEntries<G>(o.second));
        },
        indexedEntries<F>(c.getCompose));
  }
  template <class Ap, class Fn, class A>
  static auto itraverse(Fn h, const C<A>& c) {
    // The inner traversal returns an action, which the outer traversal takes as the effect of one
    // of its elements. The effects therefore run through the first inner structure before the
    // second whenever F visits its elements in that order.
    auto outer = TraversableWithIndex<F>::template itraverse<Ap>(
        [h](const auto& k, const Apply<G, A>& s) {
          return TraversableWithIndex<G>::template itraverse<Ap>(
              [h, k](const auto& l, const A& x) { return h(Index(k, l), x); }, s);
        },
        c.getCompose);
    // The traversal yields F of G of B inside `Ap`, so the `Compose` wrapper has to be added under
    // the effect with `fmap`. The closure reads the element type off its argument in the same way
    // as `imap`.
    return Data::Functor::Functor<Ap>::fmap(
        [](const auto& t) { return C<ArgOf<ArgOf<std::decay_t<decltype(t)>>>>{t}; }, std::move(outer));
  }
};

// ---------------------------------------------------------------------------
// Sum: the present part's operation.

template <class F, class G>
struct SumRecord : EntryFolds<SumRecord<F, G>> {
  using I = typename FunctorWithIndex<F>::Index;
  using J = typename FunctorWithIndex<G>::Index;
  using Index = EitherIndex<I, J>;
  template <class A>
  using S = Data::Functor::Sum::Sum<F, G, A>;

  template <class Fn, class A>
  static auto imap(Fn h, const S<A>& s) {
    using B = ResultOf<Fn, Index, A>;
    // `B` is fixed before the branch so that both returns have the one type `S<B>`, as the deduced
    // return type requires. `std::get<0>` is valid only once `isInL()` has answered true, and
    // `std::get<1>` only when it has not.
    if (s.isInL())
      return S<B>(Data::Functor::Sum::InL<Apply<F, B>>{FunctorWithIndex<F>::imap(
          [h](const I& k, const A& x) { return h(leftIndex<I, J>()(k), x); }, std::get<0>(s.value).value)});
    return S<B>(Data::Functor::Sum::InR<Apply<G, B>>{FunctorWithIndex<G>::imap(
        [h](const J& k, const A& x) { return h(rightIndex<I, J>()(k), x); }, std::get<1>(s.value).value)});
  }
  template <class Fn, class A>
  static auto ifoldMap(Fn h, const S<A>& s) {
    using M = ResultOf<Fn, Index, A>;
    // Both branches convert to `M`, so the return type agrees even if the two parts' folds return
    // different types.
    if (s.isInL())
      return M(FoldableWithIndex<F>::ifoldMap([&h](const I& k, const A& x) { return h(leftIndex<I, J>()(k), x); },
                                              std::get<0>(s.value).value));
    return M(FoldableWithIndex<G>::ifoldMap([&h](const J& k, const A& x) { return h(rightIndex<I, J>()(k), x); },
                                            std::get<1>(s.value).value));
  }
  template <class A>
  static List<std::pair<Index, A>> entries(const S<A>& s) {
    // Only the present part is listed, so within one value the indices are all Left or all Right.
    if (s.isInL()) return entriesAs<F>(leftIndex<I, J>(), std::get<0>(s.value).value);
    return entriesAs<G>(rightIndex<I, J>(), std::get<1>(s.value).value);
  }
  // `B` is the element type inside the action that `h` returns, not the action itself; the rebuilt
  // sum holds plain `B` values under a single `Ap`.
  template <class Ap, class Fn, class A>
  static auto itraverse(Fn h, const S<A>& s) {
    using B = ActionResult<Ap, std::invoke_result_t<Fn&, const Index&, const A&>>;
    // The alternative is chosen again under the effect: the traversal returns only the part, and
    // without this step the result would no longer say which side it came from.
    auto wrapL = [](const Apply<F, B>& t) { return S<B>(Data::Functor::Sum::InL<Apply<F, B>>{t}); };
    auto wrapR = [](const Apply<G, B>& t) { return S<B>(Data::Functor::Sum::InR<Apply<G, B>>{t}); };
    if (s.isInL())
      return Data::Functor::Functor<Ap>::fmap(
          wrapL, TraversableWithIndex<F>::template itraverse<Ap>(
                     [h](const I& k, const A& x) { return h(leftIndex<I, J>()(k), x); }, std::get<0>(s.value).value));
    return Data::Functor::Functor<Ap>::fmap(
        wrapR, TraversableWithIndex<G>::template itraverse<Ap>(
                   [h](const J& k, const A& x) { return h(rightIndex<I, J>()(k), x); }, std::get<1>(s.value).value));
  }
};

// ---------------------------------------------------------------------------
// Product: the first part, then the second.

template <class F, class G>
struct ProductRecord : EntryFolds<ProductRecord<F, G>> {
  using I = typename FunctorWithIndex<F>::Index;
  using J = typename FunctorWithIndex<G>::Index;
  using Index = EitherIndex<I, J>;
  template <class A>
  using P = Data::Functor::Product::Product<F, G, A>;

  template <class Fn, class A>
  static auto imap(Fn h, const P<A>& p) {
    using B = ResultOf<Fn, Index, A>;
    // A braced list is evaluated left to right, so the first part is mapped before the second.
    // Each closure has its own copy of `h`, so state kept inside the function object is not shared
    // between the parts.
    return P<B>{
        FunctorWithIndex<F>::imap([h](const I& k, const A& x) { return h(leftIndex<I, J>()(k), x); }, p.first),
        FunctorWithIndex<G>::imap([h](const J& k, const A& x) { return h(rightIndex<I, J>()(k), x); }, p.second)};
  }
  template <class Fn, class A>
  static auto ifoldMap(Fn h, const P<A>& p) {
    using M = ResultOf<Fn, Index, A>;
    M a = FoldableWithIndex<F>::ifoldMap([&h](const I& k, const A& x) { return h(leftIndex<I, J>()(k), x); }, p.first);
    // Both folds are called before `mappend` sees either value, so a first result that already
    // decides the answer does not prevent the second call.
    M b =
        FoldableWithIndex<G>::ifoldMap([&h](const J& k, const A& x) { return h(rightIndex<I, J>()(k), x); }, p.second);
    // The argument order matters for a monoid that does not commute: with strings, parts folding
    // to "ab" and "c" must give "abc", not "cab".
    return Data::Monoid::Monoid<M>::mappend(a, b);
  }
  template <class A>
  static List<std::pair<Index, A>> entries(const P<A>& p) {
    // Elements a, b in the first part and c in the second, indexed by position, are listed as
    // (Left 0, a), (Left 1, b), (Right 0, c).
    return Data::List::opPlusPlus(entriesAs<F>(leftIndex<I, J>(), p.first),
                                  entriesAs<G>(rightIndex<I, J>(), p.second));
  }
  // The first part's action is bound before the second's is made, so the
  // effects of a direct monad run first part first.
  template <class Ap, class Fn, class A>
  static auto itraverse(Fn h, const P<A>& p) {
    using B = ActionResult<Ap, std::invoke_result_t<Fn&, const Index&, const A&>>;
    auto a = TraversableWithIndex<F>::template itraverse<Ap>(
        [h](const I& k, const A& x) { return h(leftIndex<I, J>()(k), x); }, p.first);
    auto b = TraversableWithIndex<G>::template itraverse<Ap>(
        [h](const J& k, const A& x) { return h(rightIndex<I, J>()(k), x); }, p.second);
    // Where values of `Ap` only describe effects, making `a` first does not order them; the order
    // then comes from `liftA2` taking the first part's action as its first argument.
    return Control::Applicative::Applicative<Ap>::liftA2(
        [](const Apply<F, B>& x, const Apply<G, B>& y) { return P<B>{x, y}; }, std::move(a), std::move(b));
  }
};

// ---------------------------------------------------------------------------
// The identity layer: the inner record, rewrapped.

template <class M>
struct IdentityTRecord : EntryFolds<IdentityTRecord<M>> {
  using Index = typename FunctorWithIndex<M>::Index;
  template <class A>
  using T = Control::Monad::Trans::Identity::IdentityT<M, A>;

  template <class Fn, class A>
  static auto imap(Fn h, const T<A>& t) {
    using B = ResultOf<Fn, Index, A>;
    // The layer adds nothing to the index, so `h` goes to the inner record unchanged and can be
    // moved instead of being wrapped in a closure.
    return T<B>{FunctorWithIndex<M>::imap(std::move(h), t.runIdentityT)};
  }
  template <class Fn, class A>
  static auto ifoldMap(Fn h, const T<A>& t) {
    return FoldableWithIndex<M>::ifoldMap(std::move(h), t.runIdentityT);
  }
  template <class A>
  static auto entries(const T<A>& t) {
    return indexedEntries<M>(t.runIdentityT);
  }
  template <class Ap, class Fn, class A>
  static auto itraverse(Fn h, const T<A>& t) {
    using B = ActionResult<Ap, std::invoke_result_t<Fn&, const Index&, const A&>>;
    // The inner traversal knows nothing of the layer, so `IdentityT` is put back with `fmap` once
    // the element type `B` is known.
    return Data::Functor::Functor<Ap>::fmap([](const Apply<M, B>& x) { return T<B>{x}; },
                                            TraversableWithIndex<M>::template itraverse<Ap>(std::move(h), t.runIdentityT));
  }
};

// ---------------------------------------------------------------------------
// Backwards: the inner record, rewrapped, in the inner order.

template <class F>
struct BackwardsRecord : EntryFolds<BackwardsRecord<F>> {
  using Index = typename FunctorWithIndex<F>::Index;
  template <class A>
  using T = Control::Applicative::Backwards::Backwards<F, A>;

  template <class Fn, class A>
  static auto imap(Fn h, const T<A>& t) {
    return T<ResultOf<Fn, Index, A>>{FunctorWithIndex<F>::imap(std::move(h), t.forwards)};
  }
  template <class Fn, class A>
  static auto ifoldMap(Fn h, const T<A>& t) {
    return FoldableWithIndex<F>::ifoldMap(std::move(h), t.forwards);
  }
  template <class A>
  static auto entries(const T<A>& t) {
    return indexedEntries<F>(t.forwards);
  }
  template <class Ap, class Fn, class A>
  static auto itraverse(Fn h, const T<A>& t) {
    using B = ActionResult<Ap, std::invoke_result_t<Fn&, const Index&, const A&>>;
    // Only F's own traversal is used here, so the reversed effect order of the applicative of
    // `Backwards` plays no part: elements are visited as F visits them.
    return Data::Functor::Functor<Ap>::fmap([](const Apply<F, B>& x) { return T<B>{x}; },
                                            TraversableWithIndex<F>::template itraverse<Ap>(std::move(h), t.forwards));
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

  template <class Fn, class A>
  static auto imap(Fn h, const T<A>& t) {
    // Mapping keeps every element in its place, so there is no visit order to reverse and F's own
    // map serves as it is.
    return T<ResultOf<Fn, Index, A>>{FunctorWithIndex<F>::imap(std::move(h), t.getReverse)};
  }
  template <class A>
  static auto entries(const T<A>& t) {
    // Each entry keeps its original index: (0, a), (1, b) becomes (1, b), (0, a). Reversing must
    // reach the end of the inner entries before it can give the first one, so an endless inner
    // structure yields nothing. There is no `ifoldMap` here, unlike in the other records, because
    // passing it on to F would combine from the first element to the last.
    return Data::List::reverse(indexedEntries<F>(t.getReverse));
  }
  // Effects from the last element to the first; each result stays at its
  // element's position.
  template <class Ap, class Fn, class A>
  static auto itraverse(Fn h, const T<A>& t) {
    using E = std::pair<Index, A>;
    using B = ActionResult<Ap, std::invoke_result_t<Fn&, const Index&, const A&>>;
    // The effects are run over a plain list of entries, which loses the shape of F, so a copy of
    // the inner structure is kept in the closure to be filled with the results. For a, b, c the
    // effects run for c, b, a, while the new structure still reads a', b', c'.
    return Data::Functor::Functor<Ap>::fmap(
        [inner = t.getReverse](const List<B>& results) {
          return T<B>{Data::Functor::Reverse::refill<F, A, B>(inner, results)};
        },
        Data::Functor::Reverse::traverseBackwards<Ap>([h = std::move(h)](const E& e) { return h(e.first, e.second); },
                                                      indexedEntries<F>(t.getReverse)));
  }
};

}  // namespace WithIndex

// The three instances share one record but are constrained separately, so parts that can only be
// mapped give a composition that can only be mapped. This works because the record's member
// templates are compiled only when they are called.
template <class F, class G>
  requires WithIndex::IsFunctorWithIndex<F> && WithIndex::IsFunctorWithIndex<G>
struct WithIndex::FunctorWithIndex<Data::Functor::Compose::Compose<F, G>> : ComposeRecord<F, G> {};
// The inherited `Index` is read from the parts' `FunctorWithIndex` records, so F and G need those
// as well as the foldable instances checked here.
template <class F, class G>
  requires WithIndex::IsFoldableWithIndex<F> && WithIndex::IsFoldableWithIndex<G>
struct WithIndex::FoldableWithIndex<Data::Functor::Compose::Compose<F, G>> : ComposeRecord<F, G> {};
template <class F, class G>
  requires WithIndex::IsTraversableWithIndex<F> && WithIndex::IsTraversableWithIndex<G>
struct WithIndex::TraversableWithIndex<Data::Functor::Compose::Compose<F, G>> : ComposeRecord<F, G> {};

// Both parts must have the instance although a value holds just one of them: which one is known
// only at run time, so both branches are compiled.
template <class F, class G>
  requires WithIndex::IsFunctorWithIndex<F> && WithIndex::IsFunctorWithIndex<G>
struct WithIndex::FunctorWithIndex<Data::Functor::Sum::Sum<F, G>> : SumRecord<F, G> {};
template <class F, class G>
  requires WithIndex::IsFoldableWithIndex<F> && WithIndex::IsFoldableWithIndex<G>
struct WithIndex::FoldableWithIndex<Data::Functor::Sum::Sum<F, G>> : SumRecord<F, G> {};
template <class F, class G>
  requires WithIndex::IsTraversableWithIndex<F> && WithIndex::IsTraversableWithIndex<G>
struct WithIndex::TraversableWithIndex<Data::Functor::Sum::Sum<F, G>> : SumRecord<F, G> {};

// Nested tags give nested indices: in a product of F with a product of G and H, an element of G
// has an index of the form Right (Left k).
template <class F, class G>
  requires WithIndex::IsFunctorWithIndex<F> && WithIndex::IsFunctorWithIndex<G>
struct WithIndex::FunctorWithIndex<Data::Functor::Product::Product<F, G>> : ProductRecord<F, G> {};
template <class F, class G>
  requires WithIndex::IsFoldableWithIndex<F> && WithIndex::IsFoldableWithIndex<G>
struct WithIndex::FoldableWithIndex<Data::Functor::Product::Product<F, G>> : ProductRecord<F, G> {};
template <class F, class G>
  requires WithIndex::IsTraversableWithIndex<F> && WithIndex::IsTraversableWithIndex<G>
struct WithIndex::TraversableWithIndex<Data::Functor::Product::Product<F, G>> : ProductRecord<F, G> {};

template <class M>
  requires WithIndex::IsFunctorWithIndex<M>
struct WithIndex::FunctorWithIndex<Control::Monad::Trans::Identity::IdentityT<M>> : IdentityTRecord<M> {};
template <class M>
  requires WithIndex::IsFoldableWithIndex<M>
struct WithIndex::FoldableWithIndex<Control::Monad::Trans::Identity::IdentityT<M>> : IdentityTRecord<M> {};
template <class M>
  requires WithIndex::IsTraversableWithIndex<M>
struct WithIndex::TraversableWithIndex<Control::Monad::Trans::Identity::IdentityT<M>> : IdentityTRecord<M> {};

template <class F>
  requires WithIndex::IsFunctorWithIndex<F>
struct WithIndex::FunctorWithIndex<Control::Applicative::Backwards::Backwards<F>> : BackwardsRecord<F> {};
template <class F>
  requires WithIndex::IsFoldableWithIndex<F>
struct WithIndex::FoldableWithIndex<Control::Applicative::Backwards::Backwards<F>> : BackwardsRecord<F> {};
template <class F>
  requires WithIndex::IsTraversableWithIndex<F>
struct WithIndex::TraversableWithIndex<Control::Applicative::Backwards::Backwards<F>> : BackwardsRecord<F> {};

// The map gives the same elements and indices as F's; only the folds and the traversal differ from
// those of F.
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
  template <class Fn, class A>
  static auto imap(Fn h, const Control::Monad::Trans::Reader::ReaderT<R, M, A>& t) {
    using I = typename FunctorWithIndex<M>::Index;
    using B = ResultOf<Fn, Index, A>;
    // Nothing is mapped until the result is run with an environment: `h` and the original reader
    // are stored in the new function, and each run calls `r(e)` and maps what it returns.
    return Control::Monad::Trans::Reader::ReaderT<R, M, B>{[h = std::move(h), r = t.runReaderT](const R& e) {
      // `e` is copied because the inner structure may itself call the function after this run has
      // returned. With environment 5, the element at inner index 2 is passed to `h` with index (5,
      // 2).
      return FunctorWithIndex<M>::imap([h, e](const I& k, const A& x) { return h(Index(e, k), x); }, r(e));
    }};
  }
};

}  // namespace tarnik
