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

Data::Node::Ref<LiteralNode> LiteralNode::make(NodeRef before, std::uint16_t capacity) {
  void* room = ::operator new(sizeof(LiteralNode) + capacity + 24);
  return Data::Node::Ref<LiteralNode>::adopt(new (room) LiteralNode(std::move(before), capacity));
}

bool LiteralNode::pushMixed(Word64 w0, Word64 w1, Word64 w2, Word8 n) noexcept {
  const Word64 words[3] = {w0, w1, w2};
  if (size == 0) {
    if (capacity < n) return false;
    unit = n;
    std::memcpy(bytes(), words, n);
    size = n;
    return true;
  }
  if (unit != 0) {
    // The writes so far all had one length: list them before this one.
    auto c = static_cast<std::uint16_t>(size / unit);
    if (size + n + c + 1 > capacity) return false;
    for (std::uint16_t i = 0; i < c; ++i) bytes()[capacity - 1 - i] = unit;
    count = c;
    unit = 0;
  } else if (size + n + count + 1 > capacity) {
    return false;
  }
  std::memcpy(bytes() + size, words, n);
  bytes()[capacity - 1 - count] = n;
  ++count;
  size = static_cast<std::uint16_t>(size + n);
  return true;
}

namespace {

struct AppendNode final : Node {
  AppendNode(NodeRef x, NodeRef y) noexcept : Node(Kind::Append), a(std::move(x)), b(std::move(y)) {}
  NodeRef a, b;
};

Builder appendNode(NodeRef a, NodeRef b) { return Builder(Data::Node::make<AppendNode>(std::move(a), std::move(b))); }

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

struct DeferredNode final : Node {
  explicit DeferredNode(Data::Lazy::Lazy<Builder> x) noexcept : Node(Kind::Deferred), b(std::move(x)) {}
  Data::Lazy::Lazy<Builder> b;
};

// The writes of one literal node or of a write held in a builder.
struct Writes {
  const Word8* data;
  std::uint16_t size;
  std::uint16_t count;
  Word8 unit;
  const LiteralNode* node;  // for the lengths when unit is 0

  Word8 length(std::uint16_t i) const noexcept { return unit ? unit : node->length(i); }
};

Writes writesOf(const LiteralNode* l) noexcept { return {l->bytes(), l->size, l->writes(), l->unit, l}; }

// The writes of a builder that is a write held in the handle or a literal
// with nothing before it.
std::optional<Writes> bareWrites(const Builder& b) noexcept {
  if (b.smallSize() != 0)
    return Writes{b.smallBytes(), b.smallSize(), 1, b.smallSize(), nullptr};
  const Node* n = b.node();
  if (!n || n->kind != Kind::Literal) return std::nullopt;
  const auto* l = static_cast<const LiteralNode*>(n);
  if (l->before) return std::nullopt;
  return writesOf(l);
}

// The writes of a write held in a builder or of its literal node, whatever
// is before it.
std::optional<Writes> writesOrBare(const Builder& b) noexcept {
  if (b.smallSize() != 0) return bareWrites(b);
  return writesOf(static_cast<const LiteralNode*>(b.node()));
}

// The writes of x (when given), then those of y, after `before`, in a
// literal of their own size.
NodeRef join(NodeRef before, const Writes* x, const Writes& y) {
  std::uint16_t xSize = x ? x->size : 0, xCount = x ? x->count : 0;
  Word8 unit = !x || x->unit == y.unit ? y.unit : 0;
  auto size = static_cast<std::uint16_t>(xSize + y.size);
  auto count = static_cast<std::uint16_t>(xCount + y.count);
  auto n = LiteralNode::make(std::move(before), static_cast<std::uint16_t>(size + (unit ? 0 : count)));
  Word8* p = n->bytes();
  if (x) std::memcpy(p, x->data, xSize);
  std::memcpy(p + xSize, y.data, y.size);
  n->size = size;
  n->unit = unit;
  if (!unit) {
    n->count = count;
    Word8* back = p + n->capacity;
    for (std::uint16_t i = 0; i < xCount; ++i) *--back = x->length(i);
    for (std::uint16_t i = 0; i < y.count; ++i) *--back = y.length(i);
  }
  return n;
}

bool joinable(const Writes& x, const Writes& y) noexcept { return x.size + y.size <= LiteralNode::joinLimit; }

}  // namespace

// The node of a builder; a write held in the handle becomes a literal.
NodeRef asNode(const Builder& b) {
  if (b.smallSize() == 0) return b.nodeRef();
  auto l = LiteralNode::make(nullptr, b.smallSize());
  l->push(b.word0(), b.word1(), b.word2(), b.smallSize());
  return l;
}

