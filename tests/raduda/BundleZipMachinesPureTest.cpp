/*
 * Runs the shared step-by-step machine cases against the zips taking a pure function.
 */
#include "ZipMachines.hpp"

using namespace tarnik;

namespace {

using namespace ziptest;

TEST(BundleZips, EveryStepPullsOneInputInTurnPureForm) {
  for (const auto& c : machineCases()) {
    SCOPED_TRACE(c.name);
    checkMachine<Form::Pure>(c);
  }
}

}  // namespace
