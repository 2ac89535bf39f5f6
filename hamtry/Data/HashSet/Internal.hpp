#pragma once
// The hash set: a trie map from the elements to the unit value. Every
// operation is one trie operation on that map; the set only chooses which,
// and so which of two equal elements a result keeps. Elements are listed,
// folded, compared and hashed in trie order.

#include <Data/HashMap/Internal.hpp>
#include <Data/Unit.hpp>

namespace tarnik {

namespace Data::HashSet::Internal {

using tarnik::Data::Int::Int;
using tarnik::Data::Lazy::Lazy;
using tarnik::Data::Unit::Unit;
namespace H = tarnik::Data::HashMap::Internal;

// The one unit cell every stored element is paired with: re-inserting a
// present element then finds its very value and changes nothing.
const Lazy<Unit>& unitCell();

// The element needs hashing and equality: an element without them is
// refused where the set type is named, the parameter's name saying what to
// do.
template <class describe_T_with_describe_and_include_Data_Derive_hpp_or_give_it_equality_and_a_Hashable_instance = tarnik::Data::Functor::Hole>
  requires std::same_as<describe_T_with_describe_and_include_Data_Derive_hpp_or_give_it_equality_and_a_Hashable_instance, tarnik::Data::Functor::Hole> ||
           tarnik::Data::Hashable::IsHashableOrIncomplete<describe_T_with_describe_and_include_Data_Derive_hpp_or_give_it_equality_and_a_Hashable_instance>
struct HashSet {
  using A = describe_T_with_describe_and_include_Data_Derive_hpp_or_give_it_equality_and_a_Hashable_instance;
  using value_type = A;
  using tag = HashSet<>;
  // grainpack writes no such set: its refusal of one names a Data::Set or a
  // list of the elements in its place (grainpack is not linked here).
  using noBinaryFormUseDataSet = void;
  template <class B>
  using apply = HashSet<B>;

