// A record built from fewer parsers than it has fields: the field left out
// would silently keep its default.
// Expect: the_parsers_values_must_match_Ts_fields_in_order<Opts, int>
#include <Argwise.hpp>

using namespace tarnik::Argwise;

struct Opts {
  int count;
  bool invert;
};

int main(int argc, char** argv) {
  Parser<Opts> p =
#ifndef TARNIK_FIXTURE_FIXED
      construct<Opts>(option(auto_<int>(), long_("count") | value(1)));  // refused here
#else
      construct<Opts>(option(auto_<int>(), long_("count") | value(1)), switch_(long_("invert")));
#endif
  Opts o = execParser(info(p), argc, argv);
  return o.invert ? 0 : o.count;
}
