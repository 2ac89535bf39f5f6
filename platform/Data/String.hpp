#pragma once
// String literals standing for values of other types: `IsString<T>` gives
// `fromString(text)`, the T that the text (UTF-8) stands for. Text
// (`std::string`) is one, the text itself.

#include <concepts>
#include <string>

namespace tarnik {

namespace Data::String {

template <class T>
struct IsString;

// T has a string-literal instance.
template <class T>
concept IsStringType = requires(const std::string& s) {
  { IsString<T>::fromString(s) } -> std::same_as<T>;
};

template <>
struct IsString<std::string> {
  static std::string fromString(const std::string& s) { return s; }
};

template <IsStringType T>
T fromString(const std::string& s) {
  return IsString<T>::fromString(s);
}

}  // namespace Data::String

}  // namespace tarnik
