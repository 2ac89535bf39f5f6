/*
 * Converts a laid-out stream to an immutable tree and offers folds, rendering, annotation changes,
 * comparison and display for it. `treeForm` reads the stream once and nests the pieces of each
 * region. `foldTree` is the shared bottom-up walk under both renderers and the functions that
 * rebuild a tree, while listing and comparing keep their own stacks of pointers into the tree. The
 * token type, `nextToken` and the parser combinators form a separate way to read a stream, which
 * `treeForm` does not use. The order of the variants matters throughout, as kinds are taken from
 * variant indexes.
 */
#pragma once
// The tree form of a laid-out stream: an annotated region is one node
// holding its content. Conversion, folds and rendering walk the tree with
// explicit stacks, so any nesting depth converts, renders and is released
// without a deep native stack.

#include <algorithm>
#include <compare>
#include <optional>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <Control/Applicative.hpp>
#include <Control/Monad.hpp>
#include <Data/List.hpp>
#include <Data/Monoid.hpp>
#include <Data/Traversable.hpp>
#include <Data/Node.hpp>
#include <Layoutic/Internal.hpp>
#include <Layoutic/Internal/BuilderOutput.hpp>
#include <Layoutic/Render/Util/Panic.hpp>

namespace tarnik {

namespace Layoutic::Render::Util::SimpleDocTree {

using Internal::Int;
using Internal::SimpleDocStream;

// Declared ahead because the handle refers to the node and the node in turn holds handles.
template <class A>
struct TreeNode;

// The order must match the alternatives of `TreeNode::V`, because `kind()` casts the variant
// index: index 4 is `STAnn`. `compare` also ranks trees of different kinds by this order, so
// moving an enumerator changes sorting.
enum class TreeKind : std::uint8_t { STEmpty, STChar, STText, STLine, STAnn, STConcat };

// A handle on a shared, read-only node. Copying a tree copies the handle, so one subtree may stand
// at several places, which `traverse` has to allow for.
template <class A>
class SimpleDocTree {
 public:
  using Node = TreeNode<A>;
  explicit SimpleDocTree(Data::Node::Ref<Node> n) noexcept : node_(std::move(n)) {}
  const Node& node() const noexcept { return *node_; }
  // Defined after `TreeNode`, whose full definition it needs.
  TreeKind kind() const noexcept;

  static SimpleDocTree STEmpty();
  static SimpleDocTree STChar(char32_t c);
  // The length is stored as given and not checked against the text; equality and ordering look at
  // both.
  static SimpleDocTree STText(Int length, Data::Text::Text t);
  static SimpleDocTree STLine(Int indent);
  static SimpleDocTree STAnn(A a, SimpleDocTree x);
  static SimpleDocTree STConcat(std::vector<SimpleDocTree> xs);

 private:
  // Dereferenced without a check by `node()` and `kind()`, so it must refer to a node.
  Data::Node::Ref<Node> node_;
};

template <class A>
struct TreeNode : Data::Node::Counted {
  struct STEmpty {};
  struct STChar {
    char32_t ch;
  };
  struct STText {
    Int length;
    Data::Text::Text text;
  };
  // A settled number, unlike the deferred indentation in `TokLine`.
  struct STLine {
    Int indent;
  };
  struct STAnn {
    A ann;
    SimpleDocTree<A> content;
  };
  // May hold any number of children. `wrapPieces` makes one for two or more pieces, but a caller
  // of the factory can pass fewer, so the walks also handle an empty list.
  struct STConcat {
    std::vector<SimpleDocTree<A>> children;
  };
  using V = std::variant<STEmpty, STChar, STText, STLine, STAnn, STConcat>;
  explicit TreeNode(V x) : v(std::move(x)) {}
  V v;
  TreeKind kind() const noexcept { return static_cast<TreeKind>(v.index()); }
  // T must be the alternative that `kind()` reports. For another one `get_if` yields null, which
  // is dereferenced here, so callers switch on the kind first.
  template <class T>
  const T& as() const {
    return *std::get_if<T>(&v);
  }
};

template <class A>
TreeKind SimpleDocTree<A>::kind() const noexcept {
  return node_->kind();
}
template <class A>
SimpleDocTree<A> SimpleDocTree<A>::STEmpty() {
  // One node per annotation type, made on the first call and shared by every empty tree of that
  // type.
  static const SimpleDocTree t(Data::Node::make<Node>(typename Node::V(typename Node::STEmpty{})));
  return t;
}
template <class A>
SimpleDocTree<A> SimpleDocTree<A>::STChar(char32_t c) {
  return SimpleDocTree(Data::Node::make<Node>(typename Node::V(typename Node::STChar{c})));
}
template <class A>
SimpleDocTree<A> SimpleDocTree<A>::STText(Int length, Data::Text::Text t) {
  return SimpleDocTree(Data::Node::make<Node>(typename Node::V(typename Node::STText{length, std::move(t)})));
}
template <class A>
SimpleDocTree<A> SimpleDocTree<A>::STLine(Int indent) {
  return SimpleDocTree(Data::Node::make<Node>(typename Node::V(typename Node::STLine{indent})));
}
template <class A>
SimpleDocTree<A> SimpleDocTree<A>::STAnn(A a, SimpleDocTree x) {
  return SimpleDocTree(Data::Node::make<Node>(typename Node::V(typename Node::STAnn{std::move(a), std::move(x)})));
}
template <class A>
SimpleDocTree<A> SimpleDocTree<A>::STConcat(std::vector<SimpleDocTree> xs) {
  return SimpleDocTree(Data::Node::make<Node>(typename Node::V(typename Node::STConcat{std::move(xs)})));
}

// One token of a stream, as the conversion reads it. A line break's
// indentation stays deferred: reading the token does not decide it.
enum class TokKind : std::uint8_t { TokEmpty, TokChar, TokText, TokLine, TokAnnPush, TokAnnPop };

// The alternatives of v stand in the order of `TokKind`, since `kind()` casts the index here too.
template <class A>
struct TokNode {
  struct TokEmpty {};
  struct TokChar {
    char32_t ch;
  };
  struct TokText {
    Int length;
    Data::Text::Text text;
  };
  struct TokLine {
    Data::Lazy::Lazy<Int> indent;
  };
  // The annotation stays deferred as well; comparing or showing the token forces it.
  struct TokAnnPush {
    Data::Lazy::Lazy<A> ann;
  };
  struct TokAnnPop {};
  std::variant<TokEmpty, TokChar, TokText, TokLine, TokAnnPush, TokAnnPop> v;

