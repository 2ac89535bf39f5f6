#pragma once
// The document, the laid-out token stream and the page geometry.
//
// A `Doc` and a `SimpleDocStream` are one-word handles to deferred cells
// (Data/Lazy.hpp) whose values are nodes: a field that holds a document or
// the rest of a stream holds such a handle, which is either a ready node or a
// computation run once on first demand and then kept. So the tokens a fitting
// test looks ahead at are the very tokens a renderer later reads, and a
// dropped chain of any length is released iteratively by the counted-node
// core.

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include <Data/Int.hpp>
#include <Data/Lazy.hpp>
#include <Data/Text.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Layoutic::Internal {

using Int = std::int64_t;
using Data::Lazy::Lazy;

// Plain 64-bit arithmetic that wraps instead of overflowing.
inline Int addInt(Int a, Int b) noexcept { return Data::Int::wrappingAdd(a, b); }
inline Int subInt(Int a, Int b) noexcept { return Data::Int::wrappingSub(a, b); }
inline Int mulInt(Int a, Int b) noexcept { return Data::Int::wrappingMul(a, b); }

// ---------------------------------------------------------------- page width

struct AvailablePerLine {
  Int columns;
  double ribbon;
};
struct Unbounded {};

struct PageWidth {
  std::variant<AvailablePerLine, Unbounded> v;

  PageWidth(AvailablePerLine a) : v(a) {}
  PageWidth(Unbounded u) : v(u) {}
  bool isUnbounded() const noexcept { return v.index() == 1; }
  const AvailablePerLine* available() const noexcept { return std::get_if<AvailablePerLine>(&v); }

  // The two variants never equal each other; ribbons compare as doubles.
  friend bool operator==(const PageWidth& a, const PageWidth& b) noexcept {
    auto* x = a.available();
    auto* y = b.available();
    if (x == nullptr || y == nullptr) return x == nullptr && y == nullptr;
    return x->columns == y->columns && x->ribbon == y->ribbon;
  }
  // `AvailablePerLine` first; a NaN ribbon compares greater.
  friend std::weak_ordering compare(const PageWidth& a, const PageWidth& b) noexcept {
    auto* x = a.available();
    auto* y = b.available();
    if (x == nullptr || y == nullptr)
      return x == nullptr ? (y == nullptr ? std::weak_ordering::equivalent : std::weak_ordering::greater)
                          : std::weak_ordering::less;
    if (x->columns != y->columns) return x->columns < y->columns ? std::weak_ordering::less : std::weak_ordering::greater;
    if (x->ribbon < y->ribbon) return std::weak_ordering::less;
    if (x->ribbon == y->ribbon) return std::weak_ordering::equivalent;
    return std::weak_ordering::greater;
  }
  // On equal columns each operator compares the ribbons as doubles, so with a
  // NaN ribbon both `<` and `>` are false.
  friend bool operator<(const PageWidth& a, const PageWidth& b) noexcept { return cmpWith(a, b, std::less<double>()); }
  friend bool operator<=(const PageWidth& a, const PageWidth& b) noexcept {
    return cmpWith(a, b, std::less_equal<double>());
  }
  friend bool operator>(const PageWidth& a, const PageWidth& b) noexcept {
    return cmpWith(a, b, std::greater<double>());
  }
  friend bool operator>=(const PageWidth& a, const PageWidth& b) noexcept {
    return cmpWith(a, b, std::greater_equal<double>());
  }

 private:
  template <class Op>
  static bool cmpWith(const PageWidth& a, const PageWidth& b, Op op) noexcept {
    auto* x = a.available();
    auto* y = b.available();
    if (x != nullptr && y != nullptr && x->columns == y->columns) return op(x->ribbon, y->ribbon);
    auto c = compare(a, b);
    return op(c < 0 ? 0.0 : c > 0 ? 2.0 : 1.0, 1.0);
  }
};

// The first argument when it is greater, the second otherwise.
inline PageWidth max(const PageWidth& a, const PageWidth& b) { return a > b ? a : b; }
// The second argument when the first is greater, the first otherwise.
inline PageWidth min(const PageWidth& a, const PageWidth& b) { return a > b ? b : a; }

struct LayoutOptions {
  PageWidth layoutPageWidth;
  friend bool operator==(const LayoutOptions& a, const LayoutOptions& b) noexcept {
    return a.layoutPageWidth == b.layoutPageWidth;
  }
};

