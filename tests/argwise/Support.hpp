#pragma once
// Text forms and failure reports, as the tests compare them.
#include <Argwise.hpp>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace argwise_test {

using namespace tarnik;
using namespace tarnik::Argwise;

template <class A>
std::string shown(const A& a, Int d = 0) {
  std::string s;
  Text::Show::showsPrec(d, a, s);
  return s;
}

// The report of a parse expected to fail, and its exit status.
template <class A>
std::pair<std::string, ExitCode> report(const ParserInfo<A>& i, const std::vector<std::string>& ws,
                                        const ParserPrefs& pr = defaultPrefs(), const std::string& prog = "prog") {
  ParserResult<A> r = execParserPure(pr, i, ws);
  if (!r.failure()) {
    ADD_FAILURE() << "no failure";
    return {};
  }
  return renderFailure(*r.failure(), prog);
}

}  // namespace argwise_test
