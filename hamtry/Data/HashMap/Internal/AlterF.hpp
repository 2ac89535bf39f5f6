#pragma once
// Functorial alteration of one key.

#include <Data/HashMap/Internal/Build.hpp>

namespace tarnik {

namespace Data::HashMap::Internal {

// "Data.HashMap.alterF internal error: hit test_bottom" and its entry.
Control::Exception::ErrorCall testBottomError();
// Raises "Data.HashMap.alterF internal error: hit bogus#" with its entry.
[[noreturn]] void bogusHash();

// A constant of every type that raises on every demand.
template <class T>
const Lazy<T>& test_bottom() {
  static const Lazy<T> cell = Lazy<T>::delay([]() -> T { throw testBottomError(); });
  return cell;
}

// alterF with the step that turns f's answer (an optional value, inside F)
// into the optional cell to store: the lazy map keeps the value deferred,
// the strict map forces it.
template <class F, class Fn, class K, class V, class Decide>
auto alterFWith(Fn f, const Identity<K>& k, const HashMap<K, V>& m, Decide decide) {
  using Opt = std::optional<Lazy<V>>;
  Hash h = Internal::hash(k);
  Lazy<Opt> look = Lazy<Opt>::delay([h, k, m] {
    auto r = Internal::lookupFrom(h, k, m, 0);
    return r ? Opt(*r.value) : Opt();
  });
  auto fa = [&] {
    if constexpr (std::is_invocable_v<const Fn&, Lazy<Opt>>)
      return f(look);
    else
      return f(look.force());
  }();
  return tarnik::Data::Functor::Functor<F>::fmap(
      [h, k, m, look, decide](const auto& r0) -> HashMap<K, V> {
        Opt r = decide(r0);
        if (r) return Internal::insertPrime(h, k, *r, m);
        if (!look.force()) return m;
        return Internal::deletePrime(h, k, m);
      },
      std::move(fa));
}

// f receives the current value of k (optional; deferred when f takes a
// `Lazy<std::optional<Lazy<V>>>`) and gives, inside functor F, the new one;
// the result is F's map of the decision over it. The lookup runs at most
// once, and not at all when f ignores it and gives some value.
template <class F, class Fn, class K, class V>
auto alterF(Fn f, const Identity<K>& k, const HashMap<K, V>& m) {
  return Internal::alterFWith<F>(std::move(f), k, m, [](const auto& r0) { return detail::toLazyOpt<V>(r0); });
}

// As alterF, but the key is looked up at once, with its position, and the
// map itself comes back when an absent key stays absent or a present key is
// given back its very value cell.
template <class F, class Fn, class K, class V>
auto alterFEager(Fn f, const Identity<K>& k, const HashMap<K, V>& m) {
  using Opt = std::optional<Lazy<V>>;
  Hash h = Internal::hash(k);
  auto r = Internal::lookupRecordCollisionHash(h, k, m);
  auto callF = [&](Opt cur) {
    if constexpr (std::is_invocable_v<const Fn&, Lazy<Opt>>)
      return f(Lazy<Opt>(std::move(cur)));
    else
      return f(std::move(cur));
  };
  if (!r) {
    return tarnik::Data::Functor::Functor<F>::fmap(
        [h, k, m](const auto& r0) -> HashMap<K, V> {
          Opt v = detail::toLazyOpt<V>(r0);
          if (!v) return m;
          return Internal::insertNewKey(h, k, *v, m);
        },
        callF(Opt()));
  }
  Lazy<V> old = *r.value;
  Int p = r.position;
  return tarnik::Data::Functor::Functor<F>::fmap(
      [h, k, m, old, p](const auto& r0) -> HashMap<K, V> {
        Opt v = detail::toLazyOpt<V>(r0);
        if (!v) return Internal::deleteKeyExists(p, h, k, m);
        if (Internal::ptrEq(*v, old)) return m;
        return Internal::insertKeyExists(p, h, k, *v, m);
      },
      callF(Opt(old)));
}

// alterFEager; the two extra values are never looked at.
template <class F, class X, class Fn, class K, class V>
auto alterFWeird(const X&, const X&, Fn f, const Identity<K>& k, const HashMap<K, V>& m) {
  return Internal::alterFEager<F>(std::move(f), k, m);
}

}  // namespace Data::HashMap::Internal

}  // namespace tarnik
