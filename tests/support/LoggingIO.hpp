#pragma once
// Actions of the direct IO monad that write to a log.
//
// IO is direct: an action runs when the expression computing it is evaluated.
// `io.say("left", x)` appends "left" to the log and yields x, so a test can
// check in which order an operation made (and so ran) its actions, under
// every compiler.
//
//   LoggingIO io;
//   auto r = bitraverse<IO>(io.sayAs("left"), io.sayAs("right"), std::pair(1, 2));
//   // io.log == {"left", "right"}
//
// `expectLogs(cases)` runs a table of such cases, each on a fresh log.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace tarnik {

struct LoggingIO {
  std::vector<std::string> log;

  template <class A>
  A say(std::string what, A result) {
    log.push_back(std::move(what));
    return result;
  }
  // The function x -> say(what, x).
  auto sayAs(std::string what) {
    return [this, what = std::move(what)](const auto& x) { return say(what, x); };
  }
};

// A case of an effect-order table: what runs, and the log it must leave.
struct LoggedCase {
  const char* name;
  std::function<void(LoggingIO&)> run;
  std::vector<std::string> expected;
};

inline void expectLogs(const std::vector<LoggedCase>& cases) {
  for (const LoggedCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoggingIO io;
    c.run(io);
    EXPECT_EQ(io.log, c.expected);
  }
}

}  // namespace tarnik
