// The forms every array layout takes alike: a braced list where a list is
// due, and, in a direct monad, a loop's action that gives nothing (a function
// returning void).
#include <Data/Raduda.hpp>
#include <Data/Raduda/Primitive.hpp>
#include <Data/Raduda/Storable.hpp>
#include <Data/Raduda/Unboxed.hpp>

#include "Support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <Control/Monad.hpp>
#include <Control/Monad/IO.hpp>

namespace layout_forms_tests {

using namespace tarnik;
using radudatest::Int;
using Data::Unit::Unit;
using Log = std::vector<std::string>;
using IO = Control::Monad::IO::IO;
using Identity = Control::Monad::Identity;
namespace R = Data::Raduda;
namespace P = Data::Raduda::Primitive;
namespace UX = Data::Raduda::Unboxed;
namespace Sto = Data::Raduda::Storable;

// The calls of one layout's namespace, named alike.
#define LAYOUT_FORMS(NAME, NS)                                                                            \
  struct NAME {                                                                                            \
    template <class T>                                                                                     \
    static std::vector<T> values(const NS::Raduda<T>& v) {                                               \
      return Data::List::toVector(NS::toList(v));                                                         \
    }                                                                                                      \
    static auto braced() { return NS::fromList({1.5, 2.5, 3.5}); }                                        \
    static auto bracedEmpty() { return NS::fromList<double>({}); }                                        \
    static auto ranged() { return NS::fromList(std::vector<double>{1.5, 2.5, 3.5}); }                     \
    static auto bracedN(Int n) { return NS::fromListN(n, {1.5, 2.5, 3.5}); }                              \
    static auto rangedN(Int n) { return NS::fromListN(n, std::vector<double>{1.5, 2.5, 3.5}); }           \
    template <class M, class F, class V>                                                                   \
    static auto mapM_(F f, const V& v) {                                                                   \
      return NS::mapM_<M>(f, v);                                                                           \
    }                                                                                                      \
    template <class M, class F, class V>                                                                   \
    static auto forM_(const V& v, F f) {                                                                   \
      return NS::forM_<M>(v, f);                                                                           \
    }                                                                                                      \
    template <class M, class F, class V>                                                                   \
    static auto imapM_(F f, const V& v) {                                                                  \
      return NS::imapM_<M>(f, v);                                                                          \
    }                                                                                                      \
    template <class M, class F, class V>                                                                   \
    static auto iforM_(const V& v, F f) {                                                                  \
      return NS::iforM_<M>(v, f);                                                                          \
    }                                                                                                      \
    template <class M, class F, class V, class W>                                                          \
    static auto zipWithM_(F f, const V& v, const W& w) {                                                   \
      return NS::zipWithM_<M>(f, v, w);                                                                    \
    }                                                                                                      \
    template <class M, class F, class V, class W>                                                          \
    static auto izipWithM_(F f, const V& v, const W& w) {                                                  \
      return NS::izipWithM_<M>(f, v, w);                                                                   \
    }                                                                                                      \
  };

LAYOUT_FORMS(Boxed, R)
LAYOUT_FORMS(Primitive, P)
LAYOUT_FORMS(Unboxed, UX)
LAYOUT_FORMS(Storable, Sto)
#undef LAYOUT_FORMS

using Doubles = std::vector<double>;

template <class L>
void expectBracedLists() {
  EXPECT_EQ(L::values(L::braced()), (Doubles{1.5, 2.5, 3.5}));
  EXPECT_EQ(L::values(L::braced()), L::values(L::ranged()));
  EXPECT_TRUE(L::values(L::bracedEmpty()).empty());
  for (Int n : {-1, 0, 2, 3, 5}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(L::values(L::bracedN(n)), L::values(L::rangedN(n)));
  }
  EXPECT_EQ(L::values(L::bracedN(2)), (Doubles{1.5, 2.5}));
}

// Every loop of layout L with a void function, in direct monad M: each runs
// its calls in order (the zips up to the shorter array) and gives unit.
template <class L, class M>
void expectVoidActionsRun() {
  const auto v = L::braced();
  const auto w = L::bracedN(2);
  Log log;
  auto say = [&log](double x) { log.push_back(std::to_string(static_cast<int>(x * 2))); };
  auto sayAt = [&log](Int i, double x) { log.push_back(std::to_string(i) + ":" + std::to_string(static_cast<int>(x * 2))); };
  auto sayBoth = [&log](double x, double y) { log.push_back(std::to_string(static_cast<int>(x + y))); };
  auto sayBothAt = [&log](Int i, double x, double y) { log.push_back(std::to_string(i) + ":" + std::to_string(static_cast<int>(x + y))); };
  EXPECT_EQ(L::template mapM_<M>(say, v), Unit{});
  EXPECT_EQ(L::template forM_<M>(v, say), Unit{});
  EXPECT_EQ(L::template imapM_<M>(sayAt, v), Unit{});
  EXPECT_EQ(L::template iforM_<M>(v, sayAt), Unit{});
  EXPECT_EQ(L::template zipWithM_<M>(sayBoth, v, w), Unit{});
  EXPECT_EQ(L::template izipWithM_<M>(sayBothAt, w, v), Unit{});
  EXPECT_EQ(log, (Log{"3", "5", "7", "3", "5", "7", "0:3", "1:5", "2:7", "0:3", "1:5", "2:7", "3", "5", "0:3", "1:5"}));
}

}  // namespace layout_forms_tests

using namespace layout_forms_tests;

TEST(RadudaLayoutForms, EveryLayoutTakesABracedList) {
  {
    SCOPED_TRACE("boxed");
    expectBracedLists<Boxed>();
  }
  {
    SCOPED_TRACE("primitive");
    expectBracedLists<Primitive>();
  }
  {
    SCOPED_TRACE("unboxed");
    expectBracedLists<Unboxed>();
    auto pairs = UX::fromList({std::pair<Int, double>(1, 0.5), std::pair<Int, double>(2, 1.5)});
    EXPECT_EQ(Unboxed::values(pairs), (std::vector<std::pair<Int, double>>{{1, 0.5}, {2, 1.5}}));
  }
  {
    SCOPED_TRACE("foreign memory");
    expectBracedLists<Storable>();
  }
  // The boxed fromListN names its element type or takes the range's.
  EXPECT_EQ(Boxed::values(R::fromListN<double>(1, Data::List::List<double>{4.5, 5.5})), (Doubles{4.5}));
}

TEST(RadudaLayoutForms, InADirectMonadALoopsActionMayGiveNothing) {
  {
    SCOPED_TRACE("boxed");
    expectVoidActionsRun<Boxed, IO>();
    expectVoidActionsRun<Boxed, Identity>();
  }
  {
    SCOPED_TRACE("primitive");
    expectVoidActionsRun<Primitive, IO>();
  }
  {
    SCOPED_TRACE("unboxed");
    expectVoidActionsRun<Unboxed, IO>();
  }
  {
    SCOPED_TRACE("foreign memory");
    expectVoidActionsRun<Storable, Identity>();
  }
}
