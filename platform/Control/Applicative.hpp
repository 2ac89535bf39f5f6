#pragma once
// The applicative and alternative interfaces.
//
// `Applicative<F>`: `pure<A>(a)`, `opLessStarGreater(ff, fa)` (`<*>`),
// `liftA2(f, fa, fb)`, `opStarGreater(fa, fb)` (`*>`), `opLessStar(fa, fb)`
// (`<*`). An instance gives `pure` and `liftA2` and inherits the rest from
// `ApplicativeDefaults`; every monad tag is an applicative through its bind
// (Control/Monad.hpp). In a direct monad an action is made by running it, so
// `liftA2(f, a, b)` is `f(a, b)` and a caller makes a, then b, as locals before
// the call: C++ leaves the order of a call's arguments open.
//
// `Alternative<F>`: `empty<A>()`, `opLessBarGreater(a, b)` (`<|>`), and the
// repetitions `some(v)` and `many(v)`: one or more and zero or more results of
// v, as a `std::vector`, running v until it fails. Their defaults need F to be
// a monad as well (the repetition must wait for v's result before it
// recurses), and they only end for an F whose actions consume something, such
// as a parser.

#include <type_traits>
#include <utility>
#include <vector>

#include <Data/Functor.hpp>

namespace tarnik {

namespace Control::Applicative {

using Data::Functor::Applied;
using Data::Functor::Apply;
using Data::Functor::Functor;
using Data::Functor::NoTag;
using Data::Functor::StdVector;
using Data::Functor::TagOf;

template <class F>
struct Applicative;

template <class F>
struct ApplicativeDefaults {
  template <class FF, class FA>
  static auto opLessStarGreater(FF&& ff, FA&& fa) {
    return Applicative<F>::liftA2([](const auto& f, const auto& a) { return f(a); }, std::forward<FF>(ff),
                                  std::forward<FA>(fa));
  }
  template <class FA, class FB>
  static auto opStarGreater(FA&& fa, FB&& fb) {
    return Applicative<F>::liftA2([](const auto&, const auto& b) { return b; }, std::forward<FA>(fa),
                                  std::forward<FB>(fb));
  }
  template <class FA, class FB>
  static auto opLessStar(FA&& fa, FB&& fb) {
    return Applicative<F>::liftA2([](const auto& a, const auto&) { return a; }, std::forward<FA>(fa),
                                  std::forward<FB>(fb));
  }
};

// The pure action of applicative F.
template <class F, class A>
auto pure(A&& a) {
  return Applicative<F>::pure(std::forward<A>(a));
}

template <class Fn, Applied FA, class FB>
auto liftA2(Fn&& f, FA&& fa, FB&& fb) {
  return Applicative<TagOf<FA>>::liftA2(std::forward<Fn>(f), std::forward<FA>(fa), std::forward<FB>(fb));
}

// `<*>`
template <Applied FF, class FA>
auto opLessStarGreater(FF&& ff, FA&& fa) {
  return Applicative<TagOf<FF>>::opLessStarGreater(std::forward<FF>(ff), std::forward<FA>(fa));
}

// `*>`
template <Applied FA, class FB>
auto opStarGreater(FA&& fa, FB&& fb) {
  return Applicative<TagOf<FA>>::opStarGreater(std::forward<FA>(fa), std::forward<FB>(fb));
}

// `<*`
template <Applied FA, class FB>
auto opLessStar(FA&& fa, FB&& fb) {
  return Applicative<TagOf<FA>>::opLessStar(std::forward<FA>(fa), std::forward<FB>(fb));
}

template <class F>
struct Alternative;

template <class F>
struct AlternativeDefaults {
  template <class FA>
  static Apply<F, std::vector<Data::Functor::ArgOf<FA>>> some(const FA& v) {
    using A = Data::Functor::ArgOf<FA>;
    return F::bind(v, [v](const A& a) {
      return Functor<F>::fmap(
          [a](std::vector<A> rest) {
            rest.insert(rest.begin(), a);
            return rest;
          },
          Alternative<F>::many(v));
    });
  }
  template <class FA>
  static Apply<F, std::vector<Data::Functor::ArgOf<FA>>> many(const FA& v) {
    using A = Data::Functor::ArgOf<FA>;
    return Alternative<F>::opLessBarGreater(Alternative<F>::some(v), Applicative<F>::pure(std::vector<A>{}));
  }
};

// The failing action of alternative F.
template <class F, class A>
auto empty() {
  return Alternative<F>::template empty<A>();
}

// `<|>`
template <Applied FA, class FB>
auto opLessBarGreater(FA&& a, FB&& b) {
  return Alternative<TagOf<FA>>::opLessBarGreater(std::forward<FA>(a), std::forward<FB>(b));
}

template <Applied FA>
auto some(const FA& v) {
  return Alternative<TagOf<FA>>::some(v);
}

template <Applied FA>
auto many(const FA& v) {
  return Alternative<TagOf<FA>>::many(v);
}

// A std::vector is refused by name (see Data::Functor::StdVector).
template <class Fn, StdVector FA, class FB>
NoTag<FA> liftA2(Fn&& f, FA&& fa, FB&& fb);
template <StdVector FF, class FA>
NoTag<FF> opLessStarGreater(FF&& ff, FA&& fa);
template <StdVector FA, class FB>
NoTag<FA> opStarGreater(FA&& fa, FB&& fb);
template <StdVector FA, class FB>
NoTag<FA> opLessStar(FA&& fa, FB&& fb);
template <StdVector FA, class FB>
NoTag<FA> opLessBarGreater(FA&& a, FB&& b);
template <StdVector FA>
NoTag<FA> some(const FA& v);
template <StdVector FA>
NoTag<FA> many(const FA& v);

}  // namespace Control::Applicative

}  // namespace tarnik
