#pragma once
// Unboxed arrays of pairs and tuples (two to six components): the number of
// tuples and one unboxed array per component, in component order, each of
// that length. No tuple is stored; every operation is the components' own,
// position 1 first, each complete before the next begins. Part of the module
// `Data.Raduda.Unboxed.Base` (included by Data/Raduda/Unboxed/Base.hpp).

#include <algorithm>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include <Data/Raduda/Fusion/Util.hpp>
#include <Data/Raduda/Generic/Base.hpp>
#include <Data/Raduda/Generic/Mutable.hpp>

namespace tarnik {

namespace Data::Raduda::Unboxed::Base {

// The length, then the component arrays. The length is the tuple layer's
// own: it is set whenever an array is built and never read off a component.
template <class... As>
struct TupleArrays {
  Int length = 0;
  std::tuple<Raduda<As>...> components;
};
template <class... As>
struct MTupleArrays {
  Int length = 0;
  std::tuple<MRaduda<As>...> components;
};

template <Unbox A, Unbox B>
struct Raduda<std::pair<A, B>> : TupleArrays<A, B> {};
template <Unbox A, Unbox B>
struct MRaduda<std::pair<A, B>> : MTupleArrays<A, B> {};

template <Unbox... As>
  requires(sizeof...(As) >= 2 && sizeof...(As) <= 6)
struct Raduda<std::tuple<As...>> : TupleArrays<As...> {};
template <Unbox... As>
  requires(sizeof...(As) >= 2 && sizeof...(As) <= 6)
struct MRaduda<std::tuple<As...>> : MTupleArrays<As...> {};

namespace detail {

// The source position of the placeholder of component K of a K-tuple layout.
template <std::size_t N, std::size_t K>
struct TupleSite {
  static constexpr const char* file = "internal/unbox-tuple-instances";
  static constexpr Int firstLine[7] = {0, 0, 106, 266, 471, 726, 1031};
  static constexpr Int line = firstLine[N] + static_cast<Int>(K);
  static constexpr Int column = K == 0 ? 20 : 22;
  static constexpr Int width = 9;
};

template <class H>
inline constexpr bool isTup = false;
template <class... Hs>
inline constexpr bool isTup<Fusion::Util::Tup<Hs...>> = true;

// Component K of a tuple element as a handle: the component handle itself
// when x is a zip's tuple handle (still unevaluated), else the component of
// x's value.
template <std::size_t K, class H>
decltype(auto) componentOf(const H& x) {
  if constexpr (isTup<H>)
    return x.template arg<K>();
  else
    return std::get<K>(Fusion::Util::force(x));
}

// The element type E (a pair or a tuple) over components As.
template <class E, class... As>
struct TupleLayout {
  using V = Raduda<E>;
  using MV = MRaduda<E>;
  using Ks = std::index_sequence_for<As...>;
  template <std::size_t K>
  using At = std::tuple_element_t<K, std::tuple<As...>>;
  template <std::size_t K>
  using I = Generic::Base::Raduda<Raduda<At<K>>>;
  template <std::size_t K>
  using M = Generic::Mutable::Base::MRaduda<MRaduda<At<K>>>;

  static MV mutableOf(Int n, std::tuple<MRaduda<As>...>&& cs) { return MV{{n, std::move(cs)}}; }
  static V immutableOf(Int n, std::tuple<Raduda<As>...>&& cs) { return V{{n, std::move(cs)}}; }
};

}  // namespace detail

}  // namespace Data::Raduda::Unboxed::Base

namespace Data::Raduda::Generic::Mutable::Base {

namespace detail {

// Braced lists below run their elements in order: position 1's action first.
template <class E, class... As>
struct MTupleRaduda {
  using T = Unboxed::Base::detail::TupleLayout<E, As...>;
  using MV = typename T::MV;
  template <std::size_t K>
  using C = typename T::template M<K>;
  using Ks = typename T::Ks;

  static Int basicLength(const MV& v) noexcept { return v.length; }

  static MV basicUnsafeSlice(Int i, Int m, const MV& v) {
    return [&]<std::size_t... K>(std::index_sequence<K...>) {
      return T::mutableOf(m, {C<K>::basicUnsafeSlice(i, m, std::get<K>(v.components))...});
    }(Ks{});
  }

  // Position by position, each only with the same position.
  static bool basicOverlaps(const MV& a, const MV& b) {
    return [&]<std::size_t... K>(std::index_sequence<K...>) {
      return (C<K>::basicOverlaps(std::get<K>(a.components), std::get<K>(b.components)) || ...);
    }(Ks{});
  }

