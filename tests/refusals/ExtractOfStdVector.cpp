// The value in focus of a std::vector, which has no focus.
// Expect: std_vector_is_not_a_non_empty_structure_use_Data_List_NonEmpty_fromRange
#include <Control/Comonad.hpp>
#include <Data/List/NonEmpty.hpp>

#include <vector>

namespace C = tarnik::Control::Comonad;
namespace NE = tarnik::Data::List::NonEmpty;

int main() {
  std::vector<int> xs{5, 6, 7};
#ifndef TARNIK_FIXTURE_FIXED
  int focus = C::extract(xs);  // refused here
#else
  int focus = C::extract(NE::fromRange(xs));
#endif
  return focus == 5 ? 0 : 1;
}
