/*
 * Checks values that are functions of a monoid trace by reading them at chosen traces and
 * comparing with results worked out by hand. Integer traces under addition serve the arithmetic
 * cases, and a string trace the one where the order of combining shows. The cases go from a single
 * function to a layer over a list, then to pulling the layer out of a list or an optional. Each
 * test builds its own values, so none depends on another having run.
 */
#include <Control/Comonad/Traced.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <Data/Distributive.hpp>
#include <Data/Functor/Composition.hpp>
#include <Data/Maybe.hpp>

#include "Support.hpp"

using namespace tarnik;
using Data::List::Int;

// Named, so that its using-directive stays out of the files beside it.
namespace traced_tests {

using namespace tarnik::Control::Comonad::Traced;
using comonad_test::Shift;

TEST(Traced, ReadingAndShiftingTraces) {
  auto x = traced<Shift>([](const Shift& t) { return t.value * 10; });
  // extract reads at the monoid's mempty, Shift{0}, hence 0 * 10.
  EXPECT_EQ(extract(x), 0);
  EXPECT_EQ(trace(Shift{3}, x), 30);
  auto y = extend([](const TracedT<Shift, Identity<>, Int>& w) { return trace(Shift{5}, w); }, x);
  // The outer trace 2 and the rule's own 5 combine before x is read: (2 + 5) * 10 = 70.
  EXPECT_EQ(trace(Shift{2}, y), 70);

  // The earlier trace goes on the left.
  auto s = traced<std::string>([](const std::string& t) { return t; });
  auto d = duplicate(s);
  // Concatenation doesn't commute, so a swapped order would give "cdab"; integer traces could not
  // show that.
  EXPECT_EQ(trace(std::string("cd"), trace(std::string("ab"), d)), "abcd");
  EXPECT_EQ(trace(std::string("q"), extract(d)), "q");

  EXPECT_EQ(trace(Shift{4}, listen(x)), (std::pair<Int, Shift>(40, Shift{4})));
  EXPECT_EQ(trace(Shift{4}, listens([](const Shift& t) { return t.value + 1; }, x)), (std::pair<Int, Int>(40, 5)));
  // censor changes the trace before x sees it: 4 becomes 8, and 8 * 10 = 80.
  EXPECT_EQ(trace(Shift{4}, censor([](const Shift& t) { return Shift{t.value * 2}; }, x)), 80);
  EXPECT_EQ(lower(x).runIdentity, 0);
  EXPECT_EQ(runTraced(x)(Shift{1}), 10);
}

TEST(Traced, ApplyReadsOneTraceAndImapPairsIt) {
  // The inner function holds t by value because it is called after the outer one, whose t is a
  // reference, has returned.
  auto f = traced<Shift>([](const Shift& t) { return std::function<Int(Int)>([t](Int v) { return v + t.value; }); });
  auto v = traced<Shift>([](const Shift& t) { return t.value * 100; });
  // Both sides are read at the same trace 2: 200 + 2 = 202.
  EXPECT_EQ(trace(Shift{2}, Control::Comonad::opLessAtGreater(f, v)), 202);

  using L = Data::List::List<>;
  using T = TracedT<Shift, L, Int>;
  using R = std::function<Int(const Shift&)>;
  T xs{Data::List::List<R>{R([](const Shift& t) { return t.value; }), R([](const Shift& t) { return t.value * 2; })}};
  // The key pairs the trace with the list position, so at trace 3 the second element gives 3 *
  // 1000 + 1 * 100 + 6 = 3106.
  auto m = WithIndex::imap(
      [](const std::pair<Shift, Int>& k, Int g) { return k.first.value * 1000 + k.second * 100 + g; }, xs);
  std::vector<Int> read;
  for (const auto& g : m.runTracedT) read.push_back(g(Shift{3}));
  EXPECT_EQ(read, (std::vector<Int>{3003, 3106}));
}

TEST(Traced, CompositionOnlyRewraps) {
  using Data::Functor::Compose::Compose;
  using L = Data::List::List<>;
  Data::List::List<Data::List::List<int>> v{{1, 2}, {3}};
  auto c = Data::Functor::Composition::compose<L, L, int>(v);
  EXPECT_EQ(Data::Functor::Composition::decompose(c), v);
}

// distribute pulls the traced layer out of the caller's functor: read at t,
// it holds the caller's structure of the functions read at t. collect maps
// first; the monad forms do the same over a monad (here the optional one).
TEST(Traced, DistributesOverTheCallersFunctor) {
  using Data::Distributive::Distributive;
  using T = TracedT<Shift, Identity<>, Int>;
  using Tag = TracedT<Shift, Identity<>>;
  Data::List::List<T> xs{traced<Shift>([](const Shift& t) { return t.value * 10; }),
                         traced<Shift>([](const Shift& t) { return t.value + 1; })};
  auto d = Distributive<Tag>::distribute(xs);
  EXPECT_EQ(Data::List::toVector(trace(Shift{3}, d)), (std::vector<Int>{30, 4}));
  EXPECT_EQ(Data::List::toVector(extract(d)), (std::vector<Int>{0, 1}));

  // k is copied into each function, which is read only after collect has returned.
  auto scaled = Distributive<Tag>::collect(
      [](Int k) { return traced<Shift>([k](const Shift& t) { return k * t.value; }); }, Data::List::List<Int>{1, 2, 3});
  EXPECT_EQ(Data::List::toVector(trace(Shift{2}, scaled)), (std::vector<Int>{2, 4, 6}));

  std::optional<T> some = traced<Shift>([](const Shift& t) { return t.value - 1; });
  EXPECT_EQ(trace(Shift{5}, Distributive<Tag>::distributeM(some)), std::optional<Int>(4));
  // An empty optional has no function to read, so the result is empty at this trace too.
  EXPECT_EQ(trace(Shift{5}, Distributive<Tag>::distributeM(std::optional<T>())), std::nullopt);
  auto viaM = Distributive<Tag>::collectM([](Int k) { return traced<Shift>([k](const Shift& t) { return k + t.value; }); },
                                          std::optional<Int>(7));
  EXPECT_EQ(trace(Shift{1}, viaM), std::optional<Int>(8));

  // Identity itself: the caller's structure of its values, wrapped once.
  using I = Data::Functor::Identity::Identity<Int>;
  auto inner = Data::Distributive::distribute<Identity<>>(Data::List::List<I>{I{1}, I{2}});
  EXPECT_EQ(Data::List::toVector(inner.runIdentity), (std::vector<Int>{1, 2}));
}

}  // namespace traced_tests
