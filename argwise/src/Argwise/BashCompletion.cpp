/*
 * Lets a program answer shell completion through hidden options of its own. bashCompletionParser
 * turns those options into a CompletionResult, a function from the program's name to the text to
 * print. One path prints a script for bash, zsh or fish, and that script later calls the program
 * back with the typed words and an index. The other path serves that call: listCandidates parses
 * the words before the index and gathers what could stand there. Scripts and query must agree on
 * the option names, on one candidate per line and, in enriched mode, on a tab before the
 * description.
 */
#include "Argwise/BashCompletion.hpp"

#include <Argwise/Builder.hpp>
#include <Argwise/Common.hpp>
#include <Data/Utf8.hpp>

namespace tarnik {

namespace Argwise::BashCompletion {

namespace T = Text::PrettyPrint::ANSI::Tintra::Internal;
using namespace Argwise::Builder;

// Wraps a producer of lines as a CompletionResult. Nothing is computed here: f runs when the
// result is called with the program's name, so listing candidates or building a script waits until
// then.
CompletionResult answerCompletion(std::function<std::vector<std::string>(const std::string&)> f) {
  return CompletionResult{[f = std::move(f)](const std::string& prog) {
    std::string out;
    // Every line gets its own line break, the last one too, so {"a", "b"} becomes "a\nb\n" and an
    // empty list becomes an empty string.
    for (const auto& line : f(prog)) out += line + "\n";
    return out;
  }};
}

// Builds the parser for the hidden options. It has four alternatives: a query for candidates and
// one script request per shell. The info given here is the program's own parser description, which
// a query later runs against the words typed so far.
Parser<CompletionResult> bashCompletionParser(const ParserInfoU& info, const ParserPrefs& prefs) {
  // Both description lengths default to 40, so a script can send the enriched flag alone and get
  // Enriched(40, 40), as the zsh and fish scripts do.
  auto length = [](const char* name) { return option(auto_<Int>(), long_(name) | internal() | value(Int(40))); };
  // The flag's own value is ignored, as its presence is what selects Enriched. Without it the
  // second alternative supplies Standard, so a query that says nothing about richness, such as the
  // one from the bash script, still parses and gets bare candidates.
  Parser<Richness> richness =
      apply([](bool, Int o, Int c) { return Enriched(o, c); },
            flagPrime(true, long_("bash-completion-enriched") | internal()),
            length("bash-completion-option-desc-length"), length("bash-completion-command-desc-length")) ||
      pure(Standard());
  // The option is repeated once per word of the command line, and the order is kept, since the
  // index counts into this list. No words at all is accepted too and gives an empty list.
  auto words = many(strOption(long_("bash-completion-word") | internal()));
  // Unlike the lengths, the index has no default, so its presence is what tells a query from a
  // script request.
  auto index = option(auto_<Int>(), long_("bash-completion-index") | internal());
  // info and prefs are captured by value because they arrive as references, and this function has
  // returned by the time the parser yields a result.
  Parser<CompletionResult> query = apply(
      [info, prefs](const Richness& r, const std::vector<std::string>& ws, Int i) {
        // The copies made by [=] let the result outlive the arguments of this call. The program's
        // name is ignored, since candidates depend on the words alone.
        return answerCompletion([=](const std::string&) { return listCandidates(info, prefs, r, ws, i); });
      },
      richness, words, index);
  // Makes the option for one shell. The three script writers share a signature, so a plain
  // function pointer is enough to choose between them.
  auto script = [](const char* name, std::vector<std::string> (*lines)(const std::string&, const std::string&)) {
    return strOption(long_(name) | internal()).map([lines](const std::string& path) {
      // The two strings come from different places: path is the option's value, the executable
      // that the script will call, while prog is passed in later and is the command name that the
      // script registers for.
      return answerCompletion([path, lines](const std::string& prog) { return lines(path, prog); });
    });
  };
  // The query is tried first, then the scripts. The closing empty adds no alternative of its own,
  // so a command line with none of these options gives no CompletionResult.
  return query || (script("bash-completion-script", bashScriptLines) ||
                   (script("fish-completion-script", fishScriptLines) ||
                    (script("zsh-completion-script", zshScriptLines) || empty<CompletionResult>())));
}

// Reduces a description to one line, because the shells read one candidate per line and a line
// break inside a description would look like a new candidate. "ab\ncd" gives "ab...", while "ab"
// and "ab\n" both give "ab".
std::string renderFirstLine(Int width, const Doc& d) {
  // The ribbon fraction 1.0 lets text use the full width. displayS returns a function that puts
  // the rendered text before its argument, hence the call with an empty string.
  std::string text = T::displayS(T::renderFits(T::fits1, 1.0f, width, d))({});
  auto nl = text.find('\n');
  if (nl == std::string::npos) return text;
  // A final line break ends the last line; it starts no new one.
  if (nl + 1 == text.size()) return text.substr(0, nl);
  // The dots mark that text was dropped. They are added after layout, so the result can be up to
  // three characters longer than the width allows.
  return text.substr(0, nl) + "...";
}

// Answers one query. words is the command line with the program's name first, and index is the
// position of the word being completed. For {"prog", "--fo"} and index 1, nothing is left to parse
// before the cursor and "--fo" is the word to complete.
std::vector<std::string> listCandidates(const ParserInfoU& info, const ParserPrefs& prefs, const Richness& richness,
                                        const std::vector<std::string>& words, Int index) {
  // A negative index counts as 0, because the cast to an unsigned type would otherwise turn it
  // into a huge position.
  std::size_t i = index < 0 ? 0 : static_cast<std::size_t>(index);
  // The clamp keeps the end iterator within words when the index is too large: with two words and
  // index 5, both are taken as standing before the cursor.
  std::vector<std::string> before(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(std::min(i, words.size())));
  std::optional<std::string> current;
  // At or past the end there is no current word. That is a valid request for everything that could
  // come next, and w is then empty.
  if (i < words.size()) current = words[i];
  const std::string w = current.value_or("");
  // Drops the program's name, which the parser does not expect among its arguments. The check is
  // needed for index 0 or an empty list, where there is nothing to erase.
  if (!before.empty()) before.erase(before.begin());
  // Runs the program's real parser over the earlier words in completion mode, so subcommands and
  // options already typed shape what is offered. The outcome is one of three: nothing, a
  // completer, or a parser together with its argument policy.
  auto outcome = Argwise::Internal::runCompletion(
      [&](Argwise::Internal::Run& run) { return Common::runParserInfo(run, info, Argwise::Internal::toWords(before)); }, prefs);
  // No outcome means no candidates, and the shell receives empty output instead of an error
  // message.
  if (!outcome) return {};
  // A completer takes over the whole answer: its results are returned as they come, with no prefix
  // check and no descriptions added here.
  if (auto* k = std::get_if<Types::Completer>(&*outcome)) return (*k)(w);
  const auto& stopped = std::get<std::pair<SomeParser, ArgPolicy>>(*outcome);
  // The remaining parser describes what may still follow the earlier words, and its options are
  // the source of the candidates below.
  const UParser open = stopped.first.parser;
  const ArgPolicy policy = stopped.second;
  // Without a current word every name fits. Otherwise the name must begin with what was typed,
  // dashes included.
  auto starts = [&](const std::string& t) { return !current || Data::Utf8::isPrefixOf(w, t); };
  // Appends a tab and the first line of the help text. In standard mode, or when there is no help,
  // the name stays bare, so the scripts must accept lines without a tab.
  auto enrich = [&](const std::string& t, const ChunkDoc& d, Int n) {
    if (!richness.enriched || !d.unChunk) return t;
    return t + "\t" + renderFirstLine(n, *d.unChunk);
  };
  // Visits the options of the remaining parser and collects one list of candidates for each. reach
  // tells whether a positional argument could be taken at that point.
  auto lists = Common::mapParser(
      [&](ArgumentReachability reach, const OptionU& o) -> std::vector<std::string> {
        std::vector<std::string> out;
        // Options and flags both carry names and are treated alike below. The pointer stays null
        // for arguments and commands, which go to the later branches.
        const auto* names = std::get_if<OptReaderK>(&o.optMain) ? &std::get<OptReaderK>(o.optMain).names
                            : std::get_if<FlagReaderK>(&o.optMain) ? &std::get<FlagReaderK>(o.optMain).names
                                                                   : nullptr;
        if (names) {
          // Under this policy each further word is a positional argument, even one that starts
          // with a dash, so names of options and flags are not offered. Arguments and commands
          // still are.
          if (policy == ArgPolicy::AllPositionals) return out;
          // "--name=value" is one word to the parser, so its value completes
          // in place, behind the same "--name=".
          if (auto* r = std::get_if<OptReaderK>(&o.optMain); r && current && w.rfind("--", 0) == 0) {
            // For "--color=re" the "=" is at 7, so the name compared is the 5 characters "color"
            // and the completer receives "re". A result "red" is offered as "--color=red".
            if (auto eq = w.find('='); eq != std::string::npos) {
              for (const auto& n : *names)
                if (n.isLong && n.longName == w.substr(2, eq - 2))
                  for (auto& v : r->reader.crCompleter(w.substr(eq + 1))) out.push_back(w.substr(0, eq + 1) + v);
              // Returns even if no name matched: once a value has been started, the option's bare
              // names are no longer useful.
              return out;
            }
          }
          // Each matching name becomes a candidate of its own, so an option with a short and a
          // long form can appear twice, both times with the same help.
          for (const auto& n : *names) {
            std::string t = Common::showOption(n);
            if (starts(t)) out.push_back(enrich(t, o.optProps.propHelp, richness.optionDescLength));
          }
        } else if (auto* a = std::get_if<ArgReaderK>(&o.optMain)) {
          // The completer receives the typed text and decides itself what fits, so starts is not
          // applied. The results carry no description, even in enriched mode.
          if (!reach.argumentIsUnreachable) out = a->reader.crCompleter(w);
        } else if (auto* c = std::get_if<CmdReaderK>(&o.optMain)) {
          // A command takes the place of a positional argument, so it follows the same
          // reachability rule.
          if (reach.argumentIsUnreachable) return out;
          for (const auto& n : c->names) {
            if (!starts(n)) continue;
            // The lookup may find nothing, in which case an empty chunk stands in and enrich
            // leaves the name bare.
            auto sub = c->lookup(n);
            out.push_back(enrich(n, sub ? sub->infoProgDesc : ChunkDoc{}, richness.commandDescLength));
          }
        }
        return out;
      },
      open);
  // Joins the lists in the order the options were visited. Nothing is sorted and duplicates are
  // kept.
  std::vector<std::string> all;
  for (auto& l : lists) all.insert(all.end(), std::make_move_iterator(l.begin()), std::make_move_iterator(l.end()));
  return all;
}

namespace {

// Tells whether a word can stand unquoted in a generated script. Characters outside the list, such
// as a space, "~" or "$", make the callers quote.
bool plainWord(const std::string& s) {
  // An empty word needs its quotes, as it would otherwise vanish from the command line; both
  // quoting functions then give ''.
  if (s.empty()) return false;
  // The loop variable is unsigned because std::isalnum is undefined for negative values, which
  // bytes above 127 can be in a signed char.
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
  // A single quote cannot be escaped inside single quotes, so the string is closed, an escaped
  // quote is added and it is opened again: it's becomes 'it'\''s'.
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}
// fish: inside single quotes only a backslash and a quote are escaped.
std::string fishQuote(const std::string& s) {
  if (plainWord(s)) return s;
  std::string out = "'";
  for (char c : s) {
    if (c == '\\' || c == '\'') out += '\\';
    out += c;
  }
  return out + "'";
}
// A script written as one text, one line a string.
std::vector<std::string> scriptLines(const std::string& text) {
  // Starts with one empty line, so there is always a last line to append to. A text that ends in a
  // line break therefore gives a final empty string.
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
  // The search resumes behind the inserted name. For a command called FN the name is "_FN" itself,
  // and searching from the same place again would never end.
  for (auto at = text.find("_FN"); at != std::string::npos; at = text.find("_FN", at + fn.size()))
    text.replace(at, 3, fn);
  return text;
}
// A function name cannot be quoted: other characters become underscores.
std::string functionName(const std::string& s) {
  std::string out;
  // Works byte by byte, so a character of several bytes can become several underscores. "my tool"
  // becomes "my_tool".
  for (unsigned char c : s) out += std::isalnum(c) || c == '_' || c == '-' || c == '.' ? static_cast<char>(c) : '_';
  return out;
}

}  // namespace

// Builds the bash script from two templates with the quoted path between them and the quoted
// command name at the end. named is applied to the templates alone, so a path that happens to
// contain "_FN" is left as it is. The script sends the words up to the cursor, the last one
// possibly empty, and the index of that last one: "prog " gives two words and index 1.
std::vector<std::string> bashScriptLines(const std::string& path, const std::string& name) {
  // The name also prefixes the helper functions, so scripts for several commands can be loaded in
  // one shell. As an example of the prefix they compute: in "prog --color=re" (15 bytes)
  // readline's word "re" starts at 13, the prefix is "--color=", and the candidate "--color=red"
  // is handed over as "red".
  const std::string fn = "_" + functionName(name);
  // The words are taken from the line by a reader of the shell's quoting
  // (nothing is expanded or run): readline's own words break at "=" and
  // ":" and keep the user's quotes. A substitution ($(...), `...`, ${...},
  // <(...)) is kept as typed, within the word it stands in; $'...' is
  // decoded. Candidates are whole words; readline replaces only its own
  // word ($2), so the part before that is cut off, and the rest is quoted
  // for where readline's word starts: after an open quote or bare. Inside a
  // substitution nothing is offered. A directory gets its slash.
  return scriptLines(named(R"sh(# The line is read in the C locale (positions count bytes), in runs of
# plain bytes, and a byte at a time only at quotes, escapes and
# substitutions. It is read from a window ($blk) of at most 528 bytes, filled
# from $mid and $rest, so that no step costs more than the window: the time
# grows with the line, not with its square. $pos is the window's position.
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

# Adds the substitution at the window's start to the word as typed.
_FN_skip()
{
    local nest='' c n
    while _FN_fill; do
        c=${blk:0:1} n=0
        case ${nest: -1}$c in
            \'\' | E\' | \`\` | \"\" | '()' | '{}') nest=${nest%?} n=1 ;;
            [E\`\"\(\{]\\) n=2 ;;
            \` | [\"\(\{]\` | [\(\{][\'\"] | '((') nest+=$c n=1 ;;
            [\$\<\>] | [\"\(\{]\$)
                c=${blk:1:1} n=1
                case ${nest: -1}$c in
                    *[\(\{] | [\(\{]\') n=2 nest+=${c/\'/E} ;;
                esac ;;
        esac
        if ((n)); then
            _FN_take "${blk:0:n}"
            [[ -n $nest ]] || break
        else
            case ${nest: -1} in
                \') _FN_run \' ;;
                E) _FN_run \''\\' ;;
                \`) _FN_run '`\\' ;;
                \") _FN_run '"\\$`' ;;
                \() _FN_run ')\\`'\''"($' ;;
                \{) _FN_run '}\\`'\''"$' ;;
            esac
        fi
    done
    ((marked || pos <= start)) || marked=1 context='('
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

# Sets words, prefix and context from the line up to the cursor ($1 is
# readline's word there).
_FN_words()
{
    local line=${COMP_LINE:0:COMP_POINT}
    local LC_ALL=C
    local blk='' mid='' rest=$line word='' quote='' begun=0 marked=0 cut=0 pos=0 start c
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
                    \`* | \$[\(\{]) _FN_skip ;;
                    *) _FN_run '"\\$`' ;;
                esac ;;
            *)
                case $c in
                    [\ $'\t\n']*)
                        ((begun)) && words+=("$word")
                        word='' begun=0
                        c=${blk%%[!$' \t\n']*}
                        ((marked || pos + ${#c} <= start)) || c=${c:0:start - pos}
                        blk=${blk:${#c}} pos=$((pos + ${#c}))
                        continue ;;
                    [\'\"]*) quote=${c:0:1} blk=${blk:1} pos=$((pos + 1)) ;;
                    \$\') quote=E blk=${blk:2} pos=$((pos + 2)) ;;
                    \$\") quote='"' blk=${blk:2} pos=$((pos + 2)) ;;
                    \\$'\n') blk=${blk:2} pos=$((pos + 2)) ;;
                    \\?) blk=${blk:1} pos=$((pos + 1)); _FN_take "${c:1}" ;;
                    \\) blk=${blk:1} pos=$((pos + 1)) ;;
                    \`* | [\$\<\>]\( | \$\{) _FN_skip ;;
                    *) _FN_run $' \t\n\'"\\\\$`<>' ;;
                esac
                begun=1 ;;
        esac
    done
    ((marked)) || prefix=$word context=$quote
    words+=("$word")
}

# Asks the program for the candidates and quotes them for readline.
_FN()
{
    local -a words request candidates
    local prefix context word reply file c i
    _FN_words "$2"
    COMPREPLY=()
    [[ $context == '(' ]] && return 0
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

// Builds the zsh script, which asks for enriched candidates. zsh counts words from 1 and the query
// from 0, so CURRENT - 1 is the index: with the cursor in the second word, CURRENT is 2 and the
// index is 1. The :^^ operator repeats the one-element flag array, which pairs the option with
// every word.
std::vector<std::string> zshScriptLines(const std::string& path, const std::string& name) {
  // path and name are quoted where they are inserted, but a function name cannot be, so it is
  // cleaned first and used unquoted throughout.
  std::string fn = "_" + functionName(name);
  // Loaded from $fpath it runs at once; sourced, it registers itself. The
  // words go to the program as the command will get them ((Q) removes the
  // quoting and expands nothing); compadd quotes what it inserts.
  return {"#compdef " + shQuote(name),
          "",
          fn + "() {",
          "  local -a flag args request lines shown",
          "  local line word desc file",
          "  # Each word after its option, zipped in one step (appending in a loop",
          "  # copies the array each time).",
          "  flag=(--bash-completion-word)",
          "  args=(\"${(@Q)words[1,CURRENT-1]}\" \"${(Q)PREFIX}\")",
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

// Builds the fish script, which also asks for enriched candidates. fish expands
// --bash-completion-word=$cl to one argument per element of the list, so each word stays attached
// to its option even when it begins with a dash.
std::vector<std::string> fishScriptLines(const std::string& path, const std::string& name) {
  std::string fn = "_" + functionName(name);
  // path and name go through fishQuote, not shQuote, because fish treats a backslash inside single
  // quotes as an escape. A doubled backslash here reaches the script as one.
  return {" function " + fn,
          "    set -l cl (commandline --tokenize --current-process)",
          "    # Hack around fish issue #3934",
          "    set -l cn (commandline --tokenize --cut-at-cursor --current-process)",
          "    set -l cn (count $cn)",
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
// Writes the value in Haskell's show style, appending to out. Enriched(40, 40) reads "Enriched 40
// 40", or "(Enriched 40 40)" when d is 11 or more, that is, as an argument of another constructor.
void Show<Argwise::BashCompletion::Richness>::showsPrec(Int d, const Argwise::BashCompletion::Richness& r,
                                                        std::string& out) {
  if (!r.enriched) {
    out += "Standard";
    return;
  }
  // Negative numbers get parentheses of their own, so Enriched(-1, 40) reads "Enriched (-1) 40".
  auto num = [&](Int n) { out += n < 0 ? "(" + std::to_string(n) + ")" : std::to_string(n); };
  if (d >= 11) out += '(';
  out += "Enriched ";
  num(r.optionDescLength);
  out += ' ';
  num(r.commandDescLength);
  if (d >= 11) out += ')';
}
}  // namespace Text::Show

}  // namespace tarnik
