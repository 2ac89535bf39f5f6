#pragma once
// Generic array operations, written once over any array type that implements
// the immutable-array interface (Data/Raduda/Generic/Base.hpp) and, through
// its `MutableOf`, the mutable one. An operation streams its input into a
// pure bundle, applies bundle stages and builds its result from the bundle's
// length hint, so a pipeline runs as one loop with one allocation.
//
// The array type of a result is the first template argument where nothing
// else names it: `Generic::unstream<V>(b)`, `Generic::convert<W>(v)`.

#include <Data/Raduda/Generic/Building.hpp>
#include <Data/Raduda/Generic/Conversion.hpp>
#include <Data/Raduda/Generic/Construction.hpp>
#include <Data/Raduda/Generic/Update.hpp>
#include <Data/Raduda/Generic/Compare.hpp>
#include <Data/Raduda/Generic/Folds.hpp>
#include <Data/Raduda/Generic/Scans.hpp>
#include <Data/Raduda/Generic/Filtering.hpp>
#include <Data/Raduda/Generic/Searches.hpp>
#include <Data/Raduda/Generic/Partition.hpp>
#include <Data/Raduda/Generic/FoldsM.hpp>
#include <Data/Raduda/Generic/Actions.hpp>
#include <Data/Raduda/Generic/TextFormAndReflection.hpp>
