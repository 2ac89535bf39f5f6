#pragma once
// Boxed arrays (`Data::Raduda::Raduda<T>`): immutable windows onto arrays of
// element references, the array type users reach for first. Elements are
// values of any type held by reference and never evaluated by the array: a
// read hands back the slot (`Deferred<T>`), evaluated when its value is
// demanded, and computed elements (a map's f x) are stored deferred and
// computed once. The mutable counterpart is `Data::Raduda::Mutable::MRaduda<T>`
// (Data/Raduda/Mutable.hpp).
//
// The operations are the generic array operations at this representation;
// those that make an array from nothing name the element type or deduce it
// from an element or a function (`Data::Raduda::generate(3, [](Int i) { return
// i * 0.5; })` is an array of doubles).

#include <Data/Raduda/Boxed/Core.hpp>
#include <Data/Raduda/Boxed/Access.hpp>
#include <Data/Raduda/Boxed/Construction.hpp>
#include <Data/Raduda/Boxed/Update.hpp>
#include <Data/Raduda/Boxed/StdConversions.hpp>

// Instances, the monad family and the list-like operations.
#include <Data/Raduda/Boxed/Monad.hpp>
#include <Data/Raduda/Boxed/Traversals.hpp>
#include <Data/Raduda/Boxed/Zips.hpp>
#include <Data/Raduda/Boxed/Filtering.hpp>
#include <Data/Raduda/Boxed/Folds.hpp>
#include <Data/Raduda/Boxed/Scans.hpp>
#include <Data/Raduda/Boxed/Conversion.hpp>
#include <Data/Raduda/Boxed/Instances.hpp>
