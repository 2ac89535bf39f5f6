#pragma once
// Parse computations. The engine runs in one of two modes: parsing a
// program's words (`P`), or finding what may follow the words typed so far
// (`Completion`). A run keeps its preferences, the stack of entered commands
// (never restored when an alternative fails) and the cut flag of the step
// being enumerated; a failure, or the point where completion stops, ends the
// whole run at once.
#include <Argwise/Internal/Monads.hpp>
#include <Argwise/Types.hpp>
#include <Data/Unit.hpp>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tarnik {

namespace Argwise::Internal {

using namespace Argwise::Types;

// The words not consumed yet, first word first; shared, never changed.
struct WordNode : Data::Node::Counted {
  WordNode(std::string w, Data::Node::Ref<const WordNode> r) : word(std::move(w)), rest(std::move(r)) {}
  std::string word;
  Data::Node::Ref<const WordNode> rest;
};
using Words = Data::Node::Ref<const WordNode>;
Words toWords(const std::vector<std::string>& ws);
std::vector<std::string> fromWords(Words ws);
inline Words consWord(std::string w, Words rest) {
  return Data::Node::make<WordNode>(std::move(w), std::move(rest));
}

enum class Mode : std::uint8_t { P, Completion };

// How a run stopped before yielding a value.
struct Halt {
  std::variant<ParseError, ComplParser, ComplOption> why;
};

// A running parse or completion computation (the operations of `MonadP`).
class Run {
 public:
  Run(Mode m, ParserPrefs p) : mode_(m), prefs_(std::move(p)) {}
  // A run that goes on from a stack of entered commands (innermost first).
  Run(Mode m, ParserPrefs p, const ContextStack& innermostFirst)
      : mode_(m), prefs_(std::move(p)), contexts_(innermostFirst.rbegin(), innermostFirst.rend()) {}
  Mode mode() const noexcept { return mode_; }
  const ParserPrefs& getPrefs() const noexcept { return prefs_; }
  void enterContext(const std::string& name, const ParserInfoU& info);
  void exitContext();
  [[noreturn]] void missingArgP(ParseError e, Completer c);
  [[noreturn]] void errorP(ParseError e);
  // The value when there is one; else the parse fails (or completion stops).
  Value exitP(IsCmdStart start, ArgPolicy policy, const UParser& p, std::optional<Value> result);
  const std::vector<Context>& contexts() const noexcept { return contexts_; }  // outermost first
  ContextStack stack() const { return ContextStack(contexts_.rbegin(), contexts_.rend()); }
  // The cut flag of the enumeration in progress.
  bool cut = false;

