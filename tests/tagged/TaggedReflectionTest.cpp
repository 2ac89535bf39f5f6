/*
 * Checks run-time reflection over Tagged with Int as both tag and payload. Constructor and type
 * records are compared with literal names, traversals must reach the payload alone, and gunfold
 * must rebuild a value from a constructor record. The casts then accept or refuse a type by its
 * head and fixed arguments. Each test builds its own values, so order does not matter.
 */
#include <any>
#include <string>

#include <Data/Tagged.hpp>

#include <gtest/gtest.h>

#include "../support/Errors.hpp"

#include <Data/Tagged/Reflection.hpp>

namespace tarnik {
namespace {

using Data::Int::Int;
using Data::Tagged::Tagged;
namespace DD = Data::Reflection;
using Id = Control::Monad::Identity;
using IntTagged = Tagged<Int, Int>;

TEST(TaggedReflection, NamesAndIndices) {
  DD::Constr c = DD::toConstr(IntTagged{5});
  EXPECT_EQ(DD::showConstr(c), "Tagged");
  EXPECT_EQ(DD::constrIndex(c), 1);
  EXPECT_TRUE(DD::constrFields(c).empty());
  EXPECT_EQ(DD::constrFixity(c), DD::Fixity::Prefix);
  EXPECT_EQ(DD::dataTypeName(DD::dataTypeOf(IntTagged{5})), "Data.Tagged.Tagged");
  EXPECT_EQ(Data::Typeable::showTypeRep(Data::Typeable::typeRep<IntTagged>()), "Tagged Int Int");
}

TEST(TaggedReflection, Traversals) {
  // The tag exists only in the type, so the query has one child to visit and the list holds a
  // single "7".
  auto shown = Data::List::toVector(DD::gmapQ<std::string>([](const auto& d) { return Text::Show::show(d); }, IntTagged{7}));
  EXPECT_EQ(shown, std::vector<std::string>{"7"});
  EXPECT_EQ(*DD::gmapQi<std::string>(0, [](const auto& d) { return Text::Show::show(d); }, IntTagged{7}), "7");
  // Children count from 0, so index 1 is past the only one. The dereference stays inside the
  // lambda so that errorOf also catches a failure raised on forcing the result.
  auto missing = testsupport::errorOf([] { *DD::gmapQi<std::string>(1, [](const auto&) { return std::string(); }, IntTagged{7}); });
  EXPECT_STREQ(missing.what(), "Maybe.fromJust: Nothing");
  EXPECT_EQ(missing.callStack(), DD::gmapQiStack());
  auto bumped = DD::gmapT([](const auto& d) { return d + 1; }, IntTagged{7});
  EXPECT_EQ(bumped.unTagged, 8);
}

TEST(TaggedReflection, Gunfold) {
  // The constructor record only selects what to build: its source held 0, but the child supplied
  // through w is 3.
  IntTagged built = DD::gunfold<Id, IntTagged>([](auto, auto w) { return w(Int(3)); }, [](auto g) { return g; }, DD::toConstr(IntTagged{0}));
  EXPECT_EQ(built.unTagged, 3);
  // A constructor of index 2 of another algebraic type.
  DD::Constr other = DD::toConstr(std::optional<Int>(1));
  auto err = testsupport::errorOf([&] { DD::gunfold<Id, IntTagged>([](auto, auto w) { return w(Int(0)); }, [](auto g) { return g; }, other); });
  EXPECT_STREQ(err.what(), "gunfold");
  EXPECT_EQ(err.callStack(), (Control::Exception::CallStack{Control::Exception::SrcLoc{
                                 "error", "tagged-0.1.0-3f9c2a7e", "Data.Tagged", "src/Data/Tagged", 144, 10, 144, 15}}));
}

TEST(TaggedReflection, Casts) {
  auto id = [](auto t) { using T = typename decltype(t)::type; (void)sizeof(T); return IntTagged{1}; };
  EXPECT_TRUE((DD::dataCast1<Id, Tagged<Int>, IntTagged>(id).has_value()));
  // Partly applied, Tagged<char32_t> has the right head but a tag other than Int, so the cast
  // yields nothing.
  EXPECT_FALSE((DD::dataCast1<Id, Tagged<char32_t>, IntTagged>(id).has_value()));
  auto id2 = [](auto, auto) { return IntTagged{1}; };
  EXPECT_TRUE((DD::dataCast2<Id, Tagged<>, IntTagged>(id2).has_value()));
  EXPECT_FALSE((DD::dataCast2<Id, Data::Functor::PairOf<>, IntTagged>(id2).has_value()));
}

TEST(TaggedReflection, TypeRecordsCarryThisLibrarysPackage) {
  using Data::Typeable::TyCon;
  EXPECT_EQ(Data::Tagged::taggedTyCon(), (TyCon{"Data.Tagged", "Tagged", "tagged-0.1.0-3f9c2a7e"}));
  EXPECT_EQ(Data::Tagged::promotedTaggedTyCon(), (TyCon{"Data.Tagged", "'Tagged", "tagged-0.1.0-3f9c2a7e"}));
  EXPECT_EQ(Data::Typeable::typeRep<IntTagged>().tyCon(), Data::Tagged::taggedTyCon());
}

}  // namespace
}  // namespace tarnik
