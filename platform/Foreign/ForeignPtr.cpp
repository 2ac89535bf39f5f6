#include <Foreign/ForeignPtr.hpp>

#include <new>
#include <string>

#include <Control/Exception.hpp>

namespace tarnik {

namespace Foreign::ForeignPtr::detail {

namespace {

// The owner and the memory it owns are one allocation: the owner first, the
// aligned block after it.
class PlainPtr final : public Owner {
 public:
  // Frees the whole allocation, block included.
  static void operator delete(void* p) { ::operator delete(p); }
};

}  // namespace

ForeignPtr<Word8> allocatePinned(Int size, Int align) {
  using Control::Exception::throwError;
  if (size < 0) throwError("mallocPlainForeignPtrAlignedBytes: negative size: " + std::to_string(size));
  if (align < 1) align = 1;
  Int total = 0;
  if (__builtin_add_overflow(size, align, &total) || __builtin_add_overflow(total, Int{sizeof(PlainPtr)}, &total))
    throwError("mallocPlainForeignPtrAlignedBytes: size too large: " + std::to_string(size));
  void* raw = ::operator new(static_cast<std::size_t>(total));
  auto* owner = new (raw) PlainPtr();
  auto* block = Foreign::Ptr::alignPtr(static_cast<Word8*>(raw) + sizeof(PlainPtr), align);
  return ForeignPtr<Word8>(block, ForeignPtrContents(owner));
}

}  // namespace Foreign::ForeignPtr::detail

namespace Foreign::ForeignPtr {

bool ForeignPtrContents::isPlainPtr() const noexcept {
  return dynamic_cast<const detail::PlainPtr*>(o_.get()) != nullptr;
}

}  // namespace Foreign::ForeignPtr

}  // namespace tarnik
