// A reader its author composes, a few hundred levels deep: deep enough
// that its continuations are handed back to the runner again and again.
// What the read holds while they are is moved on, never copied, when the
// input is whole, and every `Partial` on the way may still be applied again.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <Data/Serialize.hpp>

#include "Support.hpp"

namespace deep_reader_quick_tests {

using namespace tarnik;
namespace G = Data::Serialize::Get;
namespace BS = Data::ByteString;
using Data::ByteString::ByteString;
using Data::Int::Int;
using Data::Word::Word8;

// A level: a byte and its kids, which count their copies (on any thread);
// one moved from holds the byte 0xff.
inline std::atomic<int> copies = 0;
struct Comb {
  Word8 v = 0;
  std::vector<Comb> kids;
  Comb(Word8 b, std::vector<Comb> k) : v(b), kids(std::move(k)) {}
  Comb(const Comb& o) : v(o.v), kids(o.kids) { ++copies; }
  Comb(Comb&& o) noexcept : v(std::exchange(o.v, Word8{0xff})), kids(std::move(o.kids)) {}
  Comb& operator=(const Comb& o) {
    ++copies;
    v = o.v;
    kids = o.kids;
    return *this;
  }
  Comb& operator=(Comb&& o) noexcept {
    v = std::exchange(o.v, Word8{0xff});
    kids = std::move(o.kids);
    return *this;
  }
};
Comb comb(Word8 v, std::vector<Comb> kids) { return Comb(v, std::move(kids)); }

const G::Get<Comb>& reader() {
  static const G::Get<Comb> g = G::liftA2(comb, G::getWord8(), G::getListOf(G::delay([] { return g; })));
  return g;
}

// n levels, each but the innermost with a leaf (byte 1) before the next
// level: the list of each level holds its leaf while the level below is read.
ByteString combBytes(Int n) {
  std::vector<unsigned char> b;
  auto count = [&](unsigned char k) {
    for (int i = 0; i < 7; ++i) b.push_back(0);
    b.push_back(k);
  };
  for (Int i = 0; i < n; ++i) {
    b.push_back(static_cast<unsigned char>(i));
    count(2);
    b.push_back(1);
    count(0);
  }
  b.push_back(static_cast<unsigned char>(n));
  count(0);
  return BS::pack(b);
}

// "" when c is the comb of combBytes(n).
std::string combFault(const Comb& c, Int n) {
  const Comb* at = &c;
  for (Int i = 0; i < n; ++i) {
    if (at->v != static_cast<Word8>(i) || at->kids.size() != 2) return "level " + std::to_string(i);
    if (at->kids[0].v != 1 || !at->kids[0].kids.empty()) return "the leaf of level " + std::to_string(i);
    at = &at->kids[1];
  }
  return at->v == static_cast<Word8>(n) && at->kids.empty() ? "" : "the innermost level";
}
std::string resultFault(const G::Result<Comb>& r, Int n) {
  if (!r.isDone()) return r.isFail() ? r.fail().message : "Partial";
  return combFault(r.done().value, n);
}

constexpr Int depth = 400;

TEST(GrainpackDeepReader, WholeInputMovesWhatItRead) {
  ByteString b = combBytes(depth);
  copies = 0;
  auto whole = G::runGet(reader(), b);
  ASSERT_TRUE(whole.isRight()) << whole.left();
  EXPECT_EQ(combFault(whole.right(), depth), "");
  auto partial = G::runGetPartial(reader(), b);
  EXPECT_EQ(resultFault(partial, depth), "");
  EXPECT_EQ(copies.load(), 0);
}

TEST(GrainpackDeepReader, EveryPartialOnTheWayAppliesAgain) {
  ByteString b = combBytes(depth);
  // Fed in chunks of 7 bytes, every 40th Partial also kept; and the first
  // chunk a quarter, half or three quarters of the input, which the read
  // takes in one go. Each kept one is then fed the rest twice.
  std::vector<std::pair<G::Partial<Comb>, Int>> kept;
  auto r = G::runGetPartial(reader(), BS::take(7, b));
  for (Int at = 7, k = 0; r.isPartial(); at += 7, ++k) {
    if (k % 40 == 0) kept.emplace_back(r.partial(), at);
    auto next = r.partial().continuation(BS::take(7, BS::drop(at, b)));
    r = std::move(next);
  }
  EXPECT_EQ(resultFault(r, depth), "");
  for (Int at : {b.size() / 4, b.size() / 2, 3 * b.size() / 4}) {
    auto first = G::runGetPartial(reader(), BS::take(at, b));
    ASSERT_TRUE(first.isPartial());
    kept.emplace_back(first.partial(), at);
  }
  for (auto& [p, at] : kept)
    for (int time : {1, 2}) EXPECT_EQ(resultFault(p.continuation(BS::drop(at, b)), depth), "") << at << ", " << time;
}

TEST(GrainpackDeepReader, ARunByHandAndARunInsideAReader) {
  ByteString b = combBytes(depth);
  // Continuations called with no runner drive the read themselves.
  G::AnyResult byHand = G::unGet(reader(), b, G::Buffer(), G::Complete{}, 0, G::FailureK(G::failK),
                                 G::SuccessK<Comb>(G::finalK<Comb>));
  ASSERT_TRUE(byHand.isDone());
  EXPECT_EQ(combFault(std::any_cast<const Comb&>(byHand.done().value), depth), "");
  // The innermost level's value comes from a read of its own, as deep, and
  // the outer read goes on.
  static const G::Get<Comb> outer = G::liftA2(
      [b](Word8 v, std::vector<Comb> kids) {
        if (v != static_cast<Word8>(depth) || !kids.empty()) return comb(v, std::move(kids));
        auto inner = G::runGet(reader(), b);
        return inner.isRight() ? std::move(std::get<1>(inner.value).value) : comb(0, {});
      },
      G::getWord8(), G::getListOf(G::delay([] { return outer; })));
  auto r = G::runGet(outer, b);
  ASSERT_TRUE(r.isRight()) << r.left();
  const Comb* at = &r.right();
  for (Int i = 0; i < depth; ++i) at = &at->kids[1];
  EXPECT_EQ(combFault(*at, depth), "");
}

// The same `Partial`s applied on several threads at once, each made by
// the first run of a thread of its own (whose loops its continuations
// stopped): each application goes on with values of its own, whichever
// thread ran the run that stopped the loops it resumes.
TEST(GrainpackDeepReader, APartialAppliedOnThreadsAtOnce) {
  ByteString b = combBytes(depth);
  std::vector<std::pair<G::Partial<Comb>, Int>> kept;
  for (Int at : {b.size() / 4, b.size() / 2, 3 * b.size() / 4})
    std::thread([&, at] {
      auto first = G::runGetPartial(reader(), BS::take(at, b));
      if (first.isPartial()) kept.emplace_back(first.partial(), at);
    }).join();
  ASSERT_EQ(kept.size(), 3u);
  std::vector<std::string> faults(4 * kept.size());
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (std::size_t i = 0; i < kept.size(); ++i)
        faults[t * kept.size() + i] = resultFault(kept[i].first.continuation(BS::drop(kept[i].second, b)), depth);
    });
  for (auto& t : threads) t.join();
  for (const std::string& f : faults) EXPECT_EQ(f, "");
}

