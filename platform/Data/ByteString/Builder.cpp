#include <Data/ByteString/Builder.hpp>

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <new>
#include <optional>
#include <string>

#include <Control/Exception.hpp>

namespace tarnik {

namespace Data::ByteString::Builder {

namespace detail {

void Node::destroy(Node* n) noexcept {
  thread_local Node* pending = nullptr;
  thread_local bool draining = false;
  if (draining) {
    n->nextDead = pending;
    pending = n;
    return;
  }
  draining = true;
  delete n;
  while (pending) {
    Node* m = pending;
    pending = m->nextDead;
    delete m;
  }
  draining = false;
}

namespace {

struct AppendNode final : Node {
  AppendNode(Builder x, Builder y) noexcept : Node(Kind::Append), a(std::move(x)), b(std::move(y)) {}
  Builder a, b;
};

struct BytesNode final : Node {
  explicit BytesNode(ByteString x) noexcept : Node(Kind::Bytes), s(std::move(x)) {}
  ByteString s;
};

struct ShortBytesNode final : Node {
  explicit ShortBytesNode(ShortByteString x) noexcept : Node(Kind::ShortBytes), s(std::move(x)) {}
  ShortByteString s;
};

struct FlushNode final : Node {
  FlushNode() noexcept : Node(Kind::Flush) {}
};

// The bytes of fixed-width writes after the literal `before` (often none),
// held in the node: `size` bytes from `count` writes, each of `unit` bytes,
// or, when their lengths differ (unit 0), followed by the list of the
// lengths. The run writes each write whole into one buffer, as a bounded
// write of its length would be. A builder grown by appending small writes
// one at a time is thus one node per `joinLimit` bytes.
struct LiteralNode final : Node {
  static constexpr Int joinLimit = 128;

  static LiteralNode* make(Builder before, std::uint16_t size, std::uint16_t count, Word8 unit) {
    std::size_t room = sizeof(LiteralNode) + size + (unit ? 0 : count);
    return new (::operator new(room)) LiteralNode(std::move(before), size, count, unit);
  }
  static void operator delete(void* p) { ::operator delete(p); }

  Word8* bytes() noexcept { return reinterpret_cast<Word8*>(this + 1); }
  const Word8* bytes() const noexcept { return reinterpret_cast<const Word8*>(this + 1); }
  Word8 length(std::uint16_t i) const noexcept { return unit ? unit : bytes()[size + i]; }

  Builder before;
  std::uint16_t size;
  std::uint16_t count;
  Word8 unit;

