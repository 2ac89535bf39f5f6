#pragma once
// A backtracking parser over text.
//
// A `ReadP<A>` run on a text (UTF-8) yields every way of reading an A from
// its front, each with the rest of the text. `opPlusPlusPlus` offers both
// alternatives; `opLessPlusPlus` the right one only when the left one yields
// nothing. Parsers are shared, immutable values: copying one is cheap. A run
// keeps what its combinators still have to do on the heap, so a parser of a
// million alternatives or steps, nested either way, runs without a deep stack.
//
// Results refer into the text they were read from (the rest is a view of
// it), so the text must outlive them.

#include <atomic>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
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

class Machine;

// A parser's shared, immutable node. Started at precedence d (which a plain
// parser ignores) on s, it appends its parses to *out, a Parses<A> of its A:
// a run function runs there and then; a combinator leaves the steps it needs
// on the machine, so a parser nested in others a million deep costs heap,
// not stack.
struct Node : Data::Node::Counted {
  virtual void start(Machine& m, Data::Int::Int d, std::string_view s, void* out) const = 0;
  // A run function's node: it runs when started and leaves no task.
  virtual bool runsAtOnce() const noexcept { return false; }
};
using NodeRef = Data::Node::Ref<const Node>;

// What a step keeps between its parts (the parses a bind goes on from).
struct Frame {
  virtual ~Frame() = default;
};

// One thing a run still has to do: start `node`, or go on with a step that
// waited for the parses of the tasks above it.
struct Task {
  void (*go)(Machine&, Task&);
  NodeRef node;
  std::unique_ptr<Frame> frame;
  Data::Int::Int d;
  std::string_view s;
  void* out;
  std::size_t mark;
};

// The stack of tasks of one run, last in first out, so that a parser's
// parses all come before those of the alternative after it.
class Machine {
 public:
  Machine() = default;
  // The stack is kept for the thread's next run: a run allocates none.
  ~Machine() {
    if (tasks_.capacity() != 0) keepStack();
  }
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  void push(Task t) {
    if (tasks_.capacity() == 0) takeStack();
    tasks_.push_back(std::move(t));
  }
  // node started, once the tasks pushed after this one are done.
  void run(NodeRef node, Data::Int::Int d, std::string_view s, void* out) {
    push(Task{&startTask, std::move(node), nullptr, d, s, out, 0});
  }
  // node started as the next task: a run function's at once, with no task
  // (it runs no task of this machine, so the native stack stays flat).
  void runNext(const NodeRef& node, Data::Int::Int d, std::string_view s, void* out) {
    if (node->runsAtOnce())
      node->start(*this, d, s, out);
    else
      run(node, d, s, out);
  }
  void runNext(NodeRef&& node, Data::Int::Int d, std::string_view s, void* out) {
    if (node->runsAtOnce())
      node->start(*this, d, s, out);
    else
      run(std::move(node), d, s, out);
  }
  // Runs the tasks until none is left.
  void drain();

 private:
  static void startTask(Machine& m, Task& t) { t.node->start(m, t.d, t.s, t.out); }
  // A stack the thread kept, or a new one.
  void takeStack();
  void keepStack() noexcept;
  std::vector<Task> tasks_;
};

// Runs node to the end on a machine of its own; where the thread's stack runs
// low (a run function that runs parsers, nested deep), on a fresh stack.
void runNode(const Node& node, Data::Int::Int d, std::string_view s, void* out);

// A parser made from its run function: `run(text, out)` or, for a precedence
// parser, `run(d, text, out)`.
template <class A, class F>
struct RunNode final : Node {
  explicit RunNode(F fn) : f(std::move(fn)) {}
  void start(Machine&, Data::Int::Int d, std::string_view s, void* out) const override {
    if constexpr (std::is_invocable_v<const F&, std::string_view, Parses<A>&>)
      f(s, *static_cast<Parses<A>*>(out));
    else
      f(d, s, *static_cast<Parses<A>*>(out));
  }
  bool runsAtOnce() const noexcept override { return true; }
  F f;
};

// Both alternatives, the left one's parses first.
struct BothNode final : Node {
  BothNode(NodeRef l, NodeRef r) : p(std::move(l)), q(std::move(r)) {}
  void start(Machine& m, Data::Int::Int d, std::string_view s, void* out) const override {
    m.run(q, d, s, out);
    m.runNext(p, d, s, out);
  }
  NodeRef p, q;
};

// Every alternative, in order.
struct ChoiceNode final : Node {
  explicit ChoiceNode(std::vector<NodeRef> alternatives) : ps(std::move(alternatives)) {}
  void start(Machine& m, Data::Int::Int d, std::string_view s, void* out) const override {
    if (ps.empty()) return;
    for (auto it = ps.rbegin(); it + 1 != ps.rend(); ++it) m.run(*it, d, s, out);
    m.runNext(ps.front(), d, s, out);
  }
  std::vector<NodeRef> ps;
};

// The left alternative, or the right one when the left yields nothing.
template <class A>
struct LeftNode final : Node {
  LeftNode(NodeRef l, NodeRef r) : p(std::move(l)), q(std::move(r)) {}
  void start(Machine& m, Data::Int::Int d, std::string_view s, void* out) const override {
    m.push(Task{&afterLeft, q, nullptr, d, s, out, static_cast<Parses<A>*>(out)->size()});
    m.runNext(p, d, s, out);
  }
  static void afterLeft(Machine& m, Task& t) {
    if (static_cast<Parses<A>*>(t.out)->size() == t.mark) m.runNext(std::move(t.node), t.d, t.s, t.out);
  }
  NodeRef p, q;
};

