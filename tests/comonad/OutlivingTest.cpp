// Deferred results read after the call that made them has returned, with
// functions that own their state: a closure kept by reference would read a
// dead frame (the sanitizer preset reports it).
#include <Control/Comonad/Env.hpp>
#include <Control/Comonad/Store.hpp>
#include <Control/Comonad/Traced.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <Data/List/NonEmpty.hpp>
#include <Data/Tree.hpp>

#include "Support.hpp"

namespace outliving_tests {

using namespace tarnik;
using Data::List::Int;
using Data::List::toVector;
using NE = Data::List::NonEmpty::NonEmpty<int>;
using Tree = Data::Tree::Tree<int>;
namespace CC = Control::Comonad;
using comonad_test::Shift;

namespace {

// A rule holding a string and a counted block, both by value.
auto owning(std::string tag) {
  auto weight = std::make_shared<const Int>(static_cast<Int>(tag.size()));
  return [tag = std::move(tag), weight](Int v) { return v * *weight + static_cast<Int>(tag[0]); };
}

[[gnu::noinline]] NE extendedList() {
  auto f = owning("xyz");
  return CC::extend([f](const NE& s) { return static_cast<int>(f(Data::List::sum(Data::List::NonEmpty::toList(s)))); },
                    comonad_test::ne({1, 2, 3}));
}
[[gnu::noinline]] NE liftedList() {
  auto f = owning("ab");
  return CC::liftW([f](int v) { return static_cast<int>(f(v)); }, comonad_test::ne({4, 5}));
}
[[gnu::noinline]] Tree extendedTree() {
  auto f = owning("q");
  return CC::extend([f](const Tree& t) { return static_cast<int>(f(t.rootLabel.force())); },
                    Data::Tree::Node(1, Data::List::List<Tree>{Data::Tree::Node(2)}));
}
[[gnu::noinline]] auto extendedStore() {
  auto f = owning("abcd");
  auto w = Control::Comonad::Store::store([f](const Int& i) { return f(i); }, Int{1});
  return CC::extend([](const auto& s) { return Control::Comonad::Store::peeks([](Int i) { return i + 1; }, s); },
                    Data::Functor::fmap([f](Int v) { return f(v); }, w));
}
[[gnu::noinline]] auto extendedTraced() {
  auto f = owning("ab");
  auto t = Control::Comonad::Traced::traced<Shift>([f](const Shift& m) { return f(m.value); });
  auto shifted = CC::extend([](const auto& w) { return Control::Comonad::Traced::trace(Shift{3}, w); }, t);
  return Control::Comonad::Traced::censor([f](const Shift& m) { return Shift{f(m.value)}; }, shifted);
}
[[gnu::noinline]] auto localEnv() {
  auto f = owning("abc");
  auto e = Control::Comonad::Env::env(Int{2}, Int{5});
  auto l = Control::Comonad::Env::local([f](Int x) { return f(x); }, e);
  return Data::Functor::fmap([f](Int v) { return f(v); }, l);
}

// Fixed points whose results are deferred: each reads the next position's
// when forced, after wfix has returned.
[[gnu::noinline]] Data::Lazy::Lazy<Int> deferredFixedPoint() {
  auto f = owning("abcde");
  using Cell = Data::Lazy::Lazy<Data::List::NonEmpty::NonEmpty<Data::Lazy::Lazy<Int>>>;
  using Fix = std::function<Data::Lazy::Lazy<Int>(const Cell&)>;
  auto at = [f](Int v) {
    return Fix([f, v](const Cell& r) {
      return Data::Lazy::Lazy<Int>::delay([f, v, r] {
        const auto* next = r.force().tail.cell();
        return f(v) + (next ? next->head.force().force() : Int{0});
      });
    });
  };
  return CC::wfix(Data::List::NonEmpty::fromList(Data::List::List<Fix>{at(1), at(2)}));
}
// A loop over a store whose rule owns its state: the first output reads the
// fed-back value one position on.
[[gnu::noinline]] auto storeLoop() {
  auto f = owning("ab");
  using S = Control::Comonad::Store::StoreT<Shift, Data::Functor::Identity::Identity<>>;
  using In = std::pair<Int, Data::Lazy::Lazy<Int>>;
  using Out = std::pair<Data::Lazy::Lazy<Int>, Data::Lazy::Lazy<Int>>;
  return CC::loop(CC::Cokleisli<S, In, Out>{[f](const Data::Functor::Apply<S, In>& w) {
    In here = CC::extract(w);
    auto ahead = Control::Comonad::Store::peek(Shift{Control::Comonad::Store::pos(w).value + 1}, w).second;
    return Out(Data::Lazy::Lazy<Int>::delay([b = here.first, ahead] { return b + ahead.force(); }),
               Data::Lazy::Lazy<Int>::delay([f, b = here.first] { return f(b); }));
  }});
}

// Writes over the stack the calls above used.
[[gnu::noinline]] Int scribble() {
  volatile char buffer[4096];
  for (auto& b : buffer) b = 0x5a;
  return buffer[100];
}

}  // namespace

TEST(Outliving, DeferredResultsOwnTheirFunctions) {
  auto list = extendedList();
  auto lifted = liftedList();
  auto tree = extendedTree();
  auto store = extendedStore();
  auto traced = extendedTraced();
  auto env = localEnv();
  auto fixed = deferredFixedPoint();
  auto looped = storeLoop();
  scribble();
  // f(v) = v * length of the tag + the tag's first letter.
  EXPECT_EQ(toVector(Data::List::NonEmpty::toList(list)), (std::vector<int>{18 + 'x', 15 + 'x', 9 + 'x'}));
  EXPECT_EQ(toVector(Data::List::NonEmpty::toList(lifted)), (std::vector<int>{8 + 'a', 10 + 'a'}));
  EXPECT_EQ(tree.rootLabel.force(), 1 + 'q');
  EXPECT_EQ(tree.subForest.cell()->head.force().rootLabel.force(), 2 + 'q');
  EXPECT_EQ(CC::extract(store), ((2 * 4 + 'a') * 4) + 'a');
  // censor(f) reads the shifted function at f(m), and that at f(m) + 3.
  EXPECT_EQ(Control::Comonad::Traced::trace(Shift{1}, traced), (1 * 2 + 'a' + 3) * 2 + 'a');
  EXPECT_EQ(Control::Comonad::Env::ask(env), 2 * 3 + 'a');
  EXPECT_EQ(CC::extract(env), 5 * 3 + 'a');
  EXPECT_EQ(fixed.force(), (1 * 5 + 'a') + (2 * 5 + 'a'));
  // The stage's input is at position 1 + 1 (holding 9); one on, it reads the
  // second output at position 3, whose input is at 3 + 3: f(13).
  auto x = Control::Comonad::Store::store([](const Shift& m) { return 7 + m.value; }, Shift{1});
  EXPECT_EQ(looped.runCokleisli(x), 9 + (13 * 2 + 'a'));
}

}  // namespace outliving_tests
