// What a program asks of the operating system besides the screen: replacing itself
// by a sibling program, and running a child in the same terminal. Tests substitute
// a recording fake.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tallyhawk::screen {

class TransferError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The folder of the running executable (from /proc/self/exe).
std::filesystem::path ProgramDir();

// Where the sibling program `name` is: beside this executable (the build folder, and
// the programs of libexec/tallyhawk/ among themselves) or, for a program installed in
// bin/, in libexec/tallyhawk/ of the same prefix. The first that exists; beside this
// executable when neither does (so that the error names that path).
std::filesystem::path SiblingPath(std::string_view name);

// The folder of the resource files (Sports.HLP, sports.api, packnfl): beside this
// executable (the build folder), or share/tallyhawk/ of the prefix the program is
// installed in (from bin/ or from libexec/tallyhawk/). Never PATH, never the current
// directory (the user's data folder).
std::filesystem::path ResourceDir();
// The command line of a full-screen program, which takes no arguments but --help
// (or -h): then `usage` goes to `out` and the result is 0. Any other argument is
// refused on `err` with the usage, result 2. nullopt: no argument, start the program.
std::optional<int> AnswerCommandLine(std::span<char* const> args, std::string_view program,
                                     std::string_view usage, std::ostream& out, std::ostream& err);

// What the usages of the full-screen programs say about the data folder and the
// terminal, with the programs' folder `programDir` for the tallyhawk command.
std::string DataFolderUsage(const std::filesystem::path& programDir);

class Process {
 public:
  virtual ~Process() = default;
  // Replaces this program by `program`, found by SiblingPath (never on PATH, never
  // through a shell), without arguments. Returns only by throwing
  // TransferError. The caller has released the terminal first.
  virtual void Exec(std::string_view program) = 0;
  // Runs argv (argv[0] a full path) as a child in the same terminal and waits;
  // returns its exit status, -1 when it could not start.
  virtual int Run(const std::vector<std::string>& argv) = 0;
};

class SystemProcess : public Process {
 public:
  void Exec(std::string_view program) override;
  int Run(const std::vector<std::string>& argv) override;
};

}  // namespace tallyhawk::screen
