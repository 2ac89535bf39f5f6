#pragma once
// The array library's checks and failure texts.
//
// Only checks of kind `Bounds` run. A check hands its value through when it
// holds; when it fails, the message is built out of line and raised with the
// library's single call-stack entry. Callers pass their own site (file, line,
// location) as plain values: it appears in the text only.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace tarnik {

namespace Data::Raduda::Internal::Check {

using Int = std::int64_t;

// The library's package identifier, as its call-stack entries name it.
inline constexpr const char* packageId = "raduda-0.1.0-3f9c2a7e";

enum class Checks { Bounds, Unsafe, Internal };

constexpr bool doChecks(Checks kind) noexcept { return kind == Checks::Bounds; }

// "index out of bounds (i,n)", "negative length n", "invalid slice (i,m,n)".
std::string checkIndex_msg(Int i, Int n);
std::string checkLength_msg(Int n);
std::string checkSlice_msg(Int i, Int m, Int n);

// "<file>:<line> (<location>): <message>", with the library's call-stack entry.
[[noreturn]] void error(std::string_view file, Int line, std::string_view location, std::string_view message);
// The same text below the two internal-error header lines.
[[noreturn]] void internalError(std::string_view file, Int line, std::string_view location,
                                std::string_view message);
// `internalError` for kind `Internal`, `error` for the others.
[[noreturn]] void checkError(std::string_view file, Int line, Checks kind, std::string_view location,
                             std::string_view message);

template <class T>
constexpr T&& check(std::string_view file, Int line, Checks kind, std::string_view location,
                    std::string_view message, bool condition, T&& value) {
  if (doChecks(kind) && !condition) checkError(file, line, kind, location, message);
  return std::forward<T>(value);
}

template <class T>
constexpr T&& checkIndex(std::string_view file, Int line, Checks kind, std::string_view location, Int i, Int n,
                         T&& value) {
  if (doChecks(kind) && !(i >= 0 && i < n)) checkError(file, line, kind, location, checkIndex_msg(i, n));
  return std::forward<T>(value);
}

template <class T>
constexpr T&& checkLength(std::string_view file, Int line, Checks kind, std::string_view location, Int n,
                          T&& value) {
  if (doChecks(kind) && !(n >= 0)) checkError(file, line, kind, location, checkLength_msg(n));
  return std::forward<T>(value);
}

template <class T>
constexpr T&& checkSlice(std::string_view file, Int line, Checks kind, std::string_view location, Int i, Int m,
                         Int n, T&& value) {
  if (doChecks(kind)) {
    // n - i wraps rather than overflows; the comparison stays signed.
    Int room = static_cast<Int>(static_cast<std::uint64_t>(n) - static_cast<std::uint64_t>(i));
    if (!(i >= 0 && m >= 0 && m <= room)) checkError(file, line, kind, location, checkSlice_msg(i, m, n));
  }
  return std::forward<T>(value);
}

}  // namespace Data::Raduda::Internal::Check

}  // namespace tarnik
