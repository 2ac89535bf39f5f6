#pragma once
// What modifiers are made of: the modifier `Mod`, default values, the four
// field records, the interfaces that say which modifier fits which record
// (checked when the program is compiled), and the internal builders.
#include <Argwise/Types.hpp>

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace tarnik {

namespace Argwise::Builder::Internal {

using namespace Argwise::Types;
using Completer = Types::Completer;

template <class A>
struct OptionFields {
  std::vector<OptName> optNames;  // most recently added first
  Completer optCompleter;
  std::function<ParseError(const std::string&)> optNoArgError;
};
template <class A>
struct FlagFields {
  std::vector<OptName> flagNames;
  A flagActive;
};
template <class A>
struct CommandFields {
  std::vector<std::pair<std::string, ParserInfo<A>>> cmdCommands;  // most recently added first
  std::optional<std::string> cmdGroup;
};
template <class A>
struct ArgumentFields {
  Completer argCompleter;
};

// The interfaces of the records: `name`, `modCompleter` and the two markers.
template <class A>
OptionFields<A> name(OptName n, OptionFields<A> f) {
  f.optNames.insert(f.optNames.begin(), std::move(n));
  return f;
}
template <class A>
FlagFields<A> name(OptName n, FlagFields<A> f) {
  f.flagNames.insert(f.flagNames.begin(), std::move(n));
  return f;
}
template <class A>
OptionFields<A> modCompleter(const std::function<Completer(Completer)>& g, OptionFields<A> f) {
  f.optCompleter = g(std::move(f.optCompleter));
  return f;
}
template <class A>
ArgumentFields<A> modCompleter(const std::function<Completer(Completer)>& g, ArgumentFields<A> f) {
  f.argCompleter = g(std::move(f.argCompleter));
  return f;
}
template <class A>
void hasValueDummy(const OptionFields<A>&) {}
template <class A>
void hasValueDummy(const ArgumentFields<A>&) {}
template <class A>
void hasMetavarDummy(const OptionFields<A>&) {}
template <class A>
void hasMetavarDummy(const ArgumentFields<A>&) {}
template <class A>
void hasMetavarDummy(const CommandFields<A>&) {}

template <class F>
concept HasName = requires(F f, OptName n) {
  { name(n, f) } -> std::same_as<F>;
};
template <class F>
concept HasCompleter = requires(F f, std::function<Completer(Completer)> g) {
  { modCompleter(g, f) } -> std::same_as<F>;
};
template <class F>
concept HasValue = requires(const F& f) { hasValueDummy(f); };
template <class F>
concept HasMetavar = requires(const F& f) { hasMetavarDummy(f); };

template <class A>
struct DefaultProp {
  std::optional<A> value;
  std::optional<std::function<std::string(const A&)>> show;
};
// Each part from the left operand when it has one.
template <class A>
DefaultProp<A> opLessGreater(const DefaultProp<A>& l, const DefaultProp<A>& r) {
  return {l.value ? l.value : r.value, l.show ? l.show : r.show};
}

using PropFn = std::function<OptProperties(OptProperties)>;

// A modifier of the record F<A>: field modifier, default, property modifier.
template <template <class> class F, class A>
struct Mod {
  std::function<F<A>(F<A>)> field;
  DefaultProp<A> def;
  PropFn prop;
  using IsModifier = void;
  template <template <class> class G, class B>
  static constexpr bool applies = std::is_same_v<F<A>, G<B>>;
  template <template <class> class G, class B>
  Mod<G, B> to() const {
    return *this;
  }
  F<A> applyFields(F<A> f) const { return field ? field(std::move(f)) : f; }
  OptProperties applyProps(OptProperties p) const { return prop ? prop(std::move(p)) : p; }
};

// Left acts first, the right wins where both set something.
template <template <class> class F, class A>
Mod<F, A> opLessGreater(const Mod<F, A>& l, const Mod<F, A>& r) {
  Mod<F, A> out;
  if (l.field && r.field)
    out.field = [lf = l.field, rf = r.field](F<A> x) { return rf(lf(std::move(x))); };
  else
    out.field = l.field ? l.field : r.field;
  out.def = Internal::opLessGreater(r.def, l.def);
  if (l.prop && r.prop)
    out.prop = [lp = l.prop, rp = r.prop](OptProperties p) { return rp(lp(std::move(p))); };
  else
    out.prop = l.prop ? l.prop : r.prop;
  return out;
}
template <template <class> class F, class A>
Mod<F, A> mconcat(const std::vector<Mod<F, A>>& ms) {
  Mod<F, A> acc;
  for (std::size_t i = ms.size(); i-- > 0;) acc = Internal::opLessGreater(ms[i], acc);
  return acc;
}

template <template <class> class F, class A>
Mod<F, A> optionMod(PropFn g) {
  return Mod<F, A>{{}, {}, std::move(g)};
}
template <template <class> class F, class A>
Mod<F, A> fieldMod(std::function<F<A>(F<A>)> f) {
  return Mod<F, A>{std::move(f), {}, {}};
}

// A modifier item or a chain of them: fits the record F<A> when `applies`.
template <class M>
concept IsModifier = requires { typename M::IsModifier; };
template <class M, template <class> class F, class A>
concept ModFor = IsModifier<M> && M::template applies<F, A>;

// Modifier items joined by `|`, applied left to right.
template <class... Ms>
struct ModChain {
  std::tuple<Ms...> items;
  using IsModifier = void;
  template <template <class> class F, class A>
  static constexpr bool applies = (Ms::template applies<F, A> && ...);
  template <template <class> class F, class A>
  Mod<F, A> to() const {
    return std::apply([](const auto&... m) { return foldMods<F, A>(m.template to<F, A>()...); }, items);
  }

 private:
  template <template <class> class F, class A, class... Rs>
  static Mod<F, A> foldMods(const Mod<F, A>& first, const Rs&... rest) {
    Mod<F, A> acc = first;
    ((acc = Internal::opLessGreater(acc, rest)), ...);
    return acc;
  }
};

namespace detail {
template <class M>
std::tuple<M> items(const M& m) {
  return std::tuple<M>(m);
}
template <class... Ms>
std::tuple<Ms...> items(const ModChain<Ms...>& c) {
  return c.items;
}
template <class... Ms>
ModChain<Ms...> chainOf(std::tuple<Ms...> t) {
  return ModChain<Ms...>{std::move(t)};
}
}  // namespace detail

// Joins two modifiers; the right-hand one wins where both set the same thing.
template <IsModifier L, IsModifier R>
auto operator|(const L& l, const R& r) {
  return detail::chainOf(std::tuple_cat(detail::items(l), detail::items(r)));
}

// The property modifier shared by every record (`help`, `hidden`, ...).
struct PropItem {
  PropFn prop;
  using IsModifier = void;
  template <template <class> class F, class A>
  static constexpr bool applies = true;
  template <template <class> class F, class A>
  Mod<F, A> to() const {
    return Internal::optionMod<F, A>(prop);
  }
};

// `idm`: changes nothing, fits every record.
struct IdItem {
  using IsModifier = void;
  template <template <class> class F, class A>
  static constexpr bool applies = true;
  template <template <class> class F, class A>
  Mod<F, A> to() const {
    return {};
  }
};

OptProperties baseProps();
PropItem internal();
PropItem noGlobal();

OptProperties mkProps(const std::optional<std::string>& shownDefault, const PropFn& g);

template <class A>
OptProperties mkPropsFor(const DefaultProp<A>& d, const PropFn& g) {
  std::optional<std::string> shown;
  if (d.value && d.show) shown = (*d.show)(*d.value);
  return mkProps(shown, g);
}
template <class A>
Option<A> mkOption(const DefaultProp<A>& d, const PropFn& g, OptReaderU r) {
  return Option<A>{OptionU{std::move(r), Internal::mkPropsFor(d, g)}};
}
template <class A>
Parser<A> mkParser(const DefaultProp<A>& d, const PropFn& g, OptReaderU r) {
  UParser opt = OptP(Internal::mkOption(d, g, std::move(r)).u);
  if (!d.value) return Parser<A>(std::move(opt));
  return Parser<A>(AltP(std::move(opt), NilP(box<A>(*d.value))));
}

template <class A>
struct CommandTriple {
  std::optional<std::string> group;
  std::vector<std::string> names;
  std::function<std::optional<ParserInfo<A>>(const std::string&)> lookup;
};
template <class A>
CommandTriple<A> mkCommand(const Mod<CommandFields, A>& m) {
  CommandFields<A> fields = m.applyFields(CommandFields<A>{});
  std::vector<std::string> names;
  for (const auto& c : fields.cmdCommands) names.push_back(c.first);
  auto cmds = std::make_shared<const std::vector<std::pair<std::string, ParserInfo<A>>>>(std::move(fields.cmdCommands));
  return {fields.cmdGroup, std::move(names), [cmds](const std::string& s) -> std::optional<ParserInfo<A>> {
            for (const auto& c : *cmds)
              if (c.first == s) return c.second;
            return std::nullopt;
          }};
}

}  // namespace Argwise::Builder::Internal

}  // namespace tarnik
