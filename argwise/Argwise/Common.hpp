#pragma once
// The parse engine, one word at a time, and the tree views that usage, help,
// suggestions and completion walk.
#include <Argwise/Internal.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarnik {

namespace Argwise::Common {

using namespace Argwise::Types;
using Internal::Run;
using Internal::Words;

// A word that has the form of an option.
struct OptWord {
  OptName name;
  std::optional<std::string> value;
  bool operator==(const OptWord&) const = default;
};

std::optional<OptWord> classifyWord(const std::string& w);
std::string showOption(const OptName& n);
std::vector<OptName> optionNames(const OptReaderU& r);
template <class A>
Parser<A> liftOpt(const Option<A>& o) {
  return Parser<A>(OptP(o.u));
}

using Types::evalParser;

// One step: the rebuilt parser (absent when the word matched nothing); the
// remaining words become what the step left.
std::optional<UParser> runParserStep(Run& run, ArgPolicy policy, const UParser& p, const std::string& word,
                                     Words& remaining);
// The value and the words left over.
std::pair<Value, Words> runParser(Run& run, ArgPolicy policy, IsCmdStart start, UParser p, Words words);
Value runParserFully(Run& run, ArgPolicy policy, const UParser& p, Words words);
Value runParserInfo(Run& run, const ParserInfoU& info, Words words);

// The engine in either computation (`Internal::P<>` or `Internal::Completion<>`).
template <class M, class A>
  requires Internal::IsMonadP<M>
Control::Monad::MValue<M, A> runParserInfo(const ParserInfo<A>& info, const std::vector<std::string>& words) {
  return Internal::MonadP<M>::template fromRun<A>(
      [u = info.u, ws = Internal::toWords(words)](Run& run) { return unbox<A>(Common::runParserInfo(run, u, ws)); });
}
template <class M, class A>
  requires Internal::IsMonadP<M>
Control::Monad::MValue<M, A> runParserFully(ArgPolicy policy, const Parser<A>& p, const std::vector<std::string>& words) {
  return Internal::MonadP<M>::template fromRun<A>([policy, u = p.untyped(), ws = Internal::toWords(words)](Run& run) {
    return unbox<A>(Common::runParserFully(run, policy, u, ws));
  });
}
// The value and the words left over.
template <class M, class A>
  requires Internal::IsMonadP<M>
Control::Monad::MValue<M, std::pair<A, std::vector<std::string>>> runParser(ArgPolicy policy, IsCmdStart start,
                                                                           const Parser<A>& p,
                                                                           const std::vector<std::string>& words) {
  using R = std::pair<A, std::vector<std::string>>;
  return Internal::MonadP<M>::template fromRun<R>(
      [policy, start, u = p.untyped(), ws = Internal::toWords(words)](Run& run) {
        auto [v, left] = Common::runParser(run, policy, start, u, ws);
        return R(unbox<A>(v), Internal::fromWords(std::move(left)));
      });
}
// One step: the rebuilt parser (absent when the word matched nothing) and
// the words the step left.
template <class M>
  requires Internal::IsMonadP<M>
Control::Monad::MValue<M, std::pair<std::optional<UParser>, std::vector<std::string>>> runParserStep(
    ArgPolicy policy, const UParser& p, const std::string& word, const std::vector<std::string>& rest) {
  using R = std::pair<std::optional<UParser>, std::vector<std::string>>;
  return Internal::MonadP<M>::template fromRun<R>([policy, p, word, ws = Internal::toWords(rest)](Run& run) {
    Words left = ws;
    auto next = runParserStep(run, policy, p, word, left);
    return R(std::move(next), Internal::fromWords(std::move(left)));
  });
}

// Typed conveniences over `runP`: the value or the error, and the final
// context stack (innermost first).
template <class A>
std::pair<std::variant<ParseError, A>, std::vector<Context>> parseWords(const ParserPrefs& prefs,
                                                                         const ParserInfo<A>& info,
                                                                         const std::vector<std::string>& words) {
  auto [out, ctx] = Internal::runP(
      [&](Run& run) { return Common::runParserInfo(run, info.u, Internal::toWords(words)); }, prefs);
  if (auto* e = std::get_if<ParseError>(&out)) return {*e, std::move(ctx)};
  return {unbox<A>(std::get<Value>(out)), std::move(ctx)};
}

// ---------------------------------------------------------------------------
// Tree views.

namespace detail {
// What a subtree tells its parent, found in the same walk so that a long
// sequence or alternative is not walked again at every level: whether it
// has a positional argument (a dependent part's continuation not counted)
// and whether it yields a value without words (as `evalParser`).
struct Built {
  bool positional = false;
  bool hasDefault = false;
};

template <class B, class G>
OptTree<B> buildTree(const G& g, bool r, const UParser& p, Built& out) {
  switch (p->kind) {
    case PKind::NilP:
      out = {false, p->nil.has_value()};
      return MultNode<B>({});
    case PKind::OptP:
      out = {std::holds_alternative<ArgReaderK>(p->option->optMain), false};
      if (p->option->optProps.propVisibility > OptVisibility::Internal)
        return Leaf<B>(g(ArgumentReachability{r}, *p->option));
      return MultNode<B>({});
    case PKind::MultP: {
      Built l, rt;
      std::vector<OptTree<B>> cs;
      cs.push_back(detail::buildTree<B>(g, r, p->left, l));
      cs.push_back(detail::buildTree<B>(g, r || l.positional, p->right, rt));
      out = {l.positional || rt.positional, l.hasDefault && rt.hasDefault};
      return MultNode<B>(std::move(cs));
    }
    case PKind::AltP: {
      Built l, rt;
      std::vector<OptTree<B>> cs;
      cs.push_back(detail::buildTree<B>(g, r, p->left, l));
      cs.push_back(detail::buildTree<B>(g, r, p->right, rt));
      out = {l.positional || rt.positional, l.hasDefault || rt.hasDefault};
      return AltNode<B>(out.hasDefault ? AltNodeType::MarkDefault : AltNodeType::NoDefault, std::move(cs));
    }
    case PKind::BindP: {
      Built inner;
      if (auto x = evalParser(p->left)) {
        Built rest;
        std::vector<OptTree<B>> cs;
        cs.push_back(detail::buildTree<B>(g, r, p->left, inner));
        cs.push_back(detail::buildTree<B>(g, r, p->cont(*x), rest));
        out = {inner.positional, rest.hasDefault};
        return BindNode<B>(MultNode<B>(std::move(cs)));
      }
      OptTree<B> t = detail::buildTree<B>(g, r, p->left, inner);
      out = {inner.positional, false};
      return BindNode<B>(std::move(t));
    }
  }
  return MultNode<B>({});
}
}  // namespace detail

template <class B>
OptTree<B> simplify(OptTree<B> t);

namespace detail {
// The items a sequence contributes: nested sequences are spliced in place
// (appending to one list keeps long chains linear).
template <class B>
void spliceMult(OptTree<B>&& t, std::vector<OptTree<B>>& out) {
  for (auto& c : t.children) {
    if (c.kind == TreeKind::MultNode)
      detail::spliceMult(std::move(c), out);
    else
      out.push_back(Common::simplify(std::move(c)));
  }
}
// The items an alternative contributes: nested alternatives are spliced,
// empty sequences dropped.
template <class B>
void spliceAlt(OptTree<B>&& t, std::vector<OptTree<B>>& out) {
  for (auto& c : t.children) {
    if (c.kind == TreeKind::AltNode) {
      detail::spliceAlt(std::move(c), out);
      continue;
    }
    OptTree<B> s = Common::simplify(std::move(c));
    if (s.kind == TreeKind::AltNode)
      for (auto& x : s.children) out.push_back(std::move(x));
    else if (!(s.kind == TreeKind::MultNode && s.children.empty()))
      out.push_back(std::move(s));
  }
}
}  // namespace detail

template <class B>
OptTree<B> simplify(OptTree<B> t) {
  switch (t.kind) {
    case TreeKind::Leaf:
      return t;
    case TreeKind::MultNode: {
      std::vector<OptTree<B>> items;
      detail::spliceMult(std::move(t), items);
      if (items.size() == 1) return std::move(items[0]);
      return MultNode<B>(std::move(items));
    }
    case TreeKind::AltNode: {
      std::vector<OptTree<B>> items;
      AltNodeType type = t.altType;
      detail::spliceAlt(std::move(t), items);
      return AltNode<B>(type, std::move(items));
    }
    case TreeKind::BindNode:
      return BindNode<B>(Common::simplify(std::move(t.children[0])));
  }
  return t;
}

// g (reachability, option) for every option above `Internal`, as a tree.
template <class G>
auto treeMapParser(const G& g, const UParser& p)
    -> OptTree<std::decay_t<std::invoke_result_t<const G&, ArgumentReachability, const OptionU&>>> {
  using B = std::decay_t<std::invoke_result_t<const G&, ArgumentReachability, const OptionU&>>;
  detail::Built built;
  return Common::simplify(detail::buildTree<B>(g, false, p, built));
}

template <class B>
void flattenTree(const OptTree<B>& t, std::vector<B>& out) {
  if (t.kind == TreeKind::Leaf) {
    out.push_back(*t.leaf);
    return;
  }
  for (const auto& c : t.children) Common::flattenTree(c, out);
}

// The same, as a list in tree order.
template <class G>
auto mapParser(const G& g, const UParser& p)
    -> std::vector<std::decay_t<std::invoke_result_t<const G&, ArgumentReachability, const OptionU&>>> {
  using B = std::decay_t<std::invoke_result_t<const G&, ArgumentReachability, const OptionU&>>;
  std::vector<B> out;
  Common::flattenTree(Common::treeMapParser(g, p), out);
  return out;
}

// The tree without its optional branches.
template <class B>
OptTree<B> filterOptional(const OptTree<B>& t) {
  switch (t.kind) {
    case TreeKind::Leaf:
      return t;
    case TreeKind::MultNode:
    case TreeKind::AltNode: {
      if (t.kind == TreeKind::AltNode && t.altType == AltNodeType::MarkDefault)
        return AltNode<B>(AltNodeType::MarkDefault, {});
      std::vector<OptTree<B>> cs;
      for (const auto& c : t.children) cs.push_back(Common::filterOptional(c));
      return t.kind == TreeKind::MultNode ? MultNode<B>(std::move(cs)) : AltNode<B>(t.altType, std::move(cs));
    }
    case TreeKind::BindNode:
      return BindNode<B>(Common::filterOptional(t.children[0]));
  }
  return t;
}

}  // namespace Argwise::Common

}  // namespace tarnik
