#pragma once
// The data model of the option parser: program information, preferences,
// option properties and names, the parser tree, readers, completers, parse
// errors and parse results.
//
// The tree is untyped underneath (`UParser`, values held as `Value`), so
// that nodes with hidden types (sequences, dependent parts, commands) can be
// walked; `Parser<A>`, `ReadM<A>`, `ParserInfo<A>` are typed handles over it.
#include <Argwise/Help/Chunk.hpp>
#include <Argwise/Help/Types.hpp>
#include <Control/Applicative.hpp>
#include <Control/Monad.hpp>
#include <Data/Functor.hpp>
#include <Data/Lazy.hpp>
#include <Data/Node.hpp>
#include <Text/PrettyPrint/ANSI/Tintra/Internal.hpp>
#include <Text/Show.hpp>

#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace tarnik {

namespace Argwise::Types {

using Data::Int::Int;
using Help::Chunk::Chunk;
using Help::Chunk::ChunkDoc;
using Help::Types::ParserHelp;
using tarnik::Text::PrettyPrint::ANSI::Tintra::Internal::Doc;

// A value of a hidden type. Values are never null; the null handle is the
// absent optional value of a repetition's choice.
using Value = std::shared_ptr<const void>;
template <class A>
Value box(A a) {
  return std::make_shared<const A>(std::move(a));
}
template <class A>
const A& unbox(const Value& v) {
  return *static_cast<const A*>(v.get());
}
// The value of a sequence's left part: a function on values.
using ValueFn = std::function<Value(const Value&)>;

enum class OptVisibility : std::uint8_t { Internal, Hidden, Visible };
enum class ArgPolicy : std::uint8_t { Intersperse, NoIntersperse, AllPositionals, ForwardOptions };
enum class Backtracking : std::uint8_t { Backtrack, NoBacktrack, SubparserInline };
enum class IsCmdStart : std::uint8_t { CmdStart, CmdCont };
enum class AltNodeType : std::uint8_t { MarkDefault, NoDefault };

// `OptShort` (after one dash) or `OptLong` (after two dashes). Every short
// name orders before every long one.
struct OptName {
  bool isLong = false;
  char32_t shortName = 0;
  std::string longName;
  bool operator==(const OptName&) const = default;
  std::strong_ordering operator<=>(const OptName& o) const;
};
inline OptName OptShort(char32_t c) { return OptName{false, c, {}}; }
inline OptName OptLong(std::string s) { return OptName{true, 0, std::move(s)}; }
inline bool isShortName(const OptName& n) noexcept { return !n.isLong; }
inline bool isLongName(const OptName& n) noexcept { return n.isLong; }

struct ParserPrefs {
  std::string prefMultiSuffix;
  bool prefDisambiguate = false;
  bool prefShowHelpOnError = false;
  bool prefShowHelpOnEmpty = false;
  Backtracking prefBacktrack = Backtracking::Backtrack;
  Int prefColumns = 80;
  bool prefHelpLongEquals = false;
  bool prefHelpShowGlobal = false;
  Int prefTabulateFill = 24;
  bool operator==(const ParserPrefs&) const = default;
};

struct OptProperties {
  OptVisibility propVisibility = OptVisibility::Visible;
  ChunkDoc propHelp;
  std::string propMetaVar;
  std::optional<std::string> propShowDefault;
  bool propShowGlobal = true;
  std::optional<std::function<Doc(Doc)>> propDescMod;
};

struct PNode;
using UParser = Data::Node::Ref<const PNode>;

// A parser of any result type.
struct SomeParser {
  UParser parser;
};

struct ErrorMsg {
  std::string message;
};
struct InfoMsg {
  std::string message;
};
struct ShowHelpText {
  std::optional<std::string> command;
};
struct UnknownError {};
struct MissingError {
  IsCmdStart start;
  SomeParser parser;
};
struct ExpectsArgError {
  std::string option;
};
struct UnexpectedError {
  std::string word;
  SomeParser parser;
};

// The error of a parse; a value, never raised.
struct ParseError {
  std::variant<ErrorMsg, InfoMsg, ShowHelpText, UnknownError, MissingError, ExpectsArgError, UnexpectedError> v;
  template <class E>
  ParseError(E e) : v(std::move(e)) {}
  ParseError() : v(UnknownError{}) {}
  template <class E>
  bool is() const noexcept {
    return std::holds_alternative<E>(v);
  }
  template <class E>
  const E* get() const noexcept {
    return std::get_if<E>(&v);
  }
};
// The right error unless it is `UnknownError`.
ParseError opLessGreater(const ParseError& left, const ParseError& right);
ParseError mconcat(const std::vector<ParseError>& es);

// Program or command information; the parser's result type is hidden.
struct ParserInfoU {
  UParser infoParser;
  bool infoFullDesc = true;
  ChunkDoc infoProgDesc;
  ChunkDoc infoHeader;
  ChunkDoc infoFooter;
  Int infoFailureCode = 1;
  ArgPolicy infoPolicy = ArgPolicy::Intersperse;
};

// An entered command: the word as typed and its information.
struct Context {
  std::string name;
  ParserInfoU info;
};

// Proposes candidates for the word being completed.
struct Completer {
  std::function<std::vector<std::string>(const std::string&)> runCompleter;
  std::vector<std::string> operator()(const std::string& w) const {
    return runCompleter ? runCompleter(w) : std::vector<std::string>{};
  }
};
Completer mkCompleter(std::function<std::vector<std::string>(const std::string&)> f);
// The first's candidates, then the second's.
Completer opLessGreater(const Completer& a, const Completer& b);
Completer memptyCompleter();

using ReadResult = std::variant<ParseError, Value>;
using URead = std::function<ReadResult(const std::string&)>;

struct CReaderU {
  Completer crCompleter;
  URead crReader;
};

struct OptReaderK {
  std::vector<OptName> names;
  CReaderU reader;
  std::function<ParseError(const std::string&)> noArgError;
};
struct FlagReaderK {
  std::vector<OptName> names;
  Value active;
};
struct ArgReaderK {
  CReaderU reader;
};
struct CmdReaderK {
  std::optional<std::string> group;
  std::vector<std::string> names;
  std::function<std::optional<ParserInfoU>(const std::string&)> lookup;
};
using OptReaderU = std::variant<OptReaderK, FlagReaderK, ArgReaderK, CmdReaderK>;

struct OptionU {
  OptReaderU optMain;
  OptProperties optProps;
};

enum class PKind : std::uint8_t { NilP, OptP, MultP, AltP, BindP };

struct PNode : Data::Node::Counted {
  PKind kind = PKind::NilP;
  std::optional<Value> nil;              // NilP
  std::shared_ptr<const OptionU> option;  // OptP
  UParser left, right;                   // MultP (functions, arguments), AltP, BindP (inner)
  std::function<UParser(const Value&)> cont;  // BindP
};

UParser NilP(std::optional<Value> v);
UParser OptP(OptionU o);
UParser MultP(UParser f, UParser x);
UParser AltP(UParser a, UParser b);
UParser BindP(UParser p, std::function<UParser(const Value&)> k);
// `NilP` without a value, shared.
const UParser& emptyU();

// Mapping over the hidden-typed forms.
UParser mapU(ValueFn f, const UParser& p);
URead mapRead(ValueFn f, URead r);
OptReaderU mapOptReader(const ValueFn& f, const OptReaderU& r);
ParserInfoU mapInfo(const ValueFn& f, const ParserInfoU& i);

// The five shortcuts of an option's properties.
inline OptVisibility optVisibility(const OptionU& o) { return o.optProps.propVisibility; }
inline const ChunkDoc& optHelp(const OptionU& o) { return o.optProps.propHelp; }
inline const std::string& optMetaVar(const OptionU& o) { return o.optProps.propMetaVar; }
inline const std::optional<std::string>& optShowDefault(const OptionU& o) { return o.optProps.propShowDefault; }
inline const std::optional<std::function<Doc(Doc)>>& optDescMod(const OptionU& o) { return o.optProps.propDescMod; }

// ---------------------------------------------------------------------------
// Typed handles.

// A reader of one word. `ReadM<>` is the tag of its monad (a failure stops
// it), alternative and failing monad.
template <class A = Data::Functor::Hole>
class ReadM {
 public:
  using tag = ReadM<>;
  using arg = A;
  explicit ReadM(URead r) : r_(std::move(r)) {}
  // The value read from the text, or the error.
  std::variant<ParseError, A> unReadM(const std::string& s) const {
    ReadResult r = r_(s);
    if (auto* e = std::get_if<ParseError>(&r)) return *e;
    return Types::unbox<A>(std::get<Value>(r));
  }
  const URead& untyped() const noexcept { return r_; }

