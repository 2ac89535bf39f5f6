#pragma once
// The serializable-value interface and its implementations.
//
// `Serialize<T>` gives `put(x)` (a `Put` step) and `get()` (a `Get<T>`).
// A type described once for the platform (`describe(std::type_identity<T>)`,
// Data/Derive.hpp) takes its implementation from that description: a
// constructor tag when it has two or more constructors (1, 2, 4 or 8 bytes,
// big-endian, by the number of constructors), then the fields in order
// (an alternative that is not described, such as a plain `Int`, is its own
// encoding, as a one-field constructor of it would be); it has one only
// when all its fields have one. A type that holds itself, or holds one that
// does, has the same bytes, written and read by loops over explicit stacks
// however deep its values nest.
// Nothing in an encoding names its type; multi-byte numbers are big-endian.
//
// A type whose every value takes the same number of bytes (the fixed-width
// numbers, and products of such fields) says so (`FixedSerialize`): lists
// of it are written through the platform serializer's block writer and read
// in one loop over the input at hand.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include <Data/ByteSerial.hpp>
#include <Data/Array.hpp>
#include <Data/Array/Unboxed.hpp>
#include <Data/Derive.hpp>
#include <Data/Either.hpp>
#include <Data/IntMap.hpp>
#include <Data/IntSet.hpp>
#include <Data/Integer.hpp>
#include <Data/Map.hpp>
#include <Data/Monoid.hpp>
#include <Data/Ord.hpp>
#include <Data/Ratio.hpp>
#include <Data/Sequence.hpp>
#include <Data/Serialize/Get.hpp>
#include <Data/Serialize/IEEE754.hpp>
#include <Data/Serialize/Put.hpp>
#include <Data/Set.hpp>
#include <Data/Tree.hpp>
#include <Data/Unit.hpp>
#include <Numeric/Natural.hpp>

