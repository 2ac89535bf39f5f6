// Readers, modifiers and builders: what each declares, and which modifier
// fits which builder (a misfit does not compile).
#include <Argwise.hpp>

#include <support/Errors.hpp>

#include <gtest/gtest.h>

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace tarnik;
using namespace tarnik::Argwise;
using Argwise::Builder::Internal::ModFor;
using Strings = std::vector<std::string>;

// The restriction table: names on options and flags; completers on options
// and arguments; defaults on options and arguments; metavariables on
// options, arguments and commands.
using NameM = decltype(long_("x"));
using ComplM = decltype(completeWith({}));
using ValueM = decltype(value(1));
using MetaM = decltype(metavar("X"));
// The last argument of ModFor is the type the parser gives. Names and metavariables do not depend
// on it, while a default is checked against it.
static_assert(ModFor<NameM, OptionFields, int> && ModFor<NameM, FlagFields, int>);
static_assert(!ModFor<NameM, CommandFields, int> && !ModFor<NameM, ArgumentFields, int>);
static_assert(ModFor<ComplM, OptionFields, int> && ModFor<ComplM, ArgumentFields, int>);
static_assert(!ModFor<ComplM, FlagFields, int> && !ModFor<ComplM, CommandFields, int>);
static_assert(ModFor<ValueM, OptionFields, int> && ModFor<ValueM, ArgumentFields, int>);
static_assert(!ModFor<ValueM, FlagFields, int> && !ModFor<ValueM, CommandFields, int>);
static_assert(ModFor<MetaM, OptionFields, int> && ModFor<MetaM, ArgumentFields, int> &&
              ModFor<MetaM, CommandFields, int>);
