#pragma once
// Mutable arrays of primitive elements: fixed-size plain values stored by
// value, back to back, in one unpinned byte array. A view (offset and length
// in elements) shares the byte array with every slice, freeze and thaw of it.
//
// Reads give evaluated elements and writes evaluate the element first. Every
// allocation follows one rule (`allocate`): a negative length, an element
// size of 0 and a byte count above the largest Int fail, in that order,
// before anything is allocated; new storage is not cleared.
//
// The operations are the generic mutable-array operations at this
// representation; those that do not take an array name the element type:
// `Primitive::Mutable::new_<ST, double>(n)`.

#include <cassert>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>

#include <Control/DeepSeq.hpp>
#include <Control/Exception.hpp>
#include <Data/Primitive/ByteArray.hpp>
#include <Data/Primitive/Types.hpp>
#include <Data/Raduda/Fusion/Util.hpp>
#include <Data/Raduda/Generic/Mutable.hpp>
#include <Data/Unit.hpp>

namespace tarnik {

namespace Data::Raduda::Primitive::Mutable {

using Int = std::int64_t;
using Data::Primitive::ByteArray::MutableByteArray;
using Data::Primitive::Types::IsPrim;
using Data::Primitive::Types::Prim;

template <IsPrim T>
struct MRaduda {
  Int offset = 0;
  Int length = 0;
  MutableByteArray bytes;
};

// "Primitive.basicUnsafeNew: negative length: <n>" and "...: length too
// large: <n>", each with its call-stack entry.
[[noreturn]] void negativeLength(Int n);
[[noreturn]] void lengthTooLarge(Int n);

// The most elements of s bytes whose byte count is an Int.
constexpr Int maxLength(Int s) { return std::numeric_limits<Int>::max() / s; }

// n elements of T in a new, uncleared byte array of exactly n × size bytes.
template <IsPrim T>
MRaduda<T> allocate(Int n) {
  if (n < 0) negativeLength(n);
  constexpr Int s = Prim<T>::sizeOf();
  if constexpr (s == 0) {
    Control::Exception::throwArith(Control::Exception::ArithException::DivideByZero);
  } else {
    if (n > maxLength(s)) lengthTooLarge(n);
    return MRaduda<T>{0, n, Data::Primitive::ByteArray::newByteArray(n * s)};
  }
}

}  // namespace Data::Raduda::Primitive::Mutable

namespace Data::Raduda::Generic::Mutable::Base {

template <Data::Primitive::Types::IsPrim T>
struct MRaduda<Primitive::Mutable::MRaduda<T>> : MRadudaDefaults<Primitive::Mutable::MRaduda<T>> {
  using MV = Primitive::Mutable::MRaduda<T>;
  static constexpr Int s = Data::Primitive::Types::Prim<T>::sizeOf();

  static Int basicLength(const MV& v) noexcept { return v.length; }

  static MV basicUnsafeSlice(Int i, Int m, const MV& v) {
    assert(i >= 0 && m >= 0 && i + m <= v.length);
    return MV{v.offset + i, m, v.bytes};
  }

  // Shared storage and one view starting inside the other: an empty view at
  // the start of a non-empty one overlaps it, two empty views do not.
  static bool basicOverlaps(const MV& a, const MV& b) noexcept {
    if (!Data::Primitive::ByteArray::sameMutableByteArray(a.bytes, b.bytes)) return false;
    return (b.offset <= a.offset && a.offset < b.offset + b.length) ||
           (a.offset <= b.offset && b.offset < a.offset + a.length);
  }

  template <class PM>
  static auto basicUnsafeNew(Int n) {
    return PM::pure(Primitive::Mutable::allocate<T>(n));
  }

  template <class PM>
  static auto basicInitialize(const MV& v) {
    Data::Primitive::ByteArray::fillByteArray(v.bytes, v.offset * s, v.length * s, 0);
    return PM::pure(Data::Unit::unit);
  }

  template <class PM, class H>
  static auto basicUnsafeReplicate(Int n, H&& x) {
    T value = Fusion::Util::force(x);
    MV v = Primitive::Mutable::allocate<T>(n);
    Data::Primitive::Types::setByteArray<T>(v.bytes, 0, n, value);
    return PM::pure(std::move(v));
  }

  template <class PM>
  static auto basicUnsafeRead(const MV& v, Int i) {
    assert(i >= 0 && i < v.length);
    return PM::pure(Data::Primitive::Types::readByteArray<T>(v.bytes, v.offset + i));
  }