namespace tarnik {

namespace Data::Serialize {

namespace P = Data::Serialize::Put;
namespace G = Data::Serialize::Get;
using Data::ByteString::ByteString;
using Data::ByteString::Lazy::LazyByteString;
using Data::ByteString::Short::ShortByteString;
using Data::Int::Int;
using Data::Word::Word8;
using Data::Word::Word16;
using Data::Word::Word32;
using Data::Word::Word64;

template <class T>
struct Serialize;

namespace detail {
// T holds itself, or a part of it at any depth does: T's values nest to any
// depth.
template <class T>
constexpr bool nests();
// T has a binary form, a type on the way in counting as having one.
template <class T, class... Path>
constexpr bool formOf();
// A type whose values nest to any depth: it holds itself (a record with a
// list of itself), or a part of it does.
template <class T>
concept Recursive = detail::nests<T>();
}  // namespace detail

// A type that nests to any depth has one when its parts have one and each
// type on the way has a way to nest (a map's keys an ordering, ...); the
// check walks its parts with the types on the way in, so that it never
// depends on itself.
template <class T>
concept IsSerialize = (detail::Recursive<T> && detail::formOf<T>()) || (!detail::Recursive<T> && requires(const T& x) {
  { Serialize<T>::put(x) } -> std::same_as<P::Put>;
  { Serialize<T>::get() } -> std::same_as<G::Get<T>>;
});

namespace detail {
// A type with a binary form whose values nest only as deep as the type:
// the one the instances over element types take.
template <class T>
concept Shallow = IsSerialize<T> && !Recursive<T>;
}  // namespace detail

// Fixed-width implementations also give `size`, `write(x, op)` (the bytes
// at op, returning the address after them) and `decode(p)`.
template <class T>
concept FixedSerialize = IsSerialize<T> && requires(const T& x, Word8* op, const Word8* p) {
  { Serialize<T>::size } -> std::convertible_to<Int>;
  { Serialize<T>::write(x, op) } -> std::same_as<Word8*>;
  { Serialize<T>::decode(p) } -> std::same_as<T>;
};

namespace refusal {
// What an entry point called with a type that has no binary form gives:
// never complete, so the error stands at the caller's line and names this.
// The first argument is the type without a form, the others the types it
// sits in, out to the one the call was made with.
template <class... Path>
struct std_string_has_no_binary_form_use_Data_Text_Text_with_Data_Serialize_Text_hpp_and_tarnik_grainstr_or_a_ByteString;
template <class... Path>
struct std_set_has_no_binary_form_use_Data_Set_Set;
template <class... Path>
struct std_unordered_set_has_no_binary_form_use_Data_Set_Set;
template <class... Path>
struct std_unordered_map_has_no_binary_form_use_std_map_or_Data_Map_Map;
// The hash maps and sets and the insertion-ordered ones of other libraries
// (hamtry, seqtable), which mark themselves (`noBinaryFormUseDataMap`,
// `noBinaryFormUseDataSet`): those libraries do not link grainpack.
template <class... Path>
struct this_map_has_no_binary_form_write_a_Data_Map_Map_or_a_list_of_its_pairs_from_toList;
template <class... Path>
struct this_set_has_no_binary_form_write_a_Data_Set_Set_or_a_list_of_its_elements_from_toList;
template <class... Path>
struct this_type_has_no_binary_form_describe_it_or_give_it_a_Serialize_instance;
}  // namespace refusal

namespace detail {
// The types an instance over element types is made of (a type missing here
// is named itself when refused).
template <class... A>
struct Parts {
  using type = std::tuple<A...>;
};
template <class T>
struct PartsOf : Parts<> {};
template <class T>
struct PartsOf<std::vector<T>> : Parts<T> {};
template <class T>
struct PartsOf<std::optional<T>> : Parts<T> {};
template <class A, class B>
struct PartsOf<Data::Either::Either<A, B>> : Parts<A, B> {};
template <class A>
struct PartsOf<Data::Set::Set<A>> : Parts<A> {};
template <class K, class V>
struct PartsOf<Data::Map::Map<K, V>> : Parts<K, V> {};
template <class K, class V, class C, class A>
struct PartsOf<std::map<K, V, C, A>> : Parts<K, V> {};
template <class V>
struct PartsOf<Data::IntMap::IntMap<V>> : Parts<V> {};
template <class A>
struct PartsOf<Data::Sequence::Seq<A>> : Parts<A> {};
template <class I, class E>
struct PartsOf<Data::Array::Array<I, E>> : Parts<I, E> {};
template <class I, class E>
struct PartsOf<Data::Array::Unboxed::UArray<I, E>> : Parts<I, E> {};
template <class T>
struct PartsOf<Data::Ratio::Ratio<T>> : Parts<T> {};
template <class A>
struct PartsOf<Data::Tree::Tree<A>> : Parts<A> {};
template <class T>
struct PartsOf<Data::Monoid::Dual<T>> : Parts<T> {};
template <class T>
struct PartsOf<Data::Monoid::Sum<T>> : Parts<T> {};
template <class T>
struct PartsOf<Data::Monoid::Product<T>> : Parts<T> {};
template <class T>
struct PartsOf<Data::Monoid::First<T>> : Parts<T> {};
template <class T>
struct PartsOf<Data::Monoid::Last<T>> : Parts<T> {};
template <class... Ts>
struct PartsOf<std::tuple<Ts...>> : Parts<Ts...> {};
template <class A, class B>
struct PartsOf<std::pair<A, B>> : Parts<A, B> {};
template <Data::Derive::DescribedProduct T>
struct PartsOf<T> {
  using type = Data::Derive::detail::FieldsOf<T>;
};
template <class V>
struct AlternativesOf;
template <class... A>
struct AlternativesOf<std::variant<A...>> : Parts<A...> {};
template <Data::Derive::DescribedAlternatives T>
struct PartsOf<T> : AlternativesOf<Data::Derive::detail::Variant<T>> {};

// How a type whose values nest is read and written (below); a type with
// none has no form when it nests.
template <class T>
struct Nest;
template <class T>
concept HasNest = requires { Nest<T>::kind; };

// Every cycle of parts passes a type that holds itself, where the walk
// stops.
template <class T>
constexpr bool nests() {
  if constexpr (Data::Derive::HoldsItself<T>)
    return true;
  else
    return []<class... Ps>(std::type_identity<std::tuple<Ps...>>) {
      return (detail::nests<Ps>() || ...);
    }(std::type_identity<typename PartsOf<T>::type>{});
}
template <class T, class... Path>
constexpr bool formOf() {
  if constexpr ((std::is_same_v<T, Path> || ...))
    return true;
  else if constexpr (!Recursive<T>)
    return IsSerialize<T>;
  else if constexpr (!HasNest<T>)
    return false;
  else
    return []<class... Ps>(std::type_identity<std::tuple<Ps...>>) {
      return (detail::formOf<Ps, T, Path...>() && ...);
    }(std::type_identity<typename PartsOf<T>::type>{});
}

// The way from the first part of T, at any depth, without a binary form out
// to T (T alone when every part has one: T itself is at fault). Path holds
// the types on the way in, which are not walked again.
template <class T, class Parts, class... Path>
struct PathOut {
  using type = std::tuple<T>;
};
template <class T, class P, class... Ps, class... Path>
struct PathOut<T, std::tuple<P, Ps...>, Path...> : PathOut<T, std::tuple<Ps...>, Path...> {};
template <class Path, class T>
struct Outward;
template <class... Path, class T>
struct Outward<std::tuple<Path...>, T> {
  using type = std::tuple<Path..., T>;
};
template <class T, class P, class... Ps, class... Path>
  requires(!detail::formOf<P, T, Path...>())
struct PathOut<T, std::tuple<P, Ps...>, Path...>
    : Outward<typename PathOut<P, typename PartsOf<P>::type, T, Path...>::type, T> {};
template <class Path>
struct RefusalOf;
template <class P, class... Out>
struct RefusalOf<std::tuple<P, Out...>> {
  using type = refusal::this_type_has_no_binary_form_describe_it_or_give_it_a_Serialize_instance<P, Out...>;
};
template <class... Out>
struct RefusalOf<std::tuple<std::string, Out...>> {
  using type = refusal::std_string_has_no_binary_form_use_Data_Text_Text_with_Data_Serialize_Text_hpp_and_tarnik_grainstr_or_a_ByteString<
      std::string, Out...>;
};
template <class K, class C, class A, class... Out>
struct RefusalOf<std::tuple<std::set<K, C, A>, Out...>> {
  using type = refusal::std_set_has_no_binary_form_use_Data_Set_Set<std::set<K, C, A>, Out...>;
};
template <class K, class H, class E, class A, class... Out>
struct RefusalOf<std::tuple<std::unordered_set<K, H, E, A>, Out...>> {
  using type = refusal::std_unordered_set_has_no_binary_form_use_Data_Set_Set<std::unordered_set<K, H, E, A>, Out...>;
};
template <class K, class V, class H, class E, class A, class... Out>
struct RefusalOf<std::tuple<std::unordered_map<K, V, H, E, A>, Out...>> {
  using type =
      refusal::std_unordered_map_has_no_binary_form_use_std_map_or_Data_Map_Map<std::unordered_map<K, V, H, E, A>, Out...>;
};
template <class M, class... Out>
  requires requires { typename M::noBinaryFormUseDataMap; }
struct RefusalOf<std::tuple<M, Out...>> {
  using type = refusal::this_map_has_no_binary_form_write_a_Data_Map_Map_or_a_list_of_its_pairs_from_toList<M, Out...>;
};
template <class S, class... Out>
  requires requires { typename S::noBinaryFormUseDataSet; }
struct RefusalOf<std::tuple<S, Out...>> {
  using type = refusal::this_set_has_no_binary_form_write_a_Data_Set_Set_or_a_list_of_its_elements_from_toList<S, Out...>;
};
}  // namespace detail

namespace refusal {
// What a refused entry point gives for T.
template <class T>
using no_binary_form = typename detail::RefusalOf<typename detail::PathOut<T, typename detail::PartsOf<T>::type>::type>::type;
}  // namespace refusal

template <IsSerialize T>
P::Put put(const T& x) {
  return Serialize<T>::put(x);
}
template <IsSerialize T>
G::Get<T> get() {
  return Serialize<T>::get();
}

template <IsSerialize T>
ByteString encode(const T& x) {
  return P::runPut(Serialize<T>::put(x));
}
template <IsSerialize T>
LazyByteString encodeLazy(const T& x) {
  return P::runPutLazy(Serialize<T>::put(x));
}
template <IsSerialize T>
Data::Either::Either<std::string, T> decode(const ByteString& s) {
  return G::runGet(Serialize<T>::get(), s);
}
template <IsSerialize T>
Data::Either::Either<std::string, T> decodeLazy(const LazyByteString& s) {
  return G::runGetLazy(Serialize<T>::get(), s);
}

// Reads a T and fails with "Failed reading: mzero" unless it equals x (the
// bytes read stay consumed).
template <IsSerialize T>
G::Get<T> expect(const T& x) {
  G::Get<T> g = Serialize<T>::get();
  return G::makeGet<T>([x, g](G::State st, const G::FailureK& fk, const G::SuccessK<T>& sk) {
    return g.run(std::move(st), fk, G::SuccessK<T>([x, fk, sk](G::State s, T y) {
                   if (!(x == y))
                     return fk(std::move(s.input), std::move(s.buffer), std::move(s.more), G::Labels{},
                               "Failed reading: mzero");
                   return sk(std::move(s), x);
                 }));
  });
}

// Each entry point with a type that has no binary form: refused at the
// caller's line, by a result that names the type at fault.
template <class T>
  requires(!IsSerialize<T>)
refusal::no_binary_form<T> put(const T& x);
template <class T>
  requires(!IsSerialize<T>)
refusal::no_binary_form<T> get();
template <class T>
  requires(!IsSerialize<T>)
refusal::no_binary_form<T> encode(const T& x);
template <class T>
  requires(!IsSerialize<T>)
refusal::no_binary_form<T> encodeLazy(const T& x);
template <class T>
  requires(!IsSerialize<T>)
refusal::no_binary_form<T> decode(const ByteString& s);
template <class T>
  requires(!IsSerialize<T>)
refusal::no_binary_form<T> decodeLazy(const LazyByteString& s);
template <class T>
  requires(!IsSerialize<T>)
refusal::no_binary_form<T> expect(const T& x);

// --- scalars ------------------------------------------------------------------

template <>
struct Serialize<Data::Unit::Unit> {
  static P::Put put(Data::Unit::Unit) { return P::mempty(); }
  static G::Get<Data::Unit::Unit> get();
};

// Fixed-width integers: big-endian, two's complement; `Int` and `Word` are
// the 64-bit ones.
template <class T>
  requires(std::same_as<T, Word8> || std::same_as<T, Word16> || std::same_as<T, Word32> || std::same_as<T, Word64> ||
           std::same_as<T, Data::Int::Int8> || std::same_as<T, Data::Int::Int16> ||
           std::same_as<T, Data::Int::Int32> || std::same_as<T, Data::Int::Int64>)
struct Serialize<T> {
  using U = std::make_unsigned_t<T>;
  static constexpr Int size = sizeof(T);
  static Word8* write(T x, Word8* op) noexcept { return Data::ByteSerial::storeBE(static_cast<U>(x), op); }
  static T decode(const Word8* p) noexcept { return static_cast<T>(Data::ByteSerial::loadBE<U>(p)); }
  static P::Put put(T x) {
    if constexpr (sizeof(T) == 1)
      return P::putWord8(static_cast<Word8>(x));
    else if constexpr (sizeof(T) == 2)
      return P::putWord16be(static_cast<Word16>(x));
    else if constexpr (sizeof(T) == 4)
      return P::putWord32be(static_cast<Word32>(x));
    else
      return P::putWord64be(static_cast<Word64>(x));
  }
  static G::Get<T> get() {
    if constexpr (std::same_as<T, Word8>)
      return G::getWord8();
    else if constexpr (std::same_as<T, Data::Int::Int8>)
      return G::getInt8();
    else if constexpr (std::same_as<T, Word16>)
      return G::getWord16be();
    else if constexpr (std::same_as<T, Word32>)
      return G::getWord32be();
    else if constexpr (std::same_as<T, Word64>)
      return G::getWord64be();
    else if constexpr (std::same_as<T, Data::Int::Int16>)
      return G::getInt16be();
    else if constexpr (std::same_as<T, Data::Int::Int32>)
      return G::getInt32be();
    else
      return G::getInt64be();
  }
};

template <class T>
  requires(std::same_as<T, float> || std::same_as<T, double>)
struct Serialize<T> {
  using U = std::conditional_t<sizeof(T) == 4, Word32, Word64>;
  static constexpr Int size = sizeof(T);
  static Word8* write(T x, Word8* op) noexcept { return Data::ByteSerial::storeBE(std::bit_cast<U>(x), op); }
  static T decode(const Word8* p) noexcept { return std::bit_cast<T>(Data::ByteSerial::loadBE<U>(p)); }
  static P::Put put(T x) {
    if constexpr (sizeof(T) == 4)
      return IEEE754::putFloat32be(x);
    else
      return IEEE754::putFloat64be(x);
  }
  static G::Get<T> get() {
    if constexpr (sizeof(T) == 4)
      return IEEE754::getFloat32be();
    else
      return IEEE754::getFloat64be();
  }
};

// 00 and 01; any other byte fails with "Invalid Bool encoding <n>".
template <>
struct Serialize<bool> {
  static P::Put put(bool b) { return P::putWord8(b ? 1 : 0); }
  static G::Get<bool> get();
};
// LT 00, EQ 01, GT 02.
template <>
struct Serialize<Data::Ord::Ordering> {
  static P::Put put(Data::Ord::Ordering o);
  static G::Get<Data::Ord::Ordering> get();
};
// A code point in the UTF-8 bit layout; the reader takes any lead and
// continuation bits and fails only above 0x10FFFF.
template <>
struct Serialize<char32_t> {
  static P::Put put(char32_t c);
  static G::Get<char32_t> get();
};

// --- arbitrary-precision integers -------------------------------------------

// Within the signed 32-bit range: 00 and 4 bytes. Otherwise 01, the sign
// (01 positive, FF negative), the magnitude's byte count (8 bytes) and the
// magnitude, least significant byte first.
template <>
struct Serialize<Data::Integer::Integer> {
  static P::Put put(const Data::Integer::Integer& n);
  static G::Get<Data::Integer::Integer> get();
};
// Below 2^64: 00 and 8 bytes. Otherwise 01, the byte count and the bytes,
// least significant first.
template <>
struct Serialize<Numeric::Natural::Natural> {
  static P::Put put(const Numeric::Natural::Natural& n);
  static G::Get<Numeric::Natural::Natural> get();
};
// The bit length of k >= 0, at least 1.
Int nrBits(const Data::Integer::Integer& k);

// --- byte strings ----------------------------------------------------------------

// The length (8 bytes, big-endian, signed), then the bytes; all three forms
// read each other's bytes.
template <>
struct Serialize<ByteString> {
  static P::Put put(const ByteString& s);
  static G::Get<ByteString> get();
  // The reader's straight path (G::Direct) over bytes in memory.
  static constexpr Int least = 8;
  static std::optional<ByteString> read(const Word8*& p, const Word8* end) {
    if (end - p < 8) return std::nullopt;
    auto n = static_cast<Int>(Data::ByteSerial::loadBE<Word64>(p));
    if (n < 0 || n > end - p - 8) return std::nullopt;
    const Word8* from = p + 8;
    ByteString v = Data::ByteString::create(n, [&](Word8* q) { std::memcpy(q, from, static_cast<std::size_t>(n)); });
    p += 8 + n;
    return v;
  }
};
template <>
struct Serialize<LazyByteString> {
  static P::Put put(const LazyByteString& s);
  static G::Get<LazyByteString> get();
};
template <>
struct Serialize<ShortByteString> {
  static P::Put put(const ShortByteString& s);
  static G::Get<ShortByteString> get();
};

// --- containers ---------------------------------------------------------------------

namespace detail {
// Values that the list and map writers put straight into the output buffer,
// write by write as their own writers would: fixed widths, byte strings, and
// the generic products of those.
template <class T>
concept PlacedLeaf = FixedSerialize<T> || std::same_as<T, ByteString>;
template <class T>
struct LeafFields : std::false_type {};
template <class... F>
struct LeafFields<std::tuple<F...>> : std::bool_constant<(PlacedLeaf<F> && ...)> {};
template <class T>
concept Placed = PlacedLeaf<T> || (Data::Derive::DescribedProduct<T> && requires { Serialize<T>::fieldwise; } &&
                                   LeafFields<Data::Derive::detail::FieldsOf<T>>::value);
template <Placed T>
P::Put placeList(const std::vector<T>& xs);
template <class M>
  requires PlacedLeaf<typename M::key_type> && PlacedLeaf<typename M::mapped_type>
P::Put placeMap(const M& m);

// The std::map of the entries read, a repeated key keeping its last value.
template <class M, class K, class V>
M stdMapOf(std::vector<std::pair<K, V>> xs) {
  M m;
  // The hint makes ascending keys, as a writer wrote them, one step each.
  for (auto& [k, v] : xs) m.insert_or_assign(m.end(), std::move(k), std::move(v));
  return m;
}

// `Data::Map` and `std::map` write the same bytes: the count, then the
// entries in ascending key order, each its key then its value.
template <class M>
struct MapPut {
  using K = typename M::key_type;
  using V = typename M::mapped_type;
  static P::Put put(const M& m) {
    if constexpr (PlacedLeaf<K> && PlacedLeaf<V>)
      return placeMap(m);
    else
      return P::detail::putEntries([](const K& k) { return Serialize<K>::put(k); },
                                   [](const V& v) { return Serialize<V>::put(v); }, m);
  }
};
}  // namespace detail

template <detail::Shallow T>
struct Serialize<std::vector<T>> {
  static P::Put put(const std::vector<T>& xs) {
    if constexpr (FixedSerialize<T>)
      return P::tell(Data::ByteSerial::putFixedList<T, Serialize<T>>(xs));
    else if constexpr (detail::Placed<T>)
      return detail::placeList(xs);
    else
      return P::putListOf([](const T& x) { return Serialize<T>::put(x); }, xs);
  }
  static G::Get<std::vector<T>> get() {
    if constexpr (FixedSerialize<T>) {
      struct Decode {
        T operator()(const Word8* p) const { return Serialize<T>::decode(p); }
      };
      return G::getListWith(Serialize<T>::get(), G::detail::FixedFast<T, Serialize<T>::size, Decode>{});
    } else {
      return G::getListOf(Serialize<T>::get());
    }
  }
};

template <detail::Shallow T>
struct Serialize<std::optional<T>> {
  static P::Put put(const std::optional<T>& m) {
    return P::putMaybeOf([](const T& x) { return Serialize<T>::put(x); }, m);
  }
  static G::Get<std::optional<T>> get() { return G::getMaybeOf(Serialize<T>::get()); }
};

template <detail::Shallow A, detail::Shallow B>
struct Serialize<Data::Either::Either<A, B>> {
  static P::Put put(const Data::Either::Either<A, B>& e) {
    return P::putEitherOf([](const A& x) { return Serialize<A>::put(x); },
                          [](const B& y) { return Serialize<B>::put(y); }, e);
  }
  static G::Get<Data::Either::Either<A, B>> get() { return G::getEitherOf(Serialize<A>::get(), Serialize<B>::get()); }
};

template <detail::Shallow A>
  requires Data::Ord::IsOrd<A>
struct Serialize<Data::Set::Set<A>> {
  static P::Put put(const Data::Set::Set<A>& s) {
    return P::putSetOf([](const A& x) { return Serialize<A>::put(x); }, s);
  }
  static G::Get<Data::Set::Set<A>> get() { return G::getSetOf(Serialize<A>::get()); }
};

template <detail::Shallow K, detail::Shallow V>
  requires Data::Ord::IsOrd<K>
struct Serialize<Data::Map::Map<K, V>> : detail::MapPut<Data::Map::Map<K, V>> {
  static G::Get<Data::Map::Map<K, V>> get() { return G::getMapOf(Serialize<K>::get(), Serialize<V>::get()); }
};
// The bytes of the `Data::Map` with the same entries, read as it reads them
// (keys in any order, a repeated key keeping the value read last).
template <detail::Shallow K, detail::Shallow V, class C, class A>
  requires std::default_initializable<std::map<K, V, C, A>>
struct Serialize<std::map<K, V, C, A>> : detail::MapPut<std::map<K, V, C, A>> {
  static G::Get<std::map<K, V, C, A>> get() {
    return G::fmap([](std::vector<std::pair<K, V>> xs) { return detail::stdMapOf<std::map<K, V, C, A>>(std::move(xs)); },
                   G::getListOf(G::getTwoOf(Serialize<K>::get(), Serialize<V>::get())));
  }
};

template <>
struct Serialize<Data::IntSet::IntSet> {
  static P::Put put(const Data::IntSet::IntSet& s);
  static G::Get<Data::IntSet::IntSet> get();
};
template <detail::Shallow V>
struct Serialize<Data::IntMap::IntMap<V>> {
  static P::Put put(const Data::IntMap::IntMap<V>& m) {
    return P::putIntMapOf(P::putInt64be, [](const V& v) { return Serialize<V>::put(v); }, m);
  }
  static G::Get<Data::IntMap::IntMap<V>> get() { return G::getIntMapOf(G::getInt64be(), Serialize<V>::get()); }
};

// The count (the stored length), then the elements front to back.
template <detail::Shallow A>
struct Serialize<Data::Sequence::Seq<A>> {
  static P::Put put(const Data::Sequence::Seq<A>& s) {
    return P::putSeqOf([](const A& x) { return Serialize<A>::put(x); }, s);
  }
  static G::Get<Data::Sequence::Seq<A>> get() {
    return G::fmap([](std::vector<A> xs) { return Data::Sequence::fromList(std::move(xs)); },
                   Serialize<std::vector<A>>::get());
  }
};

// The bounds, the count, then the elements in position order.
template <detail::Shallow I, detail::Shallow E>
  requires Data::Ix::IsIx<I>
struct Serialize<Data::Array::Array<I, E>> {
  static P::Put put(const Data::Array::Array<I, E>& a) {
    return P::putIArrayOf([](const I& i) { return Serialize<I>::put(i); }, [](const E& e) { return Serialize<E>::put(e); },
                          a);
  }
  static G::Get<Data::Array::Array<I, E>> get() { return G::getIArrayOf(Serialize<I>::get(), Serialize<E>::get()); }
};

// The same bytes as a boxed array with the same bounds and elements.
template <detail::Shallow I, detail::Shallow E>
  requires Data::Ix::IsIx<I> && Data::Array::Unboxed::IsUnboxed<E>
struct Serialize<Data::Array::Unboxed::UArray<I, E>> {
  static P::Put put(const Data::Array::Unboxed::UArray<I, E>& a) {
    return P::putIArrayOf([](const I& i) { return Serialize<I>::put(i); }, [](const E& e) { return Serialize<E>::put(e); },
                          a);
  }
  static G::Get<Data::Array::Unboxed::UArray<I, E>> get() {
    return G::getIArrayOf<Data::Array::Unboxed::UArray>(Serialize<I>::get(), Serialize<E>::get());
  }
};

// The numerator, then the denominator; the fraction is reduced when read.
template <detail::Shallow T>
struct Serialize<Data::Ratio::Ratio<T>> {
  static P::Put put(const Data::Ratio::Ratio<T>& r) {
    return P::opStarGreater(Serialize<T>::put(r.numerator()), Serialize<T>::put(r.denominator()));
  }
  static G::Get<Data::Ratio::Ratio<T>> get() {
    return G::liftA2([](T n, T d) { return Data::Ratio::opPercent(std::move(n), std::move(d)); }, Serialize<T>::get(),
                     Serialize<T>::get());
  }
};

template <detail::Shallow A>
struct Serialize<Data::Tree::Tree<A>> {
  static P::Put put(const Data::Tree::Tree<A>& t) {
    return P::putTreeOf([](const A& x) { return Serialize<A>::put(x); }, t);
  }
  static G::Get<Data::Tree::Tree<A>> get() { return G::getTreeOf(Serialize<A>::get()); }
};

// --- wrappers -----------------------------------------------------------------------

namespace detail {
// A one-field wrapper is written as its field, with no bytes of its own.
template <class W, class T, T W::*field>
struct WrapperSerialize {
  static P::Put put(const W& w) { return Serialize<T>::put(w.*field); }
  static G::Get<W> get() {
    return G::fmap([](T x) { return W{std::move(x)}; }, Serialize<T>::get());
  }
};
}  // namespace detail

template <detail::Shallow T>
struct Serialize<Data::Monoid::Dual<T>>
    : detail::WrapperSerialize<Data::Monoid::Dual<T>, T, &Data::Monoid::Dual<T>::getDual> {};
template <detail::Shallow T>
struct Serialize<Data::Monoid::Sum<T>>
    : detail::WrapperSerialize<Data::Monoid::Sum<T>, T, &Data::Monoid::Sum<T>::getSum> {};
template <detail::Shallow T>
struct Serialize<Data::Monoid::Product<T>>
    : detail::WrapperSerialize<Data::Monoid::Product<T>, T, &Data::Monoid::Product<T>::getProduct> {};
template <>
struct Serialize<Data::Monoid::All> : detail::WrapperSerialize<Data::Monoid::All, bool, &Data::Monoid::All::getAll> {};
template <>
struct Serialize<Data::Monoid::Any> : detail::WrapperSerialize<Data::Monoid::Any, bool, &Data::Monoid::Any::getAny> {};
// The optional value they hold, as `std::optional`.
template <detail::Shallow T>
struct Serialize<Data::Monoid::First<T>>
    : detail::WrapperSerialize<Data::Monoid::First<T>, std::optional<T>, &Data::Monoid::First<T>::getFirst> {};
template <detail::Shallow T>
struct Serialize<Data::Monoid::Last<T>>
    : detail::WrapperSerialize<Data::Monoid::Last<T>, std::optional<T>, &Data::Monoid::Last<T>::getLast> {};

// --- tuples ----------------------------------------------------------------------------

namespace detail {
template <class T, class... Ts>
G::Get<std::tuple<T, Ts...>> getTuple() {
  if constexpr (sizeof...(Ts) == 0) {
    return G::fmap([](T x) { return std::tuple<T>(std::move(x)); }, Serialize<T>::get());
  } else {
    return G::liftA2([](T x, std::tuple<Ts...> rest) { return std::tuple_cat(std::tuple<T>(std::move(x)), std::move(rest)); },
                     Serialize<T>::get(), getTuple<Ts...>());
  }
}
template <class... Ts>
P::Put putAll(const Ts&... xs) {
  Data::ByteString::Builder::Builder b;
  ((b = Data::ByteString::Builder::append(std::move(b), Serialize<Ts>::put(xs).unPutPair.builder)), ...);
  return P::tell(std::move(b));
}
}  // namespace detail

// The components one after the other, nothing between them.
template <detail::Shallow... Ts>
  requires(sizeof...(Ts) >= 2)
struct Serialize<std::tuple<Ts...>> {
  static P::Put put(const std::tuple<Ts...>& t) {
    return std::apply([](const Ts&... xs) { return detail::putAll(xs...); }, t);
  }
  static G::Get<std::tuple<Ts...>> get() { return detail::getTuple<Ts...>(); }
};
template <detail::Shallow A, detail::Shallow B>
struct Serialize<std::pair<A, B>> {
  static P::Put put(const std::pair<A, B>& p) { return detail::putAll(p.first, p.second); }
  static G::Get<std::pair<A, B>> get() { return G::getTwoOf(Serialize<A>::get(), Serialize<B>::get()); }
};

// --- generic encoding -------------------------------------------------------------

// The tag's width in bytes for n constructors (0 for one constructor).
constexpr Int tagWidth(Word64 n) noexcept {
  if (n <= 1) return 0;
  if (n - 1 <= 0xFF) return 1;
  if (n - 1 <= 0xFFFF) return 2;
  if (n - 1 <= 0xFFFFFFFFu) return 4;
  return 8;
}

namespace detail {

P::Put putTag(Int width, Word64 code);
// Raises the error of an enumeration's value that is none of its n names:
// its tag cannot hold it.
[[noreturn]] void tagOutOfRange(std::string_view typeName, const std::string& value, Word64 n);
G::Get<Word64> getTag(Int width, Word64 n);
G::Get<Data::Unit::Unit> noConstructors();

template <class T>
constexpr auto members() {
  return Data::Derive::detail::memberPointers<T>(Data::Derive::description<T>());
}

template <Data::Derive::DescribedProduct T>
P::Put putFields(const T& x) {
  return std::apply([&](auto... m) { return putAll(x.*m...); }, members<T>());
}
// Types whose values a product's straight path reads in place: fixed
// widths, and those that give `least` and `read(p, end)` as G::Direct does.
template <class T>
concept ReadsInPlace = FixedSerialize<T> || requires(const Word8*& p, const Word8* end) {
  { Serialize<T>::least } -> std::convertible_to<Int>;
  { Serialize<T>::read(p, end) } -> std::same_as<std::optional<T>>;
};
template <ReadsInPlace T>
constexpr Int leastOf() {
  if constexpr (FixedSerialize<T>)
    return Serialize<T>::size;
  else
    return Serialize<T>::least;
}
template <ReadsInPlace T>
bool readInPlace(T& out, const Word8*& p, const Word8* end) {
  if constexpr (FixedSerialize<T>) {
    if (end - p < Serialize<T>::size) return false;
    out = Serialize<T>::decode(p);
    p += Serialize<T>::size;
    return true;
  } else {
    std::optional<T> v = Serialize<T>::read(p, end);
    if (!v) return false;
    out = std::move(*v);
    return true;
  }
}

template <Data::Derive::DescribedProduct T>
G::Get<T> getFields() {
  using Fields = Data::Derive::detail::FieldsOf<T>;
  if constexpr (std::tuple_size_v<Fields> == 0) {
    return G::pure(T{});
  } else {
    return []<class... F>(std::type_identity<std::tuple<F...>>) {
      G::Get<T> g = G::fmap(
          [](std::tuple<F...> values) {
            T x{};
            [&]<std::size_t... I>(std::index_sequence<I...>) {
              ((x.*std::get<I>(members<T>()) = std::move(std::get<I>(values))), ...);
            }(std::index_sequence_for<F...>{});
            return x;
          },
          getTuple<F...>());
      if constexpr ((ReadsInPlace<F> && ...)) {
        // Every field straight into the value, with no reader between.
        g = G::withDirect(std::move(g), (leastOf<F>() + ...), [](const Word8*& p, const Word8* end) -> std::optional<T> {
          T x{};
          const Word8* q = p;
          bool ok = std::apply([&](auto... m) { return (readInPlace(x.*m, q, end) && ...); }, members<T>());
          if (!ok) return std::nullopt;
          p = q;
          return x;
        });
      }
      return g;
    }(std::type_identity<Fields>{});
  }
}

template <class T>
struct AllFixed : std::false_type {};
template <class... F>
struct AllFixed<std::tuple<F...>> : std::bool_constant<(FixedSerialize<F> && ...)> {};

template <class F>
struct Serializes : std::bool_constant<Shallow<F>> {};
// A described product whose fields all have a binary form and nest only as
// deep as their types.
template <class T>
concept SerializableFields =
    Data::Derive::DescribedProduct<T> && Data::Derive::detail::all<Data::Derive::detail::FieldsOf<T>, Serializes>;
template <class T>
concept FixedFields = SerializableFields<T> && AllFixed<Data::Derive::detail::FieldsOf<T>>::value;
template <class... F>
constexpr Int widthOf(std::type_identity<std::tuple<F...>>) {
  return (Int{0} + ... + Serialize<F>::size);
}

}  // namespace detail

// A described enumeration: its index as the tag. A value that is none of
// its names (a cast from an integer) raises `ErrorCall` at the write.
template <Data::Derive::DescribedEnumeration T>
struct Serialize<T> {
  static constexpr Word64 n = Data::Derive::description<T>().names.size();
  static P::Put put(T x) {
    auto i = +static_cast<std::underlying_type_t<T>>(x);
    if (std::cmp_less(i, 0) || std::cmp_greater_equal(i, n))
      detail::tagOutOfRange(Data::Derive::description<T>().typeName, std::to_string(i), n);
    return detail::putTag(tagWidth(n), static_cast<Word64>(i));
  }
  static G::Get<T> get() {
    if constexpr (n == 0)
      return G::opStarGreater(detail::noConstructors(), G::pure(T{}));
    else
      return G::fmap([](Word64 t) { return static_cast<T>(t); }, detail::getTag(tagWidth(n), n));
  }
};

// A described product (one constructor): its fields in order, no tag.
template <detail::SerializableFields T>
struct Serialize<T> {
  static constexpr bool fieldwise = true;  // what detail::Placed looks for
  static P::Put put(const T& x) { return detail::putFields(x); }
  static G::Get<T> get() { return detail::getFields<T>(); }
};
// A product of fixed-width fields is itself of fixed width.
template <detail::FixedFields T>
struct Serialize<T> {
  static constexpr Int size = detail::widthOf(std::type_identity<Data::Derive::detail::FieldsOf<T>>{});
  static Word8* write(const T& x, Word8* op) noexcept {
    std::apply([&](auto... m) { ((op = Serialize<std::remove_cvref_t<decltype(x.*m)>>::write(x.*m, op)), ...); },
               detail::members<T>());
    return op;
  }
  static T decode(const Word8* p) noexcept {
    T x{};
    std::apply(
        [&](auto... m) {
          ((x.*m = Serialize<std::remove_cvref_t<decltype(x.*m)>>::decode(p),
            p += Serialize<std::remove_cvref_t<decltype(x.*m)>>::size),
           ...);
        },
        detail::members<T>());
    return x;
  }
  static P::Put put(const T& x) { return detail::putFields(x); }
  static G::Get<T> get() {
    G::Get<T> g = detail::getFields<T>();
    g.width = size;
    g.decode = decode;
    return g;
  }
};

// Described alternatives: the tag (the alternative's position), then what
// the alternative holds in its own encoding (a described product's fields,
// a plain `Int`'s 8 bytes, ...).
template <Data::Derive::DescribedAlternatives T>
  requires Data::Derive::detail::allAlternatives<Data::Derive::detail::Variant<T>, detail::Serializes>
struct Serialize<T> {
  using V = Data::Derive::detail::Variant<T>;
  static constexpr Word64 n = std::variant_size_v<V>;
  static P::Put put(const T& x) {
    const V& v = Data::Derive::detail::variantOf(x);
    P::Put tag = detail::putTag(tagWidth(n), static_cast<Word64>(v.index()));
    return std::visit(
        [&](const auto& alt) { return P::opStarGreater(tag, Serialize<std::remove_cvref_t<decltype(alt)>>::put(alt)); },
        v);
  }
  static G::Get<T> get() {
    return G::opGreaterGreaterEqual(detail::getTag(tagWidth(n), n), [](Word64 t) {
      return [&]<std::size_t... I>(std::index_sequence<I...>) {
        G::Get<T> gs[] = {G::fmap([](std::variant_alternative_t<I, V> a) { return T(std::move(a)); },
                                  Serialize<std::variant_alternative_t<I, V>>::get())...};
        return gs[t];
      }(std::make_index_sequence<n>());
    });
  }
};

// --- writing in place ----------------------------------------------------------

namespace detail {

namespace B = Data::ByteString::Builder;

// The longest byte string whose length and bytes go out as one small write.
inline constexpr Int shortString = B::Builder::inlineLimit - 8;

// How far the writing of a value has come: the part (field) being written,
// and whether the length of a byte string in it is out.
struct Placing {
  std::size_t part = 0;
  bool lengthOut = false;
};

// Why a value's writing stopped: nothing (it is all out), room for `need`
// bytes, or a byte string's bytes to hand to the driver as a chunk of their
// own or as a copy across buffers (its length is out then).
struct Stop {
  enum Kind : std::uint8_t { None, Full, Chunk, Copy } kind = None;
  Int need = 0;
  const ByteString* bytes = nullptr;
  B::BuildSignal signal(Word8* op) const {
    if (kind == Full) return B::BuildSignal::bufferFull(need, op);
    if (kind == Chunk) return B::BuildSignal::insertChunk(op, *bytes);
    return B::BuildSignal::wrappedCopy(op, *bytes);
  }
};

// Writes v from op, as its own writer would.
template <PlacedLeaf T>
[[gnu::always_inline]] inline Stop placeLeaf(const T& v, Placing& at, Word8*& op, Word8* ope) {
  if constexpr (FixedSerialize<T>) {
    if (ope - op < Serialize<T>::size) return {Stop::Full, Serialize<T>::size};
    op = Serialize<T>::write(v, op);
    return {};
  } else {
    Int n = v.size();
    if (!at.lengthOut) {
      Int need = n <= shortString ? 8 + n : 8;
      if (ope - op < need) return {Stop::Full, need};
      op = Data::ByteSerial::storeBE(static_cast<Word64>(n), op);
      if (n <= shortString) {
        if (n > 0) std::memcpy(op, v.data(), static_cast<std::size_t>(n));
        op += n;
        return {};
      }
      at.lengthOut = true;
    }
    if (n > B::byteStringCopyLimit) return {Stop::Chunk, 0, &v};
    if (ope - op >= n) {
      std::memcpy(op, v.data(), static_cast<std::size_t>(n));
      op += n;
      return {};
    }
    return {Stop::Copy, 0, &v};
  }
}

template <class T>
constexpr std::size_t partsOf() {
  if constexpr (PlacedLeaf<T>)
    return 1;
  else
    return std::tuple_size_v<Data::Derive::detail::FieldsOf<T>>;
}
// Goes on with x from `at` (the parts are its fields, or x itself); `at`
// starts afresh once x is all out, or handed to the driver.
template <class T>
[[gnu::always_inline]] inline Stop place(const T& x, Placing& at, Word8*& op, Word8* ope) {
  Stop s;
  auto one = [&](const auto& v, std::size_t k) {
    if (at.part != k) return true;
    s = placeLeaf(v, at, op, ope);
    if (s.kind == Stop::Full) return false;
    at.lengthOut = false;
    at.part = k + 1 == partsOf<T>() ? 0 : k + 1;
    return s.kind == Stop::None;
  };
  if constexpr (PlacedLeaf<T>) {
    one(x, 0);
  } else {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (void)(one(x.*std::get<I>(members<T>()), I) && ...);
    }(std::make_index_sequence<partsOf<T>()>());
  }
  return s;
}
// True when the value that stopped with s is all out.
inline bool finished(const Stop& s, const Placing& at) { return s.kind == Stop::None || (s.kind != Stop::Full && at.part == 0); }

// The count, then a build step over a copy of the elements.
template <Placed T>
P::Put placeList(const std::vector<T>& xs) {
  struct Step {
    std::shared_ptr<const std::vector<T>> xs;
    std::size_t i = 0;
    Placing at = {};
    B::BuildSignal operator()(B::BufferRange r) {
      Word8* op = r.op;
      const std::vector<T>& v = *xs;
      while (i < v.size()) {
        Stop s = place(v[i], at, op, r.ope);
        if (finished(s, at)) ++i;
        if (s.kind != Stop::None) return s.signal(op);
      }
      return B::BuildSignal::done(op);
    }
  };
  if (xs.empty()) return P::putWord64be(0);
  return P::tell(B::append(B::word64BE(static_cast<Word64>(xs.size())),
                           B::fromBuildStep(Step{std::make_shared<const std::vector<T>>(xs)})));
}

// What a map's build step walks: a `Data::Map` itself (its nodes are
// shared), a shared copy of a `std::map`'s entries in its order (the bytes
// come when a runner asks, perhaps after the caller's map is gone; one
// block, not a node per entry).
template <class M>
struct HeldMap {
  using Entries = std::vector<std::pair<typename M::key_type, typename M::mapped_type>>;
  std::shared_ptr<const Entries> p;
  explicit HeldMap(const M& m) : p(std::make_shared<const Entries>(m.begin(), m.end())) {}
  const Entries& operator*() const noexcept { return *p; }
};
template <class K, class V>
struct HeldMap<Data::Map::Map<K, V>> {
  Data::Map::Map<K, V> m;
  explicit HeldMap(const Data::Map::Map<K, V>& m) : m(m) {}
  const Data::Map::Map<K, V>& operator*() const noexcept { return m; }
};

// The walk `it` over w is at its end: for a `Data::Map` the cursor's own
// test, without an end iterator to compare with.
template <class W, class It>
[[gnu::always_inline]] inline bool walked(const W& w, const It& it) {
  if constexpr (requires { it == std::default_sentinel; })
    return it == std::default_sentinel;
  else
    return it == w.end();
}

// The count, then a build step over the map's entries, each its key then
// its value.
template <class M>
  requires PlacedLeaf<typename M::key_type> && PlacedLeaf<typename M::mapped_type>
P::Put placeMap(const M& m) {
  using K = typename M::key_type;
  using Walk = std::remove_cvref_t<decltype(*std::declval<const HeldMap<M>&>())>;
  using It = decltype(std::declval<const Walk&>().begin());
  using Entry = std::remove_cvref_t<decltype(*std::declval<It>())>;
  struct Step {
    HeldMap<M> m;
    // The entry being written, and the walk at the one after it.
    const Entry* cur = nullptr;
    std::optional<It> it;
    Placing at = {};
    B::BuildSignal operator()(B::BufferRange r) {
      Word8* op = r.op;
      const Walk& map = *m;
      if (!it) it.emplace(map.begin());
      for (;;) {
        if (!cur) {
          if (detail::walked(map, *it)) return B::BuildSignal::done(op);
          cur = &**it;
          ++*it;
          // The next key's bytes, which live apart from its node, start
          // coming while this entry is written.
          if constexpr (std::same_as<K, ByteString>)
            if (!detail::walked(map, *it)) __builtin_prefetch(P::detail::keyOf(**it).data());
        }
        // The key, then the value (`at.part` 1 once the key is out).
        Stop s;
        if (at.part == 0) {
          Placing key{0, at.lengthOut};
          s = place(P::detail::keyOf(*cur), key, op, r.ope);
          at.lengthOut = key.lengthOut;
          if (finished(s, key)) at = {1, false};
        }
        if (s.kind == Stop::None) {
          Placing value{0, at.lengthOut};
          s = place(P::detail::valueOf(*cur), value, op, r.ope);
          at.lengthOut = value.lengthOut;
          if (finished(s, value)) {
            at = {};
            cur = nullptr;
          }
        }
        if (s.kind != Stop::None) return s.signal(op);
      }
    }
  };
  if (m.size() == 0) return P::putWord64be(0);
  Step step{HeldMap<M>(m), nullptr, std::nullopt, {}};
  return P::tell(B::append(B::word64BE(static_cast<Word64>(m.size())), B::fromBuildStep(std::move(step))));
}

}  // namespace detail

// --- types whose values nest to any depth ---------------------------------------

namespace detail {

// A type whose values nest (it holds itself, or a part of it does) is
// written and read with the same bytes as any other, but by loops over
// explicit stacks, so that a level of nesting costs heap and no native
// frame: the writer expands one value at a time into its parts' bytes and
// the values that nest in it; the reader keeps a frame per value being read
// (`G::detail::Nesting`), and the value is built from the finished frames
// at the end, again by a loop.
//
// `Nest<T>` says how: as its parts in order (Fields), as a count and that
// many elements (Counted), or as a tag that chooses one part or none
// (Choice).
enum class NestKind : std::uint8_t { Fields, Counted, Choice };

// The reader of a part that does not nest, made once.
template <class L>
const G::Get<L>& readerOf() {
  return Data::Lazy::once([] { return Serialize<L>::get(); });
}

template <Data::Derive::DescribedProduct T>
struct Nest<T> {
  static constexpr NestKind kind = NestKind::Fields;
  using Parts = Data::Derive::detail::FieldsOf<T>;
  template <class W>
  static void write(const T& x, W& w) {
    std::apply([&](auto... m) { (w.part(x.*m), ...); }, detail::members<T>());
  }
  static T make(Parts&& values) {
    T x{};
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      ((x.*std::get<I>(detail::members<T>()) = std::move(std::get<I>(values))), ...);
    }(std::make_index_sequence<std::tuple_size_v<Parts>>());
    return x;
  }
};

template <Data::Derive::DescribedAlternatives T>
struct Nest<T> {
  using V = Data::Derive::detail::Variant<T>;
  static constexpr NestKind kind = NestKind::Choice;
  static constexpr Word64 n = std::variant_size_v<V>;
  using Parts = typename AlternativesOf<V>::type;
  using Tag = Word64;
  static const G::Get<Word64>& tag() {
    return Data::Lazy::once([] { return detail::getTag(tagWidth(n), n); });
  }
  static std::size_t choose(Word64 t) { return static_cast<std::size_t>(t); }
  template <std::size_t I, class A>
  static T make(A&& a) {
    return T(std::forward<A>(a));
  }
  template <class W>
  static void write(const T& x, W& w) {
    const V& v = Data::Derive::detail::variantOf(x);
    w.bytes(detail::putTag(tagWidth(n), static_cast<Word64>(v.index())));
    std::visit([&](const auto& a) { w.part(a); }, v);
  }
};

template <class E>
struct Nest<std::vector<E>> {
  static constexpr NestKind kind = NestKind::Counted;
  using Element = E;
  template <class W>
  static void write(const std::vector<E>& xs, W& w) {
    w.bytes(P::putWord64be(static_cast<Word64>(xs.size())));
    for (const E& x : xs) w.part(x);
  }
  static std::vector<E> make(std::vector<E>&& xs) { return std::move(xs); }
};

template <class T>
struct Nest<std::optional<T>> {
  static constexpr NestKind kind = NestKind::Choice;
  using Parts = std::tuple<T>;
  using Tag = Word8;
  static const G::Get<Word8>& tag() { return detail::readerOf<Word8>(); }
  static std::size_t choose(Word8 t) { return t == 0 ? 1 : 0; }
  static std::optional<T> none() { return std::nullopt; }
  template <std::size_t I>
  static std::optional<T> make(T&& x) {
    return std::optional<T>(std::move(x));
  }
  template <class W>
  static void write(const std::optional<T>& m, W& w) {
    w.bytes(P::putWord8(m ? 1 : 0));
    if (m) w.part(*m);
  }
};

template <class A, class B>
struct Nest<Data::Either::Either<A, B>> {
  using E = Data::Either::Either<A, B>;
  static constexpr NestKind kind = NestKind::Choice;
  using Parts = std::tuple<A, B>;
  using Tag = Word8;
  static const G::Get<Word8>& tag() { return detail::readerOf<Word8>(); }
  static std::size_t choose(Word8 t) { return t == 0 ? 0 : 1; }
  template <std::size_t I, class X>
  static E make(X&& x) {
    if constexpr (I == 0)
      return E(Data::Either::Left<A>{std::forward<X>(x)});
    else
      return E(Data::Either::Right<B>{std::forward<X>(x)});
  }
  template <class W>
  static void write(const E& e, W& w) {
    w.bytes(P::putWord8(e.isLeft() ? 0 : 1));
    if (e.isLeft())
      w.part(e.left());
    else
      w.part(e.right());
  }
};

template <class... Ts>
  requires(sizeof...(Ts) >= 2)
struct Nest<std::tuple<Ts...>> {
  static constexpr NestKind kind = NestKind::Fields;
  using Parts = std::tuple<Ts...>;
  template <class W>
  static void write(const Parts& t, W& w) {
    std::apply([&](const Ts&... xs) { (w.part(xs), ...); }, t);
  }
  static Parts make(Parts&& values) { return std::move(values); }
};
template <class A, class B>
struct Nest<std::pair<A, B>> {
  static constexpr NestKind kind = NestKind::Fields;
  using Parts = std::tuple<A, B>;
  template <class W>
  static void write(const std::pair<A, B>& p, W& w) {
    w.part(p.first);
    w.part(p.second);
  }
  static std::pair<A, B> make(Parts&& values) {
    return std::pair<A, B>(std::move(std::get<0>(values)), std::move(std::get<1>(values)));
  }
};

// A one-field wrapper: its field.
template <class W, class T, T W::*field>
struct WrapperNest {
  static constexpr NestKind kind = NestKind::Fields;
  using Parts = std::tuple<T>;
  template <class Wr>
  static void write(const W& x, Wr& w) {
    w.part(x.*field);
  }
  static W make(Parts&& values) { return W{std::move(std::get<0>(values))}; }
};
template <class T>
struct Nest<Data::Monoid::Dual<T>> : WrapperNest<Data::Monoid::Dual<T>, T, &Data::Monoid::Dual<T>::getDual> {};
template <class T>
struct Nest<Data::Monoid::Sum<T>> : WrapperNest<Data::Monoid::Sum<T>, T, &Data::Monoid::Sum<T>::getSum> {};
template <class T>
struct Nest<Data::Monoid::Product<T>>
    : WrapperNest<Data::Monoid::Product<T>, T, &Data::Monoid::Product<T>::getProduct> {};
template <class T>
struct Nest<Data::Monoid::First<T>>
    : WrapperNest<Data::Monoid::First<T>, std::optional<T>, &Data::Monoid::First<T>::getFirst> {};
template <class T>
struct Nest<Data::Monoid::Last<T>>
    : WrapperNest<Data::Monoid::Last<T>, std::optional<T>, &Data::Monoid::Last<T>::getLast> {};

// Containers read as the list of their elements or entries and built from
// it, and written from their own walk (nothing is copied).
template <class E>
struct ListedNest {
  static constexpr NestKind kind = NestKind::Counted;
  using Element = E;
};
template <class A>
  requires Data::Ord::IsOrd<A>
struct Nest<Data::Set::Set<A>> : ListedNest<A> {
  template <class W>
  static void write(const Data::Set::Set<A>& s, W& w) {
    w.bytes(P::putWord64be(static_cast<Word64>(s.size())));
    for (const A& x : s) w.part(x);
  }
  static Data::Set::Set<A> make(std::vector<A>&& xs) { return Data::Set::fromList(std::move(xs)); }
};
template <class K, class V>
  requires Data::Ord::IsOrd<K>
struct Nest<Data::Map::Map<K, V>> : ListedNest<std::pair<K, V>> {
  template <class W>
  static void write(const Data::Map::Map<K, V>& m, W& w) {
    w.bytes(P::putWord64be(static_cast<Word64>(m.size())));
    for (const auto& e : m) {
      w.part(P::detail::keyOf(e));
      w.part(P::detail::valueOf(e));
    }
  }
  static Data::Map::Map<K, V> make(std::vector<std::pair<K, V>>&& xs) {
    return G::detail::mapOfEntries(std::move(xs));
  }
};
template <class K, class V, class C, class A>
  requires std::default_initializable<std::map<K, V, C, A>>
struct Nest<std::map<K, V, C, A>> : ListedNest<std::pair<K, V>> {
  template <class W>
  static void write(const std::map<K, V, C, A>& m, W& w) {
    w.bytes(P::putWord64be(static_cast<Word64>(m.size())));
    for (const auto& [k, v] : m) {
      w.part(k);
      w.part(v);
    }
  }
  static std::map<K, V, C, A> make(std::vector<std::pair<K, V>>&& xs) {
    return detail::stdMapOf<std::map<K, V, C, A>>(std::move(xs));
  }
};
template <class V>
struct Nest<Data::IntMap::IntMap<V>> : ListedNest<std::pair<Int, V>> {
  template <class W>
  static void write(const Data::IntMap::IntMap<V>& m, W& w) {
    w.bytes(P::putWord64be(static_cast<Word64>(m.size())));
    for (auto e : m) {
      w.bytes(P::putInt64be(e.key));
      w.part(e.value.force());
    }
  }
  static Data::IntMap::IntMap<V> make(std::vector<std::pair<Int, V>>&& xs) {
    return Data::IntMap::fromList(std::move(xs));
  }
};
template <class A>
struct Nest<Data::Sequence::Seq<A>> : ListedNest<A> {
  template <class W>
  static void write(const Data::Sequence::Seq<A>& s, W& w) {
    w.bytes(P::putWord64be(static_cast<Word64>(s.size())));
    for (const A& x : s) w.part(x);
  }
  static Data::Sequence::Seq<A> make(std::vector<A>&& xs) { return Data::Sequence::fromList(std::move(xs)); }
};
// A node: its label, then its subtrees as a list.
template <class A>
struct Nest<Data::Tree::Tree<A>> {
  using T = Data::Tree::Tree<A>;
  static constexpr NestKind kind = NestKind::Fields;
  using Parts = std::tuple<A, std::vector<T>>;
  template <class W>
  static void write(const T& t, W& w) {
    w.part(t.rootLabel.force());
    Word64 n = 0;
    for (auto it = t.subForest.begin(); it != t.subForest.end(); ++it) ++n;
    w.bytes(P::putWord64be(n));
    for (const T& c : t.subForest) w.part(c);
  }
  static T make(Parts&& values) {
    return Data::Tree::Node(std::move(std::get<0>(values)), Data::List::fromVector(std::move(std::get<1>(values))));
  }
};
// The bounds, then the elements; built as the shallow reader builds it, and
// refused as it refuses bounds too wide for the elements read.
template <class I, class E>
  requires Data::Ix::IsIx<I>
struct Nest<Data::Array::Array<I, E>> {
  using Arr = Data::Array::Array<I, E>;
  static constexpr NestKind kind = NestKind::Fields;
  using Parts = std::tuple<std::pair<I, I>, std::vector<E>>;
  template <class W>
  static void write(const Arr& a, W& w) {
    w.part(a.bounds().first);
    w.part(a.bounds().second);
    w.bytes(P::putWord64be(static_cast<Word64>(a.numElements())));
    for (Int k = 0; k < a.numElements(); ++k) w.part(unsafeAt(a, k));
  }
  // Why the bounds cannot take the k elements read from `bytes` bytes.
  static std::string fault(const std::pair<I, I>& bounds, std::size_t k, Int bytes) {
    return G::detail::arrayRangeFault(Data::Ix::rangeSize(bounds), k, bytes);
  }
  static Arr make(Parts&& values) {
    return Data::Array::listArray<I>(std::move(std::get<0>(values)), std::move(std::get<1>(values)));
  }
};


// --- writing ---

// Writes values that nest: what is due next goes out at once, a part that
// nests waits with the bytes after it on an explicit stack of pieces until
// the writer reaches it.
class NestedWriter {
 public:
  // The bytes of p, next in order.
  void bytes(const P::Put& p);
  // A part, next in order.
  template <class T>
  void part(const T& x) {
    if constexpr (Recursive<T>)
      later(&x, &NestedWriter::expand<T>);
    else
      bytes(Serialize<T>::put(x));
  }
  // Expands every part that waits, in order.
  P::Put run();

