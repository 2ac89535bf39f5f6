#pragma once
// Foreign pointers: an address together with the owner of the memory it
// points into.
//
// The owner (`ForeignPtrContents`) is shared by every foreign pointer into
// its block and keeps the memory alive while anyone holds it. A pinned block
// from `mallocPlainForeignPtrAlignedBytes` is owned by a `PlainPtr` owner,
// without a finaliser, and freed with its last holder; `newForeignPtr` makes an owner for memory the
// caller allocated, which runs the caller's finaliser then. The memory never
// moves. `withForeignPtr` lends the raw address to an action and holds the
// owner until the action has finished, whatever happens to the caller's
// handles meanwhile.

#include <cstdint>
#include <type_traits>
#include <utility>

#include <Data/Int.hpp>
#include <Data/Node.hpp>
#include <Data/Word.hpp>
#include <Foreign/Ptr.hpp>

namespace tarnik {

namespace Foreign::ForeignPtr {

using Data::Int::Int;
using Data::Word::Word8;
using Foreign::Ptr::Ptr;

namespace detail {

// An owner is a node of the counted-node core.
class Owner : public Data::Node::Counted {
 protected:
  Owner() noexcept = default;
};

template <class T, class F>
class FinalizerOwner final : public Owner {
 public:
  FinalizerOwner(F f, Ptr<T> p) : f_(std::move(f)), p_(p) {}
  ~FinalizerOwner() override {
    // Runs when the last holder lets go, where nobody could catch what it raises.
    try {
      f_(p_);
    } catch (...) {
    }
  }

 private:
  F f_;
  Ptr<T> p_;
};

}  // namespace detail

// The owner of a block of memory.
class ForeignPtrContents {
 public:
  ForeignPtrContents() noexcept = default;
  // Takes over a newly made owner.
  explicit ForeignPtrContents(detail::Owner* o) noexcept : o_(Data::Node::Ref<detail::Owner>::adopt(o)) {}
  void swap(ForeignPtrContents& x) noexcept { o_.swap(x.o_); }
  bool operator==(const ForeignPtrContents& x) const noexcept { return o_ == x.o_; }
  // Whether this is the owner of a pinned block made here (no finaliser).
  bool isPlainPtr() const noexcept;

 private:
  Data::Node::Ref<detail::Owner> o_;
};

template <class T>
class ForeignPtr {
 public:
  ForeignPtr() noexcept = default;
  ForeignPtr(Ptr<T> addr, ForeignPtrContents owner) noexcept : addr_(addr), owner_(std::move(owner)) {}

  Ptr<T> address() const noexcept { return addr_; }
  const ForeignPtrContents& owner() const noexcept { return owner_; }

  // Foreign pointers are equal when their addresses are.
  template <class U>
  bool operator==(const ForeignPtr<U>& o) const noexcept {
    return static_cast<const void*>(addr_) == static_cast<const void*>(o.address());
  }

 private:
  Ptr<T> addr_ = nullptr;
  ForeignPtrContents owner_;
};

namespace detail {
// A pinned block of size bytes whose address is a multiple of align.
ForeignPtr<Word8> allocatePinned(Int size, Int align);
}  // namespace detail

// A pinned block of size bytes, not cleared, at an address that is a
// multiple of align (alignments below 1 count as 1). A negative size raises
// `ErrorCall` and allocates nothing.
template <class T = Word8>
ForeignPtr<T> mallocPlainForeignPtrAlignedBytes(Int size, Int align) {
  ForeignPtr<Word8> p = detail::allocatePinned(size, align);
  return ForeignPtr<T>(reinterpret_cast<Ptr<T>>(p.address()), p.owner());
}

// The same, aligned for any scalar type (16 bytes).
template <class T = Word8>
ForeignPtr<T> mallocPlainForeignPtrBytes(Int size) {
  return tarnik::Foreign::ForeignPtr::mallocPlainForeignPtrAlignedBytes<T>(size, 16);
}

// Owns memory the caller allocated: finalizer(p) runs when the last holder
// lets go.
template <class T, class F>
  requires std::is_invocable_v<F&, Ptr<T>>
ForeignPtr<T> newForeignPtr(F finalizer, Ptr<T> p) {
  return ForeignPtr<T>(p, ForeignPtrContents(new detail::FinalizerOwner<T, F>(std::move(finalizer), p)));
}

// Owns memory that needs nothing done when the last holder lets go.
template <class T>
ForeignPtr<T> newForeignPtr_(Ptr<T> p) {
  return tarnik::Foreign::ForeignPtr::newForeignPtr([](Ptr<T>) {}, p);
}

// Runs f on the address and holds the owner until f has returned.
template <class T, class F>
  requires std::is_invocable_v<F&, Ptr<T>>
decltype(auto) withForeignPtr(const ForeignPtr<T>& fp, F f) {
  ForeignPtr<T> keep = fp;
  return f(keep.address());
}

// The address, for a caller that itself keeps the owner alive meanwhile.
template <class T>
Ptr<T> unsafeForeignPtrToPtr(const ForeignPtr<T>& fp) noexcept {
  return fp.address();
}

// The same memory seen as holding U.
template <class U, class T>
ForeignPtr<U> castForeignPtr(const ForeignPtr<T>& fp) noexcept {
  return ForeignPtr<U>(reinterpret_cast<Ptr<U>>(fp.address()), fp.owner());
}

// The address n bytes further, with the same owner.
template <class U = void, class T>
auto plusForeignPtr(const ForeignPtr<T>& fp, Int n) noexcept {
  using R = std::conditional_t<std::is_void_v<U>, T, U>;
  return ForeignPtr<R>(Foreign::Ptr::plusPtr<R>(fp.address(), n), fp.owner());
}

}  // namespace Foreign::ForeignPtr

}  // namespace tarnik
