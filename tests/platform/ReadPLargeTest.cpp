// Long cases: parsers nested a million deep, built, run and dropped.
#include <Text/ParserCombinators/ReadP.hpp>
#include <Text/ParserCombinators/ReadPrec.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Named, so that its using-directives and helpers stay out of the files beside it.
namespace readp_large_tests {

using namespace tarnik::Text::ParserCombinators::ReadP;
namespace RPrec = tarnik::Text::ParserCombinators::ReadPrec;
using tarnik::Data::Int::Int;

#if defined(__SANITIZE_ADDRESS__)
constexpr Int kDepth = 100'000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr Int kDepth = 100'000;
#else
constexpr Int kDepth = 1'000'000;
#endif
#else
constexpr Int kDepth = 1'000'000;
#endif

// k steps, each reading one character, nested to the right as the run goes.
ReadP<Int> steps(Int k) {
  if (k == 0) return pure(Int{0});
  return bind(get(), [k](char32_t) { return fmap([](Int n) { return n + 1; }, steps(k - 1)); });
}

// The characters read by p as many times as it succeeds, greedily (a `many`
// that keeps the longest run only), nested to the right as the run goes.
ReadP<Int> countMany(const ReadP<char32_t>& p) {
  return opLessPlusPlus(bind(p, [p](char32_t) { return fmap([](Int n) { return n + 1; }, countMany(p)); }),
                        pure(Int{0}));
}

TEST(ReadPDeep, NestedParsersRunAndDropWithoutExhaustingTheStack) {
  struct Case {
    const char* name;
    std::function<ReadP<Int>()> build;
    std::string text;
    std::size_t parses;
    Int first;
  };
  const std::string deepText(static_cast<std::size_t>(kDepth), 'a');
  const Case cases[] = {
      {"+++ nested left",
       [] {
         ReadP<Int> p = pure(Int{7});
         for (Int i = 0; i < kDepth; ++i) p = opPlusPlusPlus(p, pfail<Int>());
         return p;
       },
       "", 1, 7},
      {"+++ nested right",
       [] {
         ReadP<Int> p = pure(Int{7});
         for (Int i = 0; i < kDepth; ++i) p = opPlusPlusPlus(pfail<Int>(), p);
         return p;
       },
       "", 1, 7},
      {"<++ nested left",
       [] {
         ReadP<Int> p = pure(Int{7});
         for (Int i = 0; i < kDepth; ++i) p = opLessPlusPlus(p, pfail<Int>());
         return p;
       },
       "", 1, 7},
      {"<++ nested right",
       [] {
         ReadP<Int> p = pure(Int{7});
         for (Int i = 0; i < kDepth; ++i) p = opLessPlusPlus(pfail<Int>(), p);
         return p;
       },
       "", 1, 7},
      {"bind nested left",
       [] {
         ReadP<Int> p = pure(Int{0});
         for (Int i = 0; i < kDepth; ++i) p = bind(p, [](Int n) { return pure(n + 1); });
         return p;
       },
       "", 1, kDepth},
      {"fmap nested", [] {
         ReadP<Int> p = pure(Int{0});
         for (Int i = 0; i < kDepth; ++i) p = fmap([](Int n) { return n + 1; }, p);
         return p;
       },
       "", 1, kDepth},
      {"bind nested right", [] { return steps(kDepth); }, deepText, 1, kDepth},
      {"many", [] { return countMany(char_('a')); }, deepText + "b", 1, kDepth},
  };
  for (const Case& c : cases) {
    Parses<Int> r = readP_to_S(c.build(), c.text);
    ASSERT_EQ(r.size(), c.parses) << c.name;
    EXPECT_EQ(r[0].first, c.first) << c.name;
  }
  // Built and dropped without being run.
  ReadP<Int> unused = pfail<Int>();
  for (Int i = 0; i < kDepth; ++i) unused = opPlusPlusPlus(unused, pfail<Int>());
  unused = pfail<Int>();
}

TEST(ReadPDeep, NestedPrecedenceParsersRun) {
  // Steps up, binds and alternatives in turn, each nesting the parser before.
  RPrec::ReadPrec<Int> p = RPrec::readP_to_Prec([](Int d) { return pure(d); });
  for (Int i = 0; i < kDepth; ++i) {
    if (i % 3 == 0) p = RPrec::step(p);
    if (i % 3 == 1) p = RPrec::bind(p, [](Int n) { return RPrec::pure(n + 1); });
    if (i % 3 == 2) p = RPrec::opPlusPlusPlus(RPrec::pfail<Int>(), p);
  }
  Parses<Int> r = RPrec::readPrec_to_S(p, 0, "");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].first, (kDepth + 2) / 3 + (kDepth + 1) / 3);
}

}  // namespace readp_large_tests
