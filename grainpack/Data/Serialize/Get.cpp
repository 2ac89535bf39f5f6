/*
 * Runs resumable binary readers (integers, byte strings, skips, look-ahead) and the machinery that
 * suspends a read, resumes it and unwinds calls that nest too deep. A reader asks `demand` for
 * bytes; when they are short, `getMore` returns a `Partial` whose continuation gathers chunks in a
 * `Buffer` and goes on once there are enough. `drive` installs the thread's runner and makes the
 * calls handed back to it. Values that hold themselves go through `Nesting`, which steps frames
 * kept in a `Lifo` and, on suspension, moves them into shared `SealedFrames` that a resumption
 * copies from.
 */
#include <Data/Serialize/Get.hpp>

#include <atomic>

#include <Control/Exception.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::Serialize::Get {

namespace BS = Data::ByteString;

// Labels come outermost first: message "m" with labels a, b gives "m\nFrom:\ta\n\tb\n\n"; without
// labels it gives "m\nEmpty call stack\n".
AnyResult failK(ByteString input, Buffer buffer, More, Labels labels, std::string message) {
  std::string text = std::move(message);
  text += '\n';
  if (labels.empty()) {
    text += "Empty call stack";
  } else {
    text += "From:\t";
    for (std::size_t i = 0; i < labels.size(); ++i) {
      if (i > 0) text += "\n\t";
      text += labels[i];
    }
    text += '\n';
  }
  text += '\n';
  return AnyResult{Fail{std::move(text), withRetained(input, buffer)}};
}

namespace detail {

// Read on every continuation call: the initial-exec model makes it one load.
[[gnu::tls_model("initial-exec")]] thread_local constinit Trampoline* trampoline = nullptr;

namespace {

// A number for a run, unique in the process (never 0): each thread takes a
// block of them at a time.
std::atomic<std::uint64_t> runBlocks{0};
// Starting at 0, a multiple of the block size, makes a thread's first newRun() fetch a block.
[[gnu::tls_model("initial-exec")]] thread_local constinit std::uint64_t nextRun = 0;
std::uint64_t newRun() {
  constexpr std::uint64_t block = std::uint64_t{1} << 20;
  // Blocks start at multiples of 2^20, so the first one gives 1 to 1048575; reaching 1048576
  // fetches another. Relaxed order is enough, since only the uniqueness of the numbers matters.
  if (nextRun % block == 0) nextRun = runBlocks.fetch_add(block, std::memory_order_relaxed) + 1;
  return nextRun++;
}

}  // namespace

// A runner starts with `stackRoom` below it, on any thread: the calls it
// lets nest and the frames of the last of them fit in that.
static_assert(Trampoline::room <= Data::Lazy::stackRoom / 4);

// Runners nest: each installs its own Trampoline and puts the outer one back on return or when an
// exception unwinds it.
AnyResult drive(AnyResult (*step)(void*), void* arg) {
  return Data::Lazy::withStackRoom([&] {
    // Measured inside withStackRoom, so that `base` lies on the stack the read really uses.
    Trampoline t{stackHere(), newRun(), {}};
    struct Installed {
      Trampoline* outer;
      ~Installed() { trampoline = outer; }
    } installed{std::exchange(trampoline, &t)};
    AnyResult r = step(arg);
    while (t.next) {
      // Taken out before the call, so that k can leave a next call of its own for the loop to
      // find. The placeholder in r is then overwritten by k's result.
      Fn<AnyResult()> k = std::move(t.next);
      r = k();
    }
    return r;
  });
}

// A suspension to every loop that sees it (so it seals what it read), never
// seen outside the read: the runner makes the call handed to it instead.
AnyResult handedBack() { return AnyResult{Partial<std::any>{}}; }

// The wrapping repeats on each result, so a read that suspends many times gets a fresh runner at
// every resumption. `k` is captured by value and not changed, which lets one `Partial` be applied
// repeatedly.
AnyResult driven(AnyResult r) {
  if (!r.isPartial()) return r;
  return AnyResult{Partial<std::any>{[k = r.partial().continuation](ByteString s) {
    auto resume = [&] { return k(std::move(s)); };
    return driven(drive(resume));
  }}};
}

// With 4 bytes at hand, 3 arriving and 5 left, 2 were taken and the loop may go on; with 7 left
// nothing was taken and it raises.
void checkManyConsumed(const State& before, const State& after) {
  // Taken: the bytes at hand when the attempt began and those that arrived
  // during it (its buffer, which began empty), less those left at its end.
  if (before.input.size() + after.buffer.size() - after.input.size() <= 0)
    Control::Exception::throwError(
        "Data.Serialize.Get.many: the reader succeeded without consuming input, so it would repeat without end");
}
}  // namespace detail

