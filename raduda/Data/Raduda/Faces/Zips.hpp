// The zips and unzips of unboxed arrays, immutable and mutable alike: an
// array of tuples is a record of component arrays, so they build and open
// that record in constant time, sharing the storage. Not a module: the
// unboxed Operations and Mutable headers include this inside their own
// namespace, with `Base` naming the unboxed base layer and two macros set,
// which this file clears:
//   RADUDA_FACE_ARRAY      the array template
//   RADUDA_FACE_INTERFACE  the generic interface it implements

// The arrays cut to the shortest one's length, as one array of tuples (a
// pair for two): the result shares their storage.
template <Unbox A, Unbox B>
RADUDA_FACE_ARRAY<std::pair<A, B>> zip(const RADUDA_FACE_ARRAY<A>& a, const RADUDA_FACE_ARRAY<B>& b) {
  return Base::zipRecord<RADUDA_FACE_ARRAY<std::pair<A, B>>, RADUDA_FACE_INTERFACE>(a, b);
}
template <Unbox A, Unbox B, Unbox C>
RADUDA_FACE_ARRAY<std::tuple<A, B, C>> zip3(const RADUDA_FACE_ARRAY<A>& a, const RADUDA_FACE_ARRAY<B>& b,
                                            const RADUDA_FACE_ARRAY<C>& c) {
  return Base::zipRecord<RADUDA_FACE_ARRAY<std::tuple<A, B, C>>, RADUDA_FACE_INTERFACE>(a, b, c);
}
template <Unbox A, Unbox B, Unbox C, Unbox D>
RADUDA_FACE_ARRAY<std::tuple<A, B, C, D>> zip4(const RADUDA_FACE_ARRAY<A>& a, const RADUDA_FACE_ARRAY<B>& b,
                                               const RADUDA_FACE_ARRAY<C>& c, const RADUDA_FACE_ARRAY<D>& d) {
  return Base::zipRecord<RADUDA_FACE_ARRAY<std::tuple<A, B, C, D>>, RADUDA_FACE_INTERFACE>(a, b, c, d);
}
template <Unbox A, Unbox B, Unbox C, Unbox D, Unbox E>
RADUDA_FACE_ARRAY<std::tuple<A, B, C, D, E>> zip5(const RADUDA_FACE_ARRAY<A>& a, const RADUDA_FACE_ARRAY<B>& b,
                                                  const RADUDA_FACE_ARRAY<C>& c, const RADUDA_FACE_ARRAY<D>& d,
                                                  const RADUDA_FACE_ARRAY<E>& e) {
  return Base::zipRecord<RADUDA_FACE_ARRAY<std::tuple<A, B, C, D, E>>, RADUDA_FACE_INTERFACE>(a, b, c, d, e);
}
template <Unbox A, Unbox B, Unbox C, Unbox D, Unbox E, Unbox F>
RADUDA_FACE_ARRAY<std::tuple<A, B, C, D, E, F>> zip6(const RADUDA_FACE_ARRAY<A>& a, const RADUDA_FACE_ARRAY<B>& b,
                                                     const RADUDA_FACE_ARRAY<C>& c, const RADUDA_FACE_ARRAY<D>& d,
                                                     const RADUDA_FACE_ARRAY<E>& e, const RADUDA_FACE_ARRAY<F>& f) {
  return Base::zipRecord<RADUDA_FACE_ARRAY<std::tuple<A, B, C, D, E, F>>, RADUDA_FACE_INTERFACE>(a, b, c, d, e, f);
}

// The component arrays, exactly as the record holds them (constant time).
template <Unbox A, Unbox B>
std::pair<RADUDA_FACE_ARRAY<A>, RADUDA_FACE_ARRAY<B>> unzip(const RADUDA_FACE_ARRAY<std::pair<A, B>>& v) {
  return {std::get<0>(v.components), std::get<1>(v.components)};
}
template <Unbox A, Unbox B, Unbox C>
std::tuple<RADUDA_FACE_ARRAY<A>, RADUDA_FACE_ARRAY<B>, RADUDA_FACE_ARRAY<C>> unzip3(
    const RADUDA_FACE_ARRAY<std::tuple<A, B, C>>& v) {
  return v.components;
}
template <Unbox A, Unbox B, Unbox C, Unbox D>
std::tuple<RADUDA_FACE_ARRAY<A>, RADUDA_FACE_ARRAY<B>, RADUDA_FACE_ARRAY<C>, RADUDA_FACE_ARRAY<D>> unzip4(
    const RADUDA_FACE_ARRAY<std::tuple<A, B, C, D>>& v) {
  return v.components;
}
template <Unbox A, Unbox B, Unbox C, Unbox D, Unbox E>
std::tuple<RADUDA_FACE_ARRAY<A>, RADUDA_FACE_ARRAY<B>, RADUDA_FACE_ARRAY<C>, RADUDA_FACE_ARRAY<D>,
           RADUDA_FACE_ARRAY<E>>
unzip5(const RADUDA_FACE_ARRAY<std::tuple<A, B, C, D, E>>& v) {
  return v.components;
}
template <Unbox A, Unbox B, Unbox C, Unbox D, Unbox E, Unbox F>
std::tuple<RADUDA_FACE_ARRAY<A>, RADUDA_FACE_ARRAY<B>, RADUDA_FACE_ARRAY<C>, RADUDA_FACE_ARRAY<D>,
           RADUDA_FACE_ARRAY<E>, RADUDA_FACE_ARRAY<F>>
unzip6(const RADUDA_FACE_ARRAY<std::tuple<A, B, C, D, E, F>>& v) {
  return v.components;
}

#undef RADUDA_FACE_ARRAY
#undef RADUDA_FACE_INTERFACE
