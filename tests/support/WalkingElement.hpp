#pragma once
// An element or key whose copies, moves, assignments and destructor run a
// hook: for tests that the caller's code, run in the middle of a write that
// takes its structure by move, finds a copy of that structure whole. Each
// test file names its own tag, so that it keeps its own hook (and its own
// hash). One thread at a time.

#include <compare>
#include <functional>
#include <utility>

namespace tarnik::testsupport {

// The hook of the elements of one tag: `during`, when set, runs at each call
// of their code but not from within itself, with the allocation-failure
// counter the tag names (`static long& Tag::failing()`) at 0 meanwhile, so
// that the hook's own allocations do not count.
template <class Tag>
struct WalkingCode {
  static inline std::function<void()> during;

  static void run() {
    if (!during || running) return;
    running = true;
    long& failing = Tag::failing();
    long left = std::exchange(failing, 0);
    during();
    failing = left;
    running = false;
  }

 private:
  static inline bool running = false;
};

// A tag that sets `static constexpr bool ordered = true` gives its elements
// an order (for ordered maps and sets).
template <class Tag>
concept OrderedWalking = Tag::ordered;

template <class Tag, class V>
struct WalkingElement {
  V id = 0;

  WalkingElement() = default;
  explicit WalkingElement(V i) : id(i) {}
  WalkingElement(const WalkingElement& o) : id(o.id) { WalkingCode<Tag>::run(); }
  WalkingElement(WalkingElement&& o) noexcept : id(o.id) { WalkingCode<Tag>::run(); }  // leaves o as it was
  WalkingElement& operator=(const WalkingElement& o) {
    id = o.id;
    WalkingCode<Tag>::run();
    return *this;
  }
  WalkingElement& operator=(WalkingElement&& o) noexcept {
    id = o.id;
    WalkingCode<Tag>::run();
    return *this;
  }
  ~WalkingElement() { WalkingCode<Tag>::run(); }

  bool operator==(const WalkingElement& o) const { return id == o.id; }
  std::strong_ordering operator<=>(const WalkingElement& o) const
    requires OrderedWalking<Tag>
  {
    return id <=> o.id;
  }
};

// The i-th write handed over (`m = write(i, std::move(m))`), for i = 0 ..
// steps - 1, from the empty structure.
template <class T>
struct Writes {
  const char* name;
  int steps;
  std::function<T(int, T&&)> write;
};

}  // namespace tarnik::testsupport
