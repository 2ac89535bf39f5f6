// Long cases: chains of a million cells.
#include <Data/Lazy.hpp>

#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <latch>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../support/Outcome.hpp"

using namespace tarnik;

using Data::Lazy::delay;
using Data::Lazy::Lazy;

namespace {

TEST(Lazy, ComputesOnceOnFirstDemand) {
  int runs = 0;
  auto x = delay([&] {
    ++runs;
    return 42;
  });
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(x.isEvaluated());
  EXPECT_EQ(x.force(), 42);
  auto copy = x;
  EXPECT_EQ(*copy, 42);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(copy.isEvaluated());
  EXPECT_TRUE(copy.sameCell(x));
}

TEST(Lazy, ReadyAndFailedCells) {
  Lazy<std::string> s = std::string("ready");
  EXPECT_TRUE(s.isEvaluated());
  EXPECT_TRUE(s.hasValue());
  EXPECT_EQ(s->size(), 5u);
  auto bad = Lazy<int>::raising(std::runtime_error("boom"));
  EXPECT_TRUE(bad.isEvaluated());
  EXPECT_FALSE(bad.hasValue());
  EXPECT_THROW(bad.force(), std::runtime_error);
}

}  // namespace

namespace lazy_ready_cell_tests {

// A value whose copy and move raise; `alive` counts those made and not yet
// destroyed.
struct RaisesWhenCopied {
  static inline int alive = 0;
  RaisesWhenCopied() { ++alive; }
  RaisesWhenCopied(const RaisesWhenCopied&) { throw std::runtime_error("copy"); }
  RaisesWhenCopied(RaisesWhenCopied&&) { throw std::runtime_error("move"); }
  ~RaisesWhenCopied() { --alive; }
};

// A ready cell whose value raises while it is made raises that, and its
// cell destroys no value it never made.
TEST(Lazy, AReadyCellWhoseValueRaisesWhileMadeDestroysNothingItDidNotMake) {
  {
    RaisesWhenCopied x;
    EXPECT_THROW((void)Lazy<RaisesWhenCopied>(x), std::runtime_error);
    EXPECT_THROW((void)Lazy<RaisesWhenCopied>(std::move(x)), std::runtime_error);
    EXPECT_THROW((void)Lazy<RaisesWhenCopied>(std::in_place, x), std::runtime_error);
    EXPECT_EQ(RaisesWhenCopied::alive, 1);
  }
  EXPECT_EQ(RaisesWhenCopied::alive, 0);
}

}  // namespace lazy_ready_cell_tests

