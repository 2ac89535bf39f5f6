#pragma once
// Access, slicing, freezing, thawing, copying, updates and reordering of
// foreign-memory arrays: the generic operations at this representation.
// Reads go through the element type's `Storable`; slices share the block;
// the unsafe freeze and thaw relabel the block, `freeze` and `thaw` copy into
// a fresh one, and every array result of an update or a reordering owns a
// fresh block of exactly its length. `and_` and `or_` reduce 4-byte Booleans.

#include <utility>

#include <Data/Raduda/Generic.hpp>
#include <Data/Raduda/Storable/Core.hpp>

namespace tarnik {

namespace Data::Raduda::Storable {

namespace G = Generic;

#define RADUDA_FACE_ELEM IsStorable
#define RADUDA_FACE_ARRAY Raduda
#define RADUDA_FACE_MARRAY Mutable::MRaduda
#include <Data/Raduda/Faces/Operations.hpp>

}  // namespace Data::Raduda::Storable

}  // namespace tarnik
