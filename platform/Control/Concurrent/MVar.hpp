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

template <class T>
class MVar {
 public:
  explicit MVar(T value) : cell_(std::make_shared<Cell>(std::move(value))) {}

  T take() const {
    std::unique_lock lock(cell_->mutex);
    cell_->changed.wait(lock, [&] { return cell_->value.has_value(); });
    T v = std::move(*cell_->value);
    cell_->value.reset();
    lock.unlock();
    cell_->changed.notify_all();
    return v;
  }
  void put(T v) const {
    std::unique_lock lock(cell_->mutex);
    cell_->changed.wait(lock, [&] { return !cell_->value.has_value(); });
    cell_->value.emplace(std::move(v));
    lock.unlock();
    cell_->changed.notify_all();
  }
  // The same cell.
  bool operator==(const MVar& o) const noexcept { return cell_ == o.cell_; }

 private:
  struct Cell {
    explicit Cell(T v) : value(std::move(v)) {}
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

// Replaces the value by update(value); when update raises, the old value goes
// back into the cell and the failure propagates.
template <class T, class F>
void modifyMVar_(const MVar<T>& m, F&& update) {
  T old = m.take();
  std::optional<T> next;
  try {
    next.emplace(update(std::as_const(old)));
  } catch (...) {
    m.put(std::move(old));
    throw;
  }
  m.put(std::move(*next));
}

}  // namespace Control::Concurrent::MVar

}  // namespace tarnik