namespace {

TEST(Lazy, KeepsTheExceptionAndRaisesItOnEveryDemand) {
  int runs = 0;
  auto x = delay([&]() -> int {
    ++runs;
    throw Control::Exception::ErrorCall("bad value");
  });
  for (int i = 0; i < 3; ++i) {
    try {
      x.force();
      FAIL() << "no exception";
    } catch (const Control::Exception::ErrorCall& e) {
      EXPECT_STREQ(e.what(), "bad value");
    }
  }
  EXPECT_EQ(runs, 1);
}

TEST(Lazy, EightThreadsComputeOnce) {
  for (int round = 0; round < 50; ++round) {
    std::atomic<int> runs{0};
    std::atomic<bool> go{false};
    auto x = delay([&] {
      runs.fetch_add(1);
      std::this_thread::yield();
      return std::vector<int>(1000, 7);
    });
    std::vector<std::thread> threads;
    std::atomic<long> total{0};
    for (int t = 0; t < 8; ++t) {
      threads.emplace_back([&] {
        while (!go.load()) std::this_thread::yield();
        total += x.force()[999];
      });
    }
    go = true;
    for (auto& t : threads) t.join();
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(total.load(), 8 * 7);
  }
}

// A thread that demands a cell another thread is computing waits for it and
// then sees its outcome: the claim must not be taken for its own.
TEST(Lazy, ThreadsDemandingACellBeingComputedWaitForItsOutcome) {
  for (bool fails : {false, true}) {
    std::atomic<int> started{0};
    std::atomic<bool> release{false};
    auto x = delay([&]() -> int {
      started = 1;
      while (!release.load()) std::this_thread::yield();
      if (fails) throw std::runtime_error("late failure");
      return 5;
    });
    std::thread computer([&] {
      try {
        x.force();
      } catch (const std::runtime_error&) {
      }
    });
    while (started.load() == 0) std::this_thread::yield();
    std::vector<std::thread> waiters;
    std::atomic<int> values{0}, failures{0}, loops{0};
    for (int t = 0; t < 4; ++t) {
      waiters.emplace_back([&] {
        try {
          values += x.force();
        } catch (const Control::Exception::NonTermination&) {
          ++loops;
        } catch (const std::runtime_error& e) {
          if (std::string(e.what()) == "late failure") ++failures;
        }
      });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    release = true;
    computer.join();
    for (auto& t : waiters) t.join();
    EXPECT_EQ(loops.load(), 0);
    EXPECT_EQ(values.load(), fails ? 0 : 4 * 5);
    EXPECT_EQ(failures.load(), fails ? 4 : 0);
  }
}

TEST(Lazy, SelfDemandRaisesTheLoopError) {
  struct Holder {
    Lazy<int> cell = 0;
  };
  auto holder = std::make_shared<Holder>();
  holder->cell = delay([h = holder.get()] { return h->cell.force() + 1; });
  EXPECT_THROW(holder->cell.force(), Control::Exception::NonTermination);
  // The loop is remembered like any other failure.
  try {
    holder->cell.force();
  } catch (const Control::Exception::NonTermination& e) {
    EXPECT_STREQ(e.what(), "<<loop>>");
    EXPECT_EQ(dynamic_cast<const Data::Lazy::LoopNotKept*>(&e), nullptr);
  }
  holder->cell = 0;  // break the cycle
}

// A retrying cell demanded by its own computation raises the loop error to
// that demand only: let through, it leaves the cell unevaluated; caught, the
// computation goes on. The value, once there, is kept.
TEST(Lazy, ARetryingCellDemandedByItsOwnComputationKeepsNoLoop) {
  struct Holder {
    Lazy<int> cell = 0;
  };
  auto holder = std::make_shared<Holder>();
  int runs = 0;
  holder->cell = Lazy<int>::delayRetrying([h = holder.get(), &runs]() -> int {
    if (++runs == 1) return h->cell.force();
    try {
      return h->cell.force();
    } catch (const Data::Lazy::LoopNotKept&) {
      return 7;
    }
  });
  EXPECT_THROW(holder->cell.force(), Data::Lazy::LoopNotKept);
  EXPECT_FALSE(holder->cell.isEvaluated());
  EXPECT_EQ(holder->cell.force(), 7);
  EXPECT_EQ(holder->cell.force(), 7);
  EXPECT_EQ(runs, 2);
}

// A guard's loop error reaches the demand it was raised to; a retrying cell
// keeps no outcome of it, any other cell keeps it as any failure.
TEST(Lazy, ARetryingCellKeepsNoLoopNotKept) {
  int runs = 0;
  bool guarded = true;
  auto x = Lazy<int>::delayRetrying([&] {
    ++runs;
    if (guarded) Data::Lazy::throwLoopNotKept();
    return 4;
  });
  EXPECT_THROW(x.force(), Control::Exception::NonTermination);
  EXPECT_FALSE(x.isEvaluated());
  guarded = false;
  EXPECT_EQ(x.force(), 4);
  EXPECT_EQ(runs, 2);
  // A closure aligned more strictly than the value, kept on the heap.
  struct alignas(64) Wide {
    int v = 8;
  };
  bool wideGuarded = true;
  auto wide = Lazy<int>::delayRetrying([w = Wide{}, &wideGuarded] {
    if (wideGuarded) Data::Lazy::throwLoopNotKept();
    return w.v;
  });
  EXPECT_THROW(wide.force(), Data::Lazy::LoopNotKept);
  wideGuarded = false;
  EXPECT_EQ(wide.force(), 8);

  auto plain = Lazy<int>::delay([&]() -> int {
    ++runs;
    Data::Lazy::throwLoopNotKept();
  });
  auto failing = Lazy<int>::delayRetrying([&]() -> int {
    ++runs;
    throw std::runtime_error("kept");
  });
  for (int i = 0; i < 2; ++i) {
    EXPECT_THROW(plain.force(), Data::Lazy::LoopNotKept);
    EXPECT_THROW(failing.force(), std::runtime_error);
  }
  EXPECT_EQ(runs, 4);
}

// A thread waiting for a retrying cell whose computation then raises the
// loop error not kept computes the cell itself, in its own context.
TEST(Lazy, AThreadWaitingForARetryingCellComputesItAfterALoopNotKept) {
  const std::uint32_t here = Data::Lazy::evaluationContext();
  EXPECT_NE(here, 0u);
  std::atomic<bool> started{false};
  auto x = Lazy<int>::delayRetrying([&]() -> int {
    if (Data::Lazy::evaluationContext() != here) return 6;
    started = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Data::Lazy::throwLoopNotKept();
  });
  int seen = 0;
  std::thread other([&] {
    while (!started.load()) std::this_thread::yield();
    seen = x.force();
  });
  EXPECT_THROW(x.force(), Data::Lazy::LoopNotKept);
  other.join();
  EXPECT_EQ(seen, 6);
  EXPECT_EQ(x.force(), 6);
  EXPECT_EQ(Data::Lazy::evaluationContext(), here);
}

TEST(Lazy, ConsumeMovesOnlyOutOfTheOnlyHandle) {
  Lazy<std::vector<int>> alone = std::vector<int>(100, 1);
  const int* data = alone->data();
  std::vector<int> taken = std::move(alone).consume();
  EXPECT_EQ(taken.data(), data);
  Lazy<std::vector<int>> shared = std::vector<int>(100, 2);
  auto other = shared;
  std::vector<int> copied = std::move(shared).consume();
  EXPECT_NE(copied.data(), other->data());
  EXPECT_EQ(other->size(), 100u);
  EXPECT_TRUE(other.isUnique());
  auto bad = Lazy<int>::raising(std::runtime_error("no"));
  EXPECT_THROW(std::move(bad).consume(), std::runtime_error);
}

TEST(Lazy, ClosuresLargerOrMoreAlignedThanTheValue) {
  std::array<long, 16> big{};
  big[15] = 9;
  auto x = delay([big] { return static_cast<char>('0' + big[15]); });
  EXPECT_EQ(x.force(), '9');
  struct alignas(64) Wide {
    long v = 3;
  };
  auto y = delay([w = Wide{}] { return w.v; });
  EXPECT_EQ(y.force(), 3);
}

TEST(Lazy, ClosureIsDroppedAfterForcing) {
  auto resource = std::make_shared<int>(5);
  std::weak_ptr<int> watch = resource;
  auto x = delay([r = std::move(resource)] { return *r * 2; });
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(x.force(), 10);
  EXPECT_TRUE(watch.expired());
}

TEST(Lazy, ClosureIsDroppedAfterAFailure) {
  auto resource = std::make_shared<int>(5);
  std::weak_ptr<int> watch = resource;
  auto x = delay([r = std::move(resource)]() -> int { throw std::runtime_error("no"); });
  EXPECT_THROW(x.force(), std::runtime_error);
  EXPECT_TRUE(watch.expired());
}

TEST(Lazy, AComputationMayDropTheLastHandleToItsOwnCell) {
  struct Holder {
    Lazy<int> x = 0;
  };
  auto h = std::make_shared<Holder>();
  Holder* hp = h.get();
  h->x = delay([hp] {
    hp->x = Lazy<int>(5);
    return 1;
  });
  h->x.force();
  EXPECT_EQ(h->x.force(), 5);
  // The same when the computation fails after dropping its cell.
  h->x = delay([hp]() -> int {
    hp->x = Lazy<int>(6);
    throw std::runtime_error("dropped");
  });
  EXPECT_THROW(h->x.force(), std::runtime_error);
  EXPECT_EQ(h->x.force(), 6);
}

constexpr int kChain = 1'000'000;

Lazy<long> chain(int n) {
  Lazy<long> cell = 0L;
  for (int i = 1; i <= n; ++i) cell = delay([prev = cell] { return prev.force() + 1; });
  return cell;
}

TEST(Lazy, ForcingAMillionCellChainCompletes) {
  auto top = chain(kChain);
  EXPECT_EQ(top.force(), kChain);
}

TEST(Lazy, AFailureAtTheBottomOfAMillionCellChainReachesTheTop) {
  Lazy<long> cell = Lazy<long>::raising(std::runtime_error("bottom"));
  for (int i = 1; i <= kChain; ++i) cell = delay([prev = cell] { return prev.force() + 1; });
  EXPECT_THROW(cell.force(), std::runtime_error);
}

TEST(Lazy, LoopDetectionWorksOnAFreshStack) {
  // A cycle closed a million cells down: the demand that closes it runs on a
  // continuation stack, and must still be recognised as a loop.
  struct Holder {
    Lazy<long> bottom = 0L;
  };
  auto holder = std::make_shared<Holder>();
  Lazy<long> cell = delay([h = holder.get()] { return h->bottom.force(); });
  for (int i = 1; i <= kChain; ++i) cell = delay([prev = cell] { return prev.force() + 1; });
  holder->bottom = cell;
  EXPECT_THROW(cell.force(), Control::Exception::NonTermination);
  holder->bottom = 0L;
}

TEST(Lazy, DroppingAMillionCellChainDoesNotRecurse) {
  auto unforced = chain(kChain);
  unforced = 0L;  // destroys the whole unevaluated chain
  auto forced = chain(kChain);
  forced.force();
  forced = 0L;
  SUCCEED();
}

// A thread whose stack is small, so that a chain of a few thousand cells
// already continues on fresh stacks; joined at the latest when destroyed.
class SmallStackThread {
 public:
  explicit SmallStackThread(std::function<void()> f) : body_(std::move(f)) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, std::size_t{256} << 10);
    if (pthread_create(&thread_, &attr, run, this) != 0) ADD_FAILURE() << "no thread";
    pthread_attr_destroy(&attr);
  }
  SmallStackThread(const SmallStackThread&) = delete;
  ~SmallStackThread() { join(); }
  void join() {
    if (!joined_) pthread_join(thread_, nullptr);
    joined_ = true;
  }

