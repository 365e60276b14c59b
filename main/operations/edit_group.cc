// Edit a group: handicap type, the group picker, then the group editor.
#include "group_editor.h"
#include "group_picker.h"
#include "operations.h"
#include "selection_flow.h"

namespace tallyhawk::hcmain {

void EditGroup(Session& session) {
  AskHandicapType(session, kTypeListColumnMethods);
  const std::string group = PickGroup(session, "NO", session.values.handicapType);
  if (!group.empty()) RunGroupEditor(session, group, session.values.handicapType);
}

}  // namespace tallyhawk::hcmain
