#pragma once
// The resumable reader.
//
// A reader is run in continuation-passing style on the reader state (the
// input at hand, the bytes retained for the innermost backtracking region,
// whether more input may come, the bytes consumed) with a failure and a
// success continuation. When the input at hand is too short it returns
// `Partial`, whose continuation takes the next chunk (an empty chunk: no
// more input) and may be applied any number of times, each application
// going on independently. Continuations are shared immutable closures; a
// run keeps nothing mutable that a later application could see.
//
// Every continuation returns the same erased result, `Result<std::any>`;
// the runners give it its type. Loops over elements (`getListOf`, `many`)
// run their element reader with a success continuation that, while the loop
// is still on the stack, hands the value back to the loop instead of
// nesting a call per element; once the element suspends, the same
// continuation goes on with the loop from a snapshot of what was read.
//
// Continuations still nest as deep as the value read does. Every runner,
// and every application of a `Partial` continuation, drives the read as a
// trampoline: a continuation called too far below it is handed back to it
// and made from its frame once the readers on the stack have returned
// (`detail::Trampoline`), so depth costs heap, never native stack.

#include <algorithm>
#include <any>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <Data/ByteSerial.hpp>
#include <Data/ByteString.hpp>
#include <Data/ByteString/Lazy.hpp>
#include <Data/ByteString/Short.hpp>
#include <Data/Array.hpp>
#include <Data/Array/Unboxed.hpp>
#include <Data/Either.hpp>
#include <Data/IntMap.hpp>
#include <Data/IntSet.hpp>
#include <Data/Int.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Map.hpp>
#include <Data/Node.hpp>
#include <Data/Sequence.hpp>
#include <Data/Set.hpp>
#include <Data/Tree.hpp>
#include <Data/Unit.hpp>
#include <Data/Word.hpp>

namespace tarnik {

namespace Data::Serialize::Get {

using Data::ByteString::ByteString;
using Data::ByteString::Lazy::LazyByteString;
using Data::ByteString::Short::ShortByteString;
using Data::Int::Int;
using Data::Int::Int16;
using Data::Int::Int32;
using Data::Int::Int64;
using Data::Int::Int8;
using Data::Unit::Unit;
using Data::Word::Word;
using Data::Word::Word16;
using Data::Word::Word32;
using Data::Word::Word64;
using Data::Word::Word8;

// A shared, immutable function: copies share one closure, counted as the
// suite's nodes are. A parser builds one closure type per combinator
// instance, and std::make_shared's control block costs each several
// instances more to compile.
template <class Sig>
class Fn;
template <class R, class... Args>
class Fn<R(Args...)> {
 protected:
  struct Base : Data::Node::Counted {
    virtual R call(Args... a) const = 0;
  };
  template <class F>
  struct Impl final : Base {
    explicit Impl(F g) : f(std::move(g)) {}
    R call(Args... a) const override { return f(std::forward<Args>(a)...); }
    F f;
  };
  Data::Node::Ref<const Base> p_;

 public:
  Fn() noexcept = default;
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Fn> && std::is_invocable_r_v<R, const std::decay_t<F>&, Args...>)
  Fn(F&& f) : p_(Data::Node::Ref<const Base>::adopt(new Impl<std::decay_t<F>>(std::forward<F>(f)))) {}  // NOLINT: a lambda is a Fn
  R operator()(Args... a) const { return p_->call(std::forward<Args>(a)...); }
  explicit operator bool() const noexcept { return static_cast<bool>(p_); }
};

// --- input state and results ---------------------------------------------

struct Complete {
  bool operator==(const Complete&) const = default;
};
struct Incomplete {
  std::optional<Int> count;  // further bytes the caller announced
  bool operator==(const Incomplete&) const = default;
};
// The announced count may be computed when first asked for (the lazy
// runners' count walks the whole input); chunks received are subtracted
// from it without computing it.
class More {
 public:
  More(Complete) noexcept {}  // NOLINT: a variant is a More
  More(Incomplete i) : complete_(false) {  // NOLINT
    if (i.count) base_.emplace(*i.count);
  }
  // `Incomplete` with the count that count() computes on first demand.
  static More deferred(Data::Lazy::Lazy<Int> count) {
    More m(Incomplete{});
    m.base_.emplace(std::move(count));
    return m;
  }
  bool isComplete() const noexcept { return complete_; }
  // The announced count of an `Incomplete` value.
  std::optional<Int> count() const {
    if (!base_) return std::nullopt;
    return base_->force() - received_;
  }
  // The same after a chunk of n bytes arrived.
  More after(Int n) const {
    More m = *this;
    if (m.base_) m.received_ += n;
    return m;
  }
  bool operator==(const More& o) const { return complete_ == o.complete_ && count() == o.count(); }

 private:
  bool complete_ = true;
  std::optional<Data::Lazy::Lazy<Int>> base_;
  Int received_ = 0;
};

template <class A>
struct Result;

struct Fail {
  std::string message;
  ByteString remaining;
};
template <class A>
struct Partial {
  Fn<Result<A>(ByteString)> continuation;
};
template <class A>
struct Done {
  A value;
  ByteString remaining;
};
template <class A>
struct Result {
  std::variant<Fail, Partial<A>, Done<A>> value;

  bool isFail() const noexcept { return value.index() == 0; }
  bool isPartial() const noexcept { return value.index() == 1; }
  bool isDone() const noexcept { return value.index() == 2; }
  const Fail& fail() const { return std::get<0>(value); }
  const Partial<A>& partial() const { return std::get<1>(value); }
  const Done<A>& done() const { return std::get<2>(value); }
};

// Maps f over the value of a `Done`, also one that a `Partial` reaches.
template <class F, class A, class B = std::decay_t<std::invoke_result_t<F&, const A&>>>
Result<B> fmap(F f, const Result<A>& r) {
  if (r.isFail()) return Result<B>{r.fail()};
  if (r.isDone()) return Result<B>{Done<B>{f(r.done().value), r.done().remaining}};
  return Result<B>{Partial<B>{[f, k = r.partial().continuation](ByteString s) { return fmap(f, k(std::move(s))); }}};
}
template <class B, class A>
Result<std::decay_t<B>> opLessDollar(B x, const Result<A>& r) {
  return fmap([x](const A&) { return x; }, r);
}

// "Fail \"...\"", "Partial _", "Done <value> \"<remaining>\"".
std::string showFail(const Fail& f);
std::string showDoneRemaining(const ByteString& remaining);
template <class A>
std::string show(const Result<A>& r) {
  if (r.isFail()) return showFail(r.fail());
  if (r.isPartial()) return "Partial _";
  return "Done " + tarnik::Text::Show::show(r.done().value) + " " + showDoneRemaining(r.done().remaining);
}

using AnyResult = Result<std::any>;

// The retained buffer: absent outside every backtracking region; inside
// one, the bytes that arrived since it began, oldest first. They are kept
// as a persistent list of pieces, so that a chunk added costs no copy of
// those before it (a small chunk joins the last piece while that stays
// small), and joined only where a region gives them back. A piece may hold
// a whole other buffer, so that a region that ends hands its bytes to the
// one around it at once, however many it holds and however deep the
// regions nest.
class Buffer {
 public:
  Buffer() noexcept = default;  // absent
  static Buffer empty() noexcept {
    Buffer b;
    b.present_ = true;
    return b;
  }
  explicit operator bool() const noexcept { return present_; }
  Int size() const noexcept { return last_ ? last_->total : 0; }
  // The same followed by s; an absent buffer stays absent.
  Buffer then(const ByteString& s) const;
  // Both present: a followed by b; otherwise absent.
  friend Buffer append(const Buffer& a, const Buffer& b);
  // s followed by the bytes, joined.
  ByteString after(const ByteString& s) const;

