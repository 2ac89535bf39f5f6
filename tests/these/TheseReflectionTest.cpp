/*
 * Checks runtime reflection on These and These1: constructor descriptions, generic queries and
 * maps over the immediate fields, building a value from a constructor, casts, and type records.
 * The generic functions see each field whole, so for These1 they meet lists and not elements.
 * Constructor indices reported by reflection start at 1, whereas field positions in queries and
 * the variant's own index() start at 0.
 */
#include <any>
#include <string>
#include <vector>

#include <Data/Functor/These.hpp>
#include <Data/These.hpp>

#include <gtest/gtest.h>

#include "../support/Errors.hpp"

#include <Data/Functor/These/Reflection.hpp>
#include <Data/These/Reflection.hpp>

namespace tarnik {
namespace {

using Data::Int::Int;
using Data::These::That;
using Data::These::These;
using Data::These::This;
namespace DD = Data::Reflection;
using Id = Control::Monad::Identity;
using T = These<Int, Int>;

// Generic in its argument, because a query is applied to fields of whatever type the value has:
// Int for T, lists for These1.
auto showAll = [](const auto& d) { return Text::Show::show(d); };

TEST(TheseReflection, ConstructorsAndType) {
  struct Case {
    T value;
    Int index;
    const char* name;
  };
  for (const Case& c : std::vector<Case>{{T(This<Int>{1}), 1, "This"}, {T(That<Int>{2}), 2, "That"}, {T(1, 2), 3, "These"}}) {
    DD::Constr k = DD::toConstr(c.value);
    EXPECT_EQ(DD::constrIndex(k), c.index);
    EXPECT_EQ(DD::showConstr(k), c.name);
    // The constructors have positional fields, so there are no field names to list.
    EXPECT_TRUE(DD::constrFields(k).empty());
    EXPECT_EQ(DD::constrFixity(k), DD::Fixity::Prefix);
  }
  DD::DataType t = DD::dataTypeOf(T(1, 2));
  EXPECT_EQ(DD::dataTypeName(t), "Data.These.These");
  EXPECT_EQ(DD::maxConstrIndex(t), 3);
  EXPECT_EQ(Data::Typeable::showTypeRep(Data::Typeable::typeRep<T>()), "These Int Int");
}

TEST(TheseReflection, QueriesAndMaps) {
  EXPECT_EQ(Data::List::toVector(DD::gmapQ<std::string>(showAll, T(1, 2))), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(Data::List::toVector(DD::gmapQ<std::string>(showAll, T(That<Int>{5}))), (std::vector<std::string>{"5"}));
  // Position 1 is the second field. The same position in a This, which has one field, is out of
  // range and raises when the result is demanded.
  EXPECT_EQ(*DD::gmapQi<std::string>(1, showAll, T(1, 2)), "2");
  auto missing = testsupport::errorOf([] { *DD::gmapQi<std::string>(1, showAll, T(This<Int>{1})); });
  EXPECT_STREQ(missing.what(), "Maybe.fromJust: Nothing");
  EXPECT_EQ(missing.callStack(), DD::gmapQiStack());
  EXPECT_EQ(DD::gmapT([](const auto& d) { return d * 10; }, T(1, 2)), T(10, 20));
  // The accumulator text shows the nesting: from the left ((r<1)<2), and below from the right
  // 1>(2>r).
  auto ql = DD::gmapQl([](std::string acc, std::string u) { return acc + "<" + u; }, std::string("r"), showAll, T(1, 2));
  EXPECT_EQ(ql, "r<1<2");
  auto qr = DD::gmapQr([](std::string u, std::string acc) { return u + ">" + acc; }, std::string("r"), showAll, T(1, 2));
  EXPECT_EQ(qr, "1>2>r");
}

TEST(TheseReflection, ChoiceTraversals) {
  using Maybe = Data::Maybe::Maybe;
  // Fails on 1, succeeds on anything else.
  auto pick = [](const auto& d) { return d == 1 ? std::optional<Int>() : std::optional<Int>(d + 100); };
  // gmapMp keeps a field where the function fails and needs at least one success: 1 stays and 2
  // becomes 102. gmapMo stops changing fields after the first success, so 4 is left alone. When no
  // field succeeds, as for This 1, the whole result is empty.
  EXPECT_EQ(DD::gmapMp<Maybe>(pick, T(1, 2)), std::optional<T>(T(1, 102)));
  EXPECT_EQ(DD::gmapMo<Maybe>(pick, T(3, 4)), std::optional<T>(T(103, 4)));
  EXPECT_EQ(DD::gmapMp<Maybe>(pick, T(This<Int>{1})), std::optional<T>());
}

TEST(TheseReflection, Gunfold) {
  std::vector<std::string> order;
  // k is called once for each field of the constructor. type carries the field's type as a tag,
  // and w is the partly applied constructor waiting for that field.
  auto k = [&](auto type, auto w) {
    order.push_back("k");
    return w(typename decltype(type)::type{7});
  };
  auto z = [](auto g) { return g; };
  // Only the constructor is taken from the argument; its field 0 is replaced by the 7 that k
  // supplies.
  EXPECT_EQ((DD::gunfold<Id, T>(k, z, DD::toConstr(T(That<Int>{0})))), T(That<Int>{7}));
  EXPECT_EQ(order.size(), 1u);
  EXPECT_EQ((DD::gunfold<Id, T>(k, z, DD::toConstr(T(0, 0)))), T(7, 7));
  // The log is not cleared in between: one call for That plus two for These.
  EXPECT_EQ(order.size(), 3u);
}

TEST(TheseReflection, Casts) {
  // The arguments are ignored, so these checks depend only on whether the type constructor
  // matches. The two-parameter cast succeeds for These<> and fails for another pair type; the
  // one-parameter cast yields nothing even for These<Int>.
  auto id2 = [](auto, auto) { return T(1, 1); };
  EXPECT_TRUE((DD::dataCast2<Id, These<>, T>(id2).has_value()));
  EXPECT_FALSE((DD::dataCast2<Id, Data::Functor::PairOf<>, T>(id2).has_value()));
  EXPECT_FALSE((DD::dataCast1<Id, These<Int>, T>([](auto) { return T(1, 1); }).has_value()));
}

TEST(These1Reflection, Descriptions) {
  using Data::Functor::These::These1;
  using L = Data::List::List<Int>;
  using U = These1<Data::List::List<>, Data::List::List<>, Int>;
  U v(L{1}, L{2});
  EXPECT_EQ(DD::constrIndex(DD::toConstr(v)), 3);
  EXPECT_EQ(DD::showConstr(DD::toConstr(U(Data::Functor::These::This1<L>{L{}}))), "This1");
  EXPECT_EQ(DD::dataTypeName(DD::dataTypeOf(v)), "Data.Functor.These.These1");
  EXPECT_EQ(Data::List::toVector(DD::gmapQ<std::string>(showAll, v)), (std::vector<std::string>{"[1]", "[2]"}));
  EXPECT_EQ(Data::Typeable::showTypeRep(Data::Typeable::typeRep<U>()), "These1 [] [] Int");
  // Each list field is supplied as an empty list, so only the chosen variant is checked:
  // constructor 3 in reflection is index() 2.
  auto built = DD::gunfold<Id, U>([](auto type, auto w) { return w(typename decltype(type)::type{}); },
                                  [](auto g) { return g; }, DD::toConstr(v));
  EXPECT_EQ(built.index(), 2u);
}

TEST(TheseReflection, TypeRecordsCarryThisLibrarysPackage) {
  using Data::Typeable::TyCon;
  struct Case {
    TyCon got;
    const char* module;
    const char* name;
  };
  // The promoted constructors are named with a leading quote, which keeps the constructor 'These
  // distinct from the type These in the same module.
  for (const Case& c : std::vector<Case>{
           {Data::These::theseTyCon(), "Data.These", "These"},
           {Data::These::promotedThisTyCon(), "Data.These", "'This"},
           {Data::These::promotedThatTyCon(), "Data.These", "'That"},
           {Data::These::promotedTheseTyCon(), "Data.These", "'These"},
           {Data::Functor::These::these1TyCon(), "Data.Functor.These", "These1"},
           {Data::Functor::These::promotedThis1TyCon(), "Data.Functor.These", "'This1"},
           {Data::Functor::These::promotedThat1TyCon(), "Data.Functor.These", "'That1"},
           {Data::Functor::These::promotedThese1TyCon(), "Data.Functor.These", "'These1"}})
    EXPECT_EQ(c.got, (TyCon{c.module, c.name, "these-0.1.0-3f9c2a7e"})) << c.name;
  using U = Data::Functor::These::These1<Data::List::List<>, Data::List::List<>, Int>;
  EXPECT_EQ(Data::Typeable::typeRep<T>().tyCon(), Data::These::theseTyCon());
  EXPECT_EQ(Data::Typeable::typeRep<U>().tyCon(), Data::Functor::These::these1TyCon());
}

}  // namespace
}  // namespace tarnik
