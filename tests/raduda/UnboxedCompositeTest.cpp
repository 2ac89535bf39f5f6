// The composite layouts: wrappers, pairs, tuples, Arg and Complex, with
// elemseq's placeholders and reflection.
#include "UnboxedTesting.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

using namespace tarnik;

namespace {

using namespace unboxedtest;

// --- one-field wrappers ------------------------------------------------------

TEST(UnboxedWrappers, ShareTheWrappedArray) {
  using Data::Monoid::Sum;
  auto ints = fromValues<Int>({1, 2, 3});
  // The wrapper array is built around the existing handle without a copy, so writes in either
  // direction are seen by both.
  UB::MRaduda<Sum<Int>> sums{ints};
  EXPECT_EQ(MB::basicUnsafeRead<ST>(sums, 1), Sum<Int>{2});
  MB::basicUnsafeWrite<ST>(sums, 0, Sum<Int>{7});
  EXPECT_EQ(values(ints), (Longs{7, 2, 3}));
  MB::basicUnsafeWrite<ST>(ints, 2, Int(9));
  EXPECT_EQ(MB::basicUnsafeRead<ST>(sums, 2), Sum<Int>{9});
  // The wrapper adds no check or message of its own; the failure is the one of the primitive array
  // underneath.
  EXPECT_EQ(errorOf([] { MB::basicUnsafeNew<ST, UB::MRaduda<Sum<Int>>>(-4); }).text(),
            "Primitive.basicUnsafeNew: negative length: -4");
  // The slices cover [0, 2) and [1, 3) and share index 1. In the next check they cover [0, 1) and
  // [1, 3) and merely touch.
  EXPECT_TRUE(MB::basicOverlaps(MB::basicUnsafeSlice(0, 2, sums), MB::basicUnsafeSlice(1, 2, sums)));
  EXPECT_FALSE(MB::basicOverlaps(MB::basicUnsafeSlice(0, 1, sums), MB::basicUnsafeSlice(1, 2, sums)));
}

TEST(UnboxedWrappers, NestAsFlatAsTheWrappedType) {
  using Data::Functor::Identity::Identity;
  using Composed = Data::Functor::Compose::Compose<Identity<>, Identity<>, Int>;
  // Three layers surround the Int, Compose and two Identity, so three steps through inner lead to
  // the plain Int array.
  auto v = MB::basicUnsafeReplicate<ST, UB::MRaduda<Composed>>(2, Composed{Identity<Identity<Int>>{{5}}});
  static_assert(std::is_same_v<decltype(v.inner.inner.inner), UB::MRaduda<Int>>);
  EXPECT_EQ(values(v.inner.inner.inner), (Longs{5, 5}));

  using Alt = Data::Monoid::Alt<Identity<>, Int>;
  static_assert(std::is_same_v<decltype(UB::MRaduda<Alt>{}.inner.inner), UB::MRaduda<Int>>);
  using Pairs = Identity<IntDouble>;
  // Here the wrapped type is itself a pair, so inner is a pair array and the components are found
  // one level down.
  auto p = MB::basicUnsafeReplicate<ST, UB::MRaduda<Pairs>>(2, Pairs{{1, 0.5}});
  EXPECT_EQ(values(std::get<1>(p.inner.components)), (std::vector<double>{0.5, 0.5}));

  using Data::Functor::Const::Const;
  // The second parameter of Const describes no stored data. It can be std::string, which has no
  // layout itself, and the size stays the same as with double.
  static_assert(sizeof(UB::Raduda<Const<Int, std::string>>) == sizeof(UB::Raduda<Const<Int, double>>));
  using Down = Data::Ord::Down<Data::Monoid::Dual<float>>;
  // Down and Dual each add one layer, and the floats beneath are stored as they are, in the order
  // given.
  auto d = fromValues<Down>({Down{{1.5f}}, Down{{2.5f}}});
  EXPECT_EQ(values(d.inner.inner), (std::vector<float>{1.5f, 2.5f}));
}

// --- pairs and tuples ----------------------------------------------------------

TEST(UnboxedPairs, TwoParallelArrays) {
  // The elements are split on the way in: all first fields go to one array and all second fields
  // to the other, and a read joins the two at the same index.
  auto v = fromValues<IntDouble>({{1, 0.5}, {2, 1.5}, {3, 2.5}});
  EXPECT_EQ(MB::basicLength(v), 3);
  EXPECT_EQ(values(std::get<0>(v.components)), (Longs{1, 2, 3}));
  EXPECT_EQ(values(std::get<1>(v.components)), (std::vector<double>{0.5, 1.5, 2.5}));
  EXPECT_EQ(MB::basicUnsafeRead<ST>(v, 1), (IntDouble{2, 1.5}));

  MB::basicUnsafeWrite<ST>(v, 0, IntDouble{7, 7.5});
  EXPECT_EQ(values(v), (std::vector<IntDouble>{{7, 7.5}, {2, 1.5}, {3, 2.5}}));

  // Slicing a pair array slices both components alike, so index 1 of the slice is index 2 of v in
  // each of them.
  auto s = MB::basicUnsafeSlice(1, 2, v);
  EXPECT_EQ(MB::basicLength(s), 2);
  MB::basicUnsafeWrite<ST>(s, 1, IntDouble{9, 9.5});
  EXPECT_EQ(MB::basicUnsafeRead<ST>(v, 2), (IntDouble{9, 9.5}));
}

TEST(UnboxedPairs, OverlapIsDecidedPositionByPosition) {
  auto ints = fromValues<Int>({1, 2, 3, 4});
  auto other = fromValues<Int>({1, 2, 3, 4});
  using P = UB::MRaduda<std::pair<Int, Int>>;
  // Built directly from a length and two handles, so the test decides which storage sits at which
  // position. The length must agree with that of both components.
  P a{{4, {ints, other}}};
  // The first component is new and the second is shared with a; one shared position is enough for
  // an overlap.
  P sharesSecond{{4, {fromValues<Int>({0, 0, 0, 0}), other}}};
  // Both arrays are shared with a, but in swapped places. First is compared with first and second
  // with second, so nothing matches; a false answer thus does not prove that the storage is
  // separate.
  P crossed{{4, {other, ints}}};
  P apart{{4, {fromValues<Int>({0, 0, 0, 0}), fromValues<Int>({0, 0, 0, 0})}}};
  EXPECT_TRUE(MB::basicOverlaps(a, MB::basicUnsafeSlice(1, 2, a)));
  EXPECT_TRUE(MB::basicOverlaps(a, sharesSecond));
  EXPECT_FALSE(MB::basicOverlaps(a, crossed));  // shared only across positions
  EXPECT_FALSE(MB::basicOverlaps(a, apart));

  using T3 = UB::MRaduda<std::tuple<Int, Int, Int>>;
  // Array ints stands at position 0 in x and at position 1 in y, so the rule for pairs is checked
  // again for tuples.
  T3 x{{4, {ints, fromValues<Int>({0, 0, 0, 0}), fromValues<Int>({0, 0, 0, 0})}}};
  T3 y{{4, {fromValues<Int>({0, 0, 0, 0}), ints, fromValues<Int>({0, 0, 0, 0})}}};
  EXPECT_FALSE(MB::basicOverlaps(x, y));
}

TEST(UnboxedPairs, GrowNewReplicateSetFreeze) {
  auto v = fromValues<IntDouble>({{1, 0.5}, {2, 1.5}, {3, 2.5}, {4, 3.5}});
  // Growth has to reach the length field and each component together: 4 + 3 = 7 in all three
  // places. If one lagged behind, an index valid for the whole would lie outside that component.
  auto g = MB::basicUnsafeGrow<ST>(v, 3);
  EXPECT_EQ(MB::basicLength(g), 7);
  EXPECT_EQ(MB::basicLength(std::get<0>(g.components)), 7);
  EXPECT_EQ(MB::basicLength(std::get<1>(g.components)), 7);
  EXPECT_EQ(MB::basicUnsafeRead<ST>(g, 3), (IntDouble{4, 3.5}));

  // A length of zero is accepted and gives empty components, not a failure.
  auto empty = MB::basicUnsafeNew<ST, UB::MRaduda<IntDouble>>(0);
  EXPECT_EQ(MB::basicLength(empty), 0);
  EXPECT_EQ(MB::basicLength(std::get<1>(empty.components)), 0);

  auto r = MB::basicUnsafeReplicate<ST, UB::MRaduda<IntDouble>>(3, IntDouble{5, 0.25});
  EXPECT_EQ(values(std::get<0>(r.components)), (Longs{5, 5, 5}));
  // Set splits the value as a single write does and fills each component with its own part.
  MB::basicSet<ST>(r, IntDouble{6, 0.75});
  EXPECT_EQ(values(std::get<1>(r.components)), (std::vector<double>{0.75, 0.75, 0.75}));

  // Neither freeze nor thaw copies, so t still shares storage with r, as the overlap check
  // confirms. A later write through t would therefore change the frozen f as well.
  auto f = GB::basicUnsafeFreeze<ST, UB::Raduda<IntDouble>>(r);
  auto t = GB::basicUnsafeThaw<ST>(f);
  EXPECT_EQ(t.length, 3);
  EXPECT_TRUE(MB::basicOverlaps(t, r));
  EXPECT_EQ(values(f), (std::vector<IntDouble>(3, {6, 0.75})));

  // The pair type is written out because the commas would otherwise be easy to misread inside the
  // macro; the error itself comes from a component's allocation.
  EXPECT_EQ(errorOf([] { MB::basicUnsafeNew<ST, UB::MRaduda<std::pair<Int, double>>>(-2); }).text(),
            "Primitive.basicUnsafeNew: negative length: -2");
}

TEST(UnboxedTuples, EveryArityIsOneArrayPerComponent) {
  using T3 = std::tuple<Int, double, Int>;
  auto v = fromValues<T3>({{1, 0.5, 10}, {2, 1.5, 20}, {3, 2.5, 30}});
  EXPECT_EQ(MB::basicUnsafeRead<ST>(v, 2), (T3{3, 2.5, 30}));
  EXPECT_EQ(values(std::get<2>(v.components)), (Longs{10, 20, 30}));
  // Index 0 of the slice is index 1 of v in all three components, so the write replaces the middle
  // element only.
  auto s = MB::basicUnsafeSlice(1, 2, v);
  MB::basicUnsafeWrite<ST>(s, 0, T3{7, 7.5, 70});
  EXPECT_EQ(values(v), (std::vector<T3>{{1, 0.5, 10}, {7, 7.5, 70}, {3, 2.5, 30}}));

  using T4 = std::tuple<Int, bool, float, char32_t>;
  auto q = MB::basicUnsafeNew<ST, UB::MRaduda<T4>>(2);
  // The elements have no set value after basicUnsafeNew, so this fill must come before anything is
  // read.
  MB::basicSet<ST>(q, T4{1, true, 2.5f, U'x'});
  EXPECT_EQ(values(std::get<3>(q.components)), (std::vector<char32_t>{U'x', U'x'}));

  using T6 = std::tuple<Int, Int, Int, Int, Int, bool>;
  auto six = MB::basicUnsafeReplicate<ST, UB::MRaduda<T6>>(3, T6{1, 2, 3, 4, 5, true});
  auto six2 = MB::basicUnsafeNew<ST, UB::MRaduda<T6>>(3);
  // Only the fifth component is replaced by the one from six; the other five stay separate. The
  // overlap can then be found only if the comparison goes beyond the first few positions.
  std::get<4>(six2.components) = std::get<4>(six.components);
  EXPECT_TRUE(MB::basicOverlaps(six, six2));  // found through the fifth position
  EXPECT_EQ(values(six).back(), (T6{1, 2, 3, 4, 5, true}));

  using Nested = std::tuple<std::pair<Int, Int>, double, Int>;
  // The pair inside the tuple keeps its own pair of arrays and is not flattened. Component 0 of n
  // is a pair array, and its second array holds the 2.
  auto n = fromValues<Nested>({{{1, 2}, 0.5, 3}});
  EXPECT_EQ(values(std::get<1>(std::get<0>(n.components).components)), (Longs{2}));
  EXPECT_EQ(MB::basicUnsafeRead<ST>(n, 0), (Nested{{1, 2}, 0.5, 3}));
}

TEST(UnboxedArgComplex, ArePairArraysOfTheirFields) {
  using Data::Semigroup::Arg;
  auto a = fromValues<Arg<Int, double>>({{1, 0.5}, {2, 1.5}});
  EXPECT_EQ(values(std::get<1>(a.inner.components)), (std::vector<double>{0.5, 1.5}));
  // The fields are checked one by one, so the value is compared whatever the equality of Arg
  // itself looks at.
  auto read = MB::basicUnsafeRead<ST>(a, 1);
  EXPECT_EQ(read.key, 2);
  EXPECT_EQ(read.value, 1.5);

  using Data::Complex::Complex;
  // The real parts form the first array and the imaginary parts the second, as with a pair of
  // doubles.
  auto c = MB::basicUnsafeReplicate<ST, UB::MRaduda<Complex<double>>>(2, Complex<double>{1.0, -2.0});
  EXPECT_EQ(values(std::get<0>(c.inner.components)), (std::vector<double>{1.0, 1.0}));
  EXPECT_EQ(values(std::get<1>(c.inner.components)), (std::vector<double>{-2.0, -2.0}));
  EXPECT_EQ((GB::basicUnsafeIndexM<Control::Monad::Identity>(GB::basicUnsafeFreeze<ST, UB::Raduda<Complex<double>>>(c), 0)),
            (Complex<double>{1.0, -2.0}));
}

// --- elemseq and its placeholders ------------------------------------------------

// Counts how often its value is demanded.
struct DemandCounter {
  // Not owned: it points to the test's counter, which must outlive the handle. Copies of the
  // handle all add to the same total.
  int* count;
  Int value;
};

}  // namespace

