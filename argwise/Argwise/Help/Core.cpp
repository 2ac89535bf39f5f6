/*
 * Describes the options of a parser as documents and arranges them into usage summaries or
 * two-column tables. For a summary, optDesc fills the leaves of an option tree and foldTree
 * combines them bottom-up, with the Parenthetic level returned beside each piece telling wrap
 * whether to enclose it. Tables take the options as a flat sequence from mapParser instead. An
 * empty chunk stands for nothing to show, which is how hidden options and empty sections drop out
 * along the way.
 */
#include "Argwise/Help/Core.hpp"

#include <algorithm>

namespace tarnik {

namespace Argwise::Help::Core {

namespace T = Text::PrettyPrint::ANSI::Tintra::Internal;
using Chunk::opLessLessPlusGreaterGreater;
using Chunk::opLessLessSlashGreaterGreater;
using Common::mapParser;
using Common::showOption;
using Common::treeMapParser;

// The flags are descHidden, then descGlobal: a summary leaves hidden options out, both tables list
// them, and the global table is further limited to options with propShowGlobal.
OptDescStyle summaryStyle() { return {T::string("|"), false, false}; }
OptDescStyle optionListStyle() { return {T::string(","), true, false}; }
OptDescStyle globalListStyle() { return {T::string(","), true, true}; }

Described optDesc(const ParserPrefs& prefs, const OptDescStyle& style, ArgumentReachability, const OptionU& opt) {
  std::vector<OptName> names = Common::optionNames(opt.optMain);
  std::sort(names.begin(), names.end());
  std::vector<Doc> parts;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i) parts.push_back(style.descSep);
    parts.push_back(T::string(showOption(names[i])));
  }
  ChunkDoc nameChunk = Chunk::listToChunk(parts);
  ChunkDoc meta = Chunk::stringChunk(optMetaVar(opt));
  ChunkDoc text;
  // The last sorted name stands next to the metavariable, so it alone decides the form: with
  // prefHelpLongEquals, --output and FILE give --output=FILE, while a last name that is not long
  // takes the other join.
  if (prefs.prefHelpLongEquals && meta.unChunk && !names.empty() && names.back().isLong)
    text = Chunk::opLessGreater(Chunk::opLessGreater(nameChunk, ChunkDoc{T::string("=")}), meta);
  else
    text = opLessLessPlusGreaterGreater(nameChunk, meta);
  bool shown;
  OptVisibility vis = optVisibility(opt);
  // The global check comes first, so the global table drops even a visible option without
  // propShowGlobal. A visibility other than Visible or Hidden is shown in no style.
  if (style.descGlobal && !opt.optProps.propShowGlobal)
    shown = false;
  else if (vis == OptVisibility::Hidden)
    shown = style.descHidden;
  else
    shown = vis == OptVisibility::Visible;
  ChunkDoc chunk = shown ? text : ChunkDoc{};
  if (chunk.unChunk && optDescMod(opt)) chunk.unChunk = (*optDescMod(opt))(*chunk.unChunk);
  Parenthetic level = names.empty()       ? Parenthetic::NeverRequired
                      : names.size() == 1 ? Parenthetic::MaybeRequired
                                          : Parenthetic::AlwaysRequired;
  return {std::move(chunk), level};
}

namespace {

// An empty chunk stays empty, so no bare [] or () appears. MarkDefault gets brackets whatever the
// level; otherwise parentheses need a level strictly above the threshold: at MaybeRequired, -a|-b
// becomes (-a|-b) while a one-name option stays bare.
ChunkDoc wrap(AltNodeType kind, Parenthetic threshold, const Described& d) {
  if (!d.chunk.unChunk) return d.chunk;
  if (kind == AltNodeType::MarkDefault) return {T::brackets(*d.chunk.unChunk)};
  if (d.level > threshold) return {T::parens(*d.chunk.unChunk)};
  return d.chunk;
}

}  // namespace

