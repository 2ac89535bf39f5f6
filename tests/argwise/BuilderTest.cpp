// Readers, modifiers and builders: what each declares, and which modifier
// fits which builder (a misfit does not compile).
#include <Argwise.hpp>

#include <support/Errors.hpp>

#include <gtest/gtest.h>

#include <concepts>
#include <string>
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
static_assert(!ModFor<decltype(long_("x") | metavar("M")), FlagFields, bool>);
static_assert(!ModFor<decltype(noArgError(ParseError())), ArgumentFields, int>);
// A default of the wrong type does not fit.
static_assert(!ModFor<decltype(value(std::string("a"))), OptionFields, int>);
template <class M>
concept SwitchAccepts = requires(M m) { switch_(m); };
static_assert(SwitchAccepts<NameM> && !SwitchAccepts<MetaM> && !SwitchAccepts<ValueM>);
// A misfit is refused by a result that names the modifier at fault: a
// default by the type the option reads and its own, any other by itself and
// the builder's fields.
namespace BuilderRefusals = Argwise::Builder::refusal;
static_assert(std::same_as<decltype(option(auto_<int>(), long_("n") | value("3"))),
                           BuilderRefusals::the_default_given_to_value_must_be_of_the_type_the_option_reads<int, const char*>>);
static_assert(std::same_as<decltype(strArgument(metavar("F") | value(1))),
                           BuilderRefusals::the_default_given_to_value_must_be_of_the_type_the_option_reads<std::string, int>>);
struct DefaultWithoutText {};
static_assert(std::same_as<decltype(option(readerError<DefaultWithoutText>("x"), long_("n") | value(DefaultWithoutText{}) | showDefault())),
                           BuilderRefusals::showDefault_needs_a_text_form_of_the_type_the_option_reads_or_use_showDefaultWith<DefaultWithoutText>>);
static_assert(std::same_as<decltype(switch_(long_("x") | metavar("M") | value(true))),
                           BuilderRefusals::this_modifier_does_not_fit_this_builder<MetaM, FlagFields<bool>>>);
static_assert(std::same_as<decltype(hsubparser(command("a", info(pure(1))) | command("b", info(pure(2.5))))),
                           BuilderRefusals::every_command_of_a_group_must_give_the_same_type<int, double>>);

template <class A>
std::variant<ParseError, A> run(const Parser<A>& p, const Strings& ws, ParserPrefs pr = defaultPrefs()) {
  return Argwise::Common::parseWords(pr, info(p), ws).first;
}
template <class A>
std::string errorText(const std::variant<ParseError, A>& r) {
  if (auto* e = std::get_if<ParseError>(&r))
    if (auto* m = e->template get<ErrorMsg>()) return m->message;
  return "<no message>";
}

TEST(Readers, AutoReadsTheWholeWord) {
  ReadM<int> r = auto_<int>();
  EXPECT_EQ(std::get<int>(r.unReadM("42")), 42);
  for (const char* bad : {"x", "", "42 ", "4 2"}) {
    auto out = r.unReadM(bad);
    ASSERT_TRUE(std::holds_alternative<ParseError>(out)) << bad;
    EXPECT_EQ(std::get<ParseError>(out).get<ErrorMsg>()->message, std::string("cannot parse value `") + bad + "'");
  }
  auto mr = maybeReader([](const std::string& s) { return s == "y" ? std::optional<bool>(true) : std::nullopt; });
  EXPECT_EQ(std::get<ParseError>(mr.unReadM("n")).get<ErrorMsg>()->message, "cannot parse value `n'");
  auto er = eitherReader<int>([](const std::string& s) -> std::variant<std::string, int> {
    if (s.empty()) return std::string("empty");
    return 1;
  });
  EXPECT_EQ(std::get<ParseError>(er.unReadM("")).get<ErrorMsg>()->message, "empty");
  for (const char* w : {"", "x"})
    EXPECT_EQ(std::get<ParseError>(disabled<int>().unReadM(w)).get<ErrorMsg>()->message, "disabled option");
}

