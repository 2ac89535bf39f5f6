/*
 * Checks that Tagged<Tag, Payload> acts as its payload in each interface tried here, while the tag
 * lives in the type alone. Values are wrapped, passed through an operation and compared through
 * unTagged, often with non-commutative functions so that swapped arguments show. Helper types
 * expose what results cannot: Probe logs the left operand of a comparison, Boom fails the test
 * when called, and Shout has a string conversion of its own. Probe's log outlives a test, so it
 * must be cleared before use.
 */
#include <Data/Tagged.hpp>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include <Control/Exception.hpp>
#include <Data/Maybe.hpp>
#include <Data/Semigroup.hpp>

#include <gtest/gtest.h>

#include "../support/RecordingMonad.hpp"

namespace tarnik {
namespace {
// Records which value stands on the left of each comparison.
struct Probe {
  int id;
  // A function-local static gives all comparisons one log, built on first use. Entries stay until
  // a caller clears them.
  static std::vector<int>& lefts() {
    static std::vector<int> v;
    return v;
  }
};
}  // namespace
namespace Data::Eq {
// The specialization has to stand in the template's own namespace and come before the first use of
// elem on Probe, hence the break in the unnamed namespace.
template <>
struct Eq<Probe> {
  // Answers true whatever the ids are, so a search succeeds at its first comparison and leaves one
  // entry in the log.
  static bool opEqualEqual(const Probe& a, const Probe&) {
    Probe::lefts().push_back(a.id);
    return true;
  }
  static bool opSlashEqual(const Probe& a, const Probe& b) { return !opEqualEqual(a, b); }
};
}  // namespace Data::Eq
namespace {

using Data::Int::Int;
using Data::Tagged::Tagged;
struct Metres {};
struct Feet {};
using M = Tagged<Metres, Int>;

// The tag must take no storage: the wrapper has exactly the payload's size, for a plain number and
// for a class type alike.
static_assert(sizeof(Tagged<Metres, double>) == sizeof(double));
static_assert(sizeof(Tagged<Metres, std::string>) == sizeof(std::string));
static_assert(std::is_trivially_copyable_v<Tagged<Metres, double>>);

TEST(Tagged, ConversionsKeepThePayload) {
  M m{5};
  EXPECT_EQ(Data::Tagged::untag(m), 5);
  Tagged<Feet, Int> f = Data::Tagged::retag<Feet>(m);
  EXPECT_EQ(f.unTagged, 5);
  auto self = Data::Tagged::tagSelf(Int(3));
  static_assert(std::is_same_v<decltype(self), Tagged<Int, Int>>);
  EXPECT_EQ(Data::Tagged::untagSelf(self), 3);
  // The Int(0) argument picks the tag by its type; its value does not appear in the result.
  EXPECT_EQ(Data::Tagged::witness(Tagged<Int, std::string>{"w"}, Int(0)), "w");
  EXPECT_EQ(Data::Tagged::proxy(m, Data::Proxy::Proxy<Metres>{}), 5);
  EXPECT_EQ(Data::Tagged::proxy(m, std::vector<Metres>{}), 5);  // any proxy of the tag
  auto u = Data::Tagged::unproxy<Metres>([](Data::Proxy::Proxy<Metres>) { return Int(9); });
  EXPECT_EQ(u.unTagged, 9);
  auto w = Data::Tagged::tagWith(Data::Proxy::Proxy<Feet>{}, std::string("x"));
  static_assert(std::is_same_v<decltype(w), Tagged<Feet, std::string>>);
  auto p = Data::Tagged::reproxy<Feet>(Data::Proxy::Proxy<Metres>{});
  static_assert(std::is_same_v<decltype(p), Data::Proxy::Proxy<Feet>>);
}

TEST(Tagged, FunctorApplicativeMonad) {
  using T = Tagged<Metres>;
  // The function may change the payload's type: Int 2 times 2.5 gives the double 5.0 under the
  // same tag.
  auto doubled = Data::Functor::fmap([](Int x) { return x * 2.5; }, M{2});
  EXPECT_EQ(doubled.unTagged, 5.0);
  EXPECT_EQ(Data::Functor::opLessDollar(std::string("a"), M{1}).unTagged, "a");
  using Ap = Control::Applicative::Applicative<T>;
  // Subtraction reveals the order: 7 - 2 is 5, while swapped operands would give -5.
  EXPECT_EQ(Ap::liftA2([](Int a, Int b) { return a - b; }, M{7}, M{2}).unTagged, 5);
  EXPECT_EQ(Ap::opStarGreater(M{1}, M{2}).unTagged, 2);
  EXPECT_EQ(Ap::opLessStar(M{1}, M{2}).unTagged, 1);
  auto f = Tagged<Metres, std::function<Int(Int)>>{[](Int x) { return x + 1; }};
  EXPECT_EQ(Ap::opLessStarGreater(f, M{1}).unTagged, 2);
  EXPECT_EQ(T::bind(M{4}, [](Int x) { return M{x * x}; }).unTagged, 16);
}

TEST(Tagged, FoldsTreatThePayloadAsTheOnlyElement) {
  using F = Data::Foldable::Foldable<Tagged<Metres>>;
  M m{4};
  EXPECT_FALSE(F::null(m));
  EXPECT_EQ(F::length(m), 1);
  // The right fold hands over the rest as a lazy value, forced here by *r: 4 - 10 is -6. The left
  // fold below computes 10 - 4, which is 6.
  EXPECT_EQ(F::foldr([](Int x, Data::Lazy::Lazy<Int> r) { return x - *r; }, Int(10), m), -6);
  EXPECT_EQ(F::foldl([](Int z, Int x) { return z - x; }, Int(10), m), 6);
  EXPECT_EQ(F::foldrPrime([](Int x, Int z) { return x * z; }, Int(3), m), 12);
  EXPECT_EQ(F::foldlPrime([](Int z, Int x) { return z * x; }, Int(3), m), 12);
  // Folds without a start value have nothing to combine when there is one element, so the counter
  // must still be 0 after both.
  int calls = 0;
  EXPECT_EQ(F::foldr1([&](Int a, Int) { ++calls; return a; }, m), 4);
  EXPECT_EQ(F::foldl1([&](Int a, Int) { ++calls; return a; }, m), 4);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(F::maximum(m), 4);
  EXPECT_EQ(F::minimum(m), 4);
  EXPECT_EQ(Data::List::toVector(F::toList(m)), std::vector<Int>{4});
  EXPECT_EQ(F::foldMap([](Int x) { return std::to_string(x); }, m), "4");
  EXPECT_EQ(F::foldMapPrime([](Int x) { return std::to_string(x); }, m), "4");
  EXPECT_TRUE(F::elem(Int(4), m));
  // 0 + (-0) is +0; 1 * v keeps v.
  double s = F::sum(Tagged<Metres, double>{-0.0});
  EXPECT_FALSE(std::signbit(s));
  EXPECT_EQ(F::product(Tagged<Metres, double>{2.5}), 2.5);
}

TEST(Tagged, ElemPutsTheSoughtValueOnTheLeft) {
  Probe::lefts().clear();
  EXPECT_TRUE(Data::Foldable::Foldable<Tagged<Metres>>::elem(Probe{1}, Tagged<Metres, Probe>{Probe{2}}));
  // The sought value has id 1 and the payload id 2; a log of 2 would mean that the operands were
  // swapped.
  EXPECT_EQ(Probe::lefts(), std::vector<int>{1});
}

TEST(Tagged, TraverseUsesFmapWhileMapMUsesBind) {
  using R = RecordingMonad;
  using Tr = Data::Traversable::Traversable<Tagged<Metres>>;
  auto viaBind = Tr::mapM<R>([](Int x) { return R::record("f", x + 1); }, M{1});
  auto [v, trace] = R::run(viaBind);
  // The payload alone cannot tell the two routes apart. The trace can: f took effect once, and the
  // one recorded bind shows that mapM went through bind.
  EXPECT_EQ(v.unTagged, 2);
  EXPECT_EQ(trace.effects, std::vector<std::string>{"f"});
  EXPECT_EQ(trace.binds, 1u);

  auto some = Tr::traverse<Data::Maybe::Maybe>([](Int x) { return std::optional<Int>(x * 3); }, M{2});
  ASSERT_TRUE(some.has_value());
  EXPECT_EQ(some->unTagged, 6);
  // An empty result from the function makes the whole traversal empty, with no Tagged inside.
  auto none = Tr::traverse<Data::Maybe::Maybe>([](Int) { return std::optional<Int>(); }, M{2});
  EXPECT_FALSE(none.has_value());
  auto seq = Tr::sequenceA<Data::Maybe::Maybe>(Tagged<Metres, std::optional<Int>>{7});
  EXPECT_EQ(seq->unTagged, 7);
}

// A function that must never be called.
struct Boom {
  // Accepts any number and type of arguments, so it can fill every tag-side function slot.
  template <class... A>
  Int operator()(A&&...) const {
    // Records a failure without leaving the function, so the return below still gives the caller
    // an Int.
    ADD_FAILURE() << "tag-side function called";
    return 0;
  }
};

TEST(Tagged, TwoParameterFormsNeverTouchTheTagSide) {
  auto mapped = Data::Bifunctor::bimap(Boom{}, [](Int x) { return x + 1; }, M{1});
  EXPECT_EQ(mapped.unTagged, 2);
  EXPECT_EQ(Data::Bifunctor::first(Boom{}, M{1}).unTagged, 1);
  EXPECT_EQ(Data::Bifunctor::second([](Int x) { return x * 2; }, M{3}).unTagged, 6);
  using BF = Data::Bifoldable::Bifoldable<Tagged<>>;
  EXPECT_EQ(BF::bifoldMap(Boom{}, [](Int x) { return std::to_string(x); }, M{5}), "5");
  // 5 - 1 is 4 here, and 1 - 5 is -4 in the left fold below, so each direction keeps its own
  // argument order.
  EXPECT_EQ(BF::bifoldr(Boom{}, [](Int x, Data::Lazy::Lazy<Int> z) { return x - *z; }, Int(1), M{5}), 4);
  EXPECT_EQ(BF::bifoldl(Boom{}, [](Int z, Int x) { return z - x; }, Int(1), M{5}), -4);
  EXPECT_EQ(BF::bifold(Tagged<Metres, std::string>{"s"}), "s");
  auto t = Data::Bitraversable::Bitraversable<Tagged<>>::bitraverse<Data::Maybe::Maybe>(
      Boom{}, [](Int x) { return std::optional<Int>(x); }, M{8});
  EXPECT_EQ(t->unTagged, 8);
  using namespace Data::Functor::Classes;
  EXPECT_TRUE(Eq2<Tagged<>>::liftEq2(Boom{}, [](Int a, Int b) { return a == b; }, M{1}, M{1}));
  EXPECT_EQ(Ord2<Tagged<>>::liftCompare2(Boom{}, [](Int a, Int b) { return Data::Ord::compare(a, b); }, M{1}, M{2}),
            Data::Ord::LT);
  std::string out;
  // Of the four functions only the third may be called. Precedence 11 puts parentheses around the
  // whole, and the negative payload gets its own pair as a constructor argument.
  Show2<Tagged<>>::liftShowsPrec2(Boom{}, Boom{}, showsPrecOf<Int>(), Boom{}, 11, M{-5}, out);
  EXPECT_EQ(out, "(Tagged (-5))");
}

TEST(Tagged, ComparesAsThePayload) {
  EXPECT_TRUE(M{1} == M{1});
  EXPECT_TRUE(M{1} != M{2});
  EXPECT_TRUE(M{1} < M{2});
  EXPECT_EQ(Data::Ord::compare(M{3}, M{2}), Data::Ord::GT);
  EXPECT_EQ(Data::Ord::Ord<M>::max(M{3}, M{2}).unTagged, 3);
  using namespace Data::Functor::Classes;
  EXPECT_TRUE(eq1(M{4}, M{4}));
  EXPECT_EQ(compare1(M{4}, M{5}), Data::Ord::LT);
}

TEST(Tagged, SemigroupAndMonoidFollowTheCombination) {
  using T = Tagged<Metres, std::string>;
  using SG = Data::Semigroup::Semigroup<T>;
  using MO = Data::Monoid::Monoid<T>;
  EXPECT_EQ(SG::opLessGreater(T{"a"}, T{"b"}).unTagged, "ab");
  EXPECT_EQ(SG::sconcat(std::vector<T>{T{"a"}, T{"b"}, T{"c"}}).unTagged, "abc");
  EXPECT_EQ(SG::sconcat(std::vector<T>{T{"only"}}).unTagged, "only");
  EXPECT_EQ(SG::stimes(Int(3), T{"ab"}).unTagged, "ababab");
  EXPECT_EQ(MO::mconcat(std::vector<T>{}).unTagged, "");
  EXPECT_EQ(MO::mconcat(std::vector<T>{T{"x"}, T{"y"}}).unTagged, "xy");
  EXPECT_EQ(MO::mappend(T{"p"}, T{"q"}).unTagged, "pq");
}

TEST(Tagged, TextForms) {
  struct Case {
    Int prec;
    Int value;
    const char* text;
  };
  // Parentheses appear only above precedence 10, that of function application: 10 leaves the text
  // bare and 11 wraps it. A negative payload is wrapped even at 0.
  for (const Case& c : std::vector<Case>{{0, 5, "Tagged 5"}, {11, 5, "(Tagged 5)"}, {0, -5, "Tagged (-5)"},
                                         {10, 7, "Tagged 7"}}) {
    std::string out;
    Text::Show::showsPrec(c.prec, M{c.value}, out);
    EXPECT_EQ(out, c.text);
  }
  EXPECT_EQ(Text::Show::show(std::vector<M>{M{1}, M{2}}), "[Tagged 1,Tagged 2]");
}

TEST(Tagged, Reading) {
  struct Case {
    Int prec;
    const char* text;
    std::vector<Int> values;
  };
  // At 11 the text must bring its own parentheses, while extra pairs and leading spaces are
  // accepted at 0. "Taggedx" is one longer name, not the constructor followed by x, and record
  // syntax is not read.
  for (const Case& c : std::vector<Case>{{0, "Tagged 5", {5}},
                                         {0, "(Tagged 5)", {5}},
                                         {0, "  ((Tagged 5))", {5}},
                                         {11, "Tagged 5", {}},
                                         {11, "(Tagged 5)", {5}},
                                         {0, "Tagged(5)", {5}},
                                         {0, "Taggedx 5", {}},
                                         {0, "Tagged {unTagged = 5}", {}}}) {
    std::vector<Int> got;
    // A reader returns each possible parse with the text it left over; only parses that used up
    // the input count.
    for (auto& [v, rest] : Text::Read::Read<M>::readsPrec(c.prec, c.text))
      if (rest.empty()) got.push_back(v.unTagged);
    EXPECT_EQ(got, c.values) << c.text << " at " << c.prec;
  }
  EXPECT_EQ(Text::Read::read<std::vector<M>>("[Tagged 1,Tagged 2]").size(), 2u);
}

TEST(Tagged, NumbersForwardToThePayload) {
  using N = Data::Num::Num<M>;
  EXPECT_EQ((M{7} + M{3}).unTagged, 10);
  EXPECT_EQ((M{7} - M{3}).unTagged, 4);
  EXPECT_EQ((M{7} * M{3}).unTagged, 21);
  EXPECT_EQ((-M{7}).unTagged, -7);
  EXPECT_EQ(N::abs(M{-7}).unTagged, 7);
  EXPECT_EQ(N::signum(M{-7}).unTagged, -1);
  EXPECT_EQ(N::fromInteger(Data::Integer::Integer(12)).unTagged, 12);
  using I = Data::Num::Integral<M>;
  // div rounds down and quot towards zero: -3.5 becomes -4 and -3. The remainder of div is then 1,
  // since -4 * 2 + 1 is -7.
  EXPECT_EQ(I::div(M{-7}, M{2}).unTagged, -4);
  EXPECT_EQ(I::quot(M{-7}, M{2}).unTagged, -3);
  EXPECT_EQ(I::mod(M{-7}, M{2}).unTagged, 1);
  EXPECT_EQ(I::toInteger(M{-7}), Data::Integer::Integer(-7));
  EXPECT_THROW(I::quot(M{1}, M{0}), Control::Exception::ArithException);
  static_assert(Data::Num::IsIntegral<M>);
  static_assert(Data::Num::IsRealFloat<Tagged<Metres, double>>);
  static_assert(Data::Enum::IsEnum<M>);
}

TEST(Tagged, PairResultsAreDeferred) {
  // Division by zero must not throw while the pair is made or unpacked; each half throws when it
  // is dereferenced. Plain quot, tested above, throws at the call.
  auto [q, r] = Data::Tagged::quotRem(M{7}, M{0});
  EXPECT_THROW(*q, Control::Exception::ArithException);
  EXPECT_THROW(*r, Control::Exception::ArithException);
  auto [d, m] = Data::Tagged::divMod(M{-7}, M{2});
  EXPECT_EQ(d->unTagged, -4);
  EXPECT_EQ(m->unTagged, 1);
  // The split truncates towards zero, so both parts keep the sign: -2.5 gives -2 and -0.5.
  auto [whole, frac] = Data::Tagged::properFraction<Int>(Tagged<Metres, double>{-2.5});
  EXPECT_EQ(*whole, -2);
  EXPECT_EQ(frac->unTagged, -0.5);
}

TEST(Tagged, LogarithmsByTheirFormulas) {
  using F = Data::Num::Floating<Tagged<Metres, double>>;
  // Pins the plain formula log(1 + x): 1 + 1e-20 rounds to 1.0 in a double, so the result is
  // exactly 0. A precise log1p would return about 1e-20. The same rounding makes expm1 give 0.
  EXPECT_EQ(F::log1p({1e-20}).unTagged, 0.0);
  EXPECT_EQ(F::expm1({1e-20}).unTagged, 0.0);
  EXPECT_EQ(F::log1pexp({0.0}).unTagged, std::log(2.0));
  // Exact equality holds only if both sides do the same operations in the same order, so the
  // expected value spells the formula out.
  EXPECT_EQ(F::log1mexp({-1.0}).unTagged, std::log(1.0 + -std::exp(-1.0)));
  EXPECT_EQ(F::sqrt({9.0}).unTagged, 3.0);
  EXPECT_EQ((Data::Num::RealFloat<Tagged<Metres, double>>::floatDigits()), 53);
}

TEST(Tagged, EnumerationsBoundsBitsAndIndices) {
  using E = Data::Enum::Enum<M>;
  std::vector<Int> got;
  for (const M& x : E::enumFromTo(M{1}, M{4})) got.push_back(x.unTagged);
  EXPECT_EQ(got, (std::vector<Int>{1, 2, 3, 4}));
  EXPECT_EQ(E::succ(M{1}).unTagged, 2);
  EXPECT_EQ(Data::Enum::Bounded<M>::maxBound().unTagged, std::numeric_limits<Int>::max());
  using T8 = Tagged<Metres, std::uint8_t>;
  using Bi = Data::Bits::Bits<T8>;
  EXPECT_EQ(Bi::opDotAmpDot(T8{0b1100}, T8{0b1010}).unTagged, 0b1000);
  // 0x81 has its top and bottom bits set; the top one wraps round to bit 0 and the bottom one
  // moves to bit 1, giving 0x03.
  EXPECT_EQ(Bi::rotateL(T8{0x81}, 1).unTagged, 0x03);
  EXPECT_EQ(Bi::popCount(T8{0xff}), 8);
  EXPECT_EQ(Data::Bits::FiniteBits<T8>::countLeadingZeros(T8{1}), 7);
  using X = Data::Ix::Ix<M>;
  // The index is the distance from the lower bound, 13 - 10. Both bounds belong to the range, so
  // its size below is 20 - 10 + 1, or 11.
  EXPECT_EQ(X::index({M{10}, M{20}}, M{13}), 3);
  EXPECT_EQ(X::rangeSize({M{10}, M{20}}), 11);
  EXPECT_EQ(X::range({M{1}, M{3}}).size(), 3u);
}

TEST(Tagged, StorageIsThePayloads) {
  using St = Foreign::Storable::Storable<M>;
  EXPECT_EQ(St::sizeOf(), 8);
  EXPECT_EQ(St::alignment(), 8);
  M cells[3] = {M{0}, M{0}, M{0}};
  // This offset counts elements, so 2 reaches cells[2]. The byte offset 8 used further down is one
  // 8-byte cell, and so lands on cells[1].
  St::pokeElemOff(cells, 2, M{42});
  EXPECT_EQ(cells[2].unTagged, 42);
  EXPECT_EQ(St::peekElemOff(cells, 2).unTagged, 42);
  St::pokeByteOff(cells, 8, M{7});
  EXPECT_EQ(St::peek(cells + 1).unTagged, 7);
}

}  // namespace
}  // namespace tarnik

