// Reflection: descriptions, the default traversals and the basic instances.
#include "ReflectionFixtures.hpp"

namespace {

// Constructor indices start at 1, so the highest index, 2, is also the number of constructors, and
// Rect, listed second, has index 2.
TEST(Reflection, DescriptionsOfAnAlgebraicType) {
  DataType t = dataTypeOf(kRect);
  EXPECT_EQ(dataTypeName(t), "Test.Shape");
  EXPECT_TRUE(isAlgType(t));
  EXPECT_EQ(maxConstrIndex(t), 2);
  std::vector<std::string> names;
  for (const Constr& c : dataTypeConstrs(t)) names.push_back(showConstr(c));
  EXPECT_EQ(names, (std::vector<std::string>{"Circle", "Rect"}));

  Constr r = toConstr(kRect);
  EXPECT_EQ(showConstr(r), "Rect");
  EXPECT_EQ(constrIndex(r), 2);
  EXPECT_EQ(constrFixity(r), Fixity::Prefix);
  EXPECT_EQ(dataTypeName(constrType(r)), "Test.Shape");
  // A constructor taken from a value equals the one looked up by index in the value's type.
  EXPECT_EQ(r, indexConstr(t, 2));
  EXPECT_NE(r, toConstr(kCircle));

  Constr p = toConstr(Point{1, 2});
  EXPECT_EQ(constrFields(p), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(p, dataTypeConstrs(dataTypeOf(Point{1, 2})).front());
}

TEST(Reflection, ConstructorsBuiltApartFromTheirTypeDescribeTheSameConstructor) {
  // Each call builds its own pair of descriptions; they are equal by name.
  auto vecType = [](const std::string& name) { return mkDataType(name, {{"fromList", {}, Fixity::Prefix}}); };
  // The name passed to mkConstr has to be among the constructors of the given type;
  // DescriptionErrors below covers a name that is not.
  Constr c = mkConstr(vecType("V"), "fromList", {}, Fixity::Prefix);
  EXPECT_EQ(c, dataTypeConstrs(vecType("V")).front());
  EXPECT_EQ(constrIndex(c), 1);
  // The constructor's name alone does not make two constructors equal: "fromList" of V differs
  // from "fromList" of W.
  EXPECT_NE(c, mkConstr(vecType("W"), "fromList", {}, Fixity::Prefix));
  EXPECT_EQ(dataTypeName(constrType(c)), "V");
}

TEST(Reflection, DescriptionErrors) {
  DataType t = dataTypeOf(kRect);
  // Each row pairs a call that must raise an error with the exact text of that error. The call is
  // wrapped in a function so that it runs inside errorOf and not while the table is being built.
  struct Case {
    std::function<void()> call;
    std::string text;
  };
  // The rows cover questions that need an algebraic type, indices just outside the valid range 1
  // to 2 (0 and 3), an unknown constructor name, a number constructor for the wrong kind of type,
  // and gunfold with a constructor of another type. The lambdas copy t, so they don't depend on
  // the local variable.
  const Case cases[] = {
      {[] { constrIndex(toConstr(Int{5})); }, "constrIndex: not an algebraic data type: Int"},
      {[] { constrIndex(toConstr(2.5)); }, "constrIndex: not an algebraic data type: Double"},
      {[] { maxConstrIndex(mkNoRepType("Opaque")); }, "maxConstrIndex: not an algebraic data type: Opaque"},
      {[] { dataTypeConstrs(mkCharType("Char")); }, "dataTypeConstrs: not an algebraic data type: Char"},
      {[t] { indexConstr(t, 3); }, "indexConstr: no constructor with index 3 in data type Test.Shape"},
      {[t] { indexConstr(t, 0); }, "indexConstr: no constructor with index 0 in data type Test.Shape"},
      {[t] { mkConstr(t, "Square", {}, Fixity::Prefix); }, "mkConstr: no constructor named Square in data type Test.Shape"},
      {[] { mkIntegralConstr(mkFloatType("Double"), std::int64_t{1}); },
       "mkIntegralConstr: not an integer data type: Double"},
      {[] { gunfold<Id, Int>(withDefaults, [](auto g) { return g; }, toConstr(true)); },
       "gunfold: the constructor True does not build a value of type Int"},
      {[] { gunfold<Id, Int>(withDefaults, [](auto g) { return g; }, toConstr(U'a')); },
       "gunfold: the constructor 'a' does not build a value of type Int"},
      {[t] { gunfold<Id, Point>(withDefaults, [](auto g) { return g; },
                                                   indexConstr(t, 2)); },
       "gunfold: the constructor Rect does not build a value of type Test.Point"},
  };
  for (const Case& c : cases) {
    auto e = errorOf(c.call);
    EXPECT_EQ(std::string(e.what()), c.text);
    // These errors carry no call stack, unlike the one from gmapQi further down. The text is
    // streamed to name the failing row.
    EXPECT_TRUE(e.callStack().empty()) << c.text;
  }
}

TEST(Reflection, ValuesOfBasicTypesAreTheirOwnConstructors) {
  EXPECT_EQ(showConstr(toConstr(Int{-5})), "-5");
  // This is the largest 64-bit unsigned value, 2^64 - 1. It does not fit a signed 64-bit integer,
  // so a detour through one would show it as -1.
  EXPECT_EQ(showConstr(toConstr(std::uint64_t{18446744073709551615u})), "18446744073709551615");
  EXPECT_EQ(showConstr(toConstr(1.5)), "1.5");
  EXPECT_EQ(showConstr(toConstr(U'a')), "'a'");
  EXPECT_EQ(dataTypeRep(dataTypeOf(Int{0})), DataRepKind::IntRep);
  EXPECT_EQ(dataTypeName(dataTypeOf(std::uint8_t{0})), "Word8");
  EXPECT_FALSE(isAlgType(dataTypeOf(U'a')));
  // For basic types the value is part of the constructor's identity, so 7 and 8 give different
  // constructors of one type.
  EXPECT_EQ(toConstr(Int{7}), toConstr(Int{7}));
  EXPECT_NE(toConstr(Int{7}), toConstr(Int{8}));
  // gunfold at the value's own constructor gives the value back.
  EXPECT_EQ((gunfold<Id, std::uint64_t>(withDefaults, [](auto g) { return g; },
                                        toConstr(std::uint64_t{18446744073709551615u}))),
            std::uint64_t{18446744073709551615u});
  // -0.25 is exact in binary, so comparing with == is sound here.
  EXPECT_EQ((gunfold<Id, double>(withDefaults, [](auto g) { return g; }, toConstr(-0.25))), -0.25);
  // A code point above U+FFFF checks that the character is not cut to 16 bits on the way.
  EXPECT_EQ((gunfold<Id, char32_t>(withDefaults, [](auto g) { return g; }, toConstr(U'\x1F600'))),
            U'\x1F600');
  // Bool and the unit type have named constructors, so the name is shown and not a literal.
  EXPECT_EQ(showConstr(toConstr(true)), "True");
  EXPECT_EQ(showConstr(toConstr(Data::Unit::unit)), "()");
}

// Taking a value apart and building it again must give an equal value. The cases cover both
// constructors of Shape, a record, the library's containers and values without fields, where the
// constructor alone decides the result.
TEST(Reflection, GfoldlAndGunfoldRoundTrip) {
  EXPECT_EQ(rebuild(kRect), kRect);
  EXPECT_EQ(rebuild(kCircle), kCircle);
  EXPECT_EQ(rebuild(Point{-1, 0.5}), (Point{-1, 0.5}));
  EXPECT_EQ(rebuild(List<Int>{1, 2, 3}), (List<Int>{1, 2, 3}));
  EXPECT_EQ(rebuild(List<Int>{}), List<Int>{});
  EXPECT_EQ(rebuild(std::optional<Int>(4)), std::optional<Int>(4));
  EXPECT_EQ(rebuild(std::optional<Int>()), std::optional<Int>());
  EXPECT_EQ(rebuild(std::pair<Int, bool>(1, true)), (std::pair<Int, bool>(1, true)));
  EXPECT_EQ(rebuild(true), true);
}

TEST(Reflection, GmapTReplacesEachImmediateField) {
  EXPECT_EQ(gmapT(bumpInts, kRect), (Shape{Rect{4, 5}}));
  EXPECT_EQ(gmapT(bumpInts, kCircle), kCircle);
  // Only x is an Int; y is a floating-point field and keeps its 2.
  EXPECT_EQ(gmapT(bumpInts, Point{1, 2}), (Point{2, 2}));
  // Only the immediate fields: the head of a list, not the elements in its tail.
  EXPECT_EQ(gmapT(bumpInts, List<Int>{1, 2, 3}), (List<Int>{2, 2, 3}));
  // Both components are immediate fields, so both change, unlike the elements of a list.
  EXPECT_EQ(gmapT(bumpInts, std::pair<Int, Int>(1, 1)), (std::pair<Int, Int>(2, 2)));
}

TEST(Reflection, QueriesVisitTheFieldsInOrder) {
  EXPECT_EQ(toVector(gmapQ<std::string>(showField, kRect)), (std::vector<std::string>{"3", "4"}));
  EXPECT_EQ(toVector(gmapQ<std::string>(showField, Point{1, 2.5})), (std::vector<std::string>{"1", "2.5"}));
  // The empty list's constructor has no fields, so there is nothing to query.
  EXPECT_TRUE(Data::List::null(gmapQ<std::string>(showField, List<Int>{})));
  // A non-empty list has two fields, whatever its length: the head 7 and the whole tail [8].
  EXPECT_EQ(toVector(gmapQ<std::string>(showField, List<Int>{7, 8})), (std::vector<std::string>{"7", "[8]"}));

  // The brackets and the start value "r" make the direction visible. The left fold goes "r",
  // "r(3)", "r(3)(4)"; the right fold starts at the last field and goes "r", "(4)r", "(3)(4)r".
  auto joinL = [](std::string acc, const std::string& s) { return acc + "(" + s + ")"; };
  auto joinR = [](const std::string& s, std::string acc) { return "(" + s + ")" + acc; };
  EXPECT_EQ(gmapQl(joinL, std::string("r"), showField, kRect), "r(3)(4)");
  EXPECT_EQ(gmapQr(joinR, std::string("r"), showField, kRect), "(3)(4)r");
  // Without fields the start value comes back unchanged.
  EXPECT_EQ(gmapQl(joinL, std::string("r"), showField, true), "r");
}

TEST(Reflection, GmapQRunsTheQueryWhenItsElementIsRead) {
  // The counter is captured by reference, so it shows when the query runs. Building the list and
  // taking its length leave it at 0; reading the two elements brings it to 2.
  int calls = 0;
  auto q = gmapQ<Int>(
      [&calls](const auto& d) -> Int {
        ++calls;
        // The query must compile for each field type of Shape, and the Circle's field is not an
        // Int, so the other branch supplies a plain Int.
        if constexpr (std::is_same_v<std::decay_t<decltype(d)>, Int>)
          return d;
        else
          return 0;
      },
      kRect);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Data::List::length(q), 2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(toVector(q), (std::vector<Int>{3, 4}));
  EXPECT_EQ(calls, 2);
}

TEST(Reflection, GmapQiPicksOneFieldAndFailsOnlyWhenDemanded) {
  EXPECT_EQ(gmapQi<std::string>(0, showField, kRect).force(), "3");
  EXPECT_EQ(gmapQi<std::string>(1, showField, kRect).force(), "4");
  EXPECT_EQ(gmapQi<std::string>(0, showField, kCircle).force(), "1.5");
  // Index 2 is one past the last field and -1 is before the first; both fail in the same way.
  for (Int i : {Int{2}, Int{-1}}) {
    Lazy<std::string> missing = gmapQi<std::string>(i, showField, kRect);  // nothing raised yet
    // Asking for the missing field is no error in itself. The error appears at force, and it
    // carries the call stack given by gmapQiStack.
    auto e = errorOf([&] { missing.force(); });
    EXPECT_EQ(std::string(e.what()), "Maybe.fromJust: Nothing");
    EXPECT_EQ(e.callStack(), gmapQiStack());
  }
  // True has no fields, so even index 0 is missing.
  auto e = errorOf([] { gmapQi<std::string>(0, showField, true).force(); });
  EXPECT_EQ(std::string(e.what()), "Maybe.fromJust: Nothing");
}





TEST(Reflection, ListsOptionalsAndPairs) {
  Constr cons = toConstr(List<Int>{1});
  // The list type puts the empty list first, so "[]" has index 1 and "(:)" index 2. The latter is
  // the infix constructor, while Rect above is prefix.
  EXPECT_EQ(showConstr(cons), "(:)");
  EXPECT_EQ(constrIndex(cons), 2);
  EXPECT_EQ(constrFixity(cons), Fixity::Infix);
  EXPECT_EQ(showConstr(toConstr(List<Int>{})), "[]");
  EXPECT_EQ(constrIndex(toConstr(List<Int>{})), 1);
  EXPECT_EQ(showConstr(toConstr(std::optional<Int>(1))), "Just");
  // The empty optional is the first constructor of Maybe, ahead of "Just".
  EXPECT_EQ(constrIndex(toConstr(std::optional<Int>())), 1);
  EXPECT_EQ(showConstr(toConstr(std::pair<Int, Int>(1, 2))), "(,)");
  EXPECT_EQ(dataTypeName(dataTypeOf(std::optional<Int>())), "Maybe");
  EXPECT_TRUE(IsData<List<Point>>);
  // A container is reflectable only if its contents are: Point qualifies, std::string does not,
  // and one such component is enough to rule out a pair.
  EXPECT_FALSE(IsData<List<std::string>>);
  EXPECT_FALSE((IsData<std::pair<Int, std::string>>));
}

TEST(Reflection, TypeRepresentations) {
  using Data::Typeable::showTypeRep;
  using Data::Typeable::typeRep;
  EXPECT_EQ(showTypeRep(typeRep<Int>()), "Int");
  EXPECT_EQ(showTypeRep(typeRep<List<Int>>()), "[Int]");
  EXPECT_EQ(showTypeRep(typeRep<std::optional<List<char32_t>>>()), "Maybe [Char]");
  // A type application used as an argument gets parentheses. Lists and tuples bring their own
  // brackets, so "Maybe [Char]" and "(Int,Maybe Bool)" need none.
  EXPECT_EQ(showTypeRep(typeRep<std::optional<std::optional<Int>>>()), "Maybe (Maybe Int)");
  EXPECT_EQ(showTypeRep(typeRep<std::pair<Int, std::optional<bool>>>()), "(Int,Maybe Bool)");
  std::string out;
  // Precedence 11 is one above function application, so an applied type is wrapped in parentheses.
  Data::Typeable::showsTypeRep(11, typeRep<std::optional<Int>>(), out);
  EXPECT_EQ(out, "(Maybe Int)");
  // The representation made from a value equals the one made from its type alone, and the element
  // type takes part in the comparison.
  EXPECT_EQ(typeRep<List<Int>>(), Data::Typeable::typeOf(List<Int>{}));
  EXPECT_NE(typeRep<List<Int>>(), typeRep<List<bool>>());
  EXPECT_EQ(DD::Data<Point>::typeRep(), typeRep<Point>());
}

}  // namespace
