// New method: handicap type, then the new-method dialog.
#include "method_editors.h"
#include "operations.h"
#include "selection_flow.h"

namespace tallyhawk::hcmain {

void NewMethod(Session& session) {
  AskHandicapType(session, kTypeListColumnMethods);
  if (session.values.handicapType.empty()) return;  // no method file chosen yet
  RunNewMethodDialog(session, session.values.handicapType);
}

}  // namespace tallyhawk::hcmain
