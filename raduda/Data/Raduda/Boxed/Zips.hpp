/*
 * The result type of each zip is worked out at compile time, from what the callable returns or
 * from the element types, and is then handed on as an explicit template argument. The two-array
 * function zips build their slots here through `fillSlots`; every other zip and every unzip
 * forwards to the `Generic` operation of the same name. Zips and unzips agree on the element
 * shape, a `std::pair` for two arrays and a `std::tuple` for more, so the result of a zip can be
 * passed to the unzip of the same arity.
 */
#pragma once
// Zips of 2 to 6 boxed arrays, to the shortest length, in one allocation of
// exactly that length: the function forms store one deferred application per
// slot (f runs when a slot is demanded, once), the tuple forms tuples of the
// unevaluated elements. The unzips return deferred arrays, each built on first
// demand from deferred projections of the tuples.

#include <tuple>
#include <type_traits>
#include <utility>

#include <Data/Raduda/Boxed/Core.hpp>
#include <Data/Raduda/Generic.hpp>

namespace tarnik {

namespace Data::Raduda {

namespace detail {

// The array type a function zip returns. `conditional_t` picks one of the two `invoke_result`
// types before `::type` is read, so a callable that accepts only the form in use still compiles;
// reading `::type` inside both branches would demand both. The decay drops references and const:
// an f returning `const int&` gives `Raduda<int>`, whose slots own their values.
template <bool Indexed, class F, class... Ts>
using Zipped = Raduda<std::decay_t<typename std::conditional_t<Indexed, std::invoke_result<F&, Int, const Ts&...>,
                                                               std::invoke_result<F&, const Ts&...>>::type>>;

// The general case, used for every number of types other than two.
template <class... Ts>
struct Tupled {
  using type = std::tuple<Ts...>;
};
// Exactly two types give a pair instead. `unzip` deduces its component types from `std::pair`, so
// without this specialisation it would not accept what `zip` returns.
template <class A, class B>
struct Tupled<A, B> {
  using type = std::pair<A, B>;
};
template <class... Ts>
using TupleOf = typename Tupled<Ts...>::type;

}  // namespace detail

// The two-array zips write their deferred applications straight into fresh
// slots; the inputs are copied so that their fields stay in registers.
template <class F, class T1, class T2>
detail::Zipped<false, F, T1, T2> zipWith(F f, Raduda<T1> v1, Raduda<T2> v2) {
  using B = typename detail::Zipped<false, F, T1, T2>::arg;
  // Lengths 3 and 5 give three slots, k running from 0 to 2, so neither input is read past its
  // end.
  return detail::fillSlots<B>(std::min(v1.length, v2.length), [&](Int k) {
    // Position k of an array lies at `offset + k` of its storage: with offset 2, k = 1 reads
    // `array[3]`. The thunk's template arguments are value types, and f is copied rather than
    // moved because every slot needs its own callable.
    return Fusion::Util::toDeferred(
        Fusion::Util::Thunk<F, Slot<T1>, Slot<T2>>{f, v1.array[v1.offset + k], v2.array[v2.offset + k]});
  });
}
template <class F, class T1, class T2>
detail::Zipped<true, F, T1, T2> izipWith(F f, Raduda<T1> v1, Raduda<T2> v2) {
  using B = typename detail::Zipped<true, F, T1, T2>::arg;
  // The lambda refers to f and the arrays by reference, while what it puts in a slot is built from
  // f, k and the two element slots.
  return detail::fillSlots<B>(std::min(v1.length, v2.length), [&](Int k) {
    // The index given to f is k, the position in the result, and does not include either input's
    // offset.
    return Fusion::Util::toDeferred(
        Fusion::Util::Thunk<F, Int, Slot<T1>, Slot<T2>>{f, k, v1.array[v1.offset + k], v2.array[v2.offset + k]});
  });
}
template <class T1, class T2>
Raduda<detail::TupleOf<T1, T2>> zip(const Raduda<T1>& v1, const Raduda<T2>& v2) {
  return Generic::zip<Raduda<detail::TupleOf<T1, T2>>>(v1, v2);
}
// (array of first components, array of second components), each deferred.
template <class A, class B>
auto unzip(const Raduda<std::pair<A, B>>& v) {
  // The explicit arguments fix the order of the results: the array of A comes first, then the
  // array of B.
  return Generic::unzip<Raduda<A>, Raduda<B>>(v);
}
// From three arrays on, the inputs are taken by const reference and f is moved, since it is passed
// on just once here.
template <class F, class T1, class T2, class T3>
detail::Zipped<false, F, T1, T2, T3> zipWith3(F f, const Raduda<T1>& v1, const Raduda<T2>& v2, const Raduda<T3>& v3) {
  return Generic::zipWith3<detail::Zipped<false, F, T1, T2, T3>>(std::move(f), v1, v2, v3);
}
template <class F, class T1, class T2, class T3>
detail::Zipped<true, F, T1, T2, T3> izipWith3(F f, const Raduda<T1>& v1, const Raduda<T2>& v2, const Raduda<T3>& v3) {
  return Generic::izipWith3<detail::Zipped<true, F, T1, T2, T3>>(std::move(f), v1, v2, v3);
}
template <class T1, class T2, class T3>
Raduda<detail::TupleOf<T1, T2, T3>> zip3(const Raduda<T1>& v1, const Raduda<T2>& v2, const Raduda<T3>& v3) {
  return Generic::zip3<Raduda<detail::TupleOf<T1, T2, T3>>>(v1, v2, v3);
}
// Deduction needs a `std::tuple` of exactly three components; a pair or a longer tuple does not
// match.
template <class T1, class T2, class T3>
auto unzip3(const Raduda<std::tuple<T1, T2, T3>>& v) {
  return Generic::unzip3<Raduda<T1>, Raduda<T2>, Raduda<T3>>(v);
}
template <class F, class T1, class T2, class T3, class T4>
detail::Zipped<false, F, T1, T2, T3, T4> zipWith4(F f, const Raduda<T1>& v1, const Raduda<T2>& v2, const Raduda<T3>& v3, const Raduda<T4>& v4) {
  return Generic::zipWith4<detail::Zipped<false, F, T1, T2, T3, T4>>(std::move(f), v1, v2, v3, v4);
}
// Here f takes five arguments, as it does for `zipWith5`, but the first is the `Int` index, so the
// two forms are not interchangeable.
template <class F, class T1, class T2, class T3, class T4>
detail::Zipped<true, F, T1, T2, T3, T4> izipWith4(F f, const Raduda<T1>& v1, const Raduda<T2>& v2, const Raduda<T3>& v3, const Raduda<T4>& v4) {
  return Generic::izipWith4<detail::Zipped<true, F, T1, T2, T3, T4>>(std::move(f), v1, v2, v3, v4);
}
template <class T1, class T2, class T3, class T4>
Raduda<detail::TupleOf<T1, T2, T3, T4>> zip4(const Raduda<T1>& v1, const Raduda<T2>& v2, const Raduda<T3>& v3, const Raduda<T4>& v4) {
  return Generic::zip4<Raduda<detail::TupleOf<T1, T2, T3, T4>>>(v1, v2, v3, v4);
}
template <class T1, class T2, class T3, class T4>
auto unzip4(const Raduda<std::tuple<T1, T2, T3, T4>>& v) {
  return Generic::unzip4<Raduda<T1>, Raduda<T2>, Raduda<T3>, Raduda<T4>>(v);
}
template <class F, class T1, class T2, class T3, class T4, class T5>
detail::Zipped<false, F, T1, T2, T3, T4, T5> zipWith5(F f, const Raduda<T1>& v1, const Raduda<T2>& v2, const Raduda<T3>& v3, const Raduda<T4>& v4, const Raduda<T5>& v5) {
  return Generic::zipWith5<detail::Zipped<false, F, T1, T2, T3, T4, T5>>(std::move(f), v1, v2, v3, v4, v5);
}
template <class F, class T1, class T2, class T3, class T4, class T5>
detail::Zipped<true, F, T1, T2, T3, T4, T5> izipWith5(F f, const Raduda<T1>& v1, const Raduda<T2>& v2, const Raduda<T3>& v3, const Raduda<T4>& v4, const Raduda<T5>& v5) {
  return Generic::izipWith5<detail::Zipped<true, F, T1, T2, T3, T4, T5>>(std::move(f), v1, v2, v3, v4, v5);
}
template <class T1, class T2, class T3, class T4, class T5>
Raduda<detail::TupleOf<T1, T2, T3, T4, T5>> zip5(const Raduda<T1>& v1, const Raduda<T2>& v2, const Raduda<T3>& v3, const Raduda<T4>& v4, const Raduda<T5>& v5) {
  return Generic::zip5<Raduda<detail::TupleOf<T1, T2, T3, T4, T5>>>(v1, v2, v3, v4, v5);
}
template <class T1, class T2, class T3, class T4, class T5>
auto unzip5(const Raduda<std::tuple<T1, T2, T3, T4, T5>>& v) {
  return Generic::unzip5<Raduda<T1>, Raduda<T2>, Raduda<T3>, Raduda<T4>, Raduda<T5>>(v);
}
// The result type is computed for f called as a non-const lvalue on const references, so a
// callable with a non-const call operator is accepted by this signature.
template <class F, class T1, class T2, class T3, class T4, class T5, class T6>
detail::Zipped<false, F, T1, T2, T3, T4, T5, T6> zipWith6(F f, const Raduda<T1>& v1, const Raduda<T2>& v2, const Raduda<T3>& v3, const Raduda<T4>& v4, const Raduda<T5>& v5, const Raduda<T6>& v6) {
  return Generic::zipWith6<detail::Zipped<false, F, T1, T2, T3, T4, T5, T6>>(std::move(f), v1, v2, v3, v4, v5, v6);
}
// Here f takes seven arguments, the index and then one element of each array in parameter order.
template <class F, class T1, class T2, class T3, class T4, class T5, class T6>
detail::Zipped<true, F, T1, T2, T3, T4, T5, T6> izipWith6(F f, const Raduda<T1>& v1, const Raduda<T2>& v2, const Raduda<T3>& v3, const Raduda<T4>& v4, const Raduda<T5>& v5, const Raduda<T6>& v6) {
  return Generic::izipWith6<detail::Zipped<true, F, T1, T2, T3, T4, T5, T6>>(std::move(f), v1, v2, v3, v4, v5, v6);
}
template <class T1, class T2, class T3, class T4, class T5, class T6>
Raduda<detail::TupleOf<T1, T2, T3, T4, T5, T6>> zip6(const Raduda<T1>& v1, const Raduda<T2>& v2, const Raduda<T3>& v3, const Raduda<T4>& v4, const Raduda<T5>& v5, const Raduda<T6>& v6) {
  return Generic::zip6<Raduda<detail::TupleOf<T1, T2, T3, T4, T5, T6>>>(v1, v2, v3, v4, v5, v6);
}
template <class T1, class T2, class T3, class T4, class T5, class T6>
auto unzip6(const Raduda<std::tuple<T1, T2, T3, T4, T5, T6>>& v) {
  return Generic::unzip6<Raduda<T1>, Raduda<T2>, Raduda<T3>, Raduda<T4>, Raduda<T5>, Raduda<T6>>(v);
}

}  // namespace Data::Raduda

}  // namespace tarnik
