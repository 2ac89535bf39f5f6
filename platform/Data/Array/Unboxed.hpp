#pragma once
// Immutable unboxed arrays indexed by an `Ix` type: bounds (l, u) and one
// plain element per index of the range, stored back to back in range order.
// Elements are integers, `float`, `double`, `bool` (one byte each) or
// `char32_t`; they are computed when the array is built.
//
// `listArray(bounds, xs)` takes the first rangeSize elements of xs; positions
// that xs does not reach hold the zero element. A range whose upper bound is
// below its lower bound is empty; a negative range size raises as `Array`'s
// does. `opBang` (`!`) reads by index and raises the
// `Ix` index error outside the bounds. Copies share one block.

#include <concepts>
#include <initializer_list>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <Control/Exception.hpp>
#include <Data/Array.hpp>
#include <Data/Eq.hpp>
#include <Data/Ix.hpp>
#include <Data/List.hpp>
#include <Data/Primitive/ByteArray.hpp>
#include <Data/Primitive/Types.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::Array::Unboxed {

using Data::Int::Int;
using Data::Ix::Bounds;
using Data::List::List;

namespace detail {
// `bool` has no primitive form: it is stored as one byte.
template <class E>
using Stored = std::conditional_t<std::same_as<E, bool>, std::uint8_t, E>;
}  // namespace detail

template <class E>
concept IsUnboxed = std::is_arithmetic_v<E> && Data::Primitive::Types::IsPrim<detail::Stored<E>>;

template <class I, class E>
class UArray {
  static_assert(IsUnboxed<E>, "an unboxed array holds integers, float, double, bool or char32_t");

 public:
  UArray() = default;
  UArray(Bounds<I> b, Data::Primitive::ByteArray::ByteArray elems) : b_(std::move(b)), elems_(std::move(elems)) {}

  const Bounds<I>& bounds() const noexcept { return b_; }
  Int numElements() const noexcept {
    return Data::Primitive::ByteArray::sizeofByteArray(elems_) / static_cast<Int>(sizeof(detail::Stored<E>));
  }
  // The element at position k (0 <= k < numElements), unchecked.
  E at(Int k) const noexcept {
    return static_cast<E>(Data::Primitive::Types::indexByteArray<detail::Stored<E>>(elems_, k));
  }

 private:
  Bounds<I> b_{};
  Data::Primitive::ByteArray::ByteArray elems_;
};

template <class I, std::ranges::input_range R>
auto listArray(Bounds<I> b, R&& xs) {
  using E = std::remove_cvref_t<std::ranges::range_value_t<R>>;
  using S = detail::Stored<E>;
  namespace BA = Data::Primitive::ByteArray;
  Int n = Data::Array::detail::checkedRangeSize(b);
  Int bytes = 0;
  if (__builtin_mul_overflow(n, static_cast<Int>(sizeof(S)), &bytes))
    Control::Exception::throwError("listArray: size too large: " + std::to_string(n));
  BA::MutableByteArray m = BA::newByteArray(bytes);
  Int k = 0;
  for (auto it = std::ranges::begin(xs); k < n && it != std::ranges::end(xs); ++it, ++k)
    Data::Primitive::Types::writeByteArray<S>(m, k, static_cast<S>(E(*it)));
  if (k < n) BA::fillByteArray(m, k * static_cast<Int>(sizeof(S)), (n - k) * static_cast<Int>(sizeof(S)), 0);
  return UArray<I, E>(std::move(b), BA::unsafeFreezeByteArray(std::move(m)));
}
template <class I, class E>
UArray<I, E> listArray(Bounds<I> b, std::initializer_list<E> xs) {
  return Unboxed::listArray<I>(std::move(b), std::vector<E>(xs));
}

template <class I, class E>
const Bounds<I>& bounds(const UArray<I, E>& a) noexcept {
  return a.bounds();
}
template <class I, class E>
Int numElements(const UArray<I, E>& a) noexcept {
  return a.numElements();
}
template <class I, class E>
Int rangeSize(const UArray<I, E>& a) {
  return Data::Ix::rangeSize(a.bounds());
}
// `!`: the element at index i.
template <class I, class E>
E opBang(const UArray<I, E>& a, const I& i) {
  return a.at(Data::Ix::index(a.bounds(), i));
}
// The element at position k, unchecked.
template <class I, class E>
E unsafeAt(const UArray<I, E>& a, Int k) noexcept {
  return a.at(k);
}
template <class I, class E>
List<E> elems(const UArray<I, E>& a) {
  std::vector<E> xs;
  xs.reserve(static_cast<std::size_t>(a.numElements()));
  for (Int k = 0; k < a.numElements(); ++k) xs.push_back(a.at(k));
  return Data::List::fromVector(std::move(xs));
}
template <class I, class E>
std::vector<I> indices(const UArray<I, E>& a) {
  return Data::Ix::range(a.bounds());
}
template <class I, class E>
std::vector<std::pair<I, E>> assocs(const UArray<I, E>& a) {
  std::vector<std::pair<I, E>> r;
  Int k = 0;
  for (const I& i : Data::Ix::range(a.bounds())) r.emplace_back(i, a.at(k++));
  return r;
}

// As for boxed arrays: empty arrays are equal whatever their bounds.
template <class I, class E>
  requires Data::Eq::IsEq<I> && Data::Eq::IsEq<E>
bool operator==(const UArray<I, E>& a, const UArray<I, E>& b) {
  if (a.numElements() != b.numElements()) return false;
  if (a.numElements() == 0) return true;
  if (!Data::Eq::opEqualEqual(a.bounds(), b.bounds())) return false;
  for (Int k = 0; k < a.numElements(); ++k)
    if (!Data::Eq::opEqualEqual(a.at(k), b.at(k))) return false;
  return true;
}

}  // namespace Data::Array::Unboxed

// "array (l,u) [(i,e),...]", as for boxed arrays.
template <class I, class E>
struct tarnik::Text::Show::Show<Data::Array::Unboxed::UArray<I, E>>
    : tarnik::Text::Show::ShowDefaults<Data::Array::Unboxed::UArray<I, E>> {
  static void showsPrec(Data::Int::Int d, const Data::Array::Unboxed::UArray<I, E>& a, std::string& out)
    requires tarnik::Text::Show::IsShow<I> && tarnik::Text::Show::IsShow<E>
  {
    Data::Array::detail::showsArrayPrec(d, a.bounds(), Data::Array::Unboxed::assocs(a), out);
  }
};

}  // namespace tarnik
