#pragma once
// Styled documents: the document tree and its combinators, the layouts that
// turn a document into a token stream for a page width and a ribbon, and the
// renderers that turn the stream into text or handle output.
#include <Data/Int.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Monoid.hpp>
#include <Data/Semigroup.hpp>
#include <Data/Node.hpp>
#include <System/Console/ANSI/Types.hpp>
#include <System/IO.hpp>
#include <Text/Show.hpp>

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ranges>
#include <type_traits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace tarnik {

namespace Text::PrettyPrint::ANSI::Tintra::Internal {

using Data::Int::Int;
using System::Console::ANSI::Types::Color;
using System::Console::ANSI::Types::ColorIntensity;
using System::Console::ANSI::Types::ConsoleIntensity;
using System::Console::ANSI::Types::ConsoleLayer;
using System::Console::ANSI::Types::SGR;
using System::Console::ANSI::Types::Underlining;

// The variants of a document, in order.
enum class DocKind : std::uint8_t {
  Fail,
  Empty,
  Char,
  Text,
  Line,
  FlatAlt,
  Cat,
  Nest,
  Union,
  Column,
  Columns,
  Nesting,
  Color,
  Intensify,
  Italicize,
  Underline,
  RestoreFormat,
  // Not a variant: a part built when the layout first reaches it.
  Deferred,
};

struct DocNode;
class Doc;

// The style in force, and the fields of `RestoreFormat`: absent means nothing
// was set for that attribute inside the document.
struct Style {
  std::optional<std::pair<ColorIntensity, Color>> foreground;
  std::optional<std::pair<ColorIntensity, Color>> background;
  std::optional<ConsoleIntensity> intensity;
  std::optional<bool> italic;
  std::optional<Underlining> underlining;
  bool operator==(const Style&) const = default;
};

// An immutable, shared styled document. A default-made document is `Empty`.
class Doc {
 public:
  Doc();
  // The string-literal form: `text` of the literal, newlines kept as they are.
  Doc(const char* s);
  explicit Doc(Data::Node::Ref<const DocNode> n) noexcept : n_(std::move(n)) {}

  // The variant; a deferred part is built first.
  DocKind kind() const;
  const DocNode& node() const;
  template <class N>
  const N& as() const {
    return static_cast<const N&>(node());
  }
  const Data::Node::Ref<const DocNode>& ref() const noexcept { return n_; }

