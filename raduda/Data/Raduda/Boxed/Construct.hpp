#pragma once
// Boxed arrays built from their own prefix or suffix. Element i is the
// deferred f(the elements before it), so an element that is never evaluated
// would keep a view of its own storage alive, and with it itself: a cycle
// that reference counting cannot free.
//
// So the cycle is kept inside a core: the computing cells, owned by the core
// in an inner block, and the block that f's views see (the same cells and a
// watch slot past them, whose closure is never run and reports the block's
// end). The array handed out holds forwarding cells instead, each holding an
// anchor and taking its value from the computing cell, which runs f once for
// the array and for every view. Reads and copies of the array hold the
// anchor that way. When the anchor's count falls to zero, the core keeps its
// cells only while a view f kept, or a computing cell read out of one, may
// still demand an element; it looks again when such a view goes and when
// such an element is computed.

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
class ConstructCore;

// The watch slot's computation: its destruction is the signal.
template <class T, class F>
struct ConstructViewsWatch {
  Data::Node::Ref<ConstructCore<T, F>> core;
  explicit ConstructViewsWatch(Data::Node::Ref<ConstructCore<T, F>> c) : core(std::move(c)) {}
  ConstructViewsWatch(ConstructViewsWatch&&) noexcept = default;
  ConstructViewsWatch(const ConstructViewsWatch&) = delete;
  ~ConstructViewsWatch() {
    if (core) core->viewsReleased();
  }
  T operator()() const { Mutable::uninitialisedElement(); }
};

template <class T, class F>
class ConstructCore final : public Data::Node::Counted {
  using Cells = Data::Primitive::Array::MutableArray<Slot<T>>;
  using Views = Data::Primitive::Array::Array<Slot<T>>;

 public:
  ConstructCore(F f, Cells inner) : f_(std::move(f)), inner_(std::move(inner)) {}

  // f applied to the window (start, len) of the views' block.
  T apply(Int start, Int len) const {
    return T(f_(Raduda<T>{start, len, views()}));
  }

  // The computing cell of element i; only valid while the anchor lives.
  const Slot<T>& element(Int i) const noexcept { return inner_[i]; }

  // Locals declared before the lock are released after it: the cells'
  // closures and the views' watch report back to this core.
  void anchorReleased() noexcept {
    Views views;
    Cells cells;
    std::lock_guard<std::mutex> lock(m_);
    anchorGone_.store(true, std::memory_order_release);
    views = std::move(views_);
    cells = settle(-1);
  }
  void viewsReleased() noexcept {
    Cells cells;
    std::lock_guard<std::mutex> lock(m_);
    --liveViews_;
    cells = settle(-1);
  }
  // Element `self` has been computed (its closure goes just before its cell
  // settles).
  void elementDone(Int self) noexcept {
    if (!anchorGone_.load(std::memory_order_acquire)) return;
    Cells cells;
    std::lock_guard<std::mutex> lock(m_);
    cells = settle(self);
  }

 private:
  // The block f's views see. While the anchor lives the core keeps one;
  // afterwards each call that finds none alive makes its own (such calls
  // come only through views or cells that f kept).
  Views views() const {
    std::lock_guard<std::mutex> lock(m_);
    if (views_.size() != 0) return views_;
    const Int n = inner_.size();
    auto block = Mutable::allocate<T>(n + 1, Data::Raduda::uninitialised<T>());
    Data::Primitive::Array::copyMutableArray(block._array, 0, inner_, 0, n);
    block._array[n] = Slot<T>::delay(
        ConstructViewsWatch<T, F>(Data::Node::Ref<ConstructCore>::share(const_cast<ConstructCore*>(this))));
    ++liveViews_;
    Views made = Data::Primitive::Array::unsafeFreezeArray(std::move(block._array));
    if (!anchorGone_.load(std::memory_order_relaxed)) views_ = made;
    return made;
  }

  // Under the lock: the cells, once nothing outside can demand one.
  Cells settle(Int self) noexcept {
    if (!anchorGone_.load(std::memory_order_relaxed) || liveViews_ != 0) return {};
    for (Int i = 0; i < inner_.size(); ++i)
      if (i != self && !inner_[i].isEvaluated() && !inner_[i].isUnique()) return {};
    return std::move(inner_);
  }

  F f_;
  mutable std::mutex m_;
  std::atomic<bool> anchorGone_{false};
  mutable Int liveViews_ = 0;
  mutable Views views_;
  Cells inner_;
};

// Held by the array's forwarding cells and by nothing else.
template <class T, class F>
class ConstructAnchor final : public Data::Node::Counted {
 public:
  explicit ConstructAnchor(Data::Node::Ref<ConstructCore<T, F>> core) : core_(std::move(core)) {}
  ~ConstructAnchor() override { core_->anchorReleased(); }
  const ConstructCore<T, F>& core() const noexcept { return *core_; }

 private:
  Data::Node::Ref<ConstructCore<T, F>> core_;
};

// The computation of element `at` from the window (start, len).
template <class T, class F>
struct ConstructElement {
  Data::Node::Ref<ConstructCore<T, F>> core;
  Int at, start, len;
  ConstructElement(Data::Node::Ref<ConstructCore<T, F>> c, Int i, Int s, Int l)
      : core(std::move(c)), at(i), start(s), len(l) {}
  ConstructElement(ConstructElement&&) noexcept = default;
  ConstructElement(const ConstructElement&) = delete;
  ~ConstructElement() {
    if (core) core->elementDone(at);
  }
  T operator()() const { return core->apply(start, len); }
};

// The array's element `at`: the computing cell's value.
template <class T, class F>
struct ConstructForward {
  Data::Node::Ref<ConstructAnchor<T, F>> anchor;
  Int at;
  T operator()() const { return anchor->core().element(at).force(); }
};

template <bool FromBack, class T, class F>
Raduda<T> construct(Int n, F f) {
  namespace A = Data::Primitive::Array;
  Mutable::MRaduda<T> inner = Generic::Mutable::new_<Control::Monad::ST::ST, Mutable::MRaduda<T>>(n);
  auto core = Data::Node::make<ConstructCore<T, F>>(std::move(f), inner._array);
  for (Int i = 0; i < n; ++i) {
    const Int at = FromBack ? n - 1 - i : i;
    inner._array[at] = Slot<T>::delay(ConstructElement<T, F>(core, at, FromBack ? n - i : 0, i));
  }
  auto anchor = Data::Node::make<ConstructAnchor<T, F>>(std::move(core));
  auto outer = Mutable::allocate<T>(n, Data::Raduda::uninitialised<T>());
  for (Int i = 0; i < n; ++i) outer._array[i] = Slot<T>::delay(ConstructForward<T, F>{anchor, i});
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
