#pragma once
// Parse computations. The engine runs in one of two modes: parsing a
// program's words (`P`), or finding what may follow the words typed so far
// (`Completion`). A run keeps its preferences, the stack of entered commands
// (never restored when an alternative fails) and the cut flag of the step
// being enumerated; a failure, or the point where completion stops, ends the
// whole run at once.
#include <Argwise/Types.hpp>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tarnik {

namespace Argwise::Internal {

using namespace Argwise::Types;

// The words not consumed yet, first word first; shared, never changed.
struct WordNode : Data::Node::Counted {
  WordNode(std::string w, Data::Node::Ref<const WordNode> r) : word(std::move(w)), rest(std::move(r)) {}
  std::string word;
  Data::Node::Ref<const WordNode> rest;
};
using Words = Data::Node::Ref<const WordNode>;
Words toWords(const std::vector<std::string>& ws);
std::vector<std::string> fromWords(Words ws);
inline Words consWord(std::string w, Words rest) {
  return Data::Node::make<WordNode>(std::move(w), std::move(rest));
}

enum class Mode : std::uint8_t { P, Completion };

// What ended a completion run early.
struct ComplParser {
  SomeParser parser;
  ArgPolicy policy;
};
struct ComplOption {
  Completer completer;
};

// How a run stopped before yielding a value.
struct Halt {
  std::variant<ParseError, ComplParser, ComplOption> why;
};

// A running parse or completion computation (the operations of `MonadP`).
class Run {
 public:
  Run(Mode m, ParserPrefs p) : mode_(m), prefs_(std::move(p)) {}
  Mode mode() const noexcept { return mode_; }
  const ParserPrefs& getPrefs() const noexcept { return prefs_; }
  void enterContext(const std::string& name, const ParserInfoU& info);
  void exitContext();
  [[noreturn]] void missingArgP(ParseError e, Completer c);
  [[noreturn]] void errorP(ParseError e);
  // The value when there is one; else the parse fails (or completion stops).
  Value exitP(IsCmdStart start, ArgPolicy policy, const UParser& p, std::optional<Value> result);
  const std::vector<Context>& contexts() const noexcept { return contexts_; }  // outermost first
  // The cut flag of the enumeration in progress.
  bool cut = false;

 private:
  Mode mode_;
  ParserPrefs prefs_;
  std::vector<Context> contexts_;
};

// Runs f in `P`: its outcome and the context stack, innermost first.
std::pair<std::variant<ParseError, Value>, std::vector<Context>> runP(const std::function<Value(Run&)>& f,
                                                                      const ParserPrefs& prefs);
// Runs f in `Completion`: the stopping point, or nothing when it ran to its end.
std::optional<std::variant<std::pair<SomeParser, ArgPolicy>, Completer>> runCompletion(
    const std::function<Value(Run&)>& f, const ParserPrefs& prefs);

// The value read, or `errorP` of the reader's error.
Value runReadM(Run& run, const URead& reader, const std::string& s);
// A reader whose `ErrorMsg` messages pass through f.
URead withReadM(std::function<std::string(const std::string&)> f, URead r);
// The names of the contexts, outermost first (the stack is innermost first).
std::vector<std::string> contextNames(const std::vector<Context>& innermostFirst);
template <class A>
std::optional<std::pair<A, std::vector<A>>> uncons(std::vector<A> xs) {
  if (xs.empty()) return std::nullopt;
  A x = std::move(xs.front());
  xs.erase(xs.begin());
  return std::pair(std::move(x), std::move(xs));
}

}  // namespace Argwise::Internal

}  // namespace tarnik
