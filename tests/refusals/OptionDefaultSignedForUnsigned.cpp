// An option that reads an unsigned given a signed default, whose -1 it
// would wrap to 4294967295: refused, naming the option's type, then the
// default's.
// Expect: the_options_type_cannot_hold_every_value_of_the_defaults_type_write_the_default_as_the_options_type<unsigned int, int>
#include <Argwise.hpp>

using namespace tarnik::Argwise;

int main(int argc, char** argv) {
  Parser<unsigned> retries =
#ifndef TARNIK_FIXTURE_FIXED
      option(auto_<unsigned>(), long_("retries") | value(-1));  // refused here
#else
      option(auto_<unsigned>(), long_("retries") | value(3u));
#endif
  return static_cast<int>(execParser(info(retries), argc, argv));
}