 private:
  URead r_;
};

template <>
class ReadM<Data::Functor::Hole> {
 public:
  template <class A>
  using apply = ReadM<A>;
  static constexpr bool direct = false;
  template <class A>
  static ReadM<std::decay_t<A>> pure(A&& a) {
    Value v = Types::box(std::decay_t<A>(std::forward<A>(a)));
    return ReadM<std::decay_t<A>>([v](const std::string&) -> ReadResult { return v; });
  }
  // r; on a value, the reader k gives, run on the same text.
  template <class A, class K>
  static auto bind(const ReadM<A>& r, K k) -> std::decay_t<std::invoke_result_t<K&, const A&>> {
    using RB = std::decay_t<std::invoke_result_t<K&, const A&>>;
    URead inner = r.untyped();
    return RB([inner, k](const std::string& s) -> ReadResult {
      ReadResult a = inner(s);
      if (std::holds_alternative<ParseError>(a)) return a;
      return k(Types::unbox<A>(std::get<Value>(a))).untyped()(s);
    });
  }
};

template <class A>
ReadM<A> pureReadM(A a) {
  Value v = Types::box(std::move(a));
  return ReadM<A>([v](const std::string&) -> ReadResult { return v; });
}
template <class A, class F>
auto fmap(F f, const ReadM<A>& r) -> ReadM<std::decay_t<std::invoke_result_t<F&, const A&>>> {
  using B = std::decay_t<std::invoke_result_t<F&, const A&>>;
  return ReadM<B>(Types::mapRead([f](const Value& v) { return Types::box<B>(f(Types::unbox<A>(v))); }, r.untyped()));
}
template <class A, class F>
auto bind(const ReadM<A>& r, F f) -> std::decay_t<std::invoke_result_t<F&, const A&>> {
  using RB = std::decay_t<std::invoke_result_t<F&, const A&>>;
  URead inner = r.untyped();
  return RB([inner, f](const std::string& s) -> ReadResult {
    ReadResult a = inner(s);
    if (std::holds_alternative<ParseError>(a)) return a;
    return f(Types::unbox<A>(std::get<Value>(a))).untyped()(s);
  });
}
// The first reader's value; on its failure the second's, the errors combined.
template <class A>
ReadM<A> opLessBarGreater(const ReadM<A>& a, const ReadM<A>& b) {
  URead x = a.untyped(), y = b.untyped();
  return ReadM<A>([x, y](const std::string& s) -> ReadResult {
    ReadResult r = x(s);
    if (!std::holds_alternative<ParseError>(r)) return r;
    ReadResult r2 = y(s);
    if (!std::holds_alternative<ParseError>(r2)) return r2;
    return opLessGreater(std::get<ParseError>(r), std::get<ParseError>(r2));
  });
}

ReadM<std::string> readerAsk();
template <class A>
ReadM<A> readerAbort(ParseError e) {
  return ReadM<A>([e](const std::string&) -> ReadResult { return e; });
}
template <class A>
ReadM<A> readerError(std::string m) {
  return Types::readerAbort<A>(ErrorMsg{std::move(m)});
}
// `empty` of readers: fails with `UnknownError`.
template <class A>
ReadM<A> emptyReadM() {
  return Types::readerAbort<A>(UnknownError{});
}

template <class A>
struct CReader {
  Completer crCompleter;
  ReadM<A> crReader;
};

// One option, flag, argument or command.
template <class A>
struct Option {
  OptionU u;
  const OptReaderU& optMain() const noexcept { return u.optMain; }
  const OptProperties& optProps() const noexcept { return u.optProps; }
};

// A parser of values of A. `Parser<>` is the tag of its functor,
// applicative and alternative.
template <class A = Data::Functor::Hole>
class Parser {
 public:
  using tag = Parser<>;
  using arg = A;
  explicit Parser(UParser u) : u_(std::move(u)) {}
  const UParser& untyped() const noexcept { return u_; }
  PKind kind() const noexcept { return u_->kind; }
  // Its values passed through f.
  template <class F>
  auto map(F f) const -> Parser<std::decay_t<std::invoke_result_t<F&, const A&>>> {
    using B = std::decay_t<std::invoke_result_t<F&, const A&>>;
    return Parser<B>(Types::mapU([f](const Value& v) { return Types::box<B>(f(Types::unbox<A>(v))); }, u_));
  }

