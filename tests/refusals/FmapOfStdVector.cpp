// A std::vector handed to fmap, which serves the suite's containers only.
// Expect: std_vector_is_not_a_functor_use_Data_List_fromRange_or_Data_Raduda_fromRange
#include <Data/Functor.hpp>
#include <Data/List.hpp>

#include <vector>

namespace F = tarnik::Data::Functor;
namespace L = tarnik::Data::List;

int main() {
  std::vector<int> xs{1, 2, 3};
#ifndef TARNIK_FIXTURE_FIXED
  auto ys = F::fmap([](int x) { return x * 2; }, xs);  // refused here
#else
  auto ys = F::fmap([](int x) { return x * 2; }, L::fromRange(xs));
#endif
  return L::sum(ys) == 12 ? 0 : 1;
}
