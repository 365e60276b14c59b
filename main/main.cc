// hcmain: the main program, started without arguments in the data folder.
#include <unistd.h>

#include <iostream>

#include "main/hcmain.h"
#include "screen/terminal_backend.h"

int main() {
  using namespace tallyhawk;
  screen::TerminalBackend backend;
  screen::SystemProcess process;
  hcmain::Environment env{backend,
                          process,
                          ".",
                          screen::ProgramDir(),
                          {std::cin, std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1}};
  try {
    return hcmain::Run(env);
  } catch (const std::exception& e) {
    backend.Suspend();
    std::cerr << "hcmain: " << e.what() << '\n';
    return 1;
  }
}
