// A tree grown by a coalgebra that gives each seed's children as a std::vector.
// Expect: std_vector_is_not_a_functor_use_Data_List_fromRange_or_Data_Raduda_fromRange
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Recursor.hpp>

#include <vector>

namespace L = tarnik::Data::List;
namespace R = tarnik::Data::Recursor;
using tarnik::Data::Lazy::Lazy;

int main() {
  // Seed n has two children n - 1, down to 0: 2^n leaves.
  auto leaves = [](const L::List<Lazy<long>>& children) {
    long n = L::null(children) ? 1 : 0;
    for (const Lazy<long>& c : children) n += c.force();
    return n;
  };
#ifndef TARNIK_FIXTURE_FIXED
  auto halves = [](int n) { return n == 0 ? std::vector<int>{} : std::vector<int>{n - 1, n - 1}; };
  auto tree = R::unfoldFix(halves, 3);  // refused here
#else
  auto halves = [](int n) { return L::fromRange(n == 0 ? std::vector<int>{} : std::vector<int>{n - 1, n - 1}); };
  auto tree = R::unfoldFix(halves, 3);
#endif
  return R::foldFix<long>(leaves, tree) == 8 ? 0 : 1;
}