static_assert(!ModFor<MetaM, FlagFields, int>);
// A chain fits only where every item fits; help and hidden fit everywhere.
static_assert(ModFor<decltype(long_("x") | help("h") | hidden()), FlagFields, bool>);
// The name alone would fit a flag; the one metavariable makes the whole chain a misfit.
static_assert(!ModFor<decltype(long_("x") | metavar("M")), FlagFields, bool>);
static_assert(!ModFor<decltype(noArgError(ParseError())), ArgumentFields, int>);
// A default of the wrong type does not fit.
static_assert(!ModFor<decltype(value(std::string("a"))), OptionFields, int>);
// Nor one of a type with values the option's type does not hold: decided
// on the types, so that no default is ever cut, wrapped or rounded.
enum Unscoped { unscopedValue = 1 };
// A is the option's type and V the default's. declval supplies a V without a value, so the answer
// cannot depend on which number would be passed: an int default for an int8_t is refused even if
// it were 3.
template <class A, class V>
constexpr bool defaultFits = ModFor<decltype(value(std::declval<V>())), OptionFields, A>;
static_assert(defaultFits<double, int>);
static_assert(defaultFits<long, int>);
// The signed type is the wider one here, so even the largest uint32_t, 4294967295, stays positive.
// With the signs the other way round a negative number would have no place, whatever the widths.
static_assert(defaultFits<std::int64_t, std::uint32_t>);
static_assert(defaultFits<unsigned, unsigned char>);
static_assert(defaultFits<int, bool>);
// A float has 24 significant bits, so each 16-bit integer is held exactly.
static_assert(defaultFits<float, std::int16_t>);
static_assert(defaultFits<double, float>);
static_assert(defaultFits<std::string, const char*>);
static_assert(defaultFits<std::optional<int>, int>);
static_assert(defaultFits<std::optional<double>, std::optional<int>>);
static_assert(defaultFits<std::optional<int>, std::nullopt_t>);
static_assert(defaultFits<std::pair<double, long>, std::pair<int, int>>);
static_assert(defaultFits<std::tuple<long, std::string>, std::tuple<int, const char*>>);
// Left<int> is measured against the left type alone: int into double. The string on the right
// plays no part.
static_assert(defaultFits<Data::Either::Either<double, std::string>, Data::Either::Left<int>>);
static_assert(!defaultFits<int, double>);
// -1 would wrap to the largest unsigned value.
static_assert(!defaultFits<unsigned, int>);
static_assert(!defaultFits<std::uint64_t, std::int8_t>);
// This relies on long being wider than int, as it is on 64-bit Linux.
static_assert(!defaultFits<int, long>);
static_assert(!defaultFits<std::int8_t, int>);
static_assert(!defaultFits<int, unsigned>);
// 16777217, one past 2 to the 24th, would round to 16777216 in a float.
static_assert(!defaultFits<float, int>);
// A double has 53 significant bits, so it holds each int but not each int64_t: one past 2 to the
// 53rd would round.
static_assert(!defaultFits<double, std::int64_t>);
static_assert(!defaultFits<float, double>);
// An int of 2 would collapse to true. The opposite direction fits above, since a bool is just 0 or
// 1.
static_assert(!defaultFits<bool, int>);
// Where char is signed, the byte 0xE9 is -23, which char32_t cannot hold.
static_assert(!defaultFits<char32_t, char>);
// The language converts an unscoped enum to int implicitly, so this refusal has to come from the
// rule and not from a failed conversion.
static_assert(!defaultFits<int, Unscoped>);
static_assert(!defaultFits<std::optional<int>, double>);
static_assert(!defaultFits<std::optional<unsigned>, std::optional<int>>);
// One part is enough to refuse the whole: the first int fits, the double in second place does not.
static_assert(!defaultFits<std::pair<int, int>, std::pair<int, double>>);
static_assert(!defaultFits<std::tuple<unsigned>, std::tuple<int>>);
static_assert(!defaultFits<Data::Either::Either<std::string, int>, Data::Either::Right<double>>);
// A tuple takes its parts by the rule at any arity, from a tuple, a pair or
// (of one part) that part's value, also inside an optional or an Either.
static_assert(defaultFits<std::tuple<long>, int>);
static_assert(defaultFits<std::tuple<double>, int>);
static_assert(defaultFits<std::tuple<std::string>, const char*>);
// One-part tuples are opened at each level, so the int is finally compared with the long inside.
static_assert(defaultFits<std::tuple<std::tuple<long>>, int>);
static_assert(defaultFits<std::tuple<long, double, unsigned>, std::tuple<int, float, unsigned char>>);
static_assert(defaultFits<std::tuple<long, int>, std::pair<int, int>>);
static_assert(defaultFits<std::optional<std::tuple<long>>, int>);
// Two steps combine here: the optional is opened, then the pair is matched part by part, int into
// long and short into int.
static_assert(defaultFits<std::optional<std::tuple<long, int>>, std::pair<int, short>>);
static_assert(defaultFits<Data::Either::Either<std::tuple<long, int>, std::string>, Data::Either::Left<std::pair<int, int>>>);
static_assert(!defaultFits<std::tuple<int>, long>);
static_assert(!defaultFits<std::tuple<int>, double>);
static_assert(!defaultFits<std::tuple<unsigned>, int>);
static_assert(!defaultFits<std::tuple<int>, Unscoped>);
static_assert(!defaultFits<std::tuple<std::tuple<int>>, long>);
// The first two parts fit and the long in the last place does not, so the check must reach the end
// of the tuple.
static_assert(!defaultFits<std::tuple<int, int, int>, std::tuple<int, int, long>>);
static_assert(!defaultFits<std::tuple<int, int>, std::pair<long, int>>);
static_assert(!defaultFits<std::tuple<int, int>, std::pair<int, double>>);
// The same rule holds with the roles swapped, a pair filled from a tuple.
static_assert(!defaultFits<std::pair<int, int>, std::tuple<long, int>>);
static_assert(!defaultFits<std::optional<std::tuple<int>>, long>);
static_assert(!defaultFits<std::optional<std::tuple<int>>, std::optional<double>>);
static_assert(!defaultFits<std::optional<std::tuple<int, int>>, std::pair<long, int>>);
static_assert(!defaultFits<Data::Either::Either<std::tuple<int>, std::string>, Data::Either::Left<double>>);
static_assert(!defaultFits<Data::Either::Either<std::string, std::tuple<int, int>>, Data::Either::Right<std::pair<long, int>>>);
template <class M>
concept SwitchAccepts = requires(M m) { switch_(m); };
// The bare name fits a switch. A default is refused like a metavariable, because a switch already
// fixes both of its values.
static_assert(SwitchAccepts<NameM> && !SwitchAccepts<MetaM> && !SwitchAccepts<ValueM>);
// A misfit is refused by a result that names the modifier at fault: a
// default by the type the option reads and its own, any other by itself and
// the builder's fields.
namespace BuilderRefusals = Argwise::Builder::refusal;
// decltype names the return type of a call without creating an object of it, so a refusal can be
// compared by name here. The default's type appears as const char* because the literal has decayed
// from an array.
static_assert(std::same_as<decltype(option(auto_<int>(), long_("n") | value("3"))),
                           BuilderRefusals::the_default_given_to_value_must_be_of_the_type_the_option_reads<int, const char*>>);
