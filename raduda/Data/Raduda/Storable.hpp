#pragma once
// Immutable foreign-memory arrays (`Data::Raduda::Storable::Raduda<T>` for
// any element type with a `Storable` layout): the elements lie in one pinned,
// aligned block in that layout, so that C code can read them in place
// (`unsafeWith`, `unsafeToForeignPtr`, `toSpan`).
//
// The operations are the generic array operations at this representation:
// those that take an array deduce the element type from it, those that make
// one from nothing name it or deduce it from an element or a function
// (`Storable::generate(3, [](Int i) { return i * 0.5; })` is an array of
// doubles). Reads give evaluated elements, writes evaluate the element first.

#include <Data/Raduda/Storable/Bulk.hpp>
#include <Data/Raduda/Storable/Construction.hpp>
#include <Data/Raduda/Storable/Core.hpp>
#include <Data/Raduda/Storable/Instances.hpp>
#include <Data/Raduda/Storable/Operations.hpp>
