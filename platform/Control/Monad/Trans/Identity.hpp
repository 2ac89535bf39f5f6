/*
 * Each instance here takes the held action out of its operands, hands it to M's instance of the
 * same class, and wraps the answer in a new `IdentityT`. Since no operation adds an effect, the
 * order of effects, failure and choice are decided by M alone. The tag `IdentityT<M>` selects the
 * instances, while `IdentityT<M, A>` carries the data. Show and Read for a full type go through
 * the lifted Show1 and Read1 instances, which in turn call M's.
 */
#pragma once
// The identity transformer: an action (or structure) of M with nothing added.
//
// `IdentityT<M, A>` holds `runIdentityT`, an `M<A>`; `IdentityT<M>` is the
// tag. It is a functor, applicative, alternative, foldable and traversable
// as M is, and a monad (a failing one when M fails) when M is a monad, every
// operation being M's own on the held value. Compared, written and read
// through M's lifted interfaces: "IdentityT x", x at precedence 11.

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <Control/Applicative.hpp>
#include <Control/Monad.hpp>
#include <Control/Monad/Trans/Class.hpp>
#include <Data/Foldable.hpp>
#include <Data/Functor.hpp>
#include <Data/Functor/Classes.hpp>
#include <Data/Traversable.hpp>

namespace tarnik {

namespace Control::Monad::Trans::Identity {

using Data::Functor::Apply;
using Data::Functor::Hole;

template <class M, class A = Hole>
struct IdentityT {
  using tag = IdentityT<M>;
  using arg = A;
  // This is the only member and the type is an aggregate, so the instances below build results
  // with plain braces around an action of M.
  Apply<M, A> runIdentityT;

  // Uses the `==` of `M<A>` directly, not Eq1. The body is instantiated only when two values are
  // compared, so an `M<A>` without `==` can still be held.
  friend bool operator==(const IdentityT& a, const IdentityT& b) { return a.runIdentityT == b.runIdentityT; }
};

namespace detail {

// Chosen when M is not a monad: the base is empty, so the tag offers no `pure` or `bind`, yet the
// functor, applicative and other instances remain usable.
template <class M, bool = MonadTag<M>>
struct IdentityTMonad {};

template <class M>
struct IdentityTMonad<M, true> {
  // Stays false whatever M is, because a value of this monad is always the wrapper and never a
  // bare A.
  static constexpr bool direct = false;

