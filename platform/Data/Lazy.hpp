#pragma once
// Deferred values.
//
// A `Lazy<T>` is a shared cell holding either a value or a computation of
// one. The computation runs once, on first demand (`force`), whichever thread
// demands it first; other threads demanding it meanwhile wait for it. The cell
// keeps the value, or the exception the computation raised, which is raised
// again on every later demand (a cell made by `delayRetrying` keeps no
// `LoopNotKept`). A computation that demands its own cell raises
// `NonTermination` instead of deadlocking (`LoopNotKept` for a cell made by
// `delayRetrying`). Once evaluated, a cell is read with
// one atomic load and no lock, and its computation (with everything it
// captured) is released.
//
// Two mechanisms keep long chains of cells safe:
//  - cells are nodes of the counted-node core (Data/Node.hpp), whose release
//    is iterative, so dropping a chain of a million cells never recurses;
//  - a computation started low on stack continues on a fresh stack of the
//    same thread, so forcing a cell that demands a million cells before it
//    completes; a fresh stack the system refuses raises `StackOverflow`.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>

#include <Control/Exception.hpp>
#include <Data/Node.hpp>

namespace tarnik {

namespace Data::Lazy {

// The loop error as a guard raises it to one demand: a read, in the
// evaluation context that computes a value, of that value while it is being
// computed. Elsewhere or later the same read is none, so a cell made by
// `delayRetrying` whose computation it leaves keeps no outcome: the cell
// goes back to unevaluated, its computation kept, and the next demand runs
// it again (a thread waiting for the cell runs it itself). Any other cell
// keeps it as any failure. A cell made by `delayRetrying` guards itself: a
// demand in the context computing it raises this error.
class LoopNotKept : public Control::Exception::NonTermination {};
[[noreturn]] void throwLoopNotKept();

// The calling thread's evaluation context (never 0), the same on its fresh
// stacks. A cell being computed is marked with it.
std::uint32_t evaluationContext() noexcept;

// The stack `withStackRoom` starts its function with at least, whatever the
// size of the thread's own stack. A cell's computation starts with at least
// this much on a fresh stack, and on the thread's own stack with a quarter of
// that stack (16 KiB at least, this much at most).
inline constexpr std::size_t stackRoom = std::size_t{1} << 20;

// Raised by a demand that needs a fresh stack the system does not give (its
// address space or memory runs out). A cell whose computation it interrupts
// keeps no outcome: it is unevaluated again, and the next demand computes it.
class StackOverflow final : public std::bad_alloc {
 public:
  const char* what() const noexcept override;
};

namespace detail {

// The header every cell starts with: the counted-node header, whose spare
// half word holds the state. While the cell is computed the state is the
// evaluation context that claimed it, so a cell needs no word of its own to
// recognise a computation that demands itself. Cells are nodes of the
// counted-node core, so a chain of dropped cells is released without
// recursion.
class CellBase : public Data::Node::Counted {
 protected:
  // Any state from FirstContext on is the context computing the cell.
  enum State : std::uint32_t { Unevaluated, Evaluated, Failed, FirstContext };

  explicit CellBase(State s) noexcept : state_(s) {}

  // Settles the cell (claims it for this thread and runs `evaluate`, or waits
  // for the thread that claimed it), then raises its failure if it Failed.
  // Out of line, so that reading an evaluated cell inlines everywhere.
  void demand();
  // Computes and stores the value or the exception, dropping the computation
  // first; for thunk cells only. Raises only what interrupts the computation
  // (a `StackOverflow`, the thread ending), leaving the cell claimed with its
  // computation, for `demand` to put back.
  virtual void evaluate() = 0;
  // True for a cell made by `delayRetrying`.
  virtual bool retries() const noexcept { return false; }
  // Raises the exception a Failed cell keeps; a virtual call, so that a
  // demand keeps nothing but the cell across the computation.
  [[noreturn]] virtual void raiseFailure() const = 0;

  // In the handler of what a cell's closure raised: raises again an
  // interruption (an exception of no C++ type, such as the thread's forced
  // unwinding, which must go on; a `StackOverflow`), and returns true for a
  // `LoopNotKept` when `retry`: both leave the cell claimed, closure kept.
  // False: the cell fails (`failWithCurrent`) once the closure is gone.
  static bool keepsClosure(bool retry);
  // In the handler of what a cell's computation raised, its closure gone:
  // the cell Failed with it, kept at `slot`; an exception of no C++ type
  // (none can be kept) goes on, the cell Failed with an `ErrorCall` that says so.
  // Out of line, with `keepsClosure`: the frame of a cell's computation then
  // holds no exception of its own, and a level of a chain takes less stack.
  void failWithCurrent(std::exception_ptr* slot);

