#pragma once
// Mutable foreign-memory arrays: elements laid out one after another in the
// element type's `Storable` layout, in one pinned block whose address never
// changes, so that the block can be lent to C code. A view (length and the
// foreign pointer to its element 0) shares the block and its owner with every
// slice, freeze and thaw of it; the block lives while any holder of the owner
// does.
//
// Every typed access goes through `Storable<T>` (`peekElemOff`, `pokeElemOff`,
// `poke`); copies, moves, zeroing and fills are block operations on bytes.
// Every allocation follows one rule (`allocate`): a negative length and a
// length above the largest Int divided by max(1, sizeOf) fail, in that order,
// before anything is allocated; the block is aligned to the element type's
// `alignment`, owned by a `PlainPtr` owner, and not cleared.
//
// The operations are the generic mutable-array operations at this
// representation; those that do not take an array name the element type:
// `Storable::Mutable::new_<ST, double>(n)`.

#include <cassert>
#include <cstdint>
#include <limits>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>

#include <Control/DeepSeq.hpp>
#include <Control/Exception.hpp>
#include <Data/Primitive/Types.hpp>
#include <Data/Raduda/Fusion/Util.hpp>
#include <Data/Raduda/Generic/Mutable.hpp>
#include <Data/Unit.hpp>
#include <Foreign/ForeignPtr.hpp>
#include <Foreign/Marshal/Utils.hpp>
#include <Foreign/Ptr.hpp>
#include <Foreign/Storable.hpp>

namespace tarnik {

namespace Data::Raduda::Storable::Mutable {

using Int = std::int64_t;
using Foreign::ForeignPtr::ForeignPtr;
using Foreign::Ptr::Ptr;
using Foreign::Storable::IsStorable;

template <IsStorable T>
struct MRaduda {
  Int length = 0;
  // The address of element 0 and the owner of its block.
  ForeignPtr<T> ptr;
};

// "Storable.basicUnsafeNew: negative length: <n>" and "...: length too
// large: <n>", each with its call-stack entry.
[[noreturn]] void negativeLength(Int n);
[[noreturn]] void lengthTooLarge(Int n);

// The most elements of s bytes whose byte count is an Int.
constexpr Int maxLength(Int s) { return std::numeric_limits<Int>::max() / (s > 1 ? s : 1); }

// A new pinned block of n elements, aligned for T and not cleared.
template <IsStorable T>
MRaduda<T> allocate(Int n) {
  namespace S = Foreign::Storable;
  if (n < 0) negativeLength(n);
  if (n > Mutable::maxLength(S::sizeOf<T>())) lengthTooLarge(n);
  return MRaduda<T>{n, Foreign::ForeignPtr::mallocPlainForeignPtrAlignedBytes<T>(n * S::sizeOf<T>(),
                                                                                  S::alignment<T>())};
}

namespace detail {

// The unsigned word of w bytes, for w in 1, 2, 4, 8.
template <Int W>
using Word = std::conditional_t<W == 1, std::uint8_t,
             std::conditional_t<W == 2, std::uint16_t, std::conditional_t<W == 4, std::uint32_t, std::uint64_t>>>;

}  // namespace detail

// x into element 0, then its bytes, read back as one word of type W, into
// the n - 1 word-sized positions after it.
template <class PM, class W, IsStorable T>
auto storableSetAsPrim(Int n, const ForeignPtr<T>& fp, const T& x) {
  static_assert(Int{sizeof(W)} == Foreign::Storable::sizeOf<T>());
  namespace Ty = Data::Primitive::Types;
  Ptr<T> p = fp.address();
  Foreign::Storable::poke(p, x);
  const W w = Ty::readOffAddr<W>(p, 0);
  Ty::setOffAddr<W>(Foreign::Ptr::plusPtr(p, sizeof(W)), 0, n - 1, w);
  return PM::pure(Data::Unit::unit);
}

// Every element becomes x: one write, then a word fill for elements of 1, 2,
// 4 or 8 bytes, doubling block copies for other sizes.
template <class PM, IsStorable T>
auto storableSet(const MRaduda<T>& v, const T& x) {
  const Int n = v.length;
  if (n == 0) return PM::pure(Data::Unit::unit);
  constexpr Int s = Foreign::Storable::sizeOf<T>();
  if constexpr (s == 1 || s == 2 || s == 4 || s == 8) {
    return Mutable::storableSetAsPrim<PM, detail::Word<s>>(n, v.ptr, x);
  } else {
    namespace U = Foreign::Marshal::Utils;
    Ptr<T> p = v.ptr.address();
    Foreign::Storable::poke(p, x);
    if (n <= 2) {
      U::copyBytes(Foreign::Ptr::plusPtr(p, s), p, (n - 1) * s);
    } else {
      U::copyBytes(Foreign::Ptr::plusPtr(p, s), p, s);
      Int i = 2;
      while (2 * i < n) {
        U::copyBytes(Foreign::Ptr::plusPtr(p, i * s), p, i * s);
        i *= 2;
      }
      U::copyBytes(Foreign::Ptr::plusPtr(p, i * s), p, (n - i) * s);
    }
    return PM::pure(Data::Unit::unit);
  }
}

}  // namespace Data::Raduda::Storable::Mutable

namespace Data::Raduda::Generic::Mutable::Base {

template <Foreign::Storable::IsStorable T>
struct MRaduda<Storable::Mutable::MRaduda<T>> : MRadudaDefaults<Storable::Mutable::MRaduda<T>> {
  using MV = Storable::Mutable::MRaduda<T>;
  using S = Foreign::Storable::Storable<T>;
  static constexpr Int s = S::sizeOf();

