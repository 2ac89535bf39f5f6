// A record built from parsers given out of its fields' order: the switch's
// bool would go into the int field and the int into the bool.
// Expect: the_parsers_values_must_match_Ts_fields_in_order<Opts, bool, int>
#include <Argwise.hpp>

using namespace tarnik::Argwise;

struct Opts {
  int count;
  bool invert;
};

int main(int argc, char** argv) {
  Parser<Opts> p =
#ifndef TARNIK_FIXTURE_FIXED
      construct<Opts>(switch_(long_("invert")), option(auto_<int>(), long_("count") | value(1)));  // refused here
#else
      construct<Opts>(option(auto_<int>(), long_("count") | value(1)), switch_(long_("invert")));
#endif
  Opts o = execParser(info(p), argc, argv);
  return o.invert ? 0 : o.count;
}