TEST(Readers, AlternativesKeepTheLaterRealError) {
  auto e1 = readerError<int>("m1"), e2 = readerError<int>("m2");
  EXPECT_EQ(std::get<ParseError>(opLessBarGreater(e1, e2).unReadM("w")).get<ErrorMsg>()->message, "m2");
  EXPECT_EQ(std::get<ParseError>(opLessBarGreater(e1, emptyReadM<int>()).unReadM("w")).get<ErrorMsg>()->message, "m1");
  EXPECT_EQ(std::get<std::string>(opLessBarGreater(emptyReadM<std::string>(), readerAsk()).unReadM("t")), "t");
  EXPECT_TRUE(mconcat({}).is<UnknownError>());
  EXPECT_EQ(mconcat({ErrorMsg{"m1"}, UnknownError{}}).get<ErrorMsg>()->message, "m1");
}

TEST(Readers, OptionErrorsNameTheOptionAsTyped) {
  auto p = option(auto_<int>(), long_("count"));
  EXPECT_EQ(errorText(run(p, {"--count", "x"})), "option --count: cannot parse value `x'");
  EXPECT_EQ(errorText(run(p, {"--cou=x"}, prefs(disambiguate()))), "option --cou: cannot parse value `x'");
  EXPECT_EQ(errorText(run(argument(auto_<int>(), idm()), {"x"})), "cannot parse value `x'");
}

TEST(Modifiers, RightWinsAndListsAccumulate) {
  auto p = option(auto_<int>(), long_("n") | value(1) | value(2));
  EXPECT_EQ(std::get<int>(run(p, {})), 2);
  auto twice = option(auto_<int>(), long_("a") | long_("b"));
  const auto& names = std::get<OptReaderK>(twice.untyped()->option->optMain).names;
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], OptLong("b"));
  EXPECT_EQ(std::get<int>(run(twice, {"--a", "3"})), 3);
  EXPECT_EQ(std::get<int>(run(twice, {"--b", "4"})), 4);
  // Shown defaults need both a value and a text function.
  auto shown = [](const auto& parser) {
    const UParser& u = parser.untyped();
    const UParser& opt = u->kind == PKind::AltP ? u->left : u;
    return opt->option->optProps.propShowDefault;
  };
  EXPECT_EQ(shown(option(auto_<int>(), long_("n") | value(3) | showDefault())), std::optional<std::string>("3"));
  EXPECT_EQ(shown(option(auto_<int>(), long_("n") | value(3))), std::nullopt);
  EXPECT_EQ(shown(option(auto_<int>(), long_("n") | showDefault())), std::nullopt);
  EXPECT_EQ(shown(option(auto_<int>(), long_("n") | value(3) | showDefaultWith([](int) { return std::string("a"); }) |
                                           showDefaultWith([](int) { return std::string("b"); }))),
            std::optional<std::string>("b"));
}

TEST(Modifiers, Visibility) {
  auto vis = [](const auto& m) { return switch_(long_("x") | m).untyped()->left->option->optProps.propVisibility; };
  EXPECT_EQ(vis(hidden()), OptVisibility::Hidden);
  EXPECT_EQ(vis(internal() | hidden()), OptVisibility::Internal);
  EXPECT_EQ(vis(hidden() | internal()), OptVisibility::Internal);
  EXPECT_EQ(vis(idm()), OptVisibility::Visible);
}

TEST(Modifiers, Metavariables) {
  auto meta = [](const UParser& u) { return u->option->optProps.propMetaVar; };
  EXPECT_EQ(meta(strOption(long_("o")).untyped()), "ARG");
  EXPECT_EQ(meta(strOption(metavar("FILE") | long_("o")).untyped()), "FILE");
  auto cmd = subparser(command("a", info(pure(1))));
  EXPECT_EQ(meta(cmd.untyped()), "COMMAND");
  EXPECT_EQ(meta(subparser(command("a", info(pure(1))) | metavar("CMD")).untyped()), "CMD");
  EXPECT_EQ(meta(strArgument(idm()).untyped()), "");
}