 private:
  struct Piece : Data::Node::Counted {
    Piece(ByteString b, Data::Node::Ref<const Piece> a, Data::Node::Ref<const Piece> p, Int t)
        : bytes(std::move(b)), appended(std::move(a)), before(std::move(p)), total(t) {}
    ByteString bytes;                       // its bytes, or
    Data::Node::Ref<const Piece> appended;  // the last piece of the buffer whose bytes it holds
    Data::Node::Ref<const Piece> before;
    Int total;  // bytes in this piece and those before it
  };
  bool present_ = false;
  Data::Node::Ref<const Piece> last_;
};
using Labels = std::vector<std::string>;

// The first four values every reader step receives, in order.
struct State {
  ByteString input;   // currentInput
  Buffer buffer;      // retainedBuffer
  More more;          // moreState
  Int consumed = 0;   // consumedCount
};

namespace detail {

// The runner driving this thread's read. A read calls its continuations one
// inside another, as deep as the value it reads nests (on the way down, and
// on the way back up through the combinators around each level, where a
// loop that resumed after a suspension is no longer on the stack to return
// to). So a continuation called more than `room` bytes of stack below where
// the runner began is not called there: it is handed to the runner as
// `next`, and the readers on the stack return (a loop whose element stopped
// so seals what it read, as at a suspension) until the runner makes the
// call from its own frame. Depth then costs the heap of those sealed loops
// and closures, never native stack, whole input or resumed.
struct Trampoline {
  static constexpr std::uintptr_t room = std::uintptr_t{64} << 10;
  std::uintptr_t base;
  std::uint64_t run;  // this runner's number, unique in the process
  Fn<AnyResult()> next;
};
[[gnu::tls_model("initial-exec")]] extern thread_local constinit Trampoline* trampoline;

// A loop that stops for a call handed to the runner, not for input, is
// resumed by that runner once at most, before any `Partial` leads to it: it
// notes the run (`stoppedIn`, 0 at a suspension) and, resumed in the same
// one (`resumedIn`), hands what it read on by move, where a resumption that
// a `Partial` may repeat copies it.
inline std::uint64_t stoppedIn() noexcept {
  Trampoline* t = trampoline;
  return t != nullptr && t->next ? t->run : 0;
}
inline bool resumedIn(std::uint64_t run) noexcept {
  Trampoline* t = trampoline;
  return run != 0 && t != nullptr && t->run == run;
}

inline std::uintptr_t stackHere() noexcept { return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)); }

// Runs step(arg) as the runner of this thread's read (on a fresh stack
// when this thread's runs low), making every call handed back to it.
AnyResult drive(AnyResult (*step)(void*), void* arg);
template <class F>
AnyResult drive(F& f) {
  return drive([](void* p) { return (*static_cast<F*>(p))(); }, &f);
}
// What a reader returns in place of the call it handed to the runner.
AnyResult handedBack();
// A runner's result: a `Partial`'s continuation drives what it resumes.
AnyResult driven(AnyResult r);

}  // namespace detail

// A continuation: a function whose calls nest no deeper than the runner
// allows (see `detail::Trampoline`).
template <class Sig>
class Continuation;
template <class... Args>
class Continuation<AnyResult(Args...)> : public Fn<AnyResult(Args...)> {
 public:
  using Fn<AnyResult(Args...)>::Fn;
  AnyResult operator()(Args... a) const {
    detail::Trampoline* t = detail::trampoline;
    if (t != nullptr && t->base - detail::stackHere() <= detail::Trampoline::room) [[likely]]
      return this->p_->call(std::forward<Args>(a)...);
    return later(t, std::forward<Args>(a)...);
  }

 private:
  // Handed to the runner; with none on this thread, the call drives itself.
  [[gnu::noinline]] AnyResult later(detail::Trampoline* t, Args... a) const {
    if (t == nullptr) {
      auto call = [&] { return this->p_->call(std::forward<Args>(a)...); };
      return detail::drive(call);
    }
    // Made once: the arguments are moved in and out, never copied.
    struct Call {
      Continuation k;
      mutable std::tuple<Args...> args;
      AnyResult operator()() const {
        return std::apply([&](Args&... x) { return k.p_->call(std::move(x)...); }, args);
      }
    };
    t->next = Fn<AnyResult()>(Call{*this, std::tuple<Args...>(std::move(a)...)});
    return detail::handedBack();
  }
};

using FailureK = Continuation<AnyResult(ByteString, Buffer, More, Labels, std::string)>;
template <class A>
using SuccessK = Continuation<AnyResult(State, A)>;

// A reader's straight path over bytes in memory: its value when [p, end)
// holds all the bytes it needs and it reads them without failure (p then
// moves past them); nothing otherwise, p unchanged, and the reader runs as
// usual from where it began. It sees no chunk boundary, buffer or label, so
// it yields exactly what the reader would.
// `least` is the fewest bytes a value takes.
template <class A>
struct Direct : Data::Node::Counted {
  explicit Direct(Int l) : least(l) {}
  virtual std::optional<A> read(const Word8*& p, const Word8* end) const = 0;
  Int least;
};
template <class A>
using DirectPtr = Data::Node::Ref<const Direct<A>>;
template <class A, class F>
DirectPtr<A> makeDirect(Int least, F f) {
  struct Impl final : Direct<A> {
    Impl(Int l, F g) : Direct<A>(l), f(std::move(g)) {}
    std::optional<A> read(const Word8*& p, const Word8* end) const override { return f(p, end); }
    F f;
  };
  return Data::Node::make<Impl>(least, std::move(f));
}

template <class A>
struct Get {
  using value_type = A;
  Fn<AnyResult(State, const FailureK&, const SuccessK<A>&)> run;
  // A reader that always takes `width` bytes and makes its value from them
  // with `decode` also says so, so that loops of it read straight from the
  // input at hand.
  Int width = 0;
  A (*decode)(const Word8*) = nullptr;
  // Loops read elements through it while the input at hand holds them.
  DirectPtr<A> direct = nullptr;
};

template <class A, class F>
Get<A> makeGet(F f) {
  return Get<A>{std::move(f)};
}
template <class A, class F>
Get<A> withDirect(Get<A> g, Int least, F read) {
  g.direct = makeDirect<A>(least, std::move(read));
  return g;
}

// A runner of its own: what it gives, and what a `Partial` it gives goes on
// to, is the result of the continuations given, also inside another read.
template <class A>
AnyResult unGet(const Get<A>& g, ByteString input, Buffer buffer, More more, Int consumed, const FailureK& fk,
                const SuccessK<A>& sk) {
  auto run = [&] { return g.run(State{std::move(input), std::move(buffer), std::move(more), consumed}, fk, sk); };
  return detail::driven(detail::drive(run));
}

// The failure text: message, line feed, the trace, line feed; the remaining
// bytes are the input followed by the retained bytes.
AnyResult failK(ByteString input, Buffer buffer, More more, Labels labels, std::string message);
template <class A>
AnyResult finalK(State s, A value) {
  return AnyResult{Done<std::any>{std::any(std::move(value)), std::move(s.input)}};
}

// --- input demand -----------------------------------------------------------

// Waits until the missing n bytes have arrived after `atHand`, the input at
// hand when the demand began (those that came since are `arrived`, a
// present buffer), then calls k with the joined input.
AnyResult getMore(Int n, ByteString atHand, Buffer arrived, Buffer buffer, More more, Int consumed, FailureK fk,
                  Fn<AnyResult(State)> k);
Buffer append(const Buffer& a, const Buffer& b);  // Buffer's friend, named here for every caller

// Runs k once the input holds n bytes (at once when it does).
template <class K>
AnyResult demand(Int n, State st, const FailureK& fk, K k) {
  Int missing = n - st.input.size();
  if (missing <= 0) return k(std::move(st));
  return getMore(missing, std::move(st.input), Buffer::empty(), std::move(st.buffer), std::move(st.more), st.consumed,
                 fk, Fn<AnyResult(State)>(std::move(k)));
}

Get<ByteString> ensure(Int n);

// --- sequencing ---------------------------------------------------------------

template <class A>
Get<std::decay_t<A>> pure(A&& x) {
  using T = std::decay_t<A>;
  T v(std::forward<A>(x));
  return withDirect(makeGet<T>([v](State st, const FailureK&, const SuccessK<T>& sk) { return sk(std::move(st), v); }),
                    0, [v](const Word8*&, const Word8*) { return std::optional<T>(v); });
}
template <class A>
auto return_(A&& x) {
  return pure(std::forward<A>(x));
}

template <class F, class A, class B = std::decay_t<std::invoke_result_t<F&, A>>>
Get<B> fmap(F f, const Get<A>& g) {
  Get<B> r = makeGet<B>([f, g](State st, const FailureK& fk, const SuccessK<B>& sk) {
    return g.run(std::move(st), fk, SuccessK<A>([f, sk](State s, A a) { return sk(std::move(s), f(std::move(a))); }));
  });
  if (!g.direct) return r;
  return withDirect(std::move(r), g.direct->least, [f, d = g.direct](const Word8*& p, const Word8* end) -> std::optional<B> {
    std::optional<A> a = d->read(p, end);
    if (!a) return std::nullopt;
    return f(std::move(*a));
  });
}
template <class B, class A>
Get<std::decay_t<B>> opLessDollar(B x, const Get<A>& g) {
  return fmap([x = std::decay_t<B>(x)](A) { return x; }, g);
}

