#include "hcmain.h"

#include <ostream>
#include <string>

#include "desktop.h"
#include "dispatch.h"
#include "ui/messages.h"

namespace tallyhawk::hcmain {

namespace {

constexpr size_t kConsoleColumns = 80;

// The reason on the console, in lines that fit an 80-column terminal.
int StartFailed(Environment& env, const std::string& message) {
  for (const std::string& line : ui::WrapLines("hcmain: " + message, kConsoleColumns))
    env.console.err << line << '\n';
  env.console.err << std::flush;
  return 1;
}

std::string PreferencesProblem(const store::SharedFileError& e, const std::filesystem::path& dir) {
  return std::string(e.what()) + "\nhcmain reads PREFRNCE.nfl in the data folder " +
         FolderForMessages(dir) +
         " (the current directory):\n"
         "one line of four numbers, for example 99,52,5,6: selections per week, minimum win\n"
         "percentage, minimum games, games to average.\n"
         "Run hcmain in a data folder made with 'tallyhawk init DIR', or write the file.";
}

// The status line for a failure of the store: a database file that is no database or
// a damaged one says what to do in one line; anything else as the store says it.
std::string StoreFailure(const store::StoreError& e) {
  switch (e.cause()) {
    case store::StoreError::Cause::NotADatabase:
      return e.dbFile() + " is not a database; make a data folder: tallyhawk init DIR";
    case store::StoreError::Cause::Damaged:
      return e.dbFile() + " is damaged; restore it from a copy or run tallyhawk init DIR";
    case store::StoreError::Cause::Other:
      break;
  }
  return e.what();
}

}  // namespace

int Run(Environment& env) {
  // The preferences come first: without them there is nothing to do, and the reason
  // must reach a terminal the toolkit has not taken yet.
  store::Preferences preferences;
  domain::Settings settings;
  try {
    preferences = store::ReadPreferences(env.dataDir);
  } catch (const store::SharedFileError& e) {
    return StartFailed(env, PreferencesProblem(e, env.dataDir));
  }
  try {
    settings = domain::ReadSettings(env.dataDir);
  } catch (const domain::SettingsError& e) {
    return StartFailed(env, std::string(e.what()) +
                                "\nCorrect the file as docs/seasons.md shows, or remove it to "
                                "use the default seasons.");
  }

  screen::Backend& backend = env.takeTerminal();
  try {
    screen::Toolkit toolkit(backend, env.programDir);
    toolkit.Initialise();
    toolkit.LoadMenus();
    store::RecordStore store(env.dataDir);  // opens no database until an operation asks
    Session session{toolkit,        store,       env.process, env.console, env.dataDir,
                    env.programDir, preferences, {},          settings};
    return EventLoop(session);
  } catch (const screen::ResourceError& e) {
    backend.Suspend();
    return StartFailed(env, std::string(e.what()) +
                                "\nThe screen and menu libraries ship beside the programs in " +
                                env.programDir.string() + "; reinstall the programs.");
  }
}

int EventLoop(Session& session) {
  screen::Toolkit& tk = session.toolkit;
  MenuRedraw(tk);
  for (;;) {
    const screen::Event event = tk.WaitEvent();
    After after = After::Wait;
    std::string failure;
    // The error trap: an operation's unhandled error ends the operation, and the
    // menu comes back with one line saying what stopped it. An operation may have
    // failed while the terminal was released (an exec that did not happen).
    try {
      after = HandleMenuEvent(session, event);
    } catch (const store::StoreError& e) {
      failure = StoreFailure(e);
      tk.Resume();
      after = After::MenuRedraw;
    } catch (const std::exception& e) {
      failure = e.what();
      tk.Resume();
      after = After::MenuRedraw;
    }
    switch (after) {
      case After::Wait:
        break;
      case After::Exit:
      case After::Transferred:
        return 0;
      case After::FullRedraw:
        FullRedraw(tk);
        break;
      case After::MenuRedraw:
        MenuRedraw(tk, failure);
        break;
    }
  }
}

}  // namespace tallyhawk::hcmain