 private:
  using Expand = void (*)(const void*, NestedWriter&);
  struct Piece {
    B::Builder bytes;
    const void* part = nullptr;  // a value that nests, when not null
    Expand expand = nullptr;
  };
  template <class T>
  static void expand(const void* p, NestedWriter& w) {
    Nest<T>::write(*static_cast<const T*>(p), w);
  }
  void later(const void* p, Expand e);

  B::Builder out_;
  std::vector<Piece> waiting_;  // innermost on top, once a value is expanded
  bool behind_ = false;         // a part of the value being expanded waits
};

template <class T>
P::Put putNested(const T& x) {
  NestedWriter w;
  w.part(x);
  return w.run();
}

// --- reading ---

template <class X>
struct FieldsFrame;
template <class X>
struct CountedFrame;
template <class X>
struct ChoiceFrame;
template <class X>
using FrameOf = std::conditional_t<Nest<X>::kind == NestKind::Fields, FieldsFrame<X>,
                                   std::conditional_t<Nest<X>::kind == NestKind::Counted, CountedFrame<X>, ChoiceFrame<X>>>;

// Where a frame keeps a part: a part that nests as its finished frame, any
// other as its value.
template <class P>
using Slot = std::conditional_t<Recursive<P>, G::detail::DoneRef, std::optional<P>>;
template <class Parts>
struct SlotsOf;
template <class... P>
struct SlotsOf<std::tuple<P...>> {
  using type = std::tuple<Slot<P>...>;
};

// Calls f with std::integral_constant<std::size_t, i>, for i below N.
template <std::size_t N, class F>
void atIndex(std::size_t i, F&& f) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (void)((i == I ? (f(std::integral_constant<std::size_t, I>{}), true) : false) || ...);
  }(std::make_index_sequence<N>());
}

