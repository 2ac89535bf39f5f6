// A std::vector traversed in the optional-value applicative.
// Expect: std_vector_is_not_a_functor_use_Data_List_fromRange_or_Data_Raduda_fromRange
#include <Data/Maybe.hpp>
#include <Data/Raduda.hpp>
#include <Data/Traversable.hpp>

#include <optional>
#include <vector>

namespace T = tarnik::Data::Traversable;
namespace R = tarnik::Data::Raduda;
using tarnik::Data::Maybe::Maybe;

int main() {
  std::vector<int> xs{1, 2, 3};
  // The predicate accepts 1, 2 and 3, so the repaired branch yields a filled optional and main
  // returns 0. Only the container differs between the two branches: the same predicate is passed
  // to both calls.
  auto positive = [](int x) { return x > 0 ? std::optional<int>(x) : std::nullopt; };
#ifndef TARNIK_FIXTURE_FIXED
  auto checked = T::traverse<Maybe>(positive, xs);  // refused here
#else
  auto checked = T::traverse<Maybe>(positive, R::fromRange(xs));
#endif
  return checked.has_value() ? 0 : 1;
}