template <class A, class F, class B = typename std::decay_t<std::invoke_result_t<F&, A>>::value_type>
Get<B> opGreaterGreaterEqual(const Get<A>& g, F f) {
  return makeGet<B>([g, f](State st, const FailureK& fk, const SuccessK<B>& sk) {
    return g.run(std::move(st), fk, SuccessK<A>([f, fk, sk](State s, A a) {
                   Get<B> next = f(std::move(a));
                   return next.run(std::move(s), fk, sk);
                 }));
  });
}

template <class F, class A, class B, class C = std::decay_t<std::invoke_result_t<F&, A, B>>>
Get<C> liftA2(F f, const Get<A>& ga, const Get<B>& gb) {
  Get<C> r = makeGet<C>([f, ga, gb](State st, const FailureK& fk, const SuccessK<C>& sk) {
    return ga.run(std::move(st), fk, SuccessK<A>([f, gb, fk, sk](State s, A a) {
                    return gb.run(std::move(s), fk, SuccessK<B>([f, a = std::move(a), sk](State s2, B b) {
                                    return sk(std::move(s2), f(a, std::move(b)));
                                  }));
                  }));
  });
  if (!ga.direct || !gb.direct) return r;
  return withDirect(std::move(r), ga.direct->least + gb.direct->least, [f, da = ga.direct, db = gb.direct](const Word8*& p, const Word8* end) -> std::optional<C> {
    const Word8* q = p;
    std::optional<A> a = da->read(q, end);
    if (!a) return std::nullopt;
    std::optional<B> b = db->read(q, end);
    if (!b) return std::nullopt;
    p = q;
    return f(std::move(*a), std::move(*b));
  });
}
template <class F, class A>
auto opLessStarGreater(const Get<F>& gf, const Get<A>& gx) {
  return liftA2([](F f, A x) { return f(std::move(x)); }, gf, gx);
}
template <class A, class B>
Get<B> opStarGreater(const Get<A>& ga, const Get<B>& gb) {
  Get<B> r = makeGet<B>([ga, gb](State st, const FailureK& fk, const SuccessK<B>& sk) {
    return ga.run(std::move(st), fk, SuccessK<A>([gb, fk, sk](State s, A) { return gb.run(std::move(s), fk, sk); }));
  });
  if (!ga.direct || !gb.direct) return r;
  return withDirect(std::move(r), ga.direct->least + gb.direct->least, [da = ga.direct, db = gb.direct](const Word8*& p, const Word8* end) -> std::optional<B> {
    const Word8* q = p;
    if (!da->read(q, end)) return std::nullopt;
    std::optional<B> b = db->read(q, end);
    if (b) p = q;
    return b;
  });
}
template <class A, class B>
Get<B> opGreaterGreater(const Get<A>& ga, const Get<B>& gb) {
  return opStarGreater(ga, gb);
}
template <class A, class B>
Get<A> opLessStar(const Get<A>& ga, const Get<B>& gb) {
  return liftA2([](A a, B) { return a; }, ga, gb);
}

// Fails with "Failed reading: " and the text.
template <class A>
Get<A> failDesc(std::string text) {
  return makeGet<A>([m = "Failed reading: " + text](State st, const FailureK& fk, const SuccessK<A>&) {
    return fk(std::move(st.input), std::move(st.buffer), std::move(st.more), Labels{}, m);
  });
}
template <class A>
Get<A> fail(std::string text) {
  return failDesc<A>(std::move(text));
}
// The same reader, whose failures carry name in front of their labels.
template <class A>
Get<A> label(std::string name, const Get<A>& g) {
  return makeGet<A>([name = std::move(name), g](State st, const FailureK& fk, const SuccessK<A>& sk) {
    return g.run(std::move(st),
                 FailureK([name, fk](ByteString in, Buffer b, More m, Labels ls, std::string msg) {
                   ls.insert(ls.begin(), name);
                   return fk(std::move(in), std::move(b), std::move(m), std::move(ls), std::move(msg));
                 }),
                 sk);
  });
}

// The reader that make() gives, made when it first runs and then kept by
// every copy of the result. A hand-written instance for a type that holds
// itself names its own reader through it, which would otherwise make itself
// again for ever.
template <class F, class A = typename std::invoke_result_t<F&>::value_type>
Get<A> delay(F make) {
  Data::Lazy::Lazy<Get<A>> cell = Data::Lazy::Lazy<Get<A>>::delay(std::move(make));
  return makeGet<A>([cell](State st, const FailureK& fk, const SuccessK<A>& sk) {
    return cell.force().run(std::move(st), fk, sk);
  });
}

// --- observers ----------------------------------------------------------------

Get<bool> isEmpty();
Get<Int> remaining();
Get<Int> bytesRead();

// --- runners ------------------------------------------------------------------

namespace detail {
template <class A>
Result<A> typed(AnyResult r) {
  switch (r.value.index()) {
    case 0:
      return Result<A>{std::get<0>(std::move(r.value))};
    case 2: {
      auto& d = std::get<2>(r.value);
      return Result<A>{Done<A>{std::any_cast<A&&>(std::move(d.value)), std::move(d.remaining)}};
    }
    default:
      return Result<A>{Partial<A>{[k = std::get<1>(r.value).continuation](ByteString s) {
        auto resume = [&] { return k(std::move(s)); };
        return typed<A>(drive(resume));
      }}};
  }
}
template <class A>
AnyResult start(const Get<A>& g, ByteString input, More more) {
  auto run = [&] {
    return g.run(State{std::move(input), Buffer(), std::move(more), 0}, FailureK(failK), SuccessK<A>(finalK<A>));
  };
  return drive(run);
}
const std::string& unexpectedPartial();
// Feeds the chunks after the first of a lazy byte string, then empty ones,
// while the result is `Partial`; `rest` is left at the chunks not fed.
AnyResult feed(AnyResult r, LazyByteString& rest);
}  // namespace detail

template <class A>
Result<A> runGetChunk(const Get<A>& g, std::optional<Int> count, ByteString chunk) {
  return detail::typed<A>(detail::start(g, std::move(chunk), Incomplete{count}));
}
template <class A>
Result<A> runGetPartial(const Get<A>& g, ByteString chunk) {
  return runGetChunk(g, std::nullopt, std::move(chunk));
}
template <class A>
Data::Either::Either<std::string, A> runGet(const Get<A>& g, ByteString s) {
  Result<A> r = detail::typed<A>(detail::start(g, std::move(s), Complete{}));
  if (r.isDone()) return Data::Either::Right<A>{std::move(std::get<2>(r.value).value)};
  if (r.isFail()) return Data::Either::Left<std::string>{r.fail().message};
  return Data::Either::Left<std::string>{detail::unexpectedPartial()};
}
template <class A>
Data::Either::Either<std::string, std::pair<A, ByteString>> runGetState(const Get<A>& g, ByteString s, Int k) {
  using P = std::pair<A, ByteString>;
  Result<A> r = detail::typed<A>(detail::start(g, Data::ByteString::drop(k, s), Complete{}));
  if (r.isDone()) {
    auto& d = std::get<2>(r.value);
    return Data::Either::Right<P>{P(std::move(d.value), std::move(d.remaining))};
  }
  if (r.isFail()) return Data::Either::Left<std::string>{r.fail().message};
  return Data::Either::Left<std::string>{detail::unexpectedPartial()};
}
namespace detail {
// The run of runGetLazy: its result, and the chunks never fed.
template <class A>
std::pair<Result<A>, LazyByteString> runLazy(const Get<A>& g, const LazyByteString& s, bool& single) {
  const Data::ByteString::Lazy::Chunk* c = s.first();
  single = c == nullptr || c->tail.first() == nullptr;
  if (single) return {typed<A>(start(g, c ? c->head : ByteString(), Complete{})), LazyByteString()};
  Int first = c->head.size();
  More more = More::deferred(Data::Lazy::Lazy<Int>::delay([s, first] { return Data::ByteString::Lazy::length(s) - first; }));
  LazyByteString rest = c->tail;
  AnyResult r = feed(start(g, c->head, std::move(more)), rest);
  return {typed<A>(std::move(r)), std::move(rest)};
}
}  // namespace detail
template <class A>
Data::Either::Either<std::string, A> runGetLazy(const Get<A>& g, const LazyByteString& s) {
  bool single = false;
  auto [r, rest] = detail::runLazy(g, s, single);
  if (r.isDone()) return Data::Either::Right<A>{std::move(std::get<2>(r.value).value)};
  if (r.isFail()) return Data::Either::Left<std::string>{r.fail().message};
  return Data::Either::Left<std::string>{detail::unexpectedPartial()};
}
template <class A>
Data::Either::Either<std::string, std::pair<A, LazyByteString>> runGetLazyState(const Get<A>& g,
                                                                              const LazyByteString& s) {
  using P = std::pair<A, LazyByteString>;
  bool single = false;
  auto [r, rest] = detail::runLazy(g, s, single);
  if (r.isDone()) {
    auto& d = std::get<2>(r.value);
    return Data::Either::Right<P>{P(std::move(d.value), Data::ByteString::Lazy::chunk(std::move(d.remaining), rest))};
  }
  if (r.isFail()) return Data::Either::Left<std::string>{r.fail().message};
  return Data::Either::Left<std::string>{detail::unexpectedPartial()};
}

