// The bundle and stream operations over the chunks and elements of each array
// layout. Their element and chunk types name the layout's namespace, so every
// unqualified call inside the fusion templates also looks there: a layout
// that exports a name the templates use makes the call ambiguous, and this
// file does not compile.
//
// Instantiating them is the check: every operation over a boxed array whose
// element type names the other three layouts as well, so that its calls look
// in all four namespaces, and the joins, which keep each array's own chunk, at
// each layout. They are compiled, not run, as the machine code would cost
// most of this file's build time; the joins run at one layout.

#include <Data/Raduda.hpp>
#include <Data/Raduda/Fusion/Bundle.hpp>
#include <Data/Raduda/Primitive.hpp>
#include <Data/Raduda/Storable.hpp>
#include <Data/Raduda/Unboxed.hpp>

#include "Support.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace tarnik;

namespace {

namespace FB = Data::Raduda::Fusion::Bundle;
namespace Mo = Data::Raduda::Fusion::Bundle::Monadic;
namespace SM = Data::Raduda::Fusion::Stream::Monadic;
namespace FU = Data::Raduda::Fusion::Util;
using FU::Id;
using radudatest::Int;
using radudatest::SizeHint;
using Log = std::vector<std::string>;

// An element whose type names the given layouts.
template <class... Layouts>
struct Probe {
  Int value;
};
using Everywhere = Probe<Data::Raduda::Primitive::Raduda<Int>, Data::Raduda::Unboxed::Raduda<Int>,
                         Data::Raduda::Storable::Raduda<Int>>;
const auto valueOf = [](const Everywhere& e) { return e.value; };

// The text of a value, an element handle or a result, for comparing layouts.
struct Text {
  static std::string of(Int x) { return std::to_string(x); }
  static std::string of(bool b) { return b ? "T" : "F"; }
  static std::string of(const Everywhere& e) { return "p" + Text::of(e.value); }
  static std::string of(Data::Ord::Ordering o) { return Text::of(Int(static_cast<signed char>(o))); }
  template <class A, class B>
  static std::string of(const std::pair<A, B>& p) {
    return "(" + Text::of(p.first) + "," + Text::of(p.second) + ")";
  }
  template <class... As>
  static std::string of(const std::tuple<As...>& t) {
    return std::apply([](const auto&... xs) { return "(" + ((Text::of(xs) + ",") + ...) + ")"; }, t);
  }
  template <class A>
  static std::string of(const std::optional<A>& o) {
    return o ? "J" + Text::of(*o) : "N";
  }
  template <class H>
    requires requires(const H& h) { FU::force(h); } && (!std::is_same_v<FU::ValueOf<H>, H>)
  static std::string of(const H& h) {
    return Text::of(FU::force(h));
  }
  template <class W>
  static std::string of(const Mo::Chunk<W>& c) {
    return "C" + Text::of(c.length);
  }
  template <class M, class H, class S, class F>
  static std::string of(const SM::Stream<M, H, S, F>& s) {
    std::string out = "[";
    auto at = s.init;
    for (;;) {
      auto r = s.step(std::move(at));
      if (r.isDone()) return out + "]";
      if (r.isYield()) out += Text::of(r.element()) + " ";
      at = std::move(r.state());
    }
  }
  // A bundle: its elements, then the lengths of its chunks.
  template <Mo::ABundle B>
  static std::string of(const B& b) {
    std::string out = Text::of(b.sElems) + " chunks ";
    auto at = b.sChunks.init;
    for (;;) {
      auto r = b.sChunks.step(std::move(at));
      if (r.isDone()) return out;
      if (r.isYield()) out += Text::of(FU::force(r.element()).length) + " ";
      at = std::move(r.state());
    }
  }
};

const auto inc = [](Int x) { return x + 1; };
const auto odd = [](Int x) { return x % 2 != 0; };
const auto small = [](Int x) { return x < 3; };
const auto add = [](Int a, Int x) { return a + x; };
const auto half = [](Int x) { return x % 2 == 0 ? std::optional<Int>(x / 2) : std::nullopt; };
const auto same = [](Int a, Int b) { return a == b; };
const auto order = [](Int a, Int b) { return a < b ? Data::Ord::LT : a == b ? Data::Ord::EQ : Data::Ord::GT; };
const auto pureInc = [](Int x) { return Id::pure(x + 1); };
const auto pureOdd = [](Int x) { return Id::pure(x % 2 != 0); };
const auto pureAdd = [](Int a, Int x) { return Id::pure(a + x); };
const auto pureHalf = [](Int x) { return Id::pure(x % 2 == 0 ? std::optional<Int>(x / 2) : std::nullopt); };
const auto ignore = [](auto&&...) { return Id::pure(Data::Unit::Unit{}); };
// An element x gives the inner elements 2, 1.
const auto innerStart = [](Int) { return Id::pure(Int(2)); };
const auto innerStep = [](Int n) {
  using S = SM::Step<Int, Int>;
  return Id::pure(n > 0 ? S::yield(n, n - 1) : S::done());
};

// The joins, cuts and constructions from arrays, which keep or rebuild the
// chunks, on bundles made from xs and ys; x0 and x9 are elements to add.
template <class V, class E>
Log chunkResults(const V& xs, const V& ys, E x0, E x9) {
  Log out;
  auto put = [&out](const auto& x) { out.push_back(Text::of(x)); };
  auto b = [&] { return FB::fromRaduda(xs); };
  auto c = [&] { return FB::fromRaduda(ys); };
  put(FB::cons(x0, b()));
  put(FB::snoc(b(), x9));
  put(FB::opPlusPlus(b(), c()));
  put(FB::init(b()));
  put(FB::tail(b()));
  put(FB::take(2, b()));
  put(FB::drop(1, b()));
  put(FB::slice(1, 2, b()));
  put(FB::sized(b(), SizeHint(Data::Raduda::Fusion::Bundle::Size::Exact{4})));
  put(FB::reRaduda(b()));
  put(FB::fromRadudas(std::vector<V>{xs, ys}));
  put(FB::concatRadudas(FB::fromList(std::vector<V>{xs, ys})));
  put(Mo::lift<Id>(b()));
  put(Mo::trans<Id>([](auto m) { return m; }, b()));
  return out;
}

// Every other pure and monadic bundle operation, on the elements' values.
template <class V>
Log bundleResults(const V& xs, const V& ys) {
  Log out;
  auto put = [&out](const auto& x) { out.push_back(Text::of(x)); };
  auto b = [&] { return FB::map(valueOf, FB::fromRaduda(xs)); };
  auto c = [&] { return FB::map(valueOf, FB::fromRaduda(ys)); };
  // Element-wise transformers and filters.
  put(FB::map(inc, b()));
  put(FB::indexed(b()));
  put(FB::indexedR(4, b()));
  put(FB::unbox(FB::map([](Int x) { return FU::Box<Int>{x}; }, b())));
  put(FB::concatMap([](Int x) { return FB::replicate(2, x); }, b()));
  put(FB::flatten(innerStart, innerStep, SizeHint(Data::Raduda::Fusion::Bundle::Size::Unknown{}), b()));
  put(FB::filter(odd, b()));
  put(FB::takeWhile(small, b()));
  put(FB::dropWhile(small, b()));
  // Scans.
  put(FB::prescanl(add, Int{0}, b()));
  put(FB::prescanlPrime(add, Int{0}, b()));
  put(FB::postscanl(add, Int{0}, b()));
  put(FB::postscanlPrime(add, Int{0}, b()));
  put(FB::scanl(add, Int{0}, b()));
  put(FB::scanlPrime(add, Int{0}, b()));
  put(FB::scanl1(add, b()));
  put(FB::scanl1Prime(add, b()));
  // Zips of two to six.
  put(FB::zip(b(), c()));
  put(FB::zipWith(add, b(), c()));
  put(FB::zip3(b(), c(), b()));
  put(FB::zipWith3([](Int x, Int y, Int z) { return x + y + z; }, b(), c(), b()));
  put(FB::zip4(b(), c(), b(), c()));
  put(FB::zip5(b(), c(), b(), c(), b()));
  put(FB::zip6(b(), c(), b(), c(), b(), c()));
  put(FB::zipWith6([](Int p, Int q, Int r, Int s, Int t, Int u) { return p + q + r + s + t + u; }, b(), c(), b(), c(),
                   b(), c()));
  // Consumers.
  put(FB::length(b()));
  put(FB::null(b()));
  put(FB::head(b()));
  put(FB::last(b()));
  put(FB::opBangBang(b(), 1));
  put(FB::opBangQuery(b(), 7));
  put(FB::elem(Int{2}, b()));
  put(FB::notElem(Int{2}, b()));
  put(FB::find(odd, b()));
  put(FB::findIndex(odd, b()));
  put(FB::foldl(add, Int{0}, b()));
  put(FB::foldlPrime(add, Int{0}, b()));
  put(FB::foldl1(add, b()));
  put(FB::foldl1Prime(add, b()));
  put(FB::foldr([](Int x, const FU::Deferred<Int>& r) { return x - r.force(); }, Int{0}, b()));
  put(FB::foldr1([](Int x, const FU::Deferred<Int>& r) { return x - r.force(); }, b()));
  put(FB::and_(FB::map(small, b())));
  put(FB::or_(FB::map(small, b())));
  put(FB::eqBy(same, b(), c()));
  put(FB::cmpBy(order, b(), c()));
  put(FB::eq(b(), c()));
  put(FB::cmp(b(), c()));
  put(static_cast<Int>(Data::List::toVector(FB::toList(b())).size()));
  // Monadic forms, in the identity monad.
  put(FB::mapM<Id>(pureInc, b()));
  put(FB::filterM<Id>(pureOdd, b()));
  put(FB::mapMaybeM<Id>(pureHalf, b()));
  put(FB::zipWithM<Id>(pureAdd, b(), c()));
  put(FB::foldM<Id>(pureAdd, Int{0}, b()));
  put(FB::foldMPrime<Id>(pureAdd, Int{0}, b()));
  put(FB::fold1M<Id>(pureAdd, b()));
  put(FB::fold1MPrime<Id>(pureAdd, b()));
  FB::mapM_<Id>(ignore, b());
  FB::zipWithM_<Id>(ignore, b(), c());
  put(Mo::mapMaybeM(pureHalf, b()));
  put(Mo::takeWhileM([](Int x) { return Id::pure(x < 3); }, b()));
  put(Mo::dropWhileM([](Int x) { return Id::pure(x < 3); }, b()));
  put(Mo::concatMapM([](Int x) { return Id::pure(FB::replicate(2, x)); }, b()));
  put(Mo::prescanlM(pureAdd, Int{0}, b()));
  put(Mo::postscanlM(pureAdd, Int{0}, b()));
  put(Mo::scanlM(pureAdd, Int{0}, b()));
  put(Mo::scanl1M(pureAdd, b()));
  put(Mo::findM(pureOdd, b()));
  put(Mo::findIndexM(pureOdd, b()));
  put(Mo::foldlM(pureAdd, Int{0}, b()));
  put(Mo::foldl1M(pureAdd, b()));
  put(Mo::foldrM([](Int x, Int r) { return Id::pure(x - r); }, Int{0}, b()));
  put(Mo::foldr1M([](Int x, Int r) { return Id::pure(x - r); }, b()));
  put(Mo::zipWith3M([](Int x, Int y, Int z) { return Id::pure(x * y + z); }, b(), c(), b()));
  return out;
}

// The stream operations that no bundle operation above is made of, on the
// element stream, and the chunk stream of a bundle made from xs.
template <class V>
Log streamResults(const V& xs, const V& ys) {
  Log out;
  auto put = [&out](const auto& x) { out.push_back(Text::of(x)); };
  auto s = [&] { return SM::map(valueOf, FB::fromRaduda(xs).sElems); };
  auto t = [&] { return SM::map(valueOf, FB::fromRaduda(ys).sElems); };
  auto chunks = [&] { return FB::fromRaduda(xs).sChunks; };
  auto lengthOf = [](const auto& h) { return FU::force(h).length; };
  put(SM::mapMaybe(half, s()));
  put(SM::catMaybes(SM::map(half, s())));
  put(SM::uniq(SM::map([](Int x) { return x / 2; }, s())));
  put(SM::concatMap([](Int x) { return SM::replicate<Id>(2, x); }, s()));
  put(SM::zip<Id>(s(), t()));
  put(static_cast<Int>(SM::toList(s()).size()));
  put(SM::map(lengthOf, chunks()));
  put(SM::filter([](const auto& h) { return FU::force(h).length > 0; }, chunks()));
  put(SM::length(SM::opPlusPlus(chunks(), chunks())));
  put(SM::length(SM::cons(SM::head(chunks()), chunks())));
  put(SM::foldl([](Int n, const auto& h) { return n + FU::force(h).length; }, Int{0}, chunks()));
  put(SM::zipWith<Id>([](const auto& a, const auto& b2) { return FU::force(a).length + FU::force(b2).length; },
                      chunks(), chunks()));
  return out;
}

Everywhere at(Int x) { return {x}; }

// x, then xs, then ys, then y, and the lengths of the chunks: the joins keep
// each array's own chunk.
template <class V>
std::string joined(const V& xs, const V& ys) {
  return Text::of(FB::opPlusPlus(FB::cons(Int{0}, FB::fromRaduda(xs)), FB::snoc(FB::fromRaduda(ys), Int{9})));
}

[[maybe_unused]] inline void instantiateEverything() {
  const std::vector<Int> xs;
  (void)joined(Data::Raduda::fromList(xs), Data::Raduda::fromList(xs));
  (void)joined(Data::Raduda::Unboxed::fromList(xs), Data::Raduda::Unboxed::fromList(xs));
  (void)joined(Data::Raduda::Storable::fromList(xs), Data::Raduda::Storable::fromList(xs));
  auto ps = Data::Raduda::fromList(std::vector<Everywhere>{});
  (void)chunkResults(ps, ps, at(0), at(9));
  (void)bundleResults(ps, ps);
  (void)streamResults(ps, ps);
}

TEST(BundleLayouts, JoinsKeepAPrimitiveArraysChunk) {
  namespace P = Data::Raduda::Primitive;
  EXPECT_EQ(joined(P::fromList(std::vector<Int>{1, 2, 3}), P::fromList(std::vector<Int>{4, 5})),
            "[0 1 2 3 4 5 9 ] chunks 1 3 2 1 ");
}

}  // namespace
