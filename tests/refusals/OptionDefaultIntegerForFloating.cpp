// An option that reads a double given a 64-bit integer default, of which a
// double holds only the values up to 2^53 exactly: refused, naming the
// option's type, then the default's.
// Expect: the_options_type_cannot_hold_every_value_of_the_defaults_type_write_the_default_as_the_options_type<double, long
#include <Argwise.hpp>

#include <cstdint>

using namespace tarnik::Argwise;

int main(int argc, char** argv) {
  std::int64_t limit = 9007199254740993;
  Parser<double> scale =
#ifndef TARNIK_FIXTURE_FIXED
      option(auto_<double>(), long_("scale") | value(limit));  // refused here
#else
      option(auto_<double>(), long_("scale") | value(static_cast<double>(limit)));
#endif
  return static_cast<int>(execParser(info(scale), argc, argv));
}
