/*
 * Carries the slow path of reading and the variable-length formats. A read lands in gather only
 * when the current chunk cannot serve it; gather then installs a new current chunk and keeps the
 * consumed count continuous. The Integer and ShortByteString readers go through the same Input, so
 * a truncated value fails there.
 */
#include <Data/ByteSerial.hpp>

#include <gmp.h>

#include <Control/Exception.hpp>

namespace tarnik {

namespace Data::ByteSerial {

namespace BS = Data::ByteString;
namespace LBS = Data::ByteString::Lazy;
namespace B = Data::ByteString::Builder;

void fail(std::string message) { throw GetFailure(std::move(message)); }

void failNotEnough() { throw GetFailure("not enough bytes"); }

LazyByteString Input::rest() const {
  return LBS::chunk(BS::drop(p_ - cur_.data(), cur_), more_);
}

// Walks a local copy of the remaining input and sets the members only once the outcome is known.
// The start position is saved first, because consumed() is computed from cur_ and p_, which change
// below.
const Word8* Input::gather(Int n) {
  if (n < 0) failNotEnough();
  Int start = consumed();
  std::vector<ByteString> pieces;
  Int have = e_ - p_;
  if (have > 0) pieces.push_back(BS::drop(p_ - cur_.data(), cur_));
  LazyByteString more = more_;
  while (have < n) {
    const LBS::Chunk* c = more.first();
    if (c == nullptr) break;
    pieces.push_back(c->head);
    have += c->head.size();
    // c points into the chunk that more holds, so the tail is copied out before more is
    // overwritten.
    LazyByteString next = c->tail;
    more = std::move(next);
  }
  if (have < n) {
    // Everything gathered stays unconsumed, as the chunks it came in.
    cur_ = ByteString();
    // With cur_ empty, before_ alone carries the position, so consumed() is unchanged and a
    // shorter read can still succeed.
    before_ = start;
    p_ = e_ = nullptr;
    more_ = LBS::append(LBS::fromChunks(std::move(pieces)), more);
    failNotEnough();
  }
  // A single piece means the current chunk was used up and the next one covers n alone, so it is
  // adopted whole without joining.
  if (pieces.size() == 1) {
    cur_ = std::move(pieces[0]);
  } else {
    // Only the bytes of this read are joined; the rest of the last chunk
    // goes back in front of the input.
    ByteString last = std::move(pieces.back());
    // With 2 bytes left, a next chunk of 4 and n = 5, have is 6 and need is 5 - (6 - 4) = 3,
    // leaving 1 byte for later.
    Int need = n - (have - last.size());
    pieces.back() = BS::take(need, last);
    ByteString leftover = BS::drop(need, last);
    cur_ = BS::concat(pieces);
    more = LBS::chunk(std::move(leftover), std::move(more));
  }
  before_ = start;
  more_ = std::move(more);
  p_ = cur_.data();
  e_ = p_ + cur_.size();
  const Word8* r = p_;
  p_ += n;
  return r;
}

ByteString getByteString(Input& in, Int n) {
  const Word8* p = in.take(n);
  return BS::create(n, [&](Word8* q) { std::memcpy(q, p, static_cast<std::size_t>(n)); });
}

void skip(Input& in, Int n) { in.take(n); }

LazyByteString runPut(const Put& p) { return B::toLazyByteString(p); }

Put Serial<Integer>::put(const Integer& x) {
  mpz_srcptr z = x.mpz();
  if (mpz_fits_sint_p(z)) {
    auto v = static_cast<Word32>(static_cast<Int32>(mpz_get_si(z)));
    return B::boundedWrite(5, [v](Word8* op) {
      *op = 0;
      return storeBE(v, op + 1);
    });
  }
  // Bits rounded up to bytes: 2147483648 takes 32 bits, so count is 4 and the magnitude is 00 00
  // 00 80. mpz_export ignores the sign, which is why it is written separately.
  std::size_t count = (mpz_sizeinbase(z, 2) + 7) / 8;
  ByteString magnitude = BS::create(static_cast<Int>(count), [&](Word8* q) {
    std::size_t written = 0;
    mpz_export(q, &written, -1, 1, 0, 0, z);
  });
  Word8 sign = mpz_sgn(z) > 0 ? 0x01 : 0xFF;
  auto n = static_cast<Word64>(count);
  return B::append(B::boundedWrite(10,
                                   [sign, n](Word8* op) {
                                     op[0] = 0x01;
                                     op[1] = sign;
                                     return storeBE(n, op + 2);
                                   }),
                   B::byteString(std::move(magnitude)));
}

Integer Serial<Integer>::get(Input& in) {
  Word8 tag = getWord8(in);
  if (tag == 0) return Integer(getInt32be(in));
  Word8 sign = getWord8(in);
  Int n = getInt64be(in);
  // A negative or oversized count fails here, before mpz_import sees it.
  const Word8* p = in.take(n);
  Integer r;
  mpz_import(r.mpz(), static_cast<std::size_t>(n), -1, 1, 0, 0, p);
  if (sign != 0x01) mpz_neg(r.mpz(), r.mpz());
  return r;
}

Put Serial<ShortByteString>::put(const ShortByteString& s) {
  return B::append(putInt64be(s.size()), B::shortByteString(s));
}

ShortByteString Serial<ShortByteString>::get(Input& in) {
  Int n = getInt64be(in);
  // Returning before take matters for a negative count, which take would reject.
  if (n <= 0) return ShortByteString();
  const Word8* p = in.take(n);
  return Data::ByteString::Short::detail::fromBytes(p, n);
}

}  // namespace Data::ByteSerial

}  // namespace tarnik
