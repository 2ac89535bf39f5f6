#pragma once
// Software transactional memory: transactional variables and the `STM`
// monad, run with `atomically`.
//
// A transaction reads variables and buffers its writes in a log; it commits
// them all when it returns and drops them when it raises, so a failed
// transaction leaves every variable as it was. One process-wide lock
// serialises the transactions (and the plain reads of `readTVarIO`): correct,
// if not concurrent. `STM<A>` is an action yielding A (`STM<>` the monad
// tag); it runs only inside `atomically`, which raises "Control.Concurrent.STM.atomically was nested"
// when called from a transaction.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

#include <Data/Functor.hpp>
#include <Data/Unit.hpp>

namespace tarnik {

namespace Control::Concurrent::STM {

using Data::Functor::Hole;

// A transaction's view: the writes it has made so far.
class TLog {
 public:
  template <class A>
  const A* pending(const void* var) const {
    auto it = writes_.find(var);
    return it == writes_.end() ? nullptr : static_cast<const A*>(it->second.value.get());
  }
  template <class A>
  void write(const void* var, A value, std::function<void(const A&)> commit) {
    auto held = std::make_shared<A>(std::move(value));
    writes_[var] = Write{held, [held, commit = std::move(commit)] { commit(*held); }};
  }
  void commit() {
    for (auto& [var, w] : writes_) w.commit();
  }

 private:
  struct Write {
    std::shared_ptr<void> value;
    std::function<void()> commit;
  };
  std::map<const void*, Write> writes_;
};

// The lock every transaction holds while it runs.
std::mutex& globalLock();
// Whether this thread is inside a transaction.
bool& inTransaction();
[[noreturn]] void throwNested();

template <class A = Hole>
struct STM {
  using tag = STM<>;
  using arg = A;
  std::function<A(TLog&)> run;
};

template <>
struct STM<Hole> {
  template <class A>
  using apply = STM<A>;
  static constexpr bool direct = false;

  template <class A>
  static STM<std::decay_t<A>> pure(A&& a) {
    return {[a = std::forward<A>(a)](TLog&) { return a; }};
  }
  template <class A, class K>
  static auto bind(STM<A> m, K k) -> std::invoke_result_t<K&, const A&> {
    using MB = std::invoke_result_t<K&, const A&>;
    return MB{[m = std::move(m), k = std::move(k)](TLog& log) { return k(m.run(log)).run(log); }};
  }
};

template <class A>
class TVar {
 public:
  explicit TVar(A a) : cell_(std::make_shared<A>(std::move(a))) {}
  const void* id() const noexcept { return cell_.get(); }
  // Only under the global lock.
  const A& committed() const noexcept { return *cell_; }
  void set(const A& a) const { *cell_ = a; }
  friend bool operator==(const TVar& a, const TVar& b) noexcept { return a.cell_ == b.cell_; }

 private:
  std::shared_ptr<A> cell_;
};

template <class A>
TVar<std::decay_t<A>> newTVarIO(A&& a) {
  return TVar<std::decay_t<A>>(std::forward<A>(a));
}
template <class A>
STM<TVar<std::decay_t<A>>> newTVar(A&& a) {
  return {[a = std::decay_t<A>(std::forward<A>(a))](TLog&) { return TVar<std::decay_t<A>>(a); }};
}
template <class A>
STM<A> readTVar(TVar<A> v) {
  return {[v](TLog& log) {
    if (const A* p = log.pending<A>(v.id())) return *p;
    return v.committed();
  }};
}
template <class A>
STM<Data::Unit::Unit> writeTVar(TVar<A> v, A a) {
  return {[v, a = std::move(a)](TLog& log) {
    log.write<A>(v.id(), a, [v](const A& x) { v.set(x); });
    return Data::Unit::Unit{};
  }};
}
template <class A, class F>
STM<Data::Unit::Unit> modifyTVar(TVar<A> v, F f) {
  return STM<>::bind(tarnik::Control::Concurrent::STM::readTVar(v), [v, f = std::move(f)](const A& a) { return tarnik::Control::Concurrent::STM::writeTVar(v, A(f(a))); });
}

// Runs the transaction under the global lock; its writes take effect
// together when it returns, and not at all when it raises.
template <class A>
A atomically(const STM<A>& m) {
  if (inTransaction()) throwNested();
  std::lock_guard lock(globalLock());
  inTransaction() = true;
  struct Leave {
    ~Leave() { inTransaction() = false; }
  } leave;
  TLog log;
  A result = m.run(log);
  log.commit();
  return result;
}

template <class A>
A readTVarIO(const TVar<A>& v) {
  std::lock_guard lock(globalLock());
  return v.committed();
}

}  // namespace Control::Concurrent::STM

}  // namespace tarnik
