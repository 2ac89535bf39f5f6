#pragma once
// Cases run in a child process (a death test's) under a time and a memory
// limit: a loop without end fails the case instead of taking the machine's
// time and memory.
#include <Control/Exception.hpp>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <thread>
#include <type_traits>

namespace tarnik::testsupport {

// What a child may take: the seconds before SIGALRM ends it, and the
// resident bytes beyond which it ends with "outcome=memory;" and status 3.
struct OutcomeLimits {
  unsigned seconds = 30;
  long bytes = 1L << 30;
};

// Runs `run` and ends the process, writing "outcome=value:<v>;" (v, a number
// or text), "outcome=loop;" (the loop error) or "outcome=error:<text>;" on
// standard error and exiting with 0. A child over its limits ends with
// another status.
template <class F>
[[noreturn]] void reportOutcome(const F& run, OutcomeLimits limits = {}) {
  alarm(limits.seconds);
  std::thread([bytes = limits.bytes] {
    const long page = sysconf(_SC_PAGESIZE);
    for (;;) {
      long size = 0, resident = 0;
      std::ifstream("/proc/self/statm") >> size >> resident;
      if (resident * page > bytes) {
        std::fputs("outcome=memory;\n", stderr);
        _exit(3);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }).detach();
  std::string outcome;
  try {
    auto v = run();
    if constexpr (std::is_arithmetic_v<decltype(v)>)
      outcome = "value:" + std::to_string(v);
    else
      outcome = "value:" + std::string(v);
  } catch (const Control::Exception::NonTermination&) {
    outcome = "loop";
  } catch (const std::exception& e) {
    outcome = std::string("error:") + e.what();
  }
  std::fprintf(stderr, "outcome=%s;\n", outcome.c_str());
  _exit(0);
}

}  // namespace tarnik::testsupport

// Expects run() to end with `expected` ("value:3", "loop", "error:<text>";
// a regular expression) in a child process within `limits`.
#define EXPECT_OUTCOME_WITHIN(run, limits, expected)                                          \
  EXPECT_EXIT(::tarnik::testsupport::reportOutcome(run, limits), ::testing::ExitedWithCode(0), \
              std::string("outcome=") + (expected) + ";")
#define EXPECT_OUTCOME(run, expected) EXPECT_OUTCOME_WITHIN(run, ::tarnik::testsupport::OutcomeLimits{}, expected)
