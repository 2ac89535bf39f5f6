#pragma once
// RapidJSON built as a user who wants its speed builds it: with its SSE4.2
// string scanner (-msse4.2 -DRAPIDJSON_SSE42), in a translation unit and a
// namespace of its own, so its code never mixes with the default build's.
// For the long-string rows of bench_jsonshine.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sse42peer {

// An array of strings held as a RapidJSON document.
class Strings {
 public:
  explicit Strings(const std::vector<std::string>& xs);
  ~Strings();
  // Its text, compact or with four spaces a level, written into one buffer
  // kept across calls (valid until the next call).
  std::string_view write(bool pretty);

 private:
  struct Held;
  std::unique_ptr<Held> held_;
};

}  // namespace sse42peer
