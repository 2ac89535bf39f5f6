/*
 * Turns a tree of builder nodes into a lazy text, writing each chunk only when a reader asks for
 * it. The building functions just allocate nodes; a `Run` then walks the tree with its own stack
 * of pending items and copies small pieces into a buffer. Chunks are slices of that buffer, or
 * whole texts too large to be worth copying. After each chunk, `produce` moves the run into the
 * delayed rest of the text, so the walk resumes where it stopped.
 */
#include <Data/Text/Lazy/Builder.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <variant>
#include <vector>

#include <Data/Utf8.hpp>

namespace tarnik {

namespace Data::Text::Lazy::Builder {

namespace detail {

namespace {

using Kind = Node::Kind;

// The kind passed to `Node` must match the struct, since `step` casts on it without a check.
struct CharNode : Node {
  explicit CharNode(Char c) : Node(Kind::Char), value(c) {}
  Char value;
};
struct DecimalNode : Node {
  explicit DecimalNode(Int n) : Node(Kind::Decimal), value(n) {}
  Int value;
};
struct TextNode : Node {
  explicit TextNode(Data::Text::Text t) : Node(Kind::Text), value(std::move(t)) {}
  Data::Text::Text value;
};
struct LazyTextNode : Node {
  explicit LazyTextNode(Data::Text::Lazy::Text t) : Node(Kind::LazyText), value(std::move(t)) {}
  Data::Text::Lazy::Text value;
};
struct AppendNode : Node {
  AppendNode(Data::Node::Ref<Node> l, Data::Node::Ref<Node> r)
      : Node(Kind::Append), left(std::move(l)), right(std::move(r)) {}
  Data::Node::Ref<Node> left;
  Data::Node::Ref<Node> right;
};
struct FlushNode : Node {
  FlushNode() : Node(Kind::Flush) {}
};
struct DeferredNode : Node {
  explicit DeferredNode(Data::Lazy::Lazy<Builder> b) : Node(Kind::Deferred), value(std::move(b)) {}
  Data::Lazy::Lazy<Builder> value;
};

}  // namespace

Node* deferred(Data::Lazy::Lazy<Builder> b) { return new DeferredNode(std::move(b)); }

}  // namespace detail

using namespace detail;

Builder::~Builder() = default;

Builder singleton(Char c) { return Builder(new CharNode(c)); }
Builder decimal(Int n) { return Builder(new DecimalNode(n)); }
Builder fromText(const Data::Text::Text& t) { return Data::Text::null(t) ? Builder() : Builder(new TextNode(t)); }
// Not tested for emptiness, unlike `fromText`, because the test would compute the first chunk now.
Builder fromLazyText(const Data::Text::Lazy::Text& t) { return Builder(new LazyTextNode(t)); }
Builder fromString(std::string_view utf8) { return fromText(Data::Text::pack(utf8)); }
Builder flush() { return Builder(new FlushNode()); }

Builder append(const Builder& a, const Builder& b) {
  // A builder without a node is the empty one, so appending it allocates nothing.
  if (!a.node()) return b;
  if (!b.node()) return a;
  return Builder(Data::Node::make<AppendNode>(a.nodeRef(), b.nodeRef()).leak());
}

namespace {

namespace BA = Data::Primitive::ByteArray;

using NodeRef = Data::Node::Ref<Node>;

// The state of one run: the pieces still to write, innermost last, and the
// buffer being filled. The pieces are held by the run itself, not through
// the builder it started from, so that what it has written (the chunks of a
// lazy text it has passed among them) goes as soon as nothing else holds it.
class Run {
 public:
  Run(Int firstSize, Int chunkSize, const Builder& root) : nextSize_(firstSize), chunkSize_(chunkSize) {
    if (root.node()) work_.emplace_back(root.nodeRef());
  }

  // The next chunk, or the empty text at the end.
  Data::Text::Text next() {
    while (!work_.empty()) {
      Item item = std::move(work_.back());
      // Popped before it is handled, because handling pushes onto the stack and could move or bury
      // the item.
      work_.pop_back();
      if (auto* piece = std::get_if<Data::Text::Text>(&item)) {
        if (auto chunk = writeText(*piece)) return *chunk;
      } else if (auto* rest = std::get_if<Data::Text::Lazy::Text>(&item)) {
        if (rest->isEmpty()) continue;
        // The rest goes below the chunk, so the chunk is written first and the rest is forced only
        // after it.
        work_.push_back(rest->rest());
        work_.push_back(rest->firstChunk());
      } else if (auto chunk = step(std::get<NodeRef>(std::move(item)))) {
        return *chunk;
      }
    }
    // Hands out what is still in the buffer; the call after that finds nothing and returns the
    // empty text.
    return takeChunk();
  }

 private:
  using Item = std::variant<NodeRef, Data::Text::Text, Data::Text::Lazy::Text>;

