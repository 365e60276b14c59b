/*
 * Turns the command line into one run of a subcommand from the command table: help and version are
 * answered first, an unknown name prints the general usage to the error stream, and a --help or -h
 * anywhere after the name prints that command's usage instead of running it. Errors a command
 * throws are caught by kind and become one message line; a usage error also prints the command's
 * usage and returns kExitUsage, the other kinds kExitFailure. RunTool wraps both output streams in
 * Printable buffers and passes the unwrapped error stream alongside.
 */
#include "dispatcher.h"

#include <exception>

#include "command.h"
#include "printable.h"
#include "store/record_store.h"
#include "store/shared_files.h"

namespace tallyhawk::tools {
namespace {

// The release, from the project's version in CMakeLists.txt.
constexpr const char* kVersion = TALLYHAWK_VERSION;

const Command* FindCommand(std::string_view name) {
  for (const Command& c : Commands()) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

void PrintUsage(std::ostream& os) {
  os << "usage: tallyhawk COMMAND [ARGUMENTS]\n\n"
        "The companion tool of the Tallyhawk handicapping system. Commands other than\n"
        "init work on the data folder that is the current directory.\n\n"
        "commands:\n";
  for (const Command& c : Commands()) {
    os << "  " << c.synopsis << "\n      " << c.summary << "\n";
  }
  os << "\n'tallyhawk help COMMAND' tells more about one command; 'tallyhawk version'\n"
        "prints the version.\n";
}

void PrintCommandUsage(std::ostream& os, const Command& c) {
  os << "usage: tallyhawk " << c.synopsis << "\n\n" << c.summary << "\n";
  if (!c.help.empty()) os << "\n" << c.help;
}

// Only the first topic is looked up; an unknown topic prints the general usage to the error stream
// with kExitUsage.
int Help(std::span<const std::string> topics, std::ostream& out, std::ostream& err) {
  if (topics.empty()) {
    PrintUsage(out);
    return kExitOk;
  }
  if (const Command* c = FindCommand(topics[0])) {
    PrintCommandUsage(out, *c);
    return kExitOk;
  }
  err << "tallyhawk: no command '" << topics[0] << "'\n";
  PrintUsage(err);
  return kExitUsage;
}

// What to do about a file that is no database or a damaged one, in the tool's terms.
std::string StoreRemedy(const store::StoreError& e) {
  switch (e.cause()) {
    case store::StoreError::Cause::NotADatabase:
      return "; run the tool in a data folder, or make one with 'tallyhawk init DIR'";
    case store::StoreError::Cause::Damaged:
      return ", or make a new data folder with 'tallyhawk init DIR' and import the games again";
    // Other causes add no remedy, so the message ends with the store's own text.
    case store::StoreError::Cause::Other:
      break;
  }
  return "";
}

int RunCommandLine(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                   std::ostream& rawErr, const std::string& workDir) {
  if (args.empty()) {
    PrintUsage(err);
    return kExitUsage;
  }
  const std::string& name = args[0];
  if (name == "help" || name == "--help" || name == "-h") return Help(args.subspan(1), out, err);
  if (name == "version" || name == "--version") {
    out << "tallyhawk " << kVersion << "\n";
    return kExitOk;
  }
  const Command* command = FindCommand(name);
  if (!command) {
    err << "tallyhawk: no command '" << name << "'\n\n";
    PrintUsage(err);
    return kExitUsage;
  }
  // The context's arguments leave out the command name itself.
  ToolContext context{{args.begin() + 1, args.end()}, workDir, out, err, &rawErr};
  // Scanned before the command runs, so "chart units --group --help" prints the usage even where
  // --help sits as an option's value.
  for (const std::string& a : context.args) {
    if (a == "--help" || a == "-h") {
      PrintCommandUsage(out, *command);
      return kExitOk;
    }
  }
  // The clauses go from the tool's own errors down to std::exception; an exception not derived
  // from std::exception passes through.
  try {
    return command->run(context);
  } catch (const UsageError& e) {
    err << "tallyhawk " << name << ": " << e.what() << "\n\n";
    PrintCommandUsage(err, *command);
    return kExitUsage;
  } catch (const ToolError& e) {
    err << "tallyhawk " << name << ": " << e.what() << "\n";
  } catch (const store::StoreError& e) {
    err << "tallyhawk " << name << ": database error: " << e.what() << StoreRemedy(e) << "\n";
  } catch (const store::SharedFileError& e) {
    err << "tallyhawk " << name << ": " << e.what() << "\n";
  } catch (const std::exception& e) {
    err << "tallyhawk " << name << ": " << e.what() << "\n";
  }
  return kExitFailure;
}

}  // namespace

int RunTool(std::span<const std::string> args, std::ostream& out, std::ostream& err,
            const std::string& workDir) {
  // Every message and list passes through Printable: no text of a file or of the
  // databases reaches the terminal as a control sequence.
  PrintableBuf outBuf(out), errBuf(err);
  std::ostream printableOut(&outBuf), printableErr(&errBuf);
  // err goes in unwrapped as rawErr, beside its Printable copy.
  const int code = RunCommandLine(args, printableOut, printableErr, err, workDir);
  // The Printable buffers die with this function, so both are flushed first to pass on any text
  // they still hold.
  printableOut.flush();
  printableErr.flush();
  return code;
}

}  // namespace tallyhawk::tools
