#pragma once
// Immutable unboxed arrays (`Data::Raduda::Unboxed::Raduda<T>` for any
// element type with an unboxed layout: the scalars, `bool`, the unit, the
// one-field wrappers, `Arg`, `Complex`, and pairs and tuples of such types).
//
// An array of pairs or tuples is a structure of arrays: the length and one
// array per component (`v.components`). `zip` and `unzip` build and open
// that record in constant time; every other operation is the generic array
// operation at this representation. Reads give evaluated elements, writes
// evaluate the element first. Scalar arrays view as `std::span` (`toSpan`).

#include <Data/Raduda/Unboxed/Base.hpp>
#include <Data/Raduda/Unboxed/Construction.hpp>
#include <Data/Raduda/Unboxed/Instances.hpp>
#include <Data/Raduda/Unboxed/Operations.hpp>

namespace tarnik {

namespace Data::Raduda::Unboxed {

using Base::fromSpan;
using Base::liftRnf;
using Base::toSpan;

}  // namespace Data::Raduda::Unboxed

}  // namespace tarnik