  TokKind kind() const noexcept { return static_cast<TokKind>(v.index()); }
  template <class T>
  const T& as() const {
    return *std::get_if<T>(&v);
  }
};

// Holds its node by value, so a token is a plain value with no shared node of its own. `nextToken`
// reports the end of a stream as an empty optional and does not produce `TokEmpty`.
template <class A>
class SimpleDocTok {
 public:
  using Node = TokNode<A>;
  const Node& node() const noexcept { return n_; }
  TokKind kind() const noexcept { return n_.kind(); }

  static SimpleDocTok TokEmpty() { return SimpleDocTok(typename Node::TokEmpty{}); }
  static SimpleDocTok TokChar(char32_t c) { return SimpleDocTok(typename Node::TokChar{c}); }
  static SimpleDocTok TokText(Int length, Data::Text::Text t) {
    return SimpleDocTok(typename Node::TokText{length, std::move(t)});
  }
  static SimpleDocTok TokLine(Data::Lazy::Lazy<Int> i) { return SimpleDocTok(typename Node::TokLine{std::move(i)}); }
  static SimpleDocTok TokAnnPush(Data::Lazy::Lazy<A> a) { return SimpleDocTok(typename Node::TokAnnPush{std::move(a)}); }
  static SimpleDocTok TokAnnPop() { return SimpleDocTok(typename Node::TokAnnPop{}); }

