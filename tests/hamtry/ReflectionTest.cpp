// Generic reflection of the map and the set: one constructor "fromList" with
// the entry (element) list as its only field.
#include "support/Errors.hpp"

#include <Control/Monad.hpp>
#include <Data/HashSet.hpp>

#include <gtest/gtest.h>

namespace tarnik {
namespace {

namespace DD = Data::Reflection;
namespace H = Data::HashMap::Internal;
namespace HS = Data::HashSet::Internal;
using Data::Int::Int;
using Id = Control::Monad::Identity;
using IM = H::HashMap<Int, Int>;
using IS = HS::HashSet<Int>;

// Both helpers go through fromList, the same route by which reflection rebuilds a value.
IM im(std::vector<std::pair<Int, Int>> ps) { return H::fromList(ps); }
IS setOf(std::vector<Int> xs) { return HS::fromList(xs); }

// The step for gfoldl: it hands the field unchanged to the rebuilding function w, so the fold must
// give back an equal container.
const auto same = [](auto w, const auto& d) { return w(d); };
const auto inject = [](auto g) { return g; };
// The step for gunfold: type is a tag that carries the field's type, and w receives a
// value-initialised field. For these containers that is an empty list, so the result is an empty
// container.
const auto withDefaults = [](auto type, auto w) { return w(typename decltype(type)::type{}); };

TEST(Reflection, DescriptionsAndTypes) {
  struct Case {
    DD::Constr constr;
    DD::DataType type;
    const char* typeName;
  };
  // The constructor is taken from an empty container and the data type from a filled one; neither
  // description may depend on the contents.
  for (const Case& c : {Case{DD::toConstr(IM()), DD::dataTypeOf(im({{1, 2}})), "Data.HashMap.Internal.HashMap"},
                        Case{DD::toConstr(IS()), DD::dataTypeOf(setOf({1})), "Data.HashSet.Internal.HashSet"}}) {
    EXPECT_EQ(DD::showConstr(c.constr), "fromList");
    EXPECT_EQ(DD::constrIndex(c.constr), 1);
    EXPECT_TRUE(DD::constrFields(c.constr).empty());
    EXPECT_EQ(DD::constrFixity(c.constr), DD::Fixity::Prefix);
    EXPECT_EQ(DD::dataTypeName(c.type), c.typeName);
    EXPECT_EQ(DD::maxConstrIndex(c.type), 1);
    EXPECT_EQ(DD::dataTypeName(DD::constrType(c.constr)), c.typeName);
  }
  EXPECT_EQ(Data::Typeable::showTypeRep(Data::Typeable::typeRep<IS>()), "HashSet Int");
  EXPECT_EQ(Data::Typeable::showTypeRep(Data::Typeable::typeRep<IM>()), "HashMap Int Int");
}

TEST(Reflection, FoldAndUnfoldRebuildWithFromList) {
  IM m = im({{33, 1}, {1, 2}, {2, 3}});
  EXPECT_TRUE(DD::gfoldl<Id>(same, inject, m) == m);
  IS s = setOf({33, 1, 2});
  EXPECT_TRUE(DD::gfoldl<Id>(same, inject, s) == s);
  EXPECT_TRUE(H::null(DD::gunfold<Id, IM>(withDefaults, inject, DD::toConstr(m))));
  EXPECT_TRUE(HS::null(DD::gunfold<Id, IS>(withDefaults, inject, DD::toConstr(s))));
  // The field given by gunfold's k is the entry list.
  auto threeEntries = [](auto, auto w) { return w(Data::List::List<std::pair<Int, Int>>{{1, 1}, {2, 2}, {1, 3}}); };
  // Key 1 occurs twice in the three entries, and fromList keeps one entry for each key, so the
  // size is 2.
  EXPECT_EQ(H::size(DD::gunfold<Id, IM>(threeEntries, inject, DD::toConstr(m))), 2);

  struct Case {
    std::function<void()> run;
    const char* module;
    const char* file;
    Int line;
  };
  // A constructor of another type. It is algebraic, so its index can be read, and the refusal has
  // to come from the container's own gunfold.
  DD::Constr just = DD::toConstr(std::optional<Int>(1));
  for (const Case& c : {Case{[&] { DD::gunfold<Id, IM>(withDefaults, inject, just); }, "Data.HashMap.Internal", "./Data/HashMap/Internal", 303},
                        Case{[&] { DD::gunfold<Id, IS>(withDefaults, inject, just); }, "Data.HashSet.Internal", "./Data/HashSet/Internal", 234}}) {
    auto e = testsupport::errorOf(c.run);
    EXPECT_EQ(std::string(e.what()), "gunfold");
    EXPECT_EQ(e.callStack(), (Control::Exception::CallStack{
                                 {"error", "hamtry-0.1.0-3f9c2a7e", c.module, c.file, c.line, 14, c.line, 19}}));
  }
  // Int has no algebraic constructors, so this fails earlier, when gunfold asks for the
  // constructor's index, and the message is that of constrIndex.
  auto e = testsupport::errorOf([] { DD::gunfold<Id, IS>(withDefaults, inject, DD::toConstr(Int{5})); });
  EXPECT_EQ(std::string(e.what()), "constrIndex: not an algebraic data type: Int");
}

TEST(Reflection, QueriesSeeOneField) {
  // The branch is chosen at compile time by whether toVector accepts the field. Any result other
  // than -1 therefore shows that the field was seen as a list.
  auto count = [](const auto& d) -> Int {
    if constexpr (requires { Data::List::toVector(d); })
      return static_cast<Int>(Data::List::toVector(d).size());
    else
      return -1;
  };
  // The result vector has one element for each field: {0} means one field that is an empty list,
  // not a container without fields.
  EXPECT_EQ(Data::List::toVector(DD::gmapQ<Int>(count, IM())), (std::vector<Int>{0}));
  EXPECT_EQ(Data::List::toVector(DD::gmapQ<Int>(count, setOf({1, 2, 3}))), (std::vector<Int>{3}));
  EXPECT_EQ(DD::gmapQi<Int>(0, count, im({{1, 1}})).force(), 1);
  // Index 1 is past the only field. The query itself returns normally, and the error appears when
  // its result is forced, so only force() runs inside errorOf.
  auto missing = DD::gmapQi<Int>(1, count, IS());
  auto e = testsupport::errorOf([&] { missing.force(); });
  EXPECT_EQ(std::string(e.what()), "Maybe.fromJust: Nothing");
  EXPECT_EQ(e.callStack(), DD::gmapQiStack());

  // gmapT rebuilds from the mapped element list with fromList.
  auto doubled = [](const auto& d) {
    using D = std::decay_t<decltype(d)>;
    // Only the element list is mapped, each element to its remainder by 2. The set {1, 2, 3, 4}
    // yields 1, 0, 1, 0 in some order, and rebuilding with fromList drops the repeats, which
    // leaves two elements.
    if constexpr (std::is_same_v<D, Data::List::List<Int>>) {
      std::vector<Int> v = Data::List::toVector(d);
      for (Int& x : v) x = x % 2;
      return Data::List::fromVector(std::move(v));
    } else {
      return d;
    }
  };
  EXPECT_EQ(HS::size(DD::gmapT(doubled, setOf({1, 2, 3, 4}))), 2);
}

TEST(Reflection, Casts) {
  // The argument is ignored and C makes the result a plain Int whatever the type parameters, so an
  // optional holding 7 means that the cast matched and an empty one that it did not.
  auto f = [](auto) { return Int{7}; };
  using C = DD::detail::ConstC<Int>;
  EXPECT_EQ((DD::dataCast1<C, HS::HashSet<>, IS>(f)), std::optional<Int>(7));
  // The constructor must match in full: a set is not a map with its key type applied, nor a map
  // constructor waiting for two types. The map IM matches both forms, through dataCast1 with the
  // key type fixed and through dataCast2 with both types open.
  EXPECT_FALSE((DD::dataCast1<C, H::HashMap<Int>, IS>(f)));
  EXPECT_FALSE((DD::dataCast2<C, H::HashMapCon, IS>([](auto, auto) { return Int{7}; })));
  EXPECT_EQ((DD::dataCast1<C, H::HashMap<Int>, IM>(f)), std::optional<Int>(7));
  EXPECT_EQ((DD::dataCast2<C, H::HashMapCon, IM>([](auto, auto) { return Int{7}; })), std::optional<Int>(7));
}

}  // namespace
}  // namespace tarnik
