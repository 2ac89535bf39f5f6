#pragma once
// Fusion: adjacent characters and texts merged into one `Text`, `Empty`
// dropped from concatenations, directly nested `Nest` nodes added up. The
// result is built as it is read. A run of pieces is collected and copied
// into its text once, so merging n pieces costs their total size.

#include <deque>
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

  // A document, or a merged run of text not yet copied into one text.
  struct Item {
    std::optional<Doc<A>> doc;
    std::deque<Data::Text::Text> pieces;
    Int length = 0;
    // The result is the rewrite of `doc`, left to the caller's loop.
    bool refuse = false;

    bool isRun() const noexcept { return !doc; }
    bool textLike() const {
      if (!doc) return true;
      auto k = doc->kind();
      return k == DocKind::Char || k == DocKind::Text;
    }
  };

  static Item run(const Doc<A>& d) {
    Item r;
    const auto& n = d.node();
    if (n.kind() == DocKind::Char) {
      r.pieces.push_back(Data::Text::singleton(n.template as<typename N::Char>().ch));
      r.length = 1;
    } else {
      const auto& t = n.template as<typename N::Text>();
      r.pieces.push_back(t.text);
      r.length = t.length;
    }
    return r;
  }
  // a followed by b, both text-like.
  static Item merge(Item a, Item b) {
    if (!a.isRun()) a = run(*a.doc);
    if (!b.isRun()) b = run(*b.doc);
    a.length = addInt(a.length, b.length);
    if (a.pieces.size() >= b.pieces.size()) {
      for (auto& p : b.pieces) a.pieces.push_back(std::move(p));
      return a;
    }
    for (auto it = a.pieces.rbegin(); it != a.pieces.rend(); ++it) b.pieces.push_front(std::move(*it));
    b.length = a.length;
    return b;
  }
  static Doc<A> materialise(Item i) {
    if (!i.isRun()) return *i.doc;
    std::vector<Data::Text::Text> ps(std::make_move_iterator(i.pieces.begin()), std::make_move_iterator(i.pieces.end()));
    return Doc<A>::Text(i.length, Data::Text::concat(std::span<const Data::Text::Text>(ps)));
  }
  static Doc<A> later(FusionDepth depth, Doc<A> d) {
    return Doc<A>::delay([depth, d = std::move(d)] { return fuse(depth, d); });
  }
  // The rewrite of i: a run or a text is its own rewrite; anything else is
  // handed back to the caller's loop.
  static Item fuseItem(Item i) {
    if (i.textLike()) return i;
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
        if (b.doc->kind() == DocKind::Cat) {
          const auto& c = b.doc->node().template as<typename N::Cat>();
          Doc<A> b1 = c.left, b2 = c.right;
          if (b1.kind() == DocKind::Char || b1.kind() == DocKind::Text) {
            a = merge(std::move(a), Item{b1, {}, 0});
            b = Item{b2, {}, 0};
            continue;
          }
        }
      } else if (a.doc->kind() == DocKind::Cat) {
        const auto& c = a.doc->node().template as<typename N::Cat>();
        Doc<A> a1 = c.left, a2 = c.right;
        if (a2.kind() == DocKind::Char || a2.kind() == DocKind::Text) {
          b = cat(depth, Item{a2, {}, 0}, std::move(b));
          a = Item{a1, {}, 0};
          continue;
        }
      }
      Doc<A> l = a.isRun() ? materialise(std::move(a)) : a.textLike() ? *a.doc : later(depth, *a.doc);
      Doc<A> r = b.isRun() ? materialise(std::move(b)) : b.textLike() ? *b.doc : later(depth, *b.doc);
      return Item{Doc<A>::Cat(std::move(l), std::move(r)), {}, 0};
    }
  }

  template <class F>
  static auto deep(FusionDepth depth, F f) {
    return [depth, f = std::move(f)](auto v) { return fuse(depth, f(v)); };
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
        auto r = F::cat(depth, typename F::Item{c.left, {}, 0}, typename F::Item{c.right, {}, 0});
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
          i = addInt(i, inner.indent);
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