  std::atomic<std::uint32_t> state_;

 private:
  // The parts of `demand`: computing on a fresh stack; publishing a computed
  // cell (or putting back one a `LoopNotKept` left claimed); the general
  // path, which waits for another thread or finds a loop. The last two take
  // over the hold `demand` took on the cell.
  void computeOnFreshStack();
  void finish();
  void settle();
  // Computes the cell, here or on a fresh stack; an interruption puts the
  // cell back to unevaluated, wakes its waiters and drops the hold.
  void compute();
  void putBack() noexcept;
};
static_assert(sizeof(CellBase) == 16, "the state word shares the count's word");

// True when the stack the calling thread runs on has less than `stackRoom`
// left, or is one it does not know, so that a computation should move to a
// fresh stack.
bool stackIsLow() noexcept;
// Runs body(arg) to completion on a fresh stack of the calling thread (the
// next of its chain of kept stacks), and raises again whatever it raised. A function pointer, not a
// std::function: every caller's closure would compile a std::function of its own.
void runOnFreshStack(void (*body)(void*), void* arg);
template <class G>
void runOnFreshStack(G& g) {
  runOnFreshStack([](void* p) { (*static_cast<G*>(p))(); }, &g);
}

// The rare path of `withStackRoom`, kept out of the common one.
template <class R, class F>
[[gnu::noinline]] R callOnFreshStack(F& f) {
  if constexpr (std::is_void_v<R>) {
    auto run = [&] { f(); };
    detail::runOnFreshStack(run);
  } else if constexpr (std::is_reference_v<R>) {
    std::remove_reference_t<R>* p = nullptr;
    auto run = [&] { p = &f(); };
    detail::runOnFreshStack(run);
    return static_cast<R>(*p);
  } else {
    std::optional<R> v;
    auto run = [&] { v.emplace(f()); };
    detail::runOnFreshStack(run);
    return std::move(*v);
  }
}

}  // namespace detail

// Calls f() here, or, when less than `stackRoom` of stack is left, on a
// fresh large stack of the same thread, raising again what f raised (and
// `StackOverflow` when the system gives no stack). Code that
// nests one native call per element (forcing chains of cells, loops driven
// through continuations) runs its steps through this.
template <class F>
std::invoke_result_t<F&> withStackRoom(F&& f) {
  if (!detail::stackIsLow()) [[likely]]
    return f();
  return detail::callOnFreshStack<std::invoke_result_t<F&>>(f);
}

namespace detail {

template <class T>
class Cell : public CellBase {
 public:
  const T& force() {
    if (state_.load(std::memory_order_acquire) != Evaluated) this->demand();
    return value_;
  }
  bool isEvaluated() const noexcept {
    auto s = state_.load(std::memory_order_acquire);
    return s == Evaluated || s == Failed;
  }
  bool hasValue() const noexcept { return state_.load(std::memory_order_acquire) == Evaluated; }

 protected:
  explicit Cell(State s) noexcept : CellBase(s) {}
  ~Cell() override {
    auto s = state_.load(std::memory_order_relaxed);
    if (s == Evaluated) value_.~T();
    if (s == Failed) error_.~exception_ptr();
  }

  [[noreturn]] void raiseFailure() const final { std::rethrow_exception(error_); }

  // The storage a thunk cell's closure shares with the value: the closure
  // lives there until the computation returns, the value after.
  union {
    T value_;
    std::exception_ptr error_;
  };

  // The closure F kept in the value's storage.
  template <class F>
  F* closure() noexcept {
    return std::launder(reinterpret_cast<F*>(&value_));
  }

