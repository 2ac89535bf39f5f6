// The co-Kleisli feedback loop.
#include <Control/Comonad.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include <Control/Comonad/Trans/Traced.hpp>
#include <Data/List/NonEmpty.hpp>

#include "Support.hpp"

namespace loop_tests {

using namespace tarnik;
using comonad_test::Shift;
using Data::List::Int;
using Control::Comonad::Cokleisli;
using Control::Comonad::loop;
using Data::Lazy::Lazy;
using NEW = Data::List::NonEmpty::NonEmpty<>;
using In = std::pair<int, Lazy<Int>>;
using Out = std::pair<Lazy<Int>, Lazy<Int>>;
using Id = Data::Functor::Identity::Identity<>;


namespace {

// The first output is the focused value plus a fed-back value (the focus's
// own, or the next position's when `next`); the fed-back output is ten
// times the focused value. The rule owns a string, kept by value.
[[gnu::noinline]] Cokleisli<NEW, int, Int> listLoop(bool next) {
  auto label = std::make_shared<const std::string>("next");
  Cokleisli<NEW, In, Out> f{[next, label](const Data::List::NonEmpty::NonEmpty<In>& w) {
    In here = Control::Comonad::extract(w);
    const auto* after = w.tail.cell();
    Lazy<Int> fed = next && after && label->size() == 4 ? after->head.force().second : here.second;
    return Out(Lazy<Int>::delay([b = here.first, fed] { return b + fed.force(); }),
               Lazy<Int>::delay([b = here.first] { return Int{10} * b; }));
  }};
  return loop(f);
}

}  // namespace

TEST(Loop, NonEmptyListsFeedTheirOutputsBack) {
  auto own = listLoop(false);
  auto neighbour = listLoop(true);
  EXPECT_EQ(own.runCokleisli(comonad_test::ne({1, 2, 3})), 11);
  // `<@>` pairs every value with every fed-back one, the values outermost:
  // the position after the focus holds the focus's value with the second
  // fed-back value, ten times 2.
  EXPECT_EQ(neighbour.runCokleisli(comonad_test::ne({1, 2, 3})), 21);
  EXPECT_EQ(neighbour.runCokleisli(comonad_test::ne({5})), 55);
}

TEST(Loop, TracedValuesFeedBackAtEveryTrace) {
  namespace TT = Control::Comonad::Trans::Traced;
  using W = TT::TracedT<Shift, Id>;
  using TIn = TT::TracedT<Shift, Id, In>;
  // The fed-back value read one step ahead: twice the value there.
  Cokleisli<W, In, Out> f{[](const TIn& w) {
    In here = Control::Comonad::extract(w);
    Lazy<Int> ahead = TT::trace(Shift{1}, w).second;
    return Out(Lazy<Int>::delay([b = here.first, ahead] { return b + ahead.force(); }),
               Lazy<Int>::delay([b = here.first] { return Int{2} * b; }));
  }};
  auto x = TT::traced<Shift>([](const Shift& m) { return static_cast<int>(100 + m.value); });
  EXPECT_EQ(loop(f).runCokleisli(x), 100 + 2 * 101);
}

// The fed-back value is deferred, so the loop ends over comonads that hold
// computed values too.
TEST(Loop, StrictComonadsFeedBackTheirOneValue) {
  auto tenfold = [](const In& here) {
    return Out(Lazy<Int>::delay([here] { return here.first + here.second.force(); }),
               Lazy<Int>::delay([b = here.first] { return Int{10} * b; }));
  };
  Cokleisli<Id, In, Out> onIdentity{
      [tenfold](const Data::Functor::Identity::Identity<In>& w) { return tenfold(w.runIdentity); }};
  EXPECT_EQ(loop(onIdentity).runCokleisli(Data::Functor::Identity::Identity<int>{4}), 44);
  using P = Data::Functor::PairOf<std::string>;
  Cokleisli<P, In, Out> onPair{[tenfold](const std::pair<std::string, In>& w) { return tenfold(w.second); }};
  EXPECT_EQ(loop(onPair).runCokleisli(std::pair<std::string, int>("e", 3)), 33);
}

}  // namespace loop_tests
