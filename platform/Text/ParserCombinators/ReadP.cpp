#include <Text/ParserCombinators/ReadP.hpp>

#include <algorithm>
#include <numeric>

#include <Data/Lazy.hpp>

namespace tarnik {

namespace Text::ParserCombinators::ReadP::detail {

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
