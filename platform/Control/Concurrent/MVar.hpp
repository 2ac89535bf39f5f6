#pragma once
// Lock cells: a cell that is full (holding a value) or empty. `takeMVar`
// waits until the cell is full and empties it; `putMVar` waits until it is
// empty and fills it. `modifyMVar_` holds the full cell while an update of
// its value runs and replaces the value by the result; a raise leaves the
// old value in the cell.

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace tarnik {

namespace Control::Concurrent::MVar {

// Part of a cell's value kept beside the lock, where it may change while the
// cell is full without the cell being taken (a progress bar's steps,
// System.ProgressBar). `emptied` folds it into the value as a take or an
// update gets the cell; `filled` is shown the value as the cell is full again
// (after a put, an update, a raise in a take or an update, and at creation).
// Both run under the cell's lock. Nothing is kept beside by default.
template <class T>
struct CellSide {
  void emptied(T&) noexcept {}
  void filled(const T&) noexcept {}
};

template <class T>
class MVar {
 public:
  // A full cell; `sideArgs` construct its `CellSide<T>`.
  template <class... SideArgs>
  explicit MVar(T value, SideArgs&&... sideArgs)
      : cell_(std::make_shared<Cell>(std::move(value), std::forward<SideArgs>(sideArgs)...)) {}

  // The value is made from the cell's, under the lock; the cell is empty
  // only once it is made, so a move that raises leaves the value in the cell.
  T take() const {
    std::unique_lock lock(cell_->mutex);
    cell_->changed.wait(lock, [&] { return cell_->fill == Fill::full; });
    cell_->side.emptied(cell_->value());
    Emptying emptying{*cell_, std::move(lock)};
    return T(std::move(cell_->value()));
  }
  void put(T v) const {
    std::unique_lock lock(cell_->mutex);
    cell_->changed.wait(lock, [&] { return cell_->fill == Fill::empty; });
    cell_->slots[cell_->current].emplace(std::move(v));
    cell_->fill = Fill::full;
    cell_->side.filled(cell_->value());
    lock.unlock();
    cell_->changed.notify_all();
  }
  // Replaces the value by update(value) (`modifyMVar_`). The value stays in
  // its slot, the cell held (takes and puts wait), while the update runs
  // without the lock; its result is made in the other slot, which then
  // becomes the cell's. A raise leaves the old value where it is: putting it
  // back moves nothing.
  template <class F>
  void modify(F& update) const {
    Cell& c = *cell_;
    {
      std::unique_lock lock(c.mutex);
      c.changed.wait(lock, [&] { return c.fill == Fill::full; });
      c.fill = Fill::held;
      c.side.emptied(c.value());
    }
    const unsigned old = c.current;
    try {
      c.slots[1 - old].emplace(update(std::as_const(*c.slots[old])));
    } catch (...) {
      c.refill(old);
      throw;
    }
    c.slots[old].reset();
    c.refill(1 - old);
  }
  // The same cell.
  bool operator==(const MVar& o) const noexcept { return cell_ == o.cell_; }
  CellSide<T>& side() const noexcept { return cell_->side; }

 private:
  // Held: an update runs on the value in its slot; the cell is full to no
  // one else.
  enum class Fill { empty, full, held };
  struct Cell {
    template <class... SideArgs>
    explicit Cell(T v, SideArgs&&... sideArgs) : side(std::forward<SideArgs>(sideArgs)...) {
      slots[0].emplace(std::move(v));
      side.filled(value());
    }
    T& value() noexcept { return *slots[current]; }
    // Full again with the value in `slot`.
    void refill(unsigned slot) noexcept {
      {
        std::lock_guard lock(mutex);
        current = slot;
        fill = Fill::full;
        side.filled(value());
      }
      changed.notify_all();
    }

    CellSide<T> side;
    std::mutex mutex;
    std::condition_variable changed;
    Fill fill = Fill::full;
    // The value is in slots[current]; an update makes its result in the other.
    unsigned current = 0;
    std::optional<T> slots[2];
  };
  // Ends a take holding the lock: once the result is made the cell is empty;
  // if making it raised, the cell is full as it was.
  struct Emptying {
    Cell& cell;
    std::unique_lock<std::mutex> lock;
    int raising = std::uncaught_exceptions();
    ~Emptying() {
      if (std::uncaught_exceptions() > raising) {
        cell.side.filled(cell.value());
        return;
      }
      cell.slots[cell.current].reset();
      cell.fill = Fill::empty;
      lock.unlock();
      cell.changed.notify_all();
    }
  };
  std::shared_ptr<Cell> cell_;
};

template <class T>
MVar<T> newMVar(T value) {
  return MVar<T>(std::move(value));
}
template <class T>
T takeMVar(const MVar<T>& m) {
  return m.take();
}
template <class T>
void putMVar(const MVar<T>& m, T v) {
  m.put(std::move(v));
}

// Replaces the value by update(value), waiting until the cell is full and
// holding it meanwhile. When update raises, or making the cell's new value
// from its result does, the old value is still in the cell, untouched, and
// that first raise propagates.
template <class T, class F>
void modifyMVar_(const MVar<T>& m, F&& update) {
  m.modify(update);
}

}  // namespace Control::Concurrent::MVar

}  // namespace tarnik
