/*
 * Runs the shared step-by-step machine cases against the zips that build tuples.
 */
#include "ZipMachines.hpp"

using namespace tarnik;

namespace {

using namespace ziptest;

TEST(BundleZips, EveryStepPullsOneInputInTurnTupleForm) {
  for (const auto& c : machineCases()) {
    SCOPED_TRACE(c.name);
    checkMachine<Form::Tuple>(c);
  }
}

}  // namespace
