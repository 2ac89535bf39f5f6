#pragma once
// Byte sources: values fed byte by byte, most significant first, into a
// build operation that takes a fixed number of bytes (`buildFromBytes`).
// `opSlashMinusSlash(sink, value)` gives the sink for the remaining bytes,
// or the build's result once all bytes are there.

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include <Data/Keyform/Internal.hpp>

namespace tarnik {

namespace Data::Keyform::Internal::Builder {

template <class T>
struct ByteSource;

template <class T>
  requires std::is_unsigned_v<T>
struct ByteSource<T> {
  static constexpr std::size_t size = sizeof(T);
  static void put(T x, std::uint8_t* out) {
    for (std::size_t i = 0; i < size; ++i) out[i] = std::uint8_t(x >> (8 * (size - 1 - i)));
  }
};
// A signed machine integer gives its four low bytes.
template <>
struct ByteSource<std::int64_t> {
  static constexpr std::size_t size = 4;
  static void put(std::int64_t x, std::uint8_t* out) { ByteSource<std::uint32_t>::put(std::uint32_t(x), out); }
};
template <>
struct ByteSource<ThreeByte> {
  static constexpr std::size_t size = 3;
  static void put(ThreeByte x, std::uint8_t* out) {
    for (std::size_t i = 0; i < 3; ++i) out[i] = std::uint8_t(std::uint64_t(x.value) >> (8 * (2 - i)));
  }
};

// N bytes to come, then done(all bytes).
template <std::size_t N, std::size_t Total, class Done>
struct ByteSink {
  std::array<std::uint8_t, Total> bytes;
  Done done;
};

template <std::size_t N, std::size_t Total, class Done, class T>
auto opSlashMinusSlash(ByteSink<N, Total, Done> sink, const T& x) {
  constexpr std::size_t k = ByteSource<T>::size;
  static_assert(k <= N, "more bytes than the build takes");
  ByteSource<T>::put(x, sink.bytes.data() + (Total - N));
  if constexpr (k == N)
    return sink.done(sink.bytes);
  else
    return ByteSink<N - k, Total, Done>{sink.bytes, std::move(sink.done)};
}

// `buildFromBytes` with version v, waiting for its sixteen bytes.
inline auto buildFromBytes(std::uint8_t version) {
  auto done = [version](const std::array<std::uint8_t, 16>& b) { return Internal::buildFromBytes(version, b); };
  return ByteSink<16, 16, decltype(done)>{{}, done};
}

}  // namespace Data::Keyform::Internal::Builder

}  // namespace tarnik
