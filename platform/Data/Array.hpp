#pragma once
// Immutable arrays indexed by an `Ix` type: bounds (l, u) and one deferred
// element per index of the range, in range order. An element is computed when
// it is read; a range whose upper bound is below its lower bound is empty.
//
// `listArray(bounds, xs)` takes the first rangeSize elements of xs; positions
// that xs does not reach hold an element that raises "(Array.!): undefined
// array element" when read. Bounds whose index type reports a negative range
// size raise "Negative range size". `opBang` (`!`) reads by index and raises the
// `Ix` index error outside the bounds.

#include <optional>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <Control/DeepSeq.hpp>
#include <Control/Exception.hpp>
#include <Data/Eq.hpp>
#include <Data/Foldable.hpp>
#include <Data/Functor.hpp>
#include <Data/Ix.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Primitive/Array.hpp>
#include <Data/Traversable.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::Array {

using Data::Int::Int;
using Data::Ix::Bounds;
using Data::Lazy::Lazy;
using Data::List::List;

template <class I, class E = Data::Functor::Hole>
class Array;

template <class I, class E>
class Array {
 public:
  using tag = Array<I>;
  using arg = E;

  Array() = default;
  Array(Bounds<I> b, Data::Primitive::Array::Array<Lazy<E>> slots) : b_(std::move(b)), slots_(std::move(slots)) {}

  const Bounds<I>& bounds() const noexcept { return b_; }
  Int numElements() const noexcept { return Data::Primitive::Array::sizeofArray(slots_); }
  // The deferred element at position k (0 <= k < numElements), unchecked.
  const Lazy<E>& slot(Int k) const noexcept { return Data::Primitive::Array::indexArray(slots_, k); }

 private:
  Bounds<I> b_{};
  Data::Primitive::Array::Array<Lazy<E>> slots_;
};

namespace detail {
// The range size of the bounds; an index type that reports a negative one
// raises "Negative range size".
template <class I>
Int checkedRangeSize(const Bounds<I>& b) {
  Int n = Data::Ix::rangeSize(b);
  if (n < 0) Control::Exception::throwError("Negative range size");
  return n;
}
}  // namespace detail

// The array of the deferred elements of a range, in range order.
template <class I, std::ranges::input_range R>
  requires std::same_as<std::remove_cvref_t<std::ranges::range_value_t<R>>,
                        Lazy<typename std::remove_cvref_t<std::ranges::range_value_t<R>>::value_type>>
auto listArrayLazy(Bounds<I> b, R&& xs) {
  using E = typename std::remove_cvref_t<std::ranges::range_value_t<R>>::value_type;
  namespace P = Data::Primitive::Array;
  Int n = detail::checkedRangeSize(b);
  Lazy<E> missing = Lazy<E>::delay([]() -> E {
    Control::Exception::throwError("(Array.!): undefined array element");
  });
  P::MutableArray<Lazy<E>> m = P::newArray(n, missing);
  Int k = 0;
  for (auto it = std::ranges::begin(xs); k < n && it != std::ranges::end(xs); ++it, ++k) P::writeArray(m, k, Lazy<E>(*it));
  return Array<I, E>(std::move(b), P::unsafeFreezeArray(std::move(m)));
}

template <class I, std::ranges::input_range R>
auto listArray(Bounds<I> b, R&& xs) {
  using E = std::remove_cvref_t<std::ranges::range_value_t<R>>;
  namespace P = Data::Primitive::Array;
  Int n = detail::checkedRangeSize(b);
  Lazy<E> missing = Lazy<E>::delay([]() -> E {
    Control::Exception::throwError("(Array.!): undefined array element");
  });
  P::MutableArray<Lazy<E>> m = P::newArray(n, missing);
  Int k = 0;
  for (auto it = std::ranges::begin(xs); k < n && it != std::ranges::end(xs); ++it, ++k)
    P::writeArray(m, k, Lazy<E>(E(*it)));
  return Array<I, E>(std::move(b), P::unsafeFreezeArray(std::move(m)));
}
template <class I, class E>
Array<I, E> listArray(Bounds<I> b, std::initializer_list<E> xs) {
  return tarnik::Data::Array::listArray<I>(std::move(b), std::vector<E>(xs));
}

