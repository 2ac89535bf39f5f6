#pragma once
// The vocabulary a program declares its command line with: readers,
// modifiers joined with `|`, builders, program information and preferences.
//
//   auto verbose = switch_(long_("verbose") | short_('v') | help("Say more"));
//   auto out = strOption(long_("output") | metavar("FILE") | value(std::string("a.out")));
//   Parser<Opts> p = construct<Opts>(verbose, out);
//
// A modifier that does not fit a builder (`metavar` on a flag, `value` on a
// command group) does not compile.
#include <Argwise/Builder/Completer.hpp>
#include <Argwise/Builder/Internal.hpp>
#include <Argwise/Help/Chunk.hpp>
#include <Data/Either.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace tarnik {

namespace Argwise::Builder {

using namespace Argwise::Types;
using Internal::ArgumentFields;
using Internal::CommandFields;
using Internal::FlagFields;
using Internal::IsModifier;
using Internal::Mod;
using Internal::ModFor;
using Internal::OptionFields;
using Internal::internal;
using Internal::noGlobal;
using Internal::operator|;

// ---------------------------------------------------------------------------
// Readers.

// The word's text as any string type made from text.
template <class S = std::string>
ReadM<S> str() {
  return ReadM<S>([](const std::string& s) -> ReadResult { return box<S>(S(s)); });
}
namespace detail {
inline ParseError cannotParse(const std::string& s) { return ErrorMsg{"cannot parse value `" + s + "'"}; }
}  // namespace detail
// The value the type's `Read` reads from the whole word.
template <tarnik::Text::Read::IsRead A>
ReadM<A> auto_() {
  return ReadM<A>([](const std::string& s) -> ReadResult {
    auto parses = tarnik::Text::Read::readsPrec<A>(0, s);
    if (parses.size() != 1 || !parses[0].second.empty()) return detail::cannotParse(s);
    return box<A>(std::move(parses[0].first));
  });
}
template <class F>
auto maybeReader(F f) -> ReadM<typename std::decay_t<std::invoke_result_t<F&, const std::string&>>::value_type> {
  using A = typename std::decay_t<std::invoke_result_t<F&, const std::string&>>::value_type;
  return ReadM<A>([f](const std::string& s) -> ReadResult {
    auto r = f(s);
    if (!r) return detail::cannotParse(s);
    return box<A>(std::move(*r));
  });
}
// f gives either an error text or a value.
template <class A, class F>
ReadM<A> eitherReader(F f) {
  return ReadM<A>([f](const std::string& s) -> ReadResult {
    std::variant<std::string, A> r = f(s);
    if (auto* e = std::get_if<std::string>(&r)) return ParseError(ErrorMsg{*e});
    return box<A>(std::get<A>(std::move(r)));
  });
}
namespace detail {
template <class R>
struct EitherReadValue {};
template <class A>
struct EitherReadValue<std::variant<std::string, A>> {
  using type = A;
};
}  // namespace detail
// The same, the value's type read off f's result, a std::variant<std::string, A>.
template <class F, class A = typename detail::EitherReadValue<
                       std::decay_t<std::invoke_result_t<F&, const std::string&>>>::type>
ReadM<A> eitherReader(F f) {
  return Argwise::Builder::eitherReader<A>(std::move(f));
}
template <class A>
ReadM<A> disabled() {
  return readerError<A>("disabled option");
}

// ---------------------------------------------------------------------------
// A value given for type A (a default, a flag's values) is of a type whose
// every value A holds as it is, so that none is ever cut, wrapped or
// rounded. The rule is on the types, not the value: a number type takes a
// number type (`int` for a `double`, not for a `float`; not a floating type
// for an integer, a signed for an unsigned, a wider for a narrower); an
// optional, a pair, a tuple (of any arity, from a tuple or a pair, one of one
// part from that part's value) and an Either take their parts by the same
// rule; any other type what converts to it implicitly.

namespace detail {
template <class A, class V>
constexpr bool numberHoldsEvery() {
  using LA = std::numeric_limits<A>;
  using LV = std::numeric_limits<V>;
  if constexpr (std::is_integral_v<A>)
    return std::is_integral_v<V> && (LA::is_signed || !LV::is_signed) && LA::digits >= LV::digits;
  else if constexpr (std::is_integral_v<V>)
    return LA::digits >= LV::digits;  // every integer of up to `digits` bits is exact
  else
    return LA::digits >= LV::digits && LA::max_exponent >= LV::max_exponent && LA::min_exponent <= LV::min_exponent;
}
template <class A, class V>
struct Holds : std::bool_constant<std::is_convertible_v<V, A>> {};
template <class A, class V>
  requires std::is_arithmetic_v<A>
struct Holds<A, V> : std::bool_constant<std::is_arithmetic_v<V> && detail::numberHoldsEvery<A, V>()> {};
template <class T, class V>
struct Holds<std::optional<T>, V> : Holds<T, V> {};
template <class T>
struct Holds<std::optional<T>, std::nullopt_t> : std::true_type {};
template <class T, class U>
struct Holds<std::optional<T>, std::optional<U>> : Holds<T, U> {};
template <class A1, class A2, class V1, class V2>
struct Holds<std::pair<A1, A2>, std::pair<V1, V2>> : std::bool_constant<Holds<A1, V1>::value && Holds<A2, V2>::value> {};
template <class... As, class... Vs>
  requires(sizeof...(As) == sizeof...(Vs))
struct Holds<std::tuple<As...>, std::tuple<Vs...>> : std::bool_constant<(Holds<As, Vs>::value && ...)> {};
template <class A1, class A2, class V1, class V2>
struct Holds<std::tuple<A1, A2>, std::pair<V1, V2>> : std::bool_constant<Holds<A1, V1>::value && Holds<A2, V2>::value> {};
// From C++23 a pair converts from a tuple of two.
template <class A1, class A2, class V1, class V2>
  requires std::is_convertible_v<std::tuple<V1, V2>, std::pair<A1, A2>>
struct Holds<std::pair<A1, A2>, std::tuple<V1, V2>> : std::bool_constant<Holds<A1, V1>::value && Holds<A2, V2>::value> {};
template <class V>
constexpr bool isTuple = false;
template <class... Vs>
constexpr bool isTuple<std::tuple<Vs...>> = true;
template <class A1, class V>
  requires(!isTuple<V> && std::is_convertible_v<V, A1>)
struct Holds<std::tuple<A1>, V> : Holds<A1, V> {};
template <class A, class B, class U>
struct Holds<Data::Either::Either<A, B>, Data::Either::Left<U>> : Holds<A, U> {};
template <class A, class B, class U>
struct Holds<Data::Either::Either<A, B>, Data::Either::Right<U>> : Holds<B, U> {};
}  // namespace detail
template <class A, class V>
concept HoldsEveryValueOf = std::is_same_v<A, V> || detail::Holds<A, V>::value;

// ---------------------------------------------------------------------------
// Modifier items.

struct NameItem {
  OptName n;
  using IsModifier = void;
  template <template <class> class F, class A>
  static constexpr bool applies = Internal::HasName<F<A>>;
  template <template <class> class F, class A>
  Mod<F, A> to() const {
    return Internal::fieldMod<F, A>([n = n](F<A> f) { return name(n, std::move(f)); });
  }
};
struct CompleterItem {
  Types::Completer c;
  using IsModifier = void;
  template <template <class> class F, class A>
  static constexpr bool applies = Internal::HasCompleter<F<A>>;
  template <template <class> class F, class A>
  Mod<F, A> to() const {
    return Internal::fieldMod<F, A>([c = c](F<A> f) {
      return modCompleter([&c](Types::Completer old) { return opLessGreater(old, c); }, std::move(f));
    });
  }
};
template <class V>
struct ValueItem {
  V v;
  using IsModifier = void;
  template <template <class> class F, class A>
  static constexpr bool applies = Internal::HasValue<F<A>> && HoldsEveryValueOf<A, V>;
  template <template <class> class F, class A>
  Mod<F, A> to() const {
    return Mod<F, A>{{}, {A(v), std::nullopt}, {}};
  }
};
struct MetavarItem {
  std::string var;
  using IsModifier = void;
  template <template <class> class F, class A>
  static constexpr bool applies = Internal::HasMetavar<F<A>>;
  template <template <class> class F, class A>
  Mod<F, A> to() const {
    return Internal::optionMod<F, A>([var = var](OptProperties p) {
      p.propMetaVar = var;
      return p;
    });
  }
};
template <class G>
struct ShowDefaultWithItem {
  G g;
  using IsModifier = void;
  template <template <class> class F, class A>
  static constexpr bool applies = std::is_invocable_r_v<std::string, const G&, const A&>;
  template <template <class> class F, class A>
  Mod<F, A> to() const {
    return Mod<F, A>{{}, {std::nullopt, std::function<std::string(const A&)>(g)}, {}};
  }
};
struct ShowDefaultItem {
  using IsModifier = void;
  template <template <class> class F, class A>
  static constexpr bool applies = tarnik::Text::Show::IsShow<A>;
  template <template <class> class F, class A>
  Mod<F, A> to() const {
    return Mod<F, A>{{}, {std::nullopt, std::function<std::string(const A&)>([](const A& a) { return tarnik::Text::Show::show(a); })}, {}};
  }
};
struct NoArgErrorItem {
  ParseError e;
  using IsModifier = void;
  template <template <class> class F, class A>
  static constexpr bool applies = std::is_same_v<F<A>, OptionFields<A>>;
  template <template <class> class F, class A>
  Mod<F, A> to() const {
    return Internal::fieldMod<F, A>([e = e](F<A> f) {
      f.optNoArgError = [e](const std::string&) { return e; };
      return f;
    });
  }
};
template <class B>
struct CommandItem {
  std::string cmd;
  ParserInfo<B> info;
  using IsModifier = void;
  template <template <class> class F, class A>
  static constexpr bool applies = std::is_same_v<F<A>, CommandFields<B>>;
  template <template <class> class F, class A>
  Mod<F, A> to() const {
    return Internal::fieldMod<F, A>([cmd = cmd, info = info](F<A> f) {
      f.cmdCommands.insert(f.cmdCommands.begin(), std::pair(cmd, info));
      return f;
    });
  }
};
struct CommandGroupItem {
  std::string group;
  using IsModifier = void;
  template <template <class> class F, class A>
  static constexpr bool applies = std::is_same_v<F<A>, CommandFields<A>>;
  template <template <class> class F, class A>
  Mod<F, A> to() const {
    return Internal::fieldMod<F, A>([group = group](F<A> f) {
      f.cmdGroup = group;
      return f;
    });
  }
};

// Names.
NameItem short_(char32_t c);
NameItem long_(std::string s);
// Display.
Internal::PropItem help(const std::string& s);
Internal::PropItem helpDoc(std::optional<Doc> d);
Internal::PropItem hidden();
Internal::PropItem style(std::function<Doc(Doc)> f);
MetavarItem metavar(std::string s);
// Defaults.
template <class V>
ValueItem<std::decay_t<V>> value(V&& v) {
  return {std::forward<V>(v)};
}
template <class G>
ShowDefaultWithItem<std::decay_t<G>> showDefaultWith(G&& g) {
  return {std::forward<G>(g)};
}
ShowDefaultItem showDefault();
NoArgErrorItem noArgError(ParseError e);
// Commands.
template <class B>
CommandItem<B> command(std::string name, ParserInfo<B> info) {
  return {std::move(name), std::move(info)};
}
CommandGroupItem commandGroup(std::string g);
// Completion.
CompleterItem completer(Types::Completer c);
CompleterItem action(const std::string& a);
CompleterItem completeWith(std::vector<std::string> xs);
Internal::IdItem idm();

namespace refusal {
// What a builder called with a modifier that does not fit it gives: never
// complete, so the error stands at the caller's line and names this.
// A default of another type than the one the option or argument reads
// (`value("3")` on an option of `int`): that type, then the default's.
template <class A, class V>
struct the_default_given_to_value_must_be_of_the_type_the_option_reads;
// A default that would convert, but of a type with values the option's type
// does not hold (`value(1.5)` or `value(-1)` on an option of `int` or
// `unsigned`): the option's type, then the default's.
template <class A, class V>
struct the_options_type_cannot_hold_every_value_of_the_defaults_type_write_the_default_as_the_options_type;
// The same for the values given to `flag` and `flagPrime` with their type
// named (`flag<int>(0, 1.5, ...)`): the flag's type, then the value's.
template <class A, class V>
struct the_flags_type_cannot_hold_every_value_of_the_values_type_write_the_value_as_the_flags_type;
// `showDefault` on an option of a type without a text form.
template <class A>
struct showDefault_needs_a_text_form_of_the_type_the_option_reads_or_use_showDefaultWith;
// A command of another result type than the group's first one: the group's,
// then the command's.
template <class A, class B>
struct every_command_of_a_group_must_give_the_same_type;
// Any other modifier that the builder does not take (`metavar` on a flag,
// `value` on a command group): the modifier, then the builder's fields.
template <class Modifier, class Fields>
struct this_modifier_does_not_fit_this_builder_drop_it_or_use_a_builder_that_takes_it;
}  // namespace refusal

namespace detail {
// The refusal of the modifier M, which does not fit the record F<A>.
template <class M, template <class> class F, class A>
struct MisfitOf {
  using type = refusal::this_modifier_does_not_fit_this_builder_drop_it_or_use_a_builder_that_takes_it<M, F<A>>;
};
template <class V, template <class> class F, class A>
  requires Internal::HasValue<F<A>>
struct MisfitOf<ValueItem<V>, F, A> {
  using type = refusal::the_default_given_to_value_must_be_of_the_type_the_option_reads<A, V>;
};
// A default that converts but may lose its value; for a number option, of a
// number type (an enum or a class is of another type).
template <class A, class V>
concept ConvertsWithLoss = std::is_convertible_v<V, A> && (std::is_arithmetic_v<V> || !std::is_arithmetic_v<A>);
template <class V, template <class> class F, class A>
  requires Internal::HasValue<F<A>> && ConvertsWithLoss<A, V>
struct MisfitOf<ValueItem<V>, F, A> {
  using type = refusal::the_options_type_cannot_hold_every_value_of_the_defaults_type_write_the_default_as_the_options_type<A, V>;
};
template <template <class> class F, class A>
struct MisfitOf<ShowDefaultItem, F, A> {
  using type = refusal::showDefault_needs_a_text_form_of_the_type_the_option_reads_or_use_showDefaultWith<A>;
};
template <class B, class A>
struct MisfitOf<CommandItem<B>, CommandFields, A> {
  using type = refusal::every_command_of_a_group_must_give_the_same_type<A, B>;
};
// The refusal of the first item of M that does not fit F<A>.
template <class M, template <class> class F, class A>
struct Misfit : MisfitOf<M, F, A> {};
template <class M, class... Ms, template <class> class F, class A>
struct Misfit<Internal::ModChain<M, Ms...>, F, A>
    : std::conditional_t<M::template applies<F, A>, Misfit<Internal::ModChain<Ms...>, F, A>, MisfitOf<M, F, A>> {};
// M is a modifier that does not fit F<A>.
template <class M, template <class> class F, class A>
concept MisfitFor = IsModifier<M> && !ModFor<M, F, A>;
}  // namespace detail

// ---------------------------------------------------------------------------
// Builders. Each, given a modifier that does not fit it, is refused at the
// caller's line by a result that names the modifier at fault.

template <class A, class M>
  requires ModFor<M, OptionFields, A>
Parser<A> option(const ReadM<A>& r, const M& m) {
  Mod<OptionFields, A> mod = (metavar("ARG") | m).template to<OptionFields, A>();
  OptionFields<A> fields = mod.applyFields(
      OptionFields<A>{{}, {}, [](const std::string& o) { return ParseError(ExpectsArgError{o}); }});
  OptReaderK k{fields.optNames, CReaderU{fields.optCompleter, r.untyped()}, fields.optNoArgError};
  return Internal::mkParser(mod.def, mod.prop, OptReaderU(std::move(k)));
}
template <class A, class M>
  requires detail::MisfitFor<M, OptionFields, A>
typename detail::Misfit<M, OptionFields, A>::type option(const ReadM<A>& r, const M& m);
template <class S = std::string, class M>
  requires ModFor<M, OptionFields, S>
Parser<S> strOption(const M& m) {
  return Builder::option(Builder::str<S>(), m);
}
template <class S = std::string, class M>
  requires detail::MisfitFor<M, OptionFields, S>
typename detail::Misfit<M, OptionFields, S>::type strOption(const M& m);

// The active value when present; fails when absent (outside an alternative).
template <class A, class M>
  requires ModFor<M, FlagFields, A>
Parser<A> flagPrime(A active, const M& m) {
  Mod<FlagFields, A> mod = m.template to<FlagFields, A>();
  FlagFields<A> fields = mod.applyFields(FlagFields<A>{{}, std::move(active)});
  FlagReaderK k{fields.flagNames, box<A>(std::move(fields.flagActive))};
  return Internal::mkParser(mod.def, mod.prop, OptReaderU(std::move(k)));
}
template <class A, class M>
  requires detail::MisfitFor<M, FlagFields, A>
typename detail::Misfit<M, FlagFields, A>::type flagPrime(A active, const M& m);
// With the type named, a value it does not wholly hold is refused rather
// than converted.
template <class A, class X, class M>
  requires IsModifier<M> && (!HoldsEveryValueOf<A, X>)
refusal::the_flags_type_cannot_hold_every_value_of_the_values_type_write_the_value_as_the_flags_type<A, X> flagPrime(
    X active, const M& m);
template <class A, class M>
  requires ModFor<M, FlagFields, A>
Parser<A> flag(A def, A active, const M& m) {
  return Builder::flagPrime(std::move(active), m) || pure(std::move(def));
}
template <class A, class M>
  requires detail::MisfitFor<M, FlagFields, A>
typename detail::Misfit<M, FlagFields, A>::type flag(A def, A active, const M& m);
template <class A, class D, class X, class M>
  requires IsModifier<M> && (!HoldsEveryValueOf<A, D> || !HoldsEveryValueOf<A, X>)
refusal::the_flags_type_cannot_hold_every_value_of_the_values_type_write_the_value_as_the_flags_type<
    A, std::conditional_t<HoldsEveryValueOf<A, D>, X, D>>
flag(D def, X active, const M& m);
template <class M>
  requires ModFor<M, FlagFields, bool>
Parser<bool> switch_(const M& m) {
  return Builder::flag(false, true, m);
}
template <class M>
  requires detail::MisfitFor<M, FlagFields, bool>
typename detail::Misfit<M, FlagFields, bool>::type switch_(const M& m);

template <class A, class M>
  requires ModFor<M, ArgumentFields, A>
Parser<A> argument(const ReadM<A>& r, const M& m) {
  Mod<ArgumentFields, A> mod = (noGlobal() | m).template to<ArgumentFields, A>();
  ArgumentFields<A> fields = mod.applyFields(ArgumentFields<A>{});
  ArgReaderK k{CReaderU{fields.argCompleter, r.untyped()}};
  return Internal::mkParser(mod.def, mod.prop, OptReaderU(std::move(k)));
}
template <class A, class M>
  requires detail::MisfitFor<M, ArgumentFields, A>
typename detail::Misfit<M, ArgumentFields, A>::type argument(const ReadM<A>& r, const M& m);
template <class S = std::string, class M>
  requires ModFor<M, ArgumentFields, S>
Parser<S> strArgument(const M& m) {
  return Builder::argument(Builder::str<S>(), m);
}
template <class S = std::string, class M>
  requires detail::MisfitFor<M, ArgumentFields, S>
typename detail::Misfit<M, ArgumentFields, S>::type strArgument(const M& m);

namespace detail {
// The result type of the first command of a modifier chain.
template <class M>
struct CommandType {};
template <class B>
struct CommandType<CommandItem<B>> {
  using type = B;
};
template <class B>
struct CommandType<Mod<CommandFields, B>> {
  using type = B;
};
template <class M>
concept HasCommandType = requires { typename CommandType<M>::type; };
template <class M, class... Ms>
struct CommandType<Internal::ModChain<M, Ms...>>
    : std::conditional_t<HasCommandType<M>, CommandType<M>, CommandType<Internal::ModChain<Ms...>>> {};

template <class A>
OptReaderU commandReader(const Internal::CommandTriple<A>& t) {
  auto lookup = t.lookup;
  return CmdReaderK{t.group, t.names, [lookup](const std::string& s) -> std::optional<ParserInfoU> {
                      auto i = lookup(s);
                      if (!i) return std::nullopt;
                      return i->u;
                    }};
}
}  // namespace detail

// A group of subcommands; the result type is that of the commands.
template <class M, class A = typename detail::CommandType<M>::type>
  requires ModFor<M, CommandFields, A>
Parser<A> subparser(const M& m) {
  Mod<CommandFields, A> mod = (metavar("COMMAND") | m).template to<CommandFields, A>();
  auto triple = Internal::mkCommand(m.template to<CommandFields, A>());
  return Internal::mkParser(mod.def, mod.prop, detail::commandReader(triple));
}
template <class M, class A = typename detail::CommandType<M>::type>
  requires detail::MisfitFor<M, CommandFields, A>
typename detail::Misfit<M, CommandFields, A>::type subparser(const M& m);

// An option that stops the parse with e; absent, the identity.
template <class A, class M>
  requires ModFor<M, OptionFields, std::function<A(A)>>
Parser<std::function<A(A)>> abortOption(ParseError e, const M& m) {
  using Fn = std::function<A(A)>;
  return Builder::option(readerAbort<Fn>(e), noArgError(e) | Builder::value(Fn([](A a) { return a; })) | metavar("") | m);
}
template <class A, class M>
  requires detail::MisfitFor<M, OptionFields, std::function<A(A)>>
typename detail::Misfit<M, OptionFields, std::function<A(A)>>::type abortOption(ParseError e, const M& m);
template <class A, class M>
  requires ModFor<M, OptionFields, std::function<A(A)>>
Parser<std::function<A(A)>> infoOption(std::string s, const M& m) {
  return Builder::abortOption<A>(InfoMsg{std::move(s)}, m);
}
template <class A, class M>
  requires detail::MisfitFor<M, OptionFields, std::function<A(A)>>
typename detail::Misfit<M, OptionFields, std::function<A(A)>>::type infoOption(std::string s, const M& m);

// ---------------------------------------------------------------------------
// Program information.

struct InfoMod {
  std::function<ParserInfoU(ParserInfoU)> applyInfoMod;
  using IsInfoMod = void;
  ParserInfoU operator()(ParserInfoU i) const { return applyInfoMod ? applyInfoMod(std::move(i)) : i; }
};
InfoMod opLessGreater(const InfoMod& l, const InfoMod& r);
inline InfoMod operator|(const InfoMod& l, const InfoMod& r) { return opLessGreater(l, r); }
inline InfoMod operator|(const InfoMod& l, const Internal::IdItem&) { return l; }
inline InfoMod operator|(const Internal::IdItem&, const InfoMod& r) { return r; }

InfoMod fullDesc();
InfoMod briefDesc();
InfoMod header(const std::string& s);
InfoMod headerDoc(std::optional<Doc> d);
InfoMod footer(const std::string& s);
InfoMod footerDoc(std::optional<Doc> d);
InfoMod progDesc(const std::string& s);
InfoMod progDescDoc(std::optional<Doc> d);
InfoMod failureCode(Int n);
InfoMod noIntersperse();
InfoMod forwardOptions();
InfoMod allPositional();

template <class A>
ParserInfo<A> info(const Parser<A>& p, const InfoMod& m = {}) {
  return ParserInfo<A>{m(ParserInfoU{p.untyped(), true, {}, {}, {}, 1, ArgPolicy::Intersperse})};
}
template <class A>
ParserInfo<A> info(const Parser<A>& p, const Internal::IdItem&) {
  return Builder::info(p);
}

// ---------------------------------------------------------------------------
// Preferences.

struct PrefsMod {
  std::function<ParserPrefs(ParserPrefs)> applyPrefsMod;
  ParserPrefs operator()(ParserPrefs p) const { return applyPrefsMod ? applyPrefsMod(std::move(p)) : p; }
};
PrefsMod opLessGreater(const PrefsMod& l, const PrefsMod& r);
inline PrefsMod operator|(const PrefsMod& l, const PrefsMod& r) { return opLessGreater(l, r); }

ParserPrefs defaultPrefs();
ParserPrefs prefs(const PrefsMod& m);
inline ParserPrefs prefs(const Internal::IdItem&) { return defaultPrefs(); }
PrefsMod multiSuffix(std::string s);
PrefsMod disambiguate();
PrefsMod showHelpOnError();
PrefsMod showHelpOnEmpty();
PrefsMod noBacktrack();
PrefsMod subparserInline();
PrefsMod columns(Int n);
PrefsMod helpLongEquals();
PrefsMod helpShowGlobals();
PrefsMod helpIndent(Int n);

}  // namespace Argwise::Builder

}  // namespace tarnik
