// A program for the shell tests with the shape of a usual tool: subcommands,
// a positional file argument (after a required and after an optional
// positional), an option with fixed words and a text option whose words
// hold spaces. It writes what it parsed, each item followed by a NUL byte,
// to the file named by $RECORD.
#include <Argwise.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace tarnik;
using namespace tarnik::Argwise;

struct Command {
  std::string name;
  std::vector<std::string> words;
};

struct Args {
  std::string color;
  std::string label;
  Command command;
};

Parser<std::string> file() { return strArgument(metavar("FILE") | action("file") | help("What to ship")); }

int main(int argc, char** argv) {
  Parser<Command> send = apply([](const std::string& dock, const std::string& f) { return Command{"send", {dock, f}}; },
                               strArgument(metavar("DOCK") | completeWith({"dock", "deck"})), file());
  Parser<Command> stow = apply(
      [](const std::optional<std::string>& shelf, const std::string& f) {
        return Command{"stow", shelf ? std::vector<std::string>{*shelf, f} : std::vector<std::string>{f}};
      },
      optional(strArgument(metavar("SHELF") | completeWith({"top", "low"}))), file());
  Parser<Args> args = construct<Args>(
      strOption(long_("color") | metavar("WHEN") | value(std::string("auto")) |
                completeWith({"always", "auto", "never"}) | help("When to use colours")),
      strOption(long_("label") | metavar("TEXT") | value(std::string()) |
                completeWith({"one", "two words", "two wide words"}) | help("A label for the parcel")),
      hsubparser(command("send", info(send, progDesc("Send a file to a dock"))) |
                 command("stow", info(stow, progDesc("Stow a file on a shelf")))));
  Args a = execParser(info(withHelper(args), progDesc("Ships files.")), argc, argv);
  const char* record = std::getenv("RECORD");
  if (record == nullptr) return 0;
  // Written aside and renamed, so that the whole record appears at once.
  std::string part = std::string(record) + ".part";
  {
    std::ofstream out(part, std::ios::binary);
    out << a.color << '\0' << a.label << '\0' << a.command.name << '\0';
    for (const auto& w : a.command.words) out << w << '\0';
  }
  std::rename(part.c_str(), record);
}