 private:
  LiteralNode(Builder b, std::uint16_t s, std::uint16_t c, Word8 u) noexcept
      : Node(Kind::Literal), before(std::move(b)), size(s), count(c), unit(u) {}
};

// A literal with nothing before it.
const LiteralNode* bareLiteral(const Node* n) noexcept {
  if (n->kind != Kind::Literal) return nullptr;
  const auto* l = static_cast<const LiteralNode*>(n);
  return l->before.node() ? nullptr : l;
}

bool joinable(const LiteralNode* x, const LiteralNode* y) noexcept {
  return x->size + y->size <= LiteralNode::joinLimit;
}

// The writes of x (when given), then those of y, after `before`.
Builder join(Builder before, const LiteralNode* x, const LiteralNode* y) {
  std::uint16_t xSize = x ? x->size : 0, xCount = x ? x->count : 0;
  Word8 unit = !x || x->unit == y->unit ? y->unit : 0;
  auto* n = LiteralNode::make(std::move(before), static_cast<std::uint16_t>(xSize + y->size),
                              static_cast<std::uint16_t>(xCount + y->count), unit);
  Word8* p = n->bytes();
  if (x) std::memcpy(p, x->bytes(), xSize);
  std::memcpy(p + xSize, y->bytes(), y->size);
  if (!unit) {
    Word8* lengths = p + n->size;
    for (std::uint16_t i = 0; i < xCount; ++i) *lengths++ = x->length(i);
    for (std::uint16_t i = 0; i < y->count; ++i) *lengths++ = y->length(i);
  }
  return Builder(n);
}

struct DeferredNode final : Node {
  explicit DeferredNode(Data::Lazy::Lazy<Builder> x) noexcept : Node(Kind::Deferred), b(std::move(x)) {}
  Data::Lazy::Lazy<Builder> b;
};

}  // namespace

Builder concatPieces(std::vector<Builder> pieces) {
  Builder result;
  for (auto i = pieces.size(); i-- > 0;) result = append(pieces[i], result);
  return result;
}

Builder deferred(Data::Lazy::Lazy<Builder> b) { return Builder(new DeferredNode(std::move(b))); }

}  // namespace detail

using detail::Kind;

// Small writes are joined into literals as they are appended. A literal
// after a literal joins it up to the join limit and otherwise starts a new
// literal with the full one before it; a literal after an append that ends
// in a literal does the same with that end. A literal before an append that
// starts with one is joined with it. Only literals go before a literal, so
// that a literal keeps nothing else alive while a run waits to write it.
// Nodes are never changed, since other builders may share them.
Builder append(const Builder& a, const Builder& b) {
  using detail::AppendNode;
  using detail::bareLiteral;
  using detail::LiteralNode;
  if (!a.node()) return b;
  if (!b.node()) return a;
  // The writes of y after the literal of `end`.
  auto after = [](const Builder& end, const LiteralNode* y) {
    const auto* x = static_cast<const LiteralNode*>(end.node());
    return detail::joinable(x, y) ? detail::join(x->before, x, y) : detail::join(end, nullptr, y);
  };
  if (const auto* y = bareLiteral(b.node())) {
    if (a.node()->kind == Kind::Literal) return after(a, y);
    if (a.node()->kind == Kind::Append) {
      const auto* l = static_cast<const AppendNode*>(a.node());
      if (l->b.node()->kind == Kind::Literal) return Builder(new AppendNode(l->a, after(l->b, y)));
    }
  } else if (const auto* x = bareLiteral(a.node()); x && b.node()->kind == Kind::Append) {
    const auto* r = static_cast<const AppendNode*>(b.node());
    const auto* start = bareLiteral(r->a.node());
    if (start && detail::joinable(x, start)) return Builder(new AppendNode(detail::join(Builder(), x, start), r->b));
  }
  return Builder(new AppendNode(a, b));
}

Builder flush() {
  return Data::Lazy::once([] { return Builder(new detail::FlushNode()); });
}

Builder byteString(ByteString s) {
  if (s.size() == 0) return Builder();
  return Builder(new detail::BytesNode(std::move(s)));
}

Builder shortByteString(ShortByteString s) {
  if (s.size() == 0) return Builder();
  return Builder(new detail::ShortBytesNode(std::move(s)));
}

Builder lazyByteString(LazyByteString s) {
  return Builder::delay([s]() -> Builder {
    const Data::ByteString::Lazy::Chunk* c = s.first();
    if (!c) return Builder();
    return append(byteString(c->head), lazyByteString(c->tail));
  });
}

namespace {

// The bytes of x, most significant first.
template <class U>
Builder bigEndian(U x) {
  auto* n = detail::LiteralNode::make(Builder(), sizeof(U), 1, sizeof(U));
  for (std::size_t i = 0; i < sizeof(U); ++i) n->bytes()[i] = static_cast<Word8>(x >> (8 * (sizeof(U) - 1 - i)));
  return Builder(n);
}

template <class U>
Builder littleEndian(U x) {
  auto* n = detail::LiteralNode::make(Builder(), sizeof(U), 1, sizeof(U));
  for (std::size_t i = 0; i < sizeof(U); ++i) n->bytes()[i] = static_cast<Word8>(x >> (8 * i));
  return Builder(n);
}

}  // namespace

Builder word8(Word8 x) { return bigEndian(x); }
Builder int8(Int8 x) { return bigEndian(static_cast<Word8>(x)); }
Builder word16BE(Word16 x) { return bigEndian(x); }
Builder word16LE(Word16 x) { return littleEndian(x); }
Builder word16Host(Word16 x) { return littleEndian(x); }
Builder word32BE(Word32 x) { return bigEndian(x); }
Builder word32LE(Word32 x) { return littleEndian(x); }
Builder word32Host(Word32 x) { return littleEndian(x); }
Builder word64BE(Word64 x) { return bigEndian(x); }
Builder word64LE(Word64 x) { return littleEndian(x); }
Builder word64Host(Word64 x) { return littleEndian(x); }
Builder wordHost(Word x) { return littleEndian(x); }
Builder int16BE(Int16 x) { return bigEndian(static_cast<Word16>(x)); }
Builder int16LE(Int16 x) { return littleEndian(static_cast<Word16>(x)); }
Builder int16Host(Int16 x) { return littleEndian(static_cast<Word16>(x)); }
Builder int32BE(Int32 x) { return bigEndian(static_cast<Word32>(x)); }
Builder int32LE(Int32 x) { return littleEndian(static_cast<Word32>(x)); }
Builder int32Host(Int32 x) { return littleEndian(static_cast<Word32>(x)); }
Builder int64BE(Int64 x) { return bigEndian(static_cast<Word64>(x)); }
Builder int64LE(Int64 x) { return littleEndian(static_cast<Word64>(x)); }
Builder int64Host(Int64 x) { return littleEndian(static_cast<Word64>(x)); }
Builder intHost(Int x) { return littleEndian(static_cast<Word64>(x)); }
Builder floatBE(float x) { return bigEndian(std::bit_cast<Word32>(x)); }
Builder floatLE(float x) { return littleEndian(std::bit_cast<Word32>(x)); }
Builder doubleBE(double x) { return bigEndian(std::bit_cast<Word64>(x)); }
Builder doubleLE(double x) { return littleEndian(std::bit_cast<Word64>(x)); }

Word8* writeInt64Dec(Int64 x, Word8* op) noexcept {
  Word64 u = static_cast<Word64>(x);
  if (x < 0) {
    *op++ = '-';
    u = Word64{0} - u;
  }
  Word8 digits[20];
  int n = 0;
  do {
    digits[n++] = static_cast<Word8>('0' + u % 10);
    u /= 10;
  } while (u != 0);
  while (n > 0) *op++ = digits[--n];
  return op;
}

Builder int64Dec(Int64 x) {
  return boundedWrite(20, [x](Word8* p) { return writeInt64Dec(x, p); });
}

namespace {

using Control::Exception::throwError;

// One run of a builder: walks the builder with an explicit stack, so that
// neither deep nesting nor long sequences use the native stack, and hands
// out chunks one at a time.
class Runner {
 public:
  Runner(AllocationStrategy strategy, const Builder& root) : strategy_(strategy) {
    if (root.node()) stack_.push_back(root);
  }

