#pragma once
// Access, slicing, freezing, thawing, copying, updates and reordering of
// foreign-memory arrays: the generic operations at this representation.
// Slices share the block; every array result of an update or a reordering
// owns a fresh block of exactly its length.

#include <utility>

#include <Data/Raduda/Generic.hpp>
#include <Data/Raduda/Storable/Core.hpp>

namespace tarnik {

namespace Data::Raduda::Storable {

namespace G = Generic;

// Access and slicing: reads go through the element type's `Storable`,
// slices share the block.
using G::drop;
using G::head;
using G::headM;
using G::indexM;
using G::init;
using G::last;
using G::lastM;
using G::length;
using G::null;
using G::opBang;
using G::opBangQuery;
using G::slice;
using G::splitAt;
using G::tail;
using G::take;
using G::uncons;
using G::unsafeDrop;
using G::unsafeHead;
using G::unsafeHeadM;
using G::unsafeIndex;
using G::unsafeIndexM;
using G::unsafeInit;
using G::unsafeLast;
using G::unsafeLastM;
using G::unsafeSlice;
using G::unsafeTail;
using G::unsafeTake;
using G::unsnoc;

// Freezing and thawing: the unsafe forms relabel the block, `freeze` and
// `thaw` copy into a fresh one.
template <class PM, IsStorable T>
auto unsafeFreeze(const Mutable::MRaduda<T>& mv) {
  return G::unsafeFreeze<PM, Raduda<T>>(mv);
}
template <class PM, IsStorable T>
auto freeze(const Mutable::MRaduda<T>& mv) {
  return G::freeze<PM, Raduda<T>>(mv);
}
using G::copy;
using G::thaw;
using G::toList;
using G::unsafeCopy;
using G::unsafeThaw;

// Updates, reordering and in-place modification of a copy.
using G::accum;
using G::accumulate_;
using G::backpermute;
using G::force;
using G::modify;
using G::opSlashSlash;
using G::reverse;
using G::unsafeAccum;
using G::unsafeAccumulate_;
using G::unsafeBackpermute;
using G::unsafeUpd;
using G::unsafeUpdate_;
using G::update_;

// Appending: one allocation of the checked total.
using G::cons;
using G::opPlusPlus;
using G::snoc;

// r[i] = f(the first i elements of r), or from the back for `constructrN`;
// a negative n fails the length check.
template <IsStorable T, class F>
Raduda<T> constructN(Int n, F f) {
  return G::constructN<Raduda<T>>(n, std::move(f));
}
template <IsStorable T, class F>
Raduda<T> constructrN(Int n, F f) {
  return G::constructrN<Raduda<T>>(n, std::move(f));
}

// Boolean reductions, over 4-byte Booleans.
using G::and_;
using G::or_;

}  // namespace Data::Raduda::Storable

}  // namespace tarnik
