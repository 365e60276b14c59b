// Delete a method: handicap type, then the method picker in mode "DELETE".
#include "method_picker.h"
#include "operations.h"
#include "selection_flow.h"

namespace tallyhawk::hcmain {

void DeleteMethod(Session& session) {
  RunValues& v = session.values;
  AskHandicapType(session, kTypeListColumnMethods);
  const PickedMethod picked = PickMethod(session, kDeleteMode, v.handicapType);
  if (!picked.typeChosen) return;
  v.lastMethodType = picked.type;
  v.lastMethodDescription = picked.name;
}

}  // namespace tallyhawk::hcmain