 private:
  // Private, so that tokens are made through the named factories.
  template <class V>
  explicit SimpleDocTok(V v) : n_{std::move(v)} {}
  Node n_;
};

// The first token of s and the rest after it; nothing at the end. Reading
// `SFail` raises `panicUncaughtFail`.
template <class A>
std::optional<std::pair<SimpleDocTok<A>, SimpleDocStream<A>>> nextToken(const SimpleDocStream<A>& s) {
  using namespace Internal;
  using N = StreamNode<A>;
  using T = SimpleDocTok<A>;
  const auto& n = s.node();
  // Pairs a token with a copy of the rest of the stream. It is called just for kinds that have a
  // rest, as `SFail` and `SEmpty` are dealt with first.
  auto with = [&n](T t) { return std::optional<std::pair<T, SimpleDocStream<A>>>({std::move(t), *n.restOf()}); };
  switch (n.kind()) {
    case StreamKind::SFail: Panic::panicUncaughtFail();
    case StreamKind::SEmpty: return std::nullopt;
    case StreamKind::SChar: return with(T::TokChar(n.template as<typename N::SChar>().ch));
    case StreamKind::SText: {
      const auto& t = n.template as<typename N::SText>();
      return with(T::TokText(t.length, t.text));
    }
    case StreamKind::SLine: {
      const auto& l = n.template as<typename N::SLine>();
      // An indentation that does not depend on the rest is passed on as declared. Otherwise the
      // delayed function holds a copy of s, so the node is still there when the value is asked
      // for, perhaps long after the caller has moved on.
      if (!l.dependsOnRest) return with(T::TokLine(l.declared));
      return with(T::TokLine(Data::Lazy::Lazy<Int>::delay([s] { return s.node().template as<typename N::SLine>().indent(); })));
    }
    case StreamKind::SAnnPush: return with(T::TokAnnPush(n.template as<typename N::SAnnPush>().ann));
    case StreamKind::SAnnPop: return with(T::TokAnnPop());
  }
  // Reached just for a kind outside the cases above.
  return std::nullopt;
}

// Tokens of different kinds differ without forcing anything. For two line breaks or two pushes the
// deferred values on both sides are forced.
template <class A>
bool operator==(const SimpleDocTok<A>& a, const SimpleDocTok<A>& b) {
  using N = TokNode<A>;
  if (a.kind() != b.kind()) return false;
  const auto& x = a.node();
  const auto& y = b.node();
  switch (a.kind()) {
    case TokKind::TokChar: return x.template as<typename N::TokChar>().ch == y.template as<typename N::TokChar>().ch;
    case TokKind::TokText:
      return x.template as<typename N::TokText>().length == y.template as<typename N::TokText>().length &&
             x.template as<typename N::TokText>().text == y.template as<typename N::TokText>().text;
    case TokKind::TokLine:
      return x.template as<typename N::TokLine>().indent.force() == y.template as<typename N::TokLine>().indent.force();
    case TokKind::TokAnnPush:
      return x.template as<typename N::TokAnnPush>().ann.force() == y.template as<typename N::TokAnnPush>().ann.force();
    // `TokEmpty` and `TokAnnPop` have no fields, so equal kinds suffice.
    default: return true;
  }
}

namespace detail {
// Needs nothing but `<` from T. Values where neither is less count as equivalent, so 3 against 5
// is less and 5 against 5 takes both tests.
template <class T>
std::weak_ordering threeWay(const T& p, const T& q) {
  return p < q ? std::weak_ordering::less : q < p ? std::weak_ordering::greater : std::weak_ordering::equivalent;
}
}  // namespace detail

// By variant, then field by field.
template <class A>
std::weak_ordering compare(const SimpleDocTok<A>& a, const SimpleDocTok<A>& b) {
  using N = TokNode<A>;
  // Kinds rank in the order of `TokKind`, so any `TokChar` comes before any `TokText`.
  if (a.kind() != b.kind()) return detail::threeWay(a.kind(), b.kind());
  const auto& x = a.node();
  const auto& y = b.node();
  switch (a.kind()) {
    case TokKind::TokChar:
      return detail::threeWay(x.template as<typename N::TokChar>().ch, y.template as<typename N::TokChar>().ch);
    case TokKind::TokText: {
      auto c = detail::threeWay(x.template as<typename N::TokText>().length, y.template as<typename N::TokText>().length);
      // The length decides before the text: length 2 with "zz" comes before length 3 with "aaa".
      if (c != 0) return c;
      return detail::threeWay(x.template as<typename N::TokText>().text, y.template as<typename N::TokText>().text);
    }
    case TokKind::TokLine:
      return detail::threeWay(x.template as<typename N::TokLine>().indent.force(),
                              y.template as<typename N::TokLine>().indent.force());
    case TokKind::TokAnnPush:
      return detail::threeWay(x.template as<typename N::TokAnnPush>().ann.force(),
                              y.template as<typename N::TokAnnPush>().ann.force());
    default: return std::weak_ordering::equivalent;
  }
}
template <class A>
std::weak_ordering operator<=>(const SimpleDocTok<A>& a, const SimpleDocTok<A>& b) {
  return tarnik::Layoutic::Render::Util::SimpleDocTree::compare(a, b);
}

// A backtracking parser over an immutable input with at most one result:
// the result and the rest of the input, or nothing.
template <class S, class A>
struct UniqueParser {
  // Takes the input by const reference, so a failed attempt leaves it intact for an alternative.
  // Being a `std::function`, it needs a callable that can be copied, and so do the parsers and
  // functions captured by the combinators below.
  std::function<std::optional<std::pair<A, S>>(const S&)> runParser;
};

template <class S, class A>
std::optional<std::pair<A, S>> runParser(const UniqueParser<S, A>& p, const S& s) {
  return p.runParser(s);
}

// Changes the result and leaves the rest as p returned it. f is not called when p fails. It is
// called through a const capture, so it must be callable as const.
template <class S, class A, class F>
auto fmap(F f, UniqueParser<S, A> p) {
  using B = std::invoke_result_t<F&, const A&>;
  return UniqueParser<S, B>{[f = std::move(f), p = std::move(p)](const S& s) -> std::optional<std::pair<B, S>> {
    auto r = p.runParser(s);
    if (!r) return std::nullopt;
    return std::pair<B, S>{f(r->first), std::move(r->second)};
  }};
}

// Succeeds without consuming anything; x is copied on each run, so the parser can be run again.
template <class S, class A>
UniqueParser<S, A> pure(A x) {
  return {[x = std::move(x)](const S& s) { return std::optional<std::pair<A, S>>(std::pair<A, S>{x, s}); }};
}

// p, then the parser k gives for p's result on the rest.
template <class S, class A, class K>
auto bind(UniqueParser<S, A> p, K k) {
  using P = std::invoke_result_t<K&, const A&>;
  // The result type comes from the parser type that k returns, so k must return that one type for
  // every result. If k's parser fails, the whole fails, and what p consumed is not reported.
  return P{[p = std::move(p), k = std::move(k)](const S& s) -> decltype(std::declval<P>().runParser(s)) {
    auto r = p.runParser(s);
    if (!r) return std::nullopt;
    return k(r->first).runParser(r->second);
  }};
}

// pf, then px on its rest; px is not run when pf fails.
template <class S, class F, class A>
auto opLessStarGreater(UniqueParser<S, F> pf, UniqueParser<S, A> px) {
  // The inner function copies f into the mapped parser, since f is a reference to the result of pf
  // and the parser is a value of its own.
  return tarnik::Layoutic::Render::Util::SimpleDocTree::bind(std::move(pf), [px = std::move(px)](const F& f) { return tarnik::Layoutic::Render::Util::SimpleDocTree::fmap([f](const A& a) { return f(a); }, px); });
}

// Fails without reading the input. As either side of `opLessBarGreater` it leaves the outcome to
// the other side.
template <class S, class A>
UniqueParser<S, A> empty() {
  return {[](const S&) { return std::optional<std::pair<A, S>>(); }};
}
// Fails on every input; the message is dropped.
template <class S, class A>
UniqueParser<S, A> fail(const std::string&) {
  return tarnik::Layoutic::Render::Util::SimpleDocTree::empty<S, A>();
}

// p's outcome when it succeeds; otherwise q's on the same input.
template <class S, class A>
UniqueParser<S, A> opLessBarGreater(UniqueParser<S, A> p, UniqueParser<S, A> q) {
  return {[p = std::move(p), q = std::move(q)](const S& s) {
    auto r = p.runParser(s);
    // q runs just when p fails, and it gets the untouched s, not what p may have read.
    return r ? r : q.runParser(s);
  }};
}

// As many repetitions of p as it allows (greedy, never failing).
template <class S, class A>
UniqueParser<S, std::vector<A>> many(UniqueParser<S, A> p) {
  return {[p = std::move(p)](const S& s0) {
    std::vector<A> out;
    S s = s0;
    // The first failure ends the loop and s stays where the last success left it. With p taking
    // one `a`, the input `aab` gives two results and the rest `b`. p must consume input when it
    // succeeds: one that succeeds in place, such as `pure`, would repeat without end.
    for (auto r = p.runParser(s); r; r = p.runParser(s)) {
      out.push_back(std::move(r->first));
      s = std::move(r->second);
    }
    return std::optional<std::pair<std::vector<A>, S>>(std::pair<std::vector<A>, S>{std::move(out), s});
  }};
}
// One or more repetitions of p.
template <class S, class A>
UniqueParser<S, std::vector<A>> some(UniqueParser<S, A> p) {
  // Takes a copy of p, so it must come before p is moved into the function below.
  auto rest = tarnik::Layoutic::Render::Util::SimpleDocTree::many(p);
  return {[p = std::move(p), rest = std::move(rest)](const S& s) -> std::optional<std::pair<std::vector<A>, S>> {
    auto r = p.runParser(s);
    if (!r) return std::nullopt;
    // `many` does not fail, so m is used without a check. It runs on what the first p left, and
    // the first result is then put in front of the others.
    auto m = rest.runParser(r->second);
    m->first.insert(m->first.begin(), std::move(r->first));
    return m;
  }};
}

// No tree, one tree, or the concatenation of several.
template <class A>
SimpleDocTree<A> wrapPieces(std::vector<SimpleDocTree<A>> ts) {
  // Keeps the converted tree small: no pieces give the empty tree, one piece is returned as it is,
  // and two or more make a concatenation.
  if (ts.empty()) return SimpleDocTree<A>::STEmpty();
  if (ts.size() == 1) return std::move(ts.front());
  return SimpleDocTree<A>::STConcat(std::move(ts));
}

// The tree of a stream. `SFail` raises `panicUncaughtFail` when it is read;
// a pop without a group, or a push never closed, leaves input unconsumed and
// raises `panicInputNotFullyConsumed`.
template <class A>
SimpleDocTree<A> treeForm(SimpleDocStream<A> s) {
  using namespace Internal;
  using N = StreamNode<A>;
  using T = SimpleDocTree<A>;
  // A region whose pop has not been read yet, with the pieces found in it so far.
  struct Group {
    A ann;
    std::vector<T> pieces;
  };
  // top collects the pieces outside every region, and open holds the open regions with the
  // innermost last. For x, push a, y, pop, z, top ends as x, the region a around y, and z, which
  // become a concatenation of three.
  std::vector<T> top;
  std::vector<Group> open;
  auto add = [&](T t) { (open.empty() ? top : open.back().pieces).push_back(std::move(t)); };
  for (;;) {
    const auto& n = s.node();
    switch (n.kind()) {
      case StreamKind::SFail: Panic::panicUncaughtFail();
      case StreamKind::SEmpty:
        // A push is still waiting for its pop.
        if (!open.empty()) Panic::panicInputNotFullyConsumed();
        return tarnik::Layoutic::Render::Util::SimpleDocTree::wrapPieces(std::move(top));
      case StreamKind::SChar: add(T::STChar(n.template as<typename N::SChar>().ch)); break;
      case StreamKind::SText: {
        const auto& t = n.template as<typename N::SText>();
        add(T::STText(t.length, t.text));
        break;
      }
      // The indentation is settled here, when the break is read, whereas `nextToken` may leave it
      // deferred.
      case StreamKind::SLine: add(T::STLine(n.template as<typename N::SLine>().indent())); break;
      // The annotation is forced now, because tree nodes hold plain values.
      case StreamKind::SAnnPush: open.push_back(Group{n.template as<typename N::SAnnPush>().ann.force(), {}}); break;
      case StreamKind::SAnnPop: {
        if (open.empty()) Panic::panicInputNotFullyConsumed();
        // The group leaves open before its region is added, because `add` appends to the last open
        // group, which must now be the parent. The other order would add the region to itself.
        Group g = std::move(open.back());
        open.pop_back();
        add(T::STAnn(std::move(g.ann), tarnik::Layoutic::Render::Util::SimpleDocTree::wrapPieces(std::move(g.pieces))));
        break;
      }
    }
    // n refers into the node s holds, so the rest is copied out before s is replaced.
    SimpleDocStream<A> rest = *n.restOf();
    s = std::move(rest);
  }
}

// Folds a tree bottom-up with an explicit stack: leaf(node) for the four
// leaves, ann(a, r) for a region, cat(rs) for a concatenation.
template <class R, class A, class Leaf, class Ann, class Cat>
R foldTree(const SimpleDocTree<A>& t, Leaf leaf, Ann ann, Cat cat) {
  using N = TreeNode<A>;
  // An inner node whose children are still being folded. tree points into the folded tree, which
  // must outlive the call. next is the index of the child to visit next and done holds the results
  // so far; both matter for concatenations alone.
  struct Frame {
    const SimpleDocTree<A>* tree;
    std::size_t next;
    std::vector<R> done;
  };
  std::vector<Frame> stack;
  // The result of the subtree finished last, empty on the way down. cur is the node to enter, or
  // null when a result has to go up to its parent.
  std::optional<R> result;
  const SimpleDocTree<A>* cur = &t;
  for (;;) {
    if (cur != nullptr) {
      auto k = cur->kind();
      if (k == TreeKind::STAnn) {
        stack.push_back(Frame{cur, 1, {}});
        cur = &cur->node().template as<typename N::STAnn>().content;
        continue;
      }
      if (k == TreeKind::STConcat) {
        const auto& cs = cur->node().template as<typename N::STConcat>().children;
        stack.push_back(Frame{cur, 0, {}});
        if (!cs.empty()) {
          // Child 0 is entered at once, so the next one to visit is 1. For two leaves x and y, x
          // lands in done, next goes from 1 to 2 as y is entered, and `cat` then gets both in
          // order.
          stack.back().next = 1;
          cur = &cs[0];
          continue;
        }
        cur = nullptr;
        // An empty concatenation has no child result. With result empty, nothing is added to done
        // and `cat` receives an empty vector.
        result.reset();
      } else {
        result.emplace(leaf(cur->node()));
        cur = nullptr;
      }
    }
    // No parent is waiting, so this is the result of the root.
    if (stack.empty()) return std::move(*result);
    Frame& f = stack.back();
    if (f.tree->kind() == TreeKind::STAnn) {
      // Computed before the pop, because f refers to the frame that the pop destroys.
      R r = ann(f.tree->node().template as<typename N::STAnn>().ann, std::move(*result));
      stack.pop_back();
      result.emplace(std::move(r));
      continue;
    }
    const auto& cs = f.tree->node().template as<typename N::STConcat>().children;
    // Empty here just for a concatenation without children.
    if (result) f.done.push_back(std::move(*result));
    if (f.next < cs.size()) {
      cur = &cs[f.next++];
      // The value has been moved into done; clearing it keeps the moved-from remains from being
      // taken for a child's result.
      result.reset();
      continue;
    }
    // `cat` takes done out of the frame, so this too must happen before the pop.
    R r = cat(std::move(f.done));
    stack.pop_back();
    result.emplace(std::move(r));
  }
}

namespace detail {
// One of the four leaves as a leaf of the tree type T.
template <class T, class N>
T leafCopy(const N& n) {
  // Leaves carry no annotation, so they can be rebuilt in a tree with another annotation type. The
  // default stands for `STEmpty`, as `foldTree` passes neither regions nor concatenations to its
  // leaf function.
  switch (n.kind()) {
    case TreeKind::STChar: return T::STChar(n.template as<typename N::STChar>().ch);
    case TreeKind::STText: {
      const auto& x = n.template as<typename N::STText>();
      return T::STText(x.length, x.text);
    }
    case TreeKind::STLine: return T::STLine(n.template as<typename N::STLine>().indent);
    default: return T::STEmpty();
  }
}
}  // namespace detail

// The annotations of the tree in document order (pre-order).
template <class A>
std::vector<A> toList(const SimpleDocTree<A>& t) {
  using N = TreeNode<A>;
  std::vector<A> out;
  // Pointers into t still to be visited, the next one last. A subtree that is shared by two places
  // is visited, and its annotations listed, twice.
  std::vector<const SimpleDocTree<A>*> todo{&t};
  while (!todo.empty()) {
    const auto* x = todo.back();
    todo.pop_back();
    if (x->kind() == TreeKind::STAnn) {
      const auto& a = x->node().template as<typename N::STAnn>();
      out.push_back(a.ann);
      todo.push_back(&a.content);
    } else if (x->kind() == TreeKind::STConcat) {
      const auto& cs = x->node().template as<typename N::STConcat>().children;
      // Pushed from last to first, so that the first child is popped first and its whole subtree
      // is done before the second.
      for (auto it = cs.rbegin(); it != cs.rend(); ++it) todo.push_back(&*it);
    }
  }
  return out;
}

// Counts annotations, not characters or nodes: a tree of plain text has length 0. The whole list
// is built to find the size.
template <class A>
Int length(const SimpleDocTree<A>& t) {
  return static_cast<Int>(tarnik::Layoutic::Render::Util::SimpleDocTree::toList(t).size());
}
// True for each tree without annotations, even one that holds text.
template <class A>
bool null(const SimpleDocTree<A>& t) {
  return tarnik::Layoutic::Render::Util::SimpleDocTree::toList(t).empty();
}
// Works from the last annotation to the first: for a and b the result is f(a, f(b, z)). The test
// reads k before lowering it, so an empty list skips the loop.
template <class A, class F, class B>
B foldr(F f, B z, const SimpleDocTree<A>& t) {
  auto xs = tarnik::Layoutic::Render::Util::SimpleDocTree::toList(t);
  for (auto k = xs.size(); k-- > 0;) z = f(xs[k], std::move(z));
  return z;
}
// Works from the first annotation on: for a and b the result is f(f(z, a), b).
template <class A, class F, class B>
B foldl(F f, B z, const SimpleDocTree<A>& t) {
  for (const auto& x : tarnik::Layoutic::Render::Util::SimpleDocTree::toList(t)) z = f(std::move(z), x);
  return z;
}

// Renders the tree: text through `text`, each region through ann(a, output
// of its content).
template <class W, class A, class T, class An>
W renderSimplyDecorated(T text, An ann, const SimpleDocTree<A>& t) {
  using N = TreeNode<A>;
  using M = Data::Monoid::Monoid<W>;
  return tarnik::Layoutic::Render::Util::SimpleDocTree::foldTree<W>(
      t,
      [&](const N& n) -> W {
        switch (n.kind()) {
          case TreeKind::STChar: return text(Data::Text::singleton(n.template as<typename N::STChar>().ch));
          case TreeKind::STText: return text(n.template as<typename N::STText>().text);
          case TreeKind::STLine:
            // A line break makes two calls of `text`, one for the newline and one for the spaces,
            // and the second is made at indentation 0 too.
            return M::mappend(text(Data::Text::singleton(U'\n')),
                              text(Internal::textSpaces(n.template as<typename N::STLine>().indent)));
          default: return M::mempty();
        }
      },
      [&](const A& a, W w) { return ann(a, std::move(w)); },
      [](std::vector<W> ws) {
        // Joined from left to right, starting from the empty output, which is also the result for
        // no parts.
        W acc = M::mempty();
        for (auto& w : ws) {
          // Strings are appended in place, which spares a new string for each part.
          if constexpr (std::is_same_v<W, std::string>)
            acc += w;
          else
            acc = M::mappend(acc, w);
        }
        return acc;
      });
}

// As `renderSimplyDecorated` in the applicative F (a tag): a line break is
// one call of `text` with the newline and its spaces joined; the outputs of
// a concatenation are combined in order.
//
// In a short-circuiting monad no action is made after a stopped one (over IO
// its effects would run): the parts after it stay unmade (nothing) up to the
// annotated region around the stop, whose renderer still gets the stopped
// content, as it always gets its content's action already made. Its result
// decides: stopped, the rendering stays stopped; otherwise (the renderer
// recovered or dropped its content) it goes on after the region.
template <class F, class W, class A, class T, class An>
auto renderSimplyDecoratedA(T text, An ann, const SimpleDocTree<A>& t) {
  using N = TreeNode<A>;
  using M = Data::Monoid::Monoid<W>;
  using Ap = Control::Applicative::Applicative<F>;
  using Action = decltype(Ap::template pure<W>(std::declval<W>()));
  using Part = std::optional<Action>;
  // True while the action made last is a stopped one. If F is not a short-circuiting monad it
  // stays false and every part is made.
  bool stop = false;
  auto made = [&](Action x) -> Part {
    // Assigned, not merely raised: when a region's renderer recovers, its result clears the flag
    // and the leaves after the region are made again.
    if constexpr (Control::Monad::ShortCircuitMonad<F>) stop = F::stopped(x);
    return x;
  };
  Part all = tarnik::Layoutic::Render::Util::SimpleDocTree::foldTree<Part>(
      t,
      [&](const N& n) -> Part {
        if (stop) return std::nullopt;
        switch (n.kind()) {
          case TreeKind::STChar: return made(text(Data::Text::singleton(n.template as<typename N::STChar>().ch)));
          case TreeKind::STText: return made(text(n.template as<typename N::STText>().text));
          case TreeKind::STLine:
            return made(text(Data::Text::append(Data::Text::singleton(U'\n'),
                                                Internal::textSpaces(n.template as<typename N::STLine>().indent))));
          default: return Ap::template pure<W>(M::mempty());
        }
      },
      [&](const A& a, Part x) -> Part {
        // Nothing was made for the content, so the stop came before this region. Its renderer is
        // not called and the flag stays set for the region further out.
        if (!x) return std::nullopt;
        return made(ann(a, std::move(*x)));
      },
      [&](std::vector<Part> xs) -> Part {
        // The parts made come first; a stop among them is their last.
        auto end = std::find_if(xs.begin(), xs.end(), [](const Part& x) { return !x; });
        // The flag tells two cases apart. Stopped with no part made, the concatenation yields
        // nothing; not stopped, the list can just be empty, and the result is the pure empty
        // output.
        if (stop && end == xs.begin()) return std::nullopt;
        Action acc = Ap::template pure<W>(M::mempty());
        // Built from the right, so parts p and q become p combined with (q combined with the empty
        // output). Each part is the first argument of `liftA2`, which keeps document order. Parts
        // from end on hold nothing and are left out.
        for (auto k = end - xs.begin(); k-- > 0;)
          acc = Ap::liftA2([](const W& a, const W& b) { return M::mappend(a, b); }, *xs[k], acc);
        return acc;
      });
  // Has a value, because the flag starts false: the first leaf or empty concatenation reached
  // yields an action, and from there one goes up to the root.
  return std::move(*all);
}

// The tree rebuilt with f applied to each annotation, in the applicative F
// (a tag): the annotations are traversed as a list in document order (in a
// monad a failure ends the traversal before the next annotation's action is
// made), then the tree is rebuilt from the results.
template <class F, class B, class A, class Fn>
auto traverse(Fn f, const SimpleDocTree<A>& t) {
  using N = TreeNode<A>;
  using T = SimpleDocTree<B>;
  // Filled in step: anns holds copies for the list traversal, and order holds the address of each
  // original, so index i means the same annotation in both.
  std::vector<A> anns;
  std::vector<const A*> order;
  std::vector<const SimpleDocTree<A>*> todo{&t};
  while (!todo.empty()) {
    const auto* x = todo.back();
    todo.pop_back();
    if (x->kind() == TreeKind::STAnn) {
      const auto& a = x->node().template as<typename N::STAnn>();
      order.push_back(&a.ann);
      anns.push_back(a.ann);
      todo.push_back(&a.content);
    } else if (x->kind() == TreeKind::STConcat) {
      const auto& cs = x->node().template as<typename N::STConcat>().children;
      // Reversed for the same left-to-right visit as in `toList`; the order of effects in F
      // depends on it.
      for (auto it = cs.rbegin(); it != cs.rend(); ++it) todo.push_back(&*it);
    }
  }
  // The rebuilding meets the annotations innermost first and finds each
  // one's result by the address of the annotation in its node (a node of t,
  // which the copy of t keeps alive). A shared subtree met twice has its
  // annotations' addresses twice: both walks meet the copies left to right.
  std::vector<std::pair<const A*, std::size_t>> slots;
  for (std::size_t i = 0; i < order.size(); ++i) slots.emplace_back(order[i], i);
  // Sorting by address and then by index puts the slots of one shared annotation side by side,
  // earliest visit first.
  std::sort(slots.begin(), slots.end());
  auto results = Data::Traversable::Traversable<Data::List::List<>>::template traverse<F>(
      std::move(f), Data::List::fromVector(std::move(anns)));
  // The rebuilding is mapped over the results, so it runs when F supplies them. The captured copy
  // of t keeps the nodes alive until then, and with them the addresses in slots.
  return Data::Functor::Functor<F>::fmap(
      [t, slots = std::move(slots)](const auto& bs) {
        auto b = Data::List::toVector(bs);
        // Counts the results used up for each address, at the position of its first slot. It is
        // made anew in each call, so an F that yields several result lists gets a complete rebuild
        // from each.
        std::vector<std::size_t> taken(slots.size(), 0);
        return tarnik::Layoutic::Render::Util::SimpleDocTree::foldTree<T>(
            t,
            [](const N& n) { return detail::leafCopy<T>(n); },
            [&](const A& a, T inner) {
              // Index 0 is the lowest possible, so the search lands on the first slot with this
              // address.
              auto first = static_cast<std::size_t>(
                  std::lower_bound(slots.begin(), slots.end(), std::pair<const A*, std::size_t>{&a, 0}) - slots.begin());
              // For an annotation met as numbers 1 and 3, the first visit takes result 1 and the
              // second result 3.
              return T::STAnn(B(b[slots[first + taken[first]++].second]), std::move(inner));
            },
            [](std::vector<T> xs) { return T::STConcat(std::move(xs)); });
      },
      std::move(results));
}

// The tree with every annotation a replaced by the annotations of re(a),
// the first outermost.
template <class B, class A, class F>
SimpleDocTree<B> alterAnnotationsST(F re, const SimpleDocTree<A>& t) {
  using N = TreeNode<A>;
  using T = SimpleDocTree<B>;
  return tarnik::Layoutic::Render::Util::SimpleDocTree::foldTree<T>(
      t,
      [](const N& n) { return detail::leafCopy<T>(n); },
      [&](const A& a, T inner) {
        std::vector<B> bs = re(a);
        // Wrapped from the last to the first, so that for p and q the region p encloses the region
        // q. With no annotations the loop does not run and the bare content takes the region's
        // place.
        for (auto it = bs.rbegin(); it != bs.rend(); ++it) inner = T::STAnn(*it, std::move(inner));
        return inner;
      },
      [](std::vector<T> xs) { return T::STConcat(std::move(xs)); });
}

// One new annotation for each old one, so the shape of the tree stays the same.
template <class B, class A, class F>
SimpleDocTree<B> reAnnotateST(F re, const SimpleDocTree<A>& t) {
  return tarnik::Layoutic::Render::Util::SimpleDocTree::alterAnnotationsST<B>([&](const A& a) { return std::vector<B>{B(re(a))}; }, t);
}
// Removes the regions but does not flatten: a region around a concatenation, itself inside a
// concatenation, leaves one nested in the other. B appears in no argument, so the caller must name
// it.
template <class B, class A>
SimpleDocTree<B> unAnnotateST(const SimpleDocTree<A>& t) {
  return tarnik::Layoutic::Render::Util::SimpleDocTree::alterAnnotationsST<B>([](const A&) { return std::vector<B>{}; }, t);
}

template <class A>
bool operator==(const SimpleDocTree<A>& a, const SimpleDocTree<A>& b) {
  using N = TreeNode<A>;
  // Pairs of subtrees still to compare. Equality goes by structure: an empty concatenation differs
  // from `STEmpty`, and a concatenation of one tree differs from that tree.
  std::vector<std::pair<const SimpleDocTree<A>*, const SimpleDocTree<A>*>> todo{{&a, &b}};
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    if (x->kind() != y->kind()) return false;
    const auto& n = x->node();
    const auto& m = y->node();
    switch (x->kind()) {
      case TreeKind::STEmpty: break;
      case TreeKind::STChar:
        if (n.template as<typename N::STChar>().ch != m.template as<typename N::STChar>().ch) return false;
        break;
      case TreeKind::STText:
        if (n.template as<typename N::STText>().length != m.template as<typename N::STText>().length ||
            !(n.template as<typename N::STText>().text == m.template as<typename N::STText>().text))
          return false;
        break;
      case TreeKind::STLine:
        if (n.template as<typename N::STLine>().indent != m.template as<typename N::STLine>().indent) return false;
        break;
      case TreeKind::STAnn:
        if (!(n.template as<typename N::STAnn>().ann == m.template as<typename N::STAnn>().ann)) return false;
        // The contents are queued once the annotations are known to be equal.
        todo.push_back({&n.template as<typename N::STAnn>().content, &m.template as<typename N::STAnn>().content});
        break;
      case TreeKind::STConcat: {
        const auto& p = n.template as<typename N::STConcat>().children;
        const auto& q = m.template as<typename N::STConcat>().children;
        if (p.size() != q.size()) return false;
        // The lengths are equal by now, so one index serves both lists. The reversed push compares
        // the first children first.
        for (std::size_t i = p.size(); i-- > 0;) todo.push_back({&p[i], &q[i]});
        break;
      }
    }
  }
  return true;
}

// By variant, then field by field; an annotated region's annotation before
// its content, concatenations lexicographically. Compared with an explicit
// stack: a check of two lists' lengths waits below the pairs of their
// elements.
template <class A>
std::weak_ordering compare(const SimpleDocTree<A>& a, const SimpleDocTree<A>& b) {
  using N = TreeNode<A>;
  // Either a pair of trees to compare, or, with x null, a pair of list lengths.
  struct Step {
    const SimpleDocTree<A>* x;
    const SimpleDocTree<A>* y;
    std::size_t xs, ys;  // the lengths to compare when x is null
  };
  std::vector<Step> todo{{&a, &b, 0, 0}};
  while (!todo.empty()) {
    Step st = todo.back();
    todo.pop_back();
    if (st.x == nullptr) {
      // Reached when the common elements have all proved equivalent, so the shorter list comes
      // first.
      if (st.xs != st.ys) return detail::threeWay(st.xs, st.ys);
      continue;
    }
    if (st.x->kind() != st.y->kind()) return detail::threeWay(st.x->kind(), st.y->kind());
    const auto& n = st.x->node();
    const auto& m = st.y->node();
    std::weak_ordering c = std::weak_ordering::equivalent;
    switch (st.x->kind()) {
      case TreeKind::STEmpty: break;
      case TreeKind::STChar:
        c = detail::threeWay(n.template as<typename N::STChar>().ch, m.template as<typename N::STChar>().ch);
        break;
      case TreeKind::STText:
        c = detail::threeWay(n.template as<typename N::STText>().length, m.template as<typename N::STText>().length);
        if (c == 0) c = detail::threeWay(n.template as<typename N::STText>().text, m.template as<typename N::STText>().text);
        break;
      case TreeKind::STLine:
        c = detail::threeWay(n.template as<typename N::STLine>().indent, m.template as<typename N::STLine>().indent);
        break;
      case TreeKind::STAnn:
        c = detail::threeWay(n.template as<typename N::STAnn>().ann, m.template as<typename N::STAnn>().ann);
        // The contents count just when the annotations tie; otherwise c is returned below.
        if (c == 0)
          todo.push_back({&n.template as<typename N::STAnn>().content, &m.template as<typename N::STAnn>().content, 0, 0});
        break;
      case TreeKind::STConcat: {
        const auto& p = n.template as<typename N::STConcat>().children;
        const auto& q = m.template as<typename N::STConcat>().children;
        // Pushed before the elements, so it is popped after them and everything they lead to. For
        // the lists x and x, y, the pair of x's ties, and then 1 against 2 gives less.
        todo.push_back({nullptr, nullptr, p.size(), q.size()});
        for (std::size_t i = std::min(p.size(), q.size()); i-- > 0;) todo.push_back({&p[i], &q[i], 0, 0});
        break;
      }
    }
    // Steps are popped in document order, so the first difference found decides.
    if (c != 0) return c;
  }
  return std::weak_ordering::equivalent;
}
template <class A>
std::weak_ordering operator<=>(const SimpleDocTree<A>& a, const SimpleDocTree<A>& b) {
  return tarnik::Layoutic::Render::Util::SimpleDocTree::compare(a, b);
}

}  // namespace Layoutic::Render::Util::SimpleDocTree

