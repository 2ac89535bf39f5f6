#pragma once
// The trie's small arrays: a counted block holding its element count and then
// the elements in index order. `Array` is the frozen box and `MArray` the
// mutable one; freezing and thawing only change which box holds the block.
// Nothing here checks an index, an offset or a length: the trie's addressing
// keeps them in range.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <Control/Applicative.hpp>
#include <Control/DeepSeq.hpp>
#include <Control/Monad.hpp>
#include <Control/Exception.hpp>
#include <Data/Functor.hpp>
#include <Data/Int.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Monoid.hpp>
#include <Data/Node.hpp>
#include <Data/Traversable.hpp>
#include <Language/Quote.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::HashMap::Internal::Array {

using tarnik::Data::Int::Int;
using tarnik::Data::Lazy::Lazy;

// "Data.HashMap.Internal.Array: Undefined element", with its one entry.
Control::Exception::ErrorCall undefinedElementError();

namespace detail {
template <class T>
struct Undefined {
  static T make() { return T{}; }
};
template <class X>
struct Undefined<Lazy<X>> {
  static Lazy<X> make() { return Lazy<X>::raising(undefinedElementError()); }
};
}  // namespace detail

// The filler of slots not yet written: for deferred elements a shared cell
// that raises on every demand; for plain elements (node handles, records)
// a value nobody reads before it is overwritten.
template <class T>
const T& undefinedElem() {
  static const T value = detail::Undefined<T>::make();
  return value;
}

// Node handles (the trie's children) are one counted pointer each: a block
// of them is copied by counting the nodes up in one loop and taking the
// pointers over, and dropped by counting them down in one loop.
template <class T>
concept NodeHandle = requires(const T& t) {
  t.node();
  t.ref();
};
template <NodeHandle T>
T adoptHandle(const T& t) noexcept {
  return T(std::remove_cvref_t<decltype(t.ref())>::adopt(t.node()));
}

namespace detail {
// The heap of the trie's blocks and nodes: each thread keeps a bounded number
// of freed blocks per size class for its next allocations (a path copy frees
// about as many blocks as it makes), returning them when it ends. Any block
// may be freed on any thread; `bytes` of a free may be smaller than those it
// was allocated with, never larger.
void* allocateBlock(std::size_t bytes);
void freeBlock(void* p, std::size_t bytes) noexcept;
}  // namespace detail

// What a block derives from: a plain counted object, or for the trie's child
// arrays the node base, so that a branch node is its own child block.
template <class T>
struct BlockHeader {
  using type = tarnik::Data::Node::Counted;
};

template <class T>
class Block final : public BlockHeader<T>::type {
 public:
  static Block* create(Int n, const T& fill) {
    Block* b = ::new (detail::allocateBlock(bytes(n))) Block();
    T* p = b->data();
    Int i = 0;
    try {
      for (; i < n; ++i) new (p + i) T(fill);
    } catch (...) {
      b->size_ = i;
      b->release();
      throw;
    }
    b->size_ = n;
    return b;
  }
  // Elements 0..k-1 copied from src, the block holding exactly k slots.
  template <class Init>
  static Block* build(Int n, Init init) {
    Block* b = ::new (detail::allocateBlock(bytes(n))) Block();
    T* p = b->data();
    Int i = 0;
    try {
      for (; i < n; ++i) new (p + i) T(init(i));
    } catch (...) {
      b->size_ = i;
      b->release();
      throw;
    }
    b->size_ = n;
    return b;
  }
  // src[0, at), then x (moved in) when given, then src[at + drop, n).
  // NoneEmpty: src holds no null handle (a branch's children), so counting
  // tests none.
  template <bool NoneEmpty = false>
  static Block* splice(const T* src, Int n, Int at, Int drop, T* x) {
    Int tail = n - at - drop;
    Int m = at + (x != nullptr ? 1 : 0) + tail;
    if constexpr (NodeHandle<T>) {
      Block* b = ::new (detail::allocateBlock(bytes(m))) Block();
      T* p = b->data();
      const T* rest = src + at + drop;
      // Each handle taken over as its node is counted up.
      auto takeOver = [](T* to, const T& from) {
        auto* node = (new (to) T(tarnik::Data::HashMap::Internal::Array::adoptHandle(from)))->node();
        if (NoneEmpty && node == nullptr) __builtin_unreachable();
        return node;
      };
      tarnik::Data::Node::Counted::retainEach(static_cast<std::size_t>(at),
                                              [&](std::size_t i) { return takeOver(p + i, src[i]); });
      if (x != nullptr) new (p + at) T(std::move(*x));
      T* back = p + (m - tail);
      tarnik::Data::Node::Counted::retainEach(static_cast<std::size_t>(tail),
                                              [&](std::size_t i) { return takeOver(back + i, rest[i]); });
      b->size_ = m;
      return b;
    } else {
      return build(m, [&](Int j) -> T {
        if (j < at) return src[j];
        if (x != nullptr && j == at) return std::move(*x);
        return src[j - m + n];
      });
    }
  }
  // A block with room for n elements that holds none yet; fill(k, init)
  // then makes elements 0..k-1 (k at most n) of init(i), which must not
  // raise.
  static Block* reserve(Int n) { return ::new (detail::allocateBlock(bytes(n))) Block(); }
  template <class Init>
  void fill(Int k, Init init) noexcept {
    T* p = data();
    for (Int i = 0; i < k; ++i) new (p + i) T(init(i));
    size_ = k;
  }
  static void operator delete(void* p) { ::operator delete(p); }

