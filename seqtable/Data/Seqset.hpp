#pragma once
// Insertion-ordered hash sets: a sequence-backed ordered map from the
// elements to the unit value, each operation the map's with the unit filled
// in or dropped. Elements are listed, folded and shown in the order of
// their first insertion.

#include <string>
#include <utility>
#include <vector>

#include <Control/DeepSeq.hpp>
#include <Data/Seqtable/Seq.hpp>
#include <Data/Unit.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::Seqset {

using Data::Int::Int;
using Data::Lazy::Lazy;
using Data::List::List;
using Data::Unit::Unit;
using Data::Seqtable::Seq::Identity;

// The element needs hashing and equality: an element without them is
// refused where the set type is named, the parameter's name saying what to
// do.
template <class describe_T_with_describe_and_include_Data_Derive_hpp_or_give_it_equality_and_a_Hashable_instance>
  requires Data::Hashable::IsHashableOrIncomplete<describe_T_with_describe_and_include_Data_Derive_hpp_or_give_it_equality_and_a_Hashable_instance>
class Seqset {
  using A = describe_T_with_describe_and_include_Data_Derive_hpp_or_give_it_equality_and_a_Hashable_instance;

 public:
  using Map = Data::Seqtable::Seq::Seqtable<A, Unit>;
  // grainpack writes no such set: its refusal of one names a Data::Set or a
  // list of the elements in its place (grainpack is not linked here).
  using noBinaryFormUseDataSet = void;

  Seqset() = default;
  explicit Seqset(Map m) : map_(std::move(m)) {}

  const Map& asMap() const noexcept { return map_; }
  // The map, for a hand-over form of the map: it is handed over in place, so
  // that a raise leaves the set as it was.
  Map&& takeMap() && noexcept { return std::move(map_); }

 private:
  Map map_;
};

namespace detail {
namespace S = Data::Seqtable::Seq;
inline const Lazy<Unit>& unit() {
  static const Lazy<Unit> u{Unit{}};
  return u;
}
}  // namespace detail

template <class A>
const typename Seqset<A>::Map& asMap(const Seqset<A>& s) noexcept {
  return s.asMap();
}

template <class A>
Seqset<A> empty() {
  return Seqset<A>();
}

// Each distinct element once, in the order of its first occurrence, the
// first occurrence's object kept.
template <class A>
Seqset<A> fromList(const std::vector<A>& xs) {
  std::vector<std::pair<A, Lazy<Unit>>> ps;
  ps.reserve(xs.size());
  for (const A& x : xs) ps.emplace_back(x, detail::unit());
  return Seqset<A>(detail::S::fromList(ps));
}
template <class A>
Seqset<A> fromList(std::initializer_list<A> xs) {
  return fromList(std::vector<A>(xs));
}
template <class A>
Seqset<A> singleton(const A& x) {
  return fromList(std::vector<A>{x});
}
// Refused: an element without hashing (the error names it, or its part at
// fault, and the remedy).
template <class A>
  requires(!Data::Hashable::IsHashable<A>)
typename Data::Hashable::NoHashing<A>::type empty();
template <class A>
  requires(!Data::Hashable::IsHashable<A>)
typename Data::Hashable::NoHashing<A>::type fromList(const std::vector<A>& xs);
template <class A>
  requires(!Data::Hashable::IsHashable<A>)
typename Data::Hashable::NoHashing<A>::type fromList(std::initializer_list<A> xs);
template <class A>
  requires(!Data::Hashable::IsHashable<A>)
typename Data::Hashable::NoHashing<A>::type singleton(const A& x);

template <class A>
List<A> toList(const Seqset<A>& s) {
  return detail::S::keys(s.asMap());
}
template <class A>
bool null(const Seqset<A>& s) noexcept {
  return detail::S::null(s.asMap());
}
template <class A>
Int size(const Seqset<A>& s) noexcept {
  return detail::S::size(s.asMap());
}
template <class A>
bool member(const Identity<A>& x, const Seqset<A>& s) {
  return detail::S::member(x, s.asMap());
}