// The frames copy and move themselves into the nesting's blocks.
template <class F>
struct FrameBase : G::detail::Frame {
  std::size_t size() const noexcept override { return sizeof(F); }
  G::detail::Frame* copyTo(void* at) const override { return new (at) F(static_cast<const F&>(*this)); }
  G::detail::Frame* moveTo(void* at) override { return new (at) F(std::move(static_cast<F&>(*this))); }
};

// Values being built, last-in first-out: a finished frame's value replaces
// those of its children, the topmost ones.
struct Value {
  virtual ~Value() = default;
  Value* below = nullptr;
  virtual std::size_t size() const noexcept = 0;
};
template <class X>
struct ValueOf final : Value {
  explicit ValueOf(X v) : x(std::move(v)) {}
  std::size_t size() const noexcept override { return sizeof(ValueOf); }
  X x;
};
using Values = G::detail::Stack<Value>;
// The k values on top of `values`, lowest first.
void topValues(const Values& values, std::size_t k, Value** out) noexcept;
template <class X>
X takeValue(Value* v) {
  return std::move(static_cast<ValueOf<X>*>(v)->x);
}

// A finished frame: the parts it read, and how its value is built from
// them once its children's values are (by `buildAll`, a loop over an
// explicit stack). A node that nothing else holds gives up its parts; one
// that a sealed block still shares (a continuation may be applied again)
// is copied from.
struct Finish : G::detail::Done {
  // How many of its parts are the finished frames of children, and the
  // i-th of them.
  virtual std::size_t nested() const noexcept = 0;
  virtual G::detail::DoneRef child(std::size_t i, bool own) = 0;
  // Replaces its children's values, the topmost `nested()`, by its own.
  virtual void build(Values& values, bool own) = 0;
};
void buildAll(G::detail::DoneRef root, Values& values);
// A part: moved out of a node that nothing else holds, copied otherwise.
template <class V>
V taken(V& v, bool own) {
  if (own) return std::move(v);
  return v;
}
// The value of the finished outermost frame.
template <class X>
X built(G::detail::DoneRef root) {
  alignas(G::detail::Lifo::align) std::byte first[256];
  Values values(first, sizeof first);
  detail::buildAll(std::move(root), values);
  X x = detail::takeValue<X>(values.top());
  values.pop();
  return x;
}