// A reader of one's own may run another through `unGet` and look at what
// it gives, however deep the read it is part of: the result is that of
// the continuations given to `unGet`.
TEST(GrainpackDeepReader, AReaderLooksAtWhatUnGetGives) {
  // The byte of each level, when at hand, peeked at first by a read of its
  // own, whole and through the `Partial` it gives.
  static const G::Get<Word8> peeked = G::makeGet<Word8>([](G::State st, const G::FailureK& fk, const G::SuccessK<Word8>& sk) {
    auto peek = [&](ByteString input, G::More more) {
      return G::unGet(G::getWord8(), std::move(input), G::Buffer(), std::move(more), 0, G::FailureK(G::failK),
                      G::SuccessK<Word8>(G::finalK<Word8>));
    };
    G::AnyResult whole = peek(st.input, G::Complete{});
    G::AnyResult waiting = peek(ByteString(), G::Incomplete{});
    bool ok = waiting.isPartial() && waiting.partial().continuation(st.input).isDone() == whole.isDone();
    if (st.input.size() > 0 && !(whole.isDone() && ok))
      return fk(std::move(st.input), std::move(st.buffer), std::move(st.more), G::Labels{}, "not peeked");
    return G::getWord8().run(std::move(st), fk, sk);
  });
  static const G::Get<Comb> g = G::liftA2(comb, peeked, G::getListOf(G::delay([] { return g; })));
  ByteString b = combBytes(depth);
  for (Int step : {Int{0}, Int{7}}) {
    auto r = G::runGetPartial(g, step == 0 ? b : BS::take(step, b));
    for (Int at = step; r.isPartial(); at += step) {
      auto next = r.partial().continuation(BS::take(step, BS::drop(at, b)));
      r = std::move(next);
    }
    EXPECT_EQ(resultFault(r, depth), "") << "in chunks of " << step;
  }
}

}  // namespace deep_reader_quick_tests
