// Methods and groups: which method file a handicap type uses, the words of a group's
// member slots, how a score method is named, and how a method or a group is saved.
// hcmain's editors, the handicappers and the tool all take these rules from here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "domain/calendar.h"
#include "store/record_store.h"
#include "store/table_guard.h"
#include "store/tables.h"

namespace tallyhawk::domain {

// Handicap types: the sides (against the spread) and the totals (over/under).
inline constexpr std::string_view kSides = "SIDES";
inline constexpr std::string_view kTotals = "TOTALS";

// The method file of a handicap type: nfl.db2 for the sides, nfl.db3 for the totals;
// empty for any other text.
std::string_view MethodFile(std::string_view handicapType);

// A member slot's METHODTYPE: a "ScoreDesign" or a "PowerDesign" method.
inline constexpr std::string_view kScoreMethod = "SCORE";
inline constexpr std::string_view kPowerMethod = "POWER";
// A member slot whose METHODUSED (trailing blanks removed) is this has no member. A
// blank slot is not the same: it runs no method but still votes.
inline constexpr std::string_view kNotInUse = "NOT IN USE";
bool IsNotInUse(std::string_view methodUsed);

// The name of a new method or group before the user names it; the group "Default"
// cannot be deleted.
inline constexpr std::string_view kDefaultName = "Default";

// A score method's name, built from its six parameters: "S", GAMESTOCONSIDER, "-",
// OFFVSDEFF, "D", MAXDEVIATIONLINE, " ", MINDEVIATIONLINE, "L", MAXIMUMLINE, " ",
// MINIMUMLINE, each number in plain decimal ("S99-50D99 0L99 -99" for the defaults).
// The result may be longer than the 19 characters METHODNAME keeps; storing it cuts it.
std::string ScoreMethodName(const store::ScoreMethodRecord& method);

// What every saved group holds in its fixed fields.
inline constexpr int16_t kGroupBeginningYear = kFirstRunSeason;
inline constexpr int16_t kGroupBeginningWeek = kFirstWeek;
inline constexpr int16_t kGroupEndingWeek = kWeeksInSeason;

// Saves `record` in `table` of `db` by its name: replaces the record that `index`
// (a name index) finds under `name`, or inserts it when there is none. The table is
// opened on `file` (REQUIRES: free) and closed again. Returns true when it replaced one.
template <class Record>
bool InsertOrReplace(store::RecordStore& store, int file, std::string_view db,
                     std::string_view table, std::string_view index, std::string_view name,
                     const Record& record) {
  store::TableGuard guard(store, file, db, table, Record::kLayout);
  store.SetIndex(file, index);
  store.SeekEqual(file, {name});
  const bool replace = !store.AtEnd(file);
  if (replace) {
    store.Update(file, record);
  } else {
    store.Insert(file, record);
  }
  return replace;
}

}  // namespace tallyhawk::domain
