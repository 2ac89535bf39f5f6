// Long cases: a million binds in the writer monad.
#include <Control/Monad/Trans/Writer/Strict.hpp>

#include <gtest/gtest.h>

#include <cstdint>

#include <Control/Monad.hpp>
#include <Data/List.hpp>

namespace transformer_large_tests {

using namespace tarnik;

using Control::Monad::Identity;
using Data::List::List;

namespace Wr = Control::Monad::Trans::Writer::Strict;

TEST(WriterT, ALongChainOfBindsRuns) {
  using W = Wr::Writer<List<std::int64_t>>;
  std::int64_t next = 0;
  auto counted = Control::Monad::replicateM_<W>(1'000'000, [&next] {
    return Wr::tell<Identity>(List<std::int64_t>{next++});
  });
  auto out = Wr::execWriter(counted);
  EXPECT_EQ(next, 1);  // one action, run a million times
  EXPECT_EQ(Data::List::length(out), 1'000'000);
  EXPECT_TRUE(Data::List::all([](std::int64_t x) { return x == 0; }, out));
}

}  // namespace transformer_large_tests
