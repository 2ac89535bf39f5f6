// Sorting a lazy list of a described record that holds a list of itself,
// with a field of a plain struct that has no order.
// Expect: describe_T_with_describe_and_include_Data_Derive_hpp
#include <Data/Derive.hpp>
#include <Data/List.hpp>

#include <compare>
#include <vector>

struct Stamp {
  int at = 0;
#ifdef TARNIK_FIXTURE_FIXED
  auto operator<=>(const Stamp&) const = default;
#endif
};

struct Task {
  Stamp stamp;
  std::vector<Task> steps;
};
constexpr auto describe(std::type_identity<Task>) {
  using tarnik::Data::Derive::field;
  return tarnik::Data::Derive::record("Task", field("stamp", &Task::stamp), field("steps", &Task::steps));
}

namespace L = tarnik::Data::List;

int main() {
  L::List<Task> xs = L::fromRange(std::vector<Task>{{{2}, {}}, {{1}, {Task{{3}, {}}}}});
  L::List<Task> sorted = L::sort(xs);  // refused here
  return L::head(sorted).stamp.at;
}