// --- backtracking, repetition, blocks -------------------------------------------

// The present, empty buffer every backtracking region starts with.
inline Buffer emptyBuffer() { return Buffer::empty(); }
// The input s followed by the retained bytes b, when there are any.
ByteString withRetained(const ByteString& s, const Buffer& b);

template <class A>
Get<A> lookAhead(const Get<A>& g) {
  return makeGet<A>([g](State st, const FailureK& fk, const SuccessK<A>& sk) {
    ByteString s0 = st.input;
    Buffer b0 = st.buffer;
    return g.run(State{s0, emptyBuffer(), std::move(st.more), st.consumed},
                 FailureK([fk, s0, b0](ByteString, Buffer b1, More m1, Labels ls, std::string msg) {
                   return fk(s0, append(b0, b1), std::move(m1), std::move(ls), std::move(msg));
                 }),
                 SuccessK<A>([sk, s0, b0](State s1, A v) {
                   return sk(State{withRetained(s0, s1.buffer), append(b0, s1.buffer), std::move(s1.more), s1.consumed},
                             std::move(v));
                 }));
  });
}

namespace detail {
// lookAheadM and lookAheadE: keep(v) says whether what g consumed stays consumed.
template <class A, class Keep>
Get<A> lookAheadIf(const Get<A>& g, Keep keep) {
  return makeGet<A>([g, keep](State st, const FailureK& fk, const SuccessK<A>& sk) {
    ByteString s0 = st.input;
    Int w0 = st.consumed;
    return g.run(std::move(st), fk, SuccessK<A>([sk, s0, w0, keep](State s1, A v) {
                   if (keep(v)) return sk(std::move(s1), std::move(v));
                   return sk(State{s0, std::move(s1.buffer), std::move(s1.more), w0}, std::move(v));
                 }));
  });
}
}  // namespace detail
template <class A>
Get<std::optional<A>> lookAheadM(const Get<std::optional<A>>& g) {
  return detail::lookAheadIf(g, [](const std::optional<A>& v) { return v.has_value(); });
}
template <class A, class B>
Get<Data::Either::Either<A, B>> lookAheadE(const Get<Data::Either::Either<A, B>>& g) {
  return detail::lookAheadIf(g, [](const Data::Either::Either<A, B>& v) { return v.isRight(); });
}

template <class A>
Get<A> mplus(const Get<A>& a, const Get<A>& b) {
  return makeGet<A>([a, b](State st, const FailureK& fk, const SuccessK<A>& sk) {
    ByteString s0 = st.input;
    Buffer b0 = st.buffer;
    Int w0 = st.consumed;
    SuccessK<A> succ([sk, b0](State s1, A v) {
      s1.buffer = append(b0, s1.buffer);
      return sk(std::move(s1), std::move(v));
    });
    FailureK failB([fk, s0, b0](ByteString, Buffer b2, More m2, Labels ls, std::string msg) {
      return fk(withRetained(s0, b2), append(b0, b2), std::move(m2), std::move(ls), std::move(msg));
    });
    FailureK failA([b, s0, w0, succ, failB](ByteString, Buffer b1, More m1, Labels, std::string) {
      ByteString in = withRetained(s0, b1);
      return b.run(State{std::move(in), std::move(b1), std::move(m1), w0}, failB, succ);
    });
    return a.run(State{s0, emptyBuffer(), std::move(st.more), w0}, failA, succ);
  });
}
template <class A>
Get<A> opLessBarGreater(const Get<A>& a, const Get<A>& b) {
  return mplus(a, b);
}
template <class A>
Get<A> empty() {
  return failDesc<A>("empty");
}
template <class A>
Get<A> mzero() {
  return failDesc<A>("mzero");
}

namespace detail {

// Values read so far by a loop that has suspended: sealed runs, newest last,
// shared by every application of the continuation (made as mutable objects,
// so that one that nothing else holds can give up its values).
template <class A>
struct Segment {
  std::vector<A> items;
  std::shared_ptr<const Segment> before;
  Segment(std::vector<A> xs, std::shared_ptr<const Segment> b) : items(std::move(xs)), before(std::move(b)) {}
  // Released without recursion, however long the chain.
  ~Segment() {
    std::shared_ptr<const Segment> p = std::move(before);
    while (p && p.use_count() == 1) {
      std::shared_ptr<const Segment> next = std::move(const_cast<Segment&>(*p).before);
      p = std::move(next);
    }
  }
};
template <class A>
using Segments = std::shared_ptr<const Segment<A>>;

// Values copied as their bytes.
template <class A>
inline constexpr bool plain = std::is_trivially_copy_constructible_v<A> && std::is_trivially_destructible_v<A>;
// Plain values join the last segment while it stays within this many bytes:
// a copy of that much at most, and a segment per that much of values
// however small the chunks of the input.
inline constexpr std::size_t smallSegment = 256;

template <class A>
Segments<A> seal(Segments<A> before, std::vector<A>& cur) {
  if (cur.empty()) return before;
  if constexpr (plain<A>) {
    if (before && (before->items.size() + cur.size()) * sizeof(A) <= smallSegment) {
      std::vector<A> joined;
      joined.reserve(before->items.size() + cur.size());
      joined.insert(joined.end(), before->items.begin(), before->items.end());
      joined.insert(joined.end(), cur.begin(), cur.end());
      return std::make_shared<Segment<A>>(std::move(joined), before->before);
    }
  }
  return std::make_shared<Segment<A>>(std::move(cur), std::move(before));
}
// The values of `before` (which the caller then drops) and `cur`, in order:
// the newest segments, as long as only this chain holds them, give up their
// values; the others, which a `Partial` may still need, are copied.
template <class A>
std::vector<A> collect(const Segments<A>& before, std::vector<A>&& cur) {
  if (!before) return std::move(cur);
  std::vector<std::pair<const Segment<A>*, bool>> segs;
  std::size_t total = cur.size();
  bool owned = before.use_count() == 1;
  for (const Segment<A>* s = before.get(); s; s = s->before.get()) {
    segs.emplace_back(s, owned);
    owned = owned && s->before.use_count() == 1;
    total += s->items.size();
  }
  std::vector<A> out;
  out.reserve(total);
  for (auto it = segs.rbegin(); it != segs.rend(); ++it) {
    auto& items = it->first->items;
    if (it->second)
      std::move(const_cast<std::vector<A>&>(items).begin(), const_cast<std::vector<A>&>(items).end(),
                std::back_inserter(out));
    else
      out.insert(out.end(), items.begin(), items.end());
  }
  std::move(cur.begin(), cur.end(), std::back_inserter(out));
  return out;
}

// No shortcut for the element reader.
struct NoFast {
  template <class A>
  Word64 operator()(State&, std::vector<A>&, Word64) const noexcept {
    return 0;
  }
};
// Elements of W bytes each, made by Decode: as many as the input at hand
// holds are read in one loop.
template <class A, Int W, class Decode>
struct FixedFast {
  Decode decode;
  Word64 operator()(State& st, std::vector<A>& cur, Word64 n) const {
    Word64 k = std::min<Word64>(n, static_cast<Word64>(st.input.size() / W));
    if (k == 0) return 0;
    std::size_t old = cur.size();
    cur.resize(old + k);
    const Word8* p = st.input.data();
    A* out = cur.data() + old;
    for (Word64 i = 0; i < k; ++i) out[i] = decode(p + i * W);
    st.input = Data::ByteString::drop(static_cast<Int>(k) * W, st.input);
    st.consumed += static_cast<Int>(k) * W;
    return k;
  }
};
// The same for a reader that says its width at run time.
template <class A>
struct DecodeFast {
  Int width;
  A (*decode)(const Word8*);
  Word64 operator()(State& st, std::vector<A>& cur, Word64 n) const {
    Word64 k = std::min<Word64>(n, static_cast<Word64>(st.input.size() / width));
    const Word8* p = st.input.data();
    for (Word64 i = 0; i < k; ++i) cur.push_back(decode(p + i * width));
    st.input = Data::ByteString::drop(static_cast<Int>(k) * width, st.input);
    st.consumed += static_cast<Int>(k) * width;
    return k;
  }
};

// Elements read through the reader's straight path while the input at hand
// holds them.
template <class A>
struct DirectFast {
  DirectPtr<A> direct;
  Word64 operator()(State& st, std::vector<A>& cur, Word64 n) const {
    const Word8* start = st.input.data();
    const Word8* p = start;
    const Word8* end = start + st.input.size();
    // Room for what the input at hand can hold, never more.
    if (direct->least > 0) {
      std::size_t want = cur.size() + std::min<Word64>(n, static_cast<Word64>((end - start) / direct->least));
      if (want > cur.capacity()) cur.reserve(std::max(want, 2 * cur.capacity()));
    }
    Word64 k = 0;
    for (; k < n; ++k) {
      std::optional<A> v = direct->read(p, end);
      if (!v) break;
      cur.push_back(std::move(*v));
    }
    if (p != start) {
      st.input = Data::ByteString::drop(p - start, st.input);
      st.consumed += p - start;
    }
    return k;
  }
};

// Reads n more elements after those in `before` and `cur`.
template <class A, class Fast>
AnyResult runList(const Get<A>& elem, const Fast& fast, Word64 n, Segments<A> before, std::vector<A> cur, State st,
                  const FailureK& fk, const SuccessK<std::vector<A>>& sk) {
  struct Frame {
    bool sync = true;
    std::optional<std::pair<State, A>> out;
    Segments<A> acc;
    Word64 n = 0;
    std::uint64_t stopped = 0;  // see stoppedIn
  };
  std::shared_ptr<Frame> frame;
  SuccessK<A> esk;
  while (n > 0) {
    n -= fast(st, cur, n);
    if (n == 0) break;
    if (!frame) {
      frame = std::make_shared<Frame>();
      esk = SuccessK<A>([frame, elem, fast, fk, sk](State s, A v) -> AnyResult {
        if (frame->sync) {
          frame->out.emplace(std::move(s), std::move(v));
          return AnyResult{Fail{}};  // not looked at: the loop takes `out`
        }
        std::vector<A> one;
        one.push_back(std::move(v));
        Segments<A> acc = resumedIn(frame->stopped) ? std::move(frame->acc) : frame->acc;
        return runList(elem, fast, frame->n - 1, std::move(acc), std::move(one), std::move(s), fk, sk);
      });
    }
    AnyResult r = elem.run(std::move(st), fk, esk);
    if (frame->out) {
      st = std::move(frame->out->first);
      cur.push_back(std::move(frame->out->second));
      frame->out.reset();
      --n;
      continue;
    }
    frame->sync = false;
    frame->acc = seal(std::move(before), cur);
    frame->n = n;
    frame->stopped = stoppedIn();
    return r;
  }
  return sk(std::move(st), collect(before, std::move(cur)));
}

}  // namespace detail

