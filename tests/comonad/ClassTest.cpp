/*
 * Checks that the ask, pos and trace families of functions work on plain types, on their own
 * transformers and through layers of other transformers. Each test starts with a direct instance
 * and then wraps it, expecting the outer layer to pass the request inwards while keeping its own
 * data. Squares and string lengths serve as contents, so a result shows which position or trace
 * was used.
 */
#include <Control/Comonad/Env/Class.hpp>
#include <Control/Comonad/Store/Class.hpp>
#include <Control/Comonad/Traced/Class.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace tarnik;

// Named, so that its using-directive stays out of the files beside it.
namespace comonad_class_tests {

using namespace tarnik::Control::Comonad;
using Data::List::Int;
namespace EC = Control::Comonad::Env::Class;
namespace SC = Control::Comonad::Store::Class;
namespace TC = Control::Comonad::Traced::Class;
namespace TE = Control::Comonad::Trans::Env;
namespace TS = Control::Comonad::Trans::Store;
namespace TT = Control::Comonad::Trans::Traced;
using IT = Control::Monad::Trans::Identity::IdentityT<TS::StoreT<Int, TS::Identity>, Int>;

namespace {
// Squaring makes the position visible in the value: a result of 16 means the store was read at 4.
auto square = [](const Int& t) { return t * t; };
}  // namespace

TEST(ComonadClasses, EnvironmentThroughEveryLayer) {
  // A pair offers its first component as the environment, and Arg, below, its key.
  EXPECT_EQ(EC::ask(std::pair<std::string, int>("e", 1)), "e");
  EXPECT_EQ(EC::asks([](const std::string& e) { return e + "!"; }, std::pair<std::string, int>("e", 1)), "e!");
  EXPECT_EQ(EC::ask(Data::Semigroup::Arg<std::string, int>{"k", 1}), "k");
  auto x = TE::env(std::string("env"), 3);
  EXPECT_EQ(EC::ask(x), "env");
  // A store over an environment comonad reads it through lower.
  using W = Control::Comonad::Trans::Env::EnvT<std::string, TS::Identity>;
  using R = std::function<Int(const Int&)>;
  // The environment layer holds the function and the store layer the position 2, so extract
  // computes 2 * 2 = 4.
  TS::StoreT<Int, W, Int> st{Data::Lazy::Lazy<Data::Functor::Apply<W, R>>(TE::env(std::string("under"), R(square))), 2};
  EXPECT_EQ(EC::ask(st), "under");
  EXPECT_EQ(extract(st), 4);
}

TEST(ComonadClasses, StoreThroughEveryLayer) {
  auto s = TS::store(square, Int{3});
  EXPECT_EQ(SC::pos(s), 3);
  EXPECT_EQ(SC::peek(Int{4}, s), 16);
  // peeks derives the position from the current one: (3 + 1) squared is 16. seeks moves in the
  // same way but returns a store.
  EXPECT_EQ(SC::peeks([](Int p) { return p + 1; }, s), 16);
  EXPECT_EQ(SC::pos(SC::seeks([](Int p) { return p * 2; }, s)), 6);
  // experiment reads the store at every position the function returns, here 3 and 10.
  EXPECT_EQ(Data::List::toVector(SC::experiment([](Int p) { return Data::List::List<Int>{p, 10}; }, s)),
            (std::vector<Int>{9, 100}));

  // The environment transformer over a store: its own peeks and seek are
  // the defaults over the store's pos, peek and its own duplicate.
  using E = TE::EnvT<std::string, TS::StoreT<Int, TS::Identity>, Int>;
  E e = TE::makeEnvT(std::string("e"), s);
  EXPECT_EQ(SC::pos(e), 3);
  EXPECT_EQ(SC::peek(Int{5}, e), 25);
  EXPECT_EQ(SC::peeks([](Int p) { return p - 1; }, e), 4);
  // Seeking moves only the inner store. The environment "e" survives, and extracting at 7 gives
  // 49.
  auto moved = SC::seek(Int{7}, e);
  EXPECT_EQ(TE::ask(moved), "e");
  EXPECT_EQ(SC::pos(moved), 7);
  EXPECT_EQ(extract(moved), 49);
  EXPECT_EQ(SC::lowerPos(e), 3);
  EXPECT_EQ(SC::lowerPeek(Int{2}, e), 4);

  IT it{s};
  EXPECT_EQ(SC::pos(SC::seek(Int{8}, it)), 8);
  // seek returned a new value, so `it` itself still stands at 3.
  EXPECT_EQ(SC::lowerPos(it), 3);
}

TEST(ComonadClasses, TracesThroughEveryLayer) {
  // A plain function from a monoid is a traced value without any wrapper; tracing just calls it.
  std::function<std::string(std::string)> g = [](std::string m) { return "<" + m + ">"; };
  EXPECT_EQ(TC::trace(std::string("t"), g), "<t>");
  // traces(h, g) = g(h(g(mempty))).
  EXPECT_EQ(TC::traces([](const std::string& v) { return v + "h"; }, g), "<<>h>");
  auto t = TT::traced<std::string>([](const std::string& m) { return m.size(); });
  EXPECT_EQ(TC::trace(std::string("abc"), t), 3u);
  // The trace passes through to the inner function, giving the length of "ab". The environment 1
  // plays no part.
  auto e = TE::makeEnvT(Int{1}, t);
  EXPECT_EQ(TC::trace(std::string("ab"), e), 2u);
}

}  // namespace comonad_class_tests