// The position of part I among the parts of Parts that nest.
template <class Parts, std::size_t I>
constexpr std::size_t nestedBefore() {
  return []<std::size_t... J>(std::index_sequence<J...>) {
    return (std::size_t{0} + ... + (Recursive<std::tuple_element_t<J, Parts>> ? 1 : 0));
  }(std::make_index_sequence<I>());
}

template <class X>
struct FieldsFrame final : FrameBase<FieldsFrame<X>> {
  using Step = G::detail::Frame::Step;
  using Parts = typename Nest<X>::Parts;
  static constexpr std::size_t partCount = std::tuple_size_v<Parts>;
  template <std::size_t I>
  using Part = std::tuple_element_t<I, Parts>;
  using Slots = typename SlotsOf<Parts>::type;
  static constexpr std::size_t nestedCount = detail::nestedBefore<Parts, partCount>();
  // Arrays check their bounds against the bytes they were read from.
  static constexpr bool checked = requires { &Nest<X>::fault; };
  struct NoStart {};

  Slots slots;
  std::size_t next = 0;
  [[no_unique_address]] std::conditional_t<checked, Int, NoStart> start{};

  FieldsFrame() {
    if constexpr (checked) start = -1;
  }
  Step step(G::detail::Nesting& n) override {
    if constexpr (checked)
      if (start < 0) start = n.st.consumed;
    while (next < partCount) {
      Step s = Step::Next;
      detail::atIndex<partCount>(next, [&](auto i) { s = at<decltype(i)::value>(n); });
      if (s != Step::Next) return s;
    }
    if constexpr (checked) {
      std::size_t k;
      if constexpr (Recursive<Part<1>>)
        k = static_cast<const typename CountedFrame<Part<1>>::Done&>(*std::get<1>(slots)).children.size();
      else
        k = std::get<1>(slots)->size();
      std::string fault = Nest<X>::fault(*std::get<0>(slots), k, n.st.consumed - start);
      if (!fault.empty()) return n.fail(std::move(fault));
    }
    return Step::Finished;
  }
  template <std::size_t I>
  Step at(G::detail::Nesting& n) {
    using P = Part<I>;
    if constexpr (Recursive<P>) {
      n.push<FrameOf<P>>();
      return Step::Child;
    } else {
      return n.read(detail::readerOf<P>(), &FieldsFrame::accept<I>) ? Step::Next : Step::Stopped;
    }
  }
  template <std::size_t I>
  static void accept(G::detail::Frame& f, Part<I>&& v) {
    auto& self = static_cast<FieldsFrame&>(f);
    std::get<I>(self.slots).emplace(std::move(v));
    ++self.next;
  }
  void adopt(G::detail::DoneRef child) override {
    detail::atIndex<partCount>(next, [&](auto i) {
      if constexpr (Recursive<Part<decltype(i)::value>>) std::get<decltype(i)::value>(slots) = std::move(child);
    });
    ++next;
  }
  G::detail::DoneRef finish() override { return Data::Node::make<Done>(std::move(slots)); }

