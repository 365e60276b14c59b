#include "method_picker.h"

#include <vector>

#include "domain/methods.h"
#include "name_list.h"
#include "ui/screens.h"
#include "ui/shared_list.h"

namespace tallyhawk::hcmain {

namespace {

constexpr int kMethodFile = 1;
// The method picker's type list: at row 2, column 28.
constexpr int kTypeListTop = 2, kTypeListLeft = 28;
// Both type lists: 4 rows high, one column wide enough for "Adjusted Scores" after the
// list's leading blank.
constexpr int kTypeListRows = 4, kTypeListWidth = 16;

template <class Record>
std::vector<std::string> MethodNames(store::RecordStore& store, std::string_view db,
                                     std::string_view type) {
  const domain::MethodTable t = domain::MethodTableOf(type);
  store.OpenTable(db, t.table, kMethodFile, Record::kLayout);
  store.SetIndex(kMethodFile, t.index);
  std::vector<std::string> names;
  Record m;
  for (store.MoveFirst(kMethodFile);
       !store.AtEnd(kMethodFile) && names.size() < ui::kSharedListEntries;
       store.MoveNext(kMethodFile)) {
    store.Retrieve(kMethodFile, m);
    names.push_back(m.METHODNAME.str());
  }
  return names;
}

}  // namespace

std::string_view AskMethodType(screen::Toolkit& tk, int top, int left) {
  ui::FillSharedList(tk, {"Adjusted Scores", "Power Ratings"});
  switch (tk.PickList(top, left, kTypeListRows, 1, kTypeListWidth, 1, 2)) {
    case 1:
      return domain::kScoreMethod;
    case 2:
      return domain::kPowerMethod;
    default:
      return {};
  }
}

PickedMethod PickMethod(Session& session, std::string_view mode, std::string_view handicapType) {
  PickedMethod picked;
  const std::string_view db = domain::MethodFile(handicapType);
  if (db.empty()) return picked;
  screen::Toolkit& tk = session.toolkit;
  session.store.CloseTable(kMethodFile);

  picked.type = AskMethodType(tk, kTypeListTop, kTypeListLeft);
  if (picked.type.empty()) return picked;  // no type, no table opened
  picked.typeChosen = true;
  const bool score = picked.type == domain::kScoreMethod;
  const std::vector<std::string> names =
      score ? MethodNames<store::ScoreMethodRecord>(session.store, db, picked.type)
            : MethodNames<store::PowerMethodRecord>(session.store, db, picked.type);
  const std::string kind = score ? "score" : "power";
  const bool deleting = mode == kDeleteMode;
  if (names.empty()) {
    session.store.CloseTable(kMethodFile);
    ShowMethodMessage(tk, ui::kScreenNoMethods,
                      "There is no " + kind +
                          " method of this handicap type yet. Make one with "
                          "Methods, New method.");
    return picked;
  }
  const std::string heading = deleting ? "Delete which " + kind + " method?"
                                       : std::string(score ? "Score methods:" : "Power methods:");
  const std::optional<size_t> entry = PickName(tk, names, heading);
  if (!entry) {
    session.store.CloseTable(kMethodFile);
    return picked;
  }
  picked.name = names[*entry];
  if (!deleting) return picked;

  session.store.CloseTable(kMethodFile);
  const domain::DeleteOutcome outcome =
      domain::DeleteMethod(session.store, db, picked.type, picked.name);
  if (!outcome.deleted())
    ShowMethodMessage(tk, ui::kScreenNotDeleted, domain::RefusalText(outcome, picked.name));
  return picked;
}

}  // namespace tallyhawk::hcmain