namespace {
// A chunk this short joins the buffer's last piece while the two stay
// within it: a copy of at most this many bytes per chunk, and a piece of
// bookkeeping per this many bytes when chunks are small.
constexpr Int smallPiece = 256;
}  // namespace

// Leaves this buffer and its pieces untouched, as an earlier `Partial` may still hold them; the
// result shares the older pieces.
Buffer Buffer::then(const ByteString& s) const {
  if (!present_ || s.size() == 0) return *this;
  Buffer b = *this;
  Int total = size() + s.size();
  // The joined piece replaces the last one, hence `last_->before` as its predecessor. 200 bytes
  // then 50 make one piece of 250; 10 more would pass 256 and start a new piece. A piece that
  // holds a buffer has no bytes of its own to join.
  if (last_ && !last_->appended && last_->bytes.size() + s.size() <= smallPiece)
    b.last_ = Data::Node::make<Piece>(BS::append(last_->bytes, s), nullptr, last_->before, total);
  else
    b.last_ = Data::Node::make<Piece>(s, nullptr, last_, total);
  return b;
}

Buffer append(const Buffer& a, const Buffer& b) {
  if (!a || !b) return Buffer();
  if (b.size() == 0) return a;
  if (a.size() == 0) return b;
  // One piece of its own joins as a chunk would.
  const Buffer::Piece* only = b.last_.get();
  // Going through `then` lets small pieces merge here too, instead of adding a holder node for
  // each.
  if (!only->appended && !only->before) return a.then(only->bytes);
  Buffer r = a;
  // Constant cost: the new piece has no bytes, points at b's pieces through `appended` and at a's
  // through `before`, and copies neither.
  r.last_ = Data::Node::make<Buffer::Piece>(ByteString(), b.last_, a.last_, a.size() + b.size());
  return r;
}

ByteString Buffer::after(const ByteString& s) const {
  if (size() == 0) return s;
  // Newest first, walking a piece that holds a buffer before those it
  // follows; then s, and all of it turned round.
  std::vector<ByteString> pieces;
  // Chains still to be walked once the current one ends; a stack on the heap, since buffers can
  // hold buffers to any depth.
  std::vector<const Piece*> then;
  const Piece* p = last_.get();
  for (;;) {
    // The end of one chain: go on with what preceded the piece that held it, or stop when nothing
    // waits.
    if (p == nullptr) {
      if (then.empty()) break;
      p = then.back();
      then.pop_back();
    } else if (p->appended) {
      then.push_back(p->before.get());
      p = p->appended.get();
    } else {
      if (p->bytes.size() != 0) pieces.push_back(p->bytes);
      p = p->before.get();
    }
  }
  // Added last so that it comes first after the reversal: pieces ab, cd, ef are met as ef, cd, ab,
  // and the result is s, ab, cd, ef.
  pieces.push_back(s);
  std::reverse(pieces.begin(), pieces.end());
  return BS::concat(pieces);
}

ByteString withRetained(const ByteString& s, const Buffer& b) { return b.after(s); }

namespace {

// A failed demand loses no bytes: all that arrived goes both into the remaining input and into the
// retained buffer, from which an enclosing backtracking region restores its input.
AnyResult tooFew(const ByteString& atHand, const Buffer& arrived, const Buffer& buffer, More more, const FailureK& fk) {
  return fk(arrived.after(atHand), append(buffer, arrived), std::move(more), Labels{"demandInput"}, "too few bytes");
}

}  // namespace

