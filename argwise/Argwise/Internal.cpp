/*
 * Runs a parse function in one of two modes and turns the way it stopped into a plain result. The
 * Run operations stop the function by throwing Halt, which runP and runCompletion catch and
 * unpack. Errors from readers and from hoistEither take the same path through errorP. Entered
 * commands are stacked in mode P alone, outermost first, and runP hands the stack back reversed.
 */
#include "Argwise/Internal.hpp"

namespace tarnik {

namespace Argwise::Internal {

Words toWords(const std::vector<std::string>& ws) {
  Words out;
  for (std::size_t i = ws.size(); i-- > 0;) out = consWord(ws[i], std::move(out));
  return out;
}
// Holding ws by value keeps the nodes alive while the raw pointer walks them.
std::vector<std::string> fromWords(Words ws) {
  std::vector<std::string> out;
  for (const WordNode* n = ws.get(); n != nullptr; n = n->rest.get()) out.push_back(n->word);
  return out;
}

void Run::enterContext(const std::string& name, const ParserInfoU& info) {
  if (mode_ == Mode::P) contexts_.push_back(Context{name, info});
}
void Run::exitContext() {
  if (mode_ == Mode::P && !contexts_.empty()) contexts_.pop_back();
}
void Run::missingArgP(ParseError e, Completer c) {
  if (mode_ == Mode::P) throw Halt{std::move(e)};
  throw Halt{ComplOption{std::move(c)}};
}
void Run::errorP(ParseError e) { throw Halt{std::move(e)}; }
Value Run::exitP(IsCmdStart start, ArgPolicy policy, const UParser& p, std::optional<Value> result) {
  // Completion stops even when a result exists, so this test must precede the one on result: more
  // words may still follow a parser that could already finish.
  if (mode_ == Mode::Completion) throw Halt{ComplParser{SomeParser{p}, policy}};
  if (result) return *result;
  throw Halt{MissingError{start, SomeParser{p}}};
}

std::pair<std::variant<ParseError, Value>, std::vector<Context>> runP(const std::function<Value(Run&)>& f,
                                                                      const ParserPrefs& prefs) {
  // Declared outside the try so that the contexts survive a failure and show which commands had
  // been entered.
  Run run(Mode::P, prefs);
  std::variant<ParseError, Value> out = UnknownError{};
  try {
    out = f(run);
  } catch (Halt& h) {
    // In mode P the Run operations throw only a ParseError; any other content would make std::get
    // throw.
    out = std::get<ParseError>(std::move(h.why));
  }
  std::vector<Context> stack(run.contexts().rbegin(), run.contexts().rend());
  return {std::move(out), std::move(stack)};
}

std::optional<std::variant<std::pair<SomeParser, ArgPolicy>, Completer>> runCompletion(
    const std::function<Value(Run&)>& f, const ParserPrefs& prefs) {
  Run run(Mode::Completion, prefs);
  try {
    f(run);
  } catch (Halt& h) {
    if (auto* p = std::get_if<ComplParser>(&h.why)) return std::pair(p->parser, p->policy);
    if (auto* o = std::get_if<ComplOption>(&h.why)) return o->completer;
  }
  // Reached when f returns normally and also when it halts with a ParseError, so the caller cannot
  // tell the two apart.
  return std::nullopt;
}

Value runReadM(Run& run, const URead& reader, const std::string& s) {
  ReadResult r = reader(s);
  if (auto* e = std::get_if<ParseError>(&r)) run.errorP(std::move(*e));
  return std::get<Value>(std::move(r));
}

// Only the text of an ErrorMsg is rewritten; other errors and read values pass through unchanged.
URead withReadM(std::function<std::string(const std::string&)> f, URead r) {
  return [f = std::move(f), r = std::move(r)](const std::string& s) -> ReadResult {
    ReadResult x = r(s);
    if (auto* e = std::get_if<ParseError>(&x))
      if (auto* m = e->get<ErrorMsg>()) return ParseError(ErrorMsg{f(m->message)});
    return x;
  };
}

// The flag is set when the step runs, not when cut() is called, so it takes effect at its place in
// the enumeration.
NondetT<Data::Unit::Unit> cut() {
  return {[](bool& c) {
    c = true;
    return NStep<Data::Unit::Unit>(std::pair(Data::Unit::Unit{}, emptyNondetT<Data::Unit::Unit>()));
  }};
}

Value hoistEither(Run& run, std::variant<ParseError, Value> e) {
  if (auto* err = std::get_if<ParseError>(&e)) run.errorP(std::move(*err));
  return std::get<Value>(std::move(e));
}

std::vector<std::string> contextNames(const std::vector<Context>& innermostFirst) {
  std::vector<std::string> out;
  for (auto it = innermostFirst.rbegin(); it != innermostFirst.rend(); ++it) out.push_back(it->name);
  return out;
}

}  // namespace Argwise::Internal

}  // namespace tarnik
