#include "Argwise/Common.hpp"

#include <Data/Utf8.hpp>

#include <type_traits>

namespace tarnik {

namespace Argwise::Common {

using Internal::consWord;

std::optional<OptWord> classifyWord(const std::string& w) {
  if (w.size() < 2 || w[0] != '-') return std::nullopt;
  if (w[1] == '-') {
    std::string rest = w.substr(2);
    auto eq = rest.find('=');
    if (eq == std::string::npos) return OptWord{OptLong(std::move(rest)), std::nullopt};
    return OptWord{OptLong(rest.substr(0, eq)), rest.substr(eq + 1)};
  }
  // The short name is one character; a byte that starts no well-formed
  // character is one character of its own, U+FFFD.
  std::size_t i = 1;
  char32_t c = Data::Utf8::decodeLenient(w, i);
  std::string rest = w.substr(i);
  if (rest.empty()) return OptWord{OptShort(c), std::nullopt};
  return OptWord{OptShort(c), std::move(rest)};
}

std::string showOption(const OptName& n) {
  if (n.isLong) return "--" + n.longName;
  std::string s = "-";
  Data::Utf8::append(s, n.shortName);
  return s;
}

std::vector<OptName> optionNames(const OptReaderU& r) {
  if (auto* o = std::get_if<OptReaderK>(&r)) return o->names;
  if (auto* f = std::get_if<FlagReaderK>(&r)) return f->names;
  return {};
}

namespace {

bool namesMatch(bool prefix, const OptName& a, const std::vector<OptName>& names) {
  for (const auto& n : names) {
    if (!prefix) {
      if (a == n) return true;
    } else if (a.isLong == n.isLong) {
      if (!a.isLong ? a.shortName == n.shortName : Data::Utf8::isPrefixOf(a.longName, n.longName)) return true;
    }
  }
  return false;
}

// Emit is called with each rebuilt parser in enumeration order and answers
// whether the enumeration has found enough. It refers to a callback that
// lives on the search's stack (one per level of the tree), without copying
// or allocating.
class Emit {
 public:
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Emit>)
  Emit(F&& f)
      : obj_(static_cast<const void*>(&f)), call_([](const void* o, UParser x) {
          return (*static_cast<const std::remove_reference_t<F>*>(o))(std::move(x));
        }) {}
  bool operator()(UParser x) const { return call_(obj_, std::move(x)); }

