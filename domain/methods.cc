/*
 * Applies the shared rules for saving and deleting score methods, power methods and groups in a
 * method file, and turns each refusal into a message for the user. Every save goes through Save:
 * the power-method and group savers first refuse bad names without opening any table, then Save
 * seeks the name on the table's name index and inserts, updates or refuses, depending on whether
 * the name equals the one the editor was opened on. Each delete seeks its record on one file
 * number, then scans groups or week standings on another, so the seek's position still stands for
 * the final Delete.
 */
#include "domain/methods.h"

#include "store/fixed_text.h"

namespace tallyhawk::domain {

std::string_view MethodFile(std::string_view handicapType) {
  // The comparison is exact: "sides" in lower case gets the empty file name.
  if (handicapType == kSides) return store::kSidesDb;
  if (handicapType == kTotals) return store::kTotalsDb;
  return {};
}

bool IsNotInUse(std::string_view methodUsed) { return store::TrimRight(methodUsed) == kNotInUse; }

std::string ScoreMethodName(const store::ScoreMethodRecord& m) {
  auto n = [](int16_t v) { return std::to_string(v); };
  // A negative parameter keeps its minus sign after the separator: GAMESTOCONSIDER 10 with
  // OFFVSDEFF -5 starts "S10--5".
  return "S" + n(m.GAMESTOCONSIDER) + "-" + n(m.OFFVSDEFF) + "D" + n(m.MAXDEVIATIONLINE) + " " +
         n(m.MINDEVIATIONLINE) + "L" + n(m.MAXIMUMLINE) + " " + n(m.MINIMUMLINE);
}

}  // namespace tallyhawk::domain