template <class I, class E>
const Bounds<I>& bounds(const Array<I, E>& a) noexcept {
  return a.bounds();
}
template <class I, class E>
Int numElements(const Array<I, E>& a) noexcept {
  return a.numElements();
}
template <class I, class E>
Int rangeSize(const Array<I, E>& a) {
  return Data::Ix::rangeSize(a.bounds());
}
// `!`: the element at index i.
template <class I, class E>
const E& opBang(const Array<I, E>& a, const std::type_identity_t<I>& i) {
  return a.slot(Data::Ix::index(a.bounds(), i)).force();
}
// The element at position k, unchecked.
template <class I, class E>
const E& unsafeAt(const Array<I, E>& a, Int k) {
  return a.slot(k).force();
}
// The elements in range order, each computed when read.
template <class I, class E>
List<E> elems(const Array<I, E>& a, Int from = 0) {
  if (from >= a.numElements()) return List<E>();
  return List<E>::delay([a, from] { return Data::List::cons(a.slot(from), tarnik::Data::Array::elems(a, from + 1)); });
}
template <class I, class E>
std::vector<I> indices(const Array<I, E>& a) {
  return Data::Ix::range(a.bounds());
}
template <class I, class E>
std::vector<std::pair<I, E>> assocs(const Array<I, E>& a) {
  std::vector<std::pair<I, E>> r;
  Int k = 0;
  for (const I& i : Data::Ix::range(a.bounds())) r.emplace_back(i, a.slot(k++).force());
  return r;
}
// f over every element, each application deferred.
template <class F, class I, class E>
auto amap(F f, const Array<I, E>& a) {
  using B = std::decay_t<std::invoke_result_t<F&, const E&>>;
  std::vector<Lazy<B>> out;
  out.reserve(static_cast<std::size_t>(a.numElements()));
  for (Int k = 0; k < a.numElements(); ++k) out.push_back(Lazy<B>::delay([f, x = a.slot(k)] { return f(x.force()); }));
  return tarnik::Data::Array::listArrayLazy<I>(a.bounds(), out);
}

template <class I, class E>
  requires Data::Eq::IsEq<I> && Data::Eq::IsEq<E>
bool operator==(const Array<I, E>& a, const Array<I, E>& b) {
  if (a.numElements() != b.numElements()) return false;
  if (a.numElements() == 0) return true;
  if (!Data::Eq::opEqualEqual(a.bounds(), b.bounds())) return false;
  for (Int k = 0; k < a.numElements(); ++k)
    if (!Data::Eq::opEqualEqual(a.slot(k).force(), b.slot(k).force())) return false;
  return true;
}

namespace detail {
// "array (l,u) [(i,e),...]", parenthesised above precedence 10.
template <class I, class E>
void showsArrayPrec(Int d, const Bounds<I>& b, const std::vector<std::pair<I, E>>& assocs, std::string& out) {
  tarnik::Text::Show::showParen(
      d > 10,
      [&](std::string& o) {
        o += "array ";
        tarnik::Text::Show::Show<std::pair<I, I>>::showsPrec(11, b, o);
        o += ' ';
        tarnik::Text::Show::Show<std::vector<std::pair<I, E>>>::showsPrec(11, assocs, o);
      },
      out);
}
}  // namespace detail

// The type constructor over the element, for one index type.
template <class I>
class Array<I, Data::Functor::Hole> {
 public:
  template <class E>
  using apply = Array<I, E>;
};

}  // namespace Data::Array

template <class I, class E>
struct tarnik::Text::Show::Show<Data::Array::Array<I, E>> : tarnik::Text::Show::ShowDefaults<Data::Array::Array<I, E>> {
  static void showsPrec(Data::Int::Int d, const Data::Array::Array<I, E>& a, std::string& out)
    requires tarnik::Text::Show::IsShow<I> && tarnik::Text::Show::IsShow<E>
  {
    Data::Array::detail::showsArrayPrec(d, a.bounds(), Data::Array::assocs(a), out);
  }
};

template <class I>
struct Data::Functor::Functor<Data::Array::Array<I>> : Data::Functor::FunctorDefaults<Data::Array::Array<I>> {
  template <class F, class E>
  static auto fmap(F&& f, const Data::Array::Array<I, E>& a) {
    return Data::Array::amap(std::forward<F>(f), a);
  }
};

template <class I>
struct Data::Foldable::Foldable<Data::Array::Array<I>> : Data::Foldable::FoldableDefaults<Data::Array::Array<I>> {
  template <class E>
  static Data::List::List<E> toList(const Data::Array::Array<I, E>& a) {
    return Data::Array::elems(a);
  }
  template <class E>
  static Data::Int::Int length(const Data::Array::Array<I, E>& a) {
    return a.numElements();
  }
};

// Effects in range order; the result has the same bounds.
template <class I>
struct Data::Traversable::Traversable<Data::Array::Array<I>>
    : Data::Traversable::TraversableDefaults<Data::Array::Array<I>> {
  template <class Ap, class Fn, class E>
  static auto traverse(Fn f, const Data::Array::Array<I, E>& a) {
    auto rebuilt = Data::Traversable::detail::traverseList<Ap>(std::move(f), Data::Array::elems(a));
    return Data::Functor::Functor<Ap>::fmap(
        [b = a.bounds()](const auto& xs) { return Data::Array::listArray<I>(b, xs); }, std::move(rebuilt));
  }
};

template <class I, class E>
struct Control::DeepSeq::NFData<Data::Array::Array<I, E>> {
  static void rnf(const Data::Array::Array<I, E>& a)
    requires Control::DeepSeq::IsNFData<E>
  {
    for (Data::Int::Int k = 0; k < a.numElements(); ++k) Control::DeepSeq::NFData<E>::rnf(a.slot(k).force());
  }
};

}  // namespace tarnik