 private:
  UParser u_;
};

template <>
class Parser<Data::Functor::Hole> {
 public:
  template <class A>
  using apply = Parser<A>;
};

template <class A>
Parser<A> pure(A a) {
  return Parser<A>(Types::NilP(Types::box(std::move(a))));
}
template <class A>
Parser<A> empty() {
  return Parser<A>(emptyU());
}
template <class A, class F>
auto fmap(F f, const Parser<A>& p) {
  return p.map(std::move(f));
}
// `<$`: every value replaced by v.
template <class B, class A>
Parser<B> opLessDollar(B v, const Parser<A>& p) {
  Value b = Types::box(std::move(v));
  return Parser<B>(Types::mapU([b](const Value&) { return b; }, p.untyped()));
}
// `<|>`: one of the two supplies the value.
template <class A>
Parser<A> opLessBarGreater(const Parser<A>& a, const Parser<A>& b) {
  return Parser<A>(Types::AltP(a.untyped(), b.untyped()));
}
template <class A>
Parser<A> operator||(const Parser<A>& a, const Parser<A>& b) {
  return Types::opLessBarGreater(a, b);
}
// `<*>` for a parser of functions from A to B.
template <class B, class A>
Parser<B> opLessStarGreater(const Parser<std::function<B(A)>>& pf, const Parser<A>& px) {
  UParser fs = Types::mapU(
      [](const Value& fv) -> Value {
        auto g = Types::unbox<std::function<B(A)>>(fv);
        return Types::box<ValueFn>([g](const Value& x) { return Types::box<B>(g(Types::unbox<A>(x))); });
      },
      pf.untyped());
  return Parser<B>(Types::MultP(std::move(fs), px.untyped()));
}
// `*>`: both parsed, the second's value.
template <class A, class B>
Parser<B> opStarGreater(const Parser<A>& a, const Parser<B>& b) {
  UParser fs = Types::mapU([](const Value&) -> Value { return Types::box<ValueFn>([](const Value& x) { return x; }); }, a.untyped());
  return Parser<B>(Types::MultP(std::move(fs), b.untyped()));
}
// `<*`: both parsed, the first's value.
template <class A, class B>
Parser<A> opLessStar(const Parser<A>& a, const Parser<B>& b) {
  UParser fs = Types::mapU([](const Value& v) -> Value { return Types::box<ValueFn>([v](const Value&) { return v; }); }, a.untyped());
  return Parser<A>(Types::MultP(std::move(fs), b.untyped()));
}

namespace detail {
// The parsers in sequence, left-nested as `<*>` nests; f receives their
// values in order. Building and evaluating it is linear in their number.
UParser applyU(std::function<Value(const std::vector<Value>&)> f, const std::vector<UParser>& ps);

template <class R, class F, class... As>
Parser<R> applyAs(F f, const Parser<As>&... ps) {
  static_assert(sizeof...(As) >= 1, "apply needs a parser");
  return Parser<R>(detail::applyU(
      [f](const std::vector<Value>& vs) -> Value {
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
          return Types::box<R>(f(Types::unbox<As>(vs[I])...));
        }(std::index_sequence_for<As...>{});
      },
      {ps.untyped()...}));
}
}  // namespace detail

