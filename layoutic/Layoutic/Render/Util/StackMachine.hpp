#pragma once
// Renderers that keep a stack of the open styles: the `StackMachine`
// computation (a style stack in, a result, output and new stack out), and two
// ready-made renderers for output that opens and closes each annotation.

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <Control/Applicative.hpp>
#include <Control/Monad.hpp>
#include <Data/List.hpp>
#include <Data/Monoid.hpp>
#include <Data/Unit.hpp>
#include <Layoutic/Internal.hpp>
#include <Layoutic/Internal/BuilderOutput.hpp>
#include <Layoutic/Render/Util/Panic.hpp>

namespace tarnik {

namespace Layoutic::Render::Util::StackMachine {

using Data::List::List;
using Data::Unit::Unit;
using Internal::Int;
using Internal::SimpleDocStream;

namespace detail {
// a <> b, appending in place where the output is a string.
template <class W>
void appendTo(W& acc, const W& w) {
  if constexpr (std::is_same_v<W, std::string>)
    acc += w;
  else
    acc = Data::Monoid::Monoid<W>::mappend(acc, w);
}
}  // namespace detail

// A computation over a style stack (top first) that yields a result and
// output.
template <class W, class S, class R>
struct StackMachine {
  std::function<std::tuple<R, W, List<S>>(const List<S>&)> run;
};

template <class W, class S>
StackMachine<W, S, Unit> pushStyle(S s) {
  return {[s = std::move(s)](const List<S>& st) {
    return std::tuple<Unit, W, List<S>>{Unit{}, Data::Monoid::Monoid<W>::mempty(), Data::List::cons(s, st)};
  }};
}

template <class W, class S>
StackMachine<W, S, S> unsafePopStyle() {
  return {[](const List<S>& st) {
    const auto* c = st.cell();
    if (c == nullptr) Panic::panicPoppedEmpty();
    return std::tuple<S, W, List<S>>{c->head.force(), Data::Monoid::Monoid<W>::mempty(), c->tail};
  }};
}

template <class W, class S>
StackMachine<W, S, S> unsafePeekStyle() {
  return {[](const List<S>& st) {
    const auto* c = st.cell();
    if (c == nullptr) Panic::panicPeekedEmpty();
    return std::tuple<S, W, List<S>>{c->head.force(), Data::Monoid::Monoid<W>::mempty(), st};
  }};
}

template <class S, class W>
StackMachine<W, S, Unit> writeOutput(W w) {
  return {[w = std::move(w)](const List<S>& st) { return std::tuple<Unit, W, List<S>>{Unit{}, w, st}; }};
}

// Runs m on the stack; the output and the final stack.
template <class W, class S, class R>
std::pair<W, List<S>> execStackMachine(const List<S>& st, const StackMachine<W, S, R>& m) {
  auto [r, w, s] = m.run(st);
  return {std::move(w), std::move(s)};
}

template <class W, class S, class R, class F>
auto fmap(F f, StackMachine<W, S, R> m) {
  using R2 = std::invoke_result_t<F&, const R&>;
  return StackMachine<W, S, R2>{[f = std::move(f), m = std::move(m)](const List<S>& st) {
    auto [r, w, s] = m.run(st);
    return std::tuple<R2, W, List<S>>{f(r), std::move(w), std::move(s)};
  }};
}

template <class W, class S, class R>
StackMachine<W, S, R> pure(R x) {
  return {[x = std::move(x)](const List<S>& st) {
    return std::tuple<R, W, List<S>>{x, Data::Monoid::Monoid<W>::mempty(), st};
  }};
}

// m, then the machine k gives for m's result; outputs in that order.
template <class W, class S, class R, class K>
auto bind(StackMachine<W, S, R> m, K k) {
  using M2 = std::invoke_result_t<K&, const R&>;
  return M2{[m = std::move(m), k = std::move(k)](const List<S>& st) {
    auto [r, w, s] = m.run(st);
    auto [r2, w2, s2] = k(r).run(s);
    detail::appendTo(w, w2);
    return std::tuple{std::move(r2), std::move(w), std::move(s2)};
  }};
}

// a, then b, keeping b's result.
template <class W, class S, class R1, class R2>
StackMachine<W, S, R2> then(StackMachine<W, S, R1> a, StackMachine<W, S, R2> b) {
  return tarnik::Layoutic::Render::Util::StackMachine::bind(std::move(a), [b = std::move(b)](const R1&) { return b; });
}

// The output of the stream: the text function's output for text, the
// opening and closing outputs around each annotated region.
template <class W, class A, class T, class O, class C>
W renderSimplyDecorated(T text, O open, C close, Internal::SimpleDocStream<A> s) {
  using namespace Internal;
  using N = StreamNode<A>;
  W acc = Data::Monoid::Monoid<W>::mempty();
  std::vector<A> stack;
  W newline = text(Data::Text::singleton(U'\n'));
  for (;;) {
    const auto& n = s.node();
    switch (n.kind()) {
      case StreamKind::SFail: Panic::panicUncaughtFail();
      case StreamKind::SEmpty:
        if (!stack.empty()) Panic::panicInputNotFullyConsumed();
        return acc;
      case StreamKind::SChar: detail::appendTo(acc, text(Data::Text::singleton(n.template as<typename N::SChar>().ch))); break;
      case StreamKind::SText: detail::appendTo(acc, text(n.template as<typename N::SText>().text)); break;
      case StreamKind::SLine:
        detail::appendTo(acc, newline);
        detail::appendTo(acc, text(Layoutic::Internal::textSpaces(n.template as<typename N::SLine>().indent())));
        break;
      case StreamKind::SAnnPush: {
        const A& a = n.template as<typename N::SAnnPush>().ann.force();
        detail::appendTo(acc, open(a));
        stack.push_back(a);
        break;
      }
      case StreamKind::SAnnPop:
        if (stack.empty()) Panic::panicUnpairedPop();
        detail::appendTo(acc, close(stack.back()));
        stack.pop_back();
        break;
    }
    SimpleDocStream<A> rest = *n.restOf();
    s = std::move(rest);
  }
}

// As `renderSimplyDecorated` with actions of the applicative F: their
// effects happen in token order and their outputs are appended in that
// order. In a short-circuiting monad a stopped part ends the rendering: it is
// the result, and no later part's action is made (over IO its effects would
// run) nor its token read.
template <class F, class W, class A, class T, class O, class C>
auto renderSimplyDecoratedA(T text, O open, C close, Internal::SimpleDocStream<A> s) {
  using namespace Internal;
  using N = StreamNode<A>;
  using Ap = Control::Applicative::Applicative<F>;
  using Action = decltype(Ap::template pure<W>(std::declval<W>()));
  std::vector<Action> parts;
  std::vector<A> stack;
  bool stop = false;
  auto add = [&](Action part) {
    parts.push_back(std::move(part));
    if constexpr (Control::Monad::ShortCircuitMonad<F>) stop = F::stopped(parts.back());
  };
  for (bool done = false; !done && !stop;) {
    const auto& n = s.node();
    switch (n.kind()) {
      case StreamKind::SFail: Panic::panicUncaughtFail();
      case StreamKind::SEmpty:
        if (!stack.empty()) Panic::panicInputNotFullyConsumed();
        done = true;
        continue;
      case StreamKind::SChar: add(text(Data::Text::singleton(n.template as<typename N::SChar>().ch))); break;
      case StreamKind::SText: add(text(n.template as<typename N::SText>().text)); break;
      case StreamKind::SLine:
        add(text(Data::Text::singleton(U'\n')));
        if (!stop) add(text(Layoutic::Internal::textSpaces(n.template as<typename N::SLine>().indent())));
        break;
      case StreamKind::SAnnPush: {
        const A& a = n.template as<typename N::SAnnPush>().ann.force();
        add(open(a));
        stack.push_back(a);
        break;
      }
      case StreamKind::SAnnPop:
        if (stack.empty()) Panic::panicUnpairedPop();
        add(close(stack.back()));
        stack.pop_back();
        break;
    }
    SimpleDocStream<A> rest = *n.restOf();
    s = std::move(rest);
  }
  if (stop) return std::move(parts.back());
  Action acc = Ap::template pure<W>(Data::Monoid::Monoid<W>::mempty());
  for (auto k = parts.size(); k-- > 0;)
    acc = Ap::liftA2([](const W& a, const W& b) { return Data::Monoid::Monoid<W>::mappend(a, b); }, parts[k], acc);
  return acc;
}

}  // namespace Layoutic::Render::Util::StackMachine

}  // namespace tarnik
