// Parsers that keep a caller's functions (readers, maps, shown defaults), made
// inside a call that has returned and run only then, with functions that
// hold state.
#include "support/AfterReturn.hpp"

#include <Argwise.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace argwise_after_return_tests {

using namespace tarnik;
using namespace tarnik::Argwise;
using testsupport::heldBias;
using Strings = std::vector<std::string>;
using Force = std::function<std::string()>;

// The parse of ws, or its failure's first line.
Force parsed(Parser<Int> p, Strings ws) {
  // Both captures are copies, so the closure refers to nothing in the frame that built it. The
  // parse itself waits until the closure is called.
  return [p, ws] {
    ParserResult<Int> r = execParserPure(defaultPrefs(), info(p), ws);
    if (const Int* n = r.success()) return std::to_string(*n);
    if (r.failure()) {
      std::string text = renderFailure(*r.failure(), "prog").first;
      // With no newline in the text, find gives npos and substr keeps the whole text.
      return text.substr(0, text.find('\n'));
    }
    return std::string("?");
  };
}

// noinline keeps this a real call with its own frame, so r and the lambda passed to it are gone by
// the time the returned Force runs. The held number is 1000 and "abc" has 3 characters, hence
// 1003.
[[gnu::noinline]] Force eitherReaderCase() {
  auto r = eitherReader<Int>([b = heldBias()](const std::string& s) -> std::variant<std::string, Int> {
    if (s.empty()) return std::string("empty");
    return Int(s.size()) + *b;
  });
  return parsed(option(r, long_("n")), {"--n", "abc"});
}
[[gnu::noinline]] Force maybeReaderCase() {
  // Any word but "y" gives nullopt, which fails the read; "y" gives the held 1000 itself.
  auto r = maybeReader([b = heldBias()](const std::string& s) { return s == "y" ? std::optional<Int>(*b) : std::nullopt; });
  return parsed(option(r, long_("n")), {"--n", "y"});
}
[[gnu::noinline]] Force mapCase() {
  return parsed(option(auto_<Int>(), long_("n")).map([b = heldBias()](Int n) { return n + *b; }), {"--n", "7"});
}
[[gnu::noinline]] Force failingReaderCase() {
  // This reader always fails, so the held state is used in building the error text rather than a
  // value.
  auto r = eitherReader<Int>([b = heldBias()](const std::string& s) -> std::variant<std::string, Int> {
    return "no " + s + " past " + std::to_string(*b);
  });
  return parsed(option(r, long_("n")), {"--n", "x"});
}

TEST(AfterReturn, ParsersOwnTheirFunctions) {
  testsupport::expectAfterReturn<std::string>({
      {"eitherReader", eitherReaderCase, "1003"},
      {"maybeReader", maybeReaderCase, "1000"},
      {"map", mapCase, "1007"},
      {"failing reader", failingReaderCase, "option --n: no x past 1000"},
  });
}

}  // namespace argwise_after_return_tests
