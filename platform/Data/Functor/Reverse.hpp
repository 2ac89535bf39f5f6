#pragma once
// `Reverse<F, A>` holds `getReverse`, an F-structure whose elements it
// folds and traverses from the last to the first; each element keeps its
// position. `Reverse<F>` is its tag.
//
// `traverseBackwards<Ap>(f, xs)` is the traversal of a list with the effects
// from the last element to the first and the results in the list's order:
// f is called on the elements from the last (so a direct monad's effects run
// in that order) and the actions are combined so that the last element's
// runs first. `refill<F>(t, results)` puts results back in place through the
// structure's own traversal.

#include <type_traits>
#include <utility>
#include <vector>

#include <Control/Applicative.hpp>
#include <Control/Monad.hpp>
#include <Data/Foldable.hpp>
#include <Data/Functor.hpp>
#include <Data/List.hpp>
#include <Data/Traversable.hpp>

namespace tarnik {

namespace Data::Functor::Reverse {

using Data::Functor::Apply;
using Data::Functor::Hole;
using Data::List::List;

template <class F, class A = Hole>
struct Reverse {
  using tag = Reverse<F>;
  using arg = A;
  Apply<F, A> getReverse;
};

template <class F>
struct Reverse<F, Hole> {
  template <class A>
  using apply = Reverse<F, A>;
};

// A direct monad whose steps are plain calls, in order.
struct Calls : Control::Monad::Direct {};

// The list's traversal from the last element, so that in a monad a failure
// ends it before an earlier element's action is made.
template <class Ap, class Fn, class A>
auto traverseBackwards(Fn f, const List<A>& xs) {
  auto back = Data::Traversable::Traversable<List<>>::template traverse<Ap>(std::move(f), Data::List::reverse(xs));
  return Data::Functor::Functor<Ap>::fmap([](const auto& ys) { return Data::List::reverse(ys); }, std::move(back));
}

// t with its elements replaced, in its traversal order, by those of results.
template <class F, class A, class B>
auto refill(const Apply<F, A>& t, const List<B>& results) {
  List<B> rest = results;
  return Data::Traversable::Traversable<F>::template traverse<Calls>(
      [&rest](const A&) {
        B b = rest.cell()->head.force();
        List<B> tail = rest.cell()->tail;
        rest = std::move(tail);
        return b;
      },
      t);
}

}  // namespace Data::Functor::Reverse

template <class F>
struct Data::Functor::Functor<Data::Functor::Reverse::Reverse<F>>
    : Data::Functor::FunctorDefaults<Data::Functor::Reverse::Reverse<F>> {
  template <class Fn, class A>
  static auto fmap(Fn f, const Data::Functor::Reverse::Reverse<F, A>& r) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const A&>>;
    return Data::Functor::Reverse::Reverse<F, B>{Functor<F>::fmap(std::move(f), r.getReverse)};
  }
};

template <class F>
struct Data::Foldable::Foldable<Data::Functor::Reverse::Reverse<F>>
    : Data::Foldable::FoldableDefaults<Data::Functor::Reverse::Reverse<F>> {
  template <class A>
  static auto toList(const Data::Functor::Reverse::Reverse<F, A>& r) {
    return Data::List::reverse(Foldable<F>::toList(r.getReverse));
  }
};

// Effects from the last element to the first; results in place.
template <class F>
struct Data::Traversable::Traversable<Data::Functor::Reverse::Reverse<F>>
    : Data::Traversable::TraversableDefaults<Data::Functor::Reverse::Reverse<F>> {
  template <class Ap, class Fn, class A>
  static auto traverse(Fn f, const Data::Functor::Reverse::Reverse<F, A>& r) {
    using B = Data::Traversable::ActionResult<Ap, std::invoke_result_t<Fn&, const A&>>;
    return Data::Functor::Functor<Ap>::fmap(
        [t = r.getReverse](const List<B>& results) {
          return Data::Functor::Reverse::Reverse<F, B>{Data::Functor::Reverse::refill<F, A, B>(t, results)};
        },
        Data::Functor::Reverse::traverseBackwards<Ap>(std::move(f), Foldable::Foldable<F>::toList(r.getReverse)));
  }
};

}  // namespace tarnik
