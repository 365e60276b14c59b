// A scripted hcmain for tests: the scripted back-end, the real resource libraries, a
// fresh data folder, and a Process that records transfers and child programs instead
// of performing them.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "hcmain.h"
#include "screen/scripted_backend.h"
#include "screen/toolkit.h"
#include "session.h"
#include "store/record_store.h"
#include "test_support/temp_folder.h"

namespace tallyhawk::hcmain::testing {

class RecordingProcess : public screen::Process {
 public:
  void Exec(std::string_view program) override;
  int Run(const std::vector<std::string>& argv) override;

  std::vector<std::string> execs;
  std::vector<std::vector<std::string>> runs;
  bool execFails = false;  // behave like a missing program
  int runStatus = 0;
};

// A temporary data folder, removed at the end.
class DataDir {
 public:
  const std::filesystem::path& path() const { return folder_.path(); }
  void WritePreferences(const std::string& line) const;  // the line without its CR LF
  std::string ReadFile(const std::string& name) const;   // "" when missing
  bool Exists(const std::string& name) const;

 private:
  tallyhawk::testing::TempFolder folder_;
};

// The resource libraries as the build ships them.
std::filesystem::path ResourceDir();

// Adds tables of the schema to a data folder, with the indexes hcmain uses.
void AddTeams(const std::filesystem::path& dir, const std::vector<std::string>& names);
void AddGroups(const std::filesystem::path& dir, std::string_view db,
               const std::vector<std::string>& descriptions);

// One session over an initialised toolkit, as EventLoop sees it.
struct ScriptedSession {
  explicit ScriptedSession(const std::string& preferences = "10,55,3,7");
  DataDir data;
  screen::ScriptedBackend backend;
  RecordingProcess process;
  std::istringstream in{"\n"};
  std::ostringstream out, err;
  Console console{in, out, err, false};
  std::unique_ptr<screen::Toolkit> toolkit;
  std::unique_ptr<store::RecordStore> store;
  std::unique_ptr<Session> session;
};

// True when every cell that screen `n` draws on an empty screen is shown alike now.
bool ShowsScreen(const screen::ScreenModel& shown, int n);

// Runs the whole program until it ends or its script is used up (nullopt then).
std::optional<int> RunProgram(Environment& env);

}  // namespace tallyhawk::hcmain::testing
