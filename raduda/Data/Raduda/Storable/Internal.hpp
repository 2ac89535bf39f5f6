#pragma once
// Address arithmetic on foreign pointers: the address changes, the owner
// stays.

#include <utility>

#include <Foreign/ForeignPtr.hpp>
#include <Foreign/Ptr.hpp>

namespace tarnik {

namespace Data::Raduda::Storable::Internal {

using Foreign::ForeignPtr::ForeignPtr;
using Foreign::Ptr::Ptr;

template <class T>
Ptr<T> getPtr(const ForeignPtr<T>& fp) noexcept {
  return fp.address();
}

// p with fp's owner.
template <class T>
ForeignPtr<T> setPtr(const ForeignPtr<T>& fp, Ptr<T> p) noexcept {
  return ForeignPtr<T>(p, fp.owner());
}

// f applied to fp's address, with fp's owner.
template <class F, class T>
ForeignPtr<T> updPtr(F&& f, const ForeignPtr<T>& fp) {
  Ptr<T> p = std::forward<F>(f)(fp.address());
  return ForeignPtr<T>(p, fp.owner());
}

}  // namespace Data::Raduda::Storable::Internal

}  // namespace tarnik
