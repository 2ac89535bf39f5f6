// The largest element of a boxed array of plain structs, which have no order.
// Expect: describe_T_with_describe_and_include_Data_Derive_hpp
#include <Data/Raduda.hpp>
#ifdef TARNIK_FIXTURE_FIXED
#include <Data/Derive.hpp>
#endif

#include <vector>

struct Score {
  int points;
  int time;
};
#ifdef TARNIK_FIXTURE_FIXED
constexpr auto describe(std::type_identity<Score>) {
  using tarnik::Data::Derive::field;
  return tarnik::Data::Derive::record("Score", field("points", &Score::points), field("time", &Score::time));
}
#endif

namespace R = tarnik::Data::Raduda;

int main() {
  R::Raduda<Score> scores = R::fromRange(std::vector<Score>{{3, 10}, {5, 12}});
  Score best = R::maximum(scores);  // refused here
  return best.points;
}