  template <class PM>
  static auto basicUnsafeNew(Int n) {
    return PM::pure([&]<std::size_t... K>(std::index_sequence<K...>) {
      return T::mutableOf(n, {C<K>::template basicUnsafeNew<PM>(n)...});
    }(Ks{}));
  }

  template <class PM>
  static auto basicInitialize(const MV& v) {
    [&]<std::size_t... K>(std::index_sequence<K...>) {
      (C<K>::template basicInitialize<PM>(std::get<K>(v.components)), ...);
    }(Ks{});
    return PM::pure(Data::Unit::unit);
  }

  template <class PM, class H>
  static auto basicUnsafeReplicate(Int n, const H& x) {
    return PM::pure([&]<std::size_t... K>(std::index_sequence<K...>) {
      return T::mutableOf(n, {C<K>::template basicUnsafeReplicate<PM>(n, Unboxed::Base::detail::componentOf<K>(x))...});
    }(Ks{}));
  }

  template <class PM>
  static auto basicUnsafeRead(const MV& v, Int i) {
    return PM::pure([&]<std::size_t... K>(std::index_sequence<K...>) {
      return E{C<K>::template basicUnsafeRead<PM>(std::get<K>(v.components), i)...};
    }(Ks{}));
  }

  template <class PM, class H>
  static auto basicUnsafeWrite(const MV& v, Int i, const H& x) {
    [&]<std::size_t... K>(std::index_sequence<K...>) {
      (C<K>::template basicUnsafeWrite<PM>(std::get<K>(v.components), i, Unboxed::Base::detail::componentOf<K>(x)),
       ...);
    }(Ks{});
    return PM::pure(Data::Unit::unit);
  }

  template <class PM>
  static auto basicClear(const MV& v) {
    [&]<std::size_t... K>(std::index_sequence<K...>) {
      (C<K>::template basicClear<PM>(std::get<K>(v.components)), ...);
    }(Ks{});
    return PM::pure(Data::Unit::unit);
  }

  template <class PM, class H>
  static auto basicSet(const MV& v, const H& x) {
    [&]<std::size_t... K>(std::index_sequence<K...>) {
      (C<K>::template basicSet<PM>(std::get<K>(v.components), Unboxed::Base::detail::componentOf<K>(x)), ...);
    }(Ks{});
    return PM::pure(Data::Unit::unit);
  }

  // The lengths are not compared: the callers check them.
  template <class PM>
  static auto basicUnsafeCopy(const MV& target, const MV& source) {
    [&]<std::size_t... K>(std::index_sequence<K...>) {
      (C<K>::template basicUnsafeCopy<PM>(std::get<K>(target.components), std::get<K>(source.components)), ...);
    }(Ks{});
    return PM::pure(Data::Unit::unit);
  }

  template <class PM>
  static auto basicUnsafeMove(const MV& target, const MV& source) {
    [&]<std::size_t... K>(std::index_sequence<K...>) {
      (C<K>::template basicUnsafeMove<PM>(std::get<K>(target.components), std::get<K>(source.components)), ...);
    }(Ks{});
    return PM::pure(Data::Unit::unit);
  }

  // The components check the new size; the length is the plain sum.
  template <class PM>
  static auto basicUnsafeGrow(const MV& v, Int by) {
    return PM::pure([&]<std::size_t... K>(std::index_sequence<K...>) {
      return T::mutableOf(v.length + by,
                          {C<K>::template basicUnsafeGrow<PM>(std::get<K>(v.components), by)...});
    }(Ks{}));
  }
};

}  // namespace detail

template <Unboxed::Base::Unbox A, Unboxed::Base::Unbox B>
struct MRaduda<Unboxed::Base::MRaduda<std::pair<A, B>>> : detail::MTupleRaduda<std::pair<A, B>, A, B> {};
template <Unboxed::Base::Unbox... As>
  requires(sizeof...(As) >= 2 && sizeof...(As) <= 6)
struct MRaduda<Unboxed::Base::MRaduda<std::tuple<As...>>> : detail::MTupleRaduda<std::tuple<As...>, As...> {};

}  // namespace Data::Raduda::Generic::Mutable::Base

namespace Data::Raduda::Generic::Mutable {

// A fill's own buffer: each component is its own buffer's one owner too.
template <class E, class... As>
struct OwnedTupleGrowth {
  using T = Unboxed::Base::detail::TupleLayout<E, As...>;
  using MV = typename T::MV;
  template <class PM>
  static MV grow(MV&& v, Int by) {
    return [&]<std::size_t... K>(std::index_sequence<K...>) {
      return T::mutableOf(v.length + by,
                          {OwnedGrowth<Unboxed::Base::MRaduda<typename T::template At<K>>>::template grow<PM>(
                              std::move(std::get<K>(v.components)), by)...});
    }(typename T::Ks{});
  }
};

template <Unboxed::Base::Unbox A, Unboxed::Base::Unbox B>
struct OwnedGrowth<Unboxed::Base::MRaduda<std::pair<A, B>>> : OwnedTupleGrowth<std::pair<A, B>, A, B> {};
template <Unboxed::Base::Unbox... As>
  requires(sizeof...(As) >= 2 && sizeof...(As) <= 6)
struct OwnedGrowth<Unboxed::Base::MRaduda<std::tuple<As...>>> : OwnedTupleGrowth<std::tuple<As...>, As...> {};

}  // namespace Data::Raduda::Generic::Mutable

namespace Data::Raduda::Generic::Base {

namespace detail {

template <class E, class... As>
struct TupleRaduda {
  using T = Unboxed::Base::detail::TupleLayout<E, As...>;
  using V = typename T::V;
  using MutableOf = typename T::MV;
  template <std::size_t K>
  using C = typename T::template I<K>;
  using Ks = typename T::Ks;

