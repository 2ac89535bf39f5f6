#pragma once
// Folds and reductions of boxed arrays: one walk, no array built. The lazy
// folds leave the elements to f; the strict ones evaluate each accumulator;
// the folds without a start value fail on an empty array at the stream fold
// they stand for ("empty stream").

#include <type_traits>
#include <utility>

#include <Control/DeepSeq.hpp>
#include <Data/Monoid.hpp>
#include <Data/Raduda/Boxed/Core.hpp>
#include <Data/Raduda/Generic.hpp>

namespace tarnik {

namespace Data::Raduda {

template <class F, class A, class T>
auto foldl(F f, A z, const Raduda<T>& v) {
  return Generic::foldl(std::move(f), std::move(z), v);
}
template <class F, class A, class T>
A foldlPrime(F f, A z, const Raduda<T>& v) {
  return Generic::foldlPrime(std::move(f), std::move(z), v);
}
template <class F, class T>
auto foldl1(F f, const Raduda<T>& v) {
  return Generic::foldl1(std::move(f), v);
}
template <class F, class T>
auto foldl1Prime(F f, const Raduda<T>& v) {
  return Generic::foldl1Prime(std::move(f), v);
}
// The lazy right fold: f may take the rest as a deferred value and stop.
template <class F, class A, class T>
auto foldr(F f, A z, const Raduda<T>& v) {
  return Generic::foldr(std::move(f), std::move(z), v);
}
template <class F, class A, class T>
A foldrPrime(F f, A z, const Raduda<T>& v) {
  return Generic::foldrPrime(std::move(f), std::move(z), v);
}
template <class F, class T>
auto foldr1(F f, const Raduda<T>& v) {
  return Generic::foldr1(std::move(f), v);
}
template <class F, class T>
auto foldr1Prime(F f, const Raduda<T>& v) {
  return Generic::foldr1Prime(std::move(f), v);
}
template <class F, class A, class T>
auto ifoldl(F f, A z, const Raduda<T>& v) {
  return Generic::ifoldl(std::move(f), std::move(z), v);
}
template <class F, class A, class T>
A ifoldlPrime(F f, A z, const Raduda<T>& v) {
  return Generic::ifoldlPrime(std::move(f), std::move(z), v);
}
template <class F, class A, class T>
auto ifoldr(F f, A z, const Raduda<T>& v) {
  return Generic::ifoldr(std::move(f), std::move(z), v);
}
template <class F, class A, class T>
A ifoldrPrime(F f, A z, const Raduda<T>& v) {
  return Generic::ifoldrPrime(std::move(f), std::move(z), v);
}

// f(v[0]) <> (f(v[1]) <> (... <> mempty)), each image the left operand.
template <class F, class T>
auto foldMap(F f, const Raduda<T>& v) {
  return Generic::foldMap(std::move(f), v);
}
// ((mempty <> f(v[0])) <> f(v[1])) ..., the accumulator the left operand.
template <class F, class T>
auto foldMapPrime(F f, const Raduda<T>& v) {
  return Generic::foldMapPrime(std::move(f), v);
}

template <class P, class T>
bool all(P p, const Raduda<T>& v) {
  return Generic::all(std::move(p), v);
}
template <class P, class T>
bool any(P p, const Raduda<T>& v) {
  return Generic::any(std::move(p), v);
}
// The first true (false) element decides; later ones are not evaluated.
inline bool or_(const Raduda<bool>& v) { return Generic::or_(v); }
inline bool and_(const Raduda<bool>& v) { return Generic::and_(v); }
template <class T>
T sum(const Raduda<T>& v) {
  return Generic::sum(v);
}
template <class T>
T product(const Raduda<T>& v) {
  return Generic::product(v);
}
template <class T>
T maximum(const Raduda<T>& v) {
  return Generic::maximum(v);
}
template <class T>
T minimum(const Raduda<T>& v) {
  return Generic::minimum(v);
}
// Refused: elements without an ordering (the error names the remedy).
template <class T>
  requires(!Data::Ord::IsOrd<T>)
Data::Eq::refusal::describe_T_with_describe_and_include_Data_Derive_hpp<T> maximum(const Raduda<T>& v);
template <class T>
  requires(!Data::Ord::IsOrd<T>)
Data::Eq::refusal::describe_T_with_describe_and_include_Data_Derive_hpp<T> minimum(const Raduda<T>& v);
// The first of the extremes that compare equal.
template <class C, class T>
auto maximumBy(C cmp, const Raduda<T>& v) {
  return Generic::maximumBy(std::move(cmp), v);
}
template <class C, class T>
auto minimumBy(C cmp, const Raduda<T>& v) {
  return Generic::minimumBy(std::move(cmp), v);
}
template <class T>
Int maxIndex(const Raduda<T>& v) {
  return Generic::maxIndex(v);
}
template <class T>
Int minIndex(const Raduda<T>& v) {
  return Generic::minIndex(v);
}
template <class C, class T>
Int maxIndexBy(C cmp, const Raduda<T>& v) {
  return Generic::maxIndexBy(std::move(cmp), v);
}
template <class C, class T>
Int minIndexBy(C cmp, const Raduda<T>& v) {
  return Generic::minIndexBy(std::move(cmp), v);
}

// g on every element in index order, each finished before the next.
template <class G, class T>
void liftRnf(G g, const Raduda<T>& v) {
  const Int n = Generic::Base::basicLength(v);
  for (Int i = 0; i < n; ++i) g(Fusion::Util::force(Generic::unsafeIndex(v, i)));
}

}  // namespace Data::Raduda

namespace Control::DeepSeq {

template <class T>
  requires IsNFData<T>
struct NFData<Data::Raduda::Raduda<T>> {
  static void rnf(const Data::Raduda::Raduda<T>& v) {
    Data::Raduda::liftRnf([](const T& x) { NFData<T>::rnf(x); }, v);
  }
};

}  // namespace Control::DeepSeq

}  // namespace tarnik
