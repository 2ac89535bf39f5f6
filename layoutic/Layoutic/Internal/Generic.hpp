/*
 * Turns a document or stream into a nested sum of products and back, and describes its type and
 * constructors as data. `from` reads the node's kind and calls inject with that variant's
 * position; `to` hands the value to visit, which finds the position again and passes it to a
 * lambda that selects the matching factory. Both work on one level: child documents and stream
 * rests are passed along unconverted. The Alts tuple, the indices in `from`, the branches in `to`
 * and the constructor list in meta must therefore keep the same order.
 */
#pragma once
// Generic representations of documents and streams: the variants a sum in
// declaration order, nested to the right as the platform nests them; each
// variant the product of its fields. Characters, lengths and indentations
// appear as plain values, documents and rests as the (possibly deferred)
// handles they are, annotations as their deferred cells. `to` rebuilds
// through the variants' factories.

#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include <Data/Generics.hpp>
#include <Layoutic/Internal/Types.hpp>

namespace tarnik {

namespace Layoutic::Internal::detail {

// Right-nested sums: First :+: (Second :+: ...), with injection and the
// visit of the one alternative a value holds.
template <class... Alts>
struct RightSum;
// The last alternative stands bare, with no sum around it, which is why injection and visiting
// both treat a single remaining type as a special case.
template <class A>
struct RightSum<A> {
  using type = A;
};
// Three alternatives A, B and C give A :+: (B :+: C): a B is stored as R1 of L1, and a C as R1 of
// R1.
template <class A, class B, class... More>
struct RightSum<A, B, More...> {
  using type = Data::Generics::opColonPlusColon<A, typename RightSum<B, More...>::type>;
};

// The I-th alternative x as a value of the sum.
template <std::size_t I, class First, class... Rest, class X>
typename RightSum<First, Rest...>::type injectRight(X x) {
  if constexpr (sizeof...(Rest) == 0) {
    return x;
  } else if constexpr (I == 0) {
    return {Data::Generics::L1<First>{std::move(x)}};
  } else {
    using Tail = typename RightSum<Rest...>::type;
    // Steps past First: the remaining sum is built with the index lowered by one, then wrapped in
    // R1. Index 2 of four alternatives becomes R1{R1{L1{x}}}.
    return {Data::Generics::R1<Tail>{detail::injectRight<I - 1, Rest...>(std::move(x))}};
  }
}

// f(index, alternative) for the alternative r holds, its index counted from
// I.
template <std::size_t I, class First, class... Rest, class Rep, class F>
decltype(auto) visitRight(const Rep& r, F&& f) {
  if constexpr (sizeof...(Rest) == 0) {
    return f(std::integral_constant<std::size_t, I>{}, r);
  } else {
    // Which side is held is known only at run time, but the index is handed over as a type, so f
    // can branch on it with if constexpr. The return type is deduced, so f must return the same
    // type for each alternative.
    if (r.isL1()) return f(std::integral_constant<std::size_t, I>{}, r.l1());
    return detail::visitRight<I + 1, Rest...>(r.r1(), std::forward<F>(f));
  }
}

// The right-nested sum of a tuple's alternatives: building the i-th, and
// visiting the one a representation holds, giving a Result.
template <class Result, class Alternatives>
struct SumOf;
template <class Result, class... Ts>
struct SumOf<Result, std::tuple<Ts...>> {
  using type = typename RightSum<Ts...>::type;
  template <std::size_t I, class X>
  static type inject(X x) {
    return detail::injectRight<I, Ts...>(std::move(x));
  }
  template <class F>
  static Result visit(const type& r, F&& f) {
    return detail::visitRight<0, Ts...>(r, std::forward<F>(f));
  }
};

template <class X>
using K = Data::Generics::K1<X>;
template <class L, class R>
using P = Data::Generics::opColonStarColon<L, R>;

// The package the reflected names carry.
inline const char* const layouticPackage = "layoutic-0.1.0-3f9c2a7e";

}  // namespace Layoutic::Internal::detail

namespace Data::Generics {

// Positions run from 0 to 12. Several alternatives have the same type, such as FlatAlt, Cat and
// Union, or Fail, Empty and Line, so the compiler cannot notice a mix-up between them; the
// position alone tells them apart.
template <class A>
struct Generic<Layoutic::Internal::Doc<A>> {
  using D = Layoutic::Internal::Doc<A>;
  using Int = Layoutic::Internal::Int;
  template <class X>
  using K = Layoutic::Internal::detail::K<X>;
  template <class L, class R>
  using P = Layoutic::Internal::detail::P<L, R>;
  using DD = P<K<D>, K<D>>;
  using Alts = std::tuple<U1, U1, K<char32_t>, P<K<Int>, K<Data::Text::Text>>, U1, DD, DD, P<K<Int>, K<D>>, DD,
                          K<std::function<D(Int)>>, K<std::function<D(Layoutic::Internal::PageWidth)>>,
                          K<std::function<D(Int)>>, P<K<Data::Lazy::Lazy<A>>, K<D>>>;
  using Sum = Layoutic::Internal::detail::SumOf<D, Alts>;
  using Rep = typename Sum::type;

