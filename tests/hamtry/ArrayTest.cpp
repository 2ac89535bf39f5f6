// The small arrays under the trie's nodes.
#include <Data/HashMap/Internal/Array.hpp>
#include <Data/Maybe.hpp>

#include "support/Errors.hpp"

#include <gtest/gtest.h>

namespace tarnik {
namespace {

namespace A = Data::HashMap::Internal::Array;
using Data::Int::Int;
using Data::Lazy::Lazy;

// Exercises the arrays through two small helpers: arr builds one whose declared length matches its
// vector, and items copies one out for comparison. The tests separate edits that return a new
// array from writes that show through shared handles, and use elements, start values and functions
// that throw or count to reveal what is evaluated and when.
std::vector<Int> items(const A::Array<Int>& a) { return std::vector<Int>(a.begin(), a.end()); }
A::Array<Int> arr(std::vector<Int> xs) { return A::fromList<Int>(Int(xs.size()), xs); }

TEST(SmallArray, ConstructionAndCopies) {
  // With length 0 the fill value 5 is stored nowhere.
  EXPECT_EQ(A::length(A::unsafeFreeze(A::new_<Int>(0, 5))), 0);
  EXPECT_EQ(A::length(arr({})), 0);
  EXPECT_TRUE(Data::List::null(A::toList(arr({}))));
  EXPECT_EQ(items(A::pair(Int{1}, Int{2})), (std::vector<Int>{1, 2}));
  EXPECT_EQ(items(A::snoc(arr({}), Int{7})), (std::vector<Int>{7}));
  A::Array<Int> a = arr({1, 2, 3});
  EXPECT_EQ(items(A::insert(a, 0, Int{0})), (std::vector<Int>{0, 1, 2, 3}));
  // An index equal to the length is valid for insert and appends.
  EXPECT_EQ(items(A::insert(a, 3, Int{4})), (std::vector<Int>{1, 2, 3, 4}));
  EXPECT_EQ(items(A::delete_(a, 0)), (std::vector<Int>{2, 3}));
  EXPECT_EQ(items(A::delete_(a, 2)), (std::vector<Int>{1, 2}));
  EXPECT_EQ(A::length(A::delete_(arr({1}), 0)), 0);
  A::Array<Int> u = A::update(a, 1, Int{9});
  EXPECT_EQ(items(u), (std::vector<Int>{1, 9, 3}));
  // The source must be unchanged after update; the write went to a new array.
  EXPECT_EQ(items(a), (std::vector<Int>{1, 2, 3}));
  EXPECT_TRUE(A::unsafeSameArray(a, a));
  // The update stores the 2 that was already there, so the contents are equal and only identity
  // can tell the arrays apart.
  EXPECT_FALSE(A::unsafeSameArray(a, A::update(a, 1, Int{2})));
  A::Array<Int> shared = a;
  A::unsafeUpdateM(a, 0, Int{5});
  // Copying an array handle shares its storage, so the in-place write through a is visible here.
  EXPECT_EQ(shared[0], 5);
  // Offset 1 and count 2 select {2, 3}; trimming to one element leaves {2}.
  A::MArray<Int> t = A::thaw(arr({1, 2, 3, 4}), 1, 2);
  EXPECT_EQ(items(A::trim(t, 1)), (std::vector<Int>{2}));
  EXPECT_EQ(A::lengthM(A::shrink(t, 1)), 1);
}

TEST(SmallArray, UndefinedElement) {
  // The declared length is 3 but two elements are given, so slot 2 keeps the placeholder that
  // raises when forced.
  A::Array<Lazy<Int>> a = A::fromList<Lazy<Int>>(3, std::vector<Lazy<Int>>{Lazy<Int>(Int{1}), Lazy<Int>(Int{2})});
  EXPECT_EQ(A::index(a, 1), 2);
  // Forcing twice checks that the second attempt raises the same error as the first.
  for (int i = 0; i < 2; ++i) {
    auto e = testsupport::errorOf([&] { a[2].force(); });
    EXPECT_EQ(std::string(e.what()), "Data.HashMap.Internal.Array: Undefined element");
    EXPECT_EQ(e.callStack(), (Control::Exception::CallStack{{"error", "hamtry-0.1.0-3f9c2a7e",
                                                              "Data.HashMap.Internal.Array",
                                                              "./Data/HashMap/Internal/Array", 437, 17, 437, 22}}));
  }
}

TEST(SmallArray, MapsAndFolds) {
  A::Array<Int> a = arr({1, 2, 3});
  auto failOn2 = [](const Int& x) -> Int {
    if (x == 2) throw Control::Exception::ErrorCall("two");
    return x * 10;
  };
  // map defers each call, so element 0 is usable although element 1 throws; mapPrime applies the
  // function at once and throws from the call itself.
  auto lazy = A::map(failOn2, a);
  EXPECT_EQ(lazy[0].force(), 10);
  EXPECT_THROW(lazy[1].force(), Control::Exception::ErrorCall);
  EXPECT_THROW(A::mapPrime(failOn2, a), Control::Exception::ErrorCall);
  // This start value raises when forced, which exposes the folds that touch it. foldlPrime forces
  // it although the step ignores it, while foldl and foldr return the last and the first element
  // without doing so.
  Lazy<Int> bad = Lazy<Int>::raising(Control::Exception::ErrorCall("z"));
  EXPECT_THROW(A::foldlPrime([](Lazy<Int>, const Int&) { return Lazy<Int>(Int{0}); }, bad, a),
               Control::Exception::ErrorCall);
  EXPECT_EQ(A::foldl([](Lazy<Int>, const Int& x) { return x; }, bad, a), 3);
  EXPECT_EQ(A::foldr([](const Int& x, Lazy<Int>) { return x; }, bad, a), 1);
  EXPECT_EQ(A::foldr([](const Int& x, Lazy<Int> r) { return x + r.force(); }, Lazy<Int>(Int{0}), a), 6);
  EXPECT_EQ(A::foldMap([](const Int& x) { return std::vector<Int>{x}; }, arr({4})), std::vector<Int>{4});
  int seen = 0;
  EXPECT_FALSE(A::all(
      [&](const Int& x) {
        ++seen;
        return x < 2;
      },
      a));
  // 1 passes, 2 fails and ends the scan, so 3 is not visited.
  EXPECT_EQ(seen, 2);
  int calls = 0;
  auto eq = [&](const Int& x, const Int& y) {
    ++calls;
    return x == y;
  };
  EXPECT_FALSE(A::sameArray1(eq, a, arr({1, 2})));
  // Lengths 3 and 2 already differ, so the answer comes without comparing any elements.
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(A::sameArray1(eq, arr({}), arr({})));
  auto t = A::traverse<Data::Maybe::Maybe>([](const Int& x) { return std::optional<Int>(x + 1); }, arr({}));
  ASSERT_TRUE(t);
  EXPECT_EQ(A::length(*t), 0);
  EXPECT_EQ(Text::Show::show(a), "[1,2,3]");
  EXPECT_EQ(Text::Show::show(arr({})), "[]");
}

}  // namespace
}  // namespace tarnik
