#pragma once
// The bifoldable interface: two-argument containers whose elements of both
// kinds can be folded in order.
//
// An instance gives the lazy right fold `bifoldr(f, g, z, t)`, where f takes a
// first-kind element and g a second-kind one, each with the fold of the rest
// as a deferred value (`f(a, Lazy<C> rest)`); it inherits the strict left fold
// `bifoldl(f, g, z, t)` (`f(acc, a)`, `g(acc, b)`), `bifoldMap(f, g, t)` (the
// results of f and g combined in element order through their monoid, grouped
// to the right and ending with mempty) and `bifold(t)` (the elements, of one
// monoid, combined so) from `BifoldableDefaults`.

#include <functional>
#include <type_traits>
#include <utility>

#include <Data/Bifunctor.hpp>
#include <Data/Either.hpp>
#include <Data/Functor.hpp>
#include <Data/Lazy.hpp>
#include <Data/Monoid.hpp>

namespace tarnik {

namespace Data::Bifoldable {

using Data::Bifunctor::Applied2;
using Data::Bifunctor::Tag2Of;
using Data::Functor::EitherOf;
using Data::Functor::PairOf;
using Data::Lazy::Lazy;

template <class P>
struct Bifoldable;

template <class P>
struct BifoldableDefaults {
  template <class F, class G, class T>
  static auto bifoldMap(F f, G g, const T& t) {
    using M = std::decay_t<std::invoke_result_t<F&, const typename Data::Bifunctor::Unapply2<T>::first&>>;
    using Mo = Data::Monoid::Monoid<M>;
    return Bifoldable<P>::bifoldr([f](const auto& a, Lazy<M> rest) { return Mo::mappend(M(f(a)), *rest); },
                                  [g](const auto& b, Lazy<M> rest) { return Mo::mappend(M(g(b)), *rest); },
                                  Mo::mempty(), t);
  }
  template <class T>
  static auto bifold(const T& t) {
    auto id = [](const auto& x) { return x; };
    return Bifoldable<P>::bifoldMap(id, id, t);
  }
  // Folds from the right into a chain of steps, then runs it from z.
  template <class F, class G, class C, class T>
  static C bifoldl(F f, G g, C z, const T& t) {
    using Step = std::function<C(C)>;
    Step run = Bifoldable<P>::bifoldr(
        [f](const auto& a, Lazy<Step> rest) -> Step { return [f, a, rest](C acc) { return (*rest)(f(std::move(acc), a)); }; },
        [g](const auto& b, Lazy<Step> rest) -> Step { return [g, b, rest](C acc) { return (*rest)(g(std::move(acc), b)); }; },
        Step([](C acc) { return acc; }), t);
    return run(std::move(z));
  }
};

template <class F, class G, class C, Applied2 T>
C bifoldr(F f, G g, C z, const T& t) {
  return Bifoldable<Tag2Of<T>>::bifoldr(std::move(f), std::move(g), std::move(z), t);
}
template <class F, class G, class C, Applied2 T>
C bifoldl(F f, G g, C z, const T& t) {
  return Bifoldable<Tag2Of<T>>::bifoldl(std::move(f), std::move(g), std::move(z), t);
}

template <class F, class G, Applied2 T>
auto bifoldMap(F f, G g, const T& t) {
  return Bifoldable<Tag2Of<T>>::bifoldMap(std::move(f), std::move(g), t);
}
template <Applied2 T>
auto bifold(const T& t) {
  return Bifoldable<Tag2Of<T>>::bifold(t);
}

template <>
struct Bifoldable<PairOf<>> : BifoldableDefaults<PairOf<>> {
  template <class F, class G, class C, class A, class B>
  static C bifoldr(F f, G g, C z, const std::pair<A, B>& p) {
    return f(p.first, Lazy<C>::delay([g, z, b = p.second] { return C(g(b, Lazy<C>(z))); }));
  }
};

template <>
struct Bifoldable<EitherOf<>> : BifoldableDefaults<EitherOf<>> {
  template <class F, class G, class C, class A, class B>
  static C bifoldr(F f, G g, C z, const Data::Either::Either<A, B>& e) {
    if (e.isLeft()) return f(e.left(), Lazy<C>(std::move(z)));
    return g(e.right(), Lazy<C>(std::move(z)));
  }
};

}  // namespace Data::Bifoldable

}  // namespace tarnik
