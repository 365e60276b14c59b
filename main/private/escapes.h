// Leaving the screen for the terminal: the shell escape, the database pack, the exit
// and the transfer of control to a handicapper. Each closes every database and
// releases the terminal first; none passes a user's text to a shell.
#pragma once

#include <string>
#include <string_view>

#include "session.h"

namespace tallyhawk::hcmain {

inline constexpr const char* kShellBanner = "Type 'Exit' to return to program";
inline constexpr const char* kPackScript = "packnfl";
inline constexpr const char* kPressEnter = "Press Enter to return";

// The user's $SHELL when it names an executable by its full path, else /bin/sh.
std::string ShellPath();

// Choice 104: an interactive shell in the same terminal; then the full redraw.
After RunShell(Session& session);
// Choice 103: the pack script beside the programs, run with /bin/sh in the data
// folder (the current directory); its report stays until the user presses Enter.
After RunDatabasePack(Session& session);
// Choice 106: the exit lines on the cleared terminal; the program ends.
After ExitProgram(Session& session);

// Replaces hcmain by `program` (a sibling executable). A failed exec throws
// TransferError to the error trap, which takes the terminal back.
After TransferControl(Session& session, std::string_view program);

}  // namespace tallyhawk::hcmain
