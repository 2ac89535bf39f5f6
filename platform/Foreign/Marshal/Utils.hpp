#pragma once
// Raw memory transfers at addresses, in bytes. A count of 0 or below does
// nothing, so an empty range may sit at any address, null included.

#include <cstring>

#include <Data/Int.hpp>
#include <Data/Word.hpp>
#include <Foreign/Ptr.hpp>

namespace tarnik {

namespace Foreign::Marshal::Utils {

using Data::Int::Int;
using Data::Word::Word8;
using Foreign::Ptr::Ptr;

// n bytes from src to dst; the two ranges must not overlap.
template <class T, class U>
void copyBytes(Ptr<T> dst, Ptr<U> src, Int n) noexcept {
  if (n > 0) std::memcpy(static_cast<void*>(dst), static_cast<const void*>(src), static_cast<std::size_t>(n));
}

// n bytes from src to dst as if through a temporary: the ranges may overlap.
template <class T, class U>
void moveBytes(Ptr<T> dst, Ptr<U> src, Int n) noexcept {
  if (n > 0) std::memmove(static_cast<void*>(dst), static_cast<const void*>(src), static_cast<std::size_t>(n));
}

// n bytes from p set to x.
template <class T>
void fillBytes(Ptr<T> p, Word8 x, Int n) noexcept {
  if (n > 0) std::memset(static_cast<void*>(p), x, static_cast<std::size_t>(n));
}

}  // namespace Foreign::Marshal::Utils

}  // namespace tarnik
