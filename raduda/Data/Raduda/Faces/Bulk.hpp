// Folds, searches, filters, partitions, comparison, maps, traversals, zips
// and scans: the generic bulk operations every unboxed-kind layout
// (primitive, unboxed, foreign-memory) shares at its array type. Those that
// give an array of another element type name it. Not a module: a layout
// includes this inside its own namespace, after its includes, with `G`
// naming the generic layer, `Int` in scope and two macros set, which this
// file clears:
//   RADUDA_FACE_ELEM    the element concept (`IsPrim`, `Unbox`, ...)
//   RADUDA_FACE_ARRAY   the immutable array template
// `foldMap`, `foldMapPrime` and the left scans with a seed (`scanl`,
// `iscanl` and their primed forms) are each layout's own.

// Folds, reductions and their monadic forms.
using G::all;
using G::any;
using G::foldl;
using G::foldl1;
using G::foldl1Prime;
using G::fold1M;
using G::fold1M_;
using G::fold1MPrime;
using G::fold1MPrime_;
using G::foldlPrime;
using G::foldM;
using G::foldM_;
using G::foldMPrime;
using G::foldMPrime_;
using G::foldr;
using G::foldr1;
using G::foldr1Prime;
using G::foldrPrime;
using G::ifoldl;
using G::ifoldlPrime;
using G::ifoldM;
using G::ifoldM_;
using G::ifoldMPrime;
using G::ifoldMPrime_;
using G::ifoldr;
using G::ifoldrPrime;
using G::maxIndex;
using G::maxIndexBy;
using G::maximum;
using G::maximumBy;
using G::minIndex;
using G::minIndexBy;
using G::minimum;
using G::minimumBy;
using G::product;
using G::sum;

// Searches, filters, prefixes and partitions.
using G::break_;
using G::dropWhile;
using G::elem;
using G::elemIndex;
using G::filter;
using G::filterM;
using G::find;
using G::findIndex;
using G::ifilter;
using G::notElem;
using G::partition;
using G::span;
using G::takeWhile;
using G::uniq;
using G::unstablePartition;

// The positions whose elements satisfy p.
template <class P, RADUDA_FACE_ELEM T>
RADUDA_FACE_ARRAY<Int> findIndices(P p, const RADUDA_FACE_ARRAY<T>& v) {
  // The result array has to be named because its element is Int whatever T is: searching an array
  // of double still gives an array of Int. G cannot work that out from v. The `G::` is needed too,
  // since the plain name would look up this wrapper.
  return G::findIndices<RADUDA_FACE_ARRAY<Int>>(std::move(p), v);
}
// T is deduced from both x and v, so the two must agree exactly. With an array of double,
// `elemIndices(1, v)` does not compile, as int and double conflict; `elemIndices(1.0, v)` does,
// and so does `elemIndices<double>(1, v)`, which converts the 1 first.
template <RADUDA_FACE_ELEM T>
RADUDA_FACE_ARRAY<Int> elemIndices(const T& x, const RADUDA_FACE_ARRAY<T>& v) {
  return G::elemIndices<RADUDA_FACE_ARRAY<Int>>(x, v);
}

// The values f gives, where it gives one.
template <class F, RADUDA_FACE_ELEM T, class B = typename std::invoke_result_t<F&, const T&>::value_type>
RADUDA_FACE_ARRAY<B> mapMaybe(F f, const RADUDA_FACE_ARRAY<T>& v) {
  // B is the `value_type` of what f returns, so an f from int to `std::optional<double>` turns an
  // array of int into an array of double.
  return G::mapMaybe<RADUDA_FACE_ARRAY<B>>(std::move(f), v);
}
// As above, but f takes the position first, as an Int, then the element. Its result type is used
// without decay: an f that returns a reference to an optional has no `value_type` to read, and the
// overload drops out of the call.
template <class F, RADUDA_FACE_ELEM T, class B = typename std::invoke_result_t<F&, Int, const T&>::value_type>
RADUDA_FACE_ARRAY<B> imapMaybe(F f, const RADUDA_FACE_ARRAY<T>& v) {
  return G::imapMaybe<RADUDA_FACE_ARRAY<B>>(std::move(f), v);
}
// In the caller's monad M, every action runs before the array is built.
template <class M, class F, RADUDA_FACE_ELEM T,
          class B = typename Control::Monad::ActionResult<M, std::invoke_result_t<F&, const T&>>::value_type>
