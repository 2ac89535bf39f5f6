#include "Argwise/BashCompletion.hpp"

#include <Argwise/Builder.hpp>
#include <Argwise/Common.hpp>
#include <Data/Utf8.hpp>

namespace tarnik {

namespace Argwise::BashCompletion {

namespace T = Text::PrettyPrint::ANSI::Tintra::Internal;
using namespace Argwise::Builder;

CompletionResult answerCompletion(std::function<std::vector<std::string>(const std::string&)> f) {
  return CompletionResult{[f = std::move(f)](const std::string& prog) {
    std::string out;
    for (const auto& line : f(prog)) out += line + "\n";
    return out;
  }};
}

Parser<CompletionResult> bashCompletionParser(const ParserInfoU& info, const ParserPrefs& prefs) {
  auto length = [](const char* name) { return option(auto_<Int>(), long_(name) | internal() | value(Int(40))); };
  Parser<Richness> richness =
      apply([](bool, Int o, Int c) { return Enriched(o, c); },
            flagPrime(true, long_("bash-completion-enriched") | internal()),
            length("bash-completion-option-desc-length"), length("bash-completion-command-desc-length")) ||
      pure(Standard());
  auto words = many(strOption(long_("bash-completion-word") | internal()));
  auto index = option(auto_<Int>(), long_("bash-completion-index") | internal());
  Parser<CompletionResult> query = apply(
      [info, prefs](const Richness& r, const std::vector<std::string>& ws, Int i) {
        return answerCompletion([=](const std::string&) { return listCandidates(info, prefs, r, ws, i); });
      },
      richness, words, index);
  auto script = [](const char* name, std::vector<std::string> (*lines)(const std::string&, const std::string&)) {
    return strOption(long_(name) | internal()).map([lines](const std::string& path) {
      return answerCompletion([path, lines](const std::string& prog) { return lines(path, prog); });
    });
  };
  return query || (script("bash-completion-script", bashScriptLines) ||
                   (script("fish-completion-script", fishScriptLines) ||
                    (script("zsh-completion-script", zshScriptLines) || empty<CompletionResult>())));
}

std::string renderFirstLine(Int width, const Doc& d) {
  std::string text = T::displayS(T::renderFits(T::fits1, 1.0f, width, d))({});
  auto nl = text.find('\n');
  if (nl == std::string::npos) return text;
  // A final line break ends the last line; it starts no new one.
  if (nl + 1 == text.size()) return text.substr(0, nl);
  return text.substr(0, nl) + "...";
}

std::vector<std::string> listCandidates(const ParserInfoU& info, const ParserPrefs& prefs, const Richness& richness,
                                        const std::vector<std::string>& words, Int index) {
  std::size_t i = index < 0 ? 0 : static_cast<std::size_t>(index);
  std::vector<std::string> before(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(std::min(i, words.size())));
  std::optional<std::string> current;
  if (i < words.size()) current = words[i];
  const std::string w = current.value_or("");
  if (!before.empty()) before.erase(before.begin());
  auto outcome = Argwise::Internal::runCompletion(
      [&](Argwise::Internal::Run& run) { return Common::runParserInfo(run, info, Argwise::Internal::toWords(before)); }, prefs);
  if (!outcome) return {};
  if (auto* k = std::get_if<Types::Completer>(&*outcome)) return (*k)(w);
  const auto& stopped = std::get<std::pair<SomeParser, ArgPolicy>>(*outcome);
  const UParser open = stopped.first.parser;
  const ArgPolicy policy = stopped.second;
  auto starts = [&](const std::string& t) { return !current || Data::Utf8::isPrefixOf(w, t); };
  auto enrich = [&](const std::string& t, const ChunkDoc& d, Int n) {
    if (!richness.enriched || !d.unChunk) return t;
    return t + "\t" + renderFirstLine(n, *d.unChunk);
  };
  auto lists = Common::mapParser(
      [&](ArgumentReachability reach, const OptionU& o) -> std::vector<std::string> {
        std::vector<std::string> out;
        const auto* names = std::get_if<OptReaderK>(&o.optMain) ? &std::get<OptReaderK>(o.optMain).names
                            : std::get_if<FlagReaderK>(&o.optMain) ? &std::get<FlagReaderK>(o.optMain).names
                                                                   : nullptr;
        if (names) {
          if (policy == ArgPolicy::AllPositionals) return out;
          // "--name=value" is one word to the parser, so its value completes
          // in place, behind the same "--name=".
          if (auto* r = std::get_if<OptReaderK>(&o.optMain); r && current && w.rfind("--", 0) == 0) {
            if (auto eq = w.find('='); eq != std::string::npos) {
              for (const auto& n : *names)
                if (n.isLong && n.longName == w.substr(2, eq - 2))
                  for (auto& v : r->reader.crCompleter(w.substr(eq + 1))) out.push_back(w.substr(0, eq + 1) + v);
              return out;
            }
          }
          for (const auto& n : *names) {
            std::string t = Common::showOption(n);
            if (starts(t)) out.push_back(enrich(t, o.optProps.propHelp, richness.optionDescLength));
          }
        } else if (auto* a = std::get_if<ArgReaderK>(&o.optMain)) {
          if (!reach.argumentIsUnreachable) out = a->reader.crCompleter(w);
        } else if (auto* c = std::get_if<CmdReaderK>(&o.optMain)) {
          if (reach.argumentIsUnreachable) return out;
          for (const auto& n : c->names) {
            if (!starts(n)) continue;
            auto sub = c->lookup(n);
            out.push_back(enrich(n, sub ? sub->infoProgDesc : ChunkDoc{}, richness.commandDescLength));
          }
        }
        return out;
      },
      open);
  std::vector<std::string> all;
  for (auto& l : lists) all.insert(all.end(), std::make_move_iterator(l.begin()), std::make_move_iterator(l.end()));
  return all;
}

namespace {

bool plainWord(const std::string& s) {
  if (s.empty()) return false;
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
  std::vector<std::string> out(1);
  for (char c : text)
    if (c == '\n')
      out.emplace_back();
    else
      out.back().push_back(c);
  return out;
}
// A function name cannot be quoted: other characters become underscores.
std::string functionName(const std::string& s) {
  std::string out;
  for (unsigned char c : s) out += std::isalnum(c) || c == '_' || c == '-' || c == '.' ? static_cast<char>(c) : '_';
  return out;
}

}  // namespace

std::vector<std::string> bashScriptLines(const std::string& path, const std::string& name) {
  const std::string fn = "_" + functionName(name);
  // The words are taken from the line by a reader of the shell's quoting
  // (nothing is expanded or run): readline's own words break at "=" and
  // ":" and keep the user's quotes. A substitution ($(...), `...`, ${...}, <(...)) is kept as
  // typed, within the word it stands in; $'...' is decoded. Candidates are
  // whole words; readline replaces only its own word ($2), so the part
  // before that is cut off, and the rest is quoted for where readline's
  // word starts: after an open quote or bare. Inside a substitution nothing
  // is offered. A directory gets its slash.
  return scriptLines("# Adds the substitution that starts at $i to the word as typed; $i is left\n"
                     "# on its last character.\n" +
                     fn + R"sh(_skip()
{
    local nest='' c
    for ((; i < ${#line}; i++)); do
        c=${line:i:1}
        word+=$c
        case ${nest: -1}$c in
            \'\' | E\' | \`\` | \"\" | '()' | '{}') nest=${nest%?} ;;
            [E\`\"\(\{]\\) ((i++)); word+=${line:i:1} ;;
            \` | [\"\(\{]\` | [\(\{][\'\"] | '((') nest+=$c ;;
            [\$\<\>] | [\"\(\{]\$)
                c=${line:i+1:1}
                case ${nest: -1}$c in
                    *[\(\{] | [\(\{]\') ((i++)); word+=$c; nest+=${c/\'/E} ;;
                esac ;;
        esac
        [[ -n $nest ]] || break
    done
    ((marked || i < start)) || marked=1 context='('
}

# Decodes the escape at $i inside $'...' as bash does.
)sh" + fn + R"sh(_escape()
{
    local code=''
    c=${line:i+1:1}
    case $c in
        [0-7]) [[ ${line:i+1:3} =~ ^[0-7]+ ]] && code=$BASH_REMATCH ;;
        x) [[ ${line:i+2:2} =~ ^[[:xdigit:]]+ ]] && code=x$BASH_REMATCH ;;
        u) [[ ${line:i+2:4} =~ ^[[:xdigit:]]+ ]] && code=u$BASH_REMATCH ;;
        U) [[ ${line:i+2:8} =~ ^[[:xdigit:]]+ ]] && code=U$BASH_REMATCH ;;
    esac
    if [[ -n $code ]]; then
        printf -v c "\\$code"
        ((i += ${#code}))
    else
        case $c in
            a) c=$'\a' ;;
            b) c=$'\b' ;;
            e | E) c=$'\e' ;;
            f) c=$'\f' ;;
            n) c=$'\n' ;;
            r) c=$'\r' ;;
            t) c=$'\t' ;;
            v) c=$'\v' ;;
            \\ | \' | \" | \? | '') ;;
            *) c=\\$c ;;
        esac
        ((i++))
    fi
    word+=$c
}

)sh" + fn + R"sh(_words()
{
    local line=${COMP_LINE:0:COMP_POINT} word='' quote='' begun=0 marked=0 c i
    local start=$((COMP_POINT - ${#1}))
    words=() prefix='' context=''
    for ((i = 0; i < ${#line}; i++)); do
        ((marked || i < start)) || prefix=$word context=$quote marked=1
        c=${line:i:1}
        if [[ $quote == "'" ]]; then
            if [[ $c == "'" ]]; then quote=''; else word+=$c; fi
        elif [[ $quote == E ]]; then
            case $c in
                \') quote='' ;;
                \\) )sh" + fn + R"sh(_escape ;;
                *) word+=$c ;;
            esac
        elif [[ $quote == '"' ]]; then
            case $c${line:i+1:1} in
                \"*) quote='' ;;
                \\[\$\`\"\\$'\n'])
                    ((i++))
                    [[ ${line:i:1} == $'\n' ]] || word+=${line:i:1} ;;
                \`* | \$[\(\{]) )sh" + fn + R"sh(_skip ;;
                *) word+=$c ;;
            esac
        else
            case $c${line:i+1:1} in
                ' '* | $'\t'* | $'\n'*)
                    ((begun)) && words+=("$word")
                    word='' begun=0
                    continue ;;
                \'* | \"*) quote=$c ;;
                \$\') quote=E; ((i++)) ;;
                \$\") quote='"'; ((i++)) ;;
                \\*)
                    if ((i + 1 < ${#line})); then
                        ((i++))
                        [[ ${line:i:1} == $'\n' ]] || word+=${line:i:1}
                    fi ;;
                \`* | [\$\<\>]\( | \$\{) )sh" + fn + R"sh(_skip ;;
                *) word+=$c ;;
            esac
            begun=1
        fi
    done
    ((marked)) || prefix=$word context=$quote
    words+=("$word")
}

)sh" + fn + R"sh(()
{
    local -a words request candidates
    local prefix context word reply quoted file c i
    )sh" + fn + R"sh(_words "$2"
    COMPREPLY=()
    [[ $context == '(' ]] && return 0
    request=(--bash-completion-index $((${#words[@]} - 1)))
    for word in "${words[@]}"; do
        request+=(--bash-completion-word "$word")
    done
    mapfile -t candidates < <()sh" + shQuote(path) + R"sh( "${request[@]}")

    for word in "${candidates[@]}"; do
        [[ $word == "$prefix"* ]] || continue
        reply=${word#"$prefix"}
        file=$word
        [[ $file == '~/'* ]] && file=$HOME/${file:2}
        [[ -n $reply && $reply != */ && -d $file ]] && reply+=/
        if [[ -n $context ]]; then
            quoted=''
            for ((i = 0; i < ${#reply}; i++)); do
                c=${reply:i:1}
                case $context$c in
                    \'\') c="'\\''" ;;
                    E[\\\']) c=\\$c ;;
                    E!) c='\041' ;;
                    \"[\\\$\`\"]) c=\\$c ;;
                    \"!) c="\"'!'\"" ;;
                esac
                quoted+=$c
            done
            # readline takes a first quote for the open one, and adds no
            # closing quote after a last one.
            c=${context/E/\'}
            [[ $quoted == "$c"* ]] && quoted=$c$quoted
            [[ $quoted == *"$c" ]] && quoted+=$c
            reply=$quoted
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

complete -F )sh" + fn + " " + shQuote(name));
}

std::vector<std::string> zshScriptLines(const std::string& path, const std::string& name) {
  std::string fn = "_" + functionName(name);
  // Loaded from $fpath it runs at once; sourced, it registers itself. The
  // words go to the program as the command will get them ((Q) removes the
  // quoting and expands nothing); compadd quotes what it inserts.
  return {"#compdef " + shQuote(name),
          "",
          fn + "() {",
          "  local -a request lines shown",
          "  local line word desc file",
          "  request=(--bash-completion-enriched --bash-completion-index $((CURRENT - 1)))",
          "  for word in \"${(@Q)words[1,CURRENT-1]}\" \"${(Q)PREFIX}\"; do",
          "    request+=(--bash-completion-word \"$word\")",
          "  done",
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

std::vector<std::string> fishScriptLines(const std::string& path, const std::string& name) {
  std::string fn = "_" + functionName(name);
  return {" function " + fn,
          "    set -l cl (commandline --tokenize --current-process)",
          "    # Hack around fish issue #3934",
          "    set -l cn (commandline --tokenize --cut-at-cursor --current-process)",
          "    set -l cn (count $cn)",
          "    set -l tmpline --bash-completion-enriched --bash-completion-index $cn",
          "    for arg in $cl",
          "      set tmpline $tmpline --bash-completion-word $arg",
          "    end",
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
void Show<Argwise::BashCompletion::Richness>::showsPrec(Int d, const Argwise::BashCompletion::Richness& r,
                                                        std::string& out) {
  if (!r.enriched) {
    out += "Standard";
    return;
  }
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
