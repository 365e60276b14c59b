// Methods and groups: which method file a handicap type uses, the words of a group's
// member slots, how a score method is named, and how a method or a group is saved.
// hcmain's editors, the handicappers and the tool all take these rules from here.
#pragma once

#include <cstdint>
#include <span>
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
inline constexpr int16_t kGroupBeginningYear = kDefaultRunSeasons.first;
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

// ---- saving a method or a group (the editors of hcmain and the tool) -------------

// How a save ended. The first three saved; the others refused and changed nothing.
enum class SaveResult {
  kInserted,         // a new record
  kReplaced,         // the record of the name the editor was opened on
  kAlreadyStored,    // a score method with the same parameters is stored: it stands
  kNameEmpty,        // a power method or a group needs a name
  kNamePlaceholder,  // "Default" stands for a new power method, never for a stored one
  kNameTaken,        // another method or group has this name already
  kNameNotInUse,     // "NOT IN USE" marks an empty member slot: such a method never runs
  kNameHasQuote,     // the hand-off file quotes a group's name: it could never be run
};
inline bool Saved(SaveResult r) {
  return r == SaveResult::kInserted || r == SaveResult::kReplaced ||
         r == SaveResult::kAlreadyStored;
}
// What a refused save tells the user: what is wrong and what to do. `what` is
// "power method" or "group".
std::string RefusalText(SaveResult r, std::string_view what, std::string_view name);

// `openedAs` is the name the editor was opened on: "Default" or empty for a new one.
// A name that equals it (blanks around ignored) replaces that record (or inserts it
// again when it has gone meanwhile); any other name is a new record, inserted unless
// the name is taken. So changing a score method's parameters adds a second method,
// and saving a power method or a group under a new name copies it.

// Names the method from its parameters (cut to 19 characters) and saves it. A score
// method with the same parameters has the same name: when one is stored already, it
// stands and nothing is added (kAlreadyStored).
SaveResult SaveScoreMethod(store::RecordStore& store, int file, std::string_view db,
                           store::ScoreMethodRecord& method, std::string_view openedAs);
SaveResult SavePowerMethod(store::RecordStore& store, int file, std::string_view db,
                           const store::PowerMethodRecord& method, std::string_view openedAs);
// A group named `name` of `members` (METHODTYPE kScoreMethod or kPowerMethod, and
// METHODUSED) in slots 1 on, its other slots "NOT IN USE", combining its votes by
// AVGVSCONSNS (1 average, 2 consensus) and tolerating DEVIATIONS dissenting members:
// what `tallyhawk group add` and a search save. REQUIRES: at most ten members.
struct GroupMember {
  std::string_view type, name;
};
store::GroupRecord GroupOfMembers(std::string_view name, int16_t AVGVSCONSNS, int16_t DEVIATIONS,
                                  std::span<const GroupMember> members);
// Sets the fixed fields (BEGINNINGYEAR, BEGINNINGWEEK, ENDINGWEEK), then saves.
SaveResult SaveGroup(store::RecordStore& store, int file, std::string_view db,
                     store::GroupRecord& group, std::string_view openedAs);

// ---- deleting a method or a group (the pickers of hcmain and the tool) -------------

// A method stays while a group of its method file lists its name in a member slot,
// whatever the slot's METHODTYPE. A group stays when it is "Default", or when it stands
// in a week standings table with a WINPERCENTAGE above this.
inline constexpr int kProtectedAbovePercentage = 51;

struct DeleteOutcome {
  enum Result { kDeleted, kNotFound, kInGroup, kDefaultGroup, kStandsAbove } result = kDeleted;
  std::string group;   // kInGroup: the group that lists the method
  int slot = 0;        // kInGroup: its member slot
  int week = 0;        // kStandsAbove: the week standings table WEEKn
  int percentage = 0;  // kStandsAbove: the group's WINPERCENTAGE there
  bool deleted() const { return result == kDeleted; }
};
// The reason of a refusal, for the user; `name` the method's or the group's.
std::string RefusalText(const DeleteOutcome& outcome, std::string_view name);

// The method table of a method type (kScoreMethod or kPowerMethod) and its name index.
struct MethodTable {
  std::string_view table, index;
};
MethodTable MethodTableOf(std::string_view methodType);

// Whether method file `db` holds a method `name` of `methodType`; uses `file` (REQUIRES:
// free) and frees it again.
bool MethodExists(store::RecordStore& store, int file, std::string_view db,
                  std::string_view methodType, std::string_view name);

// Deletes the method `name` of `methodType` from method file `db` unless a group there
// lists it. Uses file numbers 1 (the method table) and 2 (the groups).
DeleteOutcome DeleteMethod(store::RecordStore& store, std::string_view db,
                           std::string_view methodType, std::string_view name);
// Deletes the group `name` from method file `db` unless it is "Default" or stands above
// kProtectedAbovePercentage in one of WEEK1 to WEEK21. Uses file numbers 1 and 4.
DeleteOutcome DeleteGroup(store::RecordStore& store, std::string_view db, std::string_view name);

}  // namespace tallyhawk::domain