 private:
  const void* obj_;
  bool (*call_)(const void*, UParser);
};
using Handler = std::function<bool(const OptionU&, const Emit&)>;

bool searchTree(Run& run, const Handler& h, const UParser& p, const Emit& emit) {
  switch (p->kind) {
    case PKind::NilP:
      return false;
    case PKind::OptP:
      return h(*p->option, emit);
    case PKind::MultP: {
      const UParser& l = p->left;
      const UParser& r = p->right;
      if (searchTree(run, h, l, [&](UParser x) { return emit(MultP(std::move(x), r)); })) return true;
      if (run.cut) return false;
      return searchTree(run, h, r, [&](UParser x) { return emit(MultP(l, std::move(x))); });
    }
    case PKind::AltP:
      if (searchTree(run, h, p->left, emit)) return true;
      return searchTree(run, h, p->right, emit);
    case PKind::BindP: {
      const auto& k = p->cont;
      if (searchTree(run, h, p->left, [&](UParser x) { return emit(BindP(std::move(x), k)); })) return true;
      if (auto x = evalParser(p->left)) return searchTree(run, h, k(*x), emit);
      return false;
    }
  }
  return false;
}

bool searchOptionWord(Run& run, const OptWord& w, const UParser& p, Words& words, const Emit& emit) {
  const ParserPrefs& prefs = run.getPrefs();
  Handler h = [&](const OptionU& o, const Emit& out) -> bool {
    bool prefix = prefs.prefDisambiguate && o.optProps.propVisibility > OptVisibility::Internal;
    if (auto* r = std::get_if<OptReaderK>(&o.optMain)) {
      if (!namesMatch(prefix, w.name, r->names)) return false;
      std::string shown = showOption(w.name);
      std::string arg;
      if (w.value) {
        arg = *w.value;
      } else if (words) {
        arg = words->word;
        words = words->rest;
      } else {
        run.missingArgP(r->noArgError(shown), r->reader.crCompleter);
      }
      URead reader = Internal::withReadM([&shown](const std::string& t) { return "option " + shown + ": " + t; },
                                         r->reader.crReader);
      Value v = Internal::runReadM(run, reader, arg);
      return out(NilP(std::move(v)));
    }
    if (auto* f = std::get_if<FlagReaderK>(&o.optMain)) {
      if (!namesMatch(prefix, w.name, f->names)) return false;
      if (w.name.isLong && w.value) return false;
      if (w.value) words = consWord("-" + *w.value, std::move(words));
      return out(NilP(f->active));
    }
    return false;
  };
  return searchTree(run, h, p, emit);
}

bool searchPositional(Run& run, const std::string& word, const UParser& p, Words& words, const Emit& emit) {
  Handler h = [&](const OptionU& o, const Emit& out) -> bool {
    if (auto* a = std::get_if<ArgReaderK>(&o.optMain)) {
      run.cut = true;
      return out(NilP(Internal::runReadM(run, a->reader.crReader, word)));
    }
    if (auto* c = std::get_if<CmdReaderK>(&o.optMain)) {
      auto sub = c->lookup(word);
      if (!sub) return false;
      switch (run.getPrefs().prefBacktrack) {
        case Backtracking::Backtrack: {
          run.enterContext(word, *sub);
          auto [v, left] = runParser(run, sub->infoPolicy, IsCmdStart::CmdStart, sub->infoParser, words);
          run.exitContext();
          words = std::move(left);
          return out(NilP(std::move(v)));
        }
        case Backtracking::NoBacktrack: {
          Words all = std::move(words);
          words = nullptr;
          run.enterContext(word, *sub);
          Value v = runParserFully(run, sub->infoPolicy, sub->infoParser, std::move(all));
          run.exitContext();
          return out(NilP(std::move(v)));
        }
        case Backtracking::SubparserInline:
          run.enterContext(word, *sub);
          return out(sub->infoParser);
      }
    }
    return false;
  };
  return searchTree(run, h, p, emit);
}

}  // namespace

std::optional<UParser> runParserStep(Run& run, ArgPolicy policy, const UParser& p, const std::string& word,
                                     Words& remaining) {
  std::size_t wanted = run.getPrefs().prefDisambiguate ? 2 : 1;
  std::vector<UParser> found;
  auto collect = [&](UParser r) {
    found.push_back(std::move(r));
    return found.size() >= wanted;
  };
  Emit emit = collect;
  // A subcommand run inside this step enumerates with a cut flag of its own.
  bool outerCut = run.cut;
  run.cut = false;
  struct Restore {
    Run& run;
    bool cut;
    ~Restore() { run.cut = cut; }
  } restore{run, outerCut};
  auto ow = policy == ArgPolicy::AllPositionals ? std::nullopt : classifyWord(word);
  if (ow) {
    bool stop = searchOptionWord(run, *ow, p, remaining, emit);
    if (!stop && policy == ArgPolicy::ForwardOptions) searchPositional(run, word, p, remaining, emit);
  } else {
    searchPositional(run, word, p, remaining, emit);
  }
  if (found.size() == 1) return std::move(found[0]);
  return std::nullopt;
}

std::pair<Value, Words> runParser(Run& run, ArgPolicy policy, IsCmdStart start, UParser p, Words words) {
  for (;;) {
    if (words && words->word == "--" && policy != ArgPolicy::AllPositionals) {
      words = words->rest;
      policy = ArgPolicy::AllPositionals;
      start = IsCmdStart::CmdCont;
      continue;
    }
    if (!words) return {run.exitP(start, policy, p, evalParser(p)), nullptr};
    Words all = words;
    const std::string& a = all->word;
    Words rest = all->rest;
    auto next = runParserStep(run, policy, p, a, rest);
    if (!next) {
      if (auto x = evalParser(p)) return {std::move(*x), std::move(all)};
      run.errorP(UnexpectedError{a, SomeParser{p}});
    }
    if (policy == ArgPolicy::NoIntersperse && !classifyWord(a)) policy = ArgPolicy::AllPositionals;
    p = std::move(*next);
    words = std::move(rest);
    start = IsCmdStart::CmdCont;
  }
}

Value runParserFully(Run& run, ArgPolicy policy, const UParser& p, Words words) {
  auto [v, left] = runParser(run, policy, IsCmdStart::CmdStart, p, std::move(words));
  if (left) run.errorP(UnexpectedError{left->word, SomeParser{NilP(box(0))}});
  return v;
}

Value runParserInfo(Run& run, const ParserInfoU& info, Words words) {
  return runParserFully(run, info.infoPolicy, info.infoParser, std::move(words));
}

}  // namespace Argwise::Common

}  // namespace tarnik
