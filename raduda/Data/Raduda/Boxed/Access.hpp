#pragma once
// Length, element reads and slices of boxed arrays: the generic operations at
// this representation. A pure read (`opBang`, `head`, `last`, the unsafe
// ones) gives the slot itself, evaluated only when its value is demanded; a
// monadic read makes its check when the action is computed and hands the slot
// to the monad unevaluated; `opBangQuery`, `uncons` and `unsnoc` build their
// optional values at once around a deferred element. Slices share storage.

#include <Data/Raduda/Boxed/Core.hpp>
#include <Data/Raduda/Generic.hpp>

namespace tarnik {

namespace Data::Raduda {

using Generic::length;
using Generic::null;
using Generic::opBang;
using Generic::opBangQuery;
using Generic::head;
using Generic::last;
using Generic::unsafeIndex;
using Generic::unsafeHead;
using Generic::unsafeLast;
using Generic::indexM;
using Generic::headM;
using Generic::lastM;
using Generic::unsafeIndexM;
using Generic::unsafeHeadM;
using Generic::unsafeLastM;

using Generic::slice;
using Generic::init;
using Generic::tail;
using Generic::take;
using Generic::drop;
using Generic::splitAt;
using Generic::uncons;
using Generic::unsnoc;
using Generic::unsafeSlice;
using Generic::unsafeInit;
using Generic::unsafeTail;
using Generic::unsafeTake;
using Generic::unsafeDrop;

}  // namespace Data::Raduda

}  // namespace tarnik