namespace {

// a then b, where a is handed over: a literal only a's handle reaches takes
// b's write in place. Whatever a raises, a is as it was: the new literal of
// a full one is made before the full one moves into it.
Builder appendMoved(Builder& a, const Builder& b) {
  if (a.isEmpty()) return b;
  if (b.isEmpty()) return std::move(a);
  if (b.smallSize() != 0) {
    Node* n = a.node();
    if (!n) {
      // Room for both, with their two lengths when they differ.
      auto room = std::max<int>(LiteralNode::firstCapacity, a.smallSize() + b.smallSize() + 2);
      auto l = LiteralNode::make(nullptr, static_cast<std::uint16_t>(room));
      l->push(a.word0(), a.word1(), a.word2(), a.smallSize());
      l->push(b.word0(), b.word1(), b.word2(), b.smallSize());
      return Builder(std::move(l));
    }
    // A literal of our own that is full continues in a larger one.
    auto grow = [&b](const Node* full) {
      auto cap = static_cast<const LiteralNode*>(full)->capacity;
      auto next = static_cast<std::uint16_t>(std::clamp<int>(2 * cap, LiteralNode::firstCapacity, LiteralNode::maxCapacity));
      auto l = LiteralNode::make(nullptr, next);
      l->push(b.word0(), b.word1(), b.word2(), b.smallSize());
      return l;
    };
    if (n->kind == Kind::Literal && n->isUnique()) {
      // The caller's handle may not have known the literal's size.
      if (static_cast<LiteralNode*>(n)->push(b.word0(), b.word1(), b.word2(), b.smallSize())) return std::move(a);
      auto l = grow(n);
      l->before = std::move(a).nodeRef();
      return Builder(std::move(l));
    }
    if (n->kind == Kind::Append && n->isUnique()) {
      auto* ap = static_cast<AppendNode*>(n);
      if (ap->b->kind == Kind::Literal && ap->b.isUnique()) {
        if (!static_cast<LiteralNode*>(ap->b.get())->push(b.word0(), b.word1(), b.word2(), b.smallSize())) {
          auto l = grow(ap->b.get());
          l->before = std::move(ap->b);
          ap->b = std::move(l);
        }
        return std::move(a);
      }
    }
  }
  return append(static_cast<const Builder&>(a), b);
}

// The same for the words of a builder whose count passes to the result; on a
// raise the count stays with the caller's words, which then still hold a.
Handle appendToWords(Word64 a0, Word64 a1, Word64 a2, const Builder& b) {
  Builder a = Builder::fromWords(a0, a1, a2);
  Builder r;
  try {
    r = appendMoved(a, b);
  } catch (...) {
    (void)std::move(a).nodeRef().leak();
    throw;
  }
  Node* n = r.node();
  Word64 seen = n->kind == Kind::Literal ? static_cast<const LiteralNode*>(n)->size : 0;
  return {std::move(r).nodeRef().leak(), seen};
}

}  // namespace

Handle appendWrite(Word64 a0, Word64 a1, Word64 a2, Word64 w0, Word64 w1, Word64 w2) {
  return appendToWords(a0, a1, a2, Builder::fromWords(w0, w1, w2));
}

Handle appendBuilder(Word64 a0, Word64 a1, Word64 a2, const Builder& b) { return appendToWords(a0, a1, a2, b); }

// Each run of writes held in builders is gathered into literals of its own,
// growing in place; the runs and the other pieces are then joined from the
// right, so that the tree leans right and a run walks it in little space.
Builder concatPieces(const Builder* pieces, std::size_t n) {
  std::vector<Builder> parts;
  for (std::size_t i = 0; i < n;) {
    if (pieces[i].smallSize() == 0) {
      if (!pieces[i].isEmpty()) parts.push_back(pieces[i]);
      ++i;
      continue;
    }
    Builder run = pieces[i++];
    for (; i < n && pieces[i].smallSize() != 0; ++i) run = append(std::move(run), pieces[i]);
    parts.push_back(std::move(run));
  }
  Builder result;
  for (auto i = parts.size(); i-- > 0;) result = append(parts[i], result);
  return result;
}

Builder deferred(Data::Lazy::Lazy<Builder> b) { return Builder(Data::Node::make<DeferredNode>(std::move(b))); }

}  // namespace detail

using detail::Kind;

