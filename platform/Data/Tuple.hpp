/*
 * The instances share one rule: the element stays deferred for as long as the operation allows.
 * `fmap` and `toList` pass the field along without forcing it, while `traverse` must force it to
 * obtain the action it runs.
 */
#pragma once
// The one-element tuple `Solo<A>`: one constructor with one deferred field,
// `MkSolo`. `Solo<>` is its tag: a functor (the new field deferred),
// foldable (its one element) and traversable.

#include <type_traits>
#include <utility>

#include <Data/Foldable.hpp>
#include <Data/Functor.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Traversable.hpp>

namespace tarnik {

namespace Data::Tuple {

using Data::Functor::Hole;
using Data::Lazy::Lazy;

template <class A = Hole>
struct Solo {
  using tag = Solo<>;
  using arg = A;
  Lazy<A> field;
};

// `Solo<>` names this specialisation through the default argument, so the tag holds no field, and
// `apply` leads from it back to `Solo<A>`.
template <>
struct Solo<Hole> {
  template <class A>
  using apply = Solo<A>;
};

template <class A>
Solo<std::decay_t<A>> MkSolo(A&& a) {
  return {Lazy<std::decay_t<A>>(std::forward<A>(a))};
}

}  // namespace Data::Tuple

template <>
struct Data::Functor::Functor<Data::Tuple::Solo<>> : Data::Functor::FunctorDefaults<Data::Tuple::Solo<>> {
  template <class Fn, class A>
  static auto fmap(Fn f, const Data::Tuple::Solo<A>& s) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const A&>>;
    // The closure copies the field instead of referring to `s`, so the result may outlive its
    // source. `f` runs only when the new field is forced.
    return Data::Tuple::Solo<B>{Data::Lazy::Lazy<B>::delay([f = std::move(f), x = s.field] { return B(f(x.force())); })};
  }
};

template <>
struct Data::Foldable::Foldable<Data::Tuple::Solo<>> : Data::Foldable::FoldableDefaults<Data::Tuple::Solo<>> {
  template <class A>
  static Data::List::List<A> toList(const Data::Tuple::Solo<A>& s) {
    return Data::List::cons(s.field, Data::List::List<A>());
  }
};

template <>
struct Data::Traversable::Traversable<Data::Tuple::Solo<>>
    : Data::Traversable::TraversableDefaults<Data::Tuple::Solo<>> {
  template <class Ap, class Fn, class A>
  static auto traverse(Fn f, const Data::Tuple::Solo<A>& s) {
    using B = Data::Traversable::ActionResult<Ap, std::invoke_result_t<Fn&, const A&>>;
    // `f` takes a plain `A`, hence the force here; `Ap`'s own `fmap` then rewraps the result.
    return Data::Functor::Functor<Ap>::fmap([](const B& b) { return Data::Tuple::MkSolo(b); }, f(s.field.force()));
  }
};

}  // namespace tarnik
