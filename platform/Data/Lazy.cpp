#include <Data/Lazy.hpp>

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <new>
#include <utility>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) && !defined(__SANITIZE_ADDRESS__)
#define __SANITIZE_ADDRESS__ 1
#endif
#if __has_feature(thread_sanitizer) && !defined(__SANITIZE_THREAD__)
#define __SANITIZE_THREAD__ 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif
#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

#if !defined(__x86_64__)
#error "Data.Lazy switches stacks with x86-64 code only"
#endif

namespace tarnik {

namespace Data::Lazy::detail {

namespace {

// Every force reads the thread-local state below: the
// initial-exec model makes each read one instruction instead of a call that
// looks the thread's block up.
//
// Cells claimed by a thread are marked with its evaluation context. A
// computation continued on a fresh stack is still the thread's, so one that
// demands its own cell is recognised as a loop there too.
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

// The lowest address of the stack this thread runs on (its own, or the fresh
// stack it continues on), found on first use, and the room below a frame
// under which a computation moves on.
[[gnu::tls_model("initial-exec")]] thread_local std::uintptr_t stackLow = 0;
[[gnu::tls_model("initial-exec")]] thread_local std::uintptr_t stackMargin = 0;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool underAddressSanitizer = true;
#else
constexpr bool underAddressSanitizer = false;
#endif
#if defined(__SANITIZE_THREAD__)
constexpr bool underThreadSanitizer = true;
#else
constexpr bool underThreadSanitizer = false;
#endif
// AddressSanitizer does not clean up after an exception raised more than
// 64 MiB deep into a stack, and reports false errors afterwards: its builds
// continue on smaller stacks. ThreadSanitizer keeps the calls of each fiber
// (each fresh stack is one) as a list that fails past 64Ki entries: its
// builds move on after 2 MiB of a stack, fewer calls than that unless they
// average under 32 bytes of stack, and continue on stacks just large enough.
constexpr std::size_t maxDepthBytes = underThreadSanitizer ? std::size_t{2} << 20 : SIZE_MAX;
constexpr std::size_t freshStackSize = std::size_t{underThreadSanitizer ? 4u : underAddressSanitizer ? 48u : 256u} << 20;

// The margin of a stack of `size` bytes: the promised room, or more where a
// sanitizer limits the depth.
std::uintptr_t marginOf(std::size_t size) noexcept {
  std::size_t margin = stackRoom;
  if (size > maxDepthBytes && size - maxDepthBytes > margin) margin = size - maxDepthBytes;
  return margin;
}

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
  stackMargin = marginOf(size);
}

// True when a frame at `here` leaves the stack it is on less room than
// `stackRoom`, so that a computation should move to a fresh stack; inline,
// for the calls within this file.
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

}  // namespace

// Saves the callee-saved registers on the current stack and its stack
// pointer in *from, then continues from `to`, a pointer saved the same way:
// a switch between stacks of one thread. The signal mask, the floating-point
// environment and everything else of the thread stay as they are, as across
// a call.
extern "C" [[gnu::visibility("hidden")]] void tarnikSwitchStack(void** from, void* to);
// The first code a fresh stack runs: calls FreshStack::start with the stack
// (r12 of its first frame) on a 16-byte aligned stack; the call never returns.
extern "C" [[gnu::visibility("hidden")]] void tarnikFreshStackEntry();
asm(R"(
  .pushsection .text
  .p2align 4
  .globl tarnikSwitchStack
  .hidden tarnikSwitchStack
  .type tarnikSwitchStack, @function
tarnikSwitchStack:
  .cfi_startproc
  pushq %rbp
  pushq %rbx
  pushq %r12
  pushq %r13
  pushq %r14
  pushq %r15
  movq %rsp, (%rdi)
  movq %rsi, %rsp
  popq %r15
  popq %r14
  popq %r13
  popq %r12
  popq %rbx
  popq %rbp
  ret
  .cfi_endproc
  .size tarnikSwitchStack, .-tarnikSwitchStack

  .p2align 4
  .globl tarnikFreshStackEntry
  .hidden tarnikFreshStackEntry
  .type tarnikFreshStackEntry, @function
tarnikFreshStackEntry:
  .cfi_startproc
  .cfi_undefined rip
  movq %r12, %rdi
  andq $-16, %rsp
  call tarnikFreshStackStart
  ud2
  .cfi_endproc
  .size tarnikFreshStackEntry, .-tarnikFreshStackEntry
  .popsection
)");

namespace {

// One of a thread's fresh stacks: a mapping with a guard page at its low
// end, and the loop that runs on it.
class FreshStack {
 public:
  // A new stack, or null when the system gives none.
  static FreshStack* make() noexcept;
  // Unmaps the stack (not running) and the ones deeper in the chain.
  static void freeChain(FreshStack* s) noexcept;

