#pragma once
// Plain addresses. `Ptr<T>` is the address of a T in memory that someone
// else owns; arithmetic on it counts bytes, never elements, because element
// layouts (`Storable`) need not be those of the C++ type.

#include <cstdint>

#include <Data/Int.hpp>

namespace tarnik {

namespace Foreign::Ptr {

using Data::Int::Int;

template <class T>
using Ptr = T*;

template <class T = void>
constexpr Ptr<T> nullPtr() noexcept {
  return nullptr;
}

// The address n bytes after p, seen as the address of a U.
template <class U = void, class T>
Ptr<U> plusPtr(Ptr<T> p, Int n) noexcept {
  return reinterpret_cast<Ptr<U>>(reinterpret_cast<std::uintptr_t>(p) + static_cast<std::uintptr_t>(n));
}

// The distance in bytes from q to p.
template <class T, class U>
Int minusPtr(Ptr<T> p, Ptr<U> q) noexcept {
  return static_cast<Int>(reinterpret_cast<std::uintptr_t>(p) - reinterpret_cast<std::uintptr_t>(q));
}

template <class U, class T>
Ptr<U> castPtr(Ptr<T> p) noexcept {
  return reinterpret_cast<Ptr<U>>(p);
}

// The first address at or after p that is a multiple of n (n > 0).
template <class T>
Ptr<T> alignPtr(Ptr<T> p, Int n) noexcept {
  auto a = reinterpret_cast<std::uintptr_t>(p);
  auto r = a % static_cast<std::uintptr_t>(n);
  return r == 0 ? p : reinterpret_cast<Ptr<T>>(a + static_cast<std::uintptr_t>(n) - r);
}

}  // namespace Foreign::Ptr

}  // namespace tarnik
