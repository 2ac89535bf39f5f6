#pragma once
// Precedence-aware parsers.
//
// A `ReadPrec<A>` is a parser that is run at a precedence (0 to 11): the
// precedence of the context the text stands in. `prec n p` runs p only when
// the context's precedence is at most n (and then at n), `step p` runs p one
// level higher, `reset p` at 0. Everything else is as for `ReadP`.

#include <concepts>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <Data/Int.hpp>
#include <Text/ParserCombinators/ReadP.hpp>

namespace tarnik {

namespace Text::ParserCombinators::ReadPrec {

using Data::Int::Int;
using ReadP::Parses;
using Prec = Int;

inline constexpr Prec minPrec = 0;

template <class A>
class ReadPrec {
 public:
  using value_type = A;

  // A parser from its run function: `run(d, text, out)` appends every parse
  // at precedence d.
  template <class F>
    requires std::is_invocable_v<const F&, Prec, std::string_view, Parses<A>&> &&
             (!std::same_as<std::decay_t<F>, ReadPrec>)
  explicit ReadPrec(F run) : node_(ReadP::detail::NodeRef::adopt(new ReadP::detail::RunNode<A, F>(std::move(run)))) {}
  // The parser of a combinator's node.
  explicit ReadPrec(ReadP::detail::NodeRef node) noexcept : node_(std::move(node)) {}

  void run(Prec d, std::string_view s, Parses<A>& out) const { ReadP::detail::runNode(*node_, d, s, &out); }
  // The parser's shared node, for combinators.
  const ReadP::detail::NodeRef& node() const noexcept { return node_; }

 private:
  ReadP::detail::NodeRef node_;
};

namespace detail {

// p run at the precedence that at(d) gives, or not at all when it gives none.
template <class At>
struct AtNode final : ReadP::detail::Node {
  AtNode(ReadP::detail::NodeRef inner, At a) : p(std::move(inner)), at(std::move(a)) {}
  void start(ReadP::detail::Machine& m, Prec d, std::string_view s, void* out) const override {
    if (std::optional<Prec> e = at(d)) m.runNext(p, *e, s, out);
  }
  ReadP::detail::NodeRef p;
  At at;
};

template <class A, class At>
ReadPrec<A> runAt(const ReadP::detail::NodeRef& p, At at) {
  return ReadPrec<A>(ReadP::detail::NodeRef::adopt(new AtNode<At>(p, std::move(at))));
}

// The parser f(d) gives, run at d.
template <class F>
struct ChosenNode final : ReadP::detail::Node {
  explicit ChosenNode(F fn) : f(std::move(fn)) {}
  void start(ReadP::detail::Machine& m, Prec d, std::string_view s, void* out) const override {
    m.runNext(f(d).node(), d, s, out);
  }
  F f;
};

}  // namespace detail

// p at every precedence.
template <class A>
ReadPrec<A> lift(ReadP::ReadP<A> p) {
  // A plain parser's node ignores the precedence it is run at.
  return ReadPrec<A>(p.node());
}

// p at precedence n, when the context's precedence is at most n; else nothing.
template <class A>
ReadPrec<A> prec(Prec n, ReadPrec<A> p) {
  return detail::runAt<A>(p.node(), [n](Prec d) { return d <= n ? std::optional<Prec>(n) : std::nullopt; });
}

// p one precedence level higher.
template <class A>
ReadPrec<A> step(ReadPrec<A> p) {
  return detail::runAt<A>(p.node(), [](Prec d) { return std::optional<Prec>(d + 1); });
}

// p at precedence 0.
template <class A>
ReadPrec<A> reset(ReadPrec<A> p) {
  return detail::runAt<A>(p.node(), [](Prec) { return std::optional<Prec>(minPrec); });
}

template <class A>
ReadPrec<std::decay_t<A>> pure(A&& a) {
  return tarnik::Text::ParserCombinators::ReadPrec::lift(ReadP::pure(std::forward<A>(a)));
}

template <class A>
ReadPrec<A> pfail() {
  return ReadPrec<A>([](Prec, std::string_view, Parses<A>&) {});
}

// k(a) runs, at the same precedence, on the rest after each parse a of p.
template <class A, class K, class P = std::invoke_result_t<const K&, const A&>>
P bind(const ReadPrec<A>& p, K k) {
  return P(ReadP::detail::NodeRef::adopt(new ReadP::detail::BindNode<A, K>(p.node(), std::move(k))));
}

template <class F, class A, class B = std::decay_t<std::invoke_result_t<const F&, const A&>>>
ReadPrec<B> fmap(F f, const ReadPrec<A>& p) {
  return ReadPrec<B>(ReadP::detail::NodeRef::adopt(new ReadP::detail::MapNode<A, B, F>(p.node(), std::move(f))));
}

// Both alternatives (`+++`).
template <class A>
ReadPrec<A> opPlusPlusPlus(const ReadPrec<A>& p, const ReadPrec<A>& q) {
  return ReadPrec<A>(ReadP::detail::NodeRef::adopt(new ReadP::detail::BothNode(p.node(), q.node())));
}

// The left alternative, or the right one when the left yields nothing (`<++`).
template <class A>
ReadPrec<A> opLessPlusPlus(const ReadPrec<A>& p, const ReadPrec<A>& q) {
  return ReadPrec<A>(ReadP::detail::NodeRef::adopt(new ReadP::detail::LeftNode<A>(p.node(), q.node())));
}

template <class A>
ReadPrec<A> choice(std::vector<ReadPrec<A>> ps) {
  std::vector<ReadP::detail::NodeRef> nodes;
  nodes.reserve(ps.size());
  for (const ReadPrec<A>& p : ps) nodes.push_back(p.node());
  return ReadPrec<A>(ReadP::detail::NodeRef::adopt(new ReadP::detail::ChoiceNode(std::move(nodes))));
}

inline ReadPrec<char32_t> get() { return lift(ReadP::get()); }
inline ReadPrec<std::string_view> look() { return lift(ReadP::look()); }

// p run at precedence d, as a plain parser.
template <class A>
ReadP::ReadP<A> readPrec_to_P(ReadPrec<A> p, Prec d) {
  return ReadP::ReadP<A>(detail::runAt<A>(p.node(), [d](Prec) { return std::optional<Prec>(d); }).node());
}

// A precedence parser from a function of the precedence giving a plain parser.
template <class F, class A = typename std::invoke_result_t<const F&, Prec>::value_type>
ReadPrec<A> readP_to_Prec(F f) {
  return ReadPrec<A>(ReadP::detail::NodeRef::adopt(new detail::ChosenNode<F>(std::move(f))));
}

// Every parse of s by p at precedence d, those that consumed less first.
template <class A>
Parses<A> readPrec_to_S(const ReadPrec<A>& p, Prec d, std::string_view s) {
  Parses<A> out;
  p.run(d, s, out);
  return ReadP::inConsumptionOrder(std::move(out));
}

// A precedence parser from a function (precedence, text) giving every parse.
template <class F, class A = typename std::invoke_result_t<const F&, Prec, std::string_view>::value_type::first_type>
ReadPrec<A> readS_to_Prec(F f) {
  return ReadPrec<A>([f = std::move(f)](Prec d, std::string_view s, Parses<A>& out) {
    for (auto& parse : f(d, s)) out.push_back(std::move(parse));
  });
}

}  // namespace Text::ParserCombinators::ReadPrec

}  // namespace tarnik