// The tree's generic representation: its six variants as balanced two-way
// sums, (STEmpty | (STChar | STText)) | (STLine | (STAnn | STConcat)), each
// the product of its fields.
namespace Data::Generics {

// Ann and Cat hold whole trees, so the representation unfolds one level and leaves the children as
// they are.
template <class A>
struct Generic<Layoutic::Render::Util::SimpleDocTree::SimpleDocTree<A>> {
  using T = Layoutic::Render::Util::SimpleDocTree::SimpleDocTree<A>;
  using Int = Layoutic::Internal::Int;
  using Chr = K1<char32_t>;
  using Txt = opColonStarColon<K1<Int>, K1<Data::Text::Text>>;
  using Lin = K1<Int>;
  using Ann = opColonStarColon<K1<A>, K1<T>>;
  using Cat = K1<std::vector<T>>;
  using Left = opColonPlusColon<U1, opColonPlusColon<Chr, Txt>>;
  using Right = opColonPlusColon<Lin, opColonPlusColon<Ann, Cat>>;
  using Rep = opColonPlusColon<Left, Right>;

  // Each case must follow the nesting of Rep: `STChar` goes left, right, left, and `STText` left,
  // right, right. Fields are copied and annotation contents are not converted further.
  static Rep from(const T& t) {
    using namespace Layoutic::Render::Util::SimpleDocTree;
    using N = TreeNode<A>;
    using LR = opColonPlusColon<Chr, Txt>;
    using RR = opColonPlusColon<Ann, Cat>;
    const auto& n = t.node();
    switch (t.kind()) {
      case TreeKind::STEmpty: return {L1<Left>{{L1<U1>{}}}};
      case TreeKind::STChar: return {L1<Left>{{R1<LR>{{L1<Chr>{{n.template as<typename N::STChar>().ch}}}}}}};
      case TreeKind::STText: {
        const auto& x = n.template as<typename N::STText>();
        return {L1<Left>{{R1<LR>{{R1<Txt>{{{x.length}, {x.text}}}}}}}};
      }
      case TreeKind::STLine: return {R1<Right>{{L1<Lin>{{n.template as<typename N::STLine>().indent}}}}};
      case TreeKind::STAnn: {
        const auto& x = n.template as<typename N::STAnn>();
        return {R1<Right>{{R1<RR>{{L1<Ann>{{{x.ann}, {x.content}}}}}}}};
      }
      case TreeKind::STConcat:
        return {R1<Right>{{R1<RR>{{R1<Cat>{{n.template as<typename N::STConcat>().children}}}}}}};
    }
    return {L1<Left>{{L1<U1>{}}}};
  }