inline PageWidth layoutPageWidth(const LayoutOptions& o) { return o.layoutPageWidth; }

inline const PageWidth& defaultPageWidth() {
  static const PageWidth w{AvailablePerLine{80, 1.0}};
  return w;
}
inline const LayoutOptions& defaultLayoutOptions() {
  static const LayoutOptions o{defaultPageWidth()};
  return o;
}

// ---------------------------------------------------------------- documents

// Any value type annotates. `void` is refused where the type is named, by
// the parameter's name: a document without annotations is a
// `Doc<Data::Unit::Unit>`.
template <class A>
concept Annotation = !std::is_void_v<A>;

template <class for_no_annotation_use_Data_Unit_Unit_not_void>
  requires Annotation<for_no_annotation_use_Data_Unit_Unit_not_void>
class Doc;
template <class A>
struct DocNode;

// The variants of `Doc`, in declaration order.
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
  WithPageWidth,
  Nesting,
  Annotated
};

template <class for_no_annotation_use_Data_Unit_Unit_not_void>
  requires Annotation<for_no_annotation_use_Data_Unit_Unit_not_void>
class Doc {
  using A = for_no_annotation_use_Data_Unit_Unit_not_void;

 public:
  using Node = DocNode<A>;
  using annotation_type = A;

  // A document that `f()` computes on first demand.
  template <class F>
  static Doc delay(F f);
  explicit Doc(Lazy<Node> cell) noexcept : cell_(std::move(cell)) {}

  // The node, computed on first demand.
  const Node& node() const { return cell_.force(); }
  DocKind kind() const;
  // True when both handles are the very same document.
  bool same(const Doc& o) const noexcept { return cell_.sameCell(o.cell_); }
  bool isEvaluated() const noexcept { return cell_.isEvaluated(); }
  const Lazy<Node>& cell() const noexcept { return cell_; }

  // The variants as functions of their fields; strict fields are evaluated
  // on construction, documents are stored as given (possibly deferred).
  static Doc Fail();
  static Doc Empty();
  static Doc Char(char32_t c);
  static Doc Text(Int length, Data::Text::Text t);
  static Doc Line();
  static Doc FlatAlt(Doc x, Doc y);
  static Doc Cat(Doc x, Doc y);
  static Doc Nest(Int i, Doc x);
  static Doc Union(Doc x, Doc y);
  static Doc Column(std::function<Doc(Int)> f);
  static Doc WithPageWidth(std::function<Doc(PageWidth)> f);
  static Doc Nesting(std::function<Doc(Int)> f);
  static Doc Annotated(Lazy<A> a, Doc x);

 private:
  Lazy<Node> cell_;
};

template <class A>
struct DocNode {
  struct Fail {};
  struct Empty {};
  struct Char {
    char32_t ch;
  };
  struct Text {
    Int length;
    Data::Text::Text text;
  };
  struct Line {};
  struct FlatAlt {
    Doc<A> first, second;
  };
  struct Cat {
    Doc<A> left, right;
  };
  struct Nest {
    Int indent;
    Doc<A> doc;
  };
  struct Union {
    Doc<A> first, second;
  };
  struct Column {
    std::function<Doc<A>(Int)> f;
  };
  struct WithPageWidth {
    std::function<Doc<A>(PageWidth)> f;
  };
  struct Nesting {
    std::function<Doc<A>(Int)> f;
  };
  struct Annotated {
    Lazy<A> ann;
    Doc<A> doc;
  };
  std::variant<Fail, Empty, Char, Text, Line, FlatAlt, Cat, Nest, Union, Column, WithPageWidth, Nesting, Annotated> v;

  DocKind kind() const noexcept { return static_cast<DocKind>(v.index()); }
  template <class V>
  const V& as() const {
    return *std::get_if<V>(&v);
  }
};

template <class A>
  requires Annotation<A>
template <class F>
Doc<A> Doc<A>::delay(F f) {
  return Doc(Lazy<Node>::delay([f = std::move(f)]() mutable -> Node {
    Doc d = f();
    return d.node();
  }));
}

template <class A>
  requires Annotation<A>
DocKind Doc<A>::kind() const {
  return node().kind();
}

namespace detail {
template <class A, class V>
Doc<A> docOf(V v) {
  return Doc<A>(Lazy<DocNode<A>>(std::in_place, DocNode<A>{std::move(v)}));
}
}  // namespace detail

template <class A>
  requires Annotation<A>
