#pragma once
// Operations on primitive-element arrays: the generic ones at this
// representation. Those that give an array of another element type (maps,
// scans, index searches) name it here.

#include <optional>
#include <type_traits>
#include <utility>

#include <Data/Raduda/Generic.hpp>
#include <Data/Raduda/Primitive/Core.hpp>

namespace tarnik {

namespace Data::Raduda::Primitive {

namespace G = Generic;

// Folds, reductions and their monadic forms.
using G::all;
using G::and_;
using G::any;
using G::foldl;
using G::foldl1;
using G::foldl1Prime;
using G::foldlPrime;
using G::foldM;
using G::foldM_;
using G::foldMPrime;
using G::foldMPrime_;
using G::foldr;
using G::foldr1;
using G::ifoldl;
using G::ifoldlPrime;
using G::ifoldM;
using G::ifoldM_;
using G::ifoldMPrime;
using G::ifoldMPrime_;
using G::ifoldr;
using G::maxIndex;
using G::maxIndexBy;
using G::maximum;
using G::maximumBy;
using G::minIndex;
using G::minIndexBy;
using G::minimum;
using G::minimumBy;
using G::or_;
using G::product;
using G::sum;

// Searches, filters and partitions.
using G::elem;
using G::elemIndex;
using G::filter;
using G::filterM;
using G::find;
using G::findIndex;
using G::ifilter;
using G::notElem;
using G::partition;
using G::takeWhile;
using G::uniq;

// Comparison, bulk update and conversion.
using G::accum;
using G::cmp;
using G::cmpBy;
using G::eq;
using G::eqBy;
using G::opSlashSlash;
using G::toList;
using G::unsafeAccum;
using G::unsafeUpd;

// The positions whose elements satisfy p.
template <class P, IsPrim T>
Raduda<Int> findIndices(P p, const Raduda<T>& v) {
  return G::findIndices<Raduda<Int>>(std::move(p), v);
}
template <IsPrim T>
Raduda<Int> elemIndices(const T& x, const Raduda<T>& v) {
  return G::elemIndices<Raduda<Int>>(x, v);
}

// The values f gives, where it gives one.
template <class F, IsPrim T, class B = typename std::invoke_result_t<F&, const T&>::value_type>
Raduda<B> mapMaybe(F f, const Raduda<T>& v) {
  return G::mapMaybe<Raduda<B>>(std::move(f), v);
}
template <class F, IsPrim T, class B = typename std::invoke_result_t<F&, Int, const T&>::value_type>
Raduda<B> imapMaybe(F f, const Raduda<T>& v) {
  return G::imapMaybe<Raduda<B>>(std::move(f), v);
}

// The elements f sends left and right, in two arrays.
template <class F, IsPrim T, class E = std::invoke_result_t<F&, const T&>>
auto partitionWith(F f, const Raduda<T>& v) {
  return G::partitionWith<Raduda<typename E::left_type>, Raduda<typename E::right_type>>(std::move(f), v);
}

// Scans: the accumulator's type is the result's element type.
template <class F, IsPrim A, IsPrim T>
Raduda<A> prescanl(F f, A z, const Raduda<T>& v) {
  return G::prescanl<Raduda<A>>(std::move(f), z, v);
}
template <class F, IsPrim A, IsPrim T>
Raduda<A> prescanlPrime(F f, A z, const Raduda<T>& v) {
  return G::prescanlPrime<Raduda<A>>(std::move(f), z, v);
}
template <class F, IsPrim A, IsPrim T>
Raduda<A> postscanl(F f, A z, const Raduda<T>& v) {
  return G::postscanl<Raduda<A>>(std::move(f), z, v);
}
template <class F, IsPrim A, IsPrim T>
Raduda<A> postscanlPrime(F f, A z, const Raduda<T>& v) {
  return G::postscanlPrime<Raduda<A>>(std::move(f), z, v);
}
template <class F, IsPrim A, IsPrim T>
Raduda<A> scanl(F f, A z, const Raduda<T>& v) {
  return G::scanl<Raduda<A>>(std::move(f), z, v);
}
template <class F, IsPrim A, IsPrim T>
Raduda<A> scanlPrime(F f, A z, const Raduda<T>& v) {
  return G::scanlPrime<Raduda<A>>(std::move(f), z, v);
}
template <class F, IsPrim A, IsPrim T>
Raduda<A> iscanl(F f, A z, const Raduda<T>& v) {
  return G::iscanl<Raduda<A>>(std::move(f), z, v);
}
template <class F, IsPrim A, IsPrim T>
Raduda<A> iscanlPrime(F f, A z, const Raduda<T>& v) {
  return G::iscanlPrime<Raduda<A>>(std::move(f), z, v);
}
using G::scanl1;
using G::scanl1Prime;

// Freezing and thawing: the unsafe forms reinterpret the storage, `freeze`
// copies into a fresh byte array.
template <class PM, IsPrim T>
auto unsafeFreeze(const Mutable::MRaduda<T>& mv) {
  return G::unsafeFreeze<PM, Raduda<T>>(mv);
}
template <class PM, IsPrim T>
auto freeze(const Mutable::MRaduda<T>& mv) {
  return G::freeze<PM, Raduda<T>>(mv);
}
using G::copy;
using G::unsafeCopy;
using G::unsafeThaw;

}  // namespace Data::Raduda::Primitive

}  // namespace tarnik
