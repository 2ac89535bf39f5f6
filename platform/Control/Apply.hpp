#pragma once
// Applicative combination without a unit.
//
// `Apply<F>`: `ap(ff, fa)` (a container of functions combined with a
// container of arguments), `apRight(fa, fb)` (keep the right argument's
// values), `apLeft(fa, fb)` (keep the left argument's values) and
// `liftF2(f, fa, fb)`. An instance gives `liftF2` and inherits the rest from
// `ApplyDefaults`; free functions of the same names dispatch on the first
// argument's tag.

#include <utility>

#include <Data/Functor.hpp>

namespace tarnik {

namespace Control::Apply {

using Data::Functor::Applied;
using Data::Functor::NoTag;
using Data::Functor::StdVector;
using Data::Functor::TagOf;

template <class F>
struct Apply;

template <class F>
struct ApplyDefaults {
  template <class FF, class FA>
  static auto ap(const FF& ff, const FA& fa) {
    return Apply<F>::liftF2([](const auto& f, const auto& a) { return f(a); }, ff, fa);
  }
  template <class FA, class FB>
  static auto apRight(const FA& fa, const FB& fb) {
    return Apply<F>::liftF2([](const auto&, const auto& b) { return b; }, fa, fb);
  }
  template <class FA, class FB>
  static auto apLeft(const FA& fa, const FB& fb) {
    return Apply<F>::liftF2([](const auto& a, const auto&) { return a; }, fa, fb);
  }
};

template <Applied FF, class FA>
auto ap(const FF& ff, const FA& fa) {
  return Apply<TagOf<FF>>::ap(ff, fa);
}
template <Applied FA, class FB>
auto apRight(const FA& fa, const FB& fb) {
  return Apply<TagOf<FA>>::apRight(fa, fb);
}
template <Applied FA, class FB>
auto apLeft(const FA& fa, const FB& fb) {
  return Apply<TagOf<FA>>::apLeft(fa, fb);
}
template <class Fn, Applied FA, class FB>
auto liftF2(Fn f, const FA& fa, const FB& fb) {
  return Apply<TagOf<FA>>::liftF2(std::move(f), fa, fb);
}

// A std::vector is refused by name (see Data::Functor::StdVector).
template <StdVector FF, class FA>
NoTag<FF> ap(const FF& ff, const FA& fa);
template <StdVector FA, class FB>
NoTag<FA> apRight(const FA& fa, const FB& fb);
template <StdVector FA, class FB>
NoTag<FA> apLeft(const FA& fa, const FB& fb);
template <class Fn, StdVector FA, class FB>
NoTag<FA> liftF2(Fn f, const FA& fa, const FB& fb);

}  // namespace Control::Apply

}  // namespace tarnik
