// The greatest element of a std::vector by the fold that takes no starting value.
// Expect: std_vector_is_not_a_non_empty_structure_use_Data_List_NonEmpty_fromRange
#include <Data/Foldable1.hpp>
#include <Data/List/NonEmpty.hpp>

#include <vector>

namespace F1 = tarnik::Data::Foldable1;
namespace NE = tarnik::Data::List::NonEmpty;

int main() {
  std::vector<int> xs{3, 9, 4};
#ifndef TARNIK_FIXTURE_FIXED
  int top = F1::maximum(xs);  // refused here
#else
  int top = F1::maximum(NE::fromRange(xs));
#endif
  return top == 9 ? 0 : 1;
}
