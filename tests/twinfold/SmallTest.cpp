/*
 * Checks the smaller containers, namely optional values, functions, arrays, sequences, non-empty
 * lists and those with one position or none, together with crosswalks and the Zippy wrapper. Each
 * case builds small inputs, applies an operation and compares the result with a literal worked out
 * by hand. Call counters and recorded arguments show when and in what order a passed function
 * runs. Elsewhere a function that throws shows that it is not run at all.
 */
#include <Data/Crosswalk.hpp>
#include <Data/Twinfold.hpp>
#include <Data/Twinfold/Indexed.hpp>
#include <Data/Twinfold/Reflection.hpp>
#include <Data/Zip.hpp>

#include <gtest/gtest.h>

#include "Vectors.hpp"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "../support/Errors.hpp"

using namespace tarnik;
using namespace tarnik::Data::Twinfold;
using testsupport::vec;
using Data::List::Int;
using Data::List::List;
using Data::These::That;
using Data::These::These;
using Data::These::This;
using Data::Unit::Unit;
using Indexed::ialignWith;
using Indexed::irepeat;
using Indexed::izipWith;

namespace {
using T = These<Int, Int>;
using O = std::optional<Int>;
using OT = std::optional<T>;
using Maybe = Data::Maybe::Maybe;
using Arr = Data::Raduda::Raduda<Int>;

}  // namespace

TEST(MaybeAlign, TableOfCases) {
  struct Case {
    O a, b;
    OT aligned;
    std::optional<std::pair<Int, Int>> zipped;
  };
  std::vector<Case> cases = {
      {std::nullopt, 2, That<Int>{2}, std::nullopt},
      {1, std::nullopt, This<Int>{1}, std::nullopt},
      {1, 2, T(1, 2), std::pair<Int, Int>(1, 2)},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(align(c.a, c.b), c.aligned);
    EXPECT_EQ(zip(c.a, c.b), c.zipped);
    auto [l, r] = unalign(align(c.a, c.b));
    EXPECT_EQ(l, c.a);
    EXPECT_EQ(r, c.b);
    // The aligned value has another type than c.a, so only their presence is compared.
    EXPECT_EQ(align(c.a, nil<Maybe, Int>()).has_value(), c.a.has_value());
  }
  EXPECT_EQ(unalign(OT(This<Int>{1})), std::pair(O(1), O()));
  EXPECT_EQ(unalign(OT(That<Int>{2})), std::pair(O(), O(2)));
  EXPECT_EQ(unzip(std::optional(std::pair<Int, Int>(1, 2))), std::pair(O(1), O(2)));
  EXPECT_EQ(repeat<Maybe>(Int(3)), O(3));
  // An optional value has at most one position, so its index carries no information and is Unit.
  EXPECT_EQ(irepeat<Maybe>([](Unit) { return Int(7); }), O(7));
  // The left side is empty, so the function may read only there, which holds 4.
  EXPECT_EQ(ialignWith([](Unit, const T& t) { return t.there(); }, O(), O(4)), O(4));
  EXPECT_EQ(izipWith([](Unit, Int a, Int b) { return a * b; }, O(3), O(4)), O(12));
}

TEST(FunctionAlign, ArgumentByArgument) {
  using Fn = std::function<Int(Int)>;
  Fn f = [](Int x) { return x + 1; };
  Fn g = [](Int x) { return x * 10; };
  // A function's positions are its arguments, so both sides are present at each of them: f(3) is 4
  // and g(3) is 30, together 34.
  EXPECT_EQ(zipWith([](Int a, Int b) { return a + b; }, f, g)(3), 34);
  // The index is the argument itself, 3, added to 4 and 30.
  EXPECT_EQ(ialignWith([](Int x, const T& t) { return x + t.here() + t.there(); }, f, g)(3), 37);
  EXPECT_EQ(izipWith([](Int x, Int a, Int b) { return x * a * b; }, f, g)(2), 2 * 3 * 20);
  EXPECT_EQ(align(f, g)(3), T(4, 30));
  EXPECT_EQ(irepeat<Data::Functor::FunctionOf<Int>>([](Int x) { return x * x; })(3), 9);
  // The argument 99 is ignored.
  EXPECT_EQ(repeat<Data::Functor::FunctionOf<Int>>(Int(5))(99), 5);
}

