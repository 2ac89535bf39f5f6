#pragma once
// Monads as tags.
//
// A monad is an empty tag type M that the caller hands to an operation as its
// first template argument (`foldlM<M>(...)`, `Stream<M, A>`). It provides
//
//   template <class A> using apply = ...;   // the type of an action yielding A
//   static apply<A> pure(A a);              // the action that yields a
//   static auto bind(apply<A> m, K k);      // runs m, then k(result); k : A -> apply<B>
//   static constexpr bool direct;
//
// A *direct* monad (`Identity`, `ST`, `IO`) has `apply<A>` equal to `A`: an
// action's effect happens when the expression computing it is evaluated, and
// `bind(a, k)` is `k(a)`. An action that runs later or more than once is then
// passed as a callable. Every other monad (optional, either, list, state,
// reader, writer, a caller's own) works through `bind` in continuation-passing
// style: the continuation may run once, never (a short-circuiting monad
// stops at the first failure) or several times (the list monad yields one
// result per run), so operations written against this protocol must not
// assume that code after a `bind` runs exactly once.

#include <type_traits>
#include <utility>

namespace Control::Monad {

// The type of an action of monad M yielding A.
template <class M, class A>
using MValue = typename M::template apply<A>;

template <class M>
concept MonadTag = requires { { M::direct } -> std::convertible_to<bool>; };

template <class M>
concept DirectMonad = MonadTag<M> && M::direct;

// The shared shape of the direct monads.
struct Direct {
  template <class A>
  using apply = A;
  static constexpr bool direct = true;

  template <class A>
  static constexpr std::decay_t<A> pure(A&& a) {
    return std::forward<A>(a);
  }
  template <class A, class K>
  static constexpr decltype(auto) bind(A&& a, K&& k) {
    return std::forward<K>(k)(std::forward<A>(a));
  }
};

// The identity monad: pure computation, no effects.
struct Identity : Direct {};

}  // namespace Control::Monad
