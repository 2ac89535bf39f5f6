/*
 * Checks that maps, folds and traversals hand each element to the function with the right index,
 * for keyed containers, sequences, trees, arrays, wrappers and generic representation types. Order
 * is observed in two ways: the functions append to a log captured by reference, or they record
 * effects in a monad that returns a trace beside the result. Strict left and right folds often
 * write to one shared log, so the expected list reads forwards and then backwards. Empty
 * containers are paired with functions that throw, fail or change their input, to show that these
 * are not called.
 */
#include <WithIndex.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <Control/Monad/IO.hpp>
#include <Data/Foldable/WithIndex.hpp>

#include "support/RecordingMonad.hpp"

using namespace tarnik;
using namespace tarnik::WithIndex;
using Data::Foldable::WithIndex::itoList;
using Data::List::toVector;
using R = RecordingMonad;
using Effects = std::vector<std::string>;
using IO = Control::Monad::IO::IO;
using Data::Either::Either;
using Data::Functor::Compose::Compose;
using Data::Functor::Product::Product;
using Data::Functor::Sum::InL;
using Data::Functor::Sum::InR;
using Data::Functor::Sum::Sum;

namespace {

// The indices in the order of the lazy right fold.
template <class T>
auto indicesOf(const T& t) {
  using I = typename FoldableWithIndex<Data::Functor::TagOf<T>>::Index;
  std::vector<I> out;
  for (const auto& e : itoList(t)) out.push_back(e.first);
  return out;
}

// Turns an index of a two-part container into text such as "L0" or "R1", so that the side and the
// position are compared together.
std::string show(const Either<Int, Int>& e) {
  return e.isLeft() ? "L" + std::to_string(e.left()) : "R" + std::to_string(e.right());
}

}  // namespace

TEST(WithIndexMaps, KeysInAscendingOrder) {
  // The keys go in as 3, 1, 2, so an order kept from the input would show in the results below.
  auto m = Data::Map::fromList(std::vector<std::pair<int, std::string>>{{3, "c"}, {1, "a"}, {2, "b"}});
  EXPECT_EQ(indicesOf(m), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ifoldl([](int k, std::string z, const std::string& v) { return z + std::to_string(k) + v; }, std::string(">"), m),
            ">1a2b3c");
  EXPECT_EQ(ifoldMap([](int k, const std::string& v) { return v + std::to_string(k); }, m), "a1b2c3");
  EXPECT_EQ(ifoldMapPrime([](int k, const std::string& v) { return v + std::to_string(k); }, m), "a1b2c3");
  std::vector<int> back;
  // The comma expression logs the key and then returns z unchanged. The strict right fold starts
  // at the last element, hence 3, 2, 1.
  ifoldrPrime([&back](int k, const std::string&, int z) { return back.push_back(k), z; }, 0, m);
  EXPECT_EQ(back, (std::vector<int>{3, 2, 1}));
  auto mapped = imap([](int k, const std::string& v) { return v + std::to_string(k); }, m);
  EXPECT_EQ(Data::Map::elems(mapped).force() ? toVector(Data::Map::elems(mapped)) : std::vector<std::string>{},
            (std::vector<std::string>{"a1", "b2", "c3"}));
  // record(v, k) leaves v in the trace and gives k as the result, so effects and new values can be
  // checked apart.
  auto [t, trace] = R::run(itraverse<R>([](int k, const std::string& v) { return R::record(v, k); }, m));
  EXPECT_EQ(trace.effects, (Effects{"a", "b", "c"}));
  EXPECT_EQ(toVector(Data::Map::elems(t)), (std::vector<int>{1, 2, 3}));
  // The function would fail for any element. The result is nevertheless present, and an empty map,
  // because there is no element to call it on.
  auto e = itraverse<Data::Maybe::Maybe>([](int, const std::string&) { return std::optional<int>(); },
                                         Data::Map::Map<int, std::string>());
  ASSERT_TRUE(e);
  EXPECT_TRUE(Data::Map::null(*e));

  auto im = Data::IntMap::fromList(std::vector<std::pair<Int, char>>{{5, 'x'}, {-1, 'y'}, {0, 'z'}});
  // Keys are ordered as signed numbers; an order by their raw bits would put -1 last.
  EXPECT_EQ(indicesOf(im), (std::vector<Int>{-1, 0, 5}));
  EXPECT_EQ(ifoldMap([](Int k, char c) { return std::string(1, c) + std::to_string(k); }, im), "y-1z0x5");
  Effects log;
  // For IO the function does its work directly and returns a plain value, so the log is complete
  // once itraverse is back.
  itraverse<IO>([&log](Int k, char) { return log.push_back(std::to_string(k)), k; }, im);
  EXPECT_EQ(log, (Effects{"-1", "0", "5"}));
}

