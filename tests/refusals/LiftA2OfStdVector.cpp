// Two std::vectors combined by the applicative interface of lists.
// Expect: std_vector_is_not_a_functor_use_Data_List_fromRange_or_Data_Raduda_fromRange
#include <Control/Applicative.hpp>
#include <Data/List.hpp>

#include <vector>

namespace A = tarnik::Control::Applicative;
namespace L = tarnik::Data::List;

int main() {
  std::vector<int> xs{1, 2};
  std::vector<int> ys{10, 20};
  auto add = [](int x, int y) { return x + y; };
#ifndef TARNIK_FIXTURE_FIXED
  auto sums = A::liftA2(add, xs, ys);  // refused here
#else
  auto sums = A::liftA2(add, L::fromRange(xs), L::fromRange(ys));
#endif
  return L::length(sums) == 4 ? 0 : 1;
}
