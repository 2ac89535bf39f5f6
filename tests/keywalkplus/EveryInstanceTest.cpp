// Every container with the indexed interfaces gives the same answers: each
// derived function agrees with the container's plain element view (its
// `toList`) and the indices of its rows. The caller's functions are generic
// lambdas, as a user writes them: an instance that hands an element on
// deferred instead of evaluated fails to compile here.
#include <Data/Functor/WithIndex/Instances.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <Control/Applicative/Backwards.hpp>
#include <Control/Monad/IO.hpp>
#include <Control/Monad/Trans/Identity.hpp>
#include <Data/Foldable/WithIndex.hpp>
#include <Data/HashMap/Strict.hpp>
#include <Data/Traversable/WithIndex.hpp>
#include <WithIndex.hpp>

namespace every_instance_tests {

using namespace tarnik;
namespace W = tarnik::WithIndex;
namespace FI = tarnik::Data::Foldable::WithIndex;
namespace TI = tarnik::Data::Traversable::WithIndex;
using Data::Lazy::Lazy;
using Data::List::Int;
using Data::List::List;
using Data::List::toVector;
using Data::Unit::Unit;
using IO = Control::Monad::IO::IO;
using Maybe = Data::Maybe::Maybe;

// The index type comes from the container's own instance, so the expected index lists below are
// converted to exactly what its functions receive: strings for the ordered map, paths for the
// tree, Either for products and sums.
template <class T>
using IndexOf = typename W::FoldableWithIndex<Data::Functor::TagOf<T>>::Index;

// Reads elements through plain Foldable and none of the indexed functions, which makes it an
// independent reference for them.
template <class R>
auto valuesOf(const R& r) {
  return toVector(Data::Foldable::toList(r));
}

// The derived functions of t against its entries: the given indices beside
// the elements of its plain `toList`, in order.
template <class T>
void expectTheElementView(const T& t, const std::vector<IndexOf<T>>& indices) {
  using I = IndexOf<T>;
  using E = std::pair<I, Int>;
  using Es = std::vector<E>;
  const std::vector<Int> xs = valuesOf(t);
  // The loop below reads indices[k] for every element, so a mismatch must end the helper here.
  // ASSERT returns from this function only; the calling test goes on with its next container.
  ASSERT_EQ(indices.size(), xs.size());
  Es entries;
  // For the list 10, 20, 30 the entries are (0,10), (1,20), (2,30). Every later check compares
  // with this list or with one derived from it.
  for (std::size_t k = 0; k < xs.size(); ++k) entries.emplace_back(indices[k], xs[k]);
  const Int n = static_cast<Int>(entries.size());
  const Es backwards(entries.rbegin(), entries.rend());
  const auto entry = [](const auto& i, const auto& x) { return E(i, x); };

  // The folds.
  EXPECT_EQ(toVector(FI::itoList(t)), entries) << "itoList";
  // Forcing rest inside the function builds the tail before its cell, so the whole container is
  // folded at once.
  auto consed = W::ifoldr(
      [](const auto& i, const auto& x, Lazy<List<E>> rest) { return Data::List::cons(E(i, x), rest.force()); },
      List<E>(), t);
  EXPECT_EQ(toVector(consed), entries) << "ifoldr";
  Es seen;
  // The accumulator passes through untouched; what is checked is the order of the calls, which
  // seen records.
  W::ifoldlPrime([&seen](const auto& i, Int z, const auto& x) { return seen.emplace_back(i, x), z; }, Int{0}, t);
  EXPECT_EQ(seen, entries) << "ifoldlPrime";
  seen.clear();
  // The function takes z as a plain Int, so the accumulator is evaluated before the body runs.
  // Earlier entries are therefore recorded first, as in the strict fold.
  W::ifoldl([&seen](const auto& i, Int z, const auto& x) { return seen.emplace_back(i, x), z; }, Int{0}, t);
  EXPECT_EQ(seen, entries) << "ifoldl";
  seen.clear();
  // The strict right fold starts from the last entry, hence the reversed expectation.
  W::ifoldrPrime([&seen](const auto& i, const auto& x, Int z) { return seen.emplace_back(i, x), z; }, Int{0}, t);
  EXPECT_EQ(seen, backwards) << "ifoldrPrime";
  // Vectors combine by concatenation, so a wrong visiting order would show in the result.
  EXPECT_EQ(W::ifoldMap([](const auto& i, const auto& x) { return Es{E(i, x)}; }, t), entries) << "ifoldMap";
  EXPECT_EQ(W::ifoldMapPrime([](const auto& i, const auto& x) { return Es{E(i, x)}; }, t), entries) << "ifoldMapPrime";
  // No step gives nothing, so the fold reaches the end, and an empty container gives an empty
  // vector rather than nullopt.
  auto folded = FI::ifoldlM<Maybe>(
      [](const auto& i, Es z, const auto& x) { return z.emplace_back(i, x), std::optional<Es>(z); }, Es{}, t);
  EXPECT_EQ(folded, std::optional<Es>(entries)) << "ifoldlM";

  // The queries: how many entries each reads before it decides.
  int calls = 0;
  // Builds a predicate that always answers verdict and counts its calls. The count is shared, so
  // it is reset before each query whose calls are checked.
  auto counted = [&calls](bool verdict) {
    return [&calls, verdict](const auto&, const auto&) { return ++calls, verdict; };
  };
  EXPECT_EQ(FI::iany(counted(true), t), n > 0) << "iany";
  // One true answer settles iany, so it reads one entry, or none when the container is empty.
  EXPECT_EQ(calls, std::min<Int>(n, 1)) << "iany stops at the first";
  calls = 0;
  EXPECT_FALSE(FI::iany(counted(false), t)) << "iany";
  EXPECT_EQ(calls, n) << "iany reads every entry";
  calls = 0;
  EXPECT_EQ(FI::iall(counted(false), t), n == 0) << "iall";
  EXPECT_EQ(calls, std::min<Int>(n, 1)) << "iall stops at the first";
  EXPECT_TRUE(FI::iall(counted(true), t)) << "iall";
  calls = 0;
  // A single true answer refutes inone, so with this predicate it holds only for an empty
  // container.
  EXPECT_EQ(FI::inone(counted(true), t), n == 0) << "inone";
  EXPECT_EQ(calls, std::min<Int>(n, 1)) << "inone stops at the first";
  // nullopt for an empty container, where the predicates that compare with it are never called.
  // Otherwise only the final entry matches, so ifind has to pass over all the others.
  const std::optional<E> last = n > 0 ? std::optional<E>(entries.back()) : std::nullopt;
  EXPECT_EQ(FI::ifind([&](const auto& i, const auto& x) { return E(i, x) == last; }, t), last) << "ifind";

  // The loops that drop their results: in a monad, in a short-circuiting one
  // and in an applicative that is not a monad.
  Es ran;
  Unit u = FI::iforM_<IO>(t, [&ran](const auto& i, const auto& x) { return ran.emplace_back(i, x), Data::Unit::unit; });
  EXPECT_EQ(u, Unit{});
  EXPECT_EQ(ran, entries) << "iforM_";
  ran.clear();
  // In a direct monad an action may give nothing.
  FI::imapM_<IO>([&ran](const auto& i, const auto& x) { ran.emplace_back(i, x); }, t);
  EXPECT_EQ(ran, entries) << "imapM_ of a void function";
  ran.clear();
  // The entry is recorded before the verdict, so even the one that fails appears in ran. A
  // complete log together with an empty result shows that the failure came at the last entry and
  // not earlier.
  auto failAtLast = [&](const auto& i, const auto& x) {
    return ran.emplace_back(i, x), E(i, x) == last ? std::nullopt : std::optional<Int>(x);
  };
  auto stopped = FI::itraverse_<Maybe>(failAtLast, t);
  EXPECT_EQ(stopped.has_value(), n == 0) << "itraverse_ in Maybe";
  EXPECT_EQ(ran, entries) << "itraverse_ in Maybe";
  using C = Data::Functor::Const::Const<Es>;
  // Const has no bind: the logs can only be joined through the applicative, which must keep them
  // in entry order.
  auto logged =
      FI::itraverse_<C>([](const auto& i, const auto& x) { return Data::Functor::Const::Const<Es, Int>{Es{E(i, x)}}; }, t);
  EXPECT_EQ(logged.getConst, entries) << "itraverse_ in Const";

  // The maps: each result holds its entry, and the state the accumulating
  // maps had reached there.
  using Y = std::tuple<I, Int, Int>;
  // Each tuple is (index, element, state on arrival). For 10, 20, 30 the left map gives states 0,
  // 1, 2 and the right map 2, 1, 0, while the elements keep their places in both.
  std::vector<Y> fromFirst, fromLast;
  for (Int k = 0; k < n; ++k) {
    const E& e = entries[static_cast<std::size_t>(k)];
    fromFirst.emplace_back(e.first, e.second, k);
    fromLast.emplace_back(e.first, e.second, n - 1 - k);
  }
  // The state goes up by one per entry whichever end the map starts from, so both maps finish with
  // n.
  auto step = [](const auto& i, Int s, const auto& x) { return std::pair<Int, Y>(s + 1, Y(i, x, s)); };
  auto [sl, yl] = TI::imapAccumL(step, Int{0}, t);
  EXPECT_EQ(sl, n);
  EXPECT_EQ(valuesOf(yl), fromFirst) << "imapAccumL";
  auto [sr, yr] = TI::imapAccumR(step, Int{0}, t);
  EXPECT_EQ(sr, n);
  EXPECT_EQ(valuesOf(yr), fromLast) << "imapAccumR";
  EXPECT_EQ(valuesOf(W::imap(entry, t)), entries) << "imap";

  // The traversal, in a short-circuiting monad and in IO.
  auto just = W::itraverse<Maybe>([](const auto& i, const auto& x) { return std::optional<E>(E(i, x)); }, t);
  ASSERT_TRUE(just.has_value());
  EXPECT_EQ(valuesOf(*just), entries) << "itraverse in Maybe";
  // ran still holds the entries of the itraverse_ check, and failAtLast appends to it, so it must
  // be emptied first.
  ran.clear();
  auto cut = W::itraverse<Maybe>(failAtLast, t);
  EXPECT_EQ(cut.has_value(), n == 0) << "itraverse in Maybe stops at the last";
  EXPECT_EQ(ran, entries);
  ran.clear();
  // IO runs its actions directly: the log is complete when itraverse returns, and the result is
  // the container itself, with no wrapper to open.
  auto io = W::itraverse<IO>([&ran](const auto& i, const auto& x) { return ran.emplace_back(i, x), E(i, x); }, t);
  EXPECT_EQ(ran, entries) << "itraverse in IO";
  EXPECT_EQ(valuesOf(io), entries) << "itraverse in IO";
}

// Serves only as the type label of a tagged value; it holds no data.
struct Tag {};

}  // namespace every_instance_tests

