// hcintro: the disclaimer, then hcmain.
#include <iostream>
#include <string>

#include "intro.h"
#include "screen/terminal_backend.h"

int main(int argc, char** argv) {
  using namespace tallyhawk;
  const std::string usage =
      "usage: hcintro [--help]\n\n"
      "hcintro starts Tallyhawk, the professional-football handicapping system: it\n"
      "shows the disclaimer and, on the Space bar, starts hcmain, the main program.\n\n" +
      screen::DataFolderUsage(screen::ProgramDir());
  // When the command line is answered here, such as for --help, main exits with the returned
  // status.
  if (auto status = screen::AnswerCommandLine({argv + 1, argv + argc}, "hcintro", usage, std::cout,
                                              std::cerr))
    return *status;
  screen::SystemProcess process;
  try {
    // Built inside the try, so a terminal that cannot be set up is reported with status 1.
    screen::TerminalBackend terminal;
    return launcher::RunIntro(terminal, process, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "hcintro: " << e.what() << "\n";
    return 1;
  } catch (const screen::InputClosed& e) {  // the terminal is restored by now
    std::cerr << "hcintro: " << e.what() << "\n";
    return 1;
  }
}