  // Runs body(arg) on this stack and returns to the caller's; raises what it raised.
  void run(void (*body)(void*), void* arg);
  std::uintptr_t low() const noexcept { return low_; }
  // Gives the system back the pages a computation touched, all but those of
  // the waiting loop's frames (from `sp_` up), which would read as zeros.
  void release() noexcept {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    auto end = reinterpret_cast<std::uintptr_t>(sp_) & ~(page - 1);
    if (end > low_) madvise(reinterpret_cast<void*>(low_), end - low_, MADV_DONTNEED);
  }

  FreshStack* deeper = nullptr;  // the next stack of the chain, once needed
  bool used = false;             // touched since last released

  // The first code on the stack; never returns (declared so, it would
  // unpoison stacks under AddressSanitizer before it is told of the switch).
  void start() noexcept;

 private:
  FreshStack(void* mapping, std::size_t mapped) noexcept;
  [[noreturn]] void loop() noexcept;

  void* mapping_;
  std::size_t mapped_;
  std::uintptr_t low_, high_;
  void* sp_ = nullptr;    // where the loop waits for its next body
  void* back_ = nullptr;  // where the caller waits for the body to end
  void (*body_)(void*) = nullptr;
  void* arg_ = nullptr;
  std::exception_ptr error_;
#if defined(__SANITIZE_ADDRESS__)
  void* fakeStack_ = nullptr;      // the loop's, while the caller runs
  void* backFakeStack_ = nullptr;  // the caller's, while the loop runs
  const void* backBottom_ = nullptr;
  std::size_t backSize_ = 0;
#endif
#if defined(__SANITIZE_THREAD__)
  void* fiber_ = nullptr;
  void* backFiber_ = nullptr;
#endif
};

// The thread's chain of stacks, and the one it runs on (null: its own).
thread_local constinit FreshStack* firstStack = nullptr;
thread_local constinit FreshStack* currentStack = nullptr;

// Frees a thread's stacks as it ends (after its thread_local objects are
// destroyed, which may still go deep).
pthread_key_t chainKey;
const bool chainKeyMade = pthread_key_create(&chainKey, [](void* chain) {
  FreshStack::freeChain(static_cast<FreshStack*>(chain));
  firstStack = nullptr;
}) == 0;

FreshStack::FreshStack(void* mapping, std::size_t mapped) noexcept
    : mapping_(mapping),
      mapped_(mapped),
      low_(reinterpret_cast<std::uintptr_t>(mapping) + static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE))),
      high_(reinterpret_cast<std::uintptr_t>(mapping) + mapped) {}

FreshStack* FreshStack::make() noexcept {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t mapped = freshStackSize + page;
  void* m = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK,
                 -1, 0);
  if (m == MAP_FAILED) return nullptr;
  auto* s = new (std::nothrow) FreshStack(m, mapped);
  if (s == nullptr || mprotect(m, page, PROT_NONE) != 0) {
    delete s;
    munmap(m, mapped);
    return nullptr;
  }
  // Huge pages where the system gives them on request: a deep computation's
  // first pass over the stack then faults once for every 2 MiB instead of
  // every 4 KiB (each fault costs microseconds), and its frames take fewer
  // address translations.
  constexpr std::uintptr_t huge = std::uintptr_t{2} << 20;
  auto low = (s->low_ + huge - 1) & ~(huge - 1), high = s->high_ & ~(huge - 1);
  if (high > low) madvise(reinterpret_cast<void*>(low), high - low, MADV_HUGEPAGE);
#if defined(__SANITIZE_ADDRESS__)
  // The addresses may have been another stack's, whose frames' poison is left.
  __asan_unpoison_memory_region(reinterpret_cast<void*>(s->low_), s->high_ - s->low_);
#endif
#if defined(__SANITIZE_THREAD__)
  s->fiber_ = __tsan_create_fiber(0);
