#include <Data/Node.hpp>

#include <new>
#include <vector>

namespace tarnik {

namespace Data::Node {

namespace {

// Nodes waiting to be destroyed by the release running on this thread. Taken
// last in, first out, so a dropped list is freed in its own order and the
// queue of a dropped tree holds at most one path's worth of siblings.
struct ReleaseQueue {
  std::vector<Counted*> pending;
  bool running = false;
  bool gone = false;
  ~ReleaseQueue() { gone = true; }
};

[[gnu::tls_model("initial-exec")]] thread_local ReleaseQueue queue;

}  // namespace

void Counted::destroy(Counted* node) noexcept {
  ReleaseQueue& q = queue;
  if (q.running) {
    try {
      q.pending.push_back(node);
      return;
    } catch (const std::bad_alloc&) {
      // No room to queue it: destroy it here, nested, rather than leak it.
    }
  }
  if (q.gone || q.running) {
    node->lastReleased();
    return;
  }
  q.running = true;
  node->lastReleased();
  while (!q.pending.empty()) {
    Counted* next = q.pending.back();
    q.pending.pop_back();
    next->lastReleased();
  }
  q.running = false;
}

}  // namespace Data::Node

}  // namespace tarnik