TEST(WithIndexSequences, PositionsFromTheFront) {
  using Data::Sequence::Seq;
  // Joins two sequences so that the positions have to run on across the seam: "w" is first in its
  // own part but has index 2 in the whole.
  auto s = Data::Sequence::opGreaterLess(Data::Sequence::fromList(std::vector<std::string>{"u", "v"}),
                                         Data::Sequence::fromList(std::vector<std::string>{"w"}));
  EXPECT_EQ(toVector(itoList(s)), (std::vector<std::pair<Int, std::string>>{{0, "u"}, {1, "v"}, {2, "w"}}));
  EXPECT_EQ(ifoldl([](Int i, std::string z, const std::string& x) { return z + std::to_string(i) + x; }, std::string(">"), s),
            ">0u1v2w");
  std::vector<Int> steps;
  ifoldlPrime([&](Int i, Int z, const std::string&) { return steps.push_back(i), z; }, Int{0}, s);
  ifoldrPrime([&](Int i, const std::string&, Int z) { return steps.push_back(i), z; }, Int{0}, s);
  // The first three entries come from the left fold and the last three from the right fold.
  EXPECT_EQ(steps, (std::vector<Int>{0, 1, 2, 2, 1, 0}));
  Effects log;
  auto t = itraverse<IO>([&log](Int i, const std::string& x) { return log.push_back(x), i; }, s);
  EXPECT_EQ(log, (Effects{"u", "v", "w"}));
  EXPECT_EQ(Data::Sequence::index(t, 2), 2);
  const Seq<std::string> e;
  EXPECT_EQ(ifoldMap([](Int, const std::string& x) { return x; }, e), "");
  // With no elements the start value comes back as it is; one call would have made it 5.
  EXPECT_EQ(ifoldr([](Int, const std::string&, Lazy<int> z) { return z.force() + 1; }, 4, e), 4);
}

TEST(WithIndexTrees, PathsInPreOrder) {
  using Data::Tree::Node;
  using Tree = Data::Tree::Tree<std::string>;
  // The root r has the children x and y, and w is a child of x. A path lists the child positions
  // from the root down, so w is at {0, 0} and y at {1}.
  Tree t = Node(std::string("r"), List<Tree>{Node(std::string("x"), List<Tree>{Node(std::string("w"))}), Node(std::string("y"))});
  auto es = toVector(itoList(t));
  ASSERT_EQ(es.size(), 4u);
  EXPECT_EQ(es[0], (std::pair<Path, std::string>({}, "r")));
  EXPECT_EQ(es[1], (std::pair<Path, std::string>({0}, "x")));
  EXPECT_EQ(es[2], (std::pair<Path, std::string>({0, 0}, "w")));
  EXPECT_EQ(es[3], (std::pair<Path, std::string>({1}, "y")));
  // The length of the path is the depth of the node, so "w2" stands two levels below the root.
  auto depth = imap([](const Path& p, const std::string& x) { return x + std::to_string(p.size()); }, t);
  EXPECT_EQ(toVector(Data::Tree::flatten(depth)), (std::vector<std::string>{"r0", "x1", "w2", "y1"}));
  EXPECT_EQ(ifoldMap([](const Path& p, const std::string& x) { return x + std::to_string(p.size()); }, t), "r0x1w2y1");
  Effects log;
  auto tt = itraverse<IO>([&log](const Path&, const std::string& x) { return log.push_back(x), x + "!"; }, t);
  // A node's effect comes before those of its children, and a whole subtree is finished before the
  // next sibling.
  EXPECT_EQ(log, (Effects{"r", "x", "w", "y"}));
  EXPECT_EQ(toVector(Data::Tree::flatten(tt)), (std::vector<std::string>{"r!", "x!", "w!", "y!"}));
  auto leaf = imap([](const Path& p, const std::string& x) { return x + std::to_string(p.size()); }, Node(std::string("a")));
  // The root's path is empty, so its length is 0 even when the root is the only node.
  EXPECT_EQ(leaf.rootLabel.force(), "a0");
  EXPECT_TRUE(Data::List::null(leaf.subForest));
}

