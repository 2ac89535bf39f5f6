#pragma once
// A backtracking parser over text.
//
// A `ReadP<A>` run on a text (UTF-8) yields every way of reading an A from
// its front, each with the rest of the text. `opPlusPlusPlus` offers both
// alternatives; `opLessPlusPlus` the right one only when the left one yields
// nothing. Parsers are shared, immutable values: copying one is cheap.
//
// Results refer into the text they were read from (the rest is a view of
// it), so the text must outlive them.

#include <concepts>
#include <cstddef>
#include <functional>
#include <atomic>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <Data/Char.hpp>
#include <Data/Int.hpp>
#include <Data/Node.hpp>
#include <Data/Unit.hpp>
#include <Data/Utf8.hpp>

namespace tarnik {

namespace Text::ParserCombinators::ReadP {

// Every parse, each with the rest of the text.
template <class A>
using Parses = std::vector<std::pair<A, std::string_view>>;

namespace detail {
// A shared, immutable function object: one node of the counted-node core
// holding the callable and a plain function pointer that calls it.
template <class... Args>
class SharedFn {
 public:
  template <class F>
  explicit SharedFn(F f) : node_(Data::Node::Ref<const Node>::adopt(new Holder<F>(std::move(f)))) {}
  void swap(SharedFn& o) noexcept { node_.swap(o.node_); }
  void operator()(Args... args) const { node_->call(node_.get(), args...); }

 private:
  struct Node : Data::Node::Counted {
    void (*call)(const Node*, Args...);
  };
  template <class F>
  struct Holder final : Node {
    explicit Holder(F fn) : f(std::move(fn)) {
      this->call = [](const Node* n, Args... args) { static_cast<const Holder*>(n)->f(args...); };
    }
    F f;
  };
  Data::Node::Ref<const Node> node_;
};
}  // namespace detail

template <class A>
class ReadP {
 public:
  using value_type = A;

  // A parser from its run function: `run(text, out)` appends every parse.
  template <class F>
    requires std::is_invocable_v<const F&, std::string_view, Parses<A>&> && (!std::same_as<std::decay_t<F>, ReadP>)
  explicit ReadP(F run) : run_(std::move(run)) {}

  void run(std::string_view s, Parses<A>& out) const { run_(s, out); }

 private:
  detail::SharedFn<std::string_view, Parses<A>&> run_;
};

// Steps over text that the lexer and the readers share.

// The code point at the front of s (not empty) and its length in bytes.
inline std::pair<char32_t, std::size_t> front(std::string_view s) noexcept {
  std::size_t n = 0;
  char32_t c = Data::Utf8::decodeLenient(s, n);
  return {c, n};
}
// s without its leading white space (`Data::Char::isSpace`).
inline std::string_view dropSpaces(std::string_view s) noexcept {
  while (!s.empty()) {
    auto [c, n] = front(s);
    if (!Data::Char::isSpace(c)) break;
    s.remove_prefix(n);
  }
  return s;
}
// The length in bytes of the longest prefix of s whose characters satisfy p.
template <class P>
std::size_t span(std::string_view s, const P& p) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto [c, n] = front(s.substr(i));
    if (!p(c)) break;
    i += n;
  }
  return i;
}

template <class A>
ReadP<std::decay_t<A>> pure(A&& a) {
  return ReadP<std::decay_t<A>>(
      [a = std::forward<A>(a)](std::string_view s, Parses<std::decay_t<A>>& out) { out.emplace_back(a, s); });
}

template <class A>
ReadP<A> pfail() {
  return ReadP<A>([](std::string_view, Parses<A>&) {});
}

// k(a) runs on the rest after each parse a of p.
template <class A, class K, class P = std::invoke_result_t<const K&, const A&>>
P bind(const ReadP<A>& p, K k) {
  using B = typename P::value_type;
  return P([p, k = std::move(k)](std::string_view s, Parses<B>& out) {
    Parses<A> first;
    p.run(s, first);
    for (auto& [a, rest] : first) k(a).run(rest, out);
  });
}

template <class F, class A, class B = std::decay_t<std::invoke_result_t<const F&, const A&>>>
ReadP<B> fmap(F f, const ReadP<A>& p) {
  return ReadP<B>([p, f = std::move(f)](std::string_view s, Parses<B>& out) {
    Parses<A> first;
    p.run(s, first);
    for (auto& [a, rest] : first) out.emplace_back(f(a), rest);
  });
}

// Both alternatives (`+++`).
template <class A>
ReadP<A> opPlusPlusPlus(const ReadP<A>& p, const ReadP<A>& q) {
  return ReadP<A>([p, q](std::string_view s, Parses<A>& out) {
    p.run(s, out);
    q.run(s, out);
  });
}

// The left alternative, or the right one when the left yields nothing (`<++`).
template <class A>
ReadP<A> opLessPlusPlus(const ReadP<A>& p, const ReadP<A>& q) {
  return ReadP<A>([p, q](std::string_view s, Parses<A>& out) {
    std::size_t before = out.size();
    p.run(s, out);
    if (out.size() == before) q.run(s, out);
  });
}

