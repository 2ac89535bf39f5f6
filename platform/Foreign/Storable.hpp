#pragma once
// The element-layout interface: how a value is laid out in raw memory.
//
// `Storable<T>` gives `sizeOf` and `alignment` in bytes (asked of the type,
// never of a value) and reads and writes at an address: `peekByteOff` and
// `pokeByteOff` at a byte offset, `peekElemOff` and `pokeElemOff` at an
// element index (byte offset index × sizeOf), `peek` and `poke` at the address
// itself. An instance defines the first four and inherits the others from
// `StorableDefaults`. Reads and writes need no alignment of the address.
//
// The scalar types are stored as their native bytes; `Bool` takes 4 bytes,
// written as 1 or 0 and read as true for any non-zero pattern.

#include <concepts>
#include <cstring>

#include <Data/Int.hpp>
#include <Foreign/Ptr.hpp>

namespace tarnik {

namespace Foreign::Storable {

using Data::Int::Int;
using Foreign::Ptr::Ptr;

template <class T>
struct Storable;

template <class T, class Self = Storable<T>>
struct StorableDefaults {
  static T peekElemOff(Ptr<T> p, Int i) { return Self::peekByteOff(p, i * Self::sizeOf()); }
  static void pokeElemOff(Ptr<T> p, Int i, const T& x) { Self::pokeByteOff(p, i * Self::sizeOf(), x); }
  static T peek(Ptr<T> p) { return Self::peekByteOff(p, 0); }
  static void poke(Ptr<T> p, const T& x) { Self::pokeByteOff(p, 0, x); }
};

namespace detail {
// A type stored as its own native bytes.
template <class T>
struct Native : StorableDefaults<T> {
  static constexpr Int sizeOf() noexcept { return sizeof(T); }
  static constexpr Int alignment() noexcept { return alignof(T); }
  static T peekByteOff(Ptr<void> p, Int off) noexcept {
    T x;
    std::memcpy(&x, static_cast<const char*>(p) + off, sizeof(T));
    return x;
  }
  static void pokeByteOff(Ptr<void> p, Int off, const T& x) noexcept {
    std::memcpy(static_cast<char*>(p) + off, &x, sizeof(T));
  }
};
}  // namespace detail

template <> struct Storable<std::int8_t> : detail::Native<std::int8_t> {};
template <> struct Storable<std::int16_t> : detail::Native<std::int16_t> {};
template <> struct Storable<std::int32_t> : detail::Native<std::int32_t> {};
template <> struct Storable<std::int64_t> : detail::Native<std::int64_t> {};
template <> struct Storable<std::uint8_t> : detail::Native<std::uint8_t> {};
template <> struct Storable<std::uint16_t> : detail::Native<std::uint16_t> {};
template <> struct Storable<std::uint32_t> : detail::Native<std::uint32_t> {};
template <> struct Storable<std::uint64_t> : detail::Native<std::uint64_t> {};
template <> struct Storable<char32_t> : detail::Native<char32_t> {};
template <> struct Storable<float> : detail::Native<float> {};
template <> struct Storable<double> : detail::Native<double> {};
template <class T>
struct Storable<T*> : detail::Native<T*> {};

template <>
struct Storable<bool> : StorableDefaults<bool> {
  static constexpr Int sizeOf() noexcept { return 4; }
  static constexpr Int alignment() noexcept { return 4; }
  static bool peekByteOff(Ptr<void> p, Int off) noexcept {
    return Storable<std::int32_t>::peekByteOff(p, off) != 0;
  }
  static void pokeByteOff(Ptr<void> p, Int off, bool x) noexcept {
    Storable<std::int32_t>::pokeByteOff(p, off, x ? 1 : 0);
  }
};

template <class T>
concept IsStorable = requires(Ptr<T> p, Int i, const T& x) {
  { Storable<T>::sizeOf() } -> std::same_as<Int>;
  { Storable<T>::alignment() } -> std::same_as<Int>;
  { Storable<T>::peekElemOff(p, i) } -> std::same_as<T>;
  Storable<T>::pokeElemOff(p, i, x);
};

template <IsStorable T>
constexpr Int sizeOf() {
  return Storable<T>::sizeOf();
}
template <IsStorable T>
constexpr Int alignment() {
  return Storable<T>::alignment();
}
template <IsStorable T>
T peek(Ptr<T> p) {
  return Storable<T>::peek(p);
}
template <IsStorable T>
void poke(Ptr<T> p, const T& x) {
  Storable<T>::poke(p, x);
}
template <IsStorable T>
T peekElemOff(Ptr<T> p, Int i) {
  return Storable<T>::peekElemOff(p, i);
}
template <IsStorable T>
void pokeElemOff(Ptr<T> p, Int i, const T& x) {
  Storable<T>::pokeElemOff(p, i, x);
}
template <IsStorable T>
T peekByteOff(Ptr<void> p, Int off) {
  return Storable<T>::peekByteOff(p, off);
}
template <IsStorable T>
void pokeByteOff(Ptr<void> p, Int off, const T& x) {
  Storable<T>::pokeByteOff(p, off, x);
}

}  // namespace Foreign::Storable

}  // namespace tarnik