// Every parser parsed, in whatever order the words come; f applied to their
// values. This is `liftA2` and its longer forms.
template <class F, class... As>
auto apply(F f, const Parser<As>&... ps) -> Parser<std::decay_t<std::invoke_result_t<F&, const As&...>>> {
  return detail::applyAs<std::decay_t<std::invoke_result_t<F&, const As&...>>>(std::move(f), ps...);
}
namespace detail {
// The values initialise T in order: `T{as...}` is well-formed and narrows
// none of them (a braced initialisation in a requires-expression is
// ill-formed where it narrows, however the headers are included), and an
// aggregate has no field left over for a further value.
template <class T, class... As>
concept InitialisesInOrder = requires(const As&... as) { T{as...}; } &&
                             (!std::is_aggregate_v<T> || !requires(const As&... as) { T{as..., {}}; });
}  // namespace detail

namespace refusal {
// The result of a `construct` that is refused; never complete, so the
// error stands at the caller's line and names this.
template <class T, class... Values>
struct the_parsers_values_must_match_Ts_fields_in_order;
}  // namespace refusal

// A record of type T built from the values of the parsers, in order. (The
// result type is known, so no trait sees all the parsers at once: a record
// of hundreds of options compiles with either compiler.)
template <class T, class... As>
  requires detail::InitialisesInOrder<T, As...>
Parser<T> construct(const Parser<As>&... ps) {
  return detail::applyAs<T>([](const As&... as) { return T{as...}; }, ps...);
}
// Parsers out of the fields' order, too few or too many, or a value no
// field takes.
template <class T, class... As>
  requires(!detail::InitialisesInOrder<T, As...>)
refusal::the_parsers_values_must_match_Ts_fields_in_order<T, As...> construct(const Parser<As>&... ps);

template <class A>
Parser<std::optional<A>> optional(const Parser<A>& p) {
  return p.map([](const A& a) { return std::optional<A>(a); }) || Types::pure(std::optional<A>());
}

// The value the parser yields without consuming a word.
std::optional<Value> evalParser(const UParser& p);

// Zero or more occurrences of p, their values handed to k in order. Each
// level is built only when the engine continues past the previous one.
UParser manyU(const UParser& p, std::function<UParser(std::vector<Value>)> k);
// (Both raise an error for a parser that succeeds without a word: its
// repetition would never end.)
// One occurrence, then as `manyU`.
UParser someU(const UParser& p, std::function<UParser(std::vector<Value>)> k);

namespace detail {
template <class A>
std::vector<A> unboxAll(const std::vector<Value>& vs) {
  std::vector<A> out;
  out.reserve(vs.size());
  for (const Value& v : vs) out.push_back(Types::unbox<A>(v));
  return out;
}
}  // namespace detail

template <class A>
Parser<std::vector<A>> many(const Parser<A>& p) {
  return Parser<std::vector<A>>(
      Types::manyU(p.untyped(), [](std::vector<Value> vs) { return Types::NilP(Types::box(detail::unboxAll<A>(vs))); }));
}
template <class A>
Parser<std::vector<A>> some(const Parser<A>& p) {
  return Parser<std::vector<A>>(
      Types::someU(p.untyped(), [](std::vector<Value> vs) { return Types::NilP(Types::box(detail::unboxAll<A>(vs))); }));
}

// The continuation-passing form of a parser: run with a continuation that
// receives each value obtained, it gives the parser of what follows.
// `ParserM<>` is the monad's tag.
template <class R = Data::Functor::Hole>
struct ParserM {
  using tag = ParserM<>;
  using arg = R;
  using Cont = std::function<UParser(const R&)>;
  std::function<UParser(Cont)> runParserM;
};

namespace detail {
// k(v), built on first use and then shared by every call.
template <class R>
std::function<UParser(const R&)> sharedConstant(std::function<UParser()> make) {
  auto cell = std::make_shared<Data::Lazy::Lazy<UParser>>(Data::Lazy::Lazy<UParser>::delay(std::move(make)));
  return [cell](const R&) { return cell->force(); };
}
}  // namespace detail

template <>
struct ParserM<Data::Functor::Hole> {
  template <class R>
  using apply = ParserM<R>;
  static constexpr bool direct = false;

  template <class R>
  static ParserM<std::decay_t<R>> pure(R&& r) {
    using V = std::decay_t<R>;
    return {[r = V(std::forward<R>(r))](typename ParserM<V>::Cont k) { return k(r); }};
  }
  // m, its value handed to g, and the result of g run with the continuation.
  template <class A, class G>
  static auto bind(const ParserM<A>& m, G g) -> std::decay_t<std::invoke_result_t<G&, const A&>> {
    using MB = std::decay_t<std::invoke_result_t<G&, const A&>>;
    return MB{[m, g](typename MB::Cont k) {
      return m.runParserM([g, k](const A& a) { return g(a).runParserM(k); });
    }};
  }
};

