#include <Data/HashMap/Internal.hpp>

#include <cstddef>
#include <cstdint>
#include <new>

namespace tarnik {

namespace Data::HashMap::Internal {

namespace {
Control::Exception::SrcLoc errorAt(std::int64_t line, std::int64_t startColumn, std::int64_t endColumn) {
  return {"error", packageId, "Data.HashMap.Internal", "./Data/HashMap/Internal", line, startColumn, line, endColumn};
}
}  // namespace

void keyNotFound(Control::Exception::CallStack callerStack, bool frozen) {
  if (!frozen) callerStack.insert(callerStack.begin(), errorAt(740, 16, 21));
  Control::Exception::throwError("Data.HashMap.Internal.(!): key not found", std::move(callerStack));
}

Control::Exception::ErrorCall testBottomError() {
  return Control::Exception::ErrorCall("Data.HashMap.alterF internal error: hit test_bottom", {errorAt(1283, 15, 20)});
}

void bogusHash() {
  Control::Exception::throwError("Data.HashMap.alterF internal error: hit bogus#", {errorAt(1288, 12, 17)});
}

void cmpNeverHappens() {
  Control::Exception::throwError("cmp: Should never happen, leavesAndCollisions includes non Leaf / Collision",
                                 {errorAt(460, 14, 19)});
}

void negativeStimes() { Control::Exception::throwError("stimes: negative multiplier"); }

Language::Quote::Name constructorName(const char* name) {
  return Language::Quote::mkNameG_d(packageId, "Data.HashMap.Internal", name);
}

const tarnik::Data::Reflection::DataType& hashMapDataType() {
  return tarnik::Data::Lazy::once([] {
    return tarnik::Data::Reflection::mkDataType("Data.HashMap.Internal.HashMap", {{"fromList", {}, tarnik::Data::Reflection::Fixity::Prefix}});
  });
}

const tarnik::Data::Reflection::Constr& fromListConstr() {
  return tarnik::Data::Lazy::once([] { return tarnik::Data::Reflection::indexConstr(hashMapDataType(), 1); });
}

void gunfoldError() { Control::Exception::throwError("gunfold", {errorAt(303, 14, 19)}); }

Language::Quote::Name strictApplyName() {
  return Language::Quote::mkNameG_v("platform-0.1.0-3f9c2a7e", "Prelude", "$!");
}

}  // namespace Data::HashMap::Internal

namespace Data::HashMap::Internal::Array {

Control::Exception::ErrorCall undefinedElementError() {
  return Control::Exception::ErrorCall(
      "Data.HashMap.Internal.Array: Undefined element",
      {{"error", packageId, "Data.HashMap.Internal.Array", "./Data/HashMap/Internal/Array", 437, 17, 437, 22}});
}

namespace detail {

namespace {

// Size classes follow the C library's chunks (16-byte steps, 8 bytes of
// each chunk its header), so a kept block serves any request of its class
// and a class asks for no more than the library would give anyway.
constexpr std::size_t classes = 20;  // blocks of up to 296 bytes: 32 children
constexpr std::uint16_t keptPerClass = 64;
constexpr std::size_t classOf(std::size_t bytes) noexcept { return (bytes + 23) / 16; }
constexpr std::size_t classBytes(std::size_t c) noexcept { return c * 16 - 8; }

// The sanitizer's builds take every block from the C library, so that it
// sees each use after a free.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool keeping = false;
#elif defined(__has_feature)
constexpr bool keeping = !__has_feature(address_sanitizer);
#else
constexpr bool keeping = true;
#endif

struct Kept {
  Kept* next;
};
enum class CacheState : std::uint8_t { Unused, Active, Gone };
// Plain data, so that reaching it takes no initialisation test.
struct Cache {
  Kept* head[classes];
  std::uint16_t count[classes];
  CacheState state;
};
[[gnu::tls_model("initial-exec")]] thread_local Cache cache{};

// Hands the kept blocks back when the thread ends; frees after that go
// straight to the C library.
struct Drain {
  ~Drain() {
    Cache& k = cache;
    for (std::size_t c = 0; c < classes; ++c)
      while (Kept* p = k.head[c]) {
        k.head[c] = p->next;
        ::operator delete(p);
      }
    k = Cache{};
    k.state = CacheState::Gone;
  }
};
void start() noexcept {
  thread_local Drain atExit;
  (void)atExit;
  cache.state = CacheState::Active;
}

}  // namespace

void* allocateBlock(std::size_t bytes) {
  std::size_t c = classOf(bytes);
  if (keeping && c < classes) {
    Cache& k = cache;
    if (Kept* p = k.head[c]) {
      k.head[c] = p->next;
      --k.count[c];
      return p;
    }
    bytes = classBytes(c);
  }
  return ::operator new(bytes);
}

namespace {
// Out of the way of the common case, which then saves no registers.
[[gnu::noinline]] void freeRarely(void* p, std::size_t bytes) noexcept;
}  // namespace

void freeBlock(void* p, std::size_t bytes) noexcept {
  std::size_t c = classOf(bytes);
  Cache& k = cache;
  if (keeping && c < classes && k.count[c] < keptPerClass && k.state == CacheState::Active) {
    k.head[c] = ::new (p) Kept{k.head[c]};
    ++k.count[c];
    return;
  }
  freeRarely(p, bytes);
}

namespace {
void freeRarely(void* p, std::size_t bytes) noexcept {
  if (keeping && cache.state == CacheState::Unused) {
    start();
    freeBlock(p, bytes);
    return;
  }
  ::operator delete(p);
}
}  // namespace

}  // namespace detail

}  // namespace Data::HashMap::Internal::Array

}  // namespace tarnik