 private:
  Data::Node::Ref<const DocNode> n_;
};

struct DocNode : Data::Node::Counted {
  explicit DocNode(DocKind k) noexcept : kind(k) {}
  DocKind kind;
};
inline DocKind Doc::kind() const { return node().kind; }

struct CharNode : DocNode {
  explicit CharNode(char32_t c) noexcept : DocNode(DocKind::Char), ch(c) {}
  char32_t ch;
};
struct TextNode : DocNode {
  TextNode(Int l, std::string s) : DocNode(DocKind::Text), length(l), text(std::move(s)) {}
  Int length;
  std::string text;
};
// `FlatAlt` (default, flat), `Cat` (left, right), `Union` (first, second).
struct PairNode : DocNode {
  PairNode(DocKind k, Doc a, Doc b) : DocNode(k), first(std::move(a)), second(std::move(b)) {}
  Doc first, second;
};
struct NestNode : DocNode {
  NestNode(Int i, Doc d) : DocNode(DocKind::Nest), indent(i), body(std::move(d)) {}
  Int indent;
  Doc body;
};
// `Column` and `Nesting` receive an integer; `Columns` an optional page width.
struct IntFnNode : DocNode {
  IntFnNode(DocKind k, std::function<Doc(Int)> f) : DocNode(k), fn(std::move(f)) {}
  std::function<Doc(Int)> fn;
};
struct ColumnsNode : DocNode {
  explicit ColumnsNode(std::function<Doc(std::optional<Int>)> f) : DocNode(DocKind::Columns), fn(std::move(f)) {}
  std::function<Doc(std::optional<Int>)> fn;
};
struct ColorNode : DocNode {
  ColorNode(ConsoleLayer l, ColorIntensity i, Color c, Doc d)
      : DocNode(DocKind::Color), layer(l), intensity(i), color(c), body(std::move(d)) {}
  ConsoleLayer layer;
  ColorIntensity intensity;
  Color color;
  Doc body;
};
struct IntensifyNode : DocNode {
  IntensifyNode(ConsoleIntensity i, Doc d) : DocNode(DocKind::Intensify), intensity(i), body(std::move(d)) {}
  ConsoleIntensity intensity;
  Doc body;
};
struct ItalicizeNode : DocNode {
  ItalicizeNode(bool b, Doc d) : DocNode(DocKind::Italicize), italic(b), body(std::move(d)) {}
  bool italic;
  Doc body;
};
struct UnderlineNode : DocNode {
  UnderlineNode(Underlining u, Doc d) : DocNode(DocKind::Underline), underlining(u), body(std::move(d)) {}
  Underlining underlining;
  Doc body;
};
struct RestoreFormatNode : DocNode {
  explicit RestoreFormatNode(Style s) : DocNode(DocKind::RestoreFormat), style(std::move(s)) {}
  Style style;
};
struct DeferredNode : DocNode {
  explicit DeferredNode(Data::Lazy::Lazy<Doc> d) : DocNode(DocKind::Deferred), doc(std::move(d)) {}
  Data::Lazy::Lazy<Doc> doc;
};

// A document built on first demand from f.
Doc deferred(std::function<Doc()> f);

// The variants as constructors.
Doc Fail();
Doc Empty();
Doc Char(char32_t c);
Doc Text(Int length, std::string s);
Doc Line();
Doc FlatAlt(Doc x, Doc y);
Doc Cat(Doc x, Doc y);
Doc Nest(Int i, Doc x);
Doc Union(Doc x, Doc y);
Doc Column(std::function<Doc(Int)> f);
Doc Columns(std::function<Doc(std::optional<Int>)> f);
Doc Nesting(std::function<Doc(Int)> f);
Doc ColorDoc(ConsoleLayer l, ColorIntensity i, Color c, Doc x);
Doc Intensify(ConsoleIntensity i, Doc x);
Doc Italicize(bool b, Doc x);
Doc Underline(Underlining u, Doc x);
Doc RestoreFormat(Style s);

// The number of characters (code points) of a UTF-8 text; a byte that
// starts no character counts as one (U+FFFD), as the platform reads it.
Int textLength(std::string_view s) noexcept;

// Basic documents and line breaks.
Doc empty();
Doc char_(char32_t c);
Doc text(std::string s);
Doc string(std::string_view s);
const Doc& line();
const Doc& linebreak();
const Doc& hardline();
const Doc& softline();
const Doc& softbreak();
std::string spaces(Int n);
std::string indentation(Int n);

// Grouping, nesting and alignment.
Doc group(Doc x);
Doc flatten(Doc x);
Doc flatAlt(Doc x, Doc y);
Doc nest(Int i, Doc x);
Doc column(std::function<Doc(Int)> f);
Doc columns(std::function<Doc(std::optional<Int>)> f);
Doc nesting(std::function<Doc(Int)> f);
Doc align(Doc x);
Doc hang(Int i, Doc x);
Doc indent(Int i, Doc x);
Doc width(Doc x, std::function<Doc(Int)> f);
Doc fill(Int f, Doc x);
Doc fillBreak(Int f, Doc x);

// Concatenation; the separator nests to the right, with the right operand.
Doc beside(Doc x, Doc y);
Doc opLessGreater(Doc x, Doc y);
Doc opLessPlusGreater(Doc x, Doc y);
Doc opLessDollarGreater(Doc x, Doc y);
Doc opLessSlashGreater(Doc x, Doc y);
Doc opLessDollarDollarGreater(Doc x, Doc y);
Doc opLessSlashSlashGreater(Doc x, Doc y);
inline Doc operator+(Doc x, Doc y) { return beside(std::move(x), std::move(y)); }

// Punctuation.
const Doc& lparen();
const Doc& rparen();
const Doc& langle();
const Doc& rangle();
const Doc& lbrace();
const Doc& rbrace();
const Doc& lbracket();
const Doc& rbracket();
const Doc& squote();
const Doc& dquote();
const Doc& semi();
const Doc& colon();
const Doc& comma();
const Doc& space();
const Doc& dot();
const Doc& equals();
const Doc& backslash();

// Lists of documents, folded from the right. A list is any range of
// documents, read in place; the platform's lazy list is folded lazily, the
// rest of the list becoming a part built when the layout reaches it.
namespace detail {
template <class R>
concept DocRange =
    std::ranges::input_range<R> && std::convertible_to<std::ranges::range_reference_t<R>, Doc>;
template <class R>
concept DocList = std::same_as<std::remove_cvref_t<R>, Data::List::List<Doc>>;
Doc foldList(const std::function<Doc(Doc, Doc)>& f, const Data::List::List<Doc>& ds);
template <class F, class R>
Doc foldRange(const F& f, R&& ds) {
  if constexpr (DocList<R>) {
    return detail::foldList(f, ds);
  } else if constexpr (std::ranges::bidirectional_range<R> && std::ranges::common_range<R>) {
    auto first = std::ranges::begin(ds);
    auto it = std::ranges::end(ds);
    if (it == first) return Empty();
    Doc acc = *--it;
    while (it != first) acc = f(Doc(*--it), std::move(acc));
    return acc;
  } else {
    std::vector<Doc> items;
    for (auto&& d : ds) items.emplace_back(d);
    return detail::foldRange(f, items);
  }
}
Data::List::List<Doc> punctuateList(const Doc& p, const Data::List::List<Doc>& ds);
Doc encloseSepList(Doc l, Doc r, Doc s, const Data::List::List<Doc>& ds);
Doc encloseSepVector(Doc l, Doc r, Doc s, std::vector<Doc> ds);
}  // namespace detail

template <class F, detail::DocRange R>
  requires std::convertible_to<std::invoke_result_t<const F&, Doc, Doc>, Doc>
Doc fold(const F& f, R&& ds) {
  if constexpr (detail::DocList<R>)
    return detail::foldList(std::function<Doc(Doc, Doc)>(f), ds);
  else
    return detail::foldRange(f, std::forward<R>(ds));
}
template <class F>
Doc fold(const F& f, std::initializer_list<Doc> ds) {
  return detail::foldRange(f, ds);
}

// Each combinator takes any range of documents, or a braced list.
template <detail::DocRange R>
Doc hsep(R&& ds) {
  return detail::foldRange(opLessPlusGreater, std::forward<R>(ds));
}
inline Doc hsep(std::initializer_list<Doc> ds) { return detail::foldRange(opLessPlusGreater, ds); }
template <detail::DocRange R>
Doc vsep(R&& ds) {
  return detail::foldRange(opLessDollarGreater, std::forward<R>(ds));
}
inline Doc vsep(std::initializer_list<Doc> ds) { return detail::foldRange(opLessDollarGreater, ds); }
template <detail::DocRange R>
Doc fillSep(R&& ds) {
  return detail::foldRange(opLessSlashGreater, std::forward<R>(ds));
}
inline Doc fillSep(std::initializer_list<Doc> ds) { return detail::foldRange(opLessSlashGreater, ds); }
template <detail::DocRange R>
Doc sep(R&& ds) {
  return Internal::group(detail::foldRange(opLessDollarGreater, std::forward<R>(ds)));
}
inline Doc sep(std::initializer_list<Doc> ds) { return group(detail::foldRange(opLessDollarGreater, ds)); }
template <detail::DocRange R>
Doc hcat(R&& ds) {
  return detail::foldRange(opLessGreater, std::forward<R>(ds));
}
inline Doc hcat(std::initializer_list<Doc> ds) { return detail::foldRange(opLessGreater, ds); }
template <detail::DocRange R>
Doc vcat(R&& ds) {
  return detail::foldRange(opLessDollarDollarGreater, std::forward<R>(ds));
}
inline Doc vcat(std::initializer_list<Doc> ds) { return detail::foldRange(opLessDollarDollarGreater, ds); }
template <detail::DocRange R>
Doc fillCat(R&& ds) {
  return detail::foldRange(opLessSlashSlashGreater, std::forward<R>(ds));
}
inline Doc fillCat(std::initializer_list<Doc> ds) { return detail::foldRange(opLessSlashSlashGreater, ds); }
template <detail::DocRange R>
Doc cat(R&& ds) {
  return Internal::group(detail::foldRange(opLessDollarDollarGreater, std::forward<R>(ds)));
}
inline Doc cat(std::initializer_list<Doc> ds) { return group(detail::foldRange(opLessDollarDollarGreater, ds)); }

// p after every document but the last: a lazy list for a lazy list, else a vector.
inline Data::List::List<Doc> punctuate(const Doc& p, const Data::List::List<Doc>& ds) {
  return detail::punctuateList(p, ds);
}
template <detail::DocRange R>
  requires(!detail::DocList<R>)
std::vector<Doc> punctuate(const Doc& p, R&& ds) {
  std::vector<Doc> out;
  if constexpr (std::ranges::sized_range<R>) out.reserve(std::ranges::size(ds));
  for (auto&& d : ds) {
    if (!out.empty()) out.back() = Cat(std::move(out.back()), p);
    out.emplace_back(d);
  }
  return out;
}
inline std::vector<Doc> punctuate(const Doc& p, std::initializer_list<Doc> ds) {
  return punctuate<std::initializer_list<Doc>>(p, std::move(ds));
}
Doc enclose(Doc l, Doc r, Doc x);
template <detail::DocRange R>
Doc encloseSep(Doc l, Doc r, Doc s, R&& ds) {
  if constexpr (detail::DocList<R>) {
    return detail::encloseSepList(std::move(l), std::move(r), std::move(s), ds);
  } else {
    std::vector<Doc> items;
    if constexpr (std::ranges::sized_range<R>) items.reserve(std::ranges::size(ds));
    for (auto&& d : ds) items.emplace_back(d);
    return detail::encloseSepVector(std::move(l), std::move(r), std::move(s), std::move(items));
  }
}
inline Doc encloseSep(Doc l, Doc r, Doc s, std::initializer_list<Doc> ds) {
  return detail::encloseSepVector(std::move(l), std::move(r), std::move(s), std::vector<Doc>(ds));
}
template <detail::DocRange R>
Doc list(R&& ds) {
  return Internal::encloseSep(lbracket(), rbracket(), comma(), std::forward<R>(ds));
}
inline Doc list(std::initializer_list<Doc> ds) { return encloseSep(lbracket(), rbracket(), comma(), ds); }
template <detail::DocRange R>
Doc tupled(R&& ds) {
  return Internal::encloseSep(lparen(), rparen(), comma(), std::forward<R>(ds));
}
inline Doc tupled(std::initializer_list<Doc> ds) { return encloseSep(lparen(), rparen(), comma(), ds); }
template <detail::DocRange R>
Doc semiBraces(R&& ds) {
  return Internal::encloseSep(lbrace(), rbrace(), semi(), std::forward<R>(ds));
}
inline Doc semiBraces(std::initializer_list<Doc> ds) { return encloseSep(lbrace(), rbrace(), semi(), ds); }
Doc parens(Doc x);
Doc angles(Doc x);
Doc braces(Doc x);
Doc brackets(Doc x);
Doc squotes(Doc x);
Doc dquotes(Doc x);

// Values as documents, in their standard text forms.
Doc int_(Int n);
Doc integer(const std::string& decimal);
Doc float_(float x);
Doc double_(double x);
Doc rational(Int numerator, Int denominator);
Doc bool_(bool b);

// Colours and styles.
Doc color(Color c, Doc x);
Doc dullcolor(Color c, Doc x);
Doc oncolor(Color c, Doc x);
Doc ondullcolor(Color c, Doc x);
Doc black(Doc x);
Doc red(Doc x);
Doc green(Doc x);
Doc yellow(Doc x);
Doc blue(Doc x);
Doc magenta(Doc x);
Doc cyan(Doc x);
Doc white(Doc x);
Doc dullblack(Doc x);
Doc dullred(Doc x);
Doc dullgreen(Doc x);
Doc dullyellow(Doc x);
Doc dullblue(Doc x);
Doc dullmagenta(Doc x);
Doc dullcyan(Doc x);
Doc dullwhite(Doc x);
Doc onblack(Doc x);
Doc onred(Doc x);
Doc ongreen(Doc x);
Doc onyellow(Doc x);
Doc onblue(Doc x);
Doc onmagenta(Doc x);
Doc oncyan(Doc x);
Doc onwhite(Doc x);
Doc ondullblack(Doc x);
Doc ondullred(Doc x);
Doc ondullgreen(Doc x);
Doc ondullyellow(Doc x);
Doc ondullblue(Doc x);
Doc ondullmagenta(Doc x);
Doc ondullcyan(Doc x);
Doc ondullwhite(Doc x);
using DocFn = std::function<Doc(Doc)>;
std::pair<DocFn, DocFn> colorFunctions(Color c);
std::pair<DocFn, DocFn> oncolorFunctions(Color c);
Doc bold(Doc x);
Doc debold(Doc x);
Doc underline(Doc x);
Doc deunderline(Doc x);
Doc plain(Doc x);

// `Pretty`: values with a document form. Specialise `Pretty<T>` with a
// static `pretty`; `prettyList` defaults to `list` of the elements.
template <class T>
struct Pretty;

template <class T>
concept IsPretty = requires(const T& x) {
  { Pretty<T>::pretty(x) } -> std::same_as<Doc>;
};

template <class T>
struct PrettyDefaults {
  static Doc prettyList(const std::vector<T>& xs) {
    std::vector<Doc> ds;
    ds.reserve(xs.size());
    for (const T& x : xs) ds.push_back(Pretty<T>::pretty(x));
    return list(ds);
  }
};

template <IsPretty T>
Doc pretty(const T& x) {
  return Pretty<T>::pretty(x);
}
template <IsPretty T>
Doc prettyList(const std::vector<T>& xs) {
  return Pretty<T>::prettyList(xs);
}

template <>
struct Pretty<Doc> {
  static Doc pretty(const Doc& d) { return d; }
  static Doc prettyList(const std::vector<Doc>& ds) { return list(ds); }
};
template <>
struct Pretty<bool> : PrettyDefaults<bool> {
  static Doc pretty(bool b) { return bool_(b); }
};
template <>
struct Pretty<char32_t> {
  static Doc pretty(char32_t c) { return char_(c); }
  static Doc prettyList(const std::vector<char32_t>& cs);
};
template <>
struct Pretty<std::string> {
  static Doc pretty(const std::string& s) { return string(s); }
  static Doc prettyList(const std::vector<std::string>& xs) { return PrettyDefaults<std::string>::prettyList(xs); }
};
template <>
struct Pretty<Int> : PrettyDefaults<Int> {
  static Doc pretty(Int n) { return int_(n); }
};
template <>
struct Pretty<float> : PrettyDefaults<float> {
  static Doc pretty(float x) { return float_(x); }
};
template <>
struct Pretty<double> : PrettyDefaults<double> {
  static Doc pretty(double x) { return double_(x); }
};
template <IsPretty T>
struct Pretty<std::vector<T>> : PrettyDefaults<std::vector<T>> {
  static Doc pretty(const std::vector<T>& xs) { return Pretty<T>::prettyList(xs); }
};
template <IsPretty A, IsPretty B>
struct Pretty<std::pair<A, B>> : PrettyDefaults<std::pair<A, B>> {
  static Doc pretty(const std::pair<A, B>& p) { return Internal::tupled({Pretty<A>::pretty(p.first), Pretty<B>::pretty(p.second)}); }
};
template <IsPretty A, IsPretty B, IsPretty C>
struct Pretty<std::tuple<A, B, C>> : PrettyDefaults<std::tuple<A, B, C>> {
  static Doc pretty(const std::tuple<A, B, C>& t) {
    return Internal::tupled({Pretty<A>::pretty(std::get<0>(t)), Pretty<B>::pretty(std::get<1>(t)), Pretty<C>::pretty(std::get<2>(t))});
  }
};
template <IsPretty T>
struct Pretty<std::optional<T>> : PrettyDefaults<std::optional<T>> {
  static Doc pretty(const std::optional<T>& x) { return x ? Pretty<T>::pretty(*x) : Empty(); }
};

// The work list of the layout: entries of an indentation and a document.
struct DocsNode;
using Docs = Data::Node::Ref<const DocsNode>;
struct DocsNode : Data::Node::Counted {
  DocsNode(Int i, Doc d, Docs r) : indent(i), doc(std::move(d)), rest(std::move(r)) {}
  Int indent;
  Doc doc;
  Docs rest;
};

// The laid-out token stream.
enum class SKind : std::uint8_t { SFail, SEmpty, SChar, SText, SLine, SSGR };

struct SNode;
class SimpleDoc {
 public:
  explicit SimpleDoc(Data::Node::Ref<const SNode> n) noexcept : n_(std::move(n)) {}
  SKind kind() const noexcept;
  // `SChar`'s character.
  char32_t ch() const noexcept;
  // `SText`'s length.
  Int length() const noexcept;
  // `SText`'s text.
  const std::string& text() const noexcept;
  // `SLine`'s indentation.
  Int indent() const noexcept;
  // `SSGR`'s commands.
  const std::vector<SGR>& commands() const noexcept;
  // The rest after this token, laid out on first demand and then shared.
  const SimpleDoc& rest() const;

