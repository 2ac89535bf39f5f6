// A small task list's command line: options, a command group, help,
// "Did you mean" suggestions and shell completion.
//
//   tasks --help
//   tasks add --priority 2 "water the plants"
//   source <(tasks --bash-completion-script "$(command -v tasks)")
#include <Argwise.hpp>

#include <iostream>
#include <string>
#include <variant>
#include <vector>

using namespace tarnik;
using namespace tarnik::Argwise;

// Both fields are set from the two parsers given to construct, in declaration order, so a
// reordering here has to be matched there.
struct Add {
  int priority;
  std::vector<std::string> words;
};
struct List {
  bool all;
};
using Command = std::variant<Add, List>;

struct Options {
  bool verbose;
  std::string color;
  Command command;
};

int main(int argc, char** argv) {
  // The map wraps Add in Command because the two subcommands are joined with | below and share one
  // result type.
  Parser<Command> add =
      construct<Add>(option(auto_<int>(), long_("priority") | short_('p') | metavar("N") | value(1) | showDefault() |
                                              help("How urgent the task is")),
                     some(strArgument(metavar("WORDS") | help("What to do"))))
          .map([](const Add& a) { return Command(a); });
  Parser<Command> list =
      construct<List>(switch_(long_("all") | short_('a') | help("Show finished tasks too"))).map([](const List& l) {
        return Command(l);
      });
  // The parsers stand in the order of the fields of Options: verbose, color, command.
  Parser<Options> options = construct<Options>(
      switch_(long_("verbose") | short_('v') | help("Say what is going on")),
      strOption(long_("color") | metavar("WHEN") | value(std::string("auto")) |
                completeWith({"always", "auto", "never"}) | help("When to use colours")),
      hsubparser(command("add", info(add, progDesc("Add a task"))) |
                 command("list", info(list, progDesc("List the tasks")))));
  Options o = execParser(info(withHelper(options), progDesc("Keeps a list of tasks.")), argc, argv);

  // Flags print as 0 or 1, since boolalpha is not set: "tasks list --all" gives "verbose=0
  // color=auto list all=1".
  std::cout << "verbose=" << o.verbose << " color=" << o.color;
  // get_if yields null when the variant holds the other alternative. With only two alternatives,
  // the else branch can call std::get<List> directly; a third command would need its own test.
  if (auto* a = std::get_if<Add>(&o.command)) {
    std::cout << " add priority=" << a->priority;
    for (const auto& w : a->words) std::cout << " " << w;
  } else {
    std::cout << " list all=" << std::get<List>(o.command).all;
  }
  std::cout << "\n";
}
