#pragma once
// The seed of the splittable generators, from the operating system.

#include <cstdint>

namespace tarnik {

// 8 bytes of "/dev/urandom" (opened and closed on every call) as a
// little-endian word; 0xfeed1000 when fewer than 8 bytes come; a mix of the
// wall clock, the processor clock and the process id when the device cannot
// be opened. Never fails; may block in the read.
extern "C" std::uint64_t forkrand_init(void);

namespace System::Random::Forkrand::Init {

// A fresh seed: one call of `forkrand_init`.
std::uint64_t initialSeed();

}  // namespace System::Random::Forkrand::Init

}  // namespace tarnik
