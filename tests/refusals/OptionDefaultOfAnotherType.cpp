// An option that reads an int given a text default: the builder refuses the
// default, naming the type the option reads, then the default's.
// Expect: the_default_given_to_value_must_be_of_the_type_the_option_reads<int, const char
#include <Argwise.hpp>

using namespace tarnik::Argwise;

int main(int argc, char** argv) {
  Parser<int> count =
#ifndef TARNIK_FIXTURE_FIXED
      option(auto_<int>(), long_("count") | value("3"));  // refused here
#else
      option(auto_<int>(), long_("count") | value(3));
#endif
  return execParser(info(count), argc, argv);
}
