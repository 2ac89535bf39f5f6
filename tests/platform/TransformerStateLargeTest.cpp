// Long cases: a million binds in the state monad.
#include <Control/Monad/Trans/State/Strict.hpp>

#include <gtest/gtest.h>

#include <cstdint>

#include <Control/Monad.hpp>

namespace transformer_state_large_tests {

using namespace tarnik;

using Control::Monad::Identity;

namespace St = Control::Monad::Trans::State::Strict;

TEST(StateT, ALongChainOfBindsRuns) {
  using S = St::State<std::int64_t>;
  // A million increments from 0 must end at exactly 1,000,000, so a skipped or repeated step would
  // show; a stack frame kept for each bind would be liable to overflow here.
  auto counted = Control::Monad::replicateM_<S>(1'000'000, [] {
    return St::modify<std::int64_t, Identity>([](std::int64_t n) { return n + 1; });
  });
  EXPECT_EQ(St::execState(counted, std::int64_t(0)), 1'000'000);
}

}  // namespace transformer_state_large_tests
