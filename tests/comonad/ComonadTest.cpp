#include <Control/Comonad.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include <Control/Comonad/Identity.hpp>
#include <Control/Comonad/Trans/Identity.hpp>

#include "Support.hpp"

using namespace tarnik;
using comonad_test::ne;

// Named, so that its using-directive stays out of the files beside it.
namespace comonad_tests {

using namespace tarnik::Control::Comonad;
using Data::List::Int;
using Data::List::toVector;
using Data::List::NonEmpty::NonEmpty;
using Data::List::NonEmpty::opColonBar;
using Data::Tree::Node;
using Id = Data::Functor::Identity::Identity<int>;
using Tree = Data::Tree::Tree<int>;

namespace {

// The three laws of a comonad at x.
template <class WA>
void expectLaws(const WA& x) {
  auto id = [](const WA& y) { return y; };
  EXPECT_TRUE(extract(duplicate(x)) == x);
  EXPECT_TRUE(Data::Functor::fmap([](const WA& y) { return extract(y); }, duplicate(x)) == x);
  auto dd = duplicate(duplicate(x));
  auto fd = Data::Functor::fmap([](const WA& y) { return duplicate(y); }, duplicate(x));
  EXPECT_TRUE(dd == fd);
  // The defaults agree: extend(id) is duplicate.
  EXPECT_TRUE(extend(id, x) == duplicate(x));
}

}  // namespace

TEST(Comonad, LawsHoldForEveryInstance) {
  expectLaws(std::pair<std::string, int>("e", 3));
  expectLaws(Id{4});
  expectLaws(Data::Tagged::Tagged<struct T, int>{5});
  expectLaws(ne({1, 2, 3}));
  expectLaws(ne({7}));
  expectLaws(Node(1, Data::List::List<Tree>{Node(2, Data::List::List<Tree>{Node(3)}), Node(4)}));
  using S = Data::Functor::Sum::Sum<Data::List::NonEmpty::NonEmpty<>, Data::Functor::Identity::Identity<>, int>;
  expectLaws(S(Data::Functor::Sum::InL<NonEmpty<int>>{ne({1, 2})}));
  expectLaws(S(Data::Functor::Sum::InR<Id>{Id{9}}));
  using IT = Control::Monad::Trans::Identity::IdentityT<Data::List::NonEmpty::NonEmpty<>, int>;
  expectLaws(IT{ne({5, 6})});
}

// `Arg` compares by its key alone, so these laws compare both fields.
TEST(Comonad, KeyedValuesKeepTheirKey) {
  using K = Data::Semigroup::Arg<std::string, int>;
  struct Case {
    std::string key;
    int value;
  };
  for (const Case& c : {Case{"k", 1}, Case{"", -4}}) {
    const K x{c.key, c.value};
    auto d = duplicate(x);
    EXPECT_EQ(d.key, c.key);
    EXPECT_EQ(extract(d).key, c.key);
    EXPECT_EQ(extract(d).value, c.value);
    auto back = Data::Functor::fmap([](const K& y) { return extract(y); }, d);
    EXPECT_EQ(back.key, c.key);
    EXPECT_EQ(back.value, c.value);
    auto dd = duplicate(d);
    auto fd = Data::Functor::fmap([](const K& y) { return duplicate(y); }, d);
    EXPECT_EQ(dd.value.value.value, fd.value.value.value);
    EXPECT_EQ(dd.value.value.key, fd.value.value.key);
    EXPECT_EQ(dd.value.key, fd.value.key);
    auto e = extend([](const K& y) { return y.key.size() + std::size_t(y.value * y.value); }, x);
    EXPECT_EQ(e.key, c.key);
    EXPECT_EQ(e.value, c.key.size() + std::size_t(c.value * c.value));
    EXPECT_EQ(liftW([](int v) { return -v; }, x).value, -c.value);
  }
}

TEST(Comonad, BaseInstancesMoveTheFocus) {
  // Non-empty lists: the suffixes.
  auto d = duplicate(ne({1, 2, 3}));
  EXPECT_EQ(d.head.force(), ne({1, 2, 3}));
  EXPECT_EQ(toVector(d.tail), (std::vector<NonEmpty<int>>{ne({2, 3}), ne({3})}));
  auto sums = extend([](const NonEmpty<int>& s) { return Data::List::sum(Data::List::NonEmpty::toList(s)); }, ne({1, 2, 3}));
  EXPECT_EQ(sums, ne({6, 5, 3}));
  // Each suffix is computed when read, and the list is made as it is read.
  int calls = 0;
  auto lazy = extend([&calls](const NonEmpty<int>& s) { return ++calls, s.head.force(); }, ne({1, 2, 3}));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Data::List::opBangBang(lazy.tail, 1), 3);
  EXPECT_EQ(calls, 1);