auto mapMaybeM(F f, const RADUDA_FACE_ARRAY<T>& v) {
  // M comes first in the parameter list because no argument can supply it: the caller writes
  // `mapMaybeM<M>(f, v)` and the rest is deduced. B takes two steps, from f's action to the
  // optional that ActionResult gives for it, and from there to that optional's `value_type`.
  return G::mapMaybeM<M, RADUDA_FACE_ARRAY<B>>(std::move(f), v);
}
template <class M, class F, RADUDA_FACE_ELEM T,
          class B = typename Control::Monad::ActionResult<M, std::invoke_result_t<F&, Int, const T&>>::value_type>
auto imapMaybeM(F f, const RADUDA_FACE_ARRAY<T>& v) {
  // The return type is `auto` because G decides how the array is wrapped for M; this layer fixes
  // only which array is built.
  return G::imapMaybeM<M, RADUDA_FACE_ARRAY<B>>(std::move(f), v);
}

// The elements f sends left and right, in two arrays.
template <class F, RADUDA_FACE_ELEM T, class E = std::invoke_result_t<F&, const T&>>
auto partitionWith(F f, const RADUDA_FACE_ARRAY<T>& v) {
  // E must have the nested types `left_type` and `right_type`, which fix the element types of the
  // two arrays separately. They are read here in the body and not in the signature, so an f whose
  // result lacks them is a compile error, not an overload that is quietly passed over.
  return G::partitionWith<RADUDA_FACE_ARRAY<typename E::left_type>, RADUDA_FACE_ARRAY<typename E::right_type>>(
      std::move(f), v);
}

// Comparison by the caller's relation.
using G::cmpBy;
using G::eqBy;

// Maps and traversals: the element type of the result is f's.
using G::concatMap;
using G::forM_;
using G::iforM_;
using G::imapM_;
using G::izipWithM_;
using G::mapM_;
using G::zipWithM_;

// The decay matters when f returns a reference: for an f that hands back `const double&`, B is
// double, a type that can be stored, and not a reference. `F&` in the signature reflects that f is
// a named object called as an lvalue.
template <class F, RADUDA_FACE_ELEM T, class B = std::decay_t<std::invoke_result_t<F&, const T&>>>
[[gnu::always_inline]] inline RADUDA_FACE_ARRAY<B> map(F f, const RADUDA_FACE_ARRAY<T>& v) {
  // f was taken by value, so state it gathers while running stays in this copy and is not seen by
  // the caller; pass `std::ref(g)` where the caller needs it.
  return G::map<RADUDA_FACE_ARRAY<B>>(std::move(f), v);
}
// `inline` stands beside `always_inline` on purpose, as GCC warns when the attribute is used on a
// function not also declared inline. The attribute covers this wrapper only, not what it calls.
template <class F, RADUDA_FACE_ELEM T, class B = std::decay_t<std::invoke_result_t<F&, Int, const T&>>>
[[gnu::always_inline]] inline RADUDA_FACE_ARRAY<B> imap(F f, const RADUDA_FACE_ARRAY<T>& v) {
  return G::imap<RADUDA_FACE_ARRAY<B>>(std::move(f), v);
}

// In the caller's monad M: every action runs first, then the array is built.
template <class M, class F, RADUDA_FACE_ELEM T,
          class B = Control::Monad::ActionResult<M, std::invoke_result_t<F&, const T&>>>
auto mapM(F f, const RADUDA_FACE_ARRAY<T>& v) {
  // B is the type ActionResult gives, used as it stands: unlike in `map`, no decay is applied
  // here.
  return G::mapM<M, RADUDA_FACE_ARRAY<B>>(std::move(f), v);
}
// The same with the position passed to f first; an f that takes just the element fails in the
// default for B, so it is rejected at the signature.
template <class M, class F, RADUDA_FACE_ELEM T,
          class B = Control::Monad::ActionResult<M, std::invoke_result_t<F&, Int, const T&>>>
