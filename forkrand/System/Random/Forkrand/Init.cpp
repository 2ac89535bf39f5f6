/*
 * Gives C++ callers the C seed function under a namespaced name.
 */
#include <System/Random/Forkrand/Init.hpp>

namespace tarnik {

namespace System::Random::Forkrand::Init {

std::uint64_t initialSeed() { return forkrand_init(); }

}  // namespace System::Random::Forkrand::Init

}  // namespace tarnik
