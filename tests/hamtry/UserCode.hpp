#pragma once
// The caller's code that a hand-over test watches: a key's equality, hash
// and copy, and the operations' functions, each call userCode(). Armed with
// `at` n > 0, the n-th call from then on raises, or runs `action` (a copy of
// the structure taken while the operation runs); `calls` counts the calls
// since.

#include <functional>
#include <stdexcept>
#include <utility>

namespace tarnik::testsupport {

struct UserCode {
  static inline long calls = 0;
  static inline long at = 0;
  static inline std::function<void()> action;
  static void arm(long n, std::function<void()> a = {}) {
    calls = 0;
    at = n;
    action = std::move(a);
  }
  static void disarm() { arm(0); }
};
inline void userCode() {
  if (UserCode::at == 0 || ++UserCode::calls != UserCode::at) return;
  if (!UserCode::action) throw std::runtime_error("user code failed");
  UserCode::action();
}

}  // namespace tarnik::testsupport