  // Trees: every label becomes its subtree.
  Tree t = Node(1, Data::List::List<Tree>{Node(2)});
  auto dt = duplicate(t);
  EXPECT_EQ(dt.rootLabel.force(), t);
  EXPECT_EQ(Data::List::head(dt.subForest).rootLabel.force(), Node(2));

  // Functions from a monoid of strings: the focus at "", moving by
  // combining on the left.
  std::function<std::string(std::string)> g = [](std::string m) { return "<" + m + ">"; };
  EXPECT_EQ(extract(g), "<>");
  auto dg = duplicate(g);
  EXPECT_EQ(dg("a")("b"), "<ab>");
  auto eg = extend([](const std::function<std::string(std::string)>& h) { return h("x") + "!"; }, g);
  EXPECT_EQ(eg("a"), "<ax>!");

  // Pairs keep the environment; the sum stays on its side.
  EXPECT_EQ(extend([](const std::pair<std::string, int>& p) { return p.first + std::to_string(p.second); },
                   std::pair<std::string, int>("e", 1)),
            (std::pair<std::string, std::string>("e", "e1")));
  using S = Data::Functor::Sum::Sum<Data::List::NonEmpty::NonEmpty<>, Data::Functor::Identity::Identity<>, int>;
  S r(Data::Functor::Sum::InR<Id>{Id{9}});
  EXPECT_EQ(extract(r), 9);
  EXPECT_FALSE(duplicate(r).isInL());
  EXPECT_EQ(coproduct([](const NonEmpty<int>&) { return 0; }, [](const Id& i) { return i.runIdentity; }, r), 9);
}

TEST(Comonad, DerivedFunctions) {
  // liftW goes through extract and extend.
  EXPECT_EQ(liftW([](int x) { return x * 2; }, ne({1, 2})), ne({2, 4}));
  auto sumOf = [](const NonEmpty<int>& s) { return Data::List::sum(Data::List::NonEmpty::toList(s)); };
  auto headOf = [](const NonEmpty<int>& s) { return s.head.force(); };
  EXPECT_EQ(opEqualGreaterGreater(ne({1, 2}), sumOf), ne({3, 2}));
  EXPECT_EQ(opLessLessEqual(sumOf, ne({1, 2})), ne({3, 2}));
  // f =>= g equals g =<= f; extract =>= g is g.
  auto x = ne({1, 2, 3});
  auto sumSuffixes = [&sumOf](const NonEmpty<int>& s) { return Data::List::sum(Data::List::NonEmpty::toList(extend(sumOf, s))); };
  EXPECT_EQ(opEqualGreaterEqual(sumOf, headOf)(x), opEqualLessEqual(headOf, sumOf)(x));
  EXPECT_EQ(opEqualGreaterEqual([](const NonEmpty<int>& s) { return extract(s); }, sumSuffixes)(x), sumSuffixes(x));

  // ComonadApply of pairs over a semigroup, and non-empty lists.
  using P = std::pair<std::string, int>;
  EXPECT_EQ(liftW2([](int a, int b) { return a * 10 + b; }, P("p", 1), P("q", 2)), P("pq", 12));
  std::function<int(int)> inc = [](int v) { return v + 1; };
  EXPECT_EQ(opLessAtAtGreater(P("p", 1), std::pair<std::string, std::function<int(int)>>("q", inc)), P("pq", 2));
  EXPECT_EQ(opAtGreater(P("p", 1), P("q", 2)), P("pq", 2));
  EXPECT_EQ(opLessAt(P("p", 1), P("q", 2)), P("pq", 1));
  std::function<int(int)> twice = [](int v) { return v * 2; };
  auto fs = Data::List::NonEmpty::NonEmpty<std::function<int(int)>>{Data::Lazy::Lazy<std::function<int(int)>>(inc),
                                                                     Data::List::List<std::function<int(int)>>{twice}};
  EXPECT_EQ(opLessAtGreater(fs, ne({1, 2})), ne({2, 3, 2, 4}));
  EXPECT_EQ(opAtGreater(ne({1, 2}), ne({7, 8})), ne({7, 8, 7, 8}));
  EXPECT_EQ(opLessAt(ne({1, 2}), ne({7, 8})), ne({1, 1, 2, 2}));
  EXPECT_EQ(opAtGreater(ne({1, 2, 3}), ne({7})), ne({7, 7, 7}));
  EXPECT_EQ(opLessAt(ne({1}), ne({7, 8})), ne({1, 1}));
  EXPECT_EQ(liftW3([](int a, int b, int c) { return a + b + c; }, Id{1}, Id{2}, Id{3}).runIdentity, 6);
}

