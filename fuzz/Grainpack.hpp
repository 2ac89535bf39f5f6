#pragma once
// What the serialization targets share: the input read as a T by the
// whole-string, lazy and incremental runners (chunked by the input's own
// first byte), which must agree; a value read is written again and must
// read back as itself.

#include <cstdint>
#include <string>
#include <vector>

#include <Check.hpp>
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

template <class T>
void readAgree(const ByteString& input) {
  using tarnik::Data::Int::Int;
  Int step = input.size() == 0 ? 1 : input[0] % 7 + 1;
  std::vector<ByteString> parts;
  for (Int at = 0; at < input.size(); at += step)
    parts.push_back(tarnik::Data::ByteString::take(step, tarnik::Data::ByteString::drop(at, input)));

  auto whole = G::runGetState(S::get<T>(), input, 0);
  auto lazy = G::runGetLazyState(S::get<T>(), tarnik::Data::ByteString::Lazy::fromChunks(parts));
  FUZZ_CHECK(whole.isLeft() == lazy.isLeft());
  if (whole.isLeft()) {
    FUZZ_CHECK(whole.left() == lazy.left());
  } else {
    FUZZ_CHECK(same(whole.right().first, lazy.right().first));
    FUZZ_CHECK(whole.right().second == tarnik::Data::ByteString::Lazy::toStrict(lazy.right().second));
  }

  auto r = G::runGetPartial(S::get<T>(), parts.empty() ? ByteString() : parts[0]);
  std::size_t i = 1;
  while (r.isPartial()) {
    auto next = r.partial().continuation(i < parts.size() ? parts[i] : ByteString());
    r = std::move(next);
    ++i;
  }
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
