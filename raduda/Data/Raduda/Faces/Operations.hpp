// Access, slicing, freezing, thawing, copying, updates, reordering and
// appending: the generic operations every unboxed-kind layout (primitive,
// unboxed, foreign-memory) shares at its array type. Not a module: a layout's
// Operations header includes this inside its own namespace, after its
// includes, with `G` naming the generic layer, `Int` in scope and three
// macros set, which this file clears:
//   RADUDA_FACE_ELEM    the element concept (`IsPrim`, `Unbox`, ...)
//   RADUDA_FACE_ARRAY   the immutable array template
//   RADUDA_FACE_MARRAY  the mutable array template

// Access and slicing: reads decode in place, slices share the storage.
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

// Freezing and thawing: the unsafe forms reinterpret the storage, `freeze`
// and `thaw` copy into fresh storage.
template <class PM, RADUDA_FACE_ELEM T>
auto unsafeFreeze(const RADUDA_FACE_MARRAY<T>& mv) {
  return G::unsafeFreeze<PM, RADUDA_FACE_ARRAY<T>>(mv);
}
template <class PM, RADUDA_FACE_ELEM T>
auto freeze(const RADUDA_FACE_MARRAY<T>& mv) {
  return G::freeze<PM, RADUDA_FACE_ARRAY<T>>(mv);
}
using G::copy;
using G::thaw;
using G::toList;
using G::toVector;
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
template <RADUDA_FACE_ELEM T, class F>
RADUDA_FACE_ARRAY<T> constructN(Int n, F f) {
  return G::constructN<RADUDA_FACE_ARRAY<T>>(n, std::move(f));
}
template <RADUDA_FACE_ELEM T, class F>
RADUDA_FACE_ARRAY<T> constructrN(Int n, F f) {
  return G::constructrN<RADUDA_FACE_ARRAY<T>>(n, std::move(f));
}

// Boolean reductions.
using G::and_;
using G::or_;

#undef RADUDA_FACE_ELEM
#undef RADUDA_FACE_ARRAY
#undef RADUDA_FACE_MARRAY