AnyResult getMore(Int n, ByteString atHand, Buffer arrived, Buffer buffer, More more, Int consumed, FailureK fk,
                  Fn<AnyResult(State)> k) {
  if (more.isComplete()) return tooFew(atHand, arrived, buffer, std::move(more), fk);
  return AnyResult{Partial<std::any>{[n, atHand = std::move(atHand), arrived = std::move(arrived),
                                      buffer = std::move(buffer), more, consumed, fk = std::move(fk),
                                      k = std::move(k)](ByteString s) -> AnyResult {
    // An empty chunk fails this demand but leaves `more` as it was, so an alternative tried
    // afterwards can suspend again; `feed` therefore supplies empty chunks for as long as it is
    // asked.
    if (s.size() == 0) return tooFew(atHand, arrived, buffer, more, fk);
    More next = more.after(s.size());
    Int still = n - s.size();
    // Met by its first chunk, the usual case: the input at hand and s.
    if (still <= 0 && arrived.size() == 0)
      return k(State{BS::append(atHand, s), buffer.then(s), std::move(next), consumed});
    // The chunks join once, when the demand is met or fails.
    Buffer now = arrived.then(s);
    // Missing 5 bytes, a chunk of 2 suspends again for 3; a chunk of 4 then meets the demand and k
    // gets all 6. The captures are copied, not moved, because this continuation may be applied
    // again.
    if (still > 0) return getMore(still, atHand, std::move(now), buffer, std::move(next), consumed, fk, k);
    return k(State{now.after(atHand), append(buffer, now), std::move(next), consumed});
  }}};
}

// Gives the whole input at hand, which may exceed n bytes, and consumes none of it.
Get<ByteString> ensure(Int n) {
  return makeGet<ByteString>([n](State st, const FailureK& fk, const SuccessK<ByteString>& sk) {
    return demand(n, std::move(st), fk, [sk](State s) {
      ByteString in = s.input;
      return sk(std::move(s), std::move(in));
    });
  });
}

Get<bool> isEmpty() {
  static const Get<bool> g = makeGet<bool>([](State st, const FailureK&, const SuccessK<bool>& sk) {
    // For a lazy run this may force the announced count, which walks the whole input.
    std::optional<Int> count = st.more.count();
    // Never suspends: with no input at hand and no announced count it answers true, although a
    // further chunk could still come.
    bool e = st.input.size() == 0 && (st.more.isComplete() || !count || *count == 0);
    return sk(std::move(st), e);
  });
  return g;
}

Get<Int> remaining() {
  static const Get<Int> g = makeGet<Int>([](State st, const FailureK&, const SuccessK<Int>& sk) {
    std::optional<Int> count = st.more.count();
    // An unknown count adds nothing: 3 bytes at hand with 10 announced give 13, without an
    // announcement 3.
    Int r = st.input.size() + (count ? *count : 0);
    return sk(std::move(st), r);
  });
  return g;
}

Get<Int> bytesRead() {
  static const Get<Int> g = makeGet<Int>([](State st, const FailureK&, const SuccessK<Int>& sk) {
    // Read before `st` is moved into the call; the same holds for the values computed first in the
    // readers around it.
    Int w = st.consumed;
    return sk(std::move(st), w);
  });
  return g;
}

std::string showFail(const Fail& f) { return "Fail " + Text::Show::show(f.message); }

std::string showDoneRemaining(const ByteString& remaining) { return Text::Show::show(remaining); }

namespace detail {

std::string arrayRangeFault(Int n, std::size_t k, Int bytes) {
  if (n < 0) return "Failed reading: Negative range size";
  // Taking the smaller of k and n keeps the unsigned difference from wrapping when there are more
  // elements than positions. With 2 elements from 26 bytes, a range of 20 leaves 18 positions
  // empty and passes; one of 100 leaves 98 and is refused.
  if (static_cast<std::uint64_t>(n) - std::min<std::uint64_t>(k, n) <= static_cast<std::uint64_t>(bytes)) return {};
  return "Failed reading: array range size " + std::to_string(n) + " is too large for the " + std::to_string(k) +
         " elements read";
}

const std::string& unexpectedPartial() {
  static const std::string m = "Failed reading: Internal error: unexpected Partial.";
  return m;
}

AnyResult feed(AnyResult r, LazyByteString& rest) {
  while (r.isPartial()) {
    const Data::ByteString::Lazy::Chunk* c = rest.first();
    ByteString next;
    if (c) {
      next = c->head;
      // Copied out first, because `c` lies in a chunk that `rest` may be the last to hold.
      LazyByteString tail = c->tail;
      rest = std::move(tail);
    }
    auto resume = [&] { return r.partial().continuation(std::move(next)); };
    AnyResult n = drive(resume);
    r = std::move(n);
  }
  return r;
}

}  // namespace detail

