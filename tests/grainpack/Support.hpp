#pragma once
// Byte strings written as hexadecimal text, and the runs of a reader.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <Data/ByteString.hpp>
#include <Data/ByteString/Lazy.hpp>
#include <Data/Serialize.hpp>
#include <Data/Serialize/Get.hpp>

#include "../support/LiveHeap.hpp"

namespace grainpack_test {

using tarnik::Data::ByteString::ByteString;
using tarnik::Data::ByteString::Lazy::LazyByteString;

// "01 02ff" -> the bytes 01 02 FF (spaces ignored).
inline ByteString hex(std::string_view s) {
  std::vector<unsigned char> out;
  int hi = -1;
  for (char c : s) {
    if (c == ' ') continue;
    int v = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    if (hi < 0) {
      hi = v;
    } else {
      out.push_back(static_cast<unsigned char>(hi * 16 + v));
      hi = -1;
    }
  }
  return tarnik::Data::ByteString::pack(out);
}

inline std::string toHex(const ByteString& b) {
  static const char* d = "0123456789abcdef";
  std::string s;
  for (auto c : b) {
    s += d[c >> 4];
    s += d[c & 15];
  }
  return s;
}

inline LazyByteString chunks(std::vector<std::string_view> parts) {
  std::vector<ByteString> cs;
  for (auto p : parts) cs.push_back(hex(p));
  return tarnik::Data::ByteString::Lazy::fromChunks(std::move(cs));
}

// b in two chunks, the first of k bytes.
inline LazyByteString chunksOf(const ByteString& b, tarnik::Data::Int::Int k) {
  return tarnik::Data::ByteString::Lazy::fromChunks(
      std::vector<ByteString>{tarnik::Data::ByteString::take(k, b), tarnik::Data::ByteString::drop(k, b)});
}

// The message of a failed run, or "" when it succeeded.
template <class E>
std::string failure(const E& e) {
  return e.isLeft() ? e.left() : std::string();
}

// One run of a reader: on success its value written again, on failure its
// message; and the bytes left over.
struct Reading {
  bool done = false;
  std::string message;
  ByteString value;
  ByteString remaining;
};

// The run of the whole-string runner (which gives no bytes left over on
// failure).
template <class T>
Reading wholeRun(const tarnik::Data::Serialize::Get::Get<T>& g, const ByteString& input) {
  auto r = tarnik::Data::Serialize::Get::runGetState(g, input, 0);
  if (r.isLeft()) return {false, r.left(), {}, {}};
  return {true, {}, tarnik::Data::Serialize::encode(r.right().first), r.right().second};
}

// The run of the incremental runner fed `input` in chunks of `step` bytes,
// then empty chunks while it asks; `peakHeap` is the most heap it held
// between chunks beyond what was live before (sampled every 256 chunks).
template <class T>
Reading chunkedRun(const tarnik::Data::Serialize::Get::Get<T>& g, const ByteString& input, tarnik::Data::Int::Int step,
                   std::size_t& peakHeap) {
  namespace BS = tarnik::Data::ByteString;
  std::size_t before = tarnik::test::liveHeapBytes();
  peakHeap = 0;
  auto r = tarnik::Data::Serialize::Get::runGetPartial(g, BS::take(step, input));
  tarnik::Data::Int::Int at = step;
  for (std::size_t k = 1; r.isPartial(); ++k, at += step) {
    auto next = r.partial().continuation(at < input.size() ? BS::take(step, BS::drop(at, input)) : ByteString());
    r = std::move(next);
    if (k % 256 != 0) continue;
    std::size_t now = tarnik::test::liveHeapBytes();
    if (now > before) peakHeap = std::max(peakHeap, now - before);
  }
  if (r.isFail()) return {false, r.fail().message, {}, r.fail().remaining};
  return {true, {}, tarnik::Data::Serialize::encode(r.done().value), r.done().remaining};
}

// Chunks of 1, 7 and 64 bytes give what the whole input gives: the same
// value and bytes left over, or the same failure message; and the heap a
// chunked read holds stays within 64 bytes per input byte (the fuzz
// targets' bound) beside 64 KiB.
template <class T>
void expectSameInChunks(const tarnik::Data::Serialize::Get::Get<T>& g, const ByteString& input, const std::string& what) {
  Reading whole = wholeRun(g, input);
  for (tarnik::Data::Int::Int step : {1, 7, 64}) {
    std::size_t peak = 0;
    Reading chunked = chunkedRun(g, input, step, peak);
    ASSERT_EQ(chunked.done, whole.done) << what << " in chunks of " << step << ": " << chunked.message << whole.message;
    if (whole.done) {
      EXPECT_TRUE(chunked.value == whole.value) << what << " in chunks of " << step;
      EXPECT_TRUE(chunked.remaining == whole.remaining) << what << " in chunks of " << step;
    } else {
      EXPECT_EQ(chunked.message, whole.message) << what << " in chunks of " << step;
    }
    if (tarnik::test::liveHeapMeasured) {
      EXPECT_LE(peak, 64 * static_cast<std::size_t>(input.size()) + (std::size_t{1} << 16)) << what << " in chunks of " << step;
    }
  }
}

// b with the bytes at `at` replaced by those `patch` spells in hexadecimal.
inline ByteString patched(const ByteString& b, tarnik::Data::Int::Int at, std::string_view patch) {
  namespace BS = tarnik::Data::ByteString;
  ByteString p = hex(patch);
  return BS::concat(std::vector<ByteString>{BS::take(at, b), p, BS::drop(at + p.size(), b)});
}

// A valid input, the same cut short in the middle, and (when `patch` is not
// empty) the same patched at `at`, whose whole read fails with
// `patchMessage` (or succeeds, for ""): each read in chunks as whole.
template <class T>
void expectChunkedReads(const tarnik::Data::Serialize::Get::Get<T>& g, const ByteString& valid, tarnik::Data::Int::Int at,
                        std::string_view patch, const std::string& patchMessage) {
  namespace BS = tarnik::Data::ByteString;
  Reading whole = wholeRun(g, valid);
  ASSERT_TRUE(whole.done) << whole.message;
  expectSameInChunks(g, valid, "the valid input");
  ByteString cut = BS::take(valid.size() / 2 + 3, valid);
  expectSameInChunks(g, cut, "the input cut short");
  if (patch.empty()) return;
  ByteString bad = patched(valid, at, patch);
  EXPECT_EQ(wholeRun(g, bad).message, patchMessage);
  expectSameInChunks(g, bad, "the corrupted input");
}

}  // namespace grainpack_test