TEST(WithIndexArrays, TheArraysOwnIndices) {
  // The bounds start at 1, so positions counted from 0 would give different results from the
  // array's own indices.
  auto a = Data::Array::listArray<Int>({1, 3}, std::vector<std::string>{"u", "v", "w"});
  std::vector<Int> seen;
  auto m = imap([&seen](Int i, const std::string& x) { return seen.push_back(i), x + std::to_string(i); }, a);
  EXPECT_EQ(Data::Array::bounds(m), (Data::Ix::Bounds<Int>{1, 3}));
  EXPECT_EQ(toVector(Data::Array::elems(m)), (std::vector<std::string>{"u1", "v2", "w3"}));
  // One call per element in ascending order; a second evaluation while the elements were read
  // above would have left extra entries.
  EXPECT_EQ(seen, (std::vector<Int>{1, 2, 3}));
  EXPECT_EQ(indicesOf(a), (std::vector<Int>{1, 2, 3}));
  Effects log;
  itraverse<IO>([&log](Int i, const std::string&) { return log.push_back(std::to_string(i)), i; }, a);
  EXPECT_EQ(log, (Effects{"1", "2", "3"}));
  // Each step shifts the digits left and adds the index: 1, then 12, then 123, so the number also
  // shows the order.
  EXPECT_EQ(ifoldl([](Int i, Int z, const std::string&) { return z * 10 + i; }, Int{0}, a), 123);
  std::vector<Int> back;
  ifoldrPrime([&back](Int i, const std::string&, Int z) { return back.push_back(i), z; }, Int{0}, a);
  EXPECT_EQ(back, (std::vector<Int>{3, 2, 1}));

  // An empty range: nothing is called, the bounds stay.
  auto e = Data::Array::listArray<Int>({3, 1}, std::vector<std::string>{});
  // The return type is written out because a body that only throws would give a function returning
  // void.
  auto me = imap([](Int, const std::string&) -> std::string { throw std::logic_error("called"); }, e);
  EXPECT_EQ(Data::Array::bounds(me), (Data::Ix::Bounds<Int>{3, 1}));
  EXPECT_EQ(Data::Array::numElements(me), 0);
}

