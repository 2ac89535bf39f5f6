#pragma once
// Compositions with a one-field wrapper that only reinterpret a result.
//
// `opHashDot<W>(h)` (`#.`) is h with its result seen as W: wrapped in W when
// W is a one-field wrapper of it, or unwrapped when the result is a one-field
// wrapper of W. No wrapping function is ever called; `opHashDotDot<W>(h)`
// (`#..`) does the same for a function of two arguments.

#include <type_traits>
#include <utility>

namespace tarnik {

namespace CoerceCompat {

// r seen as W.
template <class W, class R>
W coerce(R&& r) {
  if constexpr (std::is_constructible_v<W, R&&>) {
    return W(std::forward<R>(r));
  } else if constexpr (requires { W{std::forward<R>(r)}; }) {
    return W{std::forward<R>(r)};
  } else {
    auto&& [field] = std::forward<R>(r);
    return W(std::forward<decltype(field)>(field));
  }
}

// `#.`
template <class W, class H>
auto opHashDot(H h) {
  return [h = std::move(h)](auto&& x) -> W { return CoerceCompat::coerce<W>(h(std::forward<decltype(x)>(x))); };
}

// `#..`
template <class W, class H>
auto opHashDotDot(H h) {
  return [h = std::move(h)](auto&& x, auto&& y) -> W {
    return CoerceCompat::coerce<W>(h(std::forward<decltype(x)>(x), std::forward<decltype(y)>(y)));
  };
}

}  // namespace CoerceCompat

}  // namespace tarnik
