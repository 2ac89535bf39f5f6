#pragma once
// Readers in any number of parentheses.
//
// `parens(p)` tries p at every depth of "(" at the front of the text. When p
// itself reads in parentheses (a tuple whose first element is a tuple, read
// behind a run of "("), every depth of the outer reader walks the rest of
// the run again, and each level of nesting multiplies the work. So within
// one read the walks over a run of two or more "(" share their work: the
// run is indexed once, and each reader keeps its parses at each place of the
// run, so that it runs once per place and a walk skips the places where it
// found nothing. The outermost walk needs no sharing itself: it reads each
// depth once.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <Text/ParserCombinators/ReadP.hpp>
#include <Text/ParserCombinators/ReadPrec.hpp>

namespace tarnik {

namespace Text::Read {

using ParserCombinators::ReadP::Parses;
using ParserCombinators::ReadPrec::Prec;
using ParserCombinators::ReadPrec::ReadPrec;

namespace detail {

std::optional<std::string_view> expectPunc(std::string_view s, std::string_view p);

// A fresh identity for each reader in parentheses; never reused, so that a
// reader made and dropped within a read never meets another's parses.
std::uint64_t newParensId() noexcept;

// What the walks over runs of "(" in one text share while a reader in
// parentheses works on it: one at a time per thread, the innermost in force.
class ParensMemo {
 public:
  // A place in a run: before a "(", after which the text goes on at `next`;
  // `last` is the end of the run (the first place not before a "("), and
  // `remaining` the number of "(" from here to there.
  struct Place {
    const char* next;
    const char* last;
    std::uint32_t remaining;
  };
  struct Table {
    virtual ~Table() = default;
  };

  explicit ParensMemo(std::string_view text) noexcept;
  ParensMemo(const ParensMemo&) = delete;
  ParensMemo& operator=(const ParensMemo&) = delete;
  ~ParensMemo();

  // The memo in force for the text s is a suffix of, if any.
  static ParensMemo* active(std::string_view s) noexcept;

  // The place s, before the "(" that `next` follows; indexes the run from s
  // when it is new. Null where two places lead to one "(" (a fork, which
  // only readers that skip white space on their own can reach).
  const Place* place(std::string_view s, std::string_view next);
  const Place& at(const char* p) const { return places_.at(p); }

  std::string_view view(const char* p) const noexcept { return {p, static_cast<std::size_t>(end_ - p)}; }

  template <class T>
  T& table(std::uint64_t id) {
    auto& t = tables_[id];
    if (!t) t = std::make_unique<T>();
    return static_cast<T&>(*t);
  }
  template <class T>
  T* findTable(std::uint64_t id) const {
    auto it = tables_.find(id);
    return it == tables_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

 private:
  const char* end_;
  ParensMemo* outer_;
  std::unordered_map<const char*, Place> places_;
  // The first place of each run, by the run's end.
  std::unordered_map<const char*, const char*> tops_;
  std::unordered_map<std::uint64_t, std::unique_ptr<Table>> tables_;
};

// Puts the memo in force aside while readers run that never stand in the
// run of "(" around them (list elements, constructor arguments): their own
// runs get a memo of their own, dropped when they are read.
class ParensMemoPause {
 public:
  ParensMemoPause() noexcept;
  ParensMemoPause(const ParensMemoPause&) = delete;
  ParensMemoPause& operator=(const ParensMemoPause&) = delete;
  ~ParensMemoPause();

 private:
  ParensMemo* saved_;
};

// The rest after k ")" following rest, if they are there.
inline std::optional<std::string_view> closeParens(std::string_view rest, std::size_t k) {
  std::optional<std::string_view> after = rest;
  for (std::size_t i = 0; i < k && after; ++i) after = expectPunc(*after, ")");
  return after;
}

// One reader's parses at the places of the runs it has walked.
template <class A>
struct ParensTable : ParensMemo::Table {
  // The parses at one place, with the rests after the ")" that follow each,
  // found as far as a walk needed them.
  struct Found {
    std::uint32_t remaining;
    Parses<A> parses;
    std::vector<std::vector<std::string_view>> closed;
    std::vector<char> shut;

    Found(std::uint32_t r, Parses<A> ps) : remaining(r), parses(std::move(ps)), closed(parses.size()), shut(parses.size()) {}

    std::optional<std::string_view> after(std::size_t i, std::size_t k) {
      if (k == 0) return parses[i].second;
      auto& c = closed[i];
      while (c.size() < k && !shut[i]) {
        auto r = detail::expectPunc(c.empty() ? parses[i].second : c.back(), ")");
        if (r)
          c.push_back(*r);
        else
          shut[i] = 1;
      }
      if (c.size() < k) return std::nullopt;
      return c[k - 1];
    }
    // The parses that k ")" follow, with the rest after them.
    void emit(std::size_t k, Parses<A>& out) {
      for (std::size_t i = 0; i < parses.size(); ++i)
        if (auto r = after(i, k)) out.emplace_back(parses[i].first, *r);
    }
  };
  // A run, by its end: the places from `evaluated` "(" before the end on
  // have been read (none when negative); what they gave, nearest the end first.
  struct Run {
    std::int64_t evaluated = -1;
    std::vector<Found> found;
  };
  std::unordered_map<const char*, Run> runs;
};

template <class A>
class Parens {
 public:
  explicit Parens(ReadPrec<A> p) : p_(std::move(p)), id_(newParensId()) {}

