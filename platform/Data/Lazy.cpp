#include <Data/Lazy.hpp>

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cxxabi.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <new>
#include <typeinfo>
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

// The room checks of the stack the thread runs on (its own, or the fresh
// stack it continues on): a demand moves to a fresh stack when its frame is
// `here` with here - cellBase >= cellSpan, that is below cellBase or above
// the stack's top, so a frame on a stack the suite did not make (a signal
// stack, a fiber's) counts as having no room; `withStackRoom` likewise with
// roomBase and roomSpan. All zero until found: every check then fails, and
// the first use of the thread's evaluation context finds them.
struct Bounds {
  std::uintptr_t cellBase = 0, cellSpan = 0, roomBase = 0, roomSpan = 0;
};
[[gnu::tls_model("initial-exec")]] thread_local constinit Bounds bounds;
[[gnu::tls_model("initial-exec")]] thread_local constinit bool boundsFound = false;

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
constexpr std::size_t largestFreshStack = std::size_t{underThreadSanitizer ? 4u : underAddressSanitizer ? 48u : 256u}
                                          << 20;
// A thread's first fresh stack, kept with the pages it touched, in small
// pages, so that a thread that moves only shallow computations holds what
// they touch and no more; the ones after it, from 8 MiB doubling up to the
// largest, give their pages back once the thread leaves them.
constexpr std::size_t firstFreshStack = std::size_t{2} << 20;
std::size_t freshStackSize(std::size_t index) noexcept {
  if (index == 0) return firstFreshStack;
  std::size_t size = std::size_t{8} << 20;
  for (std::size_t i = 1; i < index && size < largestFreshStack; ++i) size *= 2;
  return std::min(size, largestFreshStack);
}

// The margin of a stack of `size` bytes below which `room` is kept: that
// room, or more where a sanitizer limits the depth.
std::size_t marginOf(std::size_t size, std::size_t room) noexcept {
  if (size > maxDepthBytes && size - maxDepthBytes > room) room = size - maxDepthBytes;
  return room;
}
// What a demand keeps below it on a thread's own stack of `size` bytes: a
// quarter of it, so that a thread of 64 KiB or 1 MiB forces shallow cells in
// place as one of 8 MiB does, at least what an exception's unwinding takes,
// at most the room of a fresh stack.
std::size_t ownCellRoom(std::size_t size) noexcept {
  return std::clamp(size / 4, std::size_t{16} << 10, stackRoom);
}
Bounds boundsOf(std::uintptr_t low, std::uintptr_t high, std::size_t cellRoom) noexcept {
  auto check = [&](std::size_t room, std::uintptr_t& base, std::uintptr_t& span) {
    const std::size_t margin = marginOf(high - low, room);
    base = margin < high - low ? low + margin : high;
    span = high - base;  // 0 where the whole stack is margin: always moves
  };
  Bounds b;
  check(cellRoom, b.cellBase, b.cellSpan);
  check(stackRoom, b.roomBase, b.roomSpan);
  return b;
}

void findStackBounds() noexcept {
  boundsFound = true;
  pthread_attr_t attr;
  void* addr = nullptr;
  std::size_t size = 0;
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    pthread_attr_getstack(&attr, &addr, &size);
    pthread_attr_destroy(&attr);
  }
  if (addr == nullptr || size == 0) {
    // Unknown bounds: never move, as before this mechanism existed.
    bounds = Bounds{0, UINTPTR_MAX, 0, UINTPTR_MAX};
    return;
  }
  const auto low = reinterpret_cast<std::uintptr_t>(addr);
  const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  // The room below the thread's first frames, which is less than the range
  // where the range also holds a large static TLS (a sanitizer's).
  const std::size_t room = here > low && here - low < size ? here - low : size;
  bounds = boundsOf(low, low + size, ownCellRoom(room));
}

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

// A thread's first demand: its context, and its stack's bounds.
[[gnu::noinline, gnu::cold]] std::uint32_t newContext() noexcept {
  while (context == 0) {
    std::uint32_t c = nextContext.fetch_add(1, std::memory_order_relaxed);
    if (c >= firstContext) context = c;
  }
  if (!boundsFound) findStackBounds();
  return context;
}

[[gnu::always_inline]] inline std::uint32_t currentContext() noexcept {
  return context != 0 ? context : newContext();
}

