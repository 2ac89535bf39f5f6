#pragma once
// Optional pieces of help text, and the joins that put separators only
// between the pieces that are present.
#include <Control/Applicative.hpp>
#include <Control/Monad.hpp>
#include <Data/Functor.hpp>
#include <Data/Monoid.hpp>
#include <Data/Semigroup.hpp>
#include <Text/PrettyPrint/ANSI/Tintra/Internal.hpp>
#include <Text/Show.hpp>

#include <concepts>
#include <initializer_list>
#include <optional>
#include <ranges>
#include <type_traits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnik {

namespace Argwise::Help::Chunk {

using Data::Int::Int;
using tarnik::Text::PrettyPrint::ANSI::Tintra::Internal::Doc;

// Nothing, or one value. `Chunk<>` is the tag of its functor, applicative,
// monad and alternative: those of an optional value.
template <class A = Data::Functor::Hole>
struct Chunk {
  using tag = Chunk<>;
  using arg = A;
  std::optional<A> unChunk;
  bool operator==(const Chunk&) const = default;
};

template <class A>
Chunk<A> pureChunk(A a) {
  return Chunk<A>{std::move(a)};
}
template <class A, class F>
auto fmap(F&& f, const Chunk<A>& c) -> Chunk<std::decay_t<decltype(f(*c.unChunk))>> {
  if (!c.unChunk) return {};
  return {f(*c.unChunk)};
}
template <class A>
bool isEmpty(const Chunk<A>& c) noexcept {
  return !c.unChunk.has_value();
}
// The first chunk when it is present, else the second.
template <class A>
Chunk<A> opLessBarGreater(const Chunk<A>& x, const Chunk<A>& y) {
  return x.unChunk ? x : y;
}
// f of both values when both are present; an absent one is a unit of it.
template <class A, class F>
Chunk<A> chunked(F&& f, const Chunk<A>& x, const Chunk<A>& y) {
  if (!x.unChunk) return y;
  if (!y.unChunk) return x;
  return {f(*x.unChunk, *y.unChunk)};
}

namespace detail {
[[noreturn]] void endlessRepetition(const char* what);
}  // namespace detail

template <>
struct Chunk<Data::Functor::Hole> {
  template <class A>
  using apply = Chunk<A>;
  static constexpr bool direct = false;
  static constexpr bool shortCircuit = true;

  template <class A>
  static Chunk<std::decay_t<A>> pure(A&& a) {
    return {std::forward<A>(a)};
  }
  template <class A, class K>
  static auto bind(const Chunk<A>& m, K&& k) -> std::decay_t<std::invoke_result_t<K&, const A&>> {
    if (!m.unChunk) return {};
    return k(*m.unChunk);
  }
  template <class A>
  static bool stopped(const Chunk<A>& m) {
    return !m.unChunk;
  }
  template <class A>
  static A result(const Chunk<A>& m) {
    return *m.unChunk;
  }
  template <class B, class A>
  static Chunk<B> stopAs(const Chunk<A>&) {
    return {};
  }
};

// Any range of `<>`-joinable values: empty for none, else all of them joined
// in order.
template <std::ranges::input_range R, class A = std::remove_cvref_t<std::ranges::range_value_t<R>>>
  requires Data::Semigroup::IsSemigroup<A>
Chunk<A> listToChunk(R&& xs) {
  if (std::ranges::begin(xs) == std::ranges::end(xs)) return {};
  if constexpr (std::ranges::common_range<R> || std::same_as<A, Doc>) {
    return {Data::Semigroup::sconcat(std::forward<R>(xs))};
  } else {
    std::vector<A> items;
    for (auto&& x : xs) items.emplace_back(x);
    return {Data::Semigroup::sconcat(items)};
  }
}
template <class A>
  requires Data::Semigroup::IsSemigroup<A>
Chunk<A> listToChunk(std::initializer_list<A> xs) {
  return tarnik::Argwise::Help::Chunk::listToChunk<std::initializer_list<A>>(std::move(xs));
}
// A braced list of documents (also an empty one).
inline Chunk<Doc> listToChunk(std::initializer_list<Doc> ds) {
  return listToChunk<std::initializer_list<Doc>>(std::move(ds));
}
// The value held, or the element's neutral value (the empty document).
template <class A>
  requires Data::Monoid::IsMonoid<A>
A extractChunk(const Chunk<A>& c) {
  return c.unChunk ? *c.unChunk : Data::Monoid::Monoid<A>::mempty();
}

using ChunkDoc = Chunk<Doc>;

ChunkDoc opLessLessPlusGreaterGreater(const ChunkDoc& x, const ChunkDoc& y);
ChunkDoc opLessLessSlashGreaterGreater(const ChunkDoc& x, const ChunkDoc& y);
// `<>` of chunks of documents.
ChunkDoc opLessGreater(const ChunkDoc& x, const ChunkDoc& y);

namespace detail {
// The present chunks joined from the right by join.
template <class J, class R>
ChunkDoc foldChunks(const J& join, R&& cs) {
  if constexpr (std::ranges::bidirectional_range<R> && std::ranges::common_range<R>) {
    ChunkDoc acc;
    for (auto it = std::ranges::end(cs), first = std::ranges::begin(cs); it != first;)
      acc = tarnik::Argwise::Help::Chunk::chunked(join, ChunkDoc(*--it), acc);
    return acc;
  } else {
    std::vector<ChunkDoc> items;
    for (auto&& c : cs) items.emplace_back(c);
    return detail::foldChunks(join, items);
  }
}
Doc vcatJoin(Doc a, Doc b);
Doc vsepJoin(Doc a, Doc b);
ChunkDoc tabulateRows(Int size, std::vector<Doc> rows);
Doc tabulateRow(Int size, const Doc& key, const Doc& value);
}  // namespace detail

template <class R>
concept ChunkRange =
    std::ranges::input_range<R> && std::convertible_to<std::ranges::range_reference_t<R>, ChunkDoc>;
// The present chunks one under the other.
template <ChunkRange R>
ChunkDoc vcatChunks(R&& cs) {
  return detail::foldChunks(detail::vcatJoin, std::forward<R>(cs));
}
inline ChunkDoc vcatChunks(std::initializer_list<ChunkDoc> cs) { return detail::foldChunks(detail::vcatJoin, cs); }
// The present chunks one blank line apart.
template <ChunkRange R>
ChunkDoc vsepChunks(R&& cs) {
  return detail::foldChunks(detail::vsepJoin, std::forward<R>(cs));
}
inline ChunkDoc vsepChunks(std::initializer_list<ChunkDoc> cs) { return detail::foldChunks(detail::vsepJoin, cs); }

ChunkDoc stringChunk(std::string_view s);
ChunkDoc paragraph(std::string_view s);

// Rows of (key, value) in two columns, the values at column size + 3.
template <std::ranges::input_range R>
  requires std::convertible_to<std::ranges::range_reference_t<R>, std::pair<Doc, Doc>>
ChunkDoc tabulate(Int size, R&& table) {
  std::vector<Doc> rows;
  if constexpr (std::ranges::sized_range<R>) rows.reserve(std::ranges::size(table));
  for (auto&& kv : table) {
    const std::pair<Doc, Doc>& row = kv;
    rows.push_back(detail::tabulateRow(size, row.first, row.second));
  }
  return detail::tabulateRows(size, std::move(rows));
}
inline ChunkDoc tabulate(Int size, std::initializer_list<std::pair<Doc, Doc>> table) {
  return tabulate<std::initializer_list<std::pair<Doc, Doc>>>(size, std::move(table));
}

}  // namespace Argwise::Help::Chunk