// A specialisation must stand in a scope that encloses its template, so the unnamed namespace is
// closed before it and opened again after it.
template <>
struct tarnik::Data::Raduda::Fusion::Util::Handle<DemandCounter> {
  using Value = Int;
  // The handle is const, but the counter lies behind a pointer and can still be raised. The
  // returned reference points into the handle and is valid only as long as the handle is.
  static const Int& force(const DemandCounter& h) {
    ++*h.count;
    return h.value;
  }
};

namespace {

TEST(UnboxedElemseq, ForcesTheElementAndNeverThePlaceholders) {
  int count = 0;
  // The result is the last argument, handed back after the element has been forced; the count of 1
  // shows that this happened exactly once.
  EXPECT_EQ(GB::elemseq<UB::Raduda<Int>>(nullptr, DemandCounter{&count, 1}, 5), 5);
  EXPECT_EQ(count, 1);
  // Each of the three handles is forced once, which takes the count from 1 to 4. A component that
  // was skipped or forced twice would give another number.
  auto tup = Data::Raduda::Fusion::Util::tup(DemandCounter{&count, 1}, DemandCounter{&count, 2}, DemandCounter{&count, 3});
  EXPECT_EQ((GB::elemseq<UB::Raduda<std::tuple<Int, Int, Int>>>(nullptr, tup, 6)), 6);
  EXPECT_EQ(count, 4);
  using Data::Monoid::Sum;
  // Wrappers and Complex pass placeholders down to their inner layouts. Forcing one would raise
  // the undefined error, so getting 7 back shows that they were left alone.
  EXPECT_EQ((GB::elemseq<UB::Raduda<std::pair<Sum<Int>, Data::Complex::Complex<float>>>>(
                nullptr, std::pair<Sum<Int>, Data::Complex::Complex<float>>{{1}, {1.f, 2.f}}, 7)),
            7);
}

// Forces the placeholder of one site and returns the single source location its error carries. V
// is the array type the placeholder stands for, and Site selects the location.
template <class V, class Site>
SrcLoc placeholderSite() {
  auto e = errorOf([] { (void)UB::placeholder<V, Site>().force(); });
  EXPECT_EQ(e.text(), "Prelude.undefined");
  EXPECT_EQ(e.callStack().size(), 1u);
  // A failed EXPECT does not end the function, so an empty stack is caught here before it is
  // indexed.
  return e.callStack().empty() ? SrcLoc{} : e.callStack()[0];
}

TEST(UnboxedElemseq, PlaceholdersRaiseTheUndefinedValueError) {
  using V = UB::Raduda<Int>;
  // The line is used for both the start and the end. The two columns are always nine apart, the
  // length of the word undefined, as in 3553 and 3562.
  auto at = [](std::string file, Int line, Int from, Int to) {
    return SrcLoc{"undefined", "raduda-0.1.0-3f9c2a7e", "Data.Raduda.Unboxed.Base", file, line, from, line, to};
  };
  const std::string base = "./Data/Raduda/Unboxed/Base", tuples = "internal/unbox-tuple-instances";
  EXPECT_EQ((placeholderSite<V, UB::Layout<Data::Functor::Identity::Identity<Int>>::PlaceholderSite>()),
            at(base, 489, 3553, 3562));
  EXPECT_EQ((placeholderSite<V, UB::Layout<Data::Semigroup::WrappedMonoid<Int>>::PlaceholderSite>()),
            at(base, 507, 3740, 3749));
  EXPECT_EQ((placeholderSite<V, UB::Layout<Data::Semigroup::Arg<Int, Int>>::SecondSite>()), at(base, 560, 47, 56));
  EXPECT_EQ((placeholderSite<V, UB::Layout<Data::Complex::Complex<Int>>::FirstSite>()), at(base, 431, 37, 46));
  // TupleSite takes the arity and then the position counted from 0, so arity 6 ends at position 5.
  // Each combination has a location of its own.
  EXPECT_EQ((placeholderSite<V, UB::detail::TupleSite<2, 0>>()), at(tuples, 106, 20, 29));
  EXPECT_EQ((placeholderSite<V, UB::detail::TupleSite<2, 1>>()), at(tuples, 107, 22, 31));
  EXPECT_EQ((placeholderSite<V, UB::detail::TupleSite<3, 2>>()), at(tuples, 268, 22, 31));
  EXPECT_EQ((placeholderSite<V, UB::detail::TupleSite<4, 3>>()), at(tuples, 474, 22, 31));
  EXPECT_EQ((placeholderSite<V, UB::detail::TupleSite<5, 0>>()), at(tuples, 726, 20, 29));
  EXPECT_EQ((placeholderSite<V, UB::detail::TupleSite<6, 5>>()), at(tuples, 1036, 22, 31));
}

// --- reflection ------------------------------------------------------------------

namespace DD = Data::Reflection;
using Data::List::List;

// Stands for the array type without its element: apply puts the element type back. dataCast1 needs
// such a tag because a template cannot be passed as an ordinary type.
struct UnboxedTag {
  template <class A>
  using apply = UB::Raduda<A>;
};

TEST(UnboxedReflection, OneConstructorOverTheElementList) {
  auto v = frozen<bool>({true, false, true, true, false});
  EXPECT_EQ(DD::showConstr(DD::toConstr(v)), "fromList");
  EXPECT_EQ(DD::dataTypeName(DD::dataTypeOf(v)), "Data.Raduda.Unboxed.Raduda");
  EXPECT_EQ(Data::Typeable::showTypeRep(Data::Typeable::typeOf(v)), "Raduda Bool");

  // Rebuilt by doubling from an empty buffer: five elements in a buffer of 8.
  auto same = DD::gmapT([](const auto& d) { return d; }, v);
  EXPECT_EQ(values(same), values(v));
  // A Bool takes one byte, so the byte count is also the capacity: 8, although only 5 elements are
  // in use.
  EXPECT_EQ(same.inner.bytes.size(), 8);

  auto length = [](const auto& d) -> Int { return Data::List::length(d); };
  // An array has exactly one child, the list of its elements. An empty array still has that child,
  // with length 0, so the answer is one zero and not an empty list.
  EXPECT_EQ(Data::List::toVector(DD::gmapQ<Int>(length, frozen<bool>({}))), (Longs{0}));
  // Child 0 is the list of five elements. Index 1 is past the only child, and its error appears
  // when the result is forced.
  EXPECT_EQ(DD::gmapQi<Int>(0, length, v).force(), 5);
  EXPECT_EQ(std::string(errorOf([&] { DD::gmapQi<Int>(1, length, v).force(); }).what()), "Maybe.fromJust: Nothing");

  using PV = UB::Raduda<std::pair<Int, bool>>;
  // The first function supplies the element list to the rebuilding function w. The constructor is
  // taken from the Bool array v, yet it serves to build an array of pairs, since the result type
  // is given by PV.
  auto pairs = DD::gunfold<Control::Monad::Identity, PV>(
      [](auto, auto w) { return w(List<std::pair<Int, bool>>{{1, true}, {2, false}}); }, [](auto g) { return g; },
      DD::toConstr(v));
  EXPECT_EQ(values(pairs), (std::vector<std::pair<Int, bool>>{{1, true}, {2, false}}));
  // This constructor belongs to std::optional and is not the array's own, so gunfold refuses it
  // instead of building an empty array.
  EXPECT_EQ(errorOf([&] {
              DD::gunfold<Control::Monad::Identity, PV>([](auto, auto w) { return w(List<std::pair<Int, bool>>{}); },
                                                        [](auto g) { return g; },
                                                        DD::indexConstr(DD::dataTypeOf(std::optional<Int>{}), 2));
            }).text(),
            "gunfold");

  auto found = [](auto) { return frozen<bool>({}); };
  using VB = UB::Raduda<bool>;
  // The cast succeeds when the tag applied to the element type gives the array type itself, and
  // yields no value for the List tag.
  EXPECT_TRUE((DD::dataCast1<Control::Monad::Identity, UnboxedTag, VB>(found).has_value()));
  EXPECT_FALSE((DD::dataCast1<Control::Monad::Identity, Data::List::List<>, VB>(found).has_value()));
}

// --- scale -------------------------------------------------------------------------

TEST(UnboxedScale, MillionsOfTuplesBuildAndFree) {
  // Large enough that storage or cleanup handled element by element with nested calls would show
  // itself.
  const Int n = 3000000;
  auto v = MB::basicUnsafeNew<ST, UB::MRaduda<std::tuple<Int, double, bool>>>(n);
  for (Int i = 0; i < n; ++i) MB::basicUnsafeWrite<ST>(v, i, std::tuple<Int, double, bool>{i, 0.5 * i, i % 2 == 0});
  auto f = GB::basicUnsafeFreeze<ST, UB::Raduda<std::tuple<Int, double, bool>>>(v);
  // The last index, 2999999, is odd, so the flag stored there is false.
  EXPECT_EQ((GB::basicUnsafeIndexM<Control::Monad::Identity>(f, n - 1)), (std::tuple<Int, double, bool>{n - 1, 0.5 * (n - 1), false}));
  auto listed = G::fromList<UB::Raduda<std::pair<Int, Int>>>(List<std::pair<Int, Int>>{{1, 2}, {3, 4}});
  EXPECT_EQ(GB::basicLength(listed), 2);
}

}  // namespace
