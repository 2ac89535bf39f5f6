#pragma once
// Zips and unzips of 2 to 6 arrays, each family one variadic template with
// named entry points. A zip measures its inputs in order, allocates the
// shortest length once, writes position k from element k of every input
// (fetched in input order, unevaluated) and freezes in place; the function
// zips write deferred applications, the tuple zips tuples of the fetched
// elements. The monadic zips go through the bundle zip in the caller's monad.
// An unzip returns deferred outputs, each built on its first demand.

#include <array>
#include <tuple>

#include <Data/Raduda/Generic/Append.hpp>

namespace tarnik {

namespace Data::Raduda::Generic {

namespace detail {

// The shortest of the inputs' lengths, read in input order.
template <class... Vs>
Int shortest(const Vs&... vs) {
  const std::array<Int, sizeof...(Vs)> ns{Base::basicLength(vs)...};
  Int m = ns[0];
  for (Int n : ns) m = std::min(m, n);
  return m;
}

// The function zip of any arity; Indexed hands the position first. The
// inputs are taken by value: the loop's own copies cannot be written by the
// result's stores, so their fields stay in registers.
template <bool Indexed, class W, class F, class... Vs>
[[gnu::always_inline]] inline W zipWithAll(const F& f, Vs... vs) {
  return detail::fillN<W>(detail::shortest(vs...), [&](Int k) {
    if constexpr (Indexed)
      return Fusion::Util::Thunk<F, Int, HandleOf<Vs>...>{f, k, detail::fetch(vs, k)...};
    else
      return Fusion::Util::Thunk<F, HandleOf<Vs>...>{f, detail::fetch(vs, k)...};
  });
}

template <class W, class... Vs>
[[gnu::always_inline]] inline W zipAll(Vs... vs) {
  return detail::fillN<W>(detail::shortest(vs...), [&](Int k) { return Fusion::Util::Tup<HandleOf<Vs>...>{{}, detail::fetch(vs, k)...}; });
}

// Component K of a tuple value.
template <std::size_t K>
struct Select {
  template <class T>
  auto operator()(const T& t) const {
    return std::get<K>(t);
  }
};

// Output K: the component K of every input element, each a deferred
// selection of the element as stored.
template <std::size_t K, class W, class V>
Fusion::Util::Deferred<W> unzipOutput(const V& v) {
  return Fusion::Util::Deferred<W>::delay([v] {
    return detail::fillN<W>(Base::basicLength(v), [&](Int i) { return Fusion::Util::Thunk<Select<K>, HandleOf<V>>{{}, detail::fetch(v, i)}; });
  });
}

template <class... Ws, class V, std::size_t... K>
auto unzipAll(const V& v, std::index_sequence<K...>) {
  if constexpr (sizeof...(Ws) == 2)
    return std::pair<Fusion::Util::Deferred<Ws>...>{detail::unzipOutput<K, Ws>(v)...};
  else
    return std::tuple<Fusion::Util::Deferred<Ws>...>{detail::unzipOutput<K, Ws>(v)...};
}

}  // namespace detail

// The function zips: element k is f applied to element k of every input,
// deferred; W is the result's array type.
template <class W, class F, Base::RadudaInstance V1, Base::RadudaInstance V2>
[[gnu::always_inline]] inline W zipWith(F f, const V1& a, const V2& b) {
  return detail::zipWithAll<false, W>(f, a, b);
}
template <class W, class F, class V1, class V2, class V3>
[[gnu::always_inline]] inline W zipWith3(F f, const V1& a, const V2& b, const V3& c) {
  return detail::zipWithAll<false, W>(f, a, b, c);
}
template <class W, class F, class V1, class V2, class V3, class V4>
[[gnu::always_inline]] inline W zipWith4(F f, const V1& a, const V2& b, const V3& c, const V4& d) {
  return detail::zipWithAll<false, W>(f, a, b, c, d);
}
template <class W, class F, class V1, class V2, class V3, class V4, class V5>
[[gnu::always_inline]] inline W zipWith5(F f, const V1& a, const V2& b, const V3& c, const V4& d, const V5& e) {
  return detail::zipWithAll<false, W>(f, a, b, c, d, e);
}
template <class W, class F, class V1, class V2, class V3, class V4, class V5, class V6>
[[gnu::always_inline]] inline
W zipWith6(F f, const V1& a, const V2& b, const V3& c, const V4& d, const V5& e, const V6& g) {
  return detail::zipWithAll<false, W>(f, a, b, c, d, e, g);
}

// The index-aware zips: f receives the position first.
template <class W, class F, Base::RadudaInstance V1, Base::RadudaInstance V2>
[[gnu::always_inline]] inline W izipWith(F f, const V1& a, const V2& b) {
  return detail::zipWithAll<true, W>(f, a, b);
}
template <class W, class F, class V1, class V2, class V3>
[[gnu::always_inline]] inline W izipWith3(F f, const V1& a, const V2& b, const V3& c) {
  return detail::zipWithAll<true, W>(f, a, b, c);
}
template <class W, class F, class V1, class V2, class V3, class V4>
[[gnu::always_inline]] inline W izipWith4(F f, const V1& a, const V2& b, const V3& c, const V4& d) {
  return detail::zipWithAll<true, W>(f, a, b, c, d);
}
template <class W, class F, class V1, class V2, class V3, class V4, class V5>
[[gnu::always_inline]] inline W izipWith5(F f, const V1& a, const V2& b, const V3& c, const V4& d, const V5& e) {
  return detail::zipWithAll<true, W>(f, a, b, c, d, e);
}
template <class W, class F, class V1, class V2, class V3, class V4, class V5, class V6>
[[gnu::always_inline]] inline
W izipWith6(F f, const V1& a, const V2& b, const V3& c, const V4& d, const V5& e, const V6& g) {
  return detail::zipWithAll<true, W>(f, a, b, c, d, e, g);
}

// The tuple zips (a pair for two): each tuple holds the fetched elements as
// they are.
template <class W, Base::RadudaInstance V1, Base::RadudaInstance V2>
W zip(const V1& a, const V2& b) {
  return detail::zipAll<W>(a, b);
}
template <class W, class V1, class V2, class V3>
W zip3(const V1& a, const V2& b, const V3& c) {
  return detail::zipAll<W>(a, b, c);
}
template <class W, class V1, class V2, class V3, class V4>
W zip4(const V1& a, const V2& b, const V3& c, const V4& d) {
  return detail::zipAll<W>(a, b, c, d);
}
template <class W, class V1, class V2, class V3, class V4, class V5>
W zip5(const V1& a, const V2& b, const V3& c, const V4& d, const V5& e) {
  return detail::zipAll<W>(a, b, c, d, e);
}
template <class W, class V1, class V2, class V3, class V4, class V5, class V6>
W zip6(const V1& a, const V2& b, const V3& c, const V4& d, const V5& e, const V6& g) {
  return detail::zipAll<W>(a, b, c, d, e, g);
}

// The monadic zips in the caller's monad M: the keeping forms yield the
// deferred array of the results, the `_` forms unit.
template <class M, class W, class F, Base::RadudaInstance V1, Base::RadudaInstance V2>
auto zipWithM(F f, const V1& a, const V2& b) {
  return Generic::unstreamM<W>(FB::zipWithM<M>(std::move(f), Generic::stream(a), Generic::stream(b)));
}
template <class M, class W, class F, Base::RadudaInstance V1, Base::RadudaInstance V2>
auto izipWithM(F f, const V1& a, const V2& b) {
  return Generic::unstreamM<W>(FB::zipWithM<M>([f = std::move(f)](const auto& p, const auto& y) { return f(p.first, p.second, y); },
                                      FB::indexed(Generic::stream(a)), Generic::stream(b)));
}
template <class M, class F, Base::RadudaInstance V1, Base::RadudaInstance V2>
auto zipWithM_(F f, const V1& a, const V2& b) {
  return FB::zipWithM_<M>(std::move(f), Generic::stream(a), Generic::stream(b));
}
template <class M, class F, Base::RadudaInstance V1, Base::RadudaInstance V2>
auto izipWithM_(F f, const V1& a, const V2& b) {
  return FB::zipWithM_<M>([f = std::move(f)](const auto& p, const auto& y) { return f(p.first, p.second, y); },
                          FB::indexed(Generic::stream(a)), Generic::stream(b));
}

// The unzips: one output array type per tuple component, outputs in order.
template <class W1, class W2, Base::RadudaInstance V>
auto unzip(const V& v) {
  return detail::unzipAll<W1, W2>(v, std::index_sequence_for<W1, W2>{});
}
template <class W1, class W2, class W3, Base::RadudaInstance V>
auto unzip3(const V& v) {
  return detail::unzipAll<W1, W2, W3>(v, std::index_sequence_for<W1, W2, W3>{});
}
template <class W1, class W2, class W3, class W4, Base::RadudaInstance V>
auto unzip4(const V& v) {
  return detail::unzipAll<W1, W2, W3, W4>(v, std::index_sequence_for<W1, W2, W3, W4>{});
}
template <class W1, class W2, class W3, class W4, class W5, Base::RadudaInstance V>
auto unzip5(const V& v) {
  return detail::unzipAll<W1, W2, W3, W4, W5>(v, std::index_sequence_for<W1, W2, W3, W4, W5>{});
}
template <class W1, class W2, class W3, class W4, class W5, class W6, Base::RadudaInstance V>
auto unzip6(const V& v) {
  return detail::unzipAll<W1, W2, W3, W4, W5, W6>(v, std::index_sequence_for<W1, W2, W3, W4, W5, W6>{});
}

}  // namespace Data::Raduda::Generic

}  // namespace tarnik
