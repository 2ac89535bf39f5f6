#pragma once
// Unpinned byte arrays: untyped storage of a fixed byte size, shared by its
// holders and released with the last one.
//
// A `MutableByteArray` is filled by the one operation that made it and then
// frozen in place (`unsafeFreezeByteArray`) into a `ByteArray`, which nothing
// writes again; freezing and thawing relabel the same storage without a copy.
// Storage starts 16-byte aligned and is allocated in whole 8-byte words, so a
// scan may read the whole word that holds the last bytes. The empty array
// owns no storage; every empty array is the same one.
//
// Offsets and counts are in bytes and unchecked, except the size of a new
// array: a negative size, or one too large to allocate, raises `ErrorCall`.
// Typed element access is Data.Primitive.Types.

#include <atomic>
#include <cstdint>
#include <utility>

#include <Data/Int.hpp>
#include <Data/Node.hpp>
#include <Data/Word.hpp>

namespace tarnik {

namespace Data::Primitive::ByteArray {

using Data::Int::Int;
using Data::Word::Word8;

namespace detail {

// A block is a node of the counted-node core, its bytes after a 32-byte
// header so that they start 16-byte aligned.
struct Block final : Data::Node::Counted {
  explicit Block(Int n) noexcept : size(n) {}
  // Blocks come from malloc, so that one held by a single handle can be
  // resized in place (resizeMutableByteArray).
  static void operator delete(void* p) noexcept;

  Int size;

  static constexpr Int header = 32;
  Word8* payload() noexcept { return reinterpret_cast<Word8*>(this) + header; }
  static Block* allocate(Int size);
};
static_assert(sizeof(Block) <= Block::header);

// The storage of every empty array: one zero word, so that word scans of an
// empty array read nothing undefined.
// Visible to the optimizer, so that an access in a loop is a select it can
// hoist rather than a call on every turn.
inline Word8* emptyPayload() noexcept {
  alignas(16) static Word8 zeros[16] = {};
  return zeros;
}

// Shared by both kinds of array: a counted handle on a block.
class Handle {
 public:
  Handle() noexcept = default;
  explicit Handle(Block* b) noexcept : block_(Data::Node::Ref<Block>::adopt(b)) {}
  void swap(Handle& o) noexcept { block_.swap(o.block_); }

  Int size() const noexcept { return block_ ? block_->size : 0; }
  Word8* bytes() const noexcept { return block_ ? block_->payload() : emptyPayload(); }
  bool same(const Handle& o) const noexcept { return block_ == o.block_; }
  bool isUnique() const noexcept { return block_.isUnique(); }
  // Gives up the block (null for the empty array) without releasing it.
  Block* leak() noexcept { return block_.leak(); }

 private:
  Data::Node::Ref<Block> block_;
};

}  // namespace detail

class ByteArray;
class MutableByteArray;
MutableByteArray newByteArray(Int n);
ByteArray unsafeFreezeByteArray(MutableByteArray a) noexcept;
MutableByteArray unsafeThawByteArray(ByteArray a) noexcept;
bool sameByteArray(const ByteArray& a, const ByteArray& b) noexcept;
bool sameMutableByteArray(const MutableByteArray& a, const MutableByteArray& b) noexcept;

// An immutable byte array.
class ByteArray {
 public:
  ByteArray() noexcept = default;
  Int size() const noexcept { return h_.size(); }
  const Word8* data() const noexcept { return h_.bytes(); }
  const Word8* begin() const noexcept { return data(); }
  const Word8* end() const noexcept { return data() + size(); }

 private:
  explicit ByteArray(detail::Handle h) noexcept : h_(std::move(h)) {}
  friend ByteArray unsafeFreezeByteArray(MutableByteArray a) noexcept;
  friend MutableByteArray unsafeThawByteArray(ByteArray a) noexcept;
  friend bool sameByteArray(const ByteArray& a, const ByteArray& b) noexcept;
  detail::Handle h_;
};

// A byte array being filled.
class MutableByteArray {
 public:
  MutableByteArray() noexcept = default;
  Int size() const noexcept { return h_.size(); }
  Word8* data() const noexcept { return h_.bytes(); }

 private:
  explicit MutableByteArray(detail::Handle h) noexcept : h_(std::move(h)) {}
  friend MutableByteArray newByteArray(Int n);
  friend MutableByteArray resizeMutableByteArray(MutableByteArray a, Int n);
  friend ByteArray unsafeFreezeByteArray(MutableByteArray a) noexcept;
  friend MutableByteArray unsafeThawByteArray(ByteArray a) noexcept;
  friend bool sameMutableByteArray(const MutableByteArray& a, const MutableByteArray& b) noexcept;
  detail::Handle h_;
};

// A new array of n bytes, not cleared.
MutableByteArray newByteArray(Int n);

// An array of n bytes starting with the first min(n, size) bytes of a, the
// rest not cleared; a is given up. When a is the only handle of its storage
// the storage itself is resized (large blocks move by remapping pages, not by
// copying them), otherwise the bytes are copied into a new array.
MutableByteArray resizeMutableByteArray(MutableByteArray a, Int n);

inline Int sizeofByteArray(const ByteArray& a) noexcept { return a.size(); }
inline Int sizeofMutableByteArray(const MutableByteArray& a) noexcept { return a.size(); }

// The same storage, relabelled; the mutable array must not be written again.
inline ByteArray unsafeFreezeByteArray(MutableByteArray a) noexcept { return ByteArray(std::move(a.h_)); }
// The same storage, writable; every holder of the array sees the writes.
inline MutableByteArray unsafeThawByteArray(ByteArray a) noexcept { return MutableByteArray(std::move(a.h_)); }

// Identity of the storage, not equality of the bytes.
inline bool sameByteArray(const ByteArray& a, const ByteArray& b) noexcept { return a.h_.same(b.h_); }
inline bool sameMutableByteArray(const MutableByteArray& a, const MutableByteArray& b) noexcept {
  return a.h_.same(b.h_);
}

// Copies n bytes of src from srcOff to dst at dstOff.
void copyByteArray(const MutableByteArray& dst, Int dstOff, const ByteArray& src, Int srcOff, Int n) noexcept;
// The same between mutable arrays; ranges of one array may overlap.
void copyMutableByteArray(const MutableByteArray& dst, Int dstOff, const MutableByteArray& src, Int srcOff,
                          Int n) noexcept;
// Moves n bytes as if through a temporary: ranges may overlap.
void moveByteArray(const MutableByteArray& dst, Int dstOff, const MutableByteArray& src, Int srcOff, Int n) noexcept;
// Sets n bytes from off to the byte x.
void fillByteArray(const MutableByteArray& a, Int off, Int n, Word8 x) noexcept;
// Compares n bytes of a from aOff with n bytes of b from bOff as unsigned
// bytes: negative, zero or positive.
int compareByteArrays(const ByteArray& a, Int aOff, const ByteArray& b, Int bOff, Int n) noexcept;
// A new array holding n bytes of a from off.
ByteArray cloneByteArray(const ByteArray& a, Int off, Int n);

}  // namespace Data::Primitive::ByteArray

}  // namespace tarnik
