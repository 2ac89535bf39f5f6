#pragma once
// Monadic pull streams.
//
// A stream is a step function and an initial state; a step is an action of
// the caller's monad M yielding `Yield` (element, next state), `Skip` (next
// state) or `Done`. Streams carry their state and step types, so that a
// pipeline of transformers ending in a consumer compiles to one loop. Building
// or transforming a stream runs nothing; every step pulls its input at most
// once and never loops: only consumers loop.
//
// Elements travel as handles (see Data/Raduda/Fusion/Util.hpp): the caller's
// functions receive element values; the elements a consumer returns are
// handles, still deferred. List results are `std::vector`s of handles.
//
// The monad is the first template argument of every operation; operations on
// a stream deduce it from the stream. In a direct monad an action that runs
// more than once (the argument of `replicateM`) is a callable.

#include <Data/Raduda/Fusion/Stream/Monadic/Core.hpp>
#include <Data/Raduda/Fusion/Stream/Monadic/Support.hpp>
#include <Data/Raduda/Fusion/Stream/Monadic/Elementwise.hpp>
#include <Data/Raduda/Fusion/Stream/Monadic/Consumers.hpp>
#include <Data/Raduda/Fusion/Stream/Monadic/Cutting.hpp>
#include <Data/Raduda/Fusion/Stream/Monadic/Scans.hpp>
#include <Data/Raduda/Fusion/Stream/Monadic/Filters.hpp>
#include <Data/Raduda/Fusion/Stream/Monadic/Zips.hpp>
#include <Data/Raduda/Fusion/Stream/Monadic/Producers.hpp>
#include <Data/Raduda/Fusion/Stream/Monadic/Skipless.hpp>

namespace tarnik {


}  // namespace tarnik
