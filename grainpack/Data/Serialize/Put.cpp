/*
 * Repeats a step, ends a chunk, and runs a step's builder to bytes.
 */
#include <Data/Serialize/Put.hpp>

namespace tarnik {

namespace Data::Serialize::Put {

Put stimes(Int n, const Put& w) {
  Builder b;
  for (Int i = 0; i < n; ++i) b = B::append(std::move(b), w.unPutPair.builder);
  return tell(std::move(b));
}

Put flush() {
  static const Put f = tell(B::flush());
  return f;
}

// Joins the lazy chunks into one contiguous string, so the whole output is held at once.
ByteString runPut(const Put& m) { return Data::ByteString::Lazy::toStrict(B::toLazyByteString(m.unPutPair.builder)); }

LazyByteString runPutLazy(const Put& m) { return B::toLazyByteString(m.unPutPair.builder); }

}  // namespace Data::Serialize::Put

}  // namespace tarnik