template <class A>
Get<std::vector<A>> many(const Get<A>& v);

template <class A>
Get<std::vector<A>> some(const Get<A>& v) {
  return makeGet<std::vector<A>>([v](State st, const FailureK& fk, const SuccessK<std::vector<A>>& sk) {
    return v.run(std::move(st), fk, SuccessK<A>([v, sk](State s, A x) {
                   return many(v).run(std::move(s), FailureK(),
                                      SuccessK<std::vector<A>>([x = std::move(x), sk](State s2, std::vector<A> xs) {
                                        xs.insert(xs.begin(), x);
                                        return sk(std::move(s2), std::move(xs));
                                      }));
                 }));
  });
}

namespace detail {
// A run of `many`'s reader that succeeds having taken no input would
// succeed so again for ever: raises instead. `after` holds the run's own
// buffer. (The count is no measure: `lookAhead` keeps what its reader
// counted, and `uncheckedSkip` and `skip` move it by any amount.)
void checkManyConsumed(const State& before, const State& after);

// Attempts of `many` from the state st; `retained` holds the bytes that
// arrived during the attempts so far (absent when nothing outside wants
// them), b0 the buffer before the first.
template <class A>
AnyResult runMany(const Get<A>& v, Buffer b0, Buffer retained, Segments<A> before, std::vector<A> cur, State st,
                  const SuccessK<std::vector<A>>& sk) {
  struct Frame {
    bool sync = true;
    std::optional<std::pair<State, A>> ok;
    std::optional<std::pair<Buffer, More>> failed;
    // The snapshot taken when an attempt suspends.
    Segments<A> acc;
    Buffer retained;
    State start{ByteString(), Buffer(), More(Complete{}), 0};
    std::uint64_t stopped = 0;  // see stoppedIn
  };
  auto frame = std::make_shared<Frame>();
  auto finish = [b0, sk](State start, const Buffer& before1, Segments<A> acc, std::vector<A> last, Buffer b1,
                         More m1) -> AnyResult {
    // The failed attempt gives back what arrived during it; the outer buffer
    // learns of what arrived during every attempt.
    ByteString in = withRetained(start.input, b1);
    Buffer out = append(b0, append(before1, b1));
    return sk(State{std::move(in), std::move(out), std::move(m1), start.consumed}, collect(acc, std::move(last)));
  };
  SuccessK<A> esk([frame, v, b0, sk](State s, A x) -> AnyResult {
    if (frame->sync) {
      frame->ok.emplace(std::move(s), std::move(x));
      return AnyResult{Fail{}};
    }
    Data::Serialize::Get::detail::checkManyConsumed(frame->start, s);
    Buffer got = append(frame->retained, s.buffer);
    std::vector<A> one;
    one.push_back(std::move(x));
    Segments<A> acc = resumedIn(frame->stopped) ? std::move(frame->acc) : frame->acc;
    return runMany(v, b0, std::move(got), std::move(acc), std::move(one), std::move(s), sk);
  });
  FailureK efk([frame, finish](ByteString, Buffer b1, More m1, Labels, std::string) -> AnyResult {
    if (frame->sync) {
      frame->failed.emplace(std::move(b1), std::move(m1));
      return AnyResult{Fail{}};
    }
    Segments<A> acc = resumedIn(frame->stopped) ? std::move(frame->acc) : frame->acc;
    return finish(frame->start, frame->retained, std::move(acc), {}, std::move(b1), std::move(m1));
  });
  for (;;) {
    State attempt{st.input, emptyBuffer(), st.more, st.consumed};
    AnyResult r = v.run(std::move(attempt), efk, esk);
    if (frame->ok) {
      State s1 = std::move(frame->ok->first);
      Data::Serialize::Get::detail::checkManyConsumed(st, s1);
      cur.push_back(std::move(frame->ok->second));
      frame->ok.reset();
      retained = append(retained, s1.buffer);
      st = std::move(s1);
      continue;
    }
    if (frame->failed) {
      auto [b1, m1] = std::move(*frame->failed);
      return finish(std::move(st), retained, std::move(before), std::move(cur), std::move(b1), std::move(m1));
    }
    frame->sync = false;
    frame->acc = seal(std::move(before), cur);
    frame->retained = std::move(retained);
    frame->start = std::move(st);
    frame->stopped = stoppedIn();
    return r;
  }
}
}  // namespace detail

// As many successive runs of v as succeed; a failing run consumes nothing.
template <class A>
Get<std::vector<A>> many(const Get<A>& v) {
  return makeGet<std::vector<A>>([v](State st, const FailureK&, const SuccessK<std::vector<A>>& sk) {
    Buffer b0 = st.buffer;
    Buffer retained = b0 ? emptyBuffer() : Buffer();
    return detail::runMany(v, std::move(b0), std::move(retained), detail::Segments<A>(), std::vector<A>(), std::move(st),
                           sk);
  });
}

