// New group: handicap type, then the group editor on a new group.
#include "group_editor.h"
#include "operations.h"
#include "selection_flow.h"

namespace tallyhawk::hcmain {

void NewGroup(Session& session) {
  AskHandicapType(session, kTypeListColumnMethods);
  if (session.values.handicapType.empty()) return;  // no method file chosen yet
  RunGroupEditor(session, "", session.values.handicapType);
}

}  // namespace tallyhawk::hcmain
