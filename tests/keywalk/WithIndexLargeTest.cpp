// Long cases: a million elements traversed and folded with their indices.
#include <WithIndex.hpp>

#include <gtest/gtest.h>

#include <utility>

#include <Control/Monad/State.hpp>

using namespace tarnik;
using namespace tarnik::WithIndex;

namespace {

TEST(WithIndexList, MillionElementTraversalsAndFoldsRunInConstantStack) {
  const Int n = 1000000;
  // Every element is 1, so a sum of elements is also a count of them.
  auto xs = Data::List::replicate(n, Int{1});
  using St = Control::Monad::State::State<Int>;
  // Each step yields i + x, the position plus one, and adds x to the state. The last result and
  // the final state therefore both equal n.
  auto counted = itraverse<St>(
      [](Int i, Int x) {
        return Control::Monad::State::state<Int, Control::Monad::Identity>([i, x](Int s) { return std::pair<Int, Int>(i + x, s + x); });
      },
      xs);
  auto [ys, total] = Control::Monad::State::runState(counted, Int{0});
  EXPECT_EQ(total, n);
  EXPECT_EQ(Data::List::last(ys), n);
  EXPECT_EQ(ifoldlPrime([](Int i, Int acc, Int) { return acc + i; }, Int{0}, xs), n * (n - 1) / 2);
  EXPECT_EQ(ifoldrPrime([](Int, Int x, Int acc) { return acc + x; }, Int{0}, xs), n);
  // Each step forces the rest until the last index, so the lazy calls nest through the whole list.
  EXPECT_EQ(ifoldr([](Int i, Int, Lazy<Int> rest) { return i == n - 1 ? i : rest.force(); }, Int{0}, xs), n - 1);
}

}  // namespace