static_assert(std::same_as<decltype(strArgument(metavar("F") | value(1))),
                           BuilderRefusals::the_default_given_to_value_must_be_of_the_type_the_option_reads<std::string, int>>);
// One that converts with a loss by the option's type and its own; a number
// option's default that is no number (an enum) by the other name; a flag's
// value by the flag's type and the value's.
static_assert(std::same_as<decltype(argument(auto_<int>(), value(1.5))),
                           BuilderRefusals::the_options_type_cannot_hold_every_value_of_the_defaults_type_write_the_default_as_the_options_type<int, double>>);
// The parser of infoOption<int> gives a function from int to int, so that is the type a default
// must have. The lambda in the same chain converts to it; the refusal names the int of the second
// value.
static_assert(std::same_as<decltype(infoOption<int>("v", long_("version") | value([](int a) { return a; }) | value(1))),
                           BuilderRefusals::the_default_given_to_value_must_be_of_the_type_the_option_reads<std::function<int(int)>, int>>);
static_assert(std::same_as<decltype(option(auto_<int>(), long_("n") | value(unscopedValue))),
                           BuilderRefusals::the_default_given_to_value_must_be_of_the_type_the_option_reads<int, Unscoped>>);
// The refusal keeps the full optional type as the option reads it, not the unsigned inside it
// where the misfit lies.
static_assert(std::same_as<decltype(option(auto_<std::optional<unsigned>>(), long_("n") | value(-1))),
                           BuilderRefusals::the_options_type_cannot_hold_every_value_of_the_defaults_type_write_the_default_as_the_options_type<std::optional<unsigned>, int>>);
static_assert(std::same_as<decltype(option(readerError<std::tuple<int, int>>("x"), long_("n") | value(std::pair<long, int>(1, 2)))),
                           BuilderRefusals::the_options_type_cannot_hold_every_value_of_the_defaults_type_write_the_default_as_the_options_type<std::tuple<int, int>, std::pair<long, int>>>);
// The first value, an int 0, fits a tuple of one int. The refusal therefore names long, the type
// of the second value.
static_assert(std::same_as<decltype(flag<std::tuple<int>>(0, 5000000000L, long_("f"))),
                           BuilderRefusals::the_flags_type_cannot_hold_every_value_of_the_values_type_write_the_value_as_the_flags_type<std::tuple<int>, long>>);
static_assert(std::same_as<decltype(flag<int>(0, 1.5, long_("f"))),
                           BuilderRefusals::the_flags_type_cannot_hold_every_value_of_the_values_type_write_the_value_as_the_flags_type<int, double>>);
// Here the fault is in the first value, the one for an absent flag; 1u in second place fits.
static_assert(std::same_as<decltype(flag<unsigned>(-1, 1u, long_("f"))),
                           BuilderRefusals::the_flags_type_cannot_hold_every_value_of_the_values_type_write_the_value_as_the_flags_type<unsigned, int>>);
static_assert(std::same_as<decltype(flagPrime<std::int8_t>(300, long_("f"))),
                           BuilderRefusals::the_flags_type_cannot_hold_every_value_of_the_values_type_write_the_value_as_the_flags_type<std::int8_t, int>>);
