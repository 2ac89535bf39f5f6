#include <Data/Lazy.hpp>

#include <pthread.h>
#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace tarnik {

namespace Data::Lazy::detail {

namespace {

// Every force reads the thread-local state below: the
// initial-exec model makes each read one instruction instead of a call that
// looks the thread's block up.
//
// Cells claimed by a thread are marked with its evaluation context. A thread
// that continues a computation on a fresh stack works in the context of the
// thread it continues, so a computation that demands its own cell is still
// recognised as a loop there.
// A context is what a claimed cell's state word holds, so it is never one of
// the settled or unclaimed states, even once the counter wraps around.
constexpr std::uint32_t firstContext = 3;
std::atomic<std::uint32_t> nextContext{firstContext};
[[gnu::tls_model("initial-exec")]] thread_local std::uint32_t context = 0;

std::uint32_t currentContext() noexcept {
  while (context == 0) {
    std::uint32_t c = nextContext.fetch_add(1, std::memory_order_relaxed);
    if (c >= firstContext) context = c;
  }
  return context;
}

// The lowest address of this thread's stack, found on first use.
[[gnu::tls_model("initial-exec")]] thread_local std::uintptr_t stackLow = 0;
[[gnu::tls_model("initial-exec")]] thread_local std::uintptr_t stackMargin = 0;

// AddressSanitizer does not clean up after an exception raised more than
// 64 MiB deep into a stack, and reports false errors afterwards: its builds
// continue on smaller stacks.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool underAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool underAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool underAddressSanitizer = false;
#endif
// ThreadSanitizer keeps each thread's calls as a list that fails past 64Ki
// entries (when it records the stack that starts a thread, for one): its
// builds move on after 2 MiB of a thread's stack, fewer calls than that
// unless they average under 32 bytes of stack, and continue on stacks just
// large enough. Each thread costs the sanitizer much memory, so the budget
// is no smaller.
#if defined(__SANITIZE_THREAD__)
constexpr bool underThreadSanitizer = true;
#elif defined(__has_feature)
constexpr bool underThreadSanitizer = __has_feature(thread_sanitizer);
#else
constexpr bool underThreadSanitizer = false;
#endif
constexpr std::size_t maxDepthBytes = underThreadSanitizer ? std::size_t{2} << 20 : SIZE_MAX;
constexpr std::size_t freshStackSize = std::size_t{underThreadSanitizer ? 4u : underAddressSanitizer ? 48u : 256u} << 20;

void findStackBounds() noexcept {
  pthread_attr_t attr;
  void* addr = nullptr;
  std::size_t size = 0;
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    pthread_attr_getstack(&attr, &addr, &size);
    pthread_attr_destroy(&attr);
  }
  if (addr == nullptr || size == 0) {
    // Unknown bounds: never move, as before this mechanism existed.
    stackLow = 1;
    stackMargin = 0;
    return;
  }
  stackLow = reinterpret_cast<std::uintptr_t>(addr);
  // Keep a quarter of the stack, at most 1 MiB, for the computation that
  // runs before the next demand is checked.
  stackMargin = std::min<std::size_t>(size / 4, std::size_t{1} << 20);
  if (size - stackMargin > maxDepthBytes) stackMargin = size - maxDepthBytes;
}

// True when a frame at `here` leaves the calling thread so little stack that
// a computation should move to a fresh stack; inline, for the calls within
// this file.
[[gnu::always_inline]] inline bool lowOnStack(std::uintptr_t here) noexcept {
  if (stackLow == 0) [[unlikely]]
    findStackBounds();
  return here < stackLow + stackMargin;
}

// A deep chain's frames land on stack lines that no cache holds any more
// (the stack of a chain of a million cells is far larger than the caches),
// on the way down and again on the way back: asking for the lines a few
// frames further on (below `here` before computing, Direction -1, to write;
// above it after, 1, to read) overlaps their misses with the work of the
// frames between. Prefetches never fault.
template <int Direction>
[[gnu::always_inline]] inline void prefetchStack(std::uintptr_t here) noexcept {
  constexpr std::ptrdiff_t ahead = 2048, line = 64;
  for (std::ptrdiff_t i = 0; i < 3; ++i)
    __builtin_prefetch(reinterpret_cast<const void*>(here + Direction * (ahead + i * line)), Direction < 0 ? 1 : 0);
}

struct FreshStackJob {
  void (*body)(void*);
  void* arg;
  std::uint32_t context;
  std::exception_ptr error;
};

// Asks for the calling thread's stack in huge pages where the system gives
// them on request: a deep computation's first pass over a runner's stack
// then faults once for every 2 MiB instead of every 4 KiB (each fault costs
// microseconds), and its frames take fewer address translations.
void askForHugePages() noexcept {
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return;
  void* addr = nullptr;
  std::size_t size = 0;
  pthread_attr_getstack(&attr, &addr, &size);
  pthread_attr_destroy(&attr);
  constexpr std::uintptr_t huge = std::uintptr_t{2} << 20;
  auto low = (reinterpret_cast<std::uintptr_t>(addr) + huge - 1) & ~(huge - 1);
  auto high = (reinterpret_cast<std::uintptr_t>(addr) + size) & ~(huge - 1);
  if (high > low) madvise(reinterpret_cast<void*>(low), high - low, MADV_HUGEPAGE);
}

void runJob(FreshStackJob& job) {
  context = job.context;
  try {
    job.body(job.arg);
  } catch (...) {
    job.error = std::current_exception();
  }
}

// A thread kept with its large stack, to continue computations on. Starting
// a thread and touching a new stack's pages for every continuation cost more
// than the chains they carry (in the kernel: a fault for each page, an unmap
// at the end), so a runner serves one continuation after another, its pages
// already in place, and ends once nobody has needed it for a while.
class Runner {
 public:
  // A new runner waiting for work, or null when none can start.
  static Runner* start() noexcept;
  // Runs the job on this runner's stack; returns once it has run.
  void run(FreshStackJob& job);
  // Ends the runner, which is waiting for work, and returns once its thread
  // (and stack) is gone.
  void end() noexcept;

