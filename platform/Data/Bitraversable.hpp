/*
 * Rebuilds a pair or an Either inside the applicative Ap. The free functions choose the instance
 * from the container's tag, and bisequenceA reuses bitraverse with identity functions, since its
 * elements are already actions. The sequencing of effects is left to Ap: a pair combines two
 * actions, while an Either maps over just one.
 */
#pragma once
// The bitraversable interface: two-argument containers rebuilt through an
// applicative. An instance gives `bitraverse<Ap>(f, g, t)` (f on first-kind
// elements, g on second-kind ones, effects in element order, in a monad
// stopping at the first failure) and inherits `bisequenceA<Ap>(t)`.

#include <type_traits>
#include <utility>

#include <Control/Applicative.hpp>
#include <Control/Monad.hpp>
#include <Data/Bifoldable.hpp>
#include <Data/Bifunctor.hpp>
#include <Data/Either.hpp>
#include <Data/Functor.hpp>
#include <Data/Traversable.hpp>

namespace tarnik {

namespace Data::Bitraversable {

using Data::Bifunctor::Applied2;
using Data::Bifunctor::Tag2Of;
using Data::Functor::EitherOf;
using Data::Functor::PairOf;

template <class P>
struct Bitraversable;

template <class P>
struct BitraversableDefaults {
  template <class Ap, class T>
  static auto bisequenceA(const T& t) {
    auto id = [](const auto& m) { return m; };
    return Bitraversable<P>::template bitraverse<Ap>(id, id, t);
  }
};

// Ap cannot be deduced from the arguments, so callers name it; F, G and T are deduced.
template <class Ap, class F, class G, Applied2 T>
auto bitraverse(F f, G g, const T& t) {
  return Bitraversable<Tag2Of<T>>::template bitraverse<Ap>(std::move(f), std::move(g), t);
}
template <class Ap, Applied2 T>
auto bisequenceA(const T& t) {
  return Bitraversable<Tag2Of<T>>::template bisequenceA<Ap>(t);
}

template <class Ap, class FB>
using ActionResult = Data::Traversable::ActionResult<Ap, FB>;

template <>
struct Bitraversable<PairOf<>> : BitraversableDefaults<PairOf<>> {
  template <class Ap, class F, class G, class A, class B>
  static auto bitraverse(F f, G g, const std::pair<A, B>& p) {
    using C = ActionResult<Ap, std::invoke_result_t<F&, const A&>>;
    using D = ActionResult<Ap, std::invoke_result_t<G&, const B&>>;
    // g travels as a deferred call so that liftA2Then can leave it uncalled when the first action
    // fails; passing g(p.second) would run it regardless. The deferred call borrows g and p, so it
    // is usable only until bitraverse returns.
    return Control::Monad::liftA2Then<Ap>([](const C& c, const D& d) { return std::pair<C, D>(c, d); }, f(p.first),
                                          [&] { return g(p.second); });
  }
};

template <>
struct Bitraversable<EitherOf<>> : BitraversableDefaults<EitherOf<>> {
  template <class Ap, class F, class G, class A, class B>
  static auto bitraverse(F f, G g, const Data::Either::Either<A, B>& e) {
    using C = ActionResult<Ap, std::invoke_result_t<F&, const A&>>;
    using D = ActionResult<Ap, std::invoke_result_t<G&, const B&>>;
    using E = Data::Either::Either<C, D>;
    using Fn = Data::Functor::Functor<Ap>;
    // Both wrappers return the full type E, because the deduced return type must agree in the two
    // branches. For a Left 3 where f gives an action carrying 4, the result carries Left 4 and g
    // is not called.
    auto left = [](const C& c) { return E(Data::Either::Left<C>{c}); };
    auto right = [](const D& d) { return E(Data::Either::Right<D>{d}); };
    if (e.isLeft()) return Fn::fmap(left, f(e.left()));
    return Fn::fmap(right, g(e.right()));
  }
};

}  // namespace Data::Bitraversable

}  // namespace tarnik
