// hcintro: the disclaimer, then hcmain.
#include <iostream>

#include "intro.h"
#include "screen/terminal_backend.h"

int main() {
  using namespace tallyhawk;
  screen::SystemProcess process;
  try {
    screen::TerminalBackend terminal;
    return launcher::RunIntro(terminal, process, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "hcintro: " << e.what() << "\n";
    return 1;
  }
}
