#pragma once
// Length, slicing and element access of mutable arrays.

#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

#include <Control/Monad.hpp>
#include <Data/Raduda/Fusion/Bundle/Size.hpp>
#include <Data/Raduda/Fusion/Util.hpp>
#include <Data/Raduda/Generic/Mutable/Base.hpp>
#include <Data/Raduda/Internal/Check.hpp>
#include <Data/Unit.hpp>

namespace tarnik {

namespace Data::Raduda::Generic::Mutable {

using Int = std::int64_t;
using Data::Unit::Unit;
namespace MB = Generic::Mutable::Base;
namespace Chk = Internal::Check;

namespace detail {

inline constexpr std::string_view file = "./Data/Raduda/Generic/Mutable";

// Raises the bounds failures of this module.
[[noreturn]] inline void failIndex(Int line, std::string_view location, Int i, Int n) {
  Chk::checkError(file, line, Chk::Checks::Bounds, location, Chk::checkIndex_msg(i, n));
}
[[noreturn]] inline void failLength(Int line, std::string_view location, Int n) {
  Chk::checkError(file, line, Chk::Checks::Bounds, location, Chk::checkLength_msg(n));
}
[[noreturn]] inline void failSlice(Int i, Int m, Int n) {
  Chk::checkError(file, 378, Chk::Checks::Bounds, "slice", Chk::checkSlice_msg(i, m, n));
}
[[noreturn]] inline void fail(Int line, std::string_view location, std::string_view message) {
  Chk::checkError(file, line, Chk::Checks::Bounds, location, message);
}

// What a caller vouched for and did not keep: a hint, a stream longer than
// its array, a transformer that yields more than it pulls. Raised as the
// library's internal error instead of a write out of bounds.
[[noreturn]] inline void failTrust(Int line, std::string_view location, Int i, Int n) {
  Chk::internalError(file, line, location, Chk::checkIndex_msg(i, n));
}

inline void checkIndex(Int line, std::string_view location, Int i, Int n) {
  if (!(i >= 0 && i < n)) failIndex(line, location, i, n);
}

// m + n, raising the checked-addition overflow failure instead of wrapping.
inline Int addChecked(Int m, Int n) { return Fusion::Bundle::Size::checkedAdd(m, n); }

template <class PM>
constexpr void requireDirect() {
  static_assert(Control::Monad::DirectMonad<PM>, "primitive-state monads are direct");
}

}  // namespace detail

// The number of elements of v.
template <class MV>
Int length(const MV& v) {
  return MB::basicLength(v);
}

template <class MV>
bool null(const MV& v) {
  return MB::basicLength(v) == 0;
}

// The m elements from index i, checked (line 378, "slice").
template <class MV>
MV slice(Int i, Int m, const MV& v) {
  const Int n = MB::basicLength(v);
  if (i < 0) detail::failSlice(i, m, n);
  // n - i cannot overflow once i >= 0 and n >= 0.
  if (m < 0 || m > n - i) detail::failSlice(i, m, n);
  return MB::basicUnsafeSlice(i, m, v);
}

// All but the last element; an empty array fails as slice (0, -1, 0).
template <class MV>
MV init(const MV& v) {
  return Mutable::slice(0, MB::basicLength(v) - 1, v);
}

// All but the first element; an empty array fails as slice (1, -1, 0).
template <class MV>
MV tail(const MV& v) {
  return Mutable::slice(1, MB::basicLength(v) - 1, v);
}

// The first k elements, k clamped to 0..length.
template <class MV>
MV take(Int k, const MV& v) {
  const Int n = MB::basicLength(v);
  const Int p = k < 0 ? 0 : k;
  return MB::basicUnsafeSlice(0, p < n ? p : n, v);
}

// All but the first k elements, k clamped to 0..length.
template <class MV>
MV drop(Int k, const MV& v) {
  const Int n = MB::basicLength(v);
  const Int p = k < 0 ? 0 : k;
  const Int s = p < n ? p : n;
  return MB::basicUnsafeSlice(s, n - s, v);
}

// (take k v, drop k v).
template <class MV>
std::pair<MV, MV> splitAt(Int k, const MV& v) {
  return {Mutable::take(k, v), Mutable::drop(k, v)};
}

template <class MV>
MV unsafeSlice(Int i, Int m, const MV& v) {
  return MB::basicUnsafeSlice(i, m, v);
}
template <class MV>
MV unsafeTake(Int k, const MV& v) {
  return MB::basicUnsafeSlice(0, k, v);
}
template <class MV>
MV unsafeDrop(Int k, const MV& v) {
  return MB::basicUnsafeSlice(k, MB::basicLength(v) - k, v);
}
template <class MV>
MV unsafeInit(const MV& v) {
  return MB::basicUnsafeSlice(0, MB::basicLength(v) - 1, v);
}
template <class MV>
MV unsafeTail(const MV& v) {
  return MB::basicUnsafeSlice(1, MB::basicLength(v) - 1, v);
}

// Element access. The checked forms test the index against the length first
// (read 642, write 648, modify 654, modifyM 662, swap 668/669, exchange 675).

template <class PM, class MV>
auto unsafeRead(const MV& v, Int i) {
  detail::requireDirect<PM>();
  return MB::basicUnsafeRead<PM>(v, i);
}
template <class PM, class MV>
auto read(const MV& v, Int i) {
  detail::checkIndex(642, "read", i, MB::basicLength(v));
  return Mutable::unsafeRead<PM>(v, i);
}

template <class PM, class MV, class H>
auto unsafeWrite(const MV& v, Int i, H&& x) {
  detail::requireDirect<PM>();
  return MB::basicUnsafeWrite<PM>(v, i, std::forward<H>(x));
}
template <class PM, class MV, class H>
auto write(const MV& v, Int i, H&& x) {
  detail::checkIndex(648, "write", i, MB::basicLength(v));
  return Mutable::unsafeWrite<PM>(v, i, std::forward<H>(x));
}

// Element i replaced by f of it, handed to the write unevaluated: a boxed
// representation keeps the application deferred.
template <class PM, class MV, class F>
auto unsafeModify(const MV& v, F f, Int i) {
  detail::requireDirect<PM>();
  auto y = MB::basicUnsafeRead<PM>(v, i);
  return MB::basicUnsafeWrite<PM>(v, i, Fusion::Util::Thunk<F, decltype(y)>(std::move(f), std::move(y)));
}
template <class PM, class MV, class F>
auto modify(const MV& v, F f, Int i) {
  detail::checkIndex(654, "modify", i, MB::basicLength(v));
  return Mutable::unsafeModify<PM>(v, std::move(f), i);
}

// Element i replaced by what f's action yields for it (as yielded).
template <class PM, class MV, class F>
auto unsafeModifyM(const MV& v, F f, Int i) {
  detail::requireDirect<PM>();
  auto y = MB::basicUnsafeRead<PM>(v, i);
  auto z = f(Fusion::Util::force(y));
  return MB::basicUnsafeWrite<PM>(v, i, std::move(z));
}
template <class PM, class MV, class F>
auto modifyM(const MV& v, F f, Int i) {
  detail::checkIndex(662, "modifyM", i, MB::basicLength(v));
  return Mutable::unsafeModifyM<PM>(v, std::move(f), i);
}

// Both reads before both writes, so i = j changes nothing.
template <class PM, class MV>
auto unsafeSwap(const MV& v, Int i, Int j) {
  detail::requireDirect<PM>();
  auto x = MB::basicUnsafeRead<PM>(v, i);
  auto y = MB::basicUnsafeRead<PM>(v, j);
  MB::basicUnsafeWrite<PM>(v, i, std::move(y));
  return MB::basicUnsafeWrite<PM>(v, j, std::move(x));
}
template <class PM, class MV>
auto swap(const MV& v, Int i, Int j) {
  const Int n = MB::basicLength(v);
  detail::checkIndex(668, "swap", i, n);
  detail::checkIndex(669, "swap", j, n);
  return Mutable::unsafeSwap<PM>(v, i, j);
}

// The old element i; x stored there.
template <class PM, class MV, class H>
auto unsafeExchange(const MV& v, Int i, H&& x) {
  detail::requireDirect<PM>();
  auto y = MB::basicUnsafeRead<PM>(v, i);
  MB::basicUnsafeWrite<PM>(v, i, std::forward<H>(x));
  return PM::pure(std::move(y));
}
template <class PM, class MV, class H>
auto exchange(const MV& v, Int i, H&& x) {
  detail::checkIndex(675, "exchange", i, MB::basicLength(v));
  return Mutable::unsafeExchange<PM>(v, i, std::forward<H>(x));
}

}  // namespace Data::Raduda::Generic::Mutable

}  // namespace tarnik
