#pragma once
// Mutable references for the input/output monad.
//
// An `IORef<A>` is a shared cell whose content is a deferred value, so a
// reference may hold a computation that has not run (or that fails when it
// does). Reading with `readIORef` evaluates the content; `readIORefLazy`
// gives it as it is. `atomicModifyIORefLazy` exchanges the content for a new
// one built from the old in one indivisible step: no other thread's write can
// fall between the read and the write. Copies of an `IORef` name the same cell.

#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

#include <Data/Lazy.hpp>
#include <Data/Unit.hpp>

namespace tarnik {

namespace Data::IORef {

using Data::Lazy::Lazy;

template <class A>
class IORef {
 public:
  explicit IORef(Lazy<A> content) : cell_(std::make_shared<Cell>(std::move(content))) {}

  Lazy<A> load() const {
    std::lock_guard lock(cell_->mutex);
    return cell_->content;
  }
  void store(Lazy<A> content) const {
    Lazy<A> old = exchange(std::move(content));
    (void)old;  // released outside the lock
  }
  Lazy<A> exchange(Lazy<A> content) const {
    std::lock_guard lock(cell_->mutex);
    std::swap(cell_->content, content);
    return content;
  }
  // The new content g(old), set while nobody else can change it.
  template <class G>
  Lazy<A> modify(G&& g) const {
    Lazy<A> next = [&] {
      std::lock_guard lock(cell_->mutex);
      Lazy<A> n = g(cell_->content);
      cell_->content = n;
      return n;
    }();
    return next;
  }

  friend bool operator==(const IORef& a, const IORef& b) noexcept { return a.cell_ == b.cell_; }

 private:
  struct Cell {
    explicit Cell(Lazy<A> c) : content(std::move(c)) {}
    std::mutex mutex;
    Lazy<A> content;
  };
  std::shared_ptr<Cell> cell_;
};

template <class A>
IORef<std::decay_t<A>> newIORef(A&& a) {
  return IORef<std::decay_t<A>>(Lazy<std::decay_t<A>>(std::forward<A>(a)));
}
template <class A>
IORef<A> newIORefLazy(Lazy<A> a) {
  return IORef<A>(std::move(a));
}

// The content, evaluated; raises what a failing deferred content raises.
template <class A>
A readIORef(const IORef<A>& r) {
  return *r.load();
}
template <class A>
Lazy<A> readIORefLazy(const IORef<A>& r) {
  return r.load();
}
template <class A>
Data::Unit::Unit writeIORef(const IORef<A>& r, A a) {
  r.store(Lazy<A>(std::move(a)));
  return {};
}
template <class A>
Data::Unit::Unit writeIORefLazy(const IORef<A>& r, Lazy<A> a) {
  r.store(std::move(a));
  return {};
}

// Not atomic: a read, then a write of the deferred f(old).
template <class A, class F>
Data::Unit::Unit modifyIORef(const IORef<A>& r, F f) {
  Lazy<A> old = r.load();
  r.store(Data::Lazy::delay([f = std::move(f), old]() -> A { return f(*old); }));
  return {};
}

// One indivisible exchange of the content for the deferred f(old); gives the
// new content, not yet evaluated.
template <class A, class F>
Lazy<A> atomicModifyIORefLazy(const IORef<A>& r, F f) {
  return r.modify([&](const Lazy<A>& old) { return Data::Lazy::delay([f = std::move(f), old]() -> A { return f(*old); }); });
}

// f(old) gives the new content and a result: the exchange is atomic, the
// result is evaluated after it.
template <class A, class F>
auto atomicModifyIORef(const IORef<A>& r, F f) {
  using P = std::invoke_result_t<F&, const A&>;
  auto shared = std::make_shared<Lazy<P>>(Data::Lazy::delay([] { return P(); }));
  r.modify([&](const Lazy<A>& old) {
    *shared = Data::Lazy::delay([f = std::move(f), old]() -> P { return f(*old); });
    return Data::Lazy::delay([p = *shared]() -> A { return p->first; });
  });
  return (*shared)->second;
}

}  // namespace Data::IORef

}  // namespace tarnik
