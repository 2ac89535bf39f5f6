// A flag given a metavariable, which only options and arguments show: the
// builder refuses the modifier, naming it and the builder's fields.
// Expect: this_modifier_does_not_fit_this_builder_drop_it_or_use_a_builder_that_takes_it<
#include <Argwise.hpp>

using namespace tarnik::Argwise;

int main(int argc, char** argv) {
  Parser<bool> verbose =
#ifndef TARNIK_FIXTURE_FIXED
      switch_(long_("verbose") | metavar("LEVEL"));  // refused here
#else
      switch_(long_("verbose"));
#endif
  return execParser(info(verbose), argc, argv) ? 0 : 1;
}
