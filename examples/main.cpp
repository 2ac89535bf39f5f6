// A tour of the suite: every library loaded, and a line or two of what each
// is for, on a small value.
#include <Argwise.hpp>
#include <Control/Comonad/Store.hpp>
#include <Control/Exception.hpp>
#include <Control/Monad/Base.hpp>
#include <Control/Monad/IO.hpp>
#include <Data/Bifunctor/Rebracket.hpp>
#include <Data/Bifunctor/Swap.hpp>
#include <Data/CompactStr.hpp>
#include <Data/Derive.hpp>
#include <Data/Functor/WithIndex.hpp>
#include <Data/Functor/WithIndex/Instances.hpp>
#include <Data/HashMap/Lazy.hpp>
#include <Data/IDX.hpp>
#include <Data/IORef.hpp>
#include <Data/Int.hpp>
#include <Data/Integer.hpp>
#include <Data/Jsonic.hpp>
#include <Data/Jsonic/Encode.hpp>
#include <Data/Jsonic/Encode/Pretty.hpp>
#include <Data/Keyform.hpp>
#include <Data/Lazy.hpp>
#include <Data/List/Split.hpp>
#include <Data/Maybe.hpp>
#include <Data/Raduda/Fusion/Stream/Monadic.hpp>
#include <Data/Recursor.hpp>
#include <Data/Refslot.hpp>
#include <Data/Scientific.hpp>
#include <Data/Seqtable/Seq.hpp>
#include <Data/Serialize.hpp>
#include <Data/Serialize/Text.hpp>
#include <Data/Snocrope.hpp>
#include <Data/Tagged.hpp>
#include <Data/These.hpp>
#include <Data/Twinfold.hpp>
#include <Layoutic.hpp>
#include <Layoutic/Render/String.hpp>
#include <Math/NumberTheory/Logarithms.hpp>
#include <System/Console/ANSI.hpp>
#include <System/IO/Temp.hpp>
#include <System/Locale.hpp>
#include <System/ProgressBar.hpp>
#include <System/Random/Forkrand.hpp>
#include <Text/PrettyPrint/ANSI/Tintra.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>
#include <WithIndex.hpp>

#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace tarnik;

using enum System::Console::ANSI::Types::Color;
using enum System::Console::ANSI::Types::ColorIntensity;
using enum System::Console::ANSI::Types::ConsoleLayer;
using enum System::Console::ANSI::Types::BlinkSpeed;
using enum System::Console::ANSI::Types::Underlining;
using enum System::Console::ANSI::Types::ConsoleIntensity;