 private:
  static void* run(void* self) {
    static_cast<SmallStackThread*>(self)->body_();
    return nullptr;
  }
  std::function<void()> body_;
  pthread_t thread_{};
  bool joined_ = false;
};

constexpr int kSmallStackChain = 20'000;

// A chain of n cells above a bottom cell computed by `bottom`.
template <class F>
Lazy<long> chainOver(int n, F bottom) {
  Lazy<long> cell = delay(std::move(bottom));
  for (int i = 1; i <= n; ++i) cell = delay([prev = cell] { return prev.force() + 1; });
  return cell;
}

// The fresh stacks a thread continues on are kept between continuations:
// the computation there is the thread's own (its evaluation context, so a
// loop is still found there, and its identity), raises what it raised, and
// the stacks serve again after a failure.
TEST(Lazy, KeptFreshStacksServeOneDemandAfterAnother) {
  for (int round = 0; round < 3; ++round) {
    for (bool fails : {true, false}) {
      std::uint32_t demander = 0, bottomContext = 0;
      std::thread::id demanderThread, bottomThread;
      long value = -1;
      bool raised = false;
      SmallStackThread t([&] {
        demander = Data::Lazy::evaluationContext();
        demanderThread = std::this_thread::get_id();
        auto top = chainOver(kSmallStackChain, [&, fails]() -> long {
          bottomContext = Data::Lazy::evaluationContext();
          bottomThread = std::this_thread::get_id();
          if (fails) throw std::runtime_error("bottom");
          return 0;
        });
        try {
          value = top.force();
        } catch (const std::runtime_error&) {
          raised = true;
        }
      });
      t.join();
      EXPECT_EQ(bottomContext, demander);
      EXPECT_EQ(bottomThread, demanderThread);
      EXPECT_EQ(raised, fails);
      EXPECT_EQ(value, fails ? -1 : kSmallStackChain);
    }
  }
}