// A type with no text form, used to show that the default alone is acceptable and that showDefault
// is what asks for text.
struct DefaultWithoutText {};
static_assert(std::same_as<decltype(option(readerError<DefaultWithoutText>("x"), long_("n") | value(DefaultWithoutText{}) | showDefault())),
                           BuilderRefusals::showDefault_needs_a_text_form_of_the_type_the_option_reads_or_use_showDefaultWith<DefaultWithoutText>>);
// Both the metavariable and the default misfit a flag. The one named is the metavariable, which
// comes first in the chain.
static_assert(std::same_as<decltype(switch_(long_("x") | metavar("M") | value(true))),
                           BuilderRefusals::this_modifier_does_not_fit_this_builder_drop_it_or_use_a_builder_that_takes_it<MetaM, FlagFields<bool>>>);
// The refusal lists the type of the first command, then the type that differs from it.
static_assert(std::same_as<decltype(hsubparser(command("a", info(pure(1))) | command("b", info(pure(2.5))))),
                           BuilderRefusals::every_command_of_a_group_must_give_the_same_type<int, double>>);

template <class A>
std::variant<ParseError, A> run(const Parser<A>& p, const Strings& ws, ParserPrefs pr = defaultPrefs()) {
  // Keeps the result and drops the second half of the pair that parseWords returns. ParseError is
  // the first alternative of that result, so tests ask for the value by its type.
  return Argwise::Common::parseWords(pr, info(p), ws).first;
}
template <class A>
std::string errorText(const std::variant<ParseError, A>& r) {
  // A success, or a ParseError of another kind than ErrorMsg, falls through to the placeholder
  // text. A comparison then fails with a readable string instead of a null dereference.
  if (auto* e = std::get_if<ParseError>(&r))
    if (auto* m = e->template get<ErrorMsg>()) return m->message;
  return "<no message>";
}

TEST(Readers, AutoReadsTheWholeWord) {
  ReadM<int> r = auto_<int>();
  EXPECT_EQ(std::get<int>(r.unReadM("42")), 42);
  // "42 " and "4 2" start with a valid number. They fail because text is left over after it, and
  // the message quotes the word with its spaces.
  for (const char* bad : {"x", "", "42 ", "4 2"}) {
    auto out = r.unReadM(bad);
    ASSERT_TRUE(std::holds_alternative<ParseError>(out)) << bad;
    EXPECT_EQ(std::get<ParseError>(out).get<ErrorMsg>()->message, std::string("cannot parse value `") + bad + "'");
  }
  auto mr = maybeReader([](const std::string& s) { return s == "y" ? std::optional<bool>(true) : std::nullopt; });
  // A nullopt carries no reason, so the message has the same wording as the one from auto_.
  EXPECT_EQ(std::get<ParseError>(mr.unReadM("n")).get<ErrorMsg>()->message, "cannot parse value `n'");
  auto er = eitherReader<int>([](const std::string& s) -> std::variant<std::string, int> {
    if (s.empty()) return std::string("empty");
    return 1;
  });
  EXPECT_EQ(std::get<ParseError>(er.unReadM("")).get<ErrorMsg>()->message, "empty");
  // The value's type read off the function's result.
  auto deduced = eitherReader([](const std::string& s) -> std::variant<std::string, double> {
    if (s.empty()) return std::string("empty");
    return 2.5;
  });
  // No type argument is given to eitherReader above, so double has to come from the lambda's
  // declared return type.
  static_assert(std::is_same_v<decltype(deduced), ReadM<double>>);
  EXPECT_EQ(std::get<double>(deduced.unReadM("x")), 2.5);
  // The empty word is tried too, since disabled refuses without looking at what it is given.
  for (const char* w : {"", "x"})
    EXPECT_EQ(std::get<ParseError>(disabled<int>().unReadM(w)).get<ErrorMsg>()->message, "disabled option");
}

