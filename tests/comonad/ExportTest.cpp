// The gathering headers together: every name is used unqualified after the
// using-directives of all four.
#include <Control/Comonad/Env.hpp>
#include <Control/Comonad/Identity.hpp>
#include <Control/Comonad/Store.hpp>
#include <Control/Comonad/Traced.hpp>

#include <gtest/gtest.h>

#include <string>

namespace export_tests {

using namespace tarnik::Control::Comonad::Env;
using namespace tarnik::Control::Comonad::Identity;
using namespace tarnik::Control::Comonad::Store;
using namespace tarnik::Control::Comonad::Traced;

struct Len {
  long value;
};

}  // namespace export_tests

template <>
struct tarnik::Data::Semigroup::Semigroup<export_tests::Len> : SemigroupDefaults<export_tests::Len> {
  static export_tests::Len opLessGreater(const export_tests::Len& a, const export_tests::Len& b) {
    return {a.value + b.value};
  }
};
template <>
struct tarnik::Data::Monoid::Monoid<export_tests::Len> : MonoidDefaults<export_tests::Len> {
  static export_tests::Len mempty() { return {0}; }
};

namespace export_tests {

TEST(Exports, IdentityAndEveryTransformerUnqualified) {
  Identity<int> i{4};
  EXPECT_EQ(extract(extend([](const Identity<int>& x) { return x.runIdentity * 2; }, i)), 8);

  auto s = store([](const long& t) { return t * t; }, 3L);
  EXPECT_EQ(extract(s), 9);
  EXPECT_EQ(peek(5L, seek(1L, s)), 25);
  EXPECT_EQ(pos(seeks([](long t) { return t + 1; }, s)), 4);
  StoreT<long, Identity<>, long> uniform = s;
  EXPECT_EQ(extract(uniform), 9);

  auto e = env(std::string("ctx"), 7);
  EXPECT_EQ(ask(e), "ctx");
  EXPECT_EQ(extract(lower(e)), 7);
  EXPECT_EQ(runEnv(local([](const std::string& x) { return x + "!"; }, e)).first, "ctx!");

  auto t = traced<Len>([](const Len& m) { return m.value + 1; });
  EXPECT_EQ(extract(t), 1);
  EXPECT_EQ(trace(Len{4}, t), 5);
  EXPECT_EQ(extract(liftW([](long v) { return v * 10; }, t)), 10);
}

}  // namespace export_tests