TEST(ArrayAlign, LongerLengthAndZips) {
  Arr xs = Data::Raduda::fromList<Int>({1, 2, 3});
  Arr ys = Data::Raduda::fromList<Int>({10});
  EXPECT_EQ(vec(align(xs, ys)), (std::vector<T>{T(1, 10), This<Int>{2}, This<Int>{3}}));
  EXPECT_EQ(vec(align(nil<Data::Raduda::Raduda<>, Int>(), ys)), (std::vector<T>{That<Int>{10}}));
  EXPECT_EQ(vec(zipWith([](Int a, Int b) { return a + b; }, xs, ys)), (std::vector<Int>{11}));
  // The array is zipped with itself, so the results are 0 + 1 + 1, 1 + 2 + 2 and 2 + 3 + 3.
  EXPECT_EQ(vec(izipWith([](Int i, Int a, Int b) { return i + a + b; }, xs, xs)), (std::vector<Int>{2, 5, 8}));
  // Reading here is allowed at each position only because xs is the longer array.
  EXPECT_EQ(vec(ialignWith([](Int i, const T& t) { return i * 100 + t.here(); }, xs, ys)),
            (std::vector<Int>{1, 102, 203}));
  // A slice contributes only its own elements.
  EXPECT_EQ(vec(align(Data::Raduda::slice(1, 2, xs), ys)), (std::vector<T>{T(2, 10), This<Int>{3}}));
  int calls = 0;
  auto lazy = alignWith([&calls](const T&) { return ++calls; }, xs, ys);
  // The length is known from the inputs, so asking for it leaves the counter at 0.
  EXPECT_EQ(Data::Raduda::length(lazy), 3);
  EXPECT_EQ(calls, 0);
  auto [a, b] = unzip(zip(xs, ys));
  // The two halves of an unzipped array come back deferred and have to be forced before they are
  // read.
  EXPECT_EQ(vec(a.force()), (std::vector<Int>{1}));
  EXPECT_EQ(vec(b.force()), (std::vector<Int>{10}));
}

TEST(Crosswalk, IntoListsAndOptionalValues) {
  namespace C = Data::Crosswalk;
  using L = List<Int>;
  using LL = List<L>;
  auto twoOrOne = [](Int v) { return v == 1 ? L{11, 12} : L{21}; };
  // The function gives {11, 12} for 1 and {21} for 2. Aligning these lists puts 11 and 21 at
  // position 0 and leaves 12 alone at position 1, so the result has one inner list per position
  // and not per element.
  EXPECT_EQ(vec(Data::List::map([](const L& l) { return vec(l); }, C::crosswalk<List<>>(twoOrOne, L{1, 2}))),
            (std::vector<std::vector<Int>>{{11, 21}, {12}}));
  // The elements are already lists, so no function is needed: 1 and 3 share position 0, and 2 is
  // alone.
  EXPECT_EQ(vec(Data::List::map([](const L& l) { return vec(l); }, C::sequenceL<List<>>(LL{{1, 2}, {3}}))),
            (std::vector<std::vector<Int>>{{1, 3}, {2}}));
  EXPECT_TRUE(vec(C::crosswalk<List<>>(twoOrOne, L{})).empty());
  EXPECT_TRUE(vec(C::crosswalk<List<>>(twoOrOne, O())).empty());
  // A This holds no Int for the function to visit, so the result is as empty as for an empty
  // structure.
  EXPECT_TRUE(vec(C::crosswalk<List<>>(twoOrOne, These<std::string, Int>(This<std::string>{"e"}))).empty());
  auto evenOnly = [](Int v) { return v % 2 == 0 ? O(v) : O(); };
  auto evens = C::crosswalk<Maybe>(evenOnly, L{1, 2});
  ASSERT_TRUE(evens.has_value());
  // The element 1 yields nothing and simply drops out of the list. Only if no element yields a
  // value, as with 1 and 3, is the result itself empty.
  EXPECT_EQ(vec(*evens), (std::vector<Int>{2}));
  EXPECT_EQ(C::crosswalk<Maybe>(evenOnly, L{1, 3}), std::nullopt);
  // The string isn't visited; it is carried along to the result.
  auto pair = C::crosswalk<Maybe>(evenOnly, std::pair<std::string, Int>("k", 4));
  EXPECT_EQ(pair, std::optional(std::pair<std::string, Int>("k", 4)));
  // The slice leaves out the leading 2, whose 21 would otherwise come first in the inner array.
  auto arr = C::crosswalk<List<>>(twoOrOne, Data::Raduda::slice(1, 2, Data::Raduda::fromList<Int>({2, 1, 2})));
  EXPECT_EQ(vec(Data::List::map([](const Arr& a) { return vec(a); }, arr)),
            (std::vector<std::vector<Int>>{{11, 21}, {12}}));
  // The function runs once per element, in element order.
  std::vector<Int> seen;
  // The comma expression records the element and then returns it.
  C::crosswalk<Maybe>([&seen](Int v) { return seen.push_back(v), O(v); }, L{3, 1, 2});
  EXPECT_EQ(seen, (std::vector<Int>{3, 1, 2}));
  // A long structure is walked in a loop.
  auto big = C::crosswalk<Maybe>([](Int v) { return O(v); }, Data::List::replicate<Int>(1000000, 1));
  // The result is dereferenced next, so the test has to stop here if there is none.
  ASSERT_TRUE(big.has_value());
  EXPECT_EQ(Data::List::length(*big), 1000000);
}

