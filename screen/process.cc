// Replacing this program by a sibling, and running a child in the same terminal.
#include "screen/process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace tallyhawk::screen {
namespace {

// execv needs a null-terminated array of char*; the pointers refer into the strings of argv, which
// must outlive the result.
std::vector<char*> ArgvPointers(const std::vector<std::string>& argv) {
  std::vector<char*> out;
  for (const auto& a : argv) out.push_back(const_cast<char*>(a.c_str()));
  out.push_back(nullptr);
  return out;
}

}  // namespace

// /proc/self/exe is the Linux link to the running program; when it cannot be read, the current
// directory stands in.
std::filesystem::path ProgramDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path();
  return exe.parent_path();
}

namespace {

// The installed layout relative to the folder of an installed program (set by the
// build from the install directories).
const std::filesystem::path kLibexecFromBin = TALLYHAWK_LIBEXEC_FROM_BIN;
const std::filesystem::path kDataFromBin = TALLYHAWK_DATA_FROM_BIN;
const std::filesystem::path kDataFromLibexec = TALLYHAWK_DATA_FROM_LIBEXEC;

// The error_code form makes an unreadable path count as absent instead of throwing.
bool Exists(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::exists(p, ec);
}

}  // namespace

// A program beside this one wins, then the installed location; when neither exists, the beside
// path is returned so errors name it.
std::filesystem::path SiblingPath(std::string_view name) {
  const std::filesystem::path dir = ProgramDir();
  const std::filesystem::path beside = dir / name;
  if (Exists(beside)) return beside;
  const std::filesystem::path installed = (dir / kLibexecFromBin / name).lexically_normal();
  return Exists(installed) ? installed : beside;
}

// Returns the first candidate folder holding sports.api, or else the program folder.
std::filesystem::path ResourceDir() {
  const std::filesystem::path dir = ProgramDir();
  for (const std::filesystem::path& candidate : {dir, (dir / kDataFromBin).lexically_normal(),
                                                 (dir / kDataFromLibexec).lexically_normal()}) {
    if (Exists(candidate / "sports.api")) return candidate;
  }
  return dir;
}

// nullopt means there are no arguments, so the program goes on. "--help" or "-h" alone prints the
// usage and yields exit status 0; anything else prints an error and yields 2.
std::optional<int> AnswerCommandLine(std::span<char* const> args, std::string_view program,
                                     std::string_view usage, std::ostream& out, std::ostream& err) {
  if (args.empty()) return std::nullopt;
  const std::string_view first = args[0];
  if (args.size() == 1 && (first == "--help" || first == "-h")) {
    out << usage;
    return 0;
  }
  err << program << ": no argument '" << first << "' (it takes none but --help)\n\n" << usage;
  return 2;
}

std::string DataFolderUsage(const std::filesystem::path& programDir) {
  const std::string tool = (programDir / "tallyhawk").string();
  return "It works in the data folder that is the current directory: nfl.db1,\n"
         "nfl.db2, nfl.db3 and PREFRNCE.nfl. To make one and start there:\n\n"
         "    " +
         tool +
         " init DIR\n"
         "    cd DIR && " +
         (programDir / "hcintro").string() +
         "\n\n"
         "The terminal must have at least 80 columns and 25 rows. F1 shows help on\n"
         "every screen.\n";
}

// Only a bare name is taken. execv returns only on failure, and errno is saved before the message
// is built, since building it could change errno.
void SystemProcess::Exec(std::string_view program) {
  const std::string name(program);
  if (name.empty() || name.find('/') != std::string::npos)
    throw TransferError("cannot start \"" + name + "\": not a program name");
  const std::string path = SiblingPath(name).string();
  const std::vector<std::string> argv{path};
  auto args = ArgvPointers(argv);
  ::execv(path.c_str(), args.data());
  const int err = errno;
  throw TransferError("cannot start " + name + " (" + path + "): " + std::strerror(err));
}

// Returns the exit status, 128 plus the signal number when the child was killed, or -1 when a
// system call or the exec fails.
int SystemProcess::Run(const std::vector<std::string>& argv) {
  if (argv.empty()) return -1;
  // A close-on-exec pipe tells the parent whether execv failed in the child.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return -1;

  // Like system(): the child owns Ctrl-C while it runs.
  struct sigaction ignore {
  }, oldInt{}, oldQuit{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGINT, &ignore, &oldInt);
  ::sigaction(SIGQUIT, &ignore, &oldQuit);

  // The array is built before fork so the child allocates nothing. args[0] is used as the path,
  // since execv does not search PATH.
  auto args = ArgvPointers(argv);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGQUIT, SIG_DFL);
    ::close(report[0]);
    ::execv(args[0], args.data());
    // On exec failure errno goes through the pipe; _exit skips the parent's exit handlers and the
    // stdio buffers copied by fork.
    const int err = errno;
    [[maybe_unused]] auto n = ::write(report[1], &err, sizeof err);
    ::_exit(127);
  }
  ::close(report[1]);
  int result = -1;
  if (pid > 0) {
    // read returns 0 once the exec closes the child's write end (the parent's end is closed
    // above), or it returns the errno the child wrote.
    int childErr = 0;
    ssize_t got;
    do got = ::read(report[0], &childErr, sizeof childErr);
    while (got < 0 && errno == EINTR);
    int status = 0;
    pid_t w;
    do w = ::waitpid(pid, &status, 0);
    while (w < 0 && errno == EINTR);
    // A failed exec counts as -1 even though the child exited with 127.
    if (got == ssize_t(sizeof childErr) || w < 0)
      result = -1;
    else if (WIFEXITED(status))
      result = WEXITSTATUS(status);
    else
      result = 128 + WTERMSIG(status);
  }
  ::close(report[0]);
  ::sigaction(SIGINT, &oldInt, nullptr);
  ::sigaction(SIGQUIT, &oldQuit, nullptr);
  return result;
}

}  // namespace tallyhawk::screen
