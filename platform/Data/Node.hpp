#pragma once
// The counted-node core: how every shared immutable structure owns its nodes.
//
// A node type derives from `Counted` (an atomic reference count and a virtual
// destructor) and is held through `Ref<T>` handles. When the last handle of a
// node goes away the node is destroyed, and with it the handles it holds to
// its children; a child whose last handle goes while another node is being
// destroyed is queued and destroyed by the outermost release. So dropping a
// list of a million cells, a deep tree or a long chain never recurses, and a
// node type joins this simply by holding its children through `Ref`.
//
// A handle that is the only one to its node (`isUnique`) may update the node
// in place: nobody else can see the change.
//
// Two counted parts may share one allocation: each overrides `lastReleased`,
// so that the block is freed only once both counts have reached zero.
//
// Until the process starts its second thread, counts change with plain loads
// and stores: a locked instruction costs several nanoseconds, and most
// programs never share a node between threads.

#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#if __has_include(<sys/single_threaded.h>)
#include <sys/single_threaded.h>
#endif

namespace tarnik {

namespace Data::Node {

// True while the process has only ever had one thread. The C library clears
// it before the second thread starts, and that start orders every earlier
// plain store before what the new thread does.
inline bool singleThreaded() noexcept {
#if defined(__GLIBC__) && __has_include(<sys/single_threaded.h>)
  return __libc_single_threaded != 0;
#else
  return false;
#endif
}

class Counted {
 public:
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;

  void retain() const noexcept {
    if (singleThreaded())
      ++refs_;
    else
      shared().fetch_add(1, std::memory_order_relaxed);
  }
  void release() const noexcept {
    if (singleThreaded() ? --refs_ == 0 : shared().fetch_sub(1, std::memory_order_acq_rel) == 1)
      destroy(const_cast<Counted*>(this));
  }
  // Acquire, so that what the other holders did with the node happens before
  // whatever the only holder does next.
  bool isUnique() const noexcept { return shared().load(std::memory_order_acquire) == 1; }

  // retain() and release() of the nodes at(0), ..., at(n - 1) (null ones
  // skipped; at called once for each i, in order), for a block of handles
  // being copied or dropped: whether other threads may run is asked once, so
  // the loop is loads and stores alone.
  template <class At>
  static void retainEach(std::size_t n, At at) noexcept {
    if (singleThreaded()) {
      for (std::size_t i = 0; i < n; ++i)
        if (const Counted* c = at(i)) ++c->refs_;
    } else {
      for (std::size_t i = 0; i < n; ++i)
        if (const Counted* c = at(i)) c->shared().fetch_add(1, std::memory_order_relaxed);
    }
  }
  template <class At>
  static void releaseEach(std::size_t n, At at) noexcept {
    if (singleThreaded()) {
      for (std::size_t i = 0; i < n; ++i) {
        const Counted* c = at(i);
        if (c != nullptr && --c->refs_ == 0) destroy(const_cast<Counted*>(c));
      }
    } else {
      for (std::size_t i = 0; i < n; ++i) {
        const Counted* c = at(i);
        if (c != nullptr && c->shared().fetch_sub(1, std::memory_order_acq_rel) == 1) destroy(const_cast<Counted*>(c));
      }
    }
  }

 protected:
  Counted() noexcept = default;
  virtual ~Counted() = default;

 private:
  // Runs once the count has reached zero. A node that shares its block with
  // another counted part overrides it, to free the block only once both
  // parts are done with.
  virtual void lastReleased() noexcept { delete this; }

  // Destroys `node` now, or queues it when a release is already running on
  // this thread.
  static void destroy(Counted* node) noexcept;

  // The count as other threads may see it.
  std::atomic_ref<std::uint32_t> shared() const noexcept { return std::atomic_ref<std::uint32_t>(refs_); }

  // 32 bits leave the rest of the word to the derived node's first field.
  // While one thread runs it is a plain word (one instruction to count up or
  // down); after that every access is atomic.
  alignas(std::atomic_ref<std::uint32_t>::required_alignment) mutable std::uint32_t refs_ = 1;
};

// A node may hold handles of its own type, so T may still be incomplete here.
template <class T>
class Ref {
 public:
  constexpr Ref() noexcept = default;
  constexpr Ref(std::nullptr_t) noexcept {}
// Every constructor sets the handle; GCC's uninitialised-use analysis, looking
// through std::variant or std::optional storage that holds a handle, still
// reports it unset in a copy or the destructor.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
  Ref(const Ref& other) noexcept : node_(other.node_) {
    if (node_ != nullptr) node_->retain();
  }
  Ref(Ref&& other) noexcept : node_(std::exchange(other.node_, nullptr)) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) noexcept : node_(other.get()) {
    if (node_ != nullptr) node_->retain();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(Ref<U>&& other) noexcept : node_(other.leak()) {}
  ~Ref() {
    static_assert(std::is_base_of_v<Counted, T>, "a node type derives from Data::Node::Counted");
    if (node_ != nullptr) node_->release();
  }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  Ref& operator=(Ref other) noexcept {
    std::swap(node_, other.node_);
    return *this;
  }

  // Takes over a node made with `new` whose count is still the initial 1.
  static Ref adopt(T* node) noexcept {
    Ref r;
    r.node_ = node;
    return r;
  }
  // A further handle to a node that another handle already holds.
  static Ref share(T* node) noexcept {
    node->retain();
    return adopt(node);
  }
  // Gives up the handle without releasing: the caller now owns one count.
  T* leak() noexcept { return std::exchange(node_, nullptr); }

  T* get() const noexcept { return node_; }
  T& operator*() const noexcept { return *node_; }
  T* operator->() const noexcept { return node_; }
  explicit operator bool() const noexcept { return node_ != nullptr; }

  // True when this is the node's only handle, so an in-place update is
  // invisible to everyone else.
  bool isUnique() const noexcept { return node_ != nullptr && node_->isUnique(); }

  void reset() noexcept { Ref().swap(*this); }
  void swap(Ref& other) noexcept { std::swap(node_, other.node_); }

  // Handles are equal when they hold the very same node.
  friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.node_ == b.node_; }

 private:
  T* node_ = nullptr;
};

// A node held through a handle of its base (a closure's node, say) is made as
// `Ref<Base>::adopt(new T(...))`: make<T> would compile Ref<T>'s members for
// every such T.
template <class T, class... Args>
Ref<T> make(Args&&... args) {
  return Ref<T>::adopt(new T(std::forward<Args>(args)...));
}

}  // namespace Data::Node

}  // namespace tarnik
