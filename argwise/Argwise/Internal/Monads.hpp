#pragma once
// The two parse computations as monads: `P` (a failure over the stack of
// entered commands over the preferences) and `Completion` (a failure over the
// preferences over `ComplResult`), with the operations of `MonadP`. The
// engine itself runs on `Run` (Argwise/Internal.hpp); `MonadP<M>::fromRun`
// makes one of its computations an action of M, so the engine is available
// in both monads with the same matching rules.
#include <Argwise/Types.hpp>
#include <Control/Applicative.hpp>
#include <Control/Monad.hpp>
#include <Data/Either.hpp>
#include <Data/Functor.hpp>
#include <Data/Lazy.hpp>
#include <Data/Unit.hpp>

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace tarnik {

namespace Argwise::Internal {

using namespace Argwise::Types;
using Data::Either::Either;
using Data::Functor::Hole;
using Data::Unit::Unit;

// What ended a completion run early.
struct ComplParser {
  SomeParser parser;
  ArgPolicy policy;
};
struct ComplOption {
  Completer completer;
};

// The stack of entered commands, innermost first.
using ContextStack = std::vector<Context>;

template <class A>
using Outcome = Either<ParseError, A>;

template <class A>
Outcome<A> failed(ParseError e) {
  return Data::Either::Left<ParseError>{std::move(e)};
}
template <class A>
Outcome<std::decay_t<A>> succeeded(A&& a) {
  return Data::Either::Right<std::decay_t<A>>{std::forward<A>(a)};
}

// ---------------------------------------------------------------------------
// P: run with the stack and the preferences, it gives its outcome and the
// stack it leaves. `P<>` is the tag.

template <class A = Hole>
struct P {
  using tag = P<>;
  using arg = A;
  std::function<std::pair<Outcome<A>, ContextStack>(ContextStack, const ParserPrefs&)> runP;
};

template <>
struct P<Hole> {
  template <class A>
  using apply = P<A>;
  static constexpr bool direct = false;

  template <class A>
  static P<std::decay_t<A>> pure(A&& a) {
    using T = std::decay_t<A>;
    return {[a = T(std::forward<A>(a))](ContextStack s, const ParserPrefs&) {
      return std::pair(Outcome<T>(Internal::succeeded(a)), std::move(s));
    }};
  }
  // m; a failure stops with the stack m left, a value goes on from it.
  template <class A, class K>
  static auto bind(P<A> m, K k) -> std::decay_t<std::invoke_result_t<K&, const A&>> {
    using PB = std::decay_t<std::invoke_result_t<K&, const A&>>;
    using B = typename PB::arg;
    return PB{[m = std::move(m), k = std::move(k)](ContextStack s, const ParserPrefs& prefs) {
      auto r = m.runP(std::move(s), prefs);
      if (r.first.isLeft()) return std::pair(Internal::failed<B>(r.first.left()), std::move(r.second));
      return Data::Lazy::withStackRoom([&] {
        K copy = k;
        return copy(r.first.right()).runP(std::move(r.second), prefs);
      });
    }};
  }
};

// The outcome and the final stack (innermost first) of m run from the empty
// stack.
template <class A>
std::pair<Outcome<A>, ContextStack> runP(const P<A>& m, const ParserPrefs& prefs) {
  return m.runP({}, prefs);
}

// ---------------------------------------------------------------------------
// ComplResult: the end of a completion run. `ComplParser` and `ComplOption`
// stop every sequence; the third variant (`ComplResult`, built by `pure`)
// holds the payload. `ComplResult<>` is the tag.

template <class A = Hole>
struct ComplResult {
  using tag = ComplResult<>;
  using arg = A;
  std::variant<ComplParser, ComplOption, A> v;
  ComplResult(ComplParser p) : v(std::in_place_index<0>, std::move(p)) {}
  ComplResult(ComplOption o) : v(std::in_place_index<1>, std::move(o)) {}
  ComplResult(std::in_place_t, A a) : v(std::in_place_index<2>, std::move(a)) {}
  const ComplParser* parser() const noexcept { return std::get_if<0>(&v); }
  const ComplOption* option() const noexcept { return std::get_if<1>(&v); }
  const A* result() const noexcept { return std::get_if<2>(&v); }
  // A stop at another payload type.
  template <class B>
  ComplResult<B> stopAs() const {
    if (auto* p = parser()) return ComplResult<B>(*p);
    return ComplResult<B>(*option());
  }
};

template <>
struct ComplResult<Hole> {
  template <class A>
  using apply = ComplResult<A>;
  static constexpr bool direct = false;
  static constexpr bool shortCircuit = true;

  template <class A>
  static ComplResult<std::decay_t<A>> pure(A&& a) {
    return ComplResult<std::decay_t<A>>(std::in_place, std::forward<A>(a));
  }
  template <class A, class K>
  static auto bind(const ComplResult<A>& m, K&& k) -> std::decay_t<std::invoke_result_t<K&, const A&>> {
    using RB = std::decay_t<std::invoke_result_t<K&, const A&>>;
    if (auto* a = m.result()) return k(*a);
    return m.template stopAs<typename RB::arg>();
  }
  template <class A>
  static bool stopped(const ComplResult<A>& m) {
    return m.result() == nullptr;
  }
  template <class A>
  static A result(const ComplResult<A>& m) {
    return *m.result();
  }
  template <class B, class A>
  static ComplResult<B> stopAs(const ComplResult<A>& m) {
    return m.template stopAs<B>();
  }
};

// ---------------------------------------------------------------------------
// Completion: run with the preferences, it gives a `ComplResult` of an
// outcome. `Completion<>` is the tag.

template <class A = Hole>
struct Completion {
  using tag = Completion<>;
  using arg = A;
  std::function<ComplResult<Outcome<A>>(const ParserPrefs&)> runCompletion;
};

template <>
struct Completion<Hole> {
  template <class A>
  using apply = Completion<A>;
  static constexpr bool direct = false;

  template <class A>
  static Completion<std::decay_t<A>> pure(A&& a) {
    using T = std::decay_t<A>;
    return {[a = T(std::forward<A>(a))](const ParserPrefs&) { return ComplResult<>::pure(Outcome<T>(Internal::succeeded(a))); }};
  }
  template <class A, class K>
  static auto bind(Completion<A> m, K k) -> std::decay_t<std::invoke_result_t<K&, const A&>> {
    using CB = std::decay_t<std::invoke_result_t<K&, const A&>>;
    using B = typename CB::arg;
    return CB{[m = std::move(m), k = std::move(k)](const ParserPrefs& prefs) -> ComplResult<Outcome<B>> {
      ComplResult<Outcome<A>> r = m.runCompletion(prefs);
      const Outcome<A>* o = r.result();
      if (o == nullptr) return r.template stopAs<Outcome<B>>();
      if (o->isLeft()) return ComplResult<>::pure(Internal::failed<B>(o->left()));
      return Data::Lazy::withStackRoom([&] {
        K copy = k;
        return copy(o->right()).runCompletion(prefs);
      });
    }};
  }
};

// Where completion stopped: the parser and policy in force when the words
// ran out, or the completer of an option still missing its value; nothing
// when the run went to its end, successfully or not.
template <class A>
std::optional<std::variant<std::pair<SomeParser, ArgPolicy>, Completer>> runCompletion(const Completion<A>& m,
                                                                                        const ParserPrefs& prefs) {
  ComplResult<Outcome<A>> r = m.runCompletion(prefs);
  if (auto* p = r.parser()) return std::pair(p->parser, p->policy);
  if (auto* o = r.option()) return o->completer;
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// MonadP: the operations the engine needs, for `P<>` and `Completion<>`.

class Run;

template <class M>
struct MonadP;

template <class M>
concept IsMonadP = requires { MonadP<M>::getPrefs(); };

namespace detail {
// Runs f on a run of the mode, starting from the given stack (innermost
// first); gives the outcome or the stop, and the stack the run left.
struct RunEnd {
  std::variant<ParseError, ComplParser, ComplOption> stop;
};
template <class A>
struct RunOutcome {
  std::optional<A> value;
  std::optional<RunEnd> end;
  ContextStack stack;
};
}  // namespace detail

template <>
struct MonadP<P<>> {
  template <class A>
  using apply = P<A>;
  static P<Unit> enterContext(std::string name, ParserInfoU info) {
    return {[name = std::move(name), info = std::move(info)](ContextStack s, const ParserPrefs&) {
      s.insert(s.begin(), Context{name, info});
      return std::pair(succeeded(Unit{}), std::move(s));
    }};
  }
  static P<Unit> exitContext() {
    return {[](ContextStack s, const ParserPrefs&) {
      if (!s.empty()) s.erase(s.begin());
      return std::pair(succeeded(Unit{}), std::move(s));
    }};
  }
  static P<ParserPrefs> getPrefs() {
    return {[](ContextStack s, const ParserPrefs& prefs) { return std::pair(succeeded(prefs), std::move(s)); }};
  }
  template <class A>
  static P<A> errorP(ParseError e) {
    return {[e = std::move(e)](ContextStack s, const ParserPrefs&) { return std::pair(Internal::failed<A>(e), std::move(s)); }};
  }
  // Fails with the error; the completer is for completion only.
  template <class A>
  static P<A> missingArgP(ParseError e, Completer) {
    return errorP<A>(std::move(e));
  }
  template <class A>
  static P<A> exitP(IsCmdStart start, ArgPolicy, UParser p, std::optional<A> result) {
    if (result) return P<>::pure(std::move(*result));
    return errorP<A>(MissingError{start, SomeParser{std::move(p)}});
  }
  // The engine's computation f as an action.
  template <class A, class F>
  static P<A> fromRun(F f);
};

template <>
struct MonadP<Completion<>> {
  template <class A>
  using apply = Completion<A>;
  static Completion<Unit> enterContext(const std::string&, const ParserInfoU&) { return Completion<>::pure(Unit{}); }
  static Completion<Unit> exitContext() { return Completion<>::pure(Unit{}); }
  static Completion<ParserPrefs> getPrefs() {
    return {[](const ParserPrefs& prefs) { return ComplResult<>::pure(succeeded(prefs)); }};
  }
  template <class A>
  static Completion<A> errorP(ParseError e) {
    return {[e = std::move(e)](const ParserPrefs&) { return ComplResult<>::pure(Internal::failed<A>(e)); }};
  }
  // Completion stops here and offers the option's values.
  template <class A>
  static Completion<A> missingArgP(ParseError, Completer c) {
    return {[c = std::move(c)](const ParserPrefs&) { return ComplResult<Outcome<A>>(ComplOption{c}); }};
  }
  // Completion stops here with the parser in force, whatever it could yield.
  template <class A>
  static Completion<A> exitP(IsCmdStart, ArgPolicy policy, UParser p, std::optional<A>) {
    return {[policy, p = std::move(p)](const ParserPrefs&) {
      return ComplResult<Outcome<A>>(ComplParser{SomeParser{p}, policy});
    }};
  }
  template <class A, class F>
  static Completion<A> fromRun(F f);
};

template <class M>
auto enterContext(std::string name, ParserInfoU info) {
  return MonadP<M>::enterContext(std::move(name), std::move(info));
}
template <class M>
auto exitContext() {
  return MonadP<M>::exitContext();
}
template <class M>
auto getPrefs() {
  return MonadP<M>::getPrefs();
}
template <class M, class A>
auto errorP(ParseError e) {
  return MonadP<M>::template errorP<A>(std::move(e));
}
template <class M, class A>
auto missingArgP(ParseError e, Completer c) {
  return MonadP<M>::template missingArgP<A>(std::move(e), std::move(c));
}
template <class M, class A>
auto exitP(IsCmdStart start, ArgPolicy policy, UParser p, std::optional<A> result) {
  return MonadP<M>::template exitP<A>(start, policy, std::move(p), std::move(result));
}

// The value, or `mzero` of the computation.
template <class M, class A>
auto hoistMaybe(std::optional<A> a) {
  if (a) return M::pure(std::move(*a));
  return Control::Monad::mzero<M, A>();
}
// The value, or `errorP` of the error.
template <class M, class A>
auto hoistEither(Outcome<A> e) {
  if (e.isLeft()) return Internal::errorP<M, A>(e.left());
  return M::pure(e.right());
}
// The value the reader gives for the text, or `errorP` of its error.
template <class M, class A>
auto runReadM(const ReadM<A>& r, const std::string& s) {
  auto out = r.unReadM(s);
  if (auto* e = std::get_if<ParseError>(&out)) return Internal::errorP<M, A>(*e);
  return M::pure(std::get<A>(std::move(out)));
}

}  // namespace Argwise::Internal

// The choices of the two computations: the second runs only when the first
// fails, from the stack the first left (for `P`); a stop of completion ends
// the choice; the later error wins unless it is `UnknownError`. `some` and
// `many` repeat the action as a loop until it fails.
namespace Control::Applicative {

template <>
struct Alternative<Argwise::Internal::P<>> {
  template <class A>
  static Argwise::Internal::P<A> empty() {
    return Argwise::Internal::MonadP<Argwise::Internal::P<>>::errorP<A>(Argwise::Types::UnknownError{});
  }
  template <class A>
  static Argwise::Internal::P<A> opLessBarGreater(Argwise::Internal::P<A> a, Argwise::Internal::P<A> b) {
    using namespace Argwise::Internal;
    return {[a = std::move(a), b = std::move(b)](ContextStack s, const Argwise::Types::ParserPrefs& prefs) {
      auto first = a.runP(std::move(s), prefs);
      if (first.first.isRight()) return first;
      auto second = b.runP(std::move(first.second), prefs);
      if (second.first.isRight()) return second;
      return std::pair(failed<A>(Argwise::Types::opLessGreater(first.first.left(), second.first.left())),
                       std::move(second.second));
    }};
  }
  template <class A>
  static Argwise::Internal::P<std::vector<A>> many(Argwise::Internal::P<A> v) {
    using namespace Argwise::Internal;
    return {[v = std::move(v)](ContextStack s, const Argwise::Types::ParserPrefs& prefs) {
      std::vector<A> out;
      for (;;) {
        auto r = v.runP(std::move(s), prefs);
        s = std::move(r.second);
        if (r.first.isLeft()) return std::pair(succeeded(std::move(out)), std::move(s));
        out.push_back(r.first.right());
      }
    }};
  }
  template <class A>
  static Argwise::Internal::P<std::vector<A>> some(Argwise::Internal::P<A> v) {
    using namespace Argwise::Internal;
    return P<>::bind(v, [v](const A& x) {
      return Data::Functor::fmap(
          [x](std::vector<A> rest) {
            rest.insert(rest.begin(), x);
            return rest;
          },
          many(v));
    });
  }
};

template <>
struct Alternative<Argwise::Internal::Completion<>> {
  template <class A>
  static Argwise::Internal::Completion<A> empty() {
    return Argwise::Internal::MonadP<Argwise::Internal::Completion<>>::errorP<A>(Argwise::Types::UnknownError{});
  }
  template <class A>
  static Argwise::Internal::Completion<A> opLessBarGreater(Argwise::Internal::Completion<A> a,
                                                           Argwise::Internal::Completion<A> b) {
    using namespace Argwise::Internal;
    return {[a = std::move(a), b = std::move(b)](const Argwise::Types::ParserPrefs& prefs) -> ComplResult<Outcome<A>> {
      auto first = a.runCompletion(prefs);
      const Outcome<A>* o1 = first.result();
      if (o1 == nullptr || o1->isRight()) return first;
      auto second = b.runCompletion(prefs);
      const Outcome<A>* o2 = second.result();
      if (o2 == nullptr || o2->isRight()) return second;
      return ComplResult<>::pure(failed<A>(Argwise::Types::opLessGreater(o1->left(), o2->left())));
    }};
  }
  template <class A>
  static Argwise::Internal::Completion<std::vector<A>> many(Argwise::Internal::Completion<A> v) {
    using namespace Argwise::Internal;
    return {[v = std::move(v)](const Argwise::Types::ParserPrefs& prefs) -> ComplResult<Outcome<std::vector<A>>> {
      std::vector<A> out;
      for (;;) {
        auto r = v.runCompletion(prefs);
        const Outcome<A>* o = r.result();
        if (o == nullptr) return r.template stopAs<Outcome<std::vector<A>>>();
        if (o->isLeft()) return ComplResult<>::pure(succeeded(std::move(out)));
        out.push_back(o->right());
      }
    }};
  }
  template <class A>
  static Argwise::Internal::Completion<std::vector<A>> some(Argwise::Internal::Completion<A> v) {
    using namespace Argwise::Internal;
    return Completion<>::bind(v, [v](const A& x) {
      return Data::Functor::fmap(
          [x](std::vector<A> rest) {
            rest.insert(rest.begin(), x);
            return rest;
          },
          many(v));
    });
  }
};

}  // namespace Control::Applicative

}  // namespace tarnik