  struct Done final : Finish {
    explicit Done(Slots s) : slots(std::move(s)) {}
    Slots slots;
    std::size_t nested() const noexcept override { return nestedCount; }
    G::detail::DoneRef child(std::size_t i, bool own) override {
      G::detail::DoneRef c;
      [&]<std::size_t... I>(std::index_sequence<I...>) {
        auto one = [&]<std::size_t J>(std::integral_constant<std::size_t, J>) {
          if constexpr (Recursive<Part<J>>)
            if (detail::nestedBefore<Parts, J>() == i) c = detail::taken(std::get<J>(slots), own);
        };
        (one(std::integral_constant<std::size_t, I>{}), ...);
      }(std::make_index_sequence<partCount>());
      return c;
    }
    void build(Values& values, bool own) override {
      Value* children[nestedCount + 1];
      detail::topValues(values, nestedCount, children);
      auto part = [&]<std::size_t I>(std::integral_constant<std::size_t, I>) -> Part<I> {
        if constexpr (Recursive<Part<I>>)
          return detail::takeValue<Part<I>>(children[detail::nestedBefore<Parts, I>()]);
        else
          return detail::taken(*std::get<I>(slots), own);
      };
      X x = [&]<std::size_t... I>(std::index_sequence<I...>) {
        return Nest<X>::make(Parts(part(std::integral_constant<std::size_t, I>{})...));
      }(std::make_index_sequence<partCount>());
      for (std::size_t k = 0; k < nestedCount; ++k) values.pop();
      values.open<ValueOf<X>>(std::move(x));
    }
  };
};

