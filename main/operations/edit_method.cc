// Edit a method: handicap type, the method picker, then the editor of the method's type.
#include "domain/methods.h"
#include "method_editors.h"
#include "method_picker.h"
#include "operations.h"
#include "selection_flow.h"

namespace tallyhawk::hcmain {

void EditMethod(Session& session) {
  RunValues& v = session.values;
  AskHandicapType(session, kTypeListColumnMethods);
  const PickedMethod picked = PickMethod(session, "", v.handicapType);
  if (!picked.typeChosen) return;
  v.lastMethodType = picked.type;
  v.lastMethodDescription = picked.name;
  // "Default" only stands for a new method: there is nothing stored to open.
  if (picked.name.empty() || store::TextEqual(picked.name, domain::kDefaultName)) return;
  if (picked.type == domain::kScoreMethod) {
    RunScoreMethodEditor(session, picked.name, v.handicapType);
  } else {
    RunPowerMethodEditor(session, picked.name, v.handicapType);
  }
}

}  // namespace tallyhawk::hcmain