  // The next chunk, or nothing once the builder is done.
  std::optional<ByteString> next() {
    while (ready_.empty() && !done_) step();
    if (ready_.empty()) return std::nullopt;
    ByteString c = std::move(ready_.front());
    ready_.pop_front();
    return c;
  }

 private:
  void step() {
    // A wrapped copy that a step asked for ends before the step resumes.
    if (copyLeft_ > 0) return copyBytes();
    if (running_) return runStep();
    if (stack_.empty()) return finish();
    Builder b = std::move(stack_.back());
    stack_.pop_back();
    // An empty entry marks a literal whose literals before it are written.
    bool bytesOnly = !b.node();
    if (bytesOnly) {
      b = std::move(stack_.back());
      stack_.pop_back();
    }
    detail::Node* n = b.node();
    switch (n->kind) {
      case Kind::Append: {
        auto* a = static_cast<detail::AppendNode*>(n);
        stack_.push_back(a->b);
        stack_.push_back(a->a);
        break;
      }
      case Kind::Bytes: {
        const ByteString& s = static_cast<detail::BytesNode*>(n)->s;
        if (s.size() > byteStringCopyLimit) {
          emit();
          ready_.push_back(s);
        } else {
          startCopy(s.data(), s.size(), std::move(b));
        }
        break;
      }
      case Kind::ShortBytes: {
        const ShortByteString& s = static_cast<detail::ShortBytesNode*>(n)->s;
        startCopy(s.data(), s.size(), std::move(b));
        break;
      }
      case Kind::Flush:
        emit();
        break;
      case Kind::Literal: {
        auto* l = static_cast<const detail::LiteralNode*>(n);
        if (!bytesOnly && l->before.node()) {
          stack_.push_back(std::move(b));
          stack_.push_back(Builder());
          stack_.push_back(l->before);
        } else {
          writeLiteral(l);
        }
        break;
      }
      case Kind::Write: {
        auto* w = static_cast<detail::WriteBase*>(n);
        if (ope_ - op_ < w->bound) {
          emit();
          newBuffer(w->bound);
        }
        Word8* end = w->write(w, op_);
        if (end < op_ || end - op_ > w->bound) throwError("Data.ByteString.Builder: a write overran its bound");
        op_ = end;
        break;
      }
      case Kind::Step:
        running_ = static_cast<detail::StepBase*>(n)->start();
        break;
      case Kind::Deferred: {
        const Builder& inner = static_cast<detail::DeferredNode*>(n)->b.force();
        if (inner.node()) stack_.push_back(inner);
        break;
      }
    }
  }

  // Each write of a literal goes whole into one buffer.
  void writeLiteral(const detail::LiteralNode* l) {
    const Word8* from = l->bytes();
    if (ope_ - op_ >= l->size) {
      std::memcpy(op_, from, l->size);
      op_ += l->size;
      return;
    }
    for (std::uint16_t i = 0; i < l->count; ++i) {
      Int k = l->length(i);
      if (ope_ - op_ < k) {
        emit();
        newBuffer(k);
      }
      std::memcpy(op_, from, static_cast<std::size_t>(k));
      op_ += k;
      from += k;
    }
  }

