// Functions given by name (pointers) to the loops that are inlined into the
// caller, over slices whose offsets are not 0 and element types of different
// sizes: the loops address the blocks themselves.
#include <Data/Raduda/Primitive.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

using namespace tarnik;

namespace primitive_named_functions_tests {

namespace P = Data::Raduda::Primitive;
using Int = std::int64_t;
using Byte = std::int8_t;

template <class T>
std::vector<T> values(const P::Raduda<T>& v) {
  const auto s = P::toSpan(v);
  return {s.begin(), s.end()};
}

Int add(Int a, Byte x) { return a * 2 + x; }
Int addAt(Int i, Int a, Byte x) { return a + i * 100 + x; }
bool odd(Byte x) { return x % 2 != 0; }
Int widen(Byte x) { return Int{x} * 1000; }
Int diff(Byte a, Int b) { return b - a; }

TEST(PrimitiveNamedFunctions, LoopsReadSlicesOfOtherElementSizes) {
  const std::vector<Byte> bytes{1, 2, 3, 4, 5, 6, 7, 8, 9};
  const auto v = P::slice(3, 4, P::fromSpan(std::span<const Byte>(bytes)));  // 4 5 6 7
  const std::vector<Int> ints{10, 20, 30, 40, 50};
  const auto w = P::slice(2, 3, P::fromSpan(std::span<const Int>(ints)));  // 30 40 50

  EXPECT_EQ(values(P::scanlPrime(add, Int{1}, v)), (std::vector<Int>{1, 6, 17, 40, 87}));
  EXPECT_EQ(values(P::iscanl(addAt, Int{0}, v)), (std::vector<Int>{0, 4, 109, 315, 622}));
  EXPECT_EQ(values(P::filter(odd, v)), (std::vector<Byte>{5, 7}));
  EXPECT_EQ(values(P::map(widen, v)), (std::vector<Int>{4000, 5000, 6000, 7000}));
  EXPECT_EQ(values(P::zipWith(diff, v, w)), (std::vector<Int>{26, 35, 44}));
  EXPECT_EQ(values(P::scanlPrime(add, Int{7}, P::slice(4, 0, v))), (std::vector<Int>{7}));
}

}  // namespace primitive_named_functions_tests
