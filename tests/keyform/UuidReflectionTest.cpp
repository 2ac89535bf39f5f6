// A UUID under reflection: a value without components whose constructor is
// named by its text form.
#include <Data/Keyform.hpp>
#include <Data/Reflection.hpp>

#include <Control/Monad.hpp>
#include <Data/List.hpp>
#include <Data/Maybe.hpp>

#include <gtest/gtest.h>

#include <string>

#include "support/Errors.hpp"

using namespace tarnik;
using Data::Keyform::Internal::UUID;
using testsupport::errorOf;
namespace R = Data::Reflection;

namespace {

// With every bit of both words set, this value differs from UUID{} in each digit of its text, so a
// constructor name that ignored the value would show.
const UUID allOnes{~0ULL, ~0ULL};

// The "c" of a cast that gives the value itself.
struct Plain {
  // Because apply<X> is X, the functions handed to the casts below return a bare UUID and need no
  // wrapper type.
  template <class X>
  using apply = X;
};

TEST(UuidReflection, DescriptionsNameTheTypeAndTheText) {
  R::Constr c = R::toConstr(UUID{});
  EXPECT_EQ(R::showConstr(c), "00000000-0000-0000-0000-000000000000");
  EXPECT_TRUE(R::constrFields(c).empty());
  EXPECT_EQ(R::showConstr(R::toConstr(allOnes)), "ffffffff-ffff-ffff-ffff-ffffffffffff");
  // Constructors compare by value here: nil and allOnes share one type but count as two different
  // constructors.
  EXPECT_NE(c, R::toConstr(allOnes));
  R::DataType t = R::dataTypeOf(allOnes);
  EXPECT_EQ(R::dataTypeName(t), "Data.Keyform.UUID");
  EXPECT_EQ(R::dataTypeRep(t), R::DataRepKind::NoRep);
  EXPECT_EQ(R::dataTypeName(R::constrType(c)), "Data.Keyform.UUID");
  EXPECT_EQ(Data::Typeable::showTypeRep(Data::Typeable::typeRep<UUID>()), "UUID");
}

TEST(UuidReflection, FixityGunfoldAndIndicesFail) {
  // One failing call with the message it must give and the source line that its only call stack
  // entry must record.
  struct Case {
    std::function<void()> call;
    std::string text;
    std::int64_t line;
  };
  const Case cases[] = {
      {[] { R::constrFixity(R::toConstr(allOnes)); }, "fixity", 472},
      {[] {
         // Both functions hand their argument back unchanged, so the expected error can't come
         // from them.
         R::gunfold<Control::Monad::Identity, UUID>([](auto, auto w) { return w; }, [](auto g) { return g; },
                                                    R::toConstr(allOnes));
       },
       "gunfold", 477},
  };
  for (const Case& c : cases) {
    auto e = errorOf(c.call);
    EXPECT_EQ(e.text(), c.text);
    // This has to stop the test on a mismatch, since the next lines read entry 0 of the stack.
    ASSERT_EQ(e.callStack().size(), 1u);
    EXPECT_EQ(e.callStack()[0].module, "Data.Keyform.Internal");
    EXPECT_EQ(e.callStack()[0].package, "keyform-0.1.0-3f9c2a7e");
    EXPECT_EQ(e.callStack()[0].startLine, c.line);
  }
  EXPECT_EQ(errorOf([] { R::constrIndex(R::toConstr(allOnes)); }).text(),
            "constrIndex: not an algebraic data type: Data.Keyform.UUID");
}

TEST(UuidReflection, TraversalsVisitNothing) {
  auto show = [](const auto& d) { return Text::Show::show(d); };
  EXPECT_TRUE(Data::List::null(R::gmapQ<std::string>(show, allOnes)));
  EXPECT_EQ(R::gmapT([](const auto& d) { return d; }, allOnes), allOnes);
  // Each visited component would append "!", so getting "r" back proves that the function was not
  // called.
  EXPECT_EQ(R::gmapQl([](std::string a, const std::string&) { return a + "!"; }, std::string("r"), show, allOnes), "r");
  EXPECT_EQ(R::gmapM<Data::Maybe::Maybe>([](const auto& d) { return std::optional(d); }, allOnes), std::optional(allOnes));
  // The function itself succeeds on whatever it gets; the result is still empty because there is
  // no component on which it could succeed, whereas gmapM above needs none.
  EXPECT_EQ(R::gmapMp<Data::Maybe::Maybe>([](const auto& d) { return std::optional(d); }, allOnes), std::nullopt);
  EXPECT_EQ(R::gmapMo<Data::Maybe::Maybe>([](const auto& d) { return std::optional(d); }, allOnes), std::nullopt);
  // Even index 0 is out of range for a value without components. The error comes only on force, so
  // building q can stay outside errorOf.
  for (std::int64_t i : {0, 1, -1}) {
    auto q = R::gmapQi<std::string>(i, show, allOnes);
    EXPECT_EQ(errorOf([&] { q.force(); }).text(), "Maybe.fromJust: Nothing");
  }
  EXPECT_FALSE((R::dataCast1<Plain, Data::List::List<>, UUID>([](auto) { return UUID{}; })).has_value());
  EXPECT_FALSE((R::dataCast2<Plain, Data::Functor::PairOf<>, UUID>([](auto, auto) { return UUID{}; })).has_value());
}

}  // namespace
