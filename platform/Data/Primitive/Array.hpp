#pragma once
// Arrays of references: a count n and n slots, shared by their holders and
// released with the last one.
//
// A `MutableArray<T>` is created with every slot holding one value, written
// by the one operation that holds it, and frozen in place (`unsafeFreezeArray`)
// into an `Array<T>` that nothing writes again; freezing and thawing relabel
// the same slots without a copy, and `unsafeThawArray` lets every holder of
// the frozen array see later writes. Indices, offsets and counts are
// unchecked; the count of a new array is checked: a negative count, or one
// whose byte size does not fit, raises `ErrorCall`.
//
// The slot type T is the caller's. Boxed representations store `Boxed<A>`:
// an evaluated value held inline or a deferred value (`Lazy<A>`), so that an
// array of plain values costs one allocation and only computations live on
// the heap. Where the identity of a value object matters, store `Lazy<A>`
// (or another shared handle) instead.

#include <atomic>
#include <functional>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <variant>

#include <Data/Int.hpp>
#include <Data/Lazy.hpp>
#include <Data/Node.hpp>

namespace tarnik {

namespace Data::Primitive::Array {

using Data::Int::Int;
using Data::Lazy::Lazy;

// A boxed element: an evaluated value inline, or a deferred value that is
// computed on first demand and shared by every copy of the slot.
template <class T>
class Boxed {
 public:
  Boxed(const T& value) : v_(std::in_place_index<0>, value) {}
  Boxed(T&& value) : v_(std::in_place_index<0>, std::move(value)) {}
  Boxed(Lazy<T> deferred) : v_(std::in_place_index<1>, std::move(deferred)) {}

  // A slot whose value is f(), computed on first demand.
  template <class F>
    requires std::is_invocable_r_v<T, F&>
  static Boxed delay(F f) {
    return Boxed(Lazy<T>::delay(std::move(f)));
  }

  // The value, computing it on first demand; raises what the computation raised.
  const T& force() const {
    if (const T* v = std::get_if<0>(&v_)) return *v;
    return std::get_if<1>(&v_)->force();
  }
  const T& operator*() const { return force(); }
  const T* operator->() const { return &force(); }

  // True once the value or the failure is known; computes nothing.
  bool isEvaluated() const noexcept {
    const Lazy<T>* l = std::get_if<1>(&v_);
    return l == nullptr || l->isEvaluated();
  }
  // The slot as a deferred value: its own cell, or a new ready one.
  Lazy<T> toLazy() const {
    if (const T* v = std::get_if<0>(&v_)) return Lazy<T>(*v);
    return *std::get_if<1>(&v_);
  }

 private:
  std::variant<T, Lazy<T>> v_;
};

namespace detail {

[[noreturn]] void throwNegativeSize(const char* function, Int n);
[[noreturn]] void throwSizeTooLarge(const char* function, Int n);

// A block is a node of the counted-node core: an array of arrays, however
// deep, is released without recursion.
template <class T>
struct Block final : Data::Node::Counted {
  static_assert(alignof(T) <= 16, "slots are placed after a header of at most 32 bytes");

  Int size;

  explicit Block(Int n) noexcept : size(n) {}
  ~Block() override { std::destroy_n(slots(), size); }
  static void operator delete(void* p) { ::operator delete(p); }
  T* slots() noexcept { return reinterpret_cast<T*>(reinterpret_cast<char*>(this) + header); }

  static constexpr Int header = alignof(T) > 8 ? 32 : 24;

  // A block of n slots, none of them made yet (size counts the ones made).
  static Block* allocate(const char* function, Int n) {
    if (n < 0) throwNegativeSize(function, n);
    Int bytes = 0;
    if (__builtin_mul_overflow(n, Int{sizeof(T)}, &bytes) || __builtin_add_overflow(bytes, header, &bytes))
      throwSizeTooLarge(function, n);
    return new (::operator new(static_cast<std::size_t>(bytes))) Block(0);
  }

