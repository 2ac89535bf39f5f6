// The mutable operations every unboxed-kind layout (primitive, unboxed,
// foreign-memory) shares: the generic ones at its mutable array type; those
// that do not take an array name the element type. Not a module: a layout's
// Mutable header includes this inside its own namespace, after its includes,
// with `GM` naming the generic mutable layer, `Int` in scope and two macros
// set, which this file clears:
//   RADUDA_FACE_ELEM    the element concept (`IsPrim`, `Unbox`, ...)
//   RADUDA_FACE_MARRAY  the mutable array template

#include <Data/Raduda/Faces/MutableViews.hpp>
using GM::overlaps;

using GM::mapM_;
using GM::imapM_;
using GM::forM_;
using GM::iforM_;
using GM::foldl;
using GM::foldlPrime;
using GM::foldr;
using GM::foldrPrime;
using GM::foldM;
using GM::foldMPrime;
using GM::foldrM;
using GM::foldrMPrime;
using GM::ifoldl;
using GM::ifoldlPrime;
using GM::ifoldr;
using GM::ifoldrPrime;
using GM::ifoldM;
using GM::ifoldMPrime;
using GM::ifoldrM;
using GM::ifoldrMPrime;

// n initialised elements (zeroed, where they are plain bytes); a negative n
// fails the length check.
template <class PM, RADUDA_FACE_ELEM T>
auto new_(Int n) {
  return GM::new_<PM, RADUDA_FACE_MARRAY<T>>(n);
}

// n elements, not initialised.
template <class PM, RADUDA_FACE_ELEM T>
auto unsafeNew(Int n) {
  return GM::unsafeNew<PM, RADUDA_FACE_MARRAY<T>>(n);
}

// max(n, 0) copies of x.
template <class PM, RADUDA_FACE_ELEM T, class H>
auto replicate(Int n, H&& x) {
  return GM::replicate<PM, RADUDA_FACE_MARRAY<T>>(n, std::forward<H>(x));
}

// max(n, 0) results of the action m, stored as they come.
template <class PM, RADUDA_FACE_ELEM T, class P>
auto replicateM(Int n, P m) {
  return GM::replicateM<PM, RADUDA_FACE_MARRAY<T>>(n, std::move(m));
}

// f(0), ..., f(n - 1), each computed as it is stored.
template <class PM, RADUDA_FACE_ELEM T, class F>
auto generate(Int n, F f) {
  return GM::generate<PM, RADUDA_FACE_MARRAY<T>>(n, std::move(f));
}

template <class PM, RADUDA_FACE_ELEM T, class F>
auto generateM(Int n, F f) {
  return GM::generateM<PM, RADUDA_FACE_MARRAY<T>>(n, std::move(f));
}

#undef RADUDA_FACE_ELEM
#undef RADUDA_FACE_MARRAY
