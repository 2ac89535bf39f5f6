#pragma once
// The help modules in one place.
#include <Argwise/Help/Chunk.hpp>
#include <Argwise/Help/Core.hpp>
#include <Argwise/Help/Levenshtein.hpp>
#include <Argwise/Help/Pretty.hpp>
#include <Argwise/Help/Types.hpp>

namespace tarnik {

namespace Argwise::Help {
using namespace Argwise::Help::Chunk;
using namespace Argwise::Help::Core;
using namespace Argwise::Help::Levenshtein;
using namespace Argwise::Help::Pretty;
using namespace Argwise::Help::Types;
}  // namespace Argwise::Help

}  // namespace tarnik