  Int size() const noexcept { return size_; }
  T* data() noexcept { return reinterpret_cast<T*>(reinterpret_cast<char*>(this) + sizeof(Block)); }
  const T* data() const noexcept { return const_cast<Block*>(this)->data(); }
  // A word the owner of the block may use (a branch node's bitmap).
  std::uint64_t extra() const noexcept { return extra_; }
  void setExtra(std::uint64_t x) noexcept { extra_ = x; }
  void shrinkTo(Int k) noexcept {
    T* p = data();
    for (Int i = k; i < size_; ++i) p[i].~T();
    size_ = k;
  }

 private:
  Block() noexcept = default;
  static std::size_t bytes(Int n) noexcept { return sizeof(Block) + static_cast<std::size_t>(n) * sizeof(T); }
  // Filed by its present size: a shrunk block's chunk is larger than its
  // class needs, never smaller.
  void lastReleased() noexcept override {
    std::size_t b = bytes(size_);
    this->~Block();
    detail::freeBlock(this, b);
  }
  ~Block() override {
    T* p = data();
    if constexpr (NodeHandle<T>)
      tarnik::Data::Node::Counted::releaseEach(static_cast<std::size_t>(size_), [p](std::size_t i) { return p[i].node(); });
    else
      for (Int i = 0; i < size_; ++i) p[i].~T();
  }
  alignas(std::max_align_t) Int size_ = 0;
  std::uint64_t extra_ = 0;
};

template <class T>
struct MArray;

// The frozen array.
template <class T>
struct Array {
  using value_type = T;
  tarnik::Data::Node::Ref<Block<T>> unArray;

  Int size() const noexcept { return unArray->size(); }
  const T& operator[](Int i) const noexcept { return unArray->data()[i]; }
  const T* begin() const noexcept { return unArray->data(); }
  const T* end() const noexcept { return unArray->data() + unArray->size(); }
};

// The mutable array, held by the one operation that fills it.
template <class T>
struct MArray {
  tarnik::Data::Node::Ref<Block<T>> unMArray;

  T* data() const noexcept { return unMArray->data(); }
};

// ---------------------------------------------------------------------------
// Construction.

template <class T>
MArray<T> new_(Int n, const T& x) {
  return MArray<T>{tarnik::Data::Node::Ref<Block<T>>::adopt(Block<T>::create(n, x))};
}
template <class T>
MArray<T> new_(Int n) {
  return tarnik::Data::HashMap::Internal::Array::new_<T>(n, tarnik::Data::HashMap::Internal::Array::undefinedElem<T>());
}

// An array of n elements, element i made by init(i).
template <class T, class Init>
Array<T> generate(Int n, Init init) {
  return Array<T>{tarnik::Data::Node::Ref<Block<T>>::adopt(Block<T>::build(n, std::move(init)))};
}

template <class T>
Array<T> singleton(T x) {
  return Array<T>{tarnik::Data::HashMap::Internal::Array::new_<T>(1, x).unMArray};
}
template <class T>
Array<T> singletonM(T x) {
  return tarnik::Data::HashMap::Internal::Array::singleton(std::move(x));
}
template <class T>
Array<T> pair(T x, T y) {
  MArray<T> m = tarnik::Data::HashMap::Internal::Array::new_<T>(2, x);
  m.data()[1] = std::move(y);
  return Array<T>{std::move(m.unMArray)};
}

