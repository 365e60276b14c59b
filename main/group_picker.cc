/*
 * Lets the user pick one group of a handicap type's method database by its description and, in
 * delete mode, remove it. PickGroup maps the handicap type to a database file, reads the
 * descriptions through GroupNames, shows them in the name picker and returns the chosen
 * description. It returns an empty string when there is no database, no groups or no choice.
 * GroupNames opens the group table on file number 1 only for the length of its scan.
 */
#include "group_picker.h"

#include <vector>

#include "domain/methods.h"
#include "method_picker.h"
#include "name_list.h"
#include "store/table_guard.h"
#include "store/tables.h"
#include "ui/messages.h"
#include "ui/screens.h"
#include "ui/shared_list.h"

namespace tallyhawk::hcmain {

namespace {

constexpr int kGroupFile = 1;

// Every group's DESCRIPTION in insertion order (the table's order without an index).
std::vector<std::string> GroupNames(store::RecordStore& store, std::string_view db) {
  std::vector<std::string> names;
  // The guard holds the group table open on file 1 only while the names are read, so the picker
  // below runs with that file free.
  store::TableGuard guard(store, kGroupFile, db, store::kGroupTable, store::GroupRecord::kLayout);
  store::GroupRecord group;
  // The scan stops at the shared list's capacity, so groups beyond kSharedListEntries never reach
  // the picker.
  for (store.MoveFirst(kGroupFile);
       !store.AtEnd(kGroupFile) && names.size() < ui::kSharedListEntries;
       store.MoveNext(kGroupFile)) {
    store.Retrieve(kGroupFile, group);
    names.push_back(group.DESCRIPTION.str());
  }
  return names;
}

}  // namespace

std::string PickGroup(Session& session, std::string_view mode, std::string_view handicapType) {
  const std::string_view db = domain::MethodFile(handicapType);
  if (db.empty()) return {};
  const std::vector<std::string> names = GroupNames(session.store, db);
  if (names.empty()) {
    ui::ShowTimedScreen(session.toolkit, ui::kScreenNoGroups, ui::kMessagePauseMs);
    return {};
  }
  const bool deleting = mode == kDeleteMode;
  const std::optional<size_t> entry =
      PickName(session.toolkit, names, deleting ? "Remove which group?" : "Choose a group:");
  if (!entry) return {};
  const std::string& name = names[*entry];
  // When DeleteGroup refuses, the only effect is a message with the reason; the chosen name is
  // returned whether or not the group was removed.
  if (deleting) {
    const domain::DeleteOutcome outcome = domain::DeleteGroup(session.store, db, name);
    if (!outcome.deleted())
      ShowMethodMessage(session.toolkit, ui::kScreenNotDeleted, domain::RefusalText(outcome, name));
  }
  return name;
}

}  // namespace tallyhawk::hcmain
