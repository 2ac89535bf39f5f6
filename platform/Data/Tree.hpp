#pragma once
// Rose trees: a node holds a deferred label and the lazy list of its
// subtrees (`Node {rootLabel = 1, subForest = []}`).
//
// The applicative pairs the function tree's root with the value tree's root;
// below it come the value tree's subtrees mapped under the function root,
// then every function subtree applied to the whole value tree.
//
// Folds and traversals visit labels in pre-order: a node's label, then each
// child's subtree completely, first child first. Walks, the text form,
// equality and deep evaluation keep their own stack, so a tree of any depth
// or width is handled without native recursion; subtrees are held through
// lazy lists, whose cells are released iteratively.

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <Control/Applicative.hpp>
#include <Control/DeepSeq.hpp>
#include <Data/Eq.hpp>
#include <Data/Foldable.hpp>
#include <Data/Functor.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Traversable.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::Tree {

using Data::Int::Int;
using Data::Lazy::Lazy;
using Data::List::List;

template <class A = Data::Functor::Hole>
struct Tree;

template <class A>
using Forest = List<Tree<A>>;

template <class A>
struct Tree {
  using tag = Tree<>;
  using arg = A;

  Lazy<A> rootLabel;
  List<Tree<A>> subForest;
};

// The node constructor.
template <class A>
Tree<A> Node(Lazy<A> label, List<Tree<A>> children = {}) {
  return Tree<A>{std::move(label), std::move(children)};
}
namespace detail {
template <class T>
inline constexpr bool isLazy = false;
template <class T>
inline constexpr bool isLazy<Lazy<T>> = true;
}  // namespace detail
template <class A>
  requires(!detail::isLazy<std::decay_t<A>>)
Tree<std::decay_t<A>> Node(A&& label, List<Tree<std::decay_t<A>>> children = {}) {
  return Tree<std::decay_t<A>>{Lazy<std::decay_t<A>>(std::forward<A>(label)), std::move(children)};
}

// The labels in pre-order, as a lazy list walked as it is read.
template <class A>
List<A> flatten(const Tree<A>& t) {
  struct Walk {
    std::optional<Tree<A>> root;
    std::vector<List<Tree<A>>> stack;
    std::optional<A> operator()() {
      if (root) {
        A x = root->rootLabel.force();
        stack.push_back(root->subForest);
        root.reset();
        return x;
      }
      while (!stack.empty()) {
        const auto* c = stack.back().cell();
        if (c == nullptr) {
          stack.pop_back();
          continue;
        }
        Tree<A> child = c->head.force();
        List<Tree<A>> rest = c->tail;
        stack.back() = std::move(rest);
        A x = child.rootLabel.force();
        stack.push_back(child.subForest);
        return x;
      }
      return std::nullopt;
    }
  };
  return Data::List::fromGenerator(Walk{t, {}});
}

// The same shape with f over every label, each application deferred and
// each list of children mapped as it is read.
template <class F, class A>
auto map(F f, const Tree<A>& t) -> Tree<std::decay_t<std::invoke_result_t<F&, const A&>>> {
  using B = std::decay_t<std::invoke_result_t<F&, const A&>>;
  return Tree<B>{Lazy<B>::delay([f, x = t.rootLabel] { return B(f(x.force())); }),
                 Data::List::map([f](const Tree<A>& c) { return Data::Tree::map(f, c); }, t.subForest)};
}

// f over the labels of ta and tb as the applicative pairs them, with tb
// deferred: nothing of tb is computed before a label or the children of the
// result are read.
template <class F, class A, class B>
auto liftA2Deferred(F f, const Tree<A>& ta, Lazy<Tree<B>> tb)
    -> Tree<std::decay_t<std::invoke_result_t<F&, const A&, const B&>>> {
  using C = std::decay_t<std::invoke_result_t<F&, const A&, const B&>>;
  Lazy<C> root = Lazy<C>::delay([f, x = ta.rootLabel, tb] { return C(f(x.force(), tb.force().rootLabel.force())); });
  auto children = List<Tree<C>>::delay([f, x = ta.rootLabel, xs = ta.subForest, tb] {
    auto under = Data::List::map(
        [f, x](const Tree<B>& c) { return Data::Tree::map([f, x](const B& y) { return C(f(x.force(), y)); }, c); },
        tb.force().subForest);
    auto over = Data::List::map([f, tb](const Tree<A>& t) { return Data::Tree::liftA2Deferred(f, t, tb); }, xs);
    return Data::List::opPlusPlus(std::move(under), std::move(over));
  });
  return Tree<C>{std::move(root), std::move(children)};
}

// The tree of the same shape whose labels, in pre-order, are those of xs.
template <class A, class B>
Tree<B> rebuild(const Tree<A>& shape, const std::vector<B>& xs) {
  struct Frame {
    std::size_t label;
    List<Tree<A>> rest;
    std::vector<Tree<B>> done;
  };
  std::size_t next = 0;
  std::vector<Frame> stack;
  stack.push_back(Frame{next++, shape.subForest, {}});
  while (true) {
    Frame& top = stack.back();
    if (const auto* c = top.rest.cell()) {
      Tree<A> child = c->head.force();
      List<Tree<A>> tail = c->tail;
      top.rest = std::move(tail);
      stack.push_back(Frame{next++, child.subForest, {}});
      continue;
    }
    Tree<B> built{Lazy<B>(xs[top.label]), Data::List::fromRange(top.done)};
    stack.pop_back();
    if (stack.empty()) return built;
    stack.back().done.push_back(std::move(built));
  }
}

