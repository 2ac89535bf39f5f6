#pragma once
// Boxed mutable arrays (`Data::Raduda::Mutable::MRaduda<T>`): a window
// (`_offset`, `_size`) onto a mutable array of element references of the
// platform, shared by every slice, freeze and thaw of it.
//
// A slot is a `Deferred<T>`: a value held inline or a shared deferred cell.
// Nothing here evaluates an element: reads hand back the slot as stored and
// writes store the handle they are given, deferred. A fresh slot holds
// `uninitialised<T>()`, which raises only when it is evaluated.
//
// The operations are the generic mutable-array operations at this
// representation; those that do not take an array name the element type:
// `Data::Raduda::Mutable::new_<ST, int>(n)`. The state thread is the caller's
// primitive-state monad, not a type parameter of the array.

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <type_traits>
#include <utility>

#include <Data/Lazy.hpp>
#include <Data/Primitive/Array.hpp>
#include <Data/Raduda/Fusion/Util.hpp>
#include <Data/Raduda/Generic/Mutable.hpp>
#include <Data/Unit.hpp>

namespace tarnik {

namespace Data::Raduda::Mutable {

using Int = std::int64_t;

// What a slot of a boxed array holds.
template <class T>
using Slot = Fusion::Util::Deferred<T>;

template <class T>
struct MRaduda {
  Int _offset = 0;
  Int _size = 0;
  Data::Primitive::Array::MutableArray<Slot<T>> _array;
};

// Raises "Data.Raduda.Mutable: uninitialised element. ..." with its
// call-stack entry.
[[noreturn]] void uninitialisedElement();

// The element of every fresh or cleared slot: one cell per element type,
// made on first demand and never released, whose every evaluation raises.
template <class T>
const Slot<T>& uninitialised() {
  static const Slot<T>* const cell = new Slot<T>(Data::Lazy::Lazy<T>::delay([]() -> T { uninitialisedElement(); }));
  return *cell;
}

// A new array of n slots, all holding x; offset 0.
template <class T>
MRaduda<T> allocate(Int n, const Slot<T>& x) {
  return MRaduda<T>{0, n, Data::Primitive::Array::newArray(n, x)};
}

}  // namespace Data::Raduda::Mutable

namespace Data::Raduda::Generic::Mutable::Base {

template <class T>
struct MRaduda<Data::Raduda::Mutable::MRaduda<T>> {
  using MV = Data::Raduda::Mutable::MRaduda<T>;
  using Slot = Data::Raduda::Mutable::Slot<T>;

  static Int basicLength(const MV& v) noexcept { return v._size; }

  static MV basicUnsafeSlice(Int s, Int m, const MV& v) {
    assert(s >= 0 && m >= 0 && s + m <= v._size);
    return MV{v._offset + s, m, v._array};
  }

  // Only the two offsets are tested against the other window, so an empty
  // window overlaps a window of the same storage whose range holds its offset.
  static bool basicOverlaps(const MV& a, const MV& b) noexcept {
    if (!Data::Primitive::Array::sameMutableArray(a._array, b._array)) return false;
    if (a._offset >= b._offset && a._offset < b._offset + b._size) return true;
    if (b._offset < a._offset) return false;
    return b._offset < a._offset + a._size;
  }

  template <class PM>
  static auto basicUnsafeNew(Int n) {
    return PM::pure(Data::Raduda::Mutable::allocate<T>(n, Data::Raduda::Mutable::uninitialised<T>()));
  }

  // Fresh boxed storage is already defined.
  template <class PM>
  static auto basicInitialize(const MV&) {
    return PM::pure(Data::Unit::unit);
  }

  // Every slot shares the one reference x.
  template <class PM, class H>
  static auto basicUnsafeReplicate(Int n, H&& x) {
    return PM::pure(Data::Raduda::Mutable::allocate<T>(n, Fusion::Util::toDeferred(std::forward<H>(x))));
  }

  template <class PM>
  static auto basicUnsafeRead(const MV& v, Int i) {
    assert(i >= 0 && i < v._size);
    return PM::pure(Slot(v._array[v._offset + i]));
  }

  template <class PM, class H>
  static auto basicUnsafeWrite(const MV& v, Int i, H&& x) {
    assert(i >= 0 && i < v._size);
    v._array[v._offset + i] = Fusion::Util::toDeferred(std::forward<H>(x));
    return PM::pure(Data::Unit::unit);
  }

  template <class PM>
  static auto basicClear(const MV& v) {
    return setSlot<PM>(v, Data::Raduda::Mutable::uninitialised<T>());
  }

