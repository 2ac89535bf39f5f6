#include <Text/ParserCombinators/ReadP.hpp>

#include <algorithm>
#include <numeric>

namespace tarnik {

namespace Text::ParserCombinators::ReadP::detail {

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
