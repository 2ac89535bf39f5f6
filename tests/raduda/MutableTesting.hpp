#pragma once
// An instrumented array representation for the generic array tests. It
// implements only the required operations of both interfaces (the defaults do
// the rest) and records every allocation, growth, initialisation, read and
// write. Slots that were neither initialised nor written are undefined: a
// read of one is counted and yields an element that throws when used (boxed)
// or a default value (strict); any access out of bounds throws.
//
// `Boxed` arrays store deferred elements; `Strict` ones evaluate an element
// when they write it.

#include <Control/Monad/ST.hpp>
#include <Data/Raduda/Fusion/Util.hpp>
#include <Data/Raduda/Generic/Base.hpp>
#include <Data/Raduda/Generic/Mutable/Base.hpp>

#include "Support.hpp"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace tarnik {

namespace mtest {

using namespace radudatest;
using Data::Raduda::Fusion::Util::Deferred;
using Int = std::int64_t;
using ST = Control::Monad::ST::ST;

// What the arrays did, in order: "new n", "init off+len", "read i", "write i",
// where offsets and indices are positions in the storage.
struct ArrayLog {
  std::vector<Int> allocs;
  std::vector<std::pair<Int, Int>> inits;
  Int reads = 0;
  Int writes = 0;
  Int undefinedReads = 0;
  std::vector<std::string> events;
  bool keepEvents = true;
  void event(std::string e) {
    if (keepEvents) events.push_back(std::move(e));
  }
};

inline ArrayLog& log() {
  static ArrayLog l;
  return l;
}
inline void resetLog(bool keepEvents = true) {
  log() = ArrayLog{};
  log().keepEvents = keepEvents;
}

enum class Kind { Boxed, Strict };

template <class T, Kind K>
struct Store {
  using Slot = std::conditional_t<K == Kind::Boxed, Deferred<T>, T>;
  std::vector<std::optional<Slot>> slots;
};

// The mutable array: a view of shared storage.
template <class T, Kind K = Kind::Boxed>
struct MA {
  std::shared_ptr<Store<T, K>> store;
  Int off = 0;
  Int len = 0;
  std::optional<typename Store<T, K>::Slot>& at(Int i) const {
    if (i < 0 || i >= len) throw std::logic_error("access out of bounds: " + std::to_string(i) + " of " + std::to_string(len));
    return store->slots[static_cast<std::size_t>(off + i)];
  }
};

// The immutable array.
template <class T, Kind K = Kind::Boxed>
struct VA {
  std::shared_ptr<Store<T, K>> store;
  Int off = 0;
  Int len = 0;
};

template <class T, Kind K>
std::vector<T> values(const MA<T, K>& a) {
  std::vector<T> out;
  for (Int i = 0; i < a.len; ++i) {
    auto& s = a.at(i);
    if (!s) throw std::logic_error("undefined slot");
    if constexpr (K == Kind::Boxed)
      out.push_back(s->force());
    else
      out.push_back(*s);
  }
  return out;
}

template <class T, Kind K = Kind::Boxed>
MA<T, K> fromValues(const std::vector<T>& xs) {
  auto s = std::make_shared<Store<T, K>>();
  for (const T& x : xs) s->slots.emplace_back(x);
  return {std::move(s), 0, static_cast<Int>(xs.size())};
}

template <class T, Kind K>
VA<T, K> freeze(const MA<T, K>& a) {
  return {a.store, a.off, a.len};
}

// An immutable boxed array holding xs, and the values of an immutable array.
inline VA<int> vec(std::vector<int> xs) { return freeze(fromValues<int>(xs)); }
template <class T, Kind K>
std::vector<T> vals(const VA<T, K>& v) {
  return values(MA<T, K>{v.store, v.off, v.len});
}

}  // namespace mtest