// Runs m with k: for a continuation giving typed parsers, a typed parser.
template <class R, class K>
auto runParserM(const ParserM<R>& m, K k) {
  using Out = std::decay_t<std::invoke_result_t<K&, const R&>>;
  if constexpr (std::is_same_v<Out, UParser>) {
    return m.runParserM(std::move(k));
  } else {
    return Out(m.runParserM([k](const R& r) { return k(r).untyped(); }));
  }
}
// m run with `pure` as its continuation.
template <class R>
Parser<R> fromM(const ParserM<R>& m) {
  return Parser<R>(m.runParserM([](const R& r) { return Types::NilP(Types::box(r)); }));
}
// The parser, its value handed to the continuation: `BindP` of both.
template <class A>
ParserM<A> oneM(const Parser<A>& p) {
  UParser u = p.untyped();
  return {[u](typename ParserM<A>::Cont k) {
    return Types::BindP(u, [k = std::move(k)](const Value& v) { return k(Types::unbox<A>(v)); });
  }};
}
template <class R>
ParserM<std::decay_t<R>> pureM(R&& r) {
  return ParserM<>::pure(std::forward<R>(r));
}
template <class A, class F>
auto bindM(const ParserM<A>& m, F f) {
  return ParserM<>::bind(m, std::move(f));
}
template <class A, class F>
auto fmapM(F f, const ParserM<A>& m) -> ParserM<std::decay_t<std::invoke_result_t<F&, const A&>>> {
  using B = std::decay_t<std::invoke_result_t<F&, const A&>>;
  return {[m, f](typename ParserM<B>::Cont k) { return m.runParserM([f, k](const A& a) { return k(f(a)); }); }};
}
template <class A>
ParserM<std::vector<A>> manyM(const Parser<A>& p) {
  UParser u = p.untyped();
  return {[u](std::function<UParser(const std::vector<A>&)> k) {
    return Types::manyU(u, [k](std::vector<Value> vs) { return k(detail::unboxAll<A>(vs)); });
  }};
}
template <class A>
ParserM<std::vector<A>> someM(const Parser<A>& p) {
  UParser u = p.untyped();
  return {[u](std::function<UParser(const std::vector<A>&)> k) {
    return Types::someU(u, [k](std::vector<Value> vs) { return k(detail::unboxAll<A>(vs)); });
  }};
}

// A subcommand's or the program's information.
template <class A>
struct ParserInfo {
  ParserInfoU u;
  Parser<A> infoParser() const { return Parser<A>(u.infoParser); }
  bool infoFullDesc() const noexcept { return u.infoFullDesc; }
  const ChunkDoc& infoProgDesc() const noexcept { return u.infoProgDesc; }
  const ChunkDoc& infoHeader() const noexcept { return u.infoHeader; }
  const ChunkDoc& infoFooter() const noexcept { return u.infoFooter; }
  Int infoFailureCode() const noexcept { return u.infoFailureCode; }
  ArgPolicy infoPolicy() const noexcept { return u.infoPolicy; }
  template <class F>
  auto map(F f) const -> ParserInfo<std::decay_t<std::invoke_result_t<F&, const A&>>> {
    using B = std::decay_t<std::invoke_result_t<F&, const A&>>;
    return {Types::mapInfo([f](const Value& v) { return Types::box<B>(f(Types::unbox<A>(v))); }, u)};
  }
};

// Process exit status: success, or failure with a code.
struct ExitCode {
  std::optional<int> failure;
  bool operator==(const ExitCode&) const = default;
};
inline ExitCode ExitSuccess() { return {}; }
inline ExitCode ExitFailure(int c) { return {c}; }

// The completion output, made for a program name.
struct CompletionResult {
  std::function<std::string(const std::string&)> execCompletion;
};

// The deferred failure report: nothing is built before a program name is
// given. `ParserFailure<>` is the functor's tag (over the help value).
template <class H = Data::Functor::Hole>
struct ParserFailure {
  using tag = ParserFailure<>;
  using arg = H;
  std::function<std::tuple<H, ExitCode, Int>(const std::string&)> execFailure;
  // The help passed through f; the report is still built once per program name.
  template <class F>
  auto map(F f) const -> ParserFailure<std::decay_t<std::invoke_result_t<F&, const H&>>> {
    auto g = execFailure;
    return {[g, f](const std::string& prog) {
      auto [h, c, cols] = g(prog);
      return std::tuple(f(h), c, cols);
    }};
  }
};
template <>
struct ParserFailure<Data::Functor::Hole> {};

// The three outcomes of a parse. `ParserResult<>` is the monad's tag: a
// failure or a completion request stops a sequence unchanged.
template <class A = Data::Functor::Hole>
struct ParserResult {
  using tag = ParserResult<>;
  using arg = A;
  std::variant<A, ParserFailure<ParserHelp>, CompletionResult> v;
  bool isSuccess() const noexcept { return v.index() == 0; }
  const A* success() const noexcept { return std::get_if<0>(&v); }
  const ParserFailure<ParserHelp>* failure() const noexcept { return std::get_if<1>(&v); }
  const CompletionResult* completion() const noexcept { return std::get_if<2>(&v); }
  // A failure or a completion request at another result type.
  template <class B>
  ParserResult<B> stopAs() const {
    if (auto* e = failure()) return {std::variant<B, ParserFailure<ParserHelp>, CompletionResult>(std::in_place_index<1>, *e)};
    return {std::variant<B, ParserFailure<ParserHelp>, CompletionResult>(std::in_place_index<2>, *completion())};
  }
  template <class F>
  auto map(F f) const -> ParserResult<std::decay_t<std::invoke_result_t<F&, const A&>>> {
    using B = std::decay_t<std::invoke_result_t<F&, const A&>>;
    if (auto* a = success())
      return {std::variant<B, ParserFailure<ParserHelp>, CompletionResult>(std::in_place_index<0>, f(*a))};
    return stopAs<B>();
  }
  // `>>=`: the function only for a success.
  template <class F>
  auto bind(F f) const -> std::decay_t<std::invoke_result_t<F&, const A&>> {
    using RB = std::decay_t<std::invoke_result_t<F&, const A&>>;
    if (auto* a = success()) return f(*a);
    return stopAs<typename RB::arg>();
  }
};

