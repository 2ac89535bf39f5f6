// Binary reads by a reader composed of the combinators and naming itself
// through `delay`: each value's first byte chooses how it is read (alone,
// as a list, under a label, after an alternative that fails, looked ahead
// at, as an optional value, repeated, after a byte), so inputs nest the
// combinators in one another as deep as they like. The whole-string, lazy
// and incremental runners must agree and hold heap bounded by the input,
// and a `Partial` applied again must go on as it did at first.
#include <Grainpack.hpp>

using namespace tarnik;

namespace {

namespace BS = Data::ByteString;
namespace G = Data::Serialize::Get;
using Data::ByteString::ByteString;
using Data::Int::Int;
using Data::Word::Word8;

struct Shape {
  Word8 tag = 0;
  std::vector<Shape> kids;
};
Shape with(Word8 tag, std::vector<Shape> kids) { return Shape{tag, std::move(kids)}; }
Shape around(Word8 tag, Shape inner) {
  std::vector<Shape> kids;
  kids.push_back(std::move(inner));
  return Shape{tag, std::move(kids)};
}

// Each tag and its count of kids, in the order of a walk.
std::string render(const Shape& s) {
  std::string out;
  std::vector<const Shape*> todo{&s};
  while (!todo.empty()) {
    const Shape* at = todo.back();
    todo.pop_back();
    out += std::to_string(at->tag) + ":" + std::to_string(at->kids.size()) + " ";
    for (auto it = at->kids.rbegin(); it != at->kids.rend(); ++it) todo.push_back(&*it);
  }
  return out;
}

const G::Get<Shape>& shape() {
  static const G::Get<Shape> g = G::opGreaterGreaterEqual(G::getWord8(), [](Word8 t) -> G::Get<Shape> {
    G::Get<Shape> self = G::delay([] { return g; });
    auto in = [t](Shape s) { return around(t, std::move(s)); };
    auto of = [t](std::vector<Shape> kids) { return with(t, std::move(kids)); };
    switch (t % 8) {
      case 0:
        return G::pure(Shape{t, {}});
      case 1:
        return G::fmap(of, G::getListOf(self));
      case 2:
        return G::fmap(in, G::label("level", self));
      case 3:
        return G::fmap(in, G::opLessBarGreater(G::failDesc<Shape>("no"), self));
      case 4:
        return G::fmap([in](std::optional<Shape> s) { return in(std::move(*s)); },
                       G::lookAheadM(G::fmap([](Shape s) { return std::optional<Shape>(std::move(s)); }, self)));
      case 5:
        return G::fmap([in, t](std::optional<Shape> s) { return s ? in(std::move(*s)) : Shape{t, {}}; },
                       G::getMaybeOf(self));
      case 6: {
        // Ended by a 0 where the next value would begin.
        G::Get<Shape> item = G::opGreaterGreaterEqual(G::getWord8(), [self](Word8 b) {
          return b == 0 ? G::failDesc<Shape>("end") : self;
        });
        return G::fmap(of, G::many(item));
      }
      default:
        return G::liftA2([t](Word8 b, Shape s) { return around(static_cast<Word8>(t ^ b), std::move(s)); },
                         G::getWord8(), self);
    }
  });
  return g;
}

// A level of this reader, which may take a single byte, holds a dozen
// closures and a loop's state while the levels inside it are read.
constexpr std::int64_t perByte = 2048;

// A read's outcome: its failure, or its value and the bytes left.
std::string outcome(const G::Result<Shape>& r) {
  if (r.isFail()) return "fail " + r.fail().message;
  if (r.isPartial()) return "partial";
  return "done " + render(r.done().value) + "| " + std::to_string(r.done().remaining.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteString input = fuzz::bytes(data, size);
  Int step = input.size() == 0 ? 1 : input[0] % 7 + 1;
  std::vector<ByteString> parts;
  for (Int at = 0; at < input.size(); at += step) parts.push_back(BS::take(step, BS::drop(at, input)));

  std::string whole;
  fuzz::checkMemory("whole", fuzz::peakHeap([&] {
                      auto r = G::runGetState(shape(), input, 0);
                      whole = r.isLeft() ? "fail " + r.left()
                                         : "done " + render(r.right().first) + "| " +
                                               std::to_string(r.right().second.size());
                    }),
                    input.size(), perByte);
  std::string lazy;
  fuzz::checkMemory("lazy", fuzz::peakHeap([&] {
                      auto r = G::runGetLazyState(shape(), BS::Lazy::fromChunks(parts));
                      lazy = r.isLeft() ? "fail " + r.left()
                                        : "done " + render(r.right().first) + "| " +
                                              std::to_string(BS::Lazy::length(r.right().second));
                    }),
                    input.size(), perByte);
  FUZZ_CHECK(whole == lazy);

  // Fed the parts from `from` on, the empty chunk once they are gone.
  auto feed = [&](G::Result<Shape> r, std::size_t from) {
    for (std::size_t i = from; r.isPartial(); ++i) {
      auto next = r.partial().continuation(i < parts.size() ? parts[i] : ByteString());
      r = std::move(next);
    }
    return r;
  };
  std::size_t middle = parts.size() / 2;
  std::optional<G::Partial<Shape>> kept;
  std::string incremental;
  fuzz::checkMemory("incremental", fuzz::peakHeap([&] {
                      auto r = G::runGetPartial(shape(), parts.empty() ? ByteString() : parts[0]);
                      for (std::size_t i = 1; r.isPartial() && i < middle; ++i) {
                        auto next = r.partial().continuation(parts[i]);
                        r = std::move(next);
                      }
                      if (r.isPartial()) kept = r.partial();
                      incremental = outcome(feed(std::move(r), std::max<std::size_t>(middle, 1)));
                    }),
                    input.size(), perByte);
  // The whole read leaves the bytes after the value; the incremental one
  // only those of the last chunk it took.
  FUZZ_CHECK(incremental.starts_with("fail") == whole.starts_with("fail"));
  if (whole.starts_with("fail")) FUZZ_CHECK(incremental == whole);
  else FUZZ_CHECK(incremental.substr(0, incremental.rfind('|')) == whole.substr(0, whole.rfind('|')));
  if (kept) FUZZ_CHECK(outcome(feed(G::Result<Shape>{*kept}, std::max<std::size_t>(middle, 1))) == incremental);
  return 0;
}
