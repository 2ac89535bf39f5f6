#pragma once
// Lifted deep evaluation: `NFData1<F>::liftRnf(r, fa)` evaluates an
// F-structure deeply with the elements' deep evaluation r given.

#include <optional>

#include <Control/DeepSeq.hpp>
#include <Data/Functor/Identity.hpp>
#include <Data/List.hpp>
#include <Data/Maybe.hpp>

namespace tarnik {

namespace Control::DeepSeq::Lifted {

template <class F>
struct NFData1;

template <>
struct NFData1<Data::Maybe::Maybe> {
  template <class R, class A>
  static void liftRnf(const R& r, const std::optional<A>& m) {
    if (m) r(*m);
  }
};

// Walks the cells in a loop.
template <>
struct NFData1<Data::List::List<>> {
  template <class R, class A>
  static void liftRnf(const R& r, const Data::List::List<A>& xs) {
    for (const A& x : xs) r(x);
  }
};

template <>
struct NFData1<Data::Functor::Identity::Identity<>> {
  template <class R, class A>
  static void liftRnf(const R& r, const Data::Functor::Identity::Identity<A>& x) {
    r(x.runIdentity);
  }
};

}  // namespace Control::DeepSeq::Lifted

}  // namespace tarnik
