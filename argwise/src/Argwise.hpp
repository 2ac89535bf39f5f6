#pragma once
// The option parser: everything a program needs to declare and parse its
// command line, with help, failure reports and shell completion.
#include <Argwise/Arrows.hpp>
#include <Argwise/BashCompletion.hpp>
#include <Argwise/Builder.hpp>
#include <Argwise/Common.hpp>
#include <Argwise/Extra.hpp>
#include <Argwise/Help.hpp>
#include <Argwise/NonEmpty.hpp>
#include <Argwise/Types.hpp>

namespace tarnik {

namespace Argwise {
using namespace Argwise::Builder;
using namespace Argwise::Extra;
using namespace Argwise::Types;
using Argwise::NonEmpty::some1;
}  // namespace Argwise

}  // namespace tarnik
