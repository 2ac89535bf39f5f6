#pragma once
// `Composition<O>`: `decompose` takes an O-composition of two type
// constructors apart into the nested structure, `compose` builds one; for
// the functor composition `Compose` both only rewrap.

#include <utility>

#include <Data/Functor.hpp>
#include <Data/Functor/Compose.hpp>

namespace tarnik {

namespace Data::Functor::Composition {

template <template <class, class, class> class O>
struct Composition;

template <>
struct Composition<Data::Functor::Compose::Compose> {
  template <class F, class G, class X>
  static const Apply<F, Apply<G, X>>& decompose(const Data::Functor::Compose::Compose<F, G, X>& c) {
    return c.getCompose;
  }
  template <class F, class G, class X>
  static Data::Functor::Compose::Compose<F, G, X> compose(Apply<F, Apply<G, X>> v) {
    return {std::move(v)};
  }
};

template <class F, class G, class X>
const Apply<F, Apply<G, X>>& decompose(const Data::Functor::Compose::Compose<F, G, X>& c) {
  return Composition<Data::Functor::Compose::Compose>::decompose(c);
}
template <class F, class G, class X>
Data::Functor::Compose::Compose<F, G, X> compose(Apply<F, Apply<G, X>> v) {
  return Composition<Data::Functor::Compose::Compose>::compose<F, G, X>(std::move(v));
}

}  // namespace Data::Functor::Composition

}  // namespace tarnik
