#pragma once
// The immutable foreign-memory array and its interface implementation: a
// length and a foreign pointer to element 0, sharing the pinned block with
// every slice, freeze and thaw of it. Nothing writes the block while an
// immutable array refers to it, so an element read at indexing time is the
// element that a later demand would read.

#include <cassert>
#include <cstdint>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>

#include <Control/DeepSeq.hpp>
#include <Data/Raduda/Fusion/Util.hpp>
#include <Data/Raduda/Generic/Base.hpp>
#include <Data/Raduda/Storable/Mutable.hpp>
#include <Data/Unit.hpp>
#include <Foreign/ForeignPtr.hpp>
#include <Foreign/Marshal/Utils.hpp>
#include <Foreign/Storable.hpp>

namespace tarnik {

namespace Data::Raduda::Storable {

using Int = std::int64_t;
using Foreign::ForeignPtr::ForeignPtr;
using Foreign::Ptr::Ptr;
using Foreign::Storable::IsStorable;
using Mutable::NativeLayout;

template <IsStorable T>
struct Raduda {
  Int length = 0;
  // The address of element 0 and the owner of its block.
  ForeignPtr<T> ptr;
};

}  // namespace Data::Raduda::Storable

namespace Data::Raduda::Generic::Base {

template <Foreign::Storable::IsStorable T>
struct Raduda<Storable::Raduda<T>> : RadudaDefaults<Storable::Raduda<T>> {
  using V = Storable::Raduda<T>;
  using MutableOf = Storable::Mutable::MRaduda<T>;
  using S = Foreign::Storable::Storable<T>;
  static constexpr Int s = S::sizeOf();

  template <class PM>
  static auto basicUnsafeFreeze(const MutableOf& mv) {
    return PM::pure(V{mv.length, mv.ptr});
  }

  template <class PM>
  static auto basicUnsafeThaw(const V& v) {
    return PM::pure(MutableOf{v.length, v.ptr});
  }

  static Int basicLength(const V& v) noexcept { return v.length; }

  static V basicUnsafeSlice(Int i, Int m, const V& v) {
    assert(i >= 0 && m >= 0 && i + m <= v.length);
    return V{m, Foreign::ForeignPtr::plusForeignPtr(v.ptr, i * s)};
  }

  template <class M>
  static auto basicUnsafeIndexM(const V& v, Int i) {
    assert(i >= 0 && i < v.length);
    return M::pure(S::peekElemOff(v.ptr.address(), i));
  }

  // One block copy of the target's length.
  template <class PM>
  static auto basicUnsafeCopy(const MutableOf& target, const V& v) {
    Foreign::Marshal::Utils::copyBytes(target.ptr.address(), v.ptr.address(), target.length * s);
    return PM::pure(Data::Unit::unit);
  }

  // A strict representation: the element is evaluated before r.
  template <class H, class R>
  static R&& elemseq(const V*, const H& x, R&& r) {
    (void)Fusion::Util::force(x);
    return std::forward<R>(r);
  }
};

}  // namespace Data::Raduda::Generic::Base

namespace Control::DeepSeq {

template <Foreign::Storable::IsStorable T>
struct NFData<Data::Raduda::Storable::Raduda<T>> {
  static void rnf(const Data::Raduda::Storable::Raduda<T>&) noexcept {}
};

}  // namespace Control::DeepSeq

namespace Data::Raduda::Storable {

template <class F, IsStorable T>
void liftRnf(F&&, const Raduda<T>&) noexcept {}

// The same memory seen as elements of B (see Mutable::unsafeCast).
template <IsStorable B, IsStorable A>
Raduda<B> unsafeCast(const Raduda<A>& v) {
  return Raduda<B>{Mutable::castLength<B, A>(v.length), Foreign::ForeignPtr::castForeignPtr<B>(v.ptr)};
}

// n elements from element i of fp, owned by fp's owner. The caller promises
// that nothing writes them while the array is in use.
template <IsStorable T>
Raduda<T> unsafeFromForeignPtr(const ForeignPtr<T>& fp, Int i, Int n) {
  return Raduda<T>{n, Foreign::ForeignPtr::plusForeignPtr(fp, i * Foreign::Storable::sizeOf<T>())};
}
template <IsStorable T>
Raduda<T> unsafeFromForeignPtr0(const ForeignPtr<T>& fp, Int n) {
  return Raduda<T>{n, fp};
}

template <IsStorable T>
std::tuple<ForeignPtr<T>, Int, Int> unsafeToForeignPtr(const Raduda<T>& v) {
  return {v.ptr, 0, v.length};
}
template <IsStorable T>
std::pair<ForeignPtr<T>, Int> unsafeToForeignPtr0(const Raduda<T>& v) {
  return {v.ptr, v.length};
}

// Runs f on the address of element 0; the block lives until f has returned.
// f must not write through it.
template <IsStorable T, class F>
  requires std::is_invocable_v<F&, Ptr<T>>
decltype(auto) unsafeWith(const Raduda<T>& v, F f) {
  return Foreign::ForeignPtr::withForeignPtr(v.ptr, std::move(f));
}

// The elements as a span; valid while the block lives.
template <NativeLayout T>
std::span<const T> toSpan(const Raduda<T>& v) noexcept {
  return {v.ptr.address(), static_cast<std::size_t>(v.length)};
}

// A new array holding a copy of the elements, in one block copy.
template <NativeLayout T>
Raduda<T> fromSpan(std::span<const T> xs) {
  auto mv = Mutable::allocate<T>(static_cast<Int>(xs.size()));
  Foreign::Marshal::Utils::copyBytes(mv.ptr.address(), xs.data(), static_cast<Int>(xs.size_bytes()));
  return Raduda<T>{mv.length, mv.ptr};
}

}  // namespace Data::Raduda::Storable

}  // namespace tarnik
