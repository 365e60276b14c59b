// The tool's command line: finds the subcommand, runs it, and maps its errors to the
// exit codes of command.h. The program's main is a call to RunTool.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace tallyhawk::tools {

// argv-style arguments without the program name: {"import", "games.csv"}.
int RunTool(std::span<const std::string> args, std::ostream& out, std::ostream& err,
            const std::string& workDir = ".");

}  // namespace tallyhawk::tools
