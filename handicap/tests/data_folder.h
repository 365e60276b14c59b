// DataFolder: a temporary data folder with every table of the schema, for the
// engine's tests. Records go in through the store; the hand-off and the preferences
// are written as hcmain writes them. The folder is removed afterwards.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "handicap/run_state.h"
#include "store/record_store.h"
#include "store/tables.h"
#include "test_support/games.h"
#include "test_support/temp_folder.h"

namespace tallyhawk::handicap::testing {

// A game as the engine reads it once the ratings have seen it: the fields given, the
// adjusted scores equal to the final scores, every stored power 1, and
// the line serving as the total line too.
store::GameRecord EngineGame(tallyhawk::testing::GameFields fields);
// The same by position, for tables of games.
store::GameRecord EngineGame(int season, int week, std::string_view home, std::string_view visitor,
                             int homeScore, int visitorScore, double line = 0);

// A group of the given members ("POWER"/"SCORE", method name); the other slots are
// "NOT IN USE". Weeks 1 to 22, as the group editor saves them.
struct Member {
  std::string kind, method;
};
store::GroupRecord Group(std::string_view name, int avgVsConsns, int deviations,
                         std::vector<Member> members);

// A power method projecting POINTSPERUNIT x (visitor offence - home offence) on the
// sides (OFFVSDEFF 2), with line limits -50..50 and no deviation window.
store::PowerMethodRecord PowerMethod(std::string_view name, int pointsPerUnit, int offVsDeff = 2);
store::ScoreMethodRecord ScoreMethod(std::string_view name, int gamesToConsider, int offVsDeff = 2);

class DataFolder {
 public:
  DataFolder();  // the whole schema, no records
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const std::filesystem::path& path() const { return folder_.path(); }

  void Add(const store::GameRecord& game);
  void Add(std::string_view db, const store::PowerMethodRecord& method);
  void Add(std::string_view db, const store::ScoreMethodRecord& method);
  void Add(std::string_view db, const store::GroupRecord& group);
  void AddStanding(std::string_view db, int week, std::string_view group, int winPercentage,
                   int games, char reverse);

  // Handicap.chn with items 1..4 and 7 (the rest empty), and PREFRNCE.nfl.
  void Handoff(std::string first, std::string last, std::string firstWeek, std::string lastWeek,
               std::string selection, std::string scope = "WEEK");
  void Preferences(int maxSelections, int minWinPercentage = 52, int minGames = 5);

  // Every record of a week standings table, in insertion order.
  std::vector<store::StandingRecord> Standings(std::string_view db, int week);
  // Whether `db` holds the table `table` (without creating it).
  bool HasTable(std::string_view db, std::string_view table);

  // Runs one SQL statement on `db` behind the store's back (to spoil a folder).
  void ExecuteSql(std::string_view db, const std::string& sql);

  // Closes the folder's own store, so that a run sees every record.
  void Close() { store_.CloseAll(); }

 private:
  template <class Record>
  void Insert(std::string_view db, std::string_view table, const Record& record);

  tallyhawk::testing::TempFolder folder_;
  store::RecordStore store_;
};

// Runs the handicapper of `variant` in `folder`, with the held-out pass when asked.
RunState Run(DataFolder& folder, Variant variant = Variant::Sides, bool heldOut = false);

// The group of a 21-character name, as hcmain's group picker returns it.
inline std::string Padded(std::string_view name) { return store::PadTo(name, 21); }

}  // namespace tallyhawk::handicap::testing