TEST(Builders, Commands) {
  auto p = subparser(command("a", info(pure(1))) | command("b", info(pure(2))) | command("a", info(pure(3))) |
                     commandGroup("G1") | commandGroup("G2"));
  const auto& reader = std::get<CmdReaderK>(p.untyped()->option->optMain);
  EXPECT_EQ(reader.names, (Strings{"a", "b", "a"}));
  EXPECT_EQ(reader.group, std::optional<std::string>("G2"));
  EXPECT_EQ(std::get<int>(run(p, {"a"})), 3);  // the one added last
  auto none = Argwise::Builder::Internal::mkCommand(Mod<CommandFields, int>{});
  EXPECT_FALSE(none.group);
  EXPECT_TRUE(none.names.empty());
  EXPECT_FALSE(none.lookup("a"));
}

TEST(Builders, FlagsAndDefaults) {
  EXPECT_FALSE(std::get<bool>(run(switch_(long_("s")), {})));
  EXPECT_TRUE(std::get<bool>(run(switch_(long_("s")), {"--s"})));
  EXPECT_EQ(std::get<int>(run(flag(7, 8, long_("f")), {})), 7);
  EXPECT_TRUE(std::holds_alternative<ParseError>(run(flagPrime(8, long_("f")), {})));
  EXPECT_EQ(std::get<std::string>(run(strOption(long_("o") | value(std::string("d"))), {})), "d");
}

TEST(Builders, AbortAndInfoOptions) {
  using Fn = std::function<int(int)>;
  auto ver = infoOption<int>("1.0", long_("version"));
  EXPECT_EQ(std::get<Fn>(run(ver, {}))(5), 5);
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
  EXPECT_FALSE(i.infoProgDesc().unChunk || i.infoHeader().unChunk || i.infoFooter().unChunk);
  EXPECT_EQ(prefs(idm()), defaultPrefs());
  EXPECT_EQ(defaultPrefs().prefColumns, 80);
  EXPECT_EQ(defaultPrefs().prefTabulateFill, 24);
  EXPECT_EQ(prefs(noBacktrack() | subparserInline()).prefBacktrack, Backtracking::SubparserInline);
  EXPECT_EQ(prefs(subparserInline() | noBacktrack()).prefBacktrack, Backtracking::NoBacktrack);
  EXPECT_FALSE(Help::paragraph("  \n\t ").unChunk);
  auto mapped = info(pure(1), failureCode(3) | noIntersperse() | progDesc("d")).map([](int x) { return x + 1; });
  EXPECT_EQ(mapped.infoFailureCode(), 3);
  EXPECT_EQ(mapped.infoPolicy(), ArgPolicy::NoIntersperse);
  EXPECT_TRUE(mapped.infoProgDesc().unChunk);
}

TEST(Builders, RepeatingADefaultIsAClearError) {
  auto withDefault = option(auto_<int>(), long_("n") | value(1));
  auto e = testsupport::errorOf([&] { many(withDefault); });
  EXPECT_NE(std::string(e.what()).find("many: the parser succeeds without consuming a word"), std::string::npos);
  EXPECT_THROW(some(withDefault), Control::Exception::ErrorCall);
  EXPECT_THROW(many(pure(1)), Control::Exception::ErrorCall);
}

TEST(Builders, BashCompleterTakesOnlyActionNames) {
  EXPECT_THROW(Argwise::Builder::Completer::bashCompleter("file; rm -rf x"), Control::Exception::ErrorCall);
  EXPECT_THROW(Argwise::Builder::Completer::bashCompleter(""), Control::Exception::ErrorCall);
  auto files = Argwise::Builder::Completer::bashCompleter("directory");
  EXPECT_TRUE(files("/nonexistent-dir-xyz/").empty());  // compgen finds nothing: no candidates
  auto cands = files("/");
  EXPECT_FALSE(cands.empty());
}

}  // namespace
