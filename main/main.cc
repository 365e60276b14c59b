// hcmain: the main program, started without arguments in the data folder.
#include <unistd.h>

#include <iostream>
#include <optional>

#include "hcmain.h"
#include "screen/terminal_backend.h"

int main() {
  using namespace tallyhawk;
  std::optional<screen::TerminalBackend> terminal;
  screen::SystemProcess process;
  hcmain::Environment env{[&]() -> screen::Backend& { return terminal.emplace(); },
                          process,
                          ".",
                          screen::ResourceDir(),
                          {std::cin, std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1}};
  try {
    return hcmain::Run(env);
  } catch (const std::exception& e) {
    if (terminal) terminal->Suspend();
    std::cerr << "hcmain: " << e.what() << '\n';
    return 1;
  }
}