  static Rep from(const D& d) {
    using N = typename D::Node;
    using Layoutic::Internal::DocKind;
    const N& n = d.node();
    switch (n.kind()) {
      case DocKind::Fail: return Sum::template inject<0>(U1{});
      case DocKind::Empty: return Sum::template inject<1>(U1{});
      case DocKind::Char: return Sum::template inject<2>(K<char32_t>{n.template as<typename N::Char>().ch});
      case DocKind::Text: {
        const auto& t = n.template as<typename N::Text>();
        // The inner braces build one K1 for each field, length first. `to` reads them back as
        // x.left.unK1 and x.right.unK1.
        return Sum::template inject<3>(P<K<Int>, K<Data::Text::Text>>{{t.length}, {t.text}});
      }
      case DocKind::Line: return Sum::template inject<4>(U1{});
      case DocKind::FlatAlt: {
        const auto& x = n.template as<typename N::FlatAlt>();
        return Sum::template inject<5>(DD{{x.first}, {x.second}});
      }
      case DocKind::Cat: {
        const auto& x = n.template as<typename N::Cat>();
        return Sum::template inject<6>(DD{{x.left}, {x.right}});
      }
      case DocKind::Nest: {
        const auto& x = n.template as<typename N::Nest>();
        return Sum::template inject<7>(P<K<Int>, K<D>>{{x.indent}, {x.doc}});
      }
      case DocKind::Union: {
        const auto& x = n.template as<typename N::Union>();
        return Sum::template inject<8>(DD{{x.first}, {x.second}});
      }
      // The function is carried over uncalled. Nesting has the same type, so only positions 9 and
      // 11 separate the two.
      case DocKind::Column: return Sum::template inject<9>(K<std::function<D(Int)>>{n.template as<typename N::Column>().f});
      case DocKind::WithPageWidth:
        return Sum::template inject<10>(
            K<std::function<D(Layoutic::Internal::PageWidth)>>{n.template as<typename N::WithPageWidth>().f});
      case DocKind::Nesting:
        return Sum::template inject<11>(K<std::function<D(Int)>>{n.template as<typename N::Nesting>().f});
      case DocKind::Annotated: {
        const auto& x = n.template as<typename N::Annotated>();
        return Sum::template inject<12>(P<K<Data::Lazy::Lazy<A>>, K<D>>{{x.ann}, {x.doc}});
      }
    }
    return Sum::template inject<0>(U1{});
  }

  // Fields go to the factories as they are stored; for Text, the length is passed on and not
  // measured again here.
  static D to(const Rep& r) {
    return Sum::visit(r, [](auto index, const auto& x) -> D {
      // The lambda is instantiated once for each position and keeps one branch. Discarding the
      // others is necessary, because x.left exists for a product but not for U1 or a lone K1.
      constexpr std::size_t i = decltype(index)::value;
      if constexpr (i == 0) return D::Fail();
      else if constexpr (i == 1) return D::Empty();
      else if constexpr (i == 2) return D::Char(x.unK1);
      else if constexpr (i == 3) return D::Text(x.left.unK1, x.right.unK1);
      else if constexpr (i == 4) return D::Line();
      else if constexpr (i == 5) return D::FlatAlt(x.left.unK1, x.right.unK1);
      else if constexpr (i == 6) return D::Cat(x.left.unK1, x.right.unK1);
      else if constexpr (i == 7) return D::Nest(x.left.unK1, x.right.unK1);
      else if constexpr (i == 8) return D::Union(x.left.unK1, x.right.unK1);
      else if constexpr (i == 9) return D::Column(x.unK1);
      else if constexpr (i == 10) return D::WithPageWidth(x.unK1);
      else if constexpr (i == 11) return D::Nesting(x.unK1);
      else return D::Annotated(x.left.unK1, x.right.unK1);
    });
  }