template <class A>
  requires Data::Eq::IsEq<A>
bool operator==(const Tree<A>& a, const Tree<A>& b) {
  std::vector<std::pair<List<Tree<A>>, List<Tree<A>>>> stack;
  if (!Data::Eq::opEqualEqual(a.rootLabel.force(), b.rootLabel.force())) return false;
  stack.emplace_back(a.subForest, b.subForest);
  while (!stack.empty()) {
    auto& [xs, ys] = stack.back();
    const auto* cx = xs.cell();
    const auto* cy = ys.cell();
    if (cx == nullptr || cy == nullptr) {
      if (cx != cy) return false;
      stack.pop_back();
      continue;
    }
    Tree<A> x = cx->head.force();
    Tree<A> y = cy->head.force();
    List<Tree<A>> tx = cx->tail, ty = cy->tail;
    xs = std::move(tx);
    ys = std::move(ty);
    if (!Data::Eq::opEqualEqual(x.rootLabel.force(), y.rootLabel.force())) return false;
    stack.emplace_back(x.subForest, y.subForest);
  }
  return true;
}

template <>
struct Tree<Data::Functor::Hole> {
  template <class A>
  using apply = Tree<A>;
};

}  // namespace Data::Tree

// "Node {rootLabel = 1, subForest = []}", the record in parentheses at
// precedence 11 or more; subtrees are written at 0 inside their list.
template <class A>
struct tarnik::Text::Show::Show<Data::Tree::Tree<A>> : tarnik::Text::Show::ShowDefaults<Data::Tree::Tree<A>> {
  static void showsPrec(Data::Int::Int d, const Data::Tree::Tree<A>& t, std::string& out)
    requires tarnik::Text::Show::IsShow<A>
  {
    using Data::List::List;
    using Data::Tree::Tree;
    if (d >= 11) out += '(';
    auto open = [&](const Tree<A>& n) {
      out += "Node {rootLabel = ";
      tarnik::Text::Show::Show<A>::showsPrec(0, n.rootLabel.force(), out);
      out += ", subForest = [";
    };
    open(t);
    // Each entry: the children still to write and whether one was written.
    std::vector<std::pair<List<Tree<A>>, bool>> stack;
    stack.emplace_back(t.subForest, false);
    while (!stack.empty()) {
      auto& [rest, any] = stack.back();
      const auto* c = rest.cell();
      if (c == nullptr) {
        out += "]}";
        stack.pop_back();
        continue;
      }
      Tree<A> child = c->head.force();
      List<Tree<A>> tail = c->tail;
      rest = std::move(tail);
      if (any) out += ',';
      any = true;
      open(child);
      stack.emplace_back(child.subForest, false);
    }
    if (d >= 11) out += ')';
  }
};

template <>
struct Data::Functor::Functor<Data::Tree::Tree<>> : Data::Functor::FunctorDefaults<Data::Tree::Tree<>> {
  template <class F, class A>
  static auto fmap(F&& f, const Data::Tree::Tree<A>& t) {
    return Data::Tree::map(std::forward<F>(f), t);
  }
};

template <>
struct Control::Applicative::Applicative<Data::Tree::Tree<>>
    : Control::Applicative::ApplicativeDefaults<Data::Tree::Tree<>> {
  template <class A>
  static auto pure(A&& a) {
    return Data::Tree::Node(std::forward<A>(a));
  }
  template <class F, class A, class B>
  static auto liftA2(F f, const Data::Tree::Tree<A>& a, const Data::Tree::Tree<B>& b) {
    return Data::Tree::liftA2Deferred(std::move(f), a, Data::Lazy::Lazy<Data::Tree::Tree<B>>(b));
  }
};

template <>
struct Data::Foldable::Foldable<Data::Tree::Tree<>> : Data::Foldable::FoldableDefaults<Data::Tree::Tree<>> {
  template <class A>
  static Data::List::List<A> toList(const Data::Tree::Tree<A>& t) {
    return Data::Tree::flatten(t);
  }
};

// Effects in pre-order; the result has the same shape.
template <>
struct Data::Traversable::Traversable<Data::Tree::Tree<>> : Data::Traversable::TraversableDefaults<Data::Tree::Tree<>> {
  template <class Ap, class Fn, class A>
  static auto traverse(Fn f, const Data::Tree::Tree<A>& t) {
    auto labels = Data::Traversable::detail::traverseList<Ap>(std::move(f), Data::Tree::flatten(t));
    return Data::Functor::Functor<Ap>::fmap(
        [t](const auto& xs) { return Data::Tree::rebuild(t, Data::List::toVector(xs)); }, std::move(labels));
  }
};

template <class A>
struct Control::DeepSeq::NFData<Data::Tree::Tree<A>> {
  static void rnf(const Data::Tree::Tree<A>& t)
    requires Control::DeepSeq::IsNFData<A>
  {
    for (const A& x : Data::Tree::flatten(t)) Control::DeepSeq::NFData<A>::rnf(x);
  }
};

}  // namespace tarnik