  // Runs the closure F kept in the value's storage, which gives an R, and
  // drops it; then `settle` puts the value in place from that R. What either
  // raises leaves the cell Failed with it, except, with `Retry`, a
  // `LoopNotKept` from the closure: that leaves the cell claimed, closure
  // kept, for `settle()` to put back. An interruption of the closure (a
  // `StackOverflow`, or the thread's forced unwinding, which must go on, as
  // any exception of no C++ type) is raised again with the cell claimed and
  // the closure kept. Inline: it is a cell's whole evaluate step.
  template <class F, class R, bool Retry = false, class Settle>
  [[gnu::always_inline]] void runClosure(Settle settle) {
    bool closureAlive = true;
    try {
      R r = (*closure<F>())();
      closure<F>()->~F();
      closureAlive = false;
      settle(std::move(r));
      state_.store(Evaluated, std::memory_order_release);
    } catch (...) {
      if (closureAlive) {
        if (keepsClosure(Retry)) return;
        closure<F>()->~F();
      }
      failWithCurrent(&error_);
    }
  }
};

// A cell made evaluated or failed.
template <class T>
class SettledCell final : public Cell<T> {
 public:
  // Evaluated once the value is made: a value whose making raises leaves
  // nothing for the cell's destructor to destroy.
  template <class... Args>
  explicit SettledCell(std::in_place_t, Args&&... args) : Cell<T>(CellBase::Unevaluated) {
    new (&this->value_) T(std::forward<Args>(args)...);
    this->state_.store(CellBase::Evaluated, std::memory_order_relaxed);
  }
  explicit SettledCell(std::exception_ptr e) noexcept : Cell<T>(CellBase::Failed) {
    new (&this->error_) std::exception_ptr(std::move(e));
  }

 private:
  void evaluate() noexcept override { std::terminate(); }
};

template <std::size_t N>
struct Bytes {
  unsigned char bytes[N];
};
template <>
struct Bytes<0> {};

// A closure aligned more strictly than the value's storage allows, kept on
// the heap.
template <class F>
struct Boxed {
  std::unique_ptr<F> f;
  auto operator()() { return (*f)(); }
};

template <class T, class F>
constexpr bool fitsStorage = alignof(F) <= std::max(alignof(T), alignof(std::exception_ptr));

// The cells made by `delayRetrying`: one class for every closure of a type.
template <class T>
class RetryingCell : public Cell<T> {
 protected:
  using Cell<T>::Cell;

 private:
  bool retries() const noexcept final { return true; }
};

// Stores the value a closure gave; one type for every closure of a type.
template <class T>
struct PutValue {
  T* storage;
  void operator()(T&& v) const { new (storage) T(std::move(v)); }
};

// A cell computed by the closure F, which is kept where the value will be
// (extended by the bytes it needs beyond the value's storage); with `Retry`
// a `LoopNotKept` leaves it unevaluated.
template <class T, class F, bool Retry = false>
class ThunkCell final : public std::conditional_t<Retry, RetryingCell<T>, Cell<T>> {
  using Base = std::conditional_t<Retry, RetryingCell<T>, Cell<T>>;
  static constexpr std::size_t kStorage = std::max(sizeof(T), sizeof(std::exception_ptr));
  static_assert(alignof(F) <= std::max(alignof(T), alignof(std::exception_ptr)));

 public:
  explicit ThunkCell(F f) : Base(CellBase::Unevaluated) {
    // The value's storage ends the base, so the closure ends inside the cell.
    static_assert(sizeof(ThunkCell) >= sizeof(Cell<T>) + (sizeof(F) > kStorage ? sizeof(F) - kStorage : 0));
    new (&this->value_) F(std::move(f));
  }
  ~ThunkCell() override {
    if (this->state_.load(std::memory_order_relaxed) == CellBase::Unevaluated)
      std::launder(reinterpret_cast<F*>(&this->value_))->~F();
  }

 private:
  void evaluate() override { this->template runClosure<F, T, Retry>(PutValue<T>{&this->value_}); }

  [[no_unique_address]] Bytes<(sizeof(F) > kStorage ? sizeof(F) - kStorage : 0)> more_;
};

// Two cells in one block: a cell (`OwnerCell<U, Block>`) whose computation
// also gives the value of a second cell (`CompanionCell<T, Block>`) kept
// beside it, so that both cost one allocation. `Block` derives from both.
// Each part is a real cell with its own count. The companion is settled
// before any handle to it exists; while the owner part is alive it holds one
// count on the companion. When the owner's count reaches zero the block calls
// `ownerReleased()`, which destroys the owner's contents (leaving the object
// in place) and then drops that hold; when the companion's count reaches
// zero the whole block is deleted.
template <class T, class Block>
class CompanionCell : public Cell<T> {
 protected:
  CompanionCell() noexcept : Cell<T>(CellBase::Unevaluated) {}

  // Puts the value in place; the owner publishes it when it publishes its own.
  template <class... Args>
  void settleCompanion(Args&&... args) {
    new (&this->value_) T(std::forward<Args>(args)...);
    this->state_.store(CellBase::Evaluated, std::memory_order_relaxed);
  }
  // Drops the owner's hold; the block may be gone afterwards.
  void dropCompanion() noexcept { this->release(); }

