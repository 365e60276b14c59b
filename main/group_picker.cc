#include "group_picker.h"

#include <algorithm>
#include <vector>

#include "domain/methods.h"
#include "pickers.h"
#include "store/tables.h"
#include "ui/messages.h"
#include "ui/screens.h"
#include "ui/shared_list.h"

namespace tallyhawk::hcmain {

namespace {

constexpr int kGroupFile = 1;
constexpr int kMaxGroupsListed = 90;  // the shared list holds entries 1 to 90
constexpr int kMaxRowsShown = 16;
constexpr int kTitleAttr = 0x70;  // black on light grey, as the menu bar

std::vector<std::string> GroupNames(store::RecordStore& store, std::string_view methodFile) {
  std::vector<std::string> names;
  store.CloseTable(kGroupFile);
  store.OpenTable(methodFile, store::kGroupTable, kGroupFile, store::GroupRecord::kLayout);
  store.SetIndex(kGroupFile, store::kGroupByName);
  store::GroupRecord group;
  for (store.MoveFirst(kGroupFile); !store.AtEnd(kGroupFile) && names.size() < kMaxGroupsListed;
       store.MoveNext(kGroupFile)) {
    store.Retrieve(kGroupFile, group);
    names.push_back(group.DESCRIPTION.str());
  }
  store.CloseTable(kGroupFile);
  return names;
}

}  // namespace

std::string PickGroup(Session& session, std::string_view /*mode*/, std::string_view handicapType) {
  std::string_view methodFile = domain::MethodFile(handicapType);
  if (methodFile.empty()) return {};
  std::vector<std::string> names = GroupNames(session.store, methodFile);
  if (names.empty()) {
    ui::ShowTimedScreen(session.toolkit, ui::kScreenNoGroups, ui::kMessagePauseMs);
    return {};
  }
  ui::FillSharedList(session.toolkit, names);
  const int rows = std::min(int(names.size()), kMaxRowsShown) + 2;
  const int width = int(store::GroupRecord{}.DESCRIPTION.size());
  // A title bar over the list, so the user knows what is asked.
  screen::Toolkit& tk = session.toolkit;
  tk.OpenWindow(3, 28, 1, width + 2);
  tk.PrintAt(1, 1, kTitleAttr, store::PadTo(" Choose a group", size_t(width + 2)));
  const int picked = tk.PickList(4, 28, rows, 1, width, 1, int(names.size()));
  tk.CloseWindow();
  if (picked < 1 || size_t(picked) > names.size()) return {};
  return names[size_t(picked) - 1];
}

}  // namespace tallyhawk::hcmain
