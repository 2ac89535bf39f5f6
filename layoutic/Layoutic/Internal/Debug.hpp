/*
 * Converts a document into plain nodes that can be examined or printed. diagPrime packs the sample
 * arguments into one shared, immutable record and returns a deferred root; forcing that root runs
 * DiagConv::step, which converts a single node and leaves its children deferred. Reading a Diag
 * therefore drives the conversion level by level, and the Show instance at the end drives it
 * through the entire tree.
 */
#pragma once
// An inspectable mirror of a document: every function-holding variant is
// replaced by its results at chosen sample arguments. Every part is
// converted when it is first inspected.

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <Layoutic/Internal.hpp>

namespace tarnik {

namespace Layoutic::Internal::Debug {

// Declared ahead because the two types contain each other: a DiagNode holds Diag values, and a
// Diag reaches its DiagNode through a Lazy cell.
template <class A>
struct DiagNode;

// A handle to one mirror node. Both accessors force the cell, so even asking for the kind converts
// this node, though not its children.
template <class A>
class Diag {
 public:
  explicit Diag(Lazy<DiagNode<A>> c) noexcept : cell_(std::move(c)) {}
  const DiagNode<A>& node() const { return cell_.force(); }
  DocKind kind() const { return node().kind(); }

 private:
  Lazy<DiagNode<A>> cell_;
};

template <class A>
struct DiagNode {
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
    Diag<A> first, second;
  };
  struct Cat {
    Diag<A> left, right;
  };
  struct Nest {
    Int indent;
    Diag<A> diag;
  };
  struct Union {
    Diag<A> first, second;
  };
  struct Column {
    std::vector<std::pair<Int, Diag<A>>> samples;
  };
  struct WithPageWidth {
    std::vector<std::pair<PageWidth, Diag<A>>> samples;
  };
  struct Nesting {
    std::vector<std::pair<Int, Diag<A>>> samples;
  };
  struct Annotated {
    Lazy<A> ann;
    Diag<A> diag;
  };
  // The order matters: kind() casts the index straight to DocKind, so Fail must be at 0, Char at 2
  // and Annotated at 12, as in the enumeration. Reordering one without the other would make kind()
  // report a wrong variant.
  std::variant<Fail, Empty, Char, Text, Line, FlatAlt, Cat, Nest, Union, Column, WithPageWidth, Nesting, Annotated> v;
  DocKind kind() const noexcept { return static_cast<DocKind>(v.index()); }
  // V must be the alternative held, normally established by a switch on kind(); for another V
  // get_if yields null, which must not be dereferenced.
  template <class V>
  const V& as() const {
    return *std::get_if<V>(&v);
  }
};

namespace detail {

template <class A>
struct DiagConv {
  // Each deferred cell shares this record through a pointer, so the lists outlive the diagPrime
  // call and are not copied for each node.
  struct Samples {
    std::vector<Int> columns;
    std::vector<PageWidth> widths;
    std::vector<Int> nestings;
  };
  using Shared = std::shared_ptr<const Samples>;