auto imapM(F f, const RADUDA_FACE_ARRAY<T>& v) {
  return G::imapM<M, RADUDA_FACE_ARRAY<B>>(std::move(f), v);
}
// The array comes first here, which lets a long lambda close the call. T and F also trade places
// in the template list, so explicit arguments do not carry over from `mapM`: `forM<M, double>(v,
// f)` names the element type, while `mapM<M, double>(f, v)` would name the type of f.
template <class M, RADUDA_FACE_ELEM T, class F,
          class B = Control::Monad::ActionResult<M, std::invoke_result_t<F&, const T&>>>
auto forM(const RADUDA_FACE_ARRAY<T>& v, F f) {
  // This goes to the generic `mapM` with the arguments swapped back, so both spellings share one
  // implementation and one order of effects.
  return G::mapM<M, RADUDA_FACE_ARRAY<B>>(std::move(f), v);
}
template <class M, RADUDA_FACE_ELEM T, class F,
          class B = Control::Monad::ActionResult<M, std::invoke_result_t<F&, Int, const T&>>>
auto iforM(const RADUDA_FACE_ARRAY<T>& v, F f) {
  // Shares the generic `imapM` in the same way, so a change to that one reaches both names.
  return G::imapM<M, RADUDA_FACE_ARRAY<B>>(std::move(f), v);
}

namespace detail {

// The array a zip of arrays of Ts gives: f's result, or, indexed, f's result
// for the position and the elements.
template <bool Indexed, class F, class... Ts>
using Zipped = RADUDA_FACE_ARRAY<std::decay_t<typename std::conditional_t<
    Indexed, std::invoke_result<F&, Int, const Ts&...>, std::invoke_result<F&, const Ts&...>>::type>>;

}  // namespace detail

// Zipped chooses between two `invoke_result` types and only then reads `::type`, so the form not
// chosen is never evaluated. That is what lets an f of two arguments pass with false, though it
// could not be called with a position as well. Using `invoke_result_t` in both branches would
// break every zip.
template <class F, RADUDA_FACE_ELEM T1, RADUDA_FACE_ELEM T2>
[[gnu::always_inline]] inline
detail::Zipped<false, F, T1, T2> zipWith(F f, const RADUDA_FACE_ARRAY<T1>& v1, const RADUDA_FACE_ARRAY<T2>& v2) {
  // An array of int and an array of double, with an f that multiplies them, give an array of
  // double: the element is f's decayed result, tied to neither input.
  return G::zipWith<detail::Zipped<false, F, T1, T2>>(std::move(f), v1, v2);
}
// T1 to T3 are independent, so the arrays may differ in element type, but each must meet the
// layout's element concept.
template <class F, RADUDA_FACE_ELEM T1, RADUDA_FACE_ELEM T2, RADUDA_FACE_ELEM T3>
[[gnu::always_inline]] inline
detail::Zipped<false, F, T1, T2, T3> zipWith3(F f, const RADUDA_FACE_ARRAY<T1>& v1, const RADUDA_FACE_ARRAY<T2>& v2,
                                              const RADUDA_FACE_ARRAY<T3>& v3) {
  return G::zipWith3<detail::Zipped<false, F, T1, T2, T3>>(std::move(f), v1, v2, v3);
}
template <class F, RADUDA_FACE_ELEM T1, RADUDA_FACE_ELEM T2, RADUDA_FACE_ELEM T3, RADUDA_FACE_ELEM T4>
[[gnu::always_inline]] inline
detail::Zipped<false, F, T1, T2, T3, T4> zipWith4(F f, const RADUDA_FACE_ARRAY<T1>& v1,
                                                  const RADUDA_FACE_ARRAY<T2>& v2, const RADUDA_FACE_ARRAY<T3>& v3,
                                                  const RADUDA_FACE_ARRAY<T4>& v4) {
  // The types given to Zipped must stand in the order of the arrays passed to G, since the result
  // type is worked out from a call of f in that order.
  return G::zipWith4<detail::Zipped<false, F, T1, T2, T3, T4>>(std::move(f), v1, v2, v3, v4);
}
// Each arity has its own wrapper because the generic layer has a separate name for each. Zipped
// takes a pack, so it serves them all unchanged.
template <class F, RADUDA_FACE_ELEM T1, RADUDA_FACE_ELEM T2, RADUDA_FACE_ELEM T3, RADUDA_FACE_ELEM T4,
          RADUDA_FACE_ELEM T5>