namespace {

using Data::Int::Int;

void platform() {
  int runs = 0;
  // The lambda captures the local counter by reference, so the deferred value must be forced
  // before this function returns.
  auto answer = Data::Lazy::delay([&] {
    ++runs;
    return Int{6} * 7;
  });
  // Since C++17 the operands of a chain of << are evaluated left to right, so the force runs the
  // lambda before the counter is read, and the line prints 42 with a count of 1.
  std::cout << "platform: deferred " << answer.force() << " (computed " << runs << " time)\n";
  // The two divisions differ only when the exact quotient is negative and not whole: -3.5 goes
  // down to -4 with div and towards zero to -3 with quot.
  std::cout << "platform: floor division -7 div 2 = " << Data::Int::div(Int{-7}, Int{2})
            << ", truncating -7 quot 2 = " << Data::Int::quot(Int{-7}, Int{2}) << "\n";
  // The quotient is discarded because only the exception matters. Just arithmetic exceptions are
  // handled here; another kind would leave the function and, as main has no handler, end the
  // program.
  try {
    Data::Int::quot(Int{1}, Int{0});
  } catch (const Control::Exception::ArithException& e) {
    std::cout << "platform: 1 quot 0 raises \"" << e.what() << "\"\n";
  }
  std::cout << "platform: show of a list of pairs " << Text::Show::show(std::vector<std::pair<Int, bool>>{{-1, true}, {2, false}})
            << "\n";
}

void raduda() {
  namespace S = Data::Raduda::Fusion::Stream::Monadic;
  using Data::Raduda::Fusion::Util::Id;
  // The arguments are start, step and count, so the stream runs from 1 to 100 and the filter
  // leaves the fifty odd numbers 1, 3, ..., 99.
  auto odd = S::filter([](Int x) { return x % 2 != 0; }, S::enumFromStepN<Id>(Int{1}, Int{1}, Int{100}));
  auto squares = S::map([](Int x) { return x * x; }, odd);
  // The fold starts from 0, which would also be the answer for an empty stream. Here it adds 1 + 9
  // + 25 + ... + 9801 = 166650.
  std::cout << "raduda: sum of the odd squares up to 99^2 = "
            << S::foldlPrime([](Int a, Int x) { return a + x; }, Int{0}, squares) << "\n";
}

void radixlen() {
  using namespace Math::NumberTheory::Logarithms;
  // 10^100 is far outside the 64-bit range, hence the arbitrary-precision type for both the base
  // and the result.
  Data::Integer::Integer googol = Data::Integer::pow(Data::Integer::Integer{10}, Int{100});
  // The logarithms are whole numbers rounded down: 100 for base 10, 332 for base 2 (332.19...) and
  // 118 for base 7 (118.3...). integerLogBase takes the base first.
  std::cout << "radixlen: log10 of a googol = " << integerLog10(googol) << ", log2 = " << integerLog2(googol)
            << ", log base 7 = " << integerLogBase(Data::Integer::Integer{7}, googol) << "\n";
}

void forkrand() {
  using namespace System::Random::Forkrand;
  // Drawing a word also returns the generator to carry on with. The split below must use that
  // successor, since the generator from the seed would give the same word again. The fixed seed
  // keeps the output the same on each run.
  auto [word, next] = nextWord64(mkForkrandGen(42));
  auto [left, right] = splitForkrandGen(next);
  std::cout << "forkrand: first word from seed 42 = " << word << "; split halves differ: "
            << (nextWord64(left).first != nextWord64(right).first ? "yes" : "no") << "\n";
}

void ansi() {
  using namespace System::Console::ANSI;
  using namespace System::Console::ANSI::Types;
  std::string red = setSGRCode({SetColor{Foreground, Vivid, Red}});
  // Written straight after the coloured words, so that the colour does not carry over into the
  // rest of the output.
  std::string reset = setSGRCode({Reset{}});
  // The same sequence is sent twice: raw, where the terminal acts on it, and through show, which
  // escapes the control character so that it can be read.
  std::cout << "chromadrive: " << red << "vivid red" << reset << " is written as " << Text::Show::show(red) << "\n";
  std::cout << "chromaset: " << Text::Show::show(SGR{SetColor{Background, Dull, Blue}}) << "\n";
}

void hamtry() {
  namespace HM = Data::HashMap::Lazy;
  using Data::Int::Int;
  auto m = HM::fromList(std::vector<std::pair<Int, Int>>{{2, 20}, {1, 10}});
  // Key 1 is already present, so the function combines the two values, 5 + 10 = 15, instead of
  // replacing the old one. The result is a separate map, and m keeps 10 under that key.
  auto m2 = HM::insertWith([](Int nw, Int old) { return nw + old; }, Int{1}, Int{5}, m);
  std::cout << "hamtry: " << Text::Show::show(m2) << "; the old map is still " << Text::Show::show(m) << "\n";
}

void utilities() {
  std::cout << "keyform: nil is " << Data::Keyform::toString(Data::Keyform::nil()) << "\n";
  auto text = Data::CompactStr::fromString(U"h\u00e9llo");
  std::cout << "compactstr: " << Data::CompactStr::length(text) << " characters in " << text.size() << " bytes\n";
  // The separator is the two-character string, comma and space, and is not part of the pieces,
  // which are "a", "b" and "c".
  auto pieces = Data::List::Split::splitOn(std::string_view(", "), std::string_view("a, b, c"));
  std::cout << "split: " << pieces.size() << " pieces\n";
  // cons adds at the front and snoc at the back, so the elements end up in the order 1, 2, 3.
  auto rope = Data::Snocrope::snoc(Data::Snocrope::cons(1, Data::Snocrope::singleton(2)), 3);
  std::cout << "snocrope: " << Text::Show::show(rope) << "\n";
  // This prints the locale's format pattern, not a formatted date.
  std::cout << "timelore: dates as " << System::Locale::dateFmt(System::Locale::defaultTimeLocale()) << "\n";
  System::ProgressBar::Style<int> style = System::ProgressBar::defStyle<int>();
  // A constant width keeps the bar independent of the size of the terminal.
  style.styleWidth = System::ProgressBar::ConstantWidth{30};
  // One instant serves as both ends of the timing below, so the elapsed time is zero.
  auto now = Data::Time::Clock::getCurrentTime();
  std::cout << "gaugeline: "
            << System::ProgressBar::renderProgressBar(style, System::ProgressBar::Progress<int>{3, 10, 0},
                                                      System::ProgressBar::Timing{now, now})
            << "\n";
}


void seqtable() {
  namespace S = Data::Seqtable::Seq;
  auto m = S::fromList<std::string, Int>({{"b", 1}, {"a", 2}, {"c", 3}});
  // The map is moved in and the result assigned back, so m is valid again after this statement.
  // Only the value under b changes, from 1 to 9; the order stays b, a, c, as first listed.
  m = S::insert(std::string("b"), Int{9}, std::move(m));
  std::cout << "seqtable: " << Text::Show::show(m) << " (b keeps its place)\n";
}

void layoutic() {
  namespace L = Layoutic;
  // sep puts the words on one line if they fit and otherwise one per line. "one two three" takes
  // 13 columns, so it fits in 40 but not in 8.
  auto words = L::sep(std::vector<L::Doc<int>>{L::fromString<int>("one"), L::fromString<int>("two"),
                                                L::fromString<int>("three")});
  auto at = [&](Int w) {
    // The ribbon fraction 1.0 lets text fill the whole line, so the width w is the only limit.
    return L::Render::String::renderString(L::layoutPretty(L::LayoutOptions{L::AvailablePerLine{w, 1.0}}, words));
  };
  // The narrow layout goes through show so that its line breaks appear as escapes and the report
  // stays on one line.
  std::cout << "layoutic: at width 40 \"" << at(40) << "\", at width 8 " << Text::Show::show(at(8)) << "\n";
}

void chromadoc() {
  namespace T = Text::PrettyPrint::ANSI::Tintra;
  T::Doc d = T::list({T::red(T::text("red")), T::bold(T::text("bold"))});
  std::cout << "chromadoc: " << T::displayS(T::renderPretty(1.0f, 80, d))("") << "\n";
}

void argwise() {
  using namespace Argwise;
  Parser<std::string> p = strOption(long_("output") | metavar("FILE"));
  // The misspelt option name is deliberate input: the parser knows only --output, so parsing must
  // fail, and the next line relies on that when it dereferences the failure.
  auto r = execParserPure(defaultPrefs(), info(withHelper(p)), {"--outptu", "x"});
  std::string failure = renderFailure(*r.failure(), "prog").first;
  // Keeps just the message before the usage text. If the marker is not found, find gives npos and
  // substr returns the whole string.
  std::cout << "argwise: " << failure.substr(0, failure.find("\n\nUsage")) << "\n";
}

void grainpack() {
  namespace S = Data::Serialize;
  std::pair<Int, std::vector<double>> value{42, {0.5, -2}};
  auto bytes = S::encode(value);
  // decode cannot deduce what the bytes hold, so it is given the type that was encoded; decltype
  // keeps the two in step.
  std::cout << "grainpack: " << Text::Show::show(value) << " in " << bytes.size() << " bytes, read back as "
            << Text::Show::show(S::decode<decltype(value)>(bytes)) << "\n";
  // In UTF-8 the h takes one byte and the accented e two, so the encoding is 8 + 3 = 11 bytes.
  auto text = Data::Text::pack("h\u00e9");
  std::cout << "grainstr: the text " << Text::Show::show(text) << " is " << S::encode(text).size()
            << " bytes: its UTF-8 after an 8-byte length\n";
}

void scientific() {
  // Parsed from text rather than from a double literal, so the decimal is held exactly. The sum is
  // then exactly 0.3, while the doubles give 0.30000000000000004.
  auto tenth = Text::Read::read<Data::Scientific::Scientific>("0.1");
  auto fifth = Text::Read::read<Data::Scientific::Scientific>("0.2");
  std::cout << "scientific: 0.1 + 0.2 = " << Text::Show::show(tenth + fifth) << " (as doubles "
            << Text::Show::show(0.1 + 0.2) << ")\n";
}

struct Task {
  std::string name;
  Int priority;
  std::vector<std::string> tags;
};
// The argument carries only a type. Because Task is a template argument of type_identity, an
// unqualified call finds this overload by argument-dependent lookup, even in the unnamed
// namespace. The quoted names are separate from the member names, so renaming a member does not
// change its string here.
constexpr auto describe(std::type_identity<Task>) {
  return Data::Derive::record("Task", Data::Derive::field("name", &Task::name),
                              Data::Derive::field("priority", &Task::priority), Data::Derive::field("tags", &Task::tags));
}

void json() {
  Task t{"water the plants", 2, {"home", "daily"}};
  // The compact form is encoded from an explicitly built JSON value, whereas the pretty encoder
  // below takes the Task itself.
  std::cout << "jsonic: " << Data::Jsonic::Encode::encode(Data::Jsonic::toJSON(t)) << "\n";
  std::cout << "jsonshine:\n" << Data::Jsonic::Encode::Pretty::encodePretty(t) << "\n";
}

void digitfile() {
  namespace X = Data::IDX;
  namespace U = Data::Raduda::Unboxed;
  System::IO::Temp::withSystemTempDirectory("tour", [](const std::string& dir) {
    // The dimensions 2 and 3 call for exactly the six elements given, each within an unsigned
    // byte. By the data file layout this makes 4 header bytes, 2 * 4 bytes of dimensions and 6 of
    // elements, 18 in all.
    X::IDXData image = X::IDXInts{X::IDXContentType::IDXUnsignedByte, U::fromList(std::vector<Int>{2, 3}),
                                  U::fromList(std::vector<Int>{0, 1, 2, 3, 4, 5})};
    X::encodeIDXFile(image, dir + "/image.idx");
    // Forced inside the callback, while the folder and the file in it still exist.
    auto back = X::decodeIDXFile(dir + "/image.idx").force();
    std::cout << "digitfile: a 2x3 image written to a file and read back: dimensions "
              << Text::Show::show(U::toList(X::idxDimensions(*back))) << ", values "
              << Text::Show::show(U::toList(X::idxIntContent(*back))) << "\n";
    // Keeps the last path component. Without a slash, npos + 1 wraps to 0 and the whole path is
    // printed.
    std::cout << "temporary: the folder " << dir.substr(dir.rfind('/') + 1) << " goes away after the call\n";
    return 0;
  });
}

// An empty tag used only as a type argument; no object of it is created.
struct Metres {};

void algebra() {
  Data::Tagged::Tagged<Metres, double> length{3.5};
  std::cout << "tagged: " << Data::Tagged::untag(length) << " metres, the unit only in the type\n";
  // One step of the unfolding: 0 stops and a positive n leaves n - 1, so 5 becomes five nested
  // layers around an empty one. A negative start would never reach 0.
  auto down = [](Int n) { return n == 0 ? std::optional<Int>() : std::optional<Int>(n - 1); };
  // The matching step of the fold: an empty layer counts 0, another adds 1 to the count below it.
  // The first * opens the optional and the second forces the deferred count, so the five layers
  // give 5.
  auto count = [](const std::optional<Data::Lazy::Lazy<Int>>& l) { return l ? 1 + **l : Int(0); };
  auto five = Data::Recursor::Fix<Data::Maybe::Maybe>(Data::Recursor::unfoldFix(down, Int{5}));
  std::cout << "recursor: a natural number as a fixed point, folded back: " << Data::Recursor::foldFix<Int>(count, five)
            << "\n";
  std::pair<std::pair<Int, std::string>, char32_t> nested{{1, "two"}, U'3'};
  std::cout << "rebracket: " << Text::Show::show(nested) << " regrouped is "
            << Text::Show::show(Data::Bifunctor::Rebracket::rebracket(nested)) << ", swapped "
            << Text::Show::show(Data::Bifunctor::Swap::swap(std::pair<Int, char32_t>{1, U'a'})) << "\n";
  using IO = Control::Monad::IO::IO;
  auto ref = Data::IORef::newIORef(Int{1});
  // The effect shows only through the reference, which then reads 10, so this must come before the
  // line that prints it.
  Data::Refslot::opDollarTilde<IO>(ref, [](Int x) { return x * 10; });
  std::cout << "refslot: a reference set to 1, then modified by *10: " << Data::Refslot::get<IO>(ref) << "\n";
  // The target monad is named explicitly because the plain integer argument says nothing about it.
  std::cout << "hoistery: an IO value lifted into an optional layer: "
            << Text::Show::show(Control::Monad::Base::liftBase<Control::Monad::Trans::Maybe::MaybeT<IO>>(Int{7}).runMaybeT)
            << "\n";
  using These = Data::These::These<Int, std::string>;
  // One handler per case, left only, right only and both, with a common string result. The calls
  // below give "only 1" and "2 and two".
  auto describeIt = [](const These& t) {
    return Data::These::these([](Int a) { return "only " + std::to_string(a); },
                              [](const std::string& b) { return "only " + b; },
                              [](Int a, const std::string& b) { return std::to_string(a) + " and " + b; }, t);
  };
  std::cout << "these: " << describeIt(These(Data::These::This<Int>{1})) << "; " << describeIt(These(2, "two"))
            << "\n";
}

void indexed() {
  Data::List::List<std::string> words{"zero", "one", "two"};
  auto numbered = WithIndex::imap([](Int i, const std::string& w) { return std::to_string(i) + ":" + w; }, words);
  std::cout << "keywalk: " << Text::Show::show(numbered) << "\n";
  namespace HM = Data::HashMap::Lazy;
  auto stock = HM::fromList(std::vector<std::pair<std::string, Int>>{{"pears", 3}, {"figs", 5}});
  // The key is ignored. The rest of the fold arrives deferred and has to be forced to be counted;
  // as addition does not depend on order, the map's iteration order cannot change the total, 3 + 5
  // = 8.
  auto total = WithIndex::ifoldr([](const std::string&, Int n, Data::Lazy::Lazy<Int> rest) { return n + rest.force(); },
                                 Int{0}, stock);
  std::cout << "keywalkplus: a hash map folded with its keys: " << total << " items\n";
}

void comonad() {
  namespace St = Control::Comonad::Store;
  // A store: a rule over every position and a focus. extend runs the
  // neighbour rule at every position at once.
  auto w = St::store([](const Int& i) { return i * i; }, Int{3});
  // At position i the rule gives (i + 1)^2 - i^2 = 2i + 1: peeks reads the square one step beyond
  // the focus and extract the one at the focus. That is 7 at 3 and 21 at 10.
  auto diff = St::extend([](const auto& s) { return St::peeks([](Int i) { return i + 1; }, s) - St::extract(s); }, w);
  std::cout << "comonad: squares around 3 give the difference " << St::extract(diff) << ", and at 10 "
            << St::peek(Int{10}, diff) << "\n";
}

void twinfold() {
  Data::List::List<Int> xs{1, 2, 3};
  Data::List::List<std::string> ys{"a", "b"};
  // Both results are as long as the longer list. The third element has no partner, so align gives
  // 3 as a left-only value and padZip pairs it with an absent second half.
  std::cout << "twinfold: aligned " << Text::Show::show(Data::Twinfold::align(xs, ys)) << ", padded "
            << Text::Show::show(Data::Twinfold::padZip(xs, ys)) << "\n";
}

}  // namespace

// The sections share no variables, so their order decides only the order of the output. An
// exception that leaves one of them ends the program before the later ones run.
int main() {
  std::cout << "tarnik example\n";
  platform();
  raduda();
  hamtry();
  seqtable();
  layoutic();
  ansi();
  chromadoc();
  argwise();
  grainpack();
  radixlen();
  forkrand();
  scientific();
  json();
  digitfile();
  utilities();
  algebra();
  indexed();
  comonad();
  twinfold();
  return 0;
}