  // The closure copies the pointer and the document handle, since the cell may be forced long
  // after the caller's variables are gone.
  static Diag<A> of(Shared s, Doc<A> d) {
    return Diag<A>(Lazy<DiagNode<A>>::delay([s, d]() -> DiagNode<A> { return step(s, d); }));
  }
  // f is called not here but when an entry's cell is forced, so the closure keeps its own copies
  // of f and k. An empty ks gives an empty list, and a repeated argument gets an entry for each
  // occurrence.
  template <class K, class F>
  static std::vector<std::pair<K, Diag<A>>> sample(const Shared& s, const std::vector<K>& ks, const F& f) {
    std::vector<std::pair<K, Diag<A>>> out;
    for (const auto& k : ks)
      out.emplace_back(k, Diag<A>(Lazy<DiagNode<A>>::delay([s, f, k]() -> DiagNode<A> { return step(s, f(k)); })));
    return out;
  }
  // Converts exactly one level: plain fields are copied, child documents go back through `of`, and
  // functions go through `sample`. For Cat(x, y) it yields two unforced handles, with neither x
  // nor y looked at.
  static DiagNode<A> step(const Shared& s, const Doc<A>& d) {
    using N = DocNode<A>;
    using G = DiagNode<A>;
    const auto& n = d.node();
    switch (n.kind()) {
      case DocKind::Fail: return G{typename G::Fail{}};
      case DocKind::Empty: return G{typename G::Empty{}};
      case DocKind::Char: return G{typename G::Char{n.template as<typename N::Char>().ch}};
      case DocKind::Text: {
        const auto& t = n.template as<typename N::Text>();
        return G{typename G::Text{t.length, t.text}};
      }
      case DocKind::Line: return G{typename G::Line{}};
      case DocKind::FlatAlt: {
        const auto& c = n.template as<typename N::FlatAlt>();
        return G{typename G::FlatAlt{of(s, c.first), of(s, c.second)}};
      }
      case DocKind::Cat: {
        const auto& c = n.template as<typename N::Cat>();
        return G{typename G::Cat{of(s, c.left), of(s, c.right)}};
      }
      case DocKind::Nest: {
        const auto& c = n.template as<typename N::Nest>();
        return G{typename G::Nest{c.indent, of(s, c.doc)}};
      }
      case DocKind::Union: {
        const auto& c = n.template as<typename N::Union>();
        return G{typename G::Union{of(s, c.first), of(s, c.second)}};
      }
      // Columns and nestings are both Int lists, so swapping them would still compile; each
      // variant has to name its own.
      case DocKind::Column: return G{typename G::Column{sample(s, s->columns, n.template as<typename N::Column>().f)}};
      case DocKind::WithPageWidth:
        return G{typename G::WithPageWidth{sample(s, s->widths, n.template as<typename N::WithPageWidth>().f)}};
      case DocKind::Nesting:
        return G{typename G::Nesting{sample(s, s->nestings, n.template as<typename N::Nesting>().f)}};
      case DocKind::Annotated: {
        const auto& c = n.template as<typename N::Annotated>();
        return G{typename G::Annotated{c.ann, of(s, c.doc)}};
      }
    }
    return G{typename G::Fail{}};
  }
};

}  // namespace detail

// The mirror of d, sampling the column, page-width and nesting functions at
// the given arguments, in list order.
template <class A>
Diag<A> diagPrime(std::vector<Int> columns, std::vector<PageWidth> widths, std::vector<Int> nestings,
                  const Doc<A>& d) {
  using C = detail::DiagConv<A>;
  auto s = std::make_shared<const typename C::Samples>(
      typename C::Samples{std::move(columns), std::move(widths), std::move(nestings)});
  return C::of(s, d);
}

// Samples at column 10, the default page width and nesting 10.
template <class A>
Diag<A> diag(const Doc<A>& d) {
  // Each {10} is a list with the single element 10, not ten elements, so a Column node gets one
  // sample, f(10).
  return Debug::diagPrime<A>({10}, {defaultPageWidth()}, {10}, d);
}

}  // namespace Layoutic::Internal::Debug

template <class A>
struct tarnik::Text::Show::Show<Layoutic::Internal::Debug::Diag<A>>
    : tarnik::Text::Show::ShowDefaults<Layoutic::Internal::Debug::Diag<A>> {
  // Printing converts everything it reaches, so it calls the sampled functions and ends only if
  // the mirrored document is finite.
  static void showsPrec(Int d, const Layoutic::Internal::Debug::Diag<A>& x, std::string& out) {
    using namespace Layoutic::Internal;
    using G = Debug::DiagNode<A>;
    const auto& n = x.node();
    auto con = [&](const char* name, auto&&... fields) { tarnik::Text::Show::showConstructor(d, name, out, fields...); };
    auto samples = [&](const char* name, const auto& ss) {
      // A constructor's argument is shown at precedence 11, so a nested sample list is
      // parenthesised. A Column sampled at 10 whose function gives Empty prints as Column
      // [(10,Empty)] at d = 0 and as (Column [(10,Empty)]) at d = 11.
      tarnik::Text::Show::showParen(
          d >= 11,
          [&](std::string& o) {
            o += name;
            o += " [";
            bool first = true;
            for (const auto& [k, v] : ss) {
              if (!first) o += ',';
              first = false;
              o += '(';
              // Precedence 0, because the brackets and comma already delimit key and value.
              tarnik::Text::Show::showsPrec(0, k, o);
              o += ',';
              tarnik::Text::Show::showsPrec(0, v, o);
              o += ')';
            }
            o += ']';
          },
          out);
    };
    switch (n.kind()) {
      case DocKind::Fail: out += "Fail"; return;
      case DocKind::Empty: out += "Empty"; return;
      case DocKind::Line: out += "Line"; return;
      case DocKind::Char: con("Char", n.template as<typename G::Char>().ch); return;
      case DocKind::Text: con("Text", n.template as<typename G::Text>().length, n.template as<typename G::Text>().text); return;
      case DocKind::FlatAlt: con("FlatAlt", n.template as<typename G::FlatAlt>().first, n.template as<typename G::FlatAlt>().second); return;
      case DocKind::Cat: con("Cat", n.template as<typename G::Cat>().left, n.template as<typename G::Cat>().right); return;
      case DocKind::Nest: con("Nest", n.template as<typename G::Nest>().indent, n.template as<typename G::Nest>().diag); return;
      case DocKind::Union: con("Union", n.template as<typename G::Union>().first, n.template as<typename G::Union>().second); return;
      case DocKind::Column: samples("Column", n.template as<typename G::Column>().samples); return;
      case DocKind::WithPageWidth: samples("WithPageWidth", n.template as<typename G::WithPageWidth>().samples); return;
      case DocKind::Nesting: samples("Nesting", n.template as<typename G::Nesting>().samples); return;
      case DocKind::Annotated:
        con("Annotated", n.template as<typename G::Annotated>().ann.force(), n.template as<typename G::Annotated>().diag);
        return;
    }
  }
};

}  // namespace tarnik