TEST(WithIndexCombinators, CompoundIndicesInOrder) {
  // Compose: (outer, inner).
  Compose<List<>, List<>, std::string> c{List<List<std::string>>{{"u", "v"}, {}, {"w"}}};
  auto ci = indicesOf(c);
  // The empty list in the middle yields no index but still takes up outer position 1, so "w" is at
  // (2, 0).
  EXPECT_EQ(ci, (std::vector<std::pair<Int, Int>>{{0, 0}, {0, 1}, {2, 0}}));
  // The pair is packed into one number, outer position times ten plus inner position: (2, 0)
  // becomes 20.
  auto cm = imap([](const std::pair<Int, Int>& k, const std::string& x) { return x + std::to_string(k.first * 10 + k.second); }, c);
  EXPECT_EQ(toVector(Data::List::concat(cm.getCompose)), (std::vector<std::string>{"u0", "v1", "w20"}));
  Effects clog;
  auto ct = itraverse<IO>([&clog](const std::pair<Int, Int>&, const std::string& x) { return clog.push_back(x), 1; }, c);
  EXPECT_EQ(clog, (Effects{"u", "v", "w"}));
  // The empty inner list survives the traversal, although the function was not called for it;
  // dropping it would give length 2.
  EXPECT_EQ(Data::List::length(ct.getCompose), 3);

  // Sum: Left under InL, Right under InR; the variant stays.
  using S = Sum<List<>, List<>, std::string>;
  S l = InL<List<std::string>>{List<std::string>{"x", "y"}};
  S r = InR<List<std::string>>{List<std::string>{"z"}};
  std::vector<std::string> shown;
  for (const auto& k : indicesOf(l)) shown.push_back(show(k));
  for (const auto& k : indicesOf(r)) shown.push_back(show(k));
  EXPECT_EQ(shown, (std::vector<std::string>{"L0", "L1", "R0"}));
  EXPECT_TRUE(imap([](const Either<Int, Int>&, const std::string& x) { return x; }, l).isInL());
  EXPECT_FALSE(imap([](const Either<Int, Int>&, const std::string& x) { return x; }, r).isInL());

  // Product: the first part, then the second.
  Product<List<>, List<>, std::string> p{List<std::string>{"u"}, List<std::string>{"v", "w"}};
  shown.clear();
  for (const auto& k : indicesOf(p)) shown.push_back(show(k));
  // Positions begin again at 0 in the second part, and only the side keeps "L0" and "R0" apart.
  EXPECT_EQ(shown, (std::vector<std::string>{"L0", "R0", "R1"}));
  EXPECT_EQ(ifoldMap([](const Either<Int, Int>&, const std::string& x) { return x; }, p), "uvw");
  auto [pt, trace] = R::run(itraverse<R>([](const Either<Int, Int>&, const std::string& x) { return R::record(x, x); }, p));
  EXPECT_EQ(trace.effects, (Effects{"u", "v", "w"}));
  // The result is split again just as the argument was, one element in the first part and two in
  // the second.
  EXPECT_EQ(Data::List::length(pt.first), 1);
  EXPECT_EQ(Data::List::length(pt.second), 2);
  Effects plog;
  itraverse<IO>([&plog](const Either<Int, Int>&, const std::string& x) { return plog.push_back(x), 0; }, p);
  EXPECT_EQ(plog, (Effects{"u", "v", "w"}));
  std::vector<std::string> steps;
  ifoldlPrime([&](const Either<Int, Int>& k, int z, const std::string&) { return steps.push_back(show(k)), z; }, 0, p);
  ifoldrPrime([&](const Either<Int, Int>& k, const std::string&, int z) { return steps.push_back(show(k)), z; }, 0, p);
  // Going backwards starts in the second part and crosses into the first at the end: R1, R0, L0.
  EXPECT_EQ(steps, (std::vector<std::string>{"L0", "R0", "R1", "R1", "R0", "L0"}));
  Product<List<>, List<>, std::string> empty{List<std::string>{}, List<std::string>{}};
  EXPECT_EQ(ifoldMap([](const Either<Int, Int>&, const std::string& x) { return x; }, empty), "");
  EXPECT_EQ(ifoldl([](const Either<Int, Int>&, int z, const std::string&) { return z + 1; }, 9, empty), 9);
}

