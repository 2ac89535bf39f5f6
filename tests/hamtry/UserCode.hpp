#pragma once
// The caller's code that a hand-over test watches: a key's equality, hash
// and copy, and the operations' functions, each call userCode(). Armed with
// `at` n > 0, the n-th call from then on raises, or runs `action` (a copy of
// the structure taken while the operation runs); `calls` counts the calls
// since. A key's moves call moved(), watched apart (Moves), since the writes
// make some of them after deciding what they write in place.

#include <functional>
#include <stdexcept>
#include <utility>

namespace tarnik::testsupport {

template <int Watched>
struct Probe {
  static inline long calls = 0;
  static inline long at = 0;
  static inline std::function<void()> action;
  static void arm(long n, std::function<void()> a = {}) {
    calls = 0;
    at = n;
    action = std::move(a);
  }
  static void disarm() { arm(0); }
  static void call() {
    if (at == 0 || ++calls != at) return;
    if (!action) throw std::runtime_error("user code failed");
    action();
  }
};
using UserCode = Probe<0>;
using Moves = Probe<1>;
inline void userCode() { UserCode::call(); }
// Raises only where armed without an action: from a move that may raise.
inline void moved() { Moves::call(); }

}  // namespace tarnik::testsupport
