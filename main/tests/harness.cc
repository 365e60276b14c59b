/*
 * Builds the test harness: a Process that records exec and run requests instead of performing
 * them, a temporary data folder, helpers that fill team and group tables, and ScriptedSession,
 * which wires an initialised toolkit with loaded menus, a record store and a Session over the
 * scripted back-end. ShowsScreen compares the cells on the shown screen with a freshly drawn one,
 * and RunProgram runs the whole program until its script is used up.
 */
#include "main/tests/harness.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "store/tables.h"

namespace tallyhawk::hcmain::testing {

void RecordingProcess::Exec(std::string_view program) {
  // A failing exec throws before anything is recorded, so execs stays empty, as for a missing
  // program.
  if (execFails) throw screen::TransferError("cannot start " + std::string(program) + ": missing");
  execs.emplace_back(program);
}

int RecordingProcess::Run(const std::vector<std::string>& argv) {
  runs.push_back(argv);
  return runStatus;
}

void DataDir::WritePreferences(const std::string& line) const {
  // The caller passes the line bare, and the file gets the CR LF ending.
  folder_.Write("PREFRNCE.nfl", line + "\r\n");
}

std::string DataDir::ReadFile(const std::string& name) const { return folder_.Read(name); }

bool DataDir::Exists(const std::string& name) const {
  return std::filesystem::exists(path() / name);
}

std::filesystem::path ResourceDir() { return TALLYHAWK_RESOURCE_DIR; }

void AddTeams(const std::filesystem::path& dir, const std::vector<std::string>& names) {
  store::RecordStore s(dir);
  s.OpenTable(store::kSidesDb, store::kInitialratingTable, 1, store::TeamRecord::kLayout);
  // The index is not unique, so teams sharing a name are still inserted.
  s.CreateIndex(1, store::kInitialPowerByName, false, {"TEAMNAME"});
  for (const auto& name : names) {
    store::TeamRecord team;
    team.TEAMNAME = name;
    s.Insert(1, team);
  }
  s.CloseAll();
}

void AddGroups(const std::filesystem::path& dir, std::string_view db,
               const std::vector<std::string>& descriptions) {
  store::RecordStore s(dir);
  s.OpenTable(db, store::kGroupTable, 1, store::GroupRecord::kLayout);
  s.CreateIndex(1, store::kGroupByName, false, {"DESCRIPTION"});
  for (const auto& d : descriptions) {
    store::GroupRecord group;
    group.DESCRIPTION = d;
    s.Insert(1, group);
  }
  s.CloseAll();
}

ScriptedSession::ScriptedSession(const std::string& preferences) {
  // An empty string writes no preferences file at all.
  if (!preferences.empty()) data.WritePreferences(preferences);
  toolkit = std::make_unique<screen::Toolkit>(backend, ResourceDir());
  toolkit->Initialise();
  toolkit->LoadMenus();
  store = std::make_unique<store::RecordStore>(data.path());
  session = std::make_unique<Session>(
      Session{*toolkit, *store, process, console, data.path(), ResourceDir(), {}, {}});
}

bool ShowsScreen(const screen::ScreenModel& shown, int n) {
  // Two fresh toolkits, one left blank and one with screen n drawn; only the cells that screen n
  // changes are compared with `shown`, so anything drawn elsewhere does not matter, and a screen
  // that changes no cell yields false.
  screen::ScriptedBackend blankBackend, screenBackend;
  screen::Toolkit blank(blankBackend, ResourceDir()), reference(screenBackend, ResourceDir());
  blank.Initialise();
  reference.Initialise();
  reference.ShowScreen(n);
  const auto& empty = blank.Model();
  const auto& drawn = reference.Model();
  int cells = 0;
  for (int r = 1; r <= screen::kRows; ++r)
    for (int c = 1; c <= screen::kCols; ++c) {
      if (drawn.at(r, c) == empty.at(r, c)) continue;
      ++cells;
      if (!(shown.at(r, c) == drawn.at(r, c))) return false;
    }
  return cells > 0;
}

std::optional<int> RunProgram(Environment& env) {
  try {
    return Run(env);
  } catch (const screen::ScriptExhausted&) {
    return std::nullopt;
  }
}

}  // namespace tallyhawk::hcmain::testing