template <class X>
struct CountedFrame final : FrameBase<CountedFrame<X>> {
  using Step = G::detail::Frame::Step;
  using E = typename Nest<X>::Element;
  static_assert(Recursive<E>, "a list nests only through its elements");
  std::optional<Word64> left;  // elements still to read, once the count is in
  G::detail::Segments<G::detail::DoneRef> before;  // finished elements sealed by suspensions
  std::vector<G::detail::DoneRef> children;        // those finished since

  Step step(G::detail::Nesting& n) override {
    if (!left && !n.read(detail::readerOf<Word64>(), &CountedFrame::count)) return Step::Stopped;
    if (*left == 0) return Step::Finished;
    n.push<FrameOf<E>>();
    return Step::Child;
  }
  static void count(G::detail::Frame& f, Word64&& c) { static_cast<CountedFrame&>(f).left = c; }
  void adopt(G::detail::DoneRef child) override {
    children.push_back(std::move(child));
    --*left;
  }
  void seal() override {
    before = G::detail::seal(std::move(before), children);
    children.clear();
  }
  G::detail::DoneRef finish() override {
    return Data::Node::make<Done>(G::detail::collect(before, std::move(children)));
  }

  struct Done final : Finish {
    explicit Done(std::vector<G::detail::DoneRef> c) : children(std::move(c)) {}
    std::vector<G::detail::DoneRef> children;
    std::size_t nested() const noexcept override { return children.size(); }
    G::detail::DoneRef child(std::size_t i, bool own) override { return detail::taken(children[i], own); }
    void build(Values& values, bool) override {
      std::vector<Value*> elements(children.size());
      detail::topValues(values, elements.size(), elements.data());
      std::vector<E> xs;
      xs.reserve(elements.size());
      for (Value* v : elements) xs.push_back(detail::takeValue<E>(v));
      for (std::size_t k = 0; k < elements.size(); ++k) values.pop();
      values.open<ValueOf<X>>(Nest<X>::make(std::move(xs)));
    }
  };
};