Described foldTree(const ParserPrefs& prefs, const OptDescStyle& style, const OptTree<Described>& tree) {
  switch (tree.kind) {
    case TreeKind::Leaf:
      return *tree.leaf;
    case TreeKind::MultNode: {
      ChunkDoc acc;
      for (std::size_t i = tree.children.size(); i-- > 0;)
        acc = opLessLessSlashGreaterGreater(
            wrap(AltNodeType::NoDefault, Parenthetic::MaybeRequired, foldTree(prefs, style, tree.children[i])), acc);
      return {acc, tree.children.size() == 1 ? Parenthetic::NeverRequired : Parenthetic::MaybeRequired};
    }
    case TreeKind::AltNode: {
      // Alternatives with nothing to show are dropped before joining. A single survivor keeps its
      // own level; two or more are AlwaysRequired and so become (x | y), or [x | y] under
      // MarkDefault.
      std::vector<Described> kept;
      for (const auto& c : tree.children) {
        Described d = foldTree(prefs, style, c);
        if (d.chunk.unChunk) kept.push_back(std::move(d));
      }
      Described alt;
      if (kept.size() == 1) {
        alt = kept[0];
      } else {
        ChunkDoc acc;
        for (std::size_t i = kept.size(); i-- > 0;)
          acc = Chunk::chunked(Pretty::altSep, wrap(AltNodeType::NoDefault, Parenthetic::MaybeRequired, kept[i]), acc);
        alt = {acc, Parenthetic::AlwaysRequired};
      }
      ChunkDoc wrapped = wrap(tree.altType, Parenthetic::MaybeRequired, alt);
      if (wrapped.unChunk) wrapped.unChunk = Pretty::groupOrNestLine(*wrapped.unChunk);
      // Any enclosing has just been done, so NeverRequired stops an outer node from adding a
      // second pair.
      return {wrapped, Parenthetic::NeverRequired};
    }
    case TreeKind::BindNode: {
      // The lowest threshold encloses even a one-name option, so that the suffix covers it
      // together with its metavariable: with the suffix "...", -f FILE becomes (-f FILE)... The
      // first child is read unchecked, so a BindNode must have one.
      ChunkDoc c = wrap(AltNodeType::NoDefault, Parenthetic::NeverRequired, foldTree(prefs, style, tree.children[0]));
      if (c.unChunk && !prefs.prefMultiSuffix.empty())
        c.unChunk = T::Cat(*c.unChunk, T::string(prefs.prefMultiSuffix));
      return {c, Parenthetic::NeverRequired};
    }
  }
  return {};
}

ChunkDoc briefDescPrime(bool showOptional, const ParserPrefs& prefs, const UParser& p) {
  OptDescStyle style = summaryStyle();
  auto tree = treeMapParser(
      [&](ArgumentReachability r, const OptionU& o) { return optDesc(prefs, style, r, o); }, p);
  // Optional parts must leave the tree before folding, which turns the structure into text.
  if (!showOptional) tree = Common::filterOptional(tree);
  return wrap(AltNodeType::NoDefault, Parenthetic::MaybeRequired, foldTree(prefs, style, tree));
}
ChunkDoc briefDesc(const ParserPrefs& prefs, const UParser& p) { return briefDescPrime(true, prefs, p); }
ChunkDoc missingDesc(const ParserPrefs& prefs, const UParser& p) { return briefDescPrime(false, prefs, p); }

// The summary may start beside the name up to column 35, else it goes to the next line, 9 in.
// "Usage: " and the space after the name take 8 columns, so a name of 27 characters still fits and
// one of 28 does not.
Doc parserUsage(const ParserPrefs& prefs, const UParser& p, const std::string& progName) {
  return T::group(T::opLessPlusGreater(
      T::string("Usage:"),
      T::hsep({T::string(progName), Pretty::hangAtIfOver(9, 35, Chunk::extractChunk(briefDesc(prefs, p)))})));
}

ChunkDoc optionsDesc(bool global, const ParserPrefs& prefs, const UParser& p) {
  OptDescStyle style = global ? globalListStyle() : optionListStyle();
  auto rows = mapParser(
      [&](ArgumentReachability r, const OptionU& o) -> std::optional<std::pair<Doc, Doc>> {
        Described d = optDesc(prefs, style, r, o);
        const ChunkDoc& h = optHelp(o);
        // A row needs both a shown description and a help text, so an option without help can
        // appear in the summary and yet be absent from the table.
        if (!d.chunk.unChunk || !h.unChunk) return std::nullopt;
        ChunkDoc def;
        if (optShowDefault(o))
          def = ChunkDoc{T::parens(T::opLessPlusGreater(T::string("default:"), T::string(*optShowDefault(o))))};
        return std::pair(*d.chunk.unChunk, T::align(Chunk::extractChunk(opLessLessSlashGreaterGreater(h, def))));
      },
      p);
  std::vector<std::pair<Doc, Doc>> table;
  for (auto& r : rows)
    if (r) table.push_back(std::move(*r));
  return Chunk::tabulate(prefs.prefTabulateFill, table);
}
ChunkDoc fullDesc(const ParserPrefs& prefs, const UParser& p) { return optionsDesc(false, prefs, p); }
ChunkDoc globalDesc(const ParserPrefs& prefs, const UParser& p) { return optionsDesc(true, prefs, p); }