  template <class A>
  static IdentityT<M, std::decay_t<A>> pure(A&& a) {
    return {M::pure(std::forward<A>(a))};
  }
  // k must return an `IdentityT` over the same M: its action is read inside the callback, and its
  // full type is the type of the whole bind. The callback keeps k in a non-mutable closure, so k
  // must be callable when const.
  template <class A, class K>
  static auto bind(const IdentityT<M, A>& m, K k) -> std::invoke_result_t<K&, const A&> {
    return {M::bind(m.runIdentityT, [k = std::move(k)](const A& a) {
      // Both lambdas return by value, so the action outlives the temporary wrapper that k returns.
      return Data::Lazy::withStackRoom([&] { return k(a).runIdentityT; });
    })};
  }
};

}  // namespace detail

// With A left at its default, `Hole`, the type is the tag: it holds no action, and `apply` turns
// it back into a full type for a given A.
template <class M>
struct IdentityT<M, Hole> : detail::IdentityTMonad<M> {
  template <class A>
  using apply = IdentityT<M, A>;
};

// Returns a reference into m, so the result must not be kept longer than m; a temporary m lasts
// only to the end of the full expression.
template <class M, class A>
const Apply<M, A>& runIdentityT(const IdentityT<M, A>& m) {
  return m.runIdentityT;
}

// The held value changed by f (an `M<A>` to an `N<B>`).
template <class N, class F, class M, class A>
auto mapIdentityT(F f, const IdentityT<M, A>& m) {
  using NB = std::decay_t<std::invoke_result_t<F&, const Apply<M, A>&>>;
  // N cannot be deduced and must be named by the caller, while the new element type is read off
  // f's result: an f giving `N<bool>` yields `IdentityT<N, bool>`.
  return IdentityT<N, Data::Functor::ArgOf<NB>>{f(m.runIdentityT)};
}

}  // namespace Control::Monad::Trans::Identity

namespace Control::Monad::Trans::Class {

template <class M>
struct MonadTrans<Identity::IdentityT<M>> {
  template <class MA>
  static auto lift(MA m) {
    // No bind is needed, since an action of M already has the held shape; only its result type A
    // has to be recovered from MA.
    return Identity::IdentityT<M, Control::Monad::ActionResult<M, MA>>{std::move(m)};
  }
};

}  // namespace Control::Monad::Trans::Class

namespace Data::Functor {

template <class M>
struct Functor<Control::Monad::Trans::Identity::IdentityT<M>>
    : FunctorDefaults<Control::Monad::Trans::Identity::IdentityT<M>> {
  template <class Fn, class A>
  static auto fmap(Fn f, const Control::Monad::Trans::Identity::IdentityT<M, A>& m) {
    // M's fmap runs first because the new element type is taken from what it returns: an
    // int-to-string f over `M<int>` gives `IdentityT<M, string>`.
    auto mb = Functor<M>::fmap(std::move(f), m.runIdentityT);
    return Control::Monad::Trans::Identity::IdentityT<M, ActionOf<M, decltype(mb)>>{std::move(mb)};
  }

 private:
  template <class N, class NB>
  using ActionOf = Control::Monad::ActionResult<N, NB>;
};

}  // namespace Data::Functor

namespace Control::Applicative {

template <class M>
struct Applicative<Control::Monad::Trans::Identity::IdentityT<M>>
    : ApplicativeDefaults<Control::Monad::Trans::Identity::IdentityT<M>> {
  template <class A>
  static auto pure(A&& a) {
    // Goes through `Applicative<M>` rather than `M::pure`, so M need not be a monad here.
    return Control::Monad::Trans::Identity::IdentityT<M, std::decay_t<A>>{Applicative<M>::pure(std::forward<A>(a))};
  }
  template <class Fn, class A, class B>
  static auto liftA2(Fn f, const Control::Monad::Trans::Identity::IdentityT<M, A>& x,
                     const Control::Monad::Trans::Identity::IdentityT<M, B>& y) {
    // Combining is left to M's own `liftA2`, not rebuilt from bind, so an M that combines
    // independent actions in its own way keeps doing so.
    auto mc = Applicative<M>::liftA2(std::move(f), x.runIdentityT, y.runIdentityT);
    return Control::Monad::Trans::Identity::IdentityT<M, Control::Monad::ActionResult<M, decltype(mc)>>{std::move(mc)};
  }
};

template <class M>
struct Alternative<Control::Monad::Trans::Identity::IdentityT<M>>
    : AlternativeDefaults<Control::Monad::Trans::Identity::IdentityT<M>> {
  template <class A>
  static Control::Monad::Trans::Identity::IdentityT<M, A> empty() {
    // A appears in no argument, so callers must name it.
    return {Alternative<M>::template empty<A>()};
  }
  template <class A>
  static Control::Monad::Trans::Identity::IdentityT<M, A> opLessBarGreater(
      const Control::Monad::Trans::Identity::IdentityT<M, A>& a, const Control::Monad::Trans::Identity::IdentityT<M, A>& b) {
    // Both wrappers are already built when this is called; whether the second action's effects run
    // is M's decision.
    return {Alternative<M>::opLessBarGreater(a.runIdentityT, b.runIdentityT)};
  }
};

}  // namespace Control::Applicative

namespace Control::Monad {

template <class M>
struct MonadFail<Control::Monad::Trans::Identity::IdentityT<M>> {
  template <class A>
  static Control::Monad::Trans::Identity::IdentityT<M, A> fail(const std::string& message) {
    return {MonadFail<M>::template fail<A>(message)};
  }
};

}  // namespace Control::Monad

namespace Data::Foldable {

template <class M>
struct Foldable<Control::Monad::Trans::Identity::IdentityT<M>>
    : FoldableDefaults<Control::Monad::Trans::Identity::IdentityT<M>> {
  template <class A>
  static auto toList(const Control::Monad::Trans::Identity::IdentityT<M, A>& m) {
    return Foldable<M>::toList(m.runIdentityT);
  }
};

}  // namespace Data::Foldable

namespace Data::Traversable {

template <class M>
struct Traversable<Control::Monad::Trans::Identity::IdentityT<M>>
    : TraversableDefaults<Control::Monad::Trans::Identity::IdentityT<M>> {
  template <class Ap, class Fn, class A>
  static auto traverse(Fn f, const Control::Monad::Trans::Identity::IdentityT<M, A>& m) {
    // Ap is named by the caller. M's traverse gives an Ap action yielding an `M<B>`, and the outer
    // fmap wraps that yielded structure, so the result is an Ap of `IdentityT<M, B>` with no
    // further Ap effects.
    return Data::Functor::Functor<Ap>::fmap(
        [](const auto& mb) {
          using MB = std::decay_t<decltype(mb)>;
          return Control::Monad::Trans::Identity::IdentityT<M, Control::Monad::ActionResult<M, MB>>{mb};
        },
        Traversable<M>::template traverse<Ap>(std::move(f), m.runIdentityT));
  }
};

}  // namespace Data::Traversable

namespace Data::Functor::Classes {

template <class M>
struct Eq1<Control::Monad::Trans::Identity::IdentityT<M>> {
  template <class E, class A, class B>
  static bool liftEq(const E& eq, const Control::Monad::Trans::Identity::IdentityT<M, A>& x,
                     const Control::Monad::Trans::Identity::IdentityT<M, B>& y) {
    // The two sides may have different element types, as eq alone relates an A to a B.
    return Eq1<M>::liftEq(eq, x.runIdentityT, y.runIdentityT);
  }
};

template <class M>
struct Ord1<Control::Monad::Trans::Identity::IdentityT<M>> {
  template <class C, class A, class B>
  static Ordering liftCompare(const C& cmp, const Control::Monad::Trans::Identity::IdentityT<M, A>& x,
                              const Control::Monad::Trans::Identity::IdentityT<M, B>& y) {
    return Ord1<M>::liftCompare(cmp, x.runIdentityT, y.runIdentityT);
  }
};

template <class M>
struct Show1<Control::Monad::Trans::Identity::IdentityT<M>> : Show1Defaults<Control::Monad::Trans::Identity::IdentityT<M>> {
  template <class SP, class SL, class A>
  static void liftShowsPrec(const SP& sp, const SL& sl, Int d, const Control::Monad::Trans::Identity::IdentityT<M, A>& x,
                            std::string& out) {
    // The held value is shown at the precedence p that `showUnary` supplies, not at the outer d;
    // sp and sl pass through untouched because M's elements are the same A's.
    Data::Functor::Classes::showUnary(d, "IdentityT", [&](Int p, std::string& o) { Show1<M>::liftShowsPrec(sp, sl, p, x.runIdentityT, o); },
                      out);
  }
};

template <class M>
struct Read1<Control::Monad::Trans::Identity::IdentityT<M>> : Read1Defaults<Control::Monad::Trans::Identity::IdentityT<M>> {
  template <class A>
  static ReadPrec<Control::Monad::Trans::Identity::IdentityT<M, A>> liftReadPrec(ReadPrec<A> rp,
                                                                                ReadPrec<std::vector<A>> rl) {
    using T = Control::Monad::Trans::Identity::IdentityT<M, A>;
    // M's reader parses what follows the constructor name, and the lambda wraps the parsed
    // structure.
    return Classes::readData(Classes::readUnaryWith<T>(Read1<M>::liftReadPrec(std::move(rp), std::move(rl)), "IdentityT",
                                     [](const Apply<M, A>& x) { return T{x}; }));
  }
};

}  // namespace Data::Functor::Classes

namespace Text::Show {

// Only A is constrained here; M's part is needed through Show1 once `showsPrec` is instantiated.
template <class M, IsShow A>
struct Show<Control::Monad::Trans::Identity::IdentityT<M, A>> : ShowDefaults<Control::Monad::Trans::Identity::IdentityT<M, A>> {
  static void showsPrec(Int d, const Control::Monad::Trans::Identity::IdentityT<M, A>& x, std::string& out) {
    Data::Functor::Classes::showsPrec1(d, x, out);
  }
};

}  // namespace Text::Show

namespace Text::Read {

template <class M, IsRead A>
struct Read<Control::Monad::Trans::Identity::IdentityT<M, A>> : ReadDefaults<Control::Monad::Trans::Identity::IdentityT<M, A>> {
  static ReadPrec<Control::Monad::Trans::Identity::IdentityT<M, A>> readPrec() {
    // The result type is named in full because there is no argument to deduce it from.
    return Data::Functor::Classes::readPrec1<Control::Monad::Trans::Identity::IdentityT<M, A>>();
  }
};

}  // namespace Text::Read

}  // namespace tarnik
