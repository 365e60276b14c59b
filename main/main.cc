// hcmain: the main program, started without arguments in the data folder.
#include <unistd.h>

#include <iostream>
#include <optional>
#include <string>

#include "hcmain.h"
#include "screen/terminal_backend.h"

int main(int argc, char** argv) {
  using namespace tallyhawk;
  // The usage text ends with the data-folder part, which is built from the program's own
  // directory.
  const std::string usage =
      "usage: hcmain [--help]\n\n"
      "hcmain is the main program of Tallyhawk, the professional-football handicapping\n"
      "system: the menus for games, lines, scores, ratings, methods, groups and\n"
      "selections. hcintro starts it after its disclaimer.\n\n" +
      screen::DataFolderUsage(screen::ProgramDir());
  // A status from AnswerCommandLine ends the program with that status; an empty result lets the
  // menus start.
  if (auto status =
          screen::AnswerCommandLine({argv + 1, argv + argc}, "hcmain", usage, std::cout, std::cerr))
    return *status;
  std::optional<screen::TerminalBackend> terminal;
  screen::SystemProcess process;
  // The terminal backend is only constructed when Run takes the terminal, so failures before that
  // point still write to the plain console.
  hcmain::Environment env{[&]() -> screen::Backend& { return terminal.emplace(); },
                          process,
                          ".",
                          screen::ResourceDir(),
                          {std::cin, std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1}};
  try {
    return hcmain::Run(env);
  } catch (const std::exception& e) {
    // Suspending the terminal first, when it was taken, gives the screen back before the reason is
    // printed.
    if (terminal) terminal->Suspend();
    std::cerr << "hcmain: " << e.what() << '\n';
    return 1;
  } catch (const screen::InputClosed& e) {
    if (terminal) terminal->Suspend();
    std::cerr << "hcmain: " << e.what() << '\n';
    return 1;
  }
}
