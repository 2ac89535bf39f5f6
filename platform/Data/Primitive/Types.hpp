#pragma once
// The primitive-element interface: fixed-size plain values stored by value,
// back to back, in byte arrays or raw memory.
//
// `Prim<T>` gives the element size and alignment in bytes (asked of the type,
// never of a value) and, at an element index k (bytes k × size onward), reads
// from an immutable or a mutable byte array or an address, writes, and fills
// a run of slots with one value. Elements are stored in the machine's native
// byte order. Indices are unchecked.

#include <concepts>
#include <cstring>

#include <Data/Int.hpp>
#include <Data/Primitive/ByteArray.hpp>
#include <Foreign/Ptr.hpp>

namespace tarnik {

namespace Data::Primitive::Types {

using Data::Int::Int;
using Data::Primitive::ByteArray::ByteArray;
using Data::Primitive::ByteArray::MutableByteArray;
using Foreign::Ptr::Ptr;

template <class T>
struct Prim;

namespace detail {

template <class T>
struct Native {
  static constexpr Int sizeOf() noexcept { return sizeof(T); }
  static constexpr Int alignment() noexcept { return alignof(T); }

  static T load(const void* p) noexcept {
    T x;
    std::memcpy(&x, p, sizeof(T));
    return x;
  }
  static void store(void* p, T x) noexcept { std::memcpy(p, &x, sizeof(T)); }
  static void fill(void* p, Int n, T x) noexcept {
    auto* b = static_cast<unsigned char*>(p);
    if constexpr (sizeof(T) == 1) {
      if (n > 0) std::memset(b, static_cast<unsigned char>(x), static_cast<std::size_t>(n));
    } else {
      for (Int i = 0; i < n; ++i) std::memcpy(b + i * sizeof(T), &x, sizeof(T));
    }
  }

  static T indexByteArray(const ByteArray& a, Int i) noexcept { return load(a.data() + i * sizeOf()); }
  static T readByteArray(const MutableByteArray& a, Int i) noexcept { return load(a.data() + i * sizeOf()); }
  static void writeByteArray(const MutableByteArray& a, Int i, T x) noexcept { store(a.data() + i * sizeOf(), x); }
  static void setByteArray(const MutableByteArray& a, Int off, Int n, T x) noexcept {
    fill(a.data() + off * sizeOf(), n, x);
  }
  static T indexOffAddr(Ptr<const void> p, Int i) noexcept { return load(static_cast<const char*>(p) + i * sizeOf()); }
  static T readOffAddr(Ptr<const void> p, Int i) noexcept { return load(static_cast<const char*>(p) + i * sizeOf()); }
  static void writeOffAddr(Ptr<void> p, Int i, T x) noexcept { store(static_cast<char*>(p) + i * sizeOf(), x); }
  static void setOffAddr(Ptr<void> p, Int off, Int n, T x) noexcept { fill(static_cast<char*>(p) + off * sizeOf(), n, x); }
};

}  // namespace detail

template <> struct Prim<std::int8_t> : detail::Native<std::int8_t> {};
template <> struct Prim<std::int16_t> : detail::Native<std::int16_t> {};
template <> struct Prim<std::int32_t> : detail::Native<std::int32_t> {};
template <> struct Prim<std::int64_t> : detail::Native<std::int64_t> {};
template <> struct Prim<std::uint8_t> : detail::Native<std::uint8_t> {};
template <> struct Prim<std::uint16_t> : detail::Native<std::uint16_t> {};
template <> struct Prim<std::uint32_t> : detail::Native<std::uint32_t> {};
template <> struct Prim<std::uint64_t> : detail::Native<std::uint64_t> {};
template <> struct Prim<char32_t> : detail::Native<char32_t> {};
template <> struct Prim<float> : detail::Native<float> {};
template <> struct Prim<double> : detail::Native<double> {};
template <class T>
struct Prim<T*> : detail::Native<T*> {};

template <class T>
concept IsPrim = requires(const ByteArray& a, const MutableByteArray& m, Int i, T x) {
  { Prim<T>::sizeOf() } -> std::same_as<Int>;
  { Prim<T>::indexByteArray(a, i) } -> std::same_as<T>;
  { Prim<T>::readByteArray(m, i) } -> std::same_as<T>;
  Prim<T>::writeByteArray(m, i, x);
  Prim<T>::setByteArray(m, i, i, x);
};

template <IsPrim T>
constexpr Int sizeOf() {
  return Prim<T>::sizeOf();
}
template <IsPrim T>
constexpr Int alignment() {
  return Prim<T>::alignment();
}
template <IsPrim T>
T indexByteArray(const ByteArray& a, Int i) {
  return Prim<T>::indexByteArray(a, i);
}
template <IsPrim T>
T readByteArray(const MutableByteArray& a, Int i) {
  return Prim<T>::readByteArray(a, i);
}
template <IsPrim T>
void writeByteArray(const MutableByteArray& a, Int i, T x) {
  Prim<T>::writeByteArray(a, i, x);
}
// Writes x into the n slots from element index off.
template <IsPrim T>
void setByteArray(const MutableByteArray& a, Int off, Int n, T x) {
  Prim<T>::setByteArray(a, off, n, x);
}
template <IsPrim T>
T indexOffAddr(Ptr<const void> p, Int i) {
  return Prim<T>::indexOffAddr(p, i);
}
template <IsPrim T>
T readOffAddr(Ptr<const void> p, Int i) {
  return Prim<T>::readOffAddr(p, i);
}
template <IsPrim T>
void writeOffAddr(Ptr<void> p, Int i, T x) {
  Prim<T>::writeOffAddr(p, i, x);
}
template <IsPrim T>
void setOffAddr(Ptr<void> p, Int off, Int n, T x) {
  Prim<T>::setOffAddr(p, off, n, x);
}

}  // namespace Data::Primitive::Types

}  // namespace tarnik
