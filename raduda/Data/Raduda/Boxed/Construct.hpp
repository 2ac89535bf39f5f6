#pragma once
// Boxed arrays built from their own prefix or suffix. Element i is the
// deferred f(the elements before it), so an element that is never evaluated
// would keep a view of its own storage alive, and with it itself: a cycle
// that reference counting cannot free.
//
// So the deferred elements hold their views over a second, inner block with
// the same cells, owned through an anchor; the array handed out is an outer
// block whose last slot, beyond its length, is a sentinel that nobody reads.
// When the outer block goes, the sentinel tells the anchor, which lets the
// inner block go too unless an unevaluated element is still held elsewhere
// (then that element may still be demanded, and its view must stay).

#include <atomic>
#include <mutex>
#include <utility>

#include <Control/Monad/ST.hpp>
#include <Data/Node.hpp>
#include <Data/Raduda/Boxed/Core.hpp>

namespace tarnik {

namespace Data::Raduda {

namespace detail {

template <class T, class F>
class ConstructAnchor final : public Data::Node::Counted {
 public:
  ConstructAnchor(F f, Data::Primitive::Array::MutableArray<Slot<T>> inner)
      : f_(std::move(f)), inner_(std::move(inner)) {}

  // f applied to the window (start, len) of the inner block.
  T apply(Int start, Int len) const {
    Data::Primitive::Array::Array<Slot<T>> block;
    {
      std::lock_guard<std::mutex> lock(m_);
      block = Data::Primitive::Array::unsafeFreezeArray(inner_);
    }
    return T(f_(Raduda<T>{start, len, std::move(block)}));
  }

  // The outer block is gone: keep the inner one only while a deferred
  // element that somebody else holds may still be demanded.
  void outerReleased() noexcept {
    outerGone_ = true;
    settle(-1);
  }
  // Element `self` has been computed (its closure goes just before its cell
  // settles): after the outer block is gone, the inner one may be free now.
  void elementDone(Int self) noexcept {
    if (outerGone_) settle(self);
  }

 private:
  void settle(Int self) noexcept {
    Data::Primitive::Array::MutableArray<Slot<T>> dropped;  // released after the lock
    std::lock_guard<std::mutex> lock(m_);
    for (Int i = 0; i < inner_.size(); ++i)
      if (i != self && !inner_[i].isEvaluated() && !inner_[i].isUnique()) return;
    dropped = std::move(inner_);
  }

  F f_;
  mutable std::mutex m_;
  std::atomic<bool> outerGone_{false};
  Data::Primitive::Array::MutableArray<Slot<T>> inner_;
};

template <class T, class F>
struct ConstructElement {
  Data::Node::Ref<ConstructAnchor<T, F>> anchor;
  Int at, start, len;
  ConstructElement(Data::Node::Ref<ConstructAnchor<T, F>> a, Int i, Int s, Int l)
      : anchor(std::move(a)), at(i), start(s), len(l) {}
  ConstructElement(ConstructElement&&) noexcept = default;
  ConstructElement(const ConstructElement&) = delete;
  ~ConstructElement() {
    if (anchor) anchor->elementDone(at);
  }
  T operator()() const { return anchor->apply(start, len); }
};

// The sentinel's computation, never run: its destruction is the signal.
template <class T, class F>
struct ConstructWatch {
  Data::Node::Ref<ConstructAnchor<T, F>> anchor;
  ConstructWatch(Data::Node::Ref<ConstructAnchor<T, F>> a) : anchor(std::move(a)) {}
  ConstructWatch(ConstructWatch&&) noexcept = default;
  ConstructWatch(const ConstructWatch&) = delete;
  ~ConstructWatch() {
    if (anchor) anchor->outerReleased();
  }
  T operator()() const { Mutable::uninitialisedElement(); }
};

template <bool FromBack, class T, class F>
Raduda<T> construct(Int n, F f) {
  namespace A = Data::Primitive::Array;
  Mutable::MRaduda<T> inner = Generic::Mutable::new_<Control::Monad::ST::ST, Mutable::MRaduda<T>>(n);
  auto anchor = Data::Node::make<ConstructAnchor<T, F>>(std::move(f), inner._array);
  for (Int i = 0; i < n; ++i) {
    const Int at = FromBack ? n - 1 - i : i;
    inner._array[at] = Slot<T>::delay(ConstructElement<T, F>(anchor, at, FromBack ? n - i : 0, i));
  }
  auto outer = Mutable::allocate<T>(n + 1, Slot<T>::delay(ConstructWatch<T, F>(anchor)));
  A::copyMutableArray(outer._array, 0, inner._array, 0, n);
  return Raduda<T>{0, n, A::unsafeFreezeArray(std::move(outer._array))};
}

}  // namespace detail

// r[i] = f(the first i elements of r), each deferred; a negative n fails as
// `Mutable::new` does (line 466, "new").
template <class T, class F>
Raduda<T> constructN(Int n, F f) {
  return detail::construct<false, T>(n, std::move(f));
}
// r[n - 1 - i] = f(the last i elements of r).
template <class T, class F>
Raduda<T> constructrN(Int n, F f) {
  return detail::construct<true, T>(n, std::move(f));
}

}  // namespace Data::Raduda

}  // namespace tarnik
