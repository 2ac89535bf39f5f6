/*
 * Checks how the quasi-quoters pr and pr1 turn text into syntax trees for a Proxy type, expression
 * or pattern. The tables compare pretty-printed text, while other tests unpack the tree to tell
 * apart nodes that print alike. Failing calls are caught and compared by message and call stack,
 * and strip, the trimming helper, is tested directly at the end.
 */
#include <Data/Proxy/Quote.hpp>

#include <string>
#include <vector>

#include <Control/Exception.hpp>

#include <gtest/gtest.h>

#include "../support/Errors.hpp"

namespace tarnik {
namespace {

namespace Q = Language::Quote;
using Data::Proxy::Quote::pr;
using Data::Proxy::Quote::pr1;

std::string typeOf(const Q::QuasiQuoter& q, const std::string& s) { return Q::pprint(q.quoteType(s)); }

TEST(ProxyQuote, TypesOfPr) {
  struct Case {
    const char* text;
    const char* type;
  };
  // One piece gives a bare type and several give a promoted list, each piece cut at its first
  // blank after leading ones. "Int," counts as one piece because nothing follows the comma, but
  // ",Int" keeps its empty first piece, which prints as nothing and leaves two spaces in a row.
  for (const Case& c : std::vector<Case>{{"Int", "Data.Proxy.Proxy Int"},
                                         {"a", "Data.Proxy.Proxy a"},
                                         {"a,b", "Data.Proxy.Proxy ('(:) a ('(:) b '[]))"},
                                         {"Int , Bool", "Data.Proxy.Proxy ('(:) Int ('(:) Bool '[]))"},
                                         {"Maybe Int", "Data.Proxy.Proxy Maybe"},
                                         {"", "Data.Proxy.Proxy '[]"},
                                         {"Int,", "Data.Proxy.Proxy Int"},
                                         {",Int", "Data.Proxy.Proxy ('(:)  ('(:) Int '[]))"},
                                         {"   ", "Data.Proxy.Proxy ('(:)  '[])"},
                                         {"M.T", "Data.Proxy.Proxy M.T"},
                                         {"\xC2\xA0" "Int\xC2\xA0" "x", "Data.Proxy.Proxy Int"}}) {
    // The quotes in the message make blank and empty inputs visible when a case fails.
    EXPECT_EQ(typeOf(pr(), c.text), c.type) << '"' << c.text << '"';
  }
}

TEST(ProxyQuote, ConstructorsAndVariables) {
  Q::Type a = pr().quoteType("a");
  const auto& app = std::get<Q::AppT>(a.node().value);
  EXPECT_TRUE(std::holds_alternative<Q::VarT>(app.argument.node().value));
  // In a list every piece names a constructor, whatever its first letter.
  Q::Type ab = pr().quoteType("a,b");
  const auto& list = std::get<Q::AppT>(ab.node().value).argument;
  // The list is cons applied to the head, then to the tail, so the head is the argument of the
  // inner application.
  const auto& head = std::get<Q::AppT>(std::get<Q::AppT>(list.node().value).function.node().value).argument;
  EXPECT_EQ(head, Q::conT(Q::mkName("a")));
  Q::Type qualified = pr().quoteType("M.T");
  const auto& name = std::get<Q::ConT>(std::get<Q::AppT>(qualified.node().value).argument.node().value).name;
  EXPECT_EQ(name.text, "T");
  EXPECT_EQ(name.module, "M");
}

TEST(ProxyQuote, ExpressionsAndPatterns) {
  EXPECT_EQ(Q::pprint(pr().quoteExp("Int")), "(Data.Proxy.Proxy :: Data.Proxy.Proxy Int)");
  EXPECT_EQ(Q::pprint(pr().quotePat("Int")), "(Data.Proxy.Proxy :: Data.Proxy.Proxy Int)");
  Q::Pat pat = pr().quotePat("Int");
  const auto& sig = std::get<Q::SigP>(pat.node().value);
  const auto& con = std::get<Q::ConP>(sig.pattern.node().value);
  EXPECT_TRUE(con.typeArguments.empty());
  EXPECT_TRUE(con.patterns.empty());
  // The type and its constructor share one printed name, so only the name space shows which was
  // built.
  EXPECT_EQ(con.name.space, Q::NameSpace::DataConstructor);
}

TEST(ProxyQuote, Pr1TakesTheWholeText) {
  struct Case {
    const char* text;
    const char* type;
  };
  // Neither commas nor blanks split or trim the text here, and even a single name is wrapped in a
  // one-element list.
  for (const Case& c : std::vector<Case>{{"Int", "Data.Proxy.Proxy ('(:) Int '[])"},
                                         {" Int", "Data.Proxy.Proxy ('(:)  Int '[])"},
                                         {"Int,Bool", "Data.Proxy.Proxy ('(:) Int,Bool '[])"},
                                         {"M.T", "Data.Proxy.Proxy ('(:) M.T '[])"}}) {
    EXPECT_EQ(typeOf(pr1(), c.text), c.type) << '"' << c.text << '"';
  }
  Q::Type spaced = pr1().quoteType(" Int");
  const auto& list = std::get<Q::AppT>(spaced.node().value).argument;
  const auto& elem = std::get<Q::AppT>(std::get<Q::AppT>(list.node().value).function.node().value).argument;
  // The leading blank stays in the name, and the result is a variable, although "Int" alone starts
  // with a capital.
  EXPECT_EQ(elem, Q::varT(Q::mkName(" Int")));
}

TEST(ProxyQuote, Failures) {
  using Control::Exception::SrcLoc;
  auto empty = testsupport::errorOf([] { pr1().quoteExp(""); });
  // Compares characters, since EXPECT_EQ on two C strings would compare addresses.
  EXPECT_STREQ(empty.what(), "Empty string passed to pr1");
  // The end column is one past the word: "error" has five letters, so 10 to 15.
  EXPECT_EQ(empty.callStack(),
            (Control::Exception::CallStack{
                SrcLoc{"error", "tagged-0.1.0-3f9c2a7e", "Data.Proxy.Quote", "src/Data/Proxy/Quote", 88, 10, 88, 15}}));
  auto dec = testsupport::errorOf([] { pr().quoteDec("Int"); });
  EXPECT_STREQ(dec.what(), "Prelude.undefined");
  EXPECT_EQ(dec.callStack(),
            (Control::Exception::CallStack{
                SrcLoc{"undefined", "tagged-0.1.0-3f9c2a7e", "Data.Proxy.Quote", "src/Data/Proxy/Quote", 58, 79, 58, 88}}));
  auto dec1 = testsupport::errorOf([] { pr1().quoteDec("Int"); });
  // Using at(0) makes an empty call stack throw and fail the test instead of reading out of
  // bounds.
  EXPECT_EQ(dec1.callStack().at(0).startLine, 82);
  EXPECT_EQ(dec1.callStack().at(0).startColumn, 80);
  EXPECT_EQ(dec1.callStack().at(0).endColumn, 89);
}

TEST(ProxyQuote, Strip) {
  EXPECT_EQ(Data::Proxy::Quote::strip("  Maybe Int"), "Maybe");
  EXPECT_EQ(Data::Proxy::Quote::strip("\tT\n"), "T");
  EXPECT_EQ(Data::Proxy::Quote::strip("   "), "");
  // The literal is split because B is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_EQ(Data::Proxy::Quote::strip("A\xE2\x80\x83" "B"), "A");  // U+2003 em space
}

}  // namespace
}  // namespace tarnik
