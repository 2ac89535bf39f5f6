#pragma once
// Non-empty lists written as vectors, integers under addition as positions
// and traces, and cases run in a child process.
#include <Control/Exception.hpp>
#include <Data/List/NonEmpty.hpp>
#include <Data/Monoid.hpp>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace comonad_test {

// Positions and traces: integers under addition.
struct Shift {
  tarnik::Data::List::Int value;
  bool operator==(const Shift&) const = default;
};

}  // namespace comonad_test

template <>
struct tarnik::Data::Semigroup::Semigroup<comonad_test::Shift> : SemigroupDefaults<comonad_test::Shift> {
  static comonad_test::Shift opLessGreater(const comonad_test::Shift& a, const comonad_test::Shift& b) {
    return {a.value + b.value};
  }
};
template <>
struct tarnik::Data::Monoid::Monoid<comonad_test::Shift> : MonoidDefaults<comonad_test::Shift> {
  static comonad_test::Shift mempty() { return {0}; }
};

namespace comonad_test {

inline tarnik::Data::List::NonEmpty::NonEmpty<int> ne(std::vector<int> xs) {
  return tarnik::Data::List::NonEmpty::fromList(tarnik::Data::List::fromRange(xs));
}

// Runs `run` and ends the process (a death test's child), writing
// "outcome=value:<n>;", "outcome=loop;" (the loop error) or
// "outcome=error:<text>;" on standard error and exiting with 0. A child
// that has not ended after 30 seconds, or holds more than 1 GiB, is ended
// with another status: a recursion without end fails the case instead of
// taking the machine's memory.
[[noreturn]] inline void reportOutcome(const std::function<tarnik::Data::List::Int()>& run) {
  alarm(30);
  std::thread([] {
    const long page = sysconf(_SC_PAGESIZE);
    for (;;) {
      long size = 0, resident = 0;
      std::ifstream("/proc/self/statm") >> size >> resident;
      if (resident * page > (1L << 30)) {
        std::fputs("outcome=memory;\n", stderr);
        _exit(3);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }).detach();
  std::string outcome;
  try {
    outcome = "value:" + std::to_string(run());
  } catch (const tarnik::Control::Exception::NonTermination&) {
    outcome = "loop";
  } catch (const std::exception& e) {
    outcome = std::string("error:") + e.what();
  }
  std::fprintf(stderr, "outcome=%s;\n", outcome.c_str());
  _exit(0);
}

}  // namespace comonad_test

// Expects run() to end with `expected` ("value:3", "loop") in a child
// process.
#define EXPECT_OUTCOME(run, expected)                                                 \
  EXPECT_EXIT(::comonad_test::reportOutcome(run), ::testing::ExitedWithCode(0), \
              std::string("outcome=") + (expected) + ";")
