// Long cases: folds over a million elements.
#include <Data/Foldable.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <Data/Functor/Compose.hpp>

// Named, so that its using-directives stay out of the files beside it.
namespace foldable_large_tests {

using namespace tarnik;
using namespace Data::Foldable;
using Data::Functor::Compose::Compose;
using Data::Lazy::Lazy;

namespace {

constexpr Int kMillion = 1'000'000;

TEST(Foldable, FoldsAMillionElements) {
  auto xs = Data::List::take(kMillion, Data::List::iterate([](Int x) { return x + 1; }, Int(1)));
  EXPECT_EQ(length(xs), kMillion);
  // The sum of 1 to 1,000,000 is 500,000,500,000, which does not fit in 32 bits.
  EXPECT_EQ(sum(xs), kMillion * (kMillion + 1) / 2);
  EXPECT_EQ(maximum(xs), kMillion);
  EXPECT_TRUE(elem(kMillion, xs));
  EXPECT_EQ(foldrPrime([](Int x, Int acc) { return acc + x; }, Int(0), xs), kMillion * (kMillion + 1) / 2);
  // Each addition waits for the lazy rest, so the demand goes a million levels deep before the
  // first one completes.
  EXPECT_EQ(foldr([](Int x, Lazy<Int> acc) { return x + *acc; }, Int(0), xs), kMillion * (kMillion + 1) / 2);
  Compose<List<>, List<>, Int> nested{Data::List::replicate(kMillion, List<Int>{1})};
  // A million lists of one element each: the length counts the inner elements across both layers.
  EXPECT_EQ(length(nested), kMillion);
  // Ten elements are multiples of 100,000 and give an x each; the others give a present but empty
  // string, which adds nothing.
  auto marks = [](Int x) { return std::optional<std::string>(x % 100'000 == 0 ? "x" : ""); };
  EXPECT_EQ(foldMap(marks, xs), "xxxxxxxxxx");
  EXPECT_EQ(foldMapPrime(marks, xs), "xxxxxxxxxx");
}

}  // namespace

}  // namespace foldable_large_tests
