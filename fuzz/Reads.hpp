#pragma once
// Reading the input as a value of T: every parse leaves a suffix of the
// input, and a value read shows as a text that reads back as the same value.

#include <string_view>

#include <Check.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

namespace fuzz {

template <class T, class Same>
void readRoundTrip(std::string_view s, Same same) {
  for (const auto& parse : tarnik::Text::Read::reads<T>(s)) {
    std::string_view rest = parse.second;
    FUZZ_CHECK(rest.data() >= s.data() && rest.data() + rest.size() == s.data() + s.size());
  }
  auto x = tarnik::Text::Read::readMaybe<T>(s);
  if (!x) return;
  auto back = tarnik::Text::Read::readMaybe<T>(tarnik::Text::Show::show(*x));
  FUZZ_CHECK(back);
  FUZZ_CHECK(same(*back, *x));
}

template <class T>
void readRoundTrip(std::string_view s) {
  readRoundTrip<T>(s, [](const T& a, const T& b) { return a == b; });
}

}  // namespace fuzz
