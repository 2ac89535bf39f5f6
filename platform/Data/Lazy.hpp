#pragma once
// Deferred values.
//
// A `Lazy<T>` is a shared cell holding either a value or a computation of
// one. The computation runs once, on first demand (`force`), whichever thread
// demands it first; other threads demanding it meanwhile wait for it. The cell
// keeps the value, or the exception the computation raised, which is raised
// again on every later demand. A computation that demands its own cell raises
// `NonTermination` instead of deadlocking. Once evaluated, a cell is read with
// one atomic load and no lock, and its computation (with everything it
// captured) is released.
//
// Two mechanisms keep long chains of cells safe:
//  - cells released while another cell is being released are queued and
//    destroyed by the outermost release, so dropping a chain of a million
//    cells never recurses;
//  - a computation started with little stack left continues on a fresh, large
//    stack, so forcing a cell that demands a million cells before it completes.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include <Control/Exception.hpp>

namespace Data::Lazy {

namespace detail {

class CellBase {
 public:
  CellBase(const CellBase&) = delete;
  CellBase& operator=(const CellBase&) = delete;

  void retain() noexcept { refs_.fetch_add(1, std::memory_order_relaxed); }
  void release() noexcept {
    if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) destroy(this);
  }

 protected:
  enum State : std::uint32_t { Unevaluated, Evaluating, Evaluated, Failed };

  explicit CellBase(State s) noexcept : state_(s) {}
  virtual ~CellBase() = default;

  // Claims the cell for this thread and runs `evaluate`, or waits for the
  // thread that claimed it; returns once the cell is Evaluated or Failed.
  void settle();
  // Computes and stores the value or the exception; drops the computation.
  virtual void evaluate() noexcept = 0;

  std::atomic<std::uint32_t> state_;

 private:
  static void destroy(CellBase* cell) noexcept;

  std::atomic<std::uint32_t> refs_{1};
  std::atomic<std::uint64_t> owner_{0};
  CellBase* nextDead_ = nullptr;
};

// True when the calling thread has so little stack left that a computation
// should move to a fresh stack.
bool stackIsLow() noexcept;
// Runs `body` to completion on a fresh stack, in the same evaluation context
// (so loop detection still sees the cells this thread is computing), and
// raises again whatever it raised.
void runOnFreshStack(const std::function<void()>& body);

template <class T>
class Cell : public CellBase {
 public:
  const T& force() {
    if (state_.load(std::memory_order_acquire) != Evaluated) settleOrRaise();
    return value_;
  }
  bool isEvaluated() const noexcept {
    auto s = state_.load(std::memory_order_acquire);
    return s == Evaluated || s == Failed;
  }
  bool hasValue() const noexcept { return state_.load(std::memory_order_acquire) == Evaluated; }

 protected:
  Cell() noexcept : CellBase(Unevaluated) {}
  template <class... Args>
  explicit Cell(std::in_place_t, Args&&... args) : CellBase(Evaluated) {
    new (&value_) T(std::forward<Args>(args)...);
  }
  explicit Cell(std::exception_ptr e) noexcept : CellBase(Failed) { new (&error_) std::exception_ptr(std::move(e)); }
  ~Cell() override {
    auto s = state_.load(std::memory_order_relaxed);
    if (s == Evaluated) value_.~T();
    if (s == Failed) error_.~exception_ptr();
  }

  // Runs the computation into the cell's storage; for thunk cells only.
  virtual T compute() { std::terminate(); }
  virtual void dropComputation() noexcept {}

  void evaluate() noexcept final {
    try {
      if (stackIsLow()) {
        runOnFreshStack([this] { new (&value_) T(compute()); });
      } else {
        new (&value_) T(compute());
      }
      state_.store(Evaluated, std::memory_order_release);
    } catch (...) {
      new (&error_) std::exception_ptr(std::current_exception());
      state_.store(Failed, std::memory_order_release);
    }
    dropComputation();
  }

 private:
  void settleOrRaise() {
    settle();
    if (state_.load(std::memory_order_acquire) == Failed) std::rethrow_exception(error_);
  }

