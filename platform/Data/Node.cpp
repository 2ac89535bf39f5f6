#include <Data/Node.hpp>

#include <new>
#include <vector>

namespace tarnik {

namespace Data::Node {

namespace {

// Nodes waiting to be destroyed by the release running on this thread. Taken
// last in, first out, so a dropped list is freed in its own order and the
// queue of a dropped tree holds at most one path's worth of siblings. Plain
// data, so that reaching it takes no initialisation test and it stays usable
// while the thread's objects are destroyed; the list is made on first need.
struct ReleaseQueue {
  std::vector<Counted*>* pending;
  bool running;
  bool gone;
};

[[gnu::tls_model("initial-exec")]] thread_local ReleaseQueue queue{};

// The thread's list; the queue is gone with it when the thread ends.
struct PendingList {
  std::vector<Counted*> nodes;
  ~PendingList() {
    queue.pending = nullptr;
    queue.gone = true;
  }
};
std::vector<Counted*>* pendingList() noexcept {
  thread_local PendingList list;
  return &list.nodes;
}

// Once the thread's list is gone (the thread's objects being destroyed; for
// the main thread, the statics after main returns) the outermost release
// keeps a list on its own frame, so that releases never recurse.
template <class Run>
[[gnu::noinline]] void runWithListOnFrame(ReleaseQueue& q, Run run, Counted* node) noexcept {
  std::vector<Counted*> nodes;
  q.pending = &nodes;
  run(node);
  q.pending = nullptr;
}

}  // namespace

void Counted::destroy(Counted* node) noexcept {
  ReleaseQueue& q = queue;
  if (q.running) {
    if (q.pending == nullptr && !q.gone) q.pending = pendingList();
    if (q.pending != nullptr) {
      try {
        q.pending->push_back(node);
        return;
      } catch (const std::bad_alloc&) {
        // No room to queue it: destroy it here, nested, rather than leak it.
      }
    }
    node->lastReleased();
    return;
  }
  auto run = [&q](Counted* first) noexcept {
    q.running = true;
    first->lastReleased();
    while (q.pending != nullptr && !q.pending->empty()) {
      Counted* next = q.pending->back();
      q.pending->pop_back();
      next->lastReleased();
    }
    q.running = false;
  };
  if (q.gone) [[unlikely]] {
    runWithListOnFrame(q, run, node);
    return;
  }
  run(node);
}

}  // namespace Data::Node

}  // namespace tarnik