  // Undoes `from` by testing the same branches from the outside in. A change to the nesting in Rep
  // has to be made in both, or a value would come back as another variant.
  static T to(const Rep& r) {
    if (r.isL1()) {
      const Left& l = r.l1();
      if (l.isL1()) return T::STEmpty();
      if (l.r1().isL1()) return T::STChar(l.r1().l1().unK1);
      return T::STText(l.r1().r1().left.unK1, l.r1().r1().right.unK1);
    }
    const Right& x = r.r1();
    if (x.isL1()) return T::STLine(x.l1().unK1);
    if (x.r1().isL1()) return T::STAnn(x.r1().l1().left.unK1, x.r1().l1().right.unK1);
    return T::STConcat(x.r1().r1().unK1);
  }

  // The constructors are listed as the leaves of the sum from left to right, each with one entry
  // per field.
  static Datatype meta() {
    return {"SimpleDocTree",
            "Layoutic.Render.Util.SimpleDocTree",
            "layoutic-0.1.0-3f9c2a7e",
            {{"STEmpty", {}},
             {"STChar", {""}},
             {"STText", {"", ""}},
             {"STLine", {""}},
             {"STAnn", {"", ""}},
             {"STConcat", {""}}}};
  }
};

}  // namespace Data::Generics

// Appends the tree in constructor syntax to out. The variant without fields needs no parentheses,
// so it ignores d.
template <class A>
struct tarnik::Text::Show::Show<Layoutic::Render::Util::SimpleDocTree::SimpleDocTree<A>>
    : tarnik::Text::Show::ShowDefaults<Layoutic::Render::Util::SimpleDocTree::SimpleDocTree<A>> {
  static void showsPrec(Int d, const Layoutic::Render::Util::SimpleDocTree::SimpleDocTree<A>& t, std::string& out) {
    using namespace Layoutic::Render::Util::SimpleDocTree;
    using N = TreeNode<A>;
    const auto& n = t.node();
    switch (t.kind()) {
      case TreeKind::STEmpty: out += "STEmpty"; return;
      case TreeKind::STChar:
        tarnik::Text::Show::showConstructor(d, "STChar", out, n.template as<typename N::STChar>().ch);
        return;
      case TreeKind::STText:
        tarnik::Text::Show::showConstructor(d, "STText", out, n.template as<typename N::STText>().length,
                                    n.template as<typename N::STText>().text);
        return;
      case TreeKind::STLine: tarnik::Text::Show::showConstructor(d, "STLine", out, n.template as<typename N::STLine>().indent); return;
      case TreeKind::STAnn:
        tarnik::Text::Show::showConstructor(d, "STAnn", out, n.template as<typename N::STAnn>().ann,
                                    n.template as<typename N::STAnn>().content);
        return;
      case TreeKind::STConcat:
        // Handled apart from the others because its field is printed with `showList`. Parentheses
        // appear from precedence 11, that of a constructor argument, so at 11 the text is wrapped
        // and at 0 it stands bare.
        tarnik::Text::Show::showParen(
            d >= 11,
            [&](std::string& o) {
              o += "STConcat ";
              tarnik::Text::Show::showList(n.template as<typename N::STConcat>().children, o);
            },
            out);
        return;
    }
  }
};