TEST(Readers, AlternativesKeepTheLaterRealError) {
  auto e1 = readerError<int>("m1"), e2 = readerError<int>("m2");
  // When both alternatives fail with a message, the later one is reported.
  EXPECT_EQ(std::get<ParseError>(opLessBarGreater(e1, e2).unReadM("w")).get<ErrorMsg>()->message, "m2");
  // emptyReadM fails without a message of its own, so although it comes later it does not displace
  // "m1".
  EXPECT_EQ(std::get<ParseError>(opLessBarGreater(e1, emptyReadM<int>()).unReadM("w")).get<ErrorMsg>()->message, "m1");
  EXPECT_EQ(std::get<std::string>(opLessBarGreater(emptyReadM<std::string>(), readerAsk()).unReadM("t")), "t");
  // Combining no errors gives UnknownError, which acts as the neutral element: joined to "m1" in
  // the next check, it leaves "m1" standing.
  EXPECT_TRUE(mconcat({}).is<UnknownError>());
  EXPECT_EQ(mconcat({ErrorMsg{"m1"}, UnknownError{}}).get<ErrorMsg>()->message, "m1");
}

TEST(Readers, OptionErrorsNameTheOptionAsTyped) {
  auto p = option(auto_<int>(), long_("count"));
  EXPECT_EQ(errorText(run(p, {"--count", "x"})), "option --count: cannot parse value `x'");
  // disambiguate lets the prefix --cou stand for --count. The error repeats the prefix as typed,
  // not the full name it resolved to.
  EXPECT_EQ(errorText(run(p, {"--cou=x"}, prefs(disambiguate()))), "option --cou: cannot parse value `x'");
  // An argument has no name, so its error has no "option ...:" in front.
  EXPECT_EQ(errorText(run(argument(auto_<int>(), idm()), {"x"})), "cannot parse value `x'");
}

TEST(Modifiers, RightWinsAndListsAccumulate) {
  // With two defaults the right one is used, so an empty command line gives 2.
  auto p = option(auto_<int>(), long_("n") | value(1) | value(2));
  EXPECT_EQ(std::get<int>(run(p, {})), 2);
  auto twice = option(auto_<int>(), long_("a") | long_("b"));
  const auto& names = std::get<OptReaderK>(twice.untyped()->option->optMain).names;
  ASSERT_EQ(names.size(), 2u);
  // Names accumulate with the later one in front: a then b is stored as b, a. Both still match, as
  // the two runs below show.
  EXPECT_EQ(names[0], OptLong("b"));
  EXPECT_EQ(std::get<int>(run(twice, {"--a", "3"})), 3);
  EXPECT_EQ(std::get<int>(run(twice, {"--b", "4"})), 4);
  // Shown defaults need both a value and a text function.
  auto shown = [](const auto& parser) {
    const UParser& u = parser.untyped();
    // A default turns the parser into an alternative whose left branch is the option. Without one
    // the option is the root itself, so both shapes are handled before its properties are read.
    const UParser& opt = u->kind == PKind::AltP ? u->left : u;
    return opt->option->optProps.propShowDefault;
  };
  EXPECT_EQ(shown(option(auto_<int>(), long_("n") | value(3) | showDefault())), std::optional<std::string>("3"));
  EXPECT_EQ(shown(option(auto_<int>(), long_("n") | value(3))), std::nullopt);
  // A text function with no value to apply it to shows nothing, just as a value without a text
  // function does above.
  EXPECT_EQ(shown(option(auto_<int>(), long_("n") | showDefault())), std::nullopt);
  // Of two text functions the right one wins, as with two defaults, so 3 is shown as "b".
  EXPECT_EQ(shown(option(auto_<int>(), long_("n") | value(3) | showDefaultWith([](int) { return std::string("a"); }) |
                                           showDefaultWith([](int) { return std::string("b"); }))),
            std::optional<std::string>("b"));
}

TEST(Modifiers, Visibility) {
  // A switch has a default, so its root is an alternative and the option is on the left.
  auto vis = [](const auto& m) { return switch_(long_("x") | m).untyped()->left->option->optProps.propVisibility; };
  EXPECT_EQ(vis(hidden()), OptVisibility::Hidden);
  // Visibility does not follow the rule that the right modifier wins: Internal beats Hidden in
  // either order.
  EXPECT_EQ(vis(internal() | hidden()), OptVisibility::Internal);
  EXPECT_EQ(vis(hidden() | internal()), OptVisibility::Internal);
  EXPECT_EQ(vis(idm()), OptVisibility::Visible);
}