Get<Unit> skip(Int n) {
  return makeGet<Unit>([n](State st, const FailureK& fk, const SuccessK<Unit>& sk) {
    return demand(n, std::move(st), fk, [n, sk](State s) {
      s.input = BS::drop(n, s.input);
      s.consumed += n;
      return sk(std::move(s), Unit{});
    });
  });
}

// Asks for no input, so the caller must already have n bytes at hand, for instance through
// `ensure`; the consumed count moves by n in full.
Get<Unit> uncheckedSkip(Int n) {
  return makeGet<Unit>([n](State st, const FailureK&, const SuccessK<Unit>& sk) {
    st.input = BS::drop(n, st.input);
    st.consumed += n;
    return sk(std::move(st), Unit{});
  });
}

Get<ByteString> uncheckedLookAhead(Int n) {
  return makeGet<ByteString>([n](State st, const FailureK&, const SuccessK<ByteString>& sk) {
    ByteString front = BS::take(n, st.input);
    return sk(std::move(st), std::move(front));
  });
}

namespace {
Word8 byte(const Word8* p) noexcept { return *p; }
// The byte is taken as two's complement: 0xFF gives -1 and 0x80 gives -128.
Int8 signedByte(const Word8* p) noexcept { return static_cast<Int8>(*p); }
}  // namespace

// Each reader is built on its first call and shared by later ones. `width` must equal the number
// of bytes `decode` reads, since only that many are demanded.
#define GRAINPACK_FIXED(name, type, width, decode)              \
  Get<type> name() {                                            \
    static const Get<type> g = detail::fixed<type, width>(decode); \
    return g;                                                   \
  }
// The host variants use the little-endian decoders: bytes 01 00 give 1 from getWord16host.
GRAINPACK_FIXED(getWord8, Word8, 1, byte)
GRAINPACK_FIXED(getInt8, Int8, 1, signedByte)
GRAINPACK_FIXED(getWord16be, Word16, 2, detail::be<Word16>)
GRAINPACK_FIXED(getWord16le, Word16, 2, detail::le<Word16>)
GRAINPACK_FIXED(getWord16host, Word16, 2, detail::le<Word16>)
GRAINPACK_FIXED(getWord32be, Word32, 4, detail::be<Word32>)
GRAINPACK_FIXED(getWord32le, Word32, 4, detail::le<Word32>)
GRAINPACK_FIXED(getWord32host, Word32, 4, detail::le<Word32>)
GRAINPACK_FIXED(getWord64be, Word64, 8, detail::be<Word64>)
GRAINPACK_FIXED(getWord64le, Word64, 8, detail::le<Word64>)
GRAINPACK_FIXED(getWord64host, Word64, 8, detail::le<Word64>)
GRAINPACK_FIXED(getWordhost, Word, 8, detail::le<Word>)
GRAINPACK_FIXED(getInt16be, Int16, 2, detail::sbe<Int16>)
GRAINPACK_FIXED(getInt16le, Int16, 2, detail::sle<Int16>)
GRAINPACK_FIXED(getInt32be, Int32, 4, detail::sbe<Int32>)
GRAINPACK_FIXED(getInt32le, Int32, 4, detail::sle<Int32>)
GRAINPACK_FIXED(getInt64be, Int64, 8, detail::sbe<Int64>)
GRAINPACK_FIXED(getInt64le, Int64, 8, detail::sle<Int64>)
#undef GRAINPACK_FIXED

