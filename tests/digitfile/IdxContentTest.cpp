// The IDX data model (equality, text form, accessors), content access,
// items along the first dimension and labelled items.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <Control/Exception.hpp>
#include <Data/IDX.hpp>

#include "Support.hpp"

using namespace tarnik;
using namespace tarnik::Data::IDX;
using namespace idx_test;
namespace L = Data::List;
namespace I = Data::IDX::Internal;
using T = IDXContentType;

namespace {

// The numbers 0 to n - 1, so an element's value is also its position and a wrong cut is visible in
// the text.
std::vector<Int> iota(Int n) {
  std::vector<Int> v;
  for (Int i = 0; i < n; ++i) v.push_back(i);
  return v;
}

// A field that throws when forced. Placing it somewhere shows whether an operation evaluates that
// field.
template <class A>
Lazy<A> failing() {
  return Lazy<A>::delay([]() -> A { throw std::runtime_error("evaluated"); });
}

// Each item's text, or the error text it raises when demanded.
template <class V>
std::vector<std::string> itemTexts(const L::List<V>& items) {
  std::vector<std::string> out;
  // Walks the cells by hand and forces each head inside its own try block, so one failing item
  // leaves the others readable.
  for (const L::Cons<V>* c = items.cell(); c; c = c->tail.cell()) {
    try {
      out.push_back(Text::Show::show(c->head.force()));
    } catch (const Control::Exception::ErrorCall& e) {
      out.push_back(e.what());
    }
  }
  return out;
}

// The numbers are the start, the length and the total size of the refused slice.
std::string sliceError(Int i, Int m, Int n) {
  return "./Data/Raduda/Generic:408 (slice): invalid slice (" + std::to_string(i) + "," + std::to_string(m) + "," +
         std::to_string(n) + ")";
}
// Reading the first dimension of an empty list is index 0 in a vector of length 0, hence (0,0).
const std::string noDimensions = "./Data/Raduda/Generic:257 ((!)): index out of bounds (0,0)";

}  // namespace

TEST(IdxModel, Equality) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    IDXData a, b;
    bool equal;
  };
  // Variant, content type, dimensions and elements all take part: the same six numbers as {6} and
  // as {2,3} differ. Doubles compare by IEEE rules, so 0.0 equals -0.0 and NaN differs from
  // itself.
  const std::vector<Case> cases = {
      {intData(T::IDXInt, {2}, {1, 2}), intData(T::IDXInt, {2}, {1, 2}), true},
      {intData(T::IDXInt, {2}, {1, 2}), doubleData(T::IDXInt, {2}, {1, 2}), false},
      {intData(T::IDXInt, {2}, {1, 2}), intData(T::IDXShort, {2}, {1, 2}), false},
      {intData(T::IDXInt, {6}, iota(6)), intData(T::IDXInt, {2, 3}, iota(6)), false},
      {intData(T::IDXInt, {2}, {1, 2}), intData(T::IDXInt, {2}, {1, 3}), false},
      {doubleData(T::IDXDouble, {1}, {0.0}), doubleData(T::IDXDouble, {1}, {-0.0}), true},
      {doubleData(T::IDXDouble, {1}, {nan}), doubleData(T::IDXDouble, {1}, {nan}), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << Text::Show::show(c.a) << " / " << Text::Show::show(c.b);
    EXPECT_EQ(c.a != c.b, !c.equal);
  }
  IDXData withNaN = doubleData(T::IDXDouble, {1}, {nan});
  // The value is compared with itself, so a shortcut that treats identical storage as equal would
  // give the wrong answer here.
  EXPECT_FALSE(withNaN == withNaN);
  // Later fields are not evaluated once an earlier one differs.
  IDXData a = IDXInts{T::IDXInt, failing<IntArray>(), failing<IntArray>()};
  // The content types differ, which settles the answer before the failing dimensions are touched.
  IDXData b = IDXInts{T::IDXShort, failing<IntArray>(), failing<IntArray>()};
  // Same content type as the first value but the other variant, which is decisive as well.
  IDXData c = IDXDoubles{T::IDXInt, failing<IntArray>(), failing<DoubleArray>()};
  EXPECT_FALSE(a == b);
  EXPECT_FALSE(a == c);
  // The dimensions [1] and [2] differ, so the elements stay unevaluated.
  IDXData d = IDXInts{T::IDXInt, ints({1}), failing<IntArray>()};
  IDXData e = IDXInts{T::IDXInt, ints({2}), failing<IntArray>()};
  EXPECT_FALSE(d == e);
  // With all earlier fields equal, the elements are needed, and forcing them throws.
  EXPECT_THROW((void)(d == d), std::runtime_error);
}

