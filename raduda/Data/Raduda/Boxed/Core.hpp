#pragma once
// The boxed immutable array and its interface implementation: a window
// (offset and length) onto a frozen array of element references, shared with
// every slice, freeze and thaw of it. The elements are stored as given and
// never evaluated by the array: a read hands back the slot, a deferred value
// until someone demands it.

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <utility>

#include <Data/Functor.hpp>
#include <Data/Primitive/Array.hpp>
#include <Data/Raduda/Fusion/Bundle/Size.hpp>
#include <Data/Raduda/Fusion/Util.hpp>
#include <Data/Raduda/Generic/Base.hpp>
#include <Data/Raduda/Mutable.hpp>
#include <Data/Unit.hpp>

namespace tarnik {

namespace Data::Raduda {

using Int = std::int64_t;
using Mutable::Slot;
using Mutable::uninitialised;

template <class T = Data::Functor::Hole>
struct Raduda {
  using tag = Raduda<>;
  using arg = T;

  Int offset = 0;
  Int length = 0;
  Data::Primitive::Array::Array<Slot<T>> array;
};

// The monad's operations (Data/Raduda/Boxed/Monad.hpp).
template <class X>
auto pure(X x);
template <class T, class F>
auto opGreaterGreaterEqual(const Raduda<T>& m, F f);

// The tag of the type constructor, for its functor, foldable, monad, ...
// interfaces: `Raduda<>::apply<A>` is `Raduda<A>`.
template <>
struct Raduda<Data::Functor::Hole> {
  template <class A>
  using apply = Raduda<A>;

  // The monad of boxed arrays (Data/Raduda/Boxed/Monad.hpp): `pure` is a
  // one-element array, `bind` joins the arrays k gives for the elements.
  static constexpr bool direct = false;
  template <class A>
  static Raduda<std::decay_t<A>> pure(A&& a) {
    return ::tarnik::Data::Raduda::pure(std::decay_t<A>(std::forward<A>(a)));
  }
  template <class A, class K>
  static auto bind(const Raduda<A>& m, K k) {
    return ::tarnik::Data::Raduda::opGreaterGreaterEqual(m, std::move(k));
  }
};

// A buffer that grows as slots arrive: capacity cap and a count of slots
// written, at offset 0. Before a run that does not fit, the capacity becomes
// cap + max(max(cap, 1), need - cap) (1, 2, 4, ... one slot at a time) and
// the old slots are copied over; `finish` freezes the buffer in place without
// trimming it.
template <class T>
class GrowingBuffer {
 public:
  GrowingBuffer() = default;
  // A buffer of exactly n slots, none written yet.
  explicit GrowingBuffer(Int n) : buf_(n) {}

  Int capacity() const noexcept { return buf_.capacity(); }
  Int count() const noexcept { return buf_.size(); }

  // Makes room for m more slots. The written slots move over: nothing else
  // holds this storage.
  void reserve(Int m) {
    const Int cap = buf_.capacity();
    const Int need = Fusion::Bundle::Size::checkedAdd(buf_.size(), m);
    if (cap >= need) return;
    buf_.regrow(Fusion::Bundle::Size::checkedAdd(cap, std::max(std::max(cap, Int{1}), need - cap)));
  }
  // Stores x, unevaluated, in the next slot, growing first when it is full.
  void push(Slot<T> x) {
    if (buf_.size() == buf_.capacity()) reserve(1);
    buf_.emplace(std::move(x));
  }
  // The slots of w, copied in order.
  void append(const Raduda<T>& w) {
    reserve(w.length);
    buf_.append(w.array.begin() + w.offset, w.length);
  }
  // The written slots as an array over the whole buffer; the slots beyond
  // them hold `uninitialised`.
  Raduda<T> finish() && {
    const Int n = buf_.size();
    return Raduda<T>{0, n, Data::Primitive::Array::unsafeFreezeArray(std::move(buf_).finish(Data::Raduda::uninitialised<T>()))};
  }

 private:
  Data::Primitive::Array::ArrayBuilder<Slot<T>> buf_;
};

namespace detail {

// A new array of n slots, slot i being make(i), frozen in place.
template <class B, class Make>
Raduda<B> fillSlots(Int n, Make make) {
  Data::Primitive::Array::ArrayBuilder<Slot<B>> buf(n);
  for (Int i = 0; i < n; ++i) buf.emplace(make(i));
  return Raduda<B>{0, n, Data::Primitive::Array::unsafeFreezeArray(std::move(buf).finish(Data::Raduda::uninitialised<B>()))};
}

}  // namespace detail

// The failures of the folds over non-empty arrays on an empty one: "empty
// stream" at "./Data/Raduda/Fusion/Stream/Monadic" 929 "foldl1M", 977
// "foldl1M'" and 1018 "foldr1M".
[[noreturn]] void emptyFoldl1M();
[[noreturn]] void emptyFoldl1MPrime();
[[noreturn]] void emptyFoldr1M();

}  // namespace Data::Raduda

namespace Data::Raduda::Generic::Base {

template <class T>
struct Raduda<Data::Raduda::Raduda<T>> : RadudaDefaults<Data::Raduda::Raduda<T>> {
  using V = Data::Raduda::Raduda<T>;
  using MutableOf = Data::Raduda::Mutable::MRaduda<T>;

  // The storage changes state in place; no slot is copied.
  template <class PM>
  static auto basicUnsafeFreeze(const MutableOf& mv) {
    return PM::pure(V{mv._offset, mv._size, Data::Primitive::Array::unsafeFreezeArray(mv._array)});
  }
  template <class PM>
  static auto basicUnsafeThaw(const V& v) {
    return PM::pure(MutableOf{v.offset, v.length, Data::Primitive::Array::unsafeThawArray(v.array)});
  }

  static Int basicLength(const V& v) noexcept { return v.length; }

  static V basicUnsafeSlice(Int s, Int m, const V& v) {
    assert(s >= 0 && m >= 0 && s + m <= v.length);
    return V{v.offset + s, m, v.array};
  }

  // The slot as stored, handed to M's return unevaluated.
  template <class M>
  static auto basicUnsafeIndexM(const V& v, Int i) {
    assert(i >= 0 && i < v.length);
    return M::pure(Data::Raduda::Slot<T>(v.array[v.offset + i]));
  }

  // One block copy of the target's length.
  template <class PM>
  static auto basicUnsafeCopy(const MutableOf& target, const V& v) {
    Data::Primitive::Array::copyArray(target._array, target._offset, v.array, v.offset, target._size);
    return PM::pure(Data::Unit::unit);
  }
};

}  // namespace Data::Raduda::Generic::Base

namespace Data::Raduda {

// The interface operations that other libraries call by name.
template <class T>
Int basicLength(const Raduda<T>& v) noexcept {
  return v.length;
}
template <class M, class T>
auto basicUnsafeIndexM(const Raduda<T>& v, Int i) {
  return Generic::Base::basicUnsafeIndexM<M>(v, i);
}
template <class PM, class T>
auto basicUnsafeFreeze(const Mutable::MRaduda<T>& mv) {
  return Generic::Base::basicUnsafeFreeze<PM, Raduda<T>>(mv);
}
template <class PM, class T>
auto basicUnsafeThaw(const Raduda<T>& v) {
  return Generic::Base::basicUnsafeThaw<PM>(v);
}

}  // namespace Data::Raduda

}  // namespace tarnik
