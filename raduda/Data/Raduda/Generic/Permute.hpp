#pragma once
// Reordering: the reverse stream of an array, reverse, thaw into a fresh
// copy, and backpermute. Elements are moved as stored, never evaluated.

#include <Data/Raduda/Generic/Bulk.hpp>

namespace tarnik {

namespace Data::Raduda::Generic {

namespace detail {

// The reverse element stream of an array: the state counts the elements
// still to deliver.
template <Base::RadudaInstance V>
struct ReverseStep {
  using H = HandleOf<V>;
  V v;
  Fusion::Stream::Monadic::Step<H, Int> operator()(Int i) const {
    using S = Fusion::Stream::Monadic::Step<H, Int>;
    if (i > 0) return S::yield(detail::fetch(v, i - 1), i - 1);
    return S::done();
  }
};

}  // namespace detail

// The pure bundle of v's elements from the last to the first: one-element
// chunks, no source array, hint Exact n.
template <Base::RadudaInstance V>
auto streamR(const V& v) {
  const Int n = Base::basicLength(v);
  using Step = detail::ReverseStep<V>;
  auto s = Fusion::Stream::Monadic::makeStream<Fusion::Util::Id, typename Step::H, Int>(Step{v}, n);
  return FB::Mo::fromStream(std::move(s), Fusion::Util::Deferred<FB::Size::Size>(FB::Size::Exact{n}));
}

// The elements of streamR written front to back into one allocation of n,
// moved as stored; read from a copy of v, as map does.
template <Base::RadudaInstance V>
[[gnu::always_inline]] inline V reverse(V v) {
  const Int n = Base::basicLength(v);
  return detail::fillN<V>(n, [&](Int k) { return detail::fetch(v, n - 1 - k); });
}

// A new mutable array holding a copy of v, in the caller's primitive-state
// monad.
template <class PM, Base::RadudaInstance V>
auto thaw(const V& v) {
  static_assert(Control::Monad::DirectMonad<PM>, "primitive-state monads are direct");
  MutableOf<V> mv = MB::basicUnsafeNew<PM, MutableOf<V>>(Base::basicLength(v));
  Base::basicUnsafeCopy<PM, V>(mv, v);
  return PM::pure(std::move(mv));
}

// r[k] = v[ix[k]]; raises "backpermute" at line 1025 on the first index
// outside 0..length v - 1. Both are read from copies, as map does.
template <Base::RadudaInstance V, class I>
[[gnu::always_inline]] inline V backpermute(V v, I ix) {
  const Int n = Base::basicLength(v);
  return detail::fillN<V>(Base::basicLength(ix), [&](Int k) {
    const Int j = Fusion::Util::force(detail::fetch(ix, k));
    if (j < 0 || j >= n) detail::failIndex(1025, "backpermute", j, n);
    return detail::fetch(v, j);
  });
}
template <Base::RadudaInstance V, class I>
[[gnu::always_inline]] inline V unsafeBackpermute(V v, I ix) {
  [[maybe_unused]] const Int n = Base::basicLength(v);
  return detail::fillN<V>(Base::basicLength(ix), [&](Int k) {
    const Int j = Fusion::Util::force(detail::fetch(ix, k));
    assert(j >= 0 && j < n && "unsafeBackpermute: index out of bounds");
    return detail::fetch(v, j);
  });
}

}  // namespace Data::Raduda::Generic

}  // namespace tarnik
