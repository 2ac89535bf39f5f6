#pragma once
// Length and element reads. The pure reads run in Id and hand back the
// element as the representation stores it (for a boxed array, its deferred
// cell); the monadic reads hand the caller's monad whatever the
// representation builds. The checked reads force the index, then the array,
// then compare; the unchecked ones assert their range in debug builds only.

#include <cassert>
#include <optional>

#include <Data/Raduda/Generic/Actions.hpp>

namespace tarnik {

namespace Data::Raduda::Generic {

namespace detail {

inline constexpr std::string_view file = "./Data/Raduda/Generic";

[[noreturn]] inline void failIndex(Int line, std::string_view location, Int i, Int n) {
  Internal::Check::checkError(file, line, Internal::Check::Checks::Bounds, location,
                              Internal::Check::checkIndex_msg(i, n));
}

// A pure read of element i that happens when its value is first demanded.
template <Base::RadudaInstance V>
struct ReadAt {
  V v;
  Int i;
  auto operator()() const { return Fusion::Util::ValueOf<HandleOf<V>>(Fusion::Util::force(detail::fetch(v, i))); }
};

}  // namespace detail

template <Base::RadudaInstance V>
Int length(const V& v) {
  return Base::basicLength(v);
}

template <Base::RadudaInstance V>
bool null(const V& v) {
  return Base::basicLength(v) == 0;
}

// Element i; raises "(!)" at line 257 unless 0 <= i < length.
template <Base::RadudaInstance V>
auto opBang(const V& v, Int i) {
  const Int n = Base::basicLength(v);
  if (i < 0 || i >= n) detail::failIndex(257, "(!)", i, n);
  return Base::basicUnsafeIndexM<Fusion::Util::Id>(v, i);
}

template <Base::RadudaInstance V>
auto head(const V& v) {
  const Int n = Base::basicLength(v);
  if (n <= 0) detail::failIndex(257, "(!)", 0, n);
  return Base::basicUnsafeIndexM<Fusion::Util::Id>(v, 0);
}

template <Base::RadudaInstance V>
auto last(const V& v) {
  const Int n = Base::basicLength(v);
  const Int i = n - 1;
  if (i < 0) detail::failIndex(257, "(!)", i, n);
  return Base::basicUnsafeIndexM<Fusion::Util::Id>(v, i);
}

// Element i when it exists: the read itself is deferred until the content is
// demanded; a negative index never looks at the array.
template <Base::RadudaInstance V>
auto opBangQuery(const V& v, Int i) {
  using R = Fusion::Util::Thunk<detail::ReadAt<V>>;
  if (i < 0 || i >= Base::basicLength(v)) return std::optional<R>();
  return std::optional<R>(R(detail::ReadAt<V>{v, i}));
}

template <Base::RadudaInstance V>
auto unsafeIndex(const V& v, Int i) {
  assert(i >= 0 && i < Base::basicLength(v) && "unsafeIndex: index out of bounds");
  return Base::basicUnsafeIndexM<Fusion::Util::Id>(v, i);
}
template <Base::RadudaInstance V>
auto unsafeHead(const V& v) {
  assert(Base::basicLength(v) > 0 && "unsafeHead: empty array");
  return Base::basicUnsafeIndexM<Fusion::Util::Id>(v, 0);
}
template <Base::RadudaInstance V>
auto unsafeLast(const V& v) {
  assert(Base::basicLength(v) > 0 && "unsafeLast: empty array");
  return Base::basicUnsafeIndexM<Fusion::Util::Id>(v, Base::basicLength(v) - 1);
}

// The checked reads in the caller's monad M: the check is made when the
// action is computed, before any effect of M.
template <class M, Base::RadudaInstance V>
auto indexM(const V& v, Int i) {
  const Int n = Base::basicLength(v);
  if (i < 0 || i >= n) detail::failIndex(342, "indexM", i, n);
  return Base::basicUnsafeIndexM<M>(v, i);
}
template <class M, Base::RadudaInstance V>
auto headM(const V& v) {
  const Int n = Base::basicLength(v);
  if (n <= 0) detail::failIndex(342, "indexM", 0, n);
  return Base::basicUnsafeIndexM<M>(v, 0);
}
template <class M, Base::RadudaInstance V>
auto lastM(const V& v) {
  const Int n = Base::basicLength(v);
  const Int i = n - 1;
  if (i < 0) detail::failIndex(342, "indexM", i, n);
  return Base::basicUnsafeIndexM<M>(v, i);
}

template <class M, Base::RadudaInstance V>
auto unsafeIndexM(const V& v, Int i) {
  assert(i >= 0 && i < Base::basicLength(v) && "unsafeIndexM: index out of bounds");
  return Base::basicUnsafeIndexM<M>(v, i);
}
template <class M, Base::RadudaInstance V>
auto unsafeHeadM(const V& v) {
  assert(Base::basicLength(v) > 0 && "unsafeHeadM: empty array");
  return Base::basicUnsafeIndexM<M>(v, 0);
}
template <class M, Base::RadudaInstance V>
auto unsafeLastM(const V& v) {
  assert(Base::basicLength(v) > 0 && "unsafeLastM: empty array");
  return Base::basicUnsafeIndexM<M>(v, Base::basicLength(v) - 1);
}

}  // namespace Data::Raduda::Generic

}  // namespace tarnik
