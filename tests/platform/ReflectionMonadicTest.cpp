// Reflection: the monadic traversals, the casts and long lists.
#include "ReflectionFixtures.hpp"

namespace {

// The count of binds is checked beside the value and the effects, so a change in how gmapM chains
// its steps shows up even when the rebuilt shape is the same.
TEST(Reflection, GmapMRunsTheActionsInFieldOrder) {
  using R = RecordingMonad;
  // The action records the field as it was before the change, then yields the bumped value
  // converted back to the field's own type D, so the constructor can be applied to it again. For
  // the field 3 the effect reads "field 3" and the value is 4.
  auto recordField = [](const auto& d) {
    using D = std::decay_t<decltype(d)>;
    return R::record("field " + Text::Show::show(d), D(bumpInts(d)));
  };
  auto [shape, trace] = R::run(gmapM<R>(recordField, kRect));
  EXPECT_EQ(shape, (Shape{Rect{4, 5}}));
  EXPECT_EQ(trace.effects, (std::vector<std::string>{"field 3", "field 4"}));
  EXPECT_EQ(trace.binds, 4u);

  // The circle's one field is not an Int, so bumpInts leaves 1.5 alone; its action still runs and
  // leaves one effect.
  auto [circle, circleTrace] = R::run(gmapM<R>(recordField, kCircle));
  EXPECT_EQ(circle, kCircle);
  EXPECT_EQ(circleTrace.effects, (std::vector<std::string>{"field 1.5"}));

  // In the identity monad gmapM is gmapT.
  EXPECT_EQ(gmapM<Id>(bumpInts, kRect), gmapT(bumpInts, kRect));
}

// Succeeds on Int fields only.
const auto justInts = [](const auto& d) {
  using D = std::decay_t<decltype(d)>;
  // The lambda is instantiated once per field type, so both branches must return an optional of
  // that same D. A Double field compiles too and gives an empty result.
  if constexpr (std::is_same_v<D, Int>)
    return std::optional<D>(d * 10);
  else
    return std::optional<D>();
};

// Two results for each Int field, none for any other.
const auto twoPerInt = [](const auto& d) {
  using D = std::decay_t<decltype(d)>;
  if constexpr (std::is_same_v<D, Int>)
    return List<D>{d + 10, d + 20};
  else
    return List<D>{};
};

TEST(Reflection, GmapMpAndGmapMoInTheOptionalMonad) {
  using Data::Maybe::Maybe;
  // gmapMp changes each field that succeeds, giving 30 and 40. gmapMo stops after the first
  // success, so the 4 stays.
  EXPECT_EQ(gmapMp<Maybe>(justInts, kRect), std::optional<Shape>(Shape{Rect{30, 40}}));
  EXPECT_EQ(gmapMo<Maybe>(justInts, kRect), std::optional<Shape>(Shape{Rect{30, 4}}));
  EXPECT_EQ(gmapMp<Maybe>(justInts, Point{1, 2}), std::optional<Point>(Point{10, 2}));
  // No field succeeds: the monad's failure.
  EXPECT_EQ(gmapMp<Maybe>(justInts, kCircle), std::nullopt);
  EXPECT_EQ(gmapMo<Maybe>(justInts, kCircle), std::nullopt);
  // A Bool has no fields at all, which counts as no success.
  EXPECT_EQ(gmapMp<Maybe>(justInts, true), std::nullopt);
}

TEST(Reflection, GmapMpAndGmapMoInTheListMonad) {
  // Each field offers its two results and then its old value: 13, 23, 3 for the first and 14, 24,
  // 4 for the second. That makes nine pairs with the first field varying slowest; the last, {3,
  // 4}, changed nothing and is dropped, which leaves eight.
  std::vector<Shape> mp = toVector(gmapMp<List<>>(twoPerInt, kRect));
  EXPECT_EQ(mp, (std::vector<Shape>{Shape{Rect{13, 14}}, Shape{Rect{13, 24}}, Shape{Rect{13, 4}},
                                    Shape{Rect{23, 14}}, Shape{Rect{23, 24}}, Shape{Rect{23, 4}},
                                    Shape{Rect{3, 14}}, Shape{Rect{3, 24}}}));
  // Exactly one field changes in each result: the first with 4 kept, or the second with 3 kept.
  std::vector<Shape> mo = toVector(gmapMo<List<>>(twoPerInt, kRect));
  EXPECT_EQ(mo, (std::vector<Shape>{Shape{Rect{13, 4}}, Shape{Rect{23, 4}}, Shape{Rect{3, 14}},
                                    Shape{Rect{3, 24}}}));
  EXPECT_EQ(toVector(gmapMp<List<>>(twoPerInt, Point{1, 2})), (std::vector<Point>{Point{11, 2}, Point{21, 2}}));
  EXPECT_TRUE(Data::List::null(gmapMp<List<>>(twoPerInt, kCircle)));
}

// The "c" type constructor of a cast result that is just the value.
struct Plain {
  template <class X>
  using apply = X;
};

TEST(Reflection, CastsMatchTheTypeConstructor) {
  auto nameOf = [](auto e) { return Data::Typeable::showTypeRep(Data::Typeable::typeRep<typename decltype(e)::type>()); };
  // These lambdas take a tag whose nested type names the element type, so they can be called
  // before any value exists.
  auto emptyList = [](auto e) { return List<typename decltype(e)::type>(); };
  EXPECT_TRUE((dataCast1<Plain, List<>, List<Int>>(emptyList)).has_value());
  EXPECT_FALSE((dataCast1<Plain, Data::Maybe::Maybe, List<Int>>(emptyList)).has_value());
  auto nothing = [](auto e) { return std::optional<typename decltype(e)::type>(); };
  EXPECT_TRUE((dataCast1<Plain, Data::Maybe::Maybe, std::optional<Int>>(nothing)).has_value());
  EXPECT_FALSE((dataCast1<Plain, List<>, std::optional<Int>>(nothing)).has_value());
  // A type without a type parameter is never a cast target.
  EXPECT_FALSE((dataCast1<Plain, List<>, Point>(nameOf)).has_value());
  auto pairOf = [](auto a, auto b) {
    return std::pair<typename decltype(a)::type, typename decltype(b)::type>();
  };
  EXPECT_TRUE((dataCast2<Plain, Data::Functor::PairOf<>, std::pair<Int, bool>>(pairOf)).has_value());
  EXPECT_FALSE((dataCast2<Plain, Data::Functor::PairOf<>, std::optional<Int>>(pairOf)).has_value());
  // A pair has two type parameters, so it does not match a constructor that takes one.
  EXPECT_FALSE((dataCast1<Plain, List<>, std::pair<Int, bool>>(nameOf)).has_value());
}

TEST(Reflection, ListTraversalsAtAMillionElements) {
  // Traversals visit only the immediate fields, whatever the list's length.
  std::vector<Int> values(1'000'000);
  std::iota(values.begin(), values.end(), Int{0});
  List<Int> xs = Data::List::fromRange(values);
  List<Int> ys = gmapT(bumpInts, xs);
  EXPECT_EQ(Data::List::length(ys), 1'000'000);
  // The numbers 0 to 999,999 add up to 499,999,500,000. The extra 1 comes from the head, 0 turned
  // into 1; had the tail been visited too, the sum would have grown by a million.
  EXPECT_EQ(Data::List::sum(ys), Int{499'999'500'000} + 1);
  // Field 1 of a non-empty list is its tail, itself a List<Int>, hence one element fewer than xs.
  // An answer of -1 would mean that the head was picked.
  EXPECT_EQ(gmapQi<Int>(1, [](const auto& d) -> Int {
              if constexpr (std::is_same_v<std::decay_t<decltype(d)>, List<Int>>)
                return Data::List::length(d);
              else
                return -1;
            }, xs).force(),
            999'999);
}

}  // namespace