// Rose trees combine through their applicative; the extract and composition
// laws hold on a table of trees (the duplicate law does not: below a root,
// the applicative maps the value subtrees under the root function alone).
TEST(Comonad, TreesApplyAsTheirApplicative) {
  using Fn = std::function<int(int)>;
  using FTree = Data::Tree::Tree<Fn>;
  Fn inc = [](int v) { return v + 1; };
  Fn triple = [](int v) { return v * 3; };
  auto node = [](int v, std::vector<Tree> cs) { return Node(v, Data::List::fromRange(cs)); };
  EXPECT_EQ(opLessAtGreater(Node(inc), node(1, {Node(2)})), node(2, {Node(3)}));
  FTree fs = Node(inc, Data::List::List<FTree>{Node(triple)});
  EXPECT_EQ(opLessAtGreater(fs, node(1, {Node(2)})), node(2, {Node(3), node(3, {Node(6)})}));
  EXPECT_EQ(opAtGreater(node(0, {Node(0)}), node(1, {Node(2)})), node(1, {Node(2), node(1, {Node(2)})}));
  EXPECT_EQ(opLessAt(node(7, {Node(8)}), node(1, {Node(2)})), node(7, {Node(7), node(8, {Node(8)})}));
  EXPECT_EQ(liftW2([](int a, int b) { return a * 10 + b; }, node(1, {Node(2)}), node(3, {Node(4)})),
            node(13, {Node(14), node(23, {Node(24)})}));

  std::vector<Tree> values{Node(1), node(1, {Node(2)}), node(1, {node(2, {Node(3)}), Node(4)})};
  std::vector<FTree> functions{Node(inc), fs,
                               Node(triple, Data::List::List<FTree>{Node(inc, Data::List::List<FTree>{fs})})};
  for (const auto& p : functions)
    for (const auto& q : values) {
      EXPECT_EQ(extract(opLessAtGreater(p, q)), extract(p)(extract(q)));
      for (const auto& r : functions) {
        // liftW2(compose, p, r) <@> q = p <@> (r <@> q).
        auto composed = liftW2([](const Fn& f, const Fn& g) { return Fn([f, g](int v) { return f(g(v)); }); }, p, r);
        EXPECT_EQ(opLessAtGreater(composed, q), opLessAtGreater(p, opLessAtGreater(r, q)));
      }
    }
}

TEST(Comonad, IdentityTransformer) {
  using IT = Control::Monad::Trans::Identity::IdentityT<Data::List::NonEmpty::NonEmpty<>, int>;
  IT x{ne({1, 2})};
  auto d = duplicate(x);
  EXPECT_EQ(d.runIdentityT.head.force().runIdentityT, ne({1, 2}));
  EXPECT_EQ(Data::List::head(d.runIdentityT.tail).runIdentityT, ne({2}));
  EXPECT_EQ(Control::Comonad::Trans::Identity::lower(x), ne({1, 2}));
  int conversions = 0;
  auto h = Control::Comonad::Trans::Identity::cohoist(
      [&conversions](const NonEmpty<int>& s) { return ++conversions, Id{s.head.force()}; }, x);
  EXPECT_EQ(conversions, 1);
  EXPECT_EQ(extract(h), 1);
}

// wfix hands the focused function the structure of fixed points as a
// deferred cell: a function that ignores it never has it computed (for the
// identity wrapper computing it would never end), and each position's fixed
// point can read the next one's.
TEST(Comonad, FixedPointInFocus) {
  using IdW = Data::Functor::Identity::Identity<>;
  using IdFix = std::function<int(const Data::Lazy::Lazy<Id>&)>;
  EXPECT_EQ(wfix(Data::Functor::Identity::Identity<IdFix>{[](const Data::Lazy::Lazy<Id>&) { return 7; }}), 7);
  static_assert(std::is_same_v<Data::Functor::Apply<IdW, int>, Id>);

  // Every position counts the elements from there on; the last one never
  // looks at its structure, and a function that throws is never called.
  using Cell = Data::Lazy::Lazy<NonEmpty<Int>>;
  using Fix = std::function<Int(const Cell&)>;
  Fix countOn = [](const Cell& r) {
    const auto* rest = r.force().tail.cell();
    return rest ? 1 + rest->head.force() : Int{1};
  };
  Fix last = [](const Cell&) { return Int{1}; };
  Fix never = [](const Cell&) -> Int { throw std::runtime_error("not demanded"); };
  const std::size_t n = 1000000;
  std::vector<Fix> fs(n - 1, countOn);
  fs.push_back(last);
  EXPECT_EQ(wfix(Data::List::NonEmpty::fromList(Data::List::fromRange(fs))), Int(n));
  EXPECT_EQ(wfix(NonEmpty<Fix>{Data::Lazy::Lazy<Fix>(last), Data::List::List<Fix>{never}}), 1);
}

}  // namespace comonad_tests