TEST(WithIndexCombinators, TransformerLayers) {
  using Control::Monad::Trans::Identity::IdentityT;
  using Control::Monad::Trans::Reader::ReaderT;
  IdentityT<List<>, std::string> it{List<std::string>{"a", "b"}};
  // The wrapper adds nothing to the index; the positions are those of the list inside.
  EXPECT_EQ(indicesOf(it), (std::vector<Int>{0, 1}));
  EXPECT_EQ(toVector(imap([](Int i, const std::string& x) { return x + std::to_string(i); }, it).runIdentityT),
            (std::vector<std::string>{"a0", "b1"}));
  auto t = itraverse<Data::Maybe::Maybe>([](Int i, const std::string&) { return std::optional<Int>(i); }, it);
  // The value is present because the function succeeded for both elements; the next line depends
  // on it.
  ASSERT_TRUE(t);
  EXPECT_EQ(toVector(t->runIdentityT), (std::vector<Int>{0, 1}));

  // ReaderT pairs the environment with the inner index.
  ReaderT<std::string, List<>, std::string> rd{[](const std::string& e) { return List<std::string>{e + "x", e + "y"}; }};
  // The environment is known only when the mapped reader is run. With "e" the first element is
  // "ex" at index 0, and the function builds "e" + "0" + "ex".
  auto mapped = imap([](const std::pair<std::string, Int>& k, const std::string& x) { return k.first + std::to_string(k.second) + x; }, rd);
  EXPECT_EQ(toVector(mapped.runReaderT("e")), (std::vector<std::string>{"e0ex", "e1ey"}));
}

TEST(WithIndexCombinators, BackwardsKeepsAndReverseTurnsTheOrder) {
  using Control::Applicative::Backwards::Backwards;
  using Data::Functor::Reverse::Reverse;
  const List<std::string> uvw{"u", "v", "w"};
  using Pairs = std::vector<std::pair<Int, std::string>>;

  Backwards<List<>, std::string> b{uvw};
  EXPECT_EQ(toVector(itoList(b)), (Pairs{{0, "u"}, {1, "v"}, {2, "w"}}));
  Effects blog;
  // The traversal itself also goes forwards: the wrapper leaves the list's own visiting order
  // alone.
  itraverse<IO>([&blog](Int, const std::string& x) { return blog.push_back(x), 0; }, b);
  EXPECT_EQ(blog, (Effects{"u", "v", "w"}));

  Reverse<List<>, std::string> r{uvw};
  // Elements come from the last to the first, but each keeps the index it has in the list inside,
  // so "w" arrives first with 2.
  EXPECT_EQ(toVector(itoList(r)), (Pairs{{2, "w"}, {1, "v"}, {0, "u"}}));
  // Each visited element goes to the front of the result, which turns the reversed visit round
  // once more: "w" is visited first and ends up last.
  auto consed = ifoldl(
      [](Int i, List<std::pair<Int, std::string>> z, const std::string& x) { return Data::List::cons(std::pair<Int, std::string>(i, x), z); },
      List<std::pair<Int, std::string>>(), r);
  EXPECT_EQ(toVector(consed), (Pairs{{0, "u"}, {1, "v"}, {2, "w"}}));
  EXPECT_EQ(ifoldMap([](Int i, const std::string& x) { return x + std::to_string(i); }, r), "w2v1u0");
  std::vector<Int> steps;
  ifoldlPrime([&](Int i, Int z, const std::string&) { return steps.push_back(i), z; }, Int{0}, r);
  ifoldrPrime([&](Int i, const std::string&, Int z) { return steps.push_back(i), z; }, Int{0}, r);
  // Here the left fold is the one that begins at index 2, and the right fold begins at 0.
  EXPECT_EQ(steps, (std::vector<Int>{2, 1, 0, 0, 1, 2}));
  // Effects from the last element; each result at its own position.
  auto [rt, trace] = R::run(itraverse<R>([](Int i, const std::string& x) { return R::record(x, x + std::to_string(i)); }, r));
  EXPECT_EQ(trace.effects, (Effects{"w", "v", "u"}));
  // Only the order of the effects is turned; the list inside keeps its arrangement, and "u" still
  // receives index 0.
  EXPECT_EQ(toVector(rt.getReverse), (std::vector<std::string>{"u0", "v1", "w2"}));
  Effects rlog;
  auto io = itraverse<IO>([&rlog](Int i, const std::string& x) { return rlog.push_back(x), i; }, r);
  EXPECT_EQ(rlog, (Effects{"w", "v", "u"}));
  EXPECT_EQ(toVector(io.getReverse), (std::vector<Int>{0, 1, 2}));
  // A map has no order to turn, so its result agrees with that of the plain list.
  EXPECT_EQ(toVector(imap([](Int i, const std::string& x) { return x + std::to_string(i); }, r).getReverse),
            (std::vector<std::string>{"u0", "v1", "w2"}));
}