namespace {

// Steps 1 and 2 of every byte-string reader: the count checked, the n
// bytes present; then make(bytes) gives the value.
template <class A, class Make>
Get<A> bytesReader(Int n, Make make) {
  return makeGet<A>([n, make](State st, const FailureK& fk, const SuccessK<A>& sk) -> AnyResult {
    // Checked first, because `demand` would find a negative count already met and go on.
    if (n < 0)
      return fk(std::move(st.input), std::move(st.buffer), std::move(st.more), Labels{},
                "Failed reading: getBytes: negative length requested");
    return demand(n, std::move(st), fk, [n, make, sk](State s) {
      A v = make(BS::take(n, s.input));
      s.input = BS::drop(n, s.input);
      s.consumed += n;
      return sk(std::move(s), std::move(v));
    });
  });
}

}  // namespace

Get<ByteString> getBytes(Int n) {
  return bytesReader<ByteString>(n, [](ByteString b) { return b; });
}

Get<ByteString> getByteString(Int n) {
  return bytesReader<ByteString>(n, [](const ByteString& b) { return BS::copy(b); });
}

Get<LazyByteString> getLazyByteString(Int n) {
  return bytesReader<LazyByteString>(
      n, [](const ByteString& b) { return Data::ByteString::Lazy::fromStrict(BS::copy(b)); });
}

Get<ShortByteString> getShortByteString(Int n) {
  return bytesReader<ShortByteString>(
      n, [](const ByteString& b) { return Data::ByteString::Short::detail::fromBytes(b.data(), b.size()); });
}