Doc<A> Doc<A>::Fail() {
  static const Doc d = detail::docOf<A>(typename Node::Fail{});
  return d;
}
template <class A>
  requires Annotation<A>
Doc<A> Doc<A>::Empty() {
  static const Doc d = detail::docOf<A>(typename Node::Empty{});
  return d;
}
template <class A>
  requires Annotation<A>
Doc<A> Doc<A>::Char(char32_t c) {
  return detail::docOf<A>(typename Node::Char{c});
}
template <class A>
  requires Annotation<A>
Doc<A> Doc<A>::Text(Int length, Data::Text::Text t) {
  return detail::docOf<A>(typename Node::Text{length, std::move(t)});
}
template <class A>
  requires Annotation<A>
Doc<A> Doc<A>::Line() {
  static const Doc d = detail::docOf<A>(typename Node::Line{});
  return d;
}
template <class A>
  requires Annotation<A>
Doc<A> Doc<A>::FlatAlt(Doc x, Doc y) {
  return detail::docOf<A>(typename Node::FlatAlt{std::move(x), std::move(y)});
}
template <class A>
  requires Annotation<A>
Doc<A> Doc<A>::Cat(Doc x, Doc y) {
  return detail::docOf<A>(typename Node::Cat{std::move(x), std::move(y)});
}
template <class A>
  requires Annotation<A>
Doc<A> Doc<A>::Nest(Int i, Doc x) {
  return detail::docOf<A>(typename Node::Nest{i, std::move(x)});
}
template <class A>
  requires Annotation<A>
Doc<A> Doc<A>::Union(Doc x, Doc y) {
  return detail::docOf<A>(typename Node::Union{std::move(x), std::move(y)});
}
template <class A>
  requires Annotation<A>
Doc<A> Doc<A>::Column(std::function<Doc(Int)> f) {
  return detail::docOf<A>(typename Node::Column{std::move(f)});
}
template <class A>
  requires Annotation<A>
Doc<A> Doc<A>::WithPageWidth(std::function<Doc(PageWidth)> f) {
  return detail::docOf<A>(typename Node::WithPageWidth{std::move(f)});
}
template <class A>
  requires Annotation<A>
Doc<A> Doc<A>::Nesting(std::function<Doc(Int)> f) {
  return detail::docOf<A>(typename Node::Nesting{std::move(f)});
}
template <class A>
  requires Annotation<A>
Doc<A> Doc<A>::Annotated(Lazy<A> a, Doc x) {
  return detail::docOf<A>(typename Node::Annotated{std::move(a), std::move(x)});
}

// ---------------------------------------------------------------- streams

template <class for_no_annotation_use_Data_Unit_Unit_not_void>
  requires Annotation<for_no_annotation_use_Data_Unit_Unit_not_void>
class SimpleDocStream;
template <class A>
struct StreamNode;

enum class StreamKind : std::uint8_t { SFail, SEmpty, SChar, SText, SLine, SAnnPush, SAnnPop };

template <class for_no_annotation_use_Data_Unit_Unit_not_void>
  requires Annotation<for_no_annotation_use_Data_Unit_Unit_not_void>
class SimpleDocStream {
  using A = for_no_annotation_use_Data_Unit_Unit_not_void;

 public:
  using Node = StreamNode<A>;
  using annotation_type = A;

  template <class F>
  static SimpleDocStream delay(F f);
  explicit SimpleDocStream(Lazy<Node> cell) noexcept : cell_(std::move(cell)) {}

  const Node& node() const { return cell_.force(); }
  StreamKind kind() const;
  bool same(const SimpleDocStream& o) const noexcept { return cell_.sameCell(o.cell_); }
  bool isEvaluated() const noexcept { return cell_.isEvaluated(); }
  // True when this is the only handle to the first token.
  bool isUnique() const noexcept { return cell_.isUnique(); }
  const Lazy<Node>& cell() const noexcept { return cell_; }
  // The first token, moved out of its cell when this is the only handle;
  // this handle is empty afterwards.
  Node consumeNode() && { return std::move(cell_).consume(); }
  // The rest of a token that has one.
  const SimpleDocStream& rest() const;

  static SimpleDocStream SFail();
  static SimpleDocStream SEmpty();
  static SimpleDocStream SChar(char32_t c, SimpleDocStream rest);
  static SimpleDocStream SText(Int length, Data::Text::Text t, SimpleDocStream rest);
  static SimpleDocStream SLine(Int indent, SimpleDocStream rest);
  // A line break of indentation `indent`, or 0 when `rest` starts with a
  // line break or ends.
  static SimpleDocStream SLineBefore(Int indent, SimpleDocStream rest);
  static SimpleDocStream SAnnPush(Lazy<A> a, SimpleDocStream rest);
  static SimpleDocStream SAnnPop(SimpleDocStream rest);

