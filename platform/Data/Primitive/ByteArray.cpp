#include <Data/Primitive/ByteArray.hpp>

#include <cstring>
#include <new>
#include <string>

#include <Control/Exception.hpp>

namespace tarnik {

namespace Data::Primitive::ByteArray {

namespace detail {

Block* Block::allocate(Int size) {
  using Control::Exception::throwError;
  if (size < 0) throwError("newByteArray: negative size: " + std::to_string(size));
  // Whole 8-byte words after the header.
  Int words = size / 8 + (size % 8 != 0);
  Int total = 0;
  if (__builtin_mul_overflow(words, Int{8}, &total) || __builtin_add_overflow(total, Block::header, &total))
    throwError("newByteArray: size too large: " + std::to_string(size));
  auto* b = new (::operator new(static_cast<std::size_t>(total))) Block(size);
  // The padding after the last byte reads as zero.
  if (words > 0) std::memset(b->payload() + (words - 1) * 8, 0, 8);
  return b;
}

Word8* emptyPayload() noexcept {
  alignas(16) static Word8 zeros[16] = {};
  return zeros;
}

}  // namespace detail

MutableByteArray newByteArray(Int n) {
  if (n == 0) return MutableByteArray();
  return MutableByteArray(detail::Handle(detail::Block::allocate(n)));
}

void copyByteArray(const MutableByteArray& dst, Int dstOff, const ByteArray& src, Int srcOff, Int n) noexcept {
  if (n > 0) std::memcpy(dst.data() + dstOff, src.data() + srcOff, static_cast<std::size_t>(n));
}

void copyMutableByteArray(const MutableByteArray& dst, Int dstOff, const MutableByteArray& src, Int srcOff,
                          Int n) noexcept {
  if (n <= 0) return;
  if (sameMutableByteArray(dst, src))
    std::memmove(dst.data() + dstOff, src.data() + srcOff, static_cast<std::size_t>(n));
  else
    std::memcpy(dst.data() + dstOff, src.data() + srcOff, static_cast<std::size_t>(n));
}

void moveByteArray(const MutableByteArray& dst, Int dstOff, const MutableByteArray& src, Int srcOff, Int n) noexcept {
  if (n > 0) std::memmove(dst.data() + dstOff, src.data() + srcOff, static_cast<std::size_t>(n));
}

void fillByteArray(const MutableByteArray& a, Int off, Int n, Word8 x) noexcept {
  if (n > 0) std::memset(a.data() + off, x, static_cast<std::size_t>(n));
}

int compareByteArrays(const ByteArray& a, Int aOff, const ByteArray& b, Int bOff, Int n) noexcept {
  if (n <= 0) return 0;
  return std::memcmp(a.data() + aOff, b.data() + bOff, static_cast<std::size_t>(n));
}

ByteArray cloneByteArray(const ByteArray& a, Int off, Int n) {
  MutableByteArray m = newByteArray(n);
  copyByteArray(m, 0, a, off, n);
  return unsafeFreezeByteArray(std::move(m));
}

}  // namespace Data::Primitive::ByteArray

}  // namespace tarnik