[[gnu::always_inline]] inline
detail::Zipped<false, F, T1, T2, T3, T4, T5> zipWith5(F f, const RADUDA_FACE_ARRAY<T1>& v1,
                                                      const RADUDA_FACE_ARRAY<T2>& v2,
                                                      const RADUDA_FACE_ARRAY<T3>& v3,
                                                      const RADUDA_FACE_ARRAY<T4>& v4,
                                                      const RADUDA_FACE_ARRAY<T5>& v5) {
  return G::zipWith5<detail::Zipped<false, F, T1, T2, T3, T4, T5>>(std::move(f), v1, v2, v3, v4, v5);
}
template <class F, RADUDA_FACE_ELEM T1, RADUDA_FACE_ELEM T2, RADUDA_FACE_ELEM T3, RADUDA_FACE_ELEM T4,
          RADUDA_FACE_ELEM T5, RADUDA_FACE_ELEM T6>
[[gnu::always_inline]] inline
detail::Zipped<false, F, T1, T2, T3, T4, T5, T6> zipWith6(F f, const RADUDA_FACE_ARRAY<T1>& v1,
                                                          const RADUDA_FACE_ARRAY<T2>& v2,
                                                          const RADUDA_FACE_ARRAY<T3>& v3,
                                                          const RADUDA_FACE_ARRAY<T4>& v4,
                                                          const RADUDA_FACE_ARRAY<T5>& v5,
                                                          const RADUDA_FACE_ARRAY<T6>& v6) {
  return G::zipWith6<detail::Zipped<false, F, T1, T2, T3, T4, T5, T6>>(std::move(f), v1, v2, v3, v4, v5, v6);
}

// From here on the flag is true: f receives the position as an Int before the elements. The flag
// and the generic `izip` name must change together, or the result type is computed for a call that
// differs from the one meant.
template <class F, RADUDA_FACE_ELEM T1, RADUDA_FACE_ELEM T2>
[[gnu::always_inline]] inline
detail::Zipped<true, F, T1, T2> izipWith(F f, const RADUDA_FACE_ARRAY<T1>& v1, const RADUDA_FACE_ARRAY<T2>& v2) {
  return G::izipWith<detail::Zipped<true, F, T1, T2>>(std::move(f), v1, v2);
}
template <class F, RADUDA_FACE_ELEM T1, RADUDA_FACE_ELEM T2, RADUDA_FACE_ELEM T3>
[[gnu::always_inline]] inline
detail::Zipped<true, F, T1, T2, T3> izipWith3(F f, const RADUDA_FACE_ARRAY<T1>& v1, const RADUDA_FACE_ARRAY<T2>& v2,
                                              const RADUDA_FACE_ARRAY<T3>& v3) {
  return G::izipWith3<detail::Zipped<true, F, T1, T2, T3>>(std::move(f), v1, v2, v3);
}
template <class F, RADUDA_FACE_ELEM T1, RADUDA_FACE_ELEM T2, RADUDA_FACE_ELEM T3, RADUDA_FACE_ELEM T4>
[[gnu::always_inline]] inline
detail::Zipped<true, F, T1, T2, T3, T4> izipWith4(F f, const RADUDA_FACE_ARRAY<T1>& v1,
                                                  const RADUDA_FACE_ARRAY<T2>& v2, const RADUDA_FACE_ARRAY<T3>& v3,
                                                  const RADUDA_FACE_ARRAY<T4>& v4) {
  // f takes five arguments here, the position and four elements; the number in the name counts the
  // arrays only.
  return G::izipWith4<detail::Zipped<true, F, T1, T2, T3, T4>>(std::move(f), v1, v2, v3, v4);
}
template <class F, RADUDA_FACE_ELEM T1, RADUDA_FACE_ELEM T2, RADUDA_FACE_ELEM T3, RADUDA_FACE_ELEM T4,
          RADUDA_FACE_ELEM T5>
