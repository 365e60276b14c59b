// The program's shared list of texts that pick lists and list forms show: entries 1
// to screen::kSharedListEntries (index 0 is not used).
#pragma once

#include <string>
#include <vector>

#include "screen/toolkit.h"

namespace tallyhawk::ui {

using screen::kSharedListEntries;

// Fills the shared list with `entries` as entries 1..n (at most kSharedListEntries)
// and empties the rest.
inline void FillSharedList(screen::Toolkit& toolkit, const std::vector<std::string>& entries) {
  auto& list = toolkit.SharedList();
  list.assign(kSharedListEntries + 1, std::string());
  for (size_t i = 0; i < entries.size() && i + 1 < list.size(); ++i) list[i + 1] = entries[i];
}

}  // namespace tallyhawk::ui
