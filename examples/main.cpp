// Loads every library of the suite and exercises a little of each.
#include <Control/Exception.hpp>
#include <Data/Int.hpp>
#include <Data/Integer.hpp>
#include <Data/Lazy.hpp>
#include <Data/HashMap/Lazy.hpp>
#include <Data/Raduda/Fusion/Stream/Monadic.hpp>
#include <Math/NumberTheory/Logarithms.hpp>
#include <System/Console/ANSI.hpp>
#include <System/Random/Forkrand.hpp>
#include <Data/CompactStr.hpp>
#include <Data/Keyform.hpp>
#include <Data/List/Split.hpp>
#include <Data/Snocrope.hpp>
#include <System/Locale.hpp>
#include <System/ProgressBar.hpp>
#include <Text/Show.hpp>

#include <iostream>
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
  auto answer = Data::Lazy::delay([&] {
    ++runs;
    return Int{6} * 7;
  });
  std::cout << "platform: deferred " << answer.force() << " (computed " << runs << " time)\n";
  std::cout << "platform: floor division -7 div 2 = " << Data::Int::div(Int{-7}, Int{2})
            << ", truncating -7 quot 2 = " << Data::Int::quot(Int{-7}, Int{2}) << "\n";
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
  auto odd = S::filter([](Int x) { return x % 2 != 0; }, S::enumFromStepN<Id>(Int{1}, Int{1}, Int{100}));
  auto squares = S::map([](Int x) { return x * x; }, odd);
  std::cout << "raduda: sum of the odd squares up to 99^2 = "
            << S::foldlPrime([](Int a, Int x) { return a + x; }, Int{0}, squares) << "\n";
}

void radixlen() {
  using namespace Math::NumberTheory::Logarithms;
  Data::Integer::Integer googol = Data::Integer::pow(Data::Integer::Integer{10}, Int{100});
  std::cout << "radixlen: log10 of a googol = " << integerLog10(googol) << ", log2 = " << integerLog2(googol)
            << ", log base 7 = " << integerLogBase(Data::Integer::Integer{7}, googol) << "\n";
}

void forkrand() {
  using namespace System::Random::Forkrand;
  auto [word, next] = nextWord64(mkForkrandGen(42));
  auto [left, right] = splitForkrandGen(next);
  std::cout << "forkrand: first word from seed 42 = " << word << "; split halves differ: "
            << (nextWord64(left).first != nextWord64(right).first ? "yes" : "no") << "\n";
}

void ansi() {
  using namespace System::Console::ANSI;
  using namespace System::Console::ANSI::Types;
  std::string red = setSGRCode({SetColor{Foreground, Vivid, Red}});
  std::string reset = setSGRCode({Reset{}});
  std::cout << "chromadrive: " << red << "vivid red" << reset << " is written as " << Text::Show::show(red) << "\n";
  std::cout << "chromaset: " << Text::Show::show(SGR{SetColor{Background, Dull, Blue}}) << "\n";
}

void hamtry() {
  namespace HM = Data::HashMap::Lazy;
  using Data::Int::Int;
  auto m = HM::fromList(std::vector<std::pair<Int, Int>>{{2, 20}, {1, 10}});
  auto m2 = HM::insertWith([](Int nw, Int old) { return nw + old; }, Int{1}, Int{5}, m);
  std::cout << "hamtry: " << Text::Show::show(m2) << "; the old map is still " << Text::Show::show(m) << "\n";
}

void utilities() {
  std::cout << "keyform: nil is " << Data::Keyform::toString(Data::Keyform::nil()) << "\n";
  auto text = Data::CompactStr::fromString(U"h\u00e9llo");
  std::cout << "compactstr: " << Data::CompactStr::length(text) << " characters in " << text.size() << " bytes\n";
  auto pieces = Data::List::Split::splitOn(std::string_view(", "), std::string_view("a, b, c"));
  std::cout << "split: " << pieces.size() << " pieces\n";
  auto rope = Data::Snocrope::snoc(Data::Snocrope::cons(1, Data::Snocrope::singleton(2)), 3);
  std::cout << "snocrope: " << Text::Show::show(rope) << "\n";
  std::cout << "timelore: dates as " << System::Locale::dateFmt(System::Locale::defaultTimeLocale()) << "\n";
  System::ProgressBar::Style<int> style = System::ProgressBar::defStyle<int>();
  style.styleWidth = System::ProgressBar::ConstantWidth{30};
  auto now = Data::Time::Clock::getCurrentTime();
  std::cout << "gaugeline: "
            << Data::Text::Lazy::unpack(System::ProgressBar::renderProgressBar(
                   style, System::ProgressBar::Progress<int>{3, 10, 0}, System::ProgressBar::Timing{now, now}))
            << "\n";
}

}  // namespace

int main() {
  std::cout << "tarnik example\n";
  platform();
  raduda();
  radixlen();
  forkrand();
  ansi();
  hamtry();
  utilities();
  return 0;
}
