#pragma once
// The steps over which a consumer's turn never Skips, so that it loops one
// turn at a time (see detail::skipless and detail::loopDirect).

#include <Data/Raduda/Fusion/Stream/Monadic/Producers.hpp>

namespace tarnik {

namespace Data::Raduda::Fusion::Stream::Monadic::detail {

template <class M, class A>
inline constexpr bool skipless<EnumFromStepNStep<M, A>> = true;

template <class Str, class F>
inline constexpr bool skipless<MapStep<Str, F>> = skipless<StepFnOf<Str>>;

template <class Str>
inline constexpr bool skipless<TakeStep<Str>> = skipless<StepFnOf<Str>>;

template <class Str, class F, class A>
inline constexpr bool skipless<StrictPostscanStep<Str, F, A>> = skipless<StepFnOf<Str>>;

// A two-way zip's turn skips only on its inputs' Skips (see Zip2Step::advance).
template <class Str1, class Str2, class C>
inline constexpr bool skipless<Zip2Step<Str1, Str2, C>> = skipless<StepFnOf<Str1>> && skipless<StepFnOf<Str2>>;

}  // namespace Data::Raduda::Fusion::Stream::Monadic::detail

}  // namespace tarnik
