#include "Argwise/Builder/Completer.hpp"

#include <Control/Exception.hpp>
#include <Data/Utf8.hpp>

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tarnik {

namespace Argwise::Builder::Completer {

namespace {
std::vector<std::string> filterPrefix(const std::vector<std::string>& xs, const std::string& w) {
  std::vector<std::string> out;
  for (const auto& x : xs)
    if (Data::Utf8::isPrefixOf(w, x)) out.push_back(x);
  return out;
}

// The child's standard output when it exits with status 0; none when it
// cannot be started or fails.
std::optional<std::string> runBash(const std::string& command) {
  int in[2], out[2];
  if (pipe(in) != 0) return std::nullopt;
  if (pipe(out) != 0) {
    close(in[0]);
    close(in[1]);
    return std::nullopt;
  }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, in[0], 0);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_addclose(&fa, in[0]);
  posix_spawn_file_actions_addclose(&fa, in[1]);
  posix_spawn_file_actions_addclose(&fa, out[0]);
  posix_spawn_file_actions_addclose(&fa, out[1]);
  std::string c = "-c";
  std::string bash = "bash";
  char* argv[] = {bash.data(), c.data(), const_cast<char*>(command.c_str()), nullptr};
  pid_t pid;
  int rc = posix_spawnp(&pid, "bash", &fa, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&fa);
  close(in[0]);
  close(out[1]);
  close(in[1]);  // empty standard input
  if (rc != 0) {
    close(out[0]);
    return std::nullopt;
  }
  std::string text;
  char buf[4096];
  for (;;) {
    ssize_t n = read(out[0], buf, sizeof buf);
    if (n > 0) {
      text.append(buf, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  close(out[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}
}  // namespace

Completer listCompleter(std::vector<std::string> xs) {
  return Completer{[xs = std::move(xs)](const std::string& w) { return filterPrefix(xs, w); }};
}
Completer listIOCompleter(std::function<std::vector<std::string>()> act) {
  return Completer{[act = std::move(act)](const std::string& w) { return filterPrefix(act(), w); }};
}

Completer bashCompleter(const std::string& action) {
  bool letters = !action.empty();
  for (char ch : action) letters = letters && ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'));
  if (!letters) Control::Exception::throwError("bashCompleter: not a completion action name: " + action);
  return Completer{[action](const std::string& w) {
    std::vector<std::string> out;
    auto text = runBash("compgen -A " + action + " -- " + quoteForCompgen(w));
    if (!text) return out;
    std::size_t start = 0;
    while (start < text->size()) {
      std::size_t nl = text->find('\n', start);
      if (nl == std::string::npos) nl = text->size();
      out.push_back(text->substr(start, nl - start));
      start = nl + 1;
    }
    return out;
  }};
}

std::string unescapeBare(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      out += s[++i];
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string unescapeDoubleQuoted(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"') return out + s.substr(i + 1);
    if (c == '\\' && i + 1 < s.size()) {
      char n = s[i + 1];
      if (n == '$' || n == '`' || n == '"' || n == '\\' || n == '\n') {
        out += n;
      } else {
        out += c;
        out += n;
      }
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

std::string unescapeSingleQuoted(const std::string& s) {
  std::string out;
  bool inQuote = true;  // just after the opening quote
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (inQuote) {
      if (c == '\'')
        inQuote = false;
      else
        out += c;
      continue;
    }
    if (c == '\'') {
      inQuote = true;
    } else if (c == '\\' && i + 1 < s.size() && s[i + 1] == '\'') {
      out += '\'';
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

std::string singleQuoteWrap(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

std::string quoteForCompgen(const std::string& w) {
  if (!w.empty() && w[0] == '"') return singleQuoteWrap(unescapeDoubleQuoted(w.substr(1)));
  if (!w.empty() && w[0] == '\'') return singleQuoteWrap(unescapeSingleQuoted(w.substr(1)));
  return singleQuoteWrap(unescapeBare(w));
}

}  // namespace Argwise::Builder::Completer

}  // namespace tarnik
