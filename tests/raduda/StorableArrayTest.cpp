#include <Control/Monad/IO.hpp>
#include <Control/Monad/ST.hpp>
#include <Data/Maybe.hpp>
#include <Data/Raduda/Storable.hpp>
#include <Data/Raduda/Storable/Mutable.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

#include "../support/Errors.hpp"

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

namespace S = Data::Raduda::Storable;
namespace SM = Data::Raduda::Storable::Mutable;
using ST = Control::Monad::ST::ST;
using Int = std::int64_t;
using Ints = std::vector<Int>;
using testsupport::errorOf;

std::string errText(const std::function<void()>& f) { return errorOf(f).text(); }

template <class T>
std::vector<T> values(const S::Raduda<T>& v) {
  return Data::List::toVector(S::toList(v));
}

S::Raduda<Int> ints(Ints xs) { return S::fromList(xs); }

std::uintptr_t addressOf(const auto& v) { return reinterpret_cast<std::uintptr_t>(v.ptr.address()); }

const std::string G = "./Data/Raduda/Generic:";
const std::string GM = "./Data/Raduda/Generic/Mutable:";

TEST(StorableAccess, ChecksNameTheGenericSites) {
  auto empty = S::empty<Int>();
  struct Case {
    std::function<void()> run;
    std::string text;
  };
  for (const Case& c : {
           Case{[&] { (void)S::head(empty); }, G + "257 ((!)): index out of bounds (0,0)"},
           Case{[&] { (void)S::last(empty); }, G + "257 ((!)): index out of bounds (-1,0)"},
           Case{[&] { (void)S::opBang(ints({1, 2}), 2); }, G + "257 ((!)): index out of bounds (2,2)"},
           Case{[&] { (void)S::headM<Control::Monad::Identity>(empty); }, G + "342 (indexM): index out of bounds (0,0)"},
           Case{[&] { (void)S::lastM<Control::Monad::Identity>(empty); }, G + "342 (indexM): index out of bounds (-1,0)"},
           Case{[&] { (void)S::init(empty); }, G + "408 (slice): invalid slice (0,-1,0)"},
           Case{[&] { (void)S::tail(empty); }, G + "408 (slice): invalid slice (1,-1,0)"},
           Case{[&] { (void)S::slice(4, 0, ints({1, 2, 3})); }, G + "408 (slice): invalid slice (4,0,3)"},
       })
    EXPECT_EQ(errText(c.run), c.text);
}

TEST(StorableAccess, SlicesShareTheBlockAndClampTheirCounts) {
  auto v = ints({10, 20, 30, 40});
  struct Case {
    Int k;
    Ints taken, dropped;
  };
  for (const Case& c : {Case{-1, {}, {10, 20, 30, 40}}, Case{0, {}, {10, 20, 30, 40}}, Case{3, {10, 20, 30}, {40}},
                        Case{9, {10, 20, 30, 40}, {}}}) {
    EXPECT_EQ(values(S::take(c.k, v)), c.taken) << c.k;
    EXPECT_EQ(values(S::drop(c.k, v)), c.dropped) << c.k;
    auto [a, b] = S::splitAt(c.k, v);
    EXPECT_EQ(values(a), c.taken);
    EXPECT_EQ(values(b), c.dropped);
  }
  EXPECT_EQ(addressOf(S::drop(9, v)), addressOf(v) + 32) << "an empty slice at the end";
  auto one = S::singleton(Int{5});
  EXPECT_EQ(addressOf(S::tail(one)), addressOf(one) + 8);
  EXPECT_EQ(S::length(S::init(one)), 0);
  EXPECT_EQ(S::length(S::slice(4, 0, v)), 0);
  EXPECT_FALSE(S::opBangQuery(v, -1).has_value());
  EXPECT_EQ(Data::Raduda::Fusion::Util::force(*S::opBangQuery(v, 3)), 40);
  auto u = S::uncons(v);
  ASSERT_TRUE(u.has_value());
  EXPECT_EQ(u->first, 10);
  EXPECT_EQ(addressOf(u->second), addressOf(v) + 8);
  EXPECT_FALSE(S::unsnoc(S::empty<Int>()).has_value());
  EXPECT_EQ(S::unsnoc(one)->second, 5);
  EXPECT_EQ(S::indexM<Control::Monad::Identity>(v, 2), 30);
  EXPECT_EQ(S::unsafeLast(v), 40);
}

