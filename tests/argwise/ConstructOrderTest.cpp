// Which `construct` calls compile: the parsers' values must give the
// record's fields in order, all of them, and without narrowing (the
// refused ones are tested for their message in tests/refusals/).
#include <Argwise/Builder.hpp>
#include <Argwise/Common.hpp>

#include <gtest/gtest.h>

#include <concepts>
#include <string>
#include <utility>
#include <vector>

namespace construct_order_tests {

using namespace tarnik::Argwise::Builder;
using tarnik::Argwise::Types::construct;

struct Counted {
  int count;
  bool invert;
};
struct Defaulted {
  int count;
  bool invert = false;
};
struct Files {
  std::vector<std::string> files;
  int jobs;
};

// Whether construct<T> over parsers of these values gives a Parser<T>.
template <class T, class... As>
constexpr bool builds = std::same_as<decltype(construct<T>(std::declval<const Parser<As>&>()...)), Parser<T>>;

static_assert(builds<Counted, int, bool>);
static_assert(!builds<Counted, bool, int>);        // out of order: int narrows to bool
static_assert(!builds<Counted, int>);              // too few
static_assert(!builds<Defaulted, int>);            // too few, even where a field has a default
static_assert(!builds<Counted, int, bool, bool>);  // too many
static_assert(!builds<Counted, long, bool>);       // narrowing
static_assert(builds<Files, std::vector<std::string>, int>);
static_assert(!builds<Files, int, std::vector<std::string>>);  // no value converts to the field
static_assert(!builds<Files, std::string, int>);
// A class with constructors takes what one of them takes.
static_assert(builds<std::string, std::string>);
static_assert(builds<std::pair<std::string, int>, std::string, int>);
static_assert(!builds<std::pair<std::string, int>, int, std::string>);

TEST(Construct, FieldsInOrder) {
  auto p = construct<Counted>(option(auto_<int>(), long_("count") | value(1)), switch_(long_("invert")));
  auto r = tarnik::Argwise::Common::parseWords(defaultPrefs(), info(p), {"--invert", "--count", "3"}).first;
  ASSERT_TRUE(std::holds_alternative<Counted>(r));
  EXPECT_EQ(std::get<Counted>(r).count, 3);
  EXPECT_TRUE(std::get<Counted>(r).invert);
}

}  // namespace construct_order_tests