long threadCount() {
  auto tasks = std::filesystem::directory_iterator("/proc/self/task");
  return std::distance(begin(tasks), end(tasks));
}

// Many threads continuing at once each continue on stacks of their own, and
// no other thread is started for them.
TEST(Lazy, ManyThreadsContinueAtOnceEachOnItsOwnStacks) {
  constexpr int kThreads = 12;
  std::thread([] {}).join();  // a sanitizer's own thread, started with the first
  const long before = threadCount();
  std::latch allAtTheBottom(kThreads), counted(kThreads);
  std::atomic<long> threadsAtTheBottom{0};
  std::vector<long> values(kThreads, -1);
  {
    std::vector<std::unique_ptr<SmallStackThread>> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.push_back(std::make_unique<SmallStackThread>([&, t] {
        auto top = chainOver(kSmallStackChain, [&, t] {
          allAtTheBottom.arrive_and_wait();
          if (t == 0) threadsAtTheBottom = threadCount();
          counted.arrive_and_wait();
          return long{t};
        });
        values[static_cast<std::size_t>(t)] = top.force();
      }));
  }
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(values[static_cast<std::size_t>(t)], kSmallStackChain + t);
  EXPECT_EQ(threadsAtTheBottom.load(), before + kThreads);
}

// Forces a chain that continues on a fresh stack.
long forceOnASmallStack() {
  long value = -1;
  SmallStackThread t([&] { value = chain(kSmallStackChain).force(); });
  t.join();
  return value;
}

// A forked child keeps continuing on fresh stacks, on its own thread and on
// new ones.
TEST(Lazy, AForkedChildContinuesOnFreshStacks) {
  EXPECT_EQ(forceOnASmallStack(), kSmallStackChain);
  EXPECT_OUTCOME([] { return forceOnASmallStack(); }, "value:" + std::to_string(kSmallStackChain));
}

TEST(Lazy, ProcessConstantIsComputedOnce) {
  static std::atomic<int> runs{0};
  auto get = [] {
    return &Data::Lazy::once([] {
      runs.fetch_add(1);
      return std::string("constant");
    });
  };
  std::vector<std::thread> threads;
  std::vector<const std::string*> seen(8);
  for (int t = 0; t < 8; ++t) threads.emplace_back([&, t] { seen[t] = get(); });
  for (auto& t : threads) t.join();
  for (auto* p : seen) EXPECT_EQ(p, seen[0]);
  EXPECT_EQ(*seen[0], "constant");
  EXPECT_EQ(runs.load(), 1);
}

}  // namespace