template <class A>
ParserResult<std::decay_t<A>> Success(A&& a) {
  using B = std::decay_t<A>;
  return {std::variant<B, ParserFailure<ParserHelp>, CompletionResult>(std::in_place_index<0>, std::forward<A>(a))};
}
template <class A>
ParserResult<A> Failure(ParserFailure<ParserHelp> f) {
  return {std::variant<A, ParserFailure<ParserHelp>, CompletionResult>(std::in_place_index<1>, std::move(f))};
}
template <class A>
ParserResult<A> CompletionInvoked(CompletionResult c) {
  return {std::variant<A, ParserFailure<ParserHelp>, CompletionResult>(std::in_place_index<2>, std::move(c))};
}

template <>
struct ParserResult<Data::Functor::Hole> {
  template <class A>
  using apply = ParserResult<A>;
  static constexpr bool direct = false;
  static constexpr bool shortCircuit = true;

  template <class A>
  static ParserResult<std::decay_t<A>> pure(A&& a) {
    return Types::Success(std::forward<A>(a));
  }
  template <class A, class K>
  static auto bind(const ParserResult<A>& m, K&& k) -> std::decay_t<std::invoke_result_t<K&, const A&>> {
    return m.bind(std::forward<K>(k));
  }
  template <class A>
  static bool stopped(const ParserResult<A>& m) {
    return !m.isSuccess();
  }
  template <class A>
  static A result(const ParserResult<A>& m) {
    return *m.success();
  }
  template <class B, class A>
  static ParserResult<B> stopAs(const ParserResult<A>& m) {
    return m.template stopAs<B>();
  }
};

// A failure's help passed through f; a success or completion unchanged.
template <class A, class F>
ParserResult<A> overFailure(F f, const ParserResult<A>& r) {
  if (auto* e = r.failure()) return Types::Failure<A>(e->map([f](const ParserHelp& h) { return ParserHelp(f(h)); }));
  return r;
}

// ---------------------------------------------------------------------------
// Tree views: the flattened form help and completion walk.

enum class TreeKind : std::uint8_t { Leaf, MultNode, AltNode, BindNode };

template <class B>
struct OptTree {
  TreeKind kind = TreeKind::MultNode;
  std::optional<B> leaf;
  AltNodeType altType = AltNodeType::NoDefault;
  std::vector<OptTree> children;
};
template <class B>
OptTree<B> Leaf(B b) {
  return {TreeKind::Leaf, std::move(b), AltNodeType::NoDefault, {}};
}
template <class B>
OptTree<B> MultNode(std::vector<OptTree<B>> cs) {
  return {TreeKind::MultNode, std::nullopt, AltNodeType::NoDefault, std::move(cs)};
}
template <class B>
OptTree<B> AltNode(AltNodeType t, std::vector<OptTree<B>> cs) {
  return {TreeKind::AltNode, std::nullopt, t, std::move(cs)};
}
template <class B>
OptTree<B> BindNode(OptTree<B> c) {
  return {TreeKind::BindNode, std::nullopt, AltNodeType::NoDefault, {std::move(c)}};
}

// True when the next positional word cannot reach the item.
struct ArgumentReachability {
  bool argumentIsUnreachable = false;
  bool operator==(const ArgumentReachability&) const = default;
};

}  // namespace Argwise::Types

namespace Data::Functor {
// The failure's help mapped, built once for each program name it is asked for.
template <>
struct Functor<Argwise::Types::ParserFailure<>> : FunctorDefaults<Argwise::Types::ParserFailure<>> {
  template <class Fn, class H>
  static auto fmap(Fn f, const Argwise::Types::ParserFailure<H>& x) {
    return x.map(std::move(f));
  }
};
// The continuation forms: `fmap` and `<$` pass the value on changed; `<$`
// and `*>` build the rest once and share it between calls.
template <>
struct Functor<Argwise::Types::ParserM<>> {
  template <class Fn, class A>
  static auto fmap(Fn f, const Argwise::Types::ParserM<A>& m) {
    return Argwise::Types::fmapM(std::move(f), m);
  }
  template <class B, class A>
  static Argwise::Types::ParserM<B> opLessDollar(B v, const Argwise::Types::ParserM<A>& m) {
    return {[m, v](typename Argwise::Types::ParserM<B>::Cont k) {
      return m.runParserM(Argwise::Types::detail::sharedConstant<A>([k, v] { return k(v); }));
    }};
  }
};
}  // namespace Data::Functor

