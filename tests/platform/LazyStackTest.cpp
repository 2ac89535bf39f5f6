// Long cases: chains of a million cells on threads of every stack size.
// What the fresh stacks cost the process, and the stacks the suite did not
// make: address space and memory the system refuses, pages given back,
// small threads, signal stacks and fibers, threads that end inside a
// computation.
#include <Data/Lazy.hpp>

#include "../support/StackTesting.hpp"

#include <gtest/gtest.h>

#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace lazy_stack_tests {

using namespace tarnik;
using Data::Lazy::Lazy;

using stack_testing::ownStack;
using stack_testing::Range;
using stack_testing::sanitized;
using stack_testing::underThreadSanitizer;

constexpr long kDeep = sanitized ? 100'000 : 1'000'000;

constexpr std::size_t KiB = 1024, MiB = 1024 * KiB;

std::uintptr_t frameHere() { return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)); }


// A chain of n cells above `bottom`, each reading the one below.
Lazy<long> chainOn(long n, Lazy<long> bottom) {
  Lazy<long> cell = std::move(bottom);
  for (long i = 1; i <= n; ++i) cell = Data::Lazy::delay([prev = cell] { return prev.force() + 1; });
  return cell;
}
Lazy<long> chain(long n) { return chainOn(n, Lazy<long>(0L)); }

// Runs f on a new thread with a stack of `size` bytes and waits for it.
void onThread(std::size_t size, const std::function<void()>& f) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, size);
  pthread_t t;
  auto run = [](void* p) -> void* {
    (*static_cast<const std::function<void()>*>(p))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&t, &attr, run, const_cast<std::function<void()>*>(&f)), 0);
  pthread_attr_destroy(&attr);
  pthread_join(t, nullptr);
}

// The process's resident memory, less the pages of its files (the code a
// first call reads in).
std::size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0, ofFiles = 0;
  statm >> pages >> resident >> ofFiles;
  return (resident - ofFiles) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}
std::size_t addressSpaceBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}
bool resident(std::uintptr_t at) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  unsigned char in = 0;
  return mincore(reinterpret_cast<void*>(at & ~(page - 1)), page, &in) == 0 && (in & 1) != 0;
}

// Touches the calling thread's own stack down to 64 KiB above its end, so
// that the pages a computation then adds are the fresh stacks' alone.
[[gnu::noinline]] void touchOwnStack() {
  Range own = ownStack();
  std::size_t room = frameHere() - own.low;
  if (room <= 80 * KiB) return;
  auto* taken = static_cast<volatile char*>(__builtin_alloca(room - 80 * KiB));
  for (std::size_t i = 0; i < room - 80 * KiB; i += 4096) taken[i] = 1;
}

// Runs f in a child process (so that a limit it sets or a signal it takes
// stays there) and checks that it exits 0.
void inChild(const std::function<int()>& f) {
  EXPECT_EXIT(
      {
        alarm(120);
        std::exit(f());
      },
      ::testing::ExitedWithCode(0), "");
}

// Limits the process's address space to what it uses and `more`.
void limitAddressSpace(std::size_t more) {
  rlimit limit{addressSpaceBytes() + more, RLIM_INFINITY};
  setrlimit(RLIMIT_AS, &limit);
}
void liftAddressSpaceLimit() {
  rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
  setrlimit(RLIMIT_AS, &limit);
}

struct Case {
  const char* name;
  std::function<void()> run;
};
void runCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.run();
  }
}

