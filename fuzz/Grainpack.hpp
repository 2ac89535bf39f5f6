#pragma once
// What the serialization targets share: the input read as a T by the
// whole-string, lazy and incremental runners (chunked by the input's own
// first byte), which must agree and hold no more heap at once than a small
// multiple of the input; a value read is written again and must read back
// as itself.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <Check.hpp>
#include <Memory.hpp>
#include <Data/ByteString.hpp>
#include <Data/ByteString/Lazy.hpp>
#include <Data/Serialize.hpp>

namespace fuzz {

namespace S = tarnik::Data::Serialize;
namespace G = tarnik::Data::Serialize::Get;
using tarnik::Data::ByteString::ByteString;

inline ByteString bytes(const std::uint8_t* data, std::size_t size) {
  return tarnik::Data::ByteString::pack(std::vector<std::uint8_t>(data, data + size));
}

// Equality of read values, for types whose == is not what is wanted (NaN).
template <class T>
bool same(const T& a, const T& b) {
  return S::encode(a) == S::encode(b);
}

// A read's heap at its peak (its value and its pending work) is bounded by
// its input: `perByte` bytes for each input byte, beside a fixed 1 MiB.
inline void checkMemory(const char* runner, std::int64_t peak, std::size_t size, std::int64_t perByte = 64) {
  std::int64_t bound = perByte * static_cast<std::int64_t>(size) + (std::int64_t{1} << 20);
  if (peak <= bound) return;
  std::fprintf(stderr, "%s runner: a read of %zu bytes held %lld bytes of heap at once (bound %lld)\n", runner, size,
               static_cast<long long>(peak), static_cast<long long>(bound));
  std::abort();
}

template <class T>
void readAgree(const ByteString& input, std::int64_t perByte = 64) {
  using tarnik::Data::Int::Int;
  Int step = input.size() == 0 ? 1 : input[0] % 7 + 1;
  std::vector<ByteString> parts;
  for (Int at = 0; at < input.size(); at += step)
    parts.push_back(tarnik::Data::ByteString::take(step, tarnik::Data::ByteString::drop(at, input)));

  auto chunked = tarnik::Data::ByteString::Lazy::fromChunks(parts);
  std::optional<decltype(G::runGetState(S::get<T>(), input, 0))> wholeRun;
  checkMemory("whole", peakHeap([&] { wholeRun.emplace(G::runGetState(S::get<T>(), input, 0)); }), input.size(),
              perByte);
  const auto& whole = *wholeRun;
  std::optional<decltype(G::runGetLazyState(S::get<T>(), chunked))> lazyRun;
  checkMemory("lazy", peakHeap([&] { lazyRun.emplace(G::runGetLazyState(S::get<T>(), std::move(chunked))); }),
              input.size(), perByte);
  const auto& lazy = *lazyRun;
  FUZZ_CHECK(whole.isLeft() == lazy.isLeft());
  if (whole.isLeft()) {
    FUZZ_CHECK(whole.left() == lazy.left());
  } else {
    FUZZ_CHECK(same(whole.right().first, lazy.right().first));
    FUZZ_CHECK(whole.right().second == tarnik::Data::ByteString::Lazy::toStrict(lazy.right().second));
  }

  std::optional<decltype(G::runGetPartial(S::get<T>(), input))> run;
  checkMemory("incremental", peakHeap([&] {
                run.emplace(G::runGetPartial(S::get<T>(), parts.empty() ? ByteString() : parts[0]));
                for (std::size_t i = 1; run->isPartial(); ++i) {
                  auto next = run->partial().continuation(i < parts.size() ? parts[i] : ByteString());
                  run.emplace(std::move(next));
                }
              }),
              input.size(), perByte);
  const auto& r = *run;
  FUZZ_CHECK(r.isFail() == whole.isLeft());
  if (r.isFail()) {
    FUZZ_CHECK(r.fail().message == whole.left());
    return;
  }
  const T& v = whole.right().first;
  FUZZ_CHECK(same(r.done().value, v));
  auto again = S::decode<T>(S::encode(v));
  FUZZ_CHECK(again.isRight() && same(again.right(), v));
}

}  // namespace fuzz