TEST(Crosswalk, IdentitySequencesAndCompositions) {
  namespace C = Data::Crosswalk;
  namespace Sq = Data::Sequence;
  using L = List<Int>;
  auto twoOrOne = [](Int v) { return v == 1 ? L{11, 12} : L{21}; };
  auto id = C::crosswalk<List<>>(twoOrOne, Data::Functor::Identity::Identity<Int>{1});
  // A single element is visited, so each of the two results is wrapped on its own.
  EXPECT_EQ(vec(Data::List::map([](const auto& i) { return i.runIdentity; }, id)), (std::vector<Int>{11, 12}));
  // Sequences give what lists give, as sequences.
  std::vector<Int> seen;
  auto sq = C::crosswalk<List<>>([&](Int v) { return seen.push_back(v), twoOrOne(v); }, Sq::fromList(L{2, 1, 2}));
  // The function gives {21}, {11, 12} and {21} in turn, so position 0 collects three values and
  // position 1 only the 12.
  EXPECT_EQ(vec(Data::List::map([](const Sq::Seq<Int>& s) { return std::vector<Int>(s.begin(), s.end()); }, sq)),
            (std::vector<std::vector<Int>>{{21, 11, 21}, {12}}));
  EXPECT_EQ(seen, (std::vector<Int>{2, 1, 2}));
  EXPECT_TRUE(vec(C::crosswalk<List<>>(twoOrOne, Sq::empty<Int>())).empty());
  // A composition is the outer crosswalk of the inner ones, rewrapped.
  using Cp = Data::Functor::Compose::Compose<Maybe, List<>, Int>;
  auto evenOnly = [](Int v) { return v % 2 == 0 ? O(v) : O(); };
  // The three compositions are one with even numbers, one without and one with no list at all.
  for (const Cp& c : {Cp{std::optional(L{1, 2, 4})}, Cp{std::optional(L{1, 3})}, Cp{std::nullopt}}) {
    auto got = C::crosswalk<Maybe>(evenOnly, c);
    // The expected value is built from the two crosswalks by hand, which leaves an optional inside
    // an optional. The result under test has the composition in place of the inner one.
    auto want = C::crosswalk<Maybe>([&](const L& l) { return C::crosswalk<Maybe>(evenOnly, l); }, c.getCompose);
    ASSERT_EQ(got.has_value(), want.has_value());
    // When both are empty there is nothing left to unwrap, and the lines below dereference them.
    if (!got) continue;
    ASSERT_EQ(got->getCompose.has_value(), want->has_value());
    if (want->has_value()) {
      EXPECT_EQ(vec(*got->getCompose), vec(**want));
    }
  }
  // A literal result is checked as well, since the loop only compares the crosswalk with itself in
  // another form.
  EXPECT_EQ(vec(*C::crosswalk<Maybe>(evenOnly, Cp{std::optional(L{1, 2, 4})})->getCompose), (std::vector<Int>{2, 4}));
}

