// A std::vector mapped with its indices.
// Expect: std_vector_is_not_a_functor_use_Data_List_fromRange_or_Data_Raduda_fromRange
#include <Data/List.hpp>
#include <WithIndex.hpp>

#include <vector>

namespace L = tarnik::Data::List;

int main() {
  std::vector<long> xs{5, 5, 5};
  auto plusIndex = [](long i, long x) { return i + x; };
#ifndef TARNIK_FIXTURE_FIXED
  auto ys = tarnik::WithIndex::imap(plusIndex, xs);  // refused here
#else
  auto ys = tarnik::WithIndex::imap(plusIndex, L::fromRange(xs));
#endif
  return L::sum(ys) == 18 ? 0 : 1;
}