namespace Control::Applicative {
template <>
struct Applicative<Argwise::Types::ParserM<>> {
  using PM = Argwise::Types::ParserM<>;
  template <class A>
  static auto pure(A&& a) {
    return PM::pure(std::forward<A>(a));
  }
  template <class Fn, class A, class B>
  static auto liftA2(Fn f, const Argwise::Types::ParserM<A>& ma, const Argwise::Types::ParserM<B>& mb) {
    using C = std::decay_t<std::invoke_result_t<Fn&, const A&, const B&>>;
    return Argwise::Types::ParserM<C>{[f, ma, mb](typename Argwise::Types::ParserM<C>::Cont k) {
      return ma.runParserM([f, mb, k](const A& a) { return mb.runParserM([f, k, a](const B& b) { return k(f(a, b)); }); });
    }};
  }
  template <class F, class A>
  static auto opLessStarGreater(const Argwise::Types::ParserM<F>& mf, const Argwise::Types::ParserM<A>& mx) {
    return liftA2([](const F& f, const A& x) { return f(x); }, mf, mx);
  }
  // ma, then mb run with the continuation, built once.
  template <class A, class B>
  static Argwise::Types::ParserM<B> opStarGreater(const Argwise::Types::ParserM<A>& ma,
                                                  const Argwise::Types::ParserM<B>& mb) {
    return {[ma, mb](typename Argwise::Types::ParserM<B>::Cont k) {
      return ma.runParserM(Argwise::Types::detail::sharedConstant<A>([mb, k] { return mb.runParserM(k); }));
    }};
  }
  template <class A, class B>
  static Argwise::Types::ParserM<A> opLessStar(const Argwise::Types::ParserM<A>& ma,
                                               const Argwise::Types::ParserM<B>& mb) {
    return {[ma, mb](typename Argwise::Types::ParserM<A>::Cont k) {
      return ma.runParserM([mb, k](const A& a) { return mb.runParserM([k, a](const B&) { return k(a); }); });
    }};
  }
};
}  // namespace Control::Applicative

namespace Control::Applicative {
// Readers: the first that reads the text; when both fail, the later error
// unless it is `UnknownError`. (No `some`/`many`: a reader sees one text.)
template <>
struct Alternative<Argwise::Types::ReadM<>> {
  template <class A>
  static Argwise::Types::ReadM<A> empty() {
    return Argwise::Types::emptyReadM<A>();
  }
  template <class A>
  static Argwise::Types::ReadM<A> opLessBarGreater(const Argwise::Types::ReadM<A>& a, const Argwise::Types::ReadM<A>& b) {
    return Argwise::Types::opLessBarGreater(a, b);
  }
};

// Parsers: the tree nodes of the Part (`NilP`, `MultP`, `AltP`); `some` and
// `many` are the repetitions of the engine.
template <>
struct Applicative<Argwise::Types::Parser<>> {
  template <class A>
  static auto pure(A&& a) {
    return Argwise::Types::pure(std::decay_t<A>(std::forward<A>(a)));
  }
  template <class Fn, class A, class B>
  static auto liftA2(Fn f, const Argwise::Types::Parser<A>& a, const Argwise::Types::Parser<B>& b) {
    return Argwise::Types::apply(std::move(f), a, b);
  }
  template <class G, class A>
  static auto opLessStarGreater(const Argwise::Types::Parser<G>& pf, const Argwise::Types::Parser<A>& px) {
    return Argwise::Types::apply([](const G& g, const A& x) { return g(x); }, pf, px);
  }
  template <class A, class B>
  static Argwise::Types::Parser<B> opStarGreater(const Argwise::Types::Parser<A>& a, const Argwise::Types::Parser<B>& b) {
    return Argwise::Types::opStarGreater(a, b);
  }
  template <class A, class B>
  static Argwise::Types::Parser<A> opLessStar(const Argwise::Types::Parser<A>& a, const Argwise::Types::Parser<B>& b) {
    return Argwise::Types::opLessStar(a, b);
  }
};
template <>
struct Alternative<Argwise::Types::Parser<>> {
  template <class A>
  static Argwise::Types::Parser<A> empty() {
    return Argwise::Types::empty<A>();
  }
  template <class A>
  static Argwise::Types::Parser<A> opLessBarGreater(const Argwise::Types::Parser<A>& a,
                                                    const Argwise::Types::Parser<A>& b) {
    return Argwise::Types::opLessBarGreater(a, b);
  }
  template <class A>
  static Argwise::Types::Parser<std::vector<A>> some(const Argwise::Types::Parser<A>& p) {
    return Argwise::Types::some(p);
  }
  template <class A>
  static Argwise::Types::Parser<std::vector<A>> many(const Argwise::Types::Parser<A>& p) {
    return Argwise::Types::many(p);
  }
};
}  // namespace Control::Applicative

namespace Data::Functor {
template <>
struct Functor<Argwise::Types::Parser<>> {
  template <class Fn, class A>
  static auto fmap(Fn f, const Argwise::Types::Parser<A>& p) {
    return p.map(std::move(f));
  }
  template <class B, class A>
  static Argwise::Types::Parser<B> opLessDollar(B v, const Argwise::Types::Parser<A>& p) {
    return Argwise::Types::opLessDollar(std::move(v), p);
  }
};
}  // namespace Data::Functor