 private:
  enum class Next { Job, End, Retire };
  static void* main(void* self);
  Next await(std::unique_lock<std::mutex>& held);

  std::mutex lock_;
  std::condition_variable changed_;
  FreshStackJob* job_ = nullptr;  // the job to run; back to null once it has run
  bool ending_ = false;
  pthread_t thread_{};
};

// How long an idle runner keeps its thread and stack.
constexpr auto keepIdle = std::chrono::seconds(1);
// At most this many idle runners are kept (each with up to a stack's worth
// of touched pages), however many threads continued on fresh stacks at once.
constexpr std::size_t maxIdleRunners = 8;

// The idle runners of the process, the most recently used last.
class Runners {
 public:
  Runners() { idle_.reserve(maxIdleRunners); }

  Runner* take() noexcept {
    {
      std::lock_guard<std::mutex> held(lock_);
      if (!idle_.empty()) {
        Runner* r = idle_.back();
        idle_.pop_back();
        return r;
      }
    }
    return Runner::start();
  }
  void giveBack(Runner* r) noexcept {
    {
      std::lock_guard<std::mutex> held(lock_);
      if (idle_.size() < maxIdleRunners) {
        idle_.push_back(r);
        return;
      }
    }
    r->end();
  }
  // Removes an idle runner that has waited `keepIdle`; false when a thread
  // has taken it meanwhile.
  bool retire(Runner* r) noexcept {
    std::lock_guard<std::mutex> held(lock_);
    auto it = std::find(idle_.begin(), idle_.end(), r);
    if (it == idle_.end()) return false;
    idle_.erase(it);
    return true;
  }

  // Never destroyed: runners may still wait while the process exits.
  static Runners& process() {
    static Runners* runners = [] {
      auto* made = new Runners;
      // A forked child has none of the parent's runners: it starts its own.
      pthread_atfork([] { process().lock_.lock(); }, [] { process().lock_.unlock(); },
                     [] {
                       process().idle_.clear();
                       process().lock_.unlock();
                     });
      return made;
    }();
    return *runners;
  }

 private:
  std::mutex lock_;
  std::vector<Runner*> idle_;
};

Runner* Runner::start() noexcept {
  auto* r = new (std::nothrow) Runner;
  if (r == nullptr) return nullptr;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, freshStackSize);
  int rc = pthread_create(&r->thread_, &attr, main, r);
  pthread_attr_destroy(&attr);
  if (rc == 0) return r;
  delete r;
  return nullptr;
}

void Runner::run(FreshStackJob& job) {
  std::unique_lock<std::mutex> held(lock_);
  job_ = &job;
  changed_.notify_all();
  changed_.wait(held, [&] { return job_ == nullptr; });
}

void Runner::end() noexcept {
  {
    std::lock_guard<std::mutex> held(lock_);
    ending_ = true;
  }
  changed_.notify_all();
  pthread_join(thread_, nullptr);
  delete this;
}

