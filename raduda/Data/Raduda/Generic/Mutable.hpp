#pragma once
// Generic operations on mutable arrays of any representation, written once
// against the mutable-array interface (Data/Raduda/Generic/Mutable/Base.hpp)
// and reaching storage only through it.
//
// Actions take the primitive-state monad (direct: the effect happens when the
// call returns) as their first template argument, then any element interface,
// then whatever names the array type; `GM::read<ST>(v, i)`. Checked operations
// test before any effect and raise the bounds failures of
// "./Data/Raduda/Generic/Mutable"; `unsafe` twins do the same steps without
// the test. Fills trust no hint, stream length or transformer: a broken
// promise raises the library's internal error instead of a write out of
// bounds.

#include <Data/Raduda/Generic/Mutable/Access.hpp>
#include <Data/Raduda/Generic/Mutable/Folds.hpp>
#include <Data/Raduda/Generic/Mutable/Growth.hpp>
#include <Data/Raduda/Generic/Mutable/Fill.hpp>
#include <Data/Raduda/Generic/Mutable/Update.hpp>
#include <Data/Raduda/Generic/Mutable/Partition.hpp>