  void runStep() {
    if (op_ == nullptr) newBuffer(1);
    Word8* start = op_;
    BuildSignal s = running_->step(BufferRange{op_, ope_});
    if (s.op() < start || s.op() > ope_) throwError("Data.ByteString.Builder: a build step wrote outside its buffer");
    op_ = s.op();
    switch (s.kind()) {
      case BuildSignal::Kind::Done:
        running_.reset();
        break;
      case BuildSignal::Kind::BufferFull:
        // A step that wrote nothing into room it said was enough would ask forever.
        if (op_ == start && ope_ - start >= s.minSize())
          throwError("Data.ByteString.Builder: a build step asked for room it had");
        emit();
        newBuffer(s.minSize());
        break;
      case BuildSignal::Kind::InsertChunk:
        emit();
        if (s.chunk().size() > 0) ready_.push_back(s.chunk());
        break;
      case BuildSignal::Kind::WrappedCopy:
        copyHeld_ = s.chunk();
        copyFrom_ = copyHeld_.data();
        copyLeft_ = copyHeld_.size();
        break;
    }
  }

  void startCopy(const Word8* from, Int n, Builder owner) {
    copyFrom_ = from;
    copyLeft_ = n;
    copyOwner_ = std::move(owner);
    copyBytes();
  }

  // Copies what fits of the bytes being copied, moving to a new buffer when
  // the current one is full.
  void copyBytes() {
    if (op_ == ope_) {
      emit();
      newBuffer(1);
    }
    Int n = std::min(copyLeft_, static_cast<Int>(ope_ - op_));
    std::memcpy(op_, copyFrom_, static_cast<std::size_t>(n));
    op_ += n;
    copyFrom_ += n;
    copyLeft_ -= n;
    if (copyLeft_ == 0) {
      copyOwner_ = Builder();
      copyHeld_ = ByteString();
    }
  }

  // Ends the current chunk at op_.
  void emit() {
    if (op_ == chunkStart_) return;
    ready_.push_back(chunkHere(chunkStart_, op_ - chunkStart_));
    chunkStart_ = op_;
  }

  ByteString chunkHere(Word8* at, Int n) const {
    return ByteString(Foreign::ForeignPtr::ForeignPtr<Word8>(at, buffer_.owner()), n);
  }

  void newBuffer(Int minSize) {
    Int size = std::max(minSize, firstBuffer_ ? strategy_.firstSize : strategy_.bufferSize);
    firstBuffer_ = false;
    buffer_ = Foreign::ForeignPtr::mallocPlainForeignPtrBytes(size);
    chunkStart_ = op_ = buffer_.address();
    ope_ = op_ + size;
  }

  // The last chunk. When it is all that a buffer holds and fills less than
  // half of it, it is copied so that the rest of the buffer can go.
  void finish() {
    Int n = op_ - chunkStart_;
    if (n > 0) {
      ByteString last = chunkHere(chunkStart_, n);
      bool alone = chunkStart_ == buffer_.address();
      ready_.push_back(alone && 2 * n < ope_ - chunkStart_ ? Data::ByteString::copy(last) : last);
    }
    buffer_ = {};
    chunkStart_ = op_ = ope_ = nullptr;
    done_ = true;
  }

  AllocationStrategy strategy_;
  // What is left to run, last first (no entry is empty but the marks above).
  std::vector<Builder> stack_;
  std::unique_ptr<detail::RunningStep> running_;
  const Word8* copyFrom_ = nullptr;
  Int copyLeft_ = 0;
  Builder copyOwner_;
  ByteString copyHeld_;
  Foreign::ForeignPtr::ForeignPtr<Word8> buffer_;
  Word8* chunkStart_ = nullptr;
  Word8* op_ = nullptr;
  Word8* ope_ = nullptr;
  bool firstBuffer_ = true;
  std::deque<ByteString> ready_;
  bool done_ = false;
};

LazyByteString produce(std::shared_ptr<Runner> r) {
  return LazyByteString::delay([r]() -> LazyByteString {
    std::optional<ByteString> c = r->next();
    if (!c) return LazyByteString();
    return Data::ByteString::Lazy::chunk(std::move(*c), produce(r));
  });
}

}  // namespace

LazyByteString toLazyByteStringWith(AllocationStrategy strategy, const Builder& b) {
  if (strategy.firstSize < 1 || strategy.bufferSize < 1)
    throwError("toLazyByteStringWith: buffer sizes must be positive");
  return produce(std::make_shared<Runner>(strategy, b));
}

LazyByteString toLazyByteString(const Builder& b) { return toLazyByteStringWith(defaultStrategy, b); }

}  // namespace Data::ByteString::Builder

}  // namespace tarnik