 private:
  Data::Node::Ref<const SNode> n_;
};

struct SNode : Data::Node::Counted {
  SKind kind = SKind::SEmpty;
  char32_t ch = 0;
  Int number = 0;  // the length of `SText`, the indentation of `SLine`
  std::string text;
  std::vector<SGR> commands;
  std::optional<Data::Lazy::Lazy<SimpleDoc>> rest;
};

SimpleDoc SFail();
SimpleDoc SEmpty();
SimpleDoc SChar(char32_t c, Data::Lazy::Lazy<SimpleDoc> rest);
SimpleDoc SText(Int length, std::string s, Data::Lazy::Lazy<SimpleDoc> rest);
SimpleDoc SLine(Int indent, Data::Lazy::Lazy<SimpleDoc> rest);
SimpleDoc SSGR(std::vector<SGR> commands, Data::Lazy::Lazy<SimpleDoc> rest);

// A fitting predicate: page width, smallest indentation, available width, stream.
using FittingPredicate = std::function<bool(Int, Int, Int, const SimpleDoc&)>;
bool fits1(Int p, Int m, Int w, const SimpleDoc& s);
bool fitsR(Int p, Int m, Int w, const SimpleDoc& s);

// The ribbon width for a page width and a fraction.
Int ribbonWidth(float fraction, Int width);

SimpleDoc renderFits(FittingPredicate fits, float ribbon, Int width, Doc d);
SimpleDoc renderPretty(float ribbon, Int width, Doc d);
SimpleDoc renderSmart(float ribbon, Int width, Doc d);
SimpleDoc renderCompact(Doc d);

// The rendering of a stream put in front of a text: `displayS(s)(rest)` is
// the stream's text followed by rest. Nothing is rendered before the function
// is applied; applying it walks the stream in one loop and raises the `SFail`
// error when it reaches one.
using ShowS = std::function<std::string(std::string)>;
ShowS displayS(SimpleDoc s);
// Appends the stream's text to out; on reaching `SFail` the text before it
// stays in out and the error is raised.
void displaySTo(const SimpleDoc& s, std::string& out);
// Writes the tokens one by one; raises the `SFail` error when it reaches one.
void displayIO(const System::IO::Handle& h, const SimpleDoc& s);
void hPutDoc(const System::IO::Handle& h, const Doc& d);
void putDoc(const Doc& d);

}  // namespace Text::PrettyPrint::ANSI::Tintra::Internal