 private:
  // Nobody can demand the companion before its owner settles it.
  void evaluate() noexcept final { std::terminate(); }
  void lastReleased() noexcept final { delete static_cast<Block*>(this); }
};

template <class U, class Block>
class OwnerCell : public Cell<U> {
 protected:
  explicit OwnerCell(CellBase::State s) noexcept : Cell<U>(s) {}

 private:
  void evaluate() final { static_cast<Block*>(this)->evaluateOwner(); }
  void lastReleased() noexcept final { static_cast<Block*>(this)->ownerReleased(); }
};

template <class T>
struct CellHandles;

}  // namespace detail

template <class T>
class Lazy {
 public:
  using value_type = T;

  // A ready-made, evaluated cell.
  Lazy(const T& value) : cell_(Data::Node::make<detail::SettledCell<T>>(std::in_place, value)) {}
  Lazy(T&& value) : cell_(Data::Node::make<detail::SettledCell<T>>(std::in_place, std::move(value))) {}
  template <class... Args>
  explicit Lazy(std::in_place_t, Args&&... args)
      : cell_(Data::Node::make<detail::SettledCell<T>>(std::in_place, std::forward<Args>(args)...)) {}

  // A cell whose computation is `f`, run on first demand.
  template <class F>
    requires std::is_invocable_r_v<T, F&>
  static Lazy delay(F f) {
    if constexpr (detail::fitsStorage<T, F>)
      return Lazy(Held{}, Data::Node::Ref<detail::Cell<T>>::adopt(new detail::ThunkCell<T, F>(std::move(f))));
    else
      return delay(detail::Boxed<F>{std::make_unique<F>(std::move(f))});
  }
  // The same, except that a `LoopNotKept` that f raises is not kept: the
  // next demand runs f again, so f must leave what it captured as it was.
  // The cell demanded while f computes it, in f's own context, raises
  // `LoopNotKept`: f needing its own value now, which a later call of f
  // may not.
  template <class F>
    requires std::is_invocable_r_v<T, F&>
  static Lazy delayRetrying(F f) {
    if constexpr (detail::fitsStorage<T, F>)
      return Lazy(Held{}, Data::Node::Ref<detail::Cell<T>>::adopt(new detail::ThunkCell<T, F, true>(std::move(f))));
    else
      return delayRetrying(detail::Boxed<F>{std::make_unique<F>(std::move(f))});
  }
  // A cell that raises `e` on every demand.
  static Lazy failed(std::exception_ptr e) { return Lazy(Held{}, Data::Node::make<detail::SettledCell<T>>(std::move(e))); }
  template <class E>
  static Lazy raising(E e) {
    return failed(std::make_exception_ptr(std::move(e)));
  }

  Lazy(const Lazy& o) noexcept = default;
  Lazy(Lazy&& o) noexcept = default;
  Lazy& operator=(const Lazy& o) noexcept {
    Lazy(o).swap(*this);
    return *this;
  }
  Lazy& operator=(Lazy&& o) noexcept {
    Lazy(std::move(o)).swap(*this);
    return *this;
  }
  void swap(Lazy& o) noexcept { cell_.swap(o.cell_); }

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
  // True when this is the only handle to its cell.
  bool isUnique() const noexcept { return cell_->isUnique(); }

  // The value, moved out of the cell when this is the cell's only handle,
  // copied otherwise; this handle is empty afterwards. Raises what force()
  // raises (and then keeps the handle).
  T consume() && {
    const T& v = force();
    Lazy held(std::move(*this));
    if (!held.isUnique()) return v;
    return std::move(const_cast<T&>(v));
  }

 private:
  friend struct detail::CellHandles<T>;
  struct Held {};
  Lazy(Held, Data::Node::Ref<detail::Cell<T>> cell) noexcept : cell_(std::move(cell)) {}
  Data::Node::Ref<detail::Cell<T>> cell_;
};

namespace detail {

// The handle on a cell made by a cell type outside this module.
template <class T>
struct CellHandles {
  static Lazy<T> of(Data::Node::Ref<Cell<T>> cell) noexcept { return Lazy<T>(typename Lazy<T>::Held{}, std::move(cell)); }
  // A handle on no cell, for a holder that marks its empty state with one;
  // it is never forced.
  static Lazy<T> none() noexcept { return of(nullptr); }
  // False for a handle made by `none` or moved from.
  static bool holdsCell(const Lazy<T>& x) noexcept { return static_cast<bool>(x.cell_); }
};

}  // namespace detail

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

}  // namespace tarnik
