#pragma once
// Changed copies: the argument is cloned into a private array, changed in
// place and frozen; the argument itself is never written.

#include <Data/Raduda/Generic/Conversion.hpp>

namespace tarnik {

namespace Data::Raduda::Generic {

// A copy with each listed index set to its element, the last pair for an
// index winning; indices checked (line 991, "update").
template <class V, std::ranges::input_range R>
V opSlashSlash(const V& v, R&& pairs) {
  auto b = FB::fromList(std::forward<R>(pairs));
  return Generic::new_(GN::modifyWithBundle([](const MutableOf<V>& mv, const auto& bb) { GM::update<ST>(mv, bb); }, Generic::clone(v), b));
}

template <class V, std::ranges::input_range R>
V unsafeUpd(const V& v, R&& pairs) {
  auto b = FB::fromList(std::forward<R>(pairs));
  return Generic::new_(GN::modifyWithBundle([](const MutableOf<V>& mv, const auto& bb) { GM::unsafeUpdate<ST>(mv, bb); }, Generic::clone(v), b));
}

// A copy with f(element, value) at each listed index, deferred, folded in
// list order; indices checked (line 979, "accum").
template <class F, class V, std::ranges::input_range R>
V accum(F f, const V& v, R&& pairs) {
  auto b = FB::fromList(std::forward<R>(pairs));
  return Generic::new_(
      GN::modifyWithBundle([f](const MutableOf<V>& mv, const auto& bb) { GM::accum<ST>(f, mv, bb); }, Generic::clone(v), b));
}

template <class F, class V, std::ranges::input_range R>
V unsafeAccum(F f, const V& v, R&& pairs) {
  auto b = FB::fromList(std::forward<R>(pairs));
  return Generic::new_(
      GN::modifyWithBundle([f](const MutableOf<V>& mv, const auto& bb) { GM::unsafeAccum<ST>(f, mv, bb); }, Generic::clone(v), b));
}

// A copy after the action p has run on it.
template <class P, class V>
V modify(P p, const V& v) {
  return Generic::new_(GN::modify(std::move(p), Generic::clone(v)));
}

}  // namespace Data::Raduda::Generic

}  // namespace tarnik
