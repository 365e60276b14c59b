// The table of subcommands. To add one, write its file (say handicap_command.cc with
// `Command HandicapCommand()`), declare the function below and add one line to the
// table; list the file in tools/CMakeLists.txt.
#include "command.h"

namespace tallyhawk::tools {

Command InitCommand();
Command ImportCommand();
Command RecomputeCommand();
Command MethodCommand();
Command GroupCommand();
Command HandicapCommand();
Command ExportCommand();
Command ChartCommand();
Command SearchCommand();

std::span<const Command> Commands() {
  // One command a line, in the order the usage text lists them.
  // clang-format off
  static const Command kTable[] = {
      InitCommand(),
      ImportCommand(),
      RecomputeCommand(),
      MethodCommand(),
      GroupCommand(),
      HandicapCommand(),
      ExportCommand(),
      ChartCommand(),
      SearchCommand(),
  };
  // clang-format on
  return kTable;
}

}  // namespace tallyhawk::tools
