// The traversals of the inclusive-or pairs make their actions left part
// first. In the direct IO monad making an action runs it, so a traversal that
// made both as arguments of one call would run them in whichever order the
// compiler picks.

#include <Data/Functor/These.hpp>
#include <Data/These.hpp>

#include <string>
#include <vector>

#include <Control/Monad/IO.hpp>

#include <gtest/gtest.h>

#include "../support/LoggingIO.hpp"

namespace tarnik {
namespace {

using Control::Monad::IO::IO;
using Data::Int::Int;
using Data::List::List;
using Data::These::That;
using Data::These::These;
using Data::These::This;
using Data::Functor::These::These1;
using Data::Functor::These::This1;
using T = These<Int, Int>;
using T1 = These1<List<>, List<>, Int>;
using L = List<Int>;

TEST(TheseEffectOrder, TraversalsRunTheLeftPartFirst) {
  auto bitraverse = [](LoggingIO& io, const T& t) {
    return Data::Bitraversable::Bitraversable<These<>>::bitraverse<IO>(io.sayAs("left"), io.sayAs("right"), t);
  };
  auto traverse1 = [](LoggingIO& io, const T1& t) {
    return Data::Traversable::Traversable<These1<List<>, List<>>>::traverse<IO>(
        [&io](Int x) { return io.say(std::to_string(x), x); }, t);
  };
  expectLogs({
      {"bitraverse of both", [&](LoggingIO& io) { EXPECT_EQ(bitraverse(io, T(1, 2)), T(1, 2)); }, {"left", "right"}},
      {"bitraverse of the left alone", [&](LoggingIO& io) { EXPECT_EQ(bitraverse(io, T(This<Int>{1})), T(This<Int>{1})); },
       {"left"}},
      {"bitraverse of the right alone", [&](LoggingIO& io) { EXPECT_EQ(bitraverse(io, T(That<Int>{2})), T(That<Int>{2})); },
       {"right"}},
      {"bitraverseThese of both",
       [](LoggingIO& io) {
         auto r = Data::These::Combinators::bitraverseThese<IO>(io.sayAs("left"), io.sayAs("right"), T(1, 2));
         EXPECT_EQ(r, T(1, 2));
       },
       {"left", "right"}},
      {"traverse of both parts", [&](LoggingIO& io) { EXPECT_EQ(traverse1(io, T1(L{1, 2}, L{3})), T1(L{1, 2}, L{3})); },
       {"1", "2", "3"}},
      {"traverse of the first part alone",
       [&](LoggingIO& io) { EXPECT_EQ(traverse1(io, T1(This1<L>{L{4, 5}})), T1(This1<L>{L{4, 5}})); }, {"4", "5"}},
  });
}

}  // namespace
}  // namespace tarnik