 private:
  Lazy<Node> cell_;
};

template <class A>
struct StreamNode {
  struct SFail {};
  struct SEmpty {};
  struct SChar {
    char32_t ch;
    SimpleDocStream<A> rest;
  };
  struct SText {
    Int length;
    Data::Text::Text text;
    SimpleDocStream<A> rest;
  };
  struct SLine {
    Int declared;
    SimpleDocStream<A> rest;
    // Set by the layouts: the indentation is `declared` unless the rest
    // starts with a line break or ends, when it is 0. It is found when it is
    // first read, so a fitting test that only needs to know that a line
    // ended does not lay out the next line.
    bool dependsOnRest = false;

    Int indent() const {
      if (!dependsOnRest) return declared;
      auto k = rest.kind();
      return k == StreamKind::SEmpty || k == StreamKind::SLine ? 0 : declared;
    }
  };
  struct SAnnPush {
    Lazy<A> ann;
    SimpleDocStream<A> rest;
  };
  struct SAnnPop {
    SimpleDocStream<A> rest;
  };
  std::variant<SFail, SEmpty, SChar, SText, SLine, SAnnPush, SAnnPop> v;

  StreamKind kind() const noexcept { return static_cast<StreamKind>(v.index()); }
  template <class V>
  const V& as() const {
    return *std::get_if<V>(&v);
  }
  // The rest of a token that has one, null for the two ends.
  [[gnu::always_inline]] const SimpleDocStream<A>* restOf() const noexcept {
    switch (v.index()) {
      case 2: return &std::get_if<2>(&v)->rest;
      case 3: return &std::get_if<3>(&v)->rest;
      case 4: return &std::get_if<4>(&v)->rest;
      case 5: return &std::get_if<5>(&v)->rest;
      case 6: return &std::get_if<6>(&v)->rest;
      default: return nullptr;
    }
  }
};

template <class A>
  requires Annotation<A>
template <class F>
SimpleDocStream<A> SimpleDocStream<A>::delay(F f) {
  return SimpleDocStream(Lazy<Node>::delay([f = std::move(f)]() mutable -> Node {
    SimpleDocStream s = f();
    return std::move(s).cell_.consume();
  }));
}

template <class A>
  requires Annotation<A>
StreamKind SimpleDocStream<A>::kind() const {
  return node().kind();
}
template <class A>
  requires Annotation<A>
const SimpleDocStream<A>& SimpleDocStream<A>::rest() const {
  return *node().restOf();
}

namespace detail {
template <class A, class V>
SimpleDocStream<A> streamOf(V v) {
  return SimpleDocStream<A>(Lazy<StreamNode<A>>(std::in_place, StreamNode<A>{std::move(v)}));
}
}  // namespace detail

template <class A>
  requires Annotation<A>
SimpleDocStream<A> SimpleDocStream<A>::SFail() {
  static const SimpleDocStream s = detail::streamOf<A>(typename Node::SFail{});
  return s;
}
template <class A>
  requires Annotation<A>
SimpleDocStream<A> SimpleDocStream<A>::SEmpty() {
  static const SimpleDocStream s = detail::streamOf<A>(typename Node::SEmpty{});
  return s;
}
template <class A>
  requires Annotation<A>
SimpleDocStream<A> SimpleDocStream<A>::SChar(char32_t c, SimpleDocStream rest) {
  return detail::streamOf<A>(typename Node::SChar{c, std::move(rest)});
}
template <class A>
  requires Annotation<A>
SimpleDocStream<A> SimpleDocStream<A>::SText(Int length, Data::Text::Text t, SimpleDocStream rest) {
  return detail::streamOf<A>(typename Node::SText{length, std::move(t), std::move(rest)});
}
template <class A>
  requires Annotation<A>
SimpleDocStream<A> SimpleDocStream<A>::SLine(Int indent, SimpleDocStream rest) {
  return detail::streamOf<A>(typename Node::SLine{indent, std::move(rest)});
}
template <class A>
  requires Annotation<A>
SimpleDocStream<A> SimpleDocStream<A>::SLineBefore(Int indent, SimpleDocStream rest) {
  return detail::streamOf<A>(typename Node::SLine{indent, std::move(rest), true});
}
template <class A>
  requires Annotation<A>
