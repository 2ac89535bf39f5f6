/*
 * Chains parsers whose results are functions, so that several stages become one parser and the
 * composed function runs only when runA hands it a Unit. asA turns a plain parser into a stage,
 * arr and id make stages that parse nothing, and compose is the one place where two parsers are
 * joined. The other pair combinators are built from first and >>.
 */
#pragma once
// Arrow-style composition of parsers: an arrow from In to Out wraps a parser
// of functions; stages run, and show in usage, in the order they are written.
#include <Argwise/Types.hpp>
#include <Data/Unit.hpp>

#include <functional>
#include <utility>

namespace tarnik {

namespace Argwise::Arrows {

using namespace Argwise::Types;

template <class In, class Out>
struct A {
  Parser<std::function<Out(In)>> unA;
};

template <class R>
A<Data::Unit::Unit, R> asA(const Parser<R>& p) {
  return {p.map([](const R& r) { return std::function<R(Data::Unit::Unit)>([r](Data::Unit::Unit) { return r; }); })};
}
template <class R>
Parser<R> runA(const A<Data::Unit::Unit, R>& a) {
  return a.unA.map([](const std::function<R(Data::Unit::Unit)>& f) { return f(Data::Unit::Unit{}); });
}
template <class X>
A<X, X> id() {
  return {pure(std::function<X(X)>([](X x) { return x; }))};
}
template <class X, class Y>
A<X, Y> arr(std::function<Y(X)> h) {
  return {pure(std::move(h))};
}
// `.`: the later stage first; the earlier stage's parser runs first.
template <class X, class Y, class Z>
A<X, Z> compose(const A<Y, Z>& later, const A<X, Y>& earlier) {
  // apply gets the parsers earlier first, the reverse of the parameter list, and h and k must
  // stand in that same order.
  return {apply(
      [](const std::function<Y(X)>& h, const std::function<Z(Y)>& k) {
        return std::function<Z(X)>([h, k](X x) { return k(h(std::move(x))); });
      },
      earlier.unA, later.unA)};
}
// `>>>`: the stages in the order written.
template <class X, class Y, class Z>
A<X, Z> operator>>(const A<X, Y>& earlier, const A<Y, Z>& later) {
  return Arrows::compose(later, earlier);
}
template <class X, class Y, class C>
A<std::pair<X, C>, std::pair<Y, C>> first(const A<X, Y>& a) {
  return {a.unA.map([](const std::function<Y(X)>& h) {
    return std::function<std::pair<Y, C>(std::pair<X, C>)>(
        [h](std::pair<X, C> p) { return std::pair<Y, C>(h(std::move(p.first)), std::move(p.second)); });
  })};
}
template <class X, class Y, class C>
A<std::pair<C, X>, std::pair<C, Y>> second(const A<X, Y>& a) {
  // The call is unqualified because opStarStarStar is declared further down: argument-dependent
  // lookup finds it through A when the template is instantiated.
  return opStarStarStar(Arrows::id<C>(), a);
}
template <class X1, class Y1, class X2, class Y2>
A<std::pair<X1, X2>, std::pair<Y1, Y2>> opStarStarStar(const A<X1, Y1>& x, const A<X2, Y2>& y) {
  auto swap1 = Arrows::arr<std::pair<Y1, X2>, std::pair<X2, Y1>>([](std::pair<Y1, X2> p) { return std::pair(p.second, p.first); });
  auto swap2 = Arrows::arr<std::pair<Y2, Y1>, std::pair<Y1, Y2>>([](std::pair<Y2, Y1> p) { return std::pair(p.second, p.first); });
  // first works on the left half only, so the pair is swapped around the second stage: (x1, x2),
  // (y1, x2), (x2, y1), (y2, y1), (y1, y2).
  return Arrows::first<X1, Y1, X2>(x) >> swap1 >> Arrows::first<X2, Y2, Y1>(y) >> swap2;
}
template <class X, class Y1, class Y2>
A<X, std::pair<Y1, Y2>> opAmpAmpAmp(const A<X, Y1>& x, const A<X, Y2>& y) {
  return Arrows::arr<X, std::pair<X, X>>([](X v) { return std::pair(v, v); }) >> Arrows::opStarStarStar(x, y);
}

}  // namespace Argwise::Arrows

}  // namespace tarnik
