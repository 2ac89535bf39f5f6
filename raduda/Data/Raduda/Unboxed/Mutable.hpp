#pragma once
// Mutable unboxed arrays (`Data::Raduda::Unboxed::Mutable::MRaduda<T>` for
// any element type with an unboxed layout).
//
// The operations are the generic mutable-array operations at this
// representation; those that do not take an array name the element type:
// `Unboxed::Mutable::new_<ST, std::pair<Int, double>>(n)`. The zips and
// unzips are this module's own: an array of tuples is a record of component
// arrays, so they build and open that record in constant time, sharing the
// storage.

#include <tuple>
#include <utility>

#include <Data/Raduda/Generic/Mutable.hpp>
#include <Data/Raduda/Unboxed/Base.hpp>

namespace tarnik {

namespace Data::Raduda::Unboxed::Mutable {

namespace GM = Generic::Mutable;
using Base::MRaduda;
using Base::Unbox;
using Int = std::int64_t;

using Base::liftRnf;

// The operations the layouts share.
#define RADUDA_FACE_ELEM Unbox
#define RADUDA_FACE_MARRAY MRaduda
#include <Data/Raduda/Faces/Mutable.hpp>

// The arrays cut to the shortest one's length, as one array of tuples (a
// pair for two): writes through either side are seen through the other.
template <Unbox A, Unbox B>
MRaduda<std::pair<A, B>> zip(const MRaduda<A>& a, const MRaduda<B>& b) {
  return Base::zipRecord<MRaduda<std::pair<A, B>>, Generic::Mutable::Base::MRaduda>(a, b);
}
template <Unbox A, Unbox B, Unbox C>
MRaduda<std::tuple<A, B, C>> zip3(const MRaduda<A>& a, const MRaduda<B>& b, const MRaduda<C>& c) {
  return Base::zipRecord<MRaduda<std::tuple<A, B, C>>, Generic::Mutable::Base::MRaduda>(a, b, c);
}
template <Unbox A, Unbox B, Unbox C, Unbox D>
MRaduda<std::tuple<A, B, C, D>> zip4(const MRaduda<A>& a, const MRaduda<B>& b, const MRaduda<C>& c,
                                     const MRaduda<D>& d) {
  return Base::zipRecord<MRaduda<std::tuple<A, B, C, D>>, Generic::Mutable::Base::MRaduda>(a, b, c, d);
}
template <Unbox A, Unbox B, Unbox C, Unbox D, Unbox E>
MRaduda<std::tuple<A, B, C, D, E>> zip5(const MRaduda<A>& a, const MRaduda<B>& b, const MRaduda<C>& c,
                                        const MRaduda<D>& d, const MRaduda<E>& e) {
  return Base::zipRecord<MRaduda<std::tuple<A, B, C, D, E>>, Generic::Mutable::Base::MRaduda>(a, b, c, d, e);
}
template <Unbox A, Unbox B, Unbox C, Unbox D, Unbox E, Unbox F>
MRaduda<std::tuple<A, B, C, D, E, F>> zip6(const MRaduda<A>& a, const MRaduda<B>& b, const MRaduda<C>& c,
                                           const MRaduda<D>& d, const MRaduda<E>& e, const MRaduda<F>& f) {
  return Base::zipRecord<MRaduda<std::tuple<A, B, C, D, E, F>>, Generic::Mutable::Base::MRaduda>(a, b, c, d, e, f);
}

// The component arrays, exactly as the record holds them.
template <Unbox A, Unbox B>
std::pair<MRaduda<A>, MRaduda<B>> unzip(const MRaduda<std::pair<A, B>>& v) {
  return {std::get<0>(v.components), std::get<1>(v.components)};
}
template <Unbox A, Unbox B, Unbox C>
std::tuple<MRaduda<A>, MRaduda<B>, MRaduda<C>> unzip3(const MRaduda<std::tuple<A, B, C>>& v) {
  return v.components;
}
template <Unbox A, Unbox B, Unbox C, Unbox D>
std::tuple<MRaduda<A>, MRaduda<B>, MRaduda<C>, MRaduda<D>> unzip4(const MRaduda<std::tuple<A, B, C, D>>& v) {
  return v.components;
}
template <Unbox A, Unbox B, Unbox C, Unbox D, Unbox E>
std::tuple<MRaduda<A>, MRaduda<B>, MRaduda<C>, MRaduda<D>, MRaduda<E>> unzip5(
    const MRaduda<std::tuple<A, B, C, D, E>>& v) {
  return v.components;
}
template <Unbox A, Unbox B, Unbox C, Unbox D, Unbox E, Unbox F>
std::tuple<MRaduda<A>, MRaduda<B>, MRaduda<C>, MRaduda<D>, MRaduda<E>, MRaduda<F>> unzip6(
    const MRaduda<std::tuple<A, B, C, D, E, F>>& v) {
  return v.components;
}

}  // namespace Data::Raduda::Unboxed::Mutable

}  // namespace tarnik