SimpleDocStream<A> SimpleDocStream<A>::SAnnPush(Lazy<A> a, SimpleDocStream rest) {
  return detail::streamOf<A>(typename Node::SAnnPush{std::move(a), std::move(rest)});
}
template <class A>
  requires Annotation<A>
SimpleDocStream<A> SimpleDocStream<A>::SAnnPop(SimpleDocStream rest) {
  return detail::streamOf<A>(typename Node::SAnnPop{std::move(rest)});
}

// Calls visit(token) for the tokens of s in order while it returns true, up
// to and including the end. Where another holder keeps the tokens alive the
// walk only reads them; where it holds the only handle it takes each token
// out of its cell and releases it, so a stream that nothing else holds is
// rendered in the space of the look-ahead alone.
template <class A, class Visit>
void walkTokens(SimpleDocStream<A> s, Visit visit) {
  for (;;) {
    if (!s.isUnique()) {
      const SimpleDocStream<A>* p = &s;
      for (;;) {
        const StreamNode<A>& n = p->node();
        if (!visit(n)) return;
        p = n.restOf();
        if (p == nullptr) return;
      }
    }
    StreamNode<A> n = std::move(s).consumeNode();
    if (!visit(n)) return;
    auto* rest = n.restOf();
    if (rest == nullptr) return;
    s = std::move(*const_cast<SimpleDocStream<A>*>(rest));
  }
}

// ---------------------------------------------------------------- small types

template <class T>
struct FlattenResult {
  enum class Kind : std::uint8_t { Flattened, AlreadyFlat, NeverFlat };
  Kind kind;
  std::optional<T> value;  // present for `Flattened`

  static FlattenResult Flattened(T x) { return {Kind::Flattened, std::move(x)}; }
  static FlattenResult AlreadyFlat() { return {Kind::AlreadyFlat, std::nullopt}; }
  static FlattenResult NeverFlat() { return {Kind::NeverFlat, std::nullopt}; }
  bool isFlattened() const noexcept { return kind == Kind::Flattened; }
};

// Maps the value of `Flattened`, keeps the other two.
template <class F, class T>
auto fmap(F f, const FlattenResult<T>& r) -> FlattenResult<std::invoke_result_t<F&, const T&>> {
  using R = FlattenResult<std::invoke_result_t<F&, const T&>>;
  if (r.isFlattened()) return R::Flattened(f(*r.value));
  return {static_cast<typename R::Kind>(r.kind), std::nullopt};
}

enum class FusionDepth : std::uint8_t { Shallow, Deep };

}  // namespace Layoutic::Internal

// Text forms of the page geometry and the fusion depth.
template <>
struct tarnik::Text::Show::Show<Layoutic::Internal::PageWidth> : tarnik::Text::Show::ShowDefaults<Layoutic::Internal::PageWidth> {
  static void showsPrec(Int d, const Layoutic::Internal::PageWidth& w, std::string& out) {
    auto* a = w.available();
    if (a == nullptr) {
      out += "Unbounded";
      return;
    }
    tarnik::Text::Show::showParen(
        d >= 11,
        [&](std::string& o) {
          o += "AvailablePerLine ";
          tarnik::Text::Show::showsPrec(11, a->columns, o);
          o += ' ';
          tarnik::Text::Show::showsPrec(11, a->ribbon, o);
        },
        out);
  }
};

template <>
struct tarnik::Text::Show::Show<Layoutic::Internal::LayoutOptions>
    : tarnik::Text::Show::ShowDefaults<Layoutic::Internal::LayoutOptions> {
  static void showsPrec(Int d, const Layoutic::Internal::LayoutOptions& o, std::string& out) {
    tarnik::Text::Show::showParen(
        d >= 11,
        [&](std::string& s) {
          s += "LayoutOptions {layoutPageWidth = ";
          tarnik::Text::Show::showsPrec(0, o.layoutPageWidth, s);
          s += '}';
        },
        out);
  }
};

template <>
struct tarnik::Text::Show::Show<Layoutic::Internal::FusionDepth> : tarnik::Text::Show::ShowDefaults<Layoutic::Internal::FusionDepth> {
  static void showsPrec(Int, Layoutic::Internal::FusionDepth x, std::string& out) {
    out += x == Layoutic::Internal::FusionDepth::Shallow ? "Shallow" : "Deep";
  }
};

}  // namespace tarnik