TEST(WithIndexSmallTypes, ZipListsAndConstants) {
  Control::Applicative::ZipList<std::string> z{List<std::string>{"a", "b"}};
  EXPECT_EQ(toVector(imap([](Int i, const std::string& x) { return x + std::to_string(i); }, z).getZipList),
            (std::vector<std::string>{"a0", "b1"}));
  // The added 1 makes index 0 visible: the first step gives 1, the second 1 * 10 + 1 + 1 = 12.
  EXPECT_EQ(ifoldl([](Int i, Int acc, const std::string&) { return acc * 10 + i + 1; }, Int{0}, z), 12);
  auto zt = itraverse<Data::Maybe::Maybe>([](Int i, const std::string&) { return std::optional<Int>(i); }, z);
  ASSERT_TRUE(zt);
  EXPECT_EQ(toVector(zt->getZipList), (std::vector<Int>{0, 1}));

  Data::Functor::Constant::Constant<std::string, int> c{"k"};
  // The index type has no values, so no call can be made; the throw would expose one all the same.
  auto never = [](const Data::Void::Void&, int) -> int { throw std::logic_error("called"); };
  EXPECT_EQ(imap(never, c).getConstant, "k");
  EXPECT_EQ(ifoldMap([](const Data::Void::Void&, int) { return std::string("x"); }, c), "");
  Effects log;
  auto ct = itraverse<IO>([&log](const Data::Void::Void&, int) { return log.push_back("x"), 0; }, c);
  // The held "k" carries over although the element type has changed.
  EXPECT_EQ(ct.getConstant, "k");
  EXPECT_TRUE(log.empty());
}