// True when a frame at `here` leaves the stack it is on less room than a
// demand keeps, so that a computation should move to a fresh stack; inline,
// for the calls within this file.
[[gnu::always_inline]] inline bool lowOnStack(std::uintptr_t here) noexcept {
  return here - bounds.cellBase >= bounds.cellSpan;
}

// The stack pointer: where the calling frame ends. Read so rather than as
// the frame's address, which would make the frame keep a frame pointer (a
// register saved on every level of a chain), and read anew at each use
// (volatile), so that no register keeps it across a call.
[[gnu::always_inline]] inline std::uintptr_t stackPointer() noexcept {
  std::uintptr_t sp;
  asm volatile("movq %%rsp, %0" : "=r"(sp));
  return sp;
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
  // The stack at `index` in the chain, or null when the system gives none.
  static FreshStack* make(std::size_t index) noexcept;
  // Unmaps the stack (not running) and the ones after it in the chain.
  static void freeChain(FreshStack* s) noexcept;

  // Runs body(arg) on this stack and returns to the caller's; raises what it raised.
  void run(void (*body)(void*), void* arg);
  const Bounds& bounds() const noexcept { return bounds_; }
  bool contains(std::uintptr_t at) const noexcept { return at - low_ < high_ - low_; }
  // Gives the system back the pages a computation touched, all but those of
  // the waiting loop's frames (from `sp_` up), which would read as zeros, and
  // of the record at the top.
  void release() noexcept {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    auto end = (sp_ == nullptr ? high_ : reinterpret_cast<std::uintptr_t>(sp_)) & ~(page - 1);
    if (end > low_) madvise(reinterpret_cast<void*>(low_), end - low_, MADV_DONTNEED);
    used = false;
  }

  FreshStack* next = nullptr;  // the next stack of the chain, once needed
  // Holds a computation, running or suspended (a fiber that went on
  // elsewhere from inside it): never lent to another, nor given back.
  bool busy = false;
  bool used = false;  // touched since last released

  // The first code on the stack; never returns (declared so, it would
  // unpoison stacks under AddressSanitizer before it is told of the switch).
  void start() noexcept;

 private:
  FreshStack(void* mapping, std::size_t mapped) noexcept;
  [[noreturn]] void loop() noexcept;
  void switchBack() noexcept;

  void* mapping_;
  std::size_t mapped_;
  std::uintptr_t low_, high_;
  Bounds bounds_;
  void* sp_ = nullptr;    // where the loop waits for its next body
  void* back_ = nullptr;  // where the caller waits for the body to end
  void (*body_)(void*) = nullptr;
  void* arg_ = nullptr;
  std::exception_ptr error_;
  bool unwinding_ = false;  // the body ended by the thread's forced unwinding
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

// The thread's chain of stacks.
thread_local constinit FreshStack* firstStack = nullptr;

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
      high_(reinterpret_cast<std::uintptr_t>(this) & ~std::uintptr_t{15}),
      bounds_(boundsOf(low_, high_, stackRoom)) {}

FreshStack* FreshStack::make(std::size_t index) noexcept {
  // Nothing but system calls: a signal handler may be the one that needs the
  // stack. From the low end: a guard page; the stack proper, whole 2 MiB
  // blocks aligned so (the size of every stack is a multiple), so that each
  // may be one huge page and be given back whole; a page that holds the
  // waiting loop's frames and, at its top, the stack's record, which stay.
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  constexpr std::size_t block = std::size_t{2} << 20;
  const std::size_t size = freshStackSize(index);
  const std::size_t mapped = page + size + page;
  // Mapped a block larger, and cut to the aligned part.
  void* m = mmap(nullptr, mapped + block, PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
  if (m == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(m);
  const auto begin = ((start + page + block - 1) & ~(block - 1)) - page, end = begin + mapped;
  if (begin > start) munmap(m, begin - start);
  if (start + mapped + block > end) munmap(reinterpret_cast<void*>(end), start + mapped + block - end);
  m = reinterpret_cast<void*>(begin);
  if (mprotect(m, page, PROT_NONE) != 0) {
    munmap(m, mapped);
    return nullptr;
  }
  auto record = (end - sizeof(FreshStack)) & ~(alignof(FreshStack) - 1);
  auto* s = new (reinterpret_cast<void*>(record)) FreshStack(m, mapped);
  // Small pages for the first, so that a shallow computation holds only what
  // it touched; huge pages for the others where the system gives them on
  // request: a deep computation's pass over the stack then faults once for
  // every 2 MiB instead of every 4 KiB (each fault costs microseconds), and
  // its frames take fewer address translations.
  madvise(reinterpret_cast<void*>(s->low_), size, index == 0 ? MADV_NOHUGEPAGE : MADV_HUGEPAGE);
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
    FreshStack* next = s->next;
#if defined(__SANITIZE_THREAD__)
    __tsan_destroy_fiber(s->fiber_);
#endif
    void* mapping = s->mapping_;
    const std::size_t mapped = s->mapped_;
    s->~FreshStack();
    munmap(mapping, mapped);
    s = next;
  }
}

void FreshStack::run(void (*body)(void*), void* arg) {
  body_ = body;
  arg_ = arg;
  used = true;
  busy = true;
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
  busy = false;
  if (unwinding_) [[unlikely]] {
    // The loop stays inside its handler for good: the next body starts the
    // stack anew, on a fiber of its own.
    unwinding_ = false;
    sp_ = nullptr;
#if defined(__SANITIZE_THREAD__)
    __tsan_destroy_fiber(fiber_);
    fiber_ = __tsan_create_fiber(0);
#endif
    // The unwinding the loop caught, still the one this thread handles, goes
    // on through the caller's frames (a forced unwinding is no exception a
    // std::exception_ptr can hold).
    throw;
  }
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
      if (error_ == nullptr) {
        // An exception of no C++ type: the thread ends (`pthread_exit`, a
        // cancellation acted on), by an unwinding that has passed the frames
        // here and goes on through the caller's. Finishing this handler
        // would stop it: the handler is left as it is, and the caller raises
        // the unwinding again.
        unwinding_ = true;
        switchBack();
      }
    }
    switchBack();
  }
}

