// Compiled alone: the module is tested through its names brought in unqualified.
#include <Data/Raduda/Fusion/Util.hpp>

#include <Control/Applicative.hpp>
#include <Control/Monad.hpp>
#include <Data/Functor.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace tarnik;

namespace {

using namespace Data::Raduda::Fusion::Util;

// The throw sits inside the delayed function, so making or passing the cell is harmless and only
// forcing it raises. A test that evaluates a content too early therefore fails with this
// exception.
Deferred<int> erroredCell() {
  return Deferred<int>::delay([]() -> int { throw std::runtime_error("slot holds an error"); });
}

TEST(Util, IdIsTheValueItself) {
  EXPECT_EQ(Id::bind(3, [](int x) { return Id::pure(x + 1); }), 4);
  EXPECT_EQ(Data::Functor::Functor<Id>::fmap([](int x) { return x * 2; }, 5), 10);
  // The replacement "a" is kept and the 5 is dropped.
  EXPECT_EQ(Data::Functor::Functor<Id>::opLessDollar(std::string("a"), 5), "a");
  EXPECT_EQ(Control::Applicative::Applicative<Id>::opStarGreater(1, 2), 2);
  EXPECT_EQ(Control::Applicative::Applicative<Id>::opLessStar(1, 2), 1);
  EXPECT_EQ(unId(7), 7);
}

TEST(Util, BoxPassesItsContentOnUnevaluated) {
  Box<Deferred<int>> b{erroredCell()};
  int calls = 0;
  // The continuation must run at once, which calls shows below, yet receive the cell itself rather
  // than its value.
  auto bound = BoxMonad::bind(b, [&](const Deferred<int>& content) {
    ++calls;
    EXPECT_FALSE(content.isEvaluated());
    return BoxMonad::pure(content);
  });
  EXPECT_EQ(calls, 1);
  // Mapping x + 1 over a failing cell must give another unevaluated cell, and the error comes out
  // only when that one is forced.
  auto mapped = Data::Functor::Functor<BoxMonad>::fmap([](int x) { return x + 1; }, bound);
  EXPECT_FALSE(mapped.unBox.isEvaluated());
  EXPECT_THROW(mapped.unBox.force(), std::runtime_error);
  // `*>` keeps the second box; neither content is evaluated.
  Box<Deferred<int>> c{erroredCell()};
  auto second = Control::Applicative::Applicative<BoxMonad>::opStarGreater(c, Box<int>{4});
  EXPECT_EQ(second.unBox, 4);
  auto first = Control::Applicative::Applicative<BoxMonad>::opLessStar(c, Box<int>{4});
  EXPECT_FALSE(unBox(first).isEvaluated());
}

TEST(Util, BoxLiftA2DefersTheFunction) {
  int calls = 0;
  // The function waits in the result: calls stays 0 after liftA2 and becomes 1 when force computes
  // 1 + 2.
  auto sum = Control::Applicative::Applicative<BoxMonad>::liftA2(
      [&](int a, int b) {
        ++calls;
        return a + b;
      },
      Box<int>{1}, Box<int>{2});
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(sum.unBox.force(), 3);
  EXPECT_EQ(calls, 1);
}

TEST(Util, ThunkComputesOnceOnDemand) {
  int calls = 0;
  Thunk t([&](int x) { return ++calls + x; }, 10);
  EXPECT_EQ(calls, 0);
  // The first force makes calls 1 and gives 1 + 10 = 11. A second run of the function would give
  // 12, so the repeated 11 shows that the result is kept.
  EXPECT_EQ(force(t), 11);
  EXPECT_EQ(force(t), 11);
  EXPECT_EQ(calls, 1);
  // Shared copies of an unevaluated thunk compute once between them.
  Thunk u([&](int x) { return ++calls + x; }, 20);
  // The sharing has to come before the first force. With calls already 1, the single run gives 2 +
  // 20 = 22, and a separate run for b would give 23.
  auto a = share(u);
  auto b = a;
  EXPECT_EQ(force(a), 22);
  EXPECT_EQ(force(b), 22);
  EXPECT_EQ(calls, 2);
}

TEST(Util, TuplesOfHandles) {
  auto p = tup(1, Deferred<int>(2));
  // Forcing a tuple forces its components, whether they are plain values or deferred ones, and
  // gives an ordinary pair or tuple.
  EXPECT_EQ(force(p), std::make_pair(1, 2));
  auto t = tup(1, 2, std::string("x"));
  EXPECT_EQ(force(t), std::make_tuple(1, 2, std::string("x")));
  EXPECT_EQ(t.arg<2>(), "x");
}

TEST(Util, DeferredHoldsValuesInline) {
  Deferred<int> ready(3);
  EXPECT_TRUE(ready.isEvaluated());
  EXPECT_EQ(force(ready), 3);
  // Unlike the plain 3 above, a converted thunk stays unevaluated until forced.
  auto d = toDeferred(Thunk([](int x) { return x * 2; }, 4));
  EXPECT_FALSE(d.isEvaluated());
  EXPECT_EQ(d.force(), 8);
}

TEST(Util, SmallOperations) {
  auto f = delay_inline([](int x) { return x + 1; });
  EXPECT_EQ(f(1), 2);
  EXPECT_EQ(delayed_min(4, 4), 4);
  EXPECT_EQ(delayed_min(-1, 0), -1);
  EXPECT_EQ(delayed_min(0, -1), -1);
}

TEST(Util, MaybeHoldsValuesThatCannotBeAssigned) {
  // A lambda that captures can be copied but not assigned, so the assignment n = m cannot rely on
  // the closure's own operator=. Calling the copy with 2 gives 2 * 3 = 6, which shows that the
  // captured k came along.
  int k = 3;
  auto f = [k](int x) { return x * k; };
  Maybe<decltype(f)> m(f);
  Maybe<decltype(f)> n;
  n = m;
  ASSERT_TRUE(n.has_value());
  EXPECT_EQ((*n)(2), 6);
  // Assigning an empty Maybe must also drop the closure already held.
  n = Maybe<decltype(f)>();
  EXPECT_FALSE(n.has_value());
  Maybe<std::string> s(std::string("text"));
  EXPECT_EQ(std::move(s).toOptional(), std::optional<std::string>("text"));
}

}  // namespace