  H::HashMap<A, Unit> asMap;
};

// The type constructor's tag, `HashSet<>`.
template <>
struct HashSet<tarnik::Data::Functor::Hole> {
  using tag = HashSet<>;
  template <class B>
  using apply = HashSet<B>;
};

template <class A>
HashSet<A> fromMap(H::HashMap<A, Unit> m) noexcept {
  return HashSet<A>{std::move(m)};
}
template <class A>
const H::HashMap<A, Unit>& toMap(const HashSet<A>& s) noexcept {
  return s.asMap;
}
template <class A>
const H::HashMap<A, Unit>& asMap(const HashSet<A>& s) noexcept {
  return s.asMap;
}
// The keys of any map: its shape, every value the shared unit cell.
template <class A, class V>
HashSet<A> keysSet(const H::HashMap<A, V>& m) {
  return HashSet<A>{H::opLessDollar(unitCell(), m)};
}

template <class A>
HashSet<A> empty() noexcept {
  return {};
}
// Refused: an element without hashing (the error names it, or its part at
// fault, and the remedy).
template <class A>
  requires(!tarnik::Data::Hashable::IsHashable<A>)
typename tarnik::Data::Hashable::NoHashing<A>::type empty() noexcept;
template <class A>
HashSet<std::decay_t<A>> singleton(A&& x) {
  using E = std::decay_t<A>;
  H::Hash h = H::hash(x);
  return HashSet<E>{H::HashMap<E, Unit>::Leaf(h, H::L<E, Unit>{E(std::forward<A>(x)), unitCell()})};
}
template <class A>
  requires(!tarnik::Data::Hashable::IsHashable<std::decay_t<A>>)
typename tarnik::Data::Hashable::NoHashing<std::decay_t<A>>::type singleton(A&& x);
template <class A>
bool null(const HashSet<A>& s) noexcept {
  return s.asMap.isEmpty();
}
template <class A>
Int size(const HashSet<A>& s) {
  return H::size(s.asMap);
}
template <class A>
bool member(const A& x, const HashSet<A>& s) {
  return H::lookupHash(x, s.asMap) != nullptr;
}
// The set itself when an equal element sits in a leaf; in a bucket x takes
// the stored element's place.
template <class A>
HashSet<A> insert(const A& x, const HashSet<A>& s) {
  return HashSet<A>{H::insertPrime(H::hash(x), x, unitCell(), s.asMap)};
}
template <class A>
HashSet<A> delete_(const A& x, const HashSet<A>& s) {
  return HashSet<A>{H::delete_(x, s.asMap)};
}
// A set handed over (`s = insert(x, std::move(s))`) is updated in place where
// nothing else holds it, with the same result.
template <class A>
HashSet<A> insert(const A& x, HashSet<A>&& s) {
  return HashSet<A>{H::insertPrime(H::hash(x), x, unitCell(), std::move(s.asMap))};
}
template <class A>
HashSet<A> delete_(const A& x, HashSet<A>&& s) {
  return HashSet<A>{H::delete_(x, std::move(s.asMap))};
}
// For equal elements the first set's stays (but for the trie's bucket rule).
template <class A>
HashSet<A> union_(const HashSet<A>& a, const HashSet<A>& b) {
  return HashSet<A>{H::union_(a.asMap, b.asMap)};
}
template <class R>
auto unions(R&& sets) {
  using S = std::remove_cvref_t<std::ranges::range_reference_t<R>>;
  S acc;
  for (const auto& s : sets) acc = Internal::union_(acc, s);
  return acc;
}
template <class A>
HashSet<A> difference(const HashSet<A>& a, const HashSet<A>& b) {
  return HashSet<A>{H::difference(a.asMap, b.asMap)};
}
template <class A>
HashSet<A> intersection(const HashSet<A>& a, const HashSet<A>& b) {
  return HashSet<A>{H::intersection(a.asMap, b.asMap)};
}
template <class A>
bool isSubsetOf(const HashSet<A>& a, const HashSet<A>& b) {
  return H::isSubmapOfBy([](const Lazy<Unit>&, const Lazy<Unit>&) { return true; }, a.asMap, b.asMap);
}
template <class P, class A>
HashSet<A> filter(P p, const HashSet<A>& s) {
  return HashSet<A>{H::filterWithKey([&p](const A& x, const Lazy<Unit>&) { return bool(p(x)); }, s.asMap)};
}

// Elements inserted in list order with the persistent insertion: of equal
// elements the first stays (in a bucket, the last).
template <class R, class A = std::remove_cvref_t<std::ranges::range_reference_t<R>>>
HashSet<A> fromList(R&& xs) {
  HashSet<A> s;
  for (auto&& x : xs) {
    const A& y = x;
    s.asMap = H::insertPrime(H::hash(y), y, unitCell(), std::move(s.asMap));
  }
  return s;
}
template <class A>
HashSet<A> fromList(std::initializer_list<A> xs) {
  return Internal::fromList(std::vector<A>(xs));
}
template <class R, class A = std::remove_cvref_t<std::ranges::range_reference_t<R>>>
  requires(!tarnik::Data::Hashable::IsHashable<A>)
typename tarnik::Data::Hashable::NoHashing<A>::type fromList(R&& xs);
template <class A>
  requires(!tarnik::Data::Hashable::IsHashable<A>)
typename tarnik::Data::Hashable::NoHashing<A>::type fromList(std::initializer_list<A> xs);
template <class R>
auto fromListN(Int, R&& xs) {
  return Internal::fromList(std::forward<R>(xs));
}

// The images in trie order, each inserted before the next is computed.
template <class F, class A, class B = std::decay_t<std::invoke_result_t<F&, const A&>>>
HashSet<B> map(F f, const HashSet<A>& s) {
  HashSet<B> out;
  H::EntryCursor<A, Unit> c(s.asMap);
  while (const H::L<A, Unit>* e = c.next()) {
    B y = f(e->key);
    out.asMap = H::insertPrime(H::hash(y), y, unitCell(), std::move(out.asMap));
  }
  return out;
}

template <class A>
tarnik::Data::List::List<A> toList(const HashSet<A>& s) {
  return H::keys(s.asMap);
}
template <class F, class B, class A>
B foldr(F f, Lazy<B> z, const HashSet<A>& s) {
  return H::foldrWithKey(
      [f](const A& x, const Lazy<Unit>&, const Lazy<B>& r) {
        if constexpr (std::is_invocable_v<const F&, const A&, const Lazy<B>&>)
          return B(f(x, r));
        else
          return B(f(x, r.force()));
      },
      std::move(z), s.asMap);
}
template <class F, class B, class A>
B foldl(F f, Lazy<B> z, const HashSet<A>& s) {
  return H::foldlWithKey(
      [f](const Lazy<B>& acc, const A& x, const Lazy<Unit>&) {
        if constexpr (std::is_invocable_v<const F&, const Lazy<B>&, const A&>)
          return B(f(acc, x));
        else
          return B(f(acc.force(), x));
      },
      std::move(z), s.asMap);
}
template <class F, class B, class A>
  requires(!H::IsLazy<B>)
B foldr(F f, B z, const HashSet<A>& s) {
  return Internal::foldr(std::move(f), Lazy<B>(std::move(z)), s);
}
template <class F, class B, class A>
  requires(!H::IsLazy<B>)
B foldl(F f, B z, const HashSet<A>& s) {
  return Internal::foldl(std::move(f), Lazy<B>(std::move(z)), s);
}
template <class F, class B, class A>
B foldrPrime(F f, B z, const HashSet<A>& s) {
  return H::foldrWithKeyPrime([&f](const A& x, const Lazy<Unit>&, B r) { return B(f(x, std::move(r))); }, std::move(z),
                              s.asMap);
}
template <class F, class B, class A>
B foldlPrime(F f, B z, const HashSet<A>& s) {
  return H::foldlWithKeyPrime([&f](B acc, const A& x, const Lazy<Unit>&) { return B(f(std::move(acc), x)); },
                              std::move(z), s.asMap);
}

// The one-parameter forms: the element functions given, the unit's own.
template <class E, class A, class B>
bool liftEq(const E& eq, const HashSet<A>& a, const HashSet<B>& b) {
  return H::equalKeys1(eq, a.asMap, b.asMap);
}
template <class C, class A, class B>
tarnik::Data::Ord::Ordering liftCompare(const C& c, const HashSet<A>& a, const HashSet<B>& b) {
  return H::cmp(c, [](const Unit&, const Unit&) { return tarnik::Data::Ord::Ordering::EQ; }, a.asMap, b.asMap);
}
template <class HF, class A>
Int liftHashWithSalt(HF hf, Int salt, const HashSet<A>& s) {
  return H::liftHashWithSalt2(
      std::move(hf), [](Int sl, const Unit& u) { return tarnik::Data::Hashable::hashWithSalt(sl, u); }, salt, s.asMap);
}
template <class RF, class A>
void liftRnf(RF r, const HashSet<A>& s) {
  H::liftRnf2(std::move(r), [](const Unit&) {}, s.asMap);
}
template <class A>
void rnf(const HashSet<A>& s) {
  Internal::liftRnf([](const A& x) { Control::DeepSeq::rnf(x); }, s);
}

// "Data.HashSet.Internal" name of the set's constructor.
Language::Quote::Name hashSetConName();


}  // namespace Data::HashSet::Internal

template <class A>
  requires tarnik::Data::Eq::IsEq<A>
struct tarnik::Data::Eq::Eq<tarnik::Data::HashSet::Internal::HashSet<A>> {
  using S = tarnik::Data::HashSet::Internal::HashSet<A>;
  static bool opEqualEqual(const S& a, const S& b) { return tarnik::Data::HashMap::Internal::equalKeys(a.asMap, b.asMap); }
  static bool opSlashEqual(const S& a, const S& b) { return !opEqualEqual(a, b); }
};

template <class A>
  requires tarnik::Data::Ord::IsOrd<A>
struct tarnik::Data::Ord::Ord<tarnik::Data::HashSet::Internal::HashSet<A>> : tarnik::Data::Ord::OrdDefaults<tarnik::Data::HashSet::Internal::HashSet<A>> {
  using S = tarnik::Data::HashSet::Internal::HashSet<A>;
  static Ordering compare(const S& a, const S& b) {
    return tarnik::Data::HashSet::Internal::liftCompare([](const A& x, const A& y) { return tarnik::Data::Ord::compare(x, y); }, a, b);
  }
};

// The trie's hashing with the unit's for values; `hash` salts with the FNV
// offset basis.
template <class A>
  requires tarnik::Data::Hashable::IsHashable<A>
struct tarnik::Data::Hashable::Hashable<tarnik::Data::HashSet::Internal::HashSet<A>>
    : tarnik::Data::Hashable::HashableDefaults<tarnik::Data::HashSet::Internal::HashSet<A>> {
  static tarnik::Data::Int::Int hashWithSalt(tarnik::Data::Int::Int s, const tarnik::Data::HashSet::Internal::HashSet<A>& x) {
    return tarnik::Data::HashMap::Internal::hashWithSalt(s, x.asMap);
  }
  static tarnik::Data::Int::Int hash(const tarnik::Data::HashSet::Internal::HashSet<A>& x) {
    return hashWithSalt(static_cast<tarnik::Data::Int::Int>(0xcbf29ce484222325ull), x);
  }
};

// "fromList " and the elements in the element type's list form.
template <class A>
  requires tarnik::Text::Show::IsShow<A>
struct tarnik::Text::Show::Show<tarnik::Data::HashSet::Internal::HashSet<A>>
    : tarnik::Text::Show::ShowDefaults<tarnik::Data::HashSet::Internal::HashSet<A>> {
  static void showsPrec(tarnik::Data::Int::Int d, const tarnik::Data::HashSet::Internal::HashSet<A>& s, std::string& out) {
    tarnik::Text::Show::showParen(
        d > 10,
        [&](std::string& o) {
          o += "fromList ";
          tarnik::Text::Show::Show<A>::showList(tarnik::Data::List::toVector(tarnik::Data::HashSet::Internal::toList(s)), o);
        },
        out);
  }
};

template <class A>
  requires tarnik::Text::Read::IsRead<A> && tarnik::Data::Hashable::IsHashable<A> && tarnik::Data::Eq::IsEq<A>
struct tarnik::Text::Read::Read<tarnik::Data::HashSet::Internal::HashSet<A>>
    : tarnik::Text::Read::ReadDefaults<tarnik::Data::HashSet::Internal::HashSet<A>> {
  static tarnik::Text::Read::ReadPrec<tarnik::Data::HashSet::Internal::HashSet<A>> readPrec() {
    namespace RP = tarnik::Text::ParserCombinators::ReadPrec;
    auto elems = tarnik::Text::Read::Read<A>::readListPrec();
    return tarnik::Text::Read::parens(
        RP::prec(10, RP::bind(tarnik::Text::Read::expectP(tarnik::Text::Read::Lex::Ident{"fromList"}), [elems](tarnik::Data::Unit::Unit) {
                   return RP::fmap([](const std::vector<A>& xs) { return tarnik::Data::HashSet::Internal::fromList(xs); },
                                   elems);
                 })));
  }
};

template <class A>
  requires Control::DeepSeq::IsNFData<A>
struct Control::DeepSeq::NFData<tarnik::Data::HashSet::Internal::HashSet<A>> {
  static void rnf(const tarnik::Data::HashSet::Internal::HashSet<A>& s) { tarnik::Data::HashSet::Internal::rnf(s); }
};

template <>
struct tarnik::Data::Foldable::Foldable<tarnik::Data::HashSet::Internal::HashSet<>>
    : tarnik::Data::Foldable::FoldableDefaults<tarnik::Data::HashSet::Internal::HashSet<>> {
  template <class A>
  static tarnik::Data::List::List<A> toList(const tarnik::Data::HashSet::Internal::HashSet<A>& s) {
    return tarnik::Data::HashSet::Internal::toList(s);
  }
  template <class A>
  static bool null(const tarnik::Data::HashSet::Internal::HashSet<A>& s) {
    return s.asMap.isEmpty();
  }
  template <class A>
  static tarnik::Data::Int::Int length(const tarnik::Data::HashSet::Internal::HashSet<A>& s) {
    return tarnik::Data::HashSet::Internal::size(s);
  }
};

template <>
struct tarnik::Data::Functor::Classes::Eq1<tarnik::Data::HashSet::Internal::HashSet<>> {
  template <class E, class A, class B>
  static bool liftEq(const E& eq, const tarnik::Data::HashSet::Internal::HashSet<A>& a,
                     const tarnik::Data::HashSet::Internal::HashSet<B>& b) {
    return tarnik::Data::HashSet::Internal::liftEq(eq, a, b);
  }
};
template <>
struct tarnik::Data::Functor::Classes::Ord1<tarnik::Data::HashSet::Internal::HashSet<>> {
  template <class C, class A, class B>
  static tarnik::Data::Ord::Ordering liftCompare(const C& c, const tarnik::Data::HashSet::Internal::HashSet<A>& a,
                                         const tarnik::Data::HashSet::Internal::HashSet<B>& b) {
    return tarnik::Data::HashSet::Internal::liftCompare(c, a, b);
  }
};
// "fromList" and the elements written with the given list writer.
template <>
struct tarnik::Data::Functor::Classes::Show1<tarnik::Data::HashSet::Internal::HashSet<>>
    : tarnik::Data::Functor::Classes::Show1Defaults<tarnik::Data::HashSet::Internal::HashSet<>> {
  template <class SP, class SL, class A>
  static void liftShowsPrec(const SP&, const SL& sl, tarnik::Data::Int::Int d, const tarnik::Data::HashSet::Internal::HashSet<A>& s,
                            std::string& out) {
    tarnik::Text::Show::showParen(
        d > 10,
        [&](std::string& o) {
          o += "fromList ";
          sl(tarnik::Data::List::toVector(tarnik::Data::HashSet::Internal::toList(s)), o);
        },
        out);
  }
};

template <class A>
  requires tarnik::Data::Hashable::IsHashable<A> && tarnik::Data::Eq::IsEq<A>
struct tarnik::Data::Semigroup::Semigroup<tarnik::Data::HashSet::Internal::HashSet<A>>
    : tarnik::Data::Semigroup::SemigroupDefaults<tarnik::Data::HashSet::Internal::HashSet<A>> {
  using S = tarnik::Data::HashSet::Internal::HashSet<A>;
  static S opLessGreater(const S& a, const S& b) { return tarnik::Data::HashSet::Internal::union_(a, b); }
  template <std::ranges::input_range R>
  static S sconcat(R&& xs) {
    std::vector<S> ss(std::ranges::begin(xs), std::ranges::end(xs));
    if (ss.empty()) return tarnik::Data::Semigroup::SemigroupDefaults<S>::sconcat(ss);
    S acc = ss.back();
    for (std::size_t i = ss.size() - 1; i-- > 0;) acc = tarnik::Data::HashSet::Internal::union_(ss[i], acc);
    return acc;
  }
  // Idempotent: no union is computed.
  template <class N>
  static S stimes(const N& n, const S& s) {
    if (n < N(0)) tarnik::Data::HashMap::Internal::negativeStimes();
    if (n == N(0)) return S();
    return s;
  }
};
template <class A>
  requires tarnik::Data::Hashable::IsHashable<A> && tarnik::Data::Eq::IsEq<A>
struct tarnik::Data::Monoid::Monoid<tarnik::Data::HashSet::Internal::HashSet<A>>
    : tarnik::Data::Monoid::MonoidDefaults<tarnik::Data::HashSet::Internal::HashSet<A>> {
  static tarnik::Data::HashSet::Internal::HashSet<A> mempty() { return {}; }
};

// The set's constructor applied to the quoted trie.
template <class A>
  requires Language::Quote::IsLift<A>
struct Language::Quote::Lift<tarnik::Data::HashSet::Internal::HashSet<A>>
    : Language::Quote::LiftDefaults<tarnik::Data::HashSet::Internal::HashSet<A>> {
  static Exp lift(const tarnik::Data::HashSet::Internal::HashSet<A>& s) {
    Exp con = conE(tarnik::Data::HashSet::Internal::hashSetConName());
    Exp m = Lift<tarnik::Data::HashMap::Internal::HashMap<A, tarnik::Data::Unit::Unit>>::lift(s.asMap);
    return appE(std::move(con), std::move(m));
  }
};

namespace Data::HashSet::Internal {
template <class A>
  requires tarnik::Data::Eq::IsEq<A>
bool operator==(const HashSet<A>& a, const HashSet<A>& b) {
  return tarnik::Data::Eq::Eq<HashSet<A>>::opEqualEqual(a, b);
}
template <class A>
  requires tarnik::Data::Ord::IsOrd<A>
std::weak_ordering operator<=>(const HashSet<A>& a, const HashSet<A>& b) {
  return tarnik::Data::Ord::toWeakOrdering(tarnik::Data::Ord::Ord<HashSet<A>>::compare(a, b));
}
}  // namespace Data::HashSet::Internal

}  // namespace tarnik

#include <Data/HashSet/Internal/Reflection.hpp>
