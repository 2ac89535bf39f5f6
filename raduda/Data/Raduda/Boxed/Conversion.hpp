#pragma once
// Comparison under the caller's element functions, bounded list conversion,
// conversion to and from the platform's arrays of element references, and
// freezing, thawing and copying between boxed and mutable boxed arrays.

#include <initializer_list>
#include <type_traits>
#include <utility>

#include <Data/Ord.hpp>
#include <Data/Primitive/Array.hpp>
#include <Data/Raduda/Boxed/Construction.hpp>
#include <Data/Raduda/Boxed/Core.hpp>
#include <Data/Raduda/Generic.hpp>
#include <Data/Raduda/Mutable.hpp>

namespace tarnik {

namespace Data::Raduda {

// Lengths first: different lengths give false without calling eq.
template <class E, class A, class B>
bool eqBy(E eq, const Raduda<A>& a, const Raduda<B>& b) {
  return Generic::eqBy(std::move(eq), a, b);
}
// Lexicographic: the first pair that is not equal decides, then a proper
// prefix is less.
template <class C, class A, class B>
Data::Ord::Ordering cmpBy(C cmp, const Raduda<A>& a, const Raduda<B>& b) {
  return Generic::cmpBy(std::move(cmp), a, b);
}

namespace detail {
// The element type `fromListN` makes: the one named, else the range's.
template <class T, class R>
struct ListNElem {
  using type = T;
};
template <class R>
struct ListNElem<void, R> : RangeElem<std::remove_cvref_t<R>> {};
}  // namespace detail

// At most n elements of xs in a buffer of exactly max(n, 0) slots; the list
// is not read past its n-th element. The element type is the range's unless
// named first (`fromListN<T>(n, xs)`).
template <class T = void, class R, class E = typename detail::ListNElem<T, R>::type>
Raduda<E> fromListN(Int n, R&& xs) {
  return Generic::fromListN<Raduda<E>>(n, std::forward<R>(xs));
}
template <class T>
Raduda<T> fromListN(Int n, std::initializer_list<T> xs) {
  return Generic::fromListN<Raduda<T>>(n, xs);
}

// The platform array's storage itself, as an array of all its slots.
template <class T>
Raduda<T> fromArray(const Data::Primitive::Array::Array<Slot<T>>& a) {
  return Raduda<T>{0, Data::Primitive::Array::sizeofArray(a), a};
}
// v's storage itself when v covers all of it, else a clone of v's slots.
template <class T>
Data::Primitive::Array::Array<Slot<T>> toArray(const Raduda<T>& v) {
  if (v.offset == 0 && v.length == Data::Primitive::Array::sizeofArray(v.array)) return v.array;
  return Data::Primitive::Array::cloneArray(v.array, v.offset, v.length);
}

// In the caller's primitive-state monad PM. The unsafe forms share the
// storage; `freeze` and `thaw` copy into storage of exactly the length.
template <class PM, class T>
auto unsafeFreeze(const Mutable::MRaduda<T>& mv) {
  return Generic::unsafeFreeze<PM, Raduda<T>>(mv);
}
template <class PM, class T>
auto unsafeThaw(const Raduda<T>& v) {
  return Generic::unsafeThaw<PM>(v);
}
template <class PM, class T>
auto freeze(const Mutable::MRaduda<T>& mv) {
  return Generic::freeze<PM, Raduda<T>>(mv);
}
template <class PM, class T>
auto thaw(const Raduda<T>& v) {
  return Generic::thaw<PM>(v);
}
// The target's size in slots from v, unchecked.
template <class PM, class T>
auto unsafeCopy(const Mutable::MRaduda<T>& target, const Raduda<T>& v) {
  return Generic::unsafeCopy<PM, Raduda<T>>(target, v);
}
// As unsafeCopy after the lengths are compared ("length mismatch" at 2243).
template <class PM, class T>
auto copy(const Mutable::MRaduda<T>& target, const Raduda<T>& v) {
  return Generic::copy<PM, Raduda<T>>(target, v);
}

}  // namespace Data::Raduda

}  // namespace tarnik
