/*
 * Builds styled documents as trees of shared nodes and turns them into text. Combinators such as
 * group and align make the nodes; walk or compactWalk goes through the tree with a list of pending
 * entries and yields SimpleDoc tokens; render writes the tokens to a string or a handle. Tokens
 * are lazy: a layout step returns one and delays the rest, so walk can lay out the first side of a
 * Union, let a fitting predicate read just enough of it, and fall back to the second. Deferred
 * nodes delay parts of the tree likewise, and Doc::node looks through them.
 */
#include "Text/PrettyPrint/ANSI/Tintra/Internal.hpp"

#include <Control/Exception.hpp>
#include <Data/Utf8.hpp>
#include <System/Console/ANSI/Codes.hpp>

#include <cmath>
#include <limits>
#include <memory>

namespace tarnik {

namespace Text::PrettyPrint::ANSI::Tintra::Internal {

using Data::Lazy::Lazy;
using Data::Node::make;
using Data::Node::Ref;
using namespace System::Console::ANSI::Types;

namespace {

Doc mk(Ref<const DocNode> n) { return Doc(std::move(n)); }

Doc leaf(DocKind k) { return mk(make<DocNode>(k)); }

const Doc& emptyDoc() { return Data::Lazy::once([] { return leaf(DocKind::Empty); }); }

}  // namespace

// Takes over the pointer of the shared empty document, so a default Doc has a node and node() can
// follow it without a null check.
Doc::Doc() : n_(emptyDoc().n_) {}
// Goes through text, not string, so a newline in s stays an ordinary character of the text and
// counts as one column.
Doc::Doc(const char* s) : Doc(text(s)) {}

// Follows deferred nodes, forcing each, until another kind turns up, so callers that switch on the
// kind need not unwrap them. It loops rather than recurses: a long chain of deferrals, such as
// plain makes from nested styles, is followed without deepening the stack. The reference points
// into nodes this Doc keeps alive, so the Doc must outlive its use.
const DocNode& Doc::node() const {
  const DocNode* p = n_.get();
  while (p->kind == DocKind::Deferred) p = static_cast<const DeferredNode*>(p)->doc.force().n_.get();
  return *p;
}

// f runs when the layout reaches the document, after the caller has returned, so it must own what
// it captures.
Doc deferred(std::function<Doc()> f) {
  return mk(make<DeferredNode>(Data::Lazy::delay([f = std::move(f)]() -> Doc { return f(); })));
}

Doc Fail() { return Data::Lazy::once([] { return leaf(DocKind::Fail); }); }
Doc Empty() { return emptyDoc(); }
Doc Char(char32_t c) { return mk(make<CharNode>(c)); }
// The caller gives the length in columns; the layouts add it to the current column without
// measuring s.
Doc Text(Int length, std::string s) { return mk(make<TextNode>(length, std::move(s))); }
Doc Line() { return Data::Lazy::once([] { return leaf(DocKind::Line); }); }
// The layouts use x; y takes its place when the document is flattened.
Doc FlatAlt(Doc x, Doc y) { return mk(make<PairNode>(DocKind::FlatAlt, std::move(x), std::move(y))); }
Doc Cat(Doc x, Doc y) { return mk(make<PairNode>(DocKind::Cat, std::move(x), std::move(y))); }
Doc Nest(Int i, Doc x) { return mk(make<NestNode>(i, std::move(x))); }
// walk tries x first and takes y without a further test when x does not fit, so the order of the
// two matters. The compact layout goes straight to y.
Doc Union(Doc x, Doc y) { return mk(make<PairNode>(DocKind::Union, std::move(x), std::move(y))); }
Doc Column(std::function<Doc(Int)> f) { return mk(make<IntFnNode>(DocKind::Column, std::move(f))); }
Doc Columns(std::function<Doc(std::optional<Int>)> f) { return mk(make<ColumnsNode>(std::move(f))); }
Doc Nesting(std::function<Doc(Int)> f) { return mk(make<IntFnNode>(DocKind::Nesting, std::move(f))); }
Doc ColorDoc(ConsoleLayer l, ColorIntensity i, Color c, Doc x) { return mk(make<ColorNode>(l, i, c, std::move(x))); }
Doc Intensify(ConsoleIntensity i, Doc x) { return mk(make<IntensifyNode>(i, std::move(x))); }
Doc Italicize(bool b, Doc x) { return mk(make<ItalicizeNode>(b, std::move(x))); }
Doc Underline(Underlining u, Doc x) { return mk(make<UnderlineNode>(u, std::move(x))); }
Doc RestoreFormat(Style s) { return mk(make<RestoreFormatNode>(std::move(s))); }

// Counts code points, not bytes or screen cells: the two bytes of an accented letter count as one
// column, but so does a character drawn two cells wide.
Int textLength(std::string_view s) noexcept { return Data::Utf8::codePointCount(s); }

Doc empty() { return Empty(); }
Doc char_(char32_t c) { return c == U'\n' ? line() : Char(c); }
Doc text(std::string s) {
  if (s.empty()) return Empty();
  // Measured in a statement of its own: inside the call below, s might already have been moved
  // from when it was counted.
  Int n = textLength(s);
  return Text(n, std::move(s));
}

// Turns each newline into line(), so the breaks follow nesting and can be flattened. For "a\nb"
// the loop first puts "b" in front of the empty document, then a line, and returns with "a" in
// front of both.
Doc string(std::string_view s) {
  // Built from the back, so a long text costs no stack.
  Doc acc = Empty();
  std::size_t end = s.size();
  while (end > 0) {
    // The search starts at end - 1, just before the newline handled last, and the loop condition
    // keeps that from wrapping below zero.
    std::size_t nl = s.rfind('\n', end - 1);
    if (nl == std::string_view::npos) return Cat(text(std::string(s.substr(0, end))), std::move(acc));
    // Skips the empty piece after a trailing newline or between two adjacent ones; the line itself
    // is still added.
    if (nl + 1 < end) acc = Cat(text(std::string(s.substr(nl + 1, end - nl - 1))), std::move(acc));
    acc = Cat(line(), std::move(acc));
    end = nl;
  }
  return acc;
}

const Doc& space() { return Data::Lazy::once([] { return Char(U' '); }); }
// A line break in normal layout and a space once flattened; linebreak differs in flattening to
// nothing.
const Doc& line() { return Data::Lazy::once([] { return FlatAlt(Line(), space()); }); }
const Doc& linebreak() { return Data::Lazy::once([] { return FlatAlt(Line(), Empty()); }); }
// A bare Line has no flat form: flatten turns it into Fail, so a group around it cannot choose its
// flat side and has to break.
const Doc& hardline() { return Data::Lazy::once([] { return Line(); }); }
// A group of its own, so each softline decides for itself whether to break, whatever its
// neighbours did.
const Doc& softline() { return Data::Lazy::once([] { return group(line()); }); }
const Doc& softbreak() { return Data::Lazy::once([] { return group(linebreak()); }); }

// The test for n <= 0 also keeps a negative count from becoming a huge unsigned size.
std::string spaces(Int n) { return n <= 0 ? std::string() : std::string(static_cast<std::size_t>(n), ' '); }
std::string indentation(Int n) { return spaces(n); }

// Offers x on one line first and x as it stands second. The flat side is deferred, so flattening
// costs nothing until a layout looks at it; the compact layout never does.
Doc group(Doc x) {
  Doc flat = deferred([x] { return flatten(x); });
  return Union(std::move(flat), std::move(x));
}

// Replaces each break by its flat form, one level per call: children are wrapped in deferred, so a
// deep tree is flattened as far as the layout reads it and without deep recursion. A Line with no
// alternative becomes Fail, which the fitting predicates reject.
Doc flatten(Doc x) {
  const DocNode& n = x.node();
  switch (n.kind) {
    case DocKind::Fail:
    case DocKind::Empty:
    case DocKind::Char:
    case DocKind::Text:
    case DocKind::RestoreFormat:
    case DocKind::Deferred:
      return x;
    case DocKind::Line:
      return Fail();
    case DocKind::FlatAlt:
      // The second part is returned as it is, not flattened again, so it should already be in its
      // flat form, as the space in line() is.
      return static_cast<const PairNode&>(n).second;
    case DocKind::Cat: {
      const auto& p = static_cast<const PairNode&>(n);
      Doc a = p.first, b = p.second;
      return Cat(deferred([a] { return flatten(a); }), deferred([b] { return flatten(b); }));
    }
    case DocKind::Nest: {
      const auto& p = static_cast<const NestNode&>(n);
      Doc b = p.body;
      return Nest(p.indent, deferred([b] { return flatten(b); }));
    }
    case DocKind::Union: {
      // The first side alone is enough: with group it is the flattened form of the second, so
      // going on with both would repeat work at each nested group.
      Doc a = static_cast<const PairNode&>(n).first;
      return deferred([a] { return flatten(a); });
    }
    case DocKind::Column:
    case DocKind::Nesting: {
      auto f = static_cast<const IntFnNode&>(n).fn;
      // The function cannot be flattened before its argument is known, so the new one flattens
      // whatever the old one returns.
      return mk(make<IntFnNode>(n.kind, [f](Int i) { return flatten(f(i)); }));
    }
    case DocKind::Columns: {
      auto f = static_cast<const ColumnsNode&>(n).fn;
      return Columns([f](std::optional<Int> w) { return flatten(f(w)); });
    }
    case DocKind::Color: {
      const auto& c = static_cast<const ColorNode&>(n);
      Doc b = c.body;
      return ColorDoc(c.layer, c.intensity, c.color, deferred([b] { return flatten(b); }));
    }
    case DocKind::Intensify: {
      const auto& c = static_cast<const IntensifyNode&>(n);
      Doc b = c.body;
      return Intensify(c.intensity, deferred([b] { return flatten(b); }));
    }
    case DocKind::Italicize: {
      const auto& c = static_cast<const ItalicizeNode&>(n);
      Doc b = c.body;
      return Italicize(c.italic, deferred([b] { return flatten(b); }));
    }
    case DocKind::Underline: {
      const auto& c = static_cast<const UnderlineNode&>(n);
      Doc b = c.body;
      return Underline(c.underlining, deferred([b] { return flatten(b); }));
    }
  }
  return x;
}

Doc flatAlt(Doc x, Doc y) { return FlatAlt(std::move(x), std::move(y)); }
Doc nest(Int i, Doc x) { return Nest(i, std::move(x)); }
Doc column(std::function<Doc(Int)> f) { return Column(std::move(f)); }
Doc columns(std::function<Doc(std::optional<Int>)> f) { return Columns(std::move(f)); }
Doc nesting(std::function<Doc(Int)> f) { return Nesting(std::move(f)); }

// Sets the nesting to the current column. Nest adds to the nesting in force, hence the difference:
// at column 7 with nesting 2 it nests by 5, and lines inside x start at column 7.
Doc align(Doc x) {
  return column([x](Int k) { return nesting([x, k](Int i) { return nest(k - i, x); }); });
}
// The first line stays where it is and later ones start i columns to the right of it.
Doc hang(Int i, Doc x) { return align(nest(i, std::move(x))); }
// The leading spaces move the first line as well, and the nest inside align brings the later ones
// to the same column.
Doc indent(Int i, Doc x) { return align(nest(i, Cat(text(spaces(i)), std::move(x)))); }

// Reads the column before and after x and gives f the difference. If x breaks a line, that is the
// end column less the start column, which can be negative, not the width of its longest line.
Doc width(Doc x, std::function<Doc(Int)> f) {
  return column([x, f](Int k1) { return Cat(x, column([f, k1](Int k2) { return f(k2 - k1); })); });
}
// Pads x to f columns: with f = 10, a width of 6 gets four spaces, and a width of 10 or more gets
// nothing.
Doc fill(Int f, Doc x) {
  return width(std::move(x), [f](Int w) { return w >= f ? Empty() : text(spaces(f - w)); });
}
// Like fill, but an x wider than f is followed by a break indented by f beyond the current
// nesting, so what follows still starts in its column. At exactly f no padding and no break is
// added.
Doc fillBreak(Int f, Doc x) {
  return width(std::move(x), [f](Int w) { return w > f ? nest(f, linebreak()) : text(spaces(f - w)); });
}

Doc beside(Doc x, Doc y) { return Cat(std::move(x), std::move(y)); }
Doc opLessGreater(Doc x, Doc y) { return Cat(std::move(x), std::move(y)); }
Doc opLessPlusGreater(Doc x, Doc y) { return Cat(std::move(x), Cat(space(), std::move(y))); }
Doc opLessDollarGreater(Doc x, Doc y) { return Cat(std::move(x), Cat(line(), std::move(y))); }
Doc opLessSlashGreater(Doc x, Doc y) { return Cat(std::move(x), Cat(softline(), std::move(y))); }
Doc opLessDollarDollarGreater(Doc x, Doc y) { return Cat(std::move(x), Cat(linebreak(), std::move(y))); }
Doc opLessSlashSlashGreater(Doc x, Doc y) { return Cat(std::move(x), Cat(softbreak(), std::move(y))); }

namespace detail {

// One level per call: the rest of the list is folded when the layout first
// looks at it, so a long list costs no depth and an endless one can be laid
// out as far as it is read.
Doc foldList(const std::function<Doc(Doc, Doc)>& f, const Data::List::List<Doc>& ds) {
  const auto* c = ds.cell();
  if (c == nullptr) return Empty();
  const Data::List::List<Doc>& rest = c->tail;
  // A last element is returned without calling f, so [a, b, c] becomes f(a, f(b, c)) and a single
  // element is left as it is.
  if (rest.cell() == nullptr) return c->head.force();
  // The closure copies f and rest, because both are references that may be gone when it runs.
  return f(c->head.force(), deferred([f, rest] { return foldList(f, rest); }));
}

// Puts p behind each element but the last: [a, b, c] with a comma gives a, b, and c. The work for
// one cell is done when that cell is read, but it has to look at the next cell too, to know
// whether this element is the last.
Data::List::List<Doc> punctuateList(const Doc& p, const Data::List::List<Doc>& ds) {
  return Data::List::lazyList<Doc>([p, ds]() -> Data::List::List<Doc>::Node {
    const auto* c = ds.cell();
    if (c == nullptr) return {};
    if (c->tail.cell() == nullptr) return Data::List::consNode(c->head, c->tail);
    Doc d = c->head.force();
    return Data::List::consNode(Data::Lazy::ready(Cat(std::move(d), p)), punctuateList(p, c->tail));
  });
}

// The separator goes in front of each element after the first, and l is joined to the first: [1,
// 2, 3] gives the items "[1", ",2" and ",3", with "]" behind them all. Alignment then starts
// broken lines under the opening bracket. Lists of no or one element skip both the separator and
// the alignment.
Doc encloseSepList(Doc l, Doc r, Doc s, const Data::List::List<Doc>& ds) {
  const auto* c = ds.cell();
  if (c == nullptr) return Cat(std::move(l), std::move(r));
  if (c->tail.cell() == nullptr) return Cat(std::move(l), Cat(c->head.force(), std::move(r)));
  Data::List::List<Doc> rest = Data::List::map([s](const Doc& d) { return Cat(s, d); }, c->tail);
  Data::List::List<Doc> items = Data::List::cons(Data::Lazy::ready(Cat(std::move(l), c->head.force())), rest);
  return align(Cat(cat(items), std::move(r)));
}

// Builds the same shape as encloseSepList, reusing the vector for the prefixed items. s is copied
// for each item, since the next one needs it again.
Doc encloseSepVector(Doc l, Doc r, Doc s, std::vector<Doc> ds) {
  if (ds.empty()) return Cat(std::move(l), std::move(r));
  if (ds.size() == 1) return Cat(std::move(l), Cat(std::move(ds[0]), std::move(r)));
  ds[0] = Cat(std::move(l), std::move(ds[0]));
  for (std::size_t i = 1; i < ds.size(); ++i) ds[i] = Cat(s, std::move(ds[i]));
  return align(Cat(cat(ds), std::move(r)));
}

}  // namespace detail

Doc enclose(Doc l, Doc r, Doc x) { return Cat(std::move(l), Cat(std::move(x), std::move(r))); }
Doc parens(Doc x) { return enclose(lparen(), rparen(), std::move(x)); }
Doc angles(Doc x) { return enclose(langle(), rangle(), std::move(x)); }
Doc braces(Doc x) { return enclose(lbrace(), rbrace(), std::move(x)); }
Doc brackets(Doc x) { return enclose(lbracket(), rbracket(), std::move(x)); }
Doc squotes(Doc x) { return enclose(squote(), squote(), std::move(x)); }
Doc dquotes(Doc x) { return enclose(dquote(), dquote(), std::move(x)); }

// This and the delimiters below are single Char nodes, one column wide, built once and handed out
// by reference.
const Doc& lparen() {
  return Data::Lazy::once([] { return Char(U'('); });
}
const Doc& rparen() {
  return Data::Lazy::once([] { return Char(U')'); });
}
const Doc& langle() {
  return Data::Lazy::once([] { return Char(U'<'); });
}
const Doc& rangle() {
  return Data::Lazy::once([] { return Char(U'>'); });
}
const Doc& lbrace() {
  return Data::Lazy::once([] { return Char(U'{'); });
}
const Doc& rbrace() {
  return Data::Lazy::once([] { return Char(U'}'); });
}
const Doc& lbracket() {
  return Data::Lazy::once([] { return Char(U'['); });
}
const Doc& rbracket() {
  return Data::Lazy::once([] { return Char(U']'); });
}
const Doc& squote() {
  return Data::Lazy::once([] { return Char(U'\''); });
}
const Doc& dquote() {
  return Data::Lazy::once([] { return Char(U'"'); });
}
const Doc& semi() {
  return Data::Lazy::once([] { return Char(U';'); });
}
const Doc& colon() {
  return Data::Lazy::once([] { return Char(U':'); });
}
const Doc& comma() {
  return Data::Lazy::once([] { return Char(U','); });
}
const Doc& dot() {
  return Data::Lazy::once([] { return Char(U'.'); });
}
const Doc& equals() {
  return Data::Lazy::once([] { return Char(U'='); });
}
const Doc& backslash() {
  return Data::Lazy::once([] { return Char(U'\\'); });
}

Doc int_(Int n) { return text(std::to_string(n)); }
// Takes the digits as text, so numbers too large for Int can be printed; the string is not
// checked.
Doc integer(const std::string& decimal) { return text(decimal); }
Doc float_(float x) {
  std::string s;
  Text::Show::showsPrec(0, x, s);
  return text(std::move(s));
}
Doc double_(double x) {
  std::string s;
  Text::Show::showsPrec(0, x, s);
  return text(std::move(s));
}
// A negative numerator is put in parentheses: -3 and 4 give "(-3) % 4". The fraction is printed as
// given, without reducing it.
Doc rational(Int numerator, Int denominator) {
  std::string s = numerator < 0 ? "(" + std::to_string(numerator) + ")" : std::to_string(numerator);
  return text(s + " % " + std::to_string(denominator));
}
Doc bool_(bool b) { return text(b ? "True" : "False"); }

Doc color(Color c, Doc x) { return ColorDoc(ConsoleLayer::Foreground, ColorIntensity::Vivid, c, std::move(x)); }
Doc dullcolor(Color c, Doc x) { return ColorDoc(ConsoleLayer::Foreground, ColorIntensity::Dull, c, std::move(x)); }
Doc oncolor(Color c, Doc x) { return ColorDoc(ConsoleLayer::Background, ColorIntensity::Vivid, c, std::move(x)); }
Doc ondullcolor(Color c, Doc x) { return ColorDoc(ConsoleLayer::Background, ColorIntensity::Dull, c, std::move(x)); }

Doc black(Doc x) { return color(Color::Black, std::move(x)); }
Doc dullblack(Doc x) { return dullcolor(Color::Black, std::move(x)); }
Doc onblack(Doc x) { return oncolor(Color::Black, std::move(x)); }
Doc ondullblack(Doc x) { return ondullcolor(Color::Black, std::move(x)); }
Doc red(Doc x) { return color(Color::Red, std::move(x)); }
Doc dullred(Doc x) { return dullcolor(Color::Red, std::move(x)); }
Doc onred(Doc x) { return oncolor(Color::Red, std::move(x)); }
Doc ondullred(Doc x) { return ondullcolor(Color::Red, std::move(x)); }
Doc green(Doc x) { return color(Color::Green, std::move(x)); }
Doc dullgreen(Doc x) { return dullcolor(Color::Green, std::move(x)); }
Doc ongreen(Doc x) { return oncolor(Color::Green, std::move(x)); }
Doc ondullgreen(Doc x) { return ondullcolor(Color::Green, std::move(x)); }
Doc yellow(Doc x) { return color(Color::Yellow, std::move(x)); }
Doc dullyellow(Doc x) { return dullcolor(Color::Yellow, std::move(x)); }
Doc onyellow(Doc x) { return oncolor(Color::Yellow, std::move(x)); }
Doc ondullyellow(Doc x) { return ondullcolor(Color::Yellow, std::move(x)); }
Doc blue(Doc x) { return color(Color::Blue, std::move(x)); }
Doc dullblue(Doc x) { return dullcolor(Color::Blue, std::move(x)); }
Doc onblue(Doc x) { return oncolor(Color::Blue, std::move(x)); }
Doc ondullblue(Doc x) { return ondullcolor(Color::Blue, std::move(x)); }
Doc magenta(Doc x) { return color(Color::Magenta, std::move(x)); }
Doc dullmagenta(Doc x) { return dullcolor(Color::Magenta, std::move(x)); }
Doc onmagenta(Doc x) { return oncolor(Color::Magenta, std::move(x)); }
Doc ondullmagenta(Doc x) { return ondullcolor(Color::Magenta, std::move(x)); }
Doc cyan(Doc x) { return color(Color::Cyan, std::move(x)); }
Doc dullcyan(Doc x) { return dullcolor(Color::Cyan, std::move(x)); }
Doc oncyan(Doc x) { return oncolor(Color::Cyan, std::move(x)); }
Doc ondullcyan(Doc x) { return ondullcolor(Color::Cyan, std::move(x)); }
Doc white(Doc x) { return color(Color::White, std::move(x)); }
Doc dullwhite(Doc x) { return dullcolor(Color::White, std::move(x)); }
Doc onwhite(Doc x) { return oncolor(Color::White, std::move(x)); }
Doc ondullwhite(Doc x) { return ondullcolor(Color::White, std::move(x)); }

// The first function gives the vivid shade and the second the dull one, both for the foreground;
// oncolorFunctions does the same for the background.
std::pair<DocFn, DocFn> colorFunctions(Color c) {
  return {[c](Doc x) { return color(c, std::move(x)); }, [c](Doc x) { return dullcolor(c, std::move(x)); }};
}
std::pair<DocFn, DocFn> oncolorFunctions(Color c) {
  return {[c](Doc x) { return oncolor(c, std::move(x)); }, [c](Doc x) { return ondullcolor(c, std::move(x)); }};
}
Doc bold(Doc x) { return Intensify(ConsoleIntensity::BoldIntensity, std::move(x)); }
// Asks for normal intensity explicitly, so it works inside bold; the earlier intensity comes back
// after x.
Doc debold(Doc x) { return Intensify(ConsoleIntensity::NormalIntensity, std::move(x)); }
Doc underline(Doc x) { return Underline(Underlining::SingleUnderline, std::move(x)); }
Doc deunderline(Doc x) { return Underline(Underlining::NoUnderline, std::move(x)); }

// Removes styling but keeps the layout choices: unlike flatten it leaves Line alone and rebuilds
// both sides of FlatAlt and Union. As there, one level is handled per call and the children are
// deferred.
Doc plain(Doc x) {
  const DocNode& n = x.node();
  auto lazyPlain = [](Doc d) { return deferred([d] { return plain(d); }); };
  switch (n.kind) {
    case DocKind::Fail:
    case DocKind::Empty:
    case DocKind::Char:
    case DocKind::Text:
    case DocKind::Line:
    case DocKind::Deferred:
      return x;
    case DocKind::FlatAlt:
    case DocKind::Cat:
    case DocKind::Union: {
      const auto& p = static_cast<const PairNode&>(n);
      return mk(make<PairNode>(n.kind, lazyPlain(p.first), lazyPlain(p.second)));
    }
    case DocKind::Nest: {
      const auto& p = static_cast<const NestNode&>(n);
      return Nest(p.indent, lazyPlain(p.body));
    }
    case DocKind::Column:
    case DocKind::Nesting: {
      auto f = static_cast<const IntFnNode&>(n).fn;
      return mk(make<IntFnNode>(n.kind, [f](Int i) { return plain(f(i)); }));
    }
    case DocKind::Columns: {
      auto f = static_cast<const ColumnsNode&>(n).fn;
      return Columns([f](std::optional<Int> w) { return plain(f(w)); });
    }
    // A chain of style nodes is unwrapped in a loop.
    case DocKind::Color:
      // The style node is dropped and its body returned deferred; Doc::node then forces one such
      // layer after another.
      return lazyPlain(static_cast<const ColorNode&>(n).body);
    case DocKind::Intensify:
      return lazyPlain(static_cast<const IntensifyNode&>(n).body);
    case DocKind::Italicize:
      return lazyPlain(static_cast<const ItalicizeNode&>(n).body);
    case DocKind::Underline:
      return lazyPlain(static_cast<const UnderlineNode&>(n).body);
    case DocKind::RestoreFormat:
      return Empty();
  }
  return x;
}

// Encodes the characters as one UTF-8 string, so a list of characters prints as text, and string()
// turns its newlines into line breaks.
Doc Pretty<char32_t>::prettyList(const std::vector<char32_t>& cs) {
  std::string s;
  for (char32_t c : cs) Data::Utf8::append(s, c);
  return string(s);
}

// ---------------------------------------------------------------------------
// The token stream.

SKind SimpleDoc::kind() const noexcept { return n_->kind; }
char32_t SimpleDoc::ch() const noexcept { return n_->ch; }
// length and indent read the same field: columns in an SText token, indentation in an SLine token.
// Check the kind first.
Int SimpleDoc::length() const noexcept { return n_->number; }
const std::string& SimpleDoc::text() const noexcept { return n_->text; }
Int SimpleDoc::indent() const noexcept { return n_->number; }
const std::vector<SGR>& SimpleDoc::commands() const noexcept { return n_->commands; }
// Forces the next token. SFail and SEmpty hold no rest, so a caller must stop at them before
// asking for it.
const SimpleDoc& SimpleDoc::rest() const { return n_->rest->force(); }

namespace {

SimpleDoc token(SKind k, std::optional<Lazy<SimpleDoc>> rest) {
  auto n = make<SNode>();
  n->kind = k;
  n->rest = std::move(rest);
  return SimpleDoc(std::move(n));
}

}  // namespace

SimpleDoc SFail() { return Data::Lazy::once([] { return token(SKind::SFail, std::nullopt); }); }
SimpleDoc SEmpty() { return Data::Lazy::once([] { return token(SKind::SEmpty, std::nullopt); }); }
SimpleDoc SChar(char32_t c, Lazy<SimpleDoc> rest) {
  auto n = make<SNode>();
  n->kind = SKind::SChar;
  n->ch = c;
  n->rest = std::move(rest);
  return SimpleDoc(std::move(n));
}
// length is kept beside s because the fitting predicates count columns, which can be fewer than
// the bytes of s.
SimpleDoc SText(Int length, std::string s, Lazy<SimpleDoc> rest) {
  auto n = make<SNode>();
  n->kind = SKind::SText;
  n->number = length;
  n->text = std::move(s);
  n->rest = std::move(rest);
  return SimpleDoc(std::move(n));
}
SimpleDoc SLine(Int indent, Lazy<SimpleDoc> rest) {
  auto n = make<SNode>();
  n->kind = SKind::SLine;
  n->number = indent;
  n->rest = std::move(rest);
  return SimpleDoc(std::move(n));
}
SimpleDoc SSGR(std::vector<SGR> commands, Lazy<SimpleDoc> rest) {
  auto n = make<SNode>();
  n->kind = SKind::SSGR;
  n->commands = std::move(commands);
  n->rest = std::move(rest);
  return SimpleDoc(std::move(n));
}

namespace {

// Tells whether the tokens up to the next line break fit in w columns. It forces tokens just until
// that is settled, so a long document is not laid out to decide one group. The smart form also
// follows lines indented deeper than m and gives each the page width p less its indentation.
template <bool Smart>
bool fitsWith(Int p, Int m, Int w, const SimpleDoc& s0) {
  const SimpleDoc* s = &s0;
  for (;;) {
    // Tested before the token is looked at, so using the width up exactly still fits: with w = 5,
    // "hello" leaves 0 and passes, while "hello!" leaves -1 and fails.
    if (w < 0) return false;
    switch (s->kind()) {
      case SKind::SFail:
        return false;
      case SKind::SEmpty:
        return true;
      case SKind::SChar:
        w -= 1;
        break;
      case SKind::SText:
        w -= s->length();
        break;
      case SKind::SLine:
        if constexpr (Smart) {
          if (m < s->indent()) {
            // With p = 80 and m = 4, a line indented by 10 goes on with 70 columns; one indented
            // by 4 ends the test with success.
            w = p - s->indent();
            break;
          }
        }
        return true;
      case SKind::SSGR:
        break;
    }
    s = &s->rest();
  }
}

}  // namespace

bool fits1(Int p, Int m, Int w, const SimpleDoc& s) { return fitsWith<false>(p, m, w, s); }
bool fitsR(Int p, Int m, Int w, const SimpleDoc& s) { return fitsWith<true>(p, m, w, s); }

// Computes the characters allowed on a line apart from its indentation, kept between 0 and width:
// 0.4 of 80 gives 32, and 0.5 of 5 gives 2, as 2.5 rounds to even. A product that is not a number,
// such as infinity times zero, gives 0.
Int ribbonWidth(float fraction, Int width) {
  float product = static_cast<float>(width) * fraction;
  if (std::isnan(product)) return 0;
  float rounded = std::nearbyintf(product);  // the default mode: halves to even
  Int r;
  // Converting a float outside the integer's range is undefined, so large values are clamped
  // before the cast.
  if (rounded >= 9.2e18f)
    r = std::numeric_limits<Int>::max();
  else if (rounded <= -9.2e18f)
    r = std::numeric_limits<Int>::min();
  else
    r = static_cast<Int>(rounded);
  if (r > width) r = width;
  // Comes after the test against width, so a negative width also ends at 0.
  if (r < 0) r = 0;
  return r;
}

namespace {

// The settings of one layout, unchanged while it runs and shared by pointer, so the states kept by
// delayed tokens and Union attempts need no copy of them.
struct LayoutConfig {
  FittingPredicate fits;
  float ribbon;
  Int width;
  Int ribbonChars;
};

struct WalkState {
  std::shared_ptr<const LayoutConfig> cfg;
  // n is the indentation of the current line and k the column reached; a Line sets both.
  Int n, k;
  Style style;
  // Pending entries, each with its own nesting. A cell's tail can be shared, so both sides of a
  // Union continue into the same rest.
  Docs list;
};

Docs cons(Int i, Doc d, Docs rest) { return make<DocsNode>(i, std::move(d), std::move(rest)); }

SimpleDoc walk(WalkState st);

// Delays the next step until a reader asks for the token. The closure gives its state away when it
// runs, so it is meant for a single run.
Lazy<SimpleDoc> later(WalkState st) {
  return Data::Lazy::delay([st = std::move(st)]() mutable { return walk(std::move(st)); });
}

// Resets the terminal, then sets again what was in force in s, because there is no command to undo
// just one setting. An empty style yields the reset alone.
std::vector<SGR> restoreCommands(const Style& s) {
  std::vector<SGR> out{Reset{}};
  if (s.foreground) out.push_back(SetColor{ConsoleLayer::Foreground, s.foreground->first, s.foreground->second});
  if (s.background) out.push_back(SetColor{ConsoleLayer::Background, s.background->first, s.background->second});
  if (s.intensity) out.push_back(SetConsoleIntensity{*s.intensity});
  if (s.italic) out.push_back(SetItalicized{*s.italic});
  if (s.underlining) out.push_back(SetUnderlining{*s.underlining});
  return out;
}

// Works through the list until it can return one token, leaving the rest to later(). Nodes that
// produce no output are handled inside the loop, so long runs of them use no stack.
SimpleDoc walk(WalkState st) {
  // The entry in hand is kept out of the work list: a node that only
  // replaces it (`Cat`'s left part, `Nest`, `FlatAlt`, the functions)
  // allocates no list cell.
  Int i = 0;
  Doc d;
  Docs ds;
  bool inHand = false;
  for (;;) {
    if (!inHand) {
      if (!st.list) return SEmpty();
      i = st.list->indent;
      d = st.list->doc;
      ds = st.list->rest;
    }
    inHand = false;
    // The reference points into what d holds, so the cases below take what they need from the node
    // before they replace d.
    const DocNode& node = d.node();
    switch (node.kind) {
      case DocKind::Fail:
        return SFail();
      case DocKind::Empty:
      case DocKind::Deferred:
        st.list = std::move(ds);
        continue;
      case DocKind::Char: {
        char32_t c = static_cast<const CharNode&>(node).ch;
        st.k += 1;
        st.list = std::move(ds);
        return SChar(c, later(std::move(st)));
      }
      case DocKind::Text: {
        const auto& t = static_cast<const TextNode&>(node);
        st.k += t.length;
        st.list = std::move(ds);
        return SText(t.length, t.text, later(std::move(st)));
      }
      case DocKind::Line:
        st.n = i;
        st.k = i;
        st.list = std::move(ds);
        return SLine(i, later(std::move(st)));
      case DocKind::FlatAlt:
        // walk takes the breaking form here; the flat one appears just where flatten has already
        // put it. The copy is made before d lets go of the node that holds it.
        d = Doc(static_cast<const PairNode&>(node).first);
        inHand = true;
        continue;
      case DocKind::Cat: {
        const auto& p = static_cast<const PairNode&>(node);
        // The second part waits in the list with the same nesting while the first is handled.
        ds = cons(i, p.second, std::move(ds));
        d = Doc(p.first);
        inHand = true;
        continue;
      }
      case DocKind::Nest: {
        const auto& p = static_cast<const NestNode&>(node);
        // Changes the nesting of the entry in hand alone; entries already in ds keep theirs, so
        // nothing has to be undone after the body.
        i += p.indent;
        d = Doc(p.body);
        inHand = true;
        continue;
      }
      case DocKind::Union: {
        const auto& p = static_cast<const PairNode&>(node);
        WalkState first = st;
        // ds is copied, not moved, because the second side still needs it. The attempt includes
        // what follows the Union, so text right behind a group counts towards its fit.
        first.list = cons(i, p.first, ds);
        SimpleDoc a = walk(std::move(first));
        const LayoutConfig& cfg = *st.cfg;
        // The smaller of the room left on the page and in the ribbon, which is counted from the
        // line's indentation. With width 80, ribbon 32, n = 4 and k = 30 that is min(50, 6), so 6.
        Int avail = std::min(cfg.width - st.k, cfg.ribbonChars - st.k + st.n);
        // On success the attempt itself is returned, with the tokens the predicate has already
        // forced.
        if (cfg.fits(cfg.width, std::min(st.n, st.k), avail, a)) return a;
        d = Doc(p.second);
        inHand = true;
        continue;
      }
      case DocKind::Column:
        d = static_cast<const IntFnNode&>(node).fn(st.k);
        inHand = true;
        continue;
      case DocKind::Columns:
        d = static_cast<const ColumnsNode&>(node).fn(st.cfg->width);
        inHand = true;
        continue;
      case DocKind::Nesting:
        // Passes the nesting of this entry, which a Nest may have raised since the current line
        // began, rather than st.n.
        d = static_cast<const IntFnNode&>(node).fn(i);
        inHand = true;
        continue;
      case DocKind::Color:
      case DocKind::Intensify:
      case DocKind::Italicize:
      case DocKind::Underline: {
        // Copied before the style changes: the RestoreFormat queued behind the body needs the
        // outer style.
        Style before = st.style;
        SGR command = Reset{};
        Doc body;
        switch (node.kind) {
          case DocKind::Color: {
            const auto& c = static_cast<const ColorNode&>(node);
            command = SetColor{c.layer, c.intensity, c.color};
            (c.layer == ConsoleLayer::Foreground ? st.style.foreground : st.style.background) =
                std::pair(c.intensity, c.color);
            body = c.body;
            break;
          }
          case DocKind::Intensify: {
            const auto& c = static_cast<const IntensifyNode&>(node);
            command = SetConsoleIntensity{c.intensity};
            st.style.intensity = c.intensity;
            body = c.body;
            break;
          }
          case DocKind::Italicize: {
            const auto& c = static_cast<const ItalicizeNode&>(node);
            command = SetItalicized{c.italic};
            st.style.italic = c.italic;
            body = c.body;
            break;
          }
          default: {
            const auto& c = static_cast<const UnderlineNode&>(node);
            command = SetUnderlining{c.underlining};
            st.style.underlining = c.underlining;
            body = c.body;
            break;
          }
        }
        // For red("a") the tokens are the colour, "a", then a reset followed by the outer
        // settings. Because the restore carries the style saved above, an inner colour ends by
        // bringing back the outer one. The column does not move for style commands.
        st.list = cons(i, std::move(body), cons(i, RestoreFormat(std::move(before)), std::move(ds)));
        return SSGR({command}, later(std::move(st)));
      }
      case DocKind::RestoreFormat: {
        const Style& s = static_cast<const RestoreFormatNode&>(node).style;
        std::vector<SGR> commands = restoreCommands(s);
        // What follows must see the outer style, since the next style node saves it in turn.
        st.style = s;
        st.list = std::move(ds);
        return SSGR(std::move(commands), later(std::move(st)));
      }
    }
  }
}

// The compact walk: the column and a stack of documents.
struct CompactState {
  // Columns since the last break, which Column functions receive.
  Int k;
  Docs stack;
};

SimpleDoc compactWalk(CompactState st);

Lazy<SimpleDoc> compactLater(CompactState st) {
  return Data::Lazy::delay([st = std::move(st)]() mutable { return compactWalk(std::move(st)); });
}

// Lays out without indentation or styles and without testing widths: breaks are taken as they come
// and style nodes give way to their bodies. It returns one token at a time like walk, but keeps
// the nesting in its stack cells at 0.
SimpleDoc compactWalk(CompactState st) {
  for (;;) {
    if (!st.stack) return SEmpty();
    // Copied out of the stack, because the cases replace st.stack while they still read the node.
    Doc d = st.stack->doc;
    Docs ds = st.stack->rest;
    const DocNode& node = d.node();
    switch (node.kind) {
      case DocKind::Fail:
        return SFail();
      case DocKind::Empty:
      case DocKind::Deferred:
      case DocKind::RestoreFormat:
        st.stack = std::move(ds);
        continue;
      case DocKind::Char: {
        char32_t c = static_cast<const CharNode&>(node).ch;
        st.k += 1;
        st.stack = std::move(ds);
        return SChar(c, compactLater(std::move(st)));
      }
      case DocKind::Text: {
        const auto& t = static_cast<const TextNode&>(node);
        st.k += t.length;
        st.stack = std::move(ds);
        return SText(t.length, t.text, compactLater(std::move(st)));
      }
      case DocKind::Line:
        st.k = 0;
        st.stack = std::move(ds);
        return SLine(0, compactLater(std::move(st)));
      case DocKind::FlatAlt:
        st.stack = cons(0, static_cast<const PairNode&>(node).first, std::move(ds));
        continue;
      case DocKind::Cat: {
        const auto& p = static_cast<const PairNode&>(node);
        st.stack = cons(0, p.first, cons(0, p.second, std::move(ds)));
        continue;
      }
      case DocKind::Nest:
        st.stack = cons(0, static_cast<const NestNode&>(node).body, std::move(ds));
        continue;
      case DocKind::Union:
        // The second side is the unflattened one in a group, so no fitting test is needed.
        st.stack = cons(0, static_cast<const PairNode&>(node).second, std::move(ds));
        continue;
      case DocKind::Column:
        st.stack = cons(0, static_cast<const IntFnNode&>(node).fn(st.k), std::move(ds));
        continue;
      case DocKind::Columns:
        // There is no page width in this layout, and the function is told so with nullopt.
        st.stack = cons(0, static_cast<const ColumnsNode&>(node).fn(std::nullopt), std::move(ds));
        continue;
      case DocKind::Nesting:
        st.stack = cons(0, static_cast<const IntFnNode&>(node).fn(0), std::move(ds));
        continue;
      case DocKind::Color:
        st.stack = cons(0, static_cast<const ColorNode&>(node).body, std::move(ds));
        continue;
      case DocKind::Intensify:
        st.stack = cons(0, static_cast<const IntensifyNode&>(node).body, std::move(ds));
        continue;
      case DocKind::Italicize:
        st.stack = cons(0, static_cast<const ItalicizeNode&>(node).body, std::move(ds));
        continue;
      case DocKind::Underline:
        st.stack = cons(0, static_cast<const UnderlineNode&>(node).body, std::move(ds));
        continue;
    }
  }
}

}  // namespace

// Works out the ribbon once and starts at column 0 with no nesting and no style. The result is the
// first token; the rest is laid out as it is read.
SimpleDoc renderFits(FittingPredicate fits, float ribbon, Int width, Doc d) {
  auto cfg = std::make_shared<const LayoutConfig>(LayoutConfig{std::move(fits), ribbon, width, ribbonWidth(ribbon, width)});
  return walk(WalkState{std::move(cfg), 0, 0, Style{}, cons(0, std::move(d), nullptr)});
}
SimpleDoc renderPretty(float ribbon, Int width, Doc d) { return renderFits(fits1, ribbon, width, std::move(d)); }
// Differs from renderPretty in the predicate alone: fitsR looks on through deeper-indented lines,
// so it can reject a layout whose later lines run too wide, at the cost of reading further.
SimpleDoc renderSmart(float ribbon, Int width, Doc d) { return renderFits(fitsR, ribbon, width, std::move(d)); }
SimpleDoc renderCompact(Doc d) { return compactWalk(CompactState{0, cons(0, std::move(d), nullptr)}); }

// ---------------------------------------------------------------------------
// Display.

namespace {

// line goes into the reported location, so the error tells whether displaySTo or displayIO met the
// failure.
[[noreturn]] void sfailError(Int line) {
  Control::Exception::throwError("@SFail@ can not appear uncaught in a rendered @SimpleDoc@",
                                 {Control::Exception::SrcLoc{"error", "chromadoc-0.1.0-3f9c2a7e",
                                                             "Text.PrettyPrint.ANSI.Tintra.Internal",
                                                             "./Text/PrettyPrint/ANSI/Tintra/Internal", line, 31,
                                                             line, 36}});
}

// Hands the text of each token to sink and forces the next one afterwards, so output starts before
// the whole document is laid out. The views passed to sink may point at locals, so it must use or
// copy them at once.
template <class Sink>
void render(const SimpleDoc& s0, Int errorLine, Sink&& sink) {
  const SimpleDoc* s = &s0;
  for (;;) {
    switch (s->kind()) {
      case SKind::SEmpty:
        return;
      case SKind::SFail:
        sfailError(errorLine);
      case SKind::SChar:
        // ASCII goes out as a single byte without building a string; other characters are encoded
        // as UTF-8 first.
        if (s->ch() < 0x80) {
          char c = static_cast<char>(s->ch());
          sink(std::string_view(&c, 1));
        } else {
          std::string c;
          Data::Utf8::append(c, s->ch());
          sink(c);
        }
        break;
      case SKind::SText:
        sink(s->text());
        break;
      case SKind::SLine: {
        static constexpr std::string_view newline = "\n                                                               ";
        // Nesting can be negative, through nest with a negative amount, and such a line starts at
        // column 0.
        Int indent = std::max<Int>(s->indent(), 0);
        // Small indentations are cut from the constant without building a string: an indentation
        // of 4 takes 5 characters, the newline and four spaces.
        if (indent < static_cast<Int>(newline.size())) {
          sink(newline.substr(0, static_cast<std::size_t>(indent) + 1));
        } else {
          std::string t = "\n";
          t.append(static_cast<std::size_t>(indent), ' ');
          sink(t);
        }
        break;
      }
      case SKind::SSGR:
        sink(System::Console::ANSI::Codes::setSGRCode(s->commands()));
        break;
    }
    s = &s->rest();
  }
}

}  // namespace

// Appends to out and leaves what it already holds in place; showsPrec relies on this.
void displaySTo(const SimpleDoc& s, std::string& out) {
  render(s, 1141, [&](std::string_view t) { out += t; });
}

// Returns a function that puts the rendered text in front of its argument. It keeps the token
// stream, so it can be called again.
ShowS displayS(SimpleDoc s) {
  return [s = std::move(s)](std::string rest) {
    std::string out;
    displaySTo(s, out);
    out += rest;
    return out;
  };
}

// Writes piece by piece, so if an SFail turns up, the text before it has already gone to the
// handle.
void displayIO(const System::IO::Handle& h, const SimpleDoc& s) {
  render(s, 1159, [&](std::string_view t) { System::IO::hPutStr(h, t); });
}

// Uses a page of 80 columns with a ribbon of 32, the same as showsPrec, so a document prints and
// shows with the same line breaks.
void hPutDoc(const System::IO::Handle& h, const Doc& d) { displayIO(h, renderPretty(0.4f, 80, d)); }
void putDoc(const Doc& d) { hPutDoc(System::IO::stdout_(), d); }

}  // namespace Text::PrettyPrint::ANSI::Tintra::Internal

namespace Text::Show {
// The precedence is ignored: the rendered text is never put in parentheses.
void Show<Text::PrettyPrint::ANSI::Tintra::Internal::Doc>::showsPrec(
    Int, const Text::PrettyPrint::ANSI::Tintra::Internal::Doc& d, std::string& out) {
  using namespace Text::PrettyPrint::ANSI::Tintra::Internal;
  displaySTo(renderPretty(0.4f, 80, d), out);
}
}  // namespace Text::Show

}  // namespace tarnik
