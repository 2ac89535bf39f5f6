/*
 * Tests arrays held in raw memory blocks: access, conversion to and from mutable arrays, updates,
 * construction and the general instances. A central question is whether a result shares its
 * source's block or owns a new one, so many checks compare addresses or write through one handle
 * and read through another. Error texts are compared whole, including the site and the offending
 * numbers. Lengths are counted in elements, while address differences are in bytes.
 */
#include <Control/Monad/IO.hpp>
#include <Control/Monad/ST.hpp>
#include <Data/Maybe.hpp>
#include <Data/Raduda/Storable.hpp>
#include <Data/Raduda/Storable/Mutable.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

#include "../support/Errors.hpp"
#include "Support.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace tarnik;

namespace {

namespace Sto = Data::Raduda::Storable;
namespace StoM = Data::Raduda::Storable::Mutable;
using ST = Control::Monad::ST::ST;
using Int = std::int64_t;
using Longs = std::vector<Int>;
using namespace radudatest;

Sto::Raduda<Int> stoInts(Longs xs) { return Sto::fromList(xs); }

TEST(StorableAccess, ChecksNameTheGenericSites) {
  auto empty = Sto::empty<Int>();
  struct Case {
    std::function<void()> run;
    std::string text;
  };
  // The numbers show how each function gets its index. last asks for length - 1, which is -1 on an
  // empty array, and init and tail become slices of count -1. Slice errors list start, count and
  // length, so (4,0,3) is refused for its start although it asks for no elements.
  for (const Case& c : {
           Case{[&] { (void)Sto::head(empty); }, genericSite + "257 ((!)): index out of bounds (0,0)"},
           Case{[&] { (void)Sto::last(empty); }, genericSite + "257 ((!)): index out of bounds (-1,0)"},
           Case{[&] { (void)Sto::opBang(stoInts({1, 2}), 2); }, genericSite + "257 ((!)): index out of bounds (2,2)"},
           Case{[&] { (void)Sto::headM<Control::Monad::Identity>(empty); }, genericSite + "342 (indexM): index out of bounds (0,0)"},
           Case{[&] { (void)Sto::lastM<Control::Monad::Identity>(empty); }, genericSite + "342 (indexM): index out of bounds (-1,0)"},
           Case{[&] { (void)Sto::init(empty); }, genericSite + "408 (slice): invalid slice (0,-1,0)"},
           Case{[&] { (void)Sto::tail(empty); }, genericSite + "408 (slice): invalid slice (1,-1,0)"},
           Case{[&] { (void)Sto::slice(4, 0, stoInts({1, 2, 3})); }, genericSite + "408 (slice): invalid slice (4,0,3)"},
       })
    EXPECT_EQ(errText(c.run), c.text);
}

TEST(StorableAccess, SlicesShareTheBlockAndClampTheirCounts) {
  auto v = stoInts({10, 20, 30, 40});
  struct Case {
    Int k;
    Longs taken, dropped;
  };
  // Counts outside the array are clamped: -1 acts as 0 and 9 as 4. splitAt has to agree with take
  // and drop for each of them.
  for (const Case& c : {Case{-1, {}, {10, 20, 30, 40}}, Case{0, {}, {10, 20, 30, 40}}, Case{3, {10, 20, 30}, {40}},
                        Case{9, {10, 20, 30, 40}, {}}}) {
    EXPECT_EQ(listValues(Sto::take(c.k, v)), c.taken) << c.k;
    EXPECT_EQ(listValues(Sto::drop(c.k, v)), c.dropped) << c.k;
    auto [a, b] = Sto::splitAt(c.k, v);
    EXPECT_EQ(listValues(a), c.taken);
    EXPECT_EQ(listValues(b), c.dropped);
  }
  // The count 9 is clamped to 4, and four elements of 8 bytes put the empty slice 32 bytes on.
  EXPECT_EQ(addressOf(Sto::drop(9, v)), addressOf(v) + 32) << "an empty slice at the end";
  auto one = Sto::singleton(Int{5});
  EXPECT_EQ(addressOf(Sto::tail(one)), addressOf(one) + 8);
  EXPECT_EQ(Sto::length(Sto::init(one)), 0);
  // A start equal to the length is allowed for an empty slice; the same call on three elements
  // raises in the test above.
  EXPECT_EQ(Sto::length(Sto::slice(4, 0, v)), 0);
  EXPECT_FALSE(Sto::opBangQuery(v, -1).has_value());
  EXPECT_EQ(Data::Raduda::Fusion::Util::force(*Sto::opBangQuery(v, 3)), 40);
  auto u = Sto::uncons(v);
  ASSERT_TRUE(u.has_value());
  EXPECT_EQ(u->first, 10);
  // The rest begins one element, 8 bytes, further on in the same block.
  EXPECT_EQ(addressOf(u->second), addressOf(v) + 8);
  EXPECT_FALSE(Sto::unsnoc(Sto::empty<Int>()).has_value());
  EXPECT_EQ(Sto::unsnoc(one)->second, 5);
  EXPECT_EQ(Sto::indexM<Control::Monad::Identity>(v, 2), 30);
  EXPECT_EQ(Sto::unsafeLast(v), 40);
}

TEST(StorableFreezing, CopiesOwnFreshBlocksRelabellingSharesOne) {
  auto mv = StoM::generate<ST, Int>(3, [](Int i) { return i; });
  auto shared = Sto::unsafeFreeze<ST>(mv);
  // The copy has to be taken before the write below, since the 42 is what tells the shared block
  // from the copied one.
  auto copied = Sto::freeze<ST>(mv);
  StoM::write<ST>(mv, 0, Int{42});
  EXPECT_EQ(listValues(shared), (Longs{42, 1, 2}));
  EXPECT_EQ(listValues(copied), (Longs{0, 1, 2}));

  auto v = stoInts({1, 2, 3});
  // The write goes to a copy that nobody keeps, so v stays as it was.
  StoM::write<ST>(Sto::thaw<ST>(v), 0, Int{9});
  EXPECT_EQ(listValues(v), (Longs{1, 2, 3}));
  // Here the mutable array is v's own block under another type, so the write shows in v. Code that
  // shares an array must not use it this way.
  StoM::write<ST>(Sto::unsafeThaw<ST>(v), 0, Int{9});
  EXPECT_EQ(listValues(v), (Longs{9, 2, 3}));
  EXPECT_EQ(Sto::length(Sto::freeze<ST>(StoM::new_<ST, Int>(0))), 0);

  auto target = StoM::replicate<ST, Int>(3, Int{0});
  EXPECT_EQ(errText([&] { Sto::copy<ST>(target, stoInts({1, 2, 3, 4})); }), genericSite + "2243 (copy): length mismatch");
  // The lengths are compared before anything is written: the target is still all zeros.
  EXPECT_EQ(listValues(Sto::unsafeFreeze<ST>(target)), (Longs{0, 0, 0}));
  Sto::copy<ST>(target, v);
  EXPECT_EQ(listValues(Sto::unsafeFreeze<ST>(target)), (Longs{9, 2, 3}));
  // Two empty arrays have matching lengths, so this must pass without an error.
  Sto::copy<ST>(StoM::new_<ST, Int>(0), Sto::empty<Int>());
}

TEST(StorableUpdates, ChecksAndResults) {
  auto two = stoInts({1, 2});
  using P = std::pair<Int, Int>;
  // Updates apply in list order, so the later 8 replaces the 7 at index 0.
  EXPECT_EQ(listValues(Sto::opSlashSlash(two, std::vector<P>{{0, 7}, {0, 8}})), (Longs{8, 2}));
  EXPECT_EQ(errText([&] { Sto::opSlashSlash(two, std::vector<P>{{2, 0}}); }),
            mutableSite + "991 (update): index out of bounds (2,2)");
  auto add = [](Int a, Int b) { return a + b; };
  // Repeated indices accumulate: 0 + 5 + 7 is 12.
  EXPECT_EQ(listValues(Sto::accum(add, stoInts({0, 0}), std::vector<P>{{1, 5}, {1, 7}})), (Longs{0, 12}));
  EXPECT_EQ(errText([&] { Sto::accum(add, two, std::vector<P>{{-1, 0}}); }),
            mutableSite + "979 (accum): index out of bounds (-1,2)");
  // Indices and values are paired until the shorter runs out, so the one value goes to index 2,
  // and indices 0 and 1 are left alone.
  EXPECT_EQ(listValues(Sto::update_(stoInts({1, 2, 3}), stoInts({2, 0, 1}), stoInts({9}))), (Longs{1, 2, 9}));
  // Both pairs hit index 2: 3 + 10 + 20 is 33.
  EXPECT_EQ(listValues(Sto::accumulate_(add, stoInts({1, 2, 3}), stoInts({2, 2}), Sto::fromList(std::vector<Int>{10, 20}))),
            (Longs{1, 2, 33}));
  EXPECT_EQ(listValues(Sto::unsafeUpd(two, std::vector<P>{{1, 4}})), (Longs{1, 4}));
  // The unchecked update also works on a copy, so skipping the bounds check does not mean writing
  // in place.
  EXPECT_EQ(listValues(two), (Longs{1, 2})) << "updates copy";
}

TEST(StorableUpdates, ReorderingAndForcing) {
  auto three = stoInts({1, 2, 3});
  // Each index picks one source element, so indices may repeat and the result has the length of
  // the index array.
  EXPECT_EQ(listValues(Sto::backpermute(three, stoInts({2, 0, 0}))), (Longs{3, 1, 1}));
  EXPECT_EQ(Sto::length(Sto::backpermute(Sto::empty<Int>(), Sto::empty<Int>())), 0);
  EXPECT_EQ(errText([&] { Sto::backpermute(three, stoInts({3})); }), genericSite + "1025 (backpermute): index out of bounds (3,3)");
  // The first index is valid; the error names the second, -1, with the source length 3.
  EXPECT_EQ(errText([&] { Sto::backpermute(three, stoInts({0, -1})); }),
            genericSite + "1025 (backpermute): index out of bounds (-1,3)");
  EXPECT_EQ(listValues(Sto::reverse(three)), (Longs{3, 2, 1}));
  EXPECT_EQ(listValues(Sto::reverse(Sto::reverse(three))), (Longs{1, 2, 3}));
  EXPECT_EQ(Sto::length(Sto::reverse(Sto::empty<Int>())), 0);

  auto big = Sto::generate(1000, [](Int i) { return i; });
  // A slice shares the block of all 1000 elements; force copies its three into one of their own,
  // so the large block need not be kept for them.
  auto forced = Sto::force(Sto::slice(10, 3, big));
  EXPECT_EQ(listValues(forced), (Longs{10, 11, 12}));
  // Comparing owners is the real test, as two addresses can differ and still lie in the same
  // block.
  EXPECT_FALSE(forced.ptr.owner() == big.ptr.owner()) << "a block of its own";
  EXPECT_EQ(Sto::length(Sto::force(Sto::empty<double>())), 0);

  // The function changes a mutable copy in place, and three keeps its values.
  auto changed = Sto::modify([](const StoM::MRaduda<Int>& mv) { StoM::set<ST>(mv, Int{4}); }, three);
  EXPECT_EQ(listValues(changed), (Longs{4, 4, 4}));
  EXPECT_EQ(listValues(three), (Longs{1, 2, 3}));
}

TEST(StorableUpdates, BooleanReductionsReadFourByteWords) {
  // Builds a bool array from raw 32-bit words, which allows patterns that ordinary bool writes
  // would not produce.
  auto flags = [](std::vector<std::int32_t> raw) {
    auto mv = StoM::new_<ST, bool>(Int(raw.size()));
    // The copy length is in bytes, four for each bool element of this storage.
    Foreign::Marshal::Utils::copyBytes(mv.ptr.address(), raw.data(), Int(raw.size()) * 4);
    return Sto::unsafeFreeze<ST>(mv);
  };
  struct Case {
    std::vector<std::int32_t> raw;
    bool anyTrue, allTrue;
  };
  // Any nonzero word counts as true. The value 2 has its lowest bit clear and 1 << 31 has only the
  // top bit set, so a test of one bit or one byte would misread them. An empty array gives false
  // for or_ and true for and_.
  for (const Case& c : {Case{{}, false, true}, Case{{0, 0}, false, false}, Case{{0, 2}, true, false},
                        Case{{-1, 1}, true, true}, Case{{1 << 31}, true, true}}) {
    EXPECT_EQ(Sto::or_(flags(c.raw)), c.anyTrue);
    EXPECT_EQ(Sto::and_(flags(c.raw)), c.allTrue);
  }
}

TEST(StorableConstruction, CountsSeedsAndRanges) {
  EXPECT_EQ(listValues(Sto::replicate(3, 2.5)), (std::vector<double>{2.5, 2.5, 2.5}));
  EXPECT_EQ(Sto::length(Sto::replicate(-1, 2.5)), 0);
  EXPECT_EQ(listValues(Sto::generate(4, [](Int i) { return i * i; })), (Longs{0, 1, 4, 9}));
  EXPECT_EQ(listValues(Sto::iterateN(4, [](Int x) { return 2 * x; }, Int{1})), (Longs{1, 2, 4, 8}));
  EXPECT_EQ(listValues(Sto::enumFromN(Int{10}, 3)), (Longs{10, 11, 12}));
  EXPECT_EQ(listValues(Sto::enumFromStepN(Int{1}, Int{-2}, 3)), (Longs{1, -1, -3}));
  EXPECT_EQ(Sto::length(Sto::enumFromTo(Int{5}, Int{4})), 0);
  // The step is 3 - 1, and the range stops at 7 because 9 would pass the limit of 8.
  EXPECT_EQ(listValues(Sto::enumFromThenTo(Int{1}, Int{3}, Int{8})), (Longs{1, 3, 5, 7}));
  auto five = Sto::unfoldr([](Int k) { return k < 5 ? std::optional(std::pair(k, k + 1)) : std::nullopt; }, Int{0});
  EXPECT_EQ(listValues(five), (Longs{0, 1, 2, 3, 4}));
  EXPECT_EQ(Sto::length(Sto::unfoldr([](Int) { return std::optional<std::pair<Int, Int>>(); }, Int{0})), 0);
  // This function never ends by itself, so the count 2 is what stops it.
  EXPECT_EQ(listValues(Sto::unfoldrN(2, [](Int k) { return std::optional(std::pair(k, k + 1)); }, Int{0})), (Longs{0, 1}));
  EXPECT_EQ(listValues(Sto::fromListN(2, Longs{7, 8, 9})), (Longs{7, 8}));
  // The count is an upper limit: a shorter list gives a shorter array, not an error.
  EXPECT_EQ(listValues(Sto::fromListN(5, std::vector<bool>{true, false})), (std::vector<bool>{true, false}));
  // The function receives the part built so far, whose length runs 0, 1, 2, 3, which gives 0, 10,
  // 20, 30.
  EXPECT_EQ(listValues(Sto::constructN<Int>(4, [](const Sto::Raduda<Int>& p) { return Sto::length(p) * 10; })),
            (Longs{0, 10, 20, 30}));
  // A negative length raises here, whereas replicate above treats it as 0.
  EXPECT_EQ(errText([] { Sto::constructN<Int>(-1, [](const Sto::Raduda<Int>&) { return Int{0}; }); }),
            mutableSite + "466 (new): negative length -1");
}

TEST(StorableConstruction, JoiningCopiesIntoOneExactBlock) {
  EXPECT_EQ(listValues(Sto::cons(Int{0}, stoInts({1, 2}))), (Longs{0, 1, 2}));
  EXPECT_EQ(listValues(Sto::snoc(stoInts({1, 2}), Int{3})), (Longs{1, 2, 3}));
  EXPECT_EQ(listValues(Sto::opPlusPlus(stoInts({1}), stoInts({2, 3}))), (Longs{1, 2, 3}));
  EXPECT_EQ(listValues(Sto::concat(std::vector{stoInts({1, 2}), Sto::empty<Int>(), stoInts({3, 4, 5})})), (Longs{1, 2, 3, 4, 5}));
  EXPECT_EQ(Sto::length(Sto::concat(std::vector<Sto::Raduda<Int>>{})), 0);
  // Lengths that only the caller's pointers can claim: their sum wraps, and
  // nothing is allocated or copied.
  auto huge = Sto::unsafeFromForeignPtr0(Sto::empty<Int>().ptr, Int{1} << 62);
  // Each length is 2 to the power 62, so the sum is one past the largest Int and wraps to the
  // smallest.
  EXPECT_EQ(errText([&] { Sto::opPlusPlus(huge, huge); }),
            "Data.Raduda.Fusion.Bundle.Size.checkedAdd: overflow: -9223372036854775808");
  auto sole = stoInts({4, 5});
  // Even a single array is copied rather than returned as it is, so the result has its own block.
  auto joined = Data::Semigroup::sconcat(std::vector{sole});
  EXPECT_EQ(listValues(joined), (Longs{4, 5}));
  EXPECT_NE(addressOf(joined), addressOf(sole)) << "a fresh copy";
  using IntMonoid = Data::Monoid::Monoid<Sto::Raduda<Int>>;
  EXPECT_EQ(Sto::length(IntMonoid::mempty()), 0);
  EXPECT_EQ(addressOf(IntMonoid::mempty()), addressOf(IntMonoid::mempty())) << "one block, shared";
  EXPECT_EQ(listValues(Data::Semigroup::opLessGreater(sole, stoInts({6}))), (Longs{4, 5, 6}));
}

TEST(StorableConstruction, MonadicProducersRunEveryActionFirst) {
  using IO = Control::Monad::IO::IO;
  namespace U = Data::Raduda::Fusion::Util;
  Longs order;
  // The actions run during this call, before the array is forced below, and in index order.
  auto v = Sto::generateM<IO, Int>(3, [&](Int i) {
    order.push_back(i);
    return i + 100;
  });
  EXPECT_EQ(order, (Longs{0, 1, 2}));
  EXPECT_EQ(listValues(U::force(v)), (Longs{100, 101, 102}));
  Int calls = 0;
  (void)Sto::replicateM<IO, Int>(0, [&] { return ++calls; });
  EXPECT_EQ(calls, 0);
  // One empty result makes the whole production empty, so no array comes back.
  auto none = Sto::replicateM<Data::Maybe::Maybe, Int>(3, [] { return std::optional<Int>(); });
  EXPECT_FALSE(none.has_value());
  auto big = Sto::generateM<IO, Int>(1'000'000, [](Int i) { return i % 7; });
  EXPECT_EQ(Sto::length(U::force(big)), 1'000'000);
  // Reading the last index checks that the fill reached the end of a large array.
  EXPECT_EQ(Sto::unsafeIndex(U::force(big), 999'999), 999'999 % 7);
}

TEST(StorableConstruction, CreateFreezesTheCallersBlockInPlace) {
  Foreign::Ptr::Ptr<Int> seen = nullptr;
  auto v = Sto::create([&] {
    auto mv = StoM::replicate<ST, Int>(2, Int{3});
    // The address is noted while the array is still mutable; finding it again in the result proves
    // that freezing did not copy.
    seen = mv.ptr.address();
    return mv;
  });
  EXPECT_EQ(v.ptr.address(), seen);
  // createT does the same for a container of mutable arrays, freezing each one and keeping the
  // container's shape.
  auto both = Sto::createT([] {
    return std::vector{StoM::replicate<ST, Int>(1, Int{1}), StoM::replicate<ST, Int>(2, Int{2})};
  });
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(listValues(both[1]), (Longs{2, 2}));
}

TEST(StorableInstances, EqualityAndOrderingAreLexicographic) {
  struct Case {
    Longs a, b;
    Data::Ord::Ordering order;
  };
  // The first difference decides, so {2} is above {1,5} despite being shorter; with no difference
  // the shorter array is the lower one. Equality must agree with the ordering in each case.
  for (const Case& c : {Case{{}, {}, Data::Ord::EQ}, Case{{}, {1}, Data::Ord::LT}, Case{{1, 2}, {1, 2, 3}, Data::Ord::LT},
                        Case{{2}, {1, 5}, Data::Ord::GT}, Case{{1, 2}, {1, 2}, Data::Ord::EQ}}) {
    EXPECT_EQ(Data::Ord::compare(stoInts(c.a), stoInts(c.b)), c.order);
    EXPECT_EQ(Data::Eq::opEqualEqual(stoInts(c.a), stoInts(c.b)), c.order == Data::Ord::EQ);
    EXPECT_EQ(Data::Eq::opSlashEqual(stoInts(c.a), stoInts(c.b)), c.order != Data::Ord::EQ);
  }
  auto x = stoInts({1, 2});
  auto y = stoInts({1, 2});
  EXPECT_EQ(addressOf(Data::Ord::max(x, y)), addressOf(y)) << "max keeps the second of equals";
  EXPECT_EQ(addressOf(Data::Ord::min(x, y)), addressOf(x)) << "min keeps the first of equals";
}

TEST(StorableInstances, TextFormIsTheElementList) {
  EXPECT_EQ(Text::Show::show(stoInts({1, -2, 3})), "[1,-2,3]");
  std::string atEleven;
  // The list form has its own brackets, so precedence 11 adds no parentheses, even around a
  // negative element.
  Text::Show::showsPrec(11, stoInts({-1}), atEleven);
  EXPECT_EQ(atEleven, "[-1]");
  EXPECT_EQ(Text::Show::show(Sto::empty<double>()), "[]");
  EXPECT_EQ(Text::Show::show(Sto::fromList(std::vector<bool>{true, false})), "[True,False]");
  auto read = Text::Read::readMaybe<Sto::Raduda<Int>>(" [ 4 , 5 ] ");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(listValues(*read), (Longs{4, 5}));
  // The reader accepts just the bare list that show writes, with optional spaces, and refuses a
  // constructor name in front.
  EXPECT_FALSE(Text::Read::readMaybe<Sto::Raduda<Int>>("fromList [1]").has_value());
  auto v = stoInts({7, 8, 9});
  EXPECT_TRUE(Data::Eq::opEqualEqual(Text::Read::read<Sto::Raduda<Int>>(Text::Show::show(v)), v));
  auto many = Text::Read::read<std::vector<Sto::Raduda<Int>>>("[[1],[],[2,3]]");
  ASSERT_EQ(many.size(), 3u);
  EXPECT_EQ(listValues(many[2]), (Longs{2, 3}));
}

// Wraps the array template in an ordinary type with a nested alias, so that it can be passed as a
// type argument to dataCast1.
struct StorableTag {
  template <class A>
  using apply = Sto::Raduda<A>;
};

TEST(StorableInstances, ReflectionIsOneConstructorOverTheElementList) {
  namespace DD = Data::Reflection;
  // A slice that starts at offset 1 checks that reflection sees the three elements of the slice
  // and not the whole block.
  auto v = Sto::slice(1, 3, stoInts({9, 1, 2, 3}));
  EXPECT_EQ(DD::showConstr(DD::toConstr(Sto::empty<Int>())), "fromList");
  EXPECT_EQ(DD::constrIndex(DD::toConstr(v)), 1);
  EXPECT_EQ(DD::dataTypeName(DD::dataTypeOf(v)), "Data.Raduda.Storable.Raduda");
  EXPECT_EQ(Data::Typeable::showTypeRep(Data::Typeable::typeOf(v)), "Raduda Int");
  // The identity function changes nothing, yet the array is taken apart into its list and built
  // again, hence the new address.
  auto same = DD::gmapT([](const auto& d) { return d; }, v);
  EXPECT_EQ(listValues(same), (Longs{1, 2, 3}));
  EXPECT_NE(addressOf(same), addressOf(v)) << "rebuilt in a new block";
  auto length = [](const auto& d) -> Int { return Data::List::length(d); };
  // The constructor's child at index 0 is the whole element list, so its length is 3, not the
  // value of an element.
  EXPECT_EQ(DD::gmapQi<Int>(0, length, v).force(), 3);
  auto found = [](auto) { return Sto::empty<Int>(); };
  // The cast succeeds when the requested type constructor is the array's own; the same function
  // asked for under List below gives nothing.
  EXPECT_TRUE((DD::dataCast1<Control::Monad::Identity, StorableTag, Sto::Raduda<Int>>(found).has_value()));
  EXPECT_FALSE((DD::dataCast1<Control::Monad::Identity, Data::List::List<>, Sto::Raduda<Int>>(found).has_value()));
}

}  // namespace