  // A block of n slots each holding a copy of x.
  static Block* filled(const char* function, Int n, const T& x) {
    Block* b = allocate(function, n);
    try {
      for (; b->size < n; ++b->size) new (b->slots() + b->size) T(x);
    } catch (...) {
      delete b;
      throw;
    }
    return b;
  }
  // A block of n slots holding copies of src[0 .. n).
  static Block* copied(const char* function, const T* src, Int n) {
    Block* b = allocate(function, n);
    try {
      for (; b->size < n; ++b->size) new (b->slots() + b->size) T(src[b->size]);
    } catch (...) {
      delete b;
      throw;
    }
    return b;
  }
};
static_assert(sizeof(Block<char>) <= Block<char>::header);

template <class T>
class Handle {
 public:
  Handle() noexcept = default;
  explicit Handle(Block<T>* b) noexcept : b_(Data::Node::Ref<Block<T>>::adopt(b)) {}
  void swap(Handle& o) noexcept { b_.swap(o.b_); }

  Int size() const noexcept { return b_ ? b_->size : 0; }
  T* slots() const noexcept { return b_ ? b_->slots() : nullptr; }
  Block<T>* block() const noexcept { return b_.get(); }

 private:
  Data::Node::Ref<Block<T>> b_;
};

// Copies n slots from src to dst; the ranges may overlap.
template <class T>
void copySlots(T* dst, const T* src, Int n) {
  // std::less orders the slots of different arrays too.
  std::less<const T*> before;
  if (!before(src, dst) || !before(dst, src + n)) {
    for (Int i = 0; i < n; ++i) dst[i] = src[i];
  } else {
    for (Int i = n; i-- > 0;) dst[i] = src[i];
  }
}

}  // namespace detail

// A frozen array of references.
template <class T>
class Array {
 public:
  Array() noexcept = default;  // the empty array
  explicit Array(detail::Handle<T> h) noexcept : h_(std::move(h)) {}

  Int size() const noexcept { return h_.size(); }
  const T* begin() const noexcept { return h_.slots(); }
  const T* end() const noexcept { return h_.slots() + h_.size(); }
  const T& operator[](Int i) const noexcept { return h_.slots()[i]; }

  const detail::Handle<T>& handle() const noexcept { return h_; }
  detail::Handle<T> takeHandle() && noexcept { return std::move(h_); }

 private:
  detail::Handle<T> h_;
};

// An array of references being filled.
template <class T>
class MutableArray {
 public:
  MutableArray() noexcept = default;  // the empty array
  explicit MutableArray(detail::Handle<T> h) noexcept : h_(std::move(h)) {}

  Int size() const noexcept { return h_.size(); }
  T* begin() const noexcept { return h_.slots(); }
  T* end() const noexcept { return h_.slots() + h_.size(); }
  T& operator[](Int i) const noexcept { return h_.slots()[i]; }

  const detail::Handle<T>& handle() const noexcept { return h_; }
  detail::Handle<T> takeHandle() && noexcept { return std::move(h_); }

 private:
  detail::Handle<T> h_;
};

// A new array of n slots, each holding x.
template <class T>
MutableArray<T> newArray(Int n, const T& x) {
  return MutableArray<T>(detail::Handle<T>(detail::Block<T>::filled("newArray", n, x)));
}

// A new array of a fixed number of slots, made in order: each slot is made
// from its first value, without first holding a filler that a write would
// replace; `finish` makes the slots still missing copies of x.
template <class T>
class ArrayBuilder {
 public:
  ArrayBuilder() noexcept = default;  // no slots
  explicit ArrayBuilder(Int capacity)
      : h_(detail::Block<T>::allocate("newArray", capacity)), capacity_(capacity) {}

  Int capacity() const noexcept { return capacity_; }
  Int size() const noexcept { return h_.size(); }

