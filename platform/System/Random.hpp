#pragma once
// The random-number interface.
//
// A pure generator type G implements `RandomGen<G>`: drawing a 64-bit or a
// 32-bit word, drawing a word in [0, hi], and splitting into two generators.
// Every draw returns the value together with the next generator; G itself is
// an immutable value.
//
// A stateful generator is a handle whose draws advance it in place (direct,
// like every effect of the IO and ST monads): `StateGen` threads a pure
// generator value through the draws, `AtomicGen` draws from a shared
// `GenCell`. `Uniform<T>` draws a T from a stateful generator, `Random<T>`
// from a pure generator value.
//
// `GenCell` is the cell of a process-wide generator: it holds a splittable
// generator state (fields `seed` and `gamma`) and replaces it atomically.

#include <atomic>
#include <concepts>
#include <optional>
#include <type_traits>
#include <utility>

#include <Data/List.hpp>
#include <Data/Word.hpp>

namespace tarnik {

namespace Data::Integer {
class Integer;
}
namespace Numeric::Natural {
class Natural;
}

namespace System::Random {

using Data::Word::Word32;
using Data::Word::Word64;

// Specialised per generator type with
//   static std::pair<Word64, G> genWord64(const G&);
//   static std::pair<Word32, G> genWord32(const G&);
//   static std::pair<Word64, G> genWord64R(Word64 hi, const G&);  // in [0, hi]
//   static std::pair<Word32, G> genWord32R(Word32 hi, const G&);  // in [0, hi]
//   static std::pair<G, G> split(const G&);
template <class G>
struct RandomGen;

template <class G>
concept RandomGenerator = requires(const G& g, Word64 hi64, Word32 hi32) {
  { RandomGen<G>::genWord64(g) } -> std::same_as<std::pair<Word64, G>>;
  { RandomGen<G>::genWord32(g) } -> std::same_as<std::pair<Word32, G>>;
  { RandomGen<G>::genWord64R(hi64, g) } -> std::same_as<std::pair<Word64, G>>;
  { RandomGen<G>::genWord32R(hi32, g) } -> std::same_as<std::pair<Word32, G>>;
  { RandomGen<G>::split(g) } -> std::same_as<std::pair<G, G>>;
};

template <RandomGenerator G>
std::pair<Word64, G> genWord64(const G& g) {
  return RandomGen<G>::genWord64(g);
}
template <RandomGenerator G>
std::pair<Word32, G> genWord32(const G& g) {
  return RandomGen<G>::genWord32(g);
}
template <RandomGenerator G>
std::pair<Word64, G> genWord64R(Word64 hi, const G& g) {
  return RandomGen<G>::genWord64R(hi, g);
}
template <RandomGenerator G>
std::pair<Word32, G> genWord32R(Word32 hi, const G& g) {
  return RandomGen<G>::genWord32R(hi, g);
}
template <RandomGenerator G>
std::pair<G, G> split(const G& g) {
  return RandomGen<G>::split(g);
}

// A handle whose draws advance it.
template <class H>
concept StatefulGen = requires(H& h) {
  { h.uniformWord64() } -> std::same_as<Word64>;
  { h.uniformWord32() } -> std::same_as<Word32>;
};

template <StatefulGen H>
Word64 uniformWord64(H& h) {
  return h.uniformWord64();
}
template <StatefulGen H>
Word32 uniformWord32(H& h) {
  return h.uniformWord32();
}

// A pure generator value presented as a stateful generator: each draw
// replaces the value by the next generator.
template <RandomGenerator G>
class StateGen {
 public:
  explicit StateGen(G g) : gen_(std::move(g)) {}
  Word64 uniformWord64() { return draw(RandomGen<G>::genWord64(gen_)); }
  Word32 uniformWord32() { return draw(RandomGen<G>::genWord32(gen_)); }
  const G& gen() const noexcept { return gen_; }

