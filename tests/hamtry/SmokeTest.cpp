/*
 * Runs a broad set of map operations on one small map of Int keys, {1: 10, 2: 20}, to show that
 * they compile together and return normally. The map m is built first, and d, which is m without
 * key 1, serves as the second operand of the binary operations. Each operation returns a new map,
 * so m keeps its two entries to the end and every line may rely on them. Calls without an EXPECT
 * still make the compiler instantiate the template.
 */
#include <Data/HashMap/Lazy.hpp>
#include <Data/Functor/Identity.hpp>
#include <Data/Maybe.hpp>

#include <gtest/gtest.h>

using namespace tarnik;
namespace H = Data::HashMap::Internal;
using Data::Int::Int;
using Data::Lazy::Lazy;

TEST(Smoke, Everything) {
  H::HashMap<Int, Int> m;
  m = H::insert(Int{1}, Int{10}, m);
  m = H::insert(Int{2}, Int{20}, m);
  EXPECT_EQ(H::size(m), 2);
  EXPECT_EQ(H::lookup(Int{1}, m)->force(), 10);
  auto m2 = H::fromList(std::vector<std::pair<Int, Int>>{{1, 10}, {2, 20}});
  EXPECT_TRUE(m == m2);
  // Showing and reading are inverse here: the printed text, parsed again, must give an equal map.
  EXPECT_EQ(Text::Show::show(m), "fromList [(1,10),(2,20)]");
  auto r = Text::Read::read<H::HashMap<Int, Int>>("fromList [(1,10),(2,20)]");
  EXPECT_TRUE(r == m);
  auto d = H::delete_(Int{1}, m);
  auto u = H::union_(m, d);
  auto i = H::intersection(m, d);
  auto df = H::difference(m, d);
  // From m this gives 20 and 40, mapWithKey gives 11 and 22, and the filter below keeps only key
  // 2, as 10 > 10 is false.
  auto mm = H::map([](Int v) { return v * 2; }, m);
  auto mk = H::mapWithKey([](Int k, Int v) { return k + v; }, m);
  auto fl = H::filter([](Int v) { return v > 10; }, m);
  auto mb = H::mapMaybe([](Int v) -> std::optional<Int> { return v; }, m);
  Int s = H::foldlPrime([](Int a, Int v) { return a + v; }, Int{0}, m);
  EXPECT_EQ(s, 30);
  // foldr passes the rest of the fold lazily as the second argument and foldl the accumulator as
  // the first, so each function must force it to reach 30.
  Int s2 = H::foldr([](Int v, Lazy<Int> rest) { return v + rest.force(); }, Int{0}, m);
  EXPECT_EQ(s2, 30);
  Int s3 = H::foldl([](Lazy<Int> acc, Int v) { return acc.force() + v; }, Int{0}, m);
  EXPECT_EQ(s3, 30);
  auto al = H::alter([](const std::optional<Lazy<Int>>&) -> std::optional<Int> { return 5; }, Int{3}, m);
  auto af = H::alterF<Data::Functor::Identity::Identity<>>(
      [](const std::optional<Lazy<Int>>&) { return Data::Functor::Identity::Identity<std::optional<Int>>{5}; },
      Int{3}, m);
  auto afe = H::alterFEager<Data::Maybe::Maybe>(
      [](const std::optional<Lazy<Int>>&) { return std::optional<std::optional<Int>>(std::optional<Int>(5)); },
      Int{3}, m);
  // A single empty result would make the whole traversal empty; the function always gives a value,
  // so there is a map inside.
  auto tr = H::traverse<Data::Maybe::Maybe>([](Int v) { return std::optional<Int>(v); }, m);
  EXPECT_TRUE(tr.has_value());
  auto iw = H::insertWith([](Int a, Int b) { return a - b; }, Int{1}, Int{5}, m);
  auto ad = H::adjust([](Int a) { return a + 1; }, Int{1}, m);
  // Holds because deletion left the value of key 2 as it was.
  EXPECT_TRUE(H::isSubmapOf(d, m));
  auto c = H::compose(m, H::fromList(std::vector<std::pair<Int, Int>>{{7, 1}}));
  auto h = Data::Hashable::hash(m);
  (void)h;
  Control::DeepSeq::rnf(m);
  auto e = Language::Quote::lift(m);
  EXPECT_FALSE(Language::Quote::pprint(e).empty());
  auto ks = H::keys(m);
  auto es = H::elems(m);
  auto tl = H::toList(m);
  EXPECT_EQ(Data::List::length(tl), 2);
  auto o = Data::Ord::compare(m, d);
  (void)o;
  auto uw = H::unionWith([](Int a, Int b) { return a + b; }, m, m);
  auto iwk = H::intersectionWithKey([](Int k, Int a, Int b) { return k + a + b; }, m, m);
  // Key 1 is given twice, and the two values are combined into 3 rather than the later one
  // winning.
  auto fw = H::fromListWith([](Int a, Int b) { return a + b; }, std::vector<std::pair<Int, Int>>{{1, 1}, {1, 2}});
  EXPECT_EQ(H::lookup(Int{1}, fw)->force(), 3);
  auto dw = H::differenceWith([](Int a, Int) -> std::optional<Int> { return a; }, m, d);
  auto fm = H::foldMapWithKey([](Int k, Int) { return std::vector<Int>{k}; }, m);
  auto eq2 = H::liftEq2([](Int a, Int b) { return a == b; }, [](Int a, Int b) { return a == b; }, m, m);
  EXPECT_TRUE(eq2);
  auto fm2 = Data::Functor::fmap([](Int v) { return v + 1; }, m);
  auto mk2 = H::mapKeys([](Int k) { return k * 2; }, m);
  auto un = H::unions(std::vector<H::HashMap<Int, Int>>{m, d});
  auto sg = Data::Semigroup::Semigroup<H::HashMap<Int, Int>>::opLessGreater(m, d);
}
