/*
 * Runs a parser over a program's words and turns every outcome except a value into text and an
 * exit status. execPure puts the completion parser beside the program's own and tags which one
 * answered. A ParseError goes to parserFailure, which returns a closure that assembles the help
 * once the program name is known; renderFailure calls it, and finishFailure prints the text and
 * ends the process. The help option from helperU reports itself as a ParseError too, so a request
 * for help takes the same path as a mistake, but with a success status.
 */
#include "Argwise/Extra.hpp"

#include <Argwise/BashCompletion.hpp>
#include <Argwise/Help/Core.hpp>
#include <Argwise/Help/Levenshtein.hpp>
#include <Argwise/Help/Pretty.hpp>
#include <System/IO.hpp>

#include <cstdlib>

namespace tarnik {

namespace Argwise::Extra {

namespace T = Text::PrettyPrint::ANSI::Tintra::Internal;
using namespace Help::Core;
using Help::Chunk::stringChunk;

namespace {

// The parsers run one after another, their values dropped.
UParser sequenceDiscard(const std::vector<UParser>& ps) {
  // The fold starts at the last parser, so the result keeps the order of ps. Each value is
  // replaced by the identity function, which MultP applies to what follows, so the whole yields
  // the box(0) at the end; an empty ps gives that NilP alone.
  UParser acc = NilP(box(0));
  for (std::size_t i = ps.size(); i-- > 0;) {
    UParser ignore = mapU([](const Value&) -> Value { return box<ValueFn>([](const Value& x) { return x; }); }, ps[i]);
    acc = MultP(std::move(ignore), std::move(acc));
  }
  return acc;
}

std::string usageName(const std::string& progn, const std::vector<std::string>& names) {
  std::string s = progn;
  for (const auto& n : names) s += " " + n;
  return s;
}

// Offers the names in p that are at most two edits away from w: for `comit`, the command `commit`
// is one edit off and is kept. With no near name the chunk is absent, so no question is printed.
ChunkDoc suggestions(const std::string& w, const UParser& p) {
  auto lists = Common::mapParser(
      [](ArgumentReachability reach, const OptionU& o) -> std::vector<std::string> {
        std::vector<std::string> out;
        for (const auto& n : Common::optionNames(o.optMain)) out.push_back(Common::showOption(n));
        // A command group contributes its command names only while a command can still be reached
        // at this point of the parse.
        if (auto* c = std::get_if<CmdReaderK>(&o.optMain))
          if (!reach.argumentIsUnreachable) out = c->names;
        return out;
      },
      p);
  std::vector<ChunkDoc> kept;
  for (const auto& l : lists)
    for (const auto& n : l)
      if (Help::Levenshtein::editDistance(n, w) < 3) kept.push_back(stringChunk(n));
  if (kept.empty()) return {};
  const char* prose = kept.size() == 1 ? "Did you mean this?" : "Did you mean one of these?";
  return {T::Cat(T::string(prose), T::Cat(T::line(), T::indent(4, Help::Chunk::extractChunk(Help::Chunk::vcatChunks(kept)))))};
}

}  // namespace

// Everything is captured by value, so the report can be rendered after the caller's arguments are
// gone.
ParserFailure<ParserHelp> parserFailure(const ParserPrefs& prefs, const ParserInfoU& info, const ParseError& msg,
                                        const std::vector<Context>& ctx0) {
  return {[prefs, info, msg, ctx0](const std::string& progn) -> std::tuple<ParserHelp, ExitCode, Int> {
    bool success = msg.is<InfoMsg>() || msg.is<ShowHelpText>();
    ExitCode status = success ? ExitSuccess() : ExitFailure(static_cast<int>(info.infoFailureCode));

    std::vector<Context> ctx = ctx0;
    // Help was asked for with a word after the option, as in `--help build`. One parser step is
    // run on that word only to learn which command contexts it enters; its result is ignored.
    // SubparserInline replaces the caller's backtracking setting for this run.
    if (auto* h = msg.get<ShowHelpText>(); h && h->command) {
      const ParserInfoU& look = ctx0.empty() ? info : ctx0.front().info;
      ParserPrefs inline_ = Builder::defaultPrefs();
      inline_.prefBacktrack = Backtracking::SubparserInline;
      std::string word = *h->command;
      auto [out, stack] = Internal::runP(
          [&](Internal::Run& run) -> Value {
            Internal::Words none;
            Common::runParserStep(run, look.infoPolicy, look.infoParser, word, none);
            return box(0);
          },
          inline_);
      ctx = stack;
      // The newly entered contexts go in front, because the code below takes the front context as
      // the innermost one.
      ctx.insert(ctx.end(), ctx0.begin(), ctx0.end());
    }
    std::vector<std::string> names = Internal::contextNames(ctx);
    const ParserInfoU& described = ctx.empty() ? info : ctx.front().info;

    // Decides whether header, option list and footer are added. A request for help gets them, an
    // InfoMsg does not, and other errors follow prefShowHelpOnError. Input missing at the very
    // start of a command also gets them through prefShowHelpOnEmpty.
    bool fullHelp;
    if (msg.is<ShowHelpText>())
      fullHelp = true;
    else if (msg.is<InfoMsg>())
      fullHelp = false;
    else if (auto* m = msg.get<MissingError>(); m && m->start == IsCmdStart::CmdStart)
      fullHelp = prefs.prefShowHelpOnEmpty || prefs.prefShowHelpOnError;
    else
      fullHelp = prefs.prefShowHelpOnError;

    std::vector<ParserHelp> parts;
    // The error section.
    ChunkDoc error;
    if (auto* e = msg.get<ErrorMsg>()) {
      error = stringChunk(e->message);
    } else if (auto* i = msg.get<InfoMsg>()) {
      error = stringChunk(i->message);
    } else if (auto* m = msg.get<MissingError>()) {
      // When an empty command line is answered with the full help, the `Missing:` line is left
      // out.
      if (!(m->start == IsCmdStart::CmdStart && prefs.prefShowHelpOnEmpty))
        error = Help::Chunk::opLessLessPlusGreaterGreater(stringChunk("Missing:"), missingDesc(prefs, m->parser.parser));
    } else if (auto* x = msg.get<ExpectsArgError>()) {
      error = stringChunk("The option `" + x->option + "` expects an argument.");
    } else if (auto* u = msg.get<UnexpectedError>()) {
      // The first character picks the wording: `-x` is reported as an invalid option, `foo` as an
      // invalid argument. The empty test must come first, since an empty word is an argument too.
      error = stringChunk((!u->word.empty() && u->word[0] == '-' ? "Invalid option `" : "Invalid argument `") +
                          u->word + "'");
    }
    parts.push_back(errorHelp(error));
    if (auto* u = msg.get<UnexpectedError>()) parts.push_back(suggestionsHelp(suggestions(u->word, u->parser.parser)));
    if (fullHelp) parts.push_back(headerHelp(described.infoHeader));
    // An InfoMsg, such as a version text, is shown without usage or description.
    if (!msg.is<InfoMsg>()) {
      parts.push_back(usageHelp(ChunkDoc{parserUsage(prefs, described.infoParser, usageName(progn, names))}));
      parts.push_back(descriptionHelp(described.infoProgDesc));
    }
    if (fullHelp) parts.push_back(parserHelp(prefs, described.infoParser));
    if (prefs.prefHelpShowGlobal) {
      std::vector<UParser> outer;
      // Index 0 is the command being described, so the globals come from the contexts around it
      // and, last, from the top-level info. Without a context the top level is itself described,
      // and there is no such section.
      for (std::size_t k = 1; k < ctx.size(); ++k) outer.push_back(ctx[k].info.infoParser);
      if (!ctx.empty()) outer.push_back(info.infoParser);
      if (!outer.empty()) parts.push_back(parserGlobals(prefs, sequenceDiscard(outer)));
    }
    if (fullHelp) parts.push_back(footerHelp(described.infoFooter));
    return {Help::Types::mconcat(parts), status, prefs.prefColumns};
  }};
}

// The column width travels in the closure's result, so the preferences are not needed again here.
std::pair<std::string, ExitCode> renderFailure(const ParserFailure<ParserHelp>& f, const std::string& progName) {
  auto [h, status, cols] = f.execFailure(progName);
  return {Help::Types::renderHelp(cols, h), status};
}

namespace detail {

// On true only out is set, on false only failure; callers rely on this when they read one of them.
bool execPure(const ParserPrefs& prefs, const ParserInfoU& info, const std::vector<std::string>& words, Tagged& out,
              std::optional<ParserFailure<ParserHelp>>& failure) {
  // Both alternatives must yield a boxed Tagged, so that the result can be unboxed without knowing
  // which side matched.
  UParser completion = mapU([](const Value& v) { return box(Tagged{true, v}); },
                            BashCompletion::bashCompletionParser(info, prefs).untyped());
  UParser program = mapU([](const Value& v) { return box(Tagged{false, v}); }, info.infoParser);
  ParserInfoU full = info;
  full.infoParser = AltP(std::move(completion), std::move(program));
  auto [result, ctx] = Internal::runP(
      [&](Internal::Run& run) {
        return Common::runParserFully(run, full.infoPolicy, full.infoParser, Internal::toWords(words));
      },
      prefs);
  if (auto* e = std::get_if<ParseError>(&result)) {
    // The report is given info rather than full, which keeps the completion parser out of the
    // top-level usage and option list.
    failure = parserFailure(prefs, info, *e, ctx);
    return false;
  }
  out = unbox<Tagged>(std::get<Value>(result));
  return true;
}

void finishFailure(const ParserFailure<ParserHelp>& f, const std::string& progName) {
  auto [text, status] = renderFailure(f, progName);
  // A success status has no failure code: requested help goes to stdout with exit code 0, errors
  // go to stderr with their own code.
  System::IO::hPutStr(status.failure ? System::IO::stderr_() : System::IO::stdout_(), text + "\n");
  std::exit(status.failure ? *status.failure : 0);
}

void finishCompletion(const CompletionResult& c, const std::string& progName) {
  // The completion answer is written exactly as produced, with no newline added.
  System::IO::hPutStr(System::IO::stdout_(), c.execCompletion(progName));
  std::exit(0);
}

// Keeps what follows the last slash: `/usr/bin/tool` gives `tool`, and a name without a slash is
// kept whole.
std::string progNameOf(const char* argv0) {
  if (argv0 == nullptr) return "<interactive>";
  std::string s = argv0;
  auto slash = s.rfind('/');
  return slash == std::string::npos ? s : s.substr(slash + 1);
}

std::vector<std::string> argsOf(int argc, const char* const* argv) {
  std::vector<std::string> out;
  // Starts at 1 to skip the program name, so an argc of 0 or 1 gives an empty list.
  for (int i = 1; i < argc; ++i) out.emplace_back(argv[i]);
  return out;
}

UParser helperU() {
  return Data::Lazy::once([] {
    OptProperties props;
    props.propVisibility = OptVisibility::Hidden;
    props.propHelp = Help::Chunk::paragraph("Show this help text");
    props.propShowGlobal = false;
    // Reading the option's argument never yields a value: the word is passed on as the command
    // whose help is wanted. With no argument, the handler below raises the same error without a
    // command.
    URead reader = [](const std::string& w) -> ReadResult { return ParseError(ShowHelpText{w}); };
    OptionU opt{OptReaderK{{OptShort(U'h'), OptLong("help")},
                           CReaderU{Completer{}, reader},
                           [](const std::string&) { return ParseError(ShowHelpText{std::nullopt}); }},
                props};
    // When the option is absent, NilP supplies the identity, so the parser still succeeds and
    // withHelperU can apply it.
    return AltP(OptP(std::move(opt)), NilP(box<ValueFn>([](const Value& x) { return x; })));
  });
}

// MultP applies the left value to the right one, but here the function stands on the right. So p's
// value v is first turned into a function that takes f and returns f(v), which keeps p ahead of
// the help option.
UParser withHelperU(const UParser& p) {
  UParser applied = mapU(
      [](const Value& v) -> Value {
        return box<ValueFn>([v](const Value& f) { return unbox<ValueFn>(f)(v); });
      },
      p);
  return MultP(std::move(applied), helperU());
}

}  // namespace detail

}  // namespace Argwise::Extra

}  // namespace tarnik