namespace Data::Raduda::Generic::Mutable::Base {

template <class T, mtest::Kind K>
struct MRaduda<mtest::MA<T, K>> : MRadudaDefaults<mtest::MA<T, K>> {
  using MV = mtest::MA<T, K>;
  static Int basicLength(const MV& v) { return v.len; }
  static MV basicUnsafeSlice(Int i, Int n, const MV& v) {
    if (i < 0 || n < 0 || i > v.len - n) throw std::logic_error("slice out of bounds");
    return MV{v.store, v.off + i, n};
  }
  static bool basicOverlaps(const MV& a, const MV& b) {
    return a.store == b.store && a.len > 0 && b.len > 0 && a.off < b.off + b.len && b.off < a.off + a.len;
  }
  template <class PM>
  static MV basicUnsafeNew(Int n) {
    if (n < 0) throw std::logic_error("negative allocation");
    if (n > (Int{1} << 40)) throw std::length_error("allocation too large");
    auto s = std::make_shared<mtest::Store<T, K>>();
    s->slots.resize(static_cast<std::size_t>(n));
    mtest::log().allocs.push_back(n);
    mtest::log().event("new " + std::to_string(n));
    return MV{std::move(s), 0, n};
  }
  template <class PM>
  static Data::Unit::Unit basicInitialize(const MV& v) {
    for (Int i = 0; i < v.len; ++i) v.at(i) = typename mtest::Store<T, K>::Slot(T{});
    mtest::log().inits.emplace_back(v.off, v.len);
    mtest::log().event("init " + std::to_string(v.off) + "+" + std::to_string(v.len));
    return Data::Unit::unit;
  }
  template <class PM>
  static auto basicUnsafeRead(const MV& v, Int i) {
    auto& s = v.at(i);
    ++mtest::log().reads;
    mtest::log().event("read " + std::to_string(v.off + i));
    if (!s) {
      ++mtest::log().undefinedReads;
      if constexpr (K == mtest::Kind::Boxed)
        return Fusion::Util::Deferred<T>::delay([]() -> T { throw std::logic_error("undefined element"); });
      else
        return T{};
    }
    return *s;
  }
  template <class PM, class H>
  static Data::Unit::Unit basicUnsafeWrite(const MV& v, Int i, H&& x) {
    auto& s = v.at(i);
    if constexpr (K == mtest::Kind::Boxed)
      s = Fusion::Util::toDeferred(std::forward<H>(x));
    else
      s = Fusion::Util::force(x);
    ++mtest::log().writes;
    mtest::log().event("write " + std::to_string(v.off + i));
    return Data::Unit::unit;
  }
};

}  // namespace Data::Raduda::Generic::Mutable::Base

namespace Data::Raduda::Generic::Base {

template <class T, mtest::Kind K>
struct Raduda<mtest::VA<T, K>> : RadudaDefaults<mtest::VA<T, K>> {
  using MutableOf = mtest::MA<T, K>;
  using V = mtest::VA<T, K>;
  template <class PM>
  static V basicUnsafeFreeze(const MutableOf& m) {
    return V{m.store, m.off, m.len};
  }
  template <class PM>
  static MutableOf basicUnsafeThaw(const V& v) {
    return MutableOf{v.store, v.off, v.len};
  }
  static Int basicLength(const V& v) { return v.len; }
  static V basicUnsafeSlice(Int i, Int n, const V& v) { return V{v.store, v.off + i, n}; }
  template <class M>
  static auto basicUnsafeIndexM(const V& v, Int i) {
    if (i < 0 || i >= v.len) throw std::logic_error("index out of bounds");
    const auto& s = v.store->slots[static_cast<std::size_t>(v.off + i)];
    if (!s) throw std::logic_error("read of an undefined slot");
    return M::pure(*s);
  }
  template <class H, class R>
  static R&& elemseq(const V*, const H& x, R&& r) {
    if constexpr (K == mtest::Kind::Strict) (void)Fusion::Util::force(x);
    return std::forward<R>(r);
  }
};

}  // namespace Data::Raduda::Generic::Base

}  // namespace tarnik
