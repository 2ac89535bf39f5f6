#pragma once
// Turning a structure inside out through alignment.
//
// `Crosswalk<T>` over a structure tag T: crosswalk<F>(h, xs) maps every
// element to a container of the aligning type F (any type with `Align`)
// and aligns the results, so each position of the F holds the structure of
// the values the elements' results have there, in the elements' order;
// sequenceL<F>(xs) is crosswalk with the identity. `Bicrosswalk<T>` does
// the same for the two-sided `Either` and `These`. h is called once per
// element, in element order.

#include <type_traits>
#include <utility>
#include <vector>

#include <Data/Either.hpp>
#include <Data/Functor/Compose.hpp>
#include <Data/Functor/Identity.hpp>
#include <Data/Sequence.hpp>
#include <Data/Twinfold/Internal.hpp>

namespace tarnik {

namespace Data::Crosswalk {

using Data::Functor::Applied;
using Data::Functor::ArgOf;
using Data::Functor::Functor;
using Data::Functor::NoTag;
using Data::Functor::StdVector;
using Data::Functor::TagOf;
using Data::Lazy::Lazy;
using Data::List::List;
using Data::These::That;
using Data::These::These;
using Data::These::This;
using Data::Twinfold::Internal::Align;
using Data::Twinfold::Internal::Twinfold;

template <class T>
struct Crosswalk;
template <class T>
struct Bicrosswalk;

template <class T>
struct CrosswalkDefaults {
  template <class F, class TFA>
  static auto sequenceL(const TFA& xs) {
    return Crosswalk<T>::template crosswalk<F>([](const ArgOf<TFA>& x) { return x; }, xs);
  }
};
template <class T>
struct BicrosswalkDefaults {
  template <class F, class TFAB>
  static auto bisequenceL(const TFAB& x) {
    auto id = [](const auto& v) { return v; };
    return Bicrosswalk<T>::template bicrosswalk<F>(id, id, x);
  }
};

template <class F, class H, Applied TA>
auto crosswalk(H h, const TA& xs) {
  return Crosswalk<TagOf<TA>>::template crosswalk<F>(std::move(h), xs);
}
template <class F, Applied TFA>
auto sequenceL(const TFA& xs) {
  return Crosswalk<TagOf<TFA>>::template sequenceL<F>(xs);
}
// A std::vector is refused by name (see Data::Functor::StdVector).
template <class F, class H, StdVector TA>
NoTag<TA> crosswalk(H h, const TA& xs);
template <class F, StdVector TFA>
NoTag<TFA> sequenceL(const TFA& xs);
namespace detail {
// The element type of the containers h gives.
template <class H, class A>
using Result = std::decay_t<std::invoke_result_t<H&, const A&>>;
}  // namespace detail

// Optional values: absent gives nil.
template <>
struct Crosswalk<Data::Maybe::Maybe> : CrosswalkDefaults<Data::Maybe::Maybe> {
  template <class F, class H, class A>
  static auto crosswalk(H h, const std::optional<A>& xs) {
    using B = ArgOf<detail::Result<H, A>>;
    if (!xs) return Align<F>::template nil<std::optional<B>>();
    return Functor<F>::fmap([](const B& u) { return std::optional<B>(u); }, h(*xs));
  }
};

namespace detail {
// step(parts[0], step(parts[1], ... nil)) with step(r, acc) =
// alignWith(cons, r, acc): an element's result aligned with the combined
// result of the later elements, in a loop from the last.
template <class F, class S, class FB, class Cons>
auto foldFromLast(const std::vector<FB>& parts, Cons cons) {
  using FS = decltype(Twinfold<F>::alignWith(cons, std::declval<const FB&>(), std::declval<const Data::Functor::Apply<F, S>&>()));
  FS acc = Align<F>::template nil<S>();
  for (auto i = parts.size(); i-- > 0;) {
    FS next = Twinfold<F>::alignWith(cons, parts[i], acc);
    acc = std::move(next);
  }
  return acc;
}
}  // namespace detail

// Lists: h runs on every element first, in order; the steps then run from
// the last element to the first.
template <>
struct Crosswalk<List<>> : CrosswalkDefaults<List<>> {
  template <class F, class H, class A>
  static auto crosswalk(H h, const List<A>& xs) {
    using FB = detail::Result<H, A>;
    using B = ArgOf<FB>;
    std::vector<FB> parts;
    for (const A& x : xs) parts.push_back(h(x));
    return detail::foldFromLast<F, List<B>>(parts, [](const These<B, List<B>>& t) {
      return t.match([](const B& b) { return Data::List::singleton(b); }, [](const List<B>& bs) { return bs; },
                     [](const B& b, const List<B>& bs) { return Data::List::cons(b, bs); });
    });
  }
};

// Sequences: as lists, each element prepended to the sequence of the later
// ones.
template <>
struct Crosswalk<Data::Sequence::Seq<>> : CrosswalkDefaults<Data::Sequence::Seq<>> {
  template <class F, class H, class A>
  static auto crosswalk(H h, const Data::Sequence::Seq<A>& xs) {
    namespace Sq = Data::Sequence;
    using FB = detail::Result<H, A>;
    using B = ArgOf<FB>;
    std::vector<FB> parts;
    for (const A& x : xs) parts.push_back(h(x));
    return detail::foldFromLast<F, Sq::Seq<B>>(parts, [](const These<B, Sq::Seq<B>>& t) {
      return t.match([](const B& b) { return Sq::singleton(b); }, [](const Sq::Seq<B>& bs) { return bs; },
                     [](const B& b, const Sq::Seq<B>& bs) { return Sq::opLessBar(b, bs); });
    });
  }
};

// Identity: the one element's result, each value wrapped.
template <>
struct Crosswalk<Data::Functor::Identity::Identity<>> : CrosswalkDefaults<Data::Functor::Identity::Identity<>> {
  template <class F, class H, class A>
  static auto crosswalk(H h, const Data::Functor::Identity::Identity<A>& xs) {
    using B = ArgOf<detail::Result<H, A>>;
    return Functor<F>::fmap([](const B& u) { return Data::Functor::Identity::Identity<B>{u}; }, h(xs.runIdentity));
  }
};

// Compositions: the outer crosswalk of the inner ones, rewrapped.
template <class T1, class T2>
struct Crosswalk<Data::Functor::Compose::Compose<T1, T2>> : CrosswalkDefaults<Data::Functor::Compose::Compose<T1, T2>> {
  template <class F, class H, class A>
  static auto crosswalk(H h, const Data::Functor::Compose::Compose<T1, T2, A>& xs) {
    using Inner = Data::Functor::Apply<T2, A>;
    auto outer = Crosswalk<T1>::template crosswalk<F>(
        [h](const Inner& z) { return Crosswalk<T2>::template crosswalk<F>(h, z); }, xs.getCompose);
    using Y = ArgOf<decltype(outer)>;
    using C = Data::Functor::Compose::Compose<T1, T2, ArgOf<ArgOf<Y>>>;
    return Functor<F>::fmap([](const Y& y) { return C{y}; }, outer);
  }
};

// Boxed arrays: the list crosswalk over the elements in index order, each
// resulting list made into an array.
template <>
struct Crosswalk<Data::Raduda::Raduda<>> : CrosswalkDefaults<Data::Raduda::Raduda<>> {
  template <class F, class H, class A>
  static auto crosswalk(H h, const Data::Raduda::Raduda<A>& xs) {
    using B = ArgOf<detail::Result<H, A>>;
    return Functor<F>::fmap([](const List<B>& bs) { return Data::Raduda::fromList(bs); },
                            Crosswalk<List<>>::template crosswalk<F>(std::move(h), Data::Raduda::toList(xs)));
  }
};

// Pairs over their second component: the first is kept.
template <class E>
struct Crosswalk<Data::Functor::PairOf<E>> : CrosswalkDefaults<Data::Functor::PairOf<E>> {
  template <class F, class H, class A>
  static auto crosswalk(H h, const std::pair<E, A>& xs) {
    using B = ArgOf<detail::Result<H, A>>;
    return Functor<F>::fmap([e = xs.first](const B& u) { return std::pair<E, B>(e, u); }, h(xs.second));
  }
};

// These over its right value: This gives nil.
template <class E>
struct Crosswalk<These<E>> : CrosswalkDefaults<These<E>> {
  template <class F, class H, class A>
  static auto crosswalk(H h, const These<E, A>& xs) {
    using B = ArgOf<detail::Result<H, A>>;
    using R = These<E, B>;
    if (xs.isThis()) return Align<F>::template nil<R>();
    if (xs.isThat()) return Functor<F>::fmap([](const B& u) { return R(That<B>{u}); }, h(xs.there()));
    return Functor<F>::fmap([e = xs.here()](const B& u) { return R(e, u); }, h(xs.there()));
  }
};

template <>
struct Bicrosswalk<Data::Functor::EitherOf<>> : BicrosswalkDefaults<Data::Functor::EitherOf<>> {
  template <class F, class H, class G, class A, class B>
  static auto bicrosswalk(H h, G g, const Data::Either::Either<A, B>& x) {
    using P = ArgOf<detail::Result<H, A>>;
    using Q = ArgOf<detail::Result<G, B>>;
    using R = Data::Either::Either<P, Q>;
    if (x.isLeft()) return Functor<F>::fmap([](const P& u) { return R(Data::Either::Left<P>{u}); }, h(x.left()));
    return Functor<F>::fmap([](const Q& u) { return R(Data::Either::Right<Q>{u}); }, g(x.right()));
  }
};

// These: a value with both sides aligns the two results.
template <>
struct Bicrosswalk<These<>> : BicrosswalkDefaults<These<>> {
  template <class F, class H, class G, class A, class B>
  static auto bicrosswalk(H h, G g, const These<A, B>& x) {
    using P = ArgOf<detail::Result<H, A>>;
    using Q = ArgOf<detail::Result<G, B>>;
    using R = These<P, Q>;
    if (x.isThis()) return Functor<F>::fmap([](const P& u) { return R(This<P>{u}); }, h(x.here()));
    if (x.isThat()) return Functor<F>::fmap([](const Q& u) { return R(That<Q>{u}); }, g(x.there()));
    auto left = h(x.here());
    auto right = g(x.there());
    return Twinfold<F>::align(left, right);
  }
};

template <class F, class H, class G, class A, class B>
auto bicrosswalk(H h, G g, const Data::Either::Either<A, B>& x) {
  return Bicrosswalk<Data::Functor::EitherOf<>>::template bicrosswalk<F>(std::move(h), std::move(g), x);
}
template <class F, class H, class G, class A, class B>
auto bicrosswalk(H h, G g, const These<A, B>& x) {
  return Bicrosswalk<These<>>::template bicrosswalk<F>(std::move(h), std::move(g), x);
}
template <class F, class X>
auto bisequenceL(const X& x) {
  auto id = [](const auto& v) { return v; };
  return Data::Crosswalk::bicrosswalk<F>(id, id, x);
}

}  // namespace Data::Crosswalk

}  // namespace tarnik
