/*
 * Asks for a method type and then for methods of that type from a handicap type's method database.
 * AskMethodType fills the shared list with the two type names and maps the pick to the type
 * constants. PickMethod lists one type's names, returns the chosen name and, in delete mode,
 * removes that method. PickMethods lets the user mark names of both types and returns every marked
 * one. All method tables go through file number 1, which is closed before each open.
 */
#include "method_picker.h"

#include <algorithm>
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

// Opens the type's table on file 1 and leaves it open for the caller to close. Names come in index
// order, at most kSharedListEntries of them.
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

// The names of one type's methods, without trailing blanks, with their marks.
struct MarkedType {
  std::string_view type;
  std::vector<std::string> names;
  // One flag per name, kept the same length as names by PickMethods.
  std::vector<bool> marked;
  size_t Count() const { return static_cast<size_t>(std::ranges::count(marked, true)); }
};

}  // namespace

std::string_view AskMethodType(screen::Toolkit& tk, int top, int left) {
  ui::FillSharedList(tk, {"Adjusted Scores", "Power Ratings"});
  // Entry 1 gives the score type and entry 2 the power type; any other result gives an empty type.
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
  // typeChosen stays false here, and the calling operations return without recording anything.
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
  // Outside delete mode, the table stays open on file 1 after a pick; the editors close it before
  // reading the method.
  picked.name = names[*entry];
  if (!deleting) return picked;

  // The table is closed before DeleteMethod, which works on the same database.
  session.store.CloseTable(kMethodFile);
  const domain::DeleteOutcome outcome =
      domain::DeleteMethod(session.store, db, picked.type, picked.name);
  if (!outcome.deleted())
    ShowMethodMessage(tk, ui::kScreenNotDeleted, domain::RefusalText(outcome, picked.name));
  return picked;
}

std::vector<PickedMethod> PickMethods(Session& session, std::string_view handicapType) {
  std::vector<PickedMethod> picked;
  const std::string_view db = domain::MethodFile(handicapType);
  if (db.empty()) return picked;
  screen::Toolkit& tk = session.toolkit;
  session.store.CloseTable(kMethodFile);
  // Each list of names leaves its table open on file number 1: closed before the next.
  auto namesOf = [&]<class Record>(std::string_view type, Record) {
    std::vector<std::string> names = MethodNames<Record>(session.store, db, type);
    session.store.CloseTable(kMethodFile);
    return names;
  };
  MarkedType types[] = {
      {domain::kScoreMethod, namesOf(domain::kScoreMethod, store::ScoreMethodRecord{}), {}},
      {domain::kPowerMethod, namesOf(domain::kPowerMethod, store::PowerMethodRecord{}), {}}};
  for (MarkedType& t : types) {
    // Unlike PickMethod, these names lose their trailing blanks, so the marked results carry
    // trimmed names.
    for (std::string& name : t.names) name = std::string(store::TrimRight(name));
    t.marked.assign(t.names.size(), false);
  }
  if (types[0].names.empty() && types[1].names.empty()) {
    ShowMethodMessage(tk, ui::kScreenNoMethods,
                      "There is no method of this handicap type yet. Make some with Methods, "
                      "New method.");
    return picked;
  }
  // The type list with the marks counted, and Done: one more row, a wider column.
  constexpr int kDone = 3, kMarkListRows = kTypeListRows + 1, kMarkListWidth = 20;
  int preselect = 1;
  for (;;) {
    auto counted = [](std::string text, size_t n) {
      return n == 0 ? text : text + " " + std::to_string(n);
    };
    const size_t total = types[0].Count() + types[1].Count();
    ui::FillSharedList(tk, {counted("Adjusted Scores", types[0].Count()),
                            counted("Power Ratings", types[1].Count()),
                            "Done, " + std::to_string(total) + " marked"});
    const int entry = tk.PickList(kTypeListTop, kTypeListLeft, kMarkListRows, 1, kMarkListWidth,
                                  preselect, kDone, ui::kScreenMarkMethodsHelp);
    // Leaving the list with entry 0 returns nothing, even if names were marked.
    if (entry == 0) return picked;
    if (entry == kDone) {
      // Done needs at least one mark; otherwise it beeps and shows the list again.
      if (total > 0) break;
      tk.Beep();  // nothing marked yet
      continue;
    }
    MarkedType& t = types[entry - 1];
    const bool score = t.type == domain::kScoreMethod;
    if (t.names.empty()) {
      ShowMethodMessage(tk, ui::kScreenNoMethods,
                        std::string("There is no ") + (score ? "score" : "power") +
                            " method of this handicap type yet. Make one with Methods, New "
                            "method.");
      preselect = entry;
      continue;
    }
    const bool kept =
        MarkNames(tk, t.names, score ? "Mark score methods:" : "Mark power methods:", t.marked);
    // Marking score methods (entry 1) and keeping them moves the cursor to entry 2; keeping power
    // marks moves it to 3, Done. A cancelled marking leaves the cursor on the same entry.
    preselect = kept ? entry + 1 : entry;  // on to the next type, then Done
  }
  // Results come score methods first, each type in its list order.
  for (const MarkedType& t : types)
    for (size_t i = 0; i < t.names.size(); ++i)
      if (t.marked[i]) picked.push_back({true, std::string(t.type), t.names[i]});
  return picked;
}

}  // namespace tallyhawk::hcmain
