#pragma once
// Progress bars on a terminal handle: a one-line, styled bar redrawn as work
// advances, at most once per refresh delay and always when the work is
// complete, from any number of threads.
//
// `s` is the caller's type carried by every progress value, for labels and
// escape functions that show the caller's own data.

#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>

#include <Control/Concurrent/MVar.hpp>
#include <Control/DeepSeq.hpp>
#include <Data/Generics.hpp>
#include <Data/Monoid.hpp>
#include <Data/Semigroup.hpp>
#include <Data/Text/Lazy.hpp>
#include <Data/Typeable.hpp>
#include <Data/Time/Clock.hpp>
#include <System/IO.hpp>

namespace tarnik {

namespace System::ProgressBar {

using Int = std::int64_t;
using Data::Time::Clock::NominalDiffTime;
using Data::Time::Clock::UTCTime;
// Chunked text: labels, brackets, escapes and the rendered line.
using LazyText = Data::Text::Lazy::Text;

template <class S>
struct Progress {
  Int progressDone;
  Int progressTodo;
  S progressCustom;
};

struct Timing {
  UTCTime timingStart;
  UTCTime timingLastUpdate;
};

// A label is its function and nothing more: same progress and timing, same text.
template <class S>
struct Label {
  std::function<LazyText(const Progress<S>&, const Timing&)> runLabel;
};

template <class S>
using EscapeFunction = std::function<LazyText(const Progress<S>&)>;

// The width of the whole visible line; for `TerminalWidth` the number is
// replaced by the terminal's columns when the bar is created, if it can be.
struct ConstantWidth {
  Int width;
};
struct TerminalWidth {
  Int width;
};
using ProgressBarWidth = std::variant<ConstantWidth, TerminalWidth>;

enum class OnComplete { WriteNewline, Clear };

template <class S>
struct Style {
  LazyText styleOpen;
  LazyText styleClose;
  char32_t styleDone;
  char32_t styleCurrent;
  char32_t styleTodo;
  Label<S> stylePrefix;
  Label<S> stylePostfix;
  ProgressBarWidth styleWidth;
  EscapeFunction<S> styleEscapeOpen;
  EscapeFunction<S> styleEscapeClose;
  EscapeFunction<S> styleEscapeDone;
  EscapeFunction<S> styleEscapeCurrent;
  EscapeFunction<S> styleEscapeTodo;
  EscapeFunction<S> styleEscapePrefix;
  EscapeFunction<S> styleEscapePostfix;
  OnComplete styleOnComplete;
};

template <class S>
struct State {
  Progress<S> stProgress;
  UTCTime stRenderTime;
};

// The steps that need neither the bar's lock nor a drawing. While the cell is
// full, a step of n >= 0 that leaves the work incomplete and comes, for
// certain, too early to draw only lowers a credit here (how far done may
// still rise before the work is complete). The credit is split over stripes,
// one cache line each, so that threads stepping at once seldom share one.
// Taking the cell closes the lane and folds the steps it took into done;
// filling it opens the lane again for the new state. A lane made without a
// refresh delay takes no step.
class StepLane {
 public:
  StepLane() noexcept = default;
  explicit StepLane(double refreshDelay) noexcept : delay_(refreshDelay) {}

  // Takes the step if it can, for a bar with this refresh delay; while the
  // cell is taken, waits for it as an update would.
  bool tryStep(Int n, double refreshDelay) noexcept {
    // Another delay: a copy of the bar changed, or a cell not made for it.
    if (n < 0 || !(refreshDelay == delay_)) return false;
    std::atomic<std::uint64_t>& word = stripes_[stripeOfThisThread()].word;
    std::uint64_t w = word.load(std::memory_order_acquire);
    const std::int64_t coarse = Data::Time::Clock::getCoarseTimeNanos();
    // The usual step: the lane open, credit enough, the due time far off and
    // no other step on the stripe meanwhile; the rest is out of line.
    if (!(w & taken) && static_cast<std::uint64_t>(n) < (w & creditMask) &&
        coarse < coarseDue_.load(std::memory_order_acquire) &&
        word.compare_exchange_strong(w, w - static_cast<std::uint64_t>(n), std::memory_order_acquire,
                                     std::memory_order_acquire))
      return true;
    return tryStepFrom(word, w, n, coarse);
  }
  // Closes the lane as the cell is taken: the sum of the steps it took.
  Int close() noexcept;
  // Opens it for the state the cell is filled with.
  void open(Int done, Int todo, const UTCTime& renderTime) noexcept;

