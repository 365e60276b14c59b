#include "handicapper_main.h"

#include <exception>
#include <iostream>

#include "handicapper_program.h"
#include "screen/process.h"
#include "screen/terminal_backend.h"

namespace tallyhawk::handicap {

int HandicapperMain(Variant variant) {
  try {
    screen::TerminalBackend backend;
    screen::SystemProcess process;
    return RunHandicapperProgram(
        {variant, backend, process, screen::ResourceDir(), ".", std::cerr});
  } catch (const std::exception& e) {
    // The terminal could not be taken (or was lost): the back-end has restored it.
    std::cerr << ProgramName(variant) << ": " << e.what() << "\n";
    return 1;
  } catch (const screen::InputClosed& e) {
    // No one can answer any more: no way back to hcmain either.
    std::cerr << ProgramName(variant) << ": " << e.what() << "\n";
    return 1;
  }
}

}  // namespace tallyhawk::handicap