namespace Control::Applicative {
// The first present chunk. A present chunk repeats without end (it always
// succeeds), so `some` and `many` of one raise an error instead of looping.
template <>
struct Alternative<Argwise::Help::Chunk::Chunk<>> {
  template <class A>
  static Argwise::Help::Chunk::Chunk<A> empty() {
    return {};
  }
  template <class A>
  static Argwise::Help::Chunk::Chunk<A> opLessBarGreater(const Argwise::Help::Chunk::Chunk<A>& x,
                                                         const Argwise::Help::Chunk::Chunk<A>& y) {
    return x.unChunk ? x : y;
  }
  template <class A>
  static Argwise::Help::Chunk::Chunk<std::vector<A>> some(const Argwise::Help::Chunk::Chunk<A>& v) {
    if (v.unChunk) Argwise::Help::Chunk::detail::endlessRepetition("some");
    return {};
  }
  template <class A>
  static Argwise::Help::Chunk::Chunk<std::vector<A>> many(const Argwise::Help::Chunk::Chunk<A>& v) {
    if (v.unChunk) Argwise::Help::Chunk::detail::endlessRepetition("many");
    return {std::vector<A>{}};
  }
};
}  // namespace Control::Applicative

namespace Data::Semigroup {
// The two values joined when both are present; an absent one is neutral.
template <class A>
  requires IsSemigroup<A>
struct Semigroup<Argwise::Help::Chunk::Chunk<A>> : SemigroupDefaults<Argwise::Help::Chunk::Chunk<A>> {
  static Argwise::Help::Chunk::Chunk<A> opLessGreater(const Argwise::Help::Chunk::Chunk<A>& x,
                                                      const Argwise::Help::Chunk::Chunk<A>& y) {
    return Argwise::Help::Chunk::chunked(Semigroup<A>::opLessGreater, x, y);
  }
};
}  // namespace Data::Semigroup

namespace Data::Monoid {
template <class A>
  requires Data::Semigroup::IsSemigroup<A>
struct Monoid<Argwise::Help::Chunk::Chunk<A>> : MonoidDefaults<Argwise::Help::Chunk::Chunk<A>> {
  static Argwise::Help::Chunk::Chunk<A> mempty() { return {}; }
};
}  // namespace Data::Monoid

namespace Text::Show {
// "Chunk {unChunk = Nothing}" or "Chunk {unChunk = Just <value at 11>}".
template <IsShow A>
struct Show<Argwise::Help::Chunk::Chunk<A>> : ShowDefaults<Argwise::Help::Chunk::Chunk<A>> {
  static void showsPrec(Int d, const Argwise::Help::Chunk::Chunk<A>& c, std::string& out) {
    if (d >= 11) out += '(';
    out += "Chunk {unChunk = ";
    if (!c.unChunk) {
      out += "Nothing";
    } else {
      out += "Just ";
      Show<A>::showsPrec(11, *c.unChunk, out);
    }
    out += '}';
    if (d >= 11) out += ')';
  }
};
}  // namespace Text::Show

}  // namespace tarnik
