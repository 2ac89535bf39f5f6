#pragma once
// Fusion: adjacent characters and texts merged into one `Text`, `Empty`
// dropped from concatenations, directly nested `Nest` nodes added up. The
// result is built as it is read. A run of pieces is collected and copied
// into its text once, so merging n pieces costs their total size.

#include <vector>
#include <optional>

#include <Layoutic/Internal/Combinators.hpp>

namespace tarnik {

namespace Layoutic::Internal {

template <class A>
Doc<A> fuse(FusionDepth depth, const Doc<A>& x);

namespace detail {

template <class A>
struct Fuse {
  using N = DocNode<A>;

  // A document; or a merged run of text not yet copied into one text,
  // possibly followed by the rewritten rest of its concatenation.
  struct Item {
    std::optional<Doc<A>> doc;
    // The run's pieces: `front` in reverse order, then `back` in order.
    std::vector<Data::Text::Text> front, back;
    Int length = 0;
    std::optional<Doc<A>> tail;
    // The result is the rewrite of `doc`, left to the caller's loop.
    bool refuse = false;

    bool isRun() const noexcept { return !doc; }
    bool textLike() const {
      if (!doc) return !tail;
      auto k = doc->kind();
      return k == DocKind::Char || k == DocKind::Text;
    }
  };

  static Item ofDoc(Doc<A> d) { return Item{std::move(d), {}, {}, 0, std::nullopt, false}; }

  static Item run(const Doc<A>& d) {
    Item r;
    const auto& n = d.node();
    if (n.kind() == DocKind::Char) {
      r.back.push_back(Data::Text::singleton(n.template as<typename N::Char>().ch));
      r.length = 1;
    } else {
      const auto& t = n.template as<typename N::Text>();
      r.back.push_back(t.text);
      r.length = t.length;
    }
    return r;
  }
  // The text a followed by the text of b (b's tail is kept).
  static Item merge(Item a, Item b) {
    if (!a.isRun()) a = run(*a.doc);
    if (!b.isRun()) b = run(*b.doc);
    Int length = Internal::addInt(a.length, b.length);
    // The larger run takes the smaller one's pieces.
    if (a.front.size() + a.back.size() >= b.front.size() + b.back.size()) {
      for (auto it = b.front.rbegin(); it != b.front.rend(); ++it) a.back.push_back(std::move(*it));
      for (auto& p : b.back) a.back.push_back(std::move(p));
      a.length = length;
      a.tail = std::move(b.tail);
      return a;
    }
    for (auto it = a.back.rbegin(); it != a.back.rend(); ++it) b.front.push_back(std::move(*it));
    for (auto& p : a.front) b.front.push_back(std::move(p));
    b.length = length;
    return b;
  }
  static Doc<A> materialise(Item i) {
    if (!i.isRun()) return *i.doc;
    std::vector<Data::Text::Text> ps(std::make_move_iterator(i.front.rbegin()), std::make_move_iterator(i.front.rend()));
    for (auto& p : i.back) ps.push_back(std::move(p));
    Doc<A> text = Doc<A>::Text(i.length, Data::Text::concat(std::span<const Data::Text::Text>(ps)));
    if (!i.tail) return text;
    return Doc<A>::Cat(std::move(text), std::move(*i.tail));
  }
  static Doc<A> later(FusionDepth depth, Doc<A> d) {
    return Doc<A>::delay([depth, d = std::move(d)] { return Internal::fuse(depth, d); });
  }
  static bool isLeaf(DocKind k) {
    return k == DocKind::Fail || k == DocKind::Empty || k == DocKind::Char || k == DocKind::Text || k == DocKind::Line;
  }
  // The rewrite of a document whose variant is known: a leaf is its own.
  static Doc<A> rewritten(FusionDepth depth, const Doc<A>& d) {
    return isLeaf(d.kind()) ? d : later(depth, d);
  }
  // The rewrite of i: a run or a text is its own rewrite; anything else is
  // handed back to the caller's loop.
  static Item fuseItem(Item i) {
    if (i.isRun() || i.textLike()) return i;
    i.refuse = true;
    return i;
  }

