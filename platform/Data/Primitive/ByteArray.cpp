/*
 * Allocates, resizes, copies and compares blocks of raw bytes that sit behind a counted header. A
 * nonzero size goes through blockBytes, which rejects bad sizes before memory is touched, and a
 * new or resized block has the tail of its last word cleared. Because storage comes from malloc, a
 * block with one handle can grow or shrink through realloc, while shared storage is copied
 * instead.
 */
#include <Data/Primitive/ByteArray.hpp>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include <Control/Exception.hpp>

namespace tarnik {

namespace Data::Primitive::ByteArray {

namespace detail {

namespace {

// The bytes a block of `size` payload bytes takes: whole 8-byte words after
// the header.
std::size_t blockBytes(Int size) {
  using Control::Exception::throwError;
  if (size < 0) throwError("newByteArray: negative size: " + std::to_string(size));
  // Rounds up without adding to size first, so a size near the Int maximum cannot overflow here:
  // 13 gives 2 words, and 48 bytes with the header.
  Int words = size / 8 + (size % 8 != 0);
  Int total = 0;
  if (__builtin_mul_overflow(words, Int{8}, &total) || __builtin_add_overflow(total, Block::header, &total))
    throwError("newByteArray: size too large: " + std::to_string(size));
  return static_cast<std::size_t>(total);
}

// The padding after the last byte reads as zero: the last word is cleared,
// except for the first `kept` bytes, which hold data already.
void clearLastWord(Block* b, Int kept) noexcept {
  Int words = b->size / 8 + (b->size % 8 != 0);
  if (words == 0) return;
  // For size 13 and kept 0 this clears bytes 8 to 15; with kept 10 it clears only 10 to 15,
  // leaving the kept data alone.
  Int from = (words - 1) * 8 > kept ? (words - 1) * 8 : kept;
  if (from < words * 8) std::memset(b->payload() + from, 0, static_cast<std::size_t>(words * 8 - from));
}

}  // namespace

Block* Block::allocate(Int size) {
  std::size_t total = blockBytes(size);
  void* p = std::malloc(total);
  if (p == nullptr) throw std::bad_alloc();
  auto* b = ::new (p) Block(size);
  clearLastWord(b, 0);
  return b;
}

void Block::operator delete(void* p) noexcept { std::free(p); }

}  // namespace detail

MutableByteArray newByteArray(Int n) {
  if (n == 0) return MutableByteArray();
  return MutableByteArray(detail::Handle(detail::Block::allocate(n)));
}

MutableByteArray resizeMutableByteArray(MutableByteArray a, Int n) {
  if (!a.h_.isUnique()) {
    MutableByteArray b = newByteArray(n);
    copyMutableByteArray(b, 0, a, 0, a.size() < n ? a.size() : n);
    return b;
  }
  if (n == 0) return MutableByteArray();
  // Computed before the handle is given up, so a rejected size throws while a still owns its
  // block.
  std::size_t total = detail::blockBytes(n);
  // The only handle: the block is remade at the storage realloc gives back.
  detail::Block* old = a.h_.leak();
  const Int oldSize = old->size;
  old->~Block();
  void* p = std::realloc(static_cast<void*>(old), total);
  if (p == nullptr) {
    // A failed realloc leaves the old storage valid, so the header is rebuilt there and a's handle
    // owns the block again before the throw.
    a.h_ = detail::Handle(::new (static_cast<void*>(old)) detail::Block(oldSize));
    throw std::bad_alloc();
  }
  auto* b = ::new (p) detail::Block(n);
  detail::clearLastWord(b, oldSize < n ? oldSize : n);
  return MutableByteArray(detail::Handle(b));
}

void copyByteArray(const MutableByteArray& dst, Int dstOff, const ByteArray& src, Int srcOff, Int n) noexcept {
  if (n > 0) std::memcpy(dst.data() + dstOff, src.data() + srcOff, static_cast<std::size_t>(n));
}

void copyMutableByteArray(const MutableByteArray& dst, Int dstOff, const MutableByteArray& src, Int srcOff,
                          Int n) noexcept {
  if (n <= 0) return;
  // Distinct blocks cannot overlap, so only ranges within one block need memmove.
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
  // m is the only handle on the copy, so no writer remains after the freeze.
  return unsafeFreezeByteArray(std::move(m));
}

}  // namespace Data::Primitive::ByteArray

}  // namespace tarnik