TEST(Crosswalk, TwoSided) {
  namespace C = Data::Crosswalk;
  auto none = [](Int) { return O(); };
  auto some = [](Int v) { return O(v + 1); };
  using TT = These<Int, Int>;
  // The first function yields nothing for 1, so only the second side remains, with 2 + 1 = 3.
  EXPECT_EQ(C::bicrosswalk<Maybe>(none, some, TT(1, 2)), std::optional(TT(That<Int>{3})));
  EXPECT_EQ(C::bicrosswalk<Maybe>(some, some, TT(1, 2)), std::optional(TT(2, 3)));
  EXPECT_EQ(C::bicrosswalk<Maybe>(some, none, TT(This<Int>{1})), std::optional(TT(This<Int>{2})));
  using Ei = Data::Either::Either<Int, Int>;
  EXPECT_TRUE((C::bicrosswalk<Maybe>(some, none, Ei(Data::Either::Left<Int>{1})).value().isLeft()));
  // A Right goes to the second function, which yields nothing, so the whole result is empty.
  EXPECT_EQ(C::bicrosswalk<Maybe>(some, none, Ei(Data::Either::Right<Int>{1})), std::nullopt);
  // The empty second component drops out and turns the pair into a This.
  EXPECT_EQ(C::bisequenceL<Maybe>(These<O, O>(O(1), O())), std::optional(TT(This<Int>{1})));
}

TEST(Zippy, CombinesPositionByPosition) {
  using Data::Zip::Zippy;
  using ZL = Zippy<List<>, List<Int>>;
  using LL = List<List<Int>>;
  ZL x{LL{{1}, {2}, {3}}};
  ZL y{LL{{10}, {20}}};
  // The inner lists are appended position by position, left before right; {3} has no partner and
  // is dropped.
  auto s = Data::Semigroup::Semigroup<ZL>::opLessGreater(x, y);
  EXPECT_EQ(vec(Data::List::map([](const List<Int>& l) { return vec(l); }, s.getZippy)),
            (std::vector<std::vector<Int>>{{1, 10}, {2, 20}}));
  auto m = Data::Monoid::Monoid<ZL>::mconcat(std::vector<ZL>{x});
  EXPECT_EQ(Data::List::length(m.getZippy), 3);
  auto e = Data::Monoid::Monoid<ZL>::mempty();
  // Combining stops at the shorter side, so the unit must have a position wherever the other
  // operand has one. An empty unit would wipe out whatever it is combined with. Taking two
  // positions bounds the read.
  EXPECT_EQ(vec(Data::List::take(2, e.getZippy)).size(), 2u);
  using Ap = Control::Applicative::Applicative<Zippy<List<>>>;
  Zippy<List<>, Int> a{List<Int>{1, 2, 3}}, b{List<Int>{10, 20}};
  EXPECT_EQ(vec(Ap::liftA2([](Int p, Int q) { return p + q; }, a, b).getZippy), (std::vector<Int>{11, 22}));
  // The values come from the right operand, but a position still needs both operands; the opposite
  // operator therefore drops the 3.
  EXPECT_EQ(vec(Ap::opStarGreater(a, b).getZippy), (std::vector<Int>{10, 20}));
  EXPECT_EQ(vec(Ap::opLessStar(a, b).getZippy), (std::vector<Int>{1, 2}));
  // The pure value is there at each position, so the result is as long as b.
  EXPECT_EQ(vec(Ap::liftA2([](Int p, Int q) { return p * q; }, Ap::pure(Int(2)), b).getZippy), (std::vector<Int>{20, 40}));
  EXPECT_EQ(Text::Show::show(a), "Zippy {getZippy = [1,2,3]}");
  std::string out;
  // At precedence 11 the record form is put in parentheses, while show leaves them out.
  Text::Show::showsPrec(11, Zippy<List<>, Int>{List<Int>{1, 2}}, out);
  EXPECT_EQ(out, "(Zippy {getZippy = [1,2]})");
  EXPECT_TRUE(a == a);
  // The first elements decide, 10 against 1, although b is the shorter list.
  EXPECT_TRUE(b > a);
}