  void operator()(Prec d, std::string_view s, Parses<A>& out) const {
    ParensMemo* memo = nullptr;
    if constexpr (std::is_copy_constructible_v<A>) memo = ParensMemo::active(s);
    if (!memo) {
      // The outermost walk reads each depth once anyway; the readers it
      // runs share their walks through this memo.
      std::optional<ParensMemo> own;
      if constexpr (std::is_copy_constructible_v<A>) own.emplace(s);
      return plain(d, s, out);
    }
    auto open = expectPunc(s, "(");
    if (!open) {
      if (d == 0) return runEnd(*memo, s, 0, out);
      return p_.run(d, s, out);
    }
    if (d == 0) return walk(*memo, s, *open, 0, out);
    p_.run(d, s, out);
    auto further = expectPunc(*open, "(");
    if (!further) return runEnd(*memo, *open, 1, out);
    walk(*memo, *open, *further, 1, out);
  }

 private:
  // The walk without sharing: p at every depth, the parses inside k
  // parentheses after those inside fewer.
  void plain(Prec d, std::string_view s, Parses<A>& out) const {
    for (std::size_t depth = 0;; ++depth) {
      Parses<A> inner;
      p_.run(depth == 0 ? d : 0, s, inner);
      for (auto& [x, rest] : inner)
        if (auto after = detail::closeParens(rest, depth)) out.emplace_back(std::move(x), *after);
      auto open = expectPunc(s, "(");
      if (!open) return;
      s = *open;
    }
  }

  // p at the end of a run (no "(" at s), inside k parentheses.
  void runEnd(ParensMemo& memo, std::string_view s, std::size_t k, Parses<A>& out) const {
    if (auto* table = memo.findTable<ParensTable<A>>(id_)) {
      auto run = table->runs.find(s.data());
      if (run != table->runs.end() && run->second.evaluated >= 0) {
        auto& found = run->second.found;
        if (!found.empty() && found.front().remaining == 0) found.front().emit(k, out);
        return;
      }
    }
    Parses<A> inner;
    p_.run(0, s, inner);
    for (auto& [x, rest] : inner)
      if (auto after = detail::closeParens(rest, k)) out.emplace_back(std::move(x), *after);
  }

  // p at precedence 0 at s and after every "(" from there, s standing
  // inside k parentheses; `open` is the text after the "(" at s.
  void walk(ParensMemo& memo, std::string_view s, std::string_view open, std::size_t k, Parses<A>& out) const {
    const ParensMemo::Place* place = memo.place(s, open);
    while (!place) {
      // A fork: this place on its own, without sharing.
      Parses<A> inner;
      p_.run(0, s, inner);
      for (auto& [x, rest] : inner)
        if (auto after = detail::closeParens(rest, k)) out.emplace_back(std::move(x), *after);
      s = open;
      ++k;
      auto further = expectPunc(s, "(");
      if (!further) return runEnd(memo, s, k, out);
      open = *further;
      place = memo.place(s, open);
    }
    using Table = ParensTable<A>;
    typename Table::Run& run = memo.table<Table>(id_).runs[place->last];
    const std::int64_t top = place->remaining;
    std::int64_t r = top;
    const char* here = s.data();
    std::vector<typename Table::Found> fresh;
    while (r > run.evaluated) {
      Parses<A> inner;
      p_.run(0, memo.view(here), inner);
      if (!inner.empty()) {
        fresh.emplace_back(static_cast<std::uint32_t>(r), std::move(inner));
        fresh.back().emit(k, out);
      }
      if (r == 0) break;
      here = memo.at(here).next;
      --r;
      ++k;
    }
    if (r <= run.evaluated) {
      // The rest of the run was read before: what it gave, nearest first.
      auto& found = run.found;
      auto end = std::upper_bound(found.begin(), found.end(), r,
                                  [](std::int64_t v, const typename Table::Found& f) { return v < f.remaining; });
      while (end != found.begin()) {
        --end;
        end->emit(k + static_cast<std::size_t>(r - end->remaining), out);
      }
    }
    if (top > run.evaluated) {
      for (auto it = fresh.rbegin(); it != fresh.rend(); ++it) run.found.push_back(std::move(*it));
      run.evaluated = top;
    }
  }

  ReadPrec<A> p_;
  std::uint64_t id_;
};

}  // namespace detail

// p, bare or inside any number of parentheses; inside a pair of parentheses
// the precedence starts again at 0. The parses inside k parentheses follow
// those inside fewer. Loops over the depth, so that no depth of parentheses
// needs a deep stack.
template <class A>
ReadPrec<A> parens(ReadPrec<A> p) {
  return ReadPrec<A>(detail::Parens<A>(std::move(p)));
}

}  // namespace Text::Read

}  // namespace tarnik
