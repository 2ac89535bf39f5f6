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
#include "support/RaisingCopies.hpp"

namespace mvar_tests {

using namespace tarnik::Control::Concurrent::MVar;

using tarnik::testsupport::raisedBy;
using tarnik::testsupport::Brittle;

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
  std::function<std::optional<int>(const MVar<Brittle>&)> run;
  const char* done;  // the outcome without a raise
};

const CellOp cellOps[] = {
    {"modifyMVar_, an update by value",
     [](const MVar<Brittle>& m) {
       modifyMVar_(m, [](Brittle x) {
         x.v += 1;
         return x;
       });
       return std::optional<int>();
     },
     "none, cell 2"},
    {"modifyMVar_, an update by reference",
     [](const MVar<Brittle>& m) {
       modifyMVar_(m, [](const Brittle& x) { return Brittle(x.v + 1); });
       return std::optional<int>();
     },
     "none, cell 2"},
    {"takeMVar", [](const MVar<Brittle>& m) { return std::optional<int>(takeMVar(m).v); }, "none, took 1"},
};

// The operation's outcome on a fresh cell, raising from move `first` to
// `last`: what propagated, then what it gave or the cell's value, read with
// a take (which waits for ever on an empty cell).
std::string cellOutcome(const CellOp& op, int first, int last) {
  MVar<Brittle> m(Brittle(1));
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
    MVar<Brittle> counting(Brittle(1));
    raisedBy([&] { op.run(counting); }, 1, 0);
    const int moves = Brittle::made;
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