  // The rewrite of Cat(a, b) by the concatenation rules.
  static Item cat(FusionDepth depth, Item a, Item b) {
    for (;;) {
      if (!a.isRun() && a.doc->kind() == DocKind::Empty) return fuseItem(std::move(b));
      if (!b.isRun() && b.doc->kind() == DocKind::Empty) return fuseItem(std::move(a));
      if (a.textLike()) {
        if (b.textLike()) return merge(std::move(a), std::move(b));
        if (b.isRun()) {
          // b is a run followed by its rewritten rest.
          Doc<A> rest = std::move(*b.tail);
          b.tail.reset();
          a = merge(std::move(a), std::move(b));
          b = ofDoc(std::move(rest));
          continue;
        }
        if (b.doc->kind() == DocKind::Cat) {
          const auto& c = b.doc->node().template as<typename N::Cat>();
          Doc<A> b1 = c.left, b2 = c.right;
          if (b1.kind() == DocKind::Char || b1.kind() == DocKind::Text) {
            a = merge(std::move(a), ofDoc(b1));
            b = ofDoc(b2);
            continue;
          }
        }
      } else if (a.doc->kind() == DocKind::Cat) {
        const auto& c = a.doc->node().template as<typename N::Cat>();
        Doc<A> a1 = c.left, a2 = c.right;
        if (a2.kind() == DocKind::Char || a2.kind() == DocKind::Text) {
          b = cat(depth, ofDoc(a2), std::move(b));
          b.refuse = false;
          a = ofDoc(a1);
          continue;
        }
      }
      Doc<A> r = b.isRun() ? materialise(std::move(b)) : rewritten(depth, *b.doc);
      if (a.isRun()) {
        a.tail = std::move(r);
        return a;
      }
      Doc<A> l = rewritten(depth, *a.doc);
      return ofDoc(Doc<A>::Cat(std::move(l), std::move(r)));
    }
  }

  template <class F>
  static auto deep(FusionDepth depth, F f) {
    return [depth, f = std::move(f)](auto v) { return Internal::fuse(depth, f(v)); };
  }
};

}  // namespace detail

// x rewritten for fewer nodes; `Deep` also rewrites what the function-holding
// variants produce during layout.
template <class A>
Doc<A> fuse(FusionDepth depth, const Doc<A>& x0) {
  using F = detail::Fuse<A>;
  using N = DocNode<A>;
  Doc<A> x = x0;
  for (;;) {
    const auto& n = x.node();
    switch (n.kind()) {
      case DocKind::Cat: {
        const auto& c = n.template as<typename N::Cat>();
        auto r = F::cat(depth, F::ofDoc(c.left), F::ofDoc(c.right));
        if (r.refuse) {
          x = *r.doc;
          continue;
        }
        return F::materialise(std::move(r));
      }
      case DocKind::Nest: {
        const auto& c = n.template as<typename N::Nest>();
        Int i = c.indent;
        Doc<A> a = c.doc;
        for (;;) {
          auto k = a.kind();
          if (k == DocKind::Empty) return Doc<A>::Empty();
          if (k == DocKind::Char || k == DocKind::Text) return a;
          if (k != DocKind::Nest) break;
          const auto& inner = a.node().template as<typename N::Nest>();
          i = Internal::addInt(i, inner.indent);
          Doc<A> z = inner.doc;
          a = std::move(z);
        }
        if (i == 0) {
          x = std::move(a);
          continue;
        }
        return Doc<A>::Nest(i, F::later(depth, a));
      }
      case DocKind::FlatAlt: {
        const auto& c = n.template as<typename N::FlatAlt>();
        return Doc<A>::FlatAlt(F::later(depth, c.first), F::later(depth, c.second));
      }
      case DocKind::Union: {
        const auto& c = n.template as<typename N::Union>();
        return Doc<A>::Union(F::later(depth, c.first), F::later(depth, c.second));
      }
      case DocKind::Annotated: {
        const auto& c = n.template as<typename N::Annotated>();
        return Doc<A>::Annotated(c.ann, F::later(depth, c.doc));
      }
      case DocKind::Column:
        if (depth == FusionDepth::Shallow) return x;
        return Doc<A>::Column(F::deep(depth, n.template as<typename N::Column>().f));
      case DocKind::WithPageWidth:
        if (depth == FusionDepth::Shallow) return x;
        return Doc<A>::WithPageWidth(F::deep(depth, n.template as<typename N::WithPageWidth>().f));
      case DocKind::Nesting:
        if (depth == FusionDepth::Shallow) return x;
        return Doc<A>::Nesting(F::deep(depth, n.template as<typename N::Nesting>().f));
      default: return x;
    }
  }
}

}  // namespace Layoutic::Internal

}  // namespace tarnik