namespace tallyhawk::domain {

namespace {

// DeleteMethod opens 1 and 2, DeleteGroup opens 1 and 4; each table is opened through a guard for
// that call only, so callers must leave these numbers free.
constexpr int kMethodFile = 1;
constexpr int kGroupFile = 2;   // the groups, while a method is deleted
constexpr int kGroupsFile = 1;  // the groups, while a group is deleted
constexpr int kStandingsFile = 4;

// Without the blanks around it: names compare so when an editor saves.
std::string_view Trimmed(std::string_view s) {
  s = store::TrimRight(s);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

std::string Quoted(std::string_view name) { return "\"" + std::string(Trimmed(name)) + "\""; }

// The save rule every editor shares (see SaveScoreMethod).
template <class Record>
SaveResult Save(store::RecordStore& store, int file, std::string_view db, std::string_view table,
                std::string_view index, const Record& record, std::string_view name,
                std::string_view openedAs, SaveResult whenTaken) {
  store::TableGuard guard(store, file, db, table, Record::kLayout);
  store.SetIndex(file, index);
  store.SeekEqual(file, {store::TrimRight(name)});
  const bool found = !store.AtEnd(file);
  // Opened as "Alpha" and saved as "Alpha " updates the record found, or inserts it again when it
  // has gone; opened as "Default" and saved as "Beta" inserts only if no "Beta" is stored.
  if (Trimmed(name) == Trimmed(openedAs)) {
    if (!found) {
      store.Insert(file, record);
      return SaveResult::kInserted;
    }
    store.Update(file, record);
    return SaveResult::kReplaced;
  }
  // `whenTaken` is kAlreadyStored for score methods and kNameTaken for power methods and groups;
  // either way nothing is written.
  if (found) return whenTaken;
  store.Insert(file, record);
  return SaveResult::kInserted;
}

}  // namespace

std::string RefusalText(SaveResult r, std::string_view what, std::string_view name) {
  const std::string w(what);
  switch (r) {
    case SaveResult::kNameEmpty:
      return "The " + w + " has no name. Type a name, then save.";
    case SaveResult::kNamePlaceholder:
      return "\"Default\" stands for a new " + w +
             ", not a stored one. Type another name, then save.";
    case SaveResult::kNameTaken:
      return "There is a " + w + " " + Quoted(name) + " already. Type another name to save a new " +
             w + ", or open " + Quoted(name) + " to change it.";
    case SaveResult::kNameNotInUse:
      return Quoted(name) + " marks an empty member slot of a group, so a " + w +
             " of that name would never run. Type another name, then save.";
    case SaveResult::kNameHasQuote:
      return "A " + w +
             " name cannot hold a double quote: the run's hand-off file quotes "
             "the name. Type another name, then save.";
    // The three results that saved give an empty text.
    default:
      return {};
  }
}

SaveResult SaveScoreMethod(store::RecordStore& store, int file, std::string_view db,
                           store::ScoreMethodRecord& method, std::string_view openedAs) {
  // Built before the seek, so a stored method with the same six parameters is found under the same
  // name; the name the seek uses is the one the field keeps.
  method.METHODNAME = ScoreMethodName(method);
  return Save(store, file, db, store::kScoreDesignTable, store::kScoreMethodByDescription, method,
              method.METHODNAME.view(), openedAs, SaveResult::kAlreadyStored);
}

SaveResult SavePowerMethod(store::RecordStore& store, int file, std::string_view db,
                           const store::PowerMethodRecord& method, std::string_view openedAs) {
  const std::string_view name = method.METHODNAME.view();
  // These checks come before any table is opened, so a refused name touches no file.
  if (Trimmed(name).empty()) return SaveResult::kNameEmpty;
  if (Trimmed(name) == kDefaultName) return SaveResult::kNamePlaceholder;
  if (IsNotInUse(name)) return SaveResult::kNameNotInUse;
  return Save(store, file, db, store::kPowerDesignTable, store::kPowerMethodByDescription, method,
              name, openedAs, SaveResult::kNameTaken);
}

store::GroupRecord GroupOfMembers(std::string_view name, int16_t AVGVSCONSNS, int16_t DEVIATIONS,
                                  std::span<const GroupMember> members) {
  store::GroupRecord g;
  g.DESCRIPTION = name;
  g.AVGVSCONSNS = AVGVSCONSNS;
  g.DEVIATIONS = DEVIATIONS;
  // Slots are counted from 1; every slot from 1 up is first set to "NOT IN USE", then the members
  // overwrite slots 1, 2, ... in order, so three members leave slot 4 and on unused.
  for (int slot = 1; slot < store::GroupRecord::kSlots; ++slot) g.METHODUSED[slot] = kNotInUse;
  int slot = 1;
  for (const GroupMember& m : members) {
    // The METHODTYPE of an unused slot is left as the record's default.
    g.METHODTYPE[slot] = m.type;
    g.METHODUSED[slot] = m.name;
    ++slot;
  }
  return g;
}

SaveResult SaveGroup(store::RecordStore& store, int file, std::string_view db,
                     store::GroupRecord& group, std::string_view openedAs) {
  // Set before the name checks, so `group` holds the fixed fields even when the save is refused.
  group.BEGINNINGYEAR = kGroupBeginningYear;
  group.BEGINNINGWEEK = kGroupBeginningWeek;
  group.ENDINGWEEK = kGroupEndingWeek;
  const std::string_view name = group.DESCRIPTION.view();
  if (Trimmed(name).empty()) return SaveResult::kNameEmpty;
  // A double quote anywhere in the name refuses it, blanks around it included.
  if (name.find('"') != std::string_view::npos) return SaveResult::kNameHasQuote;
  // A new group starts as "Default": saving it so replaces a stored "Default" only
  // when that group was the one opened.
  return Save(store, file, db, store::kGroupTable, store::kGroupByName, group, name, openedAs,
              SaveResult::kNameTaken);
}

std::string RefusalText(const DeleteOutcome& o, std::string_view name) {
  switch (o.result) {
    case DeleteOutcome::kNotFound:
      return Quoted(name) + " is not there (any more).";
    case DeleteOutcome::kInGroup:
      return "The method " + Quoted(name) + " is member " + std::to_string(o.slot) +
             " of the group " + Quoted(o.group) +
             ". Take it out of that group (or delete the group) first.";
    case DeleteOutcome::kDefaultGroup:
      return "The group \"Default\" is kept: it is never deleted.";
    case DeleteOutcome::kStandsAbove:
      return "The group " + Quoted(name) + " stands at " + std::to_string(o.percentage) +
             " percent in the week " + std::to_string(o.week) + " standings (" +
             store::WeekTableName(o.week) + "). A group above " +
             std::to_string(kProtectedAbovePercentage) +
             " percent in any week is kept for the automatic selections.";
    case DeleteOutcome::kDeleted:
      // A deletion gives an empty text.
      break;
  }
  return {};
}

MethodTable MethodTableOf(std::string_view methodType) {
  // Any type other than "POWER", unknown text included, gets the score table; MethodLayout makes
  // the same choice, so table and layout always agree.
  if (methodType == kPowerMethod)
    return {store::kPowerDesignTable, store::kPowerMethodByDescription};
  return {store::kScoreDesignTable, store::kScoreMethodByDescription};
}

namespace {

// Opens the method table of `methodType` on `file` and seeks `name`; true when found.
bool SeekMethod(store::RecordStore& store, int file, std::string_view methodType,
                std::string_view name) {
  // Expects the table of `methodType` already open on `file`.
  store.SetIndex(file, MethodTableOf(methodType).index);
  store.SeekEqual(file, {store::TrimRight(name)});
  return !store.AtEnd(file);
}

const store::Layout& MethodLayout(std::string_view methodType) {
  return methodType == kPowerMethod ? store::PowerMethodRecord::kLayout
                                    : store::ScoreMethodRecord::kLayout;
}

}  // namespace

bool MethodExists(store::RecordStore& store, int file, std::string_view db,
                  std::string_view methodType, std::string_view name) {
  store::TableGuard methods(store, file, db, MethodTableOf(methodType).table,
                            MethodLayout(methodType));
  return SeekMethod(store, file, methodType, name);
}

DeleteOutcome DeleteMethod(store::RecordStore& store, std::string_view db,
                           std::string_view methodType, std::string_view name) {
  store::TableGuard methods(store, kMethodFile, db, MethodTableOf(methodType).table,
                            MethodLayout(methodType));
  // A missing method returns before the group table is opened.
  if (!SeekMethod(store, kMethodFile, methodType, name)) return {DeleteOutcome::kNotFound};

  // Only groups of the same method file `db` are scanned, so a group in another file never keeps
  // the method.
  store::TableGuard groups(store, kGroupFile, db, store::kGroupTable, store::GroupRecord::kLayout);
  store::GroupRecord g;
  // Every group in table order; the first slot that lists the name ends the scan with that group
  // and slot.
  for (store.MoveFirst(kGroupFile); !store.AtEnd(kGroupFile); store.MoveNext(kGroupFile)) {
    store.Retrieve(kGroupFile, g);
    for (int slot = 1; slot < store::GroupRecord::kSlots; ++slot) {
      // The slot's METHODTYPE is not compared: a name in any slot keeps the method.
      if (store::TextEqual(g.METHODUSED[slot].view(), name))
        return {DeleteOutcome::kInGroup, g.DESCRIPTION.str(), slot};
    }
  }
  // The group scan ran on kGroupFile, so kMethodFile still stands on the method SeekMethod found.
  store.Delete(kMethodFile);
  // An empty outcome is kDeleted.
  return {};
}

DeleteOutcome DeleteGroup(store::RecordStore& store, std::string_view db, std::string_view name) {
  // Checked before the group table is opened; a refused "Default" opens no file.
  if (store::TextEqual(name, kDefaultName)) return {DeleteOutcome::kDefaultGroup};
  store::TableGuard groups(store, kGroupsFile, db, store::kGroupTable, store::GroupRecord::kLayout);
  store.SetIndex(kGroupsFile, store::kGroupByName);
  store.SeekEqual(kGroupsFile, {store::TrimRight(name)});
  if (store.AtEnd(kGroupsFile)) return {DeleteOutcome::kNotFound};

  store::StandingRecord s;
  // Each week table is opened on the same file number in turn; its guard closes it at the end of
  // the loop body, before the next week opens.
  for (int week = 1; week <= store::kWeekTableCount; ++week) {
    store::TableGuard standings(store, kStandingsFile, db, store::WeekTableName(week),
                                store::StandingRecord::kLayout);
    for (store.MoveFirst(kStandingsFile); !store.AtEnd(kStandingsFile);
         store.MoveNext(kStandingsFile)) {
      store.Retrieve(kStandingsFile, s);
      // Strictly above: a group at exactly 51 percent does not stop the delete, one at 52 does.
      if (store::TextEqual(s.GROUPNAME.view(), name) &&
          s.WINPERCENTAGE > kProtectedAbovePercentage) {
        DeleteOutcome o{DeleteOutcome::kStandsAbove};
        o.week = week;
        o.percentage = s.WINPERCENTAGE;
        return o;
      }
    }
  }
  // The standings were read on kStandingsFile, so kGroupsFile still stands on the group found by
  // the seek.
  store.Delete(kGroupsFile);
  return {};
}

}  // namespace tallyhawk::domain