namespace tarnik {
namespace {

TEST(Tagged, GenericRepresentationIsThePayload) {
  using G = Data::Generics::Generic<Data::Tagged::Tagged<Metres, Int>>;
  auto rep = G::from(Data::Tagged::Tagged<Metres, Int>{4});
  EXPECT_EQ(rep.unK1, 4);
  EXPECT_EQ(G::to(rep).unTagged, 4);
  EXPECT_EQ(G::meta().constructors.at(0).name, "Tagged");
  using G1 = Data::Generics::Generic1<Data::Tagged::Tagged<Metres>>;
  // Here the payload type is left open as the parameter, so the round trip works for a string
  // under the same tag.
  EXPECT_EQ(G1::to1(G1::from1(Data::Tagged::Tagged<Metres, std::string>{"p"})).unTagged, "p");
}

}  // namespace
}  // namespace tarnik

namespace tarnik {
namespace {
// A payload whose string literal is upper-cased.
struct Shout {
  std::string text;
};
}  // namespace
// Must be visible before fromString<Loud> is instantiated below, and cannot be declared inside the
// unnamed namespace.
template <>
struct Data::String::IsString<Shout> {
  static Shout fromString(const std::string& s) {
    Shout r{s};
    // toupper is undefined for negative values other than EOF, which a signed char may hold, so
    // each character passes through unsigned char first.
    for (char& c : r.text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
  }
};
namespace {

TEST(Tagged, StringLiteralsAreThePayloads) {
  using Loud = Tagged<Metres, Shout>;
  using Plain = Tagged<Feet, std::string>;
  // Upper case in the result proves that the payload's own conversion ran; the plain string below
  // comes through unchanged.
  EXPECT_EQ(Data::String::fromString<Loud>("hi").unTagged.text, "HI");
  EXPECT_EQ(Data::String::fromString<Plain>("as is").unTagged, "as is");
  static_assert(!Data::String::IsStringType<Tagged<Metres, Int>>);
}

}  // namespace
}  // namespace tarnik
