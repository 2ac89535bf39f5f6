// The constructors every unboxed-kind layout (primitive, unboxed,
// foreign-memory) shares: the generic ones at the layout's array type. Not a
// module: a layout's Construction header includes this inside its own
// namespace, after its includes, with `G` naming the generic layer, `Int` in
// scope and three macros set, which this file clears:
//   RADUDA_FACE_ELEM    the element concept (`IsPrim`, `Unbox`, ...)
//   RADUDA_FACE_ARRAY   the immutable array template
//   RADUDA_FACE_MARRAY  the mutable array template it freezes from
// `fromListN` is the layout's own.

namespace detail {

// The element of the optional pair a seed step gives.
template <class F, class Seed>
using UnfoldElem = std::decay_t<typename std::invoke_result_t<F&, const Seed&>::value_type::first_type>;

// The immutable array a mutable one freezes into.
template <class MV>
struct FrozenOf;
template <RADUDA_FACE_ELEM T>
struct FrozenOf<RADUDA_FACE_MARRAY<T>> {
  using type = RADUDA_FACE_ARRAY<T>;
};

}  // namespace detail

template <RADUDA_FACE_ELEM T>
RADUDA_FACE_ARRAY<T> empty() {
  return G::empty<RADUDA_FACE_ARRAY<T>>();
}

template <RADUDA_FACE_ELEM T>
RADUDA_FACE_ARRAY<T> singleton(T x) {
  return G::singleton<RADUDA_FACE_ARRAY<T>>(x);
}

// max(n, 0) copies of x.
template <RADUDA_FACE_ELEM T>
RADUDA_FACE_ARRAY<T> replicate(Int n, T x) {
  return G::replicate<RADUDA_FACE_ARRAY<T>>(n, x);
}

// f(0), ..., f(n - 1), each computed as it is stored.
template <class F, class T = std::decay_t<std::invoke_result_t<F&, Int>>>
  requires RADUDA_FACE_ELEM<T>
RADUDA_FACE_ARRAY<T> generate(Int n, F f) {
  return G::generate<RADUDA_FACE_ARRAY<T>>(n, std::move(f));
}

// x, f(x), f(f(x)), ...: max(n, 0) of them.
template <class F, RADUDA_FACE_ELEM T>
RADUDA_FACE_ARRAY<T> iterateN(Int n, F f, T x) {
  return G::iterateN<RADUDA_FACE_ARRAY<T>>(n, std::move(f), x);
}

// Elements while f gives one; the buffer doubles from 1 and is not trimmed.
template <class F, class Seed, class T = detail::UnfoldElem<F, Seed>>
  requires RADUDA_FACE_ELEM<T>
RADUDA_FACE_ARRAY<T> unfoldr(F f, Seed s) {
  return G::unfoldr<RADUDA_FACE_ARRAY<T>>(std::move(f), std::move(s));
}

// At most max(n, 0) elements, in a buffer of that bound.
template <class F, class Seed, class T = detail::UnfoldElem<F, Seed>>
  requires RADUDA_FACE_ELEM<T>
RADUDA_FACE_ARRAY<T> unfoldrN(Int n, F f, Seed s) {
  return G::unfoldrN<RADUDA_FACE_ARRAY<T>>(n, std::move(f), std::move(s));
}

// Exactly max(n, 0) elements; f gives a pair, not an optional one.
template <class F, class Seed,
          class T = std::decay_t<typename std::invoke_result_t<F&, const Seed&>::first_type>>
  requires RADUDA_FACE_ELEM<T>
RADUDA_FACE_ARRAY<T> unfoldrExactN(Int n, F f, Seed s) {
  return G::unfoldrExactN<RADUDA_FACE_ARRAY<T>>(n, std::move(f), std::move(s));
}

// x, x + 1, (x + 1) + 1, ...: max(n, 0) of them.
template <RADUDA_FACE_ELEM T>
RADUDA_FACE_ARRAY<T> enumFromN(T x, Int n) {
  return G::enumFromN<RADUDA_FACE_ARRAY<T>>(x, n);
}