// Small writes are joined into literals as they are appended. A literal
// after a literal joins it up to the join limit and otherwise starts a new
// literal with the full one before it; a literal after an append that ends
// in a literal does the same with that end. A literal before an append that
// starts with one is joined with it. Only literals go before a literal, so
// that a literal keeps nothing else alive while a run waits to write it.
// Nodes other builders may share are never changed.
Builder append(const Builder& a, const Builder& b) {
  using detail::AppendNode;
  using detail::asNode;
  using detail::bareWrites;
  using detail::LiteralNode;
  using detail::NodeRef;
  using detail::Writes;
  if (a.isEmpty()) return b;
  if (b.isEmpty()) return a;
  // The writes y of b after the literal or write `end`: joined when both are
  // small, y copied into a literal after `end` when it is one write, and
  // otherwise the two in sequence.
  auto after = [&b](const Builder& end, const Writes& y) -> NodeRef {
    Writes x = *detail::writesOrBare(end);
    if (detail::joinable(x, y)) {
      NodeRef before = end.smallSize() != 0 ? nullptr : static_cast<const LiteralNode*>(end.node())->before;
      return detail::join(std::move(before), &x, y);
    }
    if (b.smallSize() != 0) return detail::join(asNode(end), nullptr, y);
    return detail::appendNode(asNode(end), b.nodeRef()).nodeRef();
  };
  if (auto y = bareWrites(b)) {
    if (a.smallSize() != 0 || a.node()->kind == Kind::Literal) return Builder(after(a, *y));
    if (a.node()->kind == Kind::Append) {
      const auto* l = static_cast<const AppendNode*>(a.node());
      if (l->b->kind == Kind::Literal) return detail::appendNode(l->a, after(Builder(l->b), *y));
    }
  } else if (auto x = bareWrites(a); x && b.node()->kind == Kind::Append) {
    const auto* r = static_cast<const AppendNode*>(b.node());
    if (auto start = bareWrites(Builder(r->a)); start && detail::joinable(*x, *start))
      return detail::appendNode(detail::join(nullptr, &*x, *start), r->b);
  }
  return detail::appendNode(asNode(a), asNode(b));
}

Builder flush() {
  return Data::Lazy::once([] { return Builder(Data::Node::make<detail::FlushNode>()); });
}

Builder byteString(ByteString s) {
  if (s.size() == 0) return Builder();
  return Builder(Data::Node::make<detail::BytesNode>(std::move(s)));
}

Builder shortByteString(ShortByteString s) {
  if (s.size() == 0) return Builder();
  return Builder(Data::Node::make<detail::ShortBytesNode>(std::move(s)));
}

Builder lazyByteString(LazyByteString s) {
  return Builder::delay([s]() -> Builder {
    const Data::ByteString::Lazy::Chunk* c = s.first();
    if (!c) return Builder();
    return append(byteString(c->head), lazyByteString(c->tail));
  });
}

namespace {

using Control::Exception::throwError;

// One run of a builder: walks the builder with an explicit stack, so that
// neither deep nesting nor long sequences use the native stack, and hands
// out chunks one at a time.
class Runner {
 public:
  Runner(AllocationStrategy strategy, const Builder& root) : strategy_(strategy) {
    if (!root.isEmpty()) stack_.push_back(detail::asNode(root));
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
    detail::NodeRef b = std::move(stack_.back());
    stack_.pop_back();
    // An empty entry marks a literal whose literals before it are written.
    bool bytesOnly = !b;
    if (bytesOnly) {
      b = std::move(stack_.back());
      stack_.pop_back();
    }
    detail::Node* n = b.get();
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
        if (!bytesOnly && l->before) {
          stack_.push_back(std::move(b));
          stack_.push_back(nullptr);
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
        if (!inner.isEmpty()) stack_.push_back(detail::asNode(inner));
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
    if (Int k = l->unit) {
      // As many whole writes as fit, buffer after buffer.
      Int left = l->size;
      while (left > 0) {
        if (ope_ - op_ < k) {
          emit();
          newBuffer(k);
        }
        Int n = std::min(left, (ope_ - op_) / k * k);
        std::memcpy(op_, from, static_cast<std::size_t>(n));
        op_ += n;
        from += n;
        left -= n;
      }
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

  void startCopy(const Word8* from, Int n, detail::NodeRef owner) {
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
      copyOwner_ = nullptr;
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
  std::vector<detail::NodeRef> stack_;
  std::unique_ptr<detail::RunningStep> running_;
  const Word8* copyFrom_ = nullptr;
  Int copyLeft_ = 0;
  detail::NodeRef copyOwner_;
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

LazyByteString toLazyByteStringWith(AllocationStrategy strategy, Builder b) {
  if (strategy.firstSize < 1 || strategy.bufferSize < 1)
    throwError("toLazyByteStringWith: buffer sizes must be positive");
  return produce(std::make_shared<Runner>(strategy, b));
}

LazyByteString toLazyByteString(Builder b) { return toLazyByteStringWith(defaultStrategy, std::move(b)); }

}  // namespace Data::ByteString::Builder

}  // namespace tarnik