TEST(Modifiers, Metavariables) {
  auto meta = [](const UParser& u) { return u->option->optProps.propMetaVar; };
  EXPECT_EQ(meta(strOption(long_("o")).untyped()), "ARG");
  EXPECT_EQ(meta(strOption(metavar("FILE") | long_("o")).untyped()), "FILE");
  auto cmd = subparser(command("a", info(pure(1))));
  // Each builder brings its own default: ARG for an option, COMMAND for a subparser and an empty
  // string for an argument. A metavar in the chain replaces it, wherever it stands.
  EXPECT_EQ(meta(cmd.untyped()), "COMMAND");
  EXPECT_EQ(meta(subparser(command("a", info(pure(1))) | metavar("CMD")).untyped()), "CMD");
  EXPECT_EQ(meta(strArgument(idm()).untyped()), "");
}

TEST(Builders, Commands) {
  auto p = subparser(command("a", info(pure(1))) | command("b", info(pure(2))) | command("a", info(pure(3))) |
                     commandGroup("G1") | commandGroup("G2"));
  const auto& reader = std::get<CmdReaderK>(p.untyped()->option->optMain);
  // The repeated name is kept and the order of adding is preserved. Lookup is what settles the
  // duplicate: the run of "a" below gives 3, not 1.
  EXPECT_EQ(reader.names, (Strings{"a", "b", "a"}));
  EXPECT_EQ(reader.group, std::optional<std::string>("G2"));
  EXPECT_EQ(std::get<int>(run(p, {"a"})), 3);  // the one added last
  // An empty modifier is valid input: no group, no names, and a lookup that finds nothing rather
  // than failing.
  auto none = Argwise::Builder::Internal::mkCommand(Mod<CommandFields, int>{});
  EXPECT_FALSE(none.group);
  EXPECT_TRUE(none.names.empty());
  EXPECT_FALSE(none.lookup("a"));
}

TEST(Builders, FlagsAndDefaults) {
  EXPECT_FALSE(std::get<bool>(run(switch_(long_("s")), {})));
  EXPECT_TRUE(std::get<bool>(run(switch_(long_("s")), {"--s"})));
  EXPECT_EQ(std::get<int>(run(flag(7, 8, long_("f")), {})), 7);
  // flagPrime has a value for the flag when present but none for its absence, so an empty command
  // line is an error. flag, just above, gives 7 in the same case.
  EXPECT_TRUE(std::holds_alternative<ParseError>(run(flagPrime(8, long_("f")), {})));
  EXPECT_EQ(std::get<std::string>(run(strOption(long_("o") | value(std::string("d"))), {})), "d");
}

// A default held exactly is taken as it is, and shown so.
TEST(Builders, DefaultsOfATypeTheOptionHolds) {
  // The int 2 becomes a double before it is shown, so the help text reads "2.0" and not "2".
  auto ratio = option(auto_<double>(), long_("ratio") | value(2) | showDefault());
  EXPECT_EQ(std::get<double>(run(ratio, {})), 2.0);
  EXPECT_EQ(ratio.untyped()->left->option->optProps.propShowDefault, std::optional<std::string>("2.0"));
  EXPECT_EQ(std::get<long>(run(option(auto_<long>(), long_("n") | value(3)), {})), 3L);
  EXPECT_EQ(std::get<std::uint64_t>(run(argument(auto_<std::uint64_t>(), value(4u)), {})), 4u);
  EXPECT_EQ(std::get<std::string>(run(strOption(long_("o") | value("text")), {})), "text");
  // A plain 5 is wrapped in the optional, so the result compares equal to 5.
  EXPECT_EQ(std::get<std::optional<int>>(run(option(auto_<std::optional<int>>(), long_("o") | value(5)), {})), 5);
  // Both values are ints and both are converted to the flag's type, so the variant holds a double
  // in either case.
  auto half = flag<double>(0, 1, long_("half"));
  EXPECT_EQ(std::get<double>(run(half, {})), 0.0);
  EXPECT_EQ(std::get<double>(run(half, {"--half"})), 1.0);
}