TEST(LazyStack, WhatTheSystemRefusesIsAnExceptionAndTheAddressSpaceFollowsUse) {
  if (sanitized) GTEST_SKIP() << "the sanitizers' reservations leave no address space limit to test";
  runCases({
      {"a thread holds address space for the depth it went to",
       [] {
         onThread(8 * MiB, [] {
           Lazy<long> top = chain(200'000);
           const std::size_t before = addressSpaceBytes();
           EXPECT_EQ(top.force(), 200'000);
           // 16 MB of frames; the build before kept a 256 MiB stack.
           EXPECT_LT(addressSpaceBytes() - before, 64 * MiB);
         });
       }},
      {"twelve threads that went 200,000 cells deep stay alive under a limit",
       [] {
         inChild([] {
           limitAddressSpace(2048 * MiB);
           std::atomic<int> done{0}, ok{0};
           std::atomic<bool> leave{false};
           std::vector<std::thread> pool;
           for (int t = 0; t < 12; ++t)
             pool.emplace_back([&] {
               try {
                 if (chain(200'000).force() == 200'000) ++ok;
               } catch (const std::bad_alloc&) {
               }
               ++done;
               while (!leave) std::this_thread::yield();
             });
           while (done < 12) std::this_thread::yield();
           leave = true;
           for (std::thread& t : pool) t.join();
           return ok == 12 ? 0 : 1;
         });
       }},
      {"a chain deeper than the address space allows: the demand raises, the chain is kept, and computes later",
       [] {
         inChild([] {
           // A thread of its own, which has no fresh stack yet.
           int outcome = 1;
           onThread(8 * MiB, [&outcome] {
             Lazy<long> top = chain(kDeep);
             limitAddressSpace(24 * MiB);
             try {
               top.force();
               return;
             } catch (const Data::Lazy::StackOverflow& e) {
               if (std::string(e.what()) != "stack overflow") return;
             }
             liftAddressSpaceLimit();
             if (!top.isEvaluated() && top.force() == kDeep) outcome = 0;
           });
           return outcome;
         });
       }},
      {"withStackRoom on a small thread when no stack can be had raises std::bad_alloc",
       [] {
         inChild([] {
           int seen = 1;
           onThread(64 * KiB, [&] {
             limitAddressSpace(0);
             try {
               Data::Lazy::withStackRoom([] { return 0; });
             } catch (const std::bad_alloc&) {
               seen = 0;
             }
             liftAddressSpaceLimit();
           });
           return seen;
         });
       }},
  });
}

TEST(LazyStack, AThreadGivesBackThePagesOfADeepComputation) {
  for (std::size_t size : {8 * MiB, 256 * KiB, 64 * KiB}) {
    SCOPED_TRACE(size);
    onThread(size, [] {
      touchOwnStack();
      std::uintptr_t bottom = 0;
      Lazy<long> top = chainOn(kDeep, Data::Lazy::delay([&bottom] {
                                 bottom = frameHere();
                                 return 0L;
                               }));
      const std::size_t before = residentBytes();
      EXPECT_EQ(top.force(), kDeep);
      top = 0L;
      malloc_trim(0);
      EXPECT_FALSE(resident(bottom));
      if (!sanitized) {
        EXPECT_LE(residentBytes(), before + 4 * MiB);
      }
    });
  }
}

TEST(LazyStack, SmallThreadsForceShallowCellsInPlace) {
  for (std::size_t size : {64 * KiB, 128 * KiB, 256 * KiB, 1 * MiB, 8 * MiB}) {
    SCOPED_TRACE(size);
    onThread(size, [size] {
      Range own = ownStack();
      bool inPlace = false, roomOffOwnStack = false;
      Lazy<long> top = chainOn(10, Data::Lazy::delay([&] {
                                 inPlace = own.holds(frameHere());
                                 return 0L;
                               }));
      const std::size_t before = residentBytes();
      EXPECT_EQ(top.force(), 10);
      if (!sanitized) {
        EXPECT_LE(residentBytes(), before + 64 * KiB);
      }
      EXPECT_TRUE(inPlace);
      // withStackRoom still gives its room: off a stack smaller than it.
      Data::Lazy::withStackRoom([&] { roomOffOwnStack = !own.holds(frameHere()); });
      EXPECT_EQ(roomOffOwnStack, size <= Data::Lazy::stackRoom);
      // A deep chain goes on as on any thread.
      EXPECT_EQ(chain(100'000).force(), 100'000);
    });
  }
}

// Where the fiber and the signal cases run their chains.
struct Foreign {
  static inline Lazy<long> sigChain = 0L;
  static inline long sigResult = -1;
};

void onAlarm(int) { Foreign::sigResult = Foreign::sigChain.force(); }

// Two fibers of one thread, each on a stack of its own; `ucontext` as users
// write them.
struct Fibers {
  ucontext_t main{}, a{}, b{};
  std::vector<char> stackA, stackB;
};

TEST(LazyStack, StacksTheSuiteDidNotMake) {
  runCases({
      {"a signal handler on a 64 KiB signal stack forces a chain while the thread is on a fresh stack",
       [] {
         inChild([] {
           std::vector<char> altStack(64 * KiB);
           stack_t ss{};
           ss.ss_sp = altStack.data();
           ss.ss_size = altStack.size();
           sigaltstack(&ss, nullptr);
           struct sigaction sa{};
           sa.sa_handler = onAlarm;
           sa.sa_flags = SA_ONSTACK;
           sigaction(SIGALRM, &sa, nullptr);
           Foreign::sigChain = chain(2000);
           Lazy<long> top = chainOn(kDeep, Data::Lazy::delay([] {
                                      raise(SIGALRM);
                                      return 0L;
                                    }));
           return top.force() == kDeep && Foreign::sigResult == 2000 ? 0 : 1;
         });
       }},
      {"a fiber whose stack lies above or below the thread's forces a deep chain",
       [] {
         // ThreadSanitizer follows a user's fibers only through its own fiber
         // calls, which these do not make.
         if (underThreadSanitizer) return;
         // One mapping: the thread's stack in one half, the fiber's in the other.
         for (bool fiberAbove : {true, false}) {
           SCOPED_TRACE(fiberAbove);
           const std::size_t half = 8 * MiB;
           void* m = mmap(nullptr, 2 * half, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
           ASSERT_NE(m, MAP_FAILED);
           char* lowHalf = static_cast<char*>(m);
           char* threadStack = fiberAbove ? lowHalf : lowHalf + half;
           char* fiberStack = fiberAbove ? lowHalf + half : lowHalf + half - 256 * KiB;
           struct Job {
             char* fiberStack;
             long result = -1;
             ucontext_t back{}, fiber{};
           } job{fiberStack};
           pthread_attr_t attr;
           pthread_attr_init(&attr);
           pthread_attr_setstack(&attr, threadStack, half - (fiberAbove ? 0 : 256 * KiB));
           pthread_t t;
           ASSERT_EQ(pthread_create(
                         &t, &attr,
                         [](void* p) -> void* {
                           auto* j = static_cast<Job*>(p);
                           getcontext(&j->fiber);
                           j->fiber.uc_stack.ss_sp = j->fiberStack;
                           j->fiber.uc_stack.ss_size = 256 * KiB;
                           j->fiber.uc_link = &j->back;
                           static Job* running;
                           running = j;
                           makecontext(&j->fiber, [] { running->result = chain(kDeep).force(); }, 0);
                           swapcontext(&j->back, &j->fiber);
                           return nullptr;
                         },
                         &job),
                     0);
           pthread_attr_destroy(&attr);
           pthread_join(t, nullptr);
           EXPECT_EQ(job.result, kDeep);
           munmap(m, 2 * half);
         }
       }},
      {"two fibers that go on elsewhere from inside deep computations and finish out of order",
       [] {
         if (underThreadSanitizer) return;
         static Fibers f;
         f.stackA.assign(256 * KiB, 0);
         f.stackB.assign(256 * KiB, 0);
         static long resultA = -1, resultB = -1;
         getcontext(&f.a);
         f.a.uc_stack = {f.stackA.data(), 0, f.stackA.size()};
         f.a.uc_link = &f.main;
         getcontext(&f.b);
         f.b.uc_stack = {f.stackB.data(), 0, f.stackB.size()};
         f.b.uc_link = &f.main;
         // a: a deep chain whose bottom goes on to b; b: another whose bottom
         // goes back to a, which finishes first; main lets b finish last.
         makecontext(&f.a, [] {
           resultA = chainOn(kDeep, Data::Lazy::delay([] {
                               swapcontext(&f.a, &f.b);
                               return 0L;
                             })).force();
         }, 0);
         makecontext(&f.b, [] {
           resultB = chainOn(kDeep, Data::Lazy::delay([] {
                               swapcontext(&f.b, &f.a);
                               return 0L;
                             })).force();
         }, 0);
         swapcontext(&f.main, &f.a);  // a finishes, b waits inside its chain
         EXPECT_EQ(resultA, kDeep);
         EXPECT_EQ(resultB, -1);
         // A deep computation meanwhile takes other stacks than b's.
         EXPECT_EQ(chain(kDeep).force(), kDeep);
         swapcontext(&f.main, &f.b);
         EXPECT_EQ(resultB, kDeep);
       }},
  });
}

// How the thread ends inside a computation.
enum class Ending { Exit, Cancel };

struct Ended {
  Ending how;
  long depth;
  std::size_t stackSize;
};

TEST(LazyStack, AThreadThatEndsInsideAComputationEndsAsAskedAndLeavesTheCellUnevaluated) {
  // 10,000 cells on a thread of 256 KiB go on on fresh stacks.
  const std::vector<Ended> cases = {{Ending::Exit, 0, 8 * MiB},         {Ending::Exit, 10, 8 * MiB},
                                    {Ending::Exit, 10'000, 256 * KiB},  {Ending::Cancel, 0, 8 * MiB},
                                    {Ending::Cancel, 10, 8 * MiB},      {Ending::Cancel, 10'000, 256 * KiB}};
  for (Ended c : cases) {
    // ThreadSanitizer stops a program whose thread ends on a fiber (each
    // fresh stack is one to it).
    if (underThreadSanitizer && c.depth >= 10'000) continue;
    SCOPED_TRACE(std::to_string(static_cast<int>(c.how)) + " at depth " + std::to_string(c.depth));
    struct Job {
      Ended c;
      std::atomic<int> ends{1};
      int unwound = 0;  // frames whose destructors ran: the bottom's, the thread's
      bool onFresh = false;
      Range own;
      Lazy<long> top = 0L;
    } job{c, {1}, 0, false, {}, 0L};
    job.top = chainOn(c.depth, Data::Lazy::delay([&job] {
                        struct Mark {
                          int* n;
                          ~Mark() { ++*n; }
                        } mark{&job.unwound};
                        if (job.ends.exchange(0) == 1) {
                          job.onFresh = !job.own.holds(frameHere());
                          if (job.c.how == Ending::Exit) pthread_exit(reinterpret_cast<void*>(7));
                          pthread_cancel(pthread_self());
                          pthread_testcancel();
                        }
                        return 0L;
                      }));
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, c.stackSize);
    pthread_t t;
    ASSERT_EQ(pthread_create(
                  &t, &attr,
                  [](void* p) -> void* {
                    auto* j = static_cast<Job*>(p);
                    j->own = ownStack();
                    struct Mark {
                      int* n;
                      ~Mark() { ++*n; }
                    } mark{&j->unwound};
                    j->top.force();
                    return nullptr;
                  },
                  &job),
              0);
    pthread_attr_destroy(&attr);
    void* result = nullptr;
    pthread_join(t, &result);
    EXPECT_EQ(result, c.how == Ending::Exit ? reinterpret_cast<void*>(7) : PTHREAD_CANCELED);
    EXPECT_EQ(job.unwound, 2);
    EXPECT_EQ(job.onFresh, c.depth >= 10'000);
    EXPECT_FALSE(job.top.isEvaluated());
    EXPECT_EQ(job.top.force(), c.depth);
  }
}

}  // namespace lazy_stack_tests
