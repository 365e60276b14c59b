// Crash points of hcmain's entry screens (schedule, line and score entry), driven by
// scripted keys on one season of the invented league: each stopped at its writes
// (test_support/crash_points.h says what is checked after each stop). Each game the
// screen accepts is stored at once, so a stop leaves the games accepted before it,
// in the order they were typed, and nothing of the next; the score entry's ratings
// of the week come whole after the last score. TALLYHAWK_CRASH_POINTS=all takes
// every write.
#include "test_support/crash_points.h"

#include <gtest/gtest.h>

#include <sstream>

#include "dispatch.h"
#include "domain/ratings.h"
#include "main/tests/harness.h"
#include "main/tests/weekly_script.h"
#include "store/record_store.h"
#include "store/shared_files.h"
#include "test_support/fault_vfs.h"
#include "test_support/invented_league.h"
#include "test_support/temp_folder.h"

namespace tallyhawk::hcmain {
namespace {

namespace fs = std::filesystem;
using tallyhawk::testing::TempFolder;
using tallyhawk::testing::crash::FolderState;
using tallyhawk::testing::crash::Outcome;
using tallyhawk::testing::crash::Phase;
using tallyhawk::testing::crash::SameExcept;
using tallyhawk::testing::crash::View;
using tallyhawk::testing::crash::Writer;
using testing::ChooseSeasonAndWeek;
using testing::ChooseTeam;
using testing::PressButton;
using testing::TypeField;

constexpr int kEverydayPoints = 150;
constexpr int kGamesToAverage = 6;

// The scripted terminal and the toolkit with its resource libraries read, made once
// before the first stop: each child process starts from a copy of them.
struct Terminal {
  screen::ScriptedBackend backend;
  screen::Toolkit toolkit{backend, testing::ResourceDir()};
};
Terminal& SharedTerminal() {
  static Terminal terminal;
  return terminal;
}

// Runs menu choice `choice` of hcmain on `dir` with the keys `script` pushes; it
// succeeds when the screen ends back at the menu with every key used.
Outcome Screen(const fs::path& dir, int choice,
               const std::function<void(screen::ScriptedBackend&)>& script) {
  screen::ScriptedBackend& backend = SharedTerminal().backend;
  screen::Toolkit& toolkit = SharedTerminal().toolkit;
  testing::RecordingProcess process;
  std::istringstream in{"\n"};
  std::ostringstream out, err;
  Console console{in, out, err, false};
  toolkit.Initialise();
  toolkit.LoadMenus();
  store::RecordStore store(dir);
  Session session{
      toolkit, store, process, console, dir, testing::ResourceDir(), store::ReadPreferences(dir, 4),
      {},      {}};
  script(backend);
  const bool done = Dispatch(session, choice) == After::MenuRedraw && backend.Pending() == 0;
  store.CloseAll();
  return {done ? 0 : 1, done ? "" : "the screen did not end as scripted:\n" + backend.Text()};
}

// Season 1986 of the invented league, rated.
void MakeBase(const fs::path& dir) {
  fs::create_directories(dir);
  tallyhawk::testing::MakeInventedFolder(dir, 86, 86);
  store::RecordStore s(dir);
  domain::RatingOutcome out = domain::SeedRatings(s, kGamesToAverage);
  if (out.ok())
    out = domain::ComputeRatings(s, domain::RatingMode::Recompute, kGamesToAverage,
                                 domain::kRecomputeFirstSeason, domain::kRecomputeFirstWeek);
  ASSERT_TRUE(out.ok()) << out.message;
  s.CloseAll();
  store::WritePreferences({99, 52, 5, kGamesToAverage}, dir);
}

// The phases of a screen that stores one line of view "entered" at a time, in the
// view's order: 0, 1, ... n of them stored and every other part as before; then, if
// the screen goes on writing, the state after.
std::function<std::vector<Phase>(const FolderState&, const FolderState&,
                                 const std::set<std::string>&)>
OneGameAtATime() {
  return [](const FolderState& before, const FolderState& after,
            const std::set<std::string>& scratch) {
    auto lines = [](const std::string& text) {
      std::vector<std::string> out;
      std::istringstream in(text);
      for (std::string line; std::getline(in, line);) out.push_back(line);
      return out;
    };
    const std::vector<std::string> old = lines(before.at("view:entered")),
                                   typed = lines(after.at("view:entered"));
    std::set<std::string> ignore = scratch;
    ignore.insert({"nfl.db1/Complete", "view:entered"});
    std::vector<Phase> phases;
    for (size_t j = 0; j <= typed.size(); ++j) {
      std::string entered;
      for (size_t i = 0; i < typed.size(); ++i)
        if (i < j || i < old.size()) entered += (i < j ? typed[i] : old[i]) + "\n";
      phases.push_back({std::to_string(j) + " stored", [=](const FolderState& now) {
                          return now.at("view:entered") == entered &&
                                 SameExcept(now, before, ignore);
                        }});
    }
    if (!phases.back().holds(after))
      phases.push_back(
          {"after", [=](const FolderState& now) { return SameExcept(now, after, scratch); }});
    return phases;
  };
}

// Every game of the games table but those of one week, as they are.
View OtherWeeks(int season, int week) {
  return {"other weeks", "nfl.db1",
          "SELECT * FROM Complete WHERE NOT (YEAR = " + std::to_string(season) +
              " AND WEEK = " + std::to_string(week) + ") ORDER BY rowid"};
}

std::vector<Writer> EntryScreens() {
  std::vector<Writer> w;
  // Ten games of season 1987's first week, added one by one.
  w.push_back({.name = "schedule entry",
               .run =
                   [](const fs::path& dir) {
                     return Screen(dir, 201, [](screen::ScriptedBackend& b) {
                       ChooseSeasonAndWeek(b, 87, 1);
                       PressButton(b);  // Add games
                       // Visitor and home: the letter, then the nth team of it.
                       const std::pair<char, int> teams[][2] = {
                           {{'A', 1}, {'B', 1}}, {{'B', 2}, {'C', 1}}, {{'C', 2}, {'C', 3}},
                           {{'F', 1}, {'F', 2}}, {{'G', 1}, {'H', 1}}, {{'H', 2}, {'H', 3}},
                           {{'L', 1}, {'M', 1}}, {{'M', 2}, {'O', 1}}, {{'O', 2}, {'P', 1}},
                           {{'P', 2}, {'R', 1}}};
                       for (size_t i = 0; i < std::size(teams); ++i) {
                         ChooseTeam(b, teams[i][0].first, teams[i][0].second);
                         ChooseTeam(b, teams[i][1].first, teams[i][1].second);
                         if (i + 1 < std::size(teams)) b.PushKey(screen::Key::Enter);
                       }
                       b.PushKey(screen::Key::Esc);  // done
                     });
                   },
               .views = {{"entered", "nfl.db1",
                          "SELECT YEAR, WEEK, VISITOR, HOME, SPREAD FROM Complete WHERE YEAR = 87 "
                          "ORDER BY rowid"},
                         OtherWeeks(87, 1)},
               .phases = OneGameAtATime(),
               .rerunFinishes = false});  // the games are there: it refuses them
  // The lines of the last week's 14 games (offered in the order they were stored).
  w.push_back({.name = "line entry",
               .run =
                   [](const fs::path& dir) {
                     return Screen(dir, 202, [](screen::ScriptedBackend& b) {
                       ChooseSeasonAndWeek(b, 86, 17);
                       for (int i = 0; i < 14; ++i) {
                         TypeField(b, std::to_string(-i) + ".5");
                         TypeField(b, std::to_string(30 + i));
                         PressButton(b);
                       }
                     });
                   },
               .views = {{"entered", "nfl.db1",
                          "SELECT VISITOR, SPREAD, PROJECTION FROM Complete WHERE YEAR = 86 AND "
                          "WEEK = 17 ORDER BY rowid"},
                         OtherWeeks(86, 17)},
               .phases = OneGameAtATime()});
  // The scores of the last week's 14 games (offered in the visitors' order), then the
  // week's ratings.
  w.push_back({.name = "score entry",
               .run =
                   [](const fs::path& dir) {
                     return Screen(dir, 203, [](screen::ScriptedBackend& b) {
                       ChooseSeasonAndWeek(b, 86, 17);
                       for (int i = 0; i < 14; ++i) {
                         TypeField(b, std::to_string(i));
                         TypeField(b, std::to_string(40 - i));
                         PressButton(b);
                       }
                     });
                   },
               .views = {{"entered", "nfl.db1",
                          "SELECT VISITOR, VSCORE, HSCORE FROM Complete WHERE YEAR = 86 AND "
                          "WEEK = 17 ORDER BY VISITOR"},
                         {"week's ratings", "nfl.db1",
                          "SELECT VISITOR, HADJOFFENSE, HADJDEFFENSE, VADJOFFENSE, VADJDEFFENSE, "
                          "HOFFPWR, HDEFFPWR, VOFFPWR, VDEFFPWR FROM Complete WHERE YEAR = 86 "
                          "AND WEEK = 17 ORDER BY VISITOR"},
                         OtherWeeks(86, 17)},
               .phases = OneGameAtATime()});
  return w;
}

TEST(EntryScreenCrashPoints, AStopLeavesTheGamesAcceptedBeforeItAndNothingHalfWritten) {
  tallyhawk::testing::InstallFaultVfs();
  tallyhawk::testing::MakeSyncs(false);
  SharedTerminal();  // read once, here
  TempFolder base, work;
  MakeBase(base.path());
  tallyhawk::testing::crash::RunEach("crash points", EntryScreens(), [&](const Writer& w) {
    return tallyhawk::testing::crash::RunCrashPoints(w, base.path(), work.path(), kEverydayPoints);
  });
}

}  // namespace
}  // namespace tallyhawk::hcmain
