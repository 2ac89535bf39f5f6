/*
 * Checks how an environment transformer value describes itself to generic code, and how such code
 * takes it apart and rebuilds it. The queries and the transformation visit the environment first
 * and the wrapped list second, and the unfold must fill them in that same order. A constructor
 * index the type does not have must end in an error with a fixed call site, and casts succeed only
 * for a matching type constructor.
 */
#include <Control/Comonad/Trans/Env/Reflection.hpp>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include <Control/Exception.hpp>
#include <Data/List.hpp>
#include <Text/Show.hpp>

using namespace tarnik;
using Data::Int::Int;
using L = Data::List::List<Int>;
using T = Control::Comonad::Trans::Env::EnvT<Int, Data::List::List<>, Int>;
namespace DD = Data::Reflection;
using IdM = Control::Monad::Identity;

namespace {
T sample() { return Control::Comonad::Trans::Env::makeEnvT(Int{5}, L{1, 2}); }
// Generic because the two children have different types: it is called once with the Int and once
// with the list.
auto showAll = [](const auto& d) { return Text::Show::show(d); };
}  // namespace

TEST(EnvReflection, DescribesTheOneConstructor) {
  const T x = sample();
  EXPECT_EQ(DD::showConstr(DD::toConstr(x)), "EnvT");
  EXPECT_EQ(DD::constrIndex(DD::toConstr(x)), 1);
  EXPECT_TRUE(DD::constrFields(DD::toConstr(x)).empty());
  EXPECT_EQ(DD::constrFixity(DD::toConstr(x)), DD::Fixity::Prefix);
  EXPECT_EQ(DD::dataTypeName(DD::dataTypeOf(x)), "Control.Comonad.Trans.Env.EnvT");
  EXPECT_EQ(DD::maxConstrIndex(DD::dataTypeOf(x)), 1);
  EXPECT_EQ(Data::Typeable::showTypeRep(Data::Typeable::typeRep<T>()), "EnvT Int [] Int");
}

TEST(EnvReflection, VisitsTheEnvironmentThenTheWrappedValue) {
  const T x = sample();
  EXPECT_EQ(Data::List::toVector(DD::gmapQ<std::string>(showAll, x)), (std::vector<std::string>{"5", "[1,2]"}));
  // Children count from 0, unlike constructor indexes, which start at 1. So 1 is the list and 2 is
  // already past the end.
  EXPECT_EQ(DD::gmapQi<std::string>(1, showAll, x).force(), "[1,2]");
  EXPECT_THROW(DD::gmapQi<std::string>(2, showAll, x).force(), Control::Exception::ErrorCall);
  auto bumped = DD::gmapT(
      [](const auto& d) {
        using D = std::decay_t<decltype(d)>;
        // The choice is made on the child's static type. The list arrives whole as one child, so 5
        // becomes 6 while the Ints inside [1,2] stay as they are.
        if constexpr (std::is_same_v<D, Int>) return D(d + 1);
        else return d;
      },
      x);
  EXPECT_EQ(Control::Comonad::Trans::Env::ask(bumped), 6);
  EXPECT_EQ(Control::Comonad::Trans::Env::lowerEnvT(bumped), (L{1, 2}));
}

TEST(EnvReflection, GunfoldFillsTheEnvironmentFirst) {
  std::vector<std::string> order;
  auto k = [&](auto type, auto w) {
    using D = typename decltype(type)::type;
    // The tag argument carries only the field's type. The branch that does not match is discarded
    // at compile time, so w is never instantiated with a value of the wrong field type.
    if constexpr (std::is_same_v<D, Int>) {
      order.push_back("environment");
      return w(Int{9});
    } else {
      order.push_back("wrapped");
      return w(L{3});
    }
  };
  auto z = [](auto g) { return g; };
  T built = DD::gunfold<IdM, T>(k, z, DD::toConstr(sample()));
  EXPECT_EQ(order, (std::vector<std::string>{"environment", "wrapped"}));
  EXPECT_EQ(Control::Comonad::Trans::Env::ask(built), 9);
  EXPECT_EQ(Control::Comonad::Trans::Env::lowerEnvT(built), (L{3}));

  // Another type's second constructor: the "gunfold" error with its site.
  auto other = DD::indexConstr(DD::mkDataType("Other", {{"A", {}, DD::Fixity::Prefix}, {"B", {}, DD::Fixity::Prefix}}), 2);
  try {
    (void)DD::gunfold<IdM, T>(k, z, other);
    FAIL() << "no error";
  } catch (const Control::Exception::ErrorCall& e) {
    EXPECT_EQ(e.text(), "gunfold");
    // An assertion that stops the test, because the lines below index the first entry.
    ASSERT_EQ(e.callStack().size(), 1u);
    EXPECT_EQ(e.callStack()[0].function, "error");
    EXPECT_EQ(e.callStack()[0].module, "Control.Comonad.Trans.Env");
    EXPECT_EQ(e.callStack()[0].file, "src/Control/Comonad/Trans/Env");
    EXPECT_EQ(e.callStack()[0].startLine, 124);
    EXPECT_EQ(e.callStack()[0].startColumn, 14);
    EXPECT_EQ(e.callStack()[0].endColumn, 19);
  }
}

TEST(EnvReflection, CastsToEnvTOfTheSameEnvironmentAndComonad) {
  auto make = [](auto) { return sample(); };
  // The extra parentheses keep the commas of the template arguments from splitting the macro's
  // argument.
  EXPECT_TRUE((DD::dataCast1<IdM, Control::Comonad::Trans::Env::EnvT<Int, Data::List::List<>>, T>(make).has_value()));
  EXPECT_FALSE((DD::dataCast1<IdM, Data::List::List<>, T>(make).has_value()));
  EXPECT_FALSE((DD::dataCast2<IdM, Data::Functor::PairOf<>, T>([](auto, auto) { return sample(); }).has_value()));
}