  std::optional<Data::Text::Text> step(NodeRef n) {
    switch (n->kind) {
      case Kind::Append: {
        auto* a = static_cast<const AppendNode*>(n.get());
        // Right is pushed first so that left is popped first. Nested appends deepen this stack,
        // not the call stack: append(append(x, y), z) leaves z, y, x with x on top.
        work_.emplace_back(a->right);
        work_.emplace_back(a->left);
        return std::nullopt;
      }
      case Kind::Deferred: {
        const Builder& inner = static_cast<const DeferredNode*>(n.get())->value.force();
        if (inner.node()) work_.emplace_back(inner.nodeRef());
        return std::nullopt;
      }
      case Kind::Flush:
        // A flush with nothing pending must not return a chunk: `produce` would take the empty
        // text for the end and drop the remaining items.
        if (pos_ > start_) return takeChunk();
        return std::nullopt;
      case Kind::Text:
        work_.push_back(static_cast<const TextNode*>(n.get())->value);
        return std::nullopt;
      case Kind::LazyText:
        work_.push_back(static_cast<const LazyTextNode*>(n.get())->value);
        return std::nullopt;
      case Kind::Char: {
        char bytes[4];
        int size = Data::Utf8::encode(Data::Utf8::toScalar(static_cast<const CharNode*>(n.get())->value), bytes);
        return writeSmall(std::move(n), bytes, size);
      }
      case Kind::Decimal: {
        // Enough for any Int: -9223372036854775808 has 20 characters.
        char bytes[20];
        auto end = std::to_chars(bytes, bytes + sizeof bytes, static_cast<const DecimalNode*>(n.get())->value).ptr;
        return writeSmall(std::move(n), bytes, static_cast<int>(end - bytes));
      }
    }
    return std::nullopt;
  }

  // Copies a piece of at most 20 bytes; when the buffer is too full, ends the
  // current chunk first and puts the piece back.
  std::optional<Data::Text::Text> writeSmall(NodeRef n, const char* bytes, int size) {
    if (capacity_ - pos_ < size) {
      if (pos_ > start_) {
        // The next call pops the same node again, now with nothing pending, and so reaches
        // `newBuffer` if the space left is still too small.
        work_.emplace_back(std::move(n));
        return takeChunk();
      }
      newBuffer(size);
    }
    std::memcpy(buffer_.data() + pos_, bytes, static_cast<std::size_t>(size));
    pos_ += size;
    return std::nullopt;
  }

  std::optional<Data::Text::Text> writeText(const Data::Text::Text& t) {
    Int size = t.lengthUtf8();
    if (capacity_ - pos_ < size) {
      if (pos_ > start_) {
        work_.push_back(t);
        return takeChunk();
      }
      // Nothing is pending here, so a large text can become a chunk itself without a copy and
      // still keep its place. With chunk size 4, "ab" then "cde" gives two chunks: "cde" does not
      // fit in the 2 bytes left, "ab" is handed out, and "cde" is copied to a new buffer.
      if (size >= std::max(nextSize_, chunkSize_)) return t;
      newBuffer(size);
    }
    std::memcpy(buffer_.data() + pos_, t.bytes().data(), static_cast<std::size_t>(size));
    pos_ += size;
    return std::nullopt;
  }

  // Callers must have handed out the pending bytes first, since the old buffer is let go. The
  // first size serves one buffer only; a piece larger than the size gets a buffer of its own
  // length, so no piece is ever split.
  void newBuffer(Int atLeast) {
    capacity_ = std::max(nextSize_, atLeast);
    nextSize_ = chunkSize_;
    buffer_ = BA::newByteArray(capacity_);
    start_ = pos_ = 0;
  }

  Data::Text::Text takeChunk() {
    if (pos_ == start_) return Data::Text::Text();
    // The chunk is frozen while the rest of the buffer is still being filled:
    // nothing writes the chunk's bytes again.
    Data::Text::Text chunk(BA::unsafeFreezeByteArray(buffer_), start_, pos_ - start_);
    // The next chunk starts where this one ended, so several chunks can share a buffer: a flush
    // after 3 bytes makes the next one start at offset 3.
    start_ = pos_;
    return chunk;
  }

  Int nextSize_, chunkSize_;
  std::vector<Item> work_;
  BA::MutableByteArray buffer_;
  Int capacity_ = 0, start_ = 0, pos_ = 0;
};

Data::Text::Lazy::Text produce(Run run) {
  return Data::Text::Lazy::Text::delay([run = std::move(run)]() mutable {
    // Only an empty result ends the text. The recursive call below returns a delayed text at once,
    // so it does not run through the whole builder.
    Data::Text::Text chunk = run.next();
    if (Data::Text::null(chunk)) return Data::Text::Lazy::Text();
    return Data::Text::Lazy::chunk(chunk, produce(std::move(run)));
  });
}

}  // namespace

Data::Text::Lazy::Text toLazyText(const Builder& b) { return produce(Run(smallChunkSize, defaultChunkSize, b)); }

Data::Text::Lazy::Text toLazyTextWith(Int chunkSize, const Builder& b) {
  // Zero and negative sizes count as 1, which puts each non-empty piece in a chunk of its own.
  Int size = std::max<Int>(chunkSize, 1);
  return produce(Run(size, size, b));
}

}  // namespace Data::Text::Lazy::Builder

}  // namespace tarnik
