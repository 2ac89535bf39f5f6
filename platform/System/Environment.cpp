/*
 * Looks a name up with getenv and returns a copy of the value, which later changes to the
 * environment leave alone.
 */
#include <System/Environment.hpp>

#include <cstdlib>

namespace tarnik {

namespace System::Environment {

std::optional<std::string> lookupEnv(const std::string& name) {
  // c_str() would end at an embedded NUL, and getenv would then look up a shorter name.
  if (name.empty() || name.find('=') != std::string::npos || name.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace System::Environment

}  // namespace tarnik
