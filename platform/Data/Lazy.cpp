#include <Data/Lazy.hpp>

#include <pthread.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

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

struct FreshStackJob {
  void (*body)(void*);
  void* arg;
  std::uint32_t context;
  std::exception_ptr error;
};

void* runJob(void* arg) {
  auto* job = static_cast<FreshStackJob*>(arg);
  context = job->context;
  try {
    job->body(job->arg);
  } catch (...) {
    job->error = std::current_exception();
  }
  return nullptr;
}

}  // namespace

void CellBase::settle() {
  static_assert(FirstContext == firstContext);
  std::uint32_t me = currentContext();
  std::uint32_t s = state_.load(std::memory_order_acquire);
  for (;;) {
    if (s == Evaluated || s == Failed) return;
    if (s == Unevaluated) {
      if (state_.compare_exchange_weak(s, me, std::memory_order_acq_rel, std::memory_order_acquire)) {
        // A computation started with little stack left runs on a fresh one;
        // checked here, once for every kind of cell.
        if (stackIsLow())
          runOnFreshStack([](void* cell) { static_cast<CellBase*>(cell)->evaluate(); }, this);
        else
          evaluate();
        // Still claimed: a `LoopNotKept` left it, to be computed again.
        bool unsettled = state_.load(std::memory_order_relaxed) == me;
        if (unsettled) state_.store(Unevaluated, std::memory_order_release);
        state_.notify_all();
        if (unsettled) throwLoopNotKept();
        return;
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

bool stackIsLow() noexcept {
  if (stackLow == 0) findStackBounds();
  auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  return here < stackLow + stackMargin;
}

void runOnFreshStack(void (*body)(void*), void* arg) {
  FreshStackJob job{body, arg, currentContext(), nullptr};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, freshStackSize);
  pthread_t thread;
  int rc = pthread_create(&thread, &attr, runJob, &job);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    // No thread to continue on: carry on here and let the stack decide.
    body(arg);
    return;
  }
  pthread_join(thread, nullptr);
  if (job.error) std::rethrow_exception(job.error);
}

}  // namespace Data::Lazy::detail

namespace Data::Lazy {

void throwLoopNotKept() { throw LoopNotKept(); }

std::uint32_t evaluationContext() noexcept { return detail::currentContext(); }

}  // namespace Data::Lazy

}  // namespace tarnik
