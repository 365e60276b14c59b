// A subcommand of the tallyhawk tool, and what every subcommand is given.
//
// Each subcommand lives in its own file (init_command.cc, import_command.cc, ...) and
// is listed once in the table of command_table.cc; the dispatcher (dispatcher.h)
// finds it by name, runs it and turns its errors into exit codes.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tallyhawk::tools {

// Exit codes of the tool.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// What a command runs with: its arguments (after the command name), the folder that
// stands for the current directory, and where it writes.
struct ToolContext {
  std::vector<std::string> args;
  std::filesystem::path workDir = ".";
  std::ostream& out;
  std::ostream& err;
  // Standard error as it is, for a progress line of the tool's own words and numbers
  // that redraws itself with a carriage return (err would show it escaped). Null: no
  // progress line.
  std::ostream* progress = nullptr;
};

// The command line is wrong: the dispatcher prints the message and the command's
// usage, and exits with kExitUsage.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The command cannot do its work: the dispatcher prints "tallyhawk CMD: message" and
// exits with kExitFailure. The message says what is wrong and what to do.
class ToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Command {
  std::string_view name;
  std::string_view synopsis;  // "import FILE [--seasons FIRST-LAST] [--add-teams]"
  std::string_view summary;   // one line for the command list
  std::string_view help;      // the options and what the command does, for "help CMD"
  // Returns the exit code; throws UsageError or ToolError.
  std::function<int(ToolContext&)> run;
};

// Every command, in the order the usage text lists them.
std::span<const Command> Commands();

}  // namespace tallyhawk::tools