TEST(Builders, AbortAndInfoOptions) {
  using Fn = std::function<int(int)>;
  auto ver = infoOption<int>("1.0", long_("version"));
  // Without the option the parser gives the identity function, so 5 comes back as 5 and the
  // surrounding parse is unchanged.
  EXPECT_EQ(std::get<Fn>(run(ver, {}))(5), 5);
  // The message wins over what would otherwise be errors: an extra word after the option and a
  // value attached to a flag that takes none.
  for (const Strings& ws : {Strings{"--version"}, Strings{"--version", "x"}, Strings{"--version=x"}}) {
    auto r = run(ver, ws);
    ASSERT_TRUE(std::holds_alternative<ParseError>(r));
    EXPECT_EQ(std::get<ParseError>(r).get<InfoMsg>()->message, "1.0");
  }
}

TEST(Builders, InfoAndPrefsDefaults) {
  auto i = info(pure(1), idm());
  EXPECT_EQ(i.infoFailureCode(), 1);
  EXPECT_TRUE(i.infoFullDesc());
  EXPECT_EQ(i.infoPolicy(), ArgPolicy::Intersperse);
  // An empty unChunk means that no text was set, which differs from a text that is set but blank.
  EXPECT_FALSE(i.infoProgDesc().unChunk || i.infoHeader().unChunk || i.infoFooter().unChunk);
  EXPECT_EQ(prefs(idm()), defaultPrefs());
  EXPECT_EQ(defaultPrefs().prefColumns, 80);
  EXPECT_EQ(defaultPrefs().prefTabulateFill, 24);
  // Both modifiers write the same field, so the right one decides. The next check swaps them to
  // show that the order matters.
  EXPECT_EQ(prefs(noBacktrack() | subparserInline()).prefBacktrack, Backtracking::SubparserInline);
  EXPECT_EQ(prefs(subparserInline() | noBacktrack()).prefBacktrack, Backtracking::NoBacktrack);
  // Text made of nothing but white space gives no chunk at all.
  EXPECT_FALSE(Help::paragraph("  \n\t ").unChunk);
  // map changes the parser's value and must carry the settings over; each one checked below
  // differs from its default.
  auto mapped = info(pure(1), failureCode(3) | noIntersperse() | progDesc("d")).map([](int x) { return x + 1; });
  EXPECT_EQ(mapped.infoFailureCode(), 3);
  EXPECT_EQ(mapped.infoPolicy(), ArgPolicy::NoIntersperse);
  EXPECT_TRUE(mapped.infoProgDesc().unChunk);
}

TEST(Builders, RepeatingADefaultIsAClearError) {
  auto withDefault = option(auto_<int>(), long_("n") | value(1));
  // The error comes from the call to many itself, before any words are parsed. A parser that
  // succeeds on no input could otherwise be repeated without end, and its default is enough to
  // make it do so.
  auto e = testsupport::errorOf([&] { many(withDefault); });
  EXPECT_NE(std::string(e.what()).find("many: the parser succeeds without consuming a word"), std::string::npos);
  EXPECT_THROW(some(withDefault), Control::Exception::ErrorCall);
  // pure consumes nothing either, so the check covers more than options with defaults.
  EXPECT_THROW(many(pure(1)), Control::Exception::ErrorCall);
}

TEST(Builders, BashCompleterTakesOnlyActionNames) {
  // The name is checked when the completer is built. Neither this string nor the empty one is an
  // action name, so both throw before a completer exists to be called.
  EXPECT_THROW(Argwise::Builder::Completer::bashCompleter("file; rm -rf x"), Control::Exception::ErrorCall);
  EXPECT_THROW(Argwise::Builder::Completer::bashCompleter(""), Control::Exception::ErrorCall);
  auto files = Argwise::Builder::Completer::bashCompleter("directory");
  EXPECT_TRUE(files("/nonexistent-dir-xyz/").empty());  // compgen finds nothing: no candidates
  // Lists the real root directory of the machine, so the test asks just that some candidate is
  // found and not which.
  auto cands = files("/");
  EXPECT_FALSE(cands.empty());
}

}  // namespace