 private:
  template <class W>
  W draw(std::pair<W, G> r) {
    gen_ = std::move(r.second);
    return r.first;
  }
  G gen_;
};

// Runs f on a stateful view of g: the result of f and the generator after
// its draws.
template <RandomGenerator G, class F>
auto runStateGen(G g, F f) -> std::pair<std::invoke_result_t<F&, StateGen<G>&>, G> {
  StateGen<G> h(std::move(g));
  auto r = f(h);
  return {std::move(r), h.gen()};
}

namespace detail {
[[noreturn]] void throwGammaChanged();
}

// A cell holding a splittable generator state, replaced atomically. The
// successors a splittable generator gives its own stream (a step, the parent
// half of a split) keep its gamma, so the cell keeps the gamma it was made
// with and holds the seed in one atomic word: a replacement is one
// compare-and-swap, and no replacement can come between the read of a state
// and the write of its successor.
template <class G>
class GenCell {
 public:
  using Seed = std::remove_cv_t<decltype(G::seed)>;
  static_assert(std::atomic<Seed>::is_always_lock_free);

  explicit GenCell(const G& g) noexcept : seed_(g.seed), gamma_(g.gamma) {}
  GenCell(const GenCell&) = delete;
  GenCell& operator=(const GenCell&) = delete;

  G read() const noexcept { return G{seed_.load(), gamma_}; }

  // Replaces the state g by f(g).first and returns f(g).second. f may run
  // more than once when other threads replace the state meanwhile; its
  // successor must keep the gamma (otherwise an `ErrorCall`, the cell
  // unchanged).
  template <class F>
  auto modify(F f) -> std::tuple_element_t<1, std::invoke_result_t<F&, const G&>> {
    Seed seed = seed_.load();
    for (;;) {
      auto [next, out] = f(G{seed, gamma_});
      if (next.gamma != gamma_) detail::throwGammaChanged();
      if (seed_.compare_exchange_weak(seed, next.seed)) return out;
    }
  }

 private:
  std::atomic<Seed> seed_;
  const Seed gamma_;
};

// The stateful generator of a shared cell: each draw is one atomic step.
template <RandomGenerator G>
class AtomicGen {
 public:
  explicit AtomicGen(GenCell<G>& cell) noexcept : cell_(&cell) {}
  Word64 uniformWord64() { return cell_->modify(swapped(RandomGen<G>::genWord64)); }
  Word32 uniformWord32() { return cell_->modify(swapped(RandomGen<G>::genWord32)); }