TEST(StorableFreezing, CopiesOwnFreshBlocksRelabellingSharesOne) {
  auto mv = SM::generate<ST, Int>(3, [](Int i) { return i; });
  auto shared = S::unsafeFreeze<ST>(mv);
  auto copied = S::freeze<ST>(mv);
  SM::write<ST>(mv, 0, Int{42});
  EXPECT_EQ(values(shared), (Ints{42, 1, 2}));
  EXPECT_EQ(values(copied), (Ints{0, 1, 2}));

  auto v = ints({1, 2, 3});
  SM::write<ST>(S::thaw<ST>(v), 0, Int{9});
  EXPECT_EQ(values(v), (Ints{1, 2, 3}));
  SM::write<ST>(S::unsafeThaw<ST>(v), 0, Int{9});
  EXPECT_EQ(values(v), (Ints{9, 2, 3}));
  EXPECT_EQ(S::length(S::freeze<ST>(SM::new_<ST, Int>(0))), 0);

  auto target = SM::replicate<ST, Int>(3, Int{0});
  EXPECT_EQ(errText([&] { S::copy<ST>(target, ints({1, 2, 3, 4})); }), G + "2243 (copy): length mismatch");
  EXPECT_EQ(values(S::unsafeFreeze<ST>(target)), (Ints{0, 0, 0}));
  S::copy<ST>(target, v);
  EXPECT_EQ(values(S::unsafeFreeze<ST>(target)), (Ints{9, 2, 3}));
  S::copy<ST>(SM::new_<ST, Int>(0), S::empty<Int>());
}

TEST(StorableUpdates, ChecksAndResults) {
  auto two = ints({1, 2});
  using P = std::pair<Int, Int>;
  EXPECT_EQ(values(S::opSlashSlash(two, std::vector<P>{{0, 7}, {0, 8}})), (Ints{8, 2}));
  EXPECT_EQ(errText([&] { S::opSlashSlash(two, std::vector<P>{{2, 0}}); }),
            GM + "991 (update): index out of bounds (2,2)");
  auto add = [](Int a, Int b) { return a + b; };
  EXPECT_EQ(values(S::accum(add, ints({0, 0}), std::vector<P>{{1, 5}, {1, 7}})), (Ints{0, 12}));
  EXPECT_EQ(errText([&] { S::accum(add, two, std::vector<P>{{-1, 0}}); }),
            GM + "979 (accum): index out of bounds (-1,2)");
  EXPECT_EQ(values(S::update_(ints({1, 2, 3}), ints({2, 0, 1}), ints({9}))), (Ints{1, 2, 9}));
  EXPECT_EQ(values(S::accumulate_(add, ints({1, 2, 3}), ints({2, 2}), S::fromList(std::vector<Int>{10, 20}))),
            (Ints{1, 2, 33}));
  EXPECT_EQ(values(S::unsafeUpd(two, std::vector<P>{{1, 4}})), (Ints{1, 4}));
  EXPECT_EQ(values(two), (Ints{1, 2})) << "updates copy";
}

