// A deferred update stores f(old) unevaluated: made inside a call that has
// returned, with a function that holds state, and read only then.
#include "support/AfterReturn.hpp"

#include <Data/Refslot.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace tarnik {
namespace refslot_after_return_tests {

using Control::Monad::IO::IO;
using Data::Int::Int;
using testsupport::heldBias;
using namespace Data::Refslot;
using Values = std::vector<Int>;
using Force = std::function<Values()>;

[[gnu::noinline]] Force ioRefCase() {
  auto r = Data::IORef::newIORef(Int(1));
  opDollarTilde<IO>(r, [b = heldBias()](Int x) { return x + *b; });
  opDollarTilde<IO>(r, [b = heldBias()](Int x) { return x * 2 + *b; });
  return [r] { return Values{get<IO>(r)}; };
}

TEST(AfterReturn, DeferredUpdatesOwnTheirFunction) {
  testsupport::expectAfterReturn<Values>({
      {"IORef", ioRefCase, {3002}},
  });
}

}  // namespace refslot_after_return_tests
}  // namespace tarnik