  static Int basicLength(const MV& v) noexcept { return v.length; }

  static MV basicUnsafeSlice(Int i, Int m, const MV& v) {
    assert(i >= 0 && m >= 0 && i + m <= v.length);
    return MV{m, Foreign::ForeignPtr::plusForeignPtr(v.ptr, i * s)};
  }

  // Byte ranges compared as unsigned addresses: an empty array inside the
  // other's range overlaps it, two empty arrays at one address do not.
  static bool basicOverlaps(const MV& a, const MV& b) noexcept {
    const auto p = reinterpret_cast<std::uintptr_t>(a.ptr.address());
    const auto q = reinterpret_cast<std::uintptr_t>(b.ptr.address());
    const auto bytes = [](Int n) { return static_cast<std::uintptr_t>(n * s); };
    return (q <= p && p < q + bytes(b.length)) || (p <= q && q < p + bytes(a.length));
  }

  template <class PM>
  static auto basicUnsafeNew(Int n) {
    return PM::pure(Storable::Mutable::allocate<T>(n));
  }

  // One byte fill with zeros.
  template <class PM>
  static auto basicInitialize(const MV& v) {
    Foreign::Marshal::Utils::fillBytes(v.ptr.address(), 0, v.length * s);
    return PM::pure(Data::Unit::unit);
  }

  template <class PM>
  static auto basicUnsafeRead(const MV& v, Int i) {
    assert(i >= 0 && i < v.length);
    return PM::pure(S::peekElemOff(v.ptr.address(), i));
  }

  template <class PM, class H>
  static auto basicUnsafeWrite(const MV& v, Int i, H&& x) {
    assert(i >= 0 && i < v.length);
    S::pokeElemOff(v.ptr.address(), i, T(Fusion::Util::force(x)));
    return PM::pure(Data::Unit::unit);
  }

  template <class PM, class H>
  static auto basicSet(const MV& v, H&& x) {
    if (v.length == 0) return PM::pure(Data::Unit::unit);
    return Storable::Mutable::storableSet<PM>(v, T(Fusion::Util::force(x)));
  }

  // The target's length, in one block copy.
  template <class PM>
  static auto basicUnsafeCopy(const MV& target, const MV& source) {
    Foreign::Marshal::Utils::copyBytes(target.ptr.address(), source.ptr.address(), target.length * s);
    return PM::pure(Data::Unit::unit);
  }

  template <class PM>
  static auto basicUnsafeMove(const MV& target, const MV& source) {
    Foreign::Marshal::Utils::moveBytes(target.ptr.address(), source.ptr.address(), target.length * s);
    return PM::pure(Data::Unit::unit);
  }

