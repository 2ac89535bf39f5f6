// An option that reads an int given a floating default, which it would cut
// to 1: refused, naming the option's type, then the default's.
// Expect: the_options_type_cannot_hold_every_value_of_the_defaults_type_write_the_default_as_the_options_type<int, double>
#include <Argwise.hpp>

using namespace tarnik::Argwise;

int main(int argc, char** argv) {
  Parser<int> ratio =
#ifndef TARNIK_FIXTURE_FIXED
      option(auto_<int>(), long_("ratio") | value(1.5) | showDefault());  // refused here
#else
      option(auto_<int>(), long_("ratio") | value(1) | showDefault());
#endif
  return execParser(info(ratio), argc, argv);
}