[[gnu::always_inline]] inline
detail::Zipped<true, F, T1, T2, T3, T4, T5> izipWith5(F f, const RADUDA_FACE_ARRAY<T1>& v1,
                                                      const RADUDA_FACE_ARRAY<T2>& v2,
                                                      const RADUDA_FACE_ARRAY<T3>& v3,
                                                      const RADUDA_FACE_ARRAY<T4>& v4,
                                                      const RADUDA_FACE_ARRAY<T5>& v5) {
  return G::izipWith5<detail::Zipped<true, F, T1, T2, T3, T4, T5>>(std::move(f), v1, v2, v3, v4, v5);
}
template <class F, RADUDA_FACE_ELEM T1, RADUDA_FACE_ELEM T2, RADUDA_FACE_ELEM T3, RADUDA_FACE_ELEM T4,
          RADUDA_FACE_ELEM T5, RADUDA_FACE_ELEM T6>
[[gnu::always_inline]] inline
detail::Zipped<true, F, T1, T2, T3, T4, T5, T6> izipWith6(F f, const RADUDA_FACE_ARRAY<T1>& v1,
                                                          const RADUDA_FACE_ARRAY<T2>& v2,
                                                          const RADUDA_FACE_ARRAY<T3>& v3,
                                                          const RADUDA_FACE_ARRAY<T4>& v4,
                                                          const RADUDA_FACE_ARRAY<T5>& v5,
                                                          const RADUDA_FACE_ARRAY<T6>& v6) {
  // Likewise seven arguments for six arrays.
  return G::izipWith6<detail::Zipped<true, F, T1, T2, T3, T4, T5, T6>>(std::move(f), v1, v2, v3, v4, v5, v6);
}

// The letters shift in this pair: A and B are the input elements and C is the result's, whereas in
// the maps above B is the result's.
template <class M, class F, RADUDA_FACE_ELEM A, RADUDA_FACE_ELEM B,
          class C = Control::Monad::ActionResult<M, std::invoke_result_t<F&, const A&, const B&>>>
auto zipWithM(F f, const RADUDA_FACE_ARRAY<A>& a, const RADUDA_FACE_ARRAY<B>& b) {
  return G::zipWithM<M, RADUDA_FACE_ARRAY<C>>(std::move(f), a, b);
}
// M is again given by the caller, and f is called with an Int, an A and a B.
template <class M, class F, RADUDA_FACE_ELEM A, RADUDA_FACE_ELEM B,
          class C = Control::Monad::ActionResult<M, std::invoke_result_t<F&, Int, const A&, const B&>>>
auto izipWithM(F f, const RADUDA_FACE_ARRAY<A>& a, const RADUDA_FACE_ARRAY<B>& b) {
  return G::izipWithM<M, RADUDA_FACE_ARRAY<C>>(std::move(f), a, b);
}

// Scans: the accumulator's type is the result's element type.
template <class F, RADUDA_FACE_ELEM A, RADUDA_FACE_ELEM T>
RADUDA_FACE_ARRAY<A> prescanl(F f, A z, const RADUDA_FACE_ARRAY<T>& v) {
  // A is deduced from z alone, not from f or v. For an array of double, a seed of `0` makes A int
  // and the result an array of int, even if f returns double; write `0.0` to accumulate in double.
  return G::prescanl<RADUDA_FACE_ARRAY<A>>(std::move(f), z, v);
}
// The signature does not work out f's result in any of these scans, so an f that does not fit is
// reported from within the generic layer and not at this call.
template <class F, RADUDA_FACE_ELEM A, RADUDA_FACE_ELEM T>
RADUDA_FACE_ARRAY<A> prescanlPrime(F f, A z, const RADUDA_FACE_ARRAY<T>& v) {
  return G::prescanlPrime<RADUDA_FACE_ARRAY<A>>(std::move(f), z, v);
}
template <class F, RADUDA_FACE_ELEM A, RADUDA_FACE_ELEM T>
RADUDA_FACE_ARRAY<A> postscanl(F f, A z, const RADUDA_FACE_ARRAY<T>& v) {
  return G::postscanl<RADUDA_FACE_ARRAY<A>>(std::move(f), z, v);
}
// The primed and plain forms have the same signature and differ only in the generic function they
// name, so a mix-up between them would still compile.
template <class F, RADUDA_FACE_ELEM A, RADUDA_FACE_ELEM T>
RADUDA_FACE_ARRAY<A> postscanlPrime(F f, A z, const RADUDA_FACE_ARRAY<T>& v) {
  return G::postscanlPrime<RADUDA_FACE_ARRAY<A>>(std::move(f), z, v);
}
using G::scanl1;
using G::scanl1Prime;