TEST(Zippy, ReadsItsTextForm) {
  using Z = Data::Zip::Zippy<List<>, Int>;
  auto parses = [](Int d, const char* text) {
    std::vector<std::pair<std::vector<Int>, std::string>> out;
    // The unread text is copied into a string, so the result doesn't depend on what rest refers
    // to.
    for (const auto& [z, rest] : Text::Read::readsPrec<Z>(d, text)) out.emplace_back(vec(z.getZippy), std::string(rest));
    return out;
  };
  using P = std::vector<std::pair<std::vector<Int>, std::string>>;
  // What follows the closing brace is handed back unread, including its leading space.
  EXPECT_EQ(parses(0, "Zippy {getZippy = [1,2]} rest"), (P{{{1, 2}, " rest"}}));
  EXPECT_EQ(parses(11, " Zippy{ getZippy=[ 3 ] }"), (P{{{3}, ""}}));
  // Above precedence 11 the bare form is refused and only a form in parentheses is read; several
  // pairs of them are accepted.
  EXPECT_EQ(parses(12, "Zippy {getZippy = [1]}"), P{});
  EXPECT_EQ(parses(12, "((Zippy {getZippy = [1]}))"), (P{{{1}, ""}}));
  // The four texts lack the closing brace, name another field, name another constructor, and leave
  // out the braces. Each gives an empty list of parses and no exception.
  for (const char* bad : {"Zippy {getZippy = [1]", "Zippy {zippy = [1]}", "Zipy {getZippy = [1]}", "Zippy [1]"})
    EXPECT_EQ(parses(0, bad), P{}) << bad;
  Z z{List<Int>{4, 5}};
  EXPECT_EQ(vec(Text::Read::read<Z>(Text::Show::show(z)).getZippy), (std::vector<Int>{4, 5}));
}

TEST(Zippy, CombinesWithoutAUnit) {
  using Data::Zip::Zippy;
  namespace Ap = Control::Apply;
  using Fn = std::function<Int(Int)>;
  Zippy<List<>, Int> a{List<Int>{1, 2, 3}}, b{List<Int>{10, 20}};
  Zippy<List<>, Fn> fs{List<Fn>{[](Int x) { return x + 1; }, [](Int x) { return x * 2; }}};
  // There are two functions for three values: 1 + 1 = 2 and 2 * 2 = 4, and the 3 is dropped.
  EXPECT_EQ(vec(Ap::ap(fs, a).getZippy), (std::vector<Int>{2, 4}));
  EXPECT_EQ(vec(Ap::apRight(a, b).getZippy), (std::vector<Int>{10, 20}));
  EXPECT_EQ(vec(Ap::apLeft(a, b).getZippy), (std::vector<Int>{1, 2}));
  // Subtraction shows the argument order: p comes from a and q from b, so 10 - 1 = 9 and 20 - 2 =
  // 18.
  EXPECT_EQ(vec(Ap::liftF2([](Int p, Int q) { return q - p; }, a, b).getZippy), (std::vector<Int>{9, 18}));
}

TEST(Oops, TextAndCallStack) {
  auto e = testsupport::errorOf([] { oops("Align HashMap: merge"); });
  EXPECT_STREQ(e.what(), "Data.Align: internal error: Align HashMap: merge");
  // The entry at index 0 is read next, so an empty call stack has to end the test here.
  ASSERT_EQ(e.callStack().size(), 1u);
  // The whole record is compared, so changing its package, module, path or numbers in the library
  // means changing them here as well.
  EXPECT_EQ(e.callStack()[0], (Control::Exception::SrcLoc{"error", "twinfold-0.1.0-3f9c2a7e", "Data.Twinfold.Internal",
                                                           "src/Data/Twinfold/Internal", 85, 8, 85, 13}));
  EXPECT_EQ(Data::Twinfold::zippyTyCon(), (Data::Typeable::TyCon{"Data.Zip", "Zippy", "twinfold-0.1.0-3f9c2a7e"}));
  EXPECT_EQ(Data::Twinfold::repeatWithIndexTyCon().module, "Data.Twinfold.Internal");
  EXPECT_EQ(Data::Twinfold::bicrosswalkTyCon().module, "Data.Crosswalk");
}

