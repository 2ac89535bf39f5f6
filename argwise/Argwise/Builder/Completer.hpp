#pragma once
// Ready-made completers: a fixed list, a list computed at each use, and the
// shell's own completion actions.
#include <Argwise/Types.hpp>

#include <functional>
#include <string>
#include <vector>

namespace tarnik {

namespace Argwise::Builder::Completer {

using Types::Completer;

// The items the word begins, in order.
Completer listCompleter(std::vector<std::string> xs);
Completer listIOCompleter(std::function<std::vector<std::string>()> act);
// Runs "compgen -A <action> -- <word>" in a child bash. The action must be a
// name of letters (the compgen actions); anything else raises an error, since
// it would be spliced into shell code.
Completer bashCompleter(const std::string& action);

// The word as the shell would read it literally, single-quoted.
std::string quoteForCompgen(const std::string& w);
std::string unescapeBare(const std::string& s);
std::string unescapeDoubleQuoted(const std::string& s);
std::string unescapeSingleQuoted(const std::string& s);
std::string singleQuoteWrap(const std::string& s);

}  // namespace Argwise::Builder::Completer

}  // namespace tarnik