  // Makes the next slot from args; size() < capacity().
  template <class... Args>
  void emplace(Args&&... args) {
    detail::Block<T>* b = h_.block();
    new (b->slots() + b->size) T(std::forward<Args>(args)...);
    ++b->size;
  }
  // Makes the next n slots copies of src[0 .. n).
  void append(const T* src, Int n) {
    for (Int i = 0; i < n; ++i) emplace(src[i]);
  }
  // The slots made so far move to new storage of the given capacity
  // (at least size()).
  void regrow(Int capacity) {
    ArrayBuilder bigger(capacity);
    T* from = h_.slots();
    for (Int i = 0, n = size(); i < n; ++i) bigger.emplace(std::move_if_noexcept(from[i]));
    *this = std::move(bigger);
  }
  MutableArray<T> finish(const T& x) && {
    while (size() < capacity_) emplace(x);
    return MutableArray<T>(std::move(h_));
  }

 private:
  detail::Handle<T> h_;
  Int capacity_ = 0;
};

template <class T>
Int sizeofArray(const Array<T>& a) noexcept {
  return a.size();
}
template <class T>
Int sizeofMutableArray(const MutableArray<T>& a) noexcept {
  return a.size();
}

// The reference in slot i, as stored: nothing is forced.
template <class T>
const T& indexArray(const Array<T>& a, Int i) noexcept {
  return a[i];
}
template <class T>
T readArray(const MutableArray<T>& a, Int i) {
  return a[i];
}
template <class T>
void writeArray(const MutableArray<T>& a, Int i, T x) {
  a[i] = std::move(x);
}

// The same slots, relabelled; the mutable array must not be written again.
template <class T>
Array<T> unsafeFreezeArray(MutableArray<T> a) noexcept {
  return Array<T>(std::move(a).takeHandle());
}
// The same slots, writable; every holder of the array sees the writes.
template <class T>
MutableArray<T> unsafeThawArray(Array<T> a) noexcept {
  return MutableArray<T>(std::move(a).takeHandle());
}

// Identity of the slots, not equality of their contents.
template <class T>
bool sameArray(const Array<T>& a, const Array<T>& b) noexcept {
  return a.handle().block() == b.handle().block();
}
template <class T>
bool sameMutableArray(const MutableArray<T>& a, const MutableArray<T>& b) noexcept {
  return a.handle().block() == b.handle().block();
}

// Copies n references of src from srcOff into dst at dstOff.
template <class T>
void copyArray(const MutableArray<T>& dst, Int dstOff, const Array<T>& src, Int srcOff, Int n) {
  detail::copySlots(dst.begin() + dstOff, src.begin() + srcOff, n);
}
// The same between mutable arrays; ranges of one array may overlap.
template <class T>
void copyMutableArray(const MutableArray<T>& dst, Int dstOff, const MutableArray<T>& src, Int srcOff, Int n) {
  detail::copySlots(dst.begin() + dstOff, src.begin() + srcOff, n);
}

// New arrays holding n references of a from off.
template <class T>
Array<T> cloneArray(const Array<T>& a, Int off, Int n) {
  return Array<T>(detail::Handle<T>(detail::Block<T>::copied("cloneArray", a.begin() + off, n)));
}
template <class T>
MutableArray<T> cloneMutableArray(const MutableArray<T>& a, Int off, Int n) {
  return MutableArray<T>(detail::Handle<T>(detail::Block<T>::copied("cloneMutableArray", a.begin() + off, n)));
}
// A frozen copy of n slots of a from off; a stays as it was.
template <class T>
Array<T> freezeArray(const MutableArray<T>& a, Int off, Int n) {
  return tarnik::Data::Primitive::Array::unsafeFreezeArray(tarnik::Data::Primitive::Array::cloneMutableArray(a, off, n));
}
// A mutable copy of n slots of a from off.
template <class T>
MutableArray<T> thawArray(const Array<T>& a, Int off, Int n) {
  return MutableArray<T>(detail::Handle<T>(detail::Block<T>::copied("thawArray", a.begin() + off, n)));
}

// Cuts a down to its first k slots in place (0 <= k <= its size).
template <class T>
void shrinkMutableArray(const MutableArray<T>& a, Int k) noexcept {
  if (k == a.size()) return;
  std::destroy_n(a.begin() + k, a.size() - k);
  a.handle().block()->size = k;
}

}  // namespace Data::Primitive::Array

}  // namespace tarnik