TEST(OnePosition, IdentityTaggedAndProxy) {
  using Data::Functor::Identity::Identity;
  using Tg = Data::Tagged::Tagged<char, Int>;
  EXPECT_EQ(align(Identity<Int>{1}, Identity<Int>{2}).runIdentity, T(1, 2));
  // The difference 5 - 2 depends on the order of the arguments, which a sum would hide.
  EXPECT_EQ(zipWith([](Int a, Int b) { return a - b; }, Tg{5}, Tg{2}).unTagged, 3);
  EXPECT_EQ(ialignWith([](Unit, const T& t) { return t.here() * t.there(); }, Tg{3}, Tg{4}).unTagged, 12);
  EXPECT_EQ(irepeat<Data::Tagged::Tagged<char>>([](Unit) { return Int(9); }).unTagged, 9);
  int calls = 0;
  auto [l, r] = unzipWith(
      [&calls](Int v) {
        ++calls;
        return std::pair<Int, Int>(v, -v);
      },
      Identity<Int>{4});
  EXPECT_EQ(l.runIdentity + r.runIdentity, 0);
  // Both halves have been read by now, and one call served them both.
  EXPECT_EQ(calls, 1);
  using P = Data::Proxy::Proxy<Int>;
  // The function accepts any arguments, so it fits alignWith and zipWith alike, and it throws if
  // it is ever run. A Proxy has no position to run it on.
  auto boom = [](const auto&...) -> Int { throw std::runtime_error("examined"); };
  EXPECT_EQ(alignWith(boom, P{}, P{}), Data::Proxy::Proxy<Int>{});
  EXPECT_EQ(zipWith(boom, P{}, P{}), Data::Proxy::Proxy<Int>{});
  auto [pl, pr] = unalign(Data::Proxy::Proxy<T>{});
  EXPECT_EQ(pl, P{});
  EXPECT_EQ(pr, P{});
  // The extra parentheses keep the macro from splitting its argument at the comma between the
  // template arguments.
  EXPECT_EQ((nil<Data::Proxy::Proxy<>, Int>()), P{});
}

TEST(SequenceAlign, LengthsDecide) {
  using S = Data::Sequence::Seq<Int>;
  auto items = [](const auto& s) {
    std::vector<T> v;
    for (const T& t : s) v.push_back(t);
    return v;
  };
  // The alignment is as long as the longer sequence, and the two elements without a partner stay
  // on the right side. A zip keeps only the common positions, here one.
  EXPECT_EQ(items(align(S{1, 2}, S{10, 20, 30, 40})),
            (std::vector<T>{T(1, 10), T(2, 20), That<Int>{30}, That<Int>{40}}));
  EXPECT_EQ(items(align(S{1, 2, 3}, S{10})), (std::vector<T>{T(1, 10), This<Int>{2}, This<Int>{3}}));
  EXPECT_TRUE(items(align(S{}, S{})).empty());
  auto [l, r] = unzip(zip(S{1, 2, 3}, S{10}));
  EXPECT_EQ(Data::Sequence::length(l), 1);
  EXPECT_EQ(Data::Sequence::length(r), 1);
  auto idx = ialignWith([](Int i, const T& t) { return i * 100 + static_cast<Int>(t.index()); }, S{1}, S{10, 11});
  std::vector<Int> got(idx.begin(), idx.end());
  // Position 0 has both sides, kind 2, and gives 2; position 1 has only the right one, kind 1, and
  // gives 100 + 1.
  EXPECT_EQ(got, (std::vector<Int>{2, 101}));
}

TEST(NonEmptyAlign, FirstElementsThenTheRest) {
  namespace NE = Data::List::NonEmpty;
  auto ne = [](Int x, List<Int> rest) { return NE::NonEmpty<Int>{Data::Lazy::Lazy<Int>(x), std::move(rest)}; };
  // The head is stored apart from the tail, so it is put back in front to compare the whole as one
  // vector.
  auto all = [](const auto& n) {
    auto v = vec(n.tail);
    v.insert(v.begin(), n.head.force());
    return v;
  };
  // Both operands have a head, so the first position is always a pair; only the tails can differ
  // in length.
  EXPECT_EQ(all(align(ne(1, {}), ne(10, {11}))), (std::vector<T>{T(1, 10), That<Int>{11}}));
  auto h = [](Int i, const T& t) { return i * 100 + static_cast<Int>(t.index()); };
  // The tail's indices continue after the head, so its first element has index 1.
  EXPECT_EQ(all(ialignWith(h, ne(1, {}), ne(10, {11}))), (std::vector<Int>{2, 101}));
  // The heads give 0 + 1 + 10 = 11, and the 2 finds no partner in the empty tail.
  EXPECT_EQ(all(izipWith([](Int i, Int a, Int b) { return i + a + b; }, ne(1, {2}), ne(10, {}))),
            (std::vector<Int>{11}));
  auto r = irepeat<NE::NonEmpty<>>([](Int i) { return i * 2; });
  EXPECT_EQ(r.head.force(), 0);
  // Element 2 of the tail is position 3 of the whole, hence 3 * 2 = 6.
  EXPECT_EQ(Data::List::opBangBang(r.tail, 2), 6);
}
