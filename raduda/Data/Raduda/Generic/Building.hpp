#pragma once
// Building immutable arrays: freezing, running builders, and filling from
// bundles. Builders and pure fills run in a private state thread; only the
// frozen array leaves it. Freezing never copies, except in `freeze`.

#include <Control/Monad/ST.hpp>
#include <Data/Raduda/Fusion/Bundle.hpp>
#include <Data/Raduda/Generic/Base.hpp>
#include <Data/Raduda/Generic/Mutable.hpp>
#include <Data/Raduda/Generic/New.hpp>

namespace tarnik {

namespace Data::Raduda::Generic {

using Int = std::int64_t;
using Control::Monad::ST::ST;
using Base::MutableOf;
namespace GM = Generic::Mutable;
namespace GN = Generic::New;
namespace FB = Fusion::Bundle;
namespace MB = Generic::Mutable::Base;

namespace detail {

// Element i of v as stored, unevaluated: the read in Box.
template <Base::RadudaInstance V>
auto fetch(const V& v, Int i) {
  return Base::basicUnsafeIndexM<Fusion::Util::BoxMonad>(v, i).unBox;
}

template <Base::RadudaInstance V>
using HandleOf = decltype(fetch(std::declval<const V&>(), 0));

}  // namespace detail

// The immutable array over mv's storage; mv must not be written afterwards.
template <class PM, class V>
auto unsafeFreeze(const MutableOf<V>& mv) {
  return Base::basicUnsafeFreeze<PM, V>(mv);
}

// An immutable copy of mv; mv stays writable.
template <class PM, class V>
auto freeze(const MutableOf<V>& mv) {
  MutableOf<V> copy = GM::clone<PM>(mv);
  return Base::basicUnsafeFreeze<PM, V>(copy);
}

// The builder run in a private state thread, its array frozen in place.
template <class V, class F>
V new_(const GN::New<V, F>& p) {
  return Control::Monad::ST::runST([&] { return Base::basicUnsafeFreeze<ST, V>(GN::run(p)); });
}

// An array of V filled from the pure bundle's chunks: its bound allocated
// once, or grown; the result is a view of the written elements.
template <class V, FB::ABundle B>
V unstream(const B& b) {
  return Base::basicUnsafeFreeze<ST, V>(GM::vunstream<ST, V>(b));
}

// The bundle's elements in reverse order, written from the back.
template <class V, FB::ABundle B>
V unstreamR(const B& b) {
  return Generic::new_(GN::unstreamR<V>(b));
}

// In the caller's primitive-state monad: the bundle's actions and the writes
// interleaved in stream order.
template <class PM, class V, FB::ABundle B>
auto unstreamPrimM(const B& b) {
  MutableOf<V> mv = GM::munstream<PM, MutableOf<V>>(b);
  return Base::basicUnsafeFreeze<PM, V>(mv);
}

// In any monad of the caller: every action of the bundle runs first, the
// elements collected in order; the array is a deferred value, built from
// them with the bundle's own hint when first demanded.
template <class V, FB::ABundle B>
auto unstreamM(const B& b) {
  using M = typename std::remove_cvref_t<B>::Monad;
  using H = Fusion::Stream::Monadic::ElemOf<typename std::remove_cvref_t<B>::ElemStream>;
  return M::bind(FB::Monadic::toList(b), [hint = b.sSize](std::vector<H> xs) {
    return M::pure(Fusion::Util::Deferred<V>::delay(
        [hint, xs = std::move(xs)] { return Generic::unstream<V>(FB::unsafeFromList(hint, xs)); }));
  });
}

// The action's array, frozen, from a private state thread.
template <class V, class F>
V create(F f) {
  return Generic::new_(GN::create<V>(std::move(f)));
}

// The action's arrays, each frozen, in the container's order.
template <class V, class F>
auto createT(F f) {
  return Control::Monad::ST::runST([&] {
    auto mvs = f();
    using Out = std::vector<V>;
    Out out;
    for (const auto& mv : mvs) out.push_back(Base::basicUnsafeFreeze<ST, V>(mv));
    return out;
  });
}

}  // namespace Data::Raduda::Generic

}  // namespace tarnik
