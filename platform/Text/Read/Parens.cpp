/*
 * Keeps the per-thread stack of memos and the index of "(" runs that the readers built by parens
 * share. Constructing a ParensMemo or a ParensMemoPause replaces `current` and its destructor
 * restores it, so they must end in reverse order. place fills the index that walk then follows.
 */
#include <Text/Read/Parens.hpp>

#include <atomic>

namespace tarnik {

namespace Text::Read::detail {

namespace {
thread_local ParensMemo* current = nullptr;
std::atomic<std::uint64_t> nextId{0};
}  // namespace

std::uint64_t newParensId() noexcept { return nextId.fetch_add(1, std::memory_order_relaxed); }

ParensMemo::ParensMemo(std::string_view text) noexcept : end_(text.data() + text.size()), outer_(current) {
  current = this;
}

ParensMemo::~ParensMemo() { current = outer_; }

ParensMemo* ParensMemo::active(std::string_view s) noexcept {
  // Suffixes of one text share its end pointer, so comparing ends is enough.
  return current && current->end_ == s.data() + s.size() ? current : nullptr;
}

const ParensMemo::Place* ParensMemo::place(std::string_view s, std::string_view next) {
  if (auto it = places_.find(s.data()); it != places_.end()) return &it->second;
  // The new places from s up to a known one or the end of the run.
  std::vector<std::pair<const char*, const char*>> run;
  const char* at = s.data();
  const char* last = nullptr;
  std::uint32_t remaining = 0;
  for (;;) {
    run.emplace_back(at, next.data());
    if (auto known = places_.find(next.data()); known != places_.end()) {
      if (tops_.at(known->second.last) != next.data()) return nullptr;
      last = known->second.last;
      remaining = known->second.remaining;
      break;
    }
    auto further = expectPunc(next, "(");
    if (!further) {
      if (tops_.count(next.data())) return nullptr;
      last = next.data();
      break;
    }
    at = next.data();
    next = *further;
  }
  // Counts backwards from the end: in "(((x" the places get 1, 2, 3, and "x" gets none.
  for (auto it = run.rbegin(); it != run.rend(); ++it) places_.emplace(it->first, Place{it->second, last, ++remaining});
  // Moving the top to s lets a later walk starting further left join this run.
  tops_[last] = s.data();
  return &places_.at(s.data());
}

ParensMemoPause::ParensMemoPause() noexcept : saved_(current) { current = nullptr; }

ParensMemoPause::~ParensMemoPause() { current = saved_; }

}  // namespace Text::Read::detail

}  // namespace tarnik
