#pragma once
// Deferred results forced after the call that made them has returned: the
// call's frame is dead and the function it was given is destroyed, so a
// closure that kept a reference to either reads freed memory (garbage, or an
// AddressSanitizer report).
#include <Data/Int.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace tarnik {

namespace testsupport {

// A bias the test's functions capture by value: held on the heap, so that a
// copy of a destroyed function finds it freed.
inline std::shared_ptr<const Data::Int::Int> heldBias() { return std::make_shared<const Data::Int::Int>(1000); }

// One case: make (a [[gnu::noinline]] function) builds the deferred result
// with a function of its own and gives back how to force it.
template <class R>
struct AfterReturn {
  const char* name;
  std::function<R()> (*make)();
  R expected;
};

// Overwrites a stretch of stack where the dead frames were.
[[gnu::noinline]] inline void clobberStack() {
  volatile unsigned char junk[8192];
  for (auto& c : junk) c = 0x5a;
}

template <class R>
void expectAfterReturn(const std::vector<AfterReturn<R>>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::function<R()> force = c.make();
    clobberStack();
    EXPECT_EQ(force(), c.expected);
  }
}

}  // namespace testsupport

}  // namespace tarnik
