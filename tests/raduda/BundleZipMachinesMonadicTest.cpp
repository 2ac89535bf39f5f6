/*
 * Runs the shared step-by-step machine cases against the zips taking a monadic function.
 */
#include "ZipMachines.hpp"

using namespace tarnik;

namespace {

using namespace ziptest;

TEST(BundleZips, EveryStepPullsOneInputInTurnMonadicForm) {
  for (const auto& c : machineCases()) {
    SCOPED_TRACE(c.name);
    checkMachine<Form::Monadic>(c);
  }
}

}  // namespace
