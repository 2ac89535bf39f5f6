/*
 * Wraps a container so that its semigroup, monoid and applicative operations pair up equal
 * positions, by handing them to the container's zip and repeat records. The wrapper's own work is
 * to unwrap, call the container's operation and wrap the result, reading the new element type from
 * what came back. Which instances a wrapper gets depends on what the container and its elements
 * support.
 */
#pragma once
// `Zippy`: a container whose combinations work position by position.
// Two wrapped containers combine by the container's `zipWith` (only the
// positions both have); units are the container's `repeat` (a value at
// every position). Equality, ordering and the text form are the wrapped
// container's, the text as a record: "Zippy {getZippy = [1,2]}", read back
// in any number of parentheses.

#include <compare>
#include <string>
#include <utility>

#include <Control/Applicative.hpp>
#include <Control/Apply.hpp>
#include <Data/Functor.hpp>
#include <Data/Monoid.hpp>
#include <Data/Semigroup.hpp>
#include <Data/Twinfold/Internal.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::Zip {

using Data::Functor::Apply;
using Data::Functor::Hole;

// `Zippy<F>` is the tag; `Zippy<F, A>` wraps an F of A.
template <class F, class A = Hole>
struct Zippy {
  using tag = Zippy<F>;
  using arg = A;
  Apply<F, A> getZippy;

  friend bool operator==(const Zippy& x, const Zippy& y) { return x.getZippy == y.getZippy; }
  friend auto operator<=>(const Zippy& x, const Zippy& y) { return x.getZippy <=> y.getZippy; }
};
// Serves as the tag when no element type is given; apply puts an element type back, turning
// Zippy<F> into Zippy<F, A>.
template <class F>
struct Zippy<F, Hole> {
  template <class A>
  using apply = Zippy<F, A>;
};

template <class F, class A>
Apply<F, A> getZippy(const Zippy<F, A>& x) {
  return x.getZippy;
}

}  // namespace Data::Zip

template <class F, class A>
  requires Data::Semigroup::IsSemigroup<A>
struct Data::Semigroup::Semigroup<Data::Zip::Zippy<F, A>> : SemigroupDefaults<Data::Zip::Zippy<F, A>> {
  static Data::Zip::Zippy<F, A> opLessGreater(const Data::Zip::Zippy<F, A>& x, const Data::Zip::Zippy<F, A>& y) {
    // The A(...) conversion fixes the lambda's result type, so zipWith gives back a container of
    // A. With text elements, the lists [a, b] and [c] give [ac]: the unmatched b is dropped.
    return {Data::Twinfold::Internal::Zip<F>::zipWith(
        [](const A& a, const A& b) { return A(Semigroup<A>::opLessGreater(a, b)); }, x.getZippy, y.getZippy)};
  }
};

// The second condition asks for a repeat on F, so a container without one keeps the semigroup but
// has no mempty.
template <class F, class A>
  requires Data::Monoid::IsMonoid<A> && requires { Data::Twinfold::Internal::Repeat<F>::repeat(std::declval<A>()); }
struct Data::Monoid::Monoid<Data::Zip::Zippy<F, A>> : MonoidDefaults<Data::Zip::Zippy<F, A>> {
  // The unit must fill every position, because combining keeps only the common ones: an empty
  // container as unit would empty every result.
  static Data::Zip::Zippy<F, A> mempty() { return {Data::Twinfold::Internal::Repeat<F>::repeat(Monoid<A>::mempty())}; }
};

template <class F>
struct Data::Functor::Functor<Data::Zip::Zippy<F>> : FunctorDefaults<Data::Zip::Zippy<F>> {
  template <class Fn, class A>
  static auto fmap(Fn f, const Data::Zip::Zippy<F, A>& x) {
    auto ys = Functor<F>::fmap(std::move(f), x.getZippy);
    return Data::Zip::Zippy<F, ArgOf<decltype(ys)>>{std::move(ys)};
  }
};

template <class F>
struct Control::Applicative::Applicative<Data::Zip::Zippy<F>> : ApplicativeDefaults<Data::Zip::Zippy<F>> {
  template <class A>
  static auto pure(A v) {
    // pure is a template, so Repeat<F> is needed only if pure is used; liftA2 works for containers
    // that can zip but not repeat.
    return Data::Zip::Zippy<F, A>{Data::Twinfold::Internal::Repeat<F>::repeat(std::move(v))};
  }
  template <class Fn, class A, class B>
  static auto liftA2(Fn f, const Data::Zip::Zippy<F, A>& x, const Data::Zip::Zippy<F, B>& y) {
    auto zs = Data::Twinfold::Internal::Zip<F>::zipWith(std::move(f), x.getZippy, y.getZippy);
    return Data::Zip::Zippy<F, Data::Functor::ArgOf<decltype(zs)>>{std::move(zs)};
  }
};

// Combination without a unit: the container's zipWith.
template <class F>
struct Control::Apply::Apply<Data::Zip::Zippy<F>> : ApplyDefaults<Data::Zip::Zippy<F>> {
  template <class Fn, class A, class B>
  static auto liftF2(Fn f, const Data::Zip::Zippy<F, A>& x, const Data::Zip::Zippy<F, B>& y) {
    auto zs = Data::Twinfold::Internal::Zip<F>::zipWith(std::move(f), x.getZippy, y.getZippy);
    return Data::Zip::Zippy<F, Data::Functor::ArgOf<decltype(zs)>>{std::move(zs)};
  }
};

template <class F, class A>
  requires tarnik::Text::Show::IsShow<Data::Functor::Apply<F, A>>
struct tarnik::Text::Show::Show<Data::Zip::Zippy<F, A>> : ShowDefaults<Data::Zip::Zippy<F, A>> {
  static void showsPrec(Int d, const Data::Zip::Zippy<F, A>& x, std::string& out) {
    // Precedence 11 or above means the text stands as a function argument: at 11 the list [1,2]
    // gives (Zippy {getZippy = [1,2]}), at 10 there are no parentheses. The field is shown at 0,
    // because the braces already delimit it.
    if (d >= 11) out += '(';
    out += "Zippy {getZippy = ";
    Show<Data::Functor::Apply<F, A>>::showsPrec(0, x.getZippy, out);
    out += '}';
    if (d >= 11) out += ')';
  }
};

template <class F, class A>
  requires tarnik::Text::Read::IsRead<Data::Functor::Apply<F, A>>
struct tarnik::Text::Read::Read<Data::Zip::Zippy<F, A>> : ReadDefaults<Data::Zip::Zippy<F, A>> {
  static ReadPrec<Data::Zip::Zippy<F, A>> readPrec() {
    using Z = Data::Zip::Zippy<F, A>;
    using W = Data::Functor::Apply<F, A>;
    // The parsed field arrives as W, and the lambda moves it into the wrapper.
    return Text::Read::parens(Text::Read::readRecord<Z, W>("Zippy", {"getZippy"}, [](W w) { return Z{std::move(w)}; }));
  }
};

}  // namespace tarnik