// Options that are not commands also give an entry, with no group and an empty chunk, and
// parserHelp sees these when it compares neighbours. Names are walked backwards, so rows come in
// the reverse of their stored order; a name whose lookup fails gets no row.
std::vector<std::pair<std::optional<std::string>, ChunkDoc>> cmdDesc(const ParserPrefs& prefs, const UParser& p) {
  return mapParser(
      [&](ArgumentReachability, const OptionU& o) -> std::pair<std::optional<std::string>, ChunkDoc> {
        auto* c = std::get_if<CmdReaderK>(&o.optMain);
        if (!c) return {std::nullopt, ChunkDoc{}};
        std::vector<std::pair<Doc, Doc>> rows;
        for (auto it = c->names.rbegin(); it != c->names.rend(); ++it) {
          auto sub = c->lookup(*it);
          if (!sub) continue;
          rows.emplace_back(T::string(*it), T::align(Chunk::extractChunk(sub->infoProgDesc)));
        }
        return {c->group, Chunk::tabulate(prefs.prefTabulateFill, rows)};
      },
      p);
}

Types::ParserHelp parserHelp(const ParserPrefs& prefs, const UParser& p) {
  std::vector<ChunkDoc> sections;
  ChunkDoc opts = fullDesc(prefs, p);
  sections.push_back(Chunk::fmap(
      [](const Doc& t) { return Pretty::opDotDollarDot(T::string("Available options:"), t); }, opts));
  auto cmds = cmdDesc(prefs, p);
  // Only adjacent entries of equal group share a heading: groups A, A, none, A make three runs, so
  // A can be printed twice. An entry is first compared with itself, so j always ends past i and
  // the loop advances.
  for (std::size_t i = 0; i < cmds.size();) {
    std::size_t j = i;
    std::vector<ChunkDoc> run;
    while (j < cmds.size() && cmds[j].first == cmds[i].first) run.push_back(cmds[j++].second);
    ChunkDoc joined = Chunk::vcatChunks(run);
    std::string title = cmds[i].first.value_or("Available commands:");
    sections.push_back(
        Chunk::fmap([&](const Doc& t) { return Pretty::opDotDollarDot(T::string(title), t); }, joined));
    i = j;
  }
  return bodyHelp(Chunk::vsepChunks(sections));
}

Types::ParserHelp parserGlobals(const ParserPrefs& prefs, const UParser& p) {
  return globalsHelp(Chunk::fmap(
      [](const Doc& t) { return Pretty::opDotDollarDot(T::string("Global options:"), t); }, globalDesc(prefs, p)));
}

// These builders fill ParserHelp by position, and its eight fields share one type, so reordering
// the struct would move text to the wrong section without a compile error.
Types::ParserHelp errorHelp(ChunkDoc c) { return {std::move(c), {}, {}, {}, {}, {}, {}, {}}; }
Types::ParserHelp suggestionsHelp(ChunkDoc c) { return {{}, std::move(c), {}, {}, {}, {}, {}, {}}; }
Types::ParserHelp headerHelp(ChunkDoc c) { return {{}, {}, std::move(c), {}, {}, {}, {}, {}}; }
Types::ParserHelp usageHelp(ChunkDoc c) { return {{}, {}, {}, std::move(c), {}, {}, {}, {}}; }
Types::ParserHelp descriptionHelp(ChunkDoc c) { return {{}, {}, {}, {}, std::move(c), {}, {}, {}}; }
Types::ParserHelp bodyHelp(ChunkDoc c) { return {{}, {}, {}, {}, {}, std::move(c), {}, {}}; }
Types::ParserHelp globalsHelp(ChunkDoc c) { return {{}, {}, {}, {}, {}, {}, std::move(c), {}}; }
Types::ParserHelp footerHelp(ChunkDoc c) { return {{}, {}, {}, {}, {}, {}, {}, std::move(c)}; }

}  // namespace Argwise::Help::Core

}  // namespace tarnik
