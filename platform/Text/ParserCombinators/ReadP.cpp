#include <Text/ParserCombinators/ReadP.hpp>

#include <algorithm>
#include <new>
#include <numeric>

#include <Data/Lazy.hpp>

namespace tarnik {

namespace Text::ParserCombinators::ReadP::detail {

namespace {

// The task stacks the thread's runs have finished with, for its next runs
// (a run function may run parsers within a run, each on a stack of its own).
// Plain data, reached without an initialisation test; the pool is made on
// first need and gone with the thread's objects.
struct Spares {
  std::vector<std::vector<Task>>* stacks;
  bool gone;
};
[[gnu::tls_model("initial-exec")]] thread_local Spares spares{};

struct SparePool {
  std::vector<std::vector<Task>> stacks;
  ~SparePool() {
    spares.stacks = nullptr;
    spares.gone = true;
  }
};
std::vector<std::vector<Task>>* sparePool() {
  thread_local SparePool pool;
  return &pool.stacks;
}

constexpr std::size_t kSpareStacks = 8;
constexpr std::size_t kLargestKept = 1024;
constexpr std::size_t kFirstCapacity = 16;

}  // namespace

void Machine::takeStack() {
  if (spares.stacks != nullptr && !spares.stacks->empty()) {
    tasks_ = std::move(spares.stacks->back());
    spares.stacks->pop_back();
  } else {
    tasks_.reserve(kFirstCapacity);
  }
}

void Machine::keepStack() noexcept {
  // Left by a raise: the tasks go now, with the machine.
  tasks_.clear();
  if (tasks_.capacity() > kLargestKept || spares.gone) return;
  try {
    if (spares.stacks == nullptr) spares.stacks = sparePool();
    if (spares.stacks->size() < kSpareStacks) spares.stacks->push_back(std::move(tasks_));
  } catch (const std::bad_alloc&) {
    // No room to keep it: it is freed with the machine.
  }
}

void Machine::drain() {
  while (!tasks_.empty()) {
    Task t = std::move(tasks_.back());
    tasks_.pop_back();
    t.go(*this, t);
  }
}

void runNode(const Node& node, Data::Int::Int d, std::string_view s, void* out) {
  Data::Lazy::withStackRoom([&] {
    Machine m;
    node.start(m, d, s, out);
    m.drain();
  });
}

std::vector<std::size_t> orderByConsumption(const std::vector<std::size_t>& restLengths) {
  if (std::is_sorted(restLengths.begin(), restLengths.end(), std::greater<>())) return {};
  std::vector<std::size_t> order(restLengths.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return restLengths[a] > restLengths[b]; });
  return order;
}

}  // namespace Text::ParserCombinators::ReadP::detail

}  // namespace tarnik