  template <class PM>
  static auto basicUnsafeFreeze(const MutableOf& mv) {
    return PM::pure([&]<std::size_t... K>(std::index_sequence<K...>) {
      return T::immutableOf(mv.length, {C<K>::template basicUnsafeFreeze<PM>(std::get<K>(mv.components))...});
    }(Ks{}));
  }

  template <class PM>
  static auto basicUnsafeThaw(const V& v) {
    return PM::pure([&]<std::size_t... K>(std::index_sequence<K...>) {
      return T::mutableOf(v.length, {C<K>::template basicUnsafeThaw<PM>(std::get<K>(v.components))...});
    }(Ks{}));
  }

  static Int basicLength(const V& v) noexcept { return v.length; }

  static V basicUnsafeSlice(Int i, Int m, const V& v) {
    return [&]<std::size_t... K>(std::index_sequence<K...>) {
      return T::immutableOf(m, {C<K>::basicUnsafeSlice(i, m, std::get<K>(v.components))...});
    }(Ks{});
  }

  // Reads are pure and strict: the tuple is built of evaluated components.
  template <class M>
  static auto basicUnsafeIndexM(const V& v, Int i) {
    return M::pure([&]<std::size_t... K>(std::index_sequence<K...>) {
      return E{C<K>::template basicUnsafeIndexM<Control::Monad::Identity>(std::get<K>(v.components), i)...};
    }(Ks{}));
  }

  template <class PM>
  static auto basicUnsafeCopy(const MutableOf& target, const V& v) {
    [&]<std::size_t... K>(std::index_sequence<K...>) {
      (C<K>::template basicUnsafeCopy<PM>(std::get<K>(target.components), std::get<K>(v.components)), ...);
    }(Ks{});
    return PM::pure(Data::Unit::unit);
  }

  // Evaluates the components in order, each named by its position's
  // placeholder, then gives r.
  template <class P, class H, class R>
  static R&& elemseq(const P*, const H& x, R&& r) {
    [&]<std::size_t... K>(std::index_sequence<K...>) {
      ((void)C<K>::elemseq(
           &Unboxed::Base::placeholder<Unboxed::Base::Raduda<typename T::template At<K>>,
                                       Unboxed::Base::detail::TupleSite<sizeof...(As), K>>(),
           Unboxed::Base::detail::componentOf<K>(x), 0),
       ...);
    }(Ks{});
    return std::forward<R>(r);
  }
};

}  // namespace detail

template <Unboxed::Base::Unbox A, Unboxed::Base::Unbox B>
struct Raduda<Unboxed::Base::Raduda<std::pair<A, B>>> : detail::TupleRaduda<std::pair<A, B>, A, B> {};
template <Unboxed::Base::Unbox... As>
  requires(sizeof...(As) >= 2 && sizeof...(As) <= 6)
struct Raduda<Unboxed::Base::Raduda<std::tuple<As...>>> : detail::TupleRaduda<std::tuple<As...>, As...> {};

}  // namespace Data::Raduda::Generic::Base

namespace Data::Raduda::Unboxed::Base {

// The tuple array R over the arrays vs (all immutable, or all mutable, as
// R), each cut to the shortest one's length: nothing is read or copied, and
// R shares every input's storage. I is the arrays' interface.
template <class R, template <class> class I, class... Vs>
R zipRecord(const Vs&... vs) {
  const Int n = std::min({I<Vs>::basicLength(vs)...});
  return R{{n, {I<Vs>::basicUnsafeSlice(0, n, vs)...}}};
}

}  // namespace Data::Raduda::Unboxed::Base

}  // namespace tarnik
