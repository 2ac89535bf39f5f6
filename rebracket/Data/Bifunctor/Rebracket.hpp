#pragma once
// Moving the nesting of a doubly nested two-parameter value between its
// parameters: `rebracket` takes p (p a b) c to p a (p b c), `unrebracket`
// the reverse way. `Rebracket<P>` requires `Bifunctor<P>`.
//
// Implemented for pairs, either values, `Const` and tagged values. At most
// two cells are built and no component is evaluated; where the result is a
// value that already exists (an either value's inner `Left a` or `Right c`),
// that value is returned.

#include <type_traits>
#include <utility>

#include <Data/Bifunctor.hpp>
#include <Data/Bifunctor/Swap.hpp>
#include <Data/Either.hpp>
#include <Data/Functor.hpp>
#include <Data/Functor/Const.hpp>
#include <Data/Tagged.hpp>
#include <Data/Typeable.hpp>

namespace tarnik {

namespace Data::Bifunctor::Rebracket {

using tarnik::Data::Functor::EitherOf;
using tarnik::Data::Functor::PairOf;

template <class P>
struct Rebracket;

// The interface's type record.
inline tarnik::Data::Typeable::TyCon rebracketTyCon() {
  return {"Data.Bifunctor.Rebracket", "Rebracket", tarnik::Data::Bifunctor::Swap::packageId};
}

template <>
struct Rebracket<PairOf<>> {
  template <class A, class B, class C>
  static std::pair<A, std::pair<B, C>> rebracket(const std::pair<std::pair<A, B>, C>& p) {
    return {p.first.first, {p.first.second, p.second}};
  }
  template <class A, class B, class C>
  static std::pair<std::pair<A, B>, C> unrebracket(const std::pair<A, std::pair<B, C>>& p) {
    return {{p.first, p.second.first}, p.second.second};
  }
};

template <>
struct Rebracket<EitherOf<>> {
  template <class A, class B, class C>
  static tarnik::Data::Either::Either<A, tarnik::Data::Either::Either<B, C>> rebracket(
      const tarnik::Data::Either::Either<tarnik::Data::Either::Either<A, B>, C>& e) {
    using Inner = tarnik::Data::Either::Either<B, C>;
    if (e.isRight()) return tarnik::Data::Either::Right<Inner>{Inner(tarnik::Data::Either::Right<C>{e.right()})};
    const auto& l = e.left();
    if (l.isLeft()) return tarnik::Data::Either::Left<A>{l.left()};
    return tarnik::Data::Either::Right<Inner>{Inner(tarnik::Data::Either::Left<B>{l.right()})};
  }
  template <class A, class B, class C>
  static tarnik::Data::Either::Either<tarnik::Data::Either::Either<A, B>, C> unrebracket(
      const tarnik::Data::Either::Either<A, tarnik::Data::Either::Either<B, C>>& e) {
    using Inner = tarnik::Data::Either::Either<A, B>;
    if (e.isLeft()) return tarnik::Data::Either::Left<Inner>{Inner(tarnik::Data::Either::Left<A>{e.left()})};
    const auto& r = e.right();
    if (r.isRight()) return tarnik::Data::Either::Right<C>{r.right()};
    return tarnik::Data::Either::Left<Inner>{Inner(tarnik::Data::Either::Right<B>{r.left()})};
  }
};

// The held value stays where it is; only its type changes.
template <>
struct Rebracket<tarnik::Data::Functor::Const::Const<>> {
  template <class A, class B, class C>
  static tarnik::Data::Functor::Const::Const<A, tarnik::Data::Functor::Const::Const<B, C>> rebracket(
      tarnik::Data::Functor::Const::Const<tarnik::Data::Functor::Const::Const<A, B>, C> c) {
    return {std::move(c.getConst.getConst)};
  }
  template <class A, class B, class C>
  static tarnik::Data::Functor::Const::Const<tarnik::Data::Functor::Const::Const<A, B>, C> unrebracket(
      tarnik::Data::Functor::Const::Const<A, tarnik::Data::Functor::Const::Const<B, C>> c) {
    return {{std::move(c.getConst)}};
  }
};

template <>
struct Rebracket<tarnik::Data::Tagged::Tagged<>> {
  template <class A, class B, class C>
  static tarnik::Data::Tagged::Tagged<A, tarnik::Data::Tagged::Tagged<B, C>> rebracket(
      tarnik::Data::Tagged::Tagged<tarnik::Data::Tagged::Tagged<A, B>, C> t) {
    return {{std::move(t.unTagged)}};
  }
  template <class A, class B, class C>
  static tarnik::Data::Tagged::Tagged<tarnik::Data::Tagged::Tagged<A, B>, C> unrebracket(
      tarnik::Data::Tagged::Tagged<A, tarnik::Data::Tagged::Tagged<B, C>> t) {
    return {std::move(t.unTagged.unTagged)};
  }
};

template <tarnik::Data::Bifunctor::Applied2 T>
auto rebracket(const T& x) {
  return Rebracket<tarnik::Data::Bifunctor::Tag2Of<T>>::rebracket(x);
}
template <tarnik::Data::Bifunctor::Applied2 T>
auto unrebracket(const T& x) {
  return Rebracket<tarnik::Data::Bifunctor::Tag2Of<T>>::unrebracket(x);
}

}  // namespace Data::Bifunctor::Rebracket

}  // namespace tarnik