TEST(WithIndexGenerics, RepresentationTypesThroughTheirTags) {
  namespace G = Data::Generics;
  using LF = List<>;

  // Par1: the parameter at index unit; Rec1: the part's own indices.
  G::Par1<std::string> par{"x"};
  // These calls name the instance by its tag instead of having it found from the argument's type.
  EXPECT_EQ(FunctorWithIndex<G::Par1Of>::imap([](Unit, const std::string& x) { return x + "!"; }, par).unPar1, "x!");
  EXPECT_EQ(FoldableWithIndex<G::Par1Of>::ifoldMapPrime([](Unit, const std::string& x) { return x; }, par), "x");
  G::Rec1<LF, std::string> rec{List<std::string>{"u", "v"}};
  EXPECT_EQ(FoldableWithIndex<G::Rec1Of<LF>>::ifoldMap([](Int i, const std::string& x) { return x + std::to_string(i); }, rec),
            "u0v1");

  // U1 and K1 hold no element: the function is never called, the argument
  // comes back as it is.
  auto never = [](const Data::Void::Void&, const std::string&) -> std::string { throw std::logic_error("called"); };
  G::K1<int> k{7};
  EXPECT_EQ(FunctorWithIndex<G::K1Of<int>>::imap(never, k).unK1, 7);
  // A fold over no elements gives its start value back.
  EXPECT_EQ(FoldableWithIndex<G::K1Of<int>>::ifoldr(never, 3, k), 3);
  Effects klog;
  auto kt = TraversableWithIndex<G::K1Of<int>>::itraverse<IO>(
      [&klog](const Data::Void::Void&, const std::string&) { return klog.push_back("x"), 0; }, k);
  EXPECT_EQ(kt.unK1, 7);
  EXPECT_TRUE(klog.empty());
  EXPECT_EQ(FoldableWithIndex<G::U1Of>::ifoldMap(never, G::U1{}), "");

  // :*: of [u] and [v, w]: Left 0, Right 0, Right 1.
  using P = G::ProductOf<G::Rec1Of<LF>, G::Rec1Of<LF>>;
  // Each inner pair of braces builds one part, a wrapper around a list, so the product holds "u"
  // on the left and "v", "w" on the right.
  Apply<P, std::string> prod{{List<std::string>{"u"}}, {List<std::string>{"v", "w"}}};
  std::vector<std::string> shown;
  // Gives index and element together, which makes "R1w" show the side, the position and the value
  // at once.
  for (const auto& e : indexedEntriesOf<P, std::string>(prod)) shown.push_back(show(e.first) + e.second);
  EXPECT_EQ(shown, (std::vector<std::string>{"L0u", "R0v", "R1w"}));
  EXPECT_EQ(FoldableWithIndex<P>::ifoldMap([](const Either<Int, Int>&, const std::string& x) { return x; }, prod), "uvw");
  auto [pt, trace] = R::run(TraversableWithIndex<P>::itraverse<R>(
      [](const Either<Int, Int>&, const std::string& x) { return R::record(x, x); }, prod));
  EXPECT_EQ(trace.effects, (Effects{"u", "v", "w"}));
  // Both elements of the right part have to come back there after the traversal.
  EXPECT_EQ(Data::List::length(pt.right.unRec1), 2);
  std::vector<std::string> steps;
  FoldableWithIndex<P>::ifoldrPrime([&](const Either<Int, Int>& i, const std::string&, int z) { return steps.push_back(show(i)), z; }, 0, prod);
  EXPECT_EQ(steps, (std::vector<std::string>{"R1", "R0", "L0"}));

  // :+: keeps its variant; :.: pairs the indices.
  using S = G::SumOf<G::Par1Of, G::Rec1Of<LF>>;
  // The left variant holds a single parameter, whose index is the unit value under Left, so the
  // function below appends "L".
  Apply<S, std::string> l{G::L1<G::Par1<std::string>>{{"x"}}};
  auto lm = FunctorWithIndex<S>::imap([](const Either<Unit, Int>& i, const std::string& x) { return x + (i.isLeft() ? "L" : "R"); }, l);
  // Has to hold before l1() is read on the next line.
  ASSERT_TRUE(lm.isL1());
  EXPECT_EQ(lm.l1().unPar1, "xL");
  using C = G::CompOf<LF, LF>;
  Apply<C, std::string> comp{List<List<std::string>>{{"u", "v"}, {}, {"w"}}};
  std::vector<std::pair<Int, Int>> ci;
  for (const auto& e : indexedEntriesOf<C, std::string>(comp)) ci.push_back(e.first);
  // The same shape as the composed lists above, reached through the generic tag: the empty middle
  // list again uses up outer position 1.
  EXPECT_EQ(ci, (std::vector<std::pair<Int, Int>>{{0, 0}, {0, 1}, {2, 0}}));
  // A product holding a field without elements beside the parameter.
  using PK = G::ProductOf<G::K1Of<int>, G::Par1Of>;
  // The constant 4 has no index, so the function is only ever reached with a Right, for "p".
  Apply<PK, std::string> pk{{4}, {"p"}};
  EXPECT_EQ(FoldableWithIndex<PK>::ifoldMap([](const Either<Data::Void::Void, Unit>&, const std::string& x) { return x; }, pk), "p");
  EXPECT_EQ(FunctorWithIndex<PK>::imap([](const Either<Data::Void::Void, Unit>&, const std::string& x) { return x + "!"; }, pk).right.unPar1,
            "p!");
}