namespace Data::Semigroup {
// `<>` is `beside`; a list combines from the right with no `Empty` at the end.
template <>
struct Semigroup<tarnik::Text::PrettyPrint::ANSI::Tintra::Internal::Doc>
    : SemigroupDefaults<tarnik::Text::PrettyPrint::ANSI::Tintra::Internal::Doc> {
  static tarnik::Text::PrettyPrint::ANSI::Tintra::Internal::Doc opLessGreater(
      const tarnik::Text::PrettyPrint::ANSI::Tintra::Internal::Doc& a, const tarnik::Text::PrettyPrint::ANSI::Tintra::Internal::Doc& b) {
    return tarnik::Text::PrettyPrint::ANSI::Tintra::Internal::beside(a, b);
  }
  template <std::ranges::input_range R>
  static tarnik::Text::PrettyPrint::ANSI::Tintra::Internal::Doc sconcat(R&& ds) {
    namespace T = tarnik::Text::PrettyPrint::ANSI::Tintra::Internal;
    if (std::ranges::begin(ds) == std::ranges::end(ds)) detail::throwSconcatEmpty();
    return T::detail::foldRange(T::beside, std::forward<R>(ds));
  }
};
}  // namespace Data::Semigroup

namespace Data::Monoid {
// The neutral document is `Empty`; a list's concatenation is `hcat`.
template <>
struct Monoid<tarnik::Text::PrettyPrint::ANSI::Tintra::Internal::Doc>
    : MonoidDefaults<tarnik::Text::PrettyPrint::ANSI::Tintra::Internal::Doc> {
  static tarnik::Text::PrettyPrint::ANSI::Tintra::Internal::Doc mempty() {
    return tarnik::Text::PrettyPrint::ANSI::Tintra::Internal::Empty();
  }
  template <std::ranges::input_range R>
  static tarnik::Text::PrettyPrint::ANSI::Tintra::Internal::Doc mconcat(R&& ds) {
    return tarnik::Text::PrettyPrint::ANSI::Tintra::Internal::hcat(std::forward<R>(ds));
  }
};
}  // namespace Data::Monoid

namespace Text::Show {
// A document shows as its rendering at ribbon 0.4 and width 80, whatever the
// precedence.
template <>
struct Show<tarnik::Text::PrettyPrint::ANSI::Tintra::Internal::Doc> {
  static void showsPrec(Int, const tarnik::Text::PrettyPrint::ANSI::Tintra::Internal::Doc& d, std::string& out);
  template <class R>
  static void showList(R&& xs, std::string& out) {
    tarnik::Text::Show::showListWith([](const auto& x, std::string& o) { showsPrec(0, x, o); }, xs, out);
  }
};
}  // namespace Text::Show

}  // namespace tarnik
