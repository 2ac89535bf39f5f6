// A price scaled by a double, which holds no tenth exactly: refused, naming
// the floating type and the conversion to write.
// Expect: a_floating_point_operand_is_inexact_make_it_a_Scientific_with_fromFloatDigits<double>
#include <Data/Scientific.hpp>

namespace SC = tarnik::Data::Scientific;

int main() {
  SC::Scientific price = SC::scientific(1999, -2);
#ifndef TARNIK_FIXTURE_FIXED
  SC::Scientific taxed = price * 1.2;  // refused here
#else
  SC::Scientific taxed = price * SC::fromFloatDigits(1.2);
#endif
  return taxed > 23 ? 0 : 1;
}
