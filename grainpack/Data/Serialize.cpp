/*
 * Writes values to bytes and reads them back for units, booleans, orderings, characters, big
 * integers, integer sets and byte strings, and supplies the tag and nesting machinery for generic
 * encodings. Each put yields a builder wrapped as a Put, and the matching get must consume the
 * same layout, so the two change together. The get functions build their reader once, in a
 * function-local static, and hand out that same reader afterwards. In the generic part,
 * NestedWriter and buildAll keep explicit stacks in place of recursion, so deeply nested values do
 * not exhaust the call stack.
 */
#include <Data/Serialize.hpp>

#include <gmp.h>

#include <algorithm>
#include <cstring>

#include <Control/Exception.hpp>

namespace tarnik {

namespace Data::Serialize {

namespace B = Data::ByteString::Builder;
using Data::Integer::Integer;
using Data::Unit::Unit;
using Numeric::Natural::Natural;

G::Get<Unit> Serialize<Unit>::get() {
  static const G::Get<Unit> g = G::pure(Unit{});
  return g;
}

namespace {

template <class A>
G::Get<A> failWith(std::string text) {
  return G::failDesc<A>(std::move(text));
}

}  // namespace

G::Get<bool> Serialize<bool>::get() {
  // Only 0 and 1 are accepted; a byte such as 2 fails with its value in the message instead of
  // counting as true.
  static const G::Get<bool> g = G::opGreaterGreaterEqual(G::getWord8(), [](Word8 w) {
    if (w <= 1) return G::pure(w == 1);
    return failWith<bool>("Invalid Bool encoding " + std::to_string(w));
  });
  return g;
}

P::Put Serialize<Data::Ord::Ordering>::put(Data::Ord::Ordering o) {
  // The numbers 0, 1 and 2 are the wire format and must agree with the mapping in get below.
  return P::putWord8(o == Data::Ord::LT ? 0 : o == Data::Ord::EQ ? 1 : 2);
}

G::Get<Data::Ord::Ordering> Serialize<Data::Ord::Ordering>::get() {
  static const G::Get<Data::Ord::Ordering> g = G::opGreaterGreaterEqual(G::getWord8(), [](Word8 w) {
    if (w <= 2) return G::pure(w == 0 ? Data::Ord::LT : w == 1 ? Data::Ord::EQ : Data::Ord::GT);
    return failWith<Data::Ord::Ordering>("Invalid Ordering encoding " + std::to_string(w));
  });
  return g;
}

P::Put Serialize<char32_t>::put(char32_t c) {
  auto cp = static_cast<Word32>(c);
  // Checked first because the four-byte branch below takes everything that is left. Surrogates
  // (0xD800 to 0xDFFF) are not refused: they get the three-byte form.
  if (cp > 0x10FFFF)
    Control::Exception::throwError(
        "Not a valid Unicode code point",
        {Control::Exception::SrcLoc{"error", "grainpack-0.1.0-3f9c2a7e", "Data.Serialize", "src/Data/Serialize", 351,
                                    29, 351, 34}});
  Word8 b[4];
  Word8 n;
  if (cp < 0x80) {
    b[0] = static_cast<Word8>(cp);
    n = 1;
  } else if (cp < 0x800) {
    b[0] = static_cast<Word8>(0xC0 | (cp >> 6));
    b[1] = static_cast<Word8>(0x80 | (cp & 0x3F));
    n = 2;
  } else if (cp < 0x10000) {
    // For example 0x20AC becomes E2 82 AC: the top four bits go into the lead byte, then six bits
    // into each of the two that follow.
    b[0] = static_cast<Word8>(0xE0 | (cp >> 12));
    b[1] = static_cast<Word8>(0x80 | ((cp >> 6) & 0x3F));
    b[2] = static_cast<Word8>(0x80 | (cp & 0x3F));
    n = 3;
  } else {
    b[0] = static_cast<Word8>(0xF0 | (cp >> 18));
    b[1] = static_cast<Word8>(0x80 | ((cp >> 12) & 0x3F));
    b[2] = static_cast<Word8>(0x80 | ((cp >> 6) & 0x3F));
    b[3] = static_cast<Word8>(0x80 | (cp & 0x3F));
    n = 4;
  }
  return P::tell(B::Builder::write(b, n));
}

namespace {

// The k continuation bytes after the lead w, each read on its own.
G::Get<char32_t> continuation(Word32 acc, int k) {
  if (k == 0) {
    // Three continuation bytes can carry more than a code point may hold: F4 90 80 80 adds up to
    // 0x110000 and fails here.
    if (acc > 0x10FFFF) return failWith<char32_t>("bad argument: " + std::to_string(acc));
    return G::pure(static_cast<char32_t>(acc));
  }
  // The xor strips the 0x80 marker, leaving six payload bits to shift in. For E2 82 AC, acc goes
  // from 2 to 130 to 8364, which is 0x20AC.
  return G::opGreaterGreaterEqual(G::getWord8(), [acc, k](Word8 b) {
    return continuation((acc << 6) | (b ^ 0x80u), k - 1);
  });
}

}  // namespace

G::Get<char32_t> Serialize<char32_t>::get() {
  static const G::Get<char32_t> g = G::opGreaterGreaterEqual(G::getWord8(), [](Word8 w) {
    // The size of the lead byte alone decides how many bytes follow, and the xor removes its
    // length marker before the rest is accumulated.
    if (w < 0x80) return G::pure(static_cast<char32_t>(w));
    if (w < 0xE0) return continuation(w ^ 0xC0u, 1);
    if (w < 0xF0) return continuation(w ^ 0xE0u, 2);
    return continuation(w ^ 0xF0u, 3);
  });
  return g;
}

// --- arbitrary-precision integers ---------------------------------------------

Int nrBits(const Integer& k) {
  // Finds the bit length by doubling an exponent until 2^high exceeds k, then bisecting. For k =
  // 5, high stops at 4 and low is 2; 2^3 is too big, so high drops to 3 and the answer is 3. Zero
  // gives 1.
  mpz_srcptr z = k.mpz();
  auto atMost = [z](Int e) {  // 2^e <= k
    Integer p;
    mpz_setbit(p.mpz(), static_cast<mp_bitcnt_t>(e));
    return mpz_cmp(p.mpz(), z) <= 0;
  };
  Int high = 1;
  while (atMost(high)) high *= 2;
  Int low = high / 2;
  for (;;) {
    Int mid = (low + high) / 2;
    // For k of at least 1, 2^low <= k < 2^high holds throughout, so once the two are neighbours
    // high is the number of bits.
    if (mid == low) return high;
    if (atMost(mid))
      low = mid;
    else
      high = mid;
  }
}

namespace {

// The magnitude bytes of a byte list, least significant first.
Integer assembleMagnitude(const std::vector<Word8>& bytes) {
  Integer r;
  // The bytes 00 01 give 256. An empty list leaves r at zero.
  if (!bytes.empty()) mpz_import(r.mpz(), bytes.size(), -1, 1, 0, 0, bytes.data());
  return r;
}

G::Get<std::vector<Word8>> byteList() { return Serialize<std::vector<Word8>>::get(); }

}  // namespace

// The same bytes as the platform serializer's integers: one writer.
P::Put Serialize<Integer>::put(const Integer& n) { return P::tell(Data::ByteSerial::Serial<Integer>::put(n)); }

G::Get<Integer> Serialize<Integer>::get() {
  static const G::Get<Integer> g = G::opGreaterGreaterEqual(G::getWord8(), [](Word8 tag) {
    // Tag 0 is followed by a four-byte signed value. Any other tag is followed by a sign byte,
    // then a byte list holding the magnitude.
    if (tag == 0) return G::fmap([](Data::Int::Int32 v) { return Integer(v); }, G::getInt32be());
    return G::liftA2(
        [](Word8 sign, const std::vector<Word8>& bytes) {
          Integer m = assembleMagnitude(bytes);
          // The magnitude is stored unsigned, so the sign is applied last: 1 keeps it, any other
          // value negates it.
          if (sign != 1) mpz_neg(m.mpz(), m.mpz());
          return m;
        },
        G::getWord8(), byteList());
  });
  return g;
}

P::Put Serialize<Natural>::put(const Natural& n) {
  mpz_srcptr z = n.mpz();
  // GMP reports one bit for zero, so zero takes this short form too: a 0 tag and eight big-endian
  // bytes.
  if (mpz_sizeinbase(z, 2) <= 64) {
    // mpz_export writes no word at all for zero, so v has to start out as 0.
    Word64 v = 0;
    mpz_export(&v, nullptr, -1, sizeof v, 0, 0, z);
    return P::tell(B::boundedWrite(9, [v](Word8* op) {
      *op = 0;
      return Data::ByteSerial::storeBE(v, op + 1);
    }));
  }
  // The byte count rounds up: 2^64 has 65 bits and needs 9 bytes. It must equal what mpz_export
  // produces, since it sizes the buffer and is also written as the length prefix.
  auto count = static_cast<Word64>((nrBits(Integer(z)) + 7) / 8);
  ByteString magnitude = Data::ByteString::create(static_cast<Int>(count), [&](Word8* q) {
    mpz_export(q, nullptr, -1, 1, 0, 0, z);
  });
  return P::tell(B::append(B::boundedWrite(9,
                                           [count](Word8* op) {
                                             *op = 1;
                                             return Data::ByteSerial::storeBE(count, op + 1);
                                           }),
                           B::byteString(std::move(magnitude))));
}

G::Get<Natural> Serialize<Natural>::get() {
  static const G::Get<Natural> g = G::opGreaterGreaterEqual(G::getWord8(), [](Word8 tag) {
    // The short form holds the number itself in big-endian order, whereas the long form lists its
    // bytes least significant first.
    if (tag == 0) return G::fmap([](Word64 v) { return Natural(v); }, G::getWord64be());
    return G::fmap([](const std::vector<Word8>& bytes) { return Natural(assembleMagnitude(bytes)); }, byteList());
  });
  return g;
}

P::Put Serialize<Data::IntSet::IntSet>::put(const Data::IntSet::IntSet& s) { return P::putIntSetOf(P::putInt64be, s); }

G::Get<Data::IntSet::IntSet> Serialize<Data::IntSet::IntSet>::get() {
  static const G::Get<Data::IntSet::IntSet> g = G::getIntSetOf(G::getInt64be());
  return g;
}

// --- byte strings ------------------------------------------------------------------

namespace {

// The length and the bytes of a string short enough for both to be one
// small write (detail::shortString), which the builder holds without a node
// of its own.
B::Builder prefixed(const Word8* p, Int n) {
  // The buffer holds the eight length bytes and the string together, so n may be at most
  // inlineLimit - 8; the caller's shortString test has to keep to that.
  Word8 raw[B::Builder::inlineLimit];
  Data::ByteSerial::storeBE(static_cast<Word64>(n), raw);
  // An empty string may come with a null pointer, which memcpy must not be given even for zero
  // bytes.
  if (n > 0) std::memcpy(raw + 8, p, static_cast<std::size_t>(n));
  return B::Builder::write(raw, static_cast<Word8>(8 + n));
}

}  // namespace

P::Put Serialize<ByteString>::put(const ByteString& s) {
  if (s.size() <= detail::shortString) return P::tell(prefixed(s.data(), s.size()));
  // Same layout as the short case, an eight-byte big-endian length and then the bytes, so the
  // reader need not know which branch wrote it.
  return P::tell(B::append(B::int64BE(s.size()), B::byteString(s)));
}

G::Get<ByteString> Serialize<ByteString>::get() {
  static const G::Get<ByteString> general = G::opGreaterGreaterEqual(G::getInt64be(), G::getByteString);
  // A string whose length and bytes are all at hand is copied out at once;
  // anything else (a demand, a negative length) takes the general reader.
  static const G::Get<ByteString> g =
      G::makeGet<ByteString>([](G::State st, const G::FailureK& fk, const G::SuccessK<ByteString>& sk) {
        if (st.input.size() >= 8) {
          auto n = static_cast<Int>(Data::ByteSerial::loadBE<Word64>(st.input.data()));
          // Comparing n with size - 8, rather than 8 + n with size, keeps a huge length from
          // overflowing. On failure st is still untouched, so the general reader starts again at
          // the length.
          if (n >= 0 && n <= st.input.size() - 8) {
            // The value is taken before st.input moves on, and copying gives it its own bytes
            // instead of a slice of the input. With n = 3, input and consumed both advance by 11.
            ByteString v = Data::ByteString::copy(Data::ByteString::take(n, Data::ByteString::drop(8, st.input)));
            st.input = Data::ByteString::drop(8 + n, st.input);
            st.consumed += 8 + n;
            return sk(std::move(st), std::move(v));
          }
        }
        return general.run(std::move(st), fk, sk);
      });
  static const G::Get<ByteString> withDirect = G::withDirect(g, least, read);
  return withDirect;
}

P::Put Serialize<LazyByteString>::put(const LazyByteString& s) {
  // The length goes in front, so the whole lazy string is walked before its first byte can be
  // written.
  return P::tell(B::append(B::int64BE(Data::ByteString::Lazy::length(s)), B::lazyByteString(s)));
}

G::Get<LazyByteString> Serialize<LazyByteString>::get() {
  static const G::Get<LazyByteString> g = G::opGreaterGreaterEqual(G::getInt64be(), G::getLazyByteString);
  return g;
}

P::Put Serialize<ShortByteString>::put(const ShortByteString& s) {
  return P::tell(B::append(B::int64BE(s.size()), B::shortByteString(s)));
}

G::Get<ShortByteString> Serialize<ShortByteString>::get() {
  static const G::Get<ShortByteString> g = G::opGreaterGreaterEqual(G::getInt64be(), G::getShortByteString);
  return g;
}

// --- generic encoding ---------------------------------------------------------------

namespace detail {

// The width is in bytes and must be the one given to getTag for the same type. Width 0 writes
// nothing, so the tag costs no space.
P::Put putTag(Int width, Word64 code) {
  switch (width) {
    case 0:
      return P::mempty();
    case 1:
      return P::putWord8(static_cast<Word8>(code));
    case 2:
      return P::putWord16be(static_cast<Word16>(code));
    case 4:
      return P::putWord32be(static_cast<Word32>(code));
    default:
      return P::putWord64be(code);
  }
}

void tagOutOfRange(std::string_view typeName, const std::string& value, Word64 n) {
  std::string text = "put{";
  text += typeName;
  // The range shown is inclusive: for n = 3 it reads (0,2).
  text += "}: tag (" + value + ") is outside of enumeration's range (0," + std::to_string(n - 1) + ")";
  Control::Exception::throwError(std::move(text));
}

namespace {
Word64 tagAt(Int width, const Word8* p) noexcept {
  switch (width) {
    case 0:
      return 0;
    case 1:
      return *p;
    case 2:
      return Data::ByteSerial::loadBE<Word16>(p);
    case 4:
      return Data::ByteSerial::loadBE<Word32>(p);
    default:
      return Data::ByteSerial::loadBE<Word64>(p);
  }
}
}  // namespace

G::Get<Word64> getTag(Int width, Word64 n) {
  G::Get<Word64> raw = width == 0   ? G::pure(Word64{0})
                       : width == 1 ? G::fmap([](Word8 t) { return Word64{t}; }, G::getWord8())
                       : width == 2 ? G::fmap([](Word16 t) { return Word64{t}; }, G::getWord16be())
                       : width == 4 ? G::fmap([](Word32 t) { return Word64{t}; }, G::getWord32be())
                                    : G::getWord64be();
  // Valid tags are 0 to n - 1; a larger one fails even though it fits the width.
  G::Get<Word64> checked = G::opGreaterGreaterEqual(raw, [n](Word64 t) {
    if (t < n) return G::pure(t);
    return failWith<Word64>("Unknown encoding for constructor");
  });
  // A tag in range read straight from the bytes at hand.
  return G::withDirect(std::move(checked), width, [width, n](const Word8*& p, const Word8* end) -> std::optional<Word64> {
    // p moves only when a tag is accepted. With too few bytes or a tag out of range it stays put,
    // leaving the same bytes for the checked reader, which can ask for more input or report the
    // error.
    if (end - p < width) return std::nullopt;
    Word64 t = tagAt(width, p);
    if (t >= n) return std::nullopt;
    p += width;
    return t;
  });
}

G::Get<Unit> noConstructors() { return failWith<Unit>("GSerializeGet.V1"); }

void NestedWriter::bytes(const P::Put& p) {
  // Once a nested part is waiting, later bytes must queue behind it; appending them to out_ would
  // put them ahead of that part's output.
  if (behind_)
    waiting_.push_back(Piece{p.unPutPair.builder});
  else
    out_ = B::append(std::move(out_), p.unPutPair.builder);
}

void NestedWriter::later(const void* p, Expand e) {
  // Only the pointer is kept, so the part must stay alive until run has expanded it.
  waiting_.push_back(Piece{B::Builder(), p, e});
  behind_ = true;
}

P::Put NestedWriter::run() {
  while (!waiting_.empty()) {
    // Moved out before the pop because expand pushes onto waiting_, which may reallocate it.
    Piece next = std::move(waiting_.back());
    waiting_.pop_back();
    if (next.part == nullptr) {
      out_ = B::append(std::move(out_), next.bytes);
      continue;
    }
    // Its pieces come out in order: what it writes before its first part
    // that nests goes out at once, the rest waits, first on top.
    std::size_t from = waiting_.size();
    behind_ = false;
    next.expand(next.part, *this);
    // Pieces were pushed in writing order but are popped from the back. If a part queues B and
    // then y, the reversal leaves B on top, so B and all it nests come out before y. Entries below
    // from belong to outer parts and keep their places.
    std::reverse(waiting_.begin() + static_cast<std::ptrdiff_t>(from), waiting_.end());
  }
  return P::tell(std::move(out_));
}

void topValues(const Values& values, std::size_t k, Value** out) noexcept {
  // The top of the stack is the last value built, so out fills from the end: with k = 3 the top
  // lands in out[2]. At least k values must be on the stack.
  Value* v = values.top();
  for (std::size_t i = k; i-- > 0; v = v->below) out[i] = v;
}

void buildAll(G::detail::DoneRef root, Values& values) {
  // Each finished frame waits here while its children are built, then
  // builds its value and lets its node go.
  struct Pending {
    G::detail::DoneRef node;
    std::size_t next;
    bool own;
  };
  std::vector<Pending> stack;
  // Asked before root is moved into the stack entry, since the moved-from reference could no
  // longer answer.
  bool own = root.isUnique();
  stack.push_back(Pending{std::move(root), 0, own});
  while (!stack.empty()) {
    Pending& p = stack.back();
    auto& f = static_cast<Finish&>(*p.node);
    // Children are visited first to last, each finished with its own subtree before the next, so
    // their values are on the stack in order when the parent builds.
    if (p.next < f.nested()) {
      G::detail::DoneRef c = f.child(p.next++, p.own);
      bool mine = c.isUnique();
      // This push may reallocate the stack and leave p and f dangling, so the loop restarts and
      // fetches them again.
      stack.push_back(Pending{std::move(c), 0, mine});
      continue;
    }
    // Build comes before the pop because the stack entry holds the reference that keeps f alive.
    f.build(values, p.own);
    stack.pop_back();
  }
}

}  // namespace detail

}  // namespace Data::Serialize

}  // namespace tarnik
