/*
 * Carries a C unchanged through mapping and traversing, while the function passed in is never
 * called and only its result type picks the new A. Folding sees an empty list, and traversing
 * wraps the value with the applicative's pure, so it adds no effects of its own.
 */
#pragma once
// `Constant<C, A>` holds `getConstant`, a C, and no element: a functor,
// foldable and traversable with nothing to visit. `Constant<C>` is its tag.

#include <type_traits>
#include <utility>

#include <Control/Applicative.hpp>
#include <Data/Foldable.hpp>
#include <Data/Functor.hpp>
#include <Data/List.hpp>
#include <Data/Traversable.hpp>

namespace tarnik {

namespace Data::Functor::Constant {

template <class C, class A = Hole>
struct Constant {
  using tag = Constant<C>;
  using arg = A;
  C getConstant;
};

// `Constant<C>` lands here through the default A = Hole; this form has no value, only apply.
template <class C>
struct Constant<C, Hole> {
  template <class A>
  using apply = Constant<C, A>;
};

}  // namespace Data::Functor::Constant

template <class C>
struct Data::Functor::Functor<Data::Functor::Constant::Constant<C>>
    : Data::Functor::FunctorDefaults<Data::Functor::Constant::Constant<C>> {
  // Mapping a function from int to bool over a Constant<C, int> holding c gives a Constant<C,
  // bool> holding the same c.
  template <class Fn, class A>
  static auto fmap(const Fn&, const Data::Functor::Constant::Constant<C, A>& c) {
    return Data::Functor::Constant::Constant<C, std::decay_t<std::invoke_result_t<const Fn&, const A&>>>{c.getConstant};
  }
};

template <class C>
struct Data::Foldable::Foldable<Data::Functor::Constant::Constant<C>>
    : Data::Foldable::FoldableDefaults<Data::Functor::Constant::Constant<C>> {
  template <class A>
  static Data::List::List<A> toList(const Data::Functor::Constant::Constant<C, A>&) {
    return {};
  }
};

template <class C>
struct Data::Traversable::Traversable<Data::Functor::Constant::Constant<C>>
    : Data::Traversable::TraversableDefaults<Data::Functor::Constant::Constant<C>> {
  // Needs only pure from Ap. B is read from the type of the action the function would return,
  // though none is made.
  template <class Ap, class Fn, class A>
  static auto traverse(const Fn&, const Data::Functor::Constant::Constant<C, A>& c) {
    using B = Data::Traversable::ActionResult<Ap, std::invoke_result_t<const Fn&, const A&>>;
    return Control::Applicative::Applicative<Ap>::pure(Data::Functor::Constant::Constant<C, B>{c.getConstant});
  }
};

}  // namespace tarnik
