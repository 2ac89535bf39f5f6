/*
 * Makes the modifiers that do not depend on an option's value type, along with the ones for
 * program information and preferences. Option modifiers are small items holding a name, a text or
 * a function on OptProperties; they take effect when a builder turns them into a Mod for its own
 * fields. InfoMod and PrefsMod wrap functions from record to record, which `|` chains through
 * opLessGreater and which `info` and `prefs` finally run on a starting record.
 */
#include "Argwise/Builder.hpp"

namespace tarnik {

namespace Argwise::Builder {

using Internal::PropItem;

NameItem short_(char32_t c) { return NameItem{OptShort(c)}; }
NameItem long_(std::string s) { return NameItem{OptLong(std::move(s))}; }

// The paragraph is built once, when the modifier is made, and copied into the properties on each
// application.
PropItem help(const std::string& s) {
  return PropItem{[chunk = Help::Chunk::paragraph(s)](OptProperties p) {
    p.propHelp = chunk;
    return p;
  }};
}
// Given nullopt, this still overwrites, so a help text set before it is replaced by an empty one.
PropItem helpDoc(std::optional<Doc> d) {
  return PropItem{[d = std::move(d)](OptProperties p) {
    p.propHelp = ChunkDoc{d};
    return p;
  }};
}
// A visibility not above Internal is kept, so an option already marked Internal does not become
// Hidden.
PropItem hidden() {
  return PropItem{[](OptProperties p) {
    if (p.propVisibility > OptVisibility::Internal) p.propVisibility = OptVisibility::Hidden;
    return p;
  }};
}
// Replaces the stored function; it does not compose with one set earlier.
PropItem style(std::function<Doc(Doc)> f) {
  return PropItem{[f = std::move(f)](OptProperties p) {
    p.propDescMod = f;
    return p;
  }};
}
MetavarItem metavar(std::string s) { return MetavarItem{std::move(s)}; }
// Carries no data: the text function is picked in the item's `to`, where the option's type is
// known.
ShowDefaultItem showDefault() { return {}; }
NoArgErrorItem noArgError(ParseError e) { return NoArgErrorItem{std::move(e)}; }
CommandGroupItem commandGroup(std::string g) { return CommandGroupItem{std::move(g)}; }
CompleterItem completer(Types::Completer c) { return CompleterItem{std::move(c)}; }
CompleterItem action(const std::string& a) { return CompleterItem{Completer::bashCompleter(a)}; }
CompleterItem completeWith(std::vector<std::string> xs) {
  return CompleterItem{Completer::listCompleter(std::move(xs))};
}
Internal::IdItem idm() { return {}; }

// Runs l first, so r wins where both set a field: `failureCode(2) | failureCode(3)` leaves 3.
InfoMod opLessGreater(const InfoMod& l, const InfoMod& r) {
  return InfoMod{[l, r](ParserInfoU i) { return r(l(std::move(i))); }};
}

namespace {
// Lets f edit in place a record taken by value, so the caller's copy is not changed. f must be
// callable as const, since the lambda holding it is not mutable.
template <class F>
InfoMod infoMod(F f) {
  return InfoMod{[f](ParserInfoU i) {
    f(i);
    return i;
  }};
}
template <class F>
PrefsMod prefsMod(F f) {
  return PrefsMod{[f](ParserPrefs p) {
    f(p);
    return p;
  }};
}
}  // namespace

// `info` already starts with this set, so it matters only after a briefDesc.
InfoMod fullDesc() {
  return infoMod([](ParserInfoU& i) { i.infoFullDesc = true; });
}
InfoMod briefDesc() {
  return infoMod([](ParserInfoU& i) { i.infoFullDesc = false; });
}
InfoMod header(const std::string& s) {
  return infoMod([c = Help::Chunk::paragraph(s)](ParserInfoU& i) { i.infoHeader = c; });
}
InfoMod headerDoc(std::optional<Doc> d) {
  return infoMod([d](ParserInfoU& i) { i.infoHeader = ChunkDoc{d}; });
}
InfoMod footer(const std::string& s) {
  return infoMod([c = Help::Chunk::paragraph(s)](ParserInfoU& i) { i.infoFooter = c; });
}
InfoMod footerDoc(std::optional<Doc> d) {
  return infoMod([d](ParserInfoU& i) { i.infoFooter = ChunkDoc{d}; });
}
InfoMod progDesc(const std::string& s) {
  return infoMod([c = Help::Chunk::paragraph(s)](ParserInfoU& i) { i.infoProgDesc = c; });
}
InfoMod progDescDoc(std::optional<Doc> d) {
  return infoMod([d](ParserInfoU& i) { i.infoProgDesc = ChunkDoc{d}; });
}
InfoMod failureCode(Int n) {
  return infoMod([n](ParserInfoU& i) { i.infoFailureCode = n; });
}
// This, forwardOptions and allPositional write the same field, so they do not add up: the last one
// joined decides.
InfoMod noIntersperse() {
  return infoMod([](ParserInfoU& i) { i.infoPolicy = ArgPolicy::NoIntersperse; });
}
InfoMod forwardOptions() {
  return infoMod([](ParserInfoU& i) { i.infoPolicy = ArgPolicy::ForwardOptions; });
}
InfoMod allPositional() {
  return infoMod([](ParserInfoU& i) { i.infoPolicy = ArgPolicy::AllPositionals; });
}

PrefsMod opLessGreater(const PrefsMod& l, const PrefsMod& r) {
  return PrefsMod{[l, r](ParserPrefs p) { return r(l(std::move(p))); }};
}
ParserPrefs defaultPrefs() { return ParserPrefs{}; }
ParserPrefs prefs(const PrefsMod& m) { return m(defaultPrefs()); }
PrefsMod multiSuffix(std::string s) {
  return prefsMod([s](ParserPrefs& p) { p.prefMultiSuffix = s; });
}
PrefsMod disambiguate() {
  return prefsMod([](ParserPrefs& p) { p.prefDisambiguate = true; });
}
PrefsMod showHelpOnError() {
  return prefsMod([](ParserPrefs& p) { p.prefShowHelpOnError = true; });
}
PrefsMod showHelpOnEmpty() {
  return prefsMod([](ParserPrefs& p) { p.prefShowHelpOnEmpty = true; });
}
// Shares prefBacktrack with subparserInline; the later of the two holds.
PrefsMod noBacktrack() {
  return prefsMod([](ParserPrefs& p) { p.prefBacktrack = Backtracking::NoBacktrack; });
}
PrefsMod subparserInline() {
  return prefsMod([](ParserPrefs& p) { p.prefBacktrack = Backtracking::SubparserInline; });
}
PrefsMod columns(Int n) {
  return prefsMod([n](ParserPrefs& p) { p.prefColumns = n; });
}
PrefsMod helpLongEquals() {
  return prefsMod([](ParserPrefs& p) { p.prefHelpLongEquals = true; });
}
PrefsMod helpShowGlobals() {
  return prefsMod([](ParserPrefs& p) { p.prefHelpShowGlobal = true; });
}
PrefsMod helpIndent(Int n) {
  return prefsMod([n](ParserPrefs& p) { p.prefTabulateFill = n; });
}

}  // namespace Argwise::Builder

}  // namespace tarnik