TEST(IdxModel, TextFormAndAccessors) {
  EXPECT_EQ(Text::Show::show(intData(T::IDXUnsignedByte, {2, 3}, {1, 2, 3, 4, 5, 6})),
            "IDXInts IDXUnsignedByte [2,3] [1,2,3,4,5,6]");
  std::string out;
  // Precedence 11 is that of an argument position, where a constructor application needs
  // parentheses; at 10 it does not.
  Text::Show::showsPrec(11, intData(T::IDXUnsignedByte, {2, 3}, {1, 2, 3, 4, 5, 6}), out);
  EXPECT_EQ(out, "(IDXInts IDXUnsignedByte [2,3] [1,2,3,4,5,6])");
  out.clear();
  Text::Show::showsPrec(10, intData(T::IDXInt, {1}, {-5}), out);
  EXPECT_EQ(out, "IDXInts IDXInt [1] [-5]");
  EXPECT_EQ(Text::Show::show(doubleData(T::IDXFloat, {}, {})), "IDXDoubles IDXFloat [] []");
  // Values from 0.1 up to but not including 10^7 are written plainly; 1e7 reaches the limit and
  // gets an exponent.
  EXPECT_EQ(Text::Show::show(doubleData(T::IDXDouble, {3}, {0.1, -2.5e-3, 1e7})),
            "IDXDoubles IDXDouble [3] [0.1,-2.5e-3,1.0e7]");
  out.clear();
  // A constructor without fields needs no parentheses, even as an argument.
  Text::Show::showsPrec(11, T::IDXShort, out);
  EXPECT_EQ(out, "IDXShort");
  EXPECT_EQ(Text::Show::show(std::vector<T>{T::IDXUnsignedByte, T::IDXSignedByte, T::IDXShort, T::IDXInt,
                                            T::IDXFloat, T::IDXDouble}),
            "[IDXUnsignedByte,IDXSignedByte,IDXShort,IDXInt,IDXFloat,IDXDouble]");
  EXPECT_EQ(Text::Show::show(std::vector<IDXData>{intData(T::IDXInt, {}, {}), doubleData(T::IDXFloat, {}, {})}),
            "[IDXInts IDXInt [] [],IDXDoubles IDXFloat [] []]");

  // The variant decides, never the content type.
  IDXData x = intData(T::IDXDouble, {4}, {});
  // The content type says double, but the value holds integers, so it counts as integral.
  EXPECT_FALSE(isIDXReal(x));
  EXPECT_TRUE(isIDXIntegral(x));
  EXPECT_EQ(idxType(x), T::IDXDouble);
  EXPECT_EQ(Text::Show::show(idxDimensions(x)), "[4]");
  IDXData y = doubleData(T::IDXInt, {}, {});
  EXPECT_TRUE(isIDXReal(y));
  EXPECT_FALSE(isIDXIntegral(y));
  // Building a value evaluates none of its fields.
  IDXData z = IDXInts{failing<T>(), failing<IntArray>(), failing<IntArray>()};
  EXPECT_TRUE(isIDXIntegral(z));
  // The check on the variant passes without touching a field; reading the type forces the first
  // one.
  EXPECT_THROW((void)idxType(z), std::runtime_error);
  EXPECT_EQ(Data::Typeable::showTypeRep(Data::Typeable::typeRep<IDXData>()), "IDXData");
}