template <class T>
Array<T> unsafeFreeze(MArray<T> m) {
  return Array<T>{std::move(m.unMArray)};
}
template <class T>
MArray<T> unsafeThaw(const Array<T>& a) {
  return MArray<T>{a.unArray};
}
// Runs a computation that builds a mutable array and freezes its result.
template <class F>
auto run(F f) {
  return tarnik::Data::HashMap::Internal::Array::unsafeFreeze(f());
}

template <class T>
Int length(const Array<T>& a) noexcept {
  return a.unArray->size();
}
template <class T>
Int lengthM(const MArray<T>& a) noexcept {
  return a.unMArray->size();
}
template <class T>
const T& read(const MArray<T>& a, Int i) noexcept {
  return a.data()[i];
}
template <class T>
void write(const MArray<T>& a, Int i, T x) {
  a.data()[i] = std::move(x);
}
// The element at i; for a deferred element, its value.
template <class T>
const auto& index(const Array<T>& a, Int i) {
  if constexpr (requires { a[i].force(); })
    return a[i].force();
  else
    return a[i];
}
template <class T>
const T& indexHash(const Array<T>& a, Int i) noexcept {
  return a[i];
}
template <class T>
const T& indexM(const Array<T>& a, Int i) noexcept {
  return a[i];
}

// n slots filled with undefinedElem, then the elements of xs written in order.
template <class T, class R>
Array<T> fromList(Int n, R&& xs) {
  MArray<T> m = tarnik::Data::HashMap::Internal::Array::new_<T>(n);
  Int i = 0;
  for (auto&& x : xs) m.data()[i++] = x;
  return tarnik::Data::HashMap::Internal::Array::unsafeFreeze(std::move(m));
}
// As fromList, each element forced before it is written.
template <class T, class R>
Array<T> fromListPrime(Int n, R&& xs) {
  MArray<T> m = tarnik::Data::HashMap::Internal::Array::new_<T>(n);
  Int i = 0;
  for (auto&& x : xs) {
    if constexpr (requires { x.force(); }) x.force();
    m.data()[i++] = x;
  }
  return tarnik::Data::HashMap::Internal::Array::unsafeFreeze(std::move(m));
}

// ---------------------------------------------------------------------------
// Copying updates.

template <class T>
Array<T> splice(const Array<T>& a, Int at, Int drop, T* x) {
  return Array<T>{tarnik::Data::Node::Ref<Block<T>>::adopt(Block<T>::splice(a.begin(), a.size(), at, drop, x))};
}
template <class T>
Array<T> update(const Array<T>& a, Int i, T x) {
  return tarnik::Data::HashMap::Internal::Array::splice(a, i, 1, &x);
}
template <class T, class F>
Array<T> updateWithPrime(const Array<T>& a, Int i, F f) {
  T x = f(a[i]);
  if constexpr (requires { x.force(); }) x.force();
  return tarnik::Data::HashMap::Internal::Array::update(a, i, std::move(x));
}
template <class T>
Array<T> insert(const Array<T>& a, Int i, T x) {
  return tarnik::Data::HashMap::Internal::Array::splice(a, i, 0, &x);
}
template <class T>
Array<T> insertM(const Array<T>& a, Int i, T x) {
  return tarnik::Data::HashMap::Internal::Array::insert(a, i, std::move(x));
}
template <class T>
Array<T> snoc(const Array<T>& a, T x) {
  return tarnik::Data::HashMap::Internal::Array::splice(a, a.size(), 0, &x);
}
template <class T>
Array<T> delete_(const Array<T>& a, Int i) {
  return tarnik::Data::HashMap::Internal::Array::splice(a, i, 1, static_cast<T*>(nullptr));
}
template <class T>
MArray<T> thaw(const Array<T>& a, Int off, Int k) {
  return MArray<T>{tarnik::Data::HashMap::Internal::Array::generate<T>(k, [&](Int j) -> const T& { return a[off + j]; }).unArray};
}
template <class T>
Array<T> trim(const MArray<T>& m, Int k) {
  return tarnik::Data::HashMap::Internal::Array::generate<T>(k, [&](Int j) -> const T& { return m.data()[j]; });
}

// ---------------------------------------------------------------------------
// In place, for blocks that the caller alone holds.