namespace detail {

std::size_t Lifo::room(std::size_t n) noexcept { return rounded(sizeof(Block)) + rounded(n); }

// The block header sits at the start of the caller's memory, so the capacity is `size` less that
// header. The memory must outlive this object, which does not free it (`owned` is false).
Lifo::Lifo(void* first, std::size_t size) noexcept {
  current_ = static_cast<Block*>(first);
  *current_ = Block{nullptr, size - rounded(sizeof(Block)), 0, false};
  firstBlock_ = current_->capacity;
}

void Lifo::release(Block* b) noexcept {
  if (b->owned) ::operator delete(b);
}

// Frees blocks only; objects placed in them must have been destroyed by their owner before.
Lifo::~Lifo() {
  if (spare_ != nullptr) release(spare_);
  while (current_ != nullptr) {
    Block* before = current_->before;
    release(current_);
    current_ = before;
  }
}

void* Lifo::take(std::size_t n) {
  // Rounding every request keeps each address handed out aligned.
  n = rounded(n);
  if (current_ == nullptr || current_->capacity - current_->used < n) {
    // The rest of the current block waits until what follows it is given
    // back.
    Block* next = spare_;
    spare_ = nullptr;
    if (next == nullptr || next->capacity < n) {
      if (next != nullptr) release(next);
      // Capacities double up to `most`, unless one request needs more: from 224 bytes they go 448,
      // 896, 992.
      std::size_t capacity = std::max(n, current_ == nullptr ? firstBlock_ : std::min(most, 2 * current_->capacity));
      next = static_cast<Block*>(::operator new(rounded(sizeof(Block)) + capacity));
      *next = Block{nullptr, capacity, 0, true};
    }
    next->before = current_;
    next->used = 0;
    current_ = next;
  }
  void* p = current_->bytes() + current_->used;
  current_->used += n;
  return p;
}

// n must be the size of the latest `take` not yet given back. An emptied block is left at once and
// becomes the spare, so nesting that wavers around a block's edge does not allocate each time.
void Lifo::give(std::size_t n) noexcept {
  current_->used -= rounded(n);
  while (current_->used == 0 && current_->before != nullptr) {
    if (spare_ != nullptr) release(spare_);
    spare_ = current_;
    current_ = current_->before;
  }
}

namespace {
// Rounded as `take` rounds, so that the block made for these frames holds them all exactly.
std::size_t bytesOf(const Frames& fs) {
  std::size_t n = 0;
  for (const Frame* f = fs.top(); f != nullptr; f = f->below) n += Lifo::rounded(f->size());
  return n;
}
}  // namespace

// The node and its block in one allocation, the block of the frames' own
// size.
Data::Node::Ref<SealedFrames> SealedFrames::make(Frames& open, SealedStack below) {
  std::size_t head = Lifo::rounded(sizeof(SealedFrames));
  std::size_t size = Lifo::room(bytesOf(open));
  void* p = ::operator new(head + size);
  auto block = Data::Node::Ref<SealedFrames>::adopt(new (p) SealedFrames(static_cast<std::byte*>(p) + head, size, std::move(below)));
  // Innermost first, each linked to the one around it, moved next.
  Frame* inner = nullptr;
  for (Frame* f = open.top(); f != nullptr; f = f->below) {
    // Runs before the move, so the frame enters the shared block in a form that later copies can
    // share.
    f->seal();
    Frame* moved = f->moveTo(block->memory.take(f->size()));
    moved->below = nullptr;
    if (inner == nullptr)
      block->innermost = moved;
    else
      inner->below = moved;
    inner = moved;
  }
  // Destroys the emptied originals; the nesting's own stack is left empty.
  open.clear();
  return block;
}

// The frames were placed by hand in `memory`, which frees only bytes, so each is destroyed here,
// its link read beforehand.
SealedFrames::~SealedFrames() {
  for (Frame* f = innermost; f != nullptr;) {
    Frame* next = f->below;
    f->~Frame();
    f = next;
  }
}

Nesting::Nesting(Data::Node::Ref<NestingK> k, SealedStack sealed, State s)
    : st(std::move(s)), k_(std::move(k)), sealed_(std::move(sealed)), open_(first_, sizeof first_) {
  // While `live` is set, a part's success continuation hands its value straight to this object
  // instead of resuming.
  k_->live = this;
}

Nesting::~Nesting() {
  // Matters when an exception unwinds the nesting: a continuation that outlives it must not find a
  // dangling pointer.
  if (k_->live == this) k_->live = nullptr;
}

// Every application gets its own NestingK over the same sealed frames, so repeated resumptions do
// not see each other's progress.
AnyResult Nesting::resume(const NestingK& k, State s, void (*give)(Frame&, void*), void* value) {
  Nesting n(Data::Node::make<NestingK>(k.fk, k.done), k.sealed, std::move(s));
  give(*n.innermost(), value);
  return n.loop();
}

Frame* Nesting::innermost() {
  if (open_.empty()) {
    if (sealed_.top == nullptr) return nullptr;
    // Copied, not moved: other applications may still need the sealed frame.
    open_.copy(*sealed_.top);
    sealed_.top = sealed_.top->below;
    if (sealed_.top == nullptr) {
      // Held in a local first, as assigning to `sealed_` may release the block that `below` is
      // read from.
      SealedStack below = sealed_.block->below;
      sealed_ = std::move(below);
    }
  }
  return open_.top();
}

AnyResult Nesting::loop() {
  for (;;) {
    switch (innermost()->step(*this)) {
      case Frame::Next:
      case Frame::Child:
        break;
      case Frame::Finished: {
        // Must precede the pop, which destroys the frame whose parts move into the node.
        DoneRef finished = open_.top()->finish();
        open_.pop();
        Frame* parent = innermost();
        if (parent == nullptr) {
          // Cleared before `done` runs, since this object is still on the stack but takes no more
          // values.
          k_->live = nullptr;
          return k_->done(std::move(st), std::move(finished));
        }
        parent->adopt(std::move(finished));
        break;
      }
      case Frame::Stopped:
        return std::move(stopped_);
    }
  }
}

void Nesting::stop(AnyResult r) {
  k_->live = nullptr;
  // A stop comes from the innermost frame, so some frame is open.
  if (r.isPartial()) {
    // A call handed back to the runner also looks like a `Partial`, so it seals the frames just as
    // a wait for input does. A failure seals nothing.
    auto block = SealedFrames::make(open_, std::move(sealed_));
    // Read before `block` is moved from in the next statement.
    const Frame* top = block->innermost;
    k_->sealed = SealedStack{std::move(block), top};
  }
  stopped_ = std::move(r);
}

// Returns Stopped so that a frame's step can return this call directly; the loop then gives out
// the stored result.
Frame::Step Nesting::fail(std::string message) {
  stop(k_->fk(st.input, st.buffer, st.more, Labels{}, std::move(message)));
  return Frame::Stopped;
}

}  // namespace detail

}  // namespace Data::Serialize::Get

}  // namespace tarnik
