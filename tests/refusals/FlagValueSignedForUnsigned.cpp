// A flag of a named unsigned type given a signed active value, which it
// would wrap: refused, naming the flag's type, then the value's.
// Expect: the_flags_type_cannot_hold_every_value_of_the_values_type_write_the_value_as_the_flags_type<unsigned int, int>
#include <Argwise.hpp>

using namespace tarnik::Argwise;

int main(int argc, char** argv) {
  Parser<unsigned> mask =
#ifndef TARNIK_FIXTURE_FIXED
      flag<unsigned>(0u, -1, long_("all"));  // refused here
#else
      flag(0u, 0xffffffffu, long_("all"));
#endif
  return static_cast<int>(execParser(info(mask), argc, argv));
}