void FreshStack::switchBack() noexcept {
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

}  // namespace

}  // namespace Data::Lazy::detail

extern "C" [[gnu::used, gnu::visibility("hidden")]] void tarnikFreshStackStart(void* stack) noexcept;
void tarnikFreshStackStart(void* stack) noexcept {
  static_cast<tarnik::Data::Lazy::detail::FreshStack*>(stack)->start();
}

namespace Data::Lazy::detail {

namespace {

// The first stack of the chain that holds no computation (in nested
// computations, the one after the innermost), mapped when there is none;
// null when the system gives none.
FreshStack* idleStack() noexcept {
  FreshStack** at = &firstStack;
  std::size_t index = 0;
  for (; *at != nullptr; at = &(*at)->next, ++index)
    if (!(*at)->busy) return *at;
  const int error = errno;
  *at = FreshStack::make(index);
  errno = error;
  if (*at != nullptr && index == 0 && chainKeyMade) pthread_setspecific(chainKey, *at);
  return *at;
}

bool onFreshStack(std::uintptr_t at) noexcept {
  for (FreshStack* s = firstStack; s != nullptr; s = s->next)
    if (s->contains(at)) return true;
  return false;
}

// Restores the room checks of the caller of a fresh stack.
struct Resume {
  Bounds saved = bounds;
  ~Resume() {
    const int error = errno;  // the computation's, left as it was
    bounds = saved;
    // Back on a stack that is none of the fresh ones (the thread's own, a
    // signal's or a fiber's): the first fresh stack keeps its pages for the
    // next computation, the others give theirs back, but for those that
    // hold a computation still.
    if (!onFreshStack(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)))) {
      for (FreshStack* s = firstStack->next; s != nullptr; s = s->next)
        if (s->used && !s->busy) s->release();
    }
    errno = error;
  }
};

}  // namespace

void CellBase::putBack() noexcept {
  auto hold = Data::Node::Ref<CellBase>::adopt(this);
  if (state_.load(std::memory_order_relaxed) >= FirstContext) state_.store(Unevaluated, std::memory_order_release);
  state_.notify_all();
}

