// Folds over a functor whose map is lazy (the list), with an algebra that
// holds state, demanded after the fold's call has returned.
#include "support/AfterReturn.hpp"

#include <Data/Recursor.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace tarnik {
namespace recursor_after_return_tests {

using Data::Int::Int;
using Data::Lazy::Lazy;
using Data::List::List;
using testsupport::AfterReturn;
using testsupport::heldBias;
using Values = std::vector<Int>;
using Force = std::function<Values()>;

// A node of depth d has two children of depth d - 1.
auto twoEach = [](Int d) { return d == 0 ? List<Int>() : Data::List::fromVector(Values{d - 1, d - 1}); };

// The number of nodes, read from the children only when it is demanded.
auto countNodes() {
  return [b = heldBias()](const List<Lazy<List<Int>>>& children) {
    return List<Int>::delay([children, b] {
      Int n = 1 + *b - 1000;
      for (const Lazy<List<Int>>& c : children) n += Data::List::head(c.force());
      return Data::List::fromVector(Values{n});
    });
  };
}

[[gnu::noinline]] Force foldFixCase() {
  List<Int> r = Data::Recursor::foldFix<List<Int>>(countNodes(), Data::Recursor::unfoldFix(twoEach, Int(2)));
  return [r] { return Data::List::toVector(r); };
}
[[gnu::noinline]] Force refoldCase() {
  List<Int> r = Data::Recursor::refold<List<Int>>(countNodes(), twoEach, Int(3));
  return [r] { return Data::List::toVector(r); };
}

TEST(AfterReturn, DeferredResultsOwnTheirFunction) {
  testsupport::expectAfterReturn<Values>({
      {"foldFix", foldFixCase, {7}},
      {"refold", refoldCase, {15}},
  });
}

}  // namespace recursor_after_return_tests
}  // namespace tarnik