 private:
  static constexpr unsigned stripeCount = 8;
  static constexpr int creditBits = 40;
  static constexpr std::uint64_t creditMask = (std::uint64_t(1) << creditBits) - 1;
  static constexpr std::uint64_t taken = std::uint64_t(1) << 63;
  static constexpr std::uint64_t openingMask = ~taken & ~creditMask;

  static inline std::atomic<unsigned> threadsSeen_{0};
  static unsigned stripeOfThisThread() noexcept {
    thread_local const unsigned stripe = threadsSeen_.fetch_add(1, std::memory_order_relaxed) % stripeCount;
    return stripe;
  }
  // `tryStep` from the stripe's word w, read with the coarse time.
  bool tryStepFrom(std::atomic<std::uint64_t>& word, std::uint64_t w, Int n, std::int64_t coarse) noexcept;
  // The stripe's word once the lane has opened again.
  std::uint64_t waitForOpening(const std::atomic<std::uint64_t>& word) const noexcept;

  // A step read earlier than exactDue_ on the wall clock is too early to
  // draw; one read earlier than coarseDue_ on the coarse clock certainly is.
  alignas(64) std::atomic<std::int64_t> exactDue_{std::numeric_limits<std::int64_t>::min()};
  std::atomic<std::int64_t> coarseDue_{std::numeric_limits<std::int64_t>::min()};
  double delay_ = std::numeric_limits<double>::quiet_NaN();
  std::atomic<unsigned> openings_{0};  // what steps that find the cell taken wait on
  struct alignas(64) Stripe {
    // Whether the cell is taken; the opening's number, so that a step judged
    // against one opening never lands in the next; the credit.
    std::atomic<std::uint64_t> word{0};
    std::uint64_t opened = 0;  // the credit at the opening (under the cell's lock)
  };
  Stripe stripes_[stripeCount];
};

}  // namespace System::ProgressBar

template <class S>
struct Control::Concurrent::MVar::CellSide<System::ProgressBar::State<S>> : System::ProgressBar::StepLane {
  using StepLane::StepLane;
  void emptied(System::ProgressBar::State<S>& s) noexcept {
    s.stProgress.progressDone = static_cast<System::ProgressBar::Int>(
        static_cast<std::uint64_t>(s.stProgress.progressDone) + static_cast<std::uint64_t>(close()));
  }
  void filled(const System::ProgressBar::State<S>& s) noexcept {
    open(s.stProgress.progressDone, s.stProgress.progressTodo, s.stRenderTime);
  }
};

namespace System::ProgressBar {

template <class S>
struct ProgressBar {
  Style<S> pbStyle;
  Control::Concurrent::MVar::MVar<State<S>> pbStateMv;
  double pbRefreshDelay;
  UTCTime pbStartTime;
  System::IO::Handle pbHandle;
};

// ---------------------------------------------------------------------------
// The parts that do not depend on the caller's type.

namespace Render {

inline Int widthOf(const ProgressBarWidth& w) {
  return std::visit([](const auto& v) { return v.width; }, w);
}

// The bar's three runs for done d, total t and bar width b.
struct BarRuns {
  Int done;     // completed characters (none when <= 0)
  bool head;    // the head character
  Int todo;     // to-do characters (none when <= 0)
};
BarRuns barRuns(Int done, Int todo, Int barWidth);

// The percentage text, padded to 4 characters.
std::string percentageText(Int done, Int todo);
// done/todo with done padded to the width of todo.
std::string exactText(Int done, Int todo);
// The estimated total time, or nothing when no estimate is possible.
std::optional<NominalDiffTime> estimatedTotal(const NominalDiffTime& elapsed, Int done, Int todo);
// The characters written after a line.
std::string_view terminator(bool complete, OnComplete onComplete);
// c repeated n times (nothing for n <= 0).
LazyText replicateChar(Int n, char32_t c);
// Writes the line chunk by chunk, then the terminator, then flushes.
void writeLine(const System::IO::Handle& h, const LazyText& line, std::string_view term);
// The width of a new bar: the terminal's columns on standard output for
// `TerminalWidth`, when it answers.
ProgressBarWidth resolveWidth(const ProgressBarWidth& w);

}  // namespace Render

// "05", "-5", "123": the decimal text, at least two characters.
std::string renderDecimal(Int n);
// SS, MM:SS or HH:MM:SS, whole seconds rounded half to even.
LazyText renderDuration(const NominalDiffTime& d);

// ---------------------------------------------------------------------------
// Labels.

template <class S>
Label<S> msg(LazyText t) {
  return {[t = std::move(t)](const Progress<S>&, const Timing&) { return t; }};
}

// The label whose text is `str`, converted once on first use.
template <class S>
Label<S> fromString(std::string str) {
  auto text = std::make_shared<Data::Lazy::Lazy<LazyText>>(
      Data::Lazy::delay([str = std::move(str)] { return Data::Text::Lazy::pack(std::string_view(str)); }));
  return {[text](const Progress<S>&, const Timing&) { return text->force(); }};
}

template <class S>
Label<S> percentage() {
  return {[](const Progress<S>& p, const Timing&) {
    return Data::Text::Lazy::pack(std::string_view(Render::percentageText(p.progressDone, p.progressTodo)));
  }};
}

template <class S>
Label<S> exact() {
  return {[](const Progress<S>& p, const Timing&) {
    return Data::Text::Lazy::pack(std::string_view(Render::exactText(p.progressDone, p.progressTodo)));
  }};
}

using DurationFormatter = std::function<LazyText(const NominalDiffTime&)>;

template <class S>
Label<S> elapsedTime(DurationFormatter f) {
  return {[f = std::move(f)](const Progress<S>&, const Timing& t) {
    return f(Data::Time::Clock::diffUTCTime(t.timingLastUpdate, t.timingStart));
  }};
}

template <class S>
Label<S> totalTime(DurationFormatter f, LazyText alt) {
  return {[f = std::move(f), alt = std::move(alt)](const Progress<S>& p, const Timing& t) {
    auto total = Render::estimatedTotal(Data::Time::Clock::diffUTCTime(t.timingLastUpdate, t.timingStart),
                                        p.progressDone, p.progressTodo);
    return total ? f(*total) : alt;
  }};
}

template <class S>
Label<S> remainingTime(DurationFormatter f, LazyText alt) {
  return {[f = std::move(f), alt = std::move(alt)](const Progress<S>& p, const Timing& t) {
    NominalDiffTime elapsed = Data::Time::Clock::diffUTCTime(t.timingLastUpdate, t.timingStart);
    auto total = Render::estimatedTotal(elapsed, p.progressDone, p.progressTodo);
    return total ? f(NominalDiffTime{total->picoseconds - elapsed.picoseconds}) : alt;
  }};
}

// ---------------------------------------------------------------------------
// Rendering.

template <class S>
LazyText renderProgressBar(const Style<S>& st, const Progress<S>& p, const Timing& t) {
  namespace L = Data::Text::Lazy;
  LazyText prefixLabel = st.stylePrefix.runLabel(p, t);
  LazyText postfixLabel = st.stylePostfix.runLabel(p, t);
  LazyText prefixSpace = L::null(prefixLabel) ? L::empty() : L::pack(std::string_view(" "));
  LazyText postfixSpace = L::null(postfixLabel) ? L::empty() : L::pack(std::string_view(" "));
  Int used = L::length(st.styleOpen) + L::length(st.styleClose) + L::length(prefixLabel) + L::length(postfixLabel) +
             L::length(prefixSpace) + L::length(postfixSpace);
  Int bar = Render::widthOf(st.styleWidth) - used;
  Render::BarRuns runs = Render::barRuns(p.progressDone, p.progressTodo, bar < 0 ? 0 : bar);
  LazyText pieces[] = {st.styleEscapePrefix(p),
                       prefixLabel,
                       prefixSpace,
                       st.styleEscapeOpen(p),
                       st.styleOpen,
                       st.styleEscapeDone(p),
                       Render::replicateChar(runs.done, st.styleDone),
                       st.styleEscapeCurrent(p),
                       Render::replicateChar(runs.head ? 1 : 0, st.styleCurrent),
                       st.styleEscapeTodo(p),
                       Render::replicateChar(runs.todo, st.styleTodo),
                       st.styleEscapeClose(p),
                       st.styleClose,
                       st.styleEscapePostfix(p),
                       postfixSpace,
                       postfixLabel};
  return L::concat(pieces);
}

// The default appearance: "[", "]", '=', '>', '.', no prefix, the
// percentage after, the terminal's width (50 when unknown), no escapes, a
// line feed on completion.
template <class S>
const Style<S>& defStyle() {
  static const Style<S> style = [] {
    EscapeFunction<S> none = [](const Progress<S>&) { return Data::Text::Lazy::empty(); };
    return Style<S>{Data::Text::Lazy::pack(std::string_view("[")),
                    Data::Text::Lazy::pack(std::string_view("]")),
                    U'=',
                    U'>',
                    U'.',
                    Data::Monoid::mempty<Label<S>>(),
                    tarnik::System::ProgressBar::percentage<S>(),
                    TerminalWidth{50},
                    none,
                    none,
                    none,
                    none,
                    none,
                    none,
                    none,
                    OnComplete::WriteNewline};
  }();
  return style;
}

// ---------------------------------------------------------------------------
// Bars on handles.

template <class S>
bool isComplete(const Progress<S>& p) {
  return p.progressDone >= p.progressTodo;
}

template <class S>
void drawBarLine(const System::IO::Handle& h, const Style<S>& st, const Progress<S>& p, const Timing& t) {
  Render::writeLine(h, tarnik::System::ProgressBar::renderProgressBar(st, p, t), Render::terminator(tarnik::System::ProgressBar::isComplete(p), st.styleOnComplete));
}

// A bar on h, drawn once at once. `rate` is the most drawings per second.
template <class S>
ProgressBar<S> hNewProgressBar(const System::IO::Handle& h, Style<S> st, double rate, Progress<S> p) {
  st.styleWidth = Render::resolveWidth(st.styleWidth);
  UTCTime now = Data::Time::Clock::getCurrentTime();
  tarnik::System::ProgressBar::drawBarLine(h, st, p, Timing{now, now});
  double delay = 1.0 / rate;
  Control::Concurrent::MVar::MVar<State<S>> cell(State<S>{p, now}, delay);
  return ProgressBar<S>{std::move(st), std::move(cell), delay, now, h};
}

// A bar on standard error.
template <class S>
ProgressBar<S> newProgressBar(Style<S> st, double rate, Progress<S> p) {
  return tarnik::System::ProgressBar::hNewProgressBar(System::IO::stderr_(), std::move(st), rate, std::move(p));
}

// Replaces the progress by f(progress) under the bar's lock and draws when
// the refresh delay has passed since the last drawing or the work is
// complete. A failure leaves the bar's state as it was.
template <class S, class F>
void updateProgress(const ProgressBar<S>& bar, F f) {
  UTCTime now = Data::Time::Clock::getCurrentTime();
  Control::Concurrent::MVar::modifyMVar_(bar.pbStateMv, [&](const State<S>& old) {
    Progress<S> next = f(old.stProgress);
    double dt = Data::Time::Clock::toSeconds(Data::Time::Clock::diffUTCTime(now, old.stRenderTime));
    bool tooEarly = !std::isnan(bar.pbRefreshDelay) && bar.pbRefreshDelay >= dt;
    if (!tooEarly || tarnik::System::ProgressBar::isComplete(next)) {
      tarnik::System::ProgressBar::drawBarLine(bar.pbHandle, bar.pbStyle, next, Timing{bar.pbStartTime, now});
      return State<S>{std::move(next), now};
    }
    return State<S>{std::move(next), old.stRenderTime};
  });
}

// The step as an update under the bar's lock, apart from `incProgress` so
// that a step taking no lock keeps no frame for it.
template <class S>
[[gnu::noinline]] void incProgressLocked(const ProgressBar<S>& bar, Int n) {
  tarnik::System::ProgressBar::updateProgress(bar, [n](const Progress<S>& p) {
    Progress<S> q = p;
    q.progressDone = static_cast<Int>(static_cast<std::uint64_t>(p.progressDone) + static_cast<std::uint64_t>(n));
    return q;
  });
}

// Adds n to the done count (wrapping), as one update of the bar's state, so
// no increment is lost. A step that draws nothing seldom takes the lock.
template <class S>
void incProgress(const ProgressBar<S>& bar, Int n) {
  if (!bar.pbStateMv.side().tryStep(n, bar.pbRefreshDelay)) tarnik::System::ProgressBar::incProgressLocked(bar, n);
}

}  // namespace System::ProgressBar

// Labels combine by concatenating their texts; the right one is computed only
// when a reader gets past the left one.
template <class S>
struct Data::Semigroup::Semigroup<System::ProgressBar::Label<S>>
    : Data::Semigroup::SemigroupDefaults<System::ProgressBar::Label<S>> {
  using L = System::ProgressBar::Label<S>;
  static L opLessGreater(const L& a, const L& b) {
    return {[a, b](const System::ProgressBar::Progress<S>& p, const System::ProgressBar::Timing& t) {
      return Data::Text::Lazy::append(a.runLabel(p, t),
                                      Data::Text::Lazy::Text::delay([b, p, t] { return b.runLabel(p, t); }));
    }};
  }
};

template <class S>
struct Data::Monoid::Monoid<System::ProgressBar::Label<S>>
    : Data::Monoid::MonoidDefaults<System::ProgressBar::Label<S>> {
  static System::ProgressBar::Label<S> mempty() {
    return {[](const System::ProgressBar::Progress<S>&, const System::ProgressBar::Timing&) {
      return Data::Text::Lazy::empty();
    }};
  }
};

// Deep evaluation: labels and escapes to their functions (never called), the
// brackets' chunks.
template <class S>
struct Control::DeepSeq::NFData<System::ProgressBar::Label<S>> {
  static void rnf(const System::ProgressBar::Label<S>&) {}
};
template <>
struct Control::DeepSeq::NFData<System::ProgressBar::ProgressBarWidth> {
  static void rnf(const System::ProgressBar::ProgressBarWidth&) {}
};
template <class S>
struct Control::DeepSeq::NFData<System::ProgressBar::Style<S>> {
  static void rnf(const System::ProgressBar::Style<S>& st) {
    for (const auto& c : Data::Text::Lazy::chunks(st.styleOpen)) (void)c;
    for (const auto& c : Data::Text::Lazy::chunks(st.styleClose)) (void)c;
  }
};
template <class S>
struct Control::DeepSeq::NFData<System::ProgressBar::ProgressBar<S>> {
  static void rnf(const System::ProgressBar::ProgressBar<S>&) {}
};

// The types' records, in module System.ProgressBar of this package.
#define TARNIK_PROGRESSBAR_TYPEABLE(Type, Name)                                            \
  template <>                                                                              \
  struct Data::Typeable::Typeable<System::ProgressBar::Type> {                             \
    static TypeRep typeRep() {                                                             \
      return TypeRep(TyCon{"System.ProgressBar", Name, "gaugeline-0.1.0-3f9c2a7e"});       \
    }                                                                                      \
  }
TARNIK_PROGRESSBAR_TYPEABLE(Timing, "Timing");
TARNIK_PROGRESSBAR_TYPEABLE(ConstantWidth, "ConstantWidth");
TARNIK_PROGRESSBAR_TYPEABLE(TerminalWidth, "TerminalWidth");
TARNIK_PROGRESSBAR_TYPEABLE(ProgressBarWidth, "ProgressBarWidth");
TARNIK_PROGRESSBAR_TYPEABLE(OnComplete, "OnComplete");
#undef TARNIK_PROGRESSBAR_TYPEABLE

#define TARNIK_PROGRESSBAR_TYPEABLE(Type, Name)                                            \
  template <Data::Typeable::IsTypeable S>                                                  \
  struct Data::Typeable::Typeable<System::ProgressBar::Type<S>> {                          \
    static TypeRep typeRep() {                                                             \
      return applied<S>(TyCon{"System.ProgressBar", Name, "gaugeline-0.1.0-3f9c2a7e"});    \
    }                                                                                      \
  }
TARNIK_PROGRESSBAR_TYPEABLE(Progress, "Progress");
TARNIK_PROGRESSBAR_TYPEABLE(Label, "Label");
TARNIK_PROGRESSBAR_TYPEABLE(Style, "Style");
TARNIK_PROGRESSBAR_TYPEABLE(State, "State");
TARNIK_PROGRESSBAR_TYPEABLE(ProgressBar, "ProgressBar");
#undef TARNIK_PROGRESSBAR_TYPEABLE

// Generic representations: the width a sum of two one-field variants, the
// completion a sum of two empty ones, the style one product of its sixteen
// fields in declaration order (nested to the right).
namespace Data::Generics {

template <>
struct Generic<System::ProgressBar::ProgressBarWidth> {
  using Rep = opColonPlusColon<K1<std::int64_t>, K1<std::int64_t>>;
  static Rep from(const System::ProgressBar::ProgressBarWidth& w) {
    if (const auto* c = std::get_if<System::ProgressBar::ConstantWidth>(&w)) return {L1<K1<std::int64_t>>{{c->width}}};
    return {R1<K1<std::int64_t>>{{std::get<System::ProgressBar::TerminalWidth>(w).width}}};
  }
  static System::ProgressBar::ProgressBarWidth to(const Rep& r) {
    if (r.isL1()) return System::ProgressBar::ConstantWidth{r.l1().unK1};
    return System::ProgressBar::TerminalWidth{r.r1().unK1};
  }
  static Datatype meta() {
    return {"ProgressBarWidth", "System.ProgressBar", "gaugeline-0.1.0-3f9c2a7e",
            {{"ConstantWidth", {""}}, {"TerminalWidth", {""}}}};
  }
};

template <>
struct Generic<System::ProgressBar::OnComplete> {
  using Rep = opColonPlusColon<U1, U1>;
  static Rep from(System::ProgressBar::OnComplete c) {
    if (c == System::ProgressBar::OnComplete::WriteNewline) return {L1<U1>{}};
    return {R1<U1>{}};
  }
  static System::ProgressBar::OnComplete to(const Rep& r) {
    return r.isL1() ? System::ProgressBar::OnComplete::WriteNewline : System::ProgressBar::OnComplete::Clear;
  }
  static Datatype meta() {
    return {"OnComplete", "System.ProgressBar", "gaugeline-0.1.0-3f9c2a7e", {{"WriteNewline", {}}, {"Clear", {}}}};
  }
};

namespace detail {

// K1<T1> :*: (K1<T2> :*: ... K1<Tn>).
template <class T, class... Ts>
struct RightProduct {
  using type = opColonStarColon<K1<T>, typename RightProduct<Ts...>::type>;
};
template <class T>
struct RightProduct<T> {
  using type = K1<T>;
};

template <class T>
K1<T> rightProduct(const T& x) {
  return {x};
}
template <class T, class... Ts>
typename RightProduct<T, Ts...>::type rightProduct(const T& x, const Ts&... xs) {
  return {{x}, detail::rightProduct(xs...)};
}

template <class T>
std::tuple<T> fieldsOf(const K1<T>& k) {
  return {k.unK1};
}
template <class L, class R>
auto fieldsOf(const opColonStarColon<L, R>& p) {
  return std::tuple_cat(detail::fieldsOf(p.left), detail::fieldsOf(p.right));
}

}  // namespace detail

template <class S>
struct Generic<System::ProgressBar::Style<S>> {
  using T = System::ProgressBar::Style<S>;
  using Label = System::ProgressBar::Label<S>;
  using Escape = System::ProgressBar::EscapeFunction<S>;
  using LazyText = System::ProgressBar::LazyText;
  using Rep = typename detail::RightProduct<LazyText, LazyText, char32_t, char32_t, char32_t, Label, Label,
                                            System::ProgressBar::ProgressBarWidth, Escape, Escape, Escape, Escape,
                                            Escape, Escape, Escape, System::ProgressBar::OnComplete>::type;
  static Rep from(const T& x) {
    return detail::rightProduct(x.styleOpen, x.styleClose, x.styleDone, x.styleCurrent, x.styleTodo, x.stylePrefix,
                                x.stylePostfix, x.styleWidth, x.styleEscapeOpen, x.styleEscapeClose,
                                x.styleEscapeDone, x.styleEscapeCurrent, x.styleEscapeTodo, x.styleEscapePrefix,
                                x.styleEscapePostfix, x.styleOnComplete);
  }
  static T to(const Rep& r) {
    return std::apply([](const auto&... fields) { return T{fields...}; }, detail::fieldsOf(r));
  }
  static Datatype meta() {
    return {"Style",
            "System.ProgressBar",
            "gaugeline-0.1.0-3f9c2a7e",
            {{"Style",
              {"styleOpen", "styleClose", "styleDone", "styleCurrent", "styleTodo", "stylePrefix", "stylePostfix",
               "styleWidth", "styleEscapeOpen", "styleEscapeClose", "styleEscapeDone", "styleEscapeCurrent",
               "styleEscapeTodo", "styleEscapePrefix", "styleEscapePostfix", "styleOnComplete"}}}};
  }
};

}  // namespace Data::Generics

}  // namespace tarnik
