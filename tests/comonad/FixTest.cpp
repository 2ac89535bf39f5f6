// Structures that refer to themselves: cfix and kfix.
#include <Control/Comonad.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <Control/Comonad/Trans/Env.hpp>
#include <Control/Comonad/Trans/Identity.hpp>
#include <Control/Comonad/Trans/Store.hpp>
#include <Control/Comonad/Trans/Traced.hpp>
#include <Control/Exception.hpp>
#include <Data/List/NonEmpty.hpp>
#include <Data/Tree.hpp>

#include "Support.hpp"

namespace fix_tests {

using namespace tarnik;
using comonad_test::Shift;
using Data::List::Int;
using Control::Comonad::cfix;
using Control::Comonad::kfix;
using Loop = Control::Exception::NonTermination;
using Fun = Data::Functor::FunctionOf<Shift>;
using Reading = std::function<Int(Shift)>;
using Id = Data::Functor::Identity::Identity<>;
using Traced = Control::Comonad::Trans::Traced::TracedT<Shift, Id, Int>;
using NE = Data::List::NonEmpty::NonEmpty<Int>;
using Tree = Data::Tree::Tree<Int>;
// A count down to 0 from n, one read of the neighbour per step.
using Countdown = std::function<Int(Int)>;

constexpr Int kFar = 1000000;

// Reads the rest of a self-referential list or tree, so that the deferred
// parts holding the cell let it go: memory is counted, so a value left
// half-read keeps its cell.
template <class A>
void settle(const Data::Lazy::Lazy<Data::List::NonEmpty::NonEmpty<A>>& k) {
  try {
    Data::List::null(k.force().tail);
  } catch (const Loop&) {
  }
}
void settle(const Data::Lazy::Lazy<Tree>& k) {
  try {
    Data::List::null(k.force().subForest);
  } catch (const Loop&) {
  }
}
constexpr Int kNear = 1000;

TEST(Fix, FunctionsFromAMonoidTieTheKnotInCode) {
  auto seven = cfix<Fun>([](const Reading&) { return Int{7}; });
  EXPECT_EQ(seven.force()(Shift{0}), 7);
  EXPECT_EQ(seven.force()(Shift{-4}), 7);

  // Each position's value reads the next position's (the nesting is the
  // caller's own here: each value is a function calling the next).
  auto steps = cfix<Data::Functor::FunctionOf<Shift>>([](const std::function<Countdown(Shift)>& w) {
    return Countdown([w](Int n) { return n == 0 ? Int{0} : 1 + w(Shift{1})(n - 1); });
  });
  EXPECT_EQ(steps.force()(Shift{3})(100), 100);

  auto own = cfix<Fun>([](const Reading& w) { return w(Shift{0}) + 1; });
  EXPECT_THROW(own.force()(Shift{2}), Loop);

  // kfix: the held function may look at its own position.
  using Step = std::function<Int(const Reading&)>;
  std::function<Step(Shift)> x = [](Shift m) {
    return Step([m](const Reading& w) { return m.value <= 0 ? Int{0} : 1 + w(Shift{-1}); });
  };
  auto u = kfix(x);
  EXPECT_EQ(u.force()(Shift{kNear}), kNear);
  EXPECT_EQ(u.force()(Shift{-3}), 0);
}

TEST(Fix, TracedValuesTieTheKnotInCode) {
  namespace TT = Control::Comonad::Trans::Traced;
  auto seven = cfix<Traced::tag>([](const Traced&) { return Int{7}; });
  EXPECT_EQ(TT::trace(Shift{5}, seven.force()), 7);
  EXPECT_EQ(Control::Comonad::extract(seven.force()), 7);

  using CountdownTraced = TT::TracedT<Shift, Id, Countdown>;
  auto steps = cfix<CountdownTraced::tag>([](const CountdownTraced& w) {
    return Countdown([w](Int n) { return n == 0 ? Int{0} : 1 + TT::trace(Shift{1}, w)(n - 1); });
  });
  EXPECT_EQ(TT::trace(Shift{0}, steps.force())(100), 100);

  auto own = cfix<Traced::tag>([](const Traced& w) { return Control::Comonad::extract(w); });
  EXPECT_THROW(Control::Comonad::extract(own.force()), Loop);

  using Step = std::function<Int(const Traced&)>;
  auto x = TT::traced<Shift>([](const Shift& m) {
    return Step([m](const Traced& w) { return m.value <= 0 ? Int{0} : 1 + TT::trace(Shift{-1}, w); });
  });
  // A million positions down, without overflowing the stack.
  auto u = kfix(x);
  EXPECT_EQ(TT::trace(Shift{kFar}, u.force()), kFar);
}

// The general case: one cell, computed on first demand, that its own
// computation is handed. Only what does not need the cell's own shape can be
// read; the rest raises the loop error.
TEST(Fix, ListsAndTreesAreOneSelfReferentialCell) {
  using NEW = Data::List::NonEmpty::NonEmpty<>;
  auto ignoring = cfix<NEW>([](const NE&) { return Int{7}; });
  EXPECT_EQ(Control::Comonad::extract(ignoring.force()), 7);
  // The tail is the tail of its own suffixes.
  EXPECT_THROW(Data::List::null(ignoring.force().tail), Loop);

  auto neighbour = cfix<NEW>([](const NE& s) { return Data::List::null(s.tail) ? Int{0} : Int{1}; });
  EXPECT_THROW(Control::Comonad::extract(neighbour.force()), Loop);
  {
    // The loop error of a function that needs its own value is not kept:
    // each read calls it again. Its focus never has a value, so the cell
    // keeps the function and the structure, which holds the cell: counted
    // memory never frees that cycle.
    comonad_test::LeaksIgnored onPurpose;
    auto calls = std::make_shared<int>(0);
    auto own = cfix<NEW>([calls](const NE& s) {
      ++*calls;
      return Control::Comonad::extract(s) + 1;
    });
    for (int read = 0; read < 2; ++read) EXPECT_THROW(Control::Comonad::extract(own.force()), Loop);
    EXPECT_EQ(*calls, 2);
  }
  // The focused function sees the whole structure, its own focus not yet computed.
  auto sees = cfix<NEW>([](const NE& s) { return Int(s.head.isEvaluated()); });
  EXPECT_EQ(Control::Comonad::extract(sees.force()), 0);
  for (const auto* k : {&ignoring, &neighbour, &sees}) settle(*k);

  using TreeW = Data::Tree::Tree<>;
  auto root = cfix<TreeW>([](const Tree&) { return Int{3}; });
  EXPECT_EQ(Control::Comonad::extract(root.force()), 3);
  EXPECT_THROW(Data::List::null(root.force().subForest), Loop);
  auto below = cfix<TreeW>([](const Tree& t) { return Data::List::length(t.subForest); });
  EXPECT_THROW(Control::Comonad::extract(below.force()), Loop);
  settle(below);

  using Step = std::function<Int(const NE&)>;
  auto u = kfix(NE::tag::apply<Step>{Data::Lazy::Lazy<Step>(Step([](const NE&) { return Int{5}; })), {}});
  EXPECT_EQ(Control::Comonad::extract(u.force()), 5);
  settle(u);
  using TreeStep = std::function<Int(const Tree&)>;
  auto t = kfix(Data::Tree::Node(TreeStep([](const Tree&) { return Int{6}; })));
  EXPECT_EQ(Control::Comonad::extract(t.force()), 6);
  settle(t);
  {
    comonad_test::LeaksIgnored onPurpose;  // as the list's above
    auto ownTree = kfix(Data::Tree::Node(TreeStep([](const Tree& w) { return Control::Comonad::extract(w); })));
    EXPECT_THROW(Control::Comonad::extract(ownTree.force()), Loop);
  }
}

// Transformers over a list build their shape through the list's.
TEST(Fix, TransformersOverListsBuildTheirShapeThroughIt) {
  using NEW = Data::List::NonEmpty::NonEmpty<>;
  using IT = Control::Monad::Trans::Identity::IdentityT<NEW, Int>;
  auto wrapped = cfix<IT::tag>([](const IT&) { return Int{8}; });
  EXPECT_EQ(Control::Comonad::extract(wrapped.force()), 8);
  using Step = std::function<Int(const IT&)>;
  auto u = kfix(Control::Monad::Trans::Identity::IdentityT<NEW, Step>{
      Data::List::NonEmpty::NonEmpty<Step>{Data::Lazy::Lazy<Step>(Step([](const IT&) { return Int{9}; })), {}}});
  EXPECT_EQ(Control::Comonad::extract(u.force()), 9);

  using Env = Control::Comonad::Trans::Env::EnvT<std::string, NEW, Int>;
  auto withEnv = cfix<Env::tag>([](const Env&) { return Int{4}; });
  EXPECT_EQ(Control::Comonad::extract(withEnv.force()), 4);
  // Its environment is its own environment.
  EXPECT_THROW(Control::Comonad::Trans::Env::ask(withEnv.force()), Loop);
  auto readsEnv =
      cfix<Env::tag>([](const Env& w) { return static_cast<Int>(Control::Comonad::Trans::Env::ask(w).size()); });
  EXPECT_THROW(Control::Comonad::extract(readsEnv.force()), Loop);

  for (const auto* k : {&wrapped, &u}) settle(Data::Lazy::Lazy<NE>(k->force().runIdentityT));
  for (const auto* k : {&withEnv, &readsEnv}) settle(Data::Lazy::Lazy<NE>(k->force().wrapped.force()));

  // A traced value over a list is the list's fixed point of functions, each
  // a knot tied in code: its focus reads other traces, and its own value
  // there raises the loop error. Once its tail is read, nothing of it holds
  // itself.
  namespace TT = Control::Comonad::Trans::Traced;
  using TracedList = TT::TracedT<Shift, NEW, Countdown>;
  auto steps = cfix<TracedList::tag>([](const TracedList& w) {
    return Countdown([w](Int n) { return n == 0 ? Int{0} : 1 + TT::trace(Shift{1}, w)(n - 1); });
  });
  EXPECT_EQ(TT::trace(Shift{0}, steps.force())(100), 100);
  using TracedInts = TT::TracedT<Shift, NEW, Int>;
  auto own = cfix<TracedInts::tag>([](const TracedInts& w) { return Control::Comonad::extract(w) + 1; });
  EXPECT_THROW(Control::Comonad::extract(own.force()), Loop);
  settle(Data::Lazy::Lazy(steps.force().runTracedT));
  settle(Data::Lazy::Lazy(own.force().runTracedT));
}

// Values whose shape is their own: computing the cell is the loop.
TEST(Fix, StrictShapesRaiseTheLoopError) {
  using P = std::pair<std::string, Int>;
  auto pair = cfix<Data::Functor::PairOf<std::string>>([](const P&) { return Int{1}; });
  EXPECT_THROW(pair.force(), Loop);
  // A store's position would be its own position.
  using Store = Control::Comonad::Trans::Store::StoreT<Int, Id, Int>;
  auto store = cfix<Store::tag>([](const Store&) { return Int{1}; });
  EXPECT_THROW(store.force(), Loop);
  auto identity = cfix<Id>([](const Data::Functor::Identity::Identity<Int>&) { return Int{1}; });
  EXPECT_THROW(identity.force(), Loop);
}

namespace {

// A cell made from functions that own their state, read after the call.
[[gnu::noinline]] Data::Lazy::Lazy<NE> heldList(std::shared_ptr<const std::string> text) {
  return cfix<Data::List::NonEmpty::NonEmpty<>>([text](const NE&) { return static_cast<Int>(text->size()); });
}
[[gnu::noinline]] Data::Lazy::Lazy<Reading> heldFunction(std::string text) {
  return cfix<Fun>([text](const Reading&) { return static_cast<Int>(text.size()); });
}

}  // namespace

TEST(Fix, CellsOwnTheirFunctionsAndAreFreedUndemanded) {
  auto text = std::make_shared<const std::string>("four");
  auto k = heldList(text);
  EXPECT_EQ(Control::Comonad::extract(k.force()), 4);
  settle(k);
  auto g = heldFunction("abc");
  EXPECT_EQ(g.force()(Shift{0}), 3);

  auto token = std::make_shared<int>(0);
  {
    auto never = cfix<Data::List::NonEmpty::NonEmpty<>>([token](const NE&) { return Int{0}; });
    EXPECT_EQ(token.use_count(), 2);
  }
  EXPECT_EQ(token.use_count(), 1);
}

}  // namespace fix_tests
