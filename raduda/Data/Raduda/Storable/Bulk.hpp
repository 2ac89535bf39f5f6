#pragma once
// The bulk operations of foreign-memory arrays: maps, zips, filters,
// prefixes and partitions, searches, folds, scans, comparison and list
// conversion, each the generic operation at this representation. Those that
// give an array of another element type (maps, zips, scans, index searches)
// name it here; the fused ones read each input element at its address and
// write each result straight into one new block.

#include <type_traits>
#include <utility>

#include <Control/Monad.hpp>
#include <Data/Monoid.hpp>
#include <Data/Raduda/Generic.hpp>
#include <Data/Raduda/Storable/Construction.hpp>
#include <Data/Raduda/Storable/Core.hpp>

namespace tarnik {

namespace Data::Raduda::Storable {

namespace G = Generic;

// Folds, reductions and their monadic forms.
using G::all;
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
using G::foldr1Prime;
using G::foldrPrime;
using G::ifoldl;
using G::ifoldlPrime;
using G::ifoldM;
using G::ifoldM_;
using G::ifoldMPrime;
using G::ifoldMPrime_;
using G::ifoldr;
using G::ifoldrPrime;
using G::maxIndex;
using G::maxIndexBy;
using G::maximum;
using G::maximumBy;
using G::minIndex;
using G::minIndexBy;
using G::minimum;
using G::minimumBy;
using G::product;
using G::sum;

// mappend(f(v[0]), mappend(f(v[1]), ... mappend(f(v[n-1]), mempty))).
template <class F, IsStorable T, class B = std::decay_t<std::invoke_result_t<F&, const T&>>>
B foldMap(F f, const Raduda<T>& v) {
  using M = Data::Monoid::Monoid<B>;
  return G::foldrPrime([&f](const T& x, const B& acc) { return M::mappend(f(x), acc); }, M::mempty(), v);
}

// mappend(... mappend(mappend(mempty, f(v[0])), f(v[1])) ..., f(v[n-1])).
template <class F, IsStorable T, class B = std::decay_t<std::invoke_result_t<F&, const T&>>>
B foldMapPrime(F f, const Raduda<T>& v) {
  using M = Data::Monoid::Monoid<B>;
  return G::foldlPrime([&f](const B& acc, const T& x) { return M::mappend(acc, f(x)); }, M::mempty(), v);
}

// Searches, filters, prefixes and partitions.
using G::break_;
using G::dropWhile;
using G::elem;
using G::elemIndex;
using G::filter;
using G::filterM;
using G::find;
using G::findIndex;
using G::ifilter;
using G::notElem;
using G::partition;
using G::span;
using G::takeWhile;
using G::uniq;
using G::unstablePartition;

// The positions whose elements satisfy p.
template <class P, IsStorable T>
Raduda<Int> findIndices(P p, const Raduda<T>& v) {
  return G::findIndices<Raduda<Int>>(std::move(p), v);
}
template <IsStorable T>
Raduda<Int> elemIndices(const T& x, const Raduda<T>& v) {
  return G::elemIndices<Raduda<Int>>(x, v);
}

// The values f gives, where it gives one.
template <class F, IsStorable T, class B = typename std::invoke_result_t<F&, const T&>::value_type>
Raduda<B> mapMaybe(F f, const Raduda<T>& v) {
  return G::mapMaybe<Raduda<B>>(std::move(f), v);
}
template <class F, IsStorable T, class B = typename std::invoke_result_t<F&, Int, const T&>::value_type>
Raduda<B> imapMaybe(F f, const Raduda<T>& v) {
  return G::imapMaybe<Raduda<B>>(std::move(f), v);
}
template <class M, class F, IsStorable T,
          class B = typename Control::Monad::ActionResult<M, std::invoke_result_t<F&, const T&>>::value_type>
auto mapMaybeM(F f, const Raduda<T>& v) {
  return G::mapMaybeM<M, Raduda<B>>(std::move(f), v);
}
template <class M, class F, IsStorable T,
          class B = typename Control::Monad::ActionResult<M, std::invoke_result_t<F&, Int, const T&>>::value_type>
auto imapMaybeM(F f, const Raduda<T>& v) {
  return G::imapMaybeM<M, Raduda<B>>(std::move(f), v);
}

// The elements f sends left and right, in two arrays.
template <class F, IsStorable T, class E = std::invoke_result_t<F&, const T&>>
auto partitionWith(F f, const Raduda<T>& v) {
  return G::partitionWith<Raduda<typename E::left_type>, Raduda<typename E::right_type>>(std::move(f), v);
}

// Comparison and list conversion.
using G::cmpBy;
using G::eqBy;

// The same stretch of the same memory: the first address and the length.
template <IsStorable T>
bool isSameRaduda(const Raduda<T>& a, const Raduda<T>& b) noexcept {
  return a.length == b.length && a.ptr.address() == b.ptr.address();
}

// Maps and traversals: the element type of the result is f's.
using G::concatMap;
using G::forM_;
using G::iforM_;
using G::imapM_;
using G::izipWithM_;
using G::mapM_;
using G::zipWithM_;

template <class F, IsStorable T, class B = std::decay_t<std::invoke_result_t<F&, const T&>>>
Raduda<B> map(F f, const Raduda<T>& v) {
  return G::map<Raduda<B>>(std::move(f), v);
}
template <class F, IsStorable T, class B = std::decay_t<std::invoke_result_t<F&, Int, const T&>>>
Raduda<B> imap(F f, const Raduda<T>& v) {
  return G::imap<Raduda<B>>(std::move(f), v);
}

// In the caller's monad M: every action runs first, then the array is built.
template <class M, class F, IsStorable T,
          class B = Control::Monad::ActionResult<M, std::invoke_result_t<F&, const T&>>>
auto mapM(F f, const Raduda<T>& v) {
  return G::mapM<M, Raduda<B>>(std::move(f), v);
}
template <class M, class F, IsStorable T,
          class B = Control::Monad::ActionResult<M, std::invoke_result_t<F&, Int, const T&>>>
auto imapM(F f, const Raduda<T>& v) {
  return G::imapM<M, Raduda<B>>(std::move(f), v);
}
template <class M, IsStorable T, class F>
auto forM(const Raduda<T>& v, F f) {
  return mapM<M>(std::move(f), v);
}
template <class M, IsStorable T, class F>
auto iforM(const Raduda<T>& v, F f) {
  return imapM<M>(std::move(f), v);
}

namespace detail {

// The array a zip of arrays of Ts gives: f's result, or, indexed, f's result
// for the position and the elements.
template <bool Indexed, class F, class... Ts>
using Zipped = Raduda<std::decay_t<typename std::conditional_t<Indexed, std::invoke_result<F&, Int, const Ts&...>,
                                                                std::invoke_result<F&, const Ts&...>>::type>>;

}  // namespace detail

template <class F, IsStorable T1, IsStorable T2>
detail::Zipped<false, F, T1, T2> zipWith(F f, const Raduda<T1>& v1, const Raduda<T2>& v2) {
  return G::zipWith<detail::Zipped<false, F, T1, T2>>(std::move(f), v1, v2);
}
template <class F, IsStorable T1, IsStorable T2, IsStorable T3>
detail::Zipped<false, F, T1, T2, T3> zipWith3(F f, const Raduda<T1>& v1, const Raduda<T2>& v2,
                                              const Raduda<T3>& v3) {
  return G::zipWith3<detail::Zipped<false, F, T1, T2, T3>>(std::move(f), v1, v2, v3);
}
template <class F, IsStorable T1, IsStorable T2, IsStorable T3, IsStorable T4>
detail::Zipped<false, F, T1, T2, T3, T4> zipWith4(F f, const Raduda<T1>& v1, const Raduda<T2>& v2,
                                                  const Raduda<T3>& v3, const Raduda<T4>& v4) {
  return G::zipWith4<detail::Zipped<false, F, T1, T2, T3, T4>>(std::move(f), v1, v2, v3, v4);
}
template <class F, IsStorable T1, IsStorable T2, IsStorable T3, IsStorable T4, IsStorable T5>
detail::Zipped<false, F, T1, T2, T3, T4, T5> zipWith5(F f, const Raduda<T1>& v1, const Raduda<T2>& v2,
                                                      const Raduda<T3>& v3, const Raduda<T4>& v4,
                                                      const Raduda<T5>& v5) {
  return G::zipWith5<detail::Zipped<false, F, T1, T2, T3, T4, T5>>(std::move(f), v1, v2, v3, v4, v5);
}
template <class F, IsStorable T1, IsStorable T2, IsStorable T3, IsStorable T4, IsStorable T5, IsStorable T6>
detail::Zipped<false, F, T1, T2, T3, T4, T5, T6> zipWith6(F f, const Raduda<T1>& v1, const Raduda<T2>& v2,
                                                          const Raduda<T3>& v3, const Raduda<T4>& v4,
                                                          const Raduda<T5>& v5, const Raduda<T6>& v6) {
  return G::zipWith6<detail::Zipped<false, F, T1, T2, T3, T4, T5, T6>>(std::move(f), v1, v2, v3, v4, v5, v6);
}

template <class F, IsStorable T1, IsStorable T2>
detail::Zipped<true, F, T1, T2> izipWith(F f, const Raduda<T1>& v1, const Raduda<T2>& v2) {
  return G::izipWith<detail::Zipped<true, F, T1, T2>>(std::move(f), v1, v2);
}
template <class F, IsStorable T1, IsStorable T2, IsStorable T3>
detail::Zipped<true, F, T1, T2, T3> izipWith3(F f, const Raduda<T1>& v1, const Raduda<T2>& v2,
                                              const Raduda<T3>& v3) {
  return G::izipWith3<detail::Zipped<true, F, T1, T2, T3>>(std::move(f), v1, v2, v3);
}
template <class F, IsStorable T1, IsStorable T2, IsStorable T3, IsStorable T4>
detail::Zipped<true, F, T1, T2, T3, T4> izipWith4(F f, const Raduda<T1>& v1, const Raduda<T2>& v2,
                                                  const Raduda<T3>& v3, const Raduda<T4>& v4) {
  return G::izipWith4<detail::Zipped<true, F, T1, T2, T3, T4>>(std::move(f), v1, v2, v3, v4);
}
template <class F, IsStorable T1, IsStorable T2, IsStorable T3, IsStorable T4, IsStorable T5>
detail::Zipped<true, F, T1, T2, T3, T4, T5> izipWith5(F f, const Raduda<T1>& v1, const Raduda<T2>& v2,
                                                      const Raduda<T3>& v3, const Raduda<T4>& v4,
                                                      const Raduda<T5>& v5) {
  return G::izipWith5<detail::Zipped<true, F, T1, T2, T3, T4, T5>>(std::move(f), v1, v2, v3, v4, v5);
}
template <class F, IsStorable T1, IsStorable T2, IsStorable T3, IsStorable T4, IsStorable T5, IsStorable T6>
detail::Zipped<true, F, T1, T2, T3, T4, T5, T6> izipWith6(F f, const Raduda<T1>& v1, const Raduda<T2>& v2,
                                                          const Raduda<T3>& v3, const Raduda<T4>& v4,
                                                          const Raduda<T5>& v5, const Raduda<T6>& v6) {
  return G::izipWith6<detail::Zipped<true, F, T1, T2, T3, T4, T5, T6>>(std::move(f), v1, v2, v3, v4, v5, v6);
}

template <class M, class F, IsStorable A, IsStorable B,
          class C = Control::Monad::ActionResult<M, std::invoke_result_t<F&, const A&, const B&>>>
auto zipWithM(F f, const Raduda<A>& a, const Raduda<B>& b) {
  return G::zipWithM<M, Raduda<C>>(std::move(f), a, b);
}
template <class M, class F, IsStorable A, IsStorable B,
          class C = Control::Monad::ActionResult<M, std::invoke_result_t<F&, Int, const A&, const B&>>>
auto izipWithM(F f, const Raduda<A>& a, const Raduda<B>& b) {
  return G::izipWithM<M, Raduda<C>>(std::move(f), a, b);
}

// Left scans: the accumulator's type is the result's element type.
template <class F, IsStorable A, IsStorable T>
Raduda<A> prescanl(F f, A z, const Raduda<T>& v) {
  return G::prescanl<Raduda<A>>(std::move(f), z, v);
}
template <class F, IsStorable A, IsStorable T>
Raduda<A> prescanlPrime(F f, A z, const Raduda<T>& v) {
  return G::prescanlPrime<Raduda<A>>(std::move(f), z, v);
}
template <class F, IsStorable A, IsStorable T>
Raduda<A> postscanl(F f, A z, const Raduda<T>& v) {
  return G::postscanl<Raduda<A>>(std::move(f), z, v);
}
template <class F, IsStorable A, IsStorable T>
Raduda<A> postscanlPrime(F f, A z, const Raduda<T>& v) {
  return G::postscanlPrime<Raduda<A>>(std::move(f), z, v);
}

namespace detail {

// z at position 0, then the accumulator after each element: one loop over an
// exact allocation of n + 1, each value written as it is computed.
template <bool Indexed, class F, IsStorable A, IsStorable T>
Raduda<A> scanlLoop(F& f, A z, const Raduda<T>& v) {
  using SA = Foreign::Storable::Storable<A>;
  using ST = Foreign::Storable::Storable<T>;
  const Int n = v.length;
  const Ptr<T> in = v.ptr.address();
  Mutable::MRaduda<A> out = Mutable::allocate<A>(Fusion::Bundle::Size::checkedAdd(n, 1));
  const Ptr<A> to = out.ptr.address();
  A acc = z;
  SA::pokeElemOff(to, 0, acc);
  for (Int i = 0; i < n; ++i) {
    const T x = ST::peekElemOff(in, i);
    if constexpr (Indexed)
      acc = f(i, acc, x);
    else
      acc = f(acc, x);
    SA::pokeElemOff(to, i + 1, acc);
  }
  return Raduda<A>{out.length, std::move(out.ptr)};
}

}  // namespace detail

template <class F, IsStorable A, IsStorable T>
Raduda<A> scanl(F f, A z, const Raduda<T>& v) {
  return detail::scanlLoop<false>(f, z, v);
}
template <class F, IsStorable A, IsStorable T>
Raduda<A> scanlPrime(F f, A z, const Raduda<T>& v) {
  return detail::scanlLoop<false>(f, z, v);
}
template <class F, IsStorable A, IsStorable T>
Raduda<A> iscanl(F f, A z, const Raduda<T>& v) {
  return detail::scanlLoop<true>(f, z, v);
}
template <class F, IsStorable A, IsStorable T>
Raduda<A> iscanlPrime(F f, A z, const Raduda<T>& v) {
  return detail::scanlLoop<true>(f, z, v);
}
using G::scanl1;
using G::scanl1Prime;

// Right scans, filled from the back.
template <class F, IsStorable A, IsStorable T>
Raduda<A> prescanr(F f, A z, const Raduda<T>& v) {
  return G::prescanr<Raduda<A>>(std::move(f), z, v);
}
template <class F, IsStorable A, IsStorable T>
Raduda<A> prescanrPrime(F f, A z, const Raduda<T>& v) {
  return G::prescanrPrime<Raduda<A>>(std::move(f), z, v);
}
template <class F, IsStorable A, IsStorable T>
Raduda<A> postscanr(F f, A z, const Raduda<T>& v) {
  return G::postscanr<Raduda<A>>(std::move(f), z, v);
}
template <class F, IsStorable A, IsStorable T>
Raduda<A> postscanrPrime(F f, A z, const Raduda<T>& v) {
  return G::postscanrPrime<Raduda<A>>(std::move(f), z, v);
}
template <class F, IsStorable A, IsStorable T>
Raduda<A> scanr(F f, A z, const Raduda<T>& v) {
  return G::scanr<Raduda<A>>(std::move(f), z, v);
}
template <class F, IsStorable A, IsStorable T>
Raduda<A> scanrPrime(F f, A z, const Raduda<T>& v) {
  return G::scanrPrime<Raduda<A>>(std::move(f), z, v);
}
template <class F, IsStorable A, IsStorable T>
Raduda<A> iscanr(F f, A z, const Raduda<T>& v) {
  return G::iscanr<Raduda<A>>(std::move(f), z, v);
}
template <class F, IsStorable A, IsStorable T>
Raduda<A> iscanrPrime(F f, A z, const Raduda<T>& v) {
  return G::iscanrPrime<Raduda<A>>(std::move(f), z, v);
}
using G::scanr1;
using G::scanr1Prime;

}  // namespace Data::Raduda::Storable

}  // namespace tarnik
