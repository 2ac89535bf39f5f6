/*
 * Typed templates over the untyped parsers and functions in detail: values are boxed on the way in
 * and unboxed as A on the way out. execParser calls customExecParser, which feeds the outcome of
 * execParserPure to handleParseResult. execParserPure hands failures and completions back as data,
 * and it is handleParseResult that prints and exits. The help parsers take part by failing the
 * parse with ShowHelpText, so they need no special case along that path.
 */
#pragma once
// Entry points: parse a program's command line, print help or a failure
// report on the right stream and end the process with the right status.
#include <Argwise/Builder.hpp>
#include <Argwise/Common.hpp>
#include <Argwise/Help/Types.hpp>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarnik {

namespace Argwise::Extra {

using namespace Argwise::Types;
using Builder::defaultPrefs;

ParserFailure<ParserHelp> parserFailure(const ParserPrefs& prefs, const ParserInfoU& info, const ParseError& msg,
                                        const std::vector<Context>& ctx);
std::pair<std::string, ExitCode> renderFailure(const ParserFailure<ParserHelp>& f, const std::string& progName);

namespace detail {
// The program's value or the completion answer.
struct Tagged {
  // Tells what v holds: a boxed CompletionResult when true, the program's own boxed value when
  // false. Check it before unboxing.
  bool completion;
  Value v;
};
bool execPure(const ParserPrefs& prefs, const ParserInfoU& info, const std::vector<std::string>& words, Tagged& out,
              std::optional<ParserFailure<ParserHelp>>& failure);
[[noreturn]] void finishFailure(const ParserFailure<ParserHelp>& f, const std::string& progName);
[[noreturn]] void finishCompletion(const CompletionResult& c, const std::string& progName);
std::string progNameOf(const char* argv0);
std::vector<std::string> argsOf(int argc, const char* const* argv);
UParser helperU();
UParser withHelperU(const UParser& p);
}  // namespace detail

template <class A>
ParserResult<A> execParserPure(const ParserPrefs& prefs, const ParserInfo<A>& info,
                               const std::vector<std::string>& words) {
  detail::Tagged out{};
  std::optional<ParserFailure<ParserHelp>> failure;
  // A false return guarantees that failure is set, which makes the dereference valid; out is still
  // blank then and must not be read.
  if (!detail::execPure(prefs, info.u, words, out, failure)) return Failure<A>(*failure);
  if (out.completion) return CompletionInvoked<A>(unbox<CompletionResult>(out.v));
  return Success(unbox<A>(out.v));
}

// A failure and a completion both become nullopt, so use the ParserResult itself where the
// difference matters.
template <class A>
std::optional<A> getParseResult(const ParserResult<A>& r) {
  if (auto* a = r.success()) return *a;
  return std::nullopt;
}

// The value; a failure or completion prints and ends the process.
template <class A>
A handleParseResult(const ParserResult<A>& r, const std::string& progName) {
  if (auto* a = r.success()) return *a;
  if (auto* f = r.failure()) detail::finishFailure(*f, progName);
  // A result that is neither success nor failure is a completion, hence the dereference without a
  // test. Both finish functions are [[noreturn]], so no value is needed after them.
  detail::finishCompletion(*r.completion(), progName);
}

template <class A>
A customExecParser(const ParserPrefs& prefs, const ParserInfo<A>& info, int argc, const char* const* argv) {
  // With argc 0 there is no argv[0] to read; the null pointer makes progNameOf return its fallback
  // name.
  return Extra::handleParseResult(Extra::execParserPure(prefs, info, detail::argsOf(argc, argv)),
                           detail::progNameOf(argc > 0 ? argv[0] : nullptr));
}
template <class A>
A execParser(const ParserInfo<A>& info, int argc, const char* const* argv) {
  return Extra::customExecParser(defaultPrefs(), info, argc, argv);
}

// -h and --help: stop with the help; absent, the identity.
template <class A>
Parser<std::function<A(A)>> helper() {
  // The untyped helper yields a ValueFn, which cannot be unboxed as a function on A. Its value is
  // therefore dropped and replaced by a typed identity; nothing is lost, as the helper only ever
  // succeeds with the identity.
  return Parser<std::function<A(A)>>(mapU(
      [](const Value&) { return box<std::function<A(A)>>([](A a) { return a; }); }, detail::helperU()));
}
// p followed by the help option: p's value, or the parse stops with the help.
template <class A>
Parser<A> withHelper(const Parser<A>& p) {
  return Parser<A>(detail::withHelperU(p.untyped()));
}
// `<**>`: both parsed, f's function applied to p's value.
template <class A, class B>
Parser<B> opLessStarStarGreater(const Parser<A>& p, const Parser<std::function<B(A)>>& f) {
  // p stands first and f second, though f's function is the one applied. With helper() as f, the
  // result is p's value unchanged.
  return apply([](const A& a, const std::function<B(A)>& g) { return g(a); }, p, f);
}

// The help option with names, help text and other settings from m.
template <class A, class M>
  requires Builder::ModFor<M, Builder::OptionFields, std::function<A(A)>>
Parser<std::function<A(A)>> helperWith(const M& m) {
  using Fn = std::function<A(A)>;
  auto mod = m.template to<Builder::OptionFields, Fn>();
  // The fields start with no names and an error that asks for help; m then adds names and may
  // replace that error.
  Builder::OptionFields<Fn> fields = mod.applyFields(Builder::OptionFields<Fn>{
      {}, {}, [](const std::string&) { return ParseError(ShowHelpText{std::nullopt}); }});
  OptProperties props;
  props.propVisibility = OptVisibility::Hidden;
  props.propShowGlobal = false;
  // The hidden and non-global settings are made before this call so that m can override them.
  props = mod.applyProps(std::move(props));
  // def is what the parser yields when the option is absent: the function given in m, else the
  // identity.
  Fn def = mod.def.value ? *mod.def.value : Fn([](A a) { return a; });
  // Set after applyProps, so the shown default comes from m's default and its show function alone;
  // without a show function none is displayed.
  props.propShowDefault = mod.def.show ? std::optional<std::string>((*mod.def.show)(def)) : std::nullopt;
  // The reader is fixed here rather than taken from m, so a word after the option is passed on as
  // the command to describe.
  URead reader = [](const std::string& w) -> ReadResult { return ParseError(ShowHelpText{w}); };
  OptionU opt{OptReaderK{fields.optNames, CReaderU{fields.optCompleter, reader}, fields.optNoArgError}, props};
  return Parser<Fn>(AltP(OptP(std::move(opt)), NilP(box<Fn>(def))));
}
template <class A, class M>
  requires Builder::detail::MisfitFor<M, Builder::OptionFields, std::function<A(A)>>
typename Builder::detail::Misfit<M, Builder::OptionFields, std::function<A(A)>>::type helperWith(const M& m);

// A command group whose every command accepts -h and --help.
template <class M, class A = typename Builder::detail::CommandType<M>::type>
  requires Builder::ModFor<M, Builder::CommandFields, A>
Parser<A> hsubparser(const M& m) {
  // The help option is added when a command is looked up, not when the group is built. For a known
  // name the lookup copies the command's info and wraps its parser in withHelperU; an unknown name
  // stays nullopt. The group name and the list of commands pass through unchanged.
  auto mod = m.template to<Builder::CommandFields, A>();
  auto triple = Builder::Internal::mkCommand(mod);
  // Copied out so that the reader's closure owns the lookup and can outlive triple.
  auto lookup = triple.lookup;
  OptReaderU reader = CmdReaderK{triple.group, triple.names, [lookup](const std::string& s) -> std::optional<ParserInfoU> {
                                   auto i = lookup(s);
                                   if (!i) return std::nullopt;
                                   ParserInfoU u = i->u;
                                   u.infoParser = detail::withHelperU(u.infoParser);
                                   return u;
                                 }};
  // withVar supplies only the properties, with COMMAND as a metavariable; the default is still
  // taken from mod.
  auto withVar = (Builder::metavar("COMMAND") | mod).template to<Builder::CommandFields, A>();
  return Builder::Internal::mkParser(mod.def, withVar.prop, std::move(reader));
}
template <class M, class A = typename Builder::detail::CommandType<M>::type>
  requires Builder::detail::MisfitFor<M, Builder::CommandFields, A>
typename Builder::detail::Misfit<M, Builder::CommandFields, A>::type hsubparser(const M& m);

}  // namespace Argwise::Extra

}  // namespace tarnik