TEST(StorableUpdates, ReorderingAndForcing) {
  auto three = ints({1, 2, 3});
  EXPECT_EQ(values(S::backpermute(three, ints({2, 0, 0}))), (Ints{3, 1, 1}));
  EXPECT_EQ(S::length(S::backpermute(S::empty<Int>(), S::empty<Int>())), 0);
  EXPECT_EQ(errText([&] { S::backpermute(three, ints({3})); }), G + "1025 (backpermute): index out of bounds (3,3)");
  EXPECT_EQ(errText([&] { S::backpermute(three, ints({0, -1})); }),
            G + "1025 (backpermute): index out of bounds (-1,3)");
  EXPECT_EQ(values(S::reverse(three)), (Ints{3, 2, 1}));
  EXPECT_EQ(values(S::reverse(S::reverse(three))), (Ints{1, 2, 3}));
  EXPECT_EQ(S::length(S::reverse(S::empty<Int>())), 0);

  auto big = S::generate(1000, [](Int i) { return i; });
  auto forced = S::force(S::slice(10, 3, big));
  EXPECT_EQ(values(forced), (Ints{10, 11, 12}));
  EXPECT_FALSE(forced.ptr.owner() == big.ptr.owner()) << "a block of its own";
  EXPECT_EQ(S::length(S::force(S::empty<double>())), 0);

  auto changed = S::modify([](const SM::MRaduda<Int>& mv) { SM::set<ST>(mv, Int{4}); }, three);
  EXPECT_EQ(values(changed), (Ints{4, 4, 4}));
  EXPECT_EQ(values(three), (Ints{1, 2, 3}));
}

TEST(StorableUpdates, BooleanReductionsReadFourByteWords) {
  auto flags = [](std::vector<std::int32_t> raw) {
    auto mv = SM::new_<ST, bool>(Int(raw.size()));
    Foreign::Marshal::Utils::copyBytes(mv.ptr.address(), raw.data(), Int(raw.size()) * 4);
    return S::unsafeFreeze<ST>(mv);
  };
  struct Case {
    std::vector<std::int32_t> raw;
    bool anyTrue, allTrue;
  };
  for (const Case& c : {Case{{}, false, true}, Case{{0, 0}, false, false}, Case{{0, 2}, true, false},
                        Case{{-1, 1}, true, true}, Case{{1 << 31}, true, true}}) {
    EXPECT_EQ(S::or_(flags(c.raw)), c.anyTrue);
    EXPECT_EQ(S::and_(flags(c.raw)), c.allTrue);
  }
}

TEST(StorableConstruction, CountsSeedsAndRanges) {
  EXPECT_EQ(values(S::replicate(3, 2.5)), (std::vector<double>{2.5, 2.5, 2.5}));
  EXPECT_EQ(S::length(S::replicate(-1, 2.5)), 0);
  EXPECT_EQ(values(S::generate(4, [](Int i) { return i * i; })), (Ints{0, 1, 4, 9}));
  EXPECT_EQ(values(S::iterateN(4, [](Int x) { return 2 * x; }, Int{1})), (Ints{1, 2, 4, 8}));
  EXPECT_EQ(values(S::enumFromN(Int{10}, 3)), (Ints{10, 11, 12}));
  EXPECT_EQ(values(S::enumFromStepN(Int{1}, Int{-2}, 3)), (Ints{1, -1, -3}));
  EXPECT_EQ(S::length(S::enumFromTo(Int{5}, Int{4})), 0);
  EXPECT_EQ(values(S::enumFromThenTo(Int{1}, Int{3}, Int{8})), (Ints{1, 3, 5, 7}));
  auto five = S::unfoldr([](Int k) { return k < 5 ? std::optional(std::pair(k, k + 1)) : std::nullopt; }, Int{0});
  EXPECT_EQ(values(five), (Ints{0, 1, 2, 3, 4}));
  EXPECT_EQ(S::length(S::unfoldr([](Int) { return std::optional<std::pair<Int, Int>>(); }, Int{0})), 0);
  EXPECT_EQ(values(S::unfoldrN(2, [](Int k) { return std::optional(std::pair(k, k + 1)); }, Int{0})), (Ints{0, 1}));
  EXPECT_EQ(values(S::fromListN(2, Ints{7, 8, 9})), (Ints{7, 8}));
  EXPECT_EQ(values(S::fromListN(5, std::vector<bool>{true, false})), (std::vector<bool>{true, false}));
  EXPECT_EQ(values(S::constructN<Int>(4, [](const S::Raduda<Int>& p) { return S::length(p) * 10; })),
            (Ints{0, 10, 20, 30}));
  EXPECT_EQ(errText([] { S::constructN<Int>(-1, [](const S::Raduda<Int>&) { return Int{0}; }); }),
            GM + "466 (new): negative length -1");
}

