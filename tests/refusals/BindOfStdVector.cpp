// A std::vector bound as an action of the list monad.
// Expect: std_vector_is_not_a_functor_use_Data_List_fromRange_or_Data_Raduda_fromRange
#include <Control/Monad.hpp>
#include <Data/List.hpp>

#include <vector>

namespace M = tarnik::Control::Monad;
namespace L = tarnik::Data::List;

int main() {
  std::vector<int> xs{1, 2};
  auto twice = [](int x) { return L::fromRange(std::vector<int>{x, x}); };
#ifndef TARNIK_FIXTURE_FIXED
  auto ys = M::opGreaterGreaterEqual(xs, twice);  // refused here
#else
  auto ys = M::opGreaterGreaterEqual(L::fromRange(xs), twice);
#endif
  return L::length(ys) == 4 ? 0 : 1;
}
