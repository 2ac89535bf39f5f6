// A std::vector handed to the foldable interface's right fold.
// Expect: std_vector_is_not_a_functor_use_Data_List_fromRange_or_Data_Raduda_fromRange
#include <Data/Foldable.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>

#include <vector>

namespace Fo = tarnik::Data::Foldable;
namespace L = tarnik::Data::List;
using tarnik::Data::Lazy::Lazy;

int main() {
  std::vector<long> xs{1, 2, 3};
  auto add = [](long x, const Lazy<long>& rest) { return x + rest.force(); };
#ifndef TARNIK_FIXTURE_FIXED
  long total = Fo::foldr(add, 0L, xs);  // refused here
#else
  long total = Fo::foldr(add, 0L, L::fromRange(xs));
#endif
  return total == 6 ? 0 : 1;
}
