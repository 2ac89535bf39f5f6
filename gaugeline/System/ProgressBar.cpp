#include <System/ProgressBar.hpp>

#include <System/Console/Terminal/Size.hpp>

namespace tarnik {

namespace System::ProgressBar {

using Data::Integer::Integer;

namespace {

// floor(a / b) and a mod b for b > 0, exactly.
Data::Integer::QuotRem floorDivMod(const Integer& a, const Integer& b) { return Data::Integer::divMod(a, b); }

// a / b rounded to an integer, halves to the even neighbour.
Integer roundHalfEven(Integer a, Integer b) {
  if (b < Integer(0)) {
    a = -a;
    b = -b;
  }
  Data::Integer::QuotRem qr = floorDivMod(a, b);
  Integer twice = qr.remainder * Integer(2);
  if (twice > b || (twice == b && Data::Integer::rem(qr.quotient, Integer(2)) != Integer(0)))
    return qr.quotient + Integer(1);
  return qr.quotient;
}

std::string padLeft(std::string s, std::size_t width) {
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

}  // namespace

namespace Render {

BarRuns barRuns(Int done, Int todo, Int barWidth) {
  // K = min(B, floor(done / todo * B)) in exact arithmetic; 0 for todo = 0.
  Int k = 0;
  if (todo != 0) {
    Integer num = Integer(done) * Integer(barWidth);
    Integer den(todo);
    if (den < Integer(0)) {
      num = -num;
      den = -den;
    }
    Integer floored = floorDivMod(num, den).quotient;
    k = floored > Integer(barWidth) ? barWidth : Data::Integer::fromInteger<Int>(floored);
  }
  Int remaining = barWidth - k;
  return BarRuns{k, remaining != 0 && k != 0, k != 0 ? remaining - 1 : remaining};
}

std::string percentageText(Int done, Int todo) {
  if (todo == 0) return "100%";
  Integer p = roundHalfEven(Integer(done) * Integer(100), Integer(todo));
  return padLeft(p.toString() + "%", 4);
}

std::string exactText(Int done, Int todo) {
  std::string t = std::to_string(todo);
  return padLeft(std::to_string(done), t.size()) + "/" + t;
}

std::optional<NominalDiffTime> estimatedTotal(const NominalDiffTime& elapsed, Int done, Int todo) {
  const Integer one(Data::Time::Clock::picosecondsPerSecond);
  const Integer& e = elapsed.picoseconds;
  if (e <= one) return std::nullopt;
  Integer fraction = todo <= 0 ? one : floorDivMod(Integer(done) * one, Integer(todo)).quotient;
  if (fraction == Integer(0)) return std::nullopt;
  Integer inverse = floorDivMod(one * one, fraction).quotient;
  return NominalDiffTime{floorDivMod(e * inverse, one).quotient};
}

std::string_view terminator(bool complete, OnComplete onComplete) {
  if (!complete) return "\r";
  return onComplete == OnComplete::WriteNewline ? "\n" : "\r\x1b[K";
}

LazyText replicateChar(Int n, char32_t c) {
  if (n <= 0) return Data::Text::Lazy::empty();
  return Data::Text::Lazy::fromStrict(Data::Text::replicate(n, Data::Text::singleton(c)));
}

void writeLine(const System::IO::Handle& h, const LazyText& line, std::string_view term) {
  for (const Data::Text::Text& chunk : Data::Text::Lazy::chunks(line)) System::IO::hPutStr(h, chunk.bytes());
  System::IO::hPutStr(h, term);
  System::IO::hFlush(h);
}

ProgressBarWidth resolveWidth(const ProgressBarWidth& w) {
  if (std::holds_alternative<TerminalWidth>(w))
    if (auto window = System::Console::Terminal::Size::size()) return TerminalWidth{window->width};
  return w;
}

}  // namespace Render

bool StepLane::tryStepFrom(std::atomic<std::uint64_t>& word, std::uint64_t w, Int n, std::int64_t coarse) noexcept {
  std::int64_t exact = 0;
  bool exactRead = false;
  for (;;) {
    if (w & taken) {
      w = waitForOpening(word);
      continue;
    }
    if (static_cast<std::uint64_t>(n) >= (w & creditMask)) return false;
    // Near the due time the coarse clock cannot tell: the exact one decides.
    if (coarse >= coarseDue_.load(std::memory_order_acquire)) {
      if (!exactRead) {
        exact = Data::Time::Clock::getCurrentTimeNanos();
        exactRead = true;
      }
      if (exact >= exactDue_.load(std::memory_order_acquire)) return false;
    }
    // Fails when another step came first, or the lane closed (and maybe
    // opened again) since w was read.
    if (word.compare_exchange_weak(w, w - static_cast<std::uint64_t>(n), std::memory_order_acquire,
                                   std::memory_order_acquire))
      return true;
  }
}

std::uint64_t StepLane::waitForOpening(const std::atomic<std::uint64_t>& word) const noexcept {
  for (;;) {
    unsigned seen = openings_.load(std::memory_order_acquire);
    std::uint64_t w = word.load(std::memory_order_acquire);
    if (!(w & taken)) return w;
    openings_.wait(seen, std::memory_order_acquire);
  }
}

Int StepLane::close() noexcept {
  std::uint64_t stepped = 0;
  for (Stripe& stripe : stripes_) {
    // Steps change only the credit, so the opening read here stays.
    std::uint64_t opening = stripe.word.load(std::memory_order_relaxed) & openingMask;
    std::uint64_t w = stripe.word.exchange(opening | taken, std::memory_order_relaxed);
    stepped += stripe.opened - (w & creditMask);
    stripe.opened = 0;
  }
  return static_cast<Int>(stepped);
}

namespace {

constexpr std::int64_t minNanos = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t maxNanos = std::numeric_limits<std::int64_t>::max();

// The first wall-clock reading, in nanoseconds, at which a step may not be
// too early: every reading t below it has t - renderTime <= delay exactly, so
// also as the nearest double. Rounded down, and down again by the double's
// own error, wherever it is not exact; summed in 128 bits, so that a delay
// beyond the readings' range still gives a due time within it when the
// render time lies far enough before them.
std::int64_t dueAfter(const UTCTime& renderTime, double delay) {
  if (std::isnan(delay) || delay == -std::numeric_limits<double>::infinity()) return minNanos;
  if (delay == std::numeric_limits<double>::infinity()) return maxNanos;
  std::optional<std::int64_t> render = Data::Integer::toIntegralSized<std::int64_t>(
      floorDivMod(renderTime.picosecondsSinceEpoch, Integer(1000)).quotient);
  if (!render) return minNanos;
  double delayNanos = delay * 1e9;
  // Past 2^100 (or infinite) the sum is out of the readings' range whatever the render time.
  if (std::fabs(delayNanos) >= 0x1p100) return delayNanos > 0 ? maxNanos : minNanos;
  __extension__ typedef __int128 Wide;
  Wide due = Wide(*render) + static_cast<Wide>(std::floor(delayNanos - std::fabs(delayNanos) * 0x1p-50)) - 1;
  if (due >= maxNanos) return maxNanos;
  if (due <= minNanos) return minNanos;
  return static_cast<std::int64_t>(due);
}

}  // namespace

void StepLane::open(Int done, Int todo, const UTCTime& renderTime) noexcept {
  std::uint64_t credit = 0;
  if (!std::isnan(delay_) && done < todo)
    credit = std::min(static_cast<std::uint64_t>(todo) - static_cast<std::uint64_t>(done), creditMask);
  std::int64_t due = dueAfter(renderTime, delay_);
  std::int64_t coarseDue;
  if (due == maxNanos || __builtin_sub_overflow(due, Data::Time::Clock::coarseTimeLag(), &coarseDue))
    coarseDue = due == maxNanos ? maxNanos : minNanos;
  exactDue_.store(due, std::memory_order_release);
  coarseDue_.store(coarseDue, std::memory_order_release);
  // Half the credit to the thread that fills the cell, often the step that
  // found its stripe short; the other half shared by the other stripes.
  const unsigned own = stripeOfThisThread();
  const std::uint64_t share = credit / (2 * stripeCount);
  for (unsigned i = 0; i < stripeCount; ++i) {
    Stripe& stripe = stripes_[i];
    stripe.opened = i == own ? credit - share * (stripeCount - 1) : share;
    std::uint64_t opening = (stripe.word.load(std::memory_order_relaxed) & openingMask) + (creditMask + 1);
    stripe.word.store((opening & openingMask) | stripe.opened, std::memory_order_release);
  }
  openings_.fetch_add(1, std::memory_order_release);
  openings_.notify_all();
}

std::string renderDecimal(Int n) {
  std::string s = std::to_string(n);
  if (s.size() < 2) s.insert(0, 1, '0');
  return s;
}

LazyText renderDuration(const NominalDiffTime& d) {
  Int s0 = Data::Integer::fromInteger<Int>(Data::Time::Clock::roundToSeconds(d));
  Int h = s0 / 3600, r = s0 % 3600;
  Int m = r / 60, s = r % 60;
  std::string out;
  if (h != 0) out += renderDecimal(h) + ":";
  if (h != 0 || m != 0) out += renderDecimal(m) + ":";
  out += renderDecimal(s);
  return Data::Text::Lazy::pack(std::string_view(out));
}

}  // namespace System::ProgressBar

}  // namespace tarnik
