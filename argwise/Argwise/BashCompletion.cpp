/*
 * Answers the internal options with which a shell asks the program for completions, and writes the
 * bash, fish and zsh scripts that do the asking. bashCompletionParser turns a request into a
 * CompletionResult, whose function does the work once it gets the program's name. A query goes to
 * listCandidates, which runs the program's own parser over the words before the cursor and reads
 * the candidates off the parser left open. Scripts and query share one protocol: a
 * --bash-completion-word for each word, the command first, an index counted from 0, and one
 * candidate a line in reply, with a tab before a description.
 */
#include "Argwise/BashCompletion.hpp"

#include <Argwise/Builder.hpp>
#include <Argwise/Common.hpp>
#include <Data/Utf8.hpp>

namespace tarnik {

namespace Argwise::BashCompletion {

namespace T = Text::PrettyPrint::ANSI::Tintra::Internal;
using namespace Argwise::Builder;

// Wraps a function that yields lines into a result that yields one text. Nothing is computed here:
// f is moved into the closure and runs when the result is called with the program's name. Each
// line gets its own line break, the last one too, so no lines give an empty text.
CompletionResult answerCompletion(std::function<std::vector<std::string>(const std::string&)> f) {
  return CompletionResult{[f = std::move(f)](const std::string& prog) {
    std::string out;
    for (const auto& line : f(prog)) out += line + "\n";
    return out;
  }};
}

// Builds the parser for both kinds of request: a query for candidates, or a request for a script.
// The option names are fixed by the scripts further down, which pass them back to the program, so
// a name changed here must be changed there as well.
Parser<CompletionResult> bashCompletionParser(const ParserInfoU& info, const ParserPrefs& prefs) {
  // A length that is not given counts as 40, so the scripts can ask for descriptions without
  // sending any length.
  auto length = [](const char* name) { return option(auto_<Int>(), long_(name) | internal() | value(Int(40))); };
  // The flag decides between the two forms. flagPrime has no default, so without
  // --bash-completion-enriched the whole apply fails and the alternative gives Standard. An
  // ordinary flag with a default would always succeed and Standard could never be reached.
  Parser<Richness> richness =
      apply([](bool, Int o, Int c) { return Enriched(o, c); },
            flagPrime(true, long_("bash-completion-enriched") | internal()),
            length("bash-completion-option-desc-length"), length("bash-completion-command-desc-length")) ||
      pure(Standard());
  auto words = many(strOption(long_("bash-completion-word") | internal()));
  // The index has no default. A command line without it is therefore no query, and the script
  // options are tried instead.
  auto index = option(auto_<Int>(), long_("bash-completion-index") | internal());
  Parser<CompletionResult> query = apply(
      [info, prefs](const Richness& r, const std::vector<std::string>& ws, Int i) {
        // info, prefs and the parsed values are captured by value, because the listing happens
        // later, when the result is called, and the references given to bashCompletionParser may
        // be gone by then. The program's name is ignored: only the scripts need it.
        return answerCompletion([=](const std::string&) { return listCandidates(info, prefs, r, ws, i); });
      },
      richness, words, index);
  // Makes the parser for one script option. The option's value is the path of the program that the
  // script will call; the name to complete comes later, as the argument of the result. lines is a
  // plain function pointer, so the three writers must keep the same two parameters, path before
  // name.
  auto script = [](const char* name, std::vector<std::string> (*lines)(const std::string&, const std::string&)) {
    return strOption(long_(name) | internal()).map([lines](const std::string& path) {
      return answerCompletion([path, lines](const std::string& prog) { return lines(path, prog); });
    });
  };
  // The query is tried first and the scripts after it. The closing empty adds no choice of its
  // own: when nothing matches, the whole parser fails instead of giving a default result.
  return query || (script("bash-completion-script", bashScriptLines) ||
                   (script("fish-completion-script", fishScriptLines) ||
                    (script("zsh-completion-script", zshScriptLines) || empty<CompletionResult>())));
}

// Lays a description out at the given width and keeps its first line, since a candidate and its
// description must fit on one line of the reply. "Copy files" broken before "and folders" gives
// "Copy files...", while "Copy files" with just a closing line break gives "Copy files". The dots
// are added after the layout, so they come on top of the width.
std::string renderFirstLine(Int width, const Doc& d) {
  std::string text = T::displayS(T::renderFits(T::fits1, 1.0f, width, d))({});
  auto nl = text.find('\n');
  if (nl == std::string::npos) return text;
  // A final line break ends the last line; it starts no new one.
  if (nl + 1 == text.size()) return text.substr(0, nl);
  return text.substr(0, nl) + "...";
}

// Finds the candidates for the word at index. With the words tool, --out, s and index 2, the
// parser is run on --out alone and "s" is the word to complete. Words after the index are not
// looked at. The answer comes either from a completer the run hands back or from the options,
// arguments and commands still open where it stopped.
std::vector<std::string> listCandidates(const ParserInfoU& info, const ParserPrefs& prefs, const Richness& richness,
                                        const std::vector<std::string>& words, Int index) {
  // A negative index counts as 0. The test must come before the cast, which would turn -1 into a
  // huge unsigned number.
  std::size_t i = index < 0 ? 0 : static_cast<std::size_t>(index);
  // The index may lie past the end, when the cursor follows a blank and no word has been begun:
  // with tool, --out and index 2, both words come before the cursor. min keeps the iterator inside
  // the vector for that and larger indexes.
  std::vector<std::string> before(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(std::min(i, words.size())));
  // An absent word and an empty one are kept apart here; w is empty for both, so code that needs
  // the difference must ask current.
  std::optional<std::string> current;
  if (i < words.size()) current = words[i];
  const std::string w = current.value_or("");
  // The first word is the command itself, which the parser does not expect. The check is needed
  // for index 0, where nothing comes before the cursor and erasing from an empty vector would be
  // undefined behaviour.
  if (!before.empty()) before.erase(before.begin());
  // Only the words before the cursor are parsed. The current word may be half typed, and parsing
  // it could end the run in an error instead of at the point where candidates can be read off.
  auto outcome = Argwise::Internal::runCompletion(
      [&](Argwise::Internal::Run& run) { return Common::runParserInfo(run, info, Argwise::Internal::toWords(before)); }, prefs);
  if (!outcome) return {};
  // A completer in the outcome settles the matter: it alone answers for the current word, and no
  // option names or commands are mixed in. Its results are passed on as they are, without the
  // prefix test below.
  if (auto* k = std::get_if<Types::Completer>(&*outcome)) return (*k)(w);
  // What remains must be the pair of the stopped parser and its policy; std::get throws if the
  // outcome ever holds another alternative, so a new one needs its own branch before this line.
  const auto& stopped = std::get<std::pair<SomeParser, ArgPolicy>>(*outcome);
  const UParser open = stopped.first.parser;
  const ArgPolicy policy = stopped.second;
  // Without a current word everything matches. Otherwise the candidate must begin with what is
  // typed: "--ve" lets "--verbose" through and drops "--out".
  auto starts = [&](const std::string& t) { return !current || Data::Utf8::isPrefixOf(w, t); };
  // Puts the description behind a tab, at which the zsh script cuts the line. The bare word is
  // returned when the query did not ask for descriptions or when there is none, so no line ends in
  // an empty description. The caller chooses the width, as options and commands have separate
  // lengths.
  auto enrich = [&](const std::string& t, const ChunkDoc& d, Int n) {
    if (!richness.enriched || !d.unChunk) return t;
    return t + "\t" + renderFirstLine(n, *d.unChunk);
  };
  // Visits the options of the open parser and collects a list of candidates from each. The kind of
  // option decides the rule: names are offered for options and flags, completer results for
  // arguments, and command names for commands. A kind that matches no branch gives an empty list.
  auto lists = Common::mapParser(
      [&](ArgumentReachability reach, const OptionU& o) -> std::vector<std::string> {
        std::vector<std::string> out;
        // Options with a value and flags both have names but are different types, so a pointer to
        // the names lets one branch serve both. Null means that the entry has no names of this
        // sort.
        const auto* names = std::get_if<OptReaderK>(&o.optMain) ? &std::get<OptReaderK>(o.optMain).names
                            : std::get_if<FlagReaderK>(&o.optMain) ? &std::get<FlagReaderK>(o.optMain).names
                                                                   : nullptr;
        if (names) {
          // Under AllPositionals a word with dashes is an argument like the others, so no option
          // names are offered.
          if (policy == ArgPolicy::AllPositionals) return out;
          // "--name=value" is one word to the parser, so its value completes
          // in place, behind the same "--name=".
          if (auto* r = std::get_if<OptReaderK>(&o.optMain); r && current && w.rfind("--", 0) == 0) {
            // For "--out=sr" the sign is at 5: substr(2, 3) gives the name "out", substr(6) gives
            // "sr" for the completer, and "--out=" is put back in front of each result, so "src"
            // becomes "--out=src". As the word begins with "--", eq is at least 2 and eq - 2
            // cannot wrap around.
            if (auto eq = w.find('='); eq != std::string::npos) {
              for (const auto& n : *names)
                if (n.isLong && n.longName == w.substr(2, eq - 2))
                  for (auto& v : r->reader.crCompleter(w.substr(eq + 1))) out.push_back(w.substr(0, eq + 1) + v);
              // Returns even when no name matched: a word that already has its "=" cannot be the
              // beginning of an option name, so the name test below has nothing to add for this
              // option.
              return out;
            }
          }
          for (const auto& n : *names) {
            std::string t = Common::showOption(n);
            if (starts(t)) out.push_back(enrich(t, o.optProps.propHelp, richness.optionDescLength));
          }
        } else if (auto* a = std::get_if<ArgReaderK>(&o.optMain)) {
          // The completer gets the typed text, empty when there is no word, and does its own
          // filtering: starts is not applied to its results. An argument that cannot be reached
          // yet is passed over, since the parser would not take it at this place.
          if (!reach.argumentIsUnreachable) out = a->reader.crCompleter(w);
        } else if (auto* c = std::get_if<CmdReaderK>(&o.optMain)) {
          if (reach.argumentIsUnreachable) return out;
          for (const auto& n : c->names) {
            if (!starts(n)) continue;
            auto sub = c->lookup(n);
            // The description comes from the command's own parser info. A name for which lookup
            // finds nothing is still offered, with an empty ChunkDoc and so without a description.
            out.push_back(enrich(n, sub ? sub->infoProgDesc : ChunkDoc{}, richness.commandDescLength));
          }
        }
        return out;
      },
      open);
  std::vector<std::string> all;
  // The lists are joined in the order in which mapParser gives them, and equal candidates are not
  // merged. The strings are moved, which leaves lists of no further use.
  for (auto& l : lists) all.insert(all.end(), std::make_move_iterator(l.begin()), std::make_move_iterator(l.end()));
  return all;
}

namespace {

// Tells whether a word can stand in a script without quotes. Characters outside the list make it
// fail, among them blanks, $, ~ and both quotes. The empty word fails too, because unquoted it
// would vanish from the command; quoted it becomes ''.
bool plainWord(const std::string& s) {
  if (s.empty()) return false;
  // The bytes are read as unsigned char because isalnum is undefined for negative values, which a
  // plain char can have for bytes above 127.
  for (unsigned char c : s)
    if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == '/' || c == '+' || c == ':' || c == '@' ||
          c == '%' || c == ',' || c == '='))
      return false;
  return true;
}
// POSIX single quoting, for bash and zsh.
std::string shQuote(const std::string& s) {
  if (plainWord(s)) return s;
  std::string out = "'";
  // No escape works inside these quotes, so a quote in the text closes them, adds an escaped quote
  // and opens them again: it's becomes 'it'\''s'.
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}
// fish: inside single quotes only a backslash and a quote are escaped.
std::string fishQuote(const std::string& s) {
  if (plainWord(s)) return s;
  std::string out = "'";
  for (char c : s) {
    // Here the quotes stay open and the character just gets a backslash before it: it's becomes
    // 'it\'s'. The backslash itself needs the same, or it would escape what follows.
    if (c == '\\' || c == '\'') out += '\\';
    out += c;
  }
  return out + "'";
}
// A script written as one text, one line a string.
std::vector<std::string> scriptLines(const std::string& text) {
  // Starts with one empty line for the text to grow in, so the result is never empty: "a", a line
  // break and "b" give two lines, and a text that ends in a line break gives an empty last one.
  // answerCompletion puts the breaks back.
  std::vector<std::string> out(1);
  for (char c : text)
    if (c == '\n')
      out.emplace_back();
    else
      out.back().push_back(c);
  return out;
}
// The text with each "_FN" replaced by the script's function name.
std::string named(std::string text, const std::string& fn) {
  // The search goes on behind the inserted name, never inside it. For a program called FN the
  // function is itself "_FN", and searching again from the same place would find it forever.
  for (auto at = text.find("_FN"); at != std::string::npos; at = text.find("_FN", at + fn.size()))
    text.replace(at, 3, fn);
  return text;
}
// A function name cannot be quoted: other characters become underscores.
std::string functionName(const std::string& s) {
  std::string out;
  // Works byte by byte, so "my tool" becomes "my_tool" and a character of several bytes may give
  // several underscores. Different names can end up the same. The callers put an underscore in
  // front, which also keeps the result from being empty.
  for (unsigned char c : s) out += std::isalnum(c) || c == '_' || c == '-' || c == '.' ? static_cast<char>(c) : '_';
  return out;
}

}  // namespace