  template <class PM, class H>
  static auto basicUnsafeWrite(const MV& v, Int i, H&& x) {
    assert(i >= 0 && i < v.length);
    Data::Primitive::Types::writeByteArray<T>(v.bytes, v.offset + i, T(Fusion::Util::force(x)));
    return PM::pure(Data::Unit::unit);
  }

  template <class PM, class H>
  static auto basicSet(const MV& v, H&& x) {
    T value = Fusion::Util::force(x);
    if (v.length > 0) Data::Primitive::Types::setByteArray<T>(v.bytes, v.offset, v.length, value);
    return PM::pure(Data::Unit::unit);
  }

  // The target's length; a move when both views are of one byte array.
  template <class PM>
  static auto basicUnsafeCopy(const MV& target, const MV& source) {
    namespace BA = Data::Primitive::ByteArray;
    if (BA::sameMutableByteArray(target.bytes, source.bytes))
      BA::moveByteArray(target.bytes, target.offset * s, source.bytes, source.offset * s, target.length * s);
    else
      BA::copyMutableByteArray(target.bytes, target.offset * s, source.bytes, source.offset * s, target.length * s);
    return PM::pure(Data::Unit::unit);
  }

  template <class PM>
  static auto basicUnsafeMove(const MV& target, const MV& source) {
    Data::Primitive::ByteArray::moveByteArray(target.bytes, target.offset * s, source.bytes, source.offset * s,
                                              target.length * s);
    return PM::pure(Data::Unit::unit);
  }

  // The new length is a checked sum: a wrapped total fails before anything
  // is allocated or written.
  template <class PM>
  static auto basicUnsafeGrow(const MV& v, Int by) {
    MV w = Primitive::Mutable::allocate<T>(Fusion::Bundle::Size::checkedAdd(v.length, by));
    Data::Primitive::ByteArray::copyMutableByteArray(w.bytes, 0, v.bytes, v.offset * s, v.length * s);
    return PM::pure(std::move(w));
  }
};

}  // namespace Data::Raduda::Generic::Mutable::Base

namespace Data::Raduda::Generic::Mutable {

// A fill's own buffer that spans its whole byte array is resized in place
// (realloc moves a large block by remapping its pages rather than copying
// and faulting them in again); any other view is grown by a copy.
template <Data::Primitive::Types::IsPrim T>
struct OwnedGrowth<Primitive::Mutable::MRaduda<T>> {
  using MV = Primitive::Mutable::MRaduda<T>;
  static constexpr Int s = Data::Primitive::Types::Prim<T>::sizeOf();

  template <class PM>
  static MV grow(MV&& v, Int by) {
    if constexpr (s == 0) {
      return MB::basicUnsafeGrow<PM>(v, by);
    } else {
      if (v.offset != 0 || v.bytes.size() != v.length * s) return MB::basicUnsafeGrow<PM>(v, by);
      // The allocation rule of a new array (the sum is not negative), checked
      // before anything changes.
      const Int n = Fusion::Bundle::Size::checkedAdd(v.length, by);
      if (n > Primitive::Mutable::maxLength(s)) Primitive::Mutable::lengthTooLarge(n);
      v.bytes = Data::Primitive::ByteArray::resizeMutableByteArray(std::move(v.bytes), n * s);
      v.length = n;
      return std::move(v);
    }
  }
};

}  // namespace Data::Raduda::Generic::Mutable

namespace Control::DeepSeq {

// The elements are plain bytes: nothing to evaluate.
template <Data::Primitive::Types::IsPrim T>
struct NFData<Data::Raduda::Primitive::Mutable::MRaduda<T>> {
  static void rnf(const Data::Raduda::Primitive::Mutable::MRaduda<T>&) noexcept {}
};

}  // namespace Control::DeepSeq

namespace Data::Raduda::Primitive::Mutable {

namespace GM = Generic::Mutable;

// `liftRnf` ignores the element function: the elements need no evaluation.
template <class F, IsPrim T>
void liftRnf(F&&, const MRaduda<T>&) noexcept {}

// The operations the layouts share.
#define RADUDA_FACE_ELEM IsPrim
#define RADUDA_FACE_MARRAY MRaduda
#include <Data/Raduda/Faces/Mutable.hpp>

// The elements as a writable contiguous span, valid while the storage lives.
// Storage is 16-byte aligned and elements lie at multiples of their size.
template <IsPrim T>
std::span<T> toSpan(const MRaduda<T>& v) noexcept {
  static_assert(alignof(T) <= 16 && sizeof(T) % alignof(T) == 0);
  return {reinterpret_cast<T*>(v.bytes.data()) + v.offset, static_cast<std::size_t>(v.length)};
}

}  // namespace Data::Raduda::Primitive::Mutable

}  // namespace tarnik
