#pragma once
// Precedence-aware parsers.
//
// A `ReadPrec<A>` is a parser that is run at a precedence (0 to 11): the
// precedence of the context the text stands in. `prec n p` runs p only when
// the context's precedence is at most n (and then at n), `step p` runs p one
// level higher, `reset p` at 0. Everything else is as for `ReadP`.

#include <concepts>
#include <cstddef>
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
  explicit ReadPrec(F run) : run_(std::move(run)) {}

  void run(Prec d, std::string_view s, Parses<A>& out) const { run_(d, s, out); }

 private:
  ReadP::detail::SharedFn<Prec, std::string_view, Parses<A>&> run_;
};

// p at every precedence.
template <class A>
ReadPrec<A> lift(ReadP::ReadP<A> p) {
  return ReadPrec<A>([p = std::move(p)](Prec, std::string_view s, Parses<A>& out) { p.run(s, out); });
}

// p at precedence n, when the context's precedence is at most n; else nothing.
template <class A>
ReadPrec<A> prec(Prec n, ReadPrec<A> p) {
  return ReadPrec<A>([n, p = std::move(p)](Prec d, std::string_view s, Parses<A>& out) {
    if (d <= n) p.run(n, s, out);
  });
}

// p one precedence level higher.
template <class A>
ReadPrec<A> step(ReadPrec<A> p) {
  return ReadPrec<A>([p = std::move(p)](Prec d, std::string_view s, Parses<A>& out) { p.run(d + 1, s, out); });
}

// p at precedence 0.
template <class A>
ReadPrec<A> reset(ReadPrec<A> p) {
  return ReadPrec<A>([p = std::move(p)](Prec, std::string_view s, Parses<A>& out) { p.run(minPrec, s, out); });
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
  using B = typename P::value_type;
  return P([p, k = std::move(k)](Prec d, std::string_view s, Parses<B>& out) {
    Parses<A> first;
    p.run(d, s, first);
    for (auto& [a, rest] : first) k(a).run(d, rest, out);
  });
}

template <class F, class A, class B = std::decay_t<std::invoke_result_t<const F&, const A&>>>
ReadPrec<B> fmap(F f, const ReadPrec<A>& p) {
  return ReadPrec<B>([p, f = std::move(f)](Prec d, std::string_view s, Parses<B>& out) {
    Parses<A> first;
    p.run(d, s, first);
    for (auto& [a, rest] : first) out.emplace_back(f(a), rest);
  });
}

// Both alternatives (`+++`).
template <class A>
ReadPrec<A> opPlusPlusPlus(const ReadPrec<A>& p, const ReadPrec<A>& q) {
  return ReadPrec<A>([p, q](Prec d, std::string_view s, Parses<A>& out) {
    p.run(d, s, out);
    q.run(d, s, out);
  });
}

// The left alternative, or the right one when the left yields nothing (`<++`).
template <class A>
ReadPrec<A> opLessPlusPlus(const ReadPrec<A>& p, const ReadPrec<A>& q) {
  return ReadPrec<A>([p, q](Prec d, std::string_view s, Parses<A>& out) {
    std::size_t before = out.size();
    p.run(d, s, out);
    if (out.size() == before) q.run(d, s, out);
  });
}

template <class A>
ReadPrec<A> choice(std::vector<ReadPrec<A>> ps) {
  return ReadPrec<A>([ps = std::move(ps)](Prec d, std::string_view s, Parses<A>& out) {
    for (const ReadPrec<A>& p : ps) p.run(d, s, out);
  });
}

inline ReadPrec<char32_t> get() { return lift(ReadP::get()); }
inline ReadPrec<std::string_view> look() { return lift(ReadP::look()); }

// p run at precedence d, as a plain parser.
template <class A>
ReadP::ReadP<A> readPrec_to_P(ReadPrec<A> p, Prec d) {
  return ReadP::ReadP<A>([p = std::move(p), d](std::string_view s, Parses<A>& out) { p.run(d, s, out); });
}

// A precedence parser from a function of the precedence giving a plain parser.
template <class F, class A = typename std::invoke_result_t<const F&, Prec>::value_type>
ReadPrec<A> readP_to_Prec(F f) {
  return ReadPrec<A>([f = std::move(f)](Prec d, std::string_view s, Parses<A>& out) { f(d).run(s, out); });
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
