// An option that reads a tuple of two ints given a pair whose first part is
// a long, which would wrap 5000000000 to 705032704: refused as a long is
// for an int, naming the option's type, then the default's.
// Expect: the_options_type_cannot_hold_every_value_of_the_defaults_type_write_the_default_as_the_options_type<std::tuple<int, int>, std::pair<long
#include <Argwise.hpp>

#include <tuple>
#include <utility>

using namespace tarnik::Argwise;

int main(int argc, char** argv) {
  Parser<std::tuple<int, int>> size =
#ifndef TARNIK_FIXTURE_FIXED
      option(auto_<std::tuple<int, int>>(), long_("size") | value(std::pair<long, int>(5000000000L, 24)));  // refused here
#else
      option(auto_<std::tuple<int, int>>(), long_("size") | value(std::pair<int, int>(80, 24)));
#endif
  return std::get<0>(execParser(info(size), argc, argv));
}