 private:
  Mode mode_;
  ParserPrefs prefs_;
  std::vector<Context> contexts_;
};

template <class A, class F>
P<A> MonadP<P<>>::fromRun(F f) {
  return {[f = std::move(f)](ContextStack s, const ParserPrefs& prefs) {
    Run run(Mode::P, prefs, s);
    try {
      A a = f(run);
      return std::pair(Internal::succeeded(std::move(a)), run.stack());
    } catch (Halt& h) {
      return std::pair(Internal::failed<A>(std::get<ParseError>(std::move(h.why))), run.stack());
    }
  }};
}

template <class A, class F>
Completion<A> MonadP<Completion<>>::fromRun(F f) {
  return {[f = std::move(f)](const ParserPrefs& prefs) -> ComplResult<Outcome<A>> {
    Run run(Mode::Completion, prefs);
    try {
      return ComplResult<>::pure(Internal::succeeded(f(run)));
    } catch (Halt& h) {
      if (auto* e = std::get_if<ParseError>(&h.why)) return ComplResult<>::pure(Internal::failed<A>(std::move(*e)));
      if (auto* p = std::get_if<ComplParser>(&h.why)) return ComplResult<Outcome<A>>(std::move(*p));
      return ComplResult<Outcome<A>>(std::get<ComplOption>(std::move(h.why)));
    }
  }};
}

// Runs f in `P`: its outcome and the context stack, innermost first.
std::pair<std::variant<ParseError, Value>, std::vector<Context>> runP(const std::function<Value(Run&)>& f,
                                                                      const ParserPrefs& prefs);
// Runs f in `Completion`: the stopping point, or nothing when it ran to its end.
std::optional<std::variant<std::pair<SomeParser, ArgPolicy>, Completer>> runCompletion(
    const std::function<Value(Run&)>& f, const ParserPrefs& prefs);

// The value read, or `errorP` of the reader's error.
Value runReadM(Run& run, const URead& reader, const std::string& s);
// A reader whose `ErrorMsg` messages pass through f.
URead withReadM(std::function<std::string(const std::string&)> f, URead r);
// The names of the contexts, outermost first (the stack is innermost first).
std::vector<std::string> contextNames(const std::vector<Context>& innermostFirst);
template <class A>
std::optional<std::pair<A, std::vector<A>>> uncons(std::vector<A> xs) {
  if (xs.empty()) return std::nullopt;
  A x = std::move(xs.front());
  xs.erase(xs.begin());
  return std::pair(std::move(x), std::move(xs));
}


// ---------------------------------------------------------------------------
// Lazy backtracking sequences. The base computation is the caller's own code:
// a step runs its effects when, and only when, it is stepped. (The engine
// enumerates with callbacks in the same order; these are for programs that
// want the sequences themselves.)

template <class A = Data::Functor::Hole>
struct ListT;
// `TNil` (absent) or `TCons` of an element and the rest.
template <class A>
using TStep = std::optional<std::pair<A, ListT<A>>>;

// `ListT<>` is the tag of its monad and alternative.
template <class A>
struct ListT {
  using tag = ListT<>;
  using arg = A;
  std::function<TStep<A>()> stepListT;
  TStep<A> step() const { return stepListT(); }
};

template <class A>
ListT<A> emptyListT() {
  return {[] { return TStep<A>(); }};
}
template <class A>
ListT<A> pureListT(A a) {
  return {[a] { return TStep<A>(std::pair(a, Internal::emptyListT<A>())); }};
}
// One element: the result of running the action.
template <class F>
auto liftListT(F act) -> ListT<std::decay_t<std::invoke_result_t<F&>>> {
  using A = std::decay_t<std::invoke_result_t<F&>>;
  return {[act]() mutable { return TStep<A>(std::pair(act(), Internal::emptyListT<A>())); }};
}
template <class A, class F>
auto fmap(F f, const ListT<A>& xs) -> ListT<std::decay_t<std::invoke_result_t<F&, const A&>>> {
  using B = std::decay_t<std::invoke_result_t<F&, const A&>>;
  return {[f, xs]() -> TStep<B> {
    auto s = xs.step();
    if (!s) return std::nullopt;
    return std::pair(f(s->first), Internal::fmap(f, s->second));
  }};
}
// Every element of xs, then those of ys; ys is not stepped before xs ends.
template <class A>
ListT<A> opLessBarGreater(const ListT<A>& xs, const ListT<A>& ys) {
  return {[xs, ys]() -> TStep<A> {
    auto s = xs.step();
    if (!s) return ys.step();
    return std::pair(std::move(s->first), Internal::opLessBarGreater(s->second, ys));
  }};
}
template <class A, class F>
auto bind(const ListT<A>& xs, F f) -> std::decay_t<std::invoke_result_t<F&, const A&>> {
  using LB = std::decay_t<std::invoke_result_t<F&, const A&>>;
  return LB{[xs, f]() {
    auto s = xs.step();
    if (!s) return decltype(LB{}.step())();
    return Internal::opLessBarGreater(f(s->first), Internal::bind(s->second, f)).step();
  }};
}
// The first n elements; no step after the n-th is run.
template <class A>
ListT<A> takeListT(Int n, const ListT<A>& xs) {
  if (n == 0) return Internal::emptyListT<A>();
  return {[n, xs]() -> TStep<A> {
    auto s = xs.step();
    if (!s) return std::nullopt;
    return std::pair(std::move(s->first), Internal::takeListT(n - 1, s->second));
  }};
}
template <class A>
std::vector<A> runListT(ListT<A> xs) {
  std::vector<A> out;
  while (auto s = xs.step()) {
    out.push_back(std::move(s->first));
    ListT<A> rest = std::move(s->second);
    xs = std::move(rest);
  }
  return out;
}

// A backtracking computation: a sequence stepped with the cut flag, which
// is threaded through the enumeration in order and never restored.
template <class A = Data::Functor::Hole>
struct NondetT;
template <class A>
using NStep = std::optional<std::pair<A, NondetT<A>>>;
// `NondetT<>` is the tag of its monad and alternative.
template <class A>
struct NondetT {
  using tag = NondetT<>;
  using arg = A;
  std::function<NStep<A>(bool& cut)> runNondetT;
  NStep<A> step(bool& cut) const { return runNondetT(cut); }
};

template <class A>
NondetT<A> emptyNondetT() {
  return {[](bool&) { return NStep<A>(); }};
}
template <class A>
NondetT<A> pureNondetT(A a) {
  return {[a](bool&) { return NStep<A>(std::pair(a, Internal::emptyNondetT<A>())); }};
}
template <class F>
auto liftNondetT(F act) -> NondetT<std::decay_t<std::invoke_result_t<F&>>> {
  using A = std::decay_t<std::invoke_result_t<F&>>;
  return {[act](bool&) mutable { return NStep<A>(std::pair(act(), Internal::emptyNondetT<A>())); }};
}
// Sets the cut flag and yields one unit value.
NondetT<Data::Unit::Unit> cut();
// Plain choice: a cut does not suppress the second.
template <class A>
NondetT<A> opLessBarGreater(const NondetT<A>& m1, const NondetT<A>& m2) {
  return {[m1, m2](bool& c) -> NStep<A> {
    auto s = m1.step(c);
    if (!s) return m2.step(c);
    return std::pair(std::move(s->first), Internal::opLessBarGreater(s->second, m2));
  }};
}
// Cut-aware choice: m2 only when no cut was made by the time m1 ends.
template <class A>
NondetT<A> opLessBangGreater(const NondetT<A>& m1, const NondetT<A>& m2) {
  return {[m1, m2](bool& c) -> NStep<A> {
    auto s = m1.step(c);
    if (!s) return c ? NStep<A>() : m2.step(c);
    return std::pair(std::move(s->first), Internal::opLessBangGreater(s->second, m2));
  }};
}
template <class A, class F>
auto bind(const NondetT<A>& m, F f) -> std::decay_t<std::invoke_result_t<F&, const A&>> {
  using MB = std::decay_t<std::invoke_result_t<F&, const A&>>;
  return MB{[m, f](bool& c) {
    auto s = m.step(c);
    if (!s) return decltype(MB{}.step(c))();
    return Internal::opLessBarGreater(f(s->first), Internal::bind(s->second, f)).step(c);
  }};
}
// One answer, or none when there is none or (without ambiguity allowed)
// a second one.
template <class A>
std::optional<A> disamb(bool allowAmbiguity, const NondetT<A>& m) {
  bool c = false;
  std::size_t wanted = allowAmbiguity ? 1 : 2;
  std::vector<A> found;
  NondetT<A> cur = m;
  while (found.size() < wanted) {
    auto s = cur.step(c);
    if (!s) break;
    found.push_back(std::move(s->first));
    NondetT<A> rest = std::move(s->second);
    cur = std::move(rest);
  }
  if (found.size() == 1) return std::move(found[0]);
  return std::nullopt;
}

// The value, or `mzero` of the sequence.
template <class A>
NondetT<A> hoistMaybe(std::optional<A> a) {
  return a ? Internal::pureNondetT(std::move(*a)) : Internal::emptyNondetT<A>();
}
// The value, or `errorP` of the error.
Value hoistEither(Run& run, std::variant<ParseError, Value> e);

template <>
struct ListT<Data::Functor::Hole> {
  template <class A>
  using apply = ListT<A>;
  static constexpr bool direct = false;
  template <class A>
  static ListT<std::decay_t<A>> pure(A&& a) {
    return Internal::pureListT(std::decay_t<A>(std::forward<A>(a)));
  }
  template <class A, class K>
  static auto bind(const ListT<A>& xs, K k) {
    return Internal::bind(xs, std::move(k));
  }
};
template <>
struct NondetT<Data::Functor::Hole> {
  template <class A>
  using apply = NondetT<A>;
  static constexpr bool direct = false;
  template <class A>
  static NondetT<std::decay_t<A>> pure(A&& a) {
    return Internal::pureNondetT(std::decay_t<A>(std::forward<A>(a)));
  }
  template <class A, class K>
  static auto bind(const NondetT<A>& m, K k) {
    return Internal::bind(m, std::move(k));
  }
};

}  // namespace Argwise::Internal

namespace Control::Applicative {
// Every element of the first, then those of the second (a cut does not
// suppress the second: that is `<!>`).
template <>
struct Alternative<Argwise::Internal::ListT<>> {
  template <class A>
  static Argwise::Internal::ListT<A> empty() {
    return Argwise::Internal::emptyListT<A>();
  }
  template <class A>
  static Argwise::Internal::ListT<A> opLessBarGreater(const Argwise::Internal::ListT<A>& a,
                                                      const Argwise::Internal::ListT<A>& b) {
    return Argwise::Internal::opLessBarGreater(a, b);
  }
};
template <>
struct Alternative<Argwise::Internal::NondetT<>> {
  template <class A>
  static Argwise::Internal::NondetT<A> empty() {
    return Argwise::Internal::emptyNondetT<A>();
  }
  template <class A>
  static Argwise::Internal::NondetT<A> opLessBarGreater(const Argwise::Internal::NondetT<A>& a,
                                                        const Argwise::Internal::NondetT<A>& b) {
    return Argwise::Internal::opLessBarGreater(a, b);
  }
};
}  // namespace Control::Applicative

}  // namespace tarnik
