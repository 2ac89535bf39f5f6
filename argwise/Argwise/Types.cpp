/*
 * Builds, rewrites and evaluates the untyped parser trees, and gives errors, completers and option
 * names their operations and several types their `Show` text. `mapU` rewrites a tree so that it
 * yields f of its former result, and `evalParser` finds the value a tree has before any word is
 * read. `manyU` and `someU` ask `evalParser` first, then unfold a repetition level by level
 * through `BindP`. In a `MultP` the left side yields a boxed `ValueFn` and the right side its
 * argument; `mapU`, `evalParser` and `applyU` all rely on that.
 */
#include "Argwise/Types.hpp"

#include <Control/Exception.hpp>
#include <Data/Lazy.hpp>

#include <algorithm>

namespace tarnik {

namespace Argwise::Types {

using Data::Node::make;

// Every short name sorts before every long one; names of the same kind compare by their character
// or text.
std::strong_ordering OptName::operator<=>(const OptName& o) const {
  if (isLong != o.isLong) return isLong ? std::strong_ordering::greater : std::strong_ordering::less;
  if (!isLong) return shortName <=> o.shortName;
  return longName.compare(o.longName) <=> 0;
}

// The right error wins unless it is `UnknownError`, which therefore acts as the neutral element.
ParseError opLessGreater(const ParseError& left, const ParseError& right) {
  return right.is<UnknownError>() ? left : right;
}
// Folds from the right, so the last error that is not `UnknownError` is the result: for {A, B,
// UnknownError} it is B. An empty list gives `UnknownError`.
ParseError mconcat(const std::vector<ParseError>& es) {
  ParseError acc = UnknownError{};
  for (std::size_t i = es.size(); i-- > 0;) acc = opLessGreater(es[i], acc);
  return acc;
}

Completer mkCompleter(std::function<std::vector<std::string>(const std::string&)> f) { return Completer{std::move(f)}; }
// A completer without a function is neutral. Two real ones both run on the word, and b's results
// follow a's with duplicates kept.
Completer opLessGreater(const Completer& a, const Completer& b) {
  if (!a.runCompleter) return b;
  if (!b.runCompleter) return a;
  return Completer{[a, b](const std::string& w) {
    std::vector<std::string> xs = a(w);
    std::vector<std::string> ys = b(w);
    xs.insert(xs.end(), std::make_move_iterator(ys.begin()), std::make_move_iterator(ys.end()));
    return xs;
  }};
}
Completer memptyCompleter() { return Completer{}; }

ReadM<std::string> readerAsk() {
  return ReadM<std::string>([](const std::string& s) -> ReadResult { return box<std::string>(s); });
}

// No value means a parser that fails; a value means success without words. An empty `Value` inside
// the optional still counts as success, which the repetitions below depend on.
UParser NilP(std::optional<Value> v) {
  auto n = make<PNode>();
  n->kind = PKind::NilP;
  n->nil = std::move(v);
  return n;
}
UParser OptP(OptionU o) {
  auto n = make<PNode>();
  n->kind = PKind::OptP;
  n->option = std::make_shared<const OptionU>(std::move(o));
  return n;
}
UParser MultP(UParser f, UParser x) {
  auto n = make<PNode>();
  n->kind = PKind::MultP;
  n->left = std::move(f);
  n->right = std::move(x);
  return n;
}
UParser AltP(UParser a, UParser b) {
  auto n = make<PNode>();
  n->kind = PKind::AltP;
  n->left = std::move(a);
  n->right = std::move(b);
  return n;
}
UParser BindP(UParser p, std::function<UParser(const Value&)> k) {
  auto n = make<PNode>();
  n->kind = PKind::BindP;
  n->left = std::move(p);
  n->cont = std::move(k);
  return n;
}
const UParser& emptyU() { return Data::Lazy::once([] { return NilP(std::nullopt); }); }

// An error from r passes through unchanged, so f sees only values that were read successfully.
URead mapRead(ValueFn f, URead r) {
  return [f = std::move(f), r = std::move(r)](const std::string& s) -> ReadResult {
    ReadResult x = r(s);
    if (std::holds_alternative<ParseError>(x)) return x;
    return f(std::get<Value>(x));
  };
}

ParserInfoU mapInfo(const ValueFn& f, const ParserInfoU& i) {
  ParserInfoU out = i;
  out.infoParser = mapU(f, i.infoParser);
  return out;
}

OptReaderU mapOptReader(const ValueFn& f, const OptReaderU& r) {
  return std::visit(
      [&](const auto& k) -> OptReaderU {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, OptReaderK>) {
          return OptReaderK{k.names, CReaderU{k.reader.crCompleter, mapRead(f, k.reader.crReader)}, k.noArgError};
        } else if constexpr (std::is_same_v<K, FlagReaderK>) {
          // A flag's value is known already, so f runs now, once, and not when the flag is
          // matched.
          return FlagReaderK{k.names, f(k.active)};
        } else if constexpr (std::is_same_v<K, ArgReaderK>) {
          return ArgReaderK{CReaderU{k.reader.crCompleter, mapRead(f, k.reader.crReader)}};
        } else {
          // The command's parser is mapped when its name is looked up, so an unknown name still
          // gives nothing and f is not applied to commands nobody asks for.
          auto lookup = k.lookup;
          return CmdReaderK{k.group, k.names, [lookup, f](const std::string& s) -> std::optional<ParserInfoU> {
                              auto i = lookup(s);
                              if (!i) return std::nullopt;
                              return mapInfo(f, *i);
                            }};
        }
      },
      r);
}

UParser mapU(ValueFn f, const UParser& p) {
  switch (p->kind) {
    case PKind::NilP:
      if (!p->nil) return p;
      return NilP(f(*p->nil));
    case PKind::OptP:
      return OptP(OptionU{mapOptReader(f, p->option->optMain), p->option->optProps});
    case PKind::MultP: {
      // Down the function side of a sequence in a loop, composing f after
      // the functions at each level; functions are held by handle, so that
      // no level copies the closures nested below it.
      std::vector<UParser> rights;
      // For MultP(MultP(g, x), y) the loop collects y, then x, and reaches g. By then f turns g
      // into a function of x that gives a function of y that gives the old f of g(x)(y). Adding
      // the right sides back in reverse order restores the original nesting.
      UParser q = p;
      while (q->kind == PKind::MultP) {
        rights.push_back(q->right);
        auto fp = std::make_shared<const ValueFn>(std::move(f));
        f = [fp](const Value& gv) -> Value {
          return box<ValueFn>([fp, gv](const Value& x) { return (*fp)(unbox<ValueFn>(gv)(x)); });
        };
        q = UParser(q->left);
      }
      UParser out = mapU(std::move(f), q);
      for (auto r = rights.rbegin(); r != rights.rend(); ++r) out = MultP(std::move(out), *r);
      return out;
    }
    case PKind::AltP:
      return AltP(mapU(f, p->left), mapU(f, p->right));
    // The left side stays as it is, because its value goes to the continuation and is not the
    // result. Mapping waits until the continuation runs, so an unbounded repetition is not
    // unfolded here.
    case PKind::BindP: {
      auto k = p->cont;
      return BindP(p->left, [k, f](const Value& x) { return mapU(f, k(x)); });
    }
  }
  return p;
}

// The value p0 gives when no words are available, or nothing if it needs one. The right side of a
// choice and the parser a continuation returns are followed in the loop, so long chains of them
// don't deepen the call stack.
std::optional<Value> evalParser(const UParser& p0) {
  const UParser* p = &p0;
  UParser hold;
  for (;;) {
    switch ((*p)->kind) {
      case PKind::NilP:
        return (*p)->nil;
      case PKind::OptP:
        return std::nullopt;
      case PKind::MultP: {
        auto f = evalParser((*p)->left);
        if (!f) return std::nullopt;
        auto x = evalParser((*p)->right);
        if (!x) return std::nullopt;
        return unbox<ValueFn>(*f)(*x);
      }
      case PKind::AltP: {
        if (auto a = evalParser((*p)->left)) return a;
        // The right side is copied before hold is assigned, since p may point at hold itself and
        // the assignment can release the node that owns that side.
        hold = UParser((*p)->right);
        p = &hold;
        continue;
      }
      case PKind::BindP: {
        auto x = evalParser((*p)->left);
        if (!x) return std::nullopt;
        hold = (*p)->cont(*x);
        p = &hold;
        continue;
      }
    }
  }
}

namespace {
// The values matched so far, last first; released without recursion.
struct AccNode : Data::Node::Counted {
  AccNode(Value x, Data::Node::Ref<const AccNode> p) : v(std::move(x)), prev(std::move(p)) {}
  Value v;
  Data::Node::Ref<const AccNode> prev;
};
using Acc = Data::Node::Ref<const AccNode>;

// Walking from the last match gives 3, 2, 1 for the matches 1, 2, 3, so the result is reversed. A
// null list gives an empty vector.
std::vector<Value> collected(const Acc& acc) {
  std::vector<Value> out;
  for (const AccNode* n = acc.get(); n != nullptr; n = n->prev.get()) out.push_back(n->v);
  std::reverse(out.begin(), out.end());
  return out;
}

using Done = std::shared_ptr<const std::function<UParser(std::vector<Value>)>>;

// One level of a repetition: it runs choice, and an empty `Value` means that p matched no more, so
// k gets everything collected. Any other value goes in front of acc and the next level is built.
// That happens only inside the continuation, which keeps the tree finite. A p that itself yielded
// an empty `Value` would also end the repetition.
UParser manyLevel(const UParser& p, const UParser& choice, Acc acc, Done k) {
  return BindP(choice, [p, choice, acc = std::move(acc), k = std::move(k)](const Value& x) {
    if (!x) return (*k)(collected(acc));
    return manyLevel(p, choice, make<AccNode>(x, acc), k);
  });
}
}  // namespace

// A repetition of a parser that succeeds without words would repeat it
// without end, when parsing and when describing it alike.
namespace {
// Runs while the repetition is being built, before any parsing. A choice whose right side is a
// `NilP` with a value is rejected, for example, while a plain option passes because `evalParser`
// gives nothing for it.
void checkRepeatable(const UParser& p, const char* what) {
  if (evalParser(p))
    Control::Exception::throwError(std::string(what) +
                                   ": the parser succeeds without consuming a word (it has a default value), "
                                   "so repeating it would never end");
}
}  // namespace

UParser manyU(const UParser& p, std::function<UParser(std::vector<Value>)> k) {
  checkRepeatable(p, "many");
  // This alternative succeeds with an empty `Value`, unlike `emptyU`, which fails; with a failure
  // here the repetition could not end successfully.
  UParser choice = AltP(p, NilP(Value{}));
  return manyLevel(p, choice, nullptr, std::make_shared<const std::function<UParser(std::vector<Value>)>>(std::move(k)));
}
// The first p stands outside the choice, so its failure fails the whole parser and k gets at least
// one value.
UParser someU(const UParser& p, std::function<UParser(std::vector<Value>)> k) {
  checkRepeatable(p, "some");
  UParser choice = AltP(p, NilP(Value{}));
  Done done = std::make_shared<const std::function<UParser(std::vector<Value>)>>(std::move(k));
  return BindP(p, [p, choice, done](const Value& x) { return manyLevel(p, choice, make<AccNode>(x, nullptr), done); });
}

namespace detail {
namespace {
using Finish = std::shared_ptr<const std::function<Value(const std::vector<Value>&)>>;
// The function a sequence's left part yields once it has the values in acc:
// it takes the next value, and after the last one gives finish of them all.
Value collecting(Acc acc, std::size_t left, Finish finish) {
  return box<ValueFn>([acc = std::move(acc), left, finish = std::move(finish)](const Value& x) {
    // acc is extended by a new node and never changed, so the same function value can be applied
    // more than once without mixing the results.
    Acc next = make<AccNode>(x, acc);
    return left == 1 ? (*finish)(collected(next)) : collecting(std::move(next), left - 1, finish);
  });
}
}  // namespace

// Runs the parsers in order and gives f all their values; ps must not be empty. With three parsers
// yielding a, b and c, the first is mapped to a function still waiting for 2 values. Applying it
// to b leaves 1, and applying that to c calls f with {a, b, c}. A single parser is only mapped,
// with no `MultP` around it.
UParser applyU(std::function<Value(const std::vector<Value>&)> f, const std::vector<UParser>& ps) {
  Finish finish = std::make_shared<const std::function<Value(const std::vector<Value>&)>>(std::move(f));
  const std::size_t n = ps.size();
  UParser chain = mapU(
      [finish, n](const Value& v) {
        return n == 1 ? (*finish)(std::vector<Value>{v}) : collecting(make<AccNode>(v, nullptr), n - 1, finish);
      },
      ps.front());
  for (std::size_t i = 1; i < n; ++i) chain = MultP(std::move(chain), ps[i]);
  return chain;
}
}  // namespace detail

}  // namespace Argwise::Types

