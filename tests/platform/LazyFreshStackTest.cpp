// Long cases: chains of a million cells, forced on the thread that demands
// them. Code a million cells deep runs on the demanding thread, in all its
// state: what it set up before the force is what the code sees there.
#include <Data/Lazy.hpp>

#include "../support/StackTesting.hpp"

#include <gtest/gtest.h>

#include <errno.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>


namespace lazy_fresh_stack_tests {

using namespace tarnik;
using Data::Lazy::Lazy;

using stack_testing::underThreadSanitizer;

// Under ThreadSanitizer (fresh stacks of 2 MiB there) still some fifty fresh
// stacks deep, in a tenth of the time.
constexpr long kDepth = underThreadSanitizer ? 100'000 : 1'000'000;

long taskCount() {
  auto tasks = std::filesystem::directory_iterator("/proc/self/task");
  return std::distance(begin(tasks), end(tasks));
}
pid_t threadId() { return static_cast<pid_t>(syscall(SYS_gettid)); }

bool onOwnStack(std::uintptr_t at) { return stack_testing::ownStack().holds(at); }

// Runs `atTheBottom` under a chain of kDepth cells forced here, and checks
// that it ran off this thread's own stack (on a fresh one).
void deep(const std::function<void()>& atTheBottom) {
  bool offOwnStack = false;
  Lazy<long> cell = Data::Lazy::delay([&] {
    offOwnStack = !onOwnStack(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)));
    atTheBottom();
    return 0L;
  });
  for (long i = 1; i <= kDepth; ++i) cell = Data::Lazy::delay([prev = cell] { return prev.force() + 1; });
  EXPECT_EQ(cell.force(), kDepth);
  EXPECT_TRUE(offOwnStack);
}

// Runs f on a new thread and waits for it.
void onAnotherThread(const std::function<void()>& f) { std::thread(f).join(); }

// Blocks SIGTERM, forces deep work, then sends SIGTERM to the process and
// takes it with `take`; a child process, so that no other thread of the
// test program is there to receive it.
void takesItsSignal(int (*take)(const sigset_t&)) {
  EXPECT_EXIT(
      {
        sigset_t term;
        sigemptyset(&term);
        sigaddset(&term, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &term, nullptr);
        const long before = taskCount();
        deep([] {});
        if (taskCount() != before) _exit(2);
        kill(getpid(), SIGTERM);
        _exit(take(term) == SIGTERM ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
int bySigtimedwait(const sigset_t& set) {
  timespec limit{10, 0};
  return sigtimedwait(&set, nullptr, &limit);
}
int bySignalfd(const sigset_t& set) {
  int fd = signalfd(-1, &set, 0);
  signalfd_siginfo info{};
  if (fd < 0 || read(fd, &info, sizeof info) != sizeof info) return -1;
  return static_cast<int>(info.ssi_signo);
}

// The CPUs this thread may run on.
cpu_set_t cpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  pthread_getaffinity_np(pthread_self(), sizeof set, &set);
  return set;
}

thread_local int threadLocal = 0;

struct Case {
  const char* name;
  std::function<void()> run;
};

const std::vector<Case> cases = {
    {"no other thread runs the code; a blocked SIGTERM is taken by sigtimedwait", [] { takesItsSignal(bySigtimedwait); }},
    {"the same by a signalfd", [] { takesItsSignal(bySignalfd); }},
    {"priority and CPU set: another thread's do not carry over",
     [] {
       onAnotherThread([] {
         ASSERT_EQ(setpriority(PRIO_PROCESS, static_cast<id_t>(threadId()), 15), 0);
         cpu_set_t one = cpus();
         int first = 0;
         while (!CPU_ISSET(first, &one)) ++first;
         CPU_ZERO(&one);
         CPU_SET(first, &one);
         ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof one, &one), 0);
         deep([one] {
           EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(threadId())), 15);
           cpu_set_t seen = cpus();
           EXPECT_TRUE(CPU_EQUAL(&seen, &one));
         });
       });
       const pid_t tid = threadId();
       const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
       const cpu_set_t mine = cpus();
       deep([&] {
         EXPECT_EQ(threadId(), tid);
         EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(threadId())), nice);
         cpu_set_t seen = cpus();
         EXPECT_TRUE(CPU_EQUAL(&seen, &mine));
       });
     }},
    {"fork at the bottom: the child finishes, returns and exits 0",
     [] {
       // ThreadSanitizer's child loses the order of the fresh stacks' fibers
       // and reports their reads of the thread's state as races.
       if (underThreadSanitizer) return;
       // A child process of the test's, whose own child goes on from the
       // bottom; the first passes on how the second ended.
       EXPECT_EXIT(
           {
             alarm(60);  // a hang fails the case
             deep([] {
               pid_t child = fork();
               if (child == 0) {
                 alarm(60);
                 return;
               }
               int status = 0;
               waitpid(child, &status, 0);
               _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 100);
             });
             std::fputs("returned from the bottom\n", stderr);
             _exit(0);
           },
           ::testing::ExitedWithCode(0), "returned from the bottom");
     }},
    {"thread_local values",
     [] {
       threadLocal = 42;
       deep([] {
         EXPECT_EQ(threadLocal, 42);
         threadLocal = 7;
       });
       EXPECT_EQ(threadLocal, 7);
     }},
    {"a held recursive mutex is taken again",
     [] {
       // ThreadSanitizer counts each fresh stack (a fiber to it) as a thread
       // of its own that owns mutexes, and reports the lock as a double lock.
       if (underThreadSanitizer) return;
       std::recursive_mutex m;
       std::lock_guard<std::recursive_mutex> held(m);
       deep([&] {
         ASSERT_TRUE(m.try_lock());
         m.unlock();
       });
     }},
    {"the thread's identity",
     [] {
       const auto id = std::this_thread::get_id();
       const pthread_t self = pthread_self();
       deep([&] {
         EXPECT_EQ(std::this_thread::get_id(), id);
         EXPECT_TRUE(pthread_equal(pthread_self(), self));
       });
     }},
    {"errno, both ways",
     [] {
       errno = E2BIG;
       deep([] {
         EXPECT_EQ(errno, E2BIG);
         errno = EDOM;
       });
       EXPECT_EQ(errno, EDOM);
     }},
};

TEST(LazyFreshStack, DeepCodeRunsInTheDemandingThreadsState) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.run();
  }
}

// A chain of cells whose frames take 2 KiB each, deeper than the first fresh
// stack: forced twice, after the deeper stacks have given their pages back.
TEST(LazyFreshStack, ComputationsDeeperThanAFreshStackRunAgain) {
  constexpr long kFatDepth = 150'000;
  for (int round = 0; round < 2; ++round) {
    Lazy<long> cell = 0L;
    for (long i = 1; i <= kFatDepth; ++i)
      cell = Data::Lazy::delay([prev = cell] {
        volatile char frame[2048];
        frame[0] = 1;
        frame[sizeof frame - 1] = 0;
        return prev.force() + frame[0] + frame[sizeof frame - 1];
      });
    EXPECT_EQ(cell.force(), kFatDepth) << round;
  }
}

}  // namespace lazy_fresh_stack_tests
