#pragma once
// The immutable primitive-element array and its interface implementation: a
// window (offset and length in elements) onto an immutable byte array, shared
// with every slice, freeze and thaw of it. Reading an element decodes it in
// place; freezing and thawing never copy.

#include <cassert>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>

#include <Control/DeepSeq.hpp>
#include <Data/Primitive/ByteArray.hpp>
#include <Data/Primitive/Types.hpp>
#include <Data/Raduda/Fusion/Util.hpp>
#include <Data/Raduda/Generic/Base.hpp>
#include <Data/Raduda/Primitive/Mutable.hpp>
#include <Data/Unit.hpp>

namespace tarnik {

namespace Data::Raduda::Primitive {

using Int = std::int64_t;
using Data::Primitive::ByteArray::ByteArray;
using Data::Primitive::Types::IsPrim;

template <IsPrim T>
struct Raduda {
  Int offset = 0;
  Int length = 0;
  ByteArray bytes;
};

// The elements as a contiguous span, valid while the array's storage lives.
// Storage is 16-byte aligned and elements lie at multiples of their size.
template <IsPrim T>
std::span<const T> toSpan(const Raduda<T>& v) noexcept {
  static_assert(alignof(T) <= 16 && sizeof(T) % alignof(T) == 0);
  return {reinterpret_cast<const T*>(v.bytes.data()) + v.offset, static_cast<std::size_t>(v.length)};
}

// A new array holding a copy of the elements.
template <IsPrim T>
Raduda<T> fromSpan(std::span<const T> xs) {
  auto mv = Mutable::allocate<T>(static_cast<Int>(xs.size()));
  if (!xs.empty()) std::memcpy(mv.bytes.data(), xs.data(), xs.size_bytes());
  return Raduda<T>{0, mv.length, Data::Primitive::ByteArray::unsafeFreezeByteArray(mv.bytes)};
}

}  // namespace Data::Raduda::Primitive

namespace Data::Raduda::Generic::Base {

template <Data::Primitive::Types::IsPrim T>
struct Raduda<Primitive::Raduda<T>> : RadudaDefaults<Primitive::Raduda<T>> {
  using V = Primitive::Raduda<T>;
  using MutableOf = Primitive::Mutable::MRaduda<T>;
  static constexpr Int s = Data::Primitive::Types::Prim<T>::sizeOf();

  template <class PM>
  static auto basicUnsafeFreeze(const MutableOf& mv) {
    return PM::pure(V{mv.offset, mv.length, Data::Primitive::ByteArray::unsafeFreezeByteArray(mv.bytes)});
  }

  template <class PM>
  static auto basicUnsafeThaw(const V& v) {
    return PM::pure(MutableOf{v.offset, v.length, Data::Primitive::ByteArray::unsafeThawByteArray(v.bytes)});
  }

  static Int basicLength(const V& v) noexcept { return v.length; }

  static V basicUnsafeSlice(Int i, Int m, const V& v) {
    assert(i >= 0 && m >= 0 && i + m <= v.length);
    return V{v.offset + i, m, v.bytes};
  }

  // The element is decoded now, whatever the monad.
  template <class M>
  static auto basicUnsafeIndexM(const V& v, Int i) {
    assert(i >= 0 && i < v.length);
    return M::pure(Data::Primitive::Types::indexByteArray<T>(v.bytes, v.offset + i));
  }

  // One block copy of the target's length.
  template <class PM>
  static auto basicUnsafeCopy(const MutableOf& target, const V& v) {
    Data::Primitive::ByteArray::copyByteArray(target.bytes, target.offset * s, v.bytes, v.offset * s,
                                              target.length * s);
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

template <Data::Primitive::Types::IsPrim T>
struct NFData<Data::Raduda::Primitive::Raduda<T>> {
  static void rnf(const Data::Raduda::Primitive::Raduda<T>&) noexcept {}
};

}  // namespace Control::DeepSeq

}  // namespace tarnik