TEST(IdxContent, Conversions) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Halves round to the even neighbour: 0.5 to 0, 1.5 and 2.5 to 2. NaN, the infinities and values
  // outside the Int range all give the smallest Int. 9223372036854775807.0 belongs there too,
  // because as a double it is 2^63, one past the largest Int.
  IDXData d = doubleData(T::IDXDouble, {}, {0.5, 1.5, 2.5, -0.5, -1.5, nan, inf, -inf, 9.3e18, -9223372036854775808.0,
                                            9223372036854775807.0, 1e300});
  EXPECT_EQ(Text::Show::show(idxIntContent(d)),
            "[0,2,2,0,-2,-9223372036854775808,-9223372036854775808,-9223372036854775808,-9223372036854775808,"
            "-9223372036854775808,-9223372036854775808,-9223372036854775808]");
  // 2^53 + 1 has no exact double and goes to the even neighbour, 9007199254740992. The largest Int
  // rounds up to 2^63.
  IDXData e = intData(T::IDXInt, {}, {(Int{1} << 53) + 1, -3, std::numeric_limits<Int>::max()});
  EXPECT_EQ(Text::Show::show(idxDoubleContent(e)), "[9.007199254740992e15,-3.0,9.223372036854776e18]");
  // No conversion: the field itself, sharing its storage with the items.
  IDXData f = intData(T::IDXInt, {3, 2}, iota(6));
  const Int* base = Data::Raduda::Unboxed::toSpan(idxIntContent(f)).data();
  EXPECT_EQ(Data::Raduda::Unboxed::toSpan(std::get<IDXInts>(f.value).elements.force()).data(), base);
  IntArray second = L::opBangBang(partitionedIntData(f), 1);
  // The dimensions {3,2} give items of two elements, so item 1 starts two elements into the same
  // storage.
  EXPECT_EQ(Data::Raduda::Unboxed::toSpan(second).data(), base + 2);
  IDXData g = doubleData(T::IDXDouble, {1}, {1.0});
  EXPECT_EQ(Data::Raduda::Unboxed::toSpan(idxDoubleContent(g)).data(),
            Data::Raduda::Unboxed::toSpan(std::get<IDXDoubles>(g.value).elements.force()).data());
}

