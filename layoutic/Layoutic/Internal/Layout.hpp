#pragma once
// The layout algorithms: a document to a token stream produced on demand.
//
// The worker keeps its pending documents in a persistent list (shared by the
// two alternatives of a `Union`) and rewrites its front in a loop, so the
// depth of the document never becomes native stack depth. Each emitted
// token's rest is a deferred cell: the fitting test forces the tokens it
// looks at, and the renderer later reads those very cells.

#include <functional>
#include <optional>
#include <vector>

#include <Data/Node.hpp>
#include <Layoutic/Internal/Types.hpp>

namespace tarnik {

namespace Layoutic::Internal {

// Columns still available on the current line: the smaller of the line's
// and the ribbon's remainder. The ribbon width is floor(w * r) clamped to
// 0 .. w, with a NaN, infinite or huge product clamped before any
// conversion to an integer.
Int remainingWidth(Int lineLength, double ribbon, Int lineIndent, Int column) noexcept;

// The pending documents of the layout worker.
template <class A>
struct LayoutPipeline : Data::Node::Counted {
  enum class Kind : std::uint8_t { Cons, UndoAnn };
  LayoutPipeline(Kind k, Int i, Doc<A> d, Data::Node::Ref<LayoutPipeline> r)
      : kind(k), indent(i), doc(std::move(d)), rest(std::move(r)) {}
  Kind kind;
  Int indent;
  Doc<A> doc;
  Data::Node::Ref<LayoutPipeline> rest;  // null: `Nil`
};

template <class A>
using Pipe = Data::Node::Ref<LayoutPipeline<A>>;

template <class A>
Pipe<A> consPipe(Int i, Doc<A> d, Pipe<A> rest) {
  return Data::Node::make<LayoutPipeline<A>>(LayoutPipeline<A>::Kind::Cons, i, std::move(d), std::move(rest));
}
template <class A>
Pipe<A> undoPipe(Pipe<A> rest) {
  return Data::Node::make<LayoutPipeline<A>>(LayoutPipeline<A>::Kind::UndoAnn, 0, Doc<A>::Empty(), std::move(rest));
}

// The indentation of the first line break of s, if one comes before any
// text or the end.
template <class A>
std::optional<Int> firstBreakIndentation(SimpleDocStream<A> s) {
  using N = StreamNode<A>;
  for (;;) {
    const auto& n = s.node();
    switch (n.kind()) {
      case StreamKind::SLine: return n.template as<typename N::SLine>().indent();
      case StreamKind::SAnnPush:
      case StreamKind::SAnnPop: s = *n.restOf(); continue;
      default: return std::nullopt;
    }
  }
}

// Whether the first line of s fits in w columns.
template <class A>
bool fits(Int w, SimpleDocStream<A> s) {
  using N = StreamNode<A>;
  for (;;) {
    if (w < 0) return false;
    const auto& n = s.node();
    switch (n.kind()) {
      case StreamKind::SFail: return false;
      case StreamKind::SEmpty:
      case StreamKind::SLine: return true;
      case StreamKind::SChar: w = subInt(w, 1); break;
      case StreamKind::SText: w = Internal::subInt(w, n.template as<typename N::SText>().length); break;
      default: break;
    }
    s = *n.restOf();
  }
}

template <class A>
bool firstLineFails(SimpleDocStream<A> s) {
  for (;;) {
    const auto& n = s.node();
    switch (n.kind()) {
      case StreamKind::SFail: return true;
      case StreamKind::SEmpty:
      case StreamKind::SLine: return false;
      default: s = *n.restOf();
    }
  }
}

// The test the worker asks at every `Union`: line indentation, column, the
// second alternative's first break indentation (deferred) and the first
// alternative's stream.
template <class A>
struct FittingPredicate {
  std::function<bool(Int, Int, const Lazy<std::optional<Int>>&, const SimpleDocStream<A>&)> test;
};

namespace detail {

template <class A, class P>
struct Worker {
  P pred;
  PageWidth width;

  using S = SimpleDocStream<A>;
  using N = DocNode<A>;
  using SN = StreamNode<A>;

  // The token is built in the rest's own cell: no cell per token is made
  // only to be taken apart.
  static S later(std::shared_ptr<const Worker> w, Int li, Int col, Pipe<A> p) {
    return S(Lazy<SN>::delay([w = std::move(w), li, col, p = std::move(p)] { return run(w, li, col, p); }));
  }