// Writes the bash script. When bash calls the main function, _FN_words reads the line up to the
// cursor into words, prefix and context; the words then go to the program, and each reply is
// stripped of prefix and quoted for context. For "tool --out=sr" readline's word is "sr", so
// prefix is "--out=", the index is 1, and the reply "--out=src" is inserted as "src". The script
// does not ask for the enriched form, because it takes each line as a whole candidate and would
// insert a description with it.
std::vector<std::string> bashScriptLines(const std::string& path, const std::string& name) {
  const std::string fn = "_" + functionName(name);
  // The words are taken from the line by a reader of the shell's quoting
  // (nothing is expanded or run): readline's own words break at "=" and
  // ":" and keep the user's quotes. The words are those the command gets:
  // line continuations, redirections with their targets, comments and
  // here-documents are none. A substitution ($(...), `...`, ${...}, $[...],
  // <(...)) is kept as typed (less its line continuations), within the
  // word it stands in, up to where bash ends it; $'...' is decoded.
  // Candidates are whole words; readline replaces only its own word ($2),
  // so the part before that is cut off, and the rest is quoted for where
  // readline's word starts: after an open quote or bare. Where the cursor
  // is in no word of the command (in a substitution, a comment, a
  // here-document, a redirection's target), nothing is offered. A
  // directory gets its slash.
  return scriptLines(named(R"sh(# The line is read in the C locale (positions count bytes), in runs of
# plain bytes, and a byte at a time only at quotes, escapes, redirections
# and substitutions (in a substitution's commands, a word at a time). It is
# read from a window ($blk) of at most 528 bytes, filled from $mid and
# $rest, so that no step costs more than the window: the time grows with
# the line, not with its square. $pos is the window's position.
# A word is kept as a printf format (its text with \ and % doubled, escapes
# as \ooo or \UXXXXXXXX), which the caller turns into text in the user's
# locale.

# Keeps 16 bytes or more in the window while the line has them; false at
# the end of the line.
_FN_fill()
{
    if ((${#blk} < 16)); then
        ((${#mid} >= 512)) || mid+=${rest:0:16384} rest=${rest:16384}
        blk+=${mid:0:512} mid=${mid:512}
    fi
    [[ -n $blk ]]
}

# Takes the text $1 from the window's start into the word (unless the
# quoted text is cut).
_FN_take()
{
    local s=$1
    blk=${blk:${#s}} pos=$((pos + ${#s}))
    ((cut)) || [[ $s != *[\\%]* ]] || s=${s//\\/\\\\} s=${s//%/%%}
    ((cut)) || word+=$s
}

# Takes the byte at the window's start and the plain ones after it, up to
# the first one of $1 (a glob's set, \\ for a backslash) or to $start.
_FN_run()
{
    local s=${blk:1}
    s=${blk:0:1}${s%%[$1]*}
    ((marked || pos >= start || pos + ${#s} <= start)) || s=${s:0:start - pos}
    _FN_take "$s"
}

# Adds the substitution at the window's start to the word as typed. $nest
# holds what is open, innermost last: ' E (for $') ` " { and [ (for $[),
# a comment (#), and command text: ( for a list and, in a case statement,
# c before its word, i before "in", p at a pattern's start, q in the rest
# of it and l in the list after one. In command text $ws is set at a word's
# start, $cmd where a word would be a command's first (2 after coproc,
# where a name may come first; 3 where a function's name comes), and
# $paren right after a (. A line continuation is dropped, as bash drops
# it, but in single quotes and comments.
_FN_skip()
{
    local nest='' t c ws=1 cmd=1 paren=0
    while _FN_fill; do
        t=${nest: -1} c=${blk:0:1}
        case $t in
            [\(cipql]) _FN_code ;;
            \#)
                if [[ $c == $'\n' ]]; then
                    nest=${nest%?} ws=1 cmd=1
                    _FN_take "$c"
                else
                    _FN_run $'\n'
                fi ;;
            *) _FN_text ;;
        esac
        [[ -n $nest ]] || break
    done
    ((marked || pos <= start)) || marked=1 context=-
}

# A step in quoted text, in ${...} or $[...], or at the substitution's
# start.
_FN_text()
{
    local n=0
    case $t$c in
        \'\' | E\' | \`\` | \"\" | '{}' | '[]') nest=${nest%?} n=1 ;;
        [\`\"\{\[]\\)
            if [[ ${blk:1:1} == $'\n' ]]; then
                blk=${blk:2} pos=$((pos + 2))
                return
            fi
            n=2 ;;
        E\\) n=2 ;;
        \` | [\"\{\[]\` | [\{\[][\'\"] | '[[') nest+=$c n=1 ;;
        [\$\<\>] | [\"\{\[]\$) _FN_open; return ;;
    esac
    if ((n)); then
        _FN_take "${blk:0:n}"
        return
    fi
    case $t in
        \') _FN_run \' ;;
        E) _FN_run \''\\' ;;
        \`) _FN_run '`\\' ;;
        \") _FN_run '"\\$`' ;;
        \{) _FN_run '}\\`'\''"$' ;;
        \[) _FN_run '][\\`'\''"$' ;;
    esac
}

# Takes the $, < or > at the window's start with what it opens: $( <( >(
# ${ $[, and $' where it quotes (not inside double quotes).
_FN_open()
{
    local n=1
    [[ ${blk:1:1} != \\ ]] || _FN_join 1
    case $c${blk:1:1} in
        \$\$) n=2 ;;
        [\$\<\>]\() nest+=\( n=2 ws=1 cmd=1 ;;
        \$[\{\[]) nest+=${blk:1:1} n=2 ;;
        \$\') [[ $t == \" ]] || nest+=E n=2 ;;
    esac
    _FN_take "${blk:0:n}"
}

# A step in command text. Blanks and operators end words. A word may begin
# a comment, or be one of those that lead a case statement through its
# patterns, so that a ) that ends a pattern or stands in a comment closes
# nothing.
_FN_code()
{
    local w
    case $c in
        [\ $'\t\n'])
            w=${blk%%[!$' \t\n']*}
            [[ $w != *$'\n'* || $t != [\(l] ]] || cmd=1
            ws=1
            _FN_take "$w"
            return ;;
        \\)
            if [[ ${blk:1:1} == $'\n' ]]; then
                blk=${blk:2} pos=$((pos + 2))
                return
            fi ;;
    esac
    local empty=$paren
    paren=0
    case $c in
        [\;\&\|\<\>])
            w=$c
            [[ $t$c != l\; ]] || _FN_join 1
            [[ $t$c${blk:1:1} == l\;[\;\&] ]] && w=${blk:0:2} nest=${nest%?}p
            [[ $c == [\<\>] ]] || cmd=1
            ws=1
            _FN_take "$w"
            return ;;
        \()
            # A pattern may begin with a ( of its own.
            if [[ $t == p ]]; then
                nest=${nest%?}q
            else
                nest+=\( cmd=1 paren=1
            fi
            ws=1
            _FN_take "$c"
            return ;;
        \))
            # A function's () leave its body a command's first.
            case $t in
                [pq]) nest=${nest%?}l cmd=1 ws=1 ;;
                \() ((empty)) && cmd=1 ws=1 || cmd=0 ws=0; nest=${nest%?} ;;
            esac
            _FN_take "$c"
            return ;;
    esac
    if ((ws)); then
        ws=0
        if [[ $c == \# ]] && ((comments)); then
            nest+=\#
            _FN_take "$c"
            return
        fi
        # The word, when it is plain text up to a blank or an operator.
        w=${blk%%[$' \t\n;&|()<>\'"\\\\$`']*}
        until [[ ${blk:${#w}:1} == [$' \t\n;&|()<>'] || ${#w} == "${#blk}" ]]; do
            if [[ ${blk:${#w}:2} != \\$'\n' ]]; then
                w=''
                break
            fi
            _FN_join ${#w}
            w=${blk%%[$' \t\n;&|()<>\'"\\\\$`']*}
        done
        # esac ends a case statement where a pattern would begin, not
        # after a ( or a |.
        case $t$cmd$w in
            c*) nest=${nest%?}i ;;
            i?in) nest=${nest%?}p ;;
            p?esac | l1esac) nest=${nest%?} ;;
            p*) nest=${nest%?}q ;;
            [\(l][12]case) nest+=c ;;
        esac
        # Only these words leave the next one a command's first.
        case $cmd$w in
            [12]coproc) cmd=2 ;;
            [12]function) cmd=3 ;;
            [23]*) cmd=1 ;;
            *) [[ ' if then else elif fi do done while until time ! { } ' == *" $w "* ]] || cmd=0 ;;
        esac
    fi
    case $c in
        [\'\"\`]) nest+=$c; _FN_take "$c" ;;
        \\) _FN_take "${blk:0:2}" ;;
        \$) _FN_open ;;
        *) _FN_run $' \t\n;&|()<>\'"\\\\$`' ;;
    esac
}

# Decodes the escape at the window's start inside $'...' as bash does: to a
# byte ($v; a NUL ends the quoted text: $cut), to a character that printf
# encodes for the user's locale, or to plain text.
_FN_escape()
{
    local c=${blk:1:1} n=2 v=-1 text=''
    case $c in
        [0-7])
            c=${blk:1:3} c=${c%%[!0-7]*}
            v=$((8#$c & 255)) n=$((1 + ${#c})) ;;
        x)
            c=${blk:2:2} c=${c%%[![:xdigit:]]*}
            if [[ -n $c ]]; then
                v=$((16#$c)) n=$((2 + ${#c}))
            else
                text='\\x'
            fi ;;
        u | U)
            [[ $c == u ]] && c=${blk:2:4} || c=${blk:2:8}
            c=${c%%[![:xdigit:]]*}
            if [[ -z $c ]]; then
                text=\\\\${blk:1:1}
            elif ((16#$c)); then
                printf -v text '\\U%08x' $((16#$c))
            else
                v=0
            fi
            n=$((2 + ${#c})) ;;
        a) v=7 ;;
        b) v=8 ;;
        e | E) v=27 ;;
        f) v=12 ;;
        n) v=10 ;;
        r) v=13 ;;
        t) v=9 ;;
        v) v=11 ;;
        c)
            # \c takes the next byte; a backslash there takes a second one,
            # or the quote after it, which that backslash has made plain.
            c=${blk:2:1}
            case $c${blk:3:1} in
                '' | \'*) text='\\c' ;;
                \\\\) v=28 n=4 ;;
                \\\') v=28 n=4 text=\' ;;
                \\*) v=28 n=3 ;;
                \?*) v=127 n=3 ;;
                *)
                    printf -v v %d "'$c"
                    ((v >= 97 && v <= 122 && (v -= 32), v &= 31, n = 3)) ;;
            esac ;;
        \\) text='\\' ;;
        %) text='\\%%' ;;
        \' | \" | \? | '') text=$c ;;
        *) text=\\\\$c ;;
    esac
    if ((v == 0)); then
        cut=1
    elif ((v > 0)); then
        printf -v c '\\%03o' $v
        word+=$c
    fi
    word+=$text
    blk=${blk:n} pos=$((pos + n))
}

# Passes over the text $1 at the window's start, which is in no word, up to
# readline's word.
_FN_pass()
{
    local s=$1
    ((marked || pos + ${#s} <= start)) || s=${s:0:start - pos}
    blk=${blk:${#s}} pos=$((pos + ${#s}))
}

# Ends the word read. A redirection's target is no word; a here-document's
# is kept as its delimiter in $docs, after its kind (2, or 3 for <<-) and
# whether any of it was quoted (0 or 1).
_FN_end()
{
    local d
    if ((begun)); then
        if ((redir > 1)); then
            printf -v d -- "$word"
            docs+=("$redir$quoted$d")
        elif ((!redir)); then
            words+=("$word")
        fi
        redir=0
    fi
    word='' begun=0 plain=1 quoted=0
}

# Drops the line continuations at offset $1 of the window: bash removes
# them before it reads, so they part no word, no operator, and no $ from
# what it begins.
_FN_join()
{
    while _FN_fill && [[ ${blk:$1:2} == \\$'\n' ]]; do
        blk=${blk:0:$1}${blk:$1+2}
        ((start <= pos + $1)) || start=$((start - 2 > pos + $1 ? start - 2 : pos + $1))
    done
}

# Reads the redirection operator at the window's start. The word just
# before it, when a number or {name}, is its file descriptor; the next word
# is its target.
_FN_redirect()
{
    local n=1 r=1
    [[ ${blk:1:1} != \\ ]] || _FN_join 1
    [[ ${blk:0:2} != '<<' && ${blk:0:2} != '&>' ]] || _FN_join 2
    case ${blk:0:3} in
        '<<<'* | '&>>'*) n=3 ;;
        '<<-'*) n=3 r=3 ;;
        '<<'*) n=2 r=2 ;;
        '<&'* | '<>'* | '>>'* | '>&'* | '>|'* | '&>'*) n=2 ;;
    esac
    if ((begun && plain)) && [[ $c != \&* ]] && [[ $word != *[!0-9]* ||
        ($word == {[A-Za-z_]*} && ${word:1:${#word}-2} != *[!A-Za-z0-9_]*) ]]; then
        begun=0
    fi
    _FN_end
    redir=$r blk=${blk:n} pos=$((pos + n))
}

# Passes over the bodies of the here-documents begun on the line that has
# just ended; $indoc when the line ends in one. Where the delimiter is
# unquoted, a backslash takes the byte after it, and a backslash-newline
# joins two lines into one, which may then be the delimiter. Of a line only
# as much is kept as can still be the delimiter.
_FN_docs()
{
    local d s text
    for d in "${docs[@]}"; do
        while :; do
            text=''
            while _FN_fill && [[ $blk != $'\n'* ]]; do
                case ${d:1:1}${blk:0:2} in
                    0\\?) s=${blk:0:2} ;;
                    ?\\*) s=\\ ;;
                    *) s=${blk%%[$'\n'\\]*} ;;
                esac
                blk=${blk:${#s}} pos=$((pos + ${#s}))
                [[ $s != \\$'\n' ]] || continue
                # <<- drops the tabs that begin the line.
                [[ $d != 3* || -n $text ]] || s=${s#"${s%%[!$'\t']*}"}
                ((${#text} > ${#d})) || text+=$s
            done
            if ! _FN_fill; then
                indoc=1
                return
            fi
            blk=${blk:1} pos=$((pos + 1))
            [[ $text != "${d:2}" ]] || break
        done
    done
    docs=()
}

# Sets words, prefix and context from the line up to the cursor ($1 is
# readline's word there). context is the quote open where readline's word
# starts, or - where the cursor is in no word of the command: in a
# substitution, a comment, a here-document or a redirection's target.
_FN_words()
{
    local line=${COMP_LINE:0:COMP_POINT} comments=0
    shopt -q interactive_comments && comments=1
    local LC_ALL=C
    local blk='' mid='' rest=$line word='' quote='' begun=0 plain=1 quoted=0 marked=0 cut=0 pos=0 redir=0 indoc=0 start c
    local -a docs=()
    start=$((${#line} - ${#1}))
    words=() prefix='' context=''
    while _FN_fill; do
        ((marked || pos < start)) || prefix=$word context=$quote marked=1
        c=${blk:0:2}
        case $quote in
            \')
                case $c in
                    \'*) quote='' blk=${blk:1} pos=$((pos + 1)) ;;
                    *) _FN_run \' ;;
                esac ;;
            E)
                case $c in
                    \'*) quote='' cut=0 blk=${blk:1} pos=$((pos + 1)) ;;
                    \\*) if ((cut)); then _FN_take "$c"; else _FN_escape; fi ;;
                    *) _FN_run \''\\' ;;
                esac ;;
            \")
                case $c in
                    \"*) quote='' blk=${blk:1} pos=$((pos + 1)) ;;
                    \\$'\n') blk=${blk:2} pos=$((pos + 2)) ;;
                    \\[\$\`\"\\]) blk=${blk:1} pos=$((pos + 1)); _FN_take "${c:1}" ;;
                    \$\$) _FN_take "$c" ;;
                    \`* | \$[\(\{\[]) _FN_skip ;;
                    \$\\)
                        # A line continuation parts no $ from what it begins.
                        [[ ${blk:2:1} != $'\n' ]] || { _FN_join 1; continue; } ;&
                    *) _FN_run '"\\$`' ;;
                esac ;;
            \#)
                case $c in
                    $'\n'*) quote='' ;;
                    *) _FN_pass "${blk%%$'\n'*}" ;;
                esac ;;
            *)
                if [[ $c == \#* ]] && ((!begun && comments)); then
                    quote=\#
                    continue
                fi
                case $c in
                    $'\n'*)
                        _FN_end
                        blk=${blk:1} pos=$((pos + 1))
                        ((${#docs[@]} == 0)) || _FN_docs
                        continue ;;
                    [\ $'\t']*)
                        _FN_end
                        _FN_pass "${blk%%[!$' \t']*}"
                        continue ;;
                    [\'\"]*) quote=${c:0:1} quoted=1 blk=${blk:1} pos=$((pos + 1)) ;;
                    # $$ is the shell's process id, whatever follows it.
                    \$\$) _FN_take "$c" ;;
                    \$\') quote=E quoted=1 blk=${blk:2} pos=$((pos + 2)) ;;
                    \$\") quote='"' quoted=1 blk=${blk:2} pos=$((pos + 2)) ;;
                    \\$'\n')
                        # A line continuation is no part of a word.
                        blk=${blk:2} pos=$((pos + 2))
                        continue ;;
                    \\?) quoted=1 blk=${blk:1} pos=$((pos + 1)); _FN_take "${c:1}" ;;
                    \\) quoted=1 blk=${blk:1} pos=$((pos + 1)) ;;
                    \`* | [\$\<\>]\( | \$[\{\[]) _FN_skip ;;
                    [\<\>]* | \&\>)
                        _FN_redirect
                        continue ;;
                    [\$\&]\\)
                        [[ ${blk:2:1} != $'\n' ]] || { _FN_join 1; continue; } ;&
                    *)
                        _FN_run $' \t\n\'"\\\\$`<>&'
                        begun=1
                        continue ;;
                esac
                begun=1 plain=0 ;;
        esac
    done
    ((marked)) || prefix=$word context=$quote
    [[ $quote == \# ]] || ((redir || indoc)) && context=-
    words+=("$word")
}

# Asks the program for the candidates and quotes them for readline.
_FN()
{
    local -a words request candidates
    local prefix context word reply file c i
    _FN_words "$2"
    COMPREPLY=()
    [[ $context == - ]] && return 0
    # The words as text, in the user's locale.
    for i in "${!words[@]}"; do
        printf -v 'words[i]' -- "${words[i]}"
    done
    printf -v prefix -- "$prefix"
    request=(--bash-completion-index $((${#words[@]} - 1)))
    for word in "${words[@]}"; do
        request+=(--bash-completion-word "$word")
    done
    mapfile -t candidates < <()sh", fn) + shQuote(path) +
                     named(R"sh( "${request[@]}")

    for word in "${candidates[@]}"; do
        [[ $word == "$prefix"* ]] || continue
        reply=${word:${#prefix}}
        file=$word
        [[ $file == '~/'* ]] && file=$HOME/${file:2}
        [[ -n $reply && $reply != */ && -d $file ]] && reply+=/
        case $context in
            \') reply=${reply//\'/\'\\\'\'} ;;
            E) reply=${reply//\\/\\\\} reply=${reply//\'/\\\'} reply=${reply//!/\\041} ;;
            \")
                reply=${reply//\\/\\\\} reply=${reply//\$/\\\$} reply=${reply//\`/\\\`}
                reply=${reply//\"/\\\"} reply=${reply//!/\"\'!\'\"} ;;
        esac
        if [[ -n $context ]]; then
            # readline takes a first quote for the open one, and adds no
            # closing quote after a last one.
            c=${context/E/\'}
            [[ $reply == "$c"* ]] && reply=$c$reply
            [[ $reply == *"$c" ]] && reply+=$c
        elif [[ -z $prefix && $reply == '~/'* ]]; then
            printf -v reply '~/%q' "${reply:2}"
        elif [[ -n $reply ]]; then
            printf -v reply '%q' "$reply"
        fi
        COMPREPLY+=("$reply")
    done
    [[ ${#COMPREPLY[@]} == 1 && ${COMPREPLY[0]} == */ ]] && compopt -o nospace
    return 0
}

complete -F _FN )sh", fn) + shQuote(name));
}

// Writes the zsh script. It sends the words before the current one and then $PREFIX, the current
// word up to the cursor. zsh counts words from 1 and the program from 0, hence CURRENT - 1: for
// "tool --out s" CURRENT is 3, three words are sent and the index is 2. Each line of the reply is
// cut at its first tab; the part before it is inserted, and the description is only shown, in
// brackets after an option and in a column after other words.
std::vector<std::string> zshScriptLines(const std::string& path, const std::string& name) {
  // The _unquote helper must leave as many words as it was given, or the index would point at the
  // wrong one. It therefore counts its marks and words after unquoting: a single $$ gives one
  // mark, so splitting there must give two parts. If a count is off it draws another stem, and
  // after three tries it falls back to plain (Q). The #compdef line has to stay first, because
  // zsh's completion system looks for it there when it scans $fpath.
  std::string fn = "_" + functionName(name);
  // Loaded from $fpath it runs at once; sourced, it registers itself. The
  // words go to the program as the command will get them ((Q) removes the
  // quoting and expands nothing); compadd quotes what it inserts.
  return {"#compdef " + shQuote(name),
          "",
          "# The words $@ in reply, as the command gets them: quoting removed and",
          "# nothing expanded. (Q) alone pairs the second $ of a $$ with a quote,",
          "# (, { or [ after it ($$'q' would be $q): a mark after each $$ (the pairs",
          "# zsh reads, with backslash pairs and \\$ set aside) keeps it whole and",
          "# is taken out again (an escape may take the first $ of a pair, never",
          "# the mark). Marks and the words' separator hold a random stem that the",
          "# words do not; should the unquoted words spell it (escapes can),",
          "# another is drawn. Each step is one split or join of all the words.",
          fn + "_unquote() {",
          R"zsh(  if [[ $* != *'$$'* ]]; then)zsh",
          R"zsh(    reply=("${(@Q)@}"))zsh",
          R"zsh(    return)zsh",
          R"zsh(  fi)zsh",
          R"zsh(  local bs='\\' be='\$' dd='$$' stem b e m s dm all)zsh",
          R"zsh(  local -a parts)zsh",
          R"zsh(  integer marks)zsh",
          R"zsh(  repeat 3; do)zsh",
          R"zsh(    stem=Q$RANDOM$RANDOM$RANDOM)zsh",
          R"zsh(    [[ $* == *$stem* ]] && continue)zsh",
          R"zsh(    b=${stem}b e=${stem}e m=${stem}m s=${stem}s dm=$dd${stem}m)zsh",
          R"zsh(    all=${(pj:$s:)@})zsh",
          R"zsh(    all=${(pj:$b:)"${(@ps:$bs:)all}"})zsh",
          R"zsh(    all=${(pj:$e:)"${(@ps:$be:)all}"})zsh",
          R"zsh(    parts=("${(@ps:$dd:)all}"))zsh",
          R"zsh(    marks=$(( $#parts - 1 )))zsh",
          R"zsh(    all=${(pj:$dm:)parts})zsh",
          R"zsh(    all=${(pj:$be:)"${(@ps:$e:)all}"})zsh",
          R"zsh(    all=${(pj:$bs:)"${(@ps:$b:)all}"})zsh",
          R"zsh(    parts=("${(@ps:$s:)all}"))zsh",
          R"zsh(    parts=("${(@Q)parts}"))zsh",
          R"zsh(    all=${(pj:$s:)parts})zsh",
          R"zsh(    parts=("${(@ps:$m:)all}"))zsh",
          R"zsh(    (( $#parts == marks + 1 )) || continue)zsh",
          R"zsh(    all=${(j::)parts})zsh",
          R"zsh(    parts=("${(@ps:$s:)all}"))zsh",
          R"zsh(    (( $#parts == $# )) || continue)zsh",
          R"zsh(    reply=("${parts[@]}"))zsh",
          R"zsh(    return)zsh",
          R"zsh(  done)zsh",
          R"zsh(  reply=("${(@Q)@}"))zsh",
          "}",
          "",
          fn + "() {",
          "  local -a flag args request lines shown reply",
          "  local line word desc file",
          "  # Each word after its option, zipped in one step (appending in a loop",
          "  # copies the array each time).",
          "  flag=(--bash-completion-word)",
          "  " + fn + "_unquote \"${(@)words[1,CURRENT-1]}\" \"$PREFIX\"",
          "  args=(\"${reply[@]}\")",
          "  request=(--bash-completion-enriched --bash-completion-index $((CURRENT - 1)) \"${(@)flag:^^args}\")",
          "  lines=(\"${(@f)$(" + shQuote(path) + " \"${request[@]}\")}\")",
          "",
          "  for line in \"${lines[@]}\"; do",
          "    [[ -n $line ]] || continue",
          "    # A description follows a tab.",
          "    word=${line%%$'\\t'*}",
          "    if [[ $line == *$'\\t'* ]]; then",
          "      desc=${line#*$'\\t'}",
          "      if [[ $word == -* ]]; then",
          "        shown=(\"$word ($desc)\")",
          "        compadd -d shown -- \"$word\"",
          "      else",
          "        shown=(\"${(r:19:)word} -- $desc\")",
          "        compadd -l -d shown -- \"$word\"",
          "      fi",
          "    else",
          "      # Files are offered as such (a directory gets its slash); other",
          "      # words are quoted in full, a leading ~ too, and close an open quote.",
          "      file=$word",
          "      [[ $file == '~/'* ]] && file=$HOME/${file:2}",
          "      if [[ $word != '~'* || $word == '~/'* ]] && [[ -d $file || ( -e $file && -z $compstate[quote] ) ]]; then",
          "        compadd -f -- \"$word\"",
          "      else",
          "        compadd -- \"$word\"",
          "      fi",
          "    fi",
          "  done",
          "}",
          "",
          "if [[ $zsh_eval_context[-1] == loadautofunc ]]; then",
          "  " + fn + " \"$@\"",
          "else",
          "  compdef " + fn + " " + shQuote(name),
          "fi"};
}

// Writes the fish script. cl holds all the tokens of the command and cn the index of the current
// one. For "tool --out s" three tokens end at the cursor and the last is begun, so cn is 2. With a
// blank typed after --out there are two tokens and none begun: cn is 2 again, past the end of the
// list, which listCandidates takes as no current word. Descriptions need no work here, as fish
// itself splits a candidate at the tab.
std::vector<std::string> fishScriptLines(const std::string& path, const std::string& name) {
  // Redirections are removed through a string with one letter a token, so positions in it are
  // positions in cl. For "tool > log s" the kinds are "woww"; the operator and its target become
  // "dd", giving "wddw", and tokens 1 and 4 are kept. The index must shrink with the list: it was
  // 3, the first three marks are "wdd", and the one w left makes it 1, which is again "s". Both
  // the path and the name take fishQuote, since shQuote's '\'' form follows the other shells'
  // rules.
  std::string fn = "_" + functionName(name);
  // The words are the tokens as fish reads them: the lines that commandline
  // --tokenize prints cut a token that holds a line break (a comment in a
  // substitution, a quoted line break), and they keep a redirection's
  // target.
  return {"function " + fn + "_tokens",
          "    # The tokens of the text whose lines are $argv, each ended by a NUL.",
          "    begin",
          "        string join \\n -- $argv[1..-2]",
          "        printf %s $argv[-1]",
          "    end | read -lzat tokens",
          "    string join0 -- $tokens",
          "end",
          "",
          " function " + fn,
          "    set -l cl (" + fn + "_tokens (commandline --current-process) | string split0)",
          "    # Hack around fish issue #3934",
          "    set -l cn (" + fn + "_tokens (commandline --current-process --cut-at-cursor) | string split0)",
          "    set -l cn (count $cn)",
          "    # The token at the cursor is not before it.",
          "    set -l ct (commandline --current-token --cut-at-cursor)",
          "    test -z \"$ct\"; or set cn (math $cn - 1)",
          "    # A redirection and its target, the next token, are no words of the",
          "    # command. A token that looks like an operator is one, unless one of",
          "    # its text was typed as a word (quoted): commandline --tokenize lists",
          "    # those, and targets, but no operators; of the tokens of one text the",
          "    # first as many are taken for words. Each token is looked at once,",
          "    # and whole lists are worked on where they can be, so that the time",
          "    # grows with the line.",
          "    set -l op '(?:&|[0-9]*)[<>][<>&?]*'",
          "    if string match -qr -- \"^$op\\z\" $cl",
          "      # A letter a token: o for an operator, w for a word.",
          "      set -l kinds (string replace -r -- \"(?s)^(?!$op\\z).*\" w $cl | string replace -r -- '^(?!w$).+' o)",
          "      set -l typed (string match -r -- \"^$op\\z\" (commandline --tokenize --current-process))",
          "      if set -q typed[1]",
          "        # How many of each text are words, in a variable named by the text.",
          "        for t in $typed",
          "          set -l v _op(string escape --style=var -- $t)",
          "          set -q $v; or set $v 0",
          "          set $v (math $$v + 1)",
          "        end",
          "        set -l letters (for t in (string match -r -- \"^$op\\z\" $cl)",
          "          set -l v _op(string escape --style=var -- $t)",
          "          if set -q $v; and test $$v -gt 0",
          "            set $v (math $$v - 1)",
          "            echo w",
          "          else",
          "            echo o",
          "          end",
          "        end)",
          "        # Each o of the kinds in turn takes its letter.",
          "        set -l runs (string join '' $kinds | string split o)",
          "        set kinds (for i in (seq (count $letters))",
          "          echo $runs[$i]$letters[$i]",
          "        end; echo $runs[-1])",
          "      end",
          "      # d for an operator and its target; the runs of words are kept.",
          "      set -l marks (string join '' $kinds | string replace -ra -- 'o.?' dd)",
          "      set -l keep (string match -rna -- 'w+' $marks | while read -l from n",
          "        echo $from..(math $from + $n - 1)",
          "      end)",
          "      set cn (string sub -l $cn -- $marks | string replace -a d '' | string length)",
          "      set cl $cl[$keep]",
          "    end",
          "    set -l tmpline --bash-completion-enriched --bash-completion-index $cn",
          "    # One option a word, in one expansion (appending in a loop copies",
          "    # the list each time).",
          "    set -a tmpline --bash-completion-word=$cl",
          "    for opt in (" + fishQuote(path) + " $tmpline)",
          "      if test -d $opt",
          "        printf '%s\\n' \"$opt/\"",
          "      else",
          "        printf '%s\\n' \"$opt\"",
          "      end",
          "    end",
          "end",
          "",
          "complete --no-files --command " + fishQuote(name) + " --arguments '(" + fn + ")'"};
}


}  // namespace Argwise::BashCompletion

namespace Text::Show {
// Appends the value in the style of Haskell's show: "Standard", or "Enriched 40 40" with the
// option length before the command length. Text already in out is kept.
void Show<Argwise::BashCompletion::Richness>::showsPrec(Int d, const Argwise::BashCompletion::Richness& r,
                                                        std::string& out) {
  if (!r.enriched) {
    out += "Standard";
    return;
  }
  // A negative number gets its own brackets whatever d is, as its minus sign would otherwise read
  // as a subtraction: "Enriched 40 (-1)".
  auto num = [&](Int n) { out += n < 0 ? "(" + std::to_string(n) + ")" : std::to_string(n); };
  // 11 is one above the precedence of function application, so the brackets appear when the value
  // is itself an argument: "(Enriched 40 40)". Standard is a single word and needs none, which is
  // why it returns earlier. The closing test must stay the same as this one.
  if (d >= 11) out += '(';
  out += "Enriched ";
  num(r.optionDescLength);
  out += ' ';
  num(r.commandDescLength);
  if (d >= 11) out += ')';
}
}  // namespace Text::Show

}  // namespace tarnik
