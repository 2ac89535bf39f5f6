// The gathering headers together: every name is used unqualified after the
// using-directives of all four.
#include <Control/Comonad/Env.hpp>
#include <Control/Comonad/Identity.hpp>
#include <Control/Comonad/Store.hpp>
#include <Control/Comonad/Traced.hpp>

#include <gtest/gtest.h>

#include <string>

#include "Support.hpp"

namespace export_tests {

using namespace tarnik::Control::Comonad::Env;
using namespace tarnik::Control::Comonad::Identity;
using namespace tarnik::Control::Comonad::Store;
using namespace tarnik::Control::Comonad::Traced;
using comonad_test::Shift;

// An ambiguous name among the four namespaces would stop this test from compiling, so the checks
// themselves stay small.
TEST(Exports, IdentityAndEveryTransformerUnqualified) {
  Identity<int> i{4};
  EXPECT_EQ(extract(extend([](const Identity<int>& x) { return x.runIdentity * 2; }, i)), 8);

  auto s = store([](const long& t) { return t * t; }, 3L);
  EXPECT_EQ(extract(s), 9);
  // seek moves to position 1, but peek reads at the position it is given, so the result is 5 * 5
  // whatever the current one. s itself still stands at 3, which is why seeks gives 4 next.
  EXPECT_EQ(peek(5L, seek(1L, s)), 25);
  EXPECT_EQ(pos(seeks([](long t) { return t + 1; }, s)), 4);
  StoreT<long, Identity<>, long> uniform = s;
  EXPECT_EQ(extract(uniform), 9);

  auto e = env(std::string("ctx"), 7);
  EXPECT_EQ(ask(e), "ctx");
  EXPECT_EQ(extract(lower(e)), 7);
  EXPECT_EQ(runEnv(local([](const std::string& x) { return x + "!"; }, e)).first, "ctx!");

  auto t = traced<Shift>([](const Shift& m) { return m.value + 1; });
  // extract reads at the monoid's empty trace, whose value is 0, hence 0 + 1. liftW then maps that
  // result to 10.
  EXPECT_EQ(extract(t), 1);
  EXPECT_EQ(trace(Shift{4}, t), 5);
  EXPECT_EQ(extract(liftW([](long v) { return v * 10; }, t)), 10);
}

}  // namespace export_tests
