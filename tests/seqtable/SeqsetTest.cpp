// The insertion-ordered set: order, the stored element object, the
// operations that rebuild and the text form.
#include "Keys.hpp"

#include <Data/Seqset.hpp>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarnik {
namespace {

namespace Q = Data::Seqset;
using Data::Int::Int;
using testsupport::Key;
using testsupport::key;
using IS = Q::Seqset<Int>;

// Copies the set's list into a vector, so that comparisons check the order as well as the
// elements.
std::vector<Int> elems(const IS& s) {
  std::vector<Int> out;
  for (Int x : Q::toList(s)) out.push_back(x);
  return out;
}
// Reads the tags in set order, which shows which of several equal keys the set has kept.
std::vector<Int> tags(const Q::Seqset<Key>& s) {
  std::vector<Int> out;
  for (const Key& k : Q::toList(s)) out.push_back(k.tag);
  return out;
}

TEST(Seqset, FirstInsertionOrder) {
  EXPECT_TRUE(Q::null(Q::fromList<Int>({})));
  EXPECT_EQ(Text::Show::show(Q::fromList<Int>({})), "fromList []");
  IS s = Q::fromList<Int>({1, 2, 1, 3});
  EXPECT_EQ(elems(s), (std::vector<Int>{1, 2, 3}));
  EXPECT_EQ(Q::size(s), 3);
  EXPECT_EQ(elems(Q::insert(Int{2}, s)), (std::vector<Int>{1, 2, 3}));
  // Once deleted, 2 has lost its place and comes back at the end: 1, 3, 2.
  EXPECT_EQ(elems(Q::insert(Int{2}, Q::delete_(Int{2}, s))), (std::vector<Int>{1, 3, 2}));
  EXPECT_TRUE(Q::member(Int{3}, s));
  EXPECT_FALSE(Q::member(Int{4}, s));
  // Read from the inside out, this inserts 3, 1 and 3 again; the last insertion finds 3 present
  // and leaves it in front.
  IS built = Q::insert(Int{3}, Q::insert(Int{1}, Q::insert(Int{3}, IS())));
  EXPECT_EQ(Text::Show::show(built), "fromList [3,1]");
  std::string at11;
  Text::Show::showsPrec(11, built, at11);
  EXPECT_EQ(at11, "(fromList [3,1])");
  std::string at10;
  Text::Show::showsPrec(10, built, at10);
  EXPECT_EQ(at10, "fromList [3,1]");
  // Characters write their list as a string.
  EXPECT_EQ(Text::Show::show(Q::fromList<char32_t>({U'a', U'b'})), "fromList \"ab\"");
}

TEST(Seqset, WhichObjectEachOperationKeeps) {
  auto s1 = Q::fromList<Key>({key(1, 1), key(2, 1), key(1, 2)});
  EXPECT_EQ(tags(s1), (std::vector<Int>{1, 1}));  // first occurrence
  // Unlike fromList, insert stores the newer object: id 2 keeps its second place while its tag
  // goes from 1 to 3.
  EXPECT_EQ(tags(Q::insert(key(2, 3), s1)), (std::vector<Int>{1, 3}));
  auto s2 = Q::fromList<Key>({key(2, 5), key(3, 5)});
  auto u = Q::union_(s1, s2);
  // Id 2 is in both sets. It keeps its place from s1 but takes the object of s2, hence tag 5; id 3
  // is appended.
  EXPECT_EQ(tags(u), (std::vector<Int>{1, 5, 5}));
  std::vector<Int> ids;
  for (const Key& k : Q::toList(u)) ids.push_back(k.id);
  EXPECT_EQ(ids, (std::vector<Int>{1, 2, 3}));
  // The common element is id 2, and its tag 1 shows that the object comes from the left set.
  EXPECT_EQ(tags(Q::intersection(s1, s2)), (std::vector<Int>{1}));
  EXPECT_EQ(tags(Q::difference(s1, s2)), (std::vector<Int>{1}));
}

TEST(Seqset, CombinationsAndRebuilds) {
  IS s = Q::fromList<Int>({4, 1, 3});
  EXPECT_EQ(elems(Q::union_(s, s)), elems(s));
  EXPECT_EQ(elems(Q::union_(s, IS())), elems(s));
  EXPECT_EQ(elems(Q::union_(IS(), s)), elems(s));
  EXPECT_TRUE(Q::null(Q::unions(std::vector<IS>{})));
  // 1 is already there from the first set, so just 5 and 6 are appended.
  EXPECT_EQ(elems(Q::unions(std::vector<IS>{s, Q::fromList<Int>({5, 1, 6})})), (std::vector<Int>{4, 1, 3, 5, 6}));
  EXPECT_EQ(elems(Q::filter([](Int) { return true; }, s)), elems(s));
  EXPECT_EQ(elems(Q::filter([](Int x) { return x != 1; }, s)), (std::vector<Int>{4, 3}));
  // 4, 1 and 3 map to 0, 1 and 1. The equal results merge, with 0 first because 4 was first.
  EXPECT_EQ(elems(Q::map([](Int x) { return x % 2; }, s)), (std::vector<Int>{0, 1}));
  IS gone = Q::delete_(Int{7}, Q::singleton(Int{7}));
  EXPECT_TRUE(Q::null(gone));
  EXPECT_TRUE(elems(gone).empty());
  // The function would give 1 if it were called at all, so 9 shows that the deleted element is not
  // visited.
  EXPECT_EQ(Q::foldr([](Int, Data::Lazy::Lazy<Int>) { return Int{1}; }, Int{9}, gone), 9);
  // Folding from the left builds 4, then 41, then 413.
  EXPECT_EQ(Q::foldlPrime([](Int acc, Int x) { return acc * 10 + x; }, Int{0}, s), 413);
  // Folding from the right builds 3, then 1 + 10 * 3 = 31, then 4 + 10 * 31 = 314.
  EXPECT_EQ(Q::foldr([](Int x, Data::Lazy::Lazy<Int> rest) { return x + 10 * rest.force(); }, Int{0}, s), 314);
  // No expectation is needed: evaluating the whole set just has to finish without throwing.
  Control::DeepSeq::rnf(s);
}

}  // namespace
}  // namespace tarnik