  // Lays out until one token is made, or a `Union` chose its stream.
  static SN run(const std::shared_ptr<const Worker>& self, Int li, Int col, Pipe<A> p) {
    for (;;) {
      if (!p) return SN{typename SN::SEmpty{}};
      if (p->kind == LayoutPipeline<A>::Kind::UndoAnn) return SN{typename SN::SAnnPop{later(self, li, col, p->rest)}};
      Int i = p->indent;
      const auto& n = p->doc.node();
      switch (n.kind()) {
        case DocKind::Fail: return SN{typename SN::SFail{}};
        case DocKind::Empty: p = p->rest; break;
        case DocKind::Char:
          return SN{typename SN::SChar{n.template as<typename N::Char>().ch, later(self, li, addInt(col, 1), p->rest)}};
        case DocKind::Text: {
          const auto& t = n.template as<typename N::Text>();
          return SN{typename SN::SText{t.length, t.text, later(self, li, Internal::addInt(col, t.length), p->rest)}};
        }
        case DocKind::Line: return SN{typename SN::SLine{i, later(self, i, i, p->rest), true}};
        case DocKind::FlatAlt: p = Internal::consPipe<A>(i, n.template as<typename N::FlatAlt>().first, p->rest); break;
        case DocKind::Cat: {
          const auto& c = n.template as<typename N::Cat>();
          p = Internal::consPipe<A>(i, c.left, Internal::consPipe<A>(i, c.right, p->rest));
          break;
        }
        case DocKind::Nest: {
          const auto& c = n.template as<typename N::Nest>();
          p = Internal::consPipe<A>(Internal::addInt(i, c.indent), c.doc, p->rest);
          break;
        }
        case DocKind::Union: {
          const auto& c = n.template as<typename N::Union>();
          S x = later(self, li, col, Internal::consPipe<A>(i, c.first, p->rest));
          S y = later(self, li, col, Internal::consPipe<A>(i, c.second, p->rest));
          auto breakOfY = Lazy<std::optional<Int>>::delay([y] { return Internal::firstBreakIndentation(y); });
          S chosen = self->pred(li, col, breakOfY, x) ? std::move(x) : std::move(y);
          return std::move(chosen).consumeNode();
        }
        case DocKind::Column: p = Internal::consPipe<A>(i, n.template as<typename N::Column>().f(col), p->rest); break;
        case DocKind::WithPageWidth:
          p = Internal::consPipe<A>(i, n.template as<typename N::WithPageWidth>().f(self->width), p->rest);
          break;
        case DocKind::Nesting: p = Internal::consPipe<A>(i, n.template as<typename N::Nesting>().f(i), p->rest); break;
        case DocKind::Annotated: {
          const auto& c = n.template as<typename N::Annotated>();
          return SN{typename SN::SAnnPush{c.ann, later(self, li, col, Internal::consPipe<A>(i, c.doc, Internal::undoPipe<A>(p->rest)))}};
        }
      }
    }
  }
};

template <class A, class P>
SimpleDocStream<A> layoutWith(P pred, PageWidth w, const Doc<A>& d) {
  auto self = std::make_shared<const Worker<A, P>>(Worker<A, P>{std::move(pred), std::move(w)});
  return Worker<A, P>::later(self, 0, 0, Internal::consPipe<A>(0, d, nullptr));
}

template <class A>
struct PrettyFits {
  Int lineLength;
  double ribbon;
  bool operator()(Int li, Int col, const Lazy<std::optional<Int>>&, const SimpleDocStream<A>& s) const {
    return Internal::fits(remainingWidth(lineLength, ribbon, li, col), s);
  }
};

template <class A>
struct UnboundedFits {
  bool operator()(Int, Int, const Lazy<std::optional<Int>>&, const SimpleDocStream<A>& s) const {
    return !Internal::firstLineFails(s);
  }
};

template <class A>
struct SmartFits {
  Int lineLength;
  double ribbon;
  bool operator()(Int li, Int col, const Lazy<std::optional<Int>>& breakOfY, const SimpleDocStream<A>& s0) const {
    using SN = StreamNode<A>;
    Int v = remainingWidth(lineLength, ribbon, li, col);
    std::optional<Int> minNesting;
    SimpleDocStream<A> s = s0;
    for (;;) {
      if (v < 0) return false;
      const auto& n = s.node();
      switch (n.kind()) {
        case StreamKind::SFail: return false;
        case StreamKind::SEmpty: return true;
        case StreamKind::SChar: v = subInt(v, 1); break;
        case StreamKind::SText: v = Internal::subInt(v, n.template as<typename SN::SText>().length); break;
        case StreamKind::SLine: {
          const auto& l = n.template as<typename SN::SLine>();
          if (!minNesting) {
            const auto& b = breakOfY.force();
            minNesting = b ? std::min(*b, col) : col;
          }
          // Not deeper whichever indentation the break gets: decided
          // without laying out the next line.
          if (*minNesting >= (l.dependsOnRest ? std::max<Int>(l.declared, 0) : l.declared)) return true;
          Int i = l.indent();
          if (*minNesting < i) {
            v = subInt(lineLength, i);
            break;
          }
          return true;
        }
        default: break;
      }
      s = *n.restOf();
    }
  }
};

template <class A>
struct ErasedFits {
  FittingPredicate<A> p;
  bool operator()(Int li, Int col, const Lazy<std::optional<Int>>& b, const SimpleDocStream<A>& s) const {
    return p.test(li, col, b, s);
  }
};

}  // namespace detail

template <class A>
SimpleDocStream<A> layoutWithFittingPredicate(FittingPredicate<A> p, PageWidth w, const Doc<A>& d) {
  return detail::layoutWith<A>(detail::ErasedFits<A>{std::move(p)}, std::move(w), d);
}

template <class A>
SimpleDocStream<A> layoutPretty(const LayoutOptions& o, const Doc<A>& d) {
  if (auto* a = o.layoutPageWidth.available())
    return detail::layoutWith<A>(detail::PrettyFits<A>{a->columns, a->ribbon}, o.layoutPageWidth, d);
  return detail::layoutWith<A>(detail::UnboundedFits<A>{}, o.layoutPageWidth, d);
}

template <class A>
SimpleDocStream<A> layoutSmart(const LayoutOptions& o, const Doc<A>& d) {
  if (auto* a = o.layoutPageWidth.available())
    return detail::layoutWith<A>(detail::SmartFits<A>{a->columns, a->ribbon}, o.layoutPageWidth, d);
  return detail::layoutWith<A>(detail::UnboundedFits<A>{}, o.layoutPageWidth, d);
}

namespace detail {

template <class B, class A>
struct Compact {
  using S = SimpleDocStream<B>;
  using N = DocNode<A>;
  using SN = StreamNode<B>;

