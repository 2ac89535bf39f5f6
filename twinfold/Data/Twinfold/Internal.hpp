#pragma once
// Combining containers position by position.
//
// Six interfaces over a type-constructor tag, as `Functor<F>` is:
//   Twinfold<F>  align(xs, ys), alignWith(h, xs, ys)   every position of either
//   Align<F>     nil<A>()                               no positions
//   Unalign<F>   unalign(xs), unalignWith(h, xs)        split These values
//   Zip<F>       zip(xs, ys), zipWith(h, xs, ys)        common positions only
//   Repeat<F>    repeat(x)                              x at every position
//   Unzip<F>     unzipWith(h, xs), unzip(xs)            split pairs
// and the index-aware forms TwinfoldWithIndex (ialignWith), ZipWithIndex
// (izipWith) and RepeatWithIndex (irepeat), whose index is the one the
// container's `FunctorWithIndex` gives. An instance gives one operation of
// each pair and inherits the other from the defaults base.
//
// `These` fields are plain values, so building one evaluates both sides;
// containers that defer their elements (lists, maps, boxed arrays) build it
// inside the deferred element, so nothing is evaluated before it is read.
// Optional values hold evaluated values, so their operations apply h at once.

#include <Data/Twinfold/Internal/Core.hpp>
#include <Data/Twinfold/Internal/Lists.hpp>
#include <Data/Twinfold/Internal/Single.hpp>
#include <Data/Twinfold/Internal/Maps.hpp>
#include <Data/Twinfold/Internal/HashMaps.hpp>
#include <Data/Twinfold/Internal/Arrays.hpp>
#include <Data/Twinfold/Internal/Combinators.hpp>
