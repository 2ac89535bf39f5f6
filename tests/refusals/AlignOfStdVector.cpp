// Two std::vectors aligned into inclusive-or pairs.
// Expect: std_vector_is_not_a_functor_use_Data_List_fromRange_or_Data_Raduda_fromRange
#include <Data/Raduda.hpp>
#include <Data/Twinfold.hpp>

#include <vector>

namespace Tw = tarnik::Data::Twinfold;
namespace R = tarnik::Data::Raduda;

int main() {
  std::vector<int> xs{1, 2, 3};
  std::vector<char> ys{'a'};
#ifndef TARNIK_FIXTURE_FIXED
  auto both = Tw::align(xs, ys);  // refused here
#else
  auto both = Tw::align(R::fromRange(xs), R::fromRange(ys));
#endif
  return R::length(both) == 3 ? 0 : 1;
}