  static S later(Int col, Pipe<A> p) {
    return S(Lazy<SN>::delay([col, p = std::move(p)] { return run(col, p); }));
  }
  static SN run(Int col, Pipe<A> p) {
    for (;;) {
      if (!p) return SN{typename SN::SEmpty{}};
      const auto& n = p->doc.node();
      switch (n.kind()) {
        case DocKind::Fail: return SN{typename SN::SFail{}};
        case DocKind::Empty: p = p->rest; break;
        case DocKind::Char: return SN{typename SN::SChar{n.template as<typename N::Char>().ch, later(addInt(col, 1), p->rest)}};
        case DocKind::Text: {
          const auto& t = n.template as<typename N::Text>();
          return SN{typename SN::SText{t.length, t.text, later(Internal::addInt(col, t.length), p->rest)}};
        }
        case DocKind::Line: return SN{typename SN::SLine{0, later(0, p->rest)}};
        case DocKind::FlatAlt: p = Internal::consPipe<A>(0, n.template as<typename N::FlatAlt>().first, p->rest); break;
        case DocKind::Cat: {
          const auto& c = n.template as<typename N::Cat>();
          p = Internal::consPipe<A>(0, c.left, Internal::consPipe<A>(0, c.right, p->rest));
          break;
        }
        case DocKind::Nest: p = Internal::consPipe<A>(0, n.template as<typename N::Nest>().doc, p->rest); break;
        case DocKind::Union: p = Internal::consPipe<A>(0, n.template as<typename N::Union>().second, p->rest); break;
        case DocKind::Column: p = Internal::consPipe<A>(0, n.template as<typename N::Column>().f(col), p->rest); break;
        case DocKind::WithPageWidth:
          p = Internal::consPipe<A>(0, n.template as<typename N::WithPageWidth>().f(PageWidth(Unbounded{})), p->rest);
          break;
        case DocKind::Nesting: p = Internal::consPipe<A>(0, n.template as<typename N::Nesting>().f(0), p->rest); break;
        case DocKind::Annotated: p = Internal::consPipe<A>(0, n.template as<typename N::Annotated>().doc, p->rest); break;
      }
    }
  }
};

}  // namespace detail

// Every line broken without indentation; annotations dropped, so the
// stream's annotation type B is free.
template <class B = void, class A>
auto layoutCompact(const Doc<A>& d) {
  using R = std::conditional_t<std::is_void_v<B>, A, B>;
  return detail::Compact<R, A>::later(0, Internal::consPipe<A>(0, d, nullptr));
}

}  // namespace Layoutic::Internal

}  // namespace tarnik