  template <class PM, class H>
  static auto basicSet(const MV& v, H&& x) {
    return setSlot<PM>(v, Fusion::Util::toDeferred(std::forward<H>(x)));
  }

  // One block copy of the target's length; the windows do not overlap.
  template <class PM>
  static auto basicUnsafeCopy(const MV& target, const MV& source) {
    Data::Primitive::Array::copyMutableArray(target._array, target._offset, source._array, source._offset,
                                             target._size);
    return PM::pure(Data::Unit::unit);
  }

  // Up to two elements without a block operation; disjoint windows with one
  // block copy; an overlapping forward move through a queue (2k < n) or a
  // temporary of at most n/2 slots.
  template <class PM>
  static auto basicUnsafeMove(const MV& target, const MV& source) {
    namespace A = Data::Primitive::Array;
    const Int n = target._size;
    const Int d = target._offset;
    const Int s = source._offset;
    const auto& arr = target._array;
    const auto& src = source._array;
    if (n == 0) return PM::pure(Data::Unit::unit);
    if (n == 1) {
      Slot x = src[s];
      arr[d] = std::move(x);
      return PM::pure(Data::Unit::unit);
    }
    if (n == 2) {
      Slot x = src[s];
      Slot y = src[s + 1];
      arr[d] = std::move(x);
      arr[d + 1] = std::move(y);
      return PM::pure(Data::Unit::unit);
    }
    if (!A::sameMutableArray(arr, src) || !basicOverlaps(target, source)) {
      A::copyMutableArray(arr, d, src, s, n);
      return PM::pure(Data::Unit::unit);
    }
    if (d < s) {
      for (Int i = 0; i < n; ++i) arr[d + i] = Slot(arr[s + i]);
    } else if (d > s) {
      const Int k = d - s;
      if (2 * k < n) {
        auto queue = Data::Raduda::Mutable::allocate<T>(k, Data::Raduda::Mutable::uninitialised<T>())._array;
        for (Int i = 0; i < k; ++i) queue[i] = Slot(arr[s + i]);
        Int q = 0;
        for (Int i = d; i < d + n; ++i) {
          Slot x = arr[i];
          Slot y = queue[q];
          arr[i] = std::move(y);
          queue[q] = std::move(x);
          q = q + 1 >= k ? 0 : q + 1;
        }
      } else {
        const Int m = n - k;
        auto tmp = Data::Raduda::Mutable::allocate<T>(m, Data::Raduda::Mutable::uninitialised<T>())._array;
        for (Int i = 0; i < m; ++i) tmp[i] = Slot(arr[d + i]);
        for (Int i = 0; i < k; ++i) arr[d + i] = Slot(arr[s + i]);
        for (Int i = 0; i < m; ++i) arr[d + k + i] = Slot(tmp[i]);
      }
    }
    return PM::pure(Data::Unit::unit);
  }

  // Fresh storage of n + by slots, v's elements in front; v is unchanged.
  template <class PM>
  static auto basicUnsafeGrow(const MV& v, Int by) {
    MV w = Data::Raduda::Mutable::allocate<T>(Fusion::Bundle::Size::checkedAdd(v._size, by),
                                              Data::Raduda::Mutable::uninitialised<T>());
    Data::Primitive::Array::copyMutableArray(w._array, 0, v._array, v._offset, v._size);
    return PM::pure(std::move(w));
  }