TEST(IdxContent, Partitioning) {
  struct Case {
    std::vector<Int> dims;
    Int elements;
    std::vector<std::string> items;
  };
  // An item's size is the product of the dimensions divided by the first, and item i starts at i
  // times that size. {2,3} gives 6 / 2 = 3, so with five elements item 1 asks for 3 to 5 and fails
  // alone. A first dimension of zero or less gives no items, while a negative size fails in each
  // one.
  const std::vector<Case> cases = {
      {{3, 2}, 6, {"[0,1]", "[2,3]", "[4,5]"}},
      {{2, 3}, 5, {"[0,1,2]", sliceError(3, 3, 5)}},
      {{3}, 5, {"[0]", "[1]", "[2]"}},
      {{4, 0}, 3, {"[]", "[]", "[]", "[]"}},
      {{0, 5}, 3, {}},
      {{-2, 5}, 3, {}},
      {{2, -3}, 6, {sliceError(0, -3, 6), sliceError(-3, -3, 6)}},
      {{1, 2, 2}, 4, {"[0,1,2,3]"}},
      // The product 2^64 wraps to 0 before the division.
      {{2, 1LL << 32, 1LL << 31}, 4, {"[]", "[]"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(itemTexts(partitionedIntData(intData(T::IDXInt, c.dims, iota(c.elements)))), c.items);
  }
  // Doubles, converted once for the whole list.
  EXPECT_EQ(itemTexts(partitionedDoubleData(intData(T::IDXInt, {2, 1}, {1, 2}))),
            (std::vector<std::string>{"[1.0]", "[2.0]"}));
  // Both items read 2, as 1.5 and 2.5 round to the same even number.
  EXPECT_EQ(itemTexts(partitionedIntData(doubleData(T::IDXDouble, {2}, {1.5, 2.5}))),
            (std::vector<std::string>{"[2]", "[2]"}));
  // Empty dimensions fail when the list is examined, not when it is made.
  L::List<IntArray> none = partitionedIntData(intData(T::IDXInt, {}, {1}));
  try {
    (void)L::null(none);
    FAIL() << "no error";
  } catch (const Control::Exception::ErrorCall& e) {
    // The call that made the list succeeded; this error belongs to looking at its first cell.
    EXPECT_EQ(e.what(), noDimensions);
  }
  // Counting the items cuts none of them, and the content is never asked for.
  IDXData lazyContent = IDXInts{T::IDXInt, ints({5, 2}), failing<IntArray>()};
  // The count comes from the dimensions alone, which is why the failing content does no harm.
  EXPECT_EQ(L::length(partitionedIntData(lazyContent)), 5);
}

TEST(IdxContent, AMillionItems) {
  // Large enough that building, walking or releasing the list with one nested call per cell would
  // risk the stack.
  const Int n = 1000000;
  IDXData d = intData(T::IDXInt, {n, 1}, iota(n));
  Int count = 0, sum = 0;
  for (const IntArray& item : partitionedIntData(d)) {
    ++count;
    // Each item has one element, so the sum of 0 to n - 1 shows that every element was met once.
    sum += Data::Raduda::Unboxed::toSpan(item)[0];
  }
  EXPECT_EQ(count, n);
  EXPECT_EQ(sum, n * (n - 1) / 2);
  std::vector<Int> labels(static_cast<std::size_t>(n), 1);
  auto l = labeledIntData(IDXLabels{ints(labels)}, d);
  ASSERT_TRUE(l);
  EXPECT_EQ(L::length(*l), n);
}

TEST(IdxContent, LabelledItems) {
  // Two items of three need six elements but there are five, so the second item cannot be cut.
  IDXData d = intData(T::IDXInt, {2, 3}, iota(5));
  auto two = labeledIntData(IDXLabels{ints({7, -9})}, d);
  ASSERT_TRUE(two);
  // The cells are followed by hand so that each pair is forced at a chosen moment.
  const auto* c = two->cell();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->head.force().first, 7);
  EXPECT_EQ(Text::Show::show(c->head.force().second), "[0,1,2]");
  const auto* c2 = c->tail.cell();
  ASSERT_NE(c2, nullptr);
  // Labelling succeeded because the counts agree; the short content shows when the second pair is
  // forced.
  try {
    (void)c2->head.force();
    FAIL() << "no error";
  } catch (const Control::Exception::ErrorCall& e) {
    EXPECT_EQ(e.what(), sliceError(3, 3, 5));
  }
  // The failed item does not break the list, which still ends after two cells.
  EXPECT_EQ(c2->tail.cell(), nullptr);

  // The number of labels must equal the first dimension: three against two gives no result, and
  // neither does one against zero.
  EXPECT_FALSE(labeledIntData(IDXLabels{ints({1, 2, 3})}, d));
  EXPECT_FALSE(labeledIntData(IDXLabels{ints({1})}, intData(T::IDXInt, {0}, {})));
  auto empty = labeledIntData(IDXLabels{ints({})}, intData(T::IDXInt, {0}, {}));
  // No labels for no items is a match, so this is a present but empty list, unlike the mismatches
  // before it.
  ASSERT_TRUE(empty);
  EXPECT_TRUE(L::null(*empty));
  // Here the error comes from the call itself, because the first dimension is needed at once to
  // compare it with the number of labels.
  try {
    (void)labeledIntData(IDXLabels{ints({})}, intData(T::IDXInt, {}, {}));
    FAIL() << "no error";
  } catch (const Control::Exception::ErrorCall& e) {
    EXPECT_EQ(e.what(), noDimensions);
  }
  // Integer content is converted to doubles before being paired with its label.
  auto ds = labeledDoubleData(IDXLabels{ints({4})}, intData(T::IDXInt, {1, 2}, {3, 4}));
  ASSERT_TRUE(ds);
  EXPECT_EQ(ds->cell()->head.force().first, 4);
  EXPECT_EQ(Text::Show::show(ds->cell()->head.force().second), "[3.0,4.0]");
}

// A first dimension of 2^31 - 1 over empty items: matching labels against
// it does not walk two billion items.
TEST(IdxContent, LabelsAgainstAHugeFirstDimension) {
  IDXData d = intData(T::IDXUnsignedByte, {2147483647, 0}, {});
  EXPECT_FALSE(labeledIntData(IDXLabels{ints({1, 2})}, d));
  // Taking three items from the front builds three cells, however large the first dimension is.
  EXPECT_EQ(itemTexts(L::take(3, partitionedIntData(d))), (std::vector<std::string>{"[]", "[]", "[]"}));
}