// Shows a token in the same way as a tree.
template <class A>
struct tarnik::Text::Show::Show<Layoutic::Render::Util::SimpleDocTree::SimpleDocTok<A>>
    : tarnik::Text::Show::ShowDefaults<Layoutic::Render::Util::SimpleDocTree::SimpleDocTok<A>> {
  static void showsPrec(Int d, const Layoutic::Render::Util::SimpleDocTree::SimpleDocTok<A>& t, std::string& out) {
    using namespace Layoutic::Render::Util::SimpleDocTree;
    using N = TokNode<A>;
    const auto& n = t.node();
    switch (t.kind()) {
      case TokKind::TokEmpty: out += "TokEmpty"; return;
      case TokKind::TokChar: tarnik::Text::Show::showConstructor(d, "TokChar", out, n.template as<typename N::TokChar>().ch); return;
      case TokKind::TokText:
        tarnik::Text::Show::showConstructor(d, "TokText", out, n.template as<typename N::TokText>().length,
                                    n.template as<typename N::TokText>().text);
        return;
      case TokKind::TokLine:
        // Showing a line break or a push forces its deferred value, so it can trigger the work
        // that reading the token put off.
        tarnik::Text::Show::showConstructor(d, "TokLine", out, n.template as<typename N::TokLine>().indent.force());
        return;
      case TokKind::TokAnnPush:
        tarnik::Text::Show::showConstructor(d, "TokAnnPush", out, n.template as<typename N::TokAnnPush>().ann.force());
        return;
      case TokKind::TokAnnPop: out += "TokAnnPop"; return;
    }
  }
};

}  // namespace tarnik
