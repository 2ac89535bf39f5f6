#pragma once
// Searches: stop at the first match and build nothing, except the position
// arrays, allocated once at the input's length. The sought value is the left
// operand of the element type's equality.

#include <Data/Raduda/Generic/Filtering.hpp>

namespace tarnik {

namespace Data::Raduda::Generic {

template <class P, class V>
std::optional<Int> findIndex(P p, const V& v) {
  return FB::findIndex(std::move(p), Generic::stream(v));
}
template <class A, class V>
std::optional<Int> elemIndex(const A& x, const V& v) {
  return FB::findIndex([&x](const A& e) { return Data::Eq::opEqualEqual(x, e); }, Generic::stream(v));
}
// The first element satisfying p, as read (a handle, unevaluated by the search).
template <class P, class V>
auto find(P p, const V& v) {
  return FB::find(std::move(p), Generic::stream(v));
}
template <class A, class V>
bool elem(const A& x, const V& v) {
  return FB::elem(x, Generic::stream(v));
}
template <class A, class V>
bool notElem(const A& x, const V& v) {
  return FB::notElem(x, Generic::stream(v));
}

// The positions whose elements satisfy p, in an array of Int of type W.
template <class W, class P, class V>
W findIndices(P p, const V& v) {
  namespace St = Fusion::Stream::Monadic;
  return Generic::unstream<W>(FB::inplace(
      [p](auto s) {
        auto kept = St::filter([p](const auto& q) { return p(q.second); }, St::indexed(std::move(s)));
        return St::map([](const auto& q) { return q.first; }, std::move(kept));
      },
      detail::toMaxHint, Generic::stream(v)));
}
template <class W, class A, class V>
W elemIndices(const A& x, const V& v) {
  return Generic::findIndices<W>([x](const A& e) { return Data::Eq::opEqualEqual(x, e); }, v);
}

}  // namespace Data::Raduda::Generic

}  // namespace tarnik
