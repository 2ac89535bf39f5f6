// Long cases: a million entries traversed in the state monad.
#include <Data/HashMap/Internal.hpp>

#include <utility>
#include <vector>

#include <Control/Monad/Trans/State/Strict.hpp>

#include <gtest/gtest.h>

namespace tarnik {
namespace {

namespace H = Data::HashMap::Internal;
using Data::Int::Int;

// The state starts at 0 and goes up by one per entry, so a final 1000000 means that each entry's
// action ran once. Building or running the action with one nested call per entry would go a
// million calls deep and risk the stack.
TEST(Traversals, MillionEntriesInTheStateMonad) {
  using St = Control::Monad::Trans::State::Strict::State<Int>;
  std::vector<std::pair<Int, Int>> kvs;
  for (Int i = 0; i < 1000000; ++i) kvs.emplace_back(i, i);
  auto m = H::fromList(kvs);
  auto counted = H::traverse<St>(
      [](Int v) {
        return Control::Monad::Trans::State::Strict::state<Int, Control::Monad::Identity>(
            [v](Int n) { return std::pair<Int, Int>(v + n, n + 1); });
      },
      m);
  auto [r, n] = Control::Monad::Trans::State::Strict::runState(counted, Int(0));
  EXPECT_EQ(n, 1000000);
  EXPECT_EQ(H::size(r), 1000000);
}

}  // namespace
}  // namespace tarnik
