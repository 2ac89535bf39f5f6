#include <Control/Concurrent/MVar.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/Outcome.hpp"

namespace mvar_tests {

using namespace tarnik::Control::Concurrent::MVar;

// A value whose copies and moves, counted while armed, raise from the
// first-th to the last-th; each raise names its number.
struct Fragile {
  static inline bool armed = false;
  static inline int made = 0, first = 0, last = 0;
  int v = 0;
  explicit Fragile(int x) : v(x) {}
  Fragile(const Fragile& o) : v(o.v) { counted(); }
  Fragile(Fragile&& o) : v(o.v) { counted(); }
  Fragile& operator=(const Fragile& o) {
    counted();
    v = o.v;
    return *this;
  }
  Fragile& operator=(Fragile&& o) {
    counted();
    v = o.v;
    return *this;
  }
  static void counted() {
    if (!armed) return;
    ++made;
    if (made >= first && made <= last) throw std::runtime_error("move " + std::to_string(made));
  }
};

// Runs op with the raises armed from `first` to `last`: what propagated.
std::string raisedBy(const std::function<void()>& op, int first, int last) {
  Fragile::made = 0;
  Fragile::first = first;
  Fragile::last = last;
  Fragile::armed = true;
  std::string raised = "none";
  try {
    op();
  } catch (const std::runtime_error& e) {
    raised = e.what();
  }
  Fragile::armed = false;
  return raised;
}

// The raises of one case: the n-th alone, the n-th and the next, every one from the n-th on.
struct Raises {
  const char* name;
  int span;
};
const Raises raisePatterns[] = {{"alone", 0}, {"and the next", 1}, {"and every later", 1 << 20}};

// An operation on a cell holding 1, and what it gives back (the value a
// take gives).
struct CellOp {
  const char* name;
  std::function<std::optional<int>(const MVar<Fragile>&)> run;
  const char* done;  // the outcome without a raise
};

const CellOp cellOps[] = {
    {"modifyMVar_, an update by value",
     [](const MVar<Fragile>& m) {
       modifyMVar_(m, [](Fragile x) {
         x.v += 1;
         return x;
       });
       return std::optional<int>();
     },
     "none, cell 2"},
    {"modifyMVar_, an update by reference",
     [](const MVar<Fragile>& m) {
       modifyMVar_(m, [](const Fragile& x) { return Fragile(x.v + 1); });
       return std::optional<int>();
     },
     "none, cell 2"},
    {"takeMVar", [](const MVar<Fragile>& m) { return std::optional<int>(takeMVar(m).v); }, "none, took 1"},
};

// The operation's outcome on a fresh cell, raising from move `first` to
// `last`: what propagated, then what it gave or the cell's value, read with
// a take (which waits for ever on an empty cell).
std::string cellOutcome(const CellOp& op, int first, int last) {
  MVar<Fragile> m(Fragile(1));
  std::optional<int> gave;
  std::string raised = raisedBy([&] { gave = op.run(m); }, first, last);
  if (gave) return raised + ", took " + std::to_string(*gave);
  return raised + ", cell " + std::to_string(takeMVar(m).v);
}

}  // namespace mvar_tests

// A raise from the value's moves or copies, at any of them and however many
// follow, leaves the old value in the cell, and the first raise propagates.
TEST(MVar, MovesThatRaiseLeaveTheOldValueInTheCell) {
  using namespace mvar_tests;
  for (const CellOp& op : cellOps) {
    MVar<Fragile> counting(Fragile(1));
    raisedBy([&] { op.run(counting); }, 1, 0);
    const int moves = Fragile::made;
    ASSERT_GE(moves, 1) << op.name;
    for (int n = 1; n <= moves + 1; ++n)
      for (const Raises& r : raisePatterns) {
        SCOPED_TRACE(std::string(op.name) + ": a raise at move " + std::to_string(n) + " " + r.name);
        std::string expected = n <= moves ? "move " + std::to_string(n) + ", cell 1" : op.done;
        EXPECT_OUTCOME_WITHIN(([&op, n, &r] { return cellOutcome(op, n, n + r.span); }),
                              (tarnik::testsupport::OutcomeLimits{10}), "value:" + expected);
      }
  }
}

// While an update runs, the cell is held: a take waits and gets the updated
// value; a put waits until the cell is empty again.
TEST(MVar, AnUpdateHoldsTheCell) {
  using namespace mvar_tests;
  MVar<int> m(1);
  std::atomic<bool> started{false}, release{false}, took{false}, put{false};
  std::thread updater([&] {
    modifyMVar_(m, [&](int x) {
      started = true;
      while (!release) std::this_thread::yield();
      return x + 1;
    });
  });
  while (!started) std::this_thread::yield();
  int taken = 0;
  std::thread taker([&] {
    taken = takeMVar(m);
    took = true;
  });
  std::thread putter([&] {
    putMVar(m, 10);
    put = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(took);
  EXPECT_FALSE(put);
  release = true;
  updater.join();
  taker.join();
  putter.join();
  EXPECT_EQ(taken, 2);
  EXPECT_EQ(takeMVar(m), 10);
}
