#pragma once
// Building documents: concatenation, repetition, nesting, grouping,
// separation, alignment, enclosure and annotations.

#include <concepts>
#include <cstdint>
#include <type_traits>
#include <initializer_list>
#include <utility>
#include <vector>

#include <Data/List.hpp>
#include <Layoutic/Internal/Types.hpp>

namespace tarnik {

namespace Layoutic::Internal {

using Data::List::List;

// The count of a repetition does not fit the text's size: "overflow".
[[noreturn]] void textOverflow();
// n spaces (U+0020); the empty text for n <= 0.
Data::Text::Text textSpaces(Int n);

// ---------------------------------------------------------------- constants

template <class A>
Doc<A> emptyDoc() {
  return Doc<A>::Empty();
}
// The shared one-space document.
template <class A>
Doc<A> spaceDoc() {
  static const Doc<A> d = Doc<A>::Char(U' ');
  return d;
}
template <class A>
Doc<A> line() {
  static const Doc<A> d = Doc<A>::FlatAlt(Doc<A>::Line(), Internal::spaceDoc<A>());
  return d;
}
template <class A>
Doc<A> linePrime() {
  static const Doc<A> d = Doc<A>::FlatAlt(Doc<A>::Line(), Doc<A>::Empty());
  return d;
}
template <class A>
Doc<A> softline() {
  static const Doc<A> d = Doc<A>::Union(Internal::spaceDoc<A>(), Doc<A>::Line());
  return d;
}
template <class A>
Doc<A> softlinePrime() {
  static const Doc<A> d = Doc<A>::Union(Doc<A>::Empty(), Doc<A>::Line());
  return d;
}
template <class A>
Doc<A> hardline() {
  return Doc<A>::Line();
}

// ---------------------------------------------------------------- primitives

// The cheapest document showing t, which must hold no line break.
template <class A>
Doc<A> unsafeTextWithoutNewlines(const Data::Text::Text& t) {
  if (t.lengthUtf8() == 0) return Doc<A>::Empty();
  Int n = Data::Text::length(t);
  if (n == 1) return Doc<A>::Char(*t.begin());
  return Doc<A>::Text(n, t);
}

template <class A>
Doc<A> opLessGreater(Doc<A> x, Doc<A> y) {
  return Doc<A>::Cat(std::move(x), std::move(y));
}
template <class A>
Doc<A> mappend(Doc<A> x, Doc<A> y) {
  return Doc<A>::Cat(std::move(x), std::move(y));
}
template <class A>
Doc<A> mempty() {
  return Doc<A>::Empty();
}

template <class A>
Doc<A> opLessPlusGreater(Doc<A> x, Doc<A> y) {
  return Doc<A>::Cat(std::move(x), Doc<A>::Cat(Internal::spaceDoc<A>(), std::move(y)));
}

template <class A>
Doc<A> nest(Int i, Doc<A> x) {
  if (i == 0) return x;
  return Doc<A>::Nest(i, std::move(x));
}

template <class A>
Doc<A> flatAlt(Doc<A> x, Doc<A> y) {
  return Doc<A>::FlatAlt(std::move(x), std::move(y));
}

namespace detail {

// The right-nested fold of a list with `sep` between neighbours; the join of
// the rest is deferred.
template <class A, class Join>
Doc<A> foldRight(List<Doc<A>> ds, Join join) {
  const auto* c = ds.cell();
  if (c == nullptr) return Doc<A>::Empty();
  const auto* n = c->tail.cell();
  if (n == nullptr) return c->head.force();
  List<Doc<A>> rest = c->tail;
  Doc<A> r = Doc<A>::delay([rest, join] { return detail::foldRight<A>(rest, join); });
  return join(c->head.force(), std::move(r));
}

template <class R>
auto toDocList(const R& r) {
  return Data::List::fromRange(r);
}

}  // namespace detail

template <class A>
Doc<A> hcat(List<Doc<A>> ds) {
  return detail::foldRight<A>(std::move(ds), [](Doc<A> x, Doc<A> y) { return Doc<A>::Cat(std::move(x), std::move(y)); });
}
template <class A>
Doc<A> hcat(const std::vector<Doc<A>>& ds) {
  return Internal::hcat(Data::List::fromRange(ds));
}
template <class A>
Doc<A> mconcat(const std::vector<Doc<A>>& ds) {
  return Internal::hcat(ds);
}
// A non-empty list: as `hcat`.
template <class A>
Doc<A> sconcat(const std::vector<Doc<A>>& ds) {
  return Internal::hcat(ds);
}

// The documents folded from the right with f, or `Empty`; one document is
// returned as it is.
template <class A, class F>
Doc<A> concatWith(F f, const std::vector<Doc<A>>& ds) {
  if (ds.empty()) return Doc<A>::Empty();
  Doc<A> acc = ds.back();
  for (auto i = ds.size() - 1; i-- > 0;) acc = f(ds[i], std::move(acc));
  return acc;
}

// x repeated n times; repeated text is one `Text` node. A count beyond the
// signed 64-bit range raises "overflow" instead of being truncated.
template <class A, std::integral N>
Doc<A> stimes(N n, const Doc<A>& x) {
  if (n <= 0) return Doc<A>::Empty();
  if (n == 1) return x;
  if constexpr (std::is_unsigned_v<N> && sizeof(N) >= sizeof(Int)) {
    if (n > static_cast<N>(INT64_MAX)) textOverflow();
  }
  Int m = static_cast<Int>(n);
  const auto& node = x.node();
  using Node = DocNode<A>;
  switch (node.kind()) {
    case DocKind::Fail:
    case DocKind::Empty: return x;
    case DocKind::Char: {
      auto t = Data::Text::replicate(m, Data::Text::singleton(node.template as<typename Node::Char>().ch));
      return Doc<A>::Text(m, std::move(t));
    }
    case DocKind::Text: {
      const auto& tx = node.template as<typename Node::Text>();
      auto len = Data::Int::mulOverflow(m, tx.length);
      if (len.overflow) textOverflow();
      if (tx.text.lengthUtf8() == 0) return Doc<A>::Text(len.value, Data::Text::Text());
      return Doc<A>::Text(len.value, Data::Text::replicate(m, tx.text));
    }
    default: {
      // Right-nested copies sharing x, built one deferred copy at a time.
      struct Copies {
        static Doc<A> from(Int k, Doc<A> x) {
          if (k == 1) return x;
          return Doc<A>::Cat(x, Doc<A>::delay([k, x] { return from(k - 1, x); }));
        }
      };
      return Copies::from(m, x);
    }
  }
}

// ---------------------------------------------------------------- flattening

template <class A>
Doc<A> flatten(const Doc<A>& x);

namespace detail {
template <class A, class F>
auto thenFlatten(F f) {
  return [f = std::move(f)](auto v) { return Internal::flatten<A>(f(v)); };
}
}  // namespace detail

// x with every line break removed; every part is built when it is read.
template <class A>
Doc<A> flatten(const Doc<A>& x0) {
  using Node = DocNode<A>;
  Doc<A> x = x0;
  for (;;) {
    const auto& n = x.node();
    switch (n.kind()) {
      case DocKind::Fail:
      case DocKind::Empty:
      case DocKind::Char:
      case DocKind::Text: return x;
      case DocKind::Line: return Doc<A>::Fail();
      case DocKind::FlatAlt: x = Doc<A>(n.template as<typename Node::FlatAlt>().second); continue;
      case DocKind::Union: x = Doc<A>(n.template as<typename Node::Union>().first); continue;
      case DocKind::Cat: {
        const auto& c = n.template as<typename Node::Cat>();
        Doc<A> a = c.left, b = c.right;
        return Doc<A>::Cat(Doc<A>::delay([a] { return Internal::flatten(a); }), Doc<A>::delay([b] { return Internal::flatten(b); }));
      }
      case DocKind::Nest: {
        const auto& c = n.template as<typename Node::Nest>();
        Doc<A> a = c.doc;
        return Doc<A>::Nest(c.indent, Doc<A>::delay([a] { return Internal::flatten(a); }));
      }
      case DocKind::Column:
        return Doc<A>::Column(detail::thenFlatten<A>(n.template as<typename Node::Column>().f));
      case DocKind::WithPageWidth:
        return Doc<A>::WithPageWidth(detail::thenFlatten<A>(n.template as<typename Node::WithPageWidth>().f));
      case DocKind::Nesting:
        return Doc<A>::Nesting(detail::thenFlatten<A>(n.template as<typename Node::Nesting>().f));
      case DocKind::Annotated: {
        const auto& c = n.template as<typename Node::Annotated>();
        Doc<A> a = c.doc;
        return Doc<A>::Annotated(c.ann, Doc<A>::delay([a] { return Internal::flatten(a); }));
      }
    }
  }
}

// Whether removing the line breaks changes x. Concatenations, nestings and
// annotations are walked with an explicit stack, so a deep document needs no
// deep native stack; the right part of a `Cat` whose left part can never be
// flat is not examined.
template <class A>
FlattenResult<Doc<A>> changesUponFlattening(const Doc<A>& x) {
  using Node = DocNode<A>;
  using R = FlattenResult<Doc<A>>;
  struct Frame {
    Doc<A> d;
    bool right;
    R left;
  };
  std::vector<Frame> stack;
  Doc<A> cur = x;
  R result = R::AlreadyFlat();
  for (;;) {
    // Down to a leaf of the walk.
    for (bool descend = true; descend;) {
      const auto& n = cur.node();
      descend = false;
      switch (n.kind()) {
        case DocKind::Fail:
        case DocKind::Line: result = R::NeverFlat(); break;
        case DocKind::Empty:
        case DocKind::Char:
        case DocKind::Text: result = R::AlreadyFlat(); break;
        case DocKind::FlatAlt: {
          Doc<A> b = n.template as<typename Node::FlatAlt>().second;
          result = R::Flattened(Doc<A>::delay([b] { return Internal::flatten(b); }));
          break;
        }
        case DocKind::Union: result = R::Flattened(n.template as<typename Node::Union>().first); break;
        case DocKind::Column:
        case DocKind::WithPageWidth:
        case DocKind::Nesting: result = R::Flattened(Internal::flatten(cur)); break;
        case DocKind::Cat: {
          Doc<A> l = n.template as<typename Node::Cat>().left;
          stack.push_back(Frame{cur, false, R::AlreadyFlat()});
          cur = std::move(l);
          descend = true;
          break;
        }
        case DocKind::Nest: {
          Doc<A> d = n.template as<typename Node::Nest>().doc;
          stack.push_back(Frame{cur, false, R::AlreadyFlat()});
          cur = std::move(d);
          descend = true;
          break;
        }
        case DocKind::Annotated: {
          Doc<A> d = n.template as<typename Node::Annotated>().doc;
          stack.push_back(Frame{cur, false, R::AlreadyFlat()});
          cur = std::move(d);
          descend = true;
          break;
        }
      }
    }
    // Up, combining, until a right part remains to be examined.
    bool again = false;
    while (!stack.empty() && !again) {
      Frame& f = stack.back();
      const auto& n = f.d.node();
      switch (n.kind()) {
        case DocKind::Nest:
          if (result.isFlattened())
            result = R::Flattened(Doc<A>::Nest(n.template as<typename Node::Nest>().indent, *result.value));
          stack.pop_back();
          break;
        case DocKind::Annotated:
          if (result.isFlattened())
            result = R::Flattened(Doc<A>::Annotated(n.template as<typename Node::Annotated>().ann, *result.value));
          stack.pop_back();
          break;
        default: {  // Cat
          const auto& c = n.template as<typename Node::Cat>();
          if (!f.right) {
            if (result.kind == R::Kind::NeverFlat) {
              stack.pop_back();
              break;
            }
            f.left = std::move(result);
            f.right = true;
            cur = c.right;
            again = true;
            break;
          }
          R l = std::move(f.left);
          if (result.kind == R::Kind::NeverFlat) {
            // stays NeverFlat
          } else if (l.isFlattened() && result.isFlattened()) {
            result = R::Flattened(Doc<A>::Cat(*l.value, *result.value));
          } else if (l.isFlattened()) {
            result = R::Flattened(Doc<A>::Cat(*l.value, c.right));
          } else if (result.isFlattened()) {
            result = R::Flattened(Doc<A>::Cat(c.left, *result.value));
          }
          stack.pop_back();
          break;
        }
      }
    }
    if (!again) return result;
  }
}

// x, or a `Union` offering its flattened form first.
template <class A>
Doc<A> group(const Doc<A>& x) {
  using Node = DocNode<A>;
  const auto& n = x.node();
  switch (n.kind()) {
    case DocKind::FlatAlt: {
      const auto& b = n.template as<typename Node::FlatAlt>().second;
      auto r = Internal::changesUponFlattening(b);
      if (r.isFlattened()) return Doc<A>::Union(*r.value, x);
      if (r.kind == FlattenResult<Doc<A>>::Kind::AlreadyFlat) return Doc<A>::Union(b, x);
      return x;
    }
    case DocKind::Union: return x;
    default: {
      auto r = Internal::changesUponFlattening(x);
      if (r.isFlattened()) return Doc<A>::Union(*r.value, x);
      return x;
    }
  }
}

// ---------------------------------------------------------------- separation

template <class A>
Doc<A> hsep(List<Doc<A>> ds) {
  return detail::foldRight<A>(std::move(ds), [](Doc<A> x, Doc<A> y) {
    return Doc<A>::Cat(std::move(x), Doc<A>::Cat(Internal::spaceDoc<A>(), std::move(y)));
  });
}
template <class A>
Doc<A> hsep(const std::vector<Doc<A>>& ds) {
  return Internal::hsep(Data::List::fromRange(ds));
}

// Every element but the last followed by p; produced cell by cell.
template <class A>
List<Doc<A>> punctuate(Doc<A> p, List<Doc<A>> ds) {
  const auto* c = ds.cell();
  if (c == nullptr || c->tail.cell() == nullptr) return ds;
  struct Step {
    static List<Doc<A>> from(Doc<A> p, List<Doc<A>> xs) {
      return List<Doc<A>>::delay([p, xs]() -> List<Doc<A>> {
        const auto* c = xs.cell();
        if (c == nullptr) return xs;
        if (c->tail.cell() == nullptr) return xs;
        Lazy<Doc<A>> h = c->head;
        auto cat = Lazy<Doc<A>>::delay([h, p] { return Doc<A>::Cat(h.force(), p); });
        return Data::List::cons(std::move(cat), from(p, c->tail));
      });
    }
  };
  return Step::from(std::move(p), std::move(ds));
}
template <class A>
std::vector<Doc<A>> punctuate(const Doc<A>& p, const std::vector<Doc<A>>& ds) {
  std::vector<Doc<A>> out;
  out.reserve(ds.size());
  for (std::size_t i = 0; i < ds.size(); ++i) out.push_back(i + 1 < ds.size() ? Doc<A>::Cat(ds[i], p) : ds[i]);
  return out;
}

template <class A>
Doc<A> vsep(List<Doc<A>> ds) {
  return detail::foldRight<A>(std::move(ds), [](Doc<A> x, Doc<A> y) {
    return Doc<A>::Cat(std::move(x), Doc<A>::Cat(Internal::line<A>(), std::move(y)));
  });
}
template <class A>
Doc<A> vsep(const std::vector<Doc<A>>& ds) {
  return Internal::vsep(Data::List::fromRange(ds));
}

template <class A>
Doc<A> vcat(List<Doc<A>> ds) {
  return detail::foldRight<A>(std::move(ds), [](Doc<A> x, Doc<A> y) {
    return Doc<A>::Cat(std::move(x), Doc<A>::Cat(Internal::linePrime<A>(), std::move(y)));
  });
}
template <class A>
Doc<A> vcat(const std::vector<Doc<A>>& ds) {
  return Internal::vcat(Data::List::fromRange(ds));
}

template <class A>
Doc<A> fillSep(List<Doc<A>> ds) {
  return detail::foldRight<A>(std::move(ds), [](Doc<A> x, Doc<A> y) {
    return Doc<A>::Cat(std::move(x), Doc<A>::Cat(Internal::softline<A>(), std::move(y)));
  });
}
template <class A>
Doc<A> fillSep(const std::vector<Doc<A>>& ds) {
  return Internal::fillSep(Data::List::fromRange(ds));
}

template <class A>
Doc<A> fillCat(List<Doc<A>> ds) {
  return detail::foldRight<A>(std::move(ds), [](Doc<A> x, Doc<A> y) {
    return Doc<A>::Cat(std::move(x), Doc<A>::Cat(Internal::softlinePrime<A>(), std::move(y)));
  });
}
template <class A>
Doc<A> fillCat(const std::vector<Doc<A>>& ds) {
  return Internal::fillCat(Data::List::fromRange(ds));
}

// One line without separation when that fits, otherwise one per line.
template <class A>
Doc<A> cat(List<Doc<A>> ds) {
  const auto* c = ds.cell();
  if (c == nullptr) return Doc<A>::Empty();
  if (c->tail.cell() == nullptr) return Internal::group(c->head.force());
  Doc<A> v = Internal::vcat(ds);
  auto r = Internal::changesUponFlattening(v);
  if (r.isFlattened()) return Doc<A>::Union(*r.value, v);
  return v;
}
template <class A>
Doc<A> cat(const std::vector<Doc<A>>& ds) {
  return Internal::cat(Data::List::fromRange(ds));
}

template <class A>
Doc<A> sep(List<Doc<A>> ds) {
  const auto* c = ds.cell();
  if (c == nullptr) return Doc<A>::Empty();
  return Internal::group(Internal::vsep(std::move(ds)));
}
template <class A>
Doc<A> sep(const std::vector<Doc<A>>& ds) {
  return Internal::sep(Data::List::fromRange(ds));
}

// ---------------------------------------------------------------- layout state

template <class A>
Doc<A> column(std::function<Doc<A>(Int)> f) {
  return Doc<A>::Column(std::move(f));
}
template <class A>
Doc<A> nesting(std::function<Doc<A>(Int)> f) {
  return Doc<A>::Nesting(std::move(f));
}
template <class A>
Doc<A> pageWidth(std::function<Doc<A>(PageWidth)> f) {
  return Doc<A>::WithPageWidth(std::move(f));
}

// d followed by f of the number of columns d advanced.
template <class A>
Doc<A> width(Doc<A> d, std::function<Doc<A>(Int)> f) {
  return Doc<A>::Column([d, f](Int c1) {
    return Doc<A>::Cat(d, Doc<A>::Column([f, c1](Int c2) { return f(subInt(c2, c1)); }));
  });
}

// d with its nesting set to the column at which it starts.
template <class A>
Doc<A> align(Doc<A> d) {
  return Doc<A>::Column([d](Int k) {
    return Doc<A>::Nesting([d, k](Int i) { return k == i ? d : Doc<A>::Nest(subInt(k, i), d); });
  });
}

template <class A>
Doc<A> hang(Int i, Doc<A> d) {
  Doc<A> n = Doc<A>::delay([i, d] { return Internal::nest(i, d); });
  return Internal::align(std::move(n));
}

// Spaces then d, with the lines of d indented to the block's start plus i.
template <class A>
Doc<A> spaces(Int k);

template <class A>
Doc<A> indent(Int i, Doc<A> d) {
  Doc<A> body = Doc<A>::delay(
      [i, d] { return i == 0 ? Doc<A>::Cat(Doc<A>::Empty(), d) : Doc<A>::Nest(i, Doc<A>::Cat(Internal::spaces<A>(i), d)); });
  return Doc<A>::Column([body](Int k) {
    return Doc<A>::Nesting([body, k](Int n) { return subInt(k, n) == 0 ? body : Doc<A>::Nest(subInt(k, n), body); });
  });
}

// The space run of k columns.
template <class A>
Doc<A> spaces(Int k) {
  if (k <= 0) return Doc<A>::Empty();
  if (k == 1) return Internal::spaceDoc<A>();
  return Doc<A>::Text(k, textSpaces(k));
}

template <class A>
Doc<A> fill(Int n, Doc<A> d) {
  return Internal::width<A>(std::move(d), [n](Int w) { return Internal::spaces<A>(subInt(n, w)); });
}

template <class A>
Doc<A> fillBreak(Int n, Doc<A> d) {
  return Internal::width<A>(std::move(d), [n](Int w) {
    if (w <= n) return Internal::spaces<A>(subInt(n, w));
    return n == 0 ? Internal::linePrime<A>() : Doc<A>::Nest(n, Internal::linePrime<A>());
  });
}

template <class A>
Doc<A> enclose(Doc<A> l, Doc<A> r, Doc<A> x) {
  return Doc<A>::Cat(std::move(l), Doc<A>::Cat(std::move(x), std::move(r)));
}
template <class A>
Doc<A> surround(Doc<A> x, Doc<A> l, Doc<A> r) {
  return Doc<A>::Cat(std::move(l), Doc<A>::Cat(std::move(x), std::move(r)));
}

// The documents between l and r separated by s: on one line when it fits,
// otherwise one per line with s starting the later lines.
template <class A>
Doc<A> encloseSep(Doc<A> l, Doc<A> r, Doc<A> s, List<Doc<A>> ds) {
  const auto* c = ds.cell();
  if (c == nullptr) return Doc<A>::Cat(std::move(l), std::move(r));
  if (c->tail.cell() == nullptr) return Doc<A>::Cat(std::move(l), Doc<A>::Cat(c->head.force(), std::move(r)));
  // The separators l, s, s, …: one cell that refers to itself after l.
  auto seps = Data::List::cons(l, Data::List::cycle(List<Doc<A>>{s}));
  auto elems = Data::List::zipWith([](const Doc<A>& p, const Doc<A>& d) { return Doc<A>::Cat(p, d); }, seps, ds);
  auto joined = detail::foldRight<A>(elems, [](Doc<A> x, Doc<A> y) {
    return Doc<A>::Cat(std::move(x), Doc<A>::Cat(Internal::linePrime<A>(), std::move(y)));
  });
  Doc<A> g = Doc<A>::delay([joined] { return Internal::group(joined); });
  return Doc<A>::Cat(std::move(g), std::move(r));
}
template <class A>
Doc<A> encloseSep(Doc<A> l, Doc<A> r, Doc<A> s, const std::vector<Doc<A>>& ds) {
  return Internal::encloseSep(std::move(l), std::move(r), std::move(s), Data::List::fromRange(ds));
}

// The same of a braced list (`vsep({a, b})`), whose element type a vector
// parameter cannot deduce.
template <class A>
Doc<A> hcat(std::initializer_list<Doc<A>> ds) {
  return Internal::hcat(std::vector<Doc<A>>(ds));
}
template <class A>
Doc<A> hsep(std::initializer_list<Doc<A>> ds) {
  return Internal::hsep(std::vector<Doc<A>>(ds));
}
template <class A>
Doc<A> vsep(std::initializer_list<Doc<A>> ds) {
  return Internal::vsep(std::vector<Doc<A>>(ds));
}
template <class A>
Doc<A> vcat(std::initializer_list<Doc<A>> ds) {
  return Internal::vcat(std::vector<Doc<A>>(ds));
}
template <class A>
Doc<A> fillSep(std::initializer_list<Doc<A>> ds) {
  return Internal::fillSep(std::vector<Doc<A>>(ds));
}
template <class A>
Doc<A> fillCat(std::initializer_list<Doc<A>> ds) {
  return Internal::fillCat(std::vector<Doc<A>>(ds));
}
template <class A>
Doc<A> cat(std::initializer_list<Doc<A>> ds) {
  return Internal::cat(std::vector<Doc<A>>(ds));
}
template <class A>
Doc<A> sep(std::initializer_list<Doc<A>> ds) {
  return Internal::sep(std::vector<Doc<A>>(ds));
}
template <class A>
std::vector<Doc<A>> punctuate(const Doc<A>& p, std::initializer_list<Doc<A>> ds) {
  return Internal::punctuate(p, std::vector<Doc<A>>(ds));
}
template <class A, class F>
Doc<A> concatWith(F f, std::initializer_list<Doc<A>> ds) {
  return Internal::concatWith(std::move(f), std::vector<Doc<A>>(ds));
}
template <class A>
Doc<A> encloseSep(Doc<A> l, Doc<A> r, Doc<A> s, std::initializer_list<Doc<A>> ds) {
  return Internal::encloseSep(std::move(l), std::move(r), std::move(s), std::vector<Doc<A>>(ds));
}

// one when n equals 1, otherwise many.
template <class T, class N>
T plural(T one, T many, const N& n) {
  return n == static_cast<N>(1) ? std::move(one) : std::move(many);
}

// ---------------------------------------------------------------- annotations

template <class A>
Doc<A> annotate(Lazy<A> a, Doc<A> x) {
  return Doc<A>::Annotated(std::move(a), std::move(x));
}
template <class A>
Doc<A> annotate(const A& a, Doc<A> x) {
  return Doc<A>::Annotated(Lazy<A>(a), std::move(x));
}

// The document with every annotation a replaced by the annotations of re(a),
// the first outermost; rebuilt node by node as it is read.
template <class B, class A, class F>
Doc<B> alterAnnotations(F re, const Doc<A>& d);

namespace detail {

template <class B, class A, class F>
struct Alter {
  static Doc<B> walk(const std::shared_ptr<F>& re, const Doc<A>& d) {
    return Doc<B>::delay([re, d] { return step(re, d); });
  }
  template <class G>
  static auto compose(const std::shared_ptr<F>& re, G g) {
    return [re, g = std::move(g)](auto v) { return step(re, g(v)); };
  }
  static Doc<B> wrap(List<B> bs, Doc<B> inner) {
    const auto* c = bs.cell();
    if (c == nullptr) return inner;
    List<B> rest = c->tail;
    return Doc<B>::Annotated(c->head, Doc<B>::delay([rest, inner] { return wrap(rest, inner); }));
  }
  static Doc<B> step(const std::shared_ptr<F>& re, const Doc<A>& d) {
    using N = DocNode<A>;
    const auto& n = d.node();
    switch (n.kind()) {
      case DocKind::Fail: return Doc<B>::Fail();
      case DocKind::Empty: return Doc<B>::Empty();
      case DocKind::Line: return Doc<B>::Line();
      case DocKind::Char: return Doc<B>::Char(n.template as<typename N::Char>().ch);
      case DocKind::Text: {
        const auto& t = n.template as<typename N::Text>();
        return Doc<B>::Text(t.length, t.text);
      }
      case DocKind::FlatAlt: {
        const auto& c = n.template as<typename N::FlatAlt>();
        return Doc<B>::FlatAlt(walk(re, c.first), walk(re, c.second));
      }
      case DocKind::Cat: {
        const auto& c = n.template as<typename N::Cat>();
        return Doc<B>::Cat(walk(re, c.left), walk(re, c.right));
      }
      case DocKind::Nest: {
        const auto& c = n.template as<typename N::Nest>();
        return Doc<B>::Nest(c.indent, walk(re, c.doc));
      }
      case DocKind::Union: {
        const auto& c = n.template as<typename N::Union>();
        return Doc<B>::Union(walk(re, c.first), walk(re, c.second));
      }
      case DocKind::Column: return Doc<B>::Column(compose(re, n.template as<typename N::Column>().f));
      case DocKind::WithPageWidth:
        return Doc<B>::WithPageWidth(compose(re, n.template as<typename N::WithPageWidth>().f));
      case DocKind::Nesting: return Doc<B>::Nesting(compose(re, n.template as<typename N::Nesting>().f));
      case DocKind::Annotated: {
        const auto& c = n.template as<typename N::Annotated>();
        Doc<B> inner = walk(re, c.doc);
        List<B> bs = (*re)(c.ann);
        return wrap(std::move(bs), std::move(inner));
      }
    }
    return Doc<B>::Fail();
  }
};

}  // namespace detail

// re takes the annotation's deferred cell (`Lazy<A>`) and gives a `List<B>`.
template <class B, class A, class F>
Doc<B> alterAnnotations(F re, const Doc<A>& d) {
  auto p = std::make_shared<F>(std::move(re));
  return detail::Alter<B, A, F>::walk(p, d);
}

template <class B, class A, class F>
Doc<B> reAnnotate(F re, const Doc<A>& d) {
  auto one = [re = std::move(re)](const Lazy<A>& a) {
    return Data::List::cons(Lazy<B>::delay([re, a] { return B(re(a.force())); }), List<B>());
  };
  return Internal::alterAnnotations<B>(std::move(one), d);
}

template <class B, class A>
Doc<B> unAnnotate(const Doc<A>& d) {
  return Internal::alterAnnotations<B>([](const Lazy<A>&) { return List<B>(); }, d);
}

// Every annotation replaced by b, one shared list for all of them.
template <class B, class A>
Doc<B> replaceAnnotations(const B& b, const Doc<A>& d) {
  List<B> l{b};
  return Internal::alterAnnotations<B>([l](const Lazy<A>&) { return l; }, d);
}

template <class B, class A, class F>
Doc<B> fmap(F re, const Doc<A>& d) {
  return Internal::reAnnotate<B>(std::move(re), d);
}

}  // namespace Layoutic::Internal

}  // namespace tarnik
