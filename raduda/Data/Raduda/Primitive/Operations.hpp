#pragma once
// Operations on primitive-element arrays: the generic ones at this
// representation. Those that give an array of another element type (maps,
// scans, index searches) name it here.

#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

#include <Control/Monad.hpp>
#include <Data/Monoid.hpp>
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
using G::fold1M;
using G::fold1M_;
using G::fold1MPrime;
using G::fold1MPrime_;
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

using G::foldMap;
using G::foldMapPrime;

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
// In the caller's monad M, every action runs before the array is built.
template <class M, class F, IsPrim T,
          class B = typename Control::Monad::ActionResult<M, std::invoke_result_t<F&, const T&>>::value_type>
auto mapMaybeM(F f, const Raduda<T>& v) {
  return G::mapMaybeM<M, Raduda<B>>(std::move(f), v);
}
template <class M, class F, IsPrim T,
          class B = typename Control::Monad::ActionResult<M, std::invoke_result_t<F&, Int, const T&>>::value_type>
auto imapMaybeM(F f, const Raduda<T>& v) {
  return G::imapMaybeM<M, Raduda<B>>(std::move(f), v);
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
namespace detail {

// z at position 0, then the accumulator after each element: one loop over an
// exact allocation of n + 1, each value written as it is computed.
template <bool Indexed, class F, IsPrim A, IsPrim T>
Raduda<A> scanlLoop(F& f, A z, const Raduda<T>& v) {
  namespace Ty = Data::Primitive::Types;
  const Int n = v.length;
  Mutable::MRaduda<A> out = Mutable::allocate<A>(Fusion::Bundle::Size::checkedAdd(n, 1));
  A acc = z;
  Ty::writeByteArray<A>(out.bytes, 0, acc);
  for (Int i = 0; i < n; ++i) {
    const T x = Ty::indexByteArray<T>(v.bytes, v.offset + i);
    if constexpr (Indexed)
      acc = f(i, acc, x);
    else
      acc = f(acc, x);
    Ty::writeByteArray<A>(out.bytes, i + 1, acc);
  }
  return Raduda<A>{0, out.length, Data::Primitive::ByteArray::unsafeFreezeByteArray(out.bytes)};
}

}  // namespace detail

template <class F, IsPrim A, IsPrim T>
Raduda<A> scanl(F f, A z, const Raduda<T>& v) {
  return detail::scanlLoop<false>(f, z, v);
}
template <class F, IsPrim A, IsPrim T>
Raduda<A> scanlPrime(F f, A z, const Raduda<T>& v) {
  return detail::scanlLoop<false>(f, z, v);
}
template <class F, IsPrim A, IsPrim T>
Raduda<A> iscanl(F f, A z, const Raduda<T>& v) {
  return detail::scanlLoop<true>(f, z, v);
}
template <class F, IsPrim A, IsPrim T>
Raduda<A> iscanlPrime(F f, A z, const Raduda<T>& v) {
  return detail::scanlLoop<true>(f, z, v);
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

// Access and slicing: reads decode in place, slices share the storage.
using G::drop;
using G::head;
using G::headM;
using G::indexM;
using G::init;
using G::last;
using G::lastM;
using G::length;
using G::null;
using G::opBang;
using G::opBangQuery;
using G::slice;
using G::splitAt;
using G::tail;
using G::take;
using G::uncons;
using G::unsafeDrop;
using G::unsafeHead;
using G::unsafeHeadM;
using G::unsafeIndex;
using G::unsafeIndexM;
using G::unsafeInit;
using G::unsafeLast;
using G::unsafeLastM;
using G::unsafeSlice;
using G::unsafeTail;
using G::unsafeTake;
using G::unsnoc;
using G::break_;
using G::dropWhile;
using G::span;

// Updates, permutations and appending.
using G::accumulate;
using G::accumulate_;
using G::backpermute;
using G::cons;
using G::force;
using G::modify;
using G::opPlusPlus;
using G::reverse;
using G::snoc;
using G::thaw;
using G::unsafeAccumulate;
using G::unsafeAccumulate_;
using G::unsafeBackpermute;
using G::unsafeUpdate;
using G::unsafeUpdate_;
using G::update;
using G::update_;

// Right folds and the search from the right.
using G::findIndexR;
using G::foldr1Prime;
using G::foldrPrime;
using G::ifoldrPrime;
using G::scanr1;
using G::scanr1Prime;
using G::unstablePartition;

// Maps and traversals: the element type of the result is f's.
using G::concatMap;
using G::forM_;
using G::iforM_;
using G::imapM_;
using G::mapM_;
using G::zipWithM_;
using G::izipWithM_;

template <class F, IsPrim T, class B = std::decay_t<std::invoke_result_t<F&, const T&>>>
Raduda<B> map(F f, const Raduda<T>& v) {
  return G::map<Raduda<B>>(std::move(f), v);
}
template <class F, IsPrim T, class B = std::decay_t<std::invoke_result_t<F&, Int, const T&>>>
Raduda<B> imap(F f, const Raduda<T>& v) {
  return G::imap<Raduda<B>>(std::move(f), v);
}

// In the caller's monad M: every action runs first, then the array is built.
template <class M, class F, IsPrim T,
          class B = Control::Monad::ActionResult<M, std::invoke_result_t<F&, const T&>>>
auto mapM(F f, const Raduda<T>& v) {
  return G::mapM<M, Raduda<B>>(std::move(f), v);
}
template <class M, class F, IsPrim T,
          class B = Control::Monad::ActionResult<M, std::invoke_result_t<F&, Int, const T&>>>
auto imapM(F f, const Raduda<T>& v) {
  return G::imapM<M, Raduda<B>>(std::move(f), v);
}
template <class M, IsPrim T, class F>
auto forM(const Raduda<T>& v, F f) {
  return mapM<M>(std::move(f), v);
}
template <class M, IsPrim T, class F>
auto iforM(const Raduda<T>& v, F f) {
  return imapM<M>(std::move(f), v);
}

namespace detail {

// The array a zip of arrays of Ts gives: f's result, or, indexed, f's result
// for the position and the elements.
template <bool Indexed, class F, class... Ts>
using Zipped = Raduda<std::decay_t<
    typename std::conditional_t<Indexed, std::invoke_result<F&, Int, const Ts&...>, std::invoke_result<F&, const Ts&...>>::type>>;

}  // namespace detail

template <class F, IsPrim T1, IsPrim T2>
detail::Zipped<false, F, T1, T2> zipWith(F f, const Raduda<T1>& v1, const Raduda<T2>& v2) {
  return G::zipWith<detail::Zipped<false, F, T1, T2>>(std::move(f), v1, v2);
}

template <class F, IsPrim T1, IsPrim T2, IsPrim T3>
detail::Zipped<false, F, T1, T2, T3> zipWith3(F f, const Raduda<T1>& v1, const Raduda<T2>& v2, const Raduda<T3>& v3) {
  return G::zipWith3<detail::Zipped<false, F, T1, T2, T3>>(std::move(f), v1, v2, v3);
}

template <class F, IsPrim T1, IsPrim T2, IsPrim T3, IsPrim T4>
detail::Zipped<false, F, T1, T2, T3, T4> zipWith4(F f, const Raduda<T1>& v1, const Raduda<T2>& v2, const Raduda<T3>& v3, const Raduda<T4>& v4) {
  return G::zipWith4<detail::Zipped<false, F, T1, T2, T3, T4>>(std::move(f), v1, v2, v3, v4);
}

template <class F, IsPrim T1, IsPrim T2, IsPrim T3, IsPrim T4, IsPrim T5>
detail::Zipped<false, F, T1, T2, T3, T4, T5> zipWith5(F f, const Raduda<T1>& v1, const Raduda<T2>& v2, const Raduda<T3>& v3, const Raduda<T4>& v4, const Raduda<T5>& v5) {
  return G::zipWith5<detail::Zipped<false, F, T1, T2, T3, T4, T5>>(std::move(f), v1, v2, v3, v4, v5);
}

template <class F, IsPrim T1, IsPrim T2, IsPrim T3, IsPrim T4, IsPrim T5, IsPrim T6>
detail::Zipped<false, F, T1, T2, T3, T4, T5, T6> zipWith6(F f, const Raduda<T1>& v1, const Raduda<T2>& v2, const Raduda<T3>& v3, const Raduda<T4>& v4, const Raduda<T5>& v5, const Raduda<T6>& v6) {
  return G::zipWith6<detail::Zipped<false, F, T1, T2, T3, T4, T5, T6>>(std::move(f), v1, v2, v3, v4, v5, v6);
}

template <class F, IsPrim T1, IsPrim T2>
detail::Zipped<true, F, T1, T2> izipWith(F f, const Raduda<T1>& v1, const Raduda<T2>& v2) {
  return G::izipWith<detail::Zipped<true, F, T1, T2>>(std::move(f), v1, v2);
}

template <class F, IsPrim T1, IsPrim T2, IsPrim T3>
detail::Zipped<true, F, T1, T2, T3> izipWith3(F f, const Raduda<T1>& v1, const Raduda<T2>& v2, const Raduda<T3>& v3) {
  return G::izipWith3<detail::Zipped<true, F, T1, T2, T3>>(std::move(f), v1, v2, v3);
}

template <class F, IsPrim T1, IsPrim T2, IsPrim T3, IsPrim T4>
detail::Zipped<true, F, T1, T2, T3, T4> izipWith4(F f, const Raduda<T1>& v1, const Raduda<T2>& v2, const Raduda<T3>& v3, const Raduda<T4>& v4) {
  return G::izipWith4<detail::Zipped<true, F, T1, T2, T3, T4>>(std::move(f), v1, v2, v3, v4);
}

template <class F, IsPrim T1, IsPrim T2, IsPrim T3, IsPrim T4, IsPrim T5>
detail::Zipped<true, F, T1, T2, T3, T4, T5> izipWith5(F f, const Raduda<T1>& v1, const Raduda<T2>& v2, const Raduda<T3>& v3, const Raduda<T4>& v4, const Raduda<T5>& v5) {
  return G::izipWith5<detail::Zipped<true, F, T1, T2, T3, T4, T5>>(std::move(f), v1, v2, v3, v4, v5);
}

template <class F, IsPrim T1, IsPrim T2, IsPrim T3, IsPrim T4, IsPrim T5, IsPrim T6>
detail::Zipped<true, F, T1, T2, T3, T4, T5, T6> izipWith6(F f, const Raduda<T1>& v1, const Raduda<T2>& v2, const Raduda<T3>& v3, const Raduda<T4>& v4, const Raduda<T5>& v5, const Raduda<T6>& v6) {
  return G::izipWith6<detail::Zipped<true, F, T1, T2, T3, T4, T5, T6>>(std::move(f), v1, v2, v3, v4, v5, v6);
}

template <class M, class F, IsPrim A, IsPrim B,
          class C = Control::Monad::ActionResult<M, std::invoke_result_t<F&, const A&, const B&>>>
auto zipWithM(F f, const Raduda<A>& a, const Raduda<B>& b) {
  return G::zipWithM<M, Raduda<C>>(std::move(f), a, b);
}
template <class M, class F, IsPrim A, IsPrim B,
          class C = Control::Monad::ActionResult<M, std::invoke_result_t<F&, Int, const A&, const B&>>>
auto izipWithM(F f, const Raduda<A>& a, const Raduda<B>& b) {
  return G::izipWithM<M, Raduda<C>>(std::move(f), a, b);
}

// Right scans: the accumulator's type is the result's element type.
template <class F, IsPrim A, IsPrim T>
Raduda<A> prescanr(F f, A z, const Raduda<T>& v) {
  return G::prescanr<Raduda<A>>(std::move(f), z, v);
}
template <class F, IsPrim A, IsPrim T>
Raduda<A> prescanrPrime(F f, A z, const Raduda<T>& v) {
  return G::prescanrPrime<Raduda<A>>(std::move(f), z, v);
}
template <class F, IsPrim A, IsPrim T>
Raduda<A> postscanr(F f, A z, const Raduda<T>& v) {
  return G::postscanr<Raduda<A>>(std::move(f), z, v);
}
template <class F, IsPrim A, IsPrim T>
Raduda<A> postscanrPrime(F f, A z, const Raduda<T>& v) {
  return G::postscanrPrime<Raduda<A>>(std::move(f), z, v);
}
template <class F, IsPrim A, IsPrim T>
Raduda<A> scanr(F f, A z, const Raduda<T>& v) {
  return G::scanr<Raduda<A>>(std::move(f), z, v);
}
template <class F, IsPrim A, IsPrim T>
Raduda<A> scanrPrime(F f, A z, const Raduda<T>& v) {
  return G::scanrPrime<Raduda<A>>(std::move(f), z, v);
}
template <class F, IsPrim A, IsPrim T>
Raduda<A> iscanr(F f, A z, const Raduda<T>& v) {
  return G::iscanr<Raduda<A>>(std::move(f), z, v);
}
template <class F, IsPrim A, IsPrim T>
Raduda<A> iscanrPrime(F f, A z, const Raduda<T>& v) {
  return G::iscanrPrime<Raduda<A>>(std::move(f), z, v);
}

// r[i] = f(the first i elements of r), or from the back for `constructrN`;
// a negative n fails the length check.
template <IsPrim T, class F>
Raduda<T> constructN(Int n, F f) {
  return G::constructN<Raduda<T>>(n, std::move(f));
}
template <IsPrim T, class F>
Raduda<T> constructrN(Int n, F f) {
  return G::constructrN<Raduda<T>>(n, std::move(f));
}

}  // namespace Data::Raduda::Primitive

}  // namespace tarnik