 private:
  template <class W>
  static auto swapped(std::pair<W, G> (*draw)(const G&)) {
    return [draw](const G& g) {
      auto [w, next] = draw(g);
      return std::pair<G, W>(next, w);
    };
  }
  GenCell<G>* cell_;
};

namespace refusal {
// What the draws called with a type that has no instance for them give:
// never complete, so the error stands at the caller's line and names this.
// Numbers have none: a generator draws them itself.
template <class T>
struct numbers_have_no_Random_instance_draw_with_forkrands_nextWord64_nextDouble_bitmaskWithRejection64_or_nextInteger_or_write_a_Random_instance;
template <class T>
struct this_type_has_no_Random_instance_give_it_a_Random_instance;
template <class T>
struct numbers_have_no_Uniform_instance_draw_with_uniformWord64_or_uniformWord32_or_write_a_Uniform_instance;
template <class T>
struct this_type_has_no_Uniform_instance_give_it_a_Uniform_instance;
}  // namespace refusal

namespace detail {
template <class T>
concept Number = std::is_arithmetic_v<T> || std::same_as<T, Data::Integer::Integer> ||
                 std::same_as<T, Numeric::Natural::Natural>;
template <class T>
struct NoRandom {
  using type = refusal::this_type_has_no_Random_instance_give_it_a_Random_instance<T>;
};
template <Number T>
struct NoRandom<T> {
  using type = refusal::
      numbers_have_no_Random_instance_draw_with_forkrands_nextWord64_nextDouble_bitmaskWithRejection64_or_nextInteger_or_write_a_Random_instance<T>;
};
template <class T>
struct NoUniform {
  using type = refusal::this_type_has_no_Uniform_instance_give_it_a_Uniform_instance<T>;
};
template <Number T>
struct NoUniform<T> {
  using type = refusal::numbers_have_no_Uniform_instance_draw_with_uniformWord64_or_uniformWord32_or_write_a_Uniform_instance<T>;
};
}  // namespace detail

// Specialised per drawable type with
//   template <StatefulGen H> static T uniformM(H&);
template <class T>
struct Uniform;

// T has a `Uniform` instance.
template <class T>
concept IsUniform = requires { sizeof(Uniform<T>); };

template <IsUniform T, StatefulGen H>
T uniformM(H& h) {
  return Uniform<T>::uniformM(h);
}
template <class T, StatefulGen H>
  requires(!IsUniform<T>)
typename detail::NoUniform<T>::type uniformM(H& h);

// Specialised per drawable type with
//   template <RandomGenerator G> static std::pair<T, G> random(const G&);
//   template <RandomGenerator G> static std::pair<T, G> randomR(const std::pair<T, T>&, const G&);
//   template <RandomGenerator G> static Data::List::List<T> randoms(const G&);
//   template <RandomGenerator G> static Data::List::List<T> randomRs(const std::pair<T, T>&, const G&);
// `RandomDefaults` gives `random` for a type that is `Uniform`, and the
// endless lists `randoms` and `randomRs` from `random` and `randomR`.
template <class T>
struct Random;

// T has a `Random` instance.
template <class T>
concept IsRandom = requires { sizeof(Random<T>); };

template <class T>
struct RandomDefaults {
  template <RandomGenerator G>
  static std::pair<T, G> random(const G& g) {
    return tarnik::System::Random::runStateGen(g, [](StateGen<G>& h) { return Uniform<T>::uniformM(h); });
  }
  // The values of `random` from g, then from the generator it returned, and
  // so on; each is drawn when its list cell is produced.
  template <RandomGenerator G>
  static Data::List::List<T> randoms(const G& g) {
    return Data::List::unfoldr([](const G& h) { return std::optional<std::pair<T, G>>(Random<T>::random(h)); }, g);
  }
  template <RandomGenerator G>
  static Data::List::List<T> randomRs(const std::pair<T, T>& range, const G& g) {
    return Data::List::unfoldr(
        [range](const G& h) { return std::optional<std::pair<T, G>>(Random<T>::randomR(range, h)); }, g);
  }
};

template <IsRandom T, RandomGenerator G>
std::pair<T, G> random(const G& g) {
  return Random<T>::random(g);
}
template <class T, RandomGenerator G>
  requires(!IsRandom<T>)
typename detail::NoRandom<T>::type random(const G& g);
template <IsRandom T, RandomGenerator G>
std::pair<T, G> randomR(const std::pair<T, T>& range, const G& g) {
  return Random<T>::randomR(range, g);
}
template <class T, RandomGenerator G>
  requires(!IsRandom<T>)
typename detail::NoRandom<T>::type randomR(const std::pair<T, T>& range, const G& g);
template <IsRandom T, RandomGenerator G>
Data::List::List<T> randoms(const G& g) {
  return Random<T>::randoms(g);
}
template <class T, RandomGenerator G>
  requires(!IsRandom<T>)
typename detail::NoRandom<T>::type randoms(const G& g);
template <IsRandom T, RandomGenerator G>
Data::List::List<T> randomRs(const std::pair<T, T>& range, const G& g) {
  return Random<T>::randomRs(range, g);
}
template <class T, RandomGenerator G>
  requires(!IsRandom<T>)
typename detail::NoRandom<T>::type randomRs(const std::pair<T, T>& range, const G& g);

}  // namespace System::Random

}  // namespace tarnik