  // One entry for each variant in the order of Alts, with one string for each field: two for Text,
  // none for Fail. Nothing ties this list to Alts, so a changed variant has to be changed here as
  // well.
  static Datatype meta() {
    return {"Doc",
            "Layoutic.Internal",
            Layoutic::Internal::detail::layouticPackage,
            {{"Fail", {}},
             {"Empty", {}},
             {"Char", {""}},
             {"Text", {"", ""}},
             {"Line", {}},
             {"FlatAlt", {"", ""}},
             {"Cat", {"", ""}},
             {"Nest", {"", ""}},
             {"Union", {"", ""}},
             {"Column", {""}},
             {"WithPageWidth", {""}},
             {"Nesting", {""}},
             {"Annotated", {"", ""}}}};
  }
};

template <class A>
struct Generic<Layoutic::Internal::SimpleDocStream<A>> {
  using S = Layoutic::Internal::SimpleDocStream<A>;
  using Int = Layoutic::Internal::Int;
  template <class X>
  using K = Layoutic::Internal::detail::K<X>;
  template <class L, class R>
  using P = Layoutic::Internal::detail::P<L, R>;
  using Alts = std::tuple<U1, U1, P<K<char32_t>, K<S>>, P<K<Int>, P<K<Data::Text::Text>, K<S>>>, P<K<Int>, K<S>>,
                          P<K<Data::Lazy::Lazy<A>>, K<S>>, K<S>>;
  using Sum = Layoutic::Internal::detail::SumOf<S, Alts>;
  using Rep = typename Sum::type;

  // A line break's indentation is decided here when it depends on the
  // token after it.
  static Rep from(const S& s) {
    using N = typename S::Node;
    using Layoutic::Internal::StreamKind;
    const N& n = s.node();
    switch (n.kind()) {
      case StreamKind::SFail: return Sum::template inject<0>(U1{});
      case StreamKind::SEmpty: return Sum::template inject<1>(U1{});
      case StreamKind::SChar:
        // restOf() is dereferenced only for tokens that have a rest; SFail and SEmpty return
        // without calling it.
        return Sum::template inject<2>(P<K<char32_t>, K<S>>{{n.template as<typename N::SChar>().ch}, {*n.restOf()}});
      case StreamKind::SText: {
        const auto& t = n.template as<typename N::SText>();
        // Three fields nest to the right: length at left, text at right.left and the rest at
        // right.right, the paths that `to` follows.
        return Sum::template inject<3>(P<K<Int>, P<K<Data::Text::Text>, K<S>>>{{t.length}, {{t.text}, {t.rest}}});
      }
      case StreamKind::SLine:
        // indent() gives a plain number, so a stream that goes through `from` and `to` comes back
        // with this line's indentation settled.
        return Sum::template inject<4>(P<K<Int>, K<S>>{{n.template as<typename N::SLine>().indent()}, {*n.restOf()}});
      case StreamKind::SAnnPush:
        return Sum::template inject<5>(
            P<K<Data::Lazy::Lazy<A>>, K<S>>{{n.template as<typename N::SAnnPush>().ann}, {*n.restOf()}});
      case StreamKind::SAnnPop: return Sum::template inject<6>(K<S>{*n.restOf()});
    }
    return Sum::template inject<0>(U1{});
  }

  // Rebuilds only the head token; the rest is given to the factory as the handle it already is.
  static S to(const Rep& r) {
    return Sum::visit(r, [](auto index, const auto& x) -> S {
      constexpr std::size_t i = decltype(index)::value;
      if constexpr (i == 0) return S::SFail();
      else if constexpr (i == 1) return S::SEmpty();
      else if constexpr (i == 2) return S::SChar(x.left.unK1, x.right.unK1);
      else if constexpr (i == 3) return S::SText(x.left.unK1, x.right.left.unK1, x.right.right.unK1);
      else if constexpr (i == 4) return S::SLine(x.left.unK1, x.right.unK1);
      else if constexpr (i == 5) return S::SAnnPush(x.left.unK1, x.right.unK1);
      else return S::SAnnPop(x.unK1);
    });
  }

  // Fields are listed flat: SText has three strings, although its product is one pair inside
  // another.
  static Datatype meta() {
    return {"SimpleDocStream",
            "Layoutic.Internal",
            Layoutic::Internal::detail::layouticPackage,
            {{"SFail", {}},
             {"SEmpty", {}},
             {"SChar", {"", ""}},
             {"SText", {"", "", ""}},
             {"SLine", {"", ""}},
             {"SAnnPush", {"", ""}},
             {"SAnnPop", {""}}}};
  }
};

}  // namespace Data::Generics

}  // namespace tarnik
