#pragma once
// Maps and traversals. The pure maps allocate the result once at the input's
// length and write each f x as a deferred application (a strict
// representation evaluates it at the write); concatMap grows its buffer as
// the chunk fill does and keeps the written prefix without a trimming copy.
// The monadic traversals run in the caller's monad M (given first) through
// the bundle layer: the keeping forms collect the results and yield a
// deferred array, the `_` forms build nothing.

#include <Data/Raduda/Generic/Slicing.hpp>

namespace tarnik {

namespace Data::Raduda::Generic {

namespace detail {

// A new array of W with n elements, element i being make(i) written
// unevaluated, frozen in place. Always inlined, as are its callers (map and
// imap only over a scalar block): a function given by name is then a
// constant at the loop, called directly, and the inputs' copies are the
// caller's locals.
template <class W, class Make>
[[gnu::always_inline]] inline W fillN(Int n, Make make) {
  using MW = MutableOf<W>;
  MW mv = MB::basicUnsafeNew<ST, MW>(n);
  for (Int i = 0; i < n; ++i) MB::basicUnsafeWrite<ST>(mv, i, make(i));
  return Base::basicUnsafeFreeze<ST, W>(mv);
}


// Whether v's elements are stored as plain scalars in one block (primitive,
// scalar unboxed, foreign-memory): a loop over them keeps nothing in memory
// that the result's stores could reach.
template <class V>
concept ScalarBlock = std::is_scalar_v<std::remove_cvref_t<HandleOf<V>>>;

// Between two scalar blocks the write would run f at once anyway; called
// here from a copy in the loop's closure, a function given by name is a
// constant GCC inlines, as in a hand loop.
template <class W, class F, class V>
[[gnu::always_inline]] inline W mapLoop(F f, const V& v) {
  if constexpr (ScalarBlock<V> && ScalarBlock<W>)
    return fillN<W>(Base::basicLength(v), [f = std::move(f), &v](Int i) { return f(fetch(v, i)); });
  else
    return fillN<W>(Base::basicLength(v), [&](Int i) { return Fusion::Util::Thunk(f, fetch(v, i)); });
}
template <class W, class F, class V>
[[gnu::always_inline]] inline W imapLoop(F f, const V& v) {
  if constexpr (ScalarBlock<V> && ScalarBlock<W>)
    return fillN<W>(Base::basicLength(v), [f = std::move(f), &v](Int i) { return f(i, fetch(v, i)); });
  else
    return fillN<W>(Base::basicLength(v), [&](Int i) { return Fusion::Util::Thunk(f, i, fetch(v, i)); });
}

}  // namespace detail

// The loops read from a copy of v: the result's stores cannot reach a local
// copy's fields, so they stay in registers. Over a scalar block they are
// always inlined, so a function given by name is a constant at the loop and
// called directly. Elsewhere they stay out of line: inlined, the copy's
// address escapes through its destructor on the unwinding path, and Clang
// then reloads its fields on every element.
template <class W, class F, Base::RadudaInstance V>
  requires detail::ScalarBlock<V>
[[gnu::always_inline]] inline W map(F f, V v) {
  return detail::mapLoop<W>(std::move(f), v);
}
template <class W, class F, Base::RadudaInstance V>
W map(F f, V v) {
  return detail::mapLoop<W>(std::move(f), v);
}
// f receives (index, element).
template <class W, class F, Base::RadudaInstance V>
  requires detail::ScalarBlock<V>
[[gnu::always_inline]] inline W imap(F f, V v) {
  return detail::imapLoop<W>(std::move(f), v);
}
template <class W, class F, Base::RadudaInstance V>
W imap(F f, V v) {
  return detail::imapLoop<W>(std::move(f), v);
}

// The arrays f yields, joined in order. f runs at once for every element (its
// array's length is needed); before an array that does not fit, the buffer of
// capacity cap grows by max(max(cap, 1), need - cap).
template <class F, Base::RadudaInstance V>
auto concatMap(F f, const V& v) {
  using W = std::decay_t<std::invoke_result_t<F&, const detail::ElemOf<V>&>>;
  using MW = MutableOf<W>;
  const Int n = Base::basicLength(v);
  MW buf = MB::basicUnsafeNew<ST, MW>(0);
  Int j = 0;
  for (Int i = 0; i < n; ++i) {
    auto x = detail::fetch(v, i);
    const Int cap = MB::basicLength(buf);
    W w = f(Fusion::Util::force(x));
    const Int m = Base::basicLength(w);
    const Int need = Fusion::Bundle::Size::checkedAdd(j, m);
    if (cap < need) buf = MB::basicUnsafeGrow<ST>(buf, std::max(std::max(cap, Int{1}), need - cap));
    Base::basicUnsafeCopy<ST, W>(MB::basicUnsafeSlice(j, m, buf), w);
    j = need;
  }
  return Base::basicUnsafeFreeze<ST, W>(MB::basicUnsafeSlice(0, j, buf));
}

// An action of M yielding the deferred array of the actions' results; the
// actions run in index order, and the array is built from the collected
// results the first time it is demanded.
template <class M, class W, class F, Base::RadudaInstance V>
auto mapM(F f, const V& v) {
  return Generic::unstreamM<W>(FB::mapM<M>(std::move(f), Generic::stream(v)));
}
// f receives (index, element).
template <class M, class W, class F, Base::RadudaInstance V>
auto imapM(F f, const V& v) {
  return Generic::unstreamM<W>(
      FB::mapM<M>([f = std::move(f)](const auto& p) { return f(p.first, p.second); }, FB::indexed(Generic::stream(v))));
}
template <class M, class W, Base::RadudaInstance V, class F>
auto forM(const V& v, F f) {
  return Generic::mapM<M, W>(std::move(f), v);
}
template <class M, class W, Base::RadudaInstance V, class F>
auto iforM(const V& v, F f) {
  return Generic::imapM<M, W>(std::move(f), v);
}
// The elements are themselves the actions.
template <class M, class W, Base::RadudaInstance V>
auto sequence(const V& v) {
  return Generic::mapM<M, W>([](const auto& act) { return act; }, v);
}

template <class M, class F, Base::RadudaInstance V>
auto mapM_(F f, const V& v) {
  return FB::mapM_<M>(std::move(f), Generic::stream(v));
}
template <class M, class F, Base::RadudaInstance V>
auto imapM_(F f, const V& v) {
  return FB::mapM_<M>([f = std::move(f)](const auto& p) { return f(p.first, p.second); }, FB::indexed(Generic::stream(v)));
}
template <class M, Base::RadudaInstance V, class F>
auto forM_(const V& v, F f) {
  return Generic::mapM_<M>(std::move(f), v);
}
template <class M, Base::RadudaInstance V, class F>
auto iforM_(const V& v, F f) {
  return Generic::imapM_<M>(std::move(f), v);
}
template <class M, Base::RadudaInstance V>
auto sequence_(const V& v) {
  return Generic::mapM_<M>([](const auto& act) { return act; }, v);
}

}  // namespace Data::Raduda::Generic

}  // namespace tarnik
