// An argument that reads an int given a default of a wider type: refused,
// naming the argument's type, then the default's.
// Expect: the_options_type_cannot_hold_every_value_of_the_defaults_type_write_the_default_as_the_options_type<int, long
#include <Argwise.hpp>

#include <cstdint>

using namespace tarnik::Argwise;

int main(int argc, char** argv) {
  std::int64_t fallback = 8;
  Parser<int> jobs =
#ifndef TARNIK_FIXTURE_FIXED
      argument(auto_<int>(), metavar("JOBS") | value(fallback));  // refused here
#else
      argument(auto_<int>(), metavar("JOBS") | value(static_cast<int>(fallback)));
#endif
  return execParser(info(jobs), argc, argv);
}
