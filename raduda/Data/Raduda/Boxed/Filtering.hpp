#pragma once
// Filtering, prefixes, partitions and searches of boxed arrays. The filters
// write the kept references, unevaluated, into one allocation of the input's
// length and keep the written prefix without a trimming copy; `span`,
// `dropWhile` and `break_` are slices of the input; the partitions fill one
// allocation from both ends.

#include <optional>
#include <type_traits>
#include <utility>

#include <Control/Monad.hpp>
#include <Data/Raduda/Boxed/Core.hpp>
#include <Data/Raduda/Boxed/Monad.hpp>
#include <Data/Raduda/Generic.hpp>

namespace tarnik {

namespace Data::Raduda {

// The kept slots are copied as they are, straight from the input's storage.
// Always inlined, so that a predicate given by name is called directly.
template <class P, class T>
[[gnu::always_inline]] inline Raduda<T> filter(P p, const Raduda<T>& v) {
  Data::Primitive::Array::ArrayBuilder<Slot<T>> buf(v.length);
  for (Int i = 0; i < v.length; ++i) {
    const Slot<T>& x = v.array[v.offset + i];
    if (p(x.force())) buf.emplace(x);
  }
  const Int j = buf.size();
  return Raduda<T>{0, j, Data::Primitive::Array::unsafeFreezeArray(std::move(buf).finish(Data::Raduda::uninitialised<T>()))};
}
// p receives (index, element).
template <class P, class T>
Raduda<T> ifilter(P p, const Raduda<T>& v) {
  return Generic::ifilter(std::move(p), v);
}
// Of every run of elements equal to the last one kept, the first.
template <class T>
Raduda<T> uniq(const Raduda<T>& v) {
  return Generic::uniq(v);
}
// Refused: elements without an equality (the error names the remedy).
template <class T>
  requires(!Data::Eq::IsEq<T>)
Data::Eq::refusal::describe_T_with_describe_and_include_Data_Derive_hpp<T> uniq(const Raduda<T>& v);
template <class F, class T, class B = typename std::decay_t<std::invoke_result_t<F&, const T&>>::value_type>
Raduda<B> mapMaybe(F f, const Raduda<T>& v) {
  return Generic::mapMaybe<Raduda<B>>(std::move(f), v);
}
template <class F, class T, class B = typename std::decay_t<std::invoke_result_t<F&, Int, const T&>>::value_type>
Raduda<B> imapMaybe(F f, const Raduda<T>& v) {
  return Generic::imapMaybe<Raduda<B>>(std::move(f), v);
}
// The present payloads; every element examined is evaluated.
template <class T>
Raduda<T> catMaybes(const Raduda<std::optional<T>>& v) {
  return Generic::mapMaybe<Raduda<T>>([](const std::optional<T>& x) { return x; }, v);
}

// In the caller's monad M, every action runs before the array is built.
template <class M, class P, class T>
auto filterM(P p, const Raduda<T>& v) {
  return Generic::filterM<M>(std::move(p), v);
}
template <class M, class F, class T,
          class B = typename Control::Monad::ActionResult<M, std::invoke_result_t<F&, const T&>>::value_type>
auto mapMaybeM(F f, const Raduda<T>& v) {
  return Generic::mapMaybeM<M, Raduda<B>>(std::move(f), v);
}
template <class M, class F, class T,
          class B = typename Control::Monad::ActionResult<M, std::invoke_result_t<F&, Int, const T&>>::value_type>
auto imapMaybeM(F f, const Raduda<T>& v) {
  return Generic::imapMaybeM<M, Raduda<B>>(std::move(f), v);
}

// A copy of the longest prefix satisfying p, in storage of the input's length.
template <class P, class T>
Raduda<T> takeWhile(P p, const Raduda<T>& v) {
  return Generic::takeWhile(std::move(p), v);
}
template <class P, class T>
Raduda<T> dropWhile(P p, const Raduda<T>& v) {
  return Generic::dropWhile(std::move(p), v);
}
// Two slices of v, split before the first element p rejects; an input that
// p never rejects gives (v, the shared empty array).
template <class P, class T>
std::pair<Raduda<T>, Raduda<T>> span(P p, const Raduda<T>& v) {
  Int i = 0;
  while (i < v.length && p(v.array[v.offset + i].force())) ++i;
  if (i == v.length) return {v, Data::Raduda::sharedEmpty<T>()};
  return {Raduda<T>{v.offset, i, v.array}, Raduda<T>{v.offset + i, v.length - i, v.array}};
}
template <class P, class T>
std::pair<Raduda<T>, Raduda<T>> break_(P p, const Raduda<T>& v) {
  return Generic::break_(std::move(p), v);
}

// (elements satisfying p, the others), both in input order, in one storage.
template <class P, class T>
std::pair<Raduda<T>, Raduda<T>> partition(P p, const Raduda<T>& v) {
  return Generic::partition(std::move(p), v);
}
// As partition, the others in reverse input order.
template <class P, class T>
std::pair<Raduda<T>, Raduda<T>> unstablePartition(P p, const Raduda<T>& v) {
  return Generic::unstablePartition(std::move(p), v);
}
template <class F, class T, class E = std::invoke_result_t<F&, const T&>>
auto partitionWith(F f, const Raduda<T>& v) {
  return Generic::partitionWith<Raduda<typename E::left_type>, Raduda<typename E::right_type>>(std::move(f), v);
}

// Searches: the searched value is the equality's left operand.
template <class T>
bool elem(const T& x, const Raduda<T>& v) {
  return Generic::elem(x, v);
}
template <class T>
bool notElem(const T& x, const Raduda<T>& v) {
  return Generic::notElem(x, v);
}
// The first element satisfying p, unevaluated by the search.
template <class P, class T>
auto find(P p, const Raduda<T>& v) {
  return Generic::find(std::move(p), v);
}
template <class P, class T>
std::optional<Int> findIndex(P p, const Raduda<T>& v) {
  return Generic::findIndex(std::move(p), v);
}
template <class T>
std::optional<Int> elemIndex(const T& x, const Raduda<T>& v) {
  return Generic::elemIndex(x, v);
}
// Refused: elements without an equality (the error names the remedy).
template <class T>
  requires(!Data::Eq::IsEq<T>)
Data::Eq::refusal::describe_T_with_describe_and_include_Data_Derive_hpp<T> elem(const T& x, const Raduda<T>& v);
template <class T>
  requires(!Data::Eq::IsEq<T>)
Data::Eq::refusal::describe_T_with_describe_and_include_Data_Derive_hpp<T> notElem(const T& x, const Raduda<T>& v);
template <class T>
  requires(!Data::Eq::IsEq<T>)
Data::Eq::refusal::describe_T_with_describe_and_include_Data_Derive_hpp<T> elemIndex(const T& x, const Raduda<T>& v);
// The ascending positions, in storage of the input's length.
template <class P, class T>
Raduda<Int> findIndices(P p, const Raduda<T>& v) {
  return Generic::findIndices<Raduda<Int>>(std::move(p), v);
}
template <class T>
Raduda<Int> elemIndices(const T& x, const Raduda<T>& v) {
  return Generic::elemIndices<Raduda<Int>>(x, v);
}

}  // namespace Data::Raduda

}  // namespace tarnik