namespace Control::Monad {
// A reader fails with `ErrorMsg` of the message.
template <>
struct MonadFail<Argwise::Types::ReadM<>> {
  template <class A>
  static Argwise::Types::ReadM<A> fail(const std::string& message) {
    return Argwise::Types::readerError<A>(message);
  }
};

template <>
struct Monad<Argwise::Types::ParserM<>> {
  template <class MA, class K>
  static auto opGreaterGreaterEqual(const MA& m, K k) {
    return Argwise::Types::ParserM<>::bind(m, std::move(k));
  }
  template <class A, class B>
  static auto opGreaterGreater(const Argwise::Types::ParserM<A>& ma, const Argwise::Types::ParserM<B>& mb) {
    return Control::Applicative::Applicative<Argwise::Types::ParserM<>>::opStarGreater(ma, mb);
  }
  template <class A>
  static auto return_(A&& a) {
    return Argwise::Types::ParserM<>::pure(std::forward<A>(a));
  }
};
}  // namespace Control::Monad

namespace Text::Show {
template <>
struct Show<Argwise::Types::OptName> : ShowDefaults<Argwise::Types::OptName> {
  static void showsPrec(Int d, const Argwise::Types::OptName& n, std::string& out);
};
template <>
struct Show<Argwise::Types::ParserPrefs> : ShowDefaults<Argwise::Types::ParserPrefs> {
  static void showsPrec(Int d, const Argwise::Types::ParserPrefs& p, std::string& out);
};
template <>
struct Show<Argwise::Types::OptProperties> : ShowDefaults<Argwise::Types::OptProperties> {
  static void showsPrec(Int d, const Argwise::Types::OptProperties& p, std::string& out);
};
template <>
struct Show<Argwise::Types::ArgumentReachability> : ShowDefaults<Argwise::Types::ArgumentReachability> {
  static void showsPrec(Int d, const Argwise::Types::ArgumentReachability& r, std::string& out);
};
template <>
struct Show<Argwise::Types::CompletionResult> : ShowDefaults<Argwise::Types::CompletionResult> {
  static void showsPrec(Int d, const Argwise::Types::CompletionResult&, std::string& out);
};
template <>
struct Show<Argwise::Types::ExitCode> : ShowDefaults<Argwise::Types::ExitCode> {
  static void showsPrec(Int d, const Argwise::Types::ExitCode& c, std::string& out);
};
template <class A>
struct Show<Argwise::Types::Option<A>> : ShowDefaults<Argwise::Types::Option<A>> {
  static void showsPrec(Int, const Argwise::Types::Option<A>& o, std::string& out) {
    out += "Option {optProps = ";
    Show<Argwise::Types::OptProperties>::showsPrec(0, o.u.optProps, out);
    out += '}';
  }
};
template <IsShow H>
struct Show<Argwise::Types::ParserFailure<H>> : ShowDefaults<Argwise::Types::ParserFailure<H>> {
  static void showsPrec(Int d, const Argwise::Types::ParserFailure<H>& f, std::string& out) {
    auto [h, c, cols] = f.execFailure("<program>");
    if (d >= 11) out += '(';
    out += "ParserFailure(";
    Show<H>::showsPrec(0, h, out);
    out += ',';
    Show<Argwise::Types::ExitCode>::showsPrec(0, c, out);
    out += ',';
    out += std::to_string(cols);
    out += ')';
    if (d >= 11) out += ')';
  }
};
template <IsShow A>
struct Show<Argwise::Types::ParserResult<A>> : ShowDefaults<Argwise::Types::ParserResult<A>> {
  static void showsPrec(Int d, const Argwise::Types::ParserResult<A>& r, std::string& out) {
    if (d >= 11) out += '(';
    if (auto* a = r.success()) {
      out += "Success ";
      Show<A>::showsPrec(11, *a, out);
    } else if (auto* f = r.failure()) {
      out += "Failure ";
      Show<Argwise::Types::ParserFailure<Argwise::Types::ParserHelp>>::showsPrec(11, *f, out);
    } else {
      out += "CompletionInvoked ";
      Show<Argwise::Types::CompletionResult>::showsPrec(11, *r.completion(), out);
    }
    if (d >= 11) out += ')';
  }
};
template <IsShow B>
struct Show<Argwise::Types::OptTree<B>> : ShowDefaults<Argwise::Types::OptTree<B>> {
  static void showsPrec(Int d, const Argwise::Types::OptTree<B>& t, std::string& out) {
    using Argwise::Types::TreeKind;
    if (d >= 11) out += '(';
    auto children = [&] {
      out += '[';
      for (std::size_t i = 0; i < t.children.size(); ++i) {
        if (i) out += ',';
        showsPrec(0, t.children[i], out);
      }
      out += ']';
    };
    switch (t.kind) {
      case TreeKind::Leaf:
        out += "Leaf ";
        Show<B>::showsPrec(11, *t.leaf, out);
        break;
      case TreeKind::MultNode:
        out += "MultNode ";
        children();
        break;
      case TreeKind::AltNode:
        out += t.altType == Argwise::Types::AltNodeType::MarkDefault ? "AltNode MarkDefault " : "AltNode NoDefault ";
        children();
        break;
      case TreeKind::BindNode:
        out += "BindNode ";
        showsPrec(11, t.children[0], out);
        break;
    }
    if (d >= 11) out += ')';
  }
};
}  // namespace Text::Show

}  // namespace tarnik
