#pragma once
// Optional values (`std::optional`) as a type constructor, and helpers.
//
// `Maybe` is the tag of `std::optional`: a functor, applicative,
// alternative (the first present value), failing monad and short-circuiting
// monad (a bind stops at the first absent value).

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include <Control/Applicative.hpp>
#include <Control/Exception.hpp>
#include <Control/Monad.hpp>
#include <Data/Functor.hpp>
#include <Data/List.hpp>

namespace tarnik {

namespace Data::Maybe {

struct Maybe {
  template <class A>
  using apply = std::optional<A>;
  static constexpr bool direct = false;
  static constexpr bool shortCircuit = true;

  template <class A>
  static std::optional<std::decay_t<A>> pure(A&& a) {
    return std::optional<std::decay_t<A>>(std::forward<A>(a));
  }
  template <class MA, class K>
  static auto bind(MA&& m, K&& k) -> std::invoke_result_t<K&, decltype(*std::forward<MA>(m))> {
    if (!m) return std::nullopt;
    return k(*std::forward<MA>(m));
  }
  template <class A>
  static bool stopped(const std::optional<A>& m) {
    return !m.has_value();
  }
  template <class A>
  static A result(std::optional<A> m) {
    return std::move(*m);
  }
  template <class B, class A>
  static std::optional<B> stopAs(const std::optional<A>&) {
    return std::nullopt;
  }
};

// The value of a present m, or d.
template <class A>
A fromMaybe(A d, const std::optional<A>& m) {
  return m ? *m : std::move(d);
}

// f of the value of a present m, or d.
template <class B, class F, class A>
B maybe(B d, F&& f, const std::optional<A>& m) {
  return m ? B(std::forward<F>(f)(*m)) : std::move(d);
}

template <class A>
bool isJust(const std::optional<A>& m) {
  return m.has_value();
}

template <class A>
bool isNothing(const std::optional<A>& m) {
  return !m.has_value();
}

namespace detail {
// "Maybe.fromJust: Nothing", with the caller's call-stack entries.
[[noreturn]] void fromJustNothing(Control::Exception::CallStack stack);
}  // namespace detail

// The value of m; raises when m is absent, with the given call-stack entries.
template <class A>
const A& fromJust(const std::optional<A>& m, Control::Exception::CallStack stack = {}) {
  if (!m) detail::fromJustNothing(std::move(stack));
  return *m;
}

template <class A>
Data::List::List<A> maybeToList(const std::optional<A>& m) {
  return m ? Data::List::singleton(*m) : Data::List::List<A>();
}

template <class A>
std::optional<A> listToMaybe(const Data::List::List<A>& xs) {
  if (const auto* c = xs.cell()) return c->head.force();
  return std::nullopt;
}

// The present values, in order.
template <class A>
Data::List::List<A> catMaybes(Data::List::List<std::optional<A>> ms) {
  return Data::List::map([](const std::optional<A>& m) { return *m; },
                         Data::List::filter([](const std::optional<A>& m) { return m.has_value(); }, std::move(ms)));
}

// The present results of f, in order.
template <class F, class A>
auto mapMaybe(F f, Data::List::List<A> xs) {
  return tarnik::Data::Maybe::catMaybes(Data::List::map(std::move(f), std::move(xs)));
}

}  // namespace Data::Maybe

namespace Data::Functor {

template <class A>
struct Unapply<std::optional<A>> {
  using tag = Data::Maybe::Maybe;
  using arg = A;
};

template <>
struct Functor<Data::Maybe::Maybe> : FunctorDefaults<Data::Maybe::Maybe> {
  template <class F, class A>
  static auto fmap(F&& f, const std::optional<A>& m) -> std::optional<std::decay_t<std::invoke_result_t<F&, const A&>>> {
    if (!m) return std::nullopt;
    return f(*m);
  }
};

}  // namespace Data::Functor

namespace Control::Applicative {

template <>
struct Applicative<Data::Maybe::Maybe> : ApplicativeDefaults<Data::Maybe::Maybe> {
  template <class A>
  static auto pure(A&& a) {
    return Data::Maybe::Maybe::pure(std::forward<A>(a));
  }
  template <class F, class A, class B>
  static auto liftA2(F&& f, const std::optional<A>& a, const std::optional<B>& b)
      -> std::optional<std::decay_t<std::invoke_result_t<F&, const A&, const B&>>> {
    if (!a || !b) return std::nullopt;
    return f(*a, *b);
  }
};

template <>
struct Alternative<Data::Maybe::Maybe> : AlternativeDefaults<Data::Maybe::Maybe> {
  template <class A>
  static std::optional<A> empty() {
    return std::nullopt;
  }
  // a when present, else b.
  template <class A>
  static std::optional<A> opLessBarGreater(const std::optional<A>& a, const std::optional<A>& b) {
    return a ? a : b;
  }
};

}  // namespace Control::Applicative

namespace Control::Monad {

template <>
struct MonadFail<Data::Maybe::Maybe> {
  template <class A>
  static std::optional<A> fail(const std::string&) {
    return std::nullopt;
  }
};

}  // namespace Control::Monad

}  // namespace tarnik