  union {
    T value_;
    std::exception_ptr error_;
  };
};

template <class T>
class ValueCell final : public Cell<T> {
 public:
  template <class... Args>
  explicit ValueCell(std::in_place_t, Args&&... args) : Cell<T>(std::in_place, std::forward<Args>(args)...) {}
};

template <class T>
class ErrorCell final : public Cell<T> {
 public:
  explicit ErrorCell(std::exception_ptr e) noexcept : Cell<T>(std::move(e)) {}
};

template <class T, class F>
class ThunkCell final : public Cell<T> {
 public:
  explicit ThunkCell(F f) : engaged_(true) { new (&f_) F(std::move(f)); }
  ~ThunkCell() override { dropComputation(); }

 private:
  T compute() override { return f_(); }
  void dropComputation() noexcept override {
    if (engaged_) {
      engaged_ = false;
      f_.~F();
    }
  }
  union {
    F f_;
  };
  bool engaged_;
};

}  // namespace detail

template <class T>
class Lazy {
 public:
  using value_type = T;

  // A ready-made, evaluated cell.
  Lazy(const T& value) : cell_(new detail::ValueCell<T>(std::in_place, value)) {}
  Lazy(T&& value) : cell_(new detail::ValueCell<T>(std::in_place, std::move(value))) {}
  template <class... Args>
  explicit Lazy(std::in_place_t, Args&&... args)
      : cell_(new detail::ValueCell<T>(std::in_place, std::forward<Args>(args)...)) {}

  // A cell whose computation is `f`, run on first demand.
  template <class F>
    requires std::is_invocable_r_v<T, F&>
  static Lazy delay(F f) {
    return Lazy(new detail::ThunkCell<T, F>(std::move(f)));
  }
  // A cell that raises `e` on every demand.
  static Lazy failed(std::exception_ptr e) { return Lazy(new detail::ErrorCell<T>(std::move(e))); }
  template <class E>
  static Lazy raising(E e) {
    return failed(std::make_exception_ptr(std::move(e)));
  }

  Lazy(const Lazy& o) noexcept : cell_(o.cell_) {
    if (cell_) cell_->retain();
  }
  Lazy(Lazy&& o) noexcept : cell_(std::exchange(o.cell_, nullptr)) {}
  Lazy& operator=(const Lazy& o) noexcept {
    Lazy(o).swap(*this);
    return *this;
  }
  Lazy& operator=(Lazy&& o) noexcept {
    Lazy(std::move(o)).swap(*this);
    return *this;
  }
  ~Lazy() {
    if (cell_) cell_->release();
  }
  void swap(Lazy& o) noexcept { std::swap(cell_, o.cell_); }

  // The value, computing it on first demand; raises what the computation raised.
  const T& force() const { return cell_->force(); }
  const T& operator*() const { return force(); }
  const T* operator->() const { return &force(); }

  // True once the value or the failure is known; never computes anything.
  bool isEvaluated() const noexcept { return cell_->isEvaluated(); }
  // True once the value is known: forcing it now cannot raise.
  bool hasValue() const noexcept { return cell_->hasValue(); }
  // True when both handles share one cell.
  bool sameCell(const Lazy& o) const noexcept { return cell_ == o.cell_; }

 private:
  explicit Lazy(detail::Cell<T>* cell) noexcept : cell_(cell) {}
  detail::Cell<T>* cell_;
};

// A cell whose computation is `f`.
template <class F>
auto delay(F f) -> Lazy<std::invoke_result_t<F&>> {
  return Lazy<std::invoke_result_t<F&>>::delay(std::move(f));
}

// A ready-made value cell.
template <class T>
Lazy<std::decay_t<T>> ready(T&& value) {
  return Lazy<std::decay_t<T>>(std::forward<T>(value));
}

// The value of a process-wide constant: `make` runs once, on first demand,
// while other threads demanding it wait. Each call site passes its own lambda,
// so each has its own constant.
template <class F>
  requires std::is_class_v<F> && std::is_empty_v<F>
const std::invoke_result_t<F>& once(F make) {
  static const std::invoke_result_t<F> value = make();
  return value;
}

}  // namespace Data::Lazy