#endif
  return s;
}

void FreshStack::freeChain(FreshStack* s) noexcept {
  while (s != nullptr) {
    FreshStack* next = s->deeper;
#if defined(__SANITIZE_THREAD__)
    __tsan_destroy_fiber(s->fiber_);
#endif
    munmap(s->mapping_, s->mapped_);
    delete s;
    s = next;
  }
}

void FreshStack::run(void (*body)(void*), void* arg) {
  body_ = body;
  arg_ = arg;
  used = true;
  if (sp_ == nullptr) {
    // The first frame: the registers tarnikSwitchStack pops (r12 holds the
    // stack), then the entry as the address it returns to, below a null
    // return address that ends a walk of the stack.
    auto* top = reinterpret_cast<void**>(high_ & ~std::uintptr_t{15});
    top[-1] = nullptr;
    top[-2] = reinterpret_cast<void*>(&tarnikFreshStackEntry);
    void** regs = top - 8;  // r15, r14, r13, r12, rbx, rbp
    for (int i = 0; i < 6; ++i) regs[i] = nullptr;
    regs[3] = this;
    sp_ = regs;
  }
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_start_switch_fiber(&backFakeStack_, reinterpret_cast<const void*>(low_), high_ - low_);
#endif
#if defined(__SANITIZE_THREAD__)
  backFiber_ = __tsan_get_current_fiber();
  __tsan_switch_to_fiber(fiber_, 0);
#endif
  tarnikSwitchStack(&back_, sp_);
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_finish_switch_fiber(backFakeStack_, nullptr, nullptr);
#endif
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void FreshStack::start() noexcept {
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_finish_switch_fiber(nullptr, &backBottom_, &backSize_);
#endif
  loop();
}

void FreshStack::loop() noexcept {
  for (;;) {
    try {
      body_(arg_);
    } catch (...) {
      // Raised again on the caller's stack: no unwinding crosses a switch.
      error_ = std::current_exception();
    }
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_start_switch_fiber(&fakeStack_, backBottom_, backSize_);
#endif
#if defined(__SANITIZE_THREAD__)
    __tsan_switch_to_fiber(backFiber_, 0);
#endif
    tarnikSwitchStack(&sp_, back_);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_finish_switch_fiber(fakeStack_, &backBottom_, &backSize_);
#endif
  }
}

}  // namespace

}  // namespace Data::Lazy::detail

extern "C" [[gnu::used, gnu::visibility("hidden")]] void tarnikFreshStackStart(void* stack) noexcept;
void tarnikFreshStackStart(void* stack) noexcept {
  static_cast<tarnik::Data::Lazy::detail::FreshStack*>(stack)->start();
}

namespace Data::Lazy::detail {

namespace {

// Restores the stack bounds of the caller of a fresh stack.
struct Resume {
  std::uintptr_t low = stackLow, margin = stackMargin;
  FreshStack* stack = currentStack;
  ~Resume() {
    const int error = errno;  // the computation's, left as it was
    stackLow = low;
    stackMargin = margin;
    currentStack = stack;
    if (stack != nullptr) return;
    // Back on the thread's own stack: the first fresh stack keeps its pages
    // for the next deep computation, the deeper ones give theirs back.
    for (FreshStack* s = firstStack->deeper; s != nullptr && s->used; s = s->deeper) {
      s->release();
      s->used = false;
    }
    errno = error;
  }
};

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
  FreshStack*& next = currentStack == nullptr ? firstStack : currentStack->deeper;
  if (next == nullptr) {
    const int error = errno;
    next = FreshStack::make();
    errno = error;
    if (next == nullptr) {
      // No stack to continue on: carry on here and let the stack decide.
      body(arg);
      return;
    }
    if (next == firstStack && chainKeyMade) pthread_setspecific(chainKey, next);
  }
  FreshStack* s = next;
  Resume resume;
  stackLow = s->low();
  stackMargin = marginOf(freshStackSize);
  currentStack = s;
  s->run(body, arg);
}

}  // namespace Data::Lazy::detail

namespace Data::Lazy {

void throwLoopNotKept() { throw LoopNotKept(); }

std::uint32_t evaluationContext() noexcept { return detail::currentContext(); }

}  // namespace Data::Lazy

}  // namespace tarnik
