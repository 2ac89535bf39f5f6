#pragma once
// The monad family of boxed arrays: an array is a sequence of alternative
// results. `Raduda<>` is the tag: a monad (bind applies f to every element
// and joins the arrays it returns), an applicative (every combination, row by
// row, as deferred applications), an alternative and monad-plus (the shared
// empty array and appending), a failing monad (failure is the shared empty
// array). Semigroup and monoid append; `mfix` is the fixed point.
//
// The combining operations collect into a buffer that grows as output
// arrives and is frozen in place, spare slots kept. An array argument that
// may not be needed (the second of `<*>`, `liftA2`, `*>`, `<*`, `>>`) may be
// handed over deferred, as a `Lazy` or `Deferred` array: it is obtained only
// when the first array has an element, and then once.

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <Control/Applicative.hpp>
#include <Control/Exception.hpp>
#include <Control/Monad.hpp>
#include <Data/Functor.hpp>
#include <Data/Lazy.hpp>
#include <Data/Monoid.hpp>
#include <Data/Raduda/Boxed/Construction.hpp>
#include <Data/Raduda/Boxed/Core.hpp>
#include <Data/Raduda/Boxed/MonadCore.hpp>
#include <Data/Raduda/Generic.hpp>
#include <Data/Semigroup.hpp>

namespace tarnik {

namespace Data::Raduda {

// The one empty array that failure, `mempty`, `mzero` and the alternative's
// `empty` give: made on first demand, then shared.
template <class T>
const Raduda<T>& sharedEmpty() {
  return Data::Lazy::once([] { return Generic::empty<Raduda<T>>(); });
}

// A new one-element array holding x (a value, or a deferred value left
// unevaluated): `singleton`.
template <class X>
auto pure(X x) {
  return Data::Raduda::singleton(std::move(x));
}

// `>>=`: the arrays f gives for the elements, joined in order.
template <class T, class F>
auto opGreaterGreaterEqual(const Raduda<T>& m, F f) {
  return Generic::concatMap(std::move(f), m);
}

// `<*>`: every function applied to every value, the first function's row
// first, each application deferred.
template <class Fn, class XArg, class A = Data::Functor::ArgOf<detail::ObtainedOf<XArg>>,
          class B = std::decay_t<std::invoke_result_t<const Fn&, const A&>>>
Raduda<B> opLessStarGreater(const Raduda<Fn>& fs, const XArg& xs) {
  return detail::pairwise<B>(detail::Apply{}, fs, xs);
}

// g x y for every x of a and y of b, a's rows in order, each deferred.
template <class G, class A, class BArg, class B = Data::Functor::ArgOf<detail::ObtainedOf<BArg>>,
          class C = std::decay_t<std::invoke_result_t<const G&, const A&, const B&>>>
Raduda<C> liftA2(G g, const Raduda<A>& a, const BArg& b) {
  return detail::pairwise<C>(g, a, b);
}

// `*>`: b's elements once per element of a; a's elements are never read.
template <class A, class BArg>
auto opStarGreater(const Raduda<A>& a, const BArg& b) {
  return detail::repeatEach(a, b);
}

// `<*`: each element of a once per element of b.
template <class A, class BArg>
Raduda<A> opLessStar(const Raduda<A>& a, const BArg& b) {
  return detail::keepEach(a, b);
}

// `>>`: b repeated once per element of a, b obtained only when a has one.
template <class A, class BArg>
auto opGreaterGreater(const Raduda<A>& a, const BArg& b) {
  return detail::repeatEach(a, b);
}

// The failing array: the shared empty one; the message is not used.
template <class T>
const Raduda<T>& fail(const std::string&) {
  return Data::Raduda::sharedEmpty<T>();
}

// a's elements, then b's, in a new array of exactly the total length; a
// total past the largest Int raises the length-overflow error.
template <class T>
Raduda<T> opLessGreater(const Raduda<T>& a, const Raduda<T>& b) {
  return Generic::opPlusPlus(a, b);
}

// The fixed point of f, which takes its argument as a deferred value and
// must build its array without demanding it: element 0 is the first element
// of f's array, element i that of f applied to element i itself, computed
// when demanded.
template <class A, class F>
Raduda<A> mfix(F f) {
  return detail::mfix<A>(std::move(f), Data::Raduda::sharedEmpty<A>());
}

// One or more and zero or more results of v. Only an empty v has a finite
// answer (no lists, and the one empty list); for any other the repetition
// would never end, and it raises instead.
namespace detail {

struct ConsVector {
  template <class T>
  std::vector<T> operator()(const T& x, const std::vector<T>& rest) const {
    std::vector<T> xs;
    xs.reserve(rest.size() + 1);
    xs.push_back(x);
    xs.insert(xs.end(), rest.begin(), rest.end());
    return xs;
  }
};

}  // namespace detail

template <class T>
Raduda<std::vector<T>> some(const Raduda<T>& v) {
  if (v.length > 0) Control::Exception::throwError("Data.Raduda.some: a non-empty array repeats without end");
  return detail::pairwise<std::vector<T>>(detail::ConsVector{}, v, Raduda<std::vector<T>>{});
}
template <class T>
Raduda<std::vector<T>> many(const Raduda<T>& v) {
  if (v.length > 0) Control::Exception::throwError("Data.Raduda.many: a non-empty array repeats without end");
  return detail::extend(detail::pairwise<std::vector<T>>(detail::ConsVector{}, v, Raduda<std::vector<T>>{}),
                           Slot<std::vector<T>>(std::vector<T>{}));
}

}  // namespace Data::Raduda

}  // namespace tarnik
