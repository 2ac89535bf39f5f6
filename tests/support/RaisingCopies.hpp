#pragma once
// A value whose copies and moves, counted while armed, raise from the
// first-th to the last-th, each raise naming its number: for tests that a
// raise from the user's value, at any of its copies or moves, leaves a
// structure as it was. One thread at a time.

#include <functional>
#include <stdexcept>
#include <string>

namespace tarnik::testsupport {

struct Brittle {
  static inline bool armed = false;
  static inline int made = 0, first = 0, last = 0;
  int v = 0;
  explicit Brittle(int x) : v(x) {}
  Brittle(const Brittle& o) : v(o.v) { counted(); }
  Brittle(Brittle&& o) : v(o.v) { counted(); }
  Brittle& operator=(const Brittle& o) {
    counted();
    v = o.v;
    return *this;
  }
  Brittle& operator=(Brittle&& o) {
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

// Runs op with the raises armed from `first` to `last`: what propagated
// ("none" if nothing did).
inline std::string raisedBy(const std::function<void()>& op, int first, int last) {
  Brittle::made = 0;
  Brittle::first = first;
  Brittle::last = last;
  Brittle::armed = true;
  std::string raised = "none";
  try {
    op();
  } catch (const std::runtime_error& e) {
    raised = e.what();
  }
  Brittle::armed = false;
  return raised;
}

}  // namespace tarnik::testsupport