Runner::Next Runner::await(std::unique_lock<std::mutex>& held) {
  for (;;) {
    if (changed_.wait_for(held, keepIdle, [&] { return job_ != nullptr || ending_; }))
      return ending_ ? Next::End : Next::Job;
    held.unlock();
    bool retired = Runners::process().retire(this);
    held.lock();
    if (retired) return Next::Retire;
  }
}

void* Runner::main(void* self) {
  auto* r = static_cast<Runner*>(self);
  // Named, so that a look at the process's threads tells them apart.
  pthread_setname_np(pthread_self(), "tarnik-stack");
  askForHugePages();
  std::unique_lock<std::mutex> held(r->lock_);
  for (;;) {
    switch (r->await(held)) {
      case Next::Job:
        held.unlock();
        runJob(*r->job_);
        held.lock();
        r->job_ = nullptr;
        r->changed_.notify_all();
        break;
      case Next::End:
        // The thread that ended the runner joins this thread and deletes it.
        return nullptr;
      case Next::Retire:
        held.unlock();
        pthread_detach(pthread_self());
        delete r;
        return nullptr;
    }
  }
}

}  // namespace

// Every level of a chain of cells forcing each other adds this frame to the
// stack, so it keeps only the cell and `error` across the computation, and
// what it does after it is a tail call.
void CellBase::demand(const std::exception_ptr& error) {
  // A computation may drop the last other handle to its own cell: the cell
  // lives on until it is settled and read. `finish` or `settle` drops the
  // hold.
  retain();
  std::uint32_t s = Unevaluated;
  if (!state_.compare_exchange_strong(s, currentContext(), std::memory_order_acq_rel, std::memory_order_acquire))
      [[unlikely]]
    return settle(error);
  // A computation started with little stack left runs on a fresh one;
  // checked here, once for every kind of cell.
  auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  if (lowOnStack(here)) [[unlikely]] {
    computeOnFreshStack();
  } else {
    prefetchStack<-1>(here);
    evaluate();
    prefetchStack<1>(here);
  }
  finish(error);
}

void CellBase::computeOnFreshStack() noexcept {
  runOnFreshStack([](void* cell) { static_cast<CellBase*>(cell)->evaluate(); }, this);
}

void CellBase::finish(const std::exception_ptr& error) {
  auto hold = Data::Node::Ref<CellBase>::adopt(this);
  // Still claimed: a `LoopNotKept` left it, to be computed again.
  bool unsettled = state_.load(std::memory_order_relaxed) >= FirstContext;
  if (unsettled) state_.store(Unevaluated, std::memory_order_release);
  state_.notify_all();
  if (unsettled) throwLoopNotKept();
  if (state_.load(std::memory_order_acquire) == Failed) std::rethrow_exception(error);
}

void CellBase::settle(const std::exception_ptr& error) {
  static_assert(FirstContext == firstContext);
  auto hold = Data::Node::Ref<CellBase>::adopt(this);
  std::uint32_t me = currentContext();
  std::uint32_t s = state_.load(std::memory_order_acquire);
  for (;;) {
    if (s == Evaluated) return;
    if (s == Failed) std::rethrow_exception(error);
    if (s == Unevaluated) {
      if (state_.compare_exchange_weak(s, me, std::memory_order_acq_rel, std::memory_order_acquire)) {
        if (lowOnStack(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0))))
          computeOnFreshStack();
        else
          evaluate();
        hold.leak();
        return finish(error);
      }
      continue;
    }
    if (s == me) {
      if (retries()) throwLoopNotKept();
      Control::Exception::throwLoop();
    }
    state_.wait(s, std::memory_order_acquire);
    s = state_.load(std::memory_order_acquire);
  }
}

bool handlingLoopNotKept() noexcept {
  try {
    throw;
  } catch (const LoopNotKept&) {
    return true;
  } catch (...) {
    return false;
  }
}

bool stackIsLow() noexcept { return lowOnStack(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0))); }

void runOnFreshStack(void (*body)(void*), void* arg) {
  FreshStackJob job{body, arg, currentContext(), nullptr};
  Runner* runner = Runners::process().take();
  if (runner == nullptr) {
    // No thread to continue on: carry on here and let the stack decide.
    body(arg);
    return;
  }
  runner->run(job);
  Runners::process().giveBack(runner);
  if (job.error) std::rethrow_exception(job.error);
}

}  // namespace Data::Lazy::detail

namespace Data::Lazy {

void throwLoopNotKept() { throw LoopNotKept(); }

std::uint32_t evaluationContext() noexcept { return detail::currentContext(); }

}  // namespace Data::Lazy

}  // namespace tarnik
