#pragma once
// Mutable unboxed arrays (`Data::Raduda::Unboxed::Mutable::MRaduda<T>` for
// any element type with an unboxed layout).
//
// The operations are the generic mutable-array operations at this
// representation; those that do not take an array name the element type:
// `Unboxed::Mutable::new_<ST, std::pair<Int, double>>(n)`. The zips and
// unzips are this module's own: an array of tuples is a record of component
// arrays, so they build and open that record in constant time, sharing the
// storage.

#include <span>
#include <tuple>
#include <utility>

#include <Data/Raduda/Generic/Mutable.hpp>
#include <Data/Raduda/Unboxed/Base.hpp>

namespace tarnik {

namespace Data::Raduda::Unboxed::Mutable {

namespace GM = Generic::Mutable;
using Base::MRaduda;
using Base::Unbox;
using Int = std::int64_t;

using Base::liftRnf;

// The operations the layouts share.
#define RADUDA_FACE_ELEM Unbox
#define RADUDA_FACE_MARRAY MRaduda
#include <Data/Raduda/Faces/Mutable.hpp>

// The elements of a scalar array as a writable contiguous span, valid while
// the storage lives. Other element types have no such view: bools are bytes,
// tuples one array per component.
template <Base::Scalar T>
std::span<T> toSpan(const MRaduda<T>& v) noexcept {
  return Primitive::Mutable::toSpan(v.inner);
}

// The zips share the storage: writes through either side are seen through
// the other.
#define RADUDA_FACE_ARRAY MRaduda
#define RADUDA_FACE_INTERFACE Generic::Mutable::Base::MRaduda
#include <Data/Raduda/Faces/Zips.hpp>

}  // namespace Data::Raduda::Unboxed::Mutable

}  // namespace tarnik
