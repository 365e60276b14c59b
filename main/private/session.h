// Session: everything one run of hcmain works on, handed to every operation. The
// operations change the run values; the event loop draws.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

#include "domain/settings.h"
#include "run_values.h"
#include "screen/process.h"
#include "screen/toolkit.h"
#include "store/record_store.h"
#include "store/shared_files.h"

namespace tallyhawk::hcmain {

// The plain terminal hcmain talks to while the toolkit has released it: the exit
// lines, the shell banner, the pack script's prompt.
struct Console {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  bool clearScreen = false;  // out is a terminal: clear it before printing
};

struct Session {
  screen::Toolkit& toolkit;
  store::RecordStore& store;
  screen::Process& process;
  Console& console;
  std::filesystem::path dataDir;     // PREFRNCE.nfl, Handicap.chn, the databases
  std::filesystem::path programDir;  // the sibling programs and the pack script
  store::Preferences preferences;    // as read at start-up
  RunValues values;
  domain::Settings settings;  // settings.toml: the seasons offered and run, team names
};

// A folder as the user should read it in a message: absolute, without "." parts.
inline std::string FolderForMessages(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(dir), ec);
  return (ec ? dir : p).string();
}

// How an operation leaves the event loop.
enum class After {
  Wait,         // keep waiting; the screen is as the operation left it
  MenuRedraw,   // draw the desktop again (every menu choice ends here)
  FullRedraw,   // take the terminal back, then the menu redraw (after an escape)
  Exit,         // the program ends
  Transferred,  // control passed to a handicapper (only returns with a recording Process)
};

}  // namespace tallyhawk::hcmain
