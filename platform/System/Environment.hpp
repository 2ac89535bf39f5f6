#pragma once
// The process environment, read afresh on every call.

#include <optional>
#include <string>

namespace tarnik {

namespace System::Environment {

// The value of the first variable of that name, or none. A name that is empty
// or holds "=" or a NUL names no variable.
std::optional<std::string> lookupEnv(const std::string& name);

}  // namespace System::Environment

}  // namespace tarnik