  // The sum wraps: a total past the largest Int is a negative length, and
  // fails before anything is allocated.
  template <class PM>
  static auto basicUnsafeGrow(const MV& v, Int by) {
    const Int n = static_cast<Int>(static_cast<std::uint64_t>(v.length) + static_cast<std::uint64_t>(by));
    MV w = Storable::Mutable::allocate<T>(n);
    Foreign::Marshal::Utils::copyBytes(w.ptr.address(), v.ptr.address(), v.length * s);
    return PM::pure(std::move(w));
  }
};

}  // namespace Data::Raduda::Generic::Mutable::Base

namespace Control::DeepSeq {

// The record is flat: nothing below it to evaluate.
template <Foreign::Storable::IsStorable T>
struct NFData<Data::Raduda::Storable::Mutable::MRaduda<T>> {
  static void rnf(const Data::Raduda::Storable::Mutable::MRaduda<T>&) noexcept {}
};

}  // namespace Control::DeepSeq

namespace Data::Raduda::Storable::Mutable {

namespace GM = Generic::Mutable;

// `liftRnf` ignores the element function: the elements are bytes.
template <class F, IsStorable T>
void liftRnf(F&&, const MRaduda<T>&) noexcept {}

// The operations the layouts share.
#define RADUDA_FACE_ELEM IsStorable
#define RADUDA_FACE_MARRAY MRaduda
#include <Data/Raduda/Faces/Mutable.hpp>

// The length a view of n elements of A has as elements of B: the floor of
// n × sizeOf A / sizeOf B, the product wrapping. A target size of 0 raises
// the divide-by-zero error, a size of -1 with the smallest product overflow.
template <IsStorable B, IsStorable A>
Int castLength(Int n) {
  namespace S = Foreign::Storable;
  using Control::Exception::ArithException;
  const Int sb = S::sizeOf<B>();
  const Int sa = S::sizeOf<A>();
  if (sb == 0) Control::Exception::throwArith(ArithException::DivideByZero);
  const Int bytes = static_cast<Int>(static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(sa));
  if (sb == -1 && bytes == std::numeric_limits<Int>::min())
    Control::Exception::throwArith(ArithException::Overflow);
  const Int q = bytes / sb;
  return (bytes % sb != 0 && ((bytes < 0) != (sb < 0))) ? q - 1 : q;
}

// The same memory seen as elements of B; trailing bytes short of a whole B
// are outside the result, and the address's alignment is the caller's care.
template <IsStorable B, IsStorable A>
MRaduda<B> unsafeCast(const MRaduda<A>& v) {
  return MRaduda<B>{Mutable::castLength<B, A>(v.length), Foreign::ForeignPtr::castForeignPtr<B>(v.ptr)};
}

// n elements from element i of fp, owned by fp's owner (finaliser and all).
template <IsStorable T>
MRaduda<T> unsafeFromForeignPtr(const ForeignPtr<T>& fp, Int i, Int n) {
  return MRaduda<T>{n, Foreign::ForeignPtr::plusForeignPtr(fp, i * Foreign::Storable::sizeOf<T>())};
}
template <IsStorable T>
MRaduda<T> unsafeFromForeignPtr0(const ForeignPtr<T>& fp, Int n) {
  return MRaduda<T>{n, fp};
}

// (the pointer to element 0, 0, the length) and (the pointer, the length).
template <IsStorable T>
std::tuple<ForeignPtr<T>, Int, Int> unsafeToForeignPtr(const MRaduda<T>& v) {
  return {v.ptr, 0, v.length};
}
template <IsStorable T>
std::pair<ForeignPtr<T>, Int> unsafeToForeignPtr0(const MRaduda<T>& v) {
  return {v.ptr, v.length};
}

// Runs f on the address of element 0; the block lives until f has returned.
template <IsStorable T, class F>
  requires std::is_invocable_v<F&, Ptr<T>>
decltype(auto) unsafeWith(const MRaduda<T>& v, F f) {
  return Foreign::ForeignPtr::withForeignPtr(v.ptr, std::move(f));
}

// Element types whose layout is their own C++ object representation.
template <class T>
concept NativeLayout = IsStorable<T> && std::is_trivially_copyable_v<T> && !std::is_same_v<T, bool> &&
                       Foreign::Storable::sizeOf<T>() == Int{sizeof(T)};

// The elements as a writable span; valid while the block lives.
template <NativeLayout T>
std::span<T> toSpan(const MRaduda<T>& v) noexcept {
  return {v.ptr.address(), static_cast<std::size_t>(v.length)};
}

}  // namespace Data::Raduda::Storable::Mutable

}  // namespace tarnik
