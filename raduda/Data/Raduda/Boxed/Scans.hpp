#pragma once
// The twenty scans of boxed arrays, each one pass into an allocation of
// exactly the result's length. The lazy scans store deferred accumulators
// and call f only when a slot is demanded; the primed prescans, postscans and
// "1" scans evaluate every accumulator (the prescans also the last, which is
// not kept); the primed full scans evaluate their seed alone.

#include <utility>

#include <Data/Raduda/Boxed/Core.hpp>
#include <Data/Raduda/Generic.hpp>

namespace tarnik {

namespace Data::Raduda {

template <class F, class A, class T>
Raduda<A> prescanl(F f, A z, const Raduda<T>& v) {
  return Generic::prescanl<Raduda<A>>(std::move(f), std::move(z), v);
}
template <class F, class A, class T>
Raduda<A> prescanlPrime(F f, A z, const Raduda<T>& v) {
  return Generic::prescanlPrime<Raduda<A>>(std::move(f), std::move(z), v);
}
template <class F, class A, class T>
Raduda<A> postscanl(F f, A z, const Raduda<T>& v) {
  return Generic::postscanl<Raduda<A>>(std::move(f), std::move(z), v);
}
template <class F, class A, class T>
Raduda<A> postscanlPrime(F f, A z, const Raduda<T>& v) {
  return Generic::postscanlPrime<Raduda<A>>(std::move(f), std::move(z), v);
}
template <class F, class A, class T>
Raduda<A> scanl(F f, A z, const Raduda<T>& v) {
  return Generic::scanl<Raduda<A>>(std::move(f), std::move(z), v);
}
template <class F, class A, class T>
Raduda<A> scanlPrime(F f, A z, const Raduda<T>& v) {
  return Generic::scanlPrime<Raduda<A>>(std::move(f), std::move(z), v);
}
// f receives (index, accumulator, element).
template <class F, class A, class T>
Raduda<A> iscanl(F f, A z, const Raduda<T>& v) {
  return Generic::iscanl<Raduda<A>>(std::move(f), std::move(z), v);
}
template <class F, class A, class T>
Raduda<A> iscanlPrime(F f, A z, const Raduda<T>& v) {
  return Generic::iscanlPrime<Raduda<A>>(std::move(f), std::move(z), v);
}
template <class F, class T>
Raduda<T> scanl1(F f, const Raduda<T>& v) {
  return Generic::scanl1(std::move(f), v);
}
template <class F, class T>
Raduda<T> scanl1Prime(F f, const Raduda<T>& v) {
  return Generic::scanl1Prime(std::move(f), v);
}

template <class F, class A, class T>
Raduda<A> prescanr(F f, A z, const Raduda<T>& v) {
  return Generic::prescanr<Raduda<A>>(std::move(f), std::move(z), v);
}
template <class F, class A, class T>
Raduda<A> prescanrPrime(F f, A z, const Raduda<T>& v) {
  return Generic::prescanrPrime<Raduda<A>>(std::move(f), std::move(z), v);
}
template <class F, class A, class T>
Raduda<A> postscanr(F f, A z, const Raduda<T>& v) {
  return Generic::postscanr<Raduda<A>>(std::move(f), std::move(z), v);
}
template <class F, class A, class T>
Raduda<A> postscanrPrime(F f, A z, const Raduda<T>& v) {
  return Generic::postscanrPrime<Raduda<A>>(std::move(f), std::move(z), v);
}
template <class F, class A, class T>
Raduda<A> scanr(F f, A z, const Raduda<T>& v) {
  return Generic::scanr<Raduda<A>>(std::move(f), std::move(z), v);
}
template <class F, class A, class T>
Raduda<A> scanrPrime(F f, A z, const Raduda<T>& v) {
  return Generic::scanrPrime<Raduda<A>>(std::move(f), std::move(z), v);
}
// f receives (index, element, accumulator).
template <class F, class A, class T>
Raduda<A> iscanr(F f, A z, const Raduda<T>& v) {
  return Generic::iscanr<Raduda<A>>(std::move(f), std::move(z), v);
}
template <class F, class A, class T>
Raduda<A> iscanrPrime(F f, A z, const Raduda<T>& v) {
  return Generic::iscanrPrime<Raduda<A>>(std::move(f), std::move(z), v);
}
template <class F, class T>
Raduda<T> scanr1(F f, const Raduda<T>& v) {
  return Generic::scanr1(std::move(f), v);
}
template <class F, class T>
Raduda<T> scanr1Prime(F f, const Raduda<T>& v) {
  return Generic::scanr1Prime(std::move(f), v);
}

}  // namespace Data::Raduda

}  // namespace tarnik