using namespace every_instance_tests;

TEST(KeywalkEveryInstance, DerivedFunctionsAgreeWithTheElementView) {
  using Data::Either::Either;
  using Data::Tree::Node;
  using Data::Tree::Tree;
  using EI = Either<Int, Int>;
  const List<Int> xs{10, 20, 30};
  // Products and sums index with Either: Left for a position in the first part, Right for one in
  // the second.
  const auto leftOf = [](Int i) { return EI(Data::Either::Left<Int>{i}); };
  const auto rightOf = [](Int i) { return EI(Data::Either::Right<Int>{i}); };
  {
    SCOPED_TRACE("list");
    expectTheElementView(xs, {0, 1, 2});
    expectTheElementView(List<Int>(), {});
  }
  {
    SCOPED_TRACE("non-empty list");
    expectTheElementView(Data::List::NonEmpty::opColonBar(Int{5}, List<Int>{6}), {0, 1});
  }
  {
    SCOPED_TRACE("zip list");
    expectTheElementView(Control::Applicative::ZipList<Int>{xs}, {0, 1, 2});
  }
  {
    SCOPED_TRACE("ordered map");
    // Entered as b, a but visited in key order, so "a" comes first.
    expectTheElementView(Data::Map::fromList(std::vector<std::pair<std::string, Int>>{{"b", 2}, {"a", 1}}),
                         {"a", "b"});
  }
  {
    SCOPED_TRACE("integer map");
    expectTheElementView(Data::IntMap::fromList(std::vector<std::pair<Int, Int>>{{5, 50}, {-1, 10}}), {-1, 5});
  }
  {
    SCOPED_TRACE("sequence");
    expectTheElementView(Data::Sequence::fromList(std::vector<Int>{7, 8, 9}), {0, 1, 2});
  }
  {
    SCOPED_TRACE("tree");
    // An index is the path of child positions from the root. The fold is in preorder: 1 at the
    // empty path, 2 at {0}, 3 at {0, 0}, 4 at {1}.
    Tree<Int> t = Node(Int{1}, List<Tree<Int>>{Node(Int{2}, List<Tree<Int>>{Node(Int{3})}), Node(Int{4})});
    expectTheElementView(t, {{}, {0}, {0, 0}, {1}});
  }
  {
    SCOPED_TRACE("array over an index range");
    // The indices are those of the array's bounds, 1 to 3, and not positions from zero.
    expectTheElementView(Data::Array::listArray<Int>({1, 3}, std::vector<Int>{4, 5, 6}), {1, 2, 3});
  }
  {
    SCOPED_TRACE("optional value, pair, identity, one-element tuple");
    expectTheElementView(std::optional<Int>(7), {Unit{}});
    expectTheElementView(std::optional<Int>(), {});
    // The first component of a pair is the index and the second its only element.
    expectTheElementView(std::pair<std::string, Int>("k", 3), {"k"});
    expectTheElementView(Data::Functor::Identity::Identity<Int>{4}, {Unit{}});
    expectTheElementView(Data::Tuple::MkSolo(Int{6}), {Unit{}});
  }
  {
    SCOPED_TRACE("tagged value");
    expectTheElementView(Data::Tagged::Tagged<Tag, Int>{9}, {Unit{}});
  }
  {
    SCOPED_TRACE("boxed array and a slice of one");
    auto v = Data::Raduda::fromRange(std::vector<Int>{1, 2, 3, 4});
    expectTheElementView(v, {0, 1, 2, 3});
    // Starts at position 1 with length 2, so it holds 2 and 3, and its indices count from the
    // start of the slice.
    expectTheElementView(Data::Raduda::slice(1, 2, v), {0, 1});
    expectTheElementView(Data::Raduda::empty<Int>(), {});
  }
  {
    SCOPED_TRACE("hash map");
    std::vector<std::pair<Int, Int>> kvs;
    for (Int k = 0; k < 40; ++k) kvs.emplace_back(k * 7919, k);
    auto m = Data::HashMap::Strict::fromList(kvs);
    // The order of a hash map is not predicted here. It is taken from keys, so the check is that
    // all functions agree with that order.
    expectTheElementView(m, toVector(Data::HashMap::Strict::keys(m)));
    expectTheElementView(Data::HashMap::Strict::HashMap<Int, Int>(), {});
  }
  {
    SCOPED_TRACE("combinators");
    using LF = List<>;
    // An index pairs the outer position with the inner one. The empty middle list gives no entry
    // but still takes up position 1, so the 3 is at {2, 0}.
    expectTheElementView(Data::Functor::Compose::Compose<LF, LF, Int>{List<List<Int>>{{1, 2}, {}, {3}}},
                         {{0, 0}, {0, 1}, {2, 0}});
    // Each half counts from zero again; only Left or Right tells index 0 of one from index 0 of
    // the other.
    expectTheElementView(Data::Functor::Product::Product<LF, LF, Int>{List<Int>{1}, List<Int>{2, 3}},
                         {leftOf(0), rightOf(0), rightOf(1)});
    using S = Data::Functor::Sum::Sum<LF, LF, Int>;
    expectTheElementView(S{Data::Functor::Sum::InL<List<Int>>{xs}}, {leftOf(0), leftOf(1), leftOf(2)});
    expectTheElementView(S{Data::Functor::Sum::InR<List<Int>>{List<Int>{4}}}, {rightOf(0)});
    // The fold runs from the back, yet each element keeps its own index: 30 at 2 comes first.
    expectTheElementView(Data::Functor::Reverse::Reverse<LF, Int>{xs}, {2, 1, 0});
    // Unlike Reverse above, this wrapper leaves the list's elements and indices in their forward
    // order.
    expectTheElementView(Control::Applicative::Backwards::Backwards<LF, Int>{xs}, {0, 1, 2});
    expectTheElementView(Control::Monad::Trans::Identity::IdentityT<LF, Int>{xs}, {0, 1, 2});
  }
  {
    SCOPED_TRACE("no elements");
    // The string is carried along but is not an element, so there is nothing to visit.
    expectTheElementView(Data::Functor::Const::Const<std::string, Int>{"c"}, {});
    expectTheElementView(Data::Proxy::Proxy<Int>{}, {});
  }
}