// Inline in both callers: a level of a chain of cells adds no frame of its own.
[[gnu::always_inline]] inline void CellBase::compute() {
  // A handler that raises again rather than a cleanup, which would keep the
  // exception in a second saved register across `putBack`.
  try {
    // A computation started with little stack left runs on a fresh one;
    // checked here, once for every kind of cell.
    if (lowOnStack(stackPointer())) [[unlikely]] {
      computeOnFreshStack();
    } else {
      prefetchStack<-1>(stackPointer());
      evaluate();
      prefetchStack<1>(stackPointer());
    }
  } catch (...) {
    putBack();
    throw;
  }
}

// Every level of a chain of cells forcing each other adds this frame to the
// stack, so it keeps only the cell across the computation, and what it does
// after it is a tail call.
void CellBase::demand() {
  // A computation may drop the last other handle to its own cell: the cell
  // lives on until it is settled and read. `finish`, `settle` or `putBack`
  // drops the hold.
  retain();
  std::uint32_t s = Unevaluated;
  if (!state_.compare_exchange_strong(s, currentContext(), std::memory_order_acq_rel, std::memory_order_acquire))
      [[unlikely]]
    return settle();
  compute();
  finish();
}

void CellBase::computeOnFreshStack() {
  runOnFreshStack([](void* cell) { static_cast<CellBase*>(cell)->evaluate(); }, this);
}

void CellBase::finish() {
  auto hold = Data::Node::Ref<CellBase>::adopt(this);
  // Still claimed: a `LoopNotKept` left it, to be computed again.
  bool unsettled = state_.load(std::memory_order_relaxed) >= FirstContext;
  if (unsettled) state_.store(Unevaluated, std::memory_order_release);
  state_.notify_all();
  if (unsettled) throwLoopNotKept();
  if (state_.load(std::memory_order_acquire) == Failed) raiseFailure();
}

void CellBase::settle() {
  static_assert(FirstContext == firstContext);
  auto hold = Data::Node::Ref<CellBase>::adopt(this);
  std::uint32_t me = currentContext();
  std::uint32_t s = state_.load(std::memory_order_acquire);
  for (;;) {
    if (s == Evaluated) return;
    if (s == Failed) raiseFailure();
    if (s == Unevaluated) {
      if (state_.compare_exchange_weak(s, me, std::memory_order_acq_rel, std::memory_order_acquire)) {
        hold.leak();
        compute();
        return finish();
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

namespace {

// True when the exception being handled is a `LoopNotKept`; a `StackOverflow`.
bool handlingLoopNotKept() noexcept {
  try {
    throw;
  } catch (const LoopNotKept&) {
    return true;
  } catch (...) {
    return false;
  }
}

bool handlingStackOverflow() noexcept {
  const std::type_info* type = abi::__cxa_current_exception_type();
  return type != nullptr && *type == typeid(StackOverflow);
}

}  // namespace

bool CellBase::keepsClosure(bool retry) {
  if (std::current_exception() == nullptr) throw;
  if (retry && handlingLoopNotKept()) return true;
  if (handlingStackOverflow()) throw;
  return false;
}

void CellBase::failWithCurrent(std::exception_ptr* slot) {
  std::exception_ptr e = std::current_exception();
  if (e == nullptr) {
    // The thread ends (or an exception of no C++ type passes) while the value
    // is stored: the cell keeps that, and the unwinding goes on.
    new (slot) std::exception_ptr(std::make_exception_ptr(
        Control::Exception::ErrorCall("Data.Lazy: the thread ended while the value of a cell was being stored")));
    state_.store(Failed, std::memory_order_release);
    throw;
  }
  new (slot) std::exception_ptr(std::move(e));
  state_.store(Failed, std::memory_order_release);
}

bool stackIsLow() noexcept {
  if (!boundsFound) [[unlikely]]
    findStackBounds();
  return stackPointer() - bounds.roomBase >= bounds.roomSpan;
}

void runOnFreshStack(void (*body)(void*), void* arg) {
  FreshStack* s = idleStack();
  if (s == nullptr) throw StackOverflow();
  Resume resume;
  bounds = s->bounds();
  s->run(body, arg);
}

}  // namespace Data::Lazy::detail

namespace Data::Lazy {

const char* StackOverflow::what() const noexcept { return "stack overflow"; }

void throwLoopNotKept() { throw LoopNotKept(); }

std::uint32_t evaluationContext() noexcept { return detail::currentContext(); }

}  // namespace Data::Lazy

}  // namespace tarnik