template <class T>
void unsafeUpdateM(const Array<T>& a, Int i, T x) {
  a.unArray->data()[i] = std::move(x);
}
template <class T>
const MArray<T>& shrink(const MArray<T>& m, Int k) {
  m.unMArray->shrinkTo(k);
  return m;
}
template <class T>
void copy(const Array<T>& src, Int so, const MArray<T>& dst, Int d, Int n) {
  std::copy(src.begin() + so, src.begin() + so + n, dst.data() + d);
}
template <class T>
void copyM(const MArray<T>& src, Int so, const MArray<T>& dst, Int d, Int n) {
  if (src.data() + so < dst.data() + d)
    std::copy_backward(src.data() + so, src.data() + so + n, dst.data() + d + n);
  else
    std::copy(src.data() + so, src.data() + so + n, dst.data() + d);
}

// ---------------------------------------------------------------------------
// Maps, folds and conversions.

// Slot i holds the deferred application of f to element i.
template <class F, class T, class R = std::decay_t<std::invoke_result_t<const F&, const T&>>>
Array<Lazy<R>> map(F f, const Array<T>& a) {
  return tarnik::Data::HashMap::Internal::Array::generate<Lazy<R>>(a.size(), [&](Int i) {
    return Lazy<R>::delay([f, x = a[i]] { return f(x); });
  });
}
// f applied now, in index order; each result forced before it is stored.
template <class F, class T, class R = std::decay_t<std::invoke_result_t<const F&, const T&>>>
Array<R> mapPrime(F f, const Array<T>& a) {
  return tarnik::Data::HashMap::Internal::Array::generate<R>(a.size(), [&](Int i) {
    R r = f(a[i]);
    if constexpr (requires { r.force(); }) r.force();
    return r;
  });
}

// The value type an action of applicative Ap yields.
template <class Ap, class Act>
struct ActionResult {
  using type = tarnik::Data::Functor::ArgOf<Act>;
};
template <class Ap, class Act>
  requires Control::Monad::MonadTag<Ap>
struct ActionResult<Ap, Act> {
  using type = Control::Monad::ActionResult<Ap, Act>;
};

// The applicative traversal, run as the platform's list traversal runs:
// f on the elements in index order (in a monad, a failure ends it before
// the next element's action is made); the array is built from the results.
template <class Ap, bool Forcing = false, class F, class T>
auto traverse(F f, const Array<T>& a) {
  auto results = tarnik::Data::Traversable::Traversable<tarnik::Data::List::List<>>::template traverse<Ap>(
      std::move(f), tarnik::Data::List::fromRange(a));
  return tarnik::Data::Functor::Functor<Ap>::fmap(
      [](const auto& xs) {
        auto v = tarnik::Data::List::toVector(xs);
        using R = typename decltype(v)::value_type;
        return tarnik::Data::HashMap::Internal::Array::generate<R>(static_cast<Int>(v.size()), [&v](Int j) -> const R& {
          if constexpr (Forcing && requires { v[j].force(); }) v[j].force();
          return v[j];
        });
      },
      std::move(results));
}
template <class Ap, class F, class T>
auto traversePrime(F f, const Array<T>& a) {
  return tarnik::Data::HashMap::Internal::Array::traverse<Ap, true>(std::move(f), a);
}
// Direct traversals: f runs on the elements in index order.
template <class F, class T, class R = std::decay_t<std::invoke_result_t<const F&, const T&>>>
Array<R> traverseST(F f, const Array<T>& a) {
  return tarnik::Data::HashMap::Internal::Array::generate<R>(a.size(), [&](Int i) { return f(a[i]); });
}
template <class F, class T>
auto traverseIO(F f, const Array<T>& a) {
  return tarnik::Data::HashMap::Internal::Array::traverseST(std::move(f), a);
}

