// A program for the shell tests. Its words complete from the lines of the
// file named by $CANDIDATES (a completer whose words come from data), and
// the value of --file completes from the file names in the directory. It
// writes the value of --file and then its words, each followed by a NUL
// byte, to the file named by $RECORD.
#include <Argwise.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace tarnik;
using namespace tarnik::Argwise;

struct Args {
  std::string file;
  std::vector<std::string> words;
};

std::vector<std::string> candidates() {
  std::vector<std::string> out;
  const char* from = std::getenv("CANDIDATES");
  if (from == nullptr) return out;
  std::ifstream in(from);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

int main(int argc, char** argv) {
  Parser<Args> args = construct<Args>(
      strOption(long_("file") | metavar("FILE") | value(std::string()) | action("file")),
      many(strArgument(metavar("WORD") | completer(Builder::Completer::listIOCompleter(candidates)))));
  Args a = execParser(info(args), argc, argv);
  const char* record = std::getenv("RECORD");
  if (record == nullptr) return 0;
  // Written aside and renamed, so that the whole record appears at once.
  std::string part = std::string(record) + ".part";
  {
    std::ofstream out(part, std::ios::binary);
    out << a.file << '\0';
    for (const auto& w : a.words) out << w << '\0';
  }
  std::rename(part.c_str(), record);
}
