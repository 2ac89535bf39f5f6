// Text form and reading, deep evaluation and code quoting.
#include "Keys.hpp"

#include <gtest/gtest.h>

namespace tarnik {
namespace text_tests {

namespace H = Data::HashMap::Internal;
using Data::Int::Int;
using Data::Lazy::Lazy;
using testsupport::Key;
using testsupport::key;
using IM = H::HashMap<Int, Int>;
using IP = std::pair<Int, Int>;

IM im(std::vector<IP> ps) { return H::fromList(ps); }

// In the mixed case further down, 32 has low slice 0, while 1 and 33 both have 1 and are separated
// by their next slices, 0 and 1.
TEST(Text, ShowsInEntryOrder) {
  EXPECT_EQ(Text::Show::show(im({{2, 20}, {1, 10}})), "fromList [(1,10),(2,20)]");
  EXPECT_EQ(Text::Show::show(IM()), "fromList []");
  std::string out;
  // Precedence 11 is that of a function argument, so the text gets parentheses even for an empty
  // map. At 10 there are none, and negative numbers inside a pair need none either.
  Text::Show::showsPrec(11, IM(), out);
  EXPECT_EQ(out, "(fromList [])");
  out.clear();
  Text::Show::showsPrec(10, im({{-1, -2}}), out);
  EXPECT_EQ(out, "fromList [(-1,-2)]");
  out.clear();
  Text::Show::showList(std::vector<IM>{im({{1, 1}}), IM()}, out);
  EXPECT_EQ(out, "[fromList [(1,1)],fromList []]");
  // The order is the hashes' 5-bit slices from the low end: 32 before 1.
  EXPECT_EQ(Text::Show::show(im({{1, 0}, {32, 0}, {33, 0}})), "fromList [(32,0),(1,0),(33,0)]");
  // The lifted forms with the own writers give the same text.
  std::string lifted;
  Data::Functor::Classes::showsPrec1(11, im({{1, 10}}), lifted);
  EXPECT_EQ(lifted, "(fromList [(1,10)])");
}

TEST(Text, BucketOrderShowsInTheText) {
  using M = H::HashMap<Key, Int>;
  // The same two keys go in in opposite orders. Equality must disregard the order of records
  // within a bucket, but the text follows it, so equal maps can print differently.
  M a = H::insert(key(9, 2), Int{0}, H::singleton(key(9, 1), Int{0}));
  M b = H::insert(key(9, 1), Int{0}, H::singleton(key(9, 2), Int{0}));
  EXPECT_TRUE(a == b);
  EXPECT_EQ(Text::Show::show(a), "fromList [(K1,0),(K2,0)]");
  EXPECT_EQ(Text::Show::show(b), "fromList [(K2,0),(K1,0)]");
}

TEST(Read, ParsesEveryForm) {
  using Text::Read::readsPrec;
  IM m = im({{1, 10}, {2, 20}});
  // Depths 0 and 10 print the bare form and 11 the parenthesised one; each must read back at its
  // own depth with no input left over.
  for (Int d : {Int{0}, Int{10}, Int{11}}) {
    std::string s;
    Text::Show::showsPrec(d, m, s);
    auto r = readsPrec<IM>(d, s);
    ASSERT_EQ(r.size(), 1u) << s;
    EXPECT_TRUE(r[0].first == m);
    EXPECT_EQ(r[0].second, "");
  }
  // As an argument the form needs its parentheses, so the bare text has no parse here, although it
  // would at depth 10.
  EXPECT_TRUE(readsPrec<IM>(11, "fromList []").empty());
  // Extra parentheses and spaces are accepted, and the unread remainder comes back exactly, with
  // its leading space.
  EXPECT_EQ(readsPrec<IM>(11, " ( ( fromList [ ( 1 , 2 ) ] ) ) rest").at(0).second, " rest");
  // A longer identifier must not match by its prefix, and the name without a list is not a
  // complete value.
  EXPECT_TRUE(readsPrec<IM>(0, "fromListX [(1,2)]").empty());
  EXPECT_TRUE(readsPrec<IM>(0, "fromList").empty());
  // A repeated key in the text behaves as in fromList: the later value, 3, wins and the size is 1.
  auto dup = Text::Read::read<IM>("fromList [(1,2),(1,3)]");
  EXPECT_EQ(H::size(dup), 1);
  EXPECT_EQ(H::lookup(Int{1}, dup)->force(), 3);
  auto lifted = Data::Functor::Classes::readsPrec1<IM>(0, "fromList [(1,2)]");
  ASSERT_EQ(lifted.size(), 1u);
  EXPECT_TRUE(lifted[0].first == im({{1, 2}}));
}

TEST(DeepEvaluation, KeysBeforeValuesInEntryOrder) {
  Control::DeepSeq::rnf(IM());
  using M = H::HashMap<Key, Int>;
  // The raising values are stored without being forced. Hash 2 is listed first but hash 1 comes
  // first in the trie, so the error that gets out must be "first".
  M m = H::fromList(std::vector<std::pair<Key, Lazy<Int>>>{
      {key(2, 2), Lazy<Int>::raising(Control::Exception::ErrorCall("second"))},
      {key(1, 1), Lazy<Int>::raising(Control::Exception::ErrorCall("first"))}});
  try {
    H::rnf(m);
    ADD_FAILURE();
  } catch (const Control::Exception::ErrorCall& e) {
    EXPECT_EQ(std::string(e.what()), "first");
  }
  std::vector<std::string> calls;
  M b = H::fromList(std::vector<std::pair<Key, Int>>{{key(9, 0), 0}, {key(9, 1), 1}, {key(9, 2), 2}});
  // Separate callbacks make the interleaving visible: each key is evaluated just before its own
  // value, record by record.
  H::liftRnf2([&](const Key& k) { calls.push_back("k" + std::to_string(k.id)); },
              [&](Int v) { calls.push_back("v" + std::to_string(v)); }, b);
  EXPECT_EQ(calls, (std::vector<std::string>{"k0", "v0", "k1", "v1", "k2", "v2"}));
}

TEST(Quote, NodeByNode) {
  using Language::Quote::pprint;
  EXPECT_EQ(pprint(Language::Quote::lift(IM())), "Data.HashMap.Internal.Empty");
  EXPECT_EQ(pprint(Language::Quote::lift(im({{3, -4}}))),
            "Data.HashMap.Internal.Leaf 3 (Data.HashMap.Internal.L 3 Prelude.$! (-4))");
  // Hashes 1 and 2 set bits 1 and 2, and 2 + 4 gives the bitmap 6. The array is quoted with its
  // length, 2, before its elements.
  EXPECT_EQ(pprint(Language::Quote::lift(im({{1, 1}, {2, 2}}))),
            "Data.HashMap.Internal.BitmapIndexed 6 (Data.HashMap.Internal.Array.fromList' 2 "
            "[Data.HashMap.Internal.Leaf 1 (Data.HashMap.Internal.L 1 Prelude.$! 1), "
            "Data.HashMap.Internal.Leaf 2 (Data.HashMap.Internal.L 2 Prelude.$! 2)])");
  // A hash is quoted as an unsigned 64-bit number, so -1 becomes 2^64 - 1, while the key keeps its
  // sign and its parentheses.
  EXPECT_EQ(pprint(Language::Quote::lift(H::singleton(Int{-1}, Int{0}))),
            "Data.HashMap.Internal.Leaf 18446744073709551615 (Data.HashMap.Internal.L (-1) Prelude.$! 0)");
  using M = H::HashMap<Key, Int>;
  M b = H::fromList(std::vector<std::pair<Key, Int>>{{key(9, 0), 0}, {key(9, 1), 1}});
  // The shared hash is written once for the whole bucket; its records have no Leaf around them.
  EXPECT_EQ(pprint(Language::Quote::lift(b)),
            "Data.HashMap.Internal.Collision 9 (Data.HashMap.Internal.Array.fromList' 2 "
            "[(Data.HashMap.Internal.L 0 Prelude.$! 0), (Data.HashMap.Internal.L 1 Prelude.$! 1)])");
  auto e = Language::Quote::lift(im({{1, 1}}));
  const auto& app = std::get<Language::Quote::AppE>(e.node().value);
  // Application is nested one argument at a time: the outer node applies to the record, the one
  // inside it to the hash, so two steps through function lead to the constructor.
  const auto& con = std::get<Language::Quote::ConE>(std::get<Language::Quote::AppE>(app.function.node().value).function.node().value);
  EXPECT_EQ(con.name, Language::Quote::mkNameG_d("hamtry-0.1.0-3f9c2a7e", "Data.HashMap.Internal", "Leaf"));
  EXPECT_TRUE(Language::Quote::liftTyped(im({{1, 1}})).unTypeCode == e);
  std::vector<std::pair<Int, Int>> ps;
  for (Int h = 0; h < 32; ++h) ps.emplace_back(h, h);
  // A Full node is quoted without a bitmap. Searching backwards from position 0 can match only at
  // the start, so this checks the prefix and leaves the 32 elements out.
  EXPECT_EQ(pprint(Language::Quote::lift(H::fromList(ps))).rfind("Data.HashMap.Internal.Full (Data.HashMap.Internal.Array.fromList' 32 [", 0), 0u);
}

}  // namespace text_tests
}  // namespace tarnik