// Right scans, filled from the back.
template <class F, RADUDA_FACE_ELEM A, RADUDA_FACE_ELEM T>
RADUDA_FACE_ARRAY<A> prescanr(F f, A z, const RADUDA_FACE_ARRAY<T>& v) {
  // The seed sets the element type here just as in the left scans, although v is walked from the
  // other end.
  return G::prescanr<RADUDA_FACE_ARRAY<A>>(std::move(f), z, v);
}
template <class F, RADUDA_FACE_ELEM A, RADUDA_FACE_ELEM T>
RADUDA_FACE_ARRAY<A> prescanrPrime(F f, A z, const RADUDA_FACE_ARRAY<T>& v) {
  return G::prescanrPrime<RADUDA_FACE_ARRAY<A>>(std::move(f), z, v);
}
template <class F, RADUDA_FACE_ELEM A, RADUDA_FACE_ELEM T>
RADUDA_FACE_ARRAY<A> postscanr(F f, A z, const RADUDA_FACE_ARRAY<T>& v) {
  return G::postscanr<RADUDA_FACE_ARRAY<A>>(std::move(f), z, v);
}
template <class F, RADUDA_FACE_ELEM A, RADUDA_FACE_ELEM T>
RADUDA_FACE_ARRAY<A> postscanrPrime(F f, A z, const RADUDA_FACE_ARRAY<T>& v) {
  return G::postscanrPrime<RADUDA_FACE_ARRAY<A>>(std::move(f), z, v);
}
// A and T may differ, as in a scan over an array of int with a seed of double, which gives an
// array of double.
template <class F, RADUDA_FACE_ELEM A, RADUDA_FACE_ELEM T>
RADUDA_FACE_ARRAY<A> scanr(F f, A z, const RADUDA_FACE_ARRAY<T>& v) {
  return G::scanr<RADUDA_FACE_ARRAY<A>>(std::move(f), z, v);
}
template <class F, RADUDA_FACE_ELEM A, RADUDA_FACE_ELEM T>
RADUDA_FACE_ARRAY<A> scanrPrime(F f, A z, const RADUDA_FACE_ARRAY<T>& v) {
  return G::scanrPrime<RADUDA_FACE_ARRAY<A>>(std::move(f), z, v);
}
// F precedes A in the template list, so the accumulator's type cannot be spelled alone as an
// explicit argument; convert the seed instead, as in `double(n)`.
template <class F, RADUDA_FACE_ELEM A, RADUDA_FACE_ELEM T>
RADUDA_FACE_ARRAY<A> iscanr(F f, A z, const RADUDA_FACE_ARRAY<T>& v) {
  return G::iscanr<RADUDA_FACE_ARRAY<A>>(std::move(f), z, v);
}
// A new wrapper that uses the layout macros has to go above the `#undef` lines below. They clear
// both names so that the next layout can set its own before including these declarations again.
template <class F, RADUDA_FACE_ELEM A, RADUDA_FACE_ELEM T>
RADUDA_FACE_ARRAY<A> iscanrPrime(F f, A z, const RADUDA_FACE_ARRAY<T>& v) {
  return G::iscanrPrime<RADUDA_FACE_ARRAY<A>>(std::move(f), z, v);
}
using G::scanr1;
using G::scanr1Prime;

#undef RADUDA_FACE_ELEM
#undef RADUDA_FACE_ARRAY
