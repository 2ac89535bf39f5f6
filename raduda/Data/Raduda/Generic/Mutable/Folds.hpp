#pragma once
// Traversals and folds over mutable arrays, in place. The length is read
// once, before the first element; each element is read at its own step, just
// before the step function sees it. The caller's functions receive element
// values. The unprimed pure folds return a deferred chain of applications
// (forcing it is stack-safe); the primed ones evaluate as they go.

#include <Data/Raduda/Generic/Mutable/Access.hpp>

namespace tarnik {

namespace Data::Raduda::Generic::Mutable {

template <class PM, class F, class MV>
auto mapM_(F f, const MV& v) {
  detail::requireDirect<PM>();
  const Int n = MB::basicLength(v);
  for (Int i = 0; i < n; ++i) {
    auto x = MB::basicUnsafeRead<PM>(v, i);
    (void)f(Fusion::Util::force(x));
  }
  return PM::pure(Data::Unit::unit);
}
template <class PM, class MV, class F>
auto forM_(const MV& v, F f) {
  return Mutable::mapM_<PM>(std::move(f), v);
}
template <class PM, class F, class MV>
auto imapM_(F f, const MV& v) {
  detail::requireDirect<PM>();
  const Int n = MB::basicLength(v);
  for (Int i = 0; i < n; ++i) {
    auto x = MB::basicUnsafeRead<PM>(v, i);
    (void)f(i, Fusion::Util::force(x));
  }
  return PM::pure(Data::Unit::unit);
}
template <class PM, class MV, class F>
auto iforM_(const MV& v, F f) {
  return Mutable::imapM_<PM>(std::move(f), v);
}

namespace detail {

// The left and right folds with an action (PM is direct: the action's value
// is its result). Strict forms evaluate z and each accumulator; a plain value
// is already evaluated, so they differ only in what a deferred A holds.
template <class PM, bool Indexed, bool Right, class F, class A, class MV>
A foldAction(F& f, A acc, const MV& v) {
  const Int n = MB::basicLength(v);
  auto stepAt = [&](Int i) {
    auto x = MB::basicUnsafeRead<PM>(v, i);
    if constexpr (Right) {
      if constexpr (Indexed)
        acc = f(i, Fusion::Util::force(x), std::move(acc));
      else
        acc = f(Fusion::Util::force(x), std::move(acc));
    } else {
      if constexpr (Indexed)
        acc = f(std::move(acc), i, Fusion::Util::force(x));
      else
        acc = f(std::move(acc), Fusion::Util::force(x));
    }
  };
  if constexpr (Right) {
    for (Int i = n - 1; i >= 0; --i) stepAt(i);
  } else {
    for (Int i = 0; i < n; ++i) stepAt(i);
  }
  return acc;
}

// The lazy pure folds: a chain of deferred applications, none applied here.
template <class PM, bool Indexed, bool Right, class F, class A, class MV>
Fusion::Util::Deferred<A> foldLazy(const F& f, A z, const MV& v) {
  using D = Fusion::Util::Deferred<A>;
  const Int n = MB::basicLength(v);
  D acc(std::move(z));
  auto stepAt = [&](Int i) {
    auto x = Fusion::Util::share(MB::basicUnsafeRead<PM>(v, i));
    acc = D::delay([f, i, x = std::move(x), a = std::move(acc)] {
      (void)i;
      if constexpr (Right) {
        if constexpr (Indexed)
          return f(i, Fusion::Util::force(x), a.force());
        else
          return f(Fusion::Util::force(x), a.force());
      } else {
        if constexpr (Indexed)
          return f(a.force(), i, Fusion::Util::force(x));
        else
          return f(a.force(), Fusion::Util::force(x));
      }
    });
  };
  if constexpr (Right) {
    for (Int i = n - 1; i >= 0; --i) stepAt(i);
  } else {
    for (Int i = 0; i < n; ++i) stepAt(i);
  }
  return acc;
}

}  // namespace detail

// With actions, ascending: f(acc, x) / f(acc, i, x).
template <class PM, class F, class A, class MV>
auto foldM(F f, A z, const MV& v) {
  detail::requireDirect<PM>();
  return PM::pure(detail::foldAction<PM, false, false>(f, std::move(z), v));
}
template <class PM, class F, class A, class MV>
auto ifoldM(F f, A z, const MV& v) {
  detail::requireDirect<PM>();
  return PM::pure(detail::foldAction<PM, true, false>(f, std::move(z), v));
}
template <class PM, class F, class A, class MV>
auto foldMPrime(F f, A z, const MV& v) {
  return Mutable::foldM<PM>(std::move(f), std::move(z), v);
}
template <class PM, class F, class A, class MV>
auto ifoldMPrime(F f, A z, const MV& v) {
  return Mutable::ifoldM<PM>(std::move(f), std::move(z), v);
}

// With actions, descending: f(x, acc) / f(i, x, acc).
template <class PM, class F, class A, class MV>
auto foldrM(F f, A z, const MV& v) {
  detail::requireDirect<PM>();
  return PM::pure(detail::foldAction<PM, false, true>(f, std::move(z), v));
}
template <class PM, class F, class A, class MV>
auto ifoldrM(F f, A z, const MV& v) {
  detail::requireDirect<PM>();
  return PM::pure(detail::foldAction<PM, true, true>(f, std::move(z), v));
}
template <class PM, class F, class A, class MV>
auto foldrMPrime(F f, A z, const MV& v) {
  return Mutable::foldrM<PM>(std::move(f), std::move(z), v);
}
template <class PM, class F, class A, class MV>
auto ifoldrMPrime(F f, A z, const MV& v) {
  return Mutable::ifoldrM<PM>(std::move(f), std::move(z), v);
}

// Pure step functions. The unprimed forms yield the deferred result.
template <class PM, class F, class A, class MV>
auto foldl(F f, A z, const MV& v) {
  detail::requireDirect<PM>();
  return PM::pure(detail::foldLazy<PM, false, false>(f, std::move(z), v));
}
template <class PM, class F, class A, class MV>
auto ifoldl(F f, A z, const MV& v) {
  detail::requireDirect<PM>();
  return PM::pure(detail::foldLazy<PM, true, false>(f, std::move(z), v));
}
template <class PM, class F, class A, class MV>
auto foldr(F f, A z, const MV& v) {
  detail::requireDirect<PM>();
  return PM::pure(detail::foldLazy<PM, false, true>(f, std::move(z), v));
}
template <class PM, class F, class A, class MV>
auto ifoldr(F f, A z, const MV& v) {
  detail::requireDirect<PM>();
  return PM::pure(detail::foldLazy<PM, true, true>(f, std::move(z), v));
}
template <class PM, class F, class A, class MV>
auto foldlPrime(F f, A z, const MV& v) {
  detail::requireDirect<PM>();
  return PM::pure(detail::foldAction<PM, false, false>(f, std::move(z), v));
}
template <class PM, class F, class A, class MV>
auto ifoldlPrime(F f, A z, const MV& v) {
  detail::requireDirect<PM>();
  return PM::pure(detail::foldAction<PM, true, false>(f, std::move(z), v));
}
template <class PM, class F, class A, class MV>
auto foldrPrime(F f, A z, const MV& v) {
  detail::requireDirect<PM>();
  return PM::pure(detail::foldAction<PM, false, true>(f, std::move(z), v));
}
template <class PM, class F, class A, class MV>
auto ifoldrPrime(F f, A z, const MV& v) {
  detail::requireDirect<PM>();
  return PM::pure(detail::foldAction<PM, true, true>(f, std::move(z), v));
}

}  // namespace Data::Raduda::Generic::Mutable

}  // namespace tarnik