// r confined to the next n bytes, which it must consume exactly.
template <class A>
Get<A> isolate(Int n, const Get<A>& r) {
  return makeGet<A>([n, r](State st, const FailureK& fk, const SuccessK<A>& sk) -> AnyResult {
    if (n < 0)
      return fk(std::move(st.input), std::move(st.buffer), std::move(st.more), Labels{},
                "Failed reading: Attempted to isolate a negative number of bytes");
    return demand(n, std::move(st), fk, [n, r, fk, sk](State j) {
      ByteString block = Data::ByteString::take(n, j.input);
      ByteString rest = Data::ByteString::drop(n, j.input);
      Int w = j.consumed;
      return r.run(State{std::move(block), std::move(j.buffer), std::move(j.more), w}, fk,
                   SuccessK<A>([n, w, rest, fk, sk](State u, A v) {
                     if (u.input.size() != 0)
                       return fk(std::move(u.input), std::move(u.buffer), std::move(u.more), Labels{},
                                 "Failed reading: not all bytes parsed in isolate");
                     return sk(State{rest, std::move(u.buffer), std::move(u.more), w + n}, std::move(v));
                   }));
    });
  });
}
template <class L, class A>
Get<A> getNested(const Get<L>& rl, const Get<A>& rv) {
  return opGreaterGreaterEqual(rl, [rv](L n) { return isolate(static_cast<Int>(n), rv); });
}
Get<Unit> skip(Int n);
Get<Unit> uncheckedSkip(Int n);
Get<ByteString> uncheckedLookAhead(Int n);

// --- fixed-width integers -----------------------------------------------------

namespace detail {
template <class A, Int W>
Get<A> fixed(A (*decode)(const Word8*)) {
  Get<A> g = makeGet<A>([decode](State st, const FailureK& fk, const SuccessK<A>& sk) {
    auto take = [decode, sk](State s) {
      A v = decode(s.input.data());
      s.input = Data::ByteString::drop(W, s.input);
      s.consumed += W;
      return sk(std::move(s), std::move(v));
    };
    return demand(W, std::move(st), fk, take);
  });
  g.width = W;
  g.decode = decode;
  return withDirect(std::move(g), W, [decode](const Word8*& p, const Word8* end) -> std::optional<A> {
    if (end - p < W) return std::nullopt;
    A v = decode(p);
    p += W;
    return v;
  });
}
template <class U>
U be(const Word8* p) noexcept {
  return Data::ByteSerial::loadBE<U>(p);
}
template <class U>
U le(const Word8* p) noexcept {
  return Data::ByteSerial::loadLE<U>(p);
}
template <class S>
S sbe(const Word8* p) noexcept {
  return static_cast<S>(Data::ByteSerial::loadBE<std::make_unsigned_t<S>>(p));
}
template <class S>
S sle(const Word8* p) noexcept {
  return static_cast<S>(Data::ByteSerial::loadLE<std::make_unsigned_t<S>>(p));
}
}  // namespace detail

Get<Word8> getWord8();
Get<Int8> getInt8();
Get<Word16> getWord16be();
Get<Word16> getWord16le();
Get<Word16> getWord16host();
Get<Word32> getWord32be();
Get<Word32> getWord32le();
Get<Word32> getWord32host();
Get<Word64> getWord64be();
Get<Word64> getWord64le();
Get<Word64> getWord64host();
Get<Word> getWordhost();
Get<Int16> getInt16be();
Get<Int16> getInt16le();
Get<Int32> getInt32be();
Get<Int32> getInt32le();
Get<Int64> getInt64be();
Get<Int64> getInt64le();

// --- byte strings ---------------------------------------------------------------

// The next n bytes as a slice of the input.
Get<ByteString> getBytes(Int n);
// The next n bytes copied into storage of their own.
Get<ByteString> getByteString(Int n);
Get<LazyByteString> getLazyByteString(Int n);
Get<ShortByteString> getShortByteString(Int n);

// --- containers -----------------------------------------------------------------

template <class A, class B>
Get<std::pair<A, B>> getTwoOf(const Get<A>& ga, const Get<B>& gb) {
  return liftA2([](A a, B b) { return std::pair<A, B>(std::move(a), std::move(b)); }, ga, gb);
}
template <class A>
Get<std::optional<A>> getMaybeOf(const Get<A>& g) {
  return opGreaterGreaterEqual(getWord8(), [g](Word8 tag) {
    if (tag == 0) return pure(std::optional<A>());
    return fmap([](A a) { return std::optional<A>(std::move(a)); }, g);
  });
}
template <class A, class B>
Get<Data::Either::Either<A, B>> getEitherOf(const Get<A>& gl, const Get<B>& gr) {
  using E = Data::Either::Either<A, B>;
  return opGreaterGreaterEqual(getWord8(), [gl, gr](Word8 tag) {
    if (tag == 0) return fmap([](A a) { return E(Data::Either::Left<A>{std::move(a)}); }, gl);
    return fmap([](B b) { return E(Data::Either::Right<B>{std::move(b)}); }, gr);
  });
}

// The count (8 bytes big-endian, unsigned, trusted for nothing), then that
// many elements, kept as they are read.
template <class A, class Fast>
Get<std::vector<A>> getListWith(const Get<A>& elem, Fast fast) {
  return opGreaterGreaterEqual(getWord64be(), [elem, fast](Word64 n) {
    return makeGet<std::vector<A>>([n, elem, fast](State st, const FailureK& fk, const SuccessK<std::vector<A>>& sk) {
      return detail::runList(elem, fast, n, detail::Segments<A>(), std::vector<A>(), std::move(st), fk, sk);
    });
  });
}
template <class A>
Get<std::vector<A>> getListOf(const Get<A>& elem) {
  if (elem.decode) return getListWith(elem, detail::DecodeFast<A>{elem.width, elem.decode});
  if (elem.direct) return getListWith(elem, detail::DirectFast<A>{elem.direct});
  return getListWith(elem, detail::NoFast{});
}
template <class A>
Get<Data::Set::Set<A>> getSetOf(const Get<A>& g) {
  return fmap([](std::vector<A> xs) { return Data::Set::fromList(std::move(xs)); }, getListOf(g));
}
namespace detail {
// The map of the entries read: what a writer wrote (ascending, distinct
// keys) is built in one pass; otherwise a repeated key keeps its last value.
template <class K, class V>
Data::Map::Map<K, V> mapOfEntries(std::vector<std::pair<K, V>> xs) {
  for (std::size_t i = 1; i < xs.size(); ++i)
    if (Data::Ord::compare(xs[i - 1].first, xs[i].first) != Data::Ord::LT) return Data::Map::fromList(std::move(xs));
  return Data::Map::fromDistinctAscList(std::move(xs));
}
}  // namespace detail
template <class K, class V>
Get<Data::Map::Map<K, V>> getMapOf(const Get<K>& gk, const Get<V>& gv) {
  return fmap([](std::vector<std::pair<K, V>> xs) { return detail::mapOfEntries(std::move(xs)); },
              getListOf(getTwoOf(gk, gv)));
}
inline Get<Data::IntSet::IntSet> getIntSetOf(const Get<Int>& g) {
  return fmap([](const std::vector<Int>& xs) { return Data::IntSet::fromList(xs); }, getListOf(g));
}
template <class V>
Get<Data::IntMap::IntMap<V>> getIntMapOf(const Get<Int>& gk, const Get<V>& gv) {
  return fmap([](std::vector<std::pair<Int, V>> xs) { return Data::IntMap::fromList(std::move(xs)); },
              getListOf(getTwoOf(gk, gv)));
}
template <class A>
Get<Data::Sequence::Seq<A>> getSeqOf(const Get<A>& g) {
  return fmap([](std::vector<A> xs) { return Data::Sequence::fromList(std::move(xs)); }, getListOf(g));
}
namespace detail {
// Why bounds of range size n cannot take the k elements read from `bytes`
// bytes of input, or "" when they can. Positions beyond the elements may not
// outnumber those bytes, so an array costs memory bounded by its input.
std::string arrayRangeFault(Int n, std::size_t k, Int bytes);
}  // namespace detail