// x last when new; an equal element keeps its place and is replaced by x.
// A set handed over changes as its map does: in place where it is the sole
// holder, and not at all when the call raises.
template <class A>
Seqset<A> insert(const Identity<A>& x, Seqset<A>&& s) {
  return Seqset<A>(detail::S::insert(x, detail::unit(), std::move(s).takeMap()));
}
template <class A>
Seqset<A> insert(const Identity<A>& x, const Seqset<A>& s) {
  return Data::Seqset::insert(x, Seqset<A>(s));
}
template <class A>
Seqset<A> delete_(const Identity<A>& x, Seqset<A>&& s) {
  return Seqset<A>(detail::S::delete_(x, std::move(s).takeMap()));
}
template <class A>
Seqset<A> delete_(const Identity<A>& x, const Seqset<A>& s) {
  return Data::Seqset::delete_(x, Seqset<A>(s));
}

// s1's elements in order, then s2's new ones in s2's order; a shared
// element keeps s1's place and holds s2's object.
template <class A>
Seqset<A> union_(const Seqset<A>& s1, const Seqset<A>& s2) {
  return Seqset<A>(detail::S::union_(s1.asMap(), s2.asMap()));
}
template <class A>
Seqset<A> unions(const std::vector<Seqset<A>>& ss) {
  Seqset<A> acc;
  for (const auto& s : ss) acc = union_(acc, s);
  return acc;
}
template <class A>
Seqset<A> difference(const Seqset<A>& s1, const Seqset<A>& s2) {
  return Seqset<A>(detail::S::difference(s1.asMap(), s2.asMap()));
}
template <class A>
Seqset<A> intersection(const Seqset<A>& s1, const Seqset<A>& s2) {
  return Seqset<A>(detail::S::intersection(s1.asMap(), s2.asMap()));
}
template <class P, class A>
Seqset<A> filter(P p, const Seqset<A>& s) {
  return Seqset<A>(detail::S::filterWithKey([&p](const A& x, const Lazy<Unit>&) { return bool(p(x)); }, s.asMap()));
}
// The images in order; equal images kept once, where the first stood.
template <class F, class A>
auto map(F f, const Seqset<A>& s) {
  using B = std::decay_t<std::invoke_result_t<F&, const A&>>;
  std::vector<B> images;
  images.reserve(static_cast<std::size_t>(size(s)));
  detail::S::detail::forLive(s.asMap(), [&](const A& x, const Lazy<Unit>&) { images.push_back(f(x)); });
  return fromList(images);
}

// f(e1, f(e2, ... z)), the rest handed to f deferred.
template <class F, class B, class A>
B foldr(F f, B z, const Seqset<A>& s) {
  return detail::S::foldrWithKey([f = std::move(f)](const A& x, const Lazy<Unit>&, Lazy<B> rest) { return B(f(x, std::move(rest))); },
                                 std::move(z), s.asMap());
}
template <class F, class B, class A>
B foldlPrime(F f, B z, const Seqset<A>& s) {
  return detail::S::foldlWithKeyPrime([&f](B acc, const A& x, const Lazy<Unit>&) { return B(f(std::move(acc), x)); },
                                      std::move(z), s.asMap());
}

}  // namespace Data::Seqset

// "fromList " and the elements in the element type's own list form.
template <class A>
  requires tarnik::Text::Show::IsShow<A>
struct tarnik::Text::Show::Show<Data::Seqset::Seqset<A>> : tarnik::Text::Show::ShowDefaults<Data::Seqset::Seqset<A>> {
  static void showsPrec(Data::Int::Int d, const Data::Seqset::Seqset<A>& s, std::string& out) {
    if (d > 10) out += '(';
    out += "fromList ";
    std::vector<A> xs;
    for (const A& x : Data::Seqset::toList(s)) xs.push_back(x);
    tarnik::Text::Show::Show<A>::showList(xs, out);
    if (d > 10) out += ')';
  }
};

template <class A>
  requires Control::DeepSeq::IsNFData<A>
struct Control::DeepSeq::NFData<Data::Seqset::Seqset<A>> {
  static void rnf(const Data::Seqset::Seqset<A>& s) { Control::DeepSeq::rnf(s.asMap()); }
};

}  // namespace tarnik
