// The hash set's folds and standard interfaces.
#include "Keys.hpp"
#include "support/Errors.hpp"

#include <Data/HashSet.hpp>
#include <Data/Char.hpp>
#include <Text/Read.hpp>

#include <gtest/gtest.h>

#include <functional>

namespace tarnik {
namespace {

namespace H = Data::HashMap::Internal;
namespace HS = Data::HashSet::Internal;
using Data::Int::Int;
using Data::Lazy::Lazy;
using testsupport::describe;
using testsupport::Key;
using testsupport::key;
using IS = HS::HashSet<Int>;
using KS = HS::HashSet<Key>;

IS is(std::initializer_list<Int> xs) { return HS::fromList(std::vector<Int>(xs)); }
std::vector<Int> elems(const IS& s) { return Data::List::toVector(HS::toList(s)); }

TEST(HashSet, Folds) {
  // 33 and 1 share their low five bits, so both hang below root slot 1, where the next five bits
  // put 1 in slot 0 and 33 in slot 1. 2 sits alone in root slot 2. The ordered folds below
  // therefore meet 1, 33, 2, which is neither the order given nor the numeric one.
  IS s = is({33, 1, 2});
  auto cons = [](Int x, const Lazy<std::vector<Int>>& r) {
    std::vector<Int> v{x};
    for (Int y : r.force()) v.push_back(y);
    return v;
  };
  EXPECT_EQ(HS::foldr(cons, std::vector<Int>{}, s), (std::vector<Int>{1, 33, 2}));
  auto snoc = [](std::vector<Int> acc, Int x) {
    acc.push_back(x);
    return acc;
  };
  EXPECT_EQ(HS::foldlPrime(snoc, std::vector<Int>{}, s), (std::vector<Int>{1, 33, 2}));
  // Traced from the left: 0 * 100 + 1 = 1, then 1 * 100 + 33 = 133, then 133 * 100 + 2 = 13302.
  // Another order would give another number.
  EXPECT_EQ(HS::foldl([](const Lazy<Int>& acc, Int x) { return acc.force() * 100 + x; }, Int{0}, s), 1 * 10000 + 3300 + 2);
  std::vector<Int> order;
  // The strict right fold calls its function on the last element first; the accumulator passes
  // through untouched and only the recorded call order matters.
  HS::foldrPrime(
      [&](Int x, Int acc) {
        order.push_back(x);
        return acc;
      },
      Int{0}, s);
  EXPECT_EQ(order, (std::vector<Int>{2, 33, 1}));
  // The rest is not computed when f does not demand it.
  EXPECT_EQ(HS::foldr([](Int x, const Lazy<Int>&) { return x; }, Lazy<Int>::raising(Control::Exception::ErrorCall("z")), s),
            1);

  using Fold = Data::Foldable::Foldable<HS::HashSet<>>;
  EXPECT_EQ(Fold::length(s), 3);
  EXPECT_TRUE(Fold::null(IS()));
  EXPECT_EQ(Fold::sum(s), 36);
  EXPECT_EQ(Fold::maximum(s), 33);
  EXPECT_TRUE(Fold::elem(Int{2}, s));
  struct EmptyCase {
    std::function<void()> run;
    const char* text;
  };
  // Each call is wrapped in a function so that it raises only inside errorOf, which gives back the
  // error for its text and call stack to be checked.
  for (const EmptyCase& c : {EmptyCase{[] { Fold::maximum(IS()); }, "maximum: empty structure"},
                             EmptyCase{[] { Fold::minimum(IS()); }, "minimum: empty structure"},
                             EmptyCase{[] { Fold::foldr1([](const auto& x, const auto&) { return x; }, IS()); }, "foldr1: empty structure"},
                             EmptyCase{[] { Fold::foldl1([](const auto& x, const auto&) { return x; }, IS()); }, "foldl1: empty structure"}}) {
    auto e = testsupport::errorOf(c.run);
    EXPECT_EQ(std::string(e.what()), c.text);
    EXPECT_TRUE(e.callStack().empty());
  }
}

TEST(HashSet, EqualityOrderingHashing) {
  IS a = is({1, 2, 33, 70}), b = is({70, 33, 2, 1});
  EXPECT_EQ(a, b);
  EXPECT_EQ(Data::Ord::compare(a, b), Data::Ord::Ordering::EQ);
  EXPECT_EQ(Data::Hashable::hash(a), Data::Hashable::hash(b));
  // Both keys have hash 9 and so share one bucket, whose order depends on insertion. Equality has
  // to match bucket elements in whichever order they lie.
  KS k1 = HS::fromList({key(9, 1), key(9, 2)}), k2 = HS::fromList({key(9, 2), key(9, 1)});
  EXPECT_EQ(k1, k2);
  // Same hash and same bucket size as k1, so only comparing the elements themselves can tell the
  // two apart.
  EXPECT_NE(k1, HS::fromList({key(9, 2), key(9, 3)}));
  EXPECT_NE(a, is({1, 2, 33}));

  EXPECT_LT(IS(), a);
  // Hashes first: 3 (hash 3) is below 4 whatever the elements' own order.
  KS low = HS::singleton(key(3, 9)), high = HS::singleton(key(4, 1));
  EXPECT_EQ(Data::Ord::compare(low, high), Data::Ord::Ordering::LT);

  EXPECT_EQ(Data::Hashable::hash(IS()), -3750763034362895579);
  // With no elements to mix in, the salt comes back unchanged.
  EXPECT_EQ(Data::Hashable::hashWithSalt(Int{42}, IS()), 42);
  EXPECT_TRUE(HS::liftEq([](Int x, Int y) { return x == y; }, a, b));
  EXPECT_EQ(HS::liftCompare([](Int x, Int y) { return Data::Ord::compare(x, y); }, IS(), a), Data::Ord::Ordering::LT);
  EXPECT_EQ(HS::liftHashWithSalt([](Int s, Int x) { return Data::Hashable::hashWithSalt(s, x); }, 5, a),
            HS::liftHashWithSalt([](Int s, Int x) { return Data::Hashable::hashWithSalt(s, x); }, 5, b));
}

TEST(HashSet, TextAndReading) {
  EXPECT_EQ(Text::Show::show(IS()), "fromList []");
  EXPECT_EQ(Text::Show::show(is({33, 1, 2})), "fromList [1,33,2]");
  std::string p10, p11;
  // showsPrec appends to the string it is given. Function application has precedence 10, so
  // parentheses appear only from 11 on.
  Text::Show::showsPrec(10, is({1, 2}), p10);
  Text::Show::showsPrec(11, is({1, 2}), p11);
  EXPECT_EQ(p10, "fromList [1,2]");
  EXPECT_EQ(p11, "(fromList [1,2])");
  EXPECT_EQ(Text::Show::show(HS::fromList(std::vector<Data::Char::Char>{U'a', U'b'})), "fromList \"ab\"");

  EXPECT_EQ(HS::size(Text::Read::read<IS>("fromList [1,2,1]")), 2);
  EXPECT_TRUE(HS::null(Text::Read::read<IS>("(fromList [])")));
  // readsPrec reports failure as an empty list of parses, not as an error. At precedence 11 the
  // text needs its parentheses.
  EXPECT_TRUE(Text::Read::readsPrec<IS>(11, "fromList [1]").empty());
  EXPECT_FALSE(Text::Read::readsPrec<IS>(11, "(fromList [1])").empty());
  EXPECT_TRUE(Text::Read::readsPrec<IS>(0, "fromSet [1]").empty());
}

TEST(HashSet, SemigroupAndMonoid) {
  using Sg = Data::Semigroup::Semigroup<IS>;
  IS s = is({1, 2});
  EXPECT_TRUE(HS::null(Sg::stimes(Int{0}, s)));
  // Stronger than equality: joining a set with itself adds nothing, so the result must be the very
  // same root node.
  EXPECT_TRUE(H::ptrEq(Sg::stimes(Int{3}, s).asMap, s.asMap));
  EXPECT_EQ(std::string(testsupport::errorOf([&] { Sg::stimes(Int{-1}, s); }).what()), "stimes: negative multiplier");
  EXPECT_EQ(elems(Sg::opLessGreater(s, HS::singleton(Int{3}))), (std::vector<Int>{1, 2, 3}));
  EXPECT_TRUE(HS::null(Data::Monoid::Monoid<IS>::mempty()));
}

TEST(HashSet, DeepEvaluationAndQuoting) {
  int forced = 0;
  HS::liftRnf([&](Int) { ++forced; }, is({1, 2, 3}));
  EXPECT_EQ(forced, 3);
  Control::DeepSeq::rnf(is({1, 2}));
  std::string code = Language::Quote::pprint(Language::Quote::lift(HS::singleton(Int{5})));
  // rfind with position 0 can match only at the start, so this checks a prefix and leaves the rest
  // of the text open. The first 5 is the hash, the second the element, since an Int hashes to
  // itself.
  EXPECT_EQ(code.rfind("Data.HashSet.Internal.HashSet (Data.HashMap.Internal.Leaf 5 (Data.HashMap.Internal.L 5 ", 0), 0u)
      << code;
}

}  // namespace
}  // namespace tarnik