// All the alternatives.
template <class A>
ReadP<A> choice(std::vector<ReadP<A>> ps) {
  return ReadP<A>([ps = std::move(ps)](std::string_view s, Parses<A>& out) {
    for (const ReadP<A>& p : ps) p.run(s, out);
  });
}

// Any one character.
inline ReadP<char32_t> get() {
  return ReadP<char32_t>([](std::string_view s, Parses<char32_t>& out) {
    if (s.empty()) return;
    auto [c, n] = front(s);
    out.emplace_back(c, s.substr(n));
  });
}

// The rest of the text, consuming nothing.
inline ReadP<std::string_view> look() {
  return ReadP<std::string_view>([](std::string_view s, Parses<std::string_view>& out) { out.emplace_back(s, s); });
}

// Succeeds, consuming nothing, only at the end of the text.
inline ReadP<Data::Unit::Unit> eof() {
  return ReadP<Data::Unit::Unit>([](std::string_view s, Parses<Data::Unit::Unit>& out) {
    if (s.empty()) out.emplace_back(Data::Unit::unit, s);
  });
}

// One character that satisfies p.
template <class P>
ReadP<char32_t> satisfy(P p) {
  return ReadP<char32_t>([p = std::move(p)](std::string_view s, Parses<char32_t>& out) {
    if (s.empty()) return;
    auto [c, n] = front(s);
    if (p(c)) out.emplace_back(c, s.substr(n));
  });
}

inline ReadP<char32_t> char_(char32_t c) {
  return satisfy([c](char32_t x) { return x == c; });
}

// Exactly the text t.
inline ReadP<std::string> string(std::string t) {
  return ReadP<std::string>([t = std::move(t)](std::string_view s, Parses<std::string>& out) {
    if (s.substr(0, t.size()) == t) out.emplace_back(t, s.substr(t.size()));
  });
}

// The longest run of characters satisfying p, possibly empty; one parse only.
template <class P>
ReadP<std::string> munch(P p) {
  return ReadP<std::string>([p = std::move(p)](std::string_view s, Parses<std::string>& out) {
    std::size_t n = tarnik::Text::ParserCombinators::ReadP::span(s, p);
    out.emplace_back(std::string(s.substr(0, n)), s.substr(n));
  });
}

// As `munch`, but the run must not be empty.
template <class P>
ReadP<std::string> munch1(P p) {
  return ReadP<std::string>([p = std::move(p)](std::string_view s, Parses<std::string>& out) {
    std::size_t n = tarnik::Text::ParserCombinators::ReadP::span(s, p);
    if (n > 0) out.emplace_back(std::string(s.substr(0, n)), s.substr(n));
  });
}

inline ReadP<Data::Unit::Unit> skipSpaces() {
  return ReadP<Data::Unit::Unit>([](std::string_view s, Parses<Data::Unit::Unit>& out) {
    out.emplace_back(Data::Unit::unit, dropSpaces(s));
  });
}

// p's parses, and x consuming nothing.
template <class A>
ReadP<A> option(A x, const ReadP<A>& p) {
  return tarnik::Text::ParserCombinators::ReadP::opPlusPlusPlus(p, tarnik::Text::ParserCombinators::ReadP::pure(std::move(x)));
}

namespace detail {
// The positions of parses in the order of their rest lengths, longest first,
// keeping the order of equal ones; empty when they are in order already.
std::vector<std::size_t> orderByConsumption(const std::vector<std::size_t>& restLengths);

}  // namespace detail

// The parses, those that consumed less first (the order the readers give
// their results in).
template <class A>
Parses<A> inConsumptionOrder(Parses<A> parses) {
  if (parses.size() < 2) return parses;
  std::vector<std::size_t> lengths;
  for (const auto& parse : parses) lengths.push_back(parse.second.size());
  std::vector<std::size_t> order = detail::orderByConsumption(lengths);
  if (order.empty()) return parses;
  Parses<A> sorted;
  sorted.reserve(parses.size());
  for (std::size_t i : order) sorted.push_back(std::move(parses[i]));
  return sorted;
}

// Every parse of s by p, those that consumed less first.
template <class A>
Parses<A> readP_to_S(const ReadP<A>& p, std::string_view s) {
  Parses<A> out;
  p.run(s, out);
  return tarnik::Text::ParserCombinators::ReadP::inConsumptionOrder(std::move(out));
}

// A parser from a function giving every parse of a text.
template <class F, class A = typename std::invoke_result_t<const F&, std::string_view>::value_type::first_type>
ReadP<A> readS_to_P(F f) {
  return ReadP<A>([f = std::move(f)](std::string_view s, Parses<A>& out) {
    for (auto& parse : f(s)) out.push_back(std::move(parse));
  });
}

}  // namespace Text::ParserCombinators::ReadP

}  // namespace tarnik