// The parses of a node, kept until a step after it has used them.
template <class A>
struct Parsed final : Frame {
  Parses<A> parses;
};

// k(a) run on the rest after each parse a of p, at the same precedence.
template <class A, class K>
struct BindNode final : Node {
  BindNode(NodeRef first, K kont) : p(std::move(first)), k(std::move(kont)) {}
  void start(Machine& m, Data::Int::Int d, std::string_view s, void* out) const override {
    if (p->runsAtOnce()) {
      // The parses are there now: k goes on from a single one at once, and
      // only several wait in a frame.
      Parses<A> first;
      p->start(m, d, s, &first);
      if (first.empty()) return;
      if (first.size() == 1) return m.runNext(k(first.front().first).node(), d, first.front().second, out);
      auto f = std::make_unique<Parsed<A>>();
      f->parses = std::move(first);
      return m.push(Task{&next, NodeRef::share(this), std::move(f), d, {}, out, 0});
    }
    auto f = std::make_unique<Parsed<A>>();
    Parses<A>* first = &f->parses;
    m.push(Task{&next, NodeRef::share(this), std::move(f), d, {}, out, 0});
    m.run(p, d, s, first);
  }
  // Runs k on the next parse; the task waits for it unless that was the last,
  // so a chain of binds each with one parse keeps no task per step.
  static void next(Machine& m, Task& t) {
    const Parses<A>& first = static_cast<Parsed<A>&>(*t.frame).parses;
    if (t.mark == first.size()) return;
    const auto& [a, rest] = first[t.mark++];
    NodeRef then = static_cast<const BindNode&>(*t.node).k(a).node();
    std::string_view r = rest;
    Data::Int::Int d = t.d;
    void* out = t.out;
    if (t.mark < first.size()) m.push(std::move(t));
    m.runNext(std::move(then), d, r, out);
  }
  NodeRef p;
  K k;
};

// f of each parse of p.
template <class A, class B, class F>
struct MapNode final : Node {
  MapNode(NodeRef first, F fn) : p(std::move(first)), f(std::move(fn)) {}
  void start(Machine& m, Data::Int::Int d, std::string_view s, void* out) const override {
    if (p->runsAtOnce()) {
      // The parses are there now: mapped here, with no frame or task.
      Parses<A> first;
      p->start(m, d, s, &first);
      mapInto(first, *static_cast<Parses<B>*>(out));
      return;
    }
    auto frame = std::make_unique<Parsed<A>>();
    Parses<A>* first = &frame->parses;
    m.push(Task{&mapAll, NodeRef::share(this), std::move(frame), d, {}, out, 0});
    m.run(p, d, s, first);
  }
  static void mapAll(Machine&, Task& t) {
    static_cast<const MapNode&>(*t.node).mapInto(static_cast<Parsed<A>&>(*t.frame).parses, *static_cast<Parses<B>*>(t.out));
  }
  void mapInto(const Parses<A>& first, Parses<B>& out) const {
    for (const auto& [a, rest] : first) out.emplace_back(f(a), rest);
  }
  NodeRef p;
  F f;
};

}  // namespace detail

template <class A>
class ReadP {
 public:
  using value_type = A;

  // A parser from its run function: `run(text, out)` appends every parse.
  template <class F>
    requires std::is_invocable_v<const F&, std::string_view, Parses<A>&> && (!std::same_as<std::decay_t<F>, ReadP>)
  explicit ReadP(F run) : node_(detail::NodeRef::adopt(new detail::RunNode<A, F>(std::move(run)))) {}
  // The parser of a combinator's node.
  explicit ReadP(detail::NodeRef node) noexcept : node_(std::move(node)) {}

  void run(std::string_view s, Parses<A>& out) const { detail::runNode(*node_, 0, s, &out); }
  // The parser's shared node, for combinators.
  const detail::NodeRef& node() const noexcept { return node_; }

 private:
  detail::NodeRef node_;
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
  return P(detail::NodeRef::adopt(new detail::BindNode<A, K>(p.node(), std::move(k))));
}

template <class F, class A, class B = std::decay_t<std::invoke_result_t<const F&, const A&>>>
ReadP<B> fmap(F f, const ReadP<A>& p) {
  return ReadP<B>(detail::NodeRef::adopt(new detail::MapNode<A, B, F>(p.node(), std::move(f))));
}

// Both alternatives (`+++`).
template <class A>
ReadP<A> opPlusPlusPlus(const ReadP<A>& p, const ReadP<A>& q) {
  return ReadP<A>(detail::NodeRef::adopt(new detail::BothNode(p.node(), q.node())));
}

// The left alternative, or the right one when the left yields nothing (`<++`).
template <class A>
ReadP<A> opLessPlusPlus(const ReadP<A>& p, const ReadP<A>& q) {
  return ReadP<A>(detail::NodeRef::adopt(new detail::LeftNode<A>(p.node(), q.node())));
}

// All the alternatives.
template <class A>
ReadP<A> choice(std::vector<ReadP<A>> ps) {
  std::vector<detail::NodeRef> nodes;
  nodes.reserve(ps.size());
  for (const ReadP<A>& p : ps) nodes.push_back(p.node());
  return ReadP<A>(detail::NodeRef::adopt(new detail::ChoiceNode(std::move(nodes))));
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
