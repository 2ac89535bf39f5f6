#pragma once
// Monadic bundles.
//
// A bundle carries one sequence twice: as a stream of elements, for
// element-wise pipelines, and as a stream of chunks that write blocks of
// elements into a mutable array, so that bundles made from whole arrays are
// filled by block copies. Beside them it carries the source array when it was
// made from exactly one array, and a length hint. Every operation pairs the
// stream operation of the same name with a chunk stream and a hint.
//
// Hints are trusted by consumers here; a hint that a caller can make false
// (unsafeFromList, sized, flatten) must be checked where an array is filled
// from it.

#include <Data/Raduda/Fusion/Bundle/Monadic/Core.hpp>
#include <Data/Raduda/Fusion/Bundle/Monadic/Structure.hpp>
#include <Data/Raduda/Fusion/Bundle/Monadic/Transform.hpp>
#include <Data/Raduda/Fusion/Bundle/Monadic/Producers.hpp>
#include <Data/Raduda/Fusion/Bundle/Monadic/Scans.hpp>
#include <Data/Raduda/Fusion/Bundle/Monadic/Consumers.hpp>
#include <Data/Raduda/Fusion/Bundle/Monadic/Zips.hpp>

namespace tarnik {


}  // namespace tarnik
