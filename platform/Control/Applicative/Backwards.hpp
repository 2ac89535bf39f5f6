/*
 * Wraps an F-structure in a distinct type and forwards mapping, folding and traversal to F's own
 * instances. Mapping and traversal put the result back in the wrapper, while folding just hands
 * out the inner structure's list. Nothing here reverses an order: elements and effects come in the
 * order F gives them.
 */
#pragma once
// `Backwards<F, A>` holds `forwards`, an F-structure; as a container its map,
// folds and traversal are those of the structure it holds. `Backwards<F>`
// is its tag.

#include <type_traits>
#include <utility>

#include <Data/Foldable.hpp>
#include <Data/Functor.hpp>
#include <Data/Traversable.hpp>

namespace tarnik {

namespace Control::Applicative::Backwards {

using Data::Functor::Apply;
using Data::Functor::Hole;

// With A left out, the name means the Hole specialisation below, which is why `Backwards<F>` can
// serve as the tag.
template <class F, class A = Hole>
struct Backwards {
  using tag = Backwards<F>;
  using arg = A;
  Apply<F, A> forwards;
};

// The tag holds no data; it only maps an element type to the full wrapper, so `apply<A>` is
// `Backwards<F, A>`.
template <class F>
struct Backwards<F, Hole> {
  template <class A>
  using apply = Backwards<F, A>;
};

}  // namespace Control::Applicative::Backwards

template <class F>
struct Data::Functor::Functor<Control::Applicative::Backwards::Backwards<F>>
    : Data::Functor::FunctorDefaults<Control::Applicative::Backwards::Backwards<F>> {
  // B is the decayed result of f, so a function returning a const reference still yields a wrapper
  // over plain values.
  template <class Fn, class A>
  static auto fmap(Fn f, const Control::Applicative::Backwards::Backwards<F, A>& b) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const A&>>;
    return Control::Applicative::Backwards::Backwards<F, B>{Functor<F>::fmap(std::move(f), b.forwards)};
  }
};

template <class F>
struct Data::Foldable::Foldable<Control::Applicative::Backwards::Backwards<F>>
    : Data::Foldable::FoldableDefaults<Control::Applicative::Backwards::Backwards<F>> {
  // Needs a Foldable instance for F. The `auto` return type drops references, so the caller gets a
  // list by value even if F's instance returns a reference.
  template <class A>
  static auto toList(const Control::Applicative::Backwards::Backwards<F, A>& b) {
    return Foldable<F>::toList(b.forwards);
  }
};

template <class F>
struct Data::Traversable::Traversable<Control::Applicative::Backwards::Backwards<F>>
    : Data::Traversable::TraversableDefaults<Control::Applicative::Backwards::Backwards<F>> {
  template <class Ap, class Fn, class A>
  static auto traverse(Fn f, const Control::Applicative::Backwards::Backwards<F, A>& b) {
    using B = Data::Traversable::ActionResult<Ap, std::invoke_result_t<Fn&, const A&>>;
    // F's traversal runs first and yields an Ap action holding an F-structure of B; mapping over
    // that action then adds the wrapper inside it, without adding effects.
    return Data::Functor::Functor<Ap>::fmap(
        [](const Apply<F, B>& t) { return Control::Applicative::Backwards::Backwards<F, B>{t}; },
        Traversable<F>::template traverse<Ap>(std::move(f), b.forwards));
  }
};

}  // namespace tarnik
