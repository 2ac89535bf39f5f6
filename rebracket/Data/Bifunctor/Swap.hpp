#pragma once
// Exchanging the two parameters of a two-parameter type: `Swap<P>::swap`.
//
// Implemented for pairs, either values and tuples of 3 to 7 components (the
// last two exchanged, the others kept in place). Nothing but the value's own
// constructor is looked at; the components move as they are.

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include <Data/Bifunctor.hpp>
#include <Data/Either.hpp>
#include <Data/Functor.hpp>
#include <Data/Typeable.hpp>

namespace tarnik {

namespace Data::Bifunctor::Swap {

using tarnik::Data::Functor::EitherOf;
using tarnik::Data::Functor::PairOf;

// The package identifier of this library, as its records name it.
inline constexpr const char* packageId = "rebracket-0.1.0-3f9c2a7e";

template <class P>
struct Swap;

// The interface's type record.
inline tarnik::Data::Typeable::TyCon swapTyCon() { return {"Data.Bifunctor.Swap", "Swap", packageId}; }

// A tuple with its first components fixed, over its last two.
template <class... Fixed>
struct TupleOf {
  template <class A, class B>
  using apply2 = std::tuple<Fixed..., A, B>;
};

template <>
struct Swap<PairOf<>> {
  template <class A, class B>
  static std::pair<B, A> swap(const std::pair<A, B>& p) {
    return {p.second, p.first};
  }
};

template <>
struct Swap<EitherOf<>> {
  template <class A, class B>
  static tarnik::Data::Either::Either<B, A> swap(const tarnik::Data::Either::Either<A, B>& e) {
    if (e.isLeft()) return tarnik::Data::Either::Right<A>{e.left()};
    return tarnik::Data::Either::Left<B>{e.right()};
  }
};

template <class... Fixed>
struct Swap<TupleOf<Fixed...>> {
  template <class A, class B>
  static std::tuple<Fixed..., B, A> swap(const std::tuple<Fixed..., A, B>& t) {
    constexpr std::size_t n = sizeof...(Fixed);
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      return std::tuple<Fixed..., B, A>(std::get<I>(t)..., std::get<n + 1>(t), std::get<n>(t));
    }(std::make_index_sequence<n>{});
  }
};

template <tarnik::Data::Bifunctor::Applied2 T>
auto swap(const T& x) {
  return Swap<tarnik::Data::Bifunctor::Tag2Of<T>>::swap(x);
}

namespace detail {
template <class Seq, class... Ts>
struct FixedTag;
template <std::size_t... I, class... Ts>
struct FixedTag<std::index_sequence<I...>, Ts...> {
  using type = TupleOf<std::tuple_element_t<I, std::tuple<Ts...>>...>;
};
}  // namespace detail

// Tuples of 3 to 7 components: the last two exchanged.
template <class... Ts>
  requires(sizeof...(Ts) >= 3 && sizeof...(Ts) <= 7)
auto swap(const std::tuple<Ts...>& t) {
  using Tag = typename detail::FixedTag<std::make_index_sequence<sizeof...(Ts) - 2>, Ts...>::type;
  return Swap<Tag>::swap(t);
}

}  // namespace Data::Bifunctor::Swap

}  // namespace tarnik