// The bounds, then the elements: as many as the bounds' range holds, from
// position 0; the rest are read and dropped, and positions without one
// raise when they are read (a boxed array) or hold zero (an unboxed one).
template <template <class, class> class Arr = Data::Array::Array, class I, class E>
Get<Arr<I, E>> getIArrayOf(const Get<I>& gi, const Get<E>& ge) {
  using A = Arr<I, E>;
  using Read = std::pair<std::pair<I, I>, std::vector<E>>;
  Get<Read> parts = getTwoOf(getTwoOf(gi, gi), getListOf(ge));
  return makeGet<A>([parts](State st, const FailureK& fk, const SuccessK<A>& sk) {
    Int start = st.consumed;
    return parts.run(std::move(st), fk, SuccessK<Read>([start, fk, sk](State s, Read r) -> AnyResult {
      std::string fault = detail::arrayRangeFault(Data::Ix::rangeSize(r.first), r.second.size(), s.consumed - start);
      if (!fault.empty()) return fk(std::move(s.input), std::move(s.buffer), std::move(s.more), Labels{}, fault);
      if constexpr (std::same_as<A, Data::Array::Unboxed::UArray<I, E>>)
        return sk(std::move(s), Data::Array::Unboxed::listArray<I>(std::move(r.first), std::move(r.second)));
      else
        return sk(std::move(s), Data::Array::listArray<I>(std::move(r.first), std::move(r.second)));
    }));
  });
}
namespace detail {
template <class A>
struct SealedNodes;
// The open nodes of a suspended tree read, innermost on top: the first
// `count` entries of `block`, then the blocks around it. Every application
// of the continuation shares it and none copies it.
template <class A>
struct Sealed {
  Data::Node::Ref<const SealedNodes<A>> block;
  std::size_t count = 0;
};
// The nodes one suspension sealed, outermost first. A resumption copies
// back the label of the node it takes up: a small plain value is kept as
// it is, anything else in the cell the tree will hold.
template <class A>
struct SealedNodes : Data::Node::Counted {
  using Label = std::conditional_t<plain<A> && sizeof(A) <= 16, A, Data::Lazy::Lazy<A>>;
  struct Entry {
    Label label;
    Word64 left;                             // subtrees still to read
    Segments<Data::Tree::Tree<A>> subtrees;  // those read so far
  };
  std::vector<Entry> entries;
  Sealed<A> outer;
};

// The nodes whose subtrees are being read. Those opened since the read last
// resumed are on `open`, outermost first, with the subtrees they have read
// in `done`, each node's after those of the nodes around it. Around them
// lies the stack a suspension sealed: `outer`, its innermost node taken
// back (whose subtrees read since come first in `done`), then `sealed`.
template <class A>
struct OpenNodes {
  using T = Data::Tree::Tree<A>;
  struct Node {
    A label;
    Word64 left;        // subtrees still to read
    std::size_t first;  // where its subtrees start in `done`
  };
  Sealed<A> sealed;
  std::optional<typename SealedNodes<A>::Entry> outer;
  std::vector<Node> open;
  std::vector<T> done;

  // The innermost node, once it has all its subtrees, made into a tree.
  std::optional<T> closeInnermost() {
    if (!open.empty()) {
      Node& top = open.back();
      if (top.left != 0) return std::nullopt;
      std::vector<T> subtrees(std::make_move_iterator(done.begin() + static_cast<std::ptrdiff_t>(top.first)),
                              std::make_move_iterator(done.end()));
      done.erase(done.begin() + static_cast<std::ptrdiff_t>(top.first), done.end());
      T t = Data::Tree::Node(std::move(top.label), Data::List::fromVector(std::move(subtrees)));
      open.pop_back();
      return t;
    }
    if (!outer || outer->left != 0) return std::nullopt;
    T t = Data::Tree::Node(std::move(outer->label),
                           Data::List::fromVector(detail::collect(outer->subtrees, std::move(done))));
    done.clear();
    outer.reset();
    return t;
  }
  // The count of subtrees the innermost node still awaits (a sealed node is
  // taken back for it), or null when no node is open.
  Word64* innermostLeft() {
    if (!open.empty()) return &open.back().left;
    if (!outer && sealed.count > 0) {
      outer.emplace(sealed.block->entries[sealed.count - 1]);
      if (--sealed.count == 0) {
        Sealed<A> around = sealed.block->outer;
        sealed = std::move(around);
      }
    }
    return outer ? &outer->left : nullptr;
  }
  // Every open node on the shared stack.
  Sealed<A> seal() && {
    if (!outer && open.empty()) return std::move(sealed);
    auto block = Data::Node::make<SealedNodes<A>>();
    block->outer = std::move(sealed);
    auto& entries = block->entries;
    entries.reserve(open.size() + 1);
    auto part = [&](Segments<T> earlier, std::size_t from, std::size_t to) {
      std::vector<T> mine(std::make_move_iterator(done.begin() + static_cast<std::ptrdiff_t>(from)),
                          std::make_move_iterator(done.begin() + static_cast<std::ptrdiff_t>(to)));
      return detail::seal(std::move(earlier), mine);
    };
    if (outer) {
      outer->subtrees = part(std::move(outer->subtrees), 0, open.empty() ? done.size() : open.front().first);
      entries.push_back(std::move(*outer));
    }
    for (std::size_t i = 0; i < open.size(); ++i)
      entries.push_back({typename SealedNodes<A>::Label(std::move(open[i].label)), open[i].left,
                         part(Segments<T>(), open[i].first, i + 1 < open.size() ? open[i + 1].first : done.size())});
    std::size_t count = entries.size();
    return Sealed<A>{std::move(block), count};
  }
};

// Reads tree nodes with an explicit stack, so that a level of nesting costs
// one entry of it and no native frame. Every open node awaits a subtree,
// but the innermost, whose count came in last, may be complete; with
// `counting`, the innermost has its label and awaits its count. A
// suspension seals the nodes opened since the last one onto the shared
// stack, so resuming costs no copy of the nodes below.
template <class A>
AnyResult runTree(const Get<A>& g, OpenNodes<A> nodes, bool counting, State st, const FailureK& fk,
                  const SuccessK<Data::Tree::Tree<A>>& sk) {
  using T = Data::Tree::Tree<A>;
  struct Frame {
    bool sync = true;
    std::optional<std::pair<State, A>> label;
    std::optional<std::pair<State, Word64>> count;
    Sealed<A> sealed;  // the stack when the read suspended
  };
  auto frame = std::make_shared<Frame>();
  SuccessK<A> labelK([frame, g, fk, sk](State s, A v) -> AnyResult {
    if (frame->sync) {
      frame->label.emplace(std::move(s), std::move(v));
      return AnyResult{Fail{}};  // not looked at: the loop takes `label`
    }
    OpenNodes<A> resumed;
    resumed.sealed = frame->sealed;
    resumed.open.push_back({std::move(v), 0, 0});
    return runTree<A>(g, std::move(resumed), true, std::move(s), fk, sk);
  });
  SuccessK<Word64> countK;
  auto suspend = [&](AnyResult r) {
    frame->sync = false;
    if (r.isPartial()) frame->sealed = std::move(nodes).seal();
    return r;
  };
  for (;;) {
    if (!counting) {
      while (std::optional<T> t = nodes.closeInnermost()) {
        Word64* left = nodes.innermostLeft();
        if (!left) return sk(std::move(st), std::move(*t));
        nodes.done.push_back(std::move(*t));
        --*left;
      }
      AnyResult r = g.run(std::move(st), fk, labelK);
      if (!frame->label) return suspend(std::move(r));
      st = std::move(frame->label->first);
      nodes.open.push_back({std::move(frame->label->second), 0, nodes.done.size()});
      frame->label.reset();
    }
    counting = false;
    if (st.input.size() >= 8) {
      nodes.open.back().left = detail::be<Word64>(st.input.data());
      st.input = Data::ByteString::drop(8, st.input);
      st.consumed += 8;
      continue;
    }
    if (!countK)
      countK = SuccessK<Word64>([frame, g, fk, sk](State s, Word64 c) -> AnyResult {
        if (frame->sync) {
          frame->count.emplace(std::move(s), c);
          return AnyResult{Fail{}};
        }
        OpenNodes<A> resumed;
        resumed.sealed = frame->sealed;
        *resumed.innermostLeft() = c;
        return runTree<A>(g, std::move(resumed), false, std::move(s), fk, sk);
      });
    AnyResult r = getWord64be().run(std::move(st), fk, countK);
    if (!frame->count) return suspend(std::move(r));
    nodes.open.back().left = frame->count->second;
    st = std::move(frame->count->first);
    frame->count.reset();
  }
}
}  // namespace detail

// A node's value, then its subtrees, to any depth.
template <class A>
Get<Data::Tree::Tree<A>> getTreeOf(const Get<A>& g) {
  using T = Data::Tree::Tree<A>;
  return makeGet<T>([g](State st, const FailureK& fk, const SuccessK<T>& sk) {
    return detail::runTree<A>(g, detail::OpenNodes<A>(), false, std::move(st), fk, sk);
  });
}

// --- values that nest to any depth ------------------------------------------------