 private:
  // One write, then the filled run doubles by block copies within the array.
  template <class PM>
  static auto setSlot(const MV& v, Slot x) {
    namespace A = Data::Primitive::Array;
    const Int n = v._size;
    const Int o = v._offset;
    if (n == 0) return PM::pure(Data::Unit::unit);
    v._array[o] = std::move(x);
    Int i = 1;
    while (2 * i < n) {
      A::copyMutableArray(v._array, o + i, v._array, o, i);
      i *= 2;
    }
    A::copyMutableArray(v._array, o + i, v._array, o, n - i);
    return PM::pure(Data::Unit::unit);
  }
};

}  // namespace Data::Raduda::Generic::Mutable::Base

namespace Data::Raduda::Mutable {

namespace GM = Generic::Mutable;
namespace MB = Generic::Mutable::Base;

// The interface operations under their own names.
template <class T>
bool basicOverlaps(const MRaduda<T>& a, const MRaduda<T>& b) noexcept {
  return MB::basicOverlaps(a, b);
}
template <class T>
bool overlaps(const MRaduda<T>& a, const MRaduda<T>& b) noexcept {
  return MB::basicOverlaps(a, b);
}
template <class PM, class T>
auto basicUnsafeMove(const MRaduda<T>& target, const MRaduda<T>& source) {
  return MB::basicUnsafeMove<PM>(target, source);
}

// Views, element access and block moves: the generic ones.
#include <Data/Raduda/Faces/MutableViews.hpp>

namespace detail {

// The caller's f receives the slot itself, unevaluated, when it accepts one,
// and otherwise the element's value.
template <class F, class T, class... Before>
decltype(auto) callWith(F& f, const Slot<T>& x, Before&&... before) {
  if constexpr (std::is_invocable_v<F&, Before..., const Slot<T>&>)
    return f(std::forward<Before>(before)..., x);
  else
    return f(std::forward<Before>(before)..., x.force());
}
// One step of a fold at slot i: f(acc, x) / f(acc, i, x) from the left,
// f(x, acc) / f(i, x, acc) from the right.
template <bool Indexed, bool Right, class F, class T, class A>
auto step(F& f, Int i, const Slot<T>& x, A&& acc) {
  if constexpr (Right) {
    if constexpr (Indexed) {
      if constexpr (std::is_invocable_v<F&, Int, const Slot<T>&, A>)
        return f(i, x, std::forward<A>(acc));
      else
        return f(i, x.force(), std::forward<A>(acc));
    } else {
      if constexpr (std::is_invocable_v<F&, const Slot<T>&, A>)
        return f(x, std::forward<A>(acc));
      else
        return f(x.force(), std::forward<A>(acc));
    }
  } else {
    if constexpr (Indexed)
      return detail::callWith(f, x, std::forward<A>(acc), i);
    else
      return detail::callWith(f, x, std::forward<A>(acc));
  }
}

// The folds with an accumulator value (the monadic ones in a direct monad,
// whose action is its result): each slot read just before f runs on it.
template <bool Indexed, bool Right, class F, class A, class T>
A foldNow(F& f, A acc, const MRaduda<T>& v) {
  const Int n = v._size;
  if constexpr (Right) {
    for (Int i = n - 1; i >= 0; --i) acc = detail::step<Indexed, true>(f, i, Slot<T>(v._array[v._offset + i]), std::move(acc));
  } else {
    for (Int i = 0; i < n; ++i) acc = detail::step<Indexed, false>(f, i, Slot<T>(v._array[v._offset + i]), std::move(acc));
  }
  return acc;
}

// The lazy folds: every slot read now, a chain of deferred applications
// applied only when the result is demanded.
template <bool Indexed, bool Right, class F, class A, class T>
Fusion::Util::Deferred<A> foldLater(const F& f, A z, const MRaduda<T>& v) {
  using D = Fusion::Util::Deferred<A>;
  const Int n = v._size;
  D acc(std::move(z));
  auto at = [&](Int i) {
    acc = D::delay([f, i, x = Slot<T>(v._array[v._offset + i]), a = std::move(acc)]() mutable {
      return A(detail::step<Indexed, Right>(f, i, x, A(a.force())));
    });
  };
  if constexpr (Right) {
    for (Int i = n - 1; i >= 0; --i) at(i);
  } else {
    for (Int i = 0; i < n; ++i) at(i);
  }
  return acc;
}

}  // namespace detail

// f on every element in index order, its results dropped; f gets the slot
// when it accepts one.
template <class PM, class F, class T>
auto mapM_(F f, const MRaduda<T>& v) {
  for (Int i = 0; i < v._size; ++i) (void)detail::callWith(f, Slot<T>(v._array[v._offset + i]));
  return PM::pure(Data::Unit::unit);
}
template <class PM, class F, class T>
auto imapM_(F f, const MRaduda<T>& v) {
  for (Int i = 0; i < v._size; ++i) {
    Slot<T> x = v._array[v._offset + i];
    if constexpr (std::is_invocable_v<F&, Int, const Slot<T>&>)
      (void)f(i, x);
    else
      (void)f(i, x.force());
  }
  return PM::pure(Data::Unit::unit);
}
template <class PM, class T, class F>
auto forM_(const MRaduda<T>& v, F f) {
  return Mutable::mapM_<PM>(std::move(f), v);
}
template <class PM, class T, class F>
auto iforM_(const MRaduda<T>& v, F f) {
  return Mutable::imapM_<PM>(std::move(f), v);
}

// The pure folds read every slot when their action runs: the lazy ones give a
// deferred result and apply f only when it is demanded; the primed ones
// apply f as they go.
template <class PM, class F, class A, class T>
auto foldl(F f, A z, const MRaduda<T>& v) {
  return PM::pure(detail::foldLater<false, false>(f, std::move(z), v));
}
template <class PM, class F, class A, class T>
auto ifoldl(F f, A z, const MRaduda<T>& v) {
  return PM::pure(detail::foldLater<true, false>(f, std::move(z), v));
}
template <class PM, class F, class A, class T>
auto foldr(F f, A z, const MRaduda<T>& v) {
  return PM::pure(detail::foldLater<false, true>(f, std::move(z), v));
}
template <class PM, class F, class A, class T>
auto ifoldr(F f, A z, const MRaduda<T>& v) {
  return PM::pure(detail::foldLater<true, true>(f, std::move(z), v));
}
template <class PM, class F, class A, class T>
auto foldlPrime(F f, A z, const MRaduda<T>& v) {
  return PM::pure(detail::foldNow<false, false>(f, std::move(z), v));
}
template <class PM, class F, class A, class T>
auto ifoldlPrime(F f, A z, const MRaduda<T>& v) {
  return PM::pure(detail::foldNow<true, false>(f, std::move(z), v));
}
template <class PM, class F, class A, class T>
auto foldrPrime(F f, A z, const MRaduda<T>& v) {
  return PM::pure(detail::foldNow<false, true>(f, std::move(z), v));
}
template <class PM, class F, class A, class T>
auto ifoldrPrime(F f, A z, const MRaduda<T>& v) {
  return PM::pure(detail::foldNow<true, true>(f, std::move(z), v));
}

// The monadic folds in the primitive-state monad: f's action is its result.
template <class PM, class F, class A, class T>
auto foldM(F f, A z, const MRaduda<T>& v) {
  return PM::pure(detail::foldNow<false, false>(f, std::move(z), v));
}
template <class PM, class F, class A, class T>
auto ifoldM(F f, A z, const MRaduda<T>& v) {
  return PM::pure(detail::foldNow<true, false>(f, std::move(z), v));
}
template <class PM, class F, class A, class T>
auto foldMPrime(F f, A z, const MRaduda<T>& v) {
  return PM::pure(detail::foldNow<false, false>(f, std::move(z), v));
}
template <class PM, class F, class A, class T>
auto ifoldMPrime(F f, A z, const MRaduda<T>& v) {
  return PM::pure(detail::foldNow<true, false>(f, std::move(z), v));
}
template <class PM, class F, class A, class T>
auto foldrM(F f, A z, const MRaduda<T>& v) {
  return PM::pure(detail::foldNow<false, true>(f, std::move(z), v));
}
template <class PM, class F, class A, class T>
auto ifoldrM(F f, A z, const MRaduda<T>& v) {
  return PM::pure(detail::foldNow<true, true>(f, std::move(z), v));
}
template <class PM, class F, class A, class T>
auto foldrMPrime(F f, A z, const MRaduda<T>& v) {
  return PM::pure(detail::foldNow<false, true>(f, std::move(z), v));
}
template <class PM, class F, class A, class T>
auto ifoldrMPrime(F f, A z, const MRaduda<T>& v) {
  return PM::pure(detail::foldNow<true, true>(f, std::move(z), v));
}

// k fresh slots holding `uninitialised`; a negative k fails (line 466, "new").
template <class PM, class T>
auto new_(Int k) {
  return GM::new_<PM, MRaduda<T>>(k);
}
template <class PM, class T>
auto unsafeNew(Int k) {
  return GM::unsafeNew<PM, MRaduda<T>>(k);
}

// max(k, 0) slots sharing the reference x.
template <class PM, class T, class H>
auto replicate(Int k, H&& x) {
  return GM::replicate<PM, MRaduda<T>>(k, std::forward<H>(x));
}

// The action runs max(k, 0) times; its results are stored in order.
template <class PM, class T, class P>
auto replicateM(Int k, P action) {
  return GM::replicateM<PM, MRaduda<T>>(k, std::move(action));
}

// Slot i holds the deferred f(i); f is not called while filling.
template <class PM, class T, class F>
auto generate(Int k, F f) {
  return GM::generate<PM, MRaduda<T>>(k, std::move(f));
}

// f(0), f(1), ... run in order, each result stored before the next call.
template <class PM, class T, class F>
auto generateM(Int k, F f) {
  return GM::generateM<PM, MRaduda<T>>(k, std::move(f));
}

// A new window over a fresh copy of all of a's slots.
template <class PM, class T>
auto fromMutableArray(const Data::Primitive::Array::MutableArray<Slot<T>>& a) {
  const Int n = a.size();
  return PM::pure(MRaduda<T>{0, n, Data::Primitive::Array::cloneMutableArray(a, 0, n)});
}

// A fresh reference array of exactly the window's slots.
template <class PM, class T>
auto toMutableArray(const MRaduda<T>& v) {
  return PM::pure(Data::Primitive::Array::cloneMutableArray(v._array, v._offset, v._size));
}

}  // namespace Data::Raduda::Mutable

}  // namespace tarnik
