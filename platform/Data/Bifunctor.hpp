#pragma once
// Two-argument type constructors and the bifunctor interface.
//
// A two-argument tag has `template <class A, class B> using apply2 = ...;`
// (`PairOf<>`, `EitherOf<>`, `Const<>`). `Unapply2<T>` maps a concrete type
// back to its tag and both arguments. `Bifunctor<P>` maps both sides:
// `bimap(f, g, p)`; an instance gives `bimap` and inherits `first(f, p)` and
// `second(g, p)` from `BifunctorDefaults`.

#include <type_traits>
#include <utility>

#include <Data/Either.hpp>
#include <Data/Functor.hpp>

namespace tarnik {

namespace Data::Bifunctor {

using Data::Functor::EitherOf;
using Data::Functor::PairOf;

template <class T>
struct Unapply2 {};

template <class A, class B>
struct Unapply2<std::pair<A, B>> {
  using tag = PairOf<>;
  using first = A;
  using second = B;
};

template <class A, class B>
struct Unapply2<Data::Either::Either<A, B>> {
  using tag = EitherOf<>;
  using first = A;
  using second = B;
};

template <class T>
using Tag2Of = typename Unapply2<std::remove_cvref_t<T>>::tag;

template <class T>
concept Applied2 = requires { typename Tag2Of<T>; };

template <class P>
struct Bifunctor;

template <class P>
struct BifunctorDefaults {
  template <class F, class T>
  static auto first(F f, const T& p) {
    return Bifunctor<P>::bimap(std::move(f), [](const auto& b) { return b; }, p);
  }
  template <class G, class T>
  static auto second(G g, const T& p) {
    return Bifunctor<P>::bimap([](const auto& a) { return a; }, std::move(g), p);
  }
};

template <class F, class G, Applied2 T>
auto bimap(F f, G g, const T& p) {
  return Bifunctor<Tag2Of<T>>::bimap(std::move(f), std::move(g), p);
}
template <class F, Applied2 T>
auto first(F f, const T& p) {
  return Bifunctor<Tag2Of<T>>::first(std::move(f), p);
}
template <class G, Applied2 T>
auto second(G g, const T& p) {
  return Bifunctor<Tag2Of<T>>::second(std::move(g), p);
}

template <>
struct Bifunctor<PairOf<>> : BifunctorDefaults<PairOf<>> {
  template <class F, class G, class A, class B>
  static auto bimap(F f, G g, const std::pair<A, B>& p) {
    return std::pair<std::decay_t<std::invoke_result_t<F&, const A&>>, std::decay_t<std::invoke_result_t<G&, const B&>>>(
        f(p.first), g(p.second));
  }
};

template <>
struct Bifunctor<EitherOf<>> : BifunctorDefaults<EitherOf<>> {
  template <class F, class G, class A, class B>
  static auto bimap(F f, G g, const Data::Either::Either<A, B>& e)
      -> Data::Either::Either<std::decay_t<std::invoke_result_t<F&, const A&>>,
                              std::decay_t<std::invoke_result_t<G&, const B&>>> {
    if (e.isLeft()) return Data::Either::Left{f(e.left())};
    return Data::Either::Right{g(e.right())};
  }
};

}  // namespace Data::Bifunctor

}  // namespace tarnik