namespace Text::Show {

namespace {
void showBool(bool b, std::string& out) { out += b ? "True" : "False"; }
}  // namespace

// From precedence 11 on, the text is an argument of another constructor and needs parentheses. The
// name is shown at 11 for the same reason.
void Show<Argwise::Types::OptName>::showsPrec(Int d, const Argwise::Types::OptName& n, std::string& out) {
  if (d >= 11) out += '(';
  if (n.isLong) {
    out += "OptLong ";
    Show<std::string>::showsPrec(11, n.longName, out);
  } else {
    out += "OptShort ";
    Show<char32_t>::showsPrec(11, n.shortName, out);
  }
  if (d >= 11) out += ')';
}

void Show<Argwise::Types::ParserPrefs>::showsPrec(Int d, const Argwise::Types::ParserPrefs& p, std::string& out) {
  // Indexed by the numeric value of `prefBacktrack`, so the order must match the enumerators; the
  // table in the next `Show` depends on `propVisibility` in the same way.
  static const char* const backtracks[] = {"Backtrack", "NoBacktrack", "SubparserInline"};
  if (d >= 11) out += '(';
  out += "ParserPrefs {prefMultiSuffix = ";
  Show<std::string>::showsPrec(0, p.prefMultiSuffix, out);
  out += ", prefDisambiguate = ";
  showBool(p.prefDisambiguate, out);
  out += ", prefShowHelpOnError = ";
  showBool(p.prefShowHelpOnError, out);
  out += ", prefShowHelpOnEmpty = ";
  showBool(p.prefShowHelpOnEmpty, out);
  out += ", prefBacktrack = ";
  out += backtracks[static_cast<int>(p.prefBacktrack)];
  out += ", prefColumns = " + std::to_string(p.prefColumns);
  out += ", prefHelpLongEquals = ";
  showBool(p.prefHelpLongEquals, out);
  out += ", prefHelpShowGlobal = ";
  showBool(p.prefHelpShowGlobal, out);
  out += ", prefTabulateFill = " + std::to_string(p.prefTabulateFill) + "}";
  if (d >= 11) out += ')';
}

void Show<Argwise::Types::OptProperties>::showsPrec(Int d, const Argwise::Types::OptProperties& p, std::string& out) {
  static const char* const visibilities[] = {"Internal", "Hidden", "Visible"};
  if (d >= 11) out += '(';
  out += "OptProperties { propVisibility = ";
  out += visibilities[static_cast<int>(p.propVisibility)];
  out += ", propHelp = ";
  Show<Argwise::Help::Chunk::ChunkDoc>::showsPrec(0, p.propHelp, out);
  out += ", propMetaVar = ";
  Show<std::string>::showsPrec(0, p.propMetaVar, out);
  out += ", propShowDefault = ";
  if (p.propShowDefault) {
    out += "Just ";
    Show<std::string>::showsPrec(11, *p.propShowDefault, out);
  } else {
    out += "Nothing";
  }
  out += ", propShowGlobal = ";
  // `propDescMod` is printed as `_` whatever it holds.
  out += p.propShowGlobal ? "True, propDescMod = _ }" : "False, propDescMod = _ }";
  if (d >= 11) out += ')';
}

void Show<Argwise::Types::ArgumentReachability>::showsPrec(Int d, const Argwise::Types::ArgumentReachability& r,
                                                           std::string& out) {
  if (d >= 11) out += '(';
  out += "ArgumentReachability {argumentIsUnreachable = ";
  out += r.argumentIsUnreachable ? "True}" : "False}";
  if (d >= 11) out += ')';
}

void Show<Argwise::Types::CompletionResult>::showsPrec(Int d, const Argwise::Types::CompletionResult&,
                                                       std::string& out) {
  out += d >= 11 ? "(CompletionResult _)" : "CompletionResult _";
}

void Show<Argwise::Types::ExitCode>::showsPrec(Int d, const Argwise::Types::ExitCode& c, std::string& out) {
  if (!c.failure) {
    out += "ExitSuccess";
    return;
  }
  if (d >= 11) out += '(';
  out += "ExitFailure ";
  // A negative code gets its own parentheses whatever d is: -1 gives `ExitFailure (-1)`, and
  // `(ExitFailure (-1))` from precedence 11 on.
  if (*c.failure < 0)
    out += "(" + std::to_string(*c.failure) + ")";
  else
    out += std::to_string(*c.failure);
  if (d >= 11) out += ')';
}

}  // namespace Text::Show

}  // namespace tarnik