TEST(StorableConstruction, JoiningCopiesIntoOneExactBlock) {
  EXPECT_EQ(values(S::cons(Int{0}, ints({1, 2}))), (Ints{0, 1, 2}));
  EXPECT_EQ(values(S::snoc(ints({1, 2}), Int{3})), (Ints{1, 2, 3}));
  EXPECT_EQ(values(S::opPlusPlus(ints({1}), ints({2, 3}))), (Ints{1, 2, 3}));
  EXPECT_EQ(values(S::concat(std::vector{ints({1, 2}), S::empty<Int>(), ints({3, 4, 5})})), (Ints{1, 2, 3, 4, 5}));
  EXPECT_EQ(S::length(S::concat(std::vector<S::Raduda<Int>>{})), 0);
  // Lengths that only the caller's pointers can claim: their sum wraps, and
  // nothing is allocated or copied.
  auto huge = S::unsafeFromForeignPtr0(S::empty<Int>().ptr, Int{1} << 62);
  EXPECT_EQ(errText([&] { S::opPlusPlus(huge, huge); }),
            "Data.Raduda.Fusion.Bundle.Size.checkedAdd: overflow: -9223372036854775808");
  auto sole = ints({4, 5});
  auto joined = Data::Semigroup::sconcat(std::vector{sole});
  EXPECT_EQ(values(joined), (Ints{4, 5}));
  EXPECT_NE(addressOf(joined), addressOf(sole)) << "a fresh copy";
  EXPECT_EQ(S::length(Data::Monoid::Monoid<S::Raduda<Int>>::mempty()), 0);
  EXPECT_EQ(values(Data::Semigroup::opLessGreater(sole, ints({6}))), (Ints{4, 5, 6}));
}

