/*
 * Builds the escape code for a vivid red foreground, prints its shown form, and reports through
 * the exit status whether it matches the expected sequence.
 */
#include <System/Console/ANSI.hpp>
#include <Text/Show.hpp>

#include <iostream>
#include <string>

using namespace tarnik;
using System::Console::ANSI::Types::Color;
using System::Console::ANSI::Types::ColorIntensity;
using System::Console::ANSI::Types::ConsoleLayer;

int main() {
  std::string red = System::Console::ANSI::setSGRCode(
      {System::Console::ANSI::Types::SetColor{ConsoleLayer::Foreground, ColorIntensity::Vivid, Color::Red}});
  std::cout << Text::Show::show(red) << "\n";
  return red == "\x1b[91m" ? 0 : 1;
}
