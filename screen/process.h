// What a program asks of the operating system besides the screen: replacing itself
// by a sibling program, and running a child in the same terminal. Tests substitute
// a recording fake.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tallyhawk::screen {

class TransferError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The folder of the running executable (from /proc/self/exe): programs, resources
// and the pack script live there.
std::filesystem::path ProgramDir();

class Process {
 public:
  virtual ~Process() = default;
  // Replaces this program by `program`, found beside this executable (never on PATH,
  // never through a shell), without arguments. Returns only by throwing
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
