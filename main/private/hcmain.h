// hcmain, the main program: start-up, the desktop and the main menu's event loop.
// The thin main passes the terminal back-end and the operating system; tests pass a
// scripted back-end and a Process that records transfers instead of performing them.
#pragma once

#include <filesystem>
#include <functional>

#include "screen/backend.h"
#include "screen/process.h"
#include "session.h"

namespace tallyhawk::hcmain {

struct Environment {
  // Takes the terminal (or gives a test's back-end); called once, only after the
  // preferences have been read, so that a start-up failure leaves the terminal alone.
  std::function<screen::Backend&()> takeTerminal;
  screen::Process& process;
  std::filesystem::path dataDir;     // the current directory in a real run
  std::filesystem::path programDir;  // the resource files: screen::ResourceDir() in a real run
  Console console;
};

// Runs hcmain until the exit choice or a transfer of control. Returns the exit
// status: 0, or 1 when start-up failed (the message is on console.err, written
// before the terminal was taken or after it was restored).
int Run(Environment& env);

// The main menu's loop over an initialised session: the error trap sits here.
int EventLoop(Session& session);

}  // namespace tallyhawk::hcmain
