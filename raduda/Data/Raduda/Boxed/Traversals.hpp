#pragma once
// Monadic traversals, monadic zips and sequencing of boxed arrays, in the
// caller's monad M (given first): the actions run in index order, the
// keeping forms collect their results and yield a deferred array of exactly
// the input's length, built the first time it is demanded; the `_` forms
// build nothing. Nothing here evaluates an element: f gets the stored
// reference's value only when it reads it.

#include <type_traits>
#include <utility>

#include <Control/Monad.hpp>
#include <Data/Raduda/Boxed/Core.hpp>
#include <Data/Raduda/Generic.hpp>

namespace tarnik {

namespace Data::Raduda {

template <class M, class F, class T, class B = Control::Monad::ActionResult<M, std::invoke_result_t<F&, const T&>>>
auto mapM(F f, const Raduda<T>& v) {
  return Generic::mapM<M, Raduda<B>>(std::move(f), v);
}
template <class M, class F, class T,
          class B = Control::Monad::ActionResult<M, std::invoke_result_t<F&, Int, const T&>>>
auto imapM(F f, const Raduda<T>& v) {
  return Generic::imapM<M, Raduda<B>>(std::move(f), v);
}
template <class M, class T, class F>
auto forM(const Raduda<T>& v, F f) {
  return Data::Raduda::mapM<M>(std::move(f), v);
}
template <class M, class T, class F>
auto iforM(const Raduda<T>& v, F f) {
  return Data::Raduda::imapM<M>(std::move(f), v);
}
template <class M, class F, class T>
auto mapM_(F f, const Raduda<T>& v) {
  return Generic::mapM_<M>(std::move(f), v);
}
template <class M, class F, class T>
auto imapM_(F f, const Raduda<T>& v) {
  return Generic::imapM_<M>(std::move(f), v);
}
template <class M, class T, class F>
auto forM_(const Raduda<T>& v, F f) {
  return Data::Raduda::mapM_<M>(std::move(f), v);
}
template <class M, class T, class F>
auto iforM_(const Raduda<T>& v, F f) {
  return Data::Raduda::imapM_<M>(std::move(f), v);
}

// The elements are themselves the actions.
template <class M, class T>
auto sequence(const Raduda<T>& v) {
  return Generic::sequence<M, Raduda<Control::Monad::ActionResult<M, T>>>(v);
}
template <class M, class T>
auto sequence_(const Raduda<T>& v) {
  return Generic::sequence_<M>(v);
}

// f over the elements of a and b side by side, to the shorter length.
template <class M, class F, class A, class B,
          class C = Control::Monad::ActionResult<M, std::invoke_result_t<F&, const A&, const B&>>>
auto zipWithM(F f, const Raduda<A>& a, const Raduda<B>& b) {
  return Generic::zipWithM<M, Raduda<C>>(std::move(f), a, b);
}
template <class M, class F, class A, class B,
          class C = Control::Monad::ActionResult<M, std::invoke_result_t<F&, Int, const A&, const B&>>>
auto izipWithM(F f, const Raduda<A>& a, const Raduda<B>& b) {
  return Generic::izipWithM<M, Raduda<C>>(std::move(f), a, b);
}
template <class M, class F, class A, class B>
auto zipWithM_(F f, const Raduda<A>& a, const Raduda<B>& b) {
  return Generic::zipWithM_<M>(std::move(f), a, b);
}
template <class M, class F, class A, class B>
auto izipWithM_(F f, const Raduda<A>& a, const Raduda<B>& b) {
  return Generic::izipWithM_<M>(std::move(f), a, b);
}

// Left folds whose step is an action of M.
template <class M, class F, class A, class T>
auto foldM(F f, A z, const Raduda<T>& v) {
  return Generic::foldM<M>(std::move(f), std::move(z), v);
}
template <class M, class F, class A, class T>
auto ifoldM(F f, A z, const Raduda<T>& v) {
  return Generic::ifoldM<M>(std::move(f), std::move(z), v);
}
template <class M, class F, class T>
auto fold1M(F f, const Raduda<T>& v) {
  return Generic::fold1M<M>(std::move(f), v);
}
template <class M, class F, class A, class T>
auto foldMPrime(F f, A z, const Raduda<T>& v) {
  return Generic::foldMPrime<M>(std::move(f), std::move(z), v);
}
template <class M, class F, class A, class T>
auto ifoldMPrime(F f, A z, const Raduda<T>& v) {
  return Generic::ifoldMPrime<M>(std::move(f), std::move(z), v);
}
template <class M, class F, class T>
auto fold1MPrime(F f, const Raduda<T>& v) {
  return Generic::fold1MPrime<M>(std::move(f), v);
}
template <class M, class F, class A, class T>
auto foldM_(F f, A z, const Raduda<T>& v) {
  return Generic::foldM_<M>(std::move(f), std::move(z), v);
}
template <class M, class F, class A, class T>
auto ifoldM_(F f, A z, const Raduda<T>& v) {
  return Generic::ifoldM_<M>(std::move(f), std::move(z), v);
}
template <class M, class F, class T>
auto fold1M_(F f, const Raduda<T>& v) {
  return Generic::fold1M_<M>(std::move(f), v);
}
template <class M, class F, class A, class T>
auto foldMPrime_(F f, A z, const Raduda<T>& v) {
  return Generic::foldMPrime_<M>(std::move(f), std::move(z), v);
}
template <class M, class F, class A, class T>
auto ifoldMPrime_(F f, A z, const Raduda<T>& v) {
  return Generic::ifoldMPrime_<M>(std::move(f), std::move(z), v);
}
template <class M, class F, class T>
auto fold1MPrime_(F f, const Raduda<T>& v) {
  return Generic::fold1MPrime_<M>(std::move(f), v);
}

}  // namespace Data::Raduda

}  // namespace tarnik