template <class F, class B, class T>
B foldlPrime(F f, B z, const Array<T>& a) {
  if constexpr (requires { z.force(); }) z.force();
  for (const T& x : a) {
    z = f(std::move(z), x);
    if constexpr (requires { z.force(); }) z.force();
  }
  return z;
}
template <class F, class B, class T>
B foldrPrime(F f, B z, const Array<T>& a) {
  if constexpr (requires { z.force(); }) z.force();
  for (Int i = a.size(); i-- > 0;) {
    z = f(a[i], std::move(z));
    if constexpr (requires { z.force(); }) z.force();
  }
  return z;
}
// f(e0, f(e1, ... f(e(n-1), z))): f receives the rest deferred.
template <class F, class B, class T>
B foldr(F f, Lazy<B> z, const Array<T>& a) {
  Int n = a.size();
  if (n == 0) return z.force();
  Lazy<B> acc = std::move(z);
  for (Int i = n - 1; i > 0; --i)
    acc = Lazy<B>::delay([f, x = a[i], acc] { return B(f(x, acc)); });
  return f(a[0], acc);
}
// f(... f(f(z, e0), e1) ..., e(n-1)): f receives the accumulator deferred.
template <class F, class B, class T>
B foldl(F f, Lazy<B> z, const Array<T>& a) {
  Int n = a.size();
  if (n == 0) return z.force();
  Lazy<B> acc = std::move(z);
  for (Int i = 0; i + 1 < n; ++i)
    acc = Lazy<B>::delay([f, x = a[i], acc] { return B(f(acc, x)); });
  return f(acc, a[n - 1]);
}
// f(e0) <> (f(e1) <> ... <> f(e(n-1))), right operands deferred.
template <class F, class T, class M = std::decay_t<std::invoke_result_t<const F&, const T&>>>
M foldMap(F f, const Array<T>& a) {
  Int n = a.size();
  if (n == 0) return tarnik::Data::Monoid::Monoid<M>::mempty();
  M acc = f(a[n - 1]);
  for (Int i = n - 1; i-- > 0;) acc = tarnik::Data::Semigroup::Semigroup<M>::opLessGreater(f(a[i]), std::move(acc));
  return acc;
}
template <class P, class T>
bool all(P p, const Array<T>& a) {
  for (const T& x : a)
    if (!p(x)) return false;
  return true;
}
template <class T>
tarnik::Data::List::List<T> toList(const Array<T>& a) {
  tarnik::Data::List::List<T> out;
  for (Int i = a.size(); i-- > 0;) out = tarnik::Data::List::cons(a[i], std::move(out));
  return out;
}
template <class Eq, class T, class U>
bool sameArray1(Eq eq, const Array<T>& a, const Array<U>& b) {
  Int n = a.size();
  if (n != b.size()) return false;
  for (Int i = 0; i < n; ++i)
    if (!eq(a[i], b[i])) return false;
  return true;
}
template <class T>
bool unsafeSameArray(const Array<T>& a, const Array<T>& b) noexcept {
  return a.unArray == b.unArray;
}

template <class F, class T>
void liftRnfArray(F f, const Array<T>& a) {
  for (const T& x : a) f(x);
}
template <class T>
void rnfArray(const Array<T>& a) {
  for (const T& x : a) Control::DeepSeq::rnf(x);
}

inline const char* const packageId = "hamtry-0.1.0-3f9c2a7e";

}  // namespace Data::HashMap::Internal::Array

template <class T>
  requires tarnik::Text::Show::IsShow<T>
struct tarnik::Text::Show::Show<tarnik::Data::HashMap::Internal::Array::Array<T>>
    : tarnik::Text::Show::ShowDefaults<tarnik::Data::HashMap::Internal::Array::Array<T>> {
  static void showsPrec(tarnik::Data::Int::Int, const tarnik::Data::HashMap::Internal::Array::Array<T>& a, std::string& out) {
    std::vector<T> xs(a.begin(), a.end());
    tarnik::Text::Show::Show<T>::showList(xs, out);
  }
};

template <class T>
  requires Control::DeepSeq::IsNFData<T>
struct Control::DeepSeq::NFData<tarnik::Data::HashMap::Internal::Array::Array<T>> {
  static void rnf(const tarnik::Data::HashMap::Internal::Array::Array<T>& a) { tarnik::Data::HashMap::Internal::Array::rnfArray(a); }
};

// fromList' applied to the length literal and the quoted elements.
template <class T>
  requires Language::Quote::IsLift<T>
struct Language::Quote::Lift<tarnik::Data::HashMap::Internal::Array::Array<T>>
    : Language::Quote::LiftDefaults<tarnik::Data::HashMap::Internal::Array::Array<T>> {
  static Exp lift(const tarnik::Data::HashMap::Internal::Array::Array<T>& a) {
    using namespace Language::Quote;
    Exp f = varE(mkNameG_v(tarnik::Data::HashMap::Internal::Array::packageId, "Data.HashMap.Internal.Array", "fromList'"));
    Exp n = litE(IntegerL{tarnik::Data::Integer::Integer(a.size())});
    std::vector<Exp> es;
    es.reserve(static_cast<std::size_t>(a.size()));
    for (const T& x : a) es.push_back(Lift<T>::lift(x));
    return appE(appE(std::move(f), std::move(n)), listE(std::move(es)));
  }
};

}  // namespace tarnik
