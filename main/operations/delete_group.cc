// Remove a group: handicap type, then the group picker in mode "DELETE".
#include "group_picker.h"
#include "method_picker.h"
#include "operations.h"
#include "selection_flow.h"

namespace tallyhawk::hcmain {

void DeleteGroup(Session& session) {
  AskHandicapType(session, kTypeListColumnMethods);
  PickGroup(session, kDeleteMode, session.values.handicapType);
}

}  // namespace tallyhawk::hcmain
