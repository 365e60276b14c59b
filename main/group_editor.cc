#include "group_editor.h"

#include <algorithm>
#include <array>
#include <string>

#include "domain/methods.h"
#include "method_picker.h"
#include "name_list.h"
#include "ui/form_dialog.h"
#include "ui/screens.h"
#include "ui/shared_list.h"

namespace tallyhawk::hcmain {

namespace {

constexpr int kGroupFile = 1;
constexpr int kLastFileClosed = 5;
constexpr int kSlots = store::GroupRecord::kSlots - 1;  // member slots 1 to 10
// Where the editor's window comes back after the method picker: row 3, column 8, 21
// rows by 70 columns (screen 11 as the library places it).
constexpr int kTop = 3, kLeft = 8, kRows = 21, kCols = 70;
// Buttons of form 4 that set the slot action through the form state.
constexpr int kChooseMethodState = screen::kFormThird;
constexpr int kClearSlotState = -4;
// Votes are combined by consensus whenever the editor opens.
constexpr int16_t kConsensus = 2;

// The group being edited: the record (its WIN and element 0 kept as read) and the
// slots' names, indexed 1 to 10.
struct EditedGroup {
  store::GroupRecord record;
  std::array<std::string, kSlots + 1> slotName;
};

EditedGroup NewGroup() {
  EditedGroup g;
  g.record.DESCRIPTION = domain::kDefaultName;
  for (int i = 1; i <= kSlots; ++i) g.slotName[static_cast<size_t>(i)] = domain::kNotInUse;
  return g;
}

// The stored group, its members moved up over the blank slots (a "NOT IN USE" slot is
// not blank and keeps its place); the slots after the last member are blank.
EditedGroup StoredGroup(store::RecordStore& store, std::string_view db, std::string_view name) {
  EditedGroup g;
  {
    store::TableGuard guard(store, kGroupFile, db, store::kGroupTable, store::GroupRecord::kLayout);
    store.SetIndex(kGroupFile, store::kGroupByName);
    store.SeekEqual(kGroupFile, {store::TrimRight(name)});
    store.Retrieve(kGroupFile, g.record);
  }
  store::GroupRecord& r = g.record;
  int next = 1;
  for (int i = 1; i <= kSlots; ++i) {
    if (store::TrimRight(r.METHODUSED[i].view()).empty()) continue;
    const std::string type = r.METHODTYPE[i].str();
    g.slotName[static_cast<size_t>(next)] = r.METHODUSED[i].trimmed();
    r.METHODTYPE[next] = type;
    ++next;
  }
  for (; next <= kSlots; ++next) r.METHODTYPE[next] = "";
  return g;
}

// The slot list the form shows: number, method type and method name of each slot.
std::vector<std::string> SlotLines(const EditedGroup& g) {
  std::vector<std::string> lines;
  for (int i = 1; i <= kSlots; ++i) {
    const std::string& name = g.slotName[static_cast<size_t>(i)];
    std::string line = (i < 10 ? " " : "") + std::to_string(i) + "  " +
                       store::PadTo(g.record.METHODTYPE[i].view(), 5) + "  " +
                       (store::TrimRight(name).empty() ? "(blank: votes 0)" : name);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

void RunGroupEditor(Session& session, std::string_view groupName, std::string_view handicapType) {
  const std::string_view db = domain::MethodFile(handicapType);
  for (int file = 1; file <= kLastFileClosed; ++file) session.store.CloseTable(file);
  const bool isNew =
      store::TrimRight(groupName).empty() || store::TextEqual(groupName, domain::kDefaultName);
  EditedGroup g = isNew ? NewGroup() : StoredGroup(session.store, db, groupName);

  std::string name = g.record.DESCRIPTION.str();
  int16_t rule = kConsensus;  // the stored AVGVSCONSNS is not shown
  int16_t dissent = isNew ? 0 : g.record.DEVIATIONS;
  int16_t slot = 1;
  int state = screen::kFormWorking;

  screen::Toolkit& tk = session.toolkit;
  const screen::WindowId window = tk.ShowScreen(ui::kScreenGroupEditor);
  ui::FillSharedList(tk, SlotLines(g));
  tk.LoadForm(ui::kFormGroupEditor,
              {{"name", &name},
               {"combination rule", &rule},
               {"tolerated dissent", &dissent},
               {"current slot", &slot}},
              &state);
  tk.FormDraw();
  // The slot actions: a method for the current slot, or the slot cleared.
  auto slotAction = [&] {
    const size_t s = static_cast<size_t>(std::clamp<int>(slot, 1, kSlots));
    if (state == kChooseMethodState) {
      tk.HideWindow(window);
      const PickedMethod picked = PickMethod(session, "NO", handicapType);
      tk.ShowWindowAgain(window, kTop, kLeft, kRows, kCols);
      // A cancelled list changes nothing (the slot and the name stay as they were).
      if (!picked.name.empty()) {
        g.slotName[s] = store::TrimRight(picked.name);
        g.record.METHODTYPE[s] = picked.type;
        name = picked.name;  // the group takes the method's name until the user types one
      }
    } else if (state == kClearSlotState) {
      g.slotName[s].clear();
      g.record.METHODTYPE[s] = "";
    }
    ui::FillSharedList(tk, SlotLines(g));
  };
  auto save = [&] {
    store::GroupRecord& r = g.record;
    r.DESCRIPTION = name;
    r.AVGVSCONSNS = rule;
    r.DEVIATIONS = dissent;
    for (int i = 1; i <= kSlots; ++i) r.METHODUSED[i] = g.slotName[static_cast<size_t>(i)];
    const domain::SaveResult saved = domain::SaveGroup(session.store, kGroupFile, db, r, groupName);
    if (domain::Saved(saved)) return true;
    ShowMethodMessage(tk, ui::kScreenNotSaved, domain::RefusalText(saved, "group", name));
    return false;
  };
  RunEditorLoop(tk, state, ui::HelpScreen(tk, ui::kScreenGroupEditorHelp), save, slotAction);
  session.store.CloseTable(kGroupFile);
  tk.CloseWindow();
}

}  // namespace tallyhawk::hcmain