template <class X>
struct ChoiceFrame final : FrameBase<ChoiceFrame<X>> {
  using Step = G::detail::Frame::Step;
  using Parts = typename Nest<X>::Parts;
  static constexpr std::size_t partCount = std::tuple_size_v<Parts>;
  template <std::size_t I>
  using Part = std::tuple_element_t<I, Parts>;
  using Slots = typename SlotsOf<Parts>::type;
  using Tag = typename Nest<X>::Tag;

  std::optional<std::size_t> choice;  // the part the tag chose (partCount: none)
  bool have = false;                   // that part is read
  Slots slots;

  Step step(G::detail::Nesting& n) override {
    if (!choice && !n.read(Nest<X>::tag(), &ChoiceFrame::chosen)) return Step::Stopped;
    if (*choice == partCount || have) return Step::Finished;
    Step s = Step::Finished;
    detail::atIndex<partCount>(*choice, [&](auto i) {
      constexpr std::size_t I = decltype(i)::value;
      using P = Part<I>;
      if constexpr (Recursive<P>) {
        n.push<FrameOf<P>>();
        s = Step::Child;
      } else {
        s = n.read(detail::readerOf<P>(), &ChoiceFrame::accept<I>) ? Step::Finished : Step::Stopped;
      }
    });
    return s;
  }
  static void chosen(G::detail::Frame& f, Tag&& t) { static_cast<ChoiceFrame&>(f).choice = Nest<X>::choose(t); }
  template <std::size_t I>
  static void accept(G::detail::Frame& f, Part<I>&& v) {
    auto& self = static_cast<ChoiceFrame&>(f);
    std::get<I>(self.slots).emplace(std::move(v));
    self.have = true;
  }
  void adopt(G::detail::DoneRef child) override {
    detail::atIndex<partCount>(*choice, [&](auto i) {
      if constexpr (Recursive<Part<decltype(i)::value>>) std::get<decltype(i)::value>(slots) = std::move(child);
    });
    have = true;
  }
  G::detail::DoneRef finish() override { return Data::Node::make<Done>(*choice, std::move(slots)); }

  struct Done final : Finish {
    Done(std::size_t c, Slots s) : choice(c), slots(std::move(s)) {}
    std::size_t choice;
    Slots slots;
    bool nesting() const noexcept {
      bool r = false;
      detail::atIndex<partCount>(choice, [&](auto i) { r = Recursive<Part<decltype(i)::value>>; });
      return r;
    }
    std::size_t nested() const noexcept override { return nesting() ? 1 : 0; }
    G::detail::DoneRef child(std::size_t, bool own) override {
      G::detail::DoneRef c;
      detail::atIndex<partCount>(choice, [&](auto i) {
        if constexpr (Recursive<Part<decltype(i)::value>>) c = detail::taken(std::get<decltype(i)::value>(slots), own);
      });
      return c;
    }
    void build(Values& values, bool own) override {
      if constexpr (requires { Nest<X>::none(); }) {
        if (choice == partCount) {
          values.open<ValueOf<X>>(Nest<X>::none());
          return;
        }
      }
      detail::atIndex<partCount>(choice, [&](auto i) {
        constexpr std::size_t I = decltype(i)::value;
        if constexpr (Recursive<Part<I>>) {
          X x = Nest<X>::template make<I>(detail::takeValue<Part<I>>(values.top()));
          values.pop();
          values.open<ValueOf<X>>(std::move(x));
        } else {
          values.open<ValueOf<X>>(Nest<X>::template make<I>(detail::taken(*std::get<I>(slots), own)));
        }
      });
    }
  };
};

template <class X>
G::Get<X> getNested() {
  return G::makeGet<X>([](G::State st, const G::FailureK& fk, const G::SuccessK<X>& sk) {
    return G::detail::Nesting::start<FrameOf<X>>(
        std::move(st), fk, G::Fn<G::AnyResult(G::State, G::detail::DoneRef)>([sk](G::State s, G::detail::DoneRef root) {
          return sk(std::move(s), detail::built<X>(std::move(root)));
        }));
  });
}

}  // namespace detail

// A type whose values nest to any depth (one that holds itself, or holds
// one that does): the bytes of the generic encoding and of the containers,
// as for any other type, written and read without a native frame per level.
template <class T>
  requires detail::Recursive<T> && IsSerialize<T>
struct Serialize<T> {
  static P::Put put(const T& x) { return detail::putNested(x); }
  static G::Get<T> get() { return detail::getNested<T>(); }
};

}  // namespace Data::Serialize

}  // namespace tarnik
