#include "escapes.h"

#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <istream>
#include <ostream>

namespace tallyhawk::hcmain {

namespace {

// Closes the databases and gives the terminal to someone else; the plain terminal
// is cleared when it is one.
void ReleaseTerminal(Session& session) {
  session.store.CloseAll();
  session.toolkit.ReleaseMemory();
  if (session.console.clearScreen) session.console.out << "\x1b[H\x1b[2J";
}

// While the pack script prints its report, keys the user types are not echoed into
// it; whatever was typed is dropped before the prompt that waits for Enter.
class TypingHidden {
 public:
  explicit TypingHidden(bool terminal) {
    if (!terminal || !::isatty(STDIN_FILENO) || ::tcgetattr(STDIN_FILENO, &saved_) != 0) return;
    struct termios quiet = saved_;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    active_ = ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet) == 0;
  }
  ~TypingHidden() {
    if (!active_) return;
    ::tcflush(STDIN_FILENO, TCIFLUSH);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  }
  TypingHidden(const TypingHidden&) = delete;
  TypingHidden& operator=(const TypingHidden&) = delete;

 private:
  struct termios saved_ {};
  bool active_ = false;
};

}  // namespace

std::string ShellPath() {
  const char* shell = std::getenv("SHELL");
  if (shell && shell[0] == '/' && ::access(shell, X_OK) == 0) return shell;
  return "/bin/sh";
}

After RunShell(Session& session) {
  ReleaseTerminal(session);
  session.console.out << kShellBanner << "\n(in this shell: exit, or Ctrl+D)\n" << std::flush;
  const std::string shell = ShellPath();
  if (session.process.Run({shell}) < 0) {
    session.console.out << "The shell " << shell << " could not be started.\n"
                        << kPressEnter << std::flush;
    std::string line;
    std::getline(session.console.in, line);
  }
  return After::FullRedraw;
}

After RunDatabasePack(Session& session) {
  ReleaseTerminal(session);
  auto& out = session.console.out;
  const std::filesystem::path script = session.programDir / kPackScript;
  if (!std::filesystem::exists(script)) {
    out << "The database pack script " << script.string()
        << " is missing; reinstall the programs to get it back.\n";
  } else {
    out << "Packing the databases of " << FolderForMessages(session.dataDir) << "\n\n"
        << std::flush;
    const TypingHidden hidden(session.console.clearScreen);
    const int status = session.process.Run({"/bin/sh", script.string()});
    if (status != 0) out << "\nThe pack script ended with status " << status << ".\n";
  }
  out << '\n' << kPressEnter << std::flush;
  std::string line;
  std::getline(session.console.in, line);
  return After::FullRedraw;
}

After ExitProgram(Session& session) {
  ReleaseTerminal(session);
  session.console.out << "Thanks for Using:\n\nTallyhawk - NFL\n\n\n$$$$-Good Luck-$$$$\n"
                      << std::flush;
  return After::Exit;
}

After TransferControl(Session& session, std::string_view program) {
  session.store.CloseAll();
  session.toolkit.ReleaseMemory();
  session.process.Exec(program);  // a failure throws to the error trap
  // Only a Process that records the transfer instead of performing it returns here.
  return After::Transferred;
}

}  // namespace tallyhawk::hcmain