namespace detail {

// A value of a type that holds itself is read by one loop over an explicit
// stack of frames (`Nesting`), a frame per value being read, so that a level
// of nesting costs heap and no native frame. A frame reads its parts that do
// not nest through their own readers and opens a child frame for each part
// that does; once it has all its parts it becomes a finished node (`Done`),
// which its parent keeps, and the value is built from those at the end.
// Open frames lie one after another in blocks that do not move; a
// suspension moves them into one block of a persistent stack that every
// application of the continuation shares and none changes, and a
// resumption copies back only the innermost frame it needs.

// Memory handed out and given back last-in first-out, in blocks that never
// move: the first one the owner's own (`first`, when given), the others
// taken from the allocator, below its large requests (whose handling walks
// its lists of small free blocks); one emptied block is kept for reuse.
class Lifo {
 public:
  static constexpr std::size_t align = 16;
  static constexpr std::size_t most = 992;
  static constexpr std::size_t rounded(std::size_t n) noexcept { return (n + align - 1) & ~(align - 1); }
  // Blocks from the allocator, the first of `firstBlock` bytes.
  explicit Lifo(std::size_t firstBlock) noexcept : firstBlock_(rounded(firstBlock)) {}
  // The first block the `size` bytes at `first`, aligned as `align` says.
  Lifo(void* first, std::size_t size) noexcept;
  // The size of a first block that holds n bytes.
  static std::size_t room(std::size_t n) noexcept;
  Lifo(const Lifo&) = delete;
  Lifo& operator=(const Lifo&) = delete;
  ~Lifo();
  // n bytes (rounded) after the last taken.
  void* take(std::size_t n);
  // Gives back the last n bytes (rounded) taken.
  void give(std::size_t n) noexcept;

 private:
  struct Block {
    Block* before;
    std::size_t capacity;
    std::size_t used;
    bool owned;
    std::byte* bytes() noexcept { return reinterpret_cast<std::byte*>(this) + rounded(sizeof(Block)); }
  };
  static void release(Block* b) noexcept;
  Block* current_ = nullptr;
  Block* spare_ = nullptr;
  std::size_t firstBlock_ = 0;
};

// Objects of classes derived from T, made and destroyed last-in first-out:
// T gives their `size()` and links each to the one below it (`below`).
template <class T>
class Stack {
 public:
  // Its first block the `size` bytes at `first`.
  Stack(void* first, std::size_t size) noexcept : memory_(first, size) {}
  Stack(const Stack&) = delete;
  Stack& operator=(const Stack&) = delete;
  ~Stack() { clear(); }
  bool empty() const noexcept { return top_ == nullptr; }
  T* top() const noexcept { return top_; }
  template <class F, class... A>
  void open(A&&... a) {
    static_assert(alignof(F) <= Lifo::align);
    placed(new (memory_.take(sizeof(F))) F(std::forward<A>(a)...));
  }
  void copy(const T& f) { placed(f.copyTo(memory_.take(f.size()))); }
  void pop() noexcept {
    T* f = top_;
    top_ = f->below;
    std::size_t n = f->size();
    f->~T();
    memory_.give(n);
  }
  void clear() noexcept {
    while (top_ != nullptr) pop();
  }

 private:
  void placed(T* f) noexcept {
    f->below = top_;
    top_ = f;
  }
  Lifo memory_;
  T* top_ = nullptr;
};

struct Done : Data::Node::Counted {};
using DoneRef = Data::Node::Ref<Done>;

class Nesting;

struct Frame {
  enum Step : std::uint8_t { Next, Child, Finished, Stopped };
  virtual ~Frame() = default;
  Frame* below = nullptr;  // the frame around it, on the stack that holds it
  // Reads on from the nesting's input until it has opened a child frame
  // (Child), has all its parts (Finished), or a read of a part stopped
  // (Stopped: it suspended or failed, and the nesting holds the result).
  virtual Step step(Nesting& n) = 0;
  // The child frame it opened has finished.
  virtual void adopt(DoneRef child) = 0;
  // Its parts, once it has them all, moved into a node.
  virtual DoneRef finish() = 0;
  // Before a suspension seals it: what it holds in bulk goes into a form
  // that copies share.
  virtual void seal() {}
  // Its size, and itself copied or moved to `at`, which has that much room.
  virtual std::size_t size() const noexcept = 0;
  virtual Frame* copyTo(void* at) const = 0;
  virtual Frame* moveTo(void* at) = 0;
};

using Frames = Stack<Frame>;

struct SealedFrames;
// The frames a suspension sealed, innermost on top: `top` and those below it
// in `block`, then the blocks below that.
struct SealedStack {
  Data::Node::Ref<const SealedFrames> block;
  const Frame* top = nullptr;
};
struct SealedFrames : Data::Node::Counted {
  // Every open frame moved into one block, made with the node.
  static Data::Node::Ref<SealedFrames> make(Frames& open, SealedStack below);
  ~SealedFrames() override;
  static void operator delete(void* p) noexcept { ::operator delete(p); }
  Lifo memory;
  Frame* innermost = nullptr;
  SealedStack below;

 private:
  SealedFrames(void* first, std::size_t size, SealedStack b) noexcept : memory(first, size), below(std::move(b)) {}
};

// What a nesting's reads share with it: its continuations, whether it is
// still running on this thread's stack, and the frames it sealed when it
// suspended.
struct NestingK : Data::Node::Counted {
  NestingK(FailureK f, Fn<AnyResult(State, DoneRef)> d) : fk(std::move(f)), done(std::move(d)) {}
  FailureK fk;
  Fn<AnyResult(State, DoneRef)> done;  // given the outermost frame, finished
  Nesting* live = nullptr;
  SealedStack sealed;
};

class Nesting {
 public:
  // Reads the value of a frame F from st, then calls done with the state
  // after it and the finished frame.
  template <class F>
  static AnyResult start(State st, FailureK fk, Fn<AnyResult(State, DoneRef)> done) {
    Nesting n(Data::Node::make<NestingK>(std::move(fk), std::move(done)), SealedStack{}, std::move(st));
    n.open_.open<F>();
    return n.loop();
  }

  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;
  ~Nesting();

  State st;  // the input the frames read from

  // Opens a child frame above the innermost; its step returns Child.
  template <class F>
  void push() {
    open_.open<F>();
  }
  // Reads a part with g and hands it to accept with the innermost frame:
  // true when that happened at once, false when the read stopped.
  template <class L>
  bool read(const Get<L>& g, void (*accept)(Frame&, L&&));
  // Fails with the message and no labels, with the input at hand.
  Frame::Step fail(std::string message);

 private:
  Nesting(Data::Node::Ref<NestingK> k, SealedStack sealed, State s);
  // The innermost frame, a sealed one copied back when none is open; null
  // when there is none at all.
  Frame* innermost();
  AnyResult loop();
  void stop(AnyResult r);
  void taken(Int n) {
    st.input = Data::ByteString::drop(n, st.input);
    st.consumed += n;
  }
  // A resumption of the suspended nesting k: give(innermost, value) hands
  // it the part whose read suspended.
  static AnyResult resume(const NestingK& k, State s, void (*give)(Frame&, void*), void* value);

  Data::Node::Ref<NestingK> k_;
  SealedStack sealed_;
  alignas(Lifo::align) std::byte first_[256];  // the first block of open_
  Frames open_;
  bool delivered_ = false;
  AnyResult stopped_;
};

template <class L>
bool Nesting::read(const Get<L>& g, void (*accept)(Frame&, L&&)) {
  if (g.direct) {
    const Word8* from = st.input.data();
    const Word8* p = from;
    if (std::optional<L> v = g.direct->read(p, from + st.input.size())) {
      taken(p - from);
      accept(*open_.top(), std::move(*v));
      return true;
    }
  }
  Data::Node::Ref<NestingK> k = k_;
  SuccessK<L> sk([k, accept](State s, L v) -> AnyResult {
    if (Nesting* n = k->live) {
      n->st = std::move(s);
      accept(*n->open_.top(), std::move(v));
      n->delivered_ = true;
      return AnyResult{Fail{}};  // not looked at: the nesting goes on
    }
    struct Given {
      void (*accept)(Frame&, L&&);
      L* value;
    } given{accept, &v};
    return Nesting::resume(*k, std::move(s), [](Frame& f, void* p) {
      auto* at = static_cast<Given*>(p);
      at->accept(f, std::move(*at->value));
    }, &given);
  });
  delivered_ = false;
  AnyResult r = g.run(std::move(st), k_->fk, sk);
  if (delivered_) return true;
  stop(std::move(r));
  return false;
}

}  // namespace detail

}  // namespace Data::Serialize::Get

}  // namespace tarnik