TEST(StorableConstruction, MonadicProducersRunEveryActionFirst) {
  using IO = Control::Monad::IO::IO;
  namespace U = Data::Raduda::Fusion::Util;
  Ints order;
  auto v = S::generateM<IO, Int>(3, [&](Int i) {
    order.push_back(i);
    return i + 100;
  });
  EXPECT_EQ(order, (Ints{0, 1, 2}));
  EXPECT_EQ(values(U::force(v)), (Ints{100, 101, 102}));
  Int calls = 0;
  (void)S::replicateM<IO, Int>(0, [&] { return ++calls; });
  EXPECT_EQ(calls, 0);
  auto none = S::replicateM<Data::Maybe::Maybe, Int>(3, [] { return std::optional<Int>(); });
  EXPECT_FALSE(none.has_value());
  auto big = S::generateM<IO, Int>(1'000'000, [](Int i) { return i % 7; });
  EXPECT_EQ(S::length(U::force(big)), 1'000'000);
  EXPECT_EQ(S::unsafeIndex(U::force(big), 999'999), 999'999 % 7);
}

TEST(StorableConstruction, CreateFreezesTheCallersBlockInPlace) {
  Foreign::Ptr::Ptr<Int> seen = nullptr;
  auto v = S::create([&] {
    auto mv = SM::replicate<ST, Int>(2, Int{3});
    seen = mv.ptr.address();
    return mv;
  });
  EXPECT_EQ(v.ptr.address(), seen);
  auto both = S::createT([] {
    return std::vector{SM::replicate<ST, Int>(1, Int{1}), SM::replicate<ST, Int>(2, Int{2})};
  });
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(values(both[1]), (Ints{2, 2}));
}

TEST(StorableInstances, EqualityAndOrderingAreLexicographic) {
  struct Case {
    Ints a, b;
    Data::Ord::Ordering order;
  };
  for (const Case& c : {Case{{}, {}, Data::Ord::EQ}, Case{{}, {1}, Data::Ord::LT}, Case{{1, 2}, {1, 2, 3}, Data::Ord::LT},
                        Case{{2}, {1, 5}, Data::Ord::GT}, Case{{1, 2}, {1, 2}, Data::Ord::EQ}}) {
    EXPECT_EQ(Data::Ord::compare(ints(c.a), ints(c.b)), c.order);
    EXPECT_EQ(Data::Eq::opEqualEqual(ints(c.a), ints(c.b)), c.order == Data::Ord::EQ);
    EXPECT_EQ(Data::Eq::opSlashEqual(ints(c.a), ints(c.b)), c.order != Data::Ord::EQ);
  }
  auto x = ints({1, 2});
  auto y = ints({1, 2});
  EXPECT_EQ(addressOf(Data::Ord::max(x, y)), addressOf(y)) << "max keeps the second of equals";
  EXPECT_EQ(addressOf(Data::Ord::min(x, y)), addressOf(x)) << "min keeps the first of equals";
}

TEST(StorableInstances, TextFormIsTheElementList) {
  EXPECT_EQ(Text::Show::show(ints({1, -2, 3})), "[1,-2,3]");
  std::string atEleven;
  Text::Show::showsPrec(11, ints({-1}), atEleven);
  EXPECT_EQ(atEleven, "[-1]");
  EXPECT_EQ(Text::Show::show(S::empty<double>()), "[]");
  EXPECT_EQ(Text::Show::show(S::fromList(std::vector<bool>{true, false})), "[True,False]");
  auto read = Text::Read::readMaybe<S::Raduda<Int>>(" [ 4 , 5 ] ");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(values(*read), (Ints{4, 5}));
  EXPECT_FALSE(Text::Read::readMaybe<S::Raduda<Int>>("fromList [1]").has_value());
  auto v = ints({7, 8, 9});
  EXPECT_TRUE(Data::Eq::opEqualEqual(Text::Read::read<S::Raduda<Int>>(Text::Show::show(v)), v));
  auto many = Text::Read::read<std::vector<S::Raduda<Int>>>("[[1],[],[2,3]]");
  ASSERT_EQ(many.size(), 3u);
  EXPECT_EQ(values(many[2]), (Ints{2, 3}));
}

struct StorableTag {
  template <class A>
  using apply = S::Raduda<A>;
};

TEST(StorableInstances, ReflectionIsOneConstructorOverTheElementList) {
  namespace DD = Data::Reflection;
  auto v = S::slice(1, 3, ints({9, 1, 2, 3}));
  EXPECT_EQ(DD::showConstr(DD::toConstr(S::empty<Int>())), "fromList");
  EXPECT_EQ(DD::constrIndex(DD::toConstr(v)), 1);
  EXPECT_EQ(DD::dataTypeName(DD::dataTypeOf(v)), "Data.Raduda.Storable.Raduda");
  EXPECT_EQ(Data::Typeable::showTypeRep(Data::Typeable::typeOf(v)), "Raduda Int");
  auto same = DD::gmapT([](const auto& d) { return d; }, v);
  EXPECT_EQ(values(same), (Ints{1, 2, 3}));
  EXPECT_NE(addressOf(same), addressOf(v)) << "rebuilt in a new block";
  auto length = [](const auto& d) -> Int { return Data::List::length(d); };
  EXPECT_EQ(DD::gmapQi<Int>(0, length, v).force(), 3);
  auto found = [](auto) { return S::empty<Int>(); };
  EXPECT_TRUE((DD::dataCast1<Control::Monad::Identity, StorableTag, S::Raduda<Int>>(found).has_value()));
  EXPECT_FALSE((DD::dataCast1<Control::Monad::Identity, Data::List::List<>, S::Raduda<Int>>(found).has_value()));
}

}  // namespace