// x, x + y, (x + y) + y, ...: max(n, 0) of them, by repeated addition.
template <RADUDA_FACE_ELEM T>
RADUDA_FACE_ARRAY<T> enumFromStepN(T x, T y, Int n) {
  return G::enumFromStepN<RADUDA_FACE_ARRAY<T>>(x, y, n);
}

// The element type's enumeration from x to y, in a doubling buffer.
template <RADUDA_FACE_ELEM T>
RADUDA_FACE_ARRAY<T> enumFromTo(T x, T y) {
  return G::enumFromTo<RADUDA_FACE_ARRAY<T>>(x, y);
}

template <RADUDA_FACE_ELEM T>
RADUDA_FACE_ARRAY<T> enumFromThenTo(T x, T y, T z) {
  return G::enumFromThenTo<RADUDA_FACE_ARRAY<T>>(x, y, z);
}

// The elements of a list, in a buffer that doubles from 1.
template <std::ranges::input_range R, class T = std::ranges::range_value_t<R>>
  requires RADUDA_FACE_ELEM<T>
RADUDA_FACE_ARRAY<T> fromList(R&& xs) {
  return G::fromList<RADUDA_FACE_ARRAY<T>>(std::forward<R>(xs));
}
template <RADUDA_FACE_ELEM T>
RADUDA_FACE_ARRAY<T> fromList(std::initializer_list<T> xs) {
  return G::fromList<RADUDA_FACE_ARRAY<T>>(xs);
}

// The elements of a C++ range, in order: a sized range in one allocation of
// its exact size, any other in a buffer that doubles from 1.
template <std::ranges::input_range R, class T = std::ranges::range_value_t<R>>
  requires RADUDA_FACE_ELEM<T>
RADUDA_FACE_ARRAY<T> fromRange(R&& xs) {
  return G::fromRange<RADUDA_FACE_ARRAY<T>>(std::forward<R>(xs));
}

// The arrays' elements in list order: one allocation of the checked total,
// one block copy per array; the result never shares an argument's storage.
template <std::ranges::input_range R, class V = std::ranges::range_value_t<R>>
V concat(R&& arrays) {
  return G::concat(std::forward<R>(arrays));
}

// Monadic producers run every action first, then build the array from the
// gathered results.
template <class M, RADUDA_FACE_ELEM T, class P>
auto replicateM(Int n, P action) {
  return G::replicateM<M, RADUDA_FACE_ARRAY<T>>(n, std::move(action));
}

template <class M, RADUDA_FACE_ELEM T, class F>
auto generateM(Int n, F f) {
  return G::generateM<M, RADUDA_FACE_ARRAY<T>>(n, std::move(f));
}

template <class M, class F, RADUDA_FACE_ELEM T>
auto iterateNM(Int n, F f, T x) {
  return G::iterateNM<M, RADUDA_FACE_ARRAY<T>>(n, std::move(f), x);
}

template <class M, RADUDA_FACE_ELEM T, class F, class Seed>
auto unfoldrM(F f, Seed s) {
  return G::unfoldrM<M, RADUDA_FACE_ARRAY<T>>(std::move(f), std::move(s));
}

template <class M, RADUDA_FACE_ELEM T, class F, class Seed>
auto unfoldrNM(Int n, F f, Seed s) {
  return G::unfoldrNM<M, RADUDA_FACE_ARRAY<T>>(n, std::move(f), std::move(s));
}

template <class M, RADUDA_FACE_ELEM T, class F, class Seed>
auto unfoldrExactNM(Int n, F f, Seed s) {
  return G::unfoldrExactNM<M, RADUDA_FACE_ARRAY<T>>(n, std::move(f), std::move(s));
}

// Runs the state-thread action f and freezes the array it gives in place:
// the result keeps its storage, offset and length.
template <class F, class V = typename detail::FrozenOf<std::decay_t<std::invoke_result_t<F&>>>::type>
V create(F f) {
  return G::create<V>(std::move(f));
}

// The same for every array of the container f gives, in its order.
template <class F, class R = std::decay_t<std::invoke_result_t<F&>>,
          class V = typename detail::FrozenOf<std::ranges::range_value_t<R>>::type>
auto createT(F f) {
  return G::createT<V>(std::move(f));
}

#undef RADUDA_FACE_ELEM
#undef RADUDA_FACE_ARRAY
#undef RADUDA_FACE_MARRAY
