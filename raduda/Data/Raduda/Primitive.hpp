#pragma once
// Immutable arrays of primitive elements (`Data::Raduda::Primitive::Raduda<T>`
// for any `IsPrim` element type), stored by value in byte arrays.
//
// The operations are the generic array operations at this representation:
// those that take an array deduce the element type from it, those that make
// one from nothing name it or deduce it from an element or a function
// (`Primitive::generate(3, [](Int i) { return i * 0.5; })` is an array of
// doubles). Reads give evaluated elements, writes evaluate the element first.

#include <Data/Raduda/Primitive/Construction.hpp>
#include <Data/Raduda/Primitive/Core.hpp>
#include <Data/Raduda/Primitive/Instances.hpp>
#include <Data/Raduda/Primitive/Operations.hpp>
