#pragma once
// Lock cells: a cell that is full (holding a value) or empty. `takeMVar`
// waits until the cell is full and empties it; `putMVar` waits until it is
// empty and fills it. `modifyMVar_` takes the value, runs an update on it and
// puts the result back, or puts the old value back if the update raises.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace tarnik {

namespace Control::Concurrent::MVar {

// Part of a cell's value kept beside the lock, where it may change while the
// cell is full without the cell being taken (a progress bar's steps,
// System.ProgressBar). `emptied` folds it into the value as the cell is
// emptied; `filled` is shown the value as the cell is filled (and created).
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

  T take() const {
    std::unique_lock lock(cell_->mutex);
    cell_->changed.wait(lock, [&] { return cell_->value.has_value(); });
    T v = std::move(*cell_->value);
    cell_->value.reset();
    cell_->side.emptied(v);
    lock.unlock();
    cell_->changed.notify_all();
    return v;
  }
  void put(T v) const {
    std::unique_lock lock(cell_->mutex);
    cell_->changed.wait(lock, [&] { return !cell_->value.has_value(); });
    cell_->side.filled(cell_->value.emplace(std::move(v)));
    lock.unlock();
    cell_->changed.notify_all();
  }
  // The same cell.
  bool operator==(const MVar& o) const noexcept { return cell_ == o.cell_; }
  CellSide<T>& side() const noexcept { return cell_->side; }

 private:
  struct Cell {
    template <class... SideArgs>
    explicit Cell(T v, SideArgs&&... sideArgs) : side(std::forward<SideArgs>(sideArgs)...), value(std::move(v)) {
      side.filled(*value);
    }
    CellSide<T> side;
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<T> value;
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

// Replaces the value by update(value); when update raises, or moving its
// result into the cell does, the old value goes back into the cell and the
// failure propagates.
template <class T, class F>
void modifyMVar_(const MVar<T>& m, F&& update) {
  T old = m.take();
  try {
    std::optional<T> next;
    next.emplace(update(std::as_const(old)));
    m.put(std::move(*next));
  } catch (...) {
    m.put(std::move(old));
    throw;
  }
}

}  // namespace Control::Concurrent::MVar

}  // namespace tarnik
